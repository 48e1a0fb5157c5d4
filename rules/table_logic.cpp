/*
 * Runs one table through its games. StartGame checks the chairs, then throws the dice, picks the
 * banker, marks the table playing, hands the banker the turn and fetches a game id; EndGame picks
 * the next banker and clears the state of the game while people stay seated. In between,
 * SetTurnChair charges elapsed ticks to the chair that gives up the turn, and FillTableInfo packs
 * the state at fixed byte offsets. The steps are virtual and talk through member state, so their
 * order matters. No method here takes m_lock; locking is left to the caller.
 */
#include "rules/table_logic.h"
#include "rules/table_record_writer.h"

#include <algorithm>
#include <cstring>

// The chair count is forced into 1..8, which keeps chair loops inside the fixed arrays and the
// modulo in GetNextChair away from zero.
CTableLogic::CTableLogic(int32_t tableNo, int32_t stakeStep, int32_t levelUnit, int32_t chairCount,
                         int32_t options, int32_t reserved, int32_t counterCap,
                         const TableServices& services)
    : m_tableNo(tableNo), m_stakeStep(stakeStep), m_levelUnit(levelUnit),
      m_chairCount(std::clamp(chairCount, 1, table::kMaxChairs)), m_options(options),
      m_reserved(reserved), m_counterCap(counterCap),
      m_clock(services.clock != nullptr ? services.clock : &GetSteadyTableClock()),
      m_ids(services.ids), m_random(MakeTableSeed(services))
{
    // Reset reads the clock through Now(), so m_clock has to be set before this call. Naming the
    // class makes plain that no override runs while the object is being built.
    CTableLogic::Reset(true);
}

CTableLogic::~CTableLogic()
{
    // This reads the clock one last time, so a clock passed in by the owner must outlive the
    // table.
    CTableLogic::Reset(true);
}

void CTableLogic::EmptyHook() {}

// A partial reset ends a game but keeps people, chair words, parameters, banker, teams, base
// score, stake and counters; a full one empties those too. Both leave the table idle with nobody
// on turn.
void CTableLogic::Reset(bool full)
{
    if (full)
    {
        // Chairs and looker-on lists hold plain pointers, so they are emptied before m_users frees
        // the records it owns.
        for (auto& lookers : m_lookersOn)
            lookers.clear();
        std::fill(std::begin(m_chairPlayers), std::end(m_chairPlayers), nullptr);
        m_users.clear();
        std::fill(std::begin(m_chairValues), std::end(m_chairValues), 0);
        std::fill(std::begin(m_chairFlags), std::end(m_chairFlags), 0);
        std::fill(std::begin(m_chairReady), std::end(m_chairReady), 0);
        std::fill(std::begin(m_allChairs), std::end(m_allChairs), 0);
        std::fill(std::begin(m_reservedWords), std::end(m_reservedWords), 0);
        m_baseScore = 0;
        m_stake = 0;
        std::fill(std::begin(m_params), std::end(m_params), 0);
        m_roundCount = 0;
        m_gamesCounter = 0;
        m_bankerChair = 0;
        // Here -1 means no team, since 0 is a real team number.
        std::fill(std::begin(m_teams), std::end(m_teams), -1);
        m_lastResultFlags = 0;
        std::fill(std::begin(m_joinTicks), std::end(m_joinTicks), 0u);
    }
    m_gameId.clear();
    std::fill(std::begin(m_dice), std::end(m_dice), 0);
    m_status = 0;
    m_statusTick = Now();
    m_turnChair = -1;
    m_turnStartTick = 0;
    m_turnAccountTick = 0;
    m_gameStartTick = 0;
    for (auto& row : m_perChair)
        std::fill(std::begin(row), std::end(row), 0);
    m_endKind = 0;
    std::fill(std::begin(m_chairPoints), std::end(m_chairPoints), 0);
    std::fill(std::begin(m_multipliers), std::end(m_multipliers), 0);
    std::fill(std::begin(m_chairCounters), std::end(m_chairCounters), 0);
}

void CTableLogic::ResetAll()
{
    Reset(true);
}

