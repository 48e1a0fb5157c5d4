/*
 * Declares the card layer of a table: the records for cards and bids, the configuration that sizes
 * a game, and a class of virtual steps that later levels can replace. Numbers from CardTableConfig
 * have counterparts among the protected members. A bid travels from BidRequest through PlaceBid
 * into m_bids, and the outcome of the auction ends up in m_bidValue. Overrides share the protected
 * state directly, so one that replaces a step must still leave the members in the form the other
 * steps read, as PlaceBid does for EndBidding.
 */
#pragma once
// Level 2 of the table-rules chain: a deck of card records with owners and states, shuffle and
// deal, the flip card and the cards kept aside, kind counts per chair, the banker auction, the
// points of the current trick and the turn time limit.
#include "rules/table_logic.h"

#include <string>
#include <vector>

// Shape and value together give the kind: CGameLogic::CheckDeal computes shape * valuesPerShape +
// value, so shape 2, value 5 with 14 values per shape is kind 33. Several records may carry one
// id, which is why SetRecordsOf writes every match.
struct CardRecord
{
    int32_t id;
    int32_t shape;
    int32_t value;
    int32_t state; // 0 not dealt, 1 held, -1 played, -2 taken in a working copy
    int32_t owner; // -1 none
    int32_t word5;
    int32_t word6;
};

// Entries are kept in the order the bids came, and one chair may appear more than once. The value
// means nothing for a pass, so readers test pass first.
struct BidRecord
{
    int32_t chair;
    int32_t pass; // not 0 = pass
    int32_t value;
    int32_t unused[4];
};

// The body of the banker-bid request: the request header, then the pass flag and the bid.
struct BidRequest
{
    int32_t userId;
    int32_t roomId;
    int32_t table;
    int32_t chair;
    int32_t pass;
    int32_t value;
};

// Where the test deck is kept; only tests provide one.
class CTestDeckStore
{
public:
    virtual ~CTestDeckStore() = default;
    virtual std::string Read(const char* section, const char* key, const char* fallback,
                             size_t maxChars) = 0;
    virtual void Write(const char* section, const char* key, const std::string& value) = 0;
};

// The defaults equal the numbers MakeGameTableConfig assigns one by one, so changing a default
// here alone does not change that game.
struct CardTableConfig
{
    int32_t deckSize = 108;
    int32_t copiesPerKind = 3;
    // CGameLogic::GetCardsPerChair works its figure out from deck size, kept cards and chair count
    // and does not read this one.
    int32_t cardsPerChair = 20;
    int32_t keptAside = 0;
    int32_t kinds = 57;
    int32_t valuesPerShape = 14;
    int32_t valueKinds = 15;
    const int32_t* runTable = nullptr; // 16 entries, copied when given
    int32_t turnLimit = 30;
    int32_t forcedMoveLimit = 4;
    int32_t delegatedTurnTime = 2;
    // CGameLogic ends the auction at once on a bid this high; with accepted values of 0-3 and the
    // default of 3, only a bid of 3 does so.
    int32_t minimumBid = 3;
    int32_t maximumBid = 0;
    int32_t defaultBid = 0;
};

namespace table
{
// Width of the per-chair count arrays, so a configured number of kinds above 64 would not fit; the
// default of 57 does.
constexpr int kMaxKinds = 64;
constexpr int kMaxKeptAside = 32;
// CGameLogic::PlaceBid closes the auction when this many entries are stored, so the bidding cannot
// stall on a full array.
constexpr int kMaxBids = 32;
// CGameLogic::CheckPlay writes this many entries of -1 to its out list before it judges the play,
// so callers must supply at least that room.
constexpr int kListCards = 64;
// These two are separate bits, 20 and 21, so the options word can carry both at once.
constexpr int32_t OPT_DECIDE_WHEN_ALL_BID = 0x100000;
constexpr int32_t OPT_LOWEST_BID = 0x200000;
// Lies far outside the card states -2 to 1, so it cannot be taken for a real state.
constexpr int32_t kNoCardState = -999999;
} // namespace table

class CCardTableLogic : public CTableLogic
{
public:
    CCardTableLogic(int32_t tableNo, int32_t stakeStep, int32_t levelUnit, int32_t chairCount,
                    int32_t options, int32_t reserved, int32_t counterCap,
                    const CardTableConfig& config, const TableServices& services = {});
    ~CCardTableLogic() override;

