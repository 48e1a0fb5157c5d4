/*
 * Exercises the match models from the first hand through dealing, card moves, play records, level
 * changes and tribute marks. A model holds the match state, one record per chair and the deck;
 * StartHand deals and prepares them, AdvanceLevels turns the finishing places and win flags into
 * new levels, and the next StartHand derives the pay and receive marks from the hand just ended.
 * Two derived classes write finished hands straight into the model, so that scenarios need no real
 * play. Expected values differ by edition, chosen with preprocessor symbols and the edition
 * constants.
 */
#include "rules/game_match_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace
{
constexpr int kChairs = edition::kChairs;

// Copies a chair's cards through a full-length scratch buffer, then cuts the vector to the count
// that GetChairCards returns, so two hands can be compared without padding.
std::vector<CardId> ChairCards(const CMatchModel& model, int chair)
{
    std::vector<CardId> cards(edition::kCardListLength);
    const int n = model.GetChairCards(chair, cards.data(), static_cast<int>(cards.size()));
    cards.resize(static_cast<size_t>(n));
    return cards;
}

// Holds only straight after a deal, before cards are played or moved, since it expects each chair
// to have exactly kCardsPerChair cards.
void CheckDealt(const CGameMatchModel& model)
{
    std::set<CardId> all;
    for (int chair = 0; chair < kChairs; ++chair)
    {
        const auto cards = ChairCards(model, chair);
        EXPECT_EQ(cards.size(), static_cast<size_t>(edition::kCardsPerChair)) << chair;
        EXPECT_EQ(model.CountChairCards(chair), edition::kCardsPerChair);
        EXPECT_EQ(model.GetFirstCardOfChair(chair), cards.front());
        all.insert(cards.begin(), cards.end());
    }
    // The set drops duplicates, so 108 distinct ids together with the full count per chair prove
    // that no card is dealt twice. With four chairs that is 4 times 27; one shared card would
    // leave 107.
    EXPECT_EQ(all.size(), 108u);
    for (CardId id : all)
        EXPECT_GE(CardIndexFromId(id), 0) << id;
    EXPECT_EQ(model.GetDeck().size(), 108u);
}
} // namespace

// A new model must be usable before a hand is started: queries on the empty deck and play list
// give -1 or 0, and the card tables are already loaded, with weight 65 at card index 11.
TEST(MatchModel, Construction)
{
    CGameMatchModel model;
    const MatchState& state = model.GetState();
    EXPECT_EQ(state.newMatch, 1);
    EXPECT_EQ(state.handNumber, 0);
    for (int i = 0; i < kChairs; ++i)
    {
        EXPECT_EQ(model.GetChairs()[i].chair, i);
        EXPECT_EQ(model.GetChairs()[i].level, 0);
    }
    EXPECT_EQ(model.GetCardRules().GetCardWeight(11, OrderTable::Plain), 65);
    EXPECT_EQ(model.GetDeck().size(), 0u);
    EXPECT_EQ(model.GetLastPlayType(0), -1);
    EXPECT_EQ(model.CountPlays(0), 0);
}

// Every array is first filled with values that differ from its reset value, so a field that Reset
// skips shows up. The reset values are not uniform: marks and levels go to 0, chair values and
// tribute cards to -1, and places to 255.
TEST(MatchModel, ResetClearsMarksAndArrays)
{
    CGameMatchModel model;
    model.StartHand();
    for (int i = 0; i < kChairs; ++i)
    {
        model.GetPayMarks()[i] = model.GetReceiveMarks()[i] = 1;
        model.GetChairValues()[i] = 7;
        for (int& card : model.GetTributeCards()[i])
            card = 5;
#if defined(EDITION_TAZU)
        for (int& card : model.GetReceivedTributeCards()[i])
            card = 5;
#endif
        model.GetChairs()[i].level = 4;
        model.GetChairs()[i].place = 2;
    }
#if defined(EDITION_TAZU)
    model.SetMatchDrawnChair(1);
#endif
    model.Reset();
    EXPECT_EQ(model.GetState().newMatch, 1);
    EXPECT_EQ(model.GetState().handNumber, 0);
    for (int i = 0; i < kChairs; ++i)
    {
        EXPECT_EQ(model.GetPayMarks()[i], 0);
        EXPECT_EQ(model.GetReceiveMarks()[i], 0);
        EXPECT_EQ(model.GetChairValues()[i], -1);
        for (int card : model.GetTributeCards()[i])
            EXPECT_EQ(card, -1);
#if defined(EDITION_TAZU)
        for (int card : model.GetReceivedTributeCards()[i])
            EXPECT_EQ(card, -1);
#endif
        EXPECT_EQ(model.GetChairs()[i].chair, i);
        EXPECT_EQ(model.GetChairs()[i].level, 0);
        EXPECT_EQ(model.GetChairs()[i].place, 255);
        EXPECT_EQ(model.GetChairs()[i].team, i % 2);
    }
#if defined(EDITION_TAZU)
    EXPECT_EQ(model.GetMatchDrawnChair(), -1);
#endif
    EXPECT_EQ(model.GetState().levelList[5], 6);
}