void CTableLogic::DeleteUser(int32_t userId)
{
    const auto found = m_users.find(userId);
    // For an unknown id the record stays null and the loop below matches chairs by user id alone.
    const UserRecord* record = found != m_users.end() ? found->second.get() : nullptr;
    // Chairs must let go of the record before the erase at the end frees it, because the
    // comparison itself reads through the pointer.
    for (auto& player : m_chairPlayers)
        if (player != nullptr && (player == record || player->userId == userId))
            player = nullptr;
    for (auto& lookers : m_lookersOn)
        lookers.erase(userId);
    if (found != m_users.end())
        m_users.erase(found);
}

// Answers 1 only for somebody held in m_users. Any other id is merely dropped from the looker-on
// list of the given chair, and the answer is 0 even if it was there.
int32_t CTableLogic::RemoveUser(int32_t userId, int32_t chair)
{
    const bool present = m_users.count(userId) != 0;
    if (present)
        DeleteUser(userId);
    else if (InRange(chair))
        m_lookersOn[chair].erase(userId);
    return present ? 1 : 0;
}

int32_t CTableLogic::RemoveLookerOn(int32_t userId, bool fromUserMap)
{
    // With the flag set the person leaves the table altogether; without it only the looker-on
    // entries go and the record in m_users stays. Both ways answer 1, also for an unknown id.
    if (fromUserMap)
    {
        DeleteUser(userId);
        return 1;
    }
    for (auto& lookers : m_lookersOn)
        lookers.erase(userId);
    return 1;
}

bool CTableLogic::IsPlayer(int32_t userId) const
{
    const auto found = m_users.find(userId);
    // An unknown id is neither player nor looker-on, so a false here does not prove that the
    // person is looking on.
    return found != m_users.end() && found->second->lookerOn == 0;
}

bool CTableLogic::IsLookerOn(int32_t userId) const
{
    const auto found = m_users.find(userId);
    return found != m_users.end() && found->second->lookerOn != 0;
}

bool CTableLogic::IsValidChair(int32_t chair) const
{
    return InRange(chair);
}

UserRecord* CTableLogic::FindPlayer(int32_t userId) const
{
    // IsPlayer is virtual, and at() throws std::out_of_range if an override answers true for an id
    // that is not in m_users.
    return IsPlayer(userId) ? m_users.at(userId).get() : nullptr;
}

UserRecord* CTableLogic::FindLookerOn(int32_t userId) const
{
    return IsLookerOn(userId) ? m_users.at(userId).get() : nullptr;
}

void CTableLogic::PrepareGame()
{
    m_bankerChair = ChooseBanker();
}

int32_t CTableLogic::PrepareScores()
{
    return 1;
}

void CTableLogic::ThrowDice()
{
    ThrowDicePair(m_random, m_dice[0], m_dice[1]);
    ThrowDicePair(m_random, m_dice[2], m_dice[3]);
}

