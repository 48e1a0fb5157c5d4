/*
 * Declares the state and the replaceable steps of a table, with the plain records it fills.
 * m_users owns the people, while chairs and looker-on lists only point at them, so a person must
 * leave those before the record is freed. Per-chair arrays have eight slots, of which the first
 * m_chairCount are in play. StartGame and EndGame fix the order of the virtual steps, and derived
 * levels change single steps by overriding them. State falls into two groups: what a partial Reset
 * clears after each game, and what lasts until a full one.
 */
#pragma once
// Level 1 of the table-rules chain: chairs, players and lookers-on, teams, the turn and its
// clock, the status word, the start checks, the table record and the settlement of a game.
#include "rules/table_env.h"
#include "rules/table_records.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

// A seated player or a looker-on, created by the table's owner.
struct UserRecord
{
    // Lets the owner store a derived record, which m_users then destroys correctly through the
    // base pointer.
    virtual ~UserRecord() = default;
    int32_t userId = 0;
    int32_t word2 = 0;
    int32_t word3 = 0;
    int32_t lookerOn = 0; // 0 = player
    // Must lie within p12..p13 for StartGame to accept the chair.
    int32_t score = 0;
    // Compared with p2 at the start, but only in deposit mode and without OPT_NO_DEPOSIT_CHECK.
    int32_t deposit = 0;
    int32_t level = 0;
    int32_t minutesPlayed = 0;
    int32_t value9 = 0;  // seeds the shuffle with value10
    int32_t value10 = 0; // also what GetUserValue answers
};

struct LevelTitleRecord
{
    int32_t word;
    // Holds up to 32 bytes, while the title fields of the result and player records have 16, so a
    // long title cannot fit there whole.
    char title[32];
};
static_assert(sizeof(LevelTitleRecord) == 36);
using LevelTitleMap = std::unordered_map<int32_t, LevelTitleRecord>;

// One chair's share of a finished game, laid out in 4-byte words, with score and deposit kept both
// as earlier values and as changes.
struct ChairResultRecord
{
    int32_t userId;
    int32_t tableNo;
    int32_t stakeStep;
    int32_t chair;
    int32_t value;
    int32_t baseScore;
    int32_t stake;
    int32_t scoreBefore;
    int32_t depositBefore;
    int32_t minutesPlayed;
    int32_t secondsPlayed;
    int32_t one;
    int32_t zero;
    int32_t win;
    int32_t loss;
    int32_t draw;
    int32_t scoreChange;
    int32_t depositChange;
    int32_t levelAfter;
    char levelTitle[16];
    int32_t fee;
    int32_t unused[5];
};
// Guards the layout: 19 words up to levelAfter, 4 for the title, 1 for the fee and 5 unused make
// 29.
static_assert(sizeof(ChairResultRecord) == 29 * 4);

struct GameResultSummary
{
    int32_t chairCount;
    int32_t tableNo;
    int32_t value;
    int32_t unused;
    int32_t flags;
};

// One chair in a player list: 4 unused words, 5 values and 4 words of title, 52 bytes in all.
struct PlayerListEntry
{
    int32_t unused[4];
    int32_t userId;
    int32_t chair;
    int32_t score;
    int32_t deposit;
    int32_t level;
    char levelTitle[16];
};
static_assert(sizeof(PlayerListEntry) == 13 * 4);

struct PlayerListRecord
{
    int32_t chairCount;
    // Eight entries are always present, whatever chairCount says. The literal must change together
    // with table::kMaxChairs.
    PlayerListEntry chairs[8];
};

