/*
 * Settles a finished game: it works out score, deposit, fee and level changes, writes them to the
 * seated users and fills the records that report them. SettleGame drives the path: FillResultInfo
 * computes the result head in the caller's buffer, the outcome is applied or blanked, and level
 * titles and the next stake are added before the head is stored again. PrepareResultRecords and
 * AddResultTotals then work from the finished head and the per-chair entries. Later steps read
 * what earlier ones wrote, so the order matters. Sums and products are widened to 64 bits before
 * Clamp32 brings them back to 32.
 */
#include "rules/table_logic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using table::Clamp32;

// Returns 0 when startTick is 0, which stands for no start time. A span above the cap counts as 0
// seconds, not as the cap. With a cap of 60000, 125000 ticks give 125 seconds and 2 minutes.
int32_t GetElapsedSeconds(uint32_t now, uint32_t startTick, int32_t& seconds, int32_t& minutes,
                          int32_t cap)
{
    if (startTick == 0)
    {
        seconds = 0;
        minutes = 0;
        return 0;
    }
    // Unsigned subtraction survives the tick counter wrapping: start 4294967000 and now 704 give
    // 1000 ticks, one second.
    uint32_t elapsed = (now - startTick) / 1000;
    if (elapsed > static_cast<uint32_t>(cap))
        elapsed = 0;
    seconds = static_cast<int32_t>(elapsed);
    minutes = seconds / 60;
    return 1;
}

// Searches from the top, so the first threshold reached is the highest one; this needs the table
// to rise with the index. The unit scales each threshold. Scores of zero or less, or below the
// lowest threshold, give level 0.
int32_t GetLevelIndex(int32_t score, int32_t unit)
{
    if (score <= 0)
        return 0;
    for (int i = 19; i >= 0; --i)
        if (int64_t{score} >= int64_t{unit} * table::kLevelThresholds[i])
            return i;
    return 0;
}

// Counts halvings down to 1: 25, 12, 6, 3, 1 gives 4. Values of 1 or less give 0.
int32_t FloorLog2(int32_t n)
{
    int32_t halvings = 0;
    while (n > 1)
    {
        n /= 2;
        ++halvings;
    }
    return halvings;
}

// A shift of 31 would not fit a signed 32-bit value, so exponents outside 0 to 30 give 0.
int32_t PowerOfTwo(int32_t n)
{
    return n >= 0 && n < 31 ? int32_t{1} << n : 0;
}

// The poorest chair sets the stake. With a smallest deposit of 2500 and step 20, k is 25, its
// power of two is 16, and the factor is 20 / 10 + 1 = 3, giving 48. Deposits below 100 count as
// 100.
int32_t StakeFromMinDeposit(const int32_t* deposits, int32_t step, int32_t n)
{
    if (n <= 0)
        return 0;
    const int32_t smallest = *std::min_element(deposits, deposits + n);
    const int32_t k = std::max(smallest, 100) / 100;
    return Clamp32(int64_t{PowerOfTwo(FloorLog2(k))} * (step / 10 + 1));
}

int32_t LevelValueOfMin(const int32_t* values, int32_t, int32_t n, int32_t unit)
{
    // min_element on an empty range has nothing to dereference, hence the early return.
    if (n <= 0)
        return table::kLevelValues[0];
    return table::kLevelValues[GetLevelIndex(*std::min_element(values, values + n), unit)];
}

// Leaves out untouched when the level has no title, so text already there survives;
// LookupLevelTitle blanks it instead.
int32_t LookupLevelTitleExists(const LevelTitleMap& titleMap, int32_t level, char* out, size_t size)
{
    const auto found = titleMap.find(level);
    if (found == titleMap.end())
        return 0;
    if (out != nullptr && size > 0)
    {
        // Copies at most 15 characters and keeps room for the terminator: a size of 4 leaves 3
        // characters.
        const size_t length = strnlen(found->second.title, std::min<size_t>(15, size - 1));
        std::memcpy(out, found->second.title, length);
        out[length] = '\0';
    }
    return 1;
}

