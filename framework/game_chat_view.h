#pragma once
// The chat pane: the read-only chat control above an input box and a face button. It formats
// every line as chat markup, sends the player's lines and faces, shows the server notice with
// links and opens the links clicked.

#include "controls/chat_rich_edit.h"
#include "controls/skin_button.h"
#include "framework/chat_lines.h"
#include "framework/face_picker_wnd.h"
#include "framework/game_protocol.h"
#include "framework/game_view.h"
#include "framework/hall_records.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/gdi.h"

constexpr UINT kChatControlId = 1005;
constexpr UINT kChatInputId = 1;
constexpr UINT kChatFaceButtonId = 2;
constexpr int kChatInputHeight = 20;
constexpr int kChatNormalMaxSize = 300;
constexpr int kChatNoticeMaxSize = 3000;

// Any part to the chat view, sent: wParam the markup text, owned by the sender.
constexpr UINT WM_GAME_CHAT_TEXT = WM_APP + 456;
// Player list to the chat view: wParam the text for the input box.
constexpr UINT WM_GAME_CHAT_SET_INPUT = WM_APP + 457;
// Face picker to the chat view: wParam the face number.
constexpr UINT WM_GAME_CHAT_SEND_FACE = WM_APP + 458;
// Chat view to itself: wParam the URL text.
constexpr UINT WM_GAME_OPEN_URL = WM_APP + 459;
// Clears the chat control; nothing sends it.
constexpr UINT WM_GAME_CHAT_CLEAR = WM_APP + 362;

class CGameChatView : public CGameFormView
{
    DECLARE_DYNAMIC(CGameChatView)

public:
    explicit CGameChatView(UINT templateId);
    ~CGameChatView() override;

    virtual void SendInputLine();
    virtual void SendFace(int face);
    virtual void ShowNotice(const char* text);
    virtual void OnLookerEnter(PlayerRecord* record);
    virtual void OnLookerLeave(PlayerRecord* record);
    virtual void OnChatLine(ChatLineInfo* line);
    virtual void OnCallPlayer(CallPlayerInfo* call);
    virtual void SetMaxTextSize(int twips);
    virtual void SetFaceButtonIcon(UINT iconId);
    virtual void SetFaceDir(const char* folder);
    virtual void LoadPhrases(const char* file);
    virtual void EnableLinks(BOOL on);
    virtual void ShowFaceButton(BOOL shown);
    virtual void CreateInputFont();
    virtual void CreateInputBox();
    virtual void CreateFaceButton();

    CChatRichEdit& GetChatControl() { return m_chat; }
    CComboBox& GetInputBox() { return m_input; }
    CSkinButton& GetFaceButton() { return m_faceButton; }
    CFacePickerWnd& GetFacePicker() { return m_facePicker; }
    // The text of the chat control.
    std::string GetChatText() const;

protected:
    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange& dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // The tick count of the send guard; tests move it.
    virtual DWORD Now() const { return ::GetTickCount(); }
    // Appends markup with links as the notice or the player lines need them.
    void AppendLine(const std::string& markup);
    void Layout(int cx, int cy);
    void OpenFacePicker();

    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(HDC dc);
    LRESULT OnTableEntered(WPARAM, LPARAM);
    LRESULT OnChatText(WPARAM, LPARAM);
    LRESULT OnSetInput(WPARAM, LPARAM);
    LRESULT OnSendFaceMessage(WPARAM, LPARAM);
    LRESULT OnOpenUrl(WPARAM, LPARAM);
    LRESULT OnClearChat(WPARAM, LPARAM);
    void OnEnter();
    void OnFaceButton();

    CChatSendGuard m_sendGuard;
    BOOL m_bFaceButtonShown = TRUE;
    CChatRichEdit m_chat;
    UINT m_nChatId = kChatControlId;
    CComboBox m_input;
    CSkinButton m_faceButton;
    CFacePickerWnd m_facePicker;
    CFont m_inputFont;
    int m_nLayoutWidth = 0;
    int m_nLayoutHeight = 0;

    DECLARE_MESSAGE_MAP(CGameChatView)
};
