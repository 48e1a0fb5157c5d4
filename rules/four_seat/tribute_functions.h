#pragma once
// The received tribute cards kept per chair in the four-seat edition.
#include "rules/card.h"

// Writes every card of the first count entries of cards that is not -1 into list, from its
// first -1 entry on (entries after it are taken as free), while list holds fewer than capacity
// entries; returns the number of filled entries afterwards.
int AppendCards(CardId* list, int capacity, const CardId* cards, int count);
