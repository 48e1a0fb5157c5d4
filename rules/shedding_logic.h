/*
 * Declares the rules object that turns a list of cards into a rated hand and tracks one trick
 * after another. Cards are counted per kind, FoldToValues merges the kinds into counts per value,
 * and the Is and Detect tests work on those counts. ClassifyHand reports the result as a type plus
 * a HandRecord, and CompareHands ranks two such results for CheckPlay. The wild kinds set through
 * SetWildCards are shared state behind the DetectWild functions; Reset wipes them, so they have to
 * be set again afterwards.
 */
#pragma once
// Level 3 of the table-rules chain: the hand on the table, passing round until the trick
// ends, trick points, the finishing order, and the chain's own hand types with wild cards.
#include "rules/card_table_logic.h"

#include <vector>

// Result of classifying one card list. CheckPlay starts from a zeroed record, so type 0 stands for
// no hand, and hands two of these to CompareHands together with their cards.
struct HandRecord
{
    int32_t type;
    int32_t wild; // 1 when wild cards made the hand
    // Card value that ranks the hand within its type. For a wild run it is the best value any
    // placement of the wild cards gives; for a wild full house it is the value taken as the
    // triple.
    int32_t key;
    int32_t reserved[4];
};

namespace table
{
// Each hand type has a bit of its own. CheckPlay compares the announced type with ==, so a caller
// must pass exactly one flag, not a mask of several.
constexpr int32_t HAND_SINGLE = 1;
constexpr int32_t HAND_PAIR = 2;
constexpr int32_t HAND_TRIPLE = 4;
constexpr int32_t HAND_STRAIGHT = 16;
constexpr int32_t HAND_PAIR_RUN = 32;
constexpr int32_t HAND_TRIPLE_RUN = 64;
constexpr int32_t HAND_BOMB = 256;
constexpr int32_t HAND_BOMB_RUN = 512;
constexpr int32_t HAND_JOKER_BOMB = 1024;
constexpr int32_t HAND_FULL_HOUSE = 4096;
constexpr int32_t HAND_FULL_HOUSE_RUN = 8192;

// Single bits (2, 4 and 8), so they can be set together in one options word.
constexpr int32_t OPT_BOMB_PLUS_ONE = 0x2;
constexpr int32_t OPT_WRAP_RUNS = 0x4;
constexpr int32_t OPT_NO_TOP_IN_RUN = 0x8;
} // namespace table

// Most steps of the classification are virtual, so a derived game can replace one test and keep
// the rest. An override must keep the return convention of its neighbours: the hand flag or a
// nonzero value on success, 0 on failure.
class CSheddingLogic : public CCardTableLogic
{
public:
    CSheddingLogic(int32_t tableNo, int32_t stakeStep, int32_t levelUnit, int32_t chairCount,
                   int32_t options, int32_t reserved, int32_t counterCap,
                   const CardTableConfig& config, const TableServices& services = {});
    ~CSheddingLogic() override;

    void Reset(bool full) override;
    int32_t GetTableInfoSize() const override;
    int32_t FillTableInfo(uint8_t* buffer, size_t size, int32_t chair, bool hideCards) override;
    int32_t GetResultInfoSize() const override;
    int32_t FillResultInfo(uint8_t* record, size_t size, int32_t arg, int32_t chair) override;
    int32_t MarkPlaying() override;
    int32_t TouchStatus() override;
    // Returns 1 whatever the pot held; call TakeTrickPoints when the amount is needed.
    int32_t CollectTrickPoints() override;
    int32_t FillChairCards(uint8_t* body, size_t size) override;
    int32_t CanFormRun(const int32_t* kindCounts, int32_t length, int32_t size) override;
    int32_t MarkTrickStarted() override;
    int32_t AdvanceTurn() override;
    int32_t SetLastHand(int32_t chair, const int32_t* cards, int32_t value) override;
    int32_t ClearLastHand() override;
    int32_t OnChairFinished(int32_t chair, int32_t a, int32_t b) override;
    int32_t CheckPlay(int32_t chair, const int32_t* cards, int32_t a, int32_t type,
                      int32_t* out) override;

