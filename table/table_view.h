#pragma once
// The pane the game is played in: the table with every seat, hand and played card, the seat
// panels and the turn clock, and the command buttons of the current phase. It owns the card
// board, the seat painter, the table-rules instance and the hidden seat layout template, and
// answers their questions about the window, the application and the layout.
#include "controls/skin_button.h"
#include "framework/game_table_view.h"
#include "platform/classlib/controls.h"
#include "platform/classlib/gdi.h"
#include "rules/game_logic.h"
#include "table/card_board.h"
#include "table/card_board_painter.h"
#include "table/card_images.h"
#include "table/hand_buttons.h"
#include "table/layout_template_dlg.h"
#include "table/score_dlg.h"
#include "table/seat_painter.h"
#include "table/table_state.h"
#include "table/table_view_layout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CMainApp;
class CTableView;

// The seat painter's window side, answered by the table view.
class CTableViewSeats : public CSeatPainterView
{
public:
    explicit CTableViewSeats(CTableView& view) : m_view(view) {}

    int GetChairNo() const override;
    bool IsSmallScreen() const override;
    CTableView* GetTableView() const override;
    bool GetViewSize(int& width, int& height) const override;
    bool IsLooker() const override;
    std::string GetPlayerName(int chair) const override;
    const CTableState& GetTableState() const override;
    TableRect GetLayoutRect(const char* key) const override;
    int CountPresent(int seat) const override;
    TableRect GetHandArea(int seat) const override;
    void StartTurnClock() override;
    void StopTimer(unsigned id) override;
    void RepaintPlayedArea(int seat) override;
    HWND GetViewWindow() const override;
    void DrawBackground(CDC& dc, const RECT& rect) override;
    void DrawCards(CDC& dc, const RECT& rect) override;
    COLORREF GetTableColour() const override;
    COLORREF GetBankerColour() const override;

private:
    CTableView& m_view;
};

class CTableView : public CGameTableView, public CCardBoardHost, public CTableContext
{
    DECLARE_DYNCREATE(CTableView)

public:
    static constexpr int kSeats = CSeatMap::kSeats;
    static constexpr int kOwnSeat = CSeatMap::kOwnSeat;
    static constexpr int kChooseButtons = kSeats == 6 ? 5 : 3;

    // The game state of the running application (a state of its own without one).
    CTableView();
    ~CTableView() override;

    // --- Parts the rest of the table reaches ---
    CCardBoard& GetCardBoard() { return m_board; }
    const CCardBoard& GetCardBoard() const { return m_board; }
    CSeatPainter& GetSeatPainter() { return *m_pPainter; }
    CGameLogic& GetTableLogic() { return m_logic; }
    CLayoutTemplateDlg& GetLayoutTemplate() { return m_layout; }
    CTableState& GetState() { return *m_pState; }
    const CTableState& GetState() const { return *m_pState; }
    CHandButtons& GetHandButtons() { return m_handButtons; }
    // A command button or the level text by id; null for another id.
    CWnd* FindControl(int id);

    // --- What the main frame calls ---
    // The skin changed: table colour, cloth, card pictures and the small buttons' icons.
    void OnSkinChanged();
    // WM_GAME_TABLE_ENTERED.
    LRESULT OnTableEntered(WPARAM wParam, LPARAM lParam);
    // Clears the table between hands and before a resynchronisation (the base's ResetTable).
    void ClearTable();
    void ResetTable() override { ClearTable(); }
    void DrawBackground(CDC* dc, const RECT* rect) override;

    // --- Buttons ---
    void ShowPlayButtons(bool show) override;
    void ShowSkinButtons(bool show);
    void ShowCommandButton(int id, bool show);
    void ShowDelegationButtons(bool on);
    void EnablePlayButton();
    void EnablePassButton();
    void UpdateLevelText();
    void FitLayoutToCards();
    void SetLayoutAnchors();
    void HighlightFirstChairTeam();
    TableRect GetCenterRect() const;

