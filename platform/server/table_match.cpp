/*
 * Runs a table through its hands as a phase machine: deal, acknowledgement, declarations, an
 * optional tribute exchange, play, and back to idle. Client moves enter through the public
 * methods, which check the phase, apply the move to the match in the game logic, announce it and,
 * once the last awaited move is in, call the Begin or End method that leads on. m_offers and
 * m_choosers carry the tribute exchange and serve both its halves, payment and return. Starting a
 * duty restarts one clock shared by the table, by which IsLate judges the chairs that
 * GetDutyChairs names.
 */
#include "platform/server/table_match.h"

#include "platform/server/body_words.h"
#include "platform/server/protocol_codes.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace
{
// Serves as score and deposit when a user is seated and as the base that EndHand adds running
// totals to, so both uses have to agree.
constexpr int32_t kStartScore = 1000;
constexpr int32_t kBaseScore = 10;

// Gives the status word that BeginTribute announces and GameStateFor writes into a record. Declare
// is the one running phase not combined with TS_PLAYING; Play leaves the switch and takes the
// value after it.
int32_t PhaseFlags(TablePhase phase)
{
    switch (phase)
    {
    case TablePhase::Idle:
        return 0;
    case TablePhase::DealAck:
        return proto::TS_PLAYING | table::TS_WAITING_DEALOK;
    case TablePhase::Declare:
        return 0x400000;
    case TablePhase::Pay:
        return proto::TS_PLAYING | proto::TS_WAITING_JINGONG;
    case TablePhase::Choose:
        return proto::TS_PLAYING | 0x1000000;
    case TablePhase::Return:
        return proto::TS_PLAYING | 0x200000;
    case TablePhase::ChooseReturn:
        return proto::TS_PLAYING | 0x800000;
    case TablePhase::Play:
        break;
    }
    return proto::TS_PLAYING | proto::TS_WAITING_THROW;
}
} // namespace

CTableMatch::CTableMatch(ITableEvents& events, const TableServices& services, int32_t roomId,
                         int32_t tableNo)
    : m_events(events),
      m_clock(services.clock != nullptr ? *services.clock : GetSteadyTableClock()),
      m_logic(services), m_roomId(roomId), m_tableNo(tableNo)
{
    // The member initializer leaves zeros, but Holds admits card 0, so an empty offer has to be
    // -1.
    std::fill(std::begin(m_offers), std::end(m_offers), -1);
}

// A chair that already has a player in the game logic keeps its user record there; only the id
// used in announcements is replaced.
void CTableMatch::SeatPlayers(const int32_t (&userIds)[kChairs])
{
    for (int32_t c = 0; c < kChairs; ++c)
    {
        m_userIds[c] = userIds[c];
        if (m_logic.GetChairPlayer(c) != nullptr)
            continue;
        auto user = std::make_unique<UserRecord>();
        user->userId = userIds[c];
        user->score = kStartScore;
        user->deposit = kStartScore;
        m_logic.InsertUser(std::move(user));
        m_logic.SeatPlayer(c, userIds[c]);
    }
}

int32_t CTableMatch::GetUserId(int32_t chair) const
{
    return chair >= 0 && chair < kChairs ? m_userIds[chair] : 0;
}

bool CTableMatch::StartHand()
{
    if (m_phase != TablePhase::Idle)
        return false;
    int32_t badChair = -1;
    // The deal comes before any reset, so when the logic refuses it the table stays idle with its
    // flags from the last hand.
    if (m_logic.StartGame(badChair, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kBaseScore, INT32_MIN,
                          INT32_MAX) != 1)
        return false;
    m_matchOver = false;
    std::fill(std::begin(m_offers), std::end(m_offers), -1);
    std::fill(std::begin(m_dealAcked), std::end(m_dealAcked), false);
    m_choosers.clear();
    m_logic.SetStatusBits(table::TS_WAITING_DEALOK);
    NotifyRecords(proto::NTF_StartGameInfo, false);
    m_phase = TablePhase::DealAck;
    StartDuty();
    return true;
}

// Acknowledging twice does no harm. The call that completes the set enters the declarations before
// it returns, so the phase may have changed when the caller gets RC_OK.
int32_t CTableMatch::AckDeal(int32_t chair)
{
    if (m_phase != TablePhase::DealAck || chair < 0 || chair >= kChairs)
        return proto::RC_REQUEST_FAILED;
    m_dealAcked[chair] = true;
    if (std::all_of(std::begin(m_dealAcked), std::end(m_dealAcked), [](bool b) { return b; }))
        BeginDeclaration();
    return proto::RC_OK;
}

