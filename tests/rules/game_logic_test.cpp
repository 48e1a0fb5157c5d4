/*
 * Drives CGameLogic through whole hands and single rules, and reads its messages back through the
 * Read functions to compare them with the match model. StartHand seats, deals and opens play;
 * PlayStep then makes one move at a time, checking the outcome against the hands, until a result
 * comes back. Tests of scoring, bidding and turn walks use CProbeGame to set inner state directly
 * instead of playing up to it. Each case or seed builds its own logic, so nothing carries over
 * except between the two hands of one seed. Expected values differ between the four-chair and the
 * six-chair build.
 */
#include "rules/game_logic.h"
#include "table_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <set>
#include <sstream>

namespace
{
constexpr int kChairs = table::kGameChairs;
constexpr int kList = table::kHandList;
using CProbeGame = CProbe<CGameLogic>;

// Pads the ids with -1 to the full list length, the end mark the list walks look for. The ids
// given must not outnumber kListCards, as the copy does not check.
std::vector<int32_t> List(std::initializer_list<int32_t> ids)
{
    std::vector<int32_t> list(table::kListCards, -1);
    std::copy(ids.begin(), ids.end(), list.begin());
    return list;
}

// A game at its start: everyone seated with enough score, the hand dealt, the play phase on.
void StartHand(CGameLogic& logic)
{
    // Seating is skipped when chair 0 is taken, so a second hand on the same logic keeps its
    // players and running totals.
    if (logic.GetChairPlayer(0) == nullptr)
        SeatEveryone(logic, 1000, 1000);
    int32_t bad = -1;
    // A failed ASSERT leaves only this helper, not the calling test, so the checks after a
    // StartHand call still run.
    ASSERT_EQ(logic.StartGame(bad, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 100000), 1);
    logic.StartPlayPhase();
}

// Holds one hand's history: the moves as text for failure messages, and the played ids to catch a
// card played twice. It must be new for each hand, since the next deal uses the same ids again.
struct HandLog
{
    std::ostringstream moves;
    std::set<int32_t> played;
};

// One step of a simple player: a lead plays every card of the first held card's value, a
// follow plays the weakest beating hand, else passes. Returns the round result.
int32_t PlayStep(CGameLogic& logic, HandLog& log)
{
    const int32_t chair = logic.GetTurnChair();
    CGameMatchModel& match = logic.GetMatch();
    // The function returns a value, so it can only use EXPECT; gtest's ASSERT needs a void
    // function.
    EXPECT_GT(match.CountChairCards(chair), 0) << log.moves.str();
    int32_t held[kList];
    match.GetChairCards(chair, held, kList);
    std::vector<int32_t> cards(table::kListCards, -1);
    const auto& plays = match.GetPlays();
    if (plays.empty())
    {
        // Cards of one value always form a valid hand, whatever their number, so this lead cannot
        // be refused for its shape. Holding three cards of the first card's value leads all three.
        const int value = match.GetCardRules().GetCardValue(held[0]);
        int n = 0;
        for (int i = 0; i < kList && held[i] != -1; ++i)
            if (match.GetCardRules().GetCardValue(held[i]) == value)
                cards[static_cast<size_t>(n++)] = held[i];
    }
    else
    {
        ClassifiedHand found;
        found.Clear();
        // The last entry of the plays is the one to beat. Zero from the search means no held hand
        // beats it, and the chair passes.
        if (match.GetCardRules().SearchBeatingHand(plays.back().cards, kList, held, kList, found) ==
            0)
        {
            const MoveOutcome pass = logic.ApplyPass(chair);
            EXPECT_TRUE(pass.accepted) << log.moves.str();
            log.moves << chair << ":pass" << (pass.newTrick ? "/end " : " ");
            return 0;
        }
        for (int i = 0; i < kList && found.cards[i] != -1; ++i)
            cards[static_cast<size_t>(i)] = found.cards[i];
    }
    // ApplyPlay refuses a type that does not fit the cards, so the type is taken from the match
    // itself rather than worked out here.
    const int32_t type = match.GetHandType(kList, cards.data());
    int32_t out[table::kListCards];
    for (int32_t other = 0; other < kChairs; ++other)
    {
        if (other == chair)
            continue;
        // Asked before the play is applied, while the turn is still with this chair: the others
        // are out of turn and do not hold these cards.
        EXPECT_EQ(logic.CheckPlay(other, cards.data(), 0, type, out), 0);
    }
    if (plays.empty())
    {
        // Needs the empty table, so it must run before ApplyPlay puts a play there. The refused
        // pass must leave the turn alone, or the play below would fail.
        EXPECT_FALSE(logic.ApplyPass(chair).accepted); // a lead cannot pass
    }
    const MoveOutcome play = logic.ApplyPlay(chair, cards.data(), type);
    EXPECT_TRUE(play.accepted) << log.moves.str();
    log.moves << chair << ":";
    for (int i = 0; cards[static_cast<size_t>(i)] != -1; ++i)
    {
        EXPECT_TRUE(log.played.insert(cards[static_cast<size_t>(i)]).second);
        log.moves << cards[static_cast<size_t>(i)] << ",";
    }
    log.moves << " ";
    int32_t stillHeld = 0; // every card is held or played once
    for (int32_t c = 0; c < kChairs; ++c)
        stillHeld += match.CountChairCards(c);
    EXPECT_EQ(stillHeld + static_cast<int32_t>(log.played.size()), kCardCount) << log.moves.str();
    // The chair is finished exactly when this play emptied its hand. Once a result ends the hand
    // there is no next chair, which shows as -1.
    EXPECT_EQ(play.finished, match.CountChairCards(chair) == 0);
    EXPECT_EQ(play.nextChair, play.result != 0 ? -1 : logic.GetTurnChair());
    return play.result;
}
} // namespace

