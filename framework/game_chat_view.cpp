/*
 * Runs the chat pane as a meeting point for messages: text from the player, the table and the
 * notice becomes markup, passes through AppendLine and is sent as WM_GAME_CHAT_TEXT to OnChatText,
 * which appends it to m_chat. Typed lines and faces first go to the server through the game
 * client, and are shown locally once that call succeeds. Both share m_sendGuard, so one kind of
 * send counts against the other. OnInitialUpdate creates the controls, and Layout reuses the last
 * known size whenever the face button is switched on or off. Clicked links take a separate path
 * from OnNotify to OnOpenUrl.
 */
#include "framework/game_chat_view.h"

#include "framework/game_app.h"
#include "framework/game_client.h"
#include "framework/game_frame_wnd.h"
#include "framework/text_utilities.h"

#include <richedit.h>

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CGameChatView, CGameFormView)

BEGIN_MESSAGE_MAP(CGameChatView, CGameFormView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
ON_MESSAGE(WM_GAME_CHAT_TEXT, OnChatText)
ON_MESSAGE(WM_GAME_CHAT_SET_INPUT, OnSetInput)
ON_MESSAGE(WM_GAME_CHAT_SEND_FACE, OnSendFaceMessage)
ON_MESSAGE(WM_GAME_OPEN_URL, OnOpenUrl)
ON_MESSAGE(WM_GAME_CHAT_CLEAR, OnClearChat)
ON_COMMAND(kChatInputId, OnEnter)
ON_COMMAND(kChatFaceButtonId, OnFaceButton)
END_MESSAGE_MAP()

CGameChatView::CGameChatView(UINT templateId) : CGameFormView(templateId) {}

CGameChatView::~CGameChatView() = default;

// Attaches m_chat to the control the dialog template already holds, whereas the input box and face
// button are created in code. This has to happen before OnInitialUpdate sends m_chat its first
// message.
void CGameChatView::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, static_cast<int>(m_nChatId), m_chat);
}

int CGameChatView::OnCreate(CREATESTRUCT*)
{
    // A return of -1 from WM_CREATE makes Windows abandon the window, so a failure in the default
    // handling is passed on and everything else counts as success.
    return Default() == -1 ? -1 : 0;
}

// The order matters: the base call comes before any use of m_chat, and the font and both controls
// must exist before WM_SETFONT hands them the font handle. m_inputFont is a member because the
// controls keep using that handle and do not own it.
void CGameChatView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    CreateInputFont();
    CreateFaceButton();
    CreateInputBox();
    m_facePicker.SetOwner(this);
    m_chat.SendMessage(EM_SETREADONLY, TRUE);
    m_chat.SetMaxFontSize(kChatNormalMaxSize);
    m_chat.SetDefaultFont();
    m_chat.EnableLinks(FALSE);
    m_input.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_inputFont.GetHandle()), TRUE);
    m_faceButton.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_inputFont.GetHandle()), TRUE);
    ::SetFocus(m_input.GetSafeHwnd());
    if (CGameApp* app = GetApp())
        SetFaceDir((app->GetHallDir() + "Share\\Image\\face\\").c_str());
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // Places the new controls at once, since they were created with provisional rectangles and an
    // earlier WM_SIZE could not have moved them.
    Layout(client.right, client.bottom);
}

