/*
 * SearchBeatingHand classifies the play and marks its top type class, then CollectGroups builds
 * same-value groups from the hand and SearchList picks the weakest one that beats a marked play.
 * Exact groups are tried first; groups cut from larger holdings get a turn only if those fail.
 */
#pragma once
// The hint search as it was first written (a rescan of the hand for every entry and size,
// a classification per entry, the candidates sorted in place), kept to check the faster
// form against and to time it by.
#include "rules/card_rules.h"

#include <algorithm>

namespace previous_search
{
inline void CollectGroups(const CCardRules& rules, const CardId* hand, int count, bool exact,
                          HandList& list)
{
    if (!hand)
        return;
    const int limit = std::min(count, edition::kCardListLength);
    // Cards are gathered from the first limit entries, yet i runs over count, so an entry past
    // limit can add another copy of its value's group. Duplicates stay: two eights give their
    // exact pair twice.
    for (int size = 1; size <= kMaxGroupSize; ++size)
        for (int i = 0; i < count; ++i)
        {
            const int value = rules.GetCardValue(hand[i]);
            if (value == -1)
                continue;
            // Asking for one card more tells an exact holding from a larger one: with three kings
            // and size 2, found reaches 3 and the pair is dropped.
            const int wanted = exact ? size + 1 : size;
            CardId group[kMaxGroupSize + 1];
            int found = 0;
            for (int j = 0; j < limit && found < wanted; ++j)
                if (rules.GetCardValue(hand[j]) == value)
                    group[found++] = hand[j];
            if (found == size)
                rules.ClassifyAll(size, group, list);
        }
}

inline int SearchList(const CCardRules& rules, const HandList& previous, int top,
                      const HandList& candidates, ClassifiedHand& out)
{
    int first = -1;
    for (int k = 0; k < kTypeClassSteps; ++k)
        if ((k + 1) * 10 == top)
            first = k;
    if (first < 0)
        return 0;
    for (int k = first; k < kTypeClassSteps; ++k)
    {
        const int step = (k + 1) * 10;
        // The candidates come sorted by falling key, so walking from the back meets the weakest of
        // a step first.
        for (size_t i = candidates.size(); i-- > 0;)
        {
            const ClassifiedHand& candidate = candidates[i];
            if (rules.GetTypeClass(candidate.type) != step || candidate.type < 0)
                continue;
            for (const ClassifiedHand& played : previous)
                if (played.mark && played.type >= 0 && rules.Compare(candidate, played) == 1)
                {
                    out = candidate;
                    out.mark = 1;
                    return 1;
                }
        }
    }
    return 0;
}

inline int SearchBeatingHand(const CCardRules& rules, const CardId* previous, int previousCount,
                             const CardId* hand, int handCount, ClassifiedHand& out)
{
    out.Clear();
    HandList played;
    rules.ClassifyAll(previousCount, previous, played);
    rules.KeepStrongestPerType(played);
    if (played.empty())
        return 0;
    const int top = rules.GetMaxTypeClass(played);
    for (ClassifiedHand& hand : played)
        hand.mark = rules.GetTypeClass(hand.type) == top;

    HandList candidates;
    CollectGroups(rules, hand, handCount, true, candidates);
    rules.SortHandsByKey(candidates);
    if (SearchList(rules, played, top, candidates, out))
        return 1;
    // CollectGroups appends, so the exact groups must be removed before the second pass.
    candidates.clear();
    CollectGroups(rules, hand, handCount, false, candidates);
    rules.SortHandsByKey(candidates);
    return SearchList(rules, played, top, candidates, out);
}
} // namespace previous_search
