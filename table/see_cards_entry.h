#pragma once
// The player list menu's see-cards entry for one row: whether it names the row's user, with
// which permission, and whether it can be chosen.

struct SeeCardsEntry
{
    bool named = false;   // the text names the user ("禁止%s看牌" or "允许%s看牌")
    bool allowed = false; // the user may see the cards now: the entry forbids
    bool enabled = false;
};

// rowIsLookerOn: the row's user watches without a seat; playerSeated: this program's user
// holds a chair; watchesOwnChair: the looker-on watches that chair.
SeeCardsEntry DecideSeeCardsEntry(bool rowIsLookerOn, bool playerSeated, bool ownHandHasCards,
                                  bool allowedNow, bool watchesOwnChair);
