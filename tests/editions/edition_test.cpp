#include "editions/edition.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Edition, ValuesFollowTheSeatCount)
{
#if defined(EDITION_VOMB)
    EXPECT_EQ(edition::kChairs, 6);
    EXPECT_STREQ(edition::kGameCode, "vomb");
    EXPECT_EQ(edition::kDefaultPort, 21260);
    EXPECT_EQ(edition::kCardListLength, 20);
    EXPECT_EQ(edition::kKeyLength, 80);
    EXPECT_EQ(edition::kOwnScreenSeat, 5);
    EXPECT_EQ(edition::kTributeCardsPerChair, 20);
    EXPECT_EQ(edition::kNextFirstChairPlace, 4);
#else
    EXPECT_EQ(edition::kChairs, 4);
    EXPECT_STREQ(edition::kGameCode, "Tazu");
    EXPECT_EQ(edition::kDefaultPort, 22260);
    EXPECT_EQ(edition::kCardListLength, 30);
    EXPECT_EQ(edition::kKeyLength, 120);
    EXPECT_EQ(edition::kOwnScreenSeat, 3);
    EXPECT_EQ(edition::kTributeCardsPerChair, 2);
    EXPECT_EQ(edition::kNextFirstChairPlace, 3);
#endif
    EXPECT_EQ(edition::kTeamSize * 2, edition::kChairs);
    EXPECT_EQ(edition::kCardsPerChair * edition::kChairs, 108);
    EXPECT_EQ(edition::kKeyLength, 4 * edition::kCardListLength);
    EXPECT_EQ(edition::kOwnScreenSeat, edition::kChairs - 1);
}
