/*
 * Runs the game table's window: it lays out the controls, paints the table and turns game state
 * into visible buttons and text. Cards are left to m_board, seat panels and the clock to
 * m_pPainter, and both call back into the view for sizes, timers and application data. A size
 * change only marks the hidden layout template as stale; the next paint brings it up to date, then
 * composes the picture off screen and copies it to the window. Application data comes through
 * App(), which may be null, so those methods carry fallbacks. Controls can be used only once
 * DoDataExchange has bound them to their windows.
 */
#include "table/table_view.h"

#include "framework/drawing_utilities.h"
#include "framework/game_frame_wnd.h"
#include "platform/skinlib/pelskin.h"
#include "resources/resource_ids.h"
#include "rules/card.h"
#include "table/card_board_painter.h"
#include "table/card_library.h"
#include "table/info_panel.h"
#include "table/main_app.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CTableView, CGameTableView)

BEGIN_MESSAGE_MAP(CTableView, CGameTableView)
ON_MESSAGE(WM_GAME_TABLE_ENTERED, OnTableEntered)
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_COMMAND(IDC_TABLE_START, OnStart)
ON_COMMAND(IDC_TABLE_PLAY, OnPlay)
ON_COMMAND(IDC_TABLE_PASS, OnPassButton)
ON_COMMAND(IDC_TABLE_HINT, OnHint)
ON_COMMAND(IDC_TABLE_ASK_SEE, OnAskSeeCardsButton)
ON_COMMAND(IDC_TABLE_SINGLES, OnSelectSingles)
ON_COMMAND(IDC_TABLE_PAIRS, OnSelectPairs)
ON_COMMAND(IDC_TABLE_TRIPLES, OnSelectTriples)
ON_COMMAND(IDC_TABLE_BOMBS, OnSelectBombs)
ON_COMMAND(IDC_TABLE_SORT_REVERSED, OnSortReversed)
ON_COMMAND(IDC_TABLE_SORT_RULES, OnSortRule)
ON_COMMAND(IDC_TABLE_SORT_COUNT, OnSortByCount)
ON_COMMAND(IDC_TABLE_PAY, OnAutoPay)
ON_COMMAND(IDC_TABLE_RETURN, OnHuangong)
ON_COMMAND(IDC_TABLE_DELEGATE_ON, OnTuoguanOn)
ON_COMMAND(IDC_TABLE_DELEGATE_OFF, OnTuoguanOff)
ON_COMMAND(IDC_TABLE_SCORES, OnScoresButton)
ON_COMMAND(IDC_TABLE_BAO_DA, OnBaoDa)
ON_COMMAND(IDC_TABLE_BAO_SHOU, OnBaoShou)
ON_COMMAND(IDC_TABLE_BU_BAO, OnBuBao)
ON_COMMAND_RANGE(IDC_TABLE_CHOOSE_FIRST, IDC_TABLE_CHOOSE_FIFTH, OnXuangongButton)
ON_COMMAND(IDC_TABLE_SPLIT, OnFengong)
ON_COMMAND_RANGE(tableview::kCardTypeFirst, tableview::kCardTypeLast, OnCardTypeItem)
END_MESSAGE_MAP()

namespace
{
TableRect ToTableRect(const RECT& r)
{
    return TableRect{r.left, r.top, r.right, r.bottom};
}

// A copy of a bitmap the skin library owns, for a holder that deletes its own.
HBITMAP CopySkinBitmap(const char* name)
{
    const HBITMAP skin = skinppGetBitmapRes(name);
    // Zero width and height make CopyImage keep the source's size. The result is null when the
    // skin has no such picture, and also when the copy fails.
    return skin != nullptr
               ? static_cast<HBITMAP>(::CopyImage(skin, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))
               : nullptr;
}

// Matched by index with m_smallButtons, and so with tableview::kSmallButtons. Index 1 is the
// button ShowSkinButtons calls reversed and index 2 the one it calls rules, so reordering one list
// means reordering the others.
constexpr const char* kSmallButtonIcons[] = {"count.ico", "arrow_right.ico", "arrow_left.ico",
                                             "bomb.ico",  "Count3.ico",      "Count2.ico",
                                             "Count1.ico"};
} // namespace

// --- The seat painter's window side ---

