/*
 * Fills in the entry only for a looker-on's row while the own player is seated with cards;
 * otherwise every flag stays false.
 */
#include "table/see_cards_entry.h"

SeeCardsEntry DecideSeeCardsEntry(bool rowIsLookerOn, bool playerSeated, bool ownHandHasCards,
                                  bool allowedNow, bool watchesOwnChair)
{
    SeeCardsEntry entry;
    if (!rowIsLookerOn || !playerSeated || !ownHandHasCards)
        return entry;
    entry.named = true;
    entry.allowed = allowedNow;
    entry.enabled = watchesOwnChair;
    return entry;
}
