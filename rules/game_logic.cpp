/*
 * Runs this game's table by passing questions about cards, teams and levels to m_match while
 * keeping the turn, status bits and bids of the base levels in step with it. PrepareGame starts a
 * hand in m_match and copies its banker, teams and first chairs out; PlaceBid and EndBidding then
 * settle the banker and open play. A play is judged by CheckPlay, stored by RecordPlay and taken
 * from the hand by RemoveCards, and PassTurn empties the play list once the turn reaches the chair
 * of the latest play.
 */
#include "rules/game_logic.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kChairs = table::kGameChairs;
constexpr int kList = table::kHandList;
} // namespace

CardTableConfig MakeGameTableConfig()
{
    CardTableConfig config;
    config.deckSize = 108;
    config.copiesPerKind = 3;
    config.cardsPerChair = 20;
    config.keptAside = 0;
    config.kinds = 57;
    config.valuesPerShape = 14;
    config.valueKinds = 15;
    config.runTable = nullptr;
    config.turnLimit = 30;
    config.forcedMoveLimit = 4;
    config.delegatedTurnTime = 2;
    config.minimumBid = 3;
    config.maximumBid = 0;
    config.defaultBid = 0;
    return config;
}

CGameLogic::CGameLogic(const TableServices& services)
    : CGameLogic(-1, -1, 1, kChairs, 0, 0, 3, MakeGameTableConfig(), services)
{
}

CGameLogic::CGameLogic(int32_t tableNo, int32_t stakeStep, int32_t levelUnit, int32_t chairCount,
                       int32_t options, int32_t reserved, int32_t counterCap,
                       const CardTableConfig& config, const TableServices& services)
    : CSheddingLogic(tableNo, stakeStep, levelUnit, std::min(chairCount, kChairs), options,
                     reserved, counterCap, config, services)
{
    m_match.SetRandomSeed(static_cast<uint32_t>(m_random()));
    // The base constructors cannot dispatch to this override, so the members of this class get
    // their starting values here.
    CGameLogic::Reset(true);
}

CGameLogic::~CGameLogic()
{
    CGameLogic::Reset(true);
}

// A partial reset clears what belongs to one hand; match state, running totals, last changes and
// exit requests survive unless full is set. The base runs first so that the values set here stand.
void CGameLogic::Reset(bool full)
{
    CSheddingLogic::Reset(full);
    m_reservedGame[0] = -1;
    m_reservedGame[1] = -1;
    m_reservedGame[2] = 0;
    m_furtherTime = 10;
    m_bidTime = 15;
    m_fifthTime = 5;
    m_firstPlayCopy = 0;
    std::fill(std::begin(m_reservedSix), std::end(m_reservedSix), 0);
    m_shownChairs[0] = -1;
    m_shownChairs[1] = -1;
    std::fill(std::begin(m_resultText), std::end(m_resultText), '\0');
    std::fill(std::begin(m_startValues), std::end(m_startValues), 0);
    std::fill(std::begin(m_delegation), std::end(m_delegation), 0);
    std::fill(std::begin(m_offline), std::end(m_offline), 0);
    m_word = 0;
    m_handScored = false;
    std::fill(std::begin(m_handScores), std::end(m_handScores), 0);
    std::fill(std::begin(m_handDeposits), std::end(m_handDeposits), 0);
    if (full)
    {
        m_match.Reset();
        std::fill(std::begin(m_runningTotals), std::end(m_runningTotals), 0);
        std::fill(std::begin(m_lastChanges), std::end(m_lastChanges), 0);
        std::fill(std::begin(m_exitRequests), std::end(m_exitRequests), 0);
    }
}

void CGameLogic::PrepareGame()
{
    // StartHand must come first: the banker, teams and first chairs below are read back from the
    // match state afterwards.
    m_match.StartHand();
    m_handScored = false;
    m_bankerChair = ChooseBanker();
    for (int32_t c = 0; c < m_chairCount; ++c)
        m_teams[c] = m_match.GetChairs()[c].team;
    m_cutIndex = ChooseCutIndex();
    m_firstDealChair = ChooseFirstDealChair();
    m_firstPlayChair = ChooseFirstPlayChair();
#if defined(EDITION_TAZU)
    if (m_gamesCounter == 1)
        m_match.SetMatchDrawnChair(m_match.GetState().drawnChair & 0xFF);
#endif
}