void CGameChatView::CreateInputFont()
{
    // Copies the description of the stock GUI font into a font of its own, so that m_inputFont
    // holds a separate font object rather than the shared stock one.
    LOGFONTA font{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    m_inputFont = CFont();
    m_inputFont.CreateFontIndirect(font);
}

void CGameChatView::CreateInputBox()
{
    // WS_VISIBLE is left out on purpose of the flow here: the box first appears in OnTableEntered.
    // The 200 is the height including the drop-down list.
    const RECT rect = {0, 0, 10, 200};
    m_input.Create(WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT,
                   rect, this, kChatInputId);
}

void CGameChatView::CreateFaceButton()
{
    const RECT rect = {0, 0, kChatInputHeight, kChatInputHeight};
    m_faceButton.Create("", WS_CHILD | WS_VISIBLE, rect, this, kChatFaceButtonId);
}

void CGameChatView::OnSize(UINT, int cx, int cy)
{
    Layout(cx, cy);
}

// Puts the chat on top and a strip of kChatInputHeight below it. For a 300 by 200 client area the
// chat gets 300 by 180, the input box starts at (0, 180) with width 280, and the button takes the
// last 20 by 20 at (280, 180). With the button off, the box gets all 300 and the button shrinks to
// nothing.
void CGameChatView::Layout(int cx, int cy)
{
    // Remembered even when the controls do not exist yet, because ShowFaceButton lays out again
    // without a size of its own.
    m_nLayoutWidth = cx;
    m_nLayoutHeight = cy;
    if (m_chat.GetSafeHwnd() != nullptr)
        ::MoveWindow(m_chat.GetSafeHwnd(), 0, 0, cx, cy - kChatInputHeight, TRUE);
    const bool haveInput = m_input.GetSafeHwnd() != nullptr;
    if (!haveInput)
        return;
    // Must be read before the box is hidden for the move; afterwards the answer would be FALSE
    // each time and the box would never be shown again.
    const bool inputShown = m_input.IsWindowVisible() != FALSE;
    ::ShowWindow(m_input.GetSafeHwnd(), SW_HIDE);
    ::ShowWindow(m_faceButton.GetSafeHwnd(), SW_HIDE);
    // The drop-down list takes 200 pixels below the box.
    if (m_bFaceButtonShown)
    {
        ::MoveWindow(m_input.GetSafeHwnd(), 0, cy - kChatInputHeight, cx - kChatInputHeight, 200,
                     TRUE);
        ::MoveWindow(m_faceButton.GetSafeHwnd(), cx - kChatInputHeight, cy - kChatInputHeight,
                     kChatInputHeight, kChatInputHeight, TRUE);
    }
    else
    {
        ::MoveWindow(m_input.GetSafeHwnd(), 0, cy - kChatInputHeight, cx, 200, TRUE);
        ::MoveWindow(m_faceButton.GetSafeHwnd(), cx, cy, 0, 0, TRUE);
    }
    // The input box stays hidden until the table has been entered.
    if (inputShown)
    {
        ::ShowWindow(m_input.GetSafeHwnd(), SW_SHOW);
        ::ShowWindow(m_faceButton.GetSafeHwnd(), SW_SHOW);
    }
    else if (m_faceButton.GetSafeHwnd() != nullptr)
    {
        ::ShowWindow(m_faceButton.GetSafeHwnd(), SW_SHOW);
    }
}

void CGameChatView::ShowFaceButton(BOOL shown)
{
    m_bFaceButtonShown = shown;
    Layout(m_nLayoutWidth, m_nLayoutHeight);
}

BOOL CGameChatView::OnEraseBkgnd(HDC dc)
{
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // TRUE tells Windows that the background is done, so no further erasing follows.
    return TRUE;
}

std::string CGameChatView::GetChatText() const
{
    // The length counts characters; a two-byte character takes two bytes.
    const int length = ::GetWindowTextLengthA(m_chat.GetSafeHwnd()) * 2 + 2;
    // Three two-byte characters give a length of 3 * 2 + 2 = 8, enough for their 6 bytes and the
    // terminator.
    std::string text(static_cast<size_t>(length), '\0');
    ::GetWindowTextA(m_chat.GetSafeHwnd(), text.data(), length);
    // Drops the unused zero bytes, so the string's size matches the text; in the example above it
    // shrinks from 8 to 6.
    text.resize(std::strlen(text.c_str()));
    return text;
}

void CGameChatView::AppendLine(const std::string& markup)
{
    ::SendMessageA(m_hWnd, WM_GAME_CHAT_TEXT, reinterpret_cast<WPARAM>(markup.c_str()), 0);
}

// The pointer is borrowed for the length of the call. Senders must use SendMessage, as AppendLine
// does; a posted message could arrive after the string is gone. A null pointer is ignored.
LRESULT CGameChatView::OnChatText(WPARAM wParam, LPARAM)
{
    if (wParam != 0)
        m_chat.AppendMarkup(reinterpret_cast<const char*>(wParam));
    return 0;
}

// Showing the box here is what lets later Layout calls keep it visible. The welcome line needs the
// app, and the notice download needs a CGameFrameWnd as parent frame; each is skipped when its
// object is not there.
LRESULT CGameChatView::OnTableEntered(WPARAM, LPARAM)
{
    ::ShowWindow(m_input.GetSafeHwnd(), SW_SHOW);
    CGameApp* app = GetApp();
    if (app != nullptr)
        AppendLine(WelcomeLine(app->GetRoomName(), app->GetSeatPosition(), app->GetTableNo()));
    if (auto* frame = dynamic_cast<CGameFrameWnd*>(GetParentFrame()))
        frame->StartNoticeDownload();
    return 0;
}

LRESULT CGameChatView::OnSetInput(WPARAM wParam, LPARAM)
{
    ::SetWindowTextA(m_input.GetSafeHwnd(),
                     wParam != 0 ? reinterpret_cast<const char*>(wParam) : "");
    return 0;
}

// Takes the same route as any other face, so a pick in the face picker is subject to the send
// guard too.
LRESULT CGameChatView::OnSendFaceMessage(WPARAM wParam, LPARAM)
{
    SendFace(static_cast<int>(wParam));
    return 0;
}

LRESULT CGameChatView::OnOpenUrl(WPARAM wParam, LPARAM)
{
    if (wParam != 0)
        if (CGameApp* app = GetApp())
            app->OpenUrl(reinterpret_cast<const char*>(wParam));
    return 0;
}

LRESULT CGameChatView::OnClearChat(WPARAM, LPARAM)
{
    // Rich edit controls refuse WM_CLEAR while read-only, so the flag is lifted for the deletion
    // and set again afterwards.
    m_chat.SendMessage(EM_SETREADONLY, FALSE);
    // The range 0 to -1 selects the whole text, which WM_CLEAR then deletes.
    m_chat.SendMessage(EM_SETSEL, 0, -1);
    m_chat.SendMessage(WM_CLEAR);
    m_chat.SendMessage(EM_SETREADONLY, TRUE);
    return 0;
}

// kChatInputId equals IDOK, the command a dialog issues for Enter, so that command also sends the
// line.
void CGameChatView::OnEnter()
{
    SendInputLine();
}

BOOL CGameChatView::PreTranslateMessage(MSG* msg)
{
    // Enter in the input box (or its edit) sends the line.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
        m_input.GetSafeHwnd() != nullptr &&
        (msg->hwnd == m_input.GetSafeHwnd() || ::IsChild(m_input.GetSafeHwnd(), msg->hwnd)))
    {
        // Returning TRUE consumes the key press; passed on, it could be handled a second time as
        // the dialog's default command.
        SendInputLine();
        return TRUE;
    }
    return CGameFormView::PreTranslateMessage(msg);
}

