// The hand buttons and the own-card click over the card board.
#include "card_board_support.h"
#include "table/hand_buttons.h"

#include <gtest/gtest.h>

namespace
{
// Puts the buttons on the base fixture's board, host and state, so each press can be checked
// through the selection, the sounds and the repaints recorded there. The base is built first, so
// the references passed to the buttons are valid.
class HandButtons : public CBoardTest
{
protected:
    HandButtons() : m_buttons(m_board, m_host, m_state) {}

    int Slot(const char* card) const
    {
        // Only the first card of the text is looked up.
        return m_board.FindSlotById(kOwn, notation::Cards(card)[0]);
    }

    CHandButtons m_buttons;
};

TEST_F(HandButtons, GroupTogglesSelectTheirGroupOrNothing)
{
    // One hand with each kind of group: singles 4 and 6, a pair of 3s, three 5s and four 7s.
    OwnHand("3D 3C 4D 5D 5C 5H 6S 7S 7C 7H 7D");
    EXPECT_TRUE(m_buttons.PressGroup(CHandButtons::kPairs));
    EXPECT_EQ(SelectedText(), "3D 3C");
    EXPECT_TRUE(m_buttons.IsToggleOn(CHandButtons::kPairs));

    // A press on another group replaces the selection and switches the earlier toggle off; a
    // second press on the same group clears both.
    EXPECT_TRUE(m_buttons.PressGroup(CHandButtons::kTriples));
    EXPECT_EQ(SelectedText(), "5D 5C 5H");
    EXPECT_FALSE(m_buttons.IsToggleOn(CHandButtons::kPairs));

    EXPECT_TRUE(m_buttons.PressGroup(CHandButtons::kTriples));
    EXPECT_EQ(SelectedText(), "");
    EXPECT_FALSE(m_buttons.IsToggleOn(CHandButtons::kTriples));

    EXPECT_TRUE(m_buttons.PressGroup(CHandButtons::kBombs));
    EXPECT_EQ(SelectedText(), "7S 7C 7H 7D");
    EXPECT_TRUE(m_buttons.PressGroup(CHandButtons::kSingles));
    EXPECT_EQ(SelectedText(), "4D 6S");

    EXPECT_FALSE(m_buttons.PressGroup(1072));
    // Each press played the button sound and repainted the own seat.
    EXPECT_EQ(m_host.CountSounds(CHandButtons::kButtonSound), 5);
    ASSERT_FALSE(m_host.m_paints.empty());
    EXPECT_EQ(m_host.m_paints.back().second.back(), (PaintItem{BoardPaint::Hand, kOwn}));
}

TEST_F(HandButtons, SortButtonsStoreTheirModeAndSwap)
{
    OwnHand("9D 3D KS 5H");
    // The result names the button to show in place of the pressed one. It is 0 when nothing is
    // swapped and -1 for an unknown id, which also plays no sound.
    EXPECT_EQ(m_buttons.PressSort(CHandButtons::kSortReversed), CHandButtons::kSortByRules);
    EXPECT_EQ(m_host.m_nSortFlag, 1);
    const std::string reversed = OwnText();
    EXPECT_EQ(m_buttons.PressSort(CHandButtons::kSortByRules), CHandButtons::kSortReversed);
    EXPECT_EQ(m_host.m_nSortFlag, 0);
    EXPECT_NE(OwnText(), reversed);
    EXPECT_EQ(m_buttons.PressSort(CHandButtons::kSortByGroups), 0);
    EXPECT_EQ(m_host.m_nSortFlag, 2);
    EXPECT_EQ(m_buttons.PressSort(1074), -1);
    EXPECT_EQ(m_host.CountSounds(CHandButtons::kButtonSound), 3);
}

TEST_F(HandButtons, ClickRules)
{
    OwnHand("9D 9S 9H TD");
    // In the ordinary state a click only flips its own card, so cards of different ranks can be
    // selected together.
    m_buttons.ClickOwnCard(Slot("9D"));
    m_buttons.ClickOwnCard(Slot("TD"));
    EXPECT_EQ(SelectedText(), "9D TD");
    m_buttons.ClickOwnCard(Slot("TD"));
    EXPECT_EQ(SelectedText(), "9D");

    // Paying or returning tribute: one card alone.
    m_state.SetFlags(TS_PLAYING | TS_WAITING_HUANGONG);
    // In this state the click drops the 9D selected before and leaves the new card alone.
    m_buttons.ClickOwnCard(Slot("9S"));
    EXPECT_EQ(SelectedText(), "9S");

    m_state.SetFlags(TS_PLAYING | TS_WAITING_THROW);
    // With this option on, one click on 9H also selects the 9D and leaves 9S selected.
    m_host.m_bSelectSame = true;
    m_buttons.ClickOwnCard(Slot("9H"));
    EXPECT_EQ(SelectedText(), "9D 9S 9H");
    // Neither -1 nor kList is a slot of the hand, so both clicks must leave the selection
    // unchanged.
    m_buttons.ClickOwnCard(-1);
    m_buttons.ClickOwnCard(kList);
    EXPECT_EQ(SelectedText(), "9D 9S 9H");
}
} // namespace
