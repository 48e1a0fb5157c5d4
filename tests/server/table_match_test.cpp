/*
 * Runs whole matches between bots on a seeded table with a hand-driven clock. The table reports
 * its announcements to a watcher, which writes them to a transcript and checks each against the
 * table's model; at a hand's result it balances the cards, tribute, places and scores gathered
 * since the deal. Further tests replay seeds to compare transcripts and send requests out of turn
 * or against the tribute rules. A bot driver carries the match between the points of interest.
 */
#include "platform/server/body_words.h"
#include "platform/server/bot_player.h"
#include "platform/server/protocol_codes.h"
#include "rules/level_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <set>
#include <sstream>

namespace
{
constexpr int kChairs = CTableMatch::kChairs;
constexpr int kList = CTableMatch::kList;
constexpr int kTotalCards = 108;

class CManualClock : public CTableClock
{
public:
    uint32_t GetTick() const override { return m_now; }
    void Advance(uint32_t ms) { m_now += ms; }

private:
    uint32_t m_now = 1000;
};

// Every announcement, checked against what the table holds when it is made.
class CHandWatcher : public ITableEvents
{
public:
    // The match takes the watcher in its constructor, so the watcher can learn of the match only
    // afterwards. Notify dereferences this pointer.
    void Attach(CTableMatch* match) { m_match = match; }

    // The line is written before the switch, so the transcript also holds the codes that nothing
    // below checks. Each line has the form chair:code:byte,byte, and so on.
    void Notify(int32_t chair, int32_t code, const std::vector<uint8_t>& body) override
    {
        m_transcript << chair << ":" << code << ":";
        for (const uint8_t b : body)
            m_transcript << static_cast<int>(b) << ",";
        m_transcript << "\n";
        CGameMatchModel& model = m_match->GetLogic().GetMatch();
        switch (code)
        {
        // OnStartRecord uses the chair as an array index, so a negative one is left out.
        case proto::NTF_StartGameInfo:
            if (chair >= 0)
                OnStartRecord(chair, body);
            break;
        case proto::NTF_CardsPlayed:
            // Word 20 is the number of cards and the ids follow from word 21: a count of 2 reads
            // words 21 and 22. A failed insert means that a card was played twice in the hand.
            for (int i = 0; i < BodyWord(body, 20); ++i)
                EXPECT_TRUE(m_played.insert(BodyWord(body, 21 + static_cast<size_t>(i))).second);
            break;
        case proto::NTF_Jingong:
        {
            const int32_t payer = BodyWord(body, 3);
            const int32_t card = BodyWord(body, 4);
            int32_t held[kList];
            model.GetChairCards(payer, held, kList);
            // No card held is higher than the one paid.
            const int32_t both[2] = {card, model.GetCardRules().FindHighestCard(held, kList)};
            // The comparison uses the table's own card order, not the raw ids. It holds whether or
            // not the paid card is still in the payer's hand.
            EXPECT_EQ(model.GetCardRules().FindHighestCard(both, 2), card);
            // Only a chair whose start record marked it as a payer may pay.
            EXPECT_EQ(m_payMarks[payer], 1);
            ++m_payments;
            break;
        }
        case proto::NTF_Huangong:
            EXPECT_EQ(m_receiveMarks[BodyWord(body, 3)], 1);
            ++m_returns;
            break;
        case proto::NTF_Xuangong:
            ++m_choices;
            break;
        // At both of these points play has not begun, so each chair must still hold, or hold again
        // after tribute, a full hand.
        case proto::NTF_BaoEnd:
        case proto::NTF_DealOk:
            for (int32_t c = 0; c < kChairs; ++c)
                EXPECT_EQ(model.CountChairCards(c), edition::kCardsPerChair) << c;
            break;
        // Checking only the announcement to chair 0 counts each hand once.
        case proto::NTF_GameResult:
            if (chair == 0)
                OnResult(body);
            break;
        default:
            break;
        }
    }