    // --- Hooks of the notification, clock, play, end-of-hand and tribute flows; each is
    // declared here and does nothing yet ---
    void OnNtfStartGame(const uint8_t* body, size_t length);
    void OnNtfStartGameInfo(const uint8_t* body, size_t length);
    void OnNtfGameResult(const uint8_t* body, size_t length);
    void OnNtfSeatScores(const uint8_t* body, size_t length);
    void OnAskSeeCards(const uint8_t* body, size_t length);
    void OnNtfSeeCardsRevoked(const uint8_t* body, size_t length);
    void OnNtfCardsPlayed(const uint8_t* body, size_t length);
    void OnNtfShowHand(const uint8_t* body, size_t length);
    void OnNtfWatchedHand(const uint8_t* body, size_t length);
    void OnNtfPass(const uint8_t* body, size_t length);
    void OnNtfDealOk(const uint8_t* body, size_t length);
    void OnNtfJingong(const uint8_t* body, size_t length);
    void OnNtfHuangong(const uint8_t* body, size_t length);
    void OnNtfTuoguan(const uint8_t* body, size_t length);
    void OnNtfBaoStart(const uint8_t* body, size_t length);
    void OnNtfBao(const uint8_t* body, size_t length);
    void OnNtfBaoEnd(const uint8_t* body, size_t length);
    void OnNtfXuangongStart(const uint8_t* body, size_t length);
    void OnNtfXuanHuangongStart(const uint8_t* body, size_t length);
    void OnNtfXuangong(const uint8_t* body, size_t length);
    void OnNtfHuangongStart(const uint8_t* body, size_t length);
    void OnNtfFengongStart(const uint8_t* body, size_t length);
    void OnNtfFengong(const uint8_t* body, size_t length);
    void OnNtfFengongCard(const uint8_t* body, size_t length);
    void OnNtfQueryOnline();
    void OnNtfSeatEffect(const uint8_t* body, size_t length);
    void ShowScorePopup(const int32_t* totals);
    void ShowGameResult();
    void ResetAfterHand();
    void AutoReady();
    void Resync();
    void OnTurnTimeout();
    void AutoMove();
    void StartChooserClock(int seat, int seconds);
    void SetSeatSpacing(int seat, int spacing, bool compact);
    void PlayCards();
    void Pass();
    int IsSelectionPlayable();
    int CanPass();
    void ClearSelectionAndButtons();
    void FlyCard(int fromSeat, int toSeat, int cardId);
    void ShowBaoButtons(bool show);
    void ShowXuangongButtons(bool show);
    void PlaceXuangongButtons();
    void HideTakenXuangongButtons();
    void HideTakenXuanHuangongButtons();
    void EnableHuangongButton();
    void EnableFengongButton();
    int CanHuangong();
    int CanFengong();
    void ShowCardTypeMenu();
    void OnCardTypeItem(UINT id);

    // --- The card board's host ---
    bool GetLayoutRect(const char* key, TableRect& rect) const override;
    void SetSeatCompact(int seat, bool compact) override;
    void LayoutTemplate() override;
    void PaintBoard(const TableRect& rect, const PaintPlan& plan) override;
    void PaintNow(const PaintPlan& plan) override;
    int SetViewTimer(int id, int milliseconds) override;
    void KillViewTimer(int id) override;
    void SetPassKind(int kind) override { m_nAutoPassKind = kind; }
    int GetClockSeat() const override;
    bool IsLeadTurn() const override;
    void RestartTurnClock(int seat, int seconds, bool leads) override;
    void ClearDelegationMark(int seat) override;
    void RefreshSeatMarks() override;
    void RefreshSeatScores() override;
    void RefreshLevelText() override { UpdateLevelText(); }
    void PlaySound(int soundId, int flags) override;
    int GetSortFlag() const override;
    void SetSortFlag(int mode) override;
    bool IsSelectSame() const override;
    void AppendChatText(const char* markup) override;
    std::string GetSeatDisplayName(int chair) const override;
    void SendDealOk() override;

    // --- The game state's and the card board's questions ---
    int GetChairNo() const override;
    bool IsSmallScreen() const override;
    CTableView* GetTableView() const override { return const_cast<CTableView*>(this); }
    bool GetViewSize(int& width, int& height) const override;
    bool IsLooker() const override;
    bool IsDelegated() const override;
    void ShowTimedMessage(const char* text, int seconds) override;
    // Turns delegation on after the counted automatic moves.
    void ForceDelegation() override;
    std::string GetSeatName(int chair) const override;
    void RedrawInfoPanel() override;