// The start values are zeroed by a partial Reset too, so SetStartValue has to be called after a
// reset and before this.
int32_t CGameLogic::PrepareScores()
{
    std::copy(m_startValues, m_startValues + kChairs, m_chairPoints);
    return 1;
}

int32_t CGameLogic::EndGame(const ResultHead& record, int32_t arg)
{
    return CCardTableLogic::EndGame(record, arg);
}

int32_t CGameLogic::AssignTeams()
{
    return 1;
}
int32_t CGameLogic::GetTeamCount(const ResultHead&, int32_t)
{
    return 2;
}

int32_t CGameLogic::AdvanceRoundCount()
{
    if (m_gamesCounter == 1)
        ++m_roundCount;
    return m_roundCount;
}

// Banker, first dealer and first player are the same chair, levelChair, which PlaceBid rewrites
// when somebody has bid.
int32_t CGameLogic::ChooseBanker()
{
    return m_match.GetState().levelChair;
}
int32_t CGameLogic::ChooseFirstDealChair()
{
    return m_match.GetState().levelChair;
}
int32_t CGameLogic::ChooseFirstPlayChair()
{
    return m_match.GetState().levelChair;
}

int32_t CGameLogic::ChooseNextBanker(const ResultHead& record, int32_t)
{
    return record.firstFinisher;
}

int32_t CGameLogic::ChooseNextFirstDealChair(const ResultHead& record, int32_t)
{
    return record.firstFinisher;
}

int32_t CGameLogic::ChooseNextFirstPlayChair(const ResultHead& record, int32_t)
{
    return record.firstFinisher;
}

int32_t CGameLogic::MarkPlaying()
{
    return SetStatusBits(table::TS_PLAYING | table::TS_WAITING_DEALOK);
}

bool CGameLogic::InMatchBeforeEnd() const
{
    return m_match.GetState().matchRunning == 1 && m_match.GetState().newMatch == 0;
}

bool CGameLogic::IsPlaying() const
{
    return InMatchBeforeEnd() || (m_status & table::TS_PLAYING) != 0;
}

// Outside a match and a hand, the asked chair comes back until the given seconds have passed since
// m_statusTick; then the lowest chair without the bit of value 2 in m_perChair[5] is named. The
// 64-bit product keeps large values of seconds from overflowing.
int32_t CGameLogic::GetActingChair(int32_t chair, int32_t seconds) const
{
    if (InMatchBeforeEnd())
        return chair;
    if (m_status & table::TS_PLAYING)
        return CTableLogic::GetActingChair(chair, seconds);
    if (static_cast<int64_t>(Now() - m_statusTick) > int64_t{seconds} * 1000)
        for (int32_t c = 0; c < m_chairCount; ++c)
            if ((m_perChair[5][c] & 2) == 0)
                return c;
    return chair;
}

int32_t CGameLogic::TeamOf(int32_t chair) const
{
    return InRange(chair) ? m_match.GetChairs()[chair].team : -1;
}

// In a running match amount is ignored and the position i of chair a's level in levelList sets the
// figure. With i = 2 and a base score of 5, a chair against itself gives -(2 + 10) * 5 = -60, an
// opponent (2 + 2) * 5 = 20 and a teammate 0. A level not in the list also gives 0.
int32_t CGameLogic::GetScoreSign(int32_t a, int32_t b, int32_t amount)
{
    if (m_match.GetState().matchRunning != 1)
        return CTableLogic::GetScoreSign(a, b, amount);
    if (!InRange(a) || !InRange(b))
        return 0;
    const MatchState& state = m_match.GetState();
    const uint8_t level = m_match.GetChairs()[a].level;
    const auto found = std::find(state.levelList, state.levelList + 6, level);
    if (found == state.levelList + 6)
        return 0;
    const int64_t i = found - state.levelList;
    if (a == b)
        return table::Clamp32(-(i + 10) * m_baseScore);
    if (TeamOf(a) != TeamOf(b))
        return table::Clamp32((i + 2) * m_baseScore);
    return 0;
}