namespace table
{
// Also built into the fixed offsets of FillTableInfo, so another value means a new record layout
// and a new size.
constexpr int kMaxChairs = 8;
// Parameter pN is stored at index N - 1 of m_params.
constexpr int kParams = 13;

// Start errors are negative, so they cannot be mistaken for the 1 that StartGame returns on
// success.
constexpr int32_t ERR_CHAIR_EMPTY = -10010;
constexpr int32_t ERR_DEPOSIT_LOW = -10001;
constexpr int32_t ERR_SCORE_LOW = -10100;
constexpr int32_t ERR_SCORE_HIGH = -10200;

// Separate bits of m_status that can be set together. IsPlaying and IsIdle look at TS_PLAYING
// alone.
constexpr int32_t TS_PLAYING = 0x1;
constexpr int32_t TS_BIDDING = 0x2;
constexpr int32_t TS_WAITING_THROW = 0x100;
constexpr int32_t TS_HAND_ON_TABLE = 0x200;
constexpr int32_t TS_FLAG_4096 = 0x1000;
constexpr int32_t TS_WAITING_DEALOK = 0x40000;

// Skips both the deposit check and the call of CalcStake in StartGame, though the table still
// records that all chairs carry flag 4.
constexpr int32_t OPT_NO_DEPOSIT_CHECK = 0x400000;
// Makes HasFlag100000Chair answer true without looking at the chairs.
constexpr int32_t OPT_FLAG100000_ALWAYS = 0x1000000;
constexpr int32_t OPT_WIN_CAP = 0x2000000;
constexpr int32_t OPT_OWN_DEPOSIT_LIMIT = 0x4000000;

// This table and the next both rise and have 20 entries; index 7, for example, holds 640 here and
// 14 there. Keep their lengths equal.
constexpr int32_t kLevelThresholds[20] = {0,     10,    30,    60,    100,   200,  400,
                                          640,   920,   1240,  2140,  4640,  7390, 10390,
                                          13640, 20640, 35640, 51640, 68640, 86640};
constexpr int32_t kLevelValues[20] = {1,  2,  3,  4,  5,  10,  12,  14,  16,  18,
                                      50, 55, 60, 65, 70, 150, 160, 170, 180, 190};

int32_t Clamp32(int64_t value);
} // namespace table

// Free functions of the chain; the random ones draw from the engine they are given.
int32_t RandomBelow(CTableRandom& random, int32_t n);
int32_t ThrowDicePair(CTableRandom& random, int32_t& first, int32_t& second);
int32_t MakePermutation(CTableRandom& random, int32_t* array, int32_t n);
bool AllChairsHave(const int32_t* words, int32_t n, int32_t mask);
bool AnyChairHas(const int32_t* words, int32_t n, int32_t mask);
bool AllChairsHave2(const int32_t* words, int32_t n);
bool AllChairsHave4(const int32_t* words, int32_t n);
bool AllChairsHave4000(const int32_t* words, int32_t n);
int32_t FillMinusOne(int32_t* list, int32_t n);
int32_t CountValid(const int32_t* list, int32_t n);
int32_t FirstValid(const int32_t* list, int32_t n);
int32_t SumInts(const int32_t* list, int32_t n);
int32_t HasNoDuplicates(const int32_t* list, int32_t n);
int32_t GetElapsedSeconds(uint32_t now, uint32_t startTick, int32_t& seconds, int32_t& minutes,
                          int32_t cap);
int32_t GetLevelIndex(int32_t score, int32_t unit);
int32_t FloorLog2(int32_t n);
int32_t PowerOfTwo(int32_t n);
int32_t StakeFromMinDeposit(const int32_t* deposits, int32_t step, int32_t n);
int32_t LevelValueOfMin(const int32_t* values, int32_t ignored, int32_t n, int32_t unit);
int32_t LookupLevelTitle(const LevelTitleMap& titleMap, int32_t level, char* out, size_t size);
int32_t LookupLevelTitleExists(const LevelTitleMap& titleMap, int32_t level, char* out,
                               size_t size);