    // Sets done to 1 when the round is over and otherwise leaves it alone, so the caller must zero
    // it first. The return value is the chair that has the turn afterwards.
    virtual int32_t PassTurn(int32_t& done);
    virtual int32_t EndTrick();
    virtual int32_t TakeTrickPoints(int32_t a);
    virtual int32_t Reserved174(int32_t cardId);
    virtual int32_t ClearLastHandAll(int32_t a);
    virtual bool IsTurnTimedOut2(int32_t a) const;
    // Reads counts indexed by kind and writes counts indexed by value. The callers pass an output
    // array of kMaxKinds entries, the same length as the input.
    virtual int32_t FoldToValues(const int32_t* kindCounts, int32_t* valueCounts) const;
    virtual int32_t GetHighestCard(const int32_t* cards, int32_t n);
    virtual bool CardBeats(int32_t card, const int32_t* cards, int32_t n);
    virtual int32_t CompareValues(int32_t a, int32_t b) const;
    virtual int32_t CompareCards(int32_t a, int32_t b);
    // A result above 0 means the first hand beats the second; CheckPlay treats 0 and below as not
    // enough.
    virtual int32_t CompareHands(int32_t n, const int32_t* cards1, const HandRecord& hand1,
                                 const int32_t* cards2, const HandRecord& hand2);
    virtual int32_t PrepareCompare(int32_t n, const int32_t* cards1, const int32_t* cards2,
                                   int32_t a);
    // The kinds array must have kMaxKinds entries however small count is, because the whole array
    // is copied.
    virtual int32_t SetWildCards(const int32_t* kinds, int32_t count);
    virtual bool AllGroupsOfSize(const int32_t* values, int32_t count, int32_t size) const;
    virtual bool FindRun(const int32_t* values, int32_t count, int32_t size,
                         int32_t* wrap = nullptr) const;
    virtual bool CheckRunLimits(const int32_t* values, int32_t count, int32_t size,
                                bool fromFirst) const;
    virtual bool HasConsecutive(const int32_t* values, int32_t count, int32_t size,
                                int32_t start) const;
    virtual int32_t IsSingle(const int32_t* values) const;
    virtual int32_t IsPair(const int32_t* values) const;
    virtual int32_t IsTriple(const int32_t* values) const;
    virtual int32_t IsStraight(const int32_t* values, int32_t minLength) const;
    virtual int32_t IsPairRun(const int32_t* values, int32_t minPairs) const;
    virtual int32_t IsTripleRun(const int32_t* values, int32_t minTriples) const;
    virtual int32_t IsBomb(const int32_t* values, int32_t& bombValue, int32_t minSize) const;
    virtual int32_t GetGroupSize(const int32_t* values) const;
    virtual int32_t IsBombRun(const int32_t* values, int32_t minGroups, int32_t minSize) const;
    virtual int32_t GetKeyCount(const int32_t* values) const;
    virtual int32_t IsJokerBomb(const int32_t* values) const;
    virtual int32_t IsFullHouse(const int32_t* values) const;
    virtual int32_t IsFullHouseRun(const int32_t* values, int32_t minGroups) const;
    virtual int32_t DetectSingle(const int32_t* kindCounts, HandRecord& hand);
    virtual int32_t DetectPair(const int32_t* kindCounts, HandRecord& hand);
    virtual int32_t DetectTriple(const int32_t* kindCounts, HandRecord& hand);
    virtual int32_t DetectStraight(const int32_t* kindCounts, HandRecord& hand, int32_t minLength);
    virtual int32_t DetectPairRun(const int32_t* kindCounts, HandRecord& hand, int32_t minPairs);
    virtual int32_t DetectTripleRun(const int32_t* kindCounts, HandRecord& hand,
                                    int32_t minTriples);
    virtual int32_t DetectBomb(const int32_t* kindCounts, HandRecord& hand, int32_t minSize);
    virtual int32_t DetectBombRun(const int32_t* kindCounts, HandRecord& hand, int32_t minGroups,
                                  int32_t minSize);
    virtual int32_t DetectJokerBomb(const int32_t* kindCounts, HandRecord& hand);
    virtual int32_t DetectFullHouse(const int32_t* kindCounts, HandRecord& hand);
    virtual int32_t DetectFullHouseRun(const int32_t* kindCounts, HandRecord& hand,
                                       int32_t minGroups);
    virtual int32_t GetCardRankValue(int32_t cardId);
    // Returns the type and fills hand with the details. CheckPlay passes kListCards as n, with -1
    // in the unused places of a list.
    virtual int32_t ClassifyHand(int32_t n, const int32_t* cards, HandRecord& hand);
    // Takes counts per kind, while GetHandKeyValue takes counts per value. Both are plain int32_t
    // pointers, so the compiler does not notice a mix-up.
    virtual int32_t GetKeyValue(const int32_t* kindCounts) const;
    virtual int32_t FirstValueOf(const int32_t* values) const;
    virtual int32_t LastValueOf(const int32_t* values) const;
    virtual int32_t LastValueWithCount(const int32_t* values, int32_t count) const;
    virtual int32_t FirstValueWithCount(const int32_t* values, int32_t count) const;
    virtual int32_t GetHandKeyValue(const int32_t* values, int32_t type) const;
    virtual int32_t GetRunKey(const int32_t* values, int32_t size) const;
    virtual bool IsWildValue(int32_t kind) const;
    virtual int32_t CountWildCards(const int32_t* kindCounts) const;
    virtual int32_t RemoveWildCards(int32_t* kindCounts) const;
    // Appends to out without clearing it, so the caller starts with an empty vector.
    virtual int32_t ListMissing(const int32_t* values, int32_t size,
                                std::vector<int32_t>& out) const;
    // The DetectWild functions write hand only on success; after a return of 0 it still has its
    // earlier contents.
    virtual int32_t DetectWildPair(const int32_t* kindCounts, HandRecord& hand);
    virtual int32_t DetectWildTriple(const int32_t* kindCounts, HandRecord& hand);
    virtual int32_t DetectWildBomb(const int32_t* kindCounts, HandRecord& hand, int32_t minSize);
    virtual int32_t DetectWildFullHouse(const int32_t* kindCounts, HandRecord& hand);
    virtual int32_t DetectWildStraight(const int32_t* kindCounts, HandRecord& hand,
                                       int32_t minLength);
    virtual int32_t DetectWildPairRun(const int32_t* kindCounts, HandRecord& hand,
                                      int32_t minPairs);
    virtual int32_t DetectWildTripleRun(const int32_t* kindCounts, HandRecord& hand,
                                        int32_t minTriples);
    // Handles one to four wild cards and returns 0 for any other number. The values array is
    // changed during the search and put back before the return.
    virtual int32_t FillWithWildCards(int32_t wildCount, int32_t size, int32_t* values,
                                      const std::vector<int32_t>& missing, int32_t& key);
    virtual int32_t TryOneWildCard(int32_t size, int32_t* values,
                                   const std::vector<int32_t>& missing, int32_t& key);
    virtual int32_t TryTwoWildCards(int32_t size, int32_t* values,
                                    const std::vector<int32_t>& missing, int32_t& key);
    virtual int32_t TryThreeWildCards(int32_t size, int32_t* values,
                                      const std::vector<int32_t>& missing, int32_t& key);
    virtual int32_t TryFourWildCards(int32_t size, int32_t* values,
                                     const std::vector<int32_t>& missing, int32_t& key);
    // Here size is the number of cards per value, not the length of the run: 1 for a straight, 2
    // for pairs, 3 for triples, 4 to 15 for bombs.
    virtual int32_t CheckWildRun(int32_t size, const int32_t* values, int32_t& key);