bool CGameLogic::IsInStartGrace(int32_t seconds) const
{
    return InMatchBeforeEnd() || CTableLogic::IsInStartGrace(seconds);
}

int32_t CGameLogic::FillChairCards(uint8_t* body, size_t size)
{
    constexpr size_t kChairAt = 12;
    constexpr size_t kCardsAt = 104;
    if (CSheddingLogic::FillChairCards(body, size) == 0)
        return 0;
    int32_t chair = 0;
    // The chair is read only after the base has accepted the body. Copying bytes avoids relying on
    // the alignment of a plain byte buffer.
    std::memcpy(&chair, body + kChairAt, 4);
    const int32_t first = InRange(chair) ? m_match.GetFirstCardOfChair(chair) : -1;
    std::memcpy(body + kCardsAt, &first, 4);
    return 1;
}

// The banker is team 0 and everyone else team 1. Both m_teams and the match are written because
// TeamOf reads the match copy; updating one alone would leave the two at odds.
int32_t CGameLogic::AssignBankerTeams()
{
    for (int32_t c = 0; c < m_chairCount; ++c)
    {
        const int32_t team = c == m_bankerChair ? 0 : 1;
        m_teams[c] = team;
        m_match.GetChairs()[c].team = static_cast<uint8_t>(team);
    }
    return 2;
}

// A chair sitting the hand out holds no cards as the turn walks count them, so that a pass
// never hands it the turn (AdvanceTurn skips it as well).
int32_t CGameLogic::HeldCardCount(int32_t chair)
{
    return InRange(chair) && !IsChairOut(chair) ? m_match.CountChairCards(chair) : 0;
}

void CGameLogic::Shuffle() {}
void CGameLogic::Deal() {}

int32_t CGameLogic::GetCardsPerChair() const
{
    // Rounds up so that leftover cards have room: 108 cards, none kept aside and five chairs give
    // 112 / 5 = 22. The chair count must not be zero.
    return (m_deckSize - m_keptAside + m_chairCount - 1) / m_chairCount;
}

int32_t CGameLogic::CheckDeal()
{
    int32_t counts[table::kMaxKinds] = {};
    for (const CardRecord& card : m_cards)
    {
        const int32_t kind = card.shape * m_valuesPerShape + card.value;
        if (ValidKind(kind))
            ++counts[kind];
    }
    for (const int32_t kind : {57, 58})
        if (kind < m_kinds && counts[kind] != 3)
            return 0;
    return 1;
}

int32_t CGameLogic::GetChairCards(int32_t chair, int32_t* out, int32_t n)
{
    if (out == nullptr || n <= 0)
        return 0;
    if (!InRange(chair))
    {
        FillMinusOne(out, n);
        return 0;
    }
    return m_match.GetChairCards(chair, out, n);
}

// Refuses the whole list if one deck card is not held or appears twice; entries that are no deck
// card are skipped, and an empty selection is refused. After a refusal out may hold the cards
// found so far, so use it only when this returns true.
bool CGameLogic::CollectHeldCards(int32_t chair, const int32_t* cards, int32_t* out) const
{
    FillMinusOne(out, kList);
    if (!InRange(chair) || cards == nullptr)
        return false;
    int32_t held[kCardCount];
    const int32_t heldCount = m_match.GetChairCards(chair, held, kCardCount);
    int32_t count = 0;
    for (int32_t i = 0; i < kList; ++i)
    {
        const int32_t id = cards[i];
        if (CardIndexFromId(id) < 0)
            continue; // no card of the deck
        if (std::find(held, held + heldCount, id) == held + heldCount ||
            std::find(out, out + count, id) != out + count)
            return false;
        out[count++] = id;
    }
    return count > 0;
}

// All or nothing: a single deck card not held means none is marked played, yet the removal tick is
// updated either way.
void CGameLogic::RemoveCards(int32_t chair, const int32_t* cards)
{
    int32_t held[kList];
    if (CollectHeldCards(chair, cards, held))
        m_match.MarkCardsPlayed(chair, held, kList);
    m_lastRemovalTick = Now();
}