class CTableLogic
{
public:
    // The clock and id source are kept as pointers and must outlive the table, whereas the seed is
    // read once, here.
    CTableLogic(int32_t tableNo, int32_t stakeStep, int32_t levelUnit, int32_t chairCount,
                int32_t options, int32_t reserved, int32_t counterCap,
                const TableServices& services = {});
    // A copy would hold chair pointers into the other table's m_users, so copying is ruled out.
    CTableLogic(const CTableLogic&) = delete;
    CTableLogic& operator=(const CTableLogic&) = delete;
    virtual ~CTableLogic();

    virtual void EmptyHook();
    // An override should call the base version, since a new game relies on the turn being -1 and
    // the status being clear.
    virtual void Reset(bool full);
    virtual void ResetAll();
    virtual int32_t RemoveUser(int32_t userId, int32_t chair);
    virtual int32_t RemoveLookerOn(int32_t userId, bool fromUserMap);
    virtual bool IsPlayer(int32_t userId) const;
    virtual bool IsLookerOn(int32_t userId) const;
    virtual bool IsValidChair(int32_t chair) const;
    virtual UserRecord* FindPlayer(int32_t userId) const;
    virtual UserRecord* FindLookerOn(int32_t userId) const;
    // An override must leave m_bankerChair on a valid chair; otherwise SetTurnChair rejects it in
    // BeginFirstTurn and nobody gets the turn.
    virtual void PrepareGame();
    virtual int32_t PrepareScores();
    virtual void ThrowDice();
    // Returns 1 when the game has started, else one of the ERR_ codes with the table unchanged.
    // badChair is written only on failure.
    virtual int32_t StartGame(int32_t& badChair, int32_t p1, int32_t p2, int32_t p3, int32_t p4,
                              int32_t p5, int32_t p6, int32_t p7, int32_t p8, int32_t p9,
                              int32_t p10, int32_t p11, int32_t p12, int32_t p13);
    virtual int32_t EndGame(const ResultHead& record, int32_t arg);
    virtual int32_t GetTableInfoSize() const;
    // The base version clears the whole buffer first, so an override that adds fields has to call
    // it before writing its own, from byte 444 on.
    virtual int32_t FillTableInfo(uint8_t* buffer, size_t size, int32_t chair, bool hideCards);
    // A size of 0 says this level has no such record; the matching fill then only clears the
    // buffer.
    virtual int32_t GetGameStateSize() const;
    virtual int32_t FillGameState(uint8_t* buffer, size_t size, int32_t chair, bool flag);
    virtual int32_t GetStartInfoSize() const;
    virtual int32_t FillStartInfo(uint8_t* buffer, size_t size, int32_t chair, bool flag);
    virtual int32_t GetResultInfoSize() const;
    virtual int32_t FillResultInfo(uint8_t* record, size_t size, int32_t arg, int32_t chair);
    virtual int32_t GetExtraResultFlags1(const ResultHead& record, int32_t arg);
    virtual int32_t GetExtraResultFlags2(const ResultHead& record, int32_t arg);
    virtual bool IsIdle() const;
    virtual int32_t CountTeams() const;
    virtual int32_t CountTeamMembers(int32_t team) const;
    virtual int32_t CountOtherTeamMembers(int32_t team) const;
    // With 4 chairs and teams {0, 1, 0, 1}, a search from chair 0 for team 0 visits 3 and then 2:
    // the next teammate is 2 and the next opponent 3.
    virtual int32_t FindNextTeammate(int32_t chair, int32_t team) const;
    virtual int32_t FindNextOpponent(int32_t chair, int32_t team) const;
    // Runs after BeginFirstTurn in StartGame, so the first turn cannot depend on the new teams.
    // Numbers outside 0..7 are not counted by CountTeams.
    virtual int32_t AssignTeams();
    virtual int32_t GetTeamCount(const ResultHead& record, int32_t arg);
    virtual bool IsSame(int32_t a, int32_t b) const;
    virtual int32_t AdvanceRoundCount();
    virtual int32_t GetRoundCount(const ResultHead& record, int32_t arg);
    virtual int32_t GetTurnChair() const;
    virtual int32_t SetTurnChair(int32_t chair);
    virtual void RestartTurnClock();
    virtual int32_t GetNextChair(int32_t chair) const;
    virtual int32_t GetPrevChair(int32_t chair) const;
    virtual int32_t BeginFirstTurn();
    virtual int32_t ChooseBanker();
    // Called while the finished game's state is still in place; the answer is stored as
    // m_bankerChair.
    virtual int32_t ChooseNextBanker(const ResultHead& record, int32_t arg);
    virtual int32_t GetEndKindOf(const ResultHead& record, int32_t arg) const;
    virtual int32_t GetResultFlagsOf(const ResultHead& record, int32_t arg) const;
    virtual int32_t SetStatusBits(int32_t bits);
    virtual int32_t ClearStatusBits(int32_t bits);
    virtual void SetStatus(int32_t value);
    virtual int32_t MarkPlaying();
    virtual int32_t TouchStatus();
    virtual int32_t SetFlag4096();
    virtual int32_t ClearFlag4096();
    virtual int32_t FillResultExtra(ResultHead& record, int32_t arg, int32_t chair, int32_t* block);
    virtual int32_t IsWinnerChair(const ResultHead& record, int32_t arg, int32_t chair) const;
    virtual int32_t CollectTrickPoints();
    virtual int32_t Reserved57();
    virtual int32_t IncrementChairCount(int32_t chair);
    virtual int32_t SetEndKindQuit(int32_t arg, bool forced);
    virtual int32_t SetEndKindNormal(int32_t arg);
    virtual int32_t CalcBaseScore(int32_t requested);
    virtual int32_t CalcStake(int32_t stakeBase);
    virtual int32_t GetLevel(int32_t score, int32_t unit);
    virtual void CalcLevels(const int32_t* scores, const int32_t* changes, int32_t* out);
    virtual int32_t GetBaseFromLevels(const int32_t* values, int32_t arg);
    virtual int32_t GetStakeFromDeposits(const int32_t* deposits, int32_t step);
    virtual void FillLevelTitles(ResultHead& record, int32_t arg, const LevelTitleMap& titleMap);
    virtual void SetResultStake(ResultHead& record, int32_t arg, int32_t chair);
    virtual int32_t Sum(const int32_t* values) const;
    virtual int32_t ClampLosses(const int32_t* deposits, int32_t* changes);
    virtual int32_t DeductFee(int32_t* changes, int32_t* fees);
    virtual int32_t GetFeeCap() const;
    virtual int32_t CheckBalance(int32_t* changes, int32_t* fees, int32_t feeTotal);
    virtual void ApplyResult(const ResultHead& record, int32_t arg);
    virtual void ApplyResultWithoutScore(ResultHead& record, int32_t arg);
    virtual void FillChairResults(const ResultHead& record, int32_t arg,
                                  ChairResultRecord* entries);
    virtual int32_t GetElapsed(int32_t& seconds, int32_t& minutes);
    virtual int32_t CalcScores(ResultHead& record, int32_t arg, int32_t* scoreChanges,
                               int32_t* depositChanges);
    virtual int32_t AddTotals(const int32_t* baseParts, const int32_t* stakeParts,
                              int32_t* scoreChanges, int32_t* depositChanges);
    virtual bool IsPlaying() const;
    virtual bool IsChairInJoinGrace(int32_t chair, int32_t seconds) const;
    virtual int32_t GetActingChair(int32_t chair, int32_t seconds) const;
    virtual int32_t GetScoreSign(int32_t a, int32_t b, int32_t amount);
    virtual int32_t Negate(int32_t value) const;
    virtual int32_t LimitLoss(int32_t chair, int32_t amount, int32_t& fee);
    virtual int32_t SplitAmount(int32_t chair, int32_t payer, int32_t amount);
    virtual int32_t FillPlayerRecords(PlayerListRecord& out, const LevelTitleMap& titleMap);
    virtual bool HasFlag100000Chair() const;
    virtual bool NotAllChairsFlag4() const;
    virtual bool ReachedWinCap(const ResultHead& record, int32_t arg) const;
    virtual bool AnyChairFlag1024() const;
    virtual bool AnyChairFlag80000() const;
    virtual bool AnyChairFlag512() const;
    virtual bool IsAnyChairReady() const;
    virtual bool AnyChairReady() const;
    virtual int32_t Reserved96();
    virtual int32_t SettleGame(uint8_t* record, size_t size, int32_t arg, int32_t chair,
                               bool withoutScore, const LevelTitleMap& titleMap);
    virtual int32_t PrepareResultRecords(const ResultHead& record, int32_t arg, int32_t unused,
                                         int32_t value, GameResultSummary& summary,
                                         ChairResultRecord* entries);
    virtual int32_t AddResultTotals(const ChairResultRecord* entries);
    virtual int32_t GetUserValue(int32_t userId) const;
    virtual bool IsInStartGrace(int32_t seconds) const;