void CTableMatch::AckAllDeals()
{
    // The phase is tested at each step because AckDeal may end it midway: if only chair 1 is
    // outstanding, chair 0 is acknowledged again, chair 1 starts the declarations and the loop
    // stops.
    for (int32_t c = 0; c < kChairs && m_phase == TablePhase::DealAck; ++c)
        AckDeal(c);
}

void CTableMatch::BeginDeclaration()
{
    m_logic.ClearStatusBits(table::TS_WAITING_DEALOK);
    m_phase = TablePhase::Declare;
    m_declarer = m_logic.GetTurnChair();
    m_events.Notify(ITableEvents::kEveryone, proto::NTF_BaoStart, MakeWords({m_declarer}));
    StartDuty();
}

// Walks in turn order from the given chair over at most kChairs - 1 others and returns the first
// one still marked -1, or -1 when nobody is left to declare.
int32_t CTableMatch::NextDeclarer(int32_t after) const
{
    const int* declared = m_logic.GetMatch().GetDeclarationStates();
    int32_t c = after;
    for (int32_t step = 1; step < kChairs; ++step)
    {
        c = m_logic.GetNextChair(c);
        if (declared[c] == -1)
            return c;
    }
    return -1;
}

int32_t CTableMatch::Declare(int32_t chair, int32_t choice)
{
    CGameMatchModel& match = m_logic.GetMatch();
    int* declared = match.GetDeclarationStates();
    if (m_phase != TablePhase::Declare || chair != m_declarer || choice < 0 || choice > 2)
        return proto::RC_REQUEST_FAILED;
    if (choice == 2 && std::find(declared, declared + kChairs, 2) != declared + kChairs)
        return proto::RC_REQUEST_FAILED; // declared once at a table
    declared[chair] = choice;
    // Team-mates of the lone player are marked 3, a value the range check above keeps clients from
    // sending, so they no longer count as undeclared.
    if (choice == 1)
        for (int32_t c = 0; c < kChairs; ++c)
            if (c != chair && match.GetChairs()[c].team == match.GetChairs()[chair].team)
                declared[c] = 3;
    // A declaration to play alone ends the round of declarations.
    const int32_t next = choice == 1 ? -1 : NextDeclarer(chair);
    // Announced before the next phase begins, so clients learn of the last declaration ahead of
    // the tribute or play it leads to.
    m_events.Notify(ITableEvents::kEveryone, proto::NTF_Bao, ChairWords(chair, {choice, next}));
    if (next == -1)
        EndDeclaration();
    else
    {
        m_declarer = next;
        StartDuty();
    }
    return proto::RC_OK;
}

// A pay mark of 1 means the chair still owes a card. Without such a chair the exchange is skipped
// and play starts at once.
void CTableMatch::EndDeclaration()
{
    m_declarer = -1;
    const int* pay = m_logic.GetMatch().GetPayMarks();
    if (std::find(pay, pay + kChairs, 1) != pay + kChairs)
        BeginTribute();
    else
        BeginPlay(proto::NTF_BaoEnd);
}

void CTableMatch::BeginTribute()
{
    m_phase = TablePhase::Pay;
    m_events.Notify(ITableEvents::kEveryone, proto::NTF_JingongStart,
                    MakeWords({PhaseFlags(TablePhase::Pay), 0}));
    StartDuty();
}

bool CTableMatch::Holds(int32_t chair, int32_t card) const
{
    int32_t held[kCardCount];
    const int count = m_logic.GetMatch().GetChairCards(chair, held, kCardCount);
    return card >= 0 && std::find(held, held + count, card) != held + count;
}

// Pay and Return write the same row, so a later card replaces the chair's earlier one and the
// other slots read as empty.
void CTableMatch::SetTributeCard(int32_t chair, int32_t card)
{
    int* row = m_logic.GetMatch().GetTributeCards()[chair];
    std::fill(row, row + edition::kTributeCardsPerChair, -1);
    row[0] = card;
}

