// The end of a hand: finishing places, the round result, special hands and the scores.
#include "rules/game_logic.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kChairs = table::kGameChairs;
#if defined(EDITION_VOMB)
constexpr const char* kSingleWinText = "";
constexpr const char* kDrawText = "";
constexpr int kSameTeamForDoubleWin = 3;
constexpr int kSingleWinFinisher = 5;
#else
constexpr const char* kSingleWinText = "单扣";
constexpr const char* kDrawText = "平局";
constexpr int kSameTeamForDoubleWin = 2;
constexpr int kSingleWinFinisher = 3;
#endif
} // namespace

int32_t CGameLogic::FindChairOfPlace(int32_t place) const
{
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (m_match.GetChairs()[c].place == place)
            return c;
    return -1;
}

void CGameLogic::MarkWinningTeam(int32_t chair, int32_t value)
{
    const int32_t team = TeamOf(chair);
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (TeamOf(c) == team)
            m_match.GetChairs()[c].winFlag = static_cast<uint8_t>(value);
}

// The place goes into the chair record in either case, but only a finished chair enters
// m_finishingOrder; chairs placed by PlaceUnplacedChairs do not.
void CGameLogic::SetPlace(int32_t chair, int32_t place, bool finished)
{
    MatchChairRecord& record = m_match.GetChairs()[chair];
    record.place = static_cast<uint8_t>(place);
    if (finished)
    {
        record.finished = 1;
        if (place >= 0 && place < table::kMaxChairs)
            m_finishingOrder[place] = chair;
    }
}

// Hands out the free places from the last one upward. With four chairs and chair 1 at place 0,
// highest first puts chair 3 at 3, chair 2 at 2 and chair 0 at 1; lowest first puts chair 0 at 3,
// chair 2 at 2 and chair 3 at 1.
void CGameLogic::PlaceUnplacedChairs(bool highestFirst)
{
    int32_t place = m_chairCount - 1;
    for (int32_t k = 0; k < m_chairCount; ++k)
    {
        const int32_t c = highestFirst ? m_chairCount - 1 - k : k;
        if (m_match.GetChairs()[c].place != kNoPlace)
            continue;
        while (place >= 0 && FindChairOfPlace(place) != -1)
            --place;
        if (place < 0)
            return;
        SetPlace(c, place, false);
    }
}

// Returns 0 while the hand goes on. m_endKind is then 0 as well, which CalcScores takes as nothing
// to score.
int32_t CGameLogic::CalcRoundResult()
{
    m_endKind = 0;
    if (FindChairOfPlace(0) == -1)
        return 0;
    int32_t byPlace[kChairs];
    for (int32_t p = 0; p < m_chairCount; ++p)
        byPlace[p] = FindChairOfPlace(p);
    const int32_t first = byPlace[0];
    int32_t result = 0;
    // When the level chair's team stands on level 6 and has the first finisher, it wins at once,
    // without waiting for further places.
    if (TeamOf(first) == TeamOf(m_match.GetState().levelChair) &&
        m_match.GetChairs()[first].level == 6)
    {
        result = table::RESULT_SINGLE_WIN;
        MarkWinningTeam(first, 1);
        PlaceUnplacedChairs(true);
    }
    else
    {
        bool sameTeam = true;
        // Outside EDITION_VOMB, places 0 and 1 in one team make a double win; otherwise the hand
        // runs until place 2 is taken.
        for (int32_t p = 0; p < kSameTeamForDoubleWin; ++p)
            sameTeam = sameTeam && byPlace[p] != -1 && TeamOf(byPlace[p]) == TeamOf(first);
        if (sameTeam)
            result = table::RESULT_DOUBLE_WIN;
        else if (byPlace[kSingleWinFinisher - 1] != -1)
            result = table::RESULT_SINGLE_WIN;
        else
            return 0;
        MarkWinningTeam(first, 1);
        PlaceUnplacedChairs(false);
    }
    m_endKind = result;
    m_match.GetState().handResult = result;
    return result;
}

int32_t CGameLogic::OnChairFinished(int32_t chair, int32_t, int32_t)
{
    m_endKind = 0;
    if (!InRange(chair) || m_match.CountChairCards(chair) > 0 ||
        m_match.GetChairs()[chair].place != kNoPlace || m_finishedCount >= m_chairCount)
        return 0;
    SetPlace(chair, m_finishedCount++, true);
    if (m_finishedCount == 1)
    {
        m_match.GetState().firstFinisher = chair;
        // If any chair is marked, the first finisher's teammates get the next places even with
        // cards in hand. With four chairs one team then holds places 0 and 1, which
        // CalcRoundResult counts as a double win unless its level 6 case applies first.
        if (m_match.FindFirstMarkedChair() != -1)
            for (int32_t c = 0; c < m_chairCount; ++c)
                if (c != chair && TeamOf(c) == TeamOf(chair) &&
                    m_match.GetChairs()[c].place == kNoPlace)
                    SetPlace(c, m_finishedCount++, true);
    }
    const int32_t result = CalcRoundResult();
    // Must follow CalcRoundResult, which has just set the win flags and places this reads.
    if (result != 0)
        m_match.AdvanceLevels();
    return result;
}