    // What the owner uses to seat people (the chain itself adds nobody).
    UserRecord* InsertUser(std::unique_ptr<UserRecord> user);
    bool SeatPlayer(int32_t chair, int32_t userId);
    bool AddLookerOn(int32_t chair, int32_t userId);
    UserRecord* GetChairPlayer(int32_t chair) const;
    size_t CountUsers() const { return m_users.size(); }
    size_t CountLookersOn(int32_t chair) const;
    bool SetChairFlags(int32_t chair, int32_t flags);
    bool SetChairValue(int32_t chair, int32_t value);
    bool SetChairReady(int32_t chair, int32_t ready);
    bool SetChairMultiplier(int32_t chair, int32_t multiplier);
    bool SetJoinTick(int32_t chair, uint32_t tick);
    bool SetChairWord6(int32_t chair, int32_t word);
    void SetReservedWord(int index, int32_t value);
    // A plain std::mutex, so a thread that already holds it must not lock it again.
    std::mutex& GetLock() { return m_lock; }

    int32_t GetChairCount() const { return m_chairCount; }
    int32_t GetOptions() const { return m_options; }
    int32_t GetStatus() const { return m_status; }
    int32_t GetBankerChair() const { return m_bankerChair; }
    int32_t GetGamesCounter() const { return m_gamesCounter; }
    int32_t GetBaseScore() const { return m_baseScore; }
    int32_t GetStake() const { return m_stake; }
    int32_t GetEndKind() const { return m_endKind; }
    int32_t GetTeam(int32_t chair) const;
    int32_t GetChairPoints(int32_t chair) const;
    int32_t GetChairCounter(int32_t chair) const;
    int32_t GetTurnTimeTotal(int32_t chair) const;
    int32_t GetDie(int index) const;
    int32_t GetParam(int number) const; // p1..p13
    int32_t GetLastResultFlags() const { return m_lastResultFlags; }
    const std::string& GetGameId() const { return m_gameId; }
    // The index must be 0, 1 or 2, standing for flag bits 2, 4 and 0x4000; it is not checked here.
    bool GetAllChairsResult(int index) const { return m_allChairs[index] != 0; }

protected:
    // Subtract ticks as uint32_t so that a wrap does no harm: from 4294967000 to 704 is 1000 ms.
    uint32_t Now() const { return m_clock->GetTick(); }
    // Call this before using a chair as an index: m_chairCount is at most 8, so a chair that
    // passes fits every per-chair array.
    bool InRange(int32_t chair) const { return chair >= 0 && chair < m_chairCount; }
    // A snapshot taken by StartGame: flags changed during a game do not alter it, whereas
    // NotAllChairsFlag4 reads the live flags.
    bool DepositMode() const { return m_allChairs[1] != 0; }
    int32_t UserWord(int32_t chair, int32_t UserRecord::*word) const;
    // Walking GetNextChair from chair (excluded), the first chair whose team is, or is not, team.
    int32_t FindNextByTeam(int32_t chair, int32_t team, bool sameTeam) const;
    // Invalidates every pointer to this user that FindPlayer, FindLookerOn or a chair gave out
    // before.
    void DeleteUser(int32_t userId);
    static bool LoadHead(const uint8_t* record, size_t size, ResultHead& head);
    static void StoreHead(const ResultHead& head, uint8_t* record, size_t size);
    int32_t FillBaseResult(ResultHead& record, int32_t arg, int32_t chair);

