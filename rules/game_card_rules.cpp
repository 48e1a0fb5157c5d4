/*
 * Answers the type questions with constants and rebuilds the card tables for a chosen level.
 * SelectLevel maps a level number to one of six setters, each of which calls BuildTables, so the
 * last successful choice decides which tables are in force.
 */
#include "rules/game_card_rules.h"

#include "rules/level_order.h"

void CGameCardRules::InitCardTables()
{
    CCardRules::InitCardTables();
}

int CGameCardRules::GetTypeClass(HandType) const
{
    return 10;
}

bool CGameCardRules::IsBombType(HandType) const
{
    return false;
}

// Cards keep the order they came in, so callers get their array back unchanged.
void CGameCardRules::ReorderForKey(CardId*, int) const {}

void CGameCardRules::SetLevelA()
{
    BuildTables(kLevelA);
}

void CGameCardRules::SetLevel2()
{
    BuildTables(2);
}

void CGameCardRules::SetLevel3()
{
    BuildTables(3);
}

void CGameCardRules::SetLevel4()
{
    BuildTables(4);
}

void CGameCardRules::SetLevel5()
{
    BuildTables(5);
}

void CGameCardRules::SetLevel6()
{
    BuildTables(6);
}

bool CGameCardRules::SelectLevel(int level)
{
    switch (level)
    {
    case kLevelA:
        SetLevelA();
        return true;
    case 2:
        SetLevel2();
        return true;
    case 3:
        SetLevel3();
        return true;
    case 4:
        SetLevel4();
        return true;
    case 5:
        SetLevel5();
        return true;
    case 6:
        SetLevel6();
        return true;
    default:
        return false;
    }
}