// The pay mark moves from 1 to 2 on success, which refuses a second payment and takes the chair
// off duty. The payment that leaves no mark at 1 opens the choosing.
int32_t CTableMatch::Pay(int32_t chair, int32_t card)
{
    CGameMatchModel& match = m_logic.GetMatch();
    if (m_phase != TablePhase::Pay || chair < 0 || chair >= kChairs ||
        match.GetPayMarks()[chair] != 1 || !Holds(chair, card))
        return proto::RC_REQUEST_FAILED;
    // The card paid is one of the highest held: of two equal cards the first listed wins.
    int32_t held[kCardCount];
    const int count = match.GetChairCards(chair, held, kCardCount);
    // Listing the offered card first settles ties in its favour. If A and B are equally high and
    // the search of the hand finds A, paying B compares B with A, yields B and is accepted; a
    // lower card yields A and is refused.
    const int32_t both[2] = {card, match.GetCardRules().FindHighestCard(held, count)};
    if (match.GetCardRules().FindHighestCard(both, 2) != card)
        return proto::RC_REQUEST_FAILED;
    match.GetPayMarks()[chair] = 2;
    m_offers[chair] = card;
    SetTributeCard(chair, card);
    m_events.Notify(ITableEvents::kEveryone, proto::NTF_Jingong, CardWords(chair, &card));
    const int* pay = match.GetPayMarks();
    if (std::find(pay, pay + kChairs, 1) == pay + kChairs)
        BeginChoosing(false);
    return proto::RC_OK;
}

void CTableMatch::BeginChoosing(bool returned)
{
    CGameMatchModel& match = m_logic.GetMatch();
    // Receivers choose among the paid cards, then payers among the returned ones. Any nonzero mark
    // counts, since payers stand at 2, not 1, by the time they choose.
    const int* marks = returned ? match.GetPayMarks() : match.GetReceiveMarks();
    m_choosers.clear();
    for (int32_t c = 0; c < kChairs; ++c)
        if (marks[c] != 0)
            m_choosers.push_back(c);
    // The better a chooser finished the last hand, the earlier it chooses.
    const MatchChairRecord* before = match.GetPreviousChairs();
    // With chair 0 placed third and chair 2 placed first, the order becomes 2, 0. Equal places
    // keep chair order.
    std::stable_sort(m_choosers.begin(), m_choosers.end(),
                     [before](int32_t a, int32_t b) { return before[a].place < before[b].place; });
    m_phase = returned ? TablePhase::ChooseReturn : TablePhase::Choose;
    const int32_t first = m_choosers.empty() ? -1 : m_choosers.front();
    m_events.Notify(ITableEvents::kEveryone,
                    returned ? proto::NTF_XuanHuangongStart : proto::NTF_XuangongStart,
                    MakeWords({first, match.GetPreviousState().handResult}));
    StartDuty();
    // With no chooser, no call to Choose could succeed and the phase would never end, so the next
    // one starts here.
    if (first == -1)
        returned ? BeginPlay(proto::NTF_DealOk) : BeginReturns();
}

// Finds the highest card on offer, then the chair offering it; the lowest chair number wins if two
// offers are the same card.
int32_t CTableMatch::BestOffer() const
{
    int32_t offered[kChairs];
    int n = 0;
    for (int32_t c = 0; c < kChairs; ++c)
        if (m_offers[c] != -1)
            offered[n++] = m_offers[c];
    const int32_t best = m_logic.GetMatch().GetCardRules().FindHighestCard(offered, n);
    for (int32_t c = 0; c < kChairs; ++c)
        if (best != -1 && m_offers[c] == best)
            return c;
    return -1;
}

