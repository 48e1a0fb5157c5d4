/*
 * Copies the rules state and the match model into three flat records, each made for one viewing
 * chair. Every Fill method checks buffer, size and chair, gathers the values in a local struct and
 * hands it to WriteRecord. FillSharedFields and FillMatchBlock are templates, so one body serves
 * several record types with equal field names. FillStartInfo also changes the rules state, as it
 * sets up the turn and the time limits.
 */
#include "rules/game_logic.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kChairs = table::kGameChairs;
constexpr int kList = table::kHandList;
static_assert(records::kChairs == kChairs && records::kHandCards == kList);
// FillChairRecords copies the records as raw bytes, so both structs need the same field order too;
// this check catches only a difference in size.
static_assert(sizeof(MatchChairRecord) == sizeof(ChairRecordInfo));

// The length comes from the destination, so the source must hold at least N values.
template <typename T, size_t N> void CopyRow(T (&out)[N], const T* values)
{
    std::copy(values, values + N, out);
}

// The model keeps fewer tribute cards per chair than a record row holds in the four-seat build.
void CopyTribute(int32_t (&out)[kChairs][kList], const int (*cards)[edition::kTributeCardsPerChair])
{
    for (int c = 0; c < kChairs; ++c)
    {
        std::fill(out[c], out[c] + kList, -1);
        // Only the shorter of the two widths is copied; the rest of the row keeps the -1 filled in
        // above.
        std::copy(cards[c], cards[c] + std::min(kList, edition::kTributeCardsPerChair), out[c]);
    }
}
} // namespace

void CGameLogic::FillChairRecords(ChairRecordInfo* out, const MatchChairRecord* chairs) const
{
    std::memcpy(out, chairs, sizeof(ChairRecordInfo) * kChairs);
}

// The block of match marks every record carries, from the flip card to the new-match flag.
template <typename Record> void CGameLogic::FillMatchBlock(Record& out, int32_t chair)
{
    const MatchState& state = m_match.GetState();
    out.flipCard = state.flipCard;
    out.drawnChair = state.drawnChair;
    out.payTime = 10;
    // These are the marks of the viewing chair alone; FillSharedFields copies the rows for all
    // chairs.
    out.payMark = m_match.GetPayMarks()[chair];
    out.receiveMark = m_match.GetReceiveMarks()[chair];
    out.matchRunning = state.matchRunning;
    out.newMatch = state.newMatch;
}

// The fields a start record and a game state share, under the same names.
template <typename Record> void CGameLogic::FillSharedFields(Record& out, int32_t chair)
{
    const MatchState& state = m_match.GetState();
    out.stake = m_stake;
    out.baseScore = m_baseScore;
    out.turnChair = m_turnChair;
    out.levelChair = state.levelChair;
    out.firstDealChair = m_firstDealChair;
    out.firstPlayChair = m_firstPlayChair;
    out.bidTime = m_bidTime;
    out.turnTime = m_turnLimit;
    out.forcedMoveLimit = m_forcedMoveLimit;
    out.delegatedTurnTime = m_delegatedTurnTime;
    out.furtherTime = m_furtherTime;
    out.anyFlag4000 = AnyChairHas(m_chairFlags, m_chairCount, 0x4000) ? 1 : 0;
    CopyRow(out.chairPoints, m_chairPoints);
    out.status = m_status;
    out.keptAsideCard = m_keptAsideCards[0];
    FillMatchBlock(out, chair);
    out.previousResult = m_match.GetPreviousState().handResult;
    CopyRow(out.totals, m_runningTotals);
    CopyRow(out.lastPoints, m_lastChanges);
    CopyRow(out.declaration, m_match.GetDeclarationStates());
    CopyRow(out.payState, m_match.GetPayMarks());
    CopyRow(out.returnState, m_match.GetReceiveMarks());
}

int32_t CGameLogic::GetGameStateSize() const
{
    return sizeof(GameStateInfo);
}
int32_t CGameLogic::GetStartInfoSize() const
{
    return sizeof(StartInfo);
}
int32_t CGameLogic::GetResultInfoSize() const
{
    return sizeof(GameResultInfo);
}

