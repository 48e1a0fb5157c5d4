/*
 * Carries a match from one hand to the next. Once a finished hand has its places, win flags and
 * result, AdvanceLevels moves the levels, picks the next leading chair and decides whether the
 * match is over. StartHand then saves that hand as a snapshot, derives the tribute marks from it,
 * deals and clears the records. The two are linked by m_state.newMatch, which AdvanceLevels sets
 * and StartHand acts on.
 */
#include "rules/game_match_model.h"

#include "rules/level_order.h"

#include <algorithm>
#include <cstring>

namespace
{
template <typename T, size_t N> void FillAll(T (&array)[N], int value)
{
    std::fill(std::begin(array), std::end(array), value);
}

// Calls the one-dimensional overload for each row, so that overload has to be declared before this
// one.
template <typename T, size_t N, size_t M> void FillAll(T (&array)[N][M], int value)
{
    for (auto& row : array)
        FillAll(row, value);
}
} // namespace

CGameMatchModel::CGameMatchModel()
{
    FillAll(m_declarationStates, -1);
    ClearMatchArrays();
}

void CGameMatchModel::InitLevelList()
{
    const uint8_t levels[kLevelCount] = {kLevelA, 2, 3, 4, 5, 6};
    memcpy(m_state.levelList, levels, sizeof levels);
}

void CGameMatchModel::Reset()
{
    CMatchModel::Reset();
    ClearMatchArrays();
}

void CGameMatchModel::ClearMatchArrays()
{
    FillAll(m_payMarks, 0);
    FillAll(m_receiveMarks, 0);
    FillAll(m_chairValues, -1);
    FillAll(m_tributeCards, -1);
#if defined(EDITION_TAZU)
    FillAll(m_receivedTributeCards, -1);
    m_matchDrawnChair = -1;
#endif
}

void CGameMatchModel::ClearHandArrays()
{
    FillAll(m_declarationStates, -1);
    FillAll(m_chairValues, -1);
#if defined(EDITION_TAZU)
    FillAll(m_tributeCards, -1);
    FillAll(m_receivedTributeCards, -1);
#endif
}

// Reads only the snapshot, so StartHand has to fill it first. With four chairs in teams of two, a
// double win makes places 0 and 1 receive and places 2 and 3 pay; otherwise place 0 receives and
// place 3 pays.
void CGameMatchModel::MarkTribute()
{
    FillAll(m_payMarks, 0);
    FillAll(m_receiveMarks, 0);
    const bool doubleWin = m_previousState.handResult == kResultDoubleWin;
    const int receivers = doubleWin ? edition::kTeamSize : edition::kTeamSize - 1;
    for (int place = 0; place < edition::kChairs; ++place)
    {
        const int chair = FindChairByPlace(place, m_previousChairs);
        if (!IsChair(chair))
            continue;
        if (place < receivers)
            m_receiveMarks[chair] = 1;
        else if (place >= edition::kChairs - receivers)
            m_payMarks[chair] = 1;
    }
}

void CGameMatchModel::StartHand()
{
    if (m_state.newMatch)
        Reset();
    // Taken before the places, win flags and hand result are wiped further down, because
    // MarkTribute works from this copy.
    memcpy(m_previousChairs, m_chairs, sizeof m_chairs);
    m_previousState = m_state;
    if (!m_previousState.newMatch)
        MarkTribute();
    if (m_state.newMatch)
    {
        for (MatchChairRecord& record : m_chairs)
            record.level = kLevelA;
        m_state.handNumber = 1;
        ++m_state.matchCount;
        SelectLevelOfLevelChair();
        BuildDeck();
        DealCards();
        m_state.newMatch = 0;
        m_state.levelChair = static_cast<uint8_t>(m_state.drawnChair);
        m_state.firstChair = static_cast<uint8_t>(m_state.drawnChair);
    }
    else
    {
        ++m_state.handNumber;
        SelectLevelOfLevelChair();
        BuildDeck();
        DealCards();
    }
    m_plays.clear();
    for (MatchChairRecord& record : m_chairs)
    {
        record.winFlag = 0;
        record.place = kNoPlace;
        record.finished = 0;
        // Stays zero although the cards are dealt; CGameLogic::FillStartInfo counts the hands and
        // fills it in.
        record.heldCount = 0;
        record.handMark1 = 255;
        record.handMark2 = 255;
        record.handValue1 = 0;
        record.handValue2 = 0;
    }
    m_state.handResult = 0;
    ClearHandArrays();
}