// Two hands per seed run on one logic, so the second also shows that the hand number, the running
// totals and the banker carry over.
TEST(GameLogic, WholeHandsFromDealToResult)
{
    for (uint32_t seed = 1; seed <= 12; ++seed)
    {
        CManualClock clock;
        CGameLogic logic(MakeServices(&clock, seed));
        SeatEveryone(logic, 1000, 1000);
        for (int hand = 0; hand < 2; ++hand)
        {
            SCOPED_TRACE("seed " + std::to_string(seed) + " hand " + std::to_string(hand));
            StartHand(logic);
            CGameMatchModel& match = logic.GetMatch();
            int32_t dealt = 0;
            for (int32_t c = 0; c < kChairs; ++c)
            {
                std::vector<uint8_t> bytes(static_cast<size_t>(logic.GetStartInfoSize()));
                // A buffer one byte short is refused with 0. With enough room the return value is
                // the number of cards the chair holds, not a plain success flag.
                EXPECT_EQ(logic.FillStartInfo(bytes.data(), bytes.size() - 1, c, false), 0);
                ASSERT_EQ(logic.FillStartInfo(bytes.data(), bytes.size(), c, false),
                          match.CountChairCards(c));
                StartInfo start{};
                ASSERT_TRUE(ReadStartInfo(bytes.data(), bytes.size(), start));
                int32_t held[kList];
                match.GetChairCards(c, held, kList);
                EXPECT_TRUE(std::equal(held, held + kList, start.ownCards));
                EXPECT_EQ(start.chairRecords[c].heldCount, match.CountChairCards(c));
                EXPECT_EQ(start.turnChair, logic.GetBankerChair());
                EXPECT_EQ(start.turnTime, 18);
                EXPECT_EQ(start.handNumber, hand + 1);
                dealt += match.CountChairCards(c);
            }
            EXPECT_EQ(dealt, kCardCount);
            logic.StartPlayPhase();

            HandLog log;
            int32_t result = 0;
            // The step limit turns a hand that never ends into a failed check below instead of an
            // endless loop.
            for (int step = 0; step < 3000 && result == 0; ++step)
                result = PlayStep(logic, log);
            ASSERT_TRUE(result == table::RESULT_SINGLE_WIN || result == table::RESULT_DOUBLE_WIN)
                << log.moves.str();

            // As many different places as chairs, with kChairs - 1 the largest, means that each
            // place is given out once, provided none is negative. Chairs that still hold cards at
            // the end get a place too.
            std::set<int32_t> places;
            int32_t remaining = 0;
            for (int32_t c = 0; c < kChairs; ++c)
            {
                places.insert(match.GetChairs()[c].place);
                remaining += match.CountChairCards(c);
            }
            EXPECT_EQ(places.size(), static_cast<size_t>(kChairs));
            EXPECT_EQ(*places.rbegin(), kChairs - 1);
            EXPECT_EQ(static_cast<int32_t>(log.played.size()) + remaining, kCardCount);

            // Must be read before the first FillResultInfo, because that call books the score
            // changes into the running totals.
            std::vector<int32_t> totalsBefore(kChairs);
            for (int32_t c = 0; c < kChairs; ++c)
                totalsBefore[static_cast<size_t>(c)] = logic.GetRunningTotal(c);
            GameResultInfo first{};
            for (int32_t c = 0; c < kChairs; ++c)
            {
                std::vector<uint8_t> bytes(static_cast<size_t>(logic.GetResultInfoSize()), 0);
                ASSERT_EQ(logic.FillResultInfo(bytes.data(), bytes.size(), 0, c), 1);
                GameResultInfo info{};
                ASSERT_TRUE(ReadGameResult(bytes.data(), bytes.size(), info));
                const int32_t* change = info.head.scoreChange;
                EXPECT_EQ(std::accumulate(change, change + kChairs, 0), 0);
                // The stake is 10, doubled for a double win. With four chairs that gives +20, +20,
                // -20, -20, which adds up to the zero checked above.
                const int32_t unit = (result == table::RESULT_DOUBLE_WIN ? 2 : 1) * 10;
                for (int32_t k = 0; k < kChairs; ++k)
                    EXPECT_EQ(change[k], info.chairRecords[k].winFlag ? unit : -unit);
                if (c == 0)
                    first = info;
                // Each chair gets its own message, but the scores in it must match those sent to
                // chair 0. All eight entries are compared, including those past the last chair.
                EXPECT_EQ(0, std::memcmp(change, first.head.scoreChange, sizeof(int32_t) * 8));
                EXPECT_EQ(info.payMark, match.GetPayMarks()[c]);
                int32_t held[kList];
                match.GetChairCards(c, held, kList);
                EXPECT_TRUE(std::equal(held, held + kList, info.hands[c]));
            }
            // The message was filled once per chair, yet the totals may have moved by just one
            // change: only the first fill books it.
            for (int32_t c = 0; c < kChairs; ++c)
                EXPECT_EQ(logic.GetRunningTotal(c),
                          totalsBefore[static_cast<size_t>(c)] + first.head.scoreChange[c]);
            EXPECT_EQ(first.head.firstFinisher, match.GetState().firstFinisher);
            // Comes after the result checks, as it closes the hand. The first finisher becomes
            // banker, and the next round of the loop expects that chair to open.
            logic.EndGame(first.head, 0);
            EXPECT_EQ(logic.GetBankerChair(), first.head.firstFinisher);
            EXPECT_FALSE(logic.IsPlaying());
        }
    }
}