// Besides filling the record this prepares play: the turn goes to the banker chair, the time
// limits get their starting values and the first-play chair comes from the match. That has to
// precede FillSharedFields, which copies those members. Returns 0 on bad arguments, 1 when the
// cards are hidden, and otherwise what GetChairCards returned.
int32_t CGameLogic::FillStartInfo(uint8_t* buffer, size_t size, int32_t chair, bool hideCards)
{
    if (buffer == nullptr || size < sizeof(StartInfo) || !InRange(chair))
        return 0;
    std::memset(buffer, 0, size);
    MatchState& state = m_match.GetState();
    // CalcScores reads this flag: at 1, a hand scores nothing until it ends the match.
    state.matchRunning = AnyChairHas(m_chairFlags, m_chairCount, 16) ? 1 : 0;
    SetTurnChair(m_bankerChair);
    m_furtherTime = 10;
    m_turnLimit = 18;
    m_fifthTime = 5;
    m_bidTime = 15;
    m_firstPlayChair = state.firstChair;
    m_firstPlayCopy = state.firstChair;
    // StartHand zeroed these counts after the deal, so they are taken from the actual hands here.
    for (int32_t c = 0; c < m_chairCount; ++c)
        m_match.GetChairs()[c].heldCount = static_cast<uint8_t>(m_match.CountChairCards(c));

    StartInfo start{};
    FillSharedFields(start, chair);
    start.handNumber = state.handNumber;
    start.roundCount = m_roundCount;
    int32_t written = 0;
    if (hideCards)
        FillMinusOne(start.ownCards, kList);
    else
        written = m_match.GetChairCards(chair, start.ownCards, kList);
    // Shows the records of the hand before, unless the saved state was marked as a new match; then
    // the current records go out instead.
    FillChairRecords(start.chairRecords, m_match.GetPreviousState().newMatch == 1
                                             ? m_match.GetChairs()
                                             : m_match.GetPreviousChairs());
    WriteRecord(start, buffer, size);
    return hideCards ? 1 : written;
}

int32_t CGameLogic::FillGameState(uint8_t* buffer, size_t size, int32_t chair, bool hideCards)
{
    if (buffer == nullptr || size < sizeof(GameStateInfo) || !InRange(chair))
        return 0;
    std::memset(buffer, 0, size);
    GameStateInfo info{};
    FillSharedFields(info, chair);
    info.handCounter = m_gamesCounter;
    info.roundCount = m_roundCount;
    const PlayRecord* last = LatestPlay();
    info.trickPlays = static_cast<int32_t>(m_match.GetPlays().size());
    info.lastPlayChair = last != nullptr ? last->chair : -1;
    info.lastHandValue = m_lastHandValue;
    if (last != nullptr)
        CopyRow(info.lastPlayCards, last->cards);
    else
        FillMinusOne(info.lastPlayCards, kList);
    for (int32_t c = 0; c < m_chairCount; ++c)
        info.heldCounts[c] = m_match.CountChairCards(c);
    if (!hideCards)
        m_match.GetChairCards(chair, info.ownCards, kList);
    CopyRow(info.shownChairs, m_shownChairs);
    // A shown chair's hand goes to every viewer, but its partner's hand only to a viewer of the
    // same team with hideCards off. The default entries of -1 drop out at the range check.
    for (const int32_t shown : m_shownChairs)
    {
        if (!InRange(shown))
            continue;
        m_match.GetChairCards(shown, info.hands[shown], kList);
        // Partners sit two chairs apart: with four chairs, shown chair 3 gives 5 % 4 = 1.
        const int32_t partner = (shown + 2) % m_chairCount;
        if (TeamOf(shown) == TeamOf(chair) && !hideCards)
            m_match.GetChairCards(partner, info.hands[partner], kList);
    }
    info.trickPoints = m_trickPoints;
    FillChairRecords(info.chairRecords, m_match.GetChairs());
    info.bidValue = m_bidValue;
    std::copy(m_delegation, m_delegation + kChairs, info.delegation);
    std::copy(m_offline, m_offline + kChairs, info.offline);
    CopyTribute(info.tributeCards, m_match.GetTributeCards());
    CopyRow(info.chairValues, m_match.GetChairValues());
#if defined(EDITION_TAZU)
    for (int c = 0; c < kChairs; ++c)
        std::copy(m_match.GetReceivedTributeCards()[c], m_match.GetReceivedTributeCards()[c] + 2,
                  info.receivedTribute[c]);
#endif
    CopyRow(info.exitRequests, m_exitRequests);
    WriteRecord(info, buffer, size);
    return 1;
}

// The buffer is both input and output: the base class fills it, ReadGameResult loads it back, and
// this game's fields are added before it is written again. For that reason it is not cleared in
// between.
int32_t CGameLogic::FillResultInfo(uint8_t* record, size_t size, int32_t arg, int32_t chair)
{
    if (record == nullptr || size < sizeof(GameResultInfo) || !InRange(chair))
        return 0;
    if (CSheddingLogic::FillResultInfo(record, size, arg, chair) == 0)
        return 0;
    GameResultInfo result{};
    ReadGameResult(record, size, result);
    result.roundCount = m_roundCount;
    for (int32_t c = 0; c < kChairs; ++c)
        m_match.GetChairCards(c, result.hands[c], kList);
    CopyRow(result.chairPoints, m_chairPoints);
    FillChairRecords(result.chairRecords, m_match.GetChairs());
    std::memcpy(result.resultText, m_resultText, sizeof(result.resultText));
    FillMatchBlock(result, chair);
    // After a hand that ended through OnChairFinished, AdvanceLevels has already run, so this can
    // be the level chair of the next hand.
    result.levelChair = m_match.GetState().levelChair;
    WriteRecord(result, record, size);
    return 1;
}