// The first hand starts every chair at 14, the first entry of the level list, and uses one drawn
// chair for both the level chair and the first chair. The seed fixes the draw, but the test checks
// only its range.
TEST(MatchModel, FirstHandOfAMatch)
{
    CGameMatchModel model;
    model.SetRandomSeed(11);
    model.StartHand();
    const MatchState& state = model.GetState();
    EXPECT_EQ(state.handNumber, 1);
    EXPECT_EQ(state.matchCount, 1);
    EXPECT_EQ(state.newMatch, 0);
    EXPECT_EQ(state.handResult, 0);
    const uint8_t levels[] = {14, 2, 3, 4, 5, 6};
    EXPECT_TRUE(std::equal(levels, levels + 6, state.levelList));
    EXPECT_GE(state.drawnChair, 0);
    EXPECT_LT(state.drawnChair, kChairs);
    EXPECT_EQ(state.levelChair, state.drawnChair);
    EXPECT_EQ(state.firstChair, state.drawnChair);
    EXPECT_GE(CardIndexFromId(state.flipCard), 0);
    for (int i = 0; i < kChairs; ++i)
    {
        const MatchChairRecord& record = model.GetChairs()[i];
        EXPECT_EQ(record.level, 14);
        EXPECT_EQ(record.team, i % 2);
        EXPECT_EQ(record.place, 255);
        EXPECT_EQ(record.winFlag, 0);
        EXPECT_EQ(record.handMark1, 255);
        EXPECT_EQ(record.handMark2, 255);
        EXPECT_EQ(record.heldCount, 0);
        EXPECT_EQ(model.GetPayMarks()[i], 0);
        EXPECT_EQ(model.GetReceiveMarks()[i], 0);
        EXPECT_EQ(model.GetDeclarationStates()[i], -1);
        EXPECT_EQ(model.GetChairValues()[i], -1);
    }
    CheckDealt(model);
}

TEST(MatchModel, DealOrder)
{
    CGameMatchModel model;
    model.StartHand();
    const auto& deck = model.GetDeck();
    // Cards go out one at a time with the chair number falling after chair 0. With four chairs,
    // deck entry 5 gives 5 % 4 = 1, which is chair 3.
    const std::vector<int> order =
        kChairs == 6 ? std::vector<int>{0, 5, 4, 3, 2, 1} : std::vector<int>{0, 3, 2, 1};
    for (size_t i = 0; i < deck.size(); ++i)
    {
        EXPECT_EQ(deck[i].holder, order[i % order.size()]) << i;
        EXPECT_EQ(deck[i].state, DeckState::Held);
    }
}

// Equal seeds must give equal deals and the same flip card.
TEST(MatchModel, SeededDealsRepeat)
{
    CGameMatchModel a, b;
    a.SetRandomSeed(99);
    b.SetRandomSeed(99);
    a.StartHand();
    b.StartHand();
    for (int chair = 0; chair < kChairs; ++chair)
        EXPECT_EQ(ChairCards(a, chair), ChairCards(b, chair));
    EXPECT_EQ(a.GetState().flipCard, b.GetState().flipCard);
    // The second hand carries on from the generator's current state instead of repeating the
    // seeded deal, so chair 0 no longer matches between the models.
    b.StartHand();
    EXPECT_NE(ChairCards(a, 0), ChairCards(b, 0));
}

// One AdvanceLevels scenario: the situation before the call, then the expected result. Levels are
// given per team relative to levelChair, not by team number.
struct AdvanceCase
{
    int drawnChair; // four-seat only
    int levelChair;
    bool levelTeamWins;
    int result;
    int levelTeamLevel;
    int otherTeamLevel;
    int expectLevelTeam;
    int expectOtherTeam;
    int expectNewMatch;
    int expectLevelChair;
    // When false, firstChair must still hold the marker 77 that Prepare writes.
    bool expectFirstChairMoved;
};

