#pragma once
// The slide-in popup that asks the other players to let one of them leave the running game;
// the answer goes to the owner (the player list pane) as WM_GAME_EXIT_ANSWER.
#include "controls/link_label.h"
#include "controls/slide_popup.h"
#include "platform/classlib/gdi.h"

#include <cstddef>
#include <cstdint>

// Exit-answer popup to the player list, posted: wParam the requester's user id, lParam 1 to
// agree or 0 to refuse.
constexpr UINT WM_GAME_EXIT_ANSWER = WM_APP + 3360;

class CExitAnswerDlg : public CSlidePopup
{
public:
    static constexpr size_t kReasonSize = 64;
    static constexpr COLORREF kGradient = 0x808000;
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 105;
    static constexpr int kDisplaySeconds = 30;
    static constexpr UINT kRequestSound = 29015;
    static constexpr UINT kAnswerSound = 29010;

    // reason: the notification's 64-byte field, cut at its terminator or its end.
    CExitAnswerDlg(HWND owner, int32_t requester, const char* reason);

    int32_t GetRequester() const { return m_nRequester; }
    const char* GetReason() const { return m_reason; }
    bool ShowsDefaultPortrait() const { return m_bDefaultPortrait; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnAgree();
    void OnRefuse();

private:
    void Answer(int agree);

    CBitmap m_defaultPortrait;
    int32_t m_nRequester;
    char m_reason[kReasonSize] = {};
    CLinkLabel m_name;
    CLinkLabel m_refuse;
    CLinkLabel m_agree;
    CBitmap m_portrait;
    bool m_bDefaultPortrait = true;
    bool m_bAnswered = false;

    DECLARE_MESSAGE_MAP(CExitAnswerDlg)
};

// Plays the request sound and slides the popup in at the bottom right; the popup deletes
// itself. Null when its window could not be made. The window in the foreground before the
// popup goes back to the foreground.
CExitAnswerDlg* ShowExitAnswer(HWND owner, int32_t requester, const char* reason);
// As above, with the window to bring back to the foreground given (none when null).
CExitAnswerDlg* ShowExitAnswer(HWND owner, int32_t requester, const char* reason, HWND foreground);