    // The card pictures of the card-resource library in folder (ending with a backslash); the
    // folder is kept for the reloads of a skin change.
    void LoadCardPictures(const std::string& folder);
    void OnInitialUpdate() override;

    // Composes the whole table into dc, as a paint does (the background, the information
    // panel, the seats, the cards and the clock).
    void ComposeTable(CDC& dc, const RECT& client);
    int GetAutoPassKind() const { return m_nAutoPassKind; }
    int IsHandStarted() const { return m_bHandStarted; }
    COLORREF GetTableColour() const { return m_tableColour; }
    COLORREF GetBankerColour() const;

protected:
    void DoDataExchange(CDataExchange& dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnDraw(CDC& dc) override;

    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT type);
    void OnTimer(UINT_PTR id);
    void OnMouseMove(UINT flags, POINT point);
    void OnLButtonDown(UINT flags, POINT point);
    void OnRButtonDown(UINT flags, POINT point);

    // Commands.
    void OnStart();
    void OnPlay();
    void OnPassButton();
    void OnHint();
    void OnAskSeeCardsButton();
    void OnSelectSingles();
    void OnSelectPairs();
    void OnSelectTriples();
    void OnSelectBombs();
    void OnSortReversed();
    void OnSortRule();
    void OnSortByCount();
    void OnAutoPay();
    void OnHuangong();
    void OnTuoguanOn();
    void OnTuoguanOff();
    void OnScoresButton();
    void OnBaoDa();
    void OnBaoShou();
    void OnBuBao();
    void OnXuangongButton(UINT id);
    void OnFengong();

private:
    CMainApp* App() const;
    void CreateFonts();
    // Moves the buttons and the level text to their places for the client size.
    void PlaceControls(int cx, int cy);
    // Hides a button, telling the skin library first.
    void AnnounceAndHide(CWnd& button);
    void DrawCenterPicture(CDC& dc);
    CCardBoardPainter MakeBoardPainter();
    // A sort button pressed: the hand sorted and the sort-direction place updated.
    void PressSortButton(int id);

    std::unique_ptr<CTableState> m_pOwnState; // only without a running application
    CTableState* m_pState;

    int m_nAutoPassKind = 0;
    CStatic m_levelText;
    CButton m_startButton;
    std::array<CSkinButton, 7> m_smallButtons; // in the order of tableview::kSmallButtons
    CButton m_passButton;
    CButton m_payButton;
    CButton m_returnButton;
    CButton m_playButton;
    CButton m_hintButton;
    CButton m_askButton;
    CButton m_delegateOnButton;
    CButton m_delegateOffButton;
    CButton m_scoresButton;
    std::array<CButton, 3> m_declareButtons; // 1091 to 1093
    CButton m_splitButton;
    std::array<CButton, kChooseButtons> m_chooseButtons;
    std::unique_ptr<CScoreDlg> m_pScoreDlg;
    CFont m_buttonFont;
    CFont m_levelFont;
    CCardBoard m_board;
    CHandButtons m_handButtons; // the selection toggles
    std::array<int, kSeats> m_seatSpacing{};
    std::array<int, kSeats> m_seatCompact{};
    std::array<int32_t, 20> m_lastPlay{};
    int m_bLastPlayLeads = 0;
    int m_nLastPlayChair = -1;
    CTableViewSeats m_seats;
    std::unique_ptr<CSeatPainter> m_pPainter;
    CGameLogic m_logic;
    CLayoutTemplateDlg m_layout;
    int m_bLayoutDirty = 0;
    std::array<int, 4> m_lateChairs{};
    int m_bHandStarted = 0;
    HBITMAP m_centerPicture = nullptr; // the skin library's
    COLORREF m_tableColour = tableview::kDefaultTableColour;
    CCardImages m_cardImages;
    std::string m_cardFolder; // the lobby's folder once known

    DECLARE_MESSAGE_MAP(CTableView)
};