// In this method p2 is the least deposit, p12 and p13 bound the score, p1 is passed to CalcStake
// and p11 to CalcBaseScore. A failed check names the first offending chair in badChair.
int32_t CTableLogic::StartGame(int32_t& badChair, int32_t p1, int32_t p2, int32_t p3, int32_t p4,
                               int32_t p5, int32_t p6, int32_t p7, int32_t p8, int32_t p9,
                               int32_t p10, int32_t p11, int32_t p12, int32_t p13)
{
    // Every check runs before anything changes.
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (m_chairPlayers[c] == nullptr)
        {
            badChair = c;
            return table::ERR_CHAIR_EMPTY;
        }
    // Deposit mode needs flag bit 4 on every chair in play; one chair without it turns the mode
    // off for the whole table.
    const bool depositMode = AllChairsHave4(m_chairFlags, m_chairCount);
    if (depositMode && (m_options & table::OPT_NO_DEPOSIT_CHECK) == 0)
        for (int32_t c = 0; c < m_chairCount; ++c)
            if (m_chairPlayers[c]->deposit < p2)
            {
                badChair = c;
                return table::ERR_DEPOSIT_LOW;
            }
    // These loops follow the pointers without testing them, so the check for empty chairs has to
    // come first.
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (m_chairPlayers[c]->score < p12)
        {
            badChair = c;
            return table::ERR_SCORE_LOW;
        }
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (m_chairPlayers[c]->score > p13)
        {
            badChair = c;
            return table::ERR_SCORE_HIGH;
        }

    ++m_gamesCounter;
    m_gameStartTick = Now();
    m_baseScore = CalcBaseScore(p11);
    m_allChairs[0] = AllChairsHave2(m_chairFlags, m_chairCount) ? 1 : 0;
    m_allChairs[1] = depositMode ? 1 : 0;
    m_allChairs[2] = AllChairsHave4000(m_chairFlags, m_chairCount) ? 1 : 0;
    const int32_t params[table::kParams] = {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, 0, p12, p13};
    // Index 10 belongs to p11, which went to CalcBaseScore above. Skipping it keeps the
    // placeholder 0 from overwriting m_params[10].
    for (int i = 0; i < table::kParams; ++i)
        if (i != 10)
            m_params[i] = params[i];
    if (depositMode && (m_options & table::OPT_NO_DEPOSIT_CHECK) == 0)
        m_stake = CalcStake(p1);

    // Dice and banker come from the same engine, so swapping these steps changes the outcome for a
    // given seed. PrepareGame must also precede BeginFirstTurn, which gives the turn to the banker
    // it chose.
    ThrowDice();
    PrepareGame();
    PrepareScores();
    MarkPlaying();
    BeginFirstTurn();
    AssignTeams();
    AdvanceRoundCount();
    // Without an id source each start spends 30 more draws of the engine, which shifts the dice
    // and bankers of later games.
    m_gameId = m_ids != nullptr ? m_ids->MakeGameId() : MakeHexId(m_random);
    return 1;
}

int32_t CTableLogic::EndGame(const ResultHead& record, int32_t arg)
{
    // The hooks run before Reset(false), so overrides can still read the dice, turn and end kind
    // of the finished game. The new banker and result flags survive because a partial reset leaves
    // them alone.
    m_bankerChair = ChooseNextBanker(record, arg);
    GetTeamCount(record, arg);
    GetRoundCount(record, arg);
    m_lastResultFlags = GetResultFlagsOf(record, arg);
    Reset(false);
    return 1;
}

int32_t CTableLogic::GetTableInfoSize() const
{
    return 444;
}

int32_t CTableLogic::FillTableInfo(uint8_t* buffer, size_t size, int32_t chair, bool hideCards)
{
    (void)chair;
    (void)hideCards;
    // The qualified call checks against this class's own 444 bytes, even when an override reports
    // a larger record.
    if (buffer == nullptr || size < static_cast<size_t>(CTableLogic::GetTableInfoSize()))
        return 0;
    // Clearing the whole buffer gives the bytes not written below, such as 116..119 and those from
    // 436 on, a defined value of 0.
    std::memset(buffer, 0, size);
    CRecordWriter out(buffer, size);
    out.Put(0, m_stakeStep);
    out.Put(4, m_levelUnit);
    out.Put(8, m_chairCount);
    out.Put(12, m_options);
    out.Put(16, m_counterCap);
    // Offsets count bytes, and each chair array always takes eight slots whatever the chair count:
    // 20 + 8 * 4 = 52, where the next one starts.
    out.PutArray(20, m_chairValues, table::kMaxChairs);
    out.PutArray(52, m_chairFlags, table::kMaxChairs);
    out.PutArray(84, m_allChairs, 3);
    out.PutArray(96, m_params, 5);
    out.Put(120, m_roundCount);
    out.Put(124, m_gamesCounter);
    out.Put(128, m_bankerChair);
    out.PutArray(132, m_teams, table::kMaxChairs);
    out.PutArray(164, m_dice, 4);
    out.Put(180, m_status);
    out.Put(184, m_turnChair);
    out.PutArray(188, m_perChair[1], table::kMaxChairs);
    out.PutArray(220, m_perChair[3], table::kMaxChairs);
    out.PutArray(252, m_perChair[4], table::kMaxChairs);
    out.PutArray(284, m_perChair[5], table::kMaxChairs);
    out.Put(316, m_baseScore);
    out.Put(320, m_stake);
    out.Put(324, m_endKind);
    out.PutArray(328, m_chairPoints, table::kMaxChairs);
    out.PutArray(360, m_multipliers, table::kMaxChairs);
    out.PutArray(392, m_chairCounters, table::kMaxChairs);
    // Time of the running turn is not yet in m_perChair[1], so it is sent separately; a chair's
    // full total is that row plus this value while it holds the turn.
    const bool ticking = m_turnChair != -1 && m_turnAccountTick != 0;
    out.Put(424, ticking ? static_cast<int32_t>(Now() - m_turnAccountTick) : 0);
    out.Put(428, m_lastResultFlags);
    out.Put(432, AnyChairReady() ? 1 : 0);
    return 1;
}