int32_t LookupLevelTitle(const LevelTitleMap& titleMap, int32_t level, char* out, size_t size)
{
    if (LookupLevelTitleExists(titleMap, level, out, size) != 0)
        return 1;
    if (out != nullptr && size > 0)
        out[0] = '\0';
    return 0;
}

// Score changes, deposit changes, fees and resultFlags are added to what the record already holds,
// so it must start with those words at zero unless an opening amount is wanted. Running it twice
// on one record would count the game twice.
int32_t CTableLogic::FillBaseResult(ResultHead& record, int32_t arg, int32_t chair)
{
    const int n = m_chairCount;
    record.endKind = m_endKind;
    record.chairCount = n;
    record.gamesCounter = m_gamesCounter;
    record.bankerChair = m_bankerChair;
    std::copy(m_teams, m_teams + table::kMaxChairs, record.teams);
    std::copy(m_chairPoints, m_chairPoints + table::kMaxChairs, record.chairPoints);
    std::copy(m_multipliers, m_multipliers + table::kMaxChairs, record.multipliers);
    record.baseScore = m_baseScore;
    record.stake = m_stake;
    for (int c = 0; c < n; ++c)
    {
        record.scoreBefore[c] = UserWord(c, &UserRecord::score);
        record.depositBefore[c] = UserWord(c, &UserRecord::deposit);
        record.baseParts[c] = Clamp32(int64_t{m_baseScore} * m_multipliers[c]);
        record.stakeParts[c] = Clamp32(int64_t{m_stake} * m_multipliers[c]);
    }
    AddTotals(record.baseParts, record.stakeParts, record.scoreChange, record.depositChange);
    FillResultExtra(record, arg, chair, record.extra);
    record.winner = IsWinnerChair(record, arg, chair);
    CalcScores(record, arg, record.scoreChange, record.depositChange);
    // Losses are limited first so that fees are taken from winnings that can be paid; the balance
    // check comes last because it needs both the changes and the fees.
    if (DepositMode() && m_stake != 0)
    {
        ClampLosses(record.depositBefore, record.depositChange);
        const int32_t feeTotal = DeductFee(record.depositChange, record.fee);
        CheckBalance(record.depositChange, record.fee, feeTotal);
    }
    // Must follow CalcScores, which receives the score changes and may alter them.
    CalcLevels(record.scoreBefore, record.scoreChange, record.levelAfter);
    record.resultFlags |= GetExtraResultFlags1(record, arg) | GetExtraResultFlags2(record, arg);
    return 1;
}

int32_t CTableLogic::FillResultInfo(uint8_t* record, size_t size, int32_t arg, int32_t chair)
{
    if (record == nullptr || size < static_cast<size_t>(GetResultInfoSize()))
        return 0;
    ResultHead head;
    // The existing head is loaded first because FillBaseResult adds to some of its words.
    LoadHead(record, size, head);
    FillBaseResult(head, arg, chair);
    StoreHead(head, record, size);
    return 1;
}

// A positive request is used as it is. Otherwise the lowest score at the table picks the value,
// and an empty chair counts as score 0.
int32_t CTableLogic::CalcBaseScore(int32_t requested)
{
    if (requested > 0)
        return requested;
    int32_t scores[table::kMaxChairs] = {};
    for (int32_t c = 0; c < m_chairCount; ++c)
        scores[c] = UserWord(c, &UserRecord::score);
    return GetBaseFromLevels(scores, 0);
}

int32_t CTableLogic::CalcStake(int32_t stakeBase)
{
    int32_t deposits[table::kMaxChairs] = {};
    for (int32_t c = 0; c < m_chairCount; ++c)
        deposits[c] = UserWord(c, &UserRecord::deposit);
    // A step of 0 makes the factor in StakeFromMinDeposit 1, leaving only the power of two.
    const int32_t step = AllChairsHave2(m_chairFlags, m_chairCount) ? 0 : m_stakeStep;
    int32_t stake = Clamp32(int64_t{stakeBase} * GetStakeFromDeposits(deposits, step));
    const int32_t feeMode = m_params[6];
    const int32_t cap = m_params[8];
    // The cap counts only in fee modes 0 and 1, and a cap of 0 means no limit. A stake of 80 with
    // a cap of 50 becomes 50.
    if ((feeMode == 0 || feeMode == 1) && cap != 0 && cap < stake)
        stake = cap;
    return stake;
}