TEST(GameLogic, GameStateShowsTheAskedChair)
{
    CManualClock clock;
    CGameLogic logic(MakeServices(&clock));
    StartHand(logic);
    logic.SetShownChairs(1, -1);
    // Eight spare bytes filled with 0xAB show whether a fill writes where it should not.
    std::vector<uint8_t> bytes(static_cast<size_t>(logic.GetGameStateSize()) + 8, 0xAB);
    // Size minus 9 is one byte less than the state needs: the call must return 0 and leave the
    // buffer untouched. Size minus 8 is the exact length, and the first byte behind it must
    // survive.
    EXPECT_EQ(logic.FillGameState(bytes.data(), bytes.size() - 9, 1, false), 0);
    EXPECT_EQ(bytes[0], 0xAB);
    ASSERT_EQ(logic.FillGameState(bytes.data(), bytes.size() - 8, 1, false), 1);
    EXPECT_EQ(bytes[bytes.size() - 8], 0xAB);
    GameStateInfo state{};
    ASSERT_TRUE(ReadGameState(bytes.data(), bytes.size(), state));
    int32_t held[kList];
    logic.GetMatch().GetChairCards(1, held, kList);
    EXPECT_TRUE(std::equal(held, held + kList, state.ownCards));
    EXPECT_TRUE(std::equal(held, held + kList, state.hands[1]));
    // With chair 1 shown, the hand of chair 3 appears as well, while chair 0's row stays zero.
    logic.GetMatch().GetChairCards(3 % kChairs, held, kList);
    EXPECT_TRUE(std::equal(held, held + kList, state.hands[3 % kChairs]));
    EXPECT_EQ(state.hands[0][0], 0);
    EXPECT_EQ(state.lastPlayChair, -1);
    EXPECT_EQ(state.lastPlayCards[0], -1);
    EXPECT_EQ(state.handCounter, 1);
    // Only these two bits are compared; other status bits may be set or not.
    EXPECT_EQ(state.status & (table::TS_PLAYING | table::TS_WAITING_THROW),
              table::TS_PLAYING | table::TS_WAITING_THROW);
    EXPECT_EQ(state.payTime, 10);
    EXPECT_EQ(state.levelChair, logic.GetMatch().GetState().levelChair);

    // The last argument hides the cards: the chair's own list and the hand of chair 3 turn to zero
    // even though chair 1 is still set as shown.
    ASSERT_EQ(logic.FillGameState(bytes.data(), bytes.size(), 1, true), 1);
    ASSERT_TRUE(ReadGameState(bytes.data(), bytes.size(), state));
    EXPECT_EQ(state.ownCards[0], 0);
    EXPECT_EQ(state.hands[3 % kChairs][0], 0);
    EXPECT_EQ(logic.FillGameState(bytes.data(), bytes.size(), kChairs, false), 0);
    std::vector<uint8_t> result(static_cast<size_t>(logic.GetResultInfoSize()), 0);
    EXPECT_EQ(logic.FillResultInfo(result.data(), result.size() - 1, 0, 1), 0);
    EXPECT_EQ(logic.FillResultInfo(result.data(), result.size(), 0, -1), 0);
    std::vector<uint8_t> start(static_cast<size_t>(logic.GetStartInfoSize()), 0);
    EXPECT_EQ(logic.FillStartInfo(start.data(), start.size(), kChairs, false), 0);
    // With no chair shown, all rows of hands must be zero, even for a request that does not hide
    // cards.
    logic.SetShownChairs(-1, -1);
    ASSERT_EQ(logic.FillGameState(bytes.data(), bytes.size(), 1, false), 1);
    ASSERT_TRUE(ReadGameState(bytes.data(), bytes.size(), state));
    for (const auto& row : state.hands)
        for (const int32_t id : row)
            EXPECT_EQ(id, 0);
}

