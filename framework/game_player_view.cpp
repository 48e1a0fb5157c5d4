/*
 * Shows the players of the table in a report list and offers a context menu for each.
 * OnTableEntered rebuilds the list from the session; later changes come through AddPlayerRow,
 * RemovePlayer, UpdateScores and ApplyGameResult. The list and m_rows are kept in step, so a row
 * number means the same player in both, and m_rows translates between row and user id. Cells are
 * addressed by column title, because the column order depends on the room. Menu commands work on
 * the row and user that OpenPlayerMenu stored before showing the menu.
 */
#include "framework/game_player_view.h"

#include "framework/game_app.h"
#include "framework/game_chat_view.h"
#include "framework/game_client.h"
#include "framework/game_frame_wnd.h"
#include "framework/game_messages.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

IMPLEMENT_DYNAMIC(CGamePlayerView, CGameFormView)

BEGIN_MESSAGE_MAP(CGamePlayerView, CGameFormView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
ON_COMMAND(ID_PLAYER_NAME, OnNameCommand)
ON_COMMAND(ID_PLAYER_DETAILS, OnDetailsCommand)
ON_COMMAND(ID_PLAYER_CALL, OnCallCommand)
END_MESSAGE_MAP()

CGamePlayerView::CGamePlayerView(UINT templateId) : CGameFormView(templateId) {}

CGamePlayerView::~CGamePlayerView() = default;

// Creates the list at a token size; OnSize later stretches it over the pane. Returning -1 makes
// the creation of the window fail.
int CGamePlayerView::OnCreate(CREATESTRUCT*)
{
    if (Default() == -1)
        return -1;
    const RECT rect = {0, 0, 10, 10};
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, rect, this,
                       kPlayerListId))
        return -1;
    m_list.AddExtendedStyle(LVS_EX_FULLROWSELECT);
    LOGFONTA font{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    m_normalFont.CreateFontIndirect(font);
    // Only the weight differs between the two fonts, so the bold row keeps the face and height of
    // the others.
    font.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(font);
    return 0;
}

// Reads the user's own colours once the view exists. The defaults equal the initial values of the
// fields, so a missing entry changes nothing.
void CGamePlayerView::OnInitialUpdate()
{
    CGameFormView::OnInitialUpdate();
    CGameApp* app = GetApp();
    if (app == nullptr)
        return;
    const std::string file = app->GetUserDataPath();
    m_friendColour = ::GetPrivateProfileIntA("PLAYER", "FriendColor", 8421440, file.c_str());
    m_knownColour = ::GetPrivateProfileIntA("PLAYER", "KnowColor", 10715996, file.c_str());
    m_unwelcomeColour = ::GetPrivateProfileIntA("PLAYER", "UnwelcomeColor", 3158064, file.c_str());
}

void CGamePlayerView::OnSize(UINT, int cx, int cy)
{
    // The first WM_SIZE can arrive before OnCreate has made the list.
    if (m_list.GetSafeHwnd() != nullptr)
        ::MoveWindow(m_list.GetSafeHwnd(), 0, 0, cx, cy, TRUE);
}

// True when the room's options ask for silver ahead of the other values; this decides both the
// column order and the order of the menu entries. Without an application object the normal order
// holds.
BOOL CGamePlayerView::IsSilverFirst()
{
    CGameApp* app = GetApp();
    return app != nullptr && (app->GetRoomOptions() & ROOM_SILVER_FIRST) != 0;
}

void CGamePlayerView::SetupColumns()
{
    // Deleting column 0 moves the next one into its place, so the loop runs until the call fails
    // on a list without columns.
    while (m_list.DeleteColumn(0))
    {
    }
    m_list.SetColumnSpec(IsSilverFirst() ? kPlayerColumnsSilverFirst : kPlayerColumnsNormal);
    m_list.CreateColumns();
    m_bRelationColours = FALSE;
}