int CTableViewSeats::GetChairNo() const
{
    return m_view.GetChairNo();
}
bool CTableViewSeats::IsSmallScreen() const
{
    return m_view.IsSmallScreen();
}
CTableView* CTableViewSeats::GetTableView() const
{
    return &m_view;
}
bool CTableViewSeats::GetViewSize(int& width, int& height) const
{
    return m_view.GetViewSize(width, height);
}
bool CTableViewSeats::IsLooker() const
{
    return m_view.IsLooker();
}
std::string CTableViewSeats::GetPlayerName(int chair) const
{
    return m_view.GetSeatName(chair);
}
const CTableState& CTableViewSeats::GetTableState() const
{
    return m_view.GetState();
}
// The found-or-not result is dropped here: for a key with no control in the template the painter
// receives a default TableRect.
TableRect CTableViewSeats::GetLayoutRect(const char* key) const
{
    TableRect rect;
    m_view.GetLayoutRect(key, rect);
    return rect;
}
int CTableViewSeats::CountPresent(int seat) const
{
    return m_view.GetCardBoard().CountPresent(seat);
}
TableRect CTableViewSeats::GetHandArea(int seat) const
{
    TableRect rect;
    m_view.GetCardBoard().GetHandArea(seat, rect);
    return rect;
}
void CTableViewSeats::StartTurnClock()
{
    m_view.StartTurnClock();
}
void CTableViewSeats::StopTimer(unsigned id)
{
    m_view.KillViewTimer(static_cast<int>(id));
}
void CTableViewSeats::RepaintPlayedArea(int seat)
{
    m_view.GetCardBoard().RedrawPlayedArea(seat);
}
HWND CTableViewSeats::GetViewWindow() const
{
    return m_view.GetSafeHwnd();
}
void CTableViewSeats::DrawBackground(CDC& dc, const RECT& rect)
{
    m_view.DrawBackground(&dc, &rect);
}
// The rectangle is ignored and the cards are drawn in full, so limiting the output is up to the
// clipping of dc. The order is the one ComposeTable uses, which keeps overlapping cards stacked
// the same way in both.
void CTableViewSeats::DrawCards(CDC& dc, const RECT& rect)
{
    (void)rect;
    CCardBoard& board = m_view.GetCardBoard();
    board.DrawDeck(dc);
    board.DrawFlipCard(dc);
    for (int seat = 0; seat < CSeatMap::kSeats; ++seat)
        board.DrawHand(dc, seat);
    for (int seat = 0; seat < CSeatMap::kSeats; ++seat)
        board.DrawPlayed(dc, seat);
}
COLORREF CTableViewSeats::GetTableColour() const
{
    return m_view.GetTableColour();
}
COLORREF CTableViewSeats::GetBankerColour() const
{
    return m_view.GetBankerColour();
}

// --- Construction ---

CTableView::CTableView()
    : CGameTableView(IDD_TABLE_VIEW),
      m_pOwnState(CMainApp::GetMainApp() == nullptr ? std::make_unique<CTableState>(*this)
                                                    : nullptr),
      m_pState(m_pOwnState ? m_pOwnState.get() : &CMainApp::GetMainApp()->GetTableState()),
      m_board(*this, *m_pState, *this), m_handButtons(m_board, *this, *m_pState), m_seats(*this),
      m_pPainter(std::make_unique<CSeatPainter>(m_seats))
{
    // The board, the hand buttons and the painter were built just before this from *m_pState or
    // the view. That works because the class declares m_pOwnState and m_pState ahead of them, and
    // members are initialised in declaration order. The picture handle taken here stays the skin
    // library's, so the view must not delete it.
    m_centerPicture = skinppGetBitmapRes("tablecenter");
    SetBackgroundColour(m_tableColour);
}

CTableView::~CTableView()
{
    // The off-screen context lets go of its bitmap before either goes.
    m_offscreenDC.reset();
}

CMainApp* CTableView::App() const
{
    return CMainApp::GetMainApp();
}

// Returns the address of a member whether or not its window exists yet, so a non-null result
// doesn't mean the control can be moved or shown.
CWnd* CTableView::FindControl(int id)
{
    switch (id)
    {
    case tableview::kLevelText:
        return &m_levelText;
    case tableview::kStart:
        return &m_startButton;
    case tableview::kPass:
        return &m_passButton;
    case tableview::kPayTribute:
        return &m_payButton;
    case tableview::kReturnTribute:
        return &m_returnButton;
    case tableview::kPlay:
        return &m_playButton;
    case tableview::kHint:
        return &m_hintButton;
    case tableview::kAskSeeCards:
        return &m_askButton;
    case tableview::kDelegateOn:
        return &m_delegateOnButton;
    case tableview::kDelegateOff:
        return &m_delegateOffButton;
    case tableview::kScores:
        return &m_scoresButton;
    case tableview::kSplitTribute:
        return &m_splitButton;
    default:
        break;
    }
    // Relies on the declare ids being consecutive: kDeclareBaoDa + 1 gives index 1. DoDataExchange
    // binds the array with the same arithmetic.
    if (id >= tableview::kDeclareBaoDa && id <= tableview::kDeclareBuBao)
        return &m_declareButtons[id - tableview::kDeclareBaoDa];
    // The upper bound follows the seat count: five ids at six seats, three otherwise. Ids beyond
    // it are not treated as choose buttons, which keeps the index inside the array.
    if (id >= tableview::kChooseFirst && id < tableview::kChooseFirst + kChooseButtons)
        return &m_chooseButtons[id - tableview::kChooseFirst];
    // The small buttons are found by searching the id table, so their ids needn't be consecutive;
    // the position found is also the index of the member.
    for (size_t i = 0; i < tableview::kSmallButtons.size(); ++i)
        if (tableview::kSmallButtons[i] == id)
            return &m_smallButtons[i];
    return nullptr;
}

