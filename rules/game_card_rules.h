#pragma once
// This game's card module: one type class for every type, no bomb types, and a table build
// per level.
#include "rules/card_rules.h"

class CGameCardRules : public CCardRules
{
public:
    void InitCardTables() override;
    int GetTypeClass(HandType type) const override;
    bool IsBombType(HandType type) const override;
    void ReorderForKey(CardId* cards, int count) const override;

    void SetLevelA();
    void SetLevel2();
    void SetLevel3();
    void SetLevel4();
    void SetLevel5();
    void SetLevel6();
    // Applies a stored level byte (14, 2..6); any other byte leaves the tables unchanged and
    // returns false.
    bool SelectLevel(int level);
};