    void OnStartRecord(int32_t chair, const std::vector<uint8_t>& body)
    {
        StartInfo start{};
        ASSERT_TRUE(ReadStartInfo(body.data(), body.size(), start));
        // Chair 0's record opens a new hand and clears the tallies. It has to arrive before the
        // other chairs' records, or their cards would be wiped with the old ones.
        if (chair == 0)
        {
            m_dealt.clear();
            m_played.clear();
            m_payments = m_returns = m_choices = 0;
        }
        for (const int32_t id : start.ownCards)
        {
            // Empty card slots hold -1. A failed insert means that two chairs were dealt the same
            // card.
            if (id != -1)
            {
                EXPECT_TRUE(m_dealt.insert(id).second);
            }
        }
        // Kept until the next deal, to be compared with the payments and returns announced during
        // the hand.
        m_payMarks[chair] = start.payMark;
        m_receiveMarks[chair] = start.receiveMark;
        EXPECT_EQ(start.handNumber, m_match->GetLogic().GetMatch().GetState().handNumber);
    }

    void OnResult(const std::vector<uint8_t>& body)
    {
        GameResultInfo result{};
        ASSERT_TRUE(ReadGameResult(body.data(), body.size(), result));
        ++m_hands;
        EXPECT_EQ(m_dealt.size(), static_cast<size_t>(kTotalCards));
        // Every card dealt is played once or still held at the end.
        std::set<int32_t> all = m_played;
        size_t held = 0;
        for (const auto& hand : result.hands)
            for (const int32_t id : hand)
                if (id != -1)
                {
                    ++held;
                    // Fails when a card still held was also played, or is held by two chairs.
                    EXPECT_TRUE(all.insert(id).second) << id;
                }
        EXPECT_EQ(all, m_dealt);
        EXPECT_EQ(m_played.size() + held, static_cast<size_t>(kTotalCards));
        // Tribute: one payment per payer, one return per receiver, a choice for each.
        const int payers = static_cast<int>(std::count(m_payMarks, m_payMarks + kChairs, 1));
        const int receivers =
            static_cast<int>(std::count(m_receiveMarks, m_receiveMarks + kChairs, 1));
        EXPECT_EQ(payers, receivers);
        EXPECT_EQ(m_payments, payers);
        EXPECT_EQ(m_returns, receivers);
        // With two payers there must be two payments, two returns and four choices.
        EXPECT_EQ(m_choices, payers + receivers);
        // The count was raised above, so this leaves out a match's first hand.
        if (m_hands > 1)
            m_tributeHands += payers > 0 ? 1 : 0;
        // Places and scores as the referee has them.
        const CGameMatchModel& model = m_match->GetLogic().GetMatch();
        std::set<int> places;
        for (int32_t c = 0; c < kChairs; ++c)
        {
            places.insert(result.chairRecords[c].place);
            EXPECT_EQ(result.chairRecords[c].place, model.GetChairs()[c].place);
            EXPECT_EQ(result.chairRecords[c].winFlag, model.GetChairs()[c].winFlag);
        }
        // Distinct places with kChairs - 1 as the largest rule out ties and gaps: four chairs get
        // 0, 1, 2 and 3.
        EXPECT_EQ(places.size(), static_cast<size_t>(kChairs));
        EXPECT_EQ(*places.rbegin(), kChairs - 1);
        const int32_t* change = result.head.scoreChange;
        // What the winners gain is exactly what the losers lose.
        EXPECT_EQ(std::accumulate(change, change + kChairs, 0), 0);
        const int32_t kind = model.GetState().handResult;
        EXPECT_TRUE(kind == table::RESULT_SINGLE_WIN || kind == table::RESULT_DOUBLE_WIN) << kind;
        int32_t first = -1;
        // The chair in place 0 finished first, and its whole team must carry the win flag,
        // whatever places the team mates took.
        for (int32_t c = 0; c < kChairs; ++c)
            if (result.chairRecords[c].place == 0)
                first = c;
        for (int32_t c = 0; c < kChairs; ++c)
            EXPECT_EQ(result.chairRecords[c].winFlag,
                      result.chairRecords[c].team == result.chairRecords[first].team ? 1 : 0);
    }