// Ties the members to the dialog's controls. The ids must agree with those in FindControl,
// otherwise a button would be placed or shown under another one's id.
void CTableView::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, tableview::kLevelText, m_levelText);
    DDX_Control(dx, tableview::kStart, m_startButton);
    for (size_t i = 0; i < tableview::kSmallButtons.size(); ++i)
        DDX_Control(dx, tableview::kSmallButtons[i], m_smallButtons[i]);
    DDX_Control(dx, tableview::kPass, m_passButton);
    DDX_Control(dx, tableview::kPayTribute, m_payButton);
    DDX_Control(dx, tableview::kReturnTribute, m_returnButton);
    DDX_Control(dx, tableview::kPlay, m_playButton);
    DDX_Control(dx, tableview::kHint, m_hintButton);
    DDX_Control(dx, tableview::kAskSeeCards, m_askButton);
    DDX_Control(dx, tableview::kDelegateOn, m_delegateOnButton);
    DDX_Control(dx, tableview::kDelegateOff, m_delegateOffButton);
    DDX_Control(dx, tableview::kScores, m_scoresButton);
    for (size_t i = 0; i < m_declareButtons.size(); ++i)
        DDX_Control(dx, tableview::kDeclareBaoDa + static_cast<int>(i), m_declareButtons[i]);
    for (size_t i = 0; i < m_chooseButtons.size(); ++i)
        DDX_Control(dx, tableview::kChooseFirst + static_cast<int>(i), m_chooseButtons[i]);
    DDX_Control(dx, tableview::kSplitTribute, m_splitButton);
}

BOOL CTableView::PreTranslateMessage(MSG* msg)
{
    return CGameTableView::PreTranslateMessage(msg);
}

void CTableView::CreateFonts()
{
    LOGFONTA button{};
    // A negative height asks for characters 16 units high; a positive one would count the whole
    // cell, internal leading included.
    button.lfHeight = -16;
    button.lfWeight = FW_BOLD;
    button.lfCharSet = 134;
    button.lfOutPrecision = 3;
    button.lfClipPrecision = 2;
    button.lfQuality = 1;
    button.lfPitchAndFamily = 2;
    // lfFaceName holds 32 bytes with the terminating null, and strcpy checks nothing, so a
    // replacement name has to fit.
    std::strcpy(button.lfFaceName, "楷体_GB2312");
    m_buttonFont = CFont();
    m_buttonFont.CreateFontIndirect(button);

    // Starts from the system's default GUI font and overrides only weight and height, so the face
    // and character set remain the system's.
    LOGFONTA level{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(level), &level);
    level.lfWeight = FW_BOLD;
    level.lfHeight = -14;
    m_levelFont = CFont();
    m_levelFont.CreateFontIndirect(level);

    // WM_SETFONT hands a control the handle without ownership. That is why the fonts are members:
    // they have to stay alive as long as the controls use them. FALSE suppresses an immediate
    // redraw.
    for (CWnd* button : {static_cast<CWnd*>(&m_startButton), static_cast<CWnd*>(&m_playButton),
                         static_cast<CWnd*>(&m_hintButton), static_cast<CWnd*>(&m_passButton),
                         static_cast<CWnd*>(&m_askButton), static_cast<CWnd*>(&m_payButton),
                         static_cast<CWnd*>(&m_returnButton), static_cast<CWnd*>(&m_splitButton)})
        ::SendMessageA(button->GetSafeHwnd(), WM_SETFONT,
                       reinterpret_cast<WPARAM>(m_buttonFont.GetHandle()), FALSE);
    ::SendMessageA(m_levelText.GetSafeHwnd(), WM_SETFONT,
                   reinterpret_cast<WPARAM>(m_levelFont.GetHandle()), FALSE);
}

void CTableView::OnInitialUpdate()
{
    CGameTableView::OnInitialUpdate();
    // Creates the template if there isn't one yet, so it has to come before the board's layout
    // calls further down, which may ask the view for its rectangles.
    SetLayoutAnchors();
    CreateFonts();
    m_cardImages.LoadImages();
    // The lobby's folder is used only while no folder has been set. LoadCardPictures remembers
    // whichever one it is given, so later reloads go back to the same place.
    LoadCardPictures(m_cardFolder.empty() ? CCardLibrary::HallFolder() : m_cardFolder);
    for (CSkinButton& button : m_smallButtons)
    {
        skinppPrepareControl(button.GetSafeHwnd(), 0);
        button.SetFlat(FALSE, FALSE);
    }
    m_board.LayoutDeck();
    m_board.ResetFlipCard();
    m_board.LayoutOwnHand();
    m_board.LayoutPlayedAreas();
    m_pPainter->ClearClock();
}