// The given type must match the cards: one card passes as type 1 and is refused as 0 or 2.
TEST(GameLogic, PlaysAreRefusedUnlessValidFromTheTurnChairWithItsCards)
{
    CManualClock clock;
    CGameLogic logic(MakeServices(&clock));
    StartHand(logic);
    const int32_t chair = logic.GetTurnChair();
    int32_t held[kList];
    logic.GetMatch().GetChairCards(chair, held, kList);
    int32_t out[table::kListCards];
    std::vector<int32_t> single = List({held[0]});
    EXPECT_EQ(logic.CheckPlay(chair, single.data(), 0, 0, out), 0);
    EXPECT_EQ(logic.CheckPlay(chair, single.data(), 0, 2, out), 0);
    EXPECT_EQ(logic.CheckPlay(chair, single.data(), 0, 1, out), 1);
    EXPECT_EQ(out[0], held[0]);
    // Ids that are no cards are dropped instead of spoiling the play, so this list counts as the
    // single held card. Naming one held card twice does not make two cards and is refused.
    std::vector<int32_t> withStrays = List({77, held[0], 9999, -5});
    EXPECT_EQ(logic.CheckPlay(chair, withStrays.data(), 0, 1, out), 1);
    std::vector<int32_t> twice = List({held[0], held[0]});
    EXPECT_EQ(logic.CheckPlay(chair, twice.data(), 0, 2, out), 0);
    const int32_t other = logic.GetNextChair(chair);
    int32_t otherHeld[kList];
    logic.GetMatch().GetChairCards(other, otherHeld, kList);
    std::vector<int32_t> notMine = List({otherHeld[0]});
    EXPECT_EQ(logic.CheckPlay(chair, notMine.data(), 0, 1, out), 0);
    EXPECT_EQ(logic.CheckPlay(other, notMine.data(), 0, 1, out), 0);
    EXPECT_EQ(logic.CheckPlay(-1, single.data(), 0, 1, out), 0);
    EXPECT_EQ(logic.CheckPlay(kChairs, single.data(), 0, 1, out), 0);
    // Asks one chair to give up a card that another holds; the owner's count must not change.
    logic.RemoveCards(chair, notMine.data());
    EXPECT_EQ(logic.GetMatch().CountChairCards(other),
              static_cast<int>(CountValid(otherHeld, kList)));

    // A refused move changes nothing: not the hands, the table or the turn.
    const int32_t heldBefore = logic.GetMatch().CountChairCards(chair);
    // All five moves run, left to right, while the list is built, before the first pass of the
    // loop. They cover a play out of turn, a card not held, a wrong type, a pass on a lead and a
    // pass out of turn. The checks after the loop therefore see the state left by all of them.
    for (const MoveOutcome& refused :
         {logic.ApplyPlay(other, notMine.data(), 1), logic.ApplyPlay(chair, notMine.data(), 1),
          logic.ApplyPlay(chair, single.data(), 2), logic.ApplyPass(chair), logic.ApplyPass(other)})
    {
        EXPECT_FALSE(refused.accepted);
        EXPECT_EQ(refused.cards[0], -1);
    }
    EXPECT_EQ(logic.GetMatch().CountChairCards(chair), heldBefore);
    EXPECT_TRUE(logic.GetMatch().GetPlays().empty());
    EXPECT_EQ(logic.GetTurnChair(), chair);
    const MoveOutcome played = logic.ApplyPlay(chair, withStrays.data(), 1);
    ASSERT_TRUE(played.accepted);
    // The outcome lists the cards really played: the stray ids are gone and the held card has
    // moved up to entry 0.
    EXPECT_EQ(played.cards[0], held[0]);
    EXPECT_EQ(played.cards[1], -1);
    EXPECT_EQ(logic.GetMatch().CountChairCards(chair), heldBefore - 1);
    EXPECT_EQ(played.nextChair, logic.GetTurnChair());
    EXPECT_NE(played.nextChair, chair);
    EXPECT_FALSE(logic.ApplyPass(chair).accepted); // no longer its turn
}

