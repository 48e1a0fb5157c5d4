/*
 * Turns raw fuzz bytes into card lists and checks properties that must hold for any input, so no
 * expected answers are stored. CheckClassification takes the level from byte 0 and the split point
 * from byte 1, runs CheckOne over the full list and both of its parts, then plays the two parts
 * against each other. A check reports through a string literal, with null for a pass, and the
 * first failure ends the run. LLVMFuzzerTestOneInput turns that string into an abort.
 */
#include "fuzz_classify.h"

#include "rules/game_card_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace
{
const int kLevels[] = {14, 2, 3, 4, 5, 6, 7};

// Two bytes per id: a set high bit picks one of the 108 cards, else a raw id around the
// valid range (gaps, non-cards, folded decks).
std::vector<CardId> DecodeIds(const uint8_t* data, size_t size)
{
    // A raw pair is read high byte first and lands in -50 to 649: 0x02 0xBC is 700, which folds to
    // 0 and becomes -50. An odd last byte is dropped.
    std::vector<CardId> ids;
    for (size_t i = 0; i + 1 < size; i += 2)
    {
        if (data[i] & 0x80)
            ids.push_back(CardIdFromIndex(data[i + 1] % kCardCount));
        else
            ids.push_back(((data[i] << 8) | data[i + 1]) % 700 - 50);
    }
    return ids;
}

// Empty entries are skipped, so a list without cards counts as distinct.
bool DistinctCards(const CardId* ids, int count)
{
    std::set<CardId> seen;
    for (int i = 0; i < count; ++i)
    {
        if (ids[i] == kNoCard)
            continue;
        if (CardIndexFromId(ids[i]) < 0 || !seen.insert(ids[i]).second)
            return false;
    }
    return true;
}

const char* CheckOne(const CGameCardRules& rules, const std::vector<CardId>& ids)
{
    const int count = static_cast<int>(ids.size());
    // Entries past this limit must not affect the result, so the checks below leave them out too.
    const int considered = std::min(count, edition::kCardListLength);
    ClassifiedHand out;
    const HandType type = rules.Classify(count, ids.data(), OrderTable::Plain, out);
    if (out.type != type)
        return "type not stored";
    // Has to come before strlen and strcmp below, which would run past an unterminated key.
    if (memchr(out.key, '\0', sizeof out.key) == nullptr)
        return "key not terminated";
    const bool valid = DistinctCards(ids.data(), considered);
    const int n = CountCards(ids.data(), considered);
    if (type == HT_INVALID)
    {
        // A refusal is wrong only when distinct cards all share one value; mixed values may be
        // refused.
        if (valid && n > 0)
        {
            std::set<int> values;
            for (int i = 0; i < considered; ++i)
                if (ids[static_cast<size_t>(i)] != kNoCard)
                    values.insert(rules.GetCardValue(ids[static_cast<size_t>(i)]));
            if (values.size() == 1)
                return "one value refused";
        }
        return nullptr;
    }
    if (!valid)
        return "a non-card or a repeated id classified";
    const bool known = type == HT_SINGLE || type == HT_PAIR || type == HT_TRIPLE ||
                       (type >= HT_BOMB && type <= BombType(8));
    if (!known)
        return "unexpected type";
    // The key has four characters per card: three cards give 12, where characters 4 to 11 repeat 0
    // to 3.
    if (strlen(out.key) != static_cast<size_t>(4 * n))
        return "key length";
    for (int i = 4; i < 4 * n; ++i)
        if (out.key[i] != out.key[i % 4])
            return "key of one value differs";
    for (int i = 0; i < considered; ++i)
        if (out.cards[i] != ids[static_cast<size_t>(i)])
            return "cards not kept";

    // Only the considered entries are reversed; turning a longer list round whole would bring
    // other ids into view.
    std::vector<CardId> reversed(ids.begin(), ids.begin() + considered);
    std::reverse(reversed.begin(), reversed.end());
    ClassifiedHand again;
    rules.Classify(considered, reversed.data(), OrderTable::Plain, again);
    if (again.type != type || strcmp(again.key, out.key) != 0)
        return "order changes the classification";
    ClassifiedHand bySuit;
    if (rules.Classify(count, ids.data(), OrderTable::Suit, bySuit) != type)
        return "suit table changes the type";
    return nullptr;
}
} // namespace

const char* CheckClassification(const uint8_t* data, size_t size)
{
    if (size < 2)
        return nullptr;
    CGameCardRules rules;
    rules.SelectLevel(kLevels[data[0] % 7]);
    const std::vector<CardId> ids = DecodeIds(data + 2, size - 2);
    // The play gets at most nine ids, and fewer when the list is shorter, so the iterators stay
    // inside it.
    const size_t split = std::min(ids.size(), static_cast<size_t>(data[1] % 10));
    const std::vector<CardId> play(ids.begin(), ids.begin() + static_cast<long>(split));
    const std::vector<CardId> hand(ids.begin() + static_cast<long>(split), ids.end());

    for (const auto* list : {&ids, &play, &hand})
        if (const char* failure = CheckOne(rules, *list))
            return failure;

    const int playCount = static_cast<int>(play.size());
    const int handCount = static_cast<int>(hand.size());
    // Neither hand beating the other is fine; only both at once is a contradiction.
    if (rules.CanBeat(play.data(), playCount, hand.data(), handCount) &&
        rules.CanBeat(hand.data(), handCount, play.data(), playCount))
        return "two hands beat each other";

    ClassifiedHand found;
    if (rules.SearchBeatingHand(play.data(), playCount, hand.data(), handCount, found))
    {
        if (!rules.CanBeat(play.data(), playCount, found.cards, edition::kCardListLength))
            return "the search's hand does not beat the play";
        for (int i = 0; i < kCardCount && found.cards[i] != kNoCard; ++i)
            if (std::find(hand.begin(), hand.end(), found.cards[i]) == hand.end())
                return "the search's hand holds a card that is not in the hand";
    }
    // The results of these calls are dropped; they only have to return. The name lookup gets
    // numbers from -3 to 252, so it also sees values outside the hand types.
    rules.HasSpecialHand(ids.data(), static_cast<int>(ids.size()));
    char name[6];
    GetHandTypeName(name, sizeof name, static_cast<HandType>(data[0]) - 3);
    rules.FindHighestCard(ids.data(), static_cast<int>(ids.size()));
    rules.FindLowestCard(hand.data(), handCount, play.data(), playCount);
    return nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const char* failure = CheckClassification(data, size))
    {
        std::fprintf(stderr, "classification check failed: %s\n", failure);
        std::abort();
    }
    return 0;
}