int32_t CTableLogic::GetLevel(int32_t score, int32_t unit)
{
    return GetLevelIndex(score, unit);
}

void CTableLogic::CalcLevels(const int32_t* scores, const int32_t* changes, int32_t* out)
{
    for (int32_t c = 0; c < m_chairCount; ++c)
        out[c] = GetLevel(Clamp32(int64_t{scores[c]} + changes[c]), m_levelUnit);
}

int32_t CTableLogic::GetBaseFromLevels(const int32_t* values, int32_t arg)
{
    return LevelValueOfMin(values, arg, m_chairCount, m_levelUnit);
}

int32_t CTableLogic::GetStakeFromDeposits(const int32_t* deposits, int32_t step)
{
    return StakeFromMinDeposit(deposits, step, m_chairCount);
}

// Titles are looked up from levelAfter, so that row must be final by now. A level without a title
// leaves the record's text as it was.
void CTableLogic::FillLevelTitles(ResultHead& record, int32_t, const LevelTitleMap& titleMap)
{
    if (IsAnyChairReady())
        return;
    for (int32_t c = 0; c < m_chairCount; ++c)
        LookupLevelTitleExists(titleMap, record.levelAfter[c], record.levelTitles[c],
                               records::kTitleBytes);
}

void CTableLogic::SetResultStake(ResultHead& record, int32_t, int32_t)
{
    record.nextStake = CalcStake(m_params[0]);
}

int32_t CTableLogic::Sum(const int32_t* values) const
{
    return SumInts(values, m_chairCount);
}

// Cuts each loss to a limit and takes the shortfall from the winners in proportion to their
// winnings. With deposits 100, 900, 900 and changes -200, 100, 100, the limit is 100, the
// shortfall is 100 of 200 won, each winner gives 50, and the result is -100, 50, 50.
int32_t CTableLogic::ClampLosses(const int32_t* deposits, int32_t* changes)
{
    const int n = m_chairCount;
    int32_t incoming[table::kMaxChairs] = {};
    // Shares are measured against the original winnings, because changes shrinks as each loser is
    // handled.
    std::copy(changes, changes + n, incoming);
    int64_t winnings = 0;
    for (int c = 0; c < n; ++c)
        if (incoming[c] > 0)
            winnings += incoming[c];
    const int32_t smallest = *std::min_element(deposits, deposits + n);
    for (int c = 0; c < n; ++c)
    {
        // With the option set, a loser is limited by their own deposit; otherwise by the smallest
        // deposit at the table.
        const int32_t limit = (m_options & table::OPT_OWN_DEPOSIT_LIMIT) ? deposits[c] : smallest;
        if (changes[c] >= 0 || int64_t{changes[c]} >= -int64_t{limit})
            continue;
        const int64_t shortfall = -(int64_t{changes[c]} + limit);
        changes[c] = Clamp32(-int64_t{limit});
        for (int w = 0; w < n; ++w)
        {
            // Also keeps the division below from running when nobody won and winnings is 0.
            if (incoming[w] <= 0)
                continue;
            // Rounding up keeps the winners from receiving more than the losers pay, which
            // CheckBalance would void. A shortfall of 100 over three equal winners takes 34 from
            // each, 102 in all.
            const double give = std::ceil(static_cast<double>(shortfall) /
                                          static_cast<double>(winnings) * incoming[w]);
            const double left = static_cast<double>(changes[w]) - give;
            changes[w] = left < 0 ? 0 : static_cast<int32_t>(left);
        }
    }
    return Sum(changes);
}