void CTableView::LoadCardPictures(const std::string& folder)
{
    // On a reload the argument can be the remembered folder itself; assigning a string to itself
    // is harmless.
    m_cardFolder = folder;
    m_board.LoadPictures(folder);
}

void CTableView::OnSkinChanged()
{
    CMainApp* app = App();
    // The default colour applies in two cases: without an application, and as the fallback handed
    // to the skin's own lookup.
    m_tableColour = app != nullptr ? app->GetSkin()->GetColor("CommColors", "TableColor",
                                                              tableview::kDefaultTableColour)
                                   : tableview::kDefaultTableColour;
    SetBackgroundColour(m_tableColour);
    // The background holder deletes its picture, so it gets a copy; passing the library's handle
    // would destroy a bitmap the skin still owns. Colour and picture are both set before
    // BuildBackground combines them.
    SetBackgroundPicture(CopySkinBitmap("TableCloth"));
    BuildBackground();
    // The handle is fetched again because the old one belonged to the skin that was in use before.
    m_centerPicture = skinppGetBitmapRes("tablecenter");
    LoadCardPictures(m_cardFolder.empty() ? CCardLibrary::HallFolder() : m_cardFolder);
    for (size_t i = 0; i < m_smallButtons.size(); ++i)
        m_smallButtons[i].SetIcon(skinppGetSkinIcon(kSmallButtonIcons[i]),
                                  skinppGetSkinIcon(kSmallButtonIcons[i]));
}

// --- Layout ---

void CTableView::PlaceControls(int cx, int cy)
{
    for (const tableview::ButtonPlace& place : tableview::PlaceButtons(cx, cy))
    {
        // Places whose id has no member, or whose window hasn't been created, are skipped, so the
        // placement table may list more than this table has.
        CWnd* control = FindControl(place.id);
        if (control != nullptr && control->GetSafeHwnd() != nullptr)
            control->MoveWindow(place.rect.left, place.rect.top, place.rect.Width(),
                                place.rect.Height(), TRUE);
    }
}

void CTableView::OnSize(UINT, int cx, int cy)
{
    if (!OnSizeMessage(cx, cy))
        return;
    // The template isn't moved here. OnDraw sees the mark, does the work once and clears it, so a
    // run of size messages costs a single relayout at the next paint.
    m_bLayoutDirty = 1;
    // WM_SIZE can arrive before the controls are bound. The start button stands for all of them,
    // since DoDataExchange binds them together.
    if (m_startButton.GetSafeHwnd() == nullptr)
        return;
    PlaceControls(cx, cy);
    if constexpr (kSeats == 6)
    {
        FitLayoutToCards();
        PlaceXuangongButtons();
    }
}

void CTableView::SetLayoutAnchors()
{
    // The template is created on the first successful call and reused afterwards. If creation
    // fails there is nothing to anchor, and the next call tries again.
    if (m_layout.GetSafeHwnd() == nullptr && !m_layout.CreateForScreen(this))
        return;
    // Flags are only switched on. Removing a mark from a rule therefore has no effect on a
    // template that already carries it.
    for (const tableview::AnchorRule& rule : tableview::AnchorRules())
    {
        if (rule.centreX)
            m_layout.SetCentreX(rule.key, true);
        if (rule.centreY)
            m_layout.SetCentreY(rule.key, true);
        if (rule.scaleY)
            m_layout.SetScaleY(rule.key, true);
        if (rule.alignRight)
            m_layout.SetAlignRight(rule.key, true);
        if (rule.alignBottom)
            m_layout.SetAlignBottom(rule.key, true);
    }
    // The anchors affect positions only through a relayout, so it runs once after all the rules
    // are in.
    m_layout.Relayout(GetClientRect());
}

void CTableView::FitLayoutToCards()
{
    if (m_layout.GetSafeHwnd() == nullptr)
        return;
    // The rules are chosen by the width of the screen, not of the window, so resizing the window
    // doesn't change which set applies.
    for (const tableview::FitRule& rule : tableview::FitRules(::GetSystemMetrics(SM_CXSCREEN)))
    {
        RECT home{};
        m_layout.GetHomeRect(rule.key, home);
        TableRect fitted =
            tableview::FitWidth(ToTableRect(home), rule.width, rule.height, rule.edge);
        // A rule may centre its control on another one. It reads that panel's home rectangle as it
        // stands at this point, so a rule that refits the panel belongs earlier in the table.
        if (rule.centreOn != nullptr)
        {
            RECT panel{};
            m_layout.GetHomeRect(rule.centreOn, panel);
            fitted = tableview::CentreOn(fitted, ToTableRect(panel), rule.width);
        }
        const HWND control = m_layout.FindControl(rule.key);
        if (control == nullptr)
            continue;
        ::MoveWindow(control, fitted.left, fitted.top, fitted.Width(), fitted.Height(), FALSE);
        // The template has to take up the new rectangle after the move; otherwise the relayout
        // below would go on working from the old one.
        m_layout.RecaptureRect(rule.key);
    }
    // Sets the anchors again for the recaptured rectangles and finishes with a relayout to the
    // present client size.
    SetLayoutAnchors();
}

