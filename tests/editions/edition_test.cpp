#include "editions/edition.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Edition, ValuesFollowTheSeatCount)
{
#if defined(EDITION_VOMB)
    EXPECT_EQ(edition::kChairs, 6);
    EXPECT_STREQ(edition::kGameCode, "vomb");
    EXPECT_EQ(edition::kDefaultPort, 21260);
#else
    EXPECT_EQ(edition::kChairs, 4);
    EXPECT_STREQ(edition::kGameCode, "Tazu");
    EXPECT_EQ(edition::kDefaultPort, 22260);
#endif
}