    int32_t GetLastHandChair() const { return m_lastHandChair; }
    int32_t GetLastHandValue() const { return m_lastHandValue; }
    int32_t GetFinishedCount() const { return m_finishedCount; }
    // The index starts at 0 for the first finisher. Places not yet taken give -1, since their
    // stored 0 would read as chair 0.
    int32_t GetFinisher(int index) const;

protected:
    // A hand without its wild cards: their number, the rest's kind and value counts and the
    // number of cards of the whole hand.
    struct WildSplit
    {
        int32_t wild = 0;
        // Counts the wild cards as well, so the natural cards number total minus wild.
        int32_t total = 0;
        // Natural cards per value, for the shape tests; restKinds has the same cards per kind,
        // which GetKeyValue needs.
        int32_t rest[table::kMaxKinds] = {};
        int32_t restKinds[table::kMaxKinds] = {};
    };
    // False when wild cards are not in play or the hand holds none.
    bool SplitWildCards(const int32_t* kindCounts, WildSplit& split) const;
    // The pass walk toward the chair whose hand is on the table: reached is set to 1 when the
    // turn comes back to it, which keeps the turn unless it holds no cards any more.
    int32_t PassTurnToward(int32_t lastChair, int32_t& reached);
    // Each entry of missing is one free place, so a value that lacks two cards is listed twice. A
    // successful search can raise key but not lower it.
    int32_t TryWildCards(int32_t count, int32_t size, int32_t* values,
                         const std::vector<int32_t>& missing, int32_t& key);
    // A wild pair, triple or bomb: the flag when accepts holds for the hand without its wild
    // cards, whose lowest value is the key.
    template <typename Test>
    int32_t DetectWildGroup(const int32_t* kindCounts, HandRecord& hand, int32_t flag,
                            Test accepts) const;
    // minCards counts cards, not groups: a run of at least 3 pairs is asked for as 6.
    int32_t DetectWildRun(const int32_t* kindCounts, HandRecord& hand, int32_t groupSize,
                          int32_t minCards, int32_t flag);
    // Folds the counts and applies test; on a flag sets the hand's type and key.
    template <typename Test>
    int32_t DetectBy(const int32_t* kindCounts, HandRecord& hand, Test test) const;

    // Only the first m_wildCount entries are in force; whatever stands behind them is ignored.
    int32_t m_wildKinds[table::kMaxKinds] = {};
    int32_t m_wildCount = 0;
    // Chair that played the hand to beat, or -1 for none. EndTrick leaves it set, so it alone does
    // not prove that a hand is on the table.
    int32_t m_lastHandChair = -1;
    // Stored as the caller gave it and reported in the table info; CheckPlay does not use it to
    // rank hands.
    int32_t m_lastHandValue = 0;
    // Unused places are -1. The zeros given here last only until the constructor calls Reset.
    int32_t m_lastHandCards[table::kListCards] = {};
    // Chair numbers in the order they ran out of cards, filled by OnChairFinished without
    // duplicates.
    int32_t m_finishingOrder[table::kMaxChairs] = {};
    int32_t m_finishedCount = 0;
};