// Serves both choosing rounds. Only the front of m_choosers may act; it receives the card, and
// both the offer and the chooser are struck off before the next one is named.
int32_t CTableMatch::Choose(int32_t chair, int32_t offeringChair)
{
    if ((m_phase != TablePhase::Choose && m_phase != TablePhase::ChooseReturn) ||
        m_choosers.empty() || chair != m_choosers.front())
        return proto::RC_REQUEST_FAILED;
    // If no offer is found the value stays -1 and the range check below refuses the request.
    if (offeringChair == -1)
        offeringChair = BestOffer();
    if (offeringChair < 0 || offeringChair >= kChairs || offeringChair == chair ||
        m_offers[offeringChair] == -1)
        return proto::RC_REQUEST_FAILED;
    CGameMatchModel& match = m_logic.GetMatch();
    const int32_t card = m_offers[offeringChair];
    match.AssignCards(chair, &card, 1);
    m_offers[offeringChair] = -1;
#if defined(EDITION_TAZU)
    // Only cards from the first round are noted, in the first free slot, because Return compares
    // against them.
    if (m_phase == TablePhase::Choose)
    {
        int* received = match.GetReceivedTributeCards()[chair];
        int* free = std::find(received, received + edition::kTributeCardsPerChair, -1);
        if (free != received + edition::kTributeCardsPerChair)
            *free = card;
    }
#endif
    m_choosers.erase(m_choosers.begin());
    const bool anyOffer =
        std::any_of(std::begin(m_offers), std::end(m_offers), [](int32_t o) { return o != -1; });
    // The round ends when either side runs out: with two choosers and one offer, next is -1 after
    // the first choice.
    const int32_t next = m_choosers.empty() || !anyOffer ? -1 : m_choosers.front();
    m_events.Notify(ITableEvents::kEveryone, proto::NTF_Xuangong,
                    ChairWords(chair, {offeringChair, next}));
    if (next != -1)
        StartDuty();
    else if (m_phase == TablePhase::Choose)
        BeginReturns();
    else
        BeginPlay(proto::NTF_DealOk);
    return proto::RC_OK;
}

void CTableMatch::BeginReturns()
{
    // Offers nobody took in the first round are dropped, or they could be chosen among the
    // returned cards.
    std::fill(std::begin(m_offers), std::end(m_offers), -1);
    m_choosers.clear();
    m_phase = TablePhase::Return;
    const int* receive = m_logic.GetMatch().GetReceiveMarks();
    // Each chair is told only whether it owes a card itself: 1 if so, otherwise 0. Lookers-on get
    // 0.
    for (int32_t c = 0; c < kChairs; ++c)
        m_events.Notify(c, proto::NTF_HuangongStart, MakeWords({receive[c] == 1 ? 1 : 0}));
    m_events.Notify(ITableEvents::kLookersOn, proto::NTF_HuangongStart, MakeWords({0}));
    StartDuty();
}

int32_t CTableMatch::Return(int32_t chair, int32_t card)
{
    CGameMatchModel& match = m_logic.GetMatch();
    if (m_phase != TablePhase::Return || chair < 0 || chair >= kChairs ||
        match.GetReceiveMarks()[chair] != 1 || !Holds(chair, card))
        return proto::RC_REQUEST_FAILED;
#if defined(EDITION_TAZU)
    // No card of the value of a card received as tribute goes back.
    const CGameCardRules& rules = match.GetCardRules();
    // Slots of -1 are empty and skipped, so a chair with no recorded tribute may return whichever
    // card it holds.
    for (int i = 0; i < edition::kTributeCardsPerChair; ++i)
    {
        const int received = match.GetReceivedTributeCards()[chair][i];
        if (received != -1 && rules.GetCardValue(received) == rules.GetCardValue(card))
            return proto::RC_REQUEST_FAILED;
    }
#endif
    // As with the pay mark, 2 records the duty as done; once no receive mark is 1, the payers
    // choose among the returned cards.
    match.GetReceiveMarks()[chair] = 2;
    m_offers[chair] = card;
    SetTributeCard(chair, card);
    m_events.Notify(ITableEvents::kEveryone, proto::NTF_Huangong, CardWords(chair, &card));
    const int* receive = match.GetReceiveMarks();
    if (std::find(receive, receive + kChairs, 1) == receive + kChairs)
        BeginChoosing(true);
    return proto::RC_OK;
}

// The code tells clients how play was reached: NTF_BaoEnd straight from the declarations,
// NTF_DealOk after a tribute exchange.
void CTableMatch::BeginPlay(int32_t code)
{
    std::fill(std::begin(m_offers), std::end(m_offers), -1);
    m_choosers.clear();
    m_phase = TablePhase::Play;
    m_logic.StartPlayPhase();
    // The turn is read after StartPlayPhase, so the chair announced is the one the logic holds
    // once play has started.
    const int32_t first = m_logic.GetTurnChair();
    m_events.Notify(ITableEvents::kEveryone, code, ChairWords(first, {first}));
    StartDuty();
}