// Deriving from the model gives direct access to m_state and m_chairs, so a finished hand can be
// set up without playing it.
class CScenarioModel : public CGameMatchModel
{
public:
    // StartHand has to run first, because it assigns the teams read below and would overwrite the
    // levels, places and flags set here.
    void Prepare(const AdvanceCase& c)
    {
        SetRandomSeed(3);
        StartHand();
#if defined(EDITION_TAZU)
        SetMatchDrawnChair(c.drawnChair);
#endif
        m_state.levelChair = static_cast<uint8_t>(c.levelChair);
        // 77 is no valid chair, so any move of the first chair by AdvanceLevels is visible.
        m_state.firstChair = 77;
        m_state.handResult = c.result;
        const int team = m_chairs[c.levelChair].team;
        for (int i = 0; i < kChairs; ++i)
        {
            MatchChairRecord& record = m_chairs[i];
            const bool levelTeam = record.team == team;
            record.level = static_cast<uint8_t>(levelTeam ? c.levelTeamLevel : c.otherTeamLevel);
            // Both sides are booleans, so their equality marks the winners in either case. With
            // levelTeamWins false, chairs outside the level team compare false == false and get
            // flag 1.
            record.winFlag = levelTeam == c.levelTeamWins;
            record.place = static_cast<uint8_t>((i + 2) % kChairs);
        }
    }
};

TEST(MatchModel, AdvanceLevelsScenarios)
{
    // Inverts the (i + 2) % kChairs placing from Prepare to find the chair that holds
    // kNextFirstChairPlace. With four chairs and place 1, (1 + 4 - 2) % 4 = 3, and chair 3 was
    // indeed given place (3 + 2) % 4 = 1.
    const int placeChair = (edition::kNextFirstChairPlace + kChairs - 2) % kChairs;
#if defined(EDITION_VOMB)
    // For a winning level team, 512 moves two levels and 256 or 1024 one, but a double step stops
    // at 6: 4 and 5 both end on 6. Only a win from 6 goes on to 14 and sets newMatch. When the
    // level team loses, the other team gains one level on 512 and none on 256, stays at 6 if
    // already there, and the level chair passes to it.
    const AdvanceCase cases[] = {
        {0, 0, true, 256, 5, 3, 6, 3, 0, 0, true},   {0, 0, true, 512, 5, 3, 6, 3, 0, 0, true},
        {0, 0, true, 512, 4, 3, 6, 3, 0, 0, true},   {0, 0, true, 256, 6, 3, 14, 3, 1, 0, true},
        {0, 0, true, 512, 6, 3, 14, 3, 1, 0, true},  {0, 0, true, 512, 14, 3, 3, 3, 0, 0, true},
        {0, 0, true, 256, 14, 3, 2, 3, 0, 0, true},  {0, 1, true, 1024, 2, 5, 3, 5, 0, 1, true},
        {0, 0, false, 256, 5, 3, 5, 3, 0, 1, true},  {0, 0, false, 512, 5, 3, 5, 4, 0, 1, true},
        {0, 0, false, 512, 5, 6, 5, 6, 0, 1, true},  {0, 0, false, 512, 5, 5, 5, 6, 0, 1, true},
        {0, 1, false, 512, 2, 14, 2, 2, 0, 0, true},
    };
#else
    // The last level depends on whose team has the drawn chair. That team must stand on 6 and win
    // again, going from 6 to 14 with newMatch set. A level team without it finishes on reaching 6
    // from 5, and a double step from 4 stops at 5. The same limits hold for the other team's
    // single step after the level team loses on 512: 5 stays 5 without the drawn chair, while 5
    // becomes 6 when the drawn chair is unknown.
    const AdvanceCase cases[] = {
        // the drawn chair on the level chair's team
        {0, 0, true, 256, 5, 3, 6, 3, 0, 0, true},
        {0, 0, true, 256, 6, 3, 14, 3, 1, 0, true},
        {0, 0, true, 512, 5, 3, 6, 3, 0, 0, true},
        {0, 0, true, 512, 4, 3, 6, 3, 0, 0, true},
        {2, 0, true, 512, 14, 3, 3, 3, 0, 0, true},
        // the drawn chair on the other team
        {1, 0, true, 256, 5, 3, 6, 3, 1, 0, true},
        {1, 0, true, 256, 4, 3, 5, 3, 0, 0, true},
        {1, 0, true, 512, 4, 3, 5, 3, 0, 0, true},
        {1, 0, true, 512, 3, 3, 5, 3, 0, 0, true},
        // the level chair's team loses
        {1, 0, false, 512, 5, 3, 5, 4, 0, 1, true},
        {1, 0, false, 512, 5, 6, 5, 6, 0, 1, true},
        {1, 0, false, 256, 5, 3, 5, 3, 0, 1, true},
        {0, 0, false, 512, 3, 4, 3, 5, 0, 1, true},
        {0, 0, false, 512, 3, 5, 3, 5, 0, 1, true},
        {0, 0, false, 512, 3, 6, 3, 14, 0, 1, true},
        {3, 1, false, 512, 2, 4, 2, 5, 0, 0, true},
        // unknown drawn chair: the rule of the drawn chair's team for everyone
        {-1, 0, true, 256, 6, 3, 14, 3, 1, 0, true},
        {-1, 0, false, 512, 3, 5, 3, 6, 0, 1, true},
    };
#endif
    for (size_t n = 0; n < sizeof cases / sizeof cases[0]; ++n)
    {
        const AdvanceCase& c = cases[n];
        CScenarioModel model;
        model.Prepare(c);
        const int team = model.GetChairs()[c.levelChair].team;
        model.AdvanceLevels();
        for (int i = 0; i < kChairs; ++i)
        {
            const MatchChairRecord& record = model.GetChairs()[i];
            EXPECT_EQ(record.level, record.team == team ? c.expectLevelTeam : c.expectOtherTeam)
                << "case " << n << " chair " << i;
        }
        EXPECT_EQ(model.GetState().newMatch, c.expectNewMatch) << "case " << n;
        EXPECT_EQ(model.GetState().levelChair, c.expectLevelChair) << "case " << n;
        EXPECT_EQ(model.GetState().firstChair, c.expectFirstChairMoved ? placeChair : 77)
            << "case " << n;
    }
}