// Calls OnChairFinished directly on a match without a deal, so the results depend only on the
// finishing order, the level and the level chair.
TEST(GameLogic, RoundResultsFromFinishingOrders)
{
    struct Case
    {
        int bankerLevel;
        std::vector<int32_t> order;
        std::vector<int32_t> resultAfter; // result after each finisher
        int32_t winnerTeamOf;
    };
#if defined(EDITION_VOMB)
    // A whole team in front gives 512, as with 2, 4, 0. In 2, 3, 4, 1, 5 the team of 1, 3 and 5 is
    // complete first, yet the team of chair 2 wins with 256 because chair 2 went out first. At
    // level 6 one finisher from the banker's team ends the hand.
    const std::vector<Case> cases = {
        {3, {2, 4, 0}, {0, 0, 512}, 2},
        {3, {2, 3, 4, 1, 5}, {0, 0, 0, 0, 256}, 2},
        {6, {2}, {256}, 2},
        {3, {1, 3, 5}, {0, 0, 512}, 1},
    };
#else
    // With 1, 3 both partners are out first, which gives 512. With 1, 0, 3 an opponent came
    // between them, so it is 256. At level 6 the first finisher from the banker's team ends the
    // hand at once.
    const std::vector<Case> cases = {
        {3, {1, 3}, {0, 512}, 1},
        {3, {1, 0, 3}, {0, 0, 256}, 1},
        {6, {0}, {256}, 0},
    };
#endif
    for (const Case& c : cases)
    {
        CManualClock clock;
        CGameLogic logic(MakeServices(&clock));
        CGameMatchModel& match = logic.GetMatch();
        // Chair 0 is the banker for the level rule, and all chairs get the same level, so it does
        // not matter whose level is read.
        match.GetState().levelChair = 0;
        for (int32_t k = 0; k < kChairs; ++k)
            match.GetChairs()[k].level = static_cast<uint8_t>(c.bankerLevel);
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(logic.OnChairFinished(c.order[i], 0, 0), c.resultAfter[i]) << i;
        std::set<int> places;
        for (int32_t k = 0; k < kChairs; ++k)
        {
            const MatchChairRecord& record = match.GetChairs()[k];
            places.insert(record.place);
            EXPECT_EQ(record.winFlag, record.team == match.GetChairs()[c.winnerTeamOf].team);
        }
        EXPECT_EQ(places.size(), static_cast<size_t>(kChairs));
        // Finishers take places 0, 1, 2 in the order they went out. Reporting a placed chair again
        // gives 0 and no second result.
        for (size_t i = 0; i < c.order.size(); ++i)
            EXPECT_EQ(match.GetChairs()[c.order[i]].place, i);
        EXPECT_EQ(logic.OnChairFinished(c.order[0], 0, 0), 0);
    }
    // The free places go from the last one down: to the highest chairs first when the banker's
    // team wins at level 6, else to the chairs in ascending order.
    struct PlacesCase
    {
        int level;
        std::vector<int32_t> order;
        int32_t result;
        std::vector<int> places;
    };
#if defined(EDITION_VOMB)
    // The places are listed by chair. In the second row chairs 2, 4 and 0 take 0, 1 and 2; then
    // chair 1 gets 5, chair 3 gets 4 and chair 5 gets 3. In the first row chair 5 gets 5, and the
    // rest follow downwards to chair 0 with 1.
    const std::vector<PlacesCase> placeCases = {
        {6, {2}, 256, {1, 2, 0, 3, 4, 5}},
        {3, {2, 4, 0}, 512, {2, 5, 0, 4, 1, 3}},
        {3, {2, 3, 4, 1, 5}, 256, {5, 3, 0, 1, 2, 4}},
    };
#else
    // The places are listed by chair. In the second row chairs 1 and 3 take places 0 and 1; then
    // chair 0 gets 3 and chair 2 gets 2. In the first row chair 3 gets 3, chair 2 gets 2 and chair
    // 1 gets 1.
    const std::vector<PlacesCase> placeCases = {
        {6, {0}, 256, {0, 1, 2, 3}},
        {3, {1, 3}, 512, {3, 0, 2, 1}},
        {3, {1, 0, 3}, 256, {1, 0, 3, 2}},
    };
#endif
    for (const PlacesCase& c : placeCases)
    {
        CManualClock clock;
        CGameLogic logic(MakeServices(&clock));
        logic.GetMatch().GetState().levelChair = 0;
        for (int32_t k = 0; k < kChairs; ++k)
            logic.GetMatch().GetChairs()[k].level = static_cast<uint8_t>(c.level);
        int32_t result = 0;
        for (const int32_t chair : c.order)
            result = logic.OnChairFinished(chair, 0, 0);
        ASSERT_EQ(result, c.result);
        for (int32_t k = 0; k < kChairs; ++k)
            EXPECT_EQ(logic.GetMatch().GetChairs()[k].place, c.places[static_cast<size_t>(k)])
                << c.order.size() << " " << k;
    }
}

