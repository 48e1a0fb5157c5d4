/*
 * Builds the per-card tables for a level and answers lookups from them. BuildTables fills the card
 * rows first, then derives the value and weight orders that the counting and naming methods read
 * through GetCardValueIn. Table rows follow the card index, not the id, so lookups convert ids
 * first. The constructor builds level A, so queries work on a new object.
 */
#include "rules/card_rules.h"

#include "rules/level_order.h"

#include <cstring>

void ClassifiedHand::Clear()
{
    type = HT_INVALID;
    memset(key, 0, sizeof key);
    mark = 0;
    for (int32_t& card : cards)
        card = kNoCard;
}

CCardRules::CCardRules() : m_random(MakeSeededEngine())
{
    BuildTables(kLevelA);
}

CCardRules::~CCardRules() = default;

void CCardRules::InitCardTables()
{
    BuildTables(kLevelA);
}

bool CCardRules::BuildTables(int level)
{
    // The level is checked before anything is cleared, so a refused level leaves the existing
    // tables intact.
    const int levelIndex = LevelIndex(level);
    if (levelIndex < 0)
        return false;
    memset(m_cards, 0, sizeof m_cards);
    // Filling with 0xff bytes makes each int -1, which stays in the reserved and spare fields that
    // the loop does not set.
    memset(m_plainOrder, 0xff, sizeof m_plainOrder);
    memset(m_workOrder, 0xff, sizeof m_workOrder);
    memset(m_suitOrder, 0xff, sizeof m_suitOrder);
    for (int index = 0; index < kCardCount; ++index)
    {
        CardInfo& info = m_cards[index];
        info.id = CardIdFromIndex(index);
        info.weight = 0;
        info.suit = static_cast<uint8_t>(CardSuit(info.id));
        info.rank = CardRank(info.id);
    }
    for (int index = 0; index < kCardCount; ++index)
    {
        CardInfo& info = m_cards[index];
        int sequence = kSequenceNone;
        if (info.suit < kJokerSuit)
        {
            info.value = RankValue(info.rank);
            info.weight = RankWeight(levelIndex, info.rank);
            sequence = RankSequence(info.rank);
        }
        else
        {
            // Jokers have ranks 1 and 2, giving values 15 and 16 and weights 75 and 80.
            // GetValueName relies on these values for their names.
            info.weight = (info.rank + 14) * 5;
            info.value = info.rank + 14;
        }
        CardOrder& work = m_workOrder[index];
        work.id = info.id;
        work.value = info.value;
        work.weight = info.weight;
        work.sequenceRank = sequence;
        CardOrder& suit = m_suitOrder[index];
        suit.id = info.id;
        suit.value = info.value;
        // The suit is added to separate cards of equal weight. The jokers become 79 and 84, so
        // their order holds.
        suit.weight = info.weight + info.suit;
        suit.sequenceRank = sequence;
    }
    // The copy must wait until the loop has filled every row of the work table.
    memcpy(m_plainOrder, m_workOrder, sizeof m_plainOrder);
    return true;
}

// Groups types into classes: the numbered types share class 1, bombs and suited triples take 2 to
// 5, and types not listed give 0.
int CCardRules::GetTypeClass(HandType type) const
{
    switch (type)
    {
    case 1:
    case 2:
    case 4:
    case 5:
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
        return 1;
    case HT_BOMB:
        return 2;
    case HT_BOMB_RUN:
        return 3;
    case HT_SUITED_TRIPLE:
        return 4;
    case HT_SUITED_TRIPLE_RUN:
        return 5;
    default:
        return 0;
    }
}

int CCardRules::FindBeatingHand(const CardId* previous, int previousCount, const CardId* hand,
                                int handCount, ClassifiedHand& out) const
{
    return SearchBeatingHand(previous, previousCount, hand, handCount, out);
}

bool CCardRules::IsBombType(HandType type) const
{
    // Suited triples have higher type classes than bombs, yet do not count as bombs here.
    return type == HT_BOMB || type == HT_BOMB_RUN;
}

void CCardRules::Hook1() {}

int CCardRules::CheckBombRun(const CardId*, int)
{
    return 0;
}

int CCardRules::CardsHook(const CardId*, int)
{
    return 0;
}

bool CCardRules::IsTypeEnabled(HandType type) const
{
    return type == HT_SINGLE || type == HT_PAIR || type == HT_TRIPLE || type == HT_BOMB ||
           type >= 100;
}

void CCardRules::Hook2() {}

void CCardRules::SelfTest()
{
    // 10 and 110 are the same face from the two decks, while 12 is a different one.
    const CardId cards[] = {10, 12, 110};
    ClassifiedHand hand;
    Classify(3, cards, OrderTable::Plain, hand);
}

void CCardRules::Hook3() {}

HandType CCardRules::ClassifySpecial(const CardId*, int, OrderTable, ClassifiedHand&) const
{
    return HT_INVALID;
}

HandType CCardRules::GetStrongestType(const HandList& list) const
{
    if (list.size() == 1)
        return list.front().type;
    HandType result = HT_INVALID;
    for (const ClassifiedHand& hand : list)
        if (GetTypeClass(hand.type) > result)
            result = hand.type;
    return result;
}

// Reads the suit from the table, so ids beyond the second deck give -1 although CardSuit would
// accept them.
int CCardRules::GetCardSuit(CardId id) const
{
    const int index = CardIndexFromId(id);
    return index < 0 ? -1 : m_cards[index].suit;
}

int CCardRules::CountValue(const CardId* cards, int count, OrderTable table, int value) const
{
    // -1 is also what the table lookup returns for no card, so without this test empty entries
    // would be counted as matches.
    if (value == -1 || !cards)
        return 0;
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (GetCardValueIn(table, cards[i]) == value)
            ++n;
    return n;
}

// Entries keep the order in which values first appear, and entries that are no card are skipped.
// Ids 0 and 100 share a value and give one entry with count 2; a null array gives an empty list.
std::vector<ValueCount> CCardRules::CountValues(const CardId* cards, int count,
                                                OrderTable table) const
{
    std::vector<ValueCount> counts;
    for (int i = 0; cards && i < count; ++i)
    {
        const int value = GetCardValueIn(table, cards[i]);
        if (value == -1)
            continue;
        bool found = false;
        for (ValueCount& entry : counts)
            if (entry.value == value)
            {
                ++entry.count;
                found = true;
                break;
            }
        if (!found)
            counts.push_back({value, 1});
    }
    return counts;
}

void CCardRules::GetCardName(CardId id, char* buffer, size_t size) const
{
    if (!buffer || size == 0)
        return;
    // GetSuitName writes nothing for a joker or an invalid id, so the buffer must already be
    // terminated for strlen.
    buffer[0] = '\0';
    GetSuitName(id, buffer, size);
    const size_t used = strlen(buffer);
    // The terminator leaves at least one byte of room, and the value name is cut to fit it.
    GetValueName(GetCardValue(id), buffer + used, size - used);
}