// Starts the list afresh for a table. The columns are rebuilt too, since the room's options may
// ask for another order. List and m_rows are emptied together, then seated players are added
// before the lookers-on; AddPlayerRow passes over records that need no row.
LRESULT CGamePlayerView::OnTableEntered(WPARAM, LPARAM)
{
    SetupColumns();
    m_list.DeleteAllItems();
    m_rows.Clear();
    CGameApp* app = GetApp();
    if (app == nullptr)
        return 0;
    CImageList& portraits = app->IsSmallScreen() ? app->GetPortraits16() : app->GetPortraits32();
    // In report view the small image list also sets the least row height, so the choice between 16
    // and 32 affects the rows as well as the portraits.
    m_list.SetImageList(portraits.GetHandle(), LVSIL_SMALL);
    for (int i = 0; i < kMaxSeatRecords; ++i)
        AddPlayerRow(&app->Session().MutableSeat(i));
    for (int i = 0; i < kMaxLookerRecords; ++i)
        AddPlayerRow(&app->Session().MutableLooker(i));
    return 0;
}

// Finds the column by its title, which works in both column orders. A column the list lacks gives
// an empty text.
std::string CGamePlayerView::GetCell(int row, PlayerColumn column) const
{
    const int index = m_list.FindColumn(PlayerColumnTitle(column));
    return index < 0 ? std::string() : m_list.GetItemText(row, index);
}

void CGamePlayerView::SetCell(int row, PlayerColumn column, const std::string& text)
{
    const int index = m_list.FindColumn(PlayerColumnTitle(column));
    if (index >= 0)
        m_list.SetItemText(row, index, text.c_str());
}

// Writes every cell but the name, which AddPlayerRow has already stored as the item's own text.
// The watched cell needs the name of the seat at the record's chair, so it is looked up here and
// passed along.
void CGamePlayerView::FillRow(int row, const PlayerRecord& record)
{
    CGameApp* app = GetApp();
    const std::string watched = app != nullptr ? app->GetSeatName(record.chair) : std::string();
    for (PlayerColumn column : {PlayerColumn::Nickname, PlayerColumn::Level, PlayerColumn::Score,
                                PlayerColumn::Silver, PlayerColumn::Watched})
        SetCell(row, column, PlayerCellText(record, column, watched));
}

// Appends one row at the end of the list and enters the user in m_rows only after the insertion
// has worked. A failed insertion therefore leaves both unchanged and in step.
void CGamePlayerView::AddPlayerRow(PlayerRecord* record)
{
    if (record == nullptr || !HasPlayerRow(*record))
        return;
    CGameApp* app = GetApp();
    // The portrait is the user's own image, wherever the row stands.
    const int image = app != nullptr ? app->GetPortraitImage(record->userId) : -1;
    const std::string name = PlayerCellText(*record, PlayerColumn::Name, "");
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = m_list.GetItemCount();
    // The structure wants a writable pointer, but an insertion only reads the text.
    item.pszText = const_cast<char*>(name.c_str());
    item.iImage = image;
    // Custom drawing finds the user's own row by this value.
    item.lParam = record->userId;
    const int row =
        static_cast<int>(m_list.SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0)
        return;
    m_rows.Add(record->userId);
    FillRow(row, *record);
}

void CGamePlayerView::OnLookerEnter(PlayerRecord* record)
{
    AddPlayerRow(record);
}

// Takes the player out of m_rows and the list and then blanks the caller's record, even when the
// player had no row. The id is needed for the lookup, so the blanking must come last.
void CGamePlayerView::RemovePlayer(PlayerRecord* record)
{
    if (record == nullptr)
        return;
    const int row = m_rows.Remove(record->userId);
    if (row >= 0)
    {
        m_list.DeleteItem(row);
        m_ids.erase(record->userId);
    }
    *record = PlayerRecord{};
}

