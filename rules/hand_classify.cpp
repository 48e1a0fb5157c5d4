/*
 * Turns a list of card ids into a hand type with a comparable text key, and decides whether one
 * play beats another. Classify checks the ids, asks ClassifySpecial first and then accepts cards
 * of a single value. CanBeat runs both plays through ClassifyAndMark, which keeps the strongest
 * hand of each type and marks those in the top class, and AnyHandBeats then compares the marked
 * hands through Compare.
 */
#include "rules/card_rules.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kValueSlots = 17;

// Writes the weight as four digits with leading zeros, so that comparing characters compares
// numbers: 65 becomes 0065 and sorts below 0100. A weight outside 0..9999, or one that would leave
// no room for the terminator, adds nothing and length stays put.
void AppendWeightKey(char* key, int& length, int weight)
{
    if (length + 4 >= edition::kKeyLength || weight < 0 || weight > 9999)
        return;
    for (int i = 3; i >= 0; --i)
    {
        key[length + i] = static_cast<char>('0' + weight % 10);
        weight /= 10;
    }
    length += 4;
    key[length] = '\0';
}

int CompareKeys(const char* a, const char* b)
{
    return strncmp(a, b, edition::kKeyLength);
}
} // namespace

// Entries equal to kNoCard are gaps and do not count, while an unknown id or the same id twice
// makes the whole list invalid. out is cleared first, so an early return leaves no earlier result
// in it.
HandType CCardRules::Classify(int count, const CardId* cards, OrderTable table,
                              ClassifiedHand& out) const
{
    out.Clear();
    if (!cards || count <= 0)
        return HT_INVALID;
    count = std::min(count, edition::kCardListLength);
    bool seen[kCardCount] = {};
    int n = 0;
    for (int i = 0; i < count; ++i)
    {
        if (cards[i] == kNoCard)
            continue;
        const int index = CardIndexFromId(cards[i]);
        if (index < 0 || seen[index])
            return HT_INVALID;
        seen[index] = true;
        ++n;
    }
    if (n == 0)
        return HT_INVALID;
    const HandType special = ClassifySpecial(cards, count, table, out);
    if (special != HT_INVALID)
    {
        out.type = special;
        return special;
    }
    std::copy(cards, cards + count, out.cards);

    CardId work[edition::kCardListLength];
    std::fill(std::begin(work), std::end(work), kNoCard);
    std::copy(cards, cards + count, work);
    int valueCounts[kValueSlots] = {};
    int distinct = 0;
    for (int i = 0; i < count; ++i)
    {
        if (work[i] == kNoCard)
            continue;
        const int value = GetCardValueIn(table, work[i]);
        if (value >= 0 && value < kValueSlots && valueCounts[value]++ == 0)
            ++distinct;
    }
    // Past the special hands, the cards must share one value: two 7s go on, a 7 and an 8 stop
    // here.
    if (distinct != 1)
        return HT_INVALID;
    // The cards lie in the first count entries and -1 fills the rest, so sorting those is
    // sorting the whole list.
    SortCardsBy(work, count, table, SortMode::CountThenWeight);

    // The number of cards picks the type: six cards of one value give BombType(6), which is 16. A
    // size whose type is switched off stays HT_INVALID, although cards and key are still filled.
    HandType type = HT_INVALID;
    if (n == 1 && IsTypeEnabled(HT_SINGLE))
        type = HT_SINGLE;
    else if (n == 2 && IsTypeEnabled(HT_PAIR))
        type = HT_PAIR;
    else if (n == 3 && IsTypeEnabled(HT_TRIPLE))
        type = HT_TRIPLE;
    else if (n >= 4 && n <= 19 && IsTypeEnabled(HT_BOMB))
        type = BombType(n);

    // Two cards that weigh 65 each give the key 00650065, so key length grows with the number of
    // cards.
    ReorderForKey(work, edition::kCardListLength);
    int length = 0;
    for (CardId id : work)
        if (id != kNoCard)
            AppendWeightKey(out.key, length, GetCardWeight(id, table));
    out.type = type;
    return type;
}

void CCardRules::ClassifyAll(int count, const CardId* cards, HandList& list) const
{
    list.emplace_back();
    if (Classify(count, cards, OrderTable::Plain, list.back()) == HT_INVALID)
        list.pop_back();
}

// Returns 1 when a is stronger, -1 when it is not, 0 for equal keys and -2 for two types of the
// same class, which cannot be compared. A higher class decides before type or key. Within one type
// a longer bomb wins, while other hands of unequal length give -1 whichever comes first.
int CCardRules::Compare(const ClassifiedHand& a, const ClassifiedHand& b) const
{
    const int ca = GetTypeClass(a.type);
    const int cb = GetTypeClass(b.type);
    if (ca != cb)
        return ca > cb ? 1 : -1;
    if (a.type != b.type)
        return -2;
    const size_t la = strnlen(a.key, sizeof a.key);
    const size_t lb = strnlen(b.key, sizeof b.key);
    if (la != lb)
    {
        if (IsBombType(b.type))
            return la > lb ? 1 : -1;
        return -1;
    }
    const int order = CompareKeys(a.key, b.key);
    return order > 0 ? 1 : (order < 0 ? -1 : 0);
}