MoveReply CTableMatch::Play(int32_t chair, const int32_t* cards, int32_t type)
{
    MoveReply reply;
    // Refusal is the default, so the early returns below need no result of their own.
    reply.result = proto::RC_PLAY_REJECTED;
    if (m_phase != TablePhase::Play)
        return reply;
    // Taken before the move is applied, since it asks whether the table was empty when the cards
    // came.
    const bool lead = m_logic.GetMatch().GetPlays().empty();
    const MoveOutcome outcome = m_logic.ApplyPlay(chair, cards, type);
    if (!outcome.accepted)
        return reply;
    reply.result = proto::RC_OK;
    reply.nextChair = outcome.nextChair;
    // Words 1 to 5: chair, next chair, its new trick, 0, cards left; 15: the others' played
    // cards are cleared; 20: the count, then the cards.
    int32_t words[21 + kList] = {};
    words[0] = m_userIds[chair];
    words[1] = chair;
    words[2] = outcome.nextChair;
    words[5] = m_logic.GetMatch().CountChairCards(chair);
    words[15] = lead ? 1 : 0;
    words[20] = static_cast<int32_t>(CountValid(outcome.cards, kList));
    std::copy(outcome.cards, outcome.cards + kList, words + 21);
    std::vector<uint8_t> body;
    for (const int32_t w : words)
        AppendWord(body, w);
    m_events.Notify(ITableEvents::kEveryone, proto::NTF_CardsPlayed, body);
    // The cards have been announced by now, so clients see the final play before the result. A
    // hand that ends starts no new duty.
    if (outcome.result != 0)
        EndHand(outcome.result);
    else
        StartDuty();
    return reply;
}

// An accepted pass hands the turn on and restarts the clock; newTrick tells the clients that the
// next chair opens a new trick.
MoveReply CTableMatch::Pass(int32_t chair)
{
    MoveReply reply;
    reply.result = proto::RC_REQUEST_FAILED;
    if (m_phase != TablePhase::Play)
        return reply;
    const MoveOutcome outcome = m_logic.ApplyPass(chair);
    if (!outcome.accepted)
        return reply;
    reply.result = proto::RC_OK;
    reply.nextChair = outcome.nextChair;
    reply.newTrick = outcome.newTrick ? 1 : 0;
    m_events.Notify(
        ITableEvents::kEveryone, proto::NTF_Pass,
        MakeWords({m_userIds[chair], chair, outcome.nextChair, reply.newTrick, 0, 0, 0, 0}));
    StartDuty();
    return reply;
}

// The order matters: the result is read and announced first, EndGame then receives its head, and
// the scores and the newMatch flag are read after that call.
void CTableMatch::EndHand(int32_t)
{
    std::vector<uint8_t> record(static_cast<size_t>(m_logic.GetResultInfoSize()), 0);
    m_logic.FillResultInfo(record.data(), record.size(), 0, 0);
    GameResultInfo result{};
    ReadGameResult(record.data(), record.size(), result);
    NotifyRecords(proto::NTF_GameResult, true);
    m_logic.EndGame(result.head, 0);
    // The players' scores after the hand: a count, then 52 bytes per player from offset 20.
    std::vector<uint8_t> scores = MakeWords({kChairs, 0, 0, 0, 0});
    for (int32_t c = 0; c < kChairs; ++c)
    {
        const UserRecord* user = m_logic.GetChairPlayer(c);
        // The score is the start value plus the running total, so a total of -30 is sent as 970.
        const std::vector<uint8_t> entry =
            MakeWords({m_userIds[c], 0, kStartScore + m_logic.GetRunningTotal(c),
                       user != nullptr ? user->deposit : 0, 0});
        scores.insert(scores.end(), entry.begin(), entry.end());
        // Five words make 20 bytes and 32 zero bytes fill the entry to 52, so the entry of chair 2
        // begins at 20 + 2 * 52 = 124.
        scores.resize(scores.size() + 32, 0);
    }
    m_events.Notify(ITableEvents::kEveryone, proto::NTF_ScoreUpdate, scores);
    ++m_handsPlayed;
    m_matchOver = m_logic.GetMatch().GetState().newMatch == 1;
    // Set last, so that StartHand is refused while the announcements above are still going out.
    m_phase = TablePhase::Idle;
}