// Moves fees out of changes into fees and returns the total. Mode 6 charges winners by amount won,
// mode 1 charges a fixed sum per chair, and other modes take nothing.
int32_t CTableLogic::DeductFee(int32_t* changes, int32_t* fees)
{
    const int n = m_chairCount;
    const int32_t mode = m_params[6];
    const int64_t unit = m_params[2];
    int64_t total = 0;
    if (mode == 6)
    {
        for (int c = 0; c < n; ++c)
        {
            const int32_t won = changes[c];
            if (won <= 0)
                continue;
            // Counts whole hundreds won. With unit 1, winning 10000 costs 100; winning 50000 gives
            // a rate of 2.5 rounded up to 3, times 500 hundreds, so 1500.
            const int64_t k = won / 100;
            int64_t fee = 0;
            if (won <= 100)
                fee = 0;
            else if (won <= 10000)
                fee = unit * k;
            else if (won <= 100000)
                fee = static_cast<int64_t>(std::ceil(won * 0.00005)) * unit * k;
            else
                fee = 5 * unit * k;
            // The cap is per hundred won: at unit 2, winning 50000 would cost 3000 but is held to
            // 5 x 500 = 2500.
            fee = std::min<int64_t>(fee, int64_t{GetFeeCap()} * k);
            changes[c] = Clamp32(changes[c] - fee);
            fees[c] = Clamp32(fees[c] + fee);
            total += fee;
        }
    }
    else if (mode == 1)
    {
        const int64_t fixed = m_params[7];
        int64_t shortfall = 0;
        for (int c = 0; c < n; ++c)
        {
            // What the chair will own after this game. With a deposit of 100, a change of -95 and
            // a fixed fee of 10, it pays 5 and the other 5 goes to the shortfall.
            const int64_t afford = int64_t{changes[c]} + UserWord(c, &UserRecord::deposit);
            // a chair that cannot pay gives nothing rather than a negative fee
            const int64_t paid = std::max<int64_t>(0, std::min(afford, fixed));
            shortfall += fixed - paid;
            changes[c] = Clamp32(changes[c] - paid);
            fees[c] = Clamp32(fees[c] + paid);
            total += paid;
        }
        // The remaining winners cover the shortfall in chair order, none going below a change of
        // 0. Whatever they cannot cover stays uncollected and is not in total.
        for (int c = 0; c < n && shortfall > 0; ++c)
        {
            if (changes[c] <= 0)
                continue;
            const int64_t give = std::min<int64_t>(changes[c], shortfall);
            changes[c] = Clamp32(changes[c] - give);
            fees[c] = Clamp32(fees[c] + give);
            total += give;
            shortfall -= give;
        }
    }
    return Clamp32(total);
}

int32_t CTableLogic::GetFeeCap() const
{
    return 5;
}

// Payouts plus fees may not exceed what the losers put in. Changes of -100, 60 and 50 without a
// fee sum to 10, so all changes and fees are zeroed; -100 and 90 with a fee of 10 sum to 0 and
// stand.
int32_t CTableLogic::CheckBalance(int32_t* changes, int32_t* fees, int32_t feeTotal)
{
    if (int64_t{feeTotal} + Sum(changes) <= 0)
        return 1;
    std::fill(changes, changes + m_chairCount, 0);
    std::fill(fees, fees + m_chairCount, 0);
    return 0;
}

// Sets each value from the recorded amount before the game plus the change, so applying the same
// record twice gives the same result. Any update made to the user's score since the record was
// filled is overwritten.
void CTableLogic::ApplyResult(const ResultHead& record, int32_t)
{
    for (int32_t c = 0; c < m_chairCount; ++c)
    {
        UserRecord* user = m_chairPlayers[c];
        if (user == nullptr)
            continue;
        user->score = Clamp32(int64_t{record.scoreBefore[c]} + record.scoreChange[c]);
        user->level = record.levelAfter[c];
        if (DepositMode() && m_stake != 0)
            user->deposit = std::max<int32_t>(
                0, Clamp32(int64_t{record.depositBefore[c]} + record.depositChange[c]));
    }
}

// Blanks the outcome in the record and leaves the users alone; levelAfter goes back to the level
// each user has now.
void CTableLogic::ApplyResultWithoutScore(ResultHead& record, int32_t)
{
    for (int32_t c = 0; c < m_chairCount; ++c)
    {
        record.scoreChange[c] = 0;
        record.depositChange[c] = 0;
        record.levelAfter[c] = UserWord(c, &UserRecord::level);
    }
}

