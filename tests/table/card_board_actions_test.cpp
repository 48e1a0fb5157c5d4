// What the card board does on its own: selection, sorting, the deal, the rebuild from a table
// status, the automatic pass and the beating group.
#include "card_board_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
using notation::Cards;

// Works on the board of CBoardTest and reads the outcome from m_host, where the timers, chat
// lines, sounds and clock calls of the board are collected.
class CardBoardActions : public CBoardTest
{
protected:
    // Host and board must agree: no timer asked for, and no timer id kept by the board.
    void ExpectNothingArmed()
    {
        EXPECT_TRUE(m_host.m_timers.empty());
        EXPECT_EQ(m_board.GetAutoPassTimerId(), 0);
    }
    // The count is asserted first because the next check reads the first timer.
    void ExpectArmed(int kind, int delay)
    {
        ASSERT_EQ(m_host.m_timers.size(), 1u);
        EXPECT_EQ(m_host.m_timers[0], std::make_pair(TIMER_AUTO_PASS, delay));
        EXPECT_EQ(m_host.m_nPassKind, kind);
        EXPECT_EQ(m_board.GetAutoPassTimerId(), TIMER_AUTO_PASS);
    }
    // The record's own cards and the deal's first chair, then the deal.
    void Deal(const std::string& own, int firstChair, int hand, int32_t drawnChair = 2)
    {
        // List fills the rest up to kList with -1, which stands for a card not known.
        const std::vector<CardId> list = notation::List(own, kList);
        std::copy(list.begin(), list.end(), m_state.GetRecord().ownCards);
        m_state.GetRecord().firstDealChair = firstChair;
        m_state.GetRecord().handCounter = hand;
        m_state.GetRecord().drawnChair = drawnChair;
        m_state.GetRecord().keptAsideCard = Cards("7H")[0];
        // The record has to be complete by now: the tests find the deal already finished when this
        // call returns.
        m_board.StartDeal();
    }
};

// Level A is played (the banker's level) throughout.
struct AutoPassCase
{
    // Both hands are in card notation. The kind is what m_nPassKind must hold afterwards, and the
    // delay is the one handed to the timer.
    const char* own;
    const char* last;
    int kind; // 0: nothing armed
    int delay;
};

TEST_F(CardBoardActions, AutomaticPass)
{
    const AutoPassCase cases[] = {
        {"3D 4D", "5S 5H 5C", 1, 1000},       // more cards than the hand holds
        {"3D 4D SJ", "BJ", 1, 1000},          // the big joker cannot be beaten
        {"3D 4D BJ", "SJ", 0, 0},             // the small joker can
        {"3D 4D 5D 6D", "AD AS AH", 1, 1000}, // three cards of the level rank
        {"3D 4D 5D 6D", "AD AS", 5, 3000},    // a level pair: searched, nothing beats
        {"3D SJ SJ' 6D", "AD AS", 0, 0},      // the jokers beat it
        {"3D 4D 5D", "2S", 0, 0},             // any single beats a 2 at level A
    };
    for (const AutoPassCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.own) + " against " + c.last);
        m_host.m_timers.clear();
        m_host.m_nPassKind = 0;
        // Makes the board forget the timer of the case before. The list is cleared on both sides
        // of it, so that only what CheckAutoPass asks for is counted.
        m_board.KillAutoPassTimer();
        m_host.m_timers.clear();
        OwnHand(c.own);
        LastPlay(c.last);
        m_board.CheckAutoPass();
        if (c.kind == 0)
            ExpectNothingArmed();
        else
            ExpectArmed(c.kind, c.delay);
    }
}

TEST_F(CardBoardActions, AutomaticPassNeedsCardsAndTheOwnTurnToSearch)
{
    // The own seat has no cards yet. Two cards against none would otherwise look like the case of
    // more cards than the hand holds.
    LastPlay("AD AS");
    m_board.CheckAutoPass();
    ExpectNothingArmed();
    OwnHand("3D 4D 5D");
    // This hand has no pair to answer the level pair, so on the own turn the search would end in a
    // pass. With the clock at seat 0 nothing may be armed.
    m_host.m_nClockSeat = 0;
    m_board.CheckAutoPass();
    ExpectNothingArmed();
}

TEST_F(CardBoardActions, BombsTakeFourJokersOrFourEqualCards)
{
    // The four jokers count as one bomb although they are two different faces; the single 3 stays
    // down.
    OwnHand("SJ SJ' BJ BJ' 3D");
    m_board.SelectBombs(kOwn);
    EXPECT_EQ(SelectedText(), "SJ SJ' BJ BJ'");

    // Three jokers are one short of a bomb, so only the four 3s are picked.
    OwnHand("SJ BJ BJ' 3D 3C 3H 3S 4D");
    m_board.SelectBombs(kOwn);
    EXPECT_EQ(SelectedText(), "3D 3C 3H 3S");
}