int32_t CGameLogic::GetCardShape(int32_t cardId)
{
    return CardSuit(cardId);
}
int32_t CGameLogic::GetCardValue(int32_t cardId)
{
    return CardSuit(cardId);
}

bool CGameLogic::IsChairOut(int32_t chair)
{
    return InRange(chair) && m_match.GetDeclarationStates()[chair] == 3;
}

// Skips chairs that have no cards or sit the hand out. The walk is bounded by the chair count, and
// if it finds nobody the turn stays where it was.
int32_t CGameLogic::AdvanceTurn()
{
    if (!InRange(m_turnChair))
        return 1;
    int32_t c = m_turnChair;
    for (int32_t step = 0; step < m_chairCount; ++step)
    {
        c = GetNextChair(c);
        if (m_match.CountChairCards(c) > 0 && !IsChairOut(c))
        {
            SetTurnChair(c);
            break;
        }
    }
    return 1;
}

int32_t CGameLogic::SetLastHand(int32_t, const int32_t*, int32_t)
{
    return 1;
}

// Reads kList entries, so the array must be that long, with unused places negative. The sum is
// 64-bit and clamped only at the end.
int32_t CGameLogic::CountPoints(int32_t, const int32_t* cards, int32_t)
{
    if (cards == nullptr)
        return 0;
    int64_t points = 0;
    for (int32_t i = 0; i < kList; ++i)
        if (cards[i] >= 0)
            points += GetCardPoints(cards[i]);
    return table::Clamp32(points);
}

int32_t CGameLogic::GetCardPoints(int32_t)
{
    return 0;
}

// Starts at the chair before the turn chair and returns the first that has not passed. A pass is
// final, whereas a chair that bid may be asked again; -1 means nobody is left to ask.
int32_t CGameLogic::FindNextBidder() const
{
    auto passed = [this](int32_t chair)
    {
        for (int32_t b = 0; b < m_bidCount; ++b)
            if (m_bids[b].chair == chair && m_bids[b].pass != 0)
                return true;
        return false;
    };
    if (!InRange(m_turnChair))
        return -1;
    int32_t c = GetPrevChair(m_turnChair);
    for (int32_t step = 0; step < m_chairCount; ++step, c = GetPrevChair(c))
        if (!passed(c))
            return c;
    return -1;
}

int32_t CGameLogic::PlaceBid(const BidRequest& bid, int32_t& done)
{
    if (!IsAcceptableBid(bid))
        return 0;
    for (int32_t b = 0; b < m_bidCount; ++b)
        if (m_bids[b].chair == bid.chair && m_bids[b].pass != 0)
            return 0;
    AppendBid(bid);
    int32_t passes = 0;
    for (int32_t b = 0; b < m_bidCount; ++b)
        passes += m_bids[b].pass != 0 ? 1 : 0;
    const BidRecord& placed = m_bids[m_bidCount - 1];
    // At a table of four, three opening passes do not end the auction, since only three entries
    // exist; if the last chair then bids 1, there are four entries and three passes, so it closes.
    bool decided = (placed.pass == 0 && placed.value >= m_minimumBid) ||
                   (passes >= m_chairCount - 1 && m_bidCount >= m_chairCount) ||
                   m_bidCount == table::kMaxBids;
    if (!decided)
    {
        const int32_t next = FindNextBidder();
        if (next == -1)
            decided = true;
        else
        {
            SetTurnChair(next);
            return 1;
        }
    }
    done = 1;
    // Stands when nobody bid, in which case the banker stays as it was. Otherwise the newest entry
    // that is not a pass wins, and levelChair follows it so the chair choosers agree.
    m_bidValue = m_firstPlayCopy;
    for (int32_t b = m_bidCount - 1; b >= 0; --b)
        if (m_bids[b].pass == 0)
        {
            m_bidValue = m_bids[b].value;
            m_bankerChair = m_bids[b].chair;
            m_match.GetState().levelChair = static_cast<uint8_t>(m_bids[b].chair);
            break;
        }
    return 1;
}

