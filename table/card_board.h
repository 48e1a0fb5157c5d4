#pragma once
// The card board: every card the table shows (each screen seat's hand and played area, the
// deck spread, the flip card, the play the own hand must beat), their layout, the repaints
// they need and the card questions of the game's rules. The drawing itself
// (card_board_draw.cpp) is the only part that needs Windows.
#include "rules/game_match_model.h"
#include "table/card_board_host.h"
#include "table/card_row.h"
#include "table/seat_map.h"
#include "table/table_state.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CDC;
class CCardBoardPictures;

class CCardBoard : public CSeatMap
{
public:
    static constexpr int kListLength = board::kSlots;
    // Sounds (flags 5 throughout).
    static constexpr int kSoundFlags = 5;
    static constexpr int kSoundDealOwnCard = 2000;
    static constexpr int kSoundDealt = 2027;
    static constexpr int kSoundHand = 2001;
    static constexpr int kSoundTriple = 2032;
    static constexpr int kSoundTripleRun = 2033;
    static constexpr int kSoundBombRun = 2034;
    // Automatic pass: an unbeatable play, and no beating hand.
    static constexpr int kPassUnbeatable = 1, kPassUnbeatableDelay = 1000;
    static constexpr int kPassNoHand = 5, kPassNoHandDelay = 3000;

    CCardBoard(CTableContext& context, CTableState& state, CCardBoardHost& host);
    ~CCardBoard() override;
    CCardBoard(const CCardBoard&) = delete;
    CCardBoard& operator=(const CCardBoard&) = delete;

    CGameMatchModel& GetMatchModel() { return m_match; }
    const CGameCardRules& GetRules() const { return m_match.GetCardRules(); }
    CGameCardRules& GetRules() { return m_match.GetCardRules(); }

    // Rows, read-only for painters; null for a value that is no seat.
    const CardRow* GetHandRow(int seat) const;
    const CardRow* GetPlayedRow(int seat) const;
    const CardSlot& GetFlipCard() const { return m_flipCard; }
    const CardSlot* GetDeck() const { return m_deck; }
    bool IsOffline(int seat) const { return IsSeat(seat) && m_offline[seat] != 0; }
    bool IsPassed(int seat) const { return IsSeat(seat) && m_passed[seat] != 0; }
    bool IsDealing() const { return m_bDealing != 0; }
    int GetCardsDealt() const { return m_nCardsDealt; }
    CardId* GetLastPlay() { return m_lastPlay; }
    const CardId* GetLastPlay() const { return m_lastPlay; }
    int& LateTimerId() { return m_nLateTimer; }
    int GetAutoPassTimerId() const { return m_nAutoPassTimer; }

    // --- Geometry (card_board_layout.cpp) ---
    bool GetHandArea(int seat, TableRect& rect) const;
    bool GetPlayedArea(int seat, TableRect& rect) const;
    int GetHandBox(int seat, TableRect& rect) const;
    void GetPlayedBox(int seat, TableRect& rect) const;
    TableRect GetFlipRect() const;
    TableRect GetDeckRect() const;
    TableRect GetPassMarkRect(int seat) const;
    TableRect GetOfflineMarkRect(int seat) const;
    TableRect GetBystanderMarkRect(int seat) const;
    // Rectangle of deck card k at the spread's origin, 50 x 68.
    TableRect GetDeckCardRect(int k) const;
    int GetHandAreaSize(int seat, int& width, int& height) const;
    int GetPlayedAreaSize(int seat, int& width, int& height) const;
    // Distance of slots 0 and 1 of a hand row.
    int GetRowSpacing(int seat) const;
    void LayoutOwnHand();
    void LayoutPlayedAreas();
    void LayoutDeck();
    // Positions another seat's hand row from the table view's spacing for it.
    void PositionSeatRow(int seat, int spacing);
    // The table view's spacing of a seat: 2 compact, else 12 (10 on a small screen).
    int SeatSpacing(bool compact) const;
    int HitTestOwnCard(TablePoint point) const;