// Sends, then echoes, clears and records, in that order. Each early return leaves the typed text
// alone, so the player can try again.
void CGameChatView::SendInputLine()
{
    // Holds up to 255 bytes and the terminator; anything longer in the box is cut by
    // GetWindowTextA.
    char typed[256] = {};
    ::GetWindowTextA(m_input.GetSafeHwnd(), typed, sizeof typed);
    const std::string text = CutChatLine(typed);
    if (text.empty() || !m_sendGuard.MaySend(Now()))
        return;
    CGameApp* app = GetApp();
    CGameClient* client = app != nullptr ? app->GetConnection() : nullptr;
    // A line that could not be sent stays in the box and shows nothing.
    if (client == nullptr || client->SendChat(text.c_str()) == 0)
        return;
    // app cannot be null here, because a client was obtained through it.
    AppendLine(OwnChatLine(ChatColourTag(app->IsSpecialUser(app->GetUserId()) != FALSE), text));
    ::SetWindowTextA(m_input.GetSafeHwnd(), "");
    // Keeps sent lines in the drop-down list for reuse. Duplicates are not filtered, so a line
    // sent twice is listed twice.
    m_input.AddString(text.c_str());
    // Recorded after success alone, so a failed attempt does not count as a send.
    m_sendGuard.Sent(Now());
}