// Level 0 is not in the level list, so the other team's step lands on its first entry, 14, and
// raises newMatch. The first chair then stays put, although the level chair still passes to the
// winners.
TEST(MatchModel, NewMatchFlagKeepsTheFirstChairWhenTheOtherTeamWraps)
{
    CScenarioModel model;
#if defined(EDITION_VOMB)
    model.Prepare({0, 0, false, 512, 5, 0, 5, 14, 1, 1, false});
#else
    model.Prepare({1, 0, false, 512, 5, 0, 5, 14, 1, 1, false});
#endif
    model.AdvanceLevels();
    EXPECT_EQ(model.GetState().newMatch, 1);
    EXPECT_EQ(model.GetState().firstChair, 77);
    EXPECT_EQ(model.GetState().levelChair, 1);
}

// A level chair of 255 selects no team, so AdvanceLevels must return without touching levels,
// flags or chairs. Prepare has put the even chairs on 5 and the odd ones on 3.
TEST(MatchModel, AdvanceLevelsWithoutAValidChairChangesNothing)
{
    CScenarioModel model;
    model.Prepare({0, 0, true, 512, 5, 3, 5, 3, 0, 0, false});
    model.GetState().levelChair = 255;
    model.GetState().newMatch = 0;
    model.AdvanceLevels();
    for (int i = 0; i < kChairs; ++i)
        EXPECT_EQ(model.GetChairs()[i].level, i % 2 == 0 ? 5 : 3);
    EXPECT_EQ(model.GetState().newMatch, 0);
    EXPECT_EQ(model.GetState().firstChair, 77);
    EXPECT_EQ(model.GetState().levelChair, 255);
}

// Covers the base class rule: a win on the last list entry, 6, wraps the level team to 14 and sets
// newMatch.
TEST(MatchModel, BaseLevelRule)
{
    CMatchModel model;
    model.Reset();
    const uint8_t levels[] = {14, 2, 3, 4, 5, 6};
    std::copy(levels, levels + 6, model.GetState().levelList);
    model.GetState().levelChair = 1;
    model.GetChairs()[1].winFlag = 1;
    for (int i = 0; i < kChairs; ++i)
        model.GetChairs()[i].level = 6;
    model.AdvanceLevels();
    for (int i = 0; i < kChairs; ++i)
        EXPECT_EQ(model.GetChairs()[i].level, i % 2 == 1 ? 14 : 6);
    EXPECT_EQ(model.GetState().newMatch, 1);
    model.GetChairs()[1].winFlag = 0;
    // The second call shows that newMatch is worked out afresh each time: it drops from 1 to 0
    // when the level team loses, and the level chair moves from 1 to 0.
    model.AdvanceLevels();
    EXPECT_EQ(model.GetState().newMatch, 0);
    EXPECT_EQ(model.GetState().levelChair, 0);
}