// Rewrites the cells a score change can touch. The entries serve only to name the users; the
// values come from the session, which the caller must have updated before.
void CGamePlayerView::UpdateScores(const std::vector<ScoreEntry>& entries)
{
    CGameApp* app = GetApp();
    if (app == nullptr)
        return;
    for (const ScoreEntry& entry : entries)
    {
        const PlayerRecord* record = app->FindPlayer(entry.userId);
        const int row = m_rows.Find(entry.userId);
        // A user may be known without having a row, or may be unknown altogether; such an entry is
        // skipped and the rest still run.
        if (record == nullptr || row < 0)
            continue;
        for (PlayerColumn column : {PlayerColumn::Level, PlayerColumn::Score, PlayerColumn::Silver})
            SetCell(row, column, PlayerCellText(*record, column, ""));
    }
}

// Unlike UpdateScores, this updates the session itself and then refreshes the rows of the users
// that the update returns.
void CGamePlayerView::ApplyGameResult(const uint8_t* body, size_t length)
{
    CGameApp* app = GetApp();
    if (app == nullptr)
        return;
    // The leading :: is needed, because the member of the same name hides the free function.
    for (int32_t userId : ::ApplyGameResult(app->Session(), body, length))
    {
        const PlayerRecord* record = app->FindPlayer(userId);
        const int row = m_rows.Find(userId);
        if (record == nullptr || row < 0)
            continue;
        for (PlayerColumn column : {PlayerColumn::Level, PlayerColumn::Score, PlayerColumn::Silver})
            SetCell(row, column, PlayerCellText(*record, column, ""));
    }
}

void CGamePlayerView::InsertNameToChat(int row)
{
    auto* frame = dynamic_cast<CGameFrameWnd*>(GetParentFrame());
    CGameChatView* chat = frame != nullptr ? frame->GetChatView() : nullptr;
    if (chat == nullptr || row < 0 || row >= m_rows.Count())
        return;
    const std::string text = GetCell(row, PlayerColumn::Name) + ",";
    // Sent, not posted: the message carries a pointer to the local text, which must live until the
    // chat pane has handled it.
    chat->SendMessage(WM_GAME_CHAT_SET_INPUT, reinterpret_cast<WPARAM>(text.c_str()), 0);
}

// Only asks for the details: the lobby window gets the user id by a posted message and shows them
// on its own.
void CGamePlayerView::ShowUserDetails(int row)
{
    CGameApp* app = GetApp();
    auto* frame = GetParentFrame();
    if (app == nullptr || row < 0 || row >= m_rows.Count())
        return;
    ::PostMessageA(app->GetHallWnd(), WM_HALL_SHOW_PLAYER,
                   reinterpret_cast<WPARAM>(frame != nullptr ? frame->GetSafeHwnd() : nullptr),
                   static_cast<LPARAM>(m_rows.UserAt(row)));
}

// Answers the notifications of the list and leaves those of other windows to the base class.
// Returning true means handled, with the answer to the control in result.
bool CGamePlayerView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->hwndFrom != m_list.GetSafeHwnd())
        return CGameFormView::OnNotify(wParam, lParam, result);
    switch (header->code)
    {
    case NM_CUSTOMDRAW:
    {
        auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
        switch (draw->nmcd.dwDrawStage)
        {
        // The per-cell stage arrives only if asked for step by step: the answer for the whole list
        // requests items, and the answer for an item requests its cells.
        case CDDS_PREPAINT:
            result = CDRF_NOTIFYITEMDRAW;
            return true;
        case CDDS_ITEMPREPAINT:
            result = CDRF_NOTIFYSUBITEMDRAW;
            return true;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        {
            CGameApp* app = GetApp();
            const int userId = static_cast<int>(draw->nmcd.lItemlParam);
            result = CDRF_DODEFAULT;
            if (app != nullptr && userId == app->GetUserId())
            {
                ::SelectObject(draw->nmcd.hdc, m_boldFont.GetHandle());
                // The control uses the font selected into its device context only when told so by
                // this answer.
                result = CDRF_NEWFONT;
            }
            return true;
        }
        default:
            result = CDRF_DODEFAULT;
            return true;
        }
    }
    case NM_CLICK:
    {
        const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        // A click on the empty area carries item -1 and inserts nothing.
        if (item->iItem >= 0)
            InsertNameToChat(static_cast<int>(
                m_list.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED)));
        return true;
    }
    // The list reports the first click of a double click as NM_CLICK, so the name has already gone
    // into the chat input when the details are requested.
    case NM_DBLCLK:
    {
        const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        if (item->iItem >= 0)
        {
            m_nMenuRow = static_cast<int>(
                m_list.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
            ShowUserDetails(m_nMenuRow);
        }
        return true;
    }
    default:
        break;
    }
    return CGameFormView::OnNotify(wParam, lParam, result);
}