void CTableView::LayoutTemplate()
{
    if (m_layout.GetSafeHwnd() != nullptr)
        m_layout.Relayout(GetClientRect());
}

bool CTableView::GetLayoutRect(const char* key, TableRect& rect) const
{
    // For an unknown key rect is left as the caller passed it, so callers must check the result or
    // initialise rect first.
    if (m_layout.FindControl(key) == nullptr)
        return false;
    RECT r{};
    m_layout.GetControlRect(key, r);
    rect = ToTableRect(r);
    return true;
}

// Takes the size from the bitmap itself. Without a picture, or when GetObject fails, the default
// rectangle comes back and DrawCenterPicture draws nothing.
TableRect CTableView::GetCenterRect() const
{
    BITMAP info{};
    if (m_centerPicture == nullptr || !::GetObjectA(m_centerPicture, sizeof(info), &info))
        return TableRect();
    return tableview::CenterPictureRect(m_nClientWidth, m_nClientHeight, info.bmWidth,
                                        info.bmHeight);
}

// --- Drawing ---

void CTableView::DrawCenterPicture(CDC& dc)
{
    const TableRect centre = GetCenterRect();
    if (centre.IsEmpty())
        return;
    CMemDC picture(dc);
    picture.SelectObject(m_centerPicture);
    dc.BitBlt(centre.left, centre.top, centre.Width(), centre.Height(), picture, 0, 0, SRCCOPY);
}

void CTableView::DrawBackground(CDC* dc, const RECT* rect)
{
    PaintBackground(dc, rect);
    // The centre picture is redrawn whole as soon as rect touches it, not cut to rect. A caller
    // repainting a small area needs a dc that confines the drawing.
    if (GetCenterRect().Intersects(ToTableRect(*rect)))
        DrawCenterPicture(*dc);
}

void CTableView::ComposeTable(CDC& dc, const RECT& client)
{
    // Painted from back to front, so the order decides what covers what: cards lie over the seat
    // panels, while the clock, status and effects lie over the cards.
    DrawBackground(&dc, &client);
    DrawInfoPanel(*m_pState, dc, m_pPainter->GetFont());
    for (int seat = 0; seat < kSeats; ++seat)
        m_pPainter->DrawPanel(dc, seat);
    m_board.DrawDeck(dc);
    m_board.DrawFlipCard(dc);
    for (int seat = 0; seat < kSeats; ++seat)
        m_board.DrawHand(dc, seat);
    for (int seat = 0; seat < kSeats; ++seat)
    {
        m_board.DrawPlayed(dc, seat);
        // The six-seat board draws the mark with the played row.
        if (kSeats == 4 && m_board.IsPassed(seat) && m_board.CountPlayed(seat) == 0)
            m_board.DrawPassMark(dc, seat);
    }
    if (m_pPainter->GetClock().visible)
        m_pPainter->DrawClock(dc);
    m_pPainter->DrawStatus(dc);
    for (int effect = 0; effect < CSeatPanels::kEffects; ++effect)
        m_pPainter->DrawEffect(dc, effect);
}

void CTableView::OnDraw(CDC& dc)
{
    // The template is moved over the view and laid out again before anything is drawn, because
    // drawing may read its rectangles.
    if (m_layout.GetSafeHwnd() != nullptr && m_bLayoutDirty)
    {
        const RECT window = GetWindowRect();
        m_layout.MoveWindow(window.left, window.top, window.right - window.left,
                            window.bottom - window.top, FALSE);
        m_layout.Relayout(GetClientRect());
        m_bLayoutDirty = 0;
    }
    try
    {
        const RECT client = GetClientRect();
        // The old context goes first because it still has the old bitmap selected, and GDI doesn't
        // delete a bitmap while it is selected into a context.
        m_offscreenDC.reset();
        m_offscreenBitmap = CBitmap();
        if (!m_offscreenBitmap.CreateCompatibleBitmap(dc, m_nClientWidth, m_nClientHeight))
            return;
        // The bitmap above was made compatible with the window's dc on purpose: a new memory
        // context starts with a 1 by 1 monochrome bitmap, and one made to match it would lose the
        // colours.
        m_offscreenDC = std::make_unique<CMemDC>(dc);
        m_offscreenDC->SelectObject(m_offscreenBitmap.GetHandle());
        ComposeTable(*m_offscreenDC, client);
        dc.BitBlt(0, 0, m_nClientWidth, m_nClientHeight, *m_offscreenDC, 0, 0, SRCCOPY);
        // The skin library gets the finished picture as its background. The context is a member
        // rather than a local so that it outlives this paint; the next paint replaces it.
        skinppSetBackgroundDC(m_hWnd, *m_offscreenDC);
    }
    catch (...)
    {
        // The window keeps what it showed.
    }
}