    CTableMatch* m_match = nullptr;
    std::ostringstream m_transcript;
    std::set<int32_t> m_dealt;
    std::set<int32_t> m_played;
    int32_t m_payMarks[kChairs] = {};
    int32_t m_receiveMarks[kChairs] = {};
    int m_payments = 0;
    int m_returns = 0;
    int m_choices = 0;
    int m_hands = 0;
    int m_tributeHands = 0;
};

// Gives the position in the order of levels, where 14 comes before 2: level 14 gives 0 and level 3
// gives 2. A level outside the list gives 6.
int LevelIndex(int level)
{
    const int order[] = {14, 2, 3, 4, 5, 6};
    return static_cast<int>(std::find(order, order + 6, level) - order);
}

struct MatchRun
{
    std::string transcript;
    int hands = 0;
    int tributeHands = 0;
    bool over = false;
};

// A table of seated users 500 + chair on a hand-driven clock, watched.
struct CWatchedTable
{
    // Members are built in the order they are declared, so the clock, services and watcher exist
    // before the match that uses them, and are destroyed after it. Moving the match up would break
    // this.
    explicit CWatchedTable(uint32_t seed)
        : services{&clock, nullptr, true, seed}, match(watcher, services, 7, 3)
    {
        watcher.Attach(&match);
        int32_t users[kChairs];
        for (int32_t c = 0; c < kChairs; ++c)
            users[c] = 500 + c;
        match.SeatPlayers(users);
    }
    CManualClock clock;
    TableServices services;
    CHandWatcher watcher;
    CTableMatch match;
};

// Plays until the match is over, a hand gets stuck or 80 hands have passed; the caller tells these
// apart by the over flag.
MatchRun PlayMatch(uint32_t seed)
{
    CWatchedTable table(seed);
    CTableMatch& match = table.match;
    CHandWatcher& watcher = table.watcher;
    MatchRun run;
    for (int hand = 0; hand < 80 && !match.IsMatchOver(); ++hand)
    {
        SCOPED_TRACE("seed " + std::to_string(seed) + " hand " + std::to_string(hand));
        const MatchChairRecord* chairs = match.GetLogic().GetMatch().GetChairs();
        int before[kChairs];
        // The levels are copied because chairs points at the live records, which the hand changes.
        // Before the first hand, 14 is taken as the level of every chair.
        for (int32_t c = 0; c < kChairs; ++c)
            before[c] = hand == 0 ? 14 : chairs[c].level;
        EXPECT_TRUE(match.StartHand());
        EXPECT_GT(CBotPlayer::PlayUntilIdle(match, 5000), 0);
        // A failed ASSERT in the watcher only leaves that callback, so the failure has to be
        // looked for here. A hand still running after the step limit also ends the match.
        if (::testing::Test::HasFatalFailure() || match.IsHandRunning())
            break;
        // Levels: the losers keep theirs, the winners rise by at most two steps.
        for (int32_t c = 0; c < kChairs; ++c)
        {
            // Counts steps around the ring of six levels, with + 6 keeping the result from going
            // negative: from level 6 (position 5) to level 2 (position 1) is (1 - 5 + 6) % 6 = 2.
            const int step = (LevelIndex(chairs[c].level) - LevelIndex(before[c]) + 6) % 6;
            if (chairs[c].winFlag == 0)
            {
                EXPECT_EQ(step, 0) << c;
            }
            else
            {
                EXPECT_LE(step, 2) << c;
            }
        }
    }
    run.transcript = watcher.m_transcript.str();
    run.hands = watcher.m_hands;
    run.tributeHands = watcher.m_tributeHands;
    run.over = match.IsMatchOver();
    return run;
}
} // namespace