int32_t CTableLogic::GetGameStateSize() const
{
    return 0;
}

// The buffer is cleared even though the answer is 0, so the caller never sends old bytes from it.
int32_t CTableLogic::FillGameState(uint8_t* buffer, size_t size, int32_t, bool)
{
    if (buffer != nullptr)
        std::memset(buffer, 0, size);
    return 0;
}

int32_t CTableLogic::GetStartInfoSize() const
{
    return 0;
}

int32_t CTableLogic::FillStartInfo(uint8_t* buffer, size_t size, int32_t, bool)
{
    if (buffer != nullptr)
        std::memset(buffer, 0, size);
    return 0;
}

int32_t CTableLogic::GetResultInfoSize() const
{
    return 560;
}

int32_t CTableLogic::GetExtraResultFlags1(const ResultHead&, int32_t)
{
    return 0;
}
int32_t CTableLogic::GetExtraResultFlags2(const ResultHead&, int32_t)
{
    return 0;
}

bool CTableLogic::IsIdle() const
{
    return (m_status & table::TS_PLAYING) == 0;
}

int32_t CTableLogic::CountTeams() const
{
    bool seen[table::kMaxChairs] = {};
    int32_t count = 0;
    // Each team number counts once and -1 is skipped: teams {0, 1, 0, 1} give 2.
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (m_teams[c] >= 0 && m_teams[c] < table::kMaxChairs && !seen[m_teams[c]])
        {
            seen[m_teams[c]] = true;
            ++count;
        }
    return count;
}

int32_t CTableLogic::CountTeamMembers(int32_t team) const
{
    if (team < 0 || team >= table::kMaxChairs)
        return 0;
    return static_cast<int32_t>(std::count(m_teams, m_teams + m_chairCount, team));
}

int32_t CTableLogic::CountOtherTeamMembers(int32_t team) const
{
    int32_t count = 0;
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (m_teams[c] != -1 && m_teams[c] != team)
            ++count;
    return count;
}

int32_t CTableLogic::FindNextByTeam(int32_t chair, int32_t team, bool sameTeam) const
{
    if (!InRange(chair))
        return -1;
    int32_t c = chair;
    // Starting at step 1 leaves out the chair itself, and m_chairCount - 1 steps visit each other
    // chair once.
    for (int32_t step = 1; step < m_chairCount; ++step)
    {
        c = GetNextChair(c);
        // One comparison serves both searches. A chair with team -1 passes as an opponent of any
        // real team.
        if ((m_teams[c] == team) == sameTeam)
            return c;
    }
    return -1;
}

int32_t CTableLogic::FindNextTeammate(int32_t chair, int32_t team) const
{
    return FindNextByTeam(chair, team, true);
}

int32_t CTableLogic::FindNextOpponent(int32_t chair, int32_t team) const
{
    return FindNextByTeam(chair, team, false);
}

int32_t CTableLogic::AssignTeams()
{
    // Every chair plays for itself here; an override can pair chairs by giving them the same
    // number.
    for (int32_t c = 0; c < m_chairCount; ++c)
        m_teams[c] = c;
    return m_chairCount;
}

int32_t CTableLogic::GetTeamCount(const ResultHead&, int32_t)
{
    return 0;
}

bool CTableLogic::IsSame(int32_t a, int32_t b) const
{
    return a == b;
}

int32_t CTableLogic::AdvanceRoundCount()
{
    // The counter was raised earlier in StartGame, so 1 means the first game since a full reset.
    // Later games keep the round count.
    if (m_gamesCounter == 1)
        m_roundCount = 1;
    return m_roundCount;
}