// The end kind, bid and winners are set by hand, so the amounts are checked without playing a
// hand.
TEST(GameLogic, ScoresOfAHand)
{
    struct Case
    {
        int32_t endKind;
        int32_t bid;
        std::vector<int> winners;
        int32_t win;
        int32_t lose;
        const char* text;
    };
    // The first row is 10 for the base, times 2 for the double win, times 3 for a bid of 2, which
    // makes 60. For kind 4096 the number of winners decides: one winner gets 90 and the others
    // lose 30, while three winners get 30 and the others lose 90. A bid of 7 scores nothing.
    const std::vector<Case> cases = {
        {512, 2, {0, 2}, 60, -60, "探了"},
        {256, 0, {1}, 10, -10, kChairs == 6 ? "" : "单扣"},
        {4096, 0, {0, 3}, 30, -60, "抛牌"},
        {4096, 0, {0}, 90, -30, "抛牌"},
        {4096, 0, {0, 1, 2}, 30, -90, "抛牌"},
        {4096, 0, {0, 1, 2, 3}, 0, 0, "全抛"},
        {2048, 1, {0}, 0, 0, kChairs == 6 ? "" : "平局"},
        {256, 7, {0}, 0, 0, kChairs == 6 ? "" : "单扣"},
    };
    for (const Case& c : cases)
    {
        CManualClock clock;
        CProbeGame logic(MakeServices(&clock));
        SeatEveryone(logic, 1000, 1000);
        logic.SetBase(10);
        logic.SetEndKind(c.endKind);
        logic.SetBidValue(c.bid);
        for (const int w : c.winners)
            logic.GetMatch().GetChairs()[w].winFlag = 1;
        std::vector<uint8_t> bytes(static_cast<size_t>(logic.GetResultInfoSize()), 0);
        // Filling three times must book the change once: the running totals below equal a single
        // change, not three. Clearing the buffer each time makes the last fill write the complete
        // message by itself.
        for (int pass = 0; pass < 3; ++pass)
        {
            std::fill(bytes.begin(), bytes.end(), 0);
            ASSERT_EQ(logic.FillResultInfo(bytes.data(), bytes.size(), 0, 0), 1);
        }
        GameResultInfo info{};
        ASSERT_TRUE(ReadGameResult(bytes.data(), bytes.size(), info));
        for (int32_t k = 0; k < kChairs; ++k)
        {
            const bool winner = logic.GetMatch().GetChairs()[k].winFlag != 0;
            EXPECT_EQ(info.head.scoreChange[k], winner ? c.win : c.lose) << c.endKind << " " << k;
            EXPECT_EQ(logic.GetRunningTotal(k), winner ? c.win : c.lose);
        }
        EXPECT_STREQ(info.resultText, c.text);
    }
}