int32_t CGameLogic::StartPlayPhase()
{
    ClearStatusBits(table::TS_BIDDING);
    return SetStatusBits(table::TS_WAITING_THROW);
}

// PlaceBid must have settled m_bankerChair first: the turn, the teams and the kept-aside cards all
// follow it.
int32_t CGameLogic::EndBidding()
{
    StartPlayPhase();
    SetTurnChair(m_bankerChair);
    AssignBankerTeams();
    m_match.AssignCards(m_bankerChair, m_keptAsideCards, 0);
    return 1;
}

// The pointer aims into the plays vector, so a push_back in RecordPlay or a clear can leave it
// dangling.
const PlayRecord* CGameLogic::LatestPlay()
{
    const std::vector<PlayRecord>& plays = m_match.GetPlays();
    return plays.empty() ? nullptr : &plays.back();
}

// The type has to fit the byte in PlayRecord, hence the limit of 255. Cards are packed to the
// front, but whether the chair holds them is not tested here; CheckPlay does that.
bool CGameLogic::RecordPlay(int32_t chair, const int32_t* cards, int32_t type)
{
    if (!InRange(chair) || cards == nullptr || type <= 0 || type > 255)
        return false;
    PlayRecord play{};
    FillMinusOne(play.cards, kList);
    int32_t count = 0;
    for (int32_t i = 0; i < kList; ++i)
        if (CardIndexFromId(cards[i]) >= 0)
            play.cards[count++] = cards[i];
    if (count == 0)
        return false;
    play.handType = static_cast<uint8_t>(type);
    play.chair = static_cast<uint8_t>(chair);
    m_match.GetPlays().push_back(play);
    return true;
}

// The play must come from the turn chair, consist of held cards and have exactly the claimed type;
// the latest play has to be beaten only while TS_HAND_ON_TABLE is set. On refusal out is all -1,
// except that null arguments leave it untouched.
int32_t CGameLogic::CheckPlay(int32_t chair, const int32_t* cards, int32_t, int32_t type,
                              int32_t* out)
{
    if (cards == nullptr || out == nullptr)
        return 0;
    FillMinusOne(out, table::kListCards);
    int32_t play[kList];
    if (type == 0 || chair != m_turnChair || !CollectHeldCards(chair, cards, play))
        return 0;
    if (m_match.GetHandType(kList, play) != type)
        return 0;
    HandList hands;
    m_match.GetCardRules().ClassifyAll(kList, play, hands);
    const PlayRecord* last = LatestPlay();
    if (!hands.empty() && (m_status & table::TS_HAND_ON_TABLE) && last != nullptr &&
        m_match.GetCardRules().CanBeat(last->cards, kList, play, kList) == 0)
        return 0;
    std::copy(play, play + kList, out);
    return 1;
}

int32_t CGameLogic::PassTurn(int32_t& done)
{
    const PlayRecord* last = LatestPlay();
    int32_t reached = 0;
    PassTurnToward(last != nullptr ? last->chair : -1, reached);
    if (reached != 0)
    {
        // With the list empty, CheckPlay finds no latest play to beat, so the next play is a free
        // lead. The chair in last was read before this because clearing ends the record's life.
        m_match.GetPlays().clear();
        done = 1;
    }
    return m_turnChair;
}

int32_t CGameLogic::ClearLastHandAll(int32_t)
{
    return 1;
}

int32_t CGameLogic::GetRunningTotal(int32_t chair) const
{
    return InRange(chair) ? m_runningTotals[chair] : 0;
}

int32_t CGameLogic::GetLastChange(int32_t chair) const
{
    return InRange(chair) ? m_lastChanges[chair] : 0;
}

void CGameLogic::SetStartValue(int32_t chair, int32_t value)
{
    if (InRange(chair))
        m_startValues[chair] = value;
}

// Each argument is judged alone: a chair out of range is stored as -1 without affecting the other.
void CGameLogic::SetShownChairs(int32_t first, int32_t second)
{
    m_shownChairs[0] = InRange(first) ? first : -1;
    m_shownChairs[1] = InRange(second) ? second : -1;
}