// The caller provides at least m_chairCount entries. An empty chair still gets one, with user id
// 0.
void CTableLogic::FillChairResults(const ResultHead& record, int32_t, ChairResultRecord* entries)
{
    int32_t seconds = 0;
    int32_t minutes = 0;
    GetElapsed(seconds, minutes);
    for (int32_t c = 0; c < m_chairCount; ++c)
    {
        ChairResultRecord& entry = entries[c];
        entry.userId = UserWord(c, &UserRecord::userId);
        entry.tableNo = m_tableNo;
        entry.stakeStep = m_stakeStep;
        entry.chair = c;
        entry.baseScore = record.baseScore;
        entry.stake = record.stake;
        entry.scoreBefore = record.scoreBefore[c];
        entry.depositBefore = record.depositBefore[c];
        entry.minutesPlayed = minutes;
        entry.secondsPlayed = seconds;
        entry.one = 1;
        entry.zero = 0;
        // Exactly one of win, loss and draw is 1, judged by the score change and not by the
        // deposit.
        entry.win = record.scoreChange[c] > 0 ? 1 : 0;
        entry.loss = record.scoreChange[c] < 0 ? 1 : 0;
        entry.draw = record.scoreChange[c] == 0 ? 1 : 0;
        entry.scoreChange = record.scoreChange[c];
        entry.depositChange = record.depositChange[c];
        entry.levelAfter = record.levelAfter[c];
        std::memcpy(entry.levelTitle, record.levelTitles[c], sizeof(entry.levelTitle));
        entry.fee = record.fee[c];
    }
}

// A missing cap is stored back into m_params, so the default of 60000 seconds stays in force for
// later calls.
int32_t CTableLogic::GetElapsed(int32_t& seconds, int32_t& minutes)
{
    if (m_params[9] <= 0)
        m_params[9] = 60000;
    return GetElapsedSeconds(Now(), m_gameStartTick, seconds, minutes, m_params[9]);
}

int32_t CTableLogic::CalcScores(ResultHead&, int32_t, int32_t*, int32_t*)
{
    return 0;
}

// Adds to the totals rather than replacing them; deposits move only in deposit mode with a nonzero
// stake.
int32_t CTableLogic::AddTotals(const int32_t* baseParts, const int32_t* stakeParts,
                               int32_t* scoreChanges, int32_t* depositChanges)
{
    const bool stakes = DepositMode() && m_stake != 0;
    for (int32_t c = 0; c < m_chairCount; ++c)
    {
        scoreChanges[c] = Clamp32(int64_t{scoreChanges[c]} + baseParts[c]);
        if (stakes)
            depositChanges[c] = Clamp32(int64_t{depositChanges[c]} + stakeParts[c]);
    }
    return 0;
}

// Equal chairs get the negated amount, tested before the range check. Two different chairs give 1
// across teams and 0 within one.
int32_t CTableLogic::GetScoreSign(int32_t a, int32_t b, int32_t amount)
{
    if (a == b)
        return Negate(amount);
    if (!InRange(a) || !InRange(b))
        return 0;
    return m_teams[a] != m_teams[b] ? 1 : 0;
}

int32_t CTableLogic::Negate(int32_t value) const
{
    // Widened first, since the lowest 32-bit value has no positive counterpart.
    return Clamp32(-int64_t{value});
}

// A loss is a negative amount. With stake 50, amount -4 and deposit 150, -200 is held to -150; a
// maximum loss of 100 brings it to -100, and a fee rate of 5 then sets fee to 5.
int32_t CTableLogic::LimitLoss(int32_t chair, int32_t amount, int32_t& fee)
{
    int64_t loss = int64_t{amount} * m_stake;
    const int64_t deposit = UserWord(chair, &UserRecord::deposit);
    if (deposit < -loss)
        loss = -deposit;
    const int64_t maxLoss = m_params[3];
    if (maxLoss != 0 && maxLoss < -loss)
        loss = -maxLoss;
    fee = Clamp32(loss * m_params[4] / -100);
    return Clamp32(loss);
}