TEST(ServerMatch, BotsPlayWholeMatchesByTheRules)
{
    int tributeHands = 0;
    for (uint32_t seed = 1; seed <= 3; ++seed)
    {
        const MatchRun run = PlayMatch(seed);
        std::printf("seed %u: %d hands, %d with tribute\n", seed, run.hands, run.tributeHands);
        EXPECT_TRUE(run.over) << "seed " << seed << " hands " << run.hands;
        EXPECT_GT(run.hands, 1);
        tributeHands += run.tributeHands;
    }
    // Summed over the seeds, so a single match without tribute does not fail the test. A total of
    // 0 would mean that the tribute checks never had anything to compare.
    EXPECT_GT(tributeHands, 0);
}

TEST(ServerMatch, ASeedMakesAMatchReproducible)
{
    const MatchRun first = PlayMatch(11);
    const MatchRun second = PlayMatch(11);
    EXPECT_EQ(first.transcript, second.transcript);
    // A different seed must change the transcript, or the equality above would also hold for a
    // table that ignores its seed.
    EXPECT_NE(first.transcript, PlayMatch(12).transcript);
}

// Walks one table through declaring, paying, choosing and returning. In each phase, wrong requests
// come before a valid one, which shows that a refusal leaves the duty in place.
TEST(ServerMatch, DutiesAreRefusedOutOfTurnAndAgainstTheTributeRules)
{
    CWatchedTable table(5);
    CTableMatch& match = table.match;
    CManualClock& clock = table.clock;
    ASSERT_TRUE(match.StartHand());
    EXPECT_FALSE(match.StartHand());
    match.AckAllDeals();
    ASSERT_EQ(match.GetPhase(), TablePhase::Declare);
    const int32_t declarer = match.GetDutyChairs().at(0);
    const int32_t other = match.GetLogic().GetNextChair(declarer);
    EXPECT_EQ(match.Declare(other, 0), proto::RC_REQUEST_FAILED);
    EXPECT_EQ(match.Declare(declarer, 3), proto::RC_REQUEST_FAILED);
    EXPECT_EQ(match.Declare(declarer, 2), proto::RC_OK);
    EXPECT_EQ(match.Declare(other, 2), proto::RC_REQUEST_FAILED); // once at a table
    EXPECT_EQ(match.Pay(other, 0), proto::RC_REQUEST_FAILED);
    // The first hand is played out because the tribute wanted here comes in the second. The test
    // depends on seed 5 producing a hand that reaches the Pay phase.
    ASSERT_GT(CBotPlayer::PlayUntilIdle(match, 5000), 0);

    ASSERT_TRUE(match.StartHand());
    while (match.GetPhase() != TablePhase::Pay)
        ASSERT_TRUE(CBotPlayer::Act(match, match.GetDutyChairs().at(0)));
    const int32_t payer = match.GetDutyChairs().at(0);
    // Not late until its time has run out by the table's own clock.
    EXPECT_FALSE(match.IsLate(payer));
    // The limit itself counts as late: one millisecond before it the payer is in time, and at
    // exactly kTributeSeconds * 1000 it is not.
    clock.Advance(CTableMatch::kTributeSeconds * 1000 - 1);
    EXPECT_FALSE(match.IsLate(payer));
    clock.Advance(1);
    EXPECT_TRUE(match.IsLate(payer));
    for (int32_t c = 0; c < kChairs; ++c)
    {
        // The clock has now passed the limit for everyone, but chairs that owe nothing must not be
        // reported.
        if (!match.HasDuty(c))
        {
            EXPECT_FALSE(match.IsLate(c)) << c;
        }
    }

    const CGameMatchModel& model = match.GetLogic().GetMatch();
    int32_t held[kList];
    model.GetChairCards(payer, held, kList);
    const int32_t highest = model.GetCardRules().FindHighestCard(held, kList);
    const int32_t lowest = model.GetCardRules().FindLowestCard(held, kList);
    EXPECT_EQ(match.Pay(payer, lowest), proto::RC_REQUEST_FAILED);
    int32_t notHeld = -1;
    // Looks for the first id that is a real card but not in the payer's hand. Ids with a negative
    // card index are skipped, so the refusal below is about ownership and not about an invalid id.
    for (int32_t id = 0; id < 154 && notHeld == -1; ++id)
        if (CardIndexFromId(id) >= 0 && std::find(held, held + kList, id) == held + kList)
            notHeld = id;
    EXPECT_EQ(match.Pay(payer, notHeld), proto::RC_REQUEST_FAILED);
    EXPECT_EQ(match.Pay(payer, highest), proto::RC_OK);
    // The duty ended with the accepted payment, so the same request is now refused.
    EXPECT_EQ(match.Pay(payer, highest), proto::RC_REQUEST_FAILED);
    while (match.GetPhase() == TablePhase::Pay)
        ASSERT_TRUE(CBotPlayer::Act(match, match.GetDutyChairs().at(0)));
    ASSERT_EQ(match.GetPhase(), TablePhase::Choose);
    const int32_t chooser = match.GetDutyChairs().at(0);
    EXPECT_EQ(match.Choose(chooser, chooser), proto::RC_REQUEST_FAILED);
    EXPECT_EQ(match.Choose((chooser + 1) % kChairs, payer), proto::RC_REQUEST_FAILED);
    EXPECT_EQ(match.Choose(chooser, payer), proto::RC_OK);
    // Once chosen, the payer's offer is gone, which reads as -1.
    EXPECT_EQ(match.GetOffer(payer), -1);
    while (match.GetPhase() == TablePhase::Choose)
        ASSERT_TRUE(CBotPlayer::Act(match, match.GetDutyChairs().at(0)));
    ASSERT_EQ(match.GetPhase(), TablePhase::Return);
#if defined(EDITION_TAZU)
    // A four-seat receiver returns no card of the value of one it received.
    const int32_t returner = match.GetDutyChairs().at(0);
    const int32_t received = model.GetReceivedTributeCards()[returner][0];
    // Without a received card, the refusal below would prove nothing about the rule.
    ASSERT_NE(received, -1);
    EXPECT_EQ(match.Return(returner, received), proto::RC_REQUEST_FAILED);
#endif
    // After all the refused requests, the bots must still be able to carry on from here.
    EXPECT_GT(CBotPlayer::PlayUntilIdle(match, 5000), 0);
}