// Builds a separate record per recipient. Step -1 stands for the lookers-on and is mapped to
// kLookersOn, as -1 itself would mean everyone; their record is filled for chair 0, and a start
// record is asked for with the cards hidden.
void CTableMatch::NotifyRecords(int32_t code, bool result)
{
    const size_t size =
        static_cast<size_t>(result ? m_logic.GetResultInfoSize() : m_logic.GetStartInfoSize());
    for (int32_t c = -1; c < kChairs; ++c)
    {
        std::vector<uint8_t> record(size, 0);
        const int32_t chair = c < 0 ? 0 : c;
        if (result)
            m_logic.FillResultInfo(record.data(), size, 0, chair);
        else
            m_logic.FillStartInfo(record.data(), size, chair, c < 0);
        m_events.Notify(c < 0 ? ITableEvents::kLookersOn : c, code, record);
    }
}

// Several chairs can be on duty at once while deals are acknowledged, tribute is paid or cards are
// returned; the other running phases wait for a single chair. Idle gives an empty list.
std::vector<int32_t> CTableMatch::GetDutyChairs() const
{
    std::vector<int32_t> chairs;
    const CGameMatchModel& match = m_logic.GetMatch();
    for (int32_t c = 0; c < kChairs; ++c)
    {
        bool duty = false;
        switch (m_phase)
        {
        case TablePhase::Idle:
            break;
        case TablePhase::DealAck:
            duty = !m_dealAcked[c];
            break;
        case TablePhase::Declare:
            duty = c == m_declarer;
            break;
        case TablePhase::Pay:
            duty = match.GetPayMarks()[c] == 1;
            break;
        case TablePhase::Return:
            duty = match.GetReceiveMarks()[c] == 1;
            break;
        case TablePhase::Choose:
        case TablePhase::ChooseReturn:
            duty = !m_choosers.empty() && c == m_choosers.front();
            break;
        case TablePhase::Play:
            duty = c == m_logic.GetTurnChair();
            break;
        }
        if (duty)
            chairs.push_back(c);
    }
    return chairs;
}

bool CTableMatch::HasDuty(int32_t chair) const
{
    const std::vector<int32_t> chairs = GetDutyChairs();
    return std::find(chairs.begin(), chairs.end(), chair) != chairs.end();
}

bool CTableMatch::IsLate(int32_t chair) const
{
    if (!HasDuty(chair))
        return false;
    // The tribute limit also covers the wait for the deals to be shown.
    uint32_t seconds = kTributeSeconds;
    if (m_phase == TablePhase::Declare)
        seconds = kDeclareSeconds;
    else if (m_phase == TablePhase::Play)
        seconds = kTurnSeconds;
    // Reaching the limit already counts as late: a turn of 18 seconds runs out at a difference of
    // 18000.
    return m_clock.GetTick() - m_dutyStart >= seconds * 1000u;
}

// One start time serves every chair on duty, so when two chairs owe tribute, the first payment
// does not give the second more time.
void CTableMatch::StartDuty()
{
    m_dutyStart = m_clock.GetTick();
}

// Returns an empty vector when the logic cannot fill the record, which callers have to tell apart
// from a state.
std::vector<uint8_t> CTableMatch::GameStateFor(int32_t chair, bool hideCards)
{
    std::vector<uint8_t> record(static_cast<size_t>(m_logic.GetGameStateSize()), 0);
    if (m_logic.FillGameState(record.data(), record.size(), chair, hideCards) != 1)
        return {};
    std::vector<uint8_t> flags;
    // The status comes from this table's phase; of the logic's own status only the
    // TS_HAND_ON_TABLE bit is kept.
    AppendWord(flags, PhaseFlags(m_phase) | (m_logic.GetStatus() & table::TS_HAND_ON_TABLE));
    std::memcpy(record.data() + offsetof(GameStateInfo, status), flags.data(), flags.size());
    return record;
}

std::vector<uint8_t> CTableMatch::ChairWords(int32_t chair,
                                             std::initializer_list<int32_t> words) const
{
    std::vector<uint8_t> out = MakeWords({GetUserId(chair), m_roomId, m_tableNo, chair});
    for (const int32_t w : words)
        AppendWord(out, w);
    return out;
}

// Only the first card is read. The list is padded with -1 to kList entries, so the body has 4 +
// kList words.
std::vector<uint8_t> CTableMatch::CardWords(int32_t chair, const int32_t* cards) const
{
    std::vector<uint8_t> out = ChairWords(chair, {});
    AppendWord(out, cards[0]);
    for (int i = 1; i < kList; ++i)
        AppendWord(out, -1);
    return out;
}