int CGameMatchModel::FindFirstMarkedChair() const
{
    for (int chair = 0; chair < edition::kChairs; ++chair)
        if (m_declarationStates[chair] == 1)
            return chair;
    return -1;
}

// Needs the win flags and places of the finished hand, which CGameLogic::CalcRoundResult sets
// before OnChairFinished calls this. An invalid level chair leaves everything unchanged.
void CGameMatchModel::AdvanceLevels()
{
    const int levelChair = m_state.levelChair;
    if (!IsChair(levelChair))
        return;
    const uint8_t team = m_chairs[levelChair].team;
    const bool doubleWin = m_state.handResult == kResultDoubleWin;
    auto advance = [this](MatchChairRecord& record)
    { record.level = static_cast<uint8_t>(GetNextLevel(record.level)); };
    auto placeChair = [this]()
    {
        const int chair = FindChairByPlace(edition::kNextFirstChairPlace, m_chairs);
        return static_cast<uint8_t>(chair < 0 ? kNoPlace : chair);
    };
#if defined(EDITION_TAZU)
    // The team of the chair drawn at the start of the match ends it when its level wraps to
    // A, the other team when its level reaches 6.
    const int drawn = m_matchDrawnChair;
    // Without a valid drawn chair this is -1, and onDrawnTeam then treats every team as the drawn
    // one.
    const int drawnTeam = IsChair(drawn) ? m_chairs[drawn].team : -1;
    auto onDrawnTeam = [drawnTeam](const MatchChairRecord& r)
    { return drawnTeam < 0 || r.team == drawnTeam; };
    auto endsMatch = [&](const MatchChairRecord& r)
    { return onDrawnTeam(r) ? r.level == kLevelA : r.level == 6; };
    auto lastStep = [&](const MatchChairRecord& r) { return onDrawnTeam(r) ? 6 : 5; };
#else
    auto endsMatch = [](const MatchChairRecord& r) { return r.level == kLevelA; };
    auto lastStep = [](const MatchChairRecord&) { return 6; };
#endif
    if (m_chairs[levelChair].winFlag)
    {
        for (MatchChairRecord& record : m_chairs)
        {
            if (record.team != team)
                continue;
            advance(record);
            m_state.newMatch = endsMatch(record);
            // A double win gives a second step, except when the first one reached the team's last
            // level, which it still has to win. Outside EDITION_TAZU level 4 goes to 6, while
            // level 5 stops at 6.
            if (!m_state.newMatch && doubleWin && record.level != lastStep(record))
            {
                advance(record);
                m_state.newMatch = record.level == kLevelA;
            }
        }
        m_state.firstChair = placeChair();
        return;
    }
    for (MatchChairRecord& record : m_chairs)
    {
        if (record.team == team)
            continue;
        m_state.newMatch = 0;
        // Here the level chair's team has lost. A double win raises the other team one step unless
        // it already stands on its last level; after a single win it only takes over the level
        // chair.
        if (doubleWin && record.level != lastStep(record))
        {
            advance(record);
            m_state.newMatch = endsMatch(record);
        }
    }
    if (!m_state.newMatch)
        m_state.firstChair = placeChair();
    // The first record of the other team becomes level chair, whichever of its chairs finished
    // first.
    for (const MatchChairRecord& record : m_chairs)
        if (record.team != team)
        {
            m_state.levelChair = static_cast<uint8_t>(record.chair);
            break;
        }
}