int32_t CTableLogic::SplitAmount(int32_t chair, int32_t payer, int32_t amount)
{
    if (chair == payer || !InRange(chair) || !InRange(payer))
        return 0;
    const int32_t team = m_teams[payer];
    const int32_t n = CountOtherTeamMembers(team);
    if (n == 0)
        return 0;
    // Splitting 10 three ways gives 3 each, and the chair FindNextOpponent picks takes 4. Division
    // truncates toward zero, so -10 splits into -3, -3 and -4.
    const int32_t share = amount / n;
    const int32_t remainder = amount % n;
    if (remainder != 0 && chair == FindNextOpponent(payer, team))
        return share + remainder;
    return share;
}

// All chairs are checked before anything is written, so a return of 0 leaves out unchanged.
int32_t CTableLogic::FillPlayerRecords(PlayerListRecord& out, const LevelTitleMap& titleMap)
{
    for (int32_t c = 0; c < m_chairCount; ++c)
        if ((m_perChair[5][c] & 1) == 0)
            return 0;
    out.chairCount = m_chairCount;
    for (int32_t c = 0; c < m_chairCount; ++c)
    {
        PlayerListEntry& entry = out.chairs[c];
        entry.userId = UserWord(c, &UserRecord::userId);
        entry.chair = c;
        entry.score = UserWord(c, &UserRecord::score);
        entry.deposit = UserWord(c, &UserRecord::deposit);
        entry.level = UserWord(c, &UserRecord::level);
        LookupLevelTitle(titleMap, entry.level, entry.levelTitle, sizeof(entry.levelTitle));
    }
    return 1;
}

// Needs both the option and a nonzero cap; one chair reaching it is enough. The change compared is
// the one in the record, after any fees.
bool CTableLogic::ReachedWinCap(const ResultHead& record, int32_t) const
{
    const int32_t cap = m_params[5];
    if ((m_options & table::OPT_WIN_CAP) == 0 || cap == 0)
        return false;
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (record.depositChange[c] >= cap)
            return true;
    return false;
}

int32_t CTableLogic::SettleGame(uint8_t* record, size_t size, int32_t arg, int32_t chair,
                                bool withoutScore, const LevelTitleMap& titleMap)
{
    if (FillResultInfo(record, size, arg, chair) == 0)
        return 0;
    ResultHead head;
    LoadHead(record, size, head);
    if (withoutScore)
        ApplyResultWithoutScore(head, arg);
    else
        ApplyResult(head, arg);
    // Comes after the outcome is applied or blanked, because blanking rewrites levelAfter.
    FillLevelTitles(head, arg, titleMap);
    // CalcStake reads the users' deposits, so it has to run after ApplyResult to reflect this
    // game.
    SetResultStake(head, arg, chair);
    StoreHead(head, record, size);
    return 1;
}

// Bits are added to summary.flags, so the caller sets its starting value; both conditions together
// add 3.
int32_t CTableLogic::PrepareResultRecords(const ResultHead& record, int32_t arg, int32_t,
                                          int32_t value, GameResultSummary& summary,
                                          ChairResultRecord* entries)
{
    summary.chairCount = m_chairCount;
    summary.tableNo = m_tableNo;
    summary.value = value;
    if (NotAllChairsFlag4())
        summary.flags |= 1;
    if (ReachedWinCap(record, arg))
        summary.flags |= 2;
    FillChairResults(record, arg, entries);
    for (int32_t c = 0; c < m_chairCount; ++c)
        entries[c].value = value;
    return 1;
}

// Uses the entries FillChairResults made and adds on every call, so it should run once per game.
int32_t CTableLogic::AddResultTotals(const ChairResultRecord* entries)
{
    for (int32_t c = 0; c < m_chairCount; ++c)
        if (m_chairPlayers[c] != nullptr)
            m_chairPlayers[c]->minutesPlayed =
                Clamp32(int64_t{m_chairPlayers[c]->minutesPlayed} + entries[c].minutesPlayed);
    return 1;
}

int32_t CTableLogic::GetUserValue(int32_t userId) const
{
    const auto found = m_users.find(userId);
    // Also requires the record's own id to match its key, in case it was changed after insertion.
    if (found == m_users.end() || found->second->userId != userId)
        return 0;
    return found->second->value10;
}