// Flags each chair that holds a special hand as a winner; CalcScores later counts these flags to
// pick the scores.
int32_t CGameLogic::DetectSpecialHands()
{
    bool any = false;
    for (int32_t c = 0; c < m_chairCount; ++c)
    {
        int32_t held[kCardCount];
        const int32_t count = m_match.GetChairCards(c, held, kCardCount);
        if (m_match.GetCardRules().HasSpecialHand(held, count))
        {
            m_match.GetChairs()[c].winFlag = 1;
            any = true;
        }
    }
    if (!any)
        return 0;
    m_endKind = table::RESULT_SPECIAL_HAND;
    return m_endKind;
}

// Bids 0 to 3 give 1 to 4. A bid outside that range gives 0, so a single or double win then scores
// only bonus points.
int32_t CGameLogic::GetBankerMultiplier() const
{
    return m_bidValue >= 0 && m_bidValue <= 3 ? m_bidValue + 1 : 0;
}

// Scores the hand once and keeps copies for repeat calls. Where it returns before scoring, the
// output arrays are untouched and m_handScored stays false.
int32_t CGameLogic::CalcScores(ResultHead&, int32_t, int32_t* scoreChanges, int32_t* depositChanges)
{
    if (m_handScored)
    {
        // a hand is scored once, however many records are filled
        std::copy(m_handScores, m_handScores + m_chairCount, scoreChanges);
        if (DepositMode() && m_stake != 0)
            std::copy(m_handDeposits, m_handDeposits + m_chairCount, depositChanges);
        return 0;
    }
    if (m_endKind == 0)
        return 0;
    const MatchChairRecord* chairs = m_match.GetChairs();
    const int32_t a = GetBankerMultiplier();
    int32_t win = 0;
    int32_t lose = 0;
    auto setText = [this](const char* text)
    {
        std::strncpy(m_resultText, text, sizeof(m_resultText) - 1);
        m_resultText[sizeof(m_resultText) - 1] = '\0';
    };
    if (m_match.GetState().matchRunning == 1)
    {
        if (m_endKind == table::RESULT_DOUBLE_WIN)
            setText("探了");
        // In a running match only the hand that ends it is scored, at a flat 10 before bonuses;
        // AdvanceLevels has set newMatch by then.
        if (m_match.GetState().newMatch == 0)
            return 0;
        win = 10;
        lose = -10;
    }
    else
        switch (m_endKind)
        {
        case table::RESULT_SINGLE_WIN:
            win = a;
            lose = -a;
            setText(kSingleWinText);
            break;
        case table::RESULT_DOUBLE_WIN:
            win = 2 * a;
            lose = -2 * a;
            setText("探了");
            break;
        case table::RESULT_DRAW:
            setText(kDrawText);
            break;
        case table::RESULT_SPECIAL_HAND:
        {
            int32_t n = 0;
            for (int32_t c = 0; c < m_chairCount; ++c)
                n += chairs[c].winFlag != 0 ? 1 : 0;
            // Both tables are indexed by the number of winners: a single winner gets 9 and the
            // others lose 3 each.
            static const int32_t kWin[] = {0, 9, 3, 3, 0};
            static const int32_t kLose[] = {0, -3, -6, -9, 0};
            if (n >= 1 && n <= 4)
            {
                win = kWin[n];
                lose = kLose[n];
                setText(n == 4 ? "全抛" : "抛牌");
            }
            break;
        }
        default:
            return 0;
        }
    int32_t bonusTotal = 0;
    for (int32_t c = 0; c < m_chairCount; ++c)
        bonusTotal += chairs[c].bonusCount;
    for (int32_t c = 0; c < m_chairCount; ++c)
    {
        // Each bonus earns its holder 3 and costs every other chair 1. With win at 2 and bonus
        // counts 2, 0, 1, 0, a winning chair 0 gets 2 + 6 - 1 = 7, and a base score of 10 makes
        // that 70.
        const int64_t factor = (chairs[c].winFlag != 0 ? win : lose) + 3 * chairs[c].bonusCount -
                               (bonusTotal - chairs[c].bonusCount);
        const int32_t change = table::Clamp32(factor * m_baseScore);
        scoreChanges[c] = change;
        m_handScores[c] = change;
        m_runningTotals[c] = table::Clamp32(int64_t{m_runningTotals[c]} + change);
        m_lastChanges[c] = change;
        if (DepositMode() && m_stake != 0)
        {
            // Swaps the base score for the stake: a change of 70 with base score 10 and stake 5
            // gives 35. The product is formed in 64 bits before the division, and a zero base
            // score gives 0.
            depositChanges[c] =
                m_baseScore != 0 ? table::Clamp32(int64_t{change} * m_stake / m_baseScore) : 0;
            m_handDeposits[c] = depositChanges[c];
        }
    }
    m_handScored = true;
    return 0;
}