// The last three values of a request are the chair, the pass flag and the bid. A bid of 4 and a
// chair past the end are refused before anything is recorded.
TEST(GameLogic, BankerBid)
{
    CManualClock clock;
    CProbeGame logic(MakeServices(&clock));
    logic.SetTurn(0);
    int32_t done = 0;
    EXPECT_EQ(logic.PlaceBid(BidRequest{0, 0, 0, 0, 0, 4}, done), 0);
    EXPECT_EQ(logic.PlaceBid(BidRequest{0, 0, 0, kChairs, 0, 1}, done), 0);
    ASSERT_EQ(logic.PlaceBid(BidRequest{0, 0, 0, 0, 1, 0}, done), 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(logic.GetTurnChair(), 1);
    EXPECT_EQ(logic.PlaceBid(BidRequest{0, 0, 0, 0, 0, 2}, done), 0);
    EXPECT_EQ(logic.PlaceBid(BidRequest{0, 0, 0, 2, 0, 3}, done), 0); // not its turn
    // Refused requests leave no trace: only the first pass has been counted so far.
    EXPECT_EQ(logic.GetBidCount(), 1);
    // A bid of 3 ends the bidding at once, although not every chair has spoken. The bidder becomes
    // banker and level chair, and the multiplier is one more than the bid.
    ASSERT_EQ(logic.PlaceBid(BidRequest{0, 0, 0, 1, 0, 3}, done), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(logic.GetBankerChair(), 1);
    EXPECT_EQ(logic.GetMatch().GetState().levelChair, 1);
    EXPECT_EQ(logic.GetBidValue(), 3);
    EXPECT_EQ(logic.GetBankerMultiplier(), 4);
    logic.EndBidding();
    EXPECT_EQ(logic.GetTurnChair(), 1);
    EXPECT_EQ(logic.GetStatus() & (table::TS_BIDDING | table::TS_WAITING_THROW),
              table::TS_WAITING_THROW);
    // The teams are now counted from the banker: chair 1 moves to team 0 and chair 0 to team 1.
    EXPECT_EQ(logic.GetMatch().GetChairs()[1].team, 0);
    EXPECT_EQ(logic.GetMatch().GetChairs()[0].team, 1);

    CProbeGame passes(MakeServices(&clock));
    passes.SetTurn(0);
    done = 0;
    for (int32_t c = 0; c < kChairs - 1; ++c)
    {
        ASSERT_EQ(passes.PlaceBid(BidRequest{0, 0, 0, c, 1, 0}, done), 1);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(passes.GetTurnChair(), c + 1);
    }
    // A bid of 1 does not end the bidding by its height; here it does because all the other chairs
    // have passed and this is the last to speak.
    ASSERT_EQ(passes.PlaceBid(BidRequest{0, 0, 0, kChairs - 1, 0, 1}, done), 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(passes.GetBankerChair(), kChairs - 1);
    EXPECT_EQ(passes.GetBidValue(), 1);

    CProbeGame endless(MakeServices(&clock));
    endless.SetTurn(0);
    done = 0;
    int placed = 0;
    // The bound of 100 makes a bidding that never closes fail the check below instead of hanging.
    // The calls are counted whatever they return, and the last one allowed must set done by
    // itself.
    while (done == 0 && placed < 100)
    {
        endless.PlaceBid(BidRequest{0, 0, 0, endless.GetTurnChair(), 0, 1}, done);
        ++placed;
    }
    EXPECT_EQ(placed, table::kMaxBids);
    // Once the bidding has reached its limit, further requests are refused.
    EXPECT_EQ(endless.PlaceBid(BidRequest{0, 0, 0, 0, 0, 1}, done), 0);
}

TEST(GameLogic, SmallRules)
{
    CManualClock clock;
    CGameLogic logic(MakeServices(&clock));
    // Both packs together have 108 cards: 108 / 6 = 18 and 108 / 4 = 27.
    EXPECT_EQ(logic.GetCardsPerChair(), kChairs == 6 ? 18 : 27);
    EXPECT_EQ(logic.CheckDeal(), 1);
    // These are the exact message lengths of the two builds. A change to a message's fields that
    // alters its length shows up here.
    EXPECT_EQ(logic.GetGameStateSize(), kChairs == 6 ? 1628 : 1612);
    EXPECT_EQ(logic.GetStartInfoSize(), kChairs == 6 ? 468 : 412);
    EXPECT_EQ(logic.GetResultInfoSize(), kChairs == 6 ? 1312 : 1256);
    std::vector<int32_t> play = List({3, 8, 11, 12, 103});
    logic.AddPlayedPoints(kChairs - 1, play.data(), 0);
    EXPECT_EQ(logic.GetTrickPoints(), 0);
    EXPECT_EQ(logic.GetCardShape(152), 4);
    EXPECT_EQ(logic.GetCardValue(27), 2);
    std::vector<uint8_t> body(104 + 4 * 20, 0);
    // A body of 100 bytes is too short and refused, while 104 + 4 * 20 = 184 bytes are enough.
    EXPECT_EQ(logic.FillChairCards(body.data(), 100), 0);
    EXPECT_EQ(logic.FillChairCards(body.data(), body.size()), 1);
}

// Before a deal no chair holds cards: the walks end after one round and leave the turn.
TEST(GameLogic, TurnWalksEndWhenNoChairHoldsCards)
{
    CManualClock clock;
    CProbeGame logic(MakeServices(&clock));
    logic.SetTurn(1);
    EXPECT_EQ(logic.AdvanceTurn(), 1);
    EXPECT_EQ(logic.GetTurnChair(), 1);
    int32_t done = 0;
    EXPECT_EQ(logic.PassTurn(done), 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(logic.FindNextChairWithCards(1), -1);
    // The bidder walk does not look at cards, so it still moves on to the next chair, where the
    // card walk finds none and gives -1.
    EXPECT_EQ(logic.FindNextBidder(), 2 % kChairs);
}

TEST(GameLogic, SpecialHandsLookAtTheWholeHand)
{
    CManualClock clock;
    CGameLogic logic(MakeServices(&clock));
    StartHand(logic);
    // The dealt hands must hold nothing special, or the later result would not prove that the
    // assigned fives caused it.
    EXPECT_EQ(logic.DetectSpecialHands(), 0);
    // every five, of both packs, into chair 1's hand
    const int32_t fives[] = {2, 15, 28, 41, 102, 115, 128, 141};
    // Ids rise by 13 from one suit to the next and by 100 for the second pack, so the last five is
    // 41 + 100 = 141.
    logic.GetMatch().AssignCards(1, fives, 8);
    EXPECT_GE(logic.GetMatch().CountChairCards(1), kList - 2);
    EXPECT_EQ(logic.DetectSpecialHands(), table::RESULT_SPECIAL_HAND);
    EXPECT_EQ(logic.GetMatch().GetChairs()[1].winFlag, 1);
}

// Shows that in this mode a hand's result alone moves no score; the change appears only after
// newMatch is set.
TEST(GameLogic, MatchRunningModeScoresOnlyACompletedMatch)
{
    CManualClock clock;
    CProbeGame logic(MakeServices(&clock));
    SeatEveryone(logic, 1000, 1000);
    // The flag has to be on every chair before StartHand, so that the game already starts in this
    // mode.
    for (int32_t c = 0; c < kChairs; ++c)
        logic.SetChairFlags(c, 16);
    StartHand(logic);
    std::vector<uint8_t> start(static_cast<size_t>(logic.GetStartInfoSize()));
    ASSERT_GE(logic.FillStartInfo(start.data(), start.size(), 0, true), 1);
    EXPECT_EQ(logic.GetMatch().GetState().matchRunning, 1);
    EXPECT_TRUE(logic.IsPlaying());
    EXPECT_TRUE(logic.IsInStartGrace(0));
    EXPECT_EQ(logic.GetActingChair(2, 0), 2);
    StartInfo info{};
    ASSERT_TRUE(ReadStartInfo(start.data(), start.size(), info));
    // Hidden own cards are -1 in the start message, whereas the game state message uses zero for
    // them.
    EXPECT_EQ(info.ownCards[0], -1);
    EXPECT_EQ(info.matchRunning, 1);
    logic.SetEndKind(table::RESULT_DOUBLE_WIN);
    logic.GetMatch().GetChairs()[0].winFlag = 1;
    std::vector<uint8_t> bytes(static_cast<size_t>(logic.GetResultInfoSize()), 0);
    ASSERT_EQ(logic.FillResultInfo(bytes.data(), bytes.size(), 0, 0), 1);
    GameResultInfo result{};
    ASSERT_TRUE(ReadGameResult(bytes.data(), bytes.size(), result));
    for (int32_t c = 0; c < kChairs; ++c)
        EXPECT_EQ(result.head.scoreChange[c], 0);
    EXPECT_STREQ(result.resultText, "探了");
    // Compares the text byte by byte, which also fixes its encoding in the message, independent of
    // how the literal above is compiled.
    const uint8_t expectedText[] = {0xCC, 0xBD, 0xC1, 0xCB, 0};
    EXPECT_EQ(0, std::memcmp(result.resultText, expectedText, sizeof(expectedText)));
    // Marks the match as complete. The same end kind and winner now give 100 and -100 where the
    // previous fill gave zero.
    logic.GetMatch().GetState().newMatch = 1;
    std::fill(bytes.begin(), bytes.end(), 0);
    ASSERT_EQ(logic.FillResultInfo(bytes.data(), bytes.size(), 0, 0), 1);
    ASSERT_TRUE(ReadGameResult(bytes.data(), bytes.size(), result));
    EXPECT_EQ(result.head.scoreChange[0], 100);
    EXPECT_EQ(result.head.scoreChange[1], -100);
    // Returns an amount rather than a bare sign: with 0 and 5 kept the same, a middle argument of
    // 1 gives 20, 0 gives -100 and 2 gives 0.
    EXPECT_EQ(logic.GetScoreSign(0, 1, 5), 20);
    EXPECT_EQ(logic.GetScoreSign(0, 0, 5), -100);
    EXPECT_EQ(logic.GetScoreSign(0, 2, 5), 0);
}

// The team-mates of a chair that plays alone sit the hand out: no walk gives them the turn.
TEST(GameLogic, ChairsSittingOutNeverGetTheTurn)
{
    CManualClock clock;
    CGameLogic logic(MakeServices(&clock));
    StartHand(logic);
    const int32_t alone = logic.GetTurnChair();
    CGameMatchModel& match = logic.GetMatch();
    // State 3 marks the team-mates as sitting out, and the lone chair itself gets 1. The opponents
    // keep their state and must still be asked.
    for (int32_t c = 0; c < kChairs; ++c)
        if (c != alone && match.GetChairs()[c].team == match.GetChairs()[alone].team)
            match.GetDeclarationStates()[c] = 3;
    match.GetDeclarationStates()[alone] = 1;
    int32_t held[kList];
    match.GetChairCards(alone, held, kList);
    std::vector<int32_t> single = List({held[0]});
    MoveOutcome move = logic.ApplyPlay(alone, single.data(), 1);
    ASSERT_TRUE(move.accepted);
    // With four chairs two opponents pass, with six three, so the new trick comes well within
    // kChairs steps. The lone chair must not be asked to beat its own play.
    for (int step = 0; step < kChairs; ++step)
    {
        EXPECT_NE(match.GetDeclarationStates()[move.nextChair], 3) << step;
        move = logic.ApplyPass(move.nextChair);
        ASSERT_TRUE(move.accepted);
        if (move.newTrick)
            break;
    }
    EXPECT_TRUE(move.newTrick);
    // With all opponents passed, the lead returns to the lone chair and not to a team-mate that
    // sits out.
    EXPECT_EQ(move.nextChair, alone);
}
