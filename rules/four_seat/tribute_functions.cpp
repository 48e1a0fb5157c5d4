/*
 * Fills a fixed-size card list in place; a null list or non-positive capacity gives 0, and null
 * cards add nothing.
 */
#include "rules/four_seat/tribute_functions.h"

int AppendCards(CardId* list, int capacity, const CardId* cards, int count)
{
    if (!list || capacity <= 0)
        return 0;
    int filled = 0;
    while (filled < capacity && list[filled] != kNoCard)
        ++filled;
    for (int i = 0; cards && i < count && filled < capacity; ++i)
        if (cards[i] != kNoCard)
            list[filled++] = cards[i];
    return filled;
}