    void Reset(bool full) override;
    void PrepareGame() override;
    int32_t EndGame(const ResultHead& record, int32_t arg) override;
    int32_t GetTableInfoSize() const override;
    int32_t FillTableInfo(uint8_t* buffer, size_t size, int32_t chair, bool hideCards) override;
    int32_t GetResultInfoSize() const override;
    int32_t FillResultInfo(uint8_t* record, size_t size, int32_t arg, int32_t chair) override;
    int32_t GetRoundCount(const ResultHead& record, int32_t arg) override;

    virtual int32_t FillChairCards(uint8_t* body, size_t size);
    virtual int32_t AssignBankerTeams();
    virtual int32_t ChooseCutIndex();
    virtual int32_t ChooseFlipCardIndex();
    virtual int32_t GetFlipCard();
    virtual int32_t ChooseFirstDealChair();
    virtual int32_t ChooseFirstPlayChair();
    virtual int32_t ChooseNextFirstDealChair(const ResultHead& record, int32_t arg);
    virtual int32_t ChooseNextFirstPlayChair(const ResultHead& record, int32_t arg);
    virtual bool IsFreeLead() const;
    virtual int32_t FindNextChairWithCards(int32_t chair);
    virtual void Shuffle();
    virtual int32_t BuildCardRecords(const std::vector<int32_t>& ids);
    virtual int32_t LoadOrSaveTestDeck(std::vector<int32_t>& ids);
    virtual int32_t LoadOrSaveTestValue(const char* key, int32_t& value);
    virtual int32_t GetCardsPerChair() const;
    virtual void Deal();
    virtual int32_t CheckDeal();
    virtual int32_t FindCardIndex(int32_t cardId) const;
    virtual int32_t GetCardId(int32_t index) const;
    virtual int32_t GetCardCount(int32_t chair) const;
    virtual bool ChairHoldsCard(int32_t chair, int32_t cardId) const;
    virtual bool ChairHoldsCards(int32_t chair, const int32_t* cards) const;
    virtual bool ChairHoldsCardsN(int32_t chair, const int32_t* cards, int32_t n) const;
    virtual int32_t GetChairCards(int32_t chair, int32_t* out, int32_t n);
    virtual int32_t GetFirstCardOf(int32_t chair) const;
    virtual int32_t GetCardOwner(int32_t cardId) const;
    virtual int32_t GetCardState(int32_t cardId) const;
    virtual int32_t SetCardState(int32_t cardId, int32_t state);
    virtual int32_t SetCardOwner(int32_t cardId, int32_t owner);
    virtual int32_t MoveCard(int32_t cardId, int32_t owner);
    virtual void RemoveCards(int32_t chair, const int32_t* cards);
    virtual int32_t DecKindCount(int32_t chair, int32_t cardId);
    virtual int32_t IncKindCount(int32_t chair, int32_t cardId);
    virtual int32_t DecKindCountAt(int32_t chair, int32_t index);
    virtual int32_t IncKindCountAt(int32_t chair, int32_t index);
    virtual bool IsFlipCard(int32_t cardId);
    virtual int32_t CountKinds(const int32_t* cards, int32_t n, int32_t* counts);
    virtual int32_t OrderByKind(const int32_t* counts, const int32_t* cards, int32_t n,
                                int32_t* out);
    virtual int32_t PickCards(const int32_t* counts, int32_t* out, int32_t chair);
    virtual int32_t TakeCard(std::vector<CardRecord>& records, int32_t chair, int32_t kind);
    virtual int32_t FindCardByKind(int32_t kind);
    virtual int32_t GetCardKind(int32_t cardId);
    virtual int32_t CountKindsPresent(const int32_t* counts) const;
    virtual int32_t CountValuesPresent(const int32_t* counts) const;
    virtual int32_t SumKindCounts(const int32_t* counts) const;
    virtual int32_t SumValueCounts(const int32_t* counts) const;
    virtual int32_t FirstKindPresent(const int32_t* counts) const;
    virtual int32_t FirstValuePresent(const int32_t* counts) const;
    virtual int32_t GetCardShape(int32_t cardId);
    virtual int32_t GetCardValue(int32_t cardId);
    virtual int32_t Reserved153(int32_t a, int32_t b);
    virtual bool EqualIgnoringBits(int32_t a, int32_t b, int32_t mask) const;
    virtual int32_t CanFormRun(const int32_t* kindCounts, int32_t length, int32_t size);
    virtual int32_t MarkTrickStarted();
    virtual int32_t AdvanceTurn();
    virtual int32_t SetLastHand(int32_t chair, const int32_t* cards, int32_t value);
    virtual int32_t ClearLastHand();
    virtual int32_t CountPoints(int32_t chair, const int32_t* cards, int32_t flag);
    virtual int32_t Reserved161(int32_t a, int32_t b, int32_t c);
    virtual int32_t AddPlayedPoints(int32_t chair, const int32_t* cards, int32_t flag);
    virtual int32_t Reserved163(int32_t a, int32_t b, int32_t c);
    virtual int32_t GetCardPoints(int32_t cardId);
    virtual int32_t OnChairFinished(int32_t chair, int32_t a, int32_t b);
    // In CGameLogic a return of 1 means the bid was taken, while done is written only when the
    // auction closes; callers must clear done beforehand to tell the two apart.
    virtual int32_t PlaceBid(const BidRequest& bid, int32_t& done);
    virtual int32_t EndBidding();
    virtual int32_t Reserved168(int32_t a);
    virtual bool IsTurnTimedOut(int32_t a) const;
    // The override in CGameLogic treats the count argument as the hand type, so callers must go by
    // the override rather than by this parameter name.
    virtual int32_t CheckPlay(int32_t chair, const int32_t* cards, int32_t a, int32_t count,
                              int32_t* out);