    // --- Rows and lists (card_board_rows.cpp) ---
    void PlaceHand(int seat, int count, const CardId* list);
    void PlaceBlankHand(int seat, int count);
    void PlacePlayed(int seat, int count, const CardId* list);
    int FillPresentIds(int seat, const CardId* list);
    int MergeIntoHand(int seat, CardId* out, const CardId* cards) const;
    int ListWithout(int seat, CardId* out, const CardId* cards) const;
    int BlankListWithout(int seat, CardId* out, const CardId* cards) const;
    int GetPresentIds(int seat, CardId* out) const;
    int GetSelectedIds(int seat, CardId* out) const;
    int GetUnselectedIds(int seat, CardId* out) const;
    int GetPlayedIds(int seat, CardId* out) const;
    int CountPresent(int seat) const;
    int CountSelected(int seat) const;
    int CountPlayed(int seat) const;
    int FirstPresentSlot(int seat) const;
    int LastPresentSlot(int seat) const;
    int FindSlotById(int seat, CardId id) const;
    int IsHandFaceUp(int seat) const;
    void SetPresentAll(int seat, int flag);
    void SetFaceDown(int seat, int flag);
    void SetDimmed(int seat, int slot, int flag);
    void ClearPlayed(int seat);
    void ClearPlayedExcept(int seat);
    void SetPassMark(int seat, int flag);
    // Every seat's disconnected mark taken off.
    void ClearOfflineMarks();
    void ClearPassMarks();
    static void ClearCardList(CardId* list);
    static int CountCardList(const CardId* list);
    static int ListContains(const CardId* list, CardId id);
    static int CardFaceOf(CardId id) { return CardFace(id); }
    void ResetFlipCard();
    void SetFlipCard(CardId id) { m_flipCard.id = id; }
    void ShowFlipCard(int flag) { m_flipCard.present = flag; }
    void SetFlipCardFaceUp(int flag);
    void ShowDeck();
    void ClearDeck();
    void KillLateTimer();
    void KillAutoPassTimer();

    // --- Repaints (card_board_repaint.cpp): each composes its rectangle off-screen ---
    void RedrawSeat(int seat, const TableRect* rect = nullptr);
    void RedrawPlayedArea(int seat);
    void ErasePlayedArea(int seat);
    void RedrawFlipCard();
    void RedrawPassMark(int seat);
    void RedrawDeckStep(int k);
    void DrawOneCard(int seat, int slot, CardKind kind);
    void DrawDealtCard(int seat, int slot);
    // What each repaint draws, for the repaint and for tests.
    PaintPlan PlanRedrawSeat(int seat, const TableRect& rect) const;
    PaintPlan PlanRedrawPlayedArea(int seat, const TableRect& rect) const;
    PaintPlan PlanErasePlayedArea(int seat, const TableRect& rect) const;
    PaintPlan PlanRedrawDeckStep(int k, TableRect& rect) const;

    // --- Selection and sorting (card_board_select.cpp) ---
    void SetSelected(int seat, int slot, int flag);
    int IsSelected(int seat, int slot) const;
    void SetSelectedAll(int seat, int flag);
    void SelectCards(int seat, const CardId* list);
    int SelectSameRank(int seat, int slot);
    void SelectGroupsOfSize(int seat, int n);
    void SelectBombs(int seat);
    void SelectLastCard(int seat);
    void SortSlotRange(int seat, int first, int last);
    void SortHand(int seat);
    void SortByRules();
    void SortReversed();
    void SortByGroupSize(int seat);
    // The stored sort mode applied to the own hand: 0, 1, 2; another value leaves it.
    void SortOwnHandByMode(int mode);

    // --- Dealing (card_board_deal.cpp) ---
    void StartDeal();
    void DealAll();
    void DealOne();
    void DealFinished();