TEST_F(CardBoardActions, SameRankOfAJokerIsTheSameJoker)
{
    // The result is the number of cards picked: the two big jokers, without the small ones.
    OwnHand("SJ SJ' BJ BJ' 3D");
    EXPECT_EQ(m_board.SelectSameRank(kOwn, m_board.FindSlotById(kOwn, Cards("BJ")[0])), 2);
    EXPECT_EQ(SelectedText(), "BJ BJ'");

    // The 9H is the last of the three, so cards before the given slot must be found too, and the
    // second pack's 9S' counts like the others.
    OwnHand("9D 9S' 9H TD");
    m_board.SelectSameRank(kOwn, m_board.FindSlotById(kOwn, Cards("9H")[0]));
    EXPECT_EQ(SelectedText(), "9D 9S' 9H");
}

TEST_F(CardBoardActions, GroupsOfOneSize)
{
    // A size matches whole groups only: for size 1 no card is taken out of the pair of 3s or the
    // three 5s.
    OwnHand("3D 3C 4D 5D 5C 5H 6S");
    m_board.SelectGroupsOfSize(kOwn, 1);
    EXPECT_EQ(SelectedText(), "4D 6S");
    // Cleared so that the singles picked above cannot show up in the next result.
    m_board.SetSelectedAll(kOwn, 0);
    m_board.SelectGroupsOfSize(kOwn, 3);
    EXPECT_EQ(SelectedText(), "5D 5C 5H");
    // Replaces the selection: the three 5s picked just before are down again.
    m_board.SelectLastCard(kOwn);
    EXPECT_EQ(SelectedText(), "6S");
}