    // Keeps the bare pointer, so the store must stay alive while the table may use it.
    void EnableTestDeck(CTestDeckStore* store) { m_testDeck = store; }
    int32_t GetBidValue() const { return m_bidValue; }
    int32_t GetBidCount() const { return m_bidCount; }
    int32_t GetTrickPoints() const { return m_trickPoints; }
    int32_t GetFirstDealChair() const { return m_firstDealChair; }
    int32_t GetFirstPlayChair() const { return m_firstPlayChair; }
    int32_t GetFlipCardId() const { return m_flipCard; }
    int32_t GetKeptAsideCard(int index) const;
    const std::vector<CardRecord>& GetCardRecords() const { return m_cards; }
    // CGameLogic::PrepareGame overwrites both the cut index and the first deal chair, so a value
    // set before that call is lost.
    void SetCutIndex(int32_t index) { m_cutIndex = index; }
    void SetFirstDealChair(int32_t chair) { m_firstDealChair = chair; }

protected:
    // Tests the array width, not m_kinds: with 57 configured kinds, 60 still passes because it is
    // a legal index.
    bool ValidKind(int32_t kind) const { return kind >= 0 && kind < table::kMaxKinds; }
    // Cards the chair still holds, as this level of the chain counts them.
    virtual int32_t HeldCardCount(int32_t chair);
    const CardRecord* FirstRecordOf(int32_t cardId) const;
    // Sets a word of every record with that id; the previous value of the last one, else 0.
    int32_t SetRecordsOf(int32_t cardId, int32_t CardRecord::*field, int32_t value);
    void DecideAuction(int32_t count);
    // The bid checks every level shares: a chair of the table whose turn it is, a pass or a
    // value of 0-3, and room in the bid array.
    bool IsAcceptableBid(const BidRequest& bid) const;
    // PlaceBid runs IsAcceptableBid first because that is where room in m_bids is checked, and
    // afterwards reads the new entry at m_bidCount - 1.
    void AppendBid(const BidRequest& bid);

    int32_t m_deckSize;
    int32_t m_copiesPerKind;
    int32_t m_cardsPerChair;
    int32_t m_keptAside;
    int32_t m_kinds;
    int32_t m_valuesPerShape;
    int32_t m_valueKinds;
    int32_t m_runTable[16] = {};
    int32_t m_turnLimit;
    int32_t m_delegatedTurnTime;
    int32_t m_forcedMoveLimit;
    int32_t m_minimumBid;
    int32_t m_maximumBid;
    int32_t m_defaultBid;
    int32_t m_firstDealChair = -1;
    int32_t m_firstPlayChair = -1;
    std::vector<CardRecord> m_cards;
    int32_t m_kindCounts[table::kMaxChairs][table::kMaxKinds] = {};
    int32_t m_keptAsideCards[table::kMaxKeptAside] = {};
    int32_t m_bidCount = 0;
    BidRecord m_bids[table::kMaxBids] = {};
    int32_t m_bidValue = 0;
    int32_t m_cutIndex = 0;
    int32_t m_flipIndex = -1;
    int32_t m_flipCard = -1;
    int32_t m_trickPoints = 0;
    int32_t m_reservedBlock[table::kMaxChairs][table::kMaxKinds] = {};
    int32_t m_reservedRow[table::kMaxChairs] = {};
    uint32_t m_lastRemovalTick = 0;
    int32_t m_lastHandCount = 0;
    CTestDeckStore* m_testDeck = nullptr;
};