int32_t CTableLogic::GetRoundCount(const ResultHead&, int32_t)
{
    return m_roundCount;
}

int32_t CTableLogic::GetTurnChair() const
{
    return m_turnChair;
}

int32_t CTableLogic::SetTurnChair(int32_t chair)
{
    // An invalid chair changes nothing and the current holder is returned; -1 is accepted and
    // means nobody is on turn.
    if (chair != -1 && !InRange(chair))
        return m_turnChair;
    // Naming the holder again must not restart its clocks, or repeated calls would keep extending
    // its turn.
    if (chair == m_turnChair)
        return chair;
    const uint32_t now = Now();
    // The outgoing chair is charged before m_turnChair changes: a turn taken at tick 5000 and
    // passed on at 8200 adds 3200 to its total.
    if (m_turnChair != -1 && m_turnAccountTick != 0)
        m_perChair[1][m_turnChair] += static_cast<int32_t>(now - m_turnAccountTick);
    m_turnChair = chair;
    m_turnStartTick = now;
    m_turnAccountTick = now;
    return chair;
}

void CTableLogic::RestartTurnClock()
{
    // Only the start used by GetActingChair moves. The accounting tick stays, so time already used
    // is still charged to the chair.
    m_turnStartTick = Now();
}

int32_t CTableLogic::GetNextChair(int32_t chair) const
{
    if (!InRange(chair))
        return -1;
    // Play runs towards lower numbers: with 4 chairs, 2 is followed by 1 and 0 by 3. Adding
    // m_chairCount keeps the left side from going negative.
    return (chair + m_chairCount - 1) % m_chairCount;
}

int32_t CTableLogic::GetPrevChair(int32_t chair) const
{
    if (!InRange(chair))
        return -1;
    return (chair + 1) % m_chairCount;
}

int32_t CTableLogic::BeginFirstTurn()
{
    SetTurnChair(m_bankerChair);
    return m_turnChair;
}

int32_t CTableLogic::ChooseBanker()
{
    return RandomBelow(m_random, m_chairCount);
}

int32_t CTableLogic::ChooseNextBanker(const ResultHead&, int32_t)
{
    return RandomBelow(m_random, m_chairCount);
}

int32_t CTableLogic::GetEndKindOf(const ResultHead& record, int32_t) const
{
    return record.endKind;
}

int32_t CTableLogic::GetResultFlagsOf(const ResultHead& record, int32_t) const
{
    return record.resultFlags;
}

int32_t CTableLogic::SetStatusBits(int32_t bits)
{
    m_status |= bits;
    // The tick is renewed even if no bit changes, which is what TouchStatus relies on when it
    // passes 0.
    m_statusTick = Now();
    return m_status;
}

int32_t CTableLogic::ClearStatusBits(int32_t bits)
{
    m_status &= ~bits;
    m_statusTick = Now();
    return m_status;
}

void CTableLogic::SetStatus(int32_t value)
{
    m_status = value;
    m_statusTick = Now();
}

int32_t CTableLogic::MarkPlaying()
{
    return SetStatusBits(table::TS_PLAYING);
}
int32_t CTableLogic::TouchStatus()
{
    return SetStatusBits(0);
}
int32_t CTableLogic::SetFlag4096()
{
    return SetStatusBits(table::TS_FLAG_4096);
}
int32_t CTableLogic::ClearFlag4096()
{
    return ClearStatusBits(table::TS_FLAG_4096);
}

int32_t CTableLogic::FillResultExtra(ResultHead&, int32_t, int32_t, int32_t*)
{
    return 0;
}

int32_t CTableLogic::IsWinnerChair(const ResultHead& record, int32_t, int32_t chair) const
{
    if (!InRange(chair))
        return 0;
    // Winning is judged by team against the banker. With each chair its own team, banker 2 of 4
    // and end kind 4, chairs 0, 1 and 3 win.
    const bool bankerTeam = InRange(m_bankerChair) && m_teams[chair] == m_teams[m_bankerChair];
    // Bit 1 is tested first, so it decides if 4 or 8 is set as well. An end kind of 2 has no
    // winner here.
    if (record.endKind & 1)
        return bankerTeam ? 1 : 0;
    if (record.endKind & (4 | 8))
        return bankerTeam ? 0 : 1;
    return 0;
}