    // --- Rebuilding from a table status (card_board_restore.cpp) ---
    void RestoreBoard();
    void RestorePlayedCards();
    void LayoutAllHands();

    // --- Card questions and decisions (card_board_decide.cpp) ---
    int IsSelectionValid(int seat, int leading) const;
    int CountSameValue(int seat, CardId id) const;
    void PlayHandSound(const CardId* cards);
    int CanPass(int leads) const { return leads ? 0 : 1; }
    void CheckAutoPass();
    int FindBeatingGroup(CardId* out) const;
    // 1 when a card of the first count that is not -1 has card's value, else 0.
    int HasCardOfSameValue(const CardId* cards, int count, CardId card) const;
    // Bodies of NTF_PlayerOffline and NTF_PlayerOnline: the fifth dword is the chair.
    void OnNtfPlayerOffline(const uint8_t* body, size_t length);
    void OnNtfPlayerOnline(const uint8_t* body, size_t length);

    // --- Drawing (card_board_draw.cpp, Windows only) ---
    // The pictures, loaded again (the constructor loads them from the lobby's folder): the
    // cards of the card-resource library in cardFolder (ending with a backslash; without the
    // library cards are drawn as nothing), the pass and disconnected marks of the program's
    // resources and the skin's bystander mark. Nothing without the platform's drawing.
    void LoadPictures();
    void LoadPictures(const std::string& cardFolder);
    void DrawCard(CDC& dc, TablePoint origin, CardKind kind, const CardSlot& slot) const;
    void DrawSeatHand(CDC& dc, int seat, TablePoint origin) const;
    void DrawHand(CDC& dc, int seat) const;
    void DrawPlayed(CDC& dc, int seat) const;
    void DrawPlayedCards(CDC& dc, int seat) const;
    void DrawDeck(CDC& dc) const;
    void DrawDeckCard(CDC& dc, int k) const;
    void DrawFlipCard(CDC& dc) const;
    void DrawPassMark(CDC& dc, int seat) const;
    void DrawOfflineMark(CDC& dc, int seat) const;
    void DrawBystanderMark(CDC& dc, int seat) const;
    // One element of a plan; the seat and information panels are the host's and skipped.
    void DrawPaintItem(CDC& dc, const PaintItem& item) const;

private:
    CardRow* Row(int seat) { return IsSeat(seat) ? &m_hands[seat] : nullptr; }
    const CardRow* Row(int seat) const { return IsSeat(seat) ? &m_hands[seat] : nullptr; }
    CardRow* Played(int seat) { return IsSeat(seat) ? &m_played[seat] : nullptr; }
    const CardRow* Played(int seat) const { return IsSeat(seat) ? &m_played[seat] : nullptr; }
    // The card count of the chair on a seat in the game state, 0 for none.
    int SeatCardCount(int seat) const;
    int BankerLevel() const;
    int Value(CardId id) const { return GetRules().GetCardValue(id); }
    int Weight(CardId id) const { return GetRules().GetCardWeight(id, OrderTable::Plain); }
    // Applies remembered selected ids to the own row's present run.
    void RestoreSelection(int seat, const CardId* selected, int count);
    void ArmAutoPass(int kind, int delay);
    void PlaceTributeCards(int chair);
    static int FirstSlotForCount(int count);

    CTableContext& m_context;
    CTableState& m_state;
    CCardBoardHost& m_host;
    CGameMatchModel m_match;
    std::shared_ptr<CCardBoardPictures> m_pictures;
    CardRow m_hands[kSeats];
    CardRow m_played[kSeats];
    CardSlot m_flipCard;
    CardSlot m_deck[board::kDeckCards];
    int m_bDealing = 0;
    int m_nNextSlot = 0;
    int m_nNextSeat = 0;
    int m_nCardsDealt = 0;
    CardId m_lastPlay[kListLength];
    int m_nLateTimer = 0;
    int m_nAutoPassTimer = 0;
    int m_offline[kSeats];
    int m_passed[kSeats];
};
