#pragma once
// The card module: per-card tables, classification, comparison and searches.
#include "editions/edition.h"
#include "rules/card.h"
#include "rules/hand_type.h"
#include "rules/random.h"

#include <cstdint>
#include <vector>

struct CardInfo
{
    int32_t id;
    int32_t weight;
    uint8_t suit;
    int32_t rank;
    int32_t value;
};

struct CardOrder
{
    int32_t id;
    int32_t value;
    int32_t weight; // the suit weight in the suit order table
    int32_t reserved;
    int32_t sequenceRank;
    int32_t spare;
};
static_assert(sizeof(CardOrder) == 24, "six ints");

enum class OrderTable
{
    Plain,
    Suit,
};

struct ValueCount
{
    int32_t value;
    int32_t count;
};

struct ClassifiedHand
{
    int32_t type;
    char key[edition::kKeyLength];
    uint8_t mark;
    int32_t cards[kCardCount];

    void Clear();
};

using HandList = std::vector<ClassifiedHand>;

// Sort modes of SortCards and SortCardsBy.
enum class SortMode
{
    SameValueCount = 0,
    Weight = 1,
    CountThenWeight = 2,
    SequenceThenWeight = 3,
    SpareThenWeight = 4,
};

constexpr int kTypeClassSteps = 40;
constexpr int kSequenceNone = -99;
// Largest group of one value the searches consider: all eight cards of a value.
constexpr int kMaxGroupSize = 8;

class CCardRules
{
public:
    CCardRules();
    CCardRules(const CCardRules&) = default;
    CCardRules& operator=(const CCardRules&) = default;

    // Virtual operations in their slot order; the hooks do nothing (the card hooks answer 0).
    virtual ~CCardRules();
    // Builds the tables for level A.
    virtual void InitCardTables();
    virtual int GetTypeClass(HandType type) const;
    // 1 when a beats b, 0 when equal, -1 when weaker, -2 when they cannot be compared.
    virtual int Compare(const ClassifiedHand& a, const ClassifiedHand& b) const;
    virtual int FindBeatingHand(const CardId* previous, int previousCount, const CardId* hand,
                                int handCount, ClassifiedHand& out) const;
    virtual bool IsBombType(HandType type) const;
    virtual void Hook1();
    virtual void ReorderForKey(CardId* cards, int count) const = 0;
    // Asked by the sound of a played hand about bomb runs (type 31), which this game never
    // classifies; answers 0.
    virtual int CheckBombRun(const CardId* cards, int count);
    virtual int CardsHook(const CardId* cards, int count);
    virtual bool IsTypeEnabled(HandType type) const;
    virtual void Hook2();
    // Classifies a fixed selection and drops the result.
    virtual void SelfTest();
    virtual void Hook3();
    virtual HandType ClassifySpecial(const CardId* cards, int count, OrderTable table,
                                     ClassifiedHand& out) const;
    // Candidates of the searches, sizes 1..8: every value held exactly that often, and the
    // first cards of every value held at least that often.
    virtual void CollectFullGroups(const CardId* hand, int count, HandList& list) const;
    virtual void CollectPartialGroups(const CardId* hand, int count, HandList& list) const;
    virtual HandType GetStrongestType(const HandList& list) const;

    // Table queries: -1 for the id -1 and for anything that is no card.
    int GetCardWeight(CardId id, OrderTable table) const
    {
        const CardOrder* row = OrderRow(id, table);
        return row ? row->weight : -1;
    }
    int GetCardValue(CardId id) const { return GetCardValueIn(OrderTable::Plain, id); }
    int GetCardValueIn(OrderTable table, CardId id) const
    {
        const CardOrder* row = OrderRow(id, table);
        return row ? row->value : -1;
    }
    int GetCardSuit(CardId id) const;
    int CountValue(const CardId* cards, int count, OrderTable table, int value) const;
    std::vector<ValueCount> CountValues(const CardId* cards, int count, OrderTable table) const;
    // The suit name followed by the value name; a joker's name alone; "无" for no card.
    void GetCardName(CardId id, char* buffer, size_t size) const;

    const CardInfo* GetCardInfo() const { return m_cards; }
    const CardOrder* GetOrderTable(OrderTable table) const
    {
        return table == OrderTable::Suit ? m_suitOrder : m_plainOrder;
    }

    // Classification considers the first kCardListLength entries and skips -1. A selection
    // holding an id that is no card, or one id twice, is no hand.
    HandType Classify(int count, const CardId* cards, OrderTable table, ClassifiedHand& out) const;
    void ClassifyAll(int count, const CardId* cards, HandList& list) const;
    int CanBeat(const CardId* previous, int previousCount, const CardId* cards, int count) const;
    int AnyHandBeats(const HandList& previous, const HandList& candidates) const;
    void KeepStrongestPerType(HandList& list) const;
    int GetMaxTypeClass(const HandList& list) const;
    void SortHandsByKey(HandList& list) const;
    bool HasSpecialHand(const CardId* cards, int count) const;

    void SortCards(CardId* cards, int count, SortMode mode, bool bySuit) const;
    // Writes the cards that are not -1 to the front, ordered by the mode (kept in their order for
    // an unknown mode), and -1 into the rest of the count entries.
    void SortCardsBy(CardId* cards, int count, OrderTable table, SortMode mode) const;
    // 1 with the weakest group of the hand that beats the previous play in out (exact groups
    // before groups cut from larger ones), else 0.
    int SearchBeatingHand(const CardId* previous, int previousCount, const CardId* hand,
                          int handCount, ClassifiedHand& out) const;
    CardId FindHighestCard(const CardId* cards, int count) const;
    CardId FindLowestCard(const CardId* cards, int count) const;
    // Skips every card whose weight equals that of one of the excluded cards.
    CardId FindLowestCard(const CardId* cards, int count, const CardId* excluded,
                          int excludedCount) const;
    // Appends count distinct card ids in random order; seed is accepted for the callers' sake,
    // the draws come from this object's engine.
    int ShuffleCardIds(std::vector<CardId>& ids, int count, int seed);

    // Replaces the engine's seed (tests, replays).
    void SetRandomSeed(uint32_t seed) { m_random.seed(seed); }
    CRandomEngine& GetRandomEngine() { return m_random; }

protected:
    // Rebuilds every table for a level (14 = A, 2..6); returns false for any other level.
    bool BuildTables(int level);

private:
    const CardOrder* OrderRow(CardId id, OrderTable table) const
    {
        const int index = CardIndexFromId(id);
        return index < 0 ? nullptr : &GetOrderTable(table)[index];
    }
    // ClassifyAll, KeepStrongestPerType, then marks the entries of the highest type class.
    void ClassifyAndMark(int count, const CardId* cards, HandList& list) const;
    // Full (exact) or partial groups of sizes 1..kMaxGroupSize.
    void CollectGroups(const CardId* hand, int count, bool exact, HandList& list) const;
    // The indices of the list in the order SortHandsByKey gives it.
    void SortHandIndicesByKey(const HandList& list, std::vector<int>& order) const;
    // Walks the candidates in key order, weakest first, for the first that beats.
    int SearchList(const HandList& previous, int top, const HandList& candidates,
                   ClassifiedHand& out) const;

    CardInfo m_cards[kCardCount];
    CardOrder m_plainOrder[kCardCount];
    CardOrder m_workOrder[kCardCount];
    CardOrder m_suitOrder[kCardCount];
    CRandomEngine m_random;
};