void CTableView::PaintBoard(const TableRect& rect, const PaintPlan& plan)
{
    if (m_hWnd == nullptr)
        return;
    MakeBoardPainter().Repaint(m_hWnd, rect, plan);
}

void CTableView::PaintNow(const PaintPlan& plan)
{
    if (m_hWnd == nullptr)
        return;
    MakeBoardPainter().PaintNow(m_hWnd, plan);
}

CCardBoardPainter CTableView::MakeBoardPainter()
{
    // Both callbacks capture this, so the painter must not outlive the view. Its two users call it
    // as a temporary and let it go within the same statement.
    return CCardBoardPainter(
        m_board, [this](CDC& dc, const RECT& rect) { DrawBackground(&dc, &rect); },
        [this](CDC& dc, const PaintItem& item)
        {
            // Only seat panels and the information panel are drawn here; other kinds of item pass
            // through without effect.
            if (item.what == BoardPaint::SeatPanel)
                m_pPainter->DrawPanel(dc, item.seat);
            else if (item.what == BoardPaint::InfoPanel)
                DrawInfoPanel(*m_pState, dc, m_pPainter->GetFont());
        });
}

HBRUSH CTableView::OnCtlColor(HDC dc, HWND control, UINT type)
{
    (void)control;
    if (type != CTLCOLOR_STATIC)
        return nullptr;
    ::SetTextColor(dc, RGB(255, 0, 0));
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::SetBkMode(dc, TRANSPARENT);
    // The hollow brush and transparent mode let the table show through behind static text. It is a
    // stock object, so nobody has to delete it.
    return static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH));
}

void CTableView::OnDestroy()
{
    // WM_DESTROY arrives while the window handle is still valid, so the clock is stopped before
    // the handle goes.
    StopTurnClock();
}

// --- Entering and clearing the table ---

LRESULT CTableView::OnTableEntered(WPARAM, LPARAM)
{
    m_pPainter->LoadSeats();
    m_board.LayoutPlayedAreas();
    CMainApp* app = App();
    const bool resuming = app != nullptr && app->IsResumingGame();
    if (resuming)
        OnNtfQueryOnline();
    // A game in progress, whether rejoined or watched, is rebuilt from the recorded state.
    // Otherwise the deck is shown with the start button. Lookers never reach that second branch.
    if (resuming || IsLooker())
    {
        m_board.RestoreBoard();
        m_pPainter->Resync();
    }
    else
    {
        m_board.ShowDeck();
        ShowCommandButton(tableview::kStart, true);
    }
    if (IsLooker())
        m_askButton.ShowWindow(SW_SHOW);
    FitLayoutToCards();
    Redraw();
    // With four seats the choose buttons are placed here; with six, OnSize does it after each fit.
    if constexpr (kSeats == 4)
        PlaceXuangongButtons();
    return 0;
}

void CTableView::ClearTable()
{
    m_pState->SetFlags(0);
    StopTurnClock();
    m_board.KillLateTimer();
    m_board.KillAutoPassTimer();
    ShowPlayButtons(false);
    // Passing false still ends in ShowDelegationButtons, which shows one of the two delegation
    // buttons to a player. Both are therefore hidden explicitly further down, and moving that
    // above this call would leave one visible.
    ShowSkinButtons(false);
    AnnounceAndHide(m_returnButton);
    AnnounceAndHide(m_splitButton);
    ShowBaoButtons(false);
    m_pPainter->SetDelegated(0);
    m_pPainter->SetDelegationMark(kOwnSeat, 0);
    m_delegateOnButton.ShowWindow(SW_HIDE);
    m_delegateOffButton.ShowWindow(SW_HIDE);
    for (int seat = 0; seat < kSeats; ++seat)
    {
        m_board.SetPassMark(seat, 0);
        m_pPainter->SetDelegationMark(seat, 0);
    }
    m_board.ClearOfflineMarks();
    m_handButtons.ClearToggles();
    // The dialog's window is destroyed before its object is freed. Resetting the pointer makes a
    // second clear skip this block.
    if (m_pScoreDlg)
    {
        m_pScoreDlg->DestroyWindow();
        m_pScoreDlg.reset();
    }
    m_bHandStarted = 0;
}

// --- Buttons ---

void CTableView::AnnounceAndHide(CWnd& button)
{
    if (button.GetSafeHwnd() == nullptr)
        return;
    skinppBeforeHide(button.GetSafeHwnd());
    button.ShowWindow(SW_HIDE);
}