// A face travels as an ordinary chat line holding FaceText(face), while the local echo is built
// separately by OwnFaceLine.
void CGameChatView::SendFace(int face)
{
    if (!m_sendGuard.MaySend(Now()))
        return;
    CGameApp* app = GetApp();
    CGameClient* client = app != nullptr ? app->GetConnection() : nullptr;
    if (client == nullptr || client->SendChat(FaceText(face).c_str()) == 0)
        return;
    AppendLine(OwnFaceLine(face));
    m_sendGuard.Sent(Now());
}

// Size limit and links are raised for this one line and put back afterwards. That works because
// AppendLine does not return until the text is in the control. The limits are in twips, twenty to
// a point: 300 is 15 points and 3000 is 150. A null text is appended as an empty one.
void CGameChatView::ShowNotice(const char* text)
{
    SetMaxTextSize(kChatNoticeMaxSize);
    EnableLinks(TRUE);
    AppendLine(text != nullptr ? text : "");
    EnableLinks(FALSE);
    SetMaxTextSize(kChatNormalMaxSize);
}

// Special users come and go without a line in the chat; OnLookerLeave applies the same test so
// that the two stay matched.
void CGameChatView::OnLookerEnter(PlayerRecord* record)
{
    CGameApp* app = GetApp();
    if (record == nullptr || app == nullptr || app->IsSpecialUser(record->userId))
        return;
    AppendLine(LookerEnterLine(app->GetPlayerDisplayName(record->userId)));
}

void CGameChatView::OnLookerLeave(PlayerRecord* record)
{
    CGameApp* app = GetApp();
    if (record == nullptr || app == nullptr || app->IsSpecialUser(record->userId))
        return;
    AppendLine(LookerLeaveLine(app->GetPlayerDisplayName(record->userId)));
}

void CGameChatView::OnChatLine(ChatLineInfo* line)
{
    CGameApp* app = GetApp();
    if (line == nullptr || app == nullptr)
        return;
    const int sender = line->header.userId;
    // One byte longer than the message field and zero-filled, so the copy is terminated even when
    // the sender used the field to its last byte.
    char text[sizeof line->text + 1] = {};
    std::memcpy(text, line->text, sizeof line->text);
    // Other players' markup is interpreted, as their clients send it; links stay off.
    AppendLine(OtherChatLine(app->GetPlayerDisplayName(sender),
                             ChatColourTag(app->IsSpecialUser(sender) != FALSE), text));
}

void CGameChatView::OnCallPlayer(CallPlayerInfo* call)
{
    CGameApp* app = GetApp();
    if (call == nullptr || app == nullptr)
        return;
    AppendLine(CallLine(app->GetPlayerDisplayName(call->header.userId),
                        app->GetPlayerDisplayName(call->calledUserId)));
}

void CGameChatView::SetMaxTextSize(int twips)
{
    m_chat.SetMaxFontSize(twips);
}

void CGameChatView::SetFaceButtonIcon(UINT iconId)
{
    m_faceButton.SetIconById(iconId, 0);
}