// The step follows the order of the list 14, 2, 3, 4, 5, 6 and wraps at its end. Levels outside
// the list, such as 9 and 0, give the first entry, 14.
TEST(MatchModel, NextLevel)
{
    CGameMatchModel model;
    model.InitLevelList();
    EXPECT_EQ(model.GetNextLevel(14), 2);
    EXPECT_EQ(model.GetNextLevel(2), 3);
    EXPECT_EQ(model.GetNextLevel(5), 6);
    EXPECT_EQ(model.GetNextLevel(6), 14);
    EXPECT_EQ(model.GetNextLevel(9), 14);
    EXPECT_EQ(model.GetNextLevel(0), 14);
}

class CTributeModel : public CGameMatchModel
{
public:
    // Ends the current hand with the finishing places given by chair and starts the next.
    void NextHand(const std::vector<int>& places, int result)
    {
        // Places and result must be stored before StartHand, which saves them as the previous
        // hand, works out the tribute marks from them and then resets them to 255 and 0.
        for (int i = 0; i < kChairs; ++i)
            m_chairs[i].place = static_cast<uint8_t>(places[static_cast<size_t>(i)]);
        m_state.handResult = result;
        StartHand();
    }
};

TEST(MatchModel, TributeMarks)
{
    struct Case
    {
        std::vector<int> places;
        int result;
        std::vector<int> pay, receive;
    };
#if defined(EDITION_VOMB)
    // On 512 the last three places pay and the first three receive; on 256 it is the last two and
    // the first two. In the 1024 case chair 5 has place 255 instead of 4, so only chair 0, on
    // place 5, pays, while places 0 and 1 still receive.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 5}, 512, {0, 0, 0, 1, 1, 1}, {1, 1, 1, 0, 0, 0}},
        {{5, 3, 1, 0, 2, 4}, 256, {1, 0, 0, 0, 0, 1}, {0, 0, 1, 1, 0, 0}},
        {{5, 3, 1, 0, 2, 255}, 1024, {1, 0, 0, 0, 0, 0}, {0, 0, 1, 1, 0, 0}},
    };