TEST(ServerMatch, PlayingAloneSetsTheTeamMatesAside)
{
    CWatchedTable table(9);
    CTableMatch& match = table.match;
    ASSERT_TRUE(match.StartHand());
    match.AckAllDeals();
    const int32_t declarer = match.GetDutyChairs().at(0);
    ASSERT_EQ(match.Declare(declarer, 1), proto::RC_OK);
    // Declaring alone goes straight to play, without waiting for declarations from the other
    // chairs.
    EXPECT_EQ(match.GetPhase(), TablePhase::Play);
    const CGameMatchModel& model = match.GetLogic().GetMatch();
    std::set<int32_t> asideChairs;
    // State 3 marks a chair that sits out the hand. There must be one for each team mate of the
    // declarer, not counting the declarer.
    for (int32_t c = 0; c < kChairs; ++c)
        if (model.GetDeclarationStates()[c] == 3)
            asideChairs.insert(c);
    EXPECT_EQ(asideChairs.size(), static_cast<size_t>(edition::kTeamSize - 1));
    // The step limit keeps a hand that never finishes from hanging the test; the check after the
    // loop then fails.
    for (int step = 0; step < 5000 && match.IsHandRunning(); ++step)
    {
        const int32_t chair = match.GetDutyChairs().at(0);
        ASSERT_EQ(asideChairs.count(chair), 0u) << "a chair set aside has the turn";
        ASSERT_TRUE(CBotPlayer::Act(match, chair));
    }
    EXPECT_FALSE(match.IsHandRunning());
}