// The picker and the chat control must be given the same folder, so both are always set together.
void CGameChatView::SetFaceDir(const char* folder)
{
    m_facePicker.SetFaceDir(folder);
    m_chat.SetFacePath(folder);
}

// Adds one list entry per line, after whatever the list already holds; calling it twice adds the
// phrases twice. The input box must exist by then. A null name or a file that cannot be opened
// changes nothing.
void CGameChatView::LoadPhrases(const char* file)
{
    FILE* phrases = file != nullptr ? std::fopen(file, "r") : nullptr;
    if (phrases == nullptr)
        return;
    char line[1024];
    // Reads at most 1023 characters at a time, so a line of 1500 becomes two entries, of 1023 and
    // 477 characters before trimming.
    while (std::fgets(line, sizeof line, phrases) != nullptr)
    {
        line[std::strcspn(line, "\r\n")] = '\0';
        m_input.AddString(TrimSpaces(line));
    }
    std::fclose(phrases);
}

void CGameChatView::EnableLinks(BOOL on)
{
    m_chat.EnableLinks(on);
    // EM_SETEVENTMASK replaces the whole mask, so the current one is read first and ENM_LINK added
    // to it. The bit stays set when links are turned off.
    const LRESULT mask = m_chat.SendMessage(EM_GETEVENTMASK);
    m_chat.SendMessage(EM_SETEVENTMASK, 0, mask | ENM_LINK);
    m_chat.EnableAutoUrl(on);
}

void CGameChatView::OnFaceButton()
{
    OpenFacePicker();
}

void CGameChatView::OpenFacePicker()
{
    // The picker window is created at the first opening, under a wait cursor, and reused from then
    // on.
    if (m_facePicker.GetSafeHwnd() == nullptr)
    {
        const HCURSOR previous = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
        m_facePicker.CreatePicker(this);
        ::SetCursor(previous);
    }
    int width = 0;
    int height = 0;
    // The size puts the picker's lower right corner on the button's upper right one: with the
    // button's right edge at 500 and top at 400, a 300 by 200 picker goes to (200, 200).
    m_facePicker.GetPickerSize(width, height);
    RECT button;
    ::GetWindowRect(m_faceButton.GetSafeHwnd(), &button);
    ::MoveWindow(m_facePicker.GetSafeHwnd(), button.right - width, button.top - height, width,
                 height, TRUE);
    ::ShowWindow(m_facePicker.GetSafeHwnd(), SW_SHOW);
}

bool CGameChatView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->code == EN_LINK && header->hwndFrom == m_chat.GetSafeHwnd())
    {
        // ENLINK begins with an NMHDR, so the cast holds once the code is known to be EN_LINK.
        const auto* link = reinterpret_cast<const ENLINK*>(lParam);
        if (link->msg == WM_LBUTTONDOWN)
        {
            CHARRANGE saved;
            // The control hands out text through its selection, so the user's own selection is
            // saved, replaced by the link's range and restored before the URL is sent on.
            m_chat.SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&saved));
            CHARRANGE range = link->chrg;
            m_chat.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
            const LONG count = range.cpMax > range.cpMin ? range.cpMax - range.cpMin : 0;
            // Allows two bytes per character plus the terminator: a link from 10 to 25 has 15
            // characters and gets 31 bytes.
            std::string url(static_cast<size_t>(count) * 2 + 1, '\0');
            m_chat.SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(url.data()));
            url.resize(std::strlen(url.c_str()));
            m_chat.SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&saved));
            ::SendMessageA(m_hWnd, WM_GAME_OPEN_URL, reinterpret_cast<WPARAM>(url.c_str()), 0);
            // A nonzero result tells the rich edit not to process the mouse message itself.
            result = 1;
            return true;
        }
        if (link->msg == WM_LBUTTONUP)
        {
            result = 1;
            return CGameFormView::OnNotify(wParam, lParam, result);
        }
    }
    return CGameFormView::OnNotify(wParam, lParam, result);
}