#else
    // On 512 places 2 and 3 pay and places 0 and 1 receive; on 256 only place 3 pays and only
    // place 0 receives. The 1024 case has neither a place 0 nor a place 3, so no chair is marked.
    const Case cases[] = {
        {{0, 1, 2, 3}, 512, {0, 0, 1, 1}, {1, 1, 0, 0}},
        {{3, 1, 0, 2}, 256, {1, 0, 0, 0}, {0, 0, 1, 0}},
        {{255, 1, 255, 2}, 1024, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
#endif
    for (const Case& c : cases)
    {
        CTributeModel model;
        model.StartHand();
        model.NextHand(c.places, c.result);
        EXPECT_EQ(model.GetState().handNumber, 2);
        for (int i = 0; i < kChairs; ++i)
        {
            EXPECT_EQ(model.GetPayMarks()[i], c.pay[static_cast<size_t>(i)])
                << c.result << " " << i;
            EXPECT_EQ(model.GetReceiveMarks()[i], c.receive[static_cast<size_t>(i)])
                << c.result << " " << i;
            EXPECT_EQ(model.GetChairs()[i].place, 255);
            EXPECT_EQ(model.GetPreviousChairs()[i].place, c.places[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(model.GetPreviousState().handResult, c.result);
        EXPECT_EQ(model.GetState().handResult, 0);
        CheckDealt(model);
    }
}

// StartHand picks the card tables by the level chair's level. Weight 65 is expected at index 0 for
// level 3 and at index 11 for level 14.
TEST(MatchModel, LevelOfTheLevelChairSelectsTheTables)
{
    CTributeModel model;
    model.StartHand();
    const int banker = model.GetState().levelChair;
    model.GetChairs()[banker].level = 3;
    model.NextHand(std::vector<int>(kChairs, 255), 256);
    EXPECT_EQ(model.GetCardRules().GetCardWeight(0, OrderTable::Plain), 65);
    // Level 9 is not in the level list; weight 65 is still expected at index 0, as it was for
    // level 3.
    model.GetChairs()[banker].level = 9;
    model.NextHand(std::vector<int>(kChairs, 255), 256);
    EXPECT_EQ(model.GetCardRules().GetCardWeight(0, OrderTable::Plain), 65);
    model.GetChairs()[banker].level = 14;
    model.NextHand(std::vector<int>(kChairs, 255), 256);
    EXPECT_EQ(model.GetCardRules().GetCardWeight(11, OrderTable::Plain), 65);
}

TEST(MatchModel, ChairCardsStayInsideTheBuffer)
{
    CGameMatchModel model;
    model.StartHand();
    CardId buffer[40];
    // 12345 is a filler that shows exactly which entries a call writes.
    std::fill(std::begin(buffer), std::end(buffer), 12345);
    EXPECT_EQ(model.GetChairCards(0, buffer, 5), 5);
    for (int i = 5; i < 40; ++i)
        EXPECT_EQ(buffer[i], 12345);
    EXPECT_EQ(model.GetChairCards(0, buffer, 0), 0);
    EXPECT_EQ(model.GetChairCards(0, nullptr, 5), 0);

    std::fill(std::begin(buffer), std::end(buffer), 12345);
    // An out-of-range chair returns 0 but still fills the given length with -1, so callers that
    // read the buffer find no stale ids. Entry 20 lies past that length and must keep the filler.
    EXPECT_EQ(model.GetChairCards(kChairs, buffer, 20), 0);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(buffer[i], -1);
    EXPECT_EQ(buffer[20], 12345);
    EXPECT_EQ(model.GetFirstCardOfChair(kChairs), -1);
}

TEST(MatchModel, AssignAndPlayCards)
{
    CGameMatchModel model;
    model.StartHand();
    const auto cards = ChairCards(model, 1);
    model.AssignCards(0, cards.data(), 3);
    EXPECT_EQ(model.CountChairCards(0), edition::kCardsPerChair + 3);
    EXPECT_EQ(model.CountChairCards(1), edition::kCardsPerChair - 3);
    // The -1 entry is skipped, so only two of the three entries leave the hand: chair 0 goes from
    // three extra cards to one.
    const CardId played[] = {-1, cards[0], cards[1]};
    model.MarkCardsPlayed(0, played, 3);
    EXPECT_EQ(model.CountChairCards(0), edition::kCardsPerChair + 1);
    // Chairs on both sides of the valid range are ignored. Chair 0 holds one of these three cards
    // at this point, so its unchanged count shows that nothing was moved.
    model.AssignCards(-1, cards.data(), 3);
    model.AssignCards(kChairs, cards.data(), 3);
    EXPECT_EQ(model.CountChairCards(0), edition::kCardsPerChair + 1);
}

// Plays are kept in order for all chairs together, and the last play of a chair is its most recent
// record.
TEST(MatchModel, PlayHistory)
{
    CGameMatchModel model;
    CardId out[40];
    model.GetLastPlayCards(2, out, 40);
    EXPECT_EQ(out[0], -1);
    PlayRecord record{};
    std::fill(std::begin(record.cards), std::end(record.cards), -1);
    record.cards[0] = 5;
    record.cards[1] = 18;
    record.handType = HT_PAIR;
    record.chair = 2;
    model.GetPlays().push_back(record);
    record.cards[0] = 7;
    record.handType = HT_SINGLE;
    record.cards[1] = -1;
    model.GetPlays().push_back(record);
    EXPECT_EQ(model.GetLastPlayType(2), HT_SINGLE);
    EXPECT_EQ(model.CountPlays(2), 2);
    EXPECT_EQ(model.CountPlays(3), 0);
    std::fill(std::begin(out), std::end(out), 999);
    // The length limits the write: with 1 only the first card is copied and the 999 behind it
    // survives, while the call with 40 pads the rest with -1.
    model.GetLastPlayCards(2, out, 1);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 999);
    model.GetLastPlayCards(2, out, 40);
    EXPECT_EQ(out[1], -1);
    EXPECT_EQ(out[39], -1);
    // A new hand starts with an empty play list.
    model.StartHand();
    EXPECT_EQ(model.CountPlays(2), 0);
}

TEST(MatchModel, HandTypeAndPlaces)
{
    CGameMatchModel model;
    // Card lists may have gaps: -1 entries are skipped wherever they stand, so the two cards at 3
    // and 10 still form a pair.
    std::vector<CardId> cards(70, -1);
    cards[3] = 5;
    cards[10] = 18;
    EXPECT_EQ(model.GetHandType(70, cards.data()), HT_PAIR);
    // Entries from kCardListLength on are not read, so this third card leaves the pair intact. The
    // card at index 4 below is within the limit and makes the type 0.
    cards[edition::kCardListLength + 2] = 31;
    EXPECT_EQ(model.GetHandType(70, cards.data()), HT_PAIR);
    cards[4] = 6;
    EXPECT_EQ(model.GetHandType(70, cards.data()), 0);
    EXPECT_EQ(model.GetHandType(0, nullptr), 0);

    model.StartHand();
    EXPECT_EQ(model.FindChairByPlace(0, model.GetChairs()), -1);
    model.GetChairs()[2].place = 0;
    EXPECT_EQ(model.FindChairByPlace(0, model.GetChairs()), 2);
    EXPECT_EQ(model.FindFirstMarkedChair(), -1);
    // Chair 1 comes earlier and also has a changed state, but with 2; the chair found must be 3,
    // whose state is 1.
    model.GetDeclarationStates()[3] = 1;
    model.GetDeclarationStates()[1] = 2;
    EXPECT_EQ(model.FindFirstMarkedChair(), 3);
    // Teams alternate counting from the given chair, which becomes team 0. Starting from chair 3
    // swaps the usual even and odd teams and returns 1; starting from chair 0 returns 0.
    EXPECT_EQ(model.SetTeams(3), 1);
    EXPECT_EQ(model.GetChairs()[3].team, 0);
    EXPECT_EQ(model.GetChairs()[2].team, 1);
    EXPECT_EQ(model.SetTeams(0), 0);
}

// Many seeded hands: deal, finish in a random order, advance; the deck, the levels and the
// chairs stay consistent at every step.
TEST(MatchModel, RandomMatches)
{
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        CTributeModel model;
        model.SetRandomSeed(seed);
        std::mt19937 random(seed);
        model.StartHand();
        for (int hand = 0; hand < 25; ++hand)
        {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " hand " << hand);
            CheckDealt(model);
            // This is a reference into the model, so after NextHand below it already shows the new
            // hand, while the finished one is read through GetPreviousState.
            const MatchState& state = model.GetState();
            ASSERT_LT(state.levelChair, kChairs);
            for (int i = 0; i < kChairs; ++i)
            {
                const int level = model.GetChairs()[i].level;
                ASSERT_TRUE(level == 14 || (level >= 2 && level <= 6)) << level;
            }
            std::vector<int> places(kChairs);
            for (int i = 0; i < kChairs; ++i)
                places[static_cast<size_t>(i)] = i;
            std::shuffle(places.begin(), places.end(), random);
            const int winnerTeam = model.GetChairs()[places[0] == 0 ? 0 : 1].team;
            for (int i = 0; i < kChairs; ++i)
                model.GetChairs()[i].winFlag = model.GetChairs()[i].team == winnerTeam;
            const int result = (random() % 2) ? 512 : 256;
            // AdvanceLevels reads the places and the result, so they are set here before the call;
            // NextHand then writes the same values again.
            for (int i = 0; i < kChairs; ++i)
                model.GetChairs()[i].place = static_cast<uint8_t>(places[static_cast<size_t>(i)]);
            model.GetState().handResult = result;
            model.AdvanceLevels();
            int pay = 0, receive = 0;
            model.NextHand(places, result);
            for (int i = 0; i < kChairs; ++i)
            {
                pay += model.GetPayMarks()[i];
                receive += model.GetReceiveMarks()[i];
            }
            // A hand that ended the match leaves no tribute, and the hand count starts again at 1.
            if (model.GetPreviousState().newMatch)
            {
                EXPECT_EQ(pay + receive, 0);
                EXPECT_EQ(state.handNumber, 1);
            }
            else
            {
                // On 512 a whole team pays and as many chairs receive; on 256 it is one fewer, so
                // teams of two give 2 and 1.
                const int expected = result == 512 ? edition::kTeamSize : edition::kTeamSize - 1;
                EXPECT_EQ(pay, expected);
                EXPECT_EQ(receive, expected);
            }
        }
    }
}