int32_t CTableLogic::CollectTrickPoints()
{
    return 1;
}
int32_t CTableLogic::Reserved57()
{
    return 1;
}

int32_t CTableLogic::IncrementChairCount(int32_t chair)
{
    // A cap of 0 or less refuses the first increment already, as counters start at 0.
    if (!InRange(chair) || m_chairCounters[chair] >= m_counterCap)
        return 0;
    ++m_chairCounters[chair];
    return 1;
}

int32_t CTableLogic::SetEndKindQuit(int32_t, bool forced)
{
    // Both values are bits that IsWinnerChair counts against the banker's team when they appear in
    // a record's end kind.
    m_endKind = forced ? 8 : 4;
    return m_endKind;
}

int32_t CTableLogic::SetEndKindNormal(int32_t)
{
    m_endKind = 2;
    return m_endKind;
}

bool CTableLogic::IsPlaying() const
{
    return (m_status & table::TS_PLAYING) != 0;
}

bool CTableLogic::IsChairInJoinGrace(int32_t chair, int32_t seconds) const
{
    // The grace applies only before the first game since a full reset, and only while reserved
    // word 2 is non-zero.
    if (!InRange(chair) || IsPlaying() || m_gamesCounter > 0 || m_reservedWords[2] == 0)
        return false;
    // A join tick of 0 means none was noted. With 30 seconds and a join at tick 1000, 30999 is
    // still inside and 31000 is not.
    return m_joinTicks[chair] != 0 &&
           static_cast<int64_t>(Now() - m_joinTicks[chair]) < int64_t{seconds} * 1000;
}

int32_t CTableLogic::GetActingChair(int32_t chair, int32_t seconds) const
{
    // Others may act for the holder once the limit has passed: with 20 seconds, 20000 ms still
    // returns the asking chair and 20001 ms returns the holder.
    if (chair != m_turnChair &&
        static_cast<int64_t>(Now() - m_turnStartTick) > int64_t{seconds} * 1000)
        return m_turnChair;
    return chair;
}

bool CTableLogic::HasFlag100000Chair() const
{
    if (m_options & table::OPT_FLAG100000_ALWAYS)
        return true;
    return AnyChairHas(m_chairFlags, m_chairCount, 0x100000);
}

bool CTableLogic::NotAllChairsFlag4() const
{
    return !AllChairsHave4(m_chairFlags, m_chairCount);
}
bool CTableLogic::AnyChairFlag1024() const
{
    return AnyChairHas(m_chairFlags, m_chairCount, 0x400);
}
bool CTableLogic::AnyChairFlag80000() const
{
    return AnyChairHas(m_chairFlags, m_chairCount, 0x80000);
}
bool CTableLogic::AnyChairFlag512() const
{
    return AnyChairHas(m_chairFlags, m_chairCount, 0x200);
}
bool CTableLogic::IsAnyChairReady() const
{
    return AnyChairHas(m_chairReady, m_chairCount, 1);
}
bool CTableLogic::AnyChairReady() const
{
    return IsAnyChairReady();
}
int32_t CTableLogic::Reserved96()
{
    return 1;
}

bool CTableLogic::IsInStartGrace(int32_t seconds) const
{
    // Passing 0 seconds switches the grace off.
    return seconds != 0 && static_cast<int64_t>(Now() - m_gameStartTick) < int64_t{seconds} * 1000;
}

bool CTableLogic::LoadHead(const uint8_t* record, size_t size, ResultHead& head)
{
    if (record == nullptr)
        return false;
    // A record shorter than the head is accepted: the missing tail reads as 0. Copying bytes also
    // avoids any demand on the alignment of the buffer.
    std::memset(&head, 0, sizeof(head));
    std::memcpy(&head, record, std::min(size, sizeof(head)));
    return true;
}

void CTableLogic::StoreHead(const ResultHead& head, uint8_t* record, size_t size)
{
    // At most size bytes are written, and whatever follows the head stays untouched. The record
    // must not be null.
    std::memcpy(record, &head, std::min(size, sizeof(head)));
}