int CCardRules::AnyHandBeats(const HandList& previous, const HandList& candidates) const
{
    for (const ClassifiedHand& candidate : candidates)
    {
        if (!candidate.mark || candidate.type < 0)
            continue;
        for (const ClassifiedHand& played : previous)
            if (played.mark && played.type >= 0 && Compare(candidate, played) == 1)
                return 1;
    }
    return 0;
}

// Losers are voided to HT_INVALID, not erased, so the indices stay valid during the loops. On
// equal keys the earlier hand stays, and once hand i is voided its inner loop ends.
void CCardRules::KeepStrongestPerType(HandList& list) const
{
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size() && list[i].type != HT_INVALID; ++j)
        {
            if (list[j].type != list[i].type)
                continue;
            if (CompareKeys(list[i].key, list[j].key) < 0)
                list[i].type = HT_INVALID;
            else
                list[j].type = HT_INVALID;
        }
}

int CCardRules::GetMaxTypeClass(const HandList& list) const
{
    int top = -1;
    for (const ClassifiedHand& hand : list)
        top = std::max(top, GetTypeClass(hand.type));
    return top;
}

void CCardRules::SortHandsByKey(HandList& list) const
{
    std::sort(list.begin(), list.end(),
              [](const ClassifiedHand& a, const ClassifiedHand& b)
              { return CompareKeys(a.key, b.key) > 0; });
}

void CCardRules::SortHandIndicesByKey(const HandList& list, std::vector<int>& order) const
{
    // Each key's first eight characters as one number (zero from its end on), so that most
    // comparisons take one step: keys that differ there are ordered by it, keys that end
    // within it and match are equal, and only the rest compare whole. That is the order of
    // CompareKeys, so the sort makes the same moves as SortHandsByKey.
    struct Prefix
    {
        uint64_t value;
        bool whole;
    };
    std::vector<Prefix> prefixes(list.size());
    order.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i)
    {
        const char* key = list[i].key;
        uint64_t value = 0;
        int c = 0;
        // The first character goes into the top byte, so number order is character order: key 0065
        // packs to 0x3030363500000000. A key of exactly eight characters leaves c at 8 and is
        // compared whole.
        for (; c < 8 && c < edition::kKeyLength && key[c] != 0; ++c)
            value |= uint64_t(static_cast<unsigned char>(key[c])) << (56 - 8 * c);
        prefixes[i] = {value, c < 8};
        order[i] = static_cast<int>(i);
    }
    std::sort(order.begin(), order.end(),
              [&list, &prefixes](int a, int b)
              {
                  const Prefix& pa = prefixes[static_cast<size_t>(a)];
                  const Prefix& pb = prefixes[static_cast<size_t>(b)];
                  if (pa.value != pb.value)
                      return pa.value > pb.value;
                  if (pa.whole && pb.whole)
                      return false;
                  return CompareKeys(list[static_cast<size_t>(a)].key,
                                     list[static_cast<size_t>(b)].key) > 0;
              });
}

void CCardRules::ClassifyAndMark(int count, const CardId* cards, HandList& list) const
{
    ClassifyAll(count, cards, list);
    KeepStrongestPerType(list);
    const int top = GetMaxTypeClass(list);
    for (ClassifiedHand& hand : list)
        hand.mark = GetTypeClass(hand.type) == top;
}

// A side that is not a valid hand gives 0, so an empty previous play cannot be beaten through this
// call.
int CCardRules::CanBeat(const CardId* previous, int previousCount, const CardId* cards,
                        int count) const
{
    HandList played;
    ClassifyAndMark(previousCount, previous, played);
    if (played.empty())
        return 0;
    HandList candidates;
    ClassifyAndMark(count, cards, candidates);
    if (candidates.empty())
        return 0;
    return AnyHandBeats(played, candidates);
}

// True when the cards hold each of the kDecks * 4 suited cards of one value, or two small and two
// big jokers. Repeated ids are skipped, so they cannot fill a group.
bool CCardRules::HasSpecialHand(const CardId* cards, int count) const
{
    bool seen[kCardCount] = {};
    int valueCounts[kValueSlots] = {};
    for (int i = 0; cards && i < count; ++i)
    {
        const int index = CardIndexFromId(cards[i]);
        if (index < 0 || seen[index])
            continue;
        seen[index] = true;
        const int value = GetCardValue(cards[i]);
        if (CardSuit(cards[i]) < kJokerSuit && value >= 0 && value < kValueSlots &&
            ++valueCounts[value] == kDecks * 4)
            return true;
    }
    const int small = kSmallJokerFace, big = kBigJokerFace;
    return seen[small] && seen[small + kFacesPerDeck] && seen[big] && seen[big + kFacesPerDeck];
}