bool CGamePlayerView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (message == WM_CONTEXTMENU)
    {
        // The casts through short keep the sign: 0xFFFF becomes -1 and not 65535. Coordinates are
        // negative on a monitor left of or above the main one, and -1, -1 marks a request from the
        // keyboard.
        OnContextMenu(
            POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        result = 0;
        return true;
    }
    return CGameFormView::OnWndMsg(message, wParam, lParam, result);
}

// Finds the row and the point for the menu. From the keyboard it takes the selected row and the
// middle of its icon; from the mouse it takes the row under the pointer.
void CGamePlayerView::OnContextMenu(POINT screen)
{
    if (screen.x == -1 && screen.y == -1)
    {
        const int selected = static_cast<int>(
            m_list.SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        if (selected < 0)
            return;
        // The left field carries the wanted part of the item into the call, which then overwrites
        // the structure with the rectangle.
        RECT icon = {LVIR_ICON, 0, 0, 0};
        m_list.SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(selected),
                           reinterpret_cast<LPARAM>(&icon));
        // An icon from 2 to 34 across and 20 to 52 down gives the point 18, 36, still relative to
        // the list.
        POINT centre = {(icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2};
        ::ClientToScreen(m_list.GetSafeHwnd(), &centre);
        OpenPlayerMenu(selected, centre);
        return;
    }
    RECT list;
    ::GetWindowRect(m_list.GetSafeHwnd(), &list);
    if (!::PtInRect(&list, screen))
    {
        m_list.DeselectAll();
        return;
    }
    POINT client = screen;
    ::ScreenToClient(m_list.GetSafeHwnd(), &client);
    RECT header = {};
    ::GetWindowRect(m_list.GetHeaderCtrl(), &header);
    // The header covers the top of the list's client area. With a header 24 high, y 23 still lies
    // on it and y 24 is the first line of the rows.
    if (client.y < header.bottom - header.top)
        return;
    LVHITTESTINFO hit{};
    hit.pt = client;
    const int row =
        static_cast<int>(m_list.SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    if (row < 0)
        return;
    OpenPlayerMenu(row, screen);
}

// Without TPM_RETURNCMD the choice arrives as a WM_COMMAND message to this window, so 0 is
// returned to keep OpenPlayerMenu from sending it again. An override that returns a command id has
// it sent there.
UINT CGamePlayerView::RunPlayerMenu(COwnerDrawMenu& menu, POINT screen)
{
    ::TrackPopupMenu(menu.GetHandle(), TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    return 0;
}

// Loads the menu anew for each use, fills in the player's values, shows it and destroys it.
// Changes made for one player therefore never carry over to the next.
void CGamePlayerView::OpenPlayerMenu(int row, POINT screen)
{
    CGameApp* app = GetApp();
    if (app == nullptr || row < 0 || row >= m_rows.Count())
        return;
    m_nMenuRow = row;
    if (!m_menu.LoadMenu(kPlayerMenuId))
        return;
    COwnerDrawMenu* popup = m_menu.GetSubMenu(0);
    if (popup == nullptr)
    {
        m_menu.DestroyMenu();
        return;
    }
    // Kept by id, since rows can move before the command is handled.
    m_nMenuUser = m_rows.UserAt(row);
    popup->ModifyItem(app->GetPlayerDisplayName(m_nMenuUser).c_str(), ID_PLAYER_NAME, nullptr, 0);
    if (IsSilverFirst())
    {
        std::string silver;
        // The text must be fetched before the entry is deleted; the entry is then inserted again
        // ahead of the level.
        popup->GetItemText(ID_PLAYER_SILVER, silver, MF_BYCOMMAND);
        popup->DeleteItem(ID_PLAYER_SILVER, MF_BYCOMMAND);
        popup->InsertItem(ID_PLAYER_LEVEL, MF_BYCOMMAND | MF_STRING, ID_PLAYER_SILVER,
                          silver.c_str());
    }
    char text[128];
    std::snprintf(text, sizeof text, "级别：%s", GetCell(row, PlayerColumn::Level).c_str());
    popup->ModifyItem(text, ID_PLAYER_LEVEL, nullptr, 0);
    std::snprintf(text, sizeof text, "积分：%s分", GetCell(row, PlayerColumn::Score).c_str());
    popup->ModifyItem(text, ID_PLAYER_SCORE, nullptr, 0);
    std::snprintf(text, sizeof text, "银子：%s两", GetCell(row, PlayerColumn::Silver).c_str());
    popup->ModifyItem(text, ID_PLAYER_SILVER, nullptr, 0);
    // Calling is greyed out for oneself, for a looker-on as the caller and for a looker-on as the
    // one called.
    const bool noCall =
        m_nMenuUser == app->GetUserId() || app->IsLooker() || app->IsLookerOnUser(m_nMenuUser);
    if (noCall)
        ::EnableMenuItem(popup->GetHandle(), ID_PLAYER_CALL,
                         MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
    popup->SetBoldItem(ID_PLAYER_DETAILS);
    // Derived views get the menu after the standard entries are filled in and before it is shown,
    // so their changes stand.
    OnPlayerMenu(popup, row);
    const UINT command = RunPlayerMenu(*popup, screen);
    m_menu.DestroyMenu();
    if (command != 0)
        ::SendMessageA(m_hWnd, WM_COMMAND, command, 0);
}

void CGamePlayerView::OnNameCommand()
{
    CGameApp* app = GetApp();
    auto* frame = dynamic_cast<CGameFrameWnd*>(GetParentFrame());
    CGameChatView* chat = frame != nullptr ? frame->GetChatView() : nullptr;
    if (app == nullptr || chat == nullptr || m_rows.Find(m_nMenuUser) < 0)
        return;
    const std::string text = app->GetPlayerDisplayName(m_nMenuUser) + ",";
    chat->SendMessage(WM_GAME_CHAT_SET_INPUT, reinterpret_cast<WPARAM>(text.c_str()), 0);
}

void CGamePlayerView::OnDetailsCommand()
{
    // The row is looked up again by user: if the menu opened on row 3 and row 1 has gone since,
    // the player is now on row 2. A player who has left gives no row and nothing happens.
    const int row = m_rows.Find(m_nMenuUser);
    if (row >= 0)
        ShowUserDetails(row);
}

void CGamePlayerView::OnCallCommand()
{
    CGameApp* app = GetApp();
    const int32_t called = m_rows.UserAt(m_nMenuRow);
    if (app == nullptr || called == 0)
        return;
    const int chair = app->GetChairOf(called);
    if (CGameClient* client = app->GetConnection())
        client->CallPlayer(called);
    // The caller's own chat pane gets the same kind of record the dispatcher would hand it, filled
    // from local values, so the line appears without waiting for a notification.
    CallPlayerInfo call{};
    call.header.userId = app->GetUserId();
    call.header.roomId = app->GetRoomId();
    call.header.tableNo = app->GetTableNo();
    call.header.chairNo = app->GetChairNo();
    call.calledUserId = called;
    call.calledChair = chair;
    auto* frame = dynamic_cast<CGameFrameWnd*>(GetParentFrame());
    if (CGameChatView* chat = frame != nullptr ? frame->GetChatView() : nullptr)
        chat->OnCallPlayer(&call);
}