TEST_F(CardBoardActions, LargerGroupsFirst)
{
    // Five 4s across both packs, pairs of 7s and 9s, and the single K and J: sizes 5, 2, 2, 1, 1
    // make 11 cards.
    OwnHand("KD 7D 7C 9S 9H 4D 4C 4H 4S 4D' JC");
    m_board.SortByGroupSize(kOwn);
    const std::string text = OwnText();
    const std::vector<CardId> sorted = Cards(text);
    // Guards the indexes up to 10 used below.
    ASSERT_EQ(sorted.size(), 11u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(CardRank(sorted[i]), CardRank(Cards("4D")[0])) << text;
    // Places 5 to 8 must hold two unbroken pairs. Which pair comes first is left open, as is the
    // order of the two singles after them.
    std::vector<int> pairRanks = {CardRank(sorted[5]), CardRank(sorted[6]), CardRank(sorted[7]),
                                  CardRank(sorted[8])};
    EXPECT_EQ(pairRanks[0], pairRanks[1]) << text;
    EXPECT_EQ(pairRanks[2], pairRanks[3]) << text;
    const std::vector<int> singles = {CardRank(sorted[9]), CardRank(sorted[10])};
    EXPECT_TRUE(std::is_permutation(
        singles.begin(), singles.end(),
        std::vector<int>{CardRank(Cards("KD")[0]), CardRank(Cards("JC")[0])}.begin()))
        << text;
}

TEST_F(CardBoardActions, SortingKeepsTheSelection)
{
    OwnHand("9D 3D KS 5H");
    // SelectCards gets a bare pointer, so the list is padded to kList entries with -1.
    const std::vector<CardId> picked = notation::List("KS", kList);
    m_board.SelectCards(kOwn, picked.data());
    for (int mode : {0, 1, 2})
    {
        m_board.SortOwnHandByMode(mode);
        // Looked up again after each sort, since the card may have moved to another slot. A raised
        // card has y 0.
        const int slot = m_board.FindSlotById(kOwn, picked[0]);
        ASSERT_GE(slot, 0);
        EXPECT_TRUE(m_board.IsSelected(kOwn, slot)) << mode;
        EXPECT_EQ(m_board.GetHandRow(kOwn)->slots[slot].y, 0) << mode;
        EXPECT_EQ(m_board.CountSelected(kOwn), 1) << mode;
    }
    // Mode 1 must give exactly the order of mode 0 read backwards, which is checked by reversing
    // its four cards.
    m_board.SortOwnHandByMode(0);
    const std::string forward = OwnText();
    m_board.SortOwnHandByMode(1);
    std::vector<CardId> reversed = Cards(OwnText());
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(notation::Text(reversed.data(), 4), forward);
}

TEST_F(CardBoardActions, BeatingGroupPrefersAnExactGroup)
{
    // The 9s are already a pair, so they are chosen and the three kings stay whole.
    OwnHand("KD KC KH 9S 9H 5D");
    LastPlay("7D 7S");
    // Not initialised on purpose of the check: Text reads all kList entries, so FindBeatingGroup
    // has to fill the unused ones with -1.
    CardId out[kList];
    ASSERT_EQ(m_board.FindBeatingGroup(out), 1);
    EXPECT_EQ(notation::Text(out, kList), "9S 9H");

    // Without a ready pair the three kings are split and two of them are given.
    OwnHand("KD KC KH 5D");
    ASSERT_EQ(m_board.FindBeatingGroup(out), 1);
    EXPECT_EQ(notation::Text(out, kList), "KD KC");

    // The only pair is lower than the 7s, so there is no answer and the result is 0.
    OwnHand("5D 5C 6H");
    EXPECT_EQ(m_board.FindBeatingGroup(out), 0);
    // Two cards of different rank are no group, so there is nothing to beat, whatever the hand
    // holds.
    LastPlay("7D 8S");
    EXPECT_EQ(m_board.FindBeatingGroup(out), 0) << "no hand";
}

TEST_F(CardBoardActions, DealGivesEverySeatItsCardsAndSortsTheOwnHand)
{
    // 6 * 18 and 4 * 27 both make 108, two packs with their jokers.
    const int perSeat = kSix ? 18 : 27;
    std::string own;
    // The first 13 ids are the diamonds 3 to 2 of the first pack; from i = 13 the ids start again
    // at 100, the 3D of the second. So some ranks come twice or more, which the group order below
    // needs.
    for (int i = 0; i < perSeat; ++i)
        own += notation::Name(i < 13 ? i : 100 + i - 13) + " ";
    // Asks for the group-size order that is checked at the end of this test.
    m_host.m_nSortFlag = 2;
    Deal(own, 1, 1);

    EXPECT_FALSE(m_board.IsDealing());
    EXPECT_EQ(m_host.m_nDealOk, 1);
    EXPECT_EQ(m_host.CountSounds(CCardBoard::kSoundDealOwnCard), perSeat);
    EXPECT_EQ(m_host.CountSounds(CCardBoard::kSoundDealt), 1);
    for (int seat = 0; seat < kSeats; ++seat)
    {
        EXPECT_EQ(m_board.CountPresent(seat), perSeat) << seat;
        if (seat != kOwn)
        {
            // The other seats are filled from slot 0, while the own hand sits in the middle of its
            // row with the free slots split between both sides.
            EXPECT_EQ(m_board.FirstPresentSlot(seat), 0) << seat;
            EXPECT_FALSE(m_board.IsHandFaceUp(seat)) << seat;
        }
    }
    EXPECT_EQ(m_board.FirstPresentSlot(kOwn), (kList - perSeat) / 2);
    EXPECT_TRUE(m_board.IsHandFaceUp(kOwn));
    // The flip card keeps its id after the deal, for later use, but no longer lies on the table;
    // the deck is gone too.
    EXPECT_EQ(m_board.GetFlipCard().id, Cards("7H")[0]);
    EXPECT_FALSE(m_board.GetFlipCard().present);
    EXPECT_FALSE(m_board.GetDeck()[0].present);
    EXPECT_TRUE(m_state.IsInfoPanelVisible());

    // The hand in group-size order: the size of each card's group never grows along the row.
    const std::vector<CardId> sorted = Cards(OwnText());
    auto groupOf = [&sorted](CardId id)
    {
        return std::count_if(sorted.begin(), sorted.end(),
                             [id](CardId other) { return CardRank(other) == CardRank(id); });
    };
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_GE(groupOf(sorted[i - 1]), groupOf(sorted[i])) << OwnText();
    // Without this the loop above would also pass for a hand made of single cards only.
    EXPECT_GT(groupOf(sorted.front()), 1) << OwnText();

    ASSERT_EQ(m_host.m_chat.size(), 1u);
    // Chair 2 is the default drawnChair of Deal. The text after the name is compared byte by byte
    // in its own encoding.
    EXPECT_EQ(m_host.m_chat[0], "<c=255>name2</c> \xd7\xa5\xb5\xbd\xb7\xad\xc5\xc6\r\n");
}

TEST_F(CardBoardActions, FlipCardLineNamesTheDrawnChairOfTheLowByte)
{
    // Only 0x03 of 0x7F000103 names the chair; the upper bytes must not reach the name lookup.
    Deal("3D 4D", 1, 1, 0x7F000103);
    ASSERT_EQ(m_host.m_chat.size(), 1u);
    EXPECT_EQ(m_host.m_chat[0], "<c=255>name3</c> \xd7\xa5\xb5\xbd\xb7\xad\xc5\xc6\r\n");
}

TEST_F(CardBoardActions, DealStartsAtTheFirstChairsSeatAndGoesBackwards)
{
    // The record holds chair numbers while the board works with seats, so the wanted seat is
    // converted first.
    Deal("3D 4D", m_board.SeatToChair(2), 2);
    EXPECT_TRUE(m_host.m_chat.empty()) << "only the first hand names the flip card";
    // The first dealt card was drawn at seat 2, the next at the seat before it.
    std::vector<int> seats;
    // Collects the seats from the plans painted during the deal, in their order. Plans that begin
    // with something other than a hand card are passed over.
    for (const PaintPlan& plan : m_host.m_now)
        if (!plan.empty() && plan[0].what == BoardPaint::HandCard)
            seats.push_back(plan[0].seat);
    ASSERT_GE(seats.size(), 2u);
    EXPECT_EQ(seats[0], 2);
    EXPECT_EQ(seats[1], 1);
    // Only two own cards were known: the own seat kept its other slots empty.
    EXPECT_EQ(m_board.CountPresent(kOwn), 2);
}

TEST_F(CardBoardActions, LookerOnSeesBlanksDealt)
{
    m_context.m_bLooker = true;
    // The record gives no own cards at all, yet a looker-on gets a full row of blanks. A player's
    // unknown cards leave empty slots instead.
    Deal("", 0, 3);
    EXPECT_EQ(m_board.CountPresent(kOwn), kSix ? 18 : 27);
    EXPECT_FALSE(m_board.IsHandFaceUp(kOwn));
}

TEST_F(CardBoardActions, DeckStepRepaintsTheColumnStrip)
{
    m_board.LayoutDeck();
    m_board.ShowDeck();
    TableRect rect;
    const TableRect deck = m_board.GetDeckRect();
    // Step 3 repaints from the deck's top to two pixels past one card height: 2 + 68 = 70. The
    // card of that step leads the plan.
    PaintPlan plan = m_board.PlanRedrawDeckStep(3, rect);
    EXPECT_EQ(rect, (TableRect{deck.left, deck.top, deck.left + 52, deck.top + 2 + 68}));
    EXPECT_EQ(plan.front(), (PaintItem{BoardPaint::DeckCard, 3}));
    // Step 54 lies 52 lower in the same column and is one card high.
    plan = m_board.PlanRedrawDeckStep(54, rect);
    EXPECT_EQ(rect, TableRect::At(deck.left, deck.top + 52, 52, 68));
}

TEST_F(CardBoardActions, RestoreUnderWayPlacesTheLastPlayAndRestartsTheClock)
{
    GameStateInfo& record = m_state.GetRecord();
    record.status = TS_PLAYING | TS_WAITING_THROW;
    // The level comes from the record of the chair named here, so both fields are set together.
    record.levelChair = 1;
    record.chairRecords[1].level = 2;
    const int playChair = m_board.SeatToChair(1);
    record.lastPlayChair = playChair;
    const std::vector<CardId> last = notation::List("6D 6S", kList);
    std::copy(last.begin(), last.end(), record.lastPlayCards);
    const std::vector<CardId> own = notation::List("KD 3D 9S", kList);
    std::copy(own.begin(), own.end(), record.ownCards);
    // The own count matches the three cards of ownCards. Seat 0 has only a count, so it must come
    // back as eight blanks lying face down.
    record.chairRecords[m_board.SeatToChair(kOwn)].heldCount = 3;
    record.chairRecords[m_board.SeatToChair(0)].heldCount = 8;
    record.turnChair = m_board.SeatToChair(kOwn);
    record.turnTime = 20;
    record.trickPlays = 1;
    record.keptAsideCard = 55;
    record.offline[m_board.SeatToChair(0)] = 1;

    m_board.RestoreBoard();
    EXPECT_EQ(m_board.CountPlayed(1), 2);
    EXPECT_EQ(notation::Text(m_board.GetLastPlay(), kList), "6D 6S");
    EXPECT_EQ(m_board.CountPresent(kOwn), 3);
    EXPECT_EQ(m_board.CountPresent(0), 8);
    EXPECT_FALSE(m_board.IsHandFaceUp(0));
    EXPECT_TRUE(m_board.IsOffline(0));
    EXPECT_EQ(m_board.GetFlipCard().id, 55);
    ASSERT_EQ(m_host.m_clock.size(), 1u);
    // The turn chair of the record has been turned back into a seat, and the turn time is passed
    // on unchanged.
    EXPECT_EQ(m_host.m_clock[0], (std::vector<int>{kOwn, 20, 0}));
    EXPECT_EQ(m_host.m_buttons, std::vector<bool>{true});
    // Seat 0 holds eight cards and is laid out in full; seat 1 was given none here and is compact.
    EXPECT_FALSE(m_host.m_compact[0]);
    EXPECT_TRUE(m_host.m_compact[1]);
    // Level 2: a 2 is the level rank.
    EXPECT_EQ(m_board.GetRules().GetCardWeight(Cards("2D")[0], OrderTable::Plain), 65);
}

TEST_F(CardBoardActions, RestoreWithAnUnknownLevelKeepsTheTables)
{
    m_state.GetRecord().levelChair = 0;
    // A level the board knows is restored first, so there is a weight to compare with.
    m_state.GetRecord().chairRecords[0].level = 3;
    m_board.RestoreBoard();
    const int weight = m_board.GetRules().GetCardWeight(Cards("3D")[0], OrderTable::Plain);
    // These levels must leave the order tables as level 3 set them, so the weight of the 3D may
    // not move.
    for (int level = 7; level <= 13; ++level)
    {
        m_state.GetRecord().chairRecords[0].level = static_cast<uint8_t>(level);
        m_board.RestoreBoard();
        EXPECT_EQ(m_board.GetRules().GetCardWeight(Cards("3D")[0], OrderTable::Plain), weight);
    }
}

TEST_F(CardBoardActions, RestoreBetweenHandsShowsTheFullDeck)
{
    // The record names card 12, but between hands the board must keep the 77 it already has.
    m_board.SetFlipCard(77);
    m_state.GetRecord().keptAsideCard = 12;
    m_state.GetRecord().status = 0;
    m_board.RestoreBoard();
    for (int k = 0; k < board::kDeckCards; ++k)
        ASSERT_TRUE(m_board.GetDeck()[k].present);
    EXPECT_EQ(m_board.GetFlipCard().id, 77);
    EXPECT_TRUE(m_host.m_clock.empty());
}

TEST_F(CardBoardActions, RestoreDuringTributeShowsThePaidCards)
{
    GameStateInfo& record = m_state.GetRecord();
    record.status = TS_PLAYING | TS_WAITING_JINGONG;
    const int payer = m_board.SeatToChair(2);
    record.payState[payer] = kTributeDone;
    record.payState[m_board.SeatToChair(1)] = kTributeDue;
    // Id 0 is a real card, the 3D, so entries left at zero would read as a paid card. Empty ones
    // need -1.
    for (int chair = 0; chair < kChairs; ++chair)
        std::fill(std::begin(record.tributeCards[chair]), std::end(record.tributeCards[chair]),
                  kNoCard);
    record.tributeCards[payer][0] = Cards("AS")[0];
    // Seat 1 has a card in the record too, but its tribute is still due, so only seat 2's card may
    // appear.
    record.tributeCards[m_board.SeatToChair(1)][0] = Cards("KS")[0];
    m_board.RestoreBoard();
    EXPECT_EQ(m_board.CountPlayed(2), 1);
    EXPECT_EQ(m_board.CountPlayed(1), 0);
}

TEST_F(CardBoardActions, SameValueIgnoresSuitAndPack)
{
    const std::vector<CardId> received = {Cards("9S")[0], Cards("KD")[0]};
    for (const char* nine : {"9D", "9H'", "9S"})
        EXPECT_EQ(m_board.HasCardOfSameValue(received.data(), 2, Cards(nine)[0]), 1) << nine;
    EXPECT_EQ(m_board.HasCardOfSameValue(received.data(), 2, Cards("QD")[0]), 0);
    // A list of empty entries matches nothing.
    const std::vector<CardId> none = {kNoCard, kNoCard};
    EXPECT_EQ(m_board.HasCardOfSameValue(none.data(), 2, Cards("3D")[0]), 0);
    // The two jokers differ in value, while the same joker of the other pack counts as equal.
    const std::vector<CardId> joker = {Cards("SJ")[0], kNoCard};
    EXPECT_EQ(m_board.HasCardOfSameValue(joker.data(), 2, Cards("BJ")[0]), 0);
    EXPECT_EQ(m_board.HasCardOfSameValue(joker.data(), 2, Cards("SJ'")[0]), 1);

    OwnHand("9D 9S' 9H TD");
    // The 9C asked about is not in the hand; its value alone decides, and three 9s are found.
    EXPECT_EQ(m_board.CountSameValue(kOwn, Cards("9C")[0]), 3);
}
} // namespace