void CTableView::ShowPlayButtons(bool show)
{
    // For a looker even show = true hides the buttons, so callers needn't test for one.
    for (CButton* button : {&m_passButton, &m_playButton, &m_hintButton})
    {
        if (show && !IsLooker())
            button->ShowWindow(SW_SHOW);
        else
            AnnounceAndHide(*button);
    }
}

void CTableView::ShowSkinButtons(bool show)
{
    // Sets all seven alike first, then corrects the two sort-direction buttons, of which at most
    // one may show. A looker keeps the other five but sees neither of these.
    for (CSkinButton& button : m_smallButtons)
        button.ShowWindow(show ? SW_SHOW : SW_HIDE);
    CWnd& reversed = m_smallButtons[1]; // 1075
    CWnd& rules = m_smallButtons[2];    // 1076
    if (!show || IsLooker())
    {
        reversed.ShowWindow(SW_HIDE);
        rules.ShowWindow(SW_HIDE);
    }
    else if (GetSortFlag() == 1)
    {
        rules.ShowWindow(SW_SHOW);
        reversed.ShowWindow(SW_HIDE);
    }
    else
    {
        rules.ShowWindow(SW_HIDE);
        reversed.ShowWindow(SW_SHOW);
    }
    // Runs for hiding as well as showing, so the delegation buttons follow the delegated state and
    // not the show argument.
    ShowDelegationButtons(!IsDelegated());
}

void CTableView::ShowCommandButton(int id, bool show)
{
    CWnd* button = FindControl(id);
    if (button == nullptr)
        return;
    if (show && !IsLooker())
        button->ShowWindow(SW_SHOW);
    else
        AnnounceAndHide(*button);
}

void CTableView::ShowDelegationButtons(bool on)
{
    const bool looker = IsLooker();
    for (CButton* button : {&m_delegateOnButton, &m_delegateOffButton})
    {
        // The comparison picks exactly one button for a player. With on = true the first matches
        // (true == true) and the second doesn't; with on = false the first gives true == false and
        // the second false == false, so only the second shows.
        const bool shown = !looker && (button == &m_delegateOnButton) == on;
        if (shown)
            button->ShowWindow(SW_SHOW);
        else
            AnnounceAndHide(*button);
        button->EnableWindow(shown);
    }
}

void CTableView::EnablePlayButton()
{
    m_playButton.EnableWindow(IsSelectionPlayable() != 0);
}

void CTableView::EnablePassButton()
{
    m_passButton.EnableWindow(CanPass() != 0);
}

void CTableView::UpdateLevelText()
{
    m_pPainter->RepaintRect(ToTableRect(m_levelText.GetWindowRect()));
    const int32_t waiting = TS_WAITING_THROW | TS_WAITING_JINGONG | TS_WAITING_HUANGONG;
    // The text is hidden only when the clock is stopped and none of the three waiting flags is
    // set; either one alone keeps it up.
    if (!IsTurnClockRunning() && (m_pState->GetFlags() & waiting) == 0)
    {
        m_levelText.SetWindowText("");
        m_levelText.ShowWindow(SW_HIDE);
        return;
    }
    const int banker = m_pState->GetBankerChair();
    // Without a banker there is no level to show, and the text keeps its previous content and
    // visibility.
    if (banker < 0)
        return;
    const GameStateInfo& record = m_pState->GetRecord();
    const ChairRecordInfo& bankerRecord = record.chairRecords[banker];
    // Ends as the last chair whose team differs from the banker's. With teams 0, 1, 0, 1 and the
    // banker in chair 0, it becomes 1 and then 3. If no team differs it stays -1 and the second
    // name stays empty.
    int other = -1;
    for (int chair = 0; chair < kSeats; ++chair)
        if (record.chairRecords[chair].team != bankerRecord.team)
            other = chair;
    char ours[16] = {};
    char theirs[16] = {};
    GetValueName(bankerRecord.level, ours, sizeof(ours));
    if (other >= 0)
        GetValueName(record.chairRecords[other].level, theirs, sizeof(theirs));
    m_levelText.SetWindowText(tableview::LevelText(ours, theirs).c_str());
    m_levelText.ShowWindow(SW_SHOW);
}

void CTableView::HighlightFirstChairTeam()
{
    std::array<uint8_t, kSeats> teams{};
    for (int chair = 0; chair < kSeats; ++chair)
        teams[chair] = m_pState->GetRecord().chairRecords[chair].team;
    m_pPainter->SetFirstChairSide(teams);
}

// --- The card board's host ---

void CTableView::SetSeatCompact(int seat, bool compact)
{
    // The seat indexes two fixed arrays below, so a number outside the table has to be turned away
    // first.
    if (!CSeatMap::IsSeat(seat))
        return;
    m_seatCompact[seat] = compact ? 1 : 0;
    m_seatSpacing[seat] = m_board.SeatSpacing(compact);
    m_board.PositionSeatRow(seat, m_seatSpacing[seat]);
}