    int32_t m_tableNo;
    std::mutex m_lock;
    int32_t m_stakeStep;
    int32_t m_levelUnit;
    // Always 1..8 after construction.
    int32_t m_chairCount;
    int32_t m_options;
    int32_t m_reserved;
    int32_t m_counterCap;
    // Sole owner of the records, keyed by user id, for players and lookers-on alike.
    std::unordered_map<int32_t, std::unique_ptr<UserRecord>> m_users;
    // One list per chair, keyed by user id; the pointers are not owned.
    std::unordered_map<int32_t, UserRecord*> m_lookersOn[table::kMaxChairs];
    // Null marks an empty chair, and one empty chair in play is enough to refuse a start.
    UserRecord* m_chairPlayers[table::kMaxChairs] = {};
    int32_t m_chairValues[table::kMaxChairs] = {};
    // Bit words tested by the AllChairs and AnyChair helpers, such as 0x200 in AnyChairFlag512.
    int32_t m_chairFlags[table::kMaxChairs] = {};
    // Only bit 1 is tested by IsAnyChairReady.
    int32_t m_chairReady[table::kMaxChairs] = {};
    // Holds 0 or 1 for each of three flag tests, fixed when a game starts.
    int32_t m_allChairs[3] = {};
    int32_t m_reservedWords[4] = {};
    int32_t m_params[table::kParams] = {};
    int32_t m_roundCount = 0;
    // Counts started games, not finished ones, and goes back to 0 only on a full reset.
    int32_t m_gamesCounter = 0;
    int32_t m_bankerChair = 0;
    // The constructor's full reset replaces these zeros with -1, so no chair has a team before the
    // first game.
    int32_t m_teams[table::kMaxChairs] = {};
    int32_t m_lastResultFlags = 0;
    // Ticks from the same clock as Now(), with 0 meaning that no join was noted.
    uint32_t m_joinTicks[table::kMaxChairs] = {};
    std::string m_gameId;
    int32_t m_dice[4] = {};
    int32_t m_status = 0;
    // Time of the last write to m_status, including writes that left its value the same.
    uint32_t m_statusTick = 0;
    int32_t m_turnChair = -1;
    // Start of the time limit in GetActingChair, which RestartTurnClock can move.
    uint32_t m_turnStartTick = 0;
    // Start of the time not yet charged to the holder; 0 means nothing is running.
    uint32_t m_turnAccountTick = 0;
    uint32_t m_gameStartTick = 0;
    // Row 1 sums each chair's turn time in milliseconds. Rows 1, 3, 4 and 5 go into the table
    // record, and all rows are cleared after each game.
    int32_t m_perChair[6][table::kMaxChairs] = {};
    int32_t m_baseScore = 0;
    int32_t m_stake = 0;
    // Stays 0 until a SetEndKind method stores 2, 4 or 8, and returns to 0 in either kind of
    // reset.
    int32_t m_endKind = 0;
    int32_t m_chairPoints[table::kMaxChairs] = {};
    int32_t m_multipliers[table::kMaxChairs] = {};
    int32_t m_chairCounters[table::kMaxChairs] = {};

    const CTableClock* m_clock;
    CTableIdSource* m_ids;
    // The one engine behind dice, bankers and default ids. It is seeded at construction and not by
    // Reset, so later games continue the same sequence.
    CTableRandom m_random;
};