int CTableView::SetViewTimer(int id, int milliseconds)
{
    if (m_hWnd == nullptr)
        return 0;
    // SetTimer reports failure as 0, the same value returned above when there is no window, so
    // callers have one failure value to test.
    return static_cast<int>(SetTimer(static_cast<UINT_PTR>(id), static_cast<UINT>(milliseconds)));
}

void CTableView::KillViewTimer(int id)
{
    if (m_hWnd != nullptr)
        KillTimer(static_cast<UINT_PTR>(id));
}

int CTableView::GetClockSeat() const
{
    // A clock that isn't visible counts as nobody's turn, even if the painter still remembers a
    // seat.
    return m_pPainter->GetClock().visible ? m_pPainter->GetClockSeat() : -1;
}

bool CTableView::IsLeadTurn() const
{
    return m_pPainter->GetClock().leads != 0;
}

void CTableView::RestartTurnClock(int seat, int seconds, bool leads)
{
    m_pPainter->StartTurn(seat, seconds);
    m_pPainter->SetLeads(leads ? 1 : 0);
    StartTurnClock();
}

void CTableView::ClearDelegationMark(int seat)
{
    m_pPainter->SetDelegationMark(seat, 0);
}

void CTableView::RefreshSeatMarks()
{
    m_pPainter->Resync();
}

void CTableView::RefreshSeatScores()
{
    for (int seat = 0; seat < kSeats; ++seat)
        m_pPainter->RepaintPanel(seat);
}

void CTableView::PlaySound(int soundId, int flags)
{
    if (CMainApp* app = App())
        app->PlaySound(static_cast<UINT>(soundId), static_cast<DWORD>(flags));
}

int CTableView::GetSortFlag() const
{
    const CMainApp* app = App();
    // Without an application the flag reads 0, which makes ShowSkinButtons offer the reversed
    // button.
    return app != nullptr ? app->GetOptions().sortFlag : 0;
}

void CTableView::SetSortFlag(int mode)
{
    if (CMainApp* app = App())
    {
        // The option is changed before saving so that the new value is the one written. Without an
        // application the choice is dropped.
        app->GetOptions().sortFlag = mode;
        app->SaveSettings();
    }
}

bool CTableView::IsSelectSame() const
{
    const CMainApp* app = App();
    return app != nullptr && app->GetOptions().selectSame != 0;
}

void CTableView::AppendChatText(const char* markup)
{
    if (CMainApp* app = App())
        app->OnChatText(markup);
}

std::string CTableView::GetSeatDisplayName(int chair) const
{
    const CMainApp* app = App();
    return app != nullptr ? app->GetSeatDisplayName(chair) : std::string();
}

void CTableView::SendDealOk()
{
    if (CMainApp* app = App())
        app->GetTableConnection().SendDealOk();
}

// --- The game state's questions ---

int CTableView::GetChairNo() const
{
    const CMainApp* app = App();
    return app != nullptr ? app->GetChairNo() : -1;
}

bool CTableView::IsSmallScreen() const
{
    // Judged by the primary screen's width, not the window's; a width equal to the limit still
    // counts as small.
    return ::GetSystemMetrics(SM_CXSCREEN) <= tableview::kNarrowScreen;
}

bool CTableView::GetViewSize(int& width, int& height) const
{
    if (m_hWnd == nullptr)
    {
        // Without a window both sizes become -1, so a caller that ignores the result can still
        // tell them from a real size.
        width = height = -1;
        return false;
    }
    const RECT client = GetClientRect();
    width = client.right - client.left;
    height = client.bottom - client.top;
    return true;
}

bool CTableView::IsLooker() const
{
    const CMainApp* app = App();
    return app != nullptr && app->IsLooker() != FALSE;
}

bool CTableView::IsDelegated() const
{
    // The delegated state is kept in the painter's clock, not in the view, so ClearTable resets it
    // through the painter.
    return m_pPainter->GetClock().delegated != 0;
}

void CTableView::ShowTimedMessage(const char* text, int seconds)
{
    if (CMainApp* app = App())
        app->ShowTimedMessage(text, seconds, 0);
}

std::string CTableView::GetSeatName(int chair) const
{
    const CMainApp* app = App();
    return app != nullptr ? app->GetSeatName(chair) : std::string();
}

void CTableView::RedrawInfoPanel()
{
    if (m_hWnd == nullptr)
        return;
    // Only marks the panel's corner of the window as needing paint, without erasing it first; the
    // drawing happens at the next paint.
    const RECT panel = {0, 0, CTableState::kInfoPanelWidth, CTableState::kInfoPanelHeight};
    ::InvalidateRect(m_hWnd, &panel, FALSE);
}

COLORREF CTableView::GetBankerColour() const
{
    const CMainApp* app = App();
    return app != nullptr ? static_cast<COLORREF>(app->GetOptions().bankerColor)
                          : static_cast<COLORREF>(kDefaultBankerColor);
}
