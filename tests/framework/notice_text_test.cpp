/*
 * Checks that a notice body is accepted by its opening tag however the text is split into chunks,
 * and that addresses, temporary file names and polling periods are formed within their limits.
 */
#include "framework/notice_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
bool Accepts(const std::vector<std::string>& chunks)
{
    CNoticeCheck check;
    for (const std::string& chunk : chunks)
        if (!check.Feed(chunk.data(), chunk.size()))
            return false;
    return check.Finish();
}

TEST(NoticeText, BodyMustBeginWithTheTagInEitherCase)
{
    EXPECT_TRUE(Accepts({"<notify>hello"}));
    EXPECT_TRUE(Accepts({"<NOTIFY>hello"}));
    EXPECT_TRUE(Accepts({"<NoTiFy>"}));
    EXPECT_TRUE(Accepts({"<no", "ti", "fy>", "rest"}));
    EXPECT_TRUE(Accepts({"<", "", "notify>x"}));
    EXPECT_FALSE(Accepts({}));
    EXPECT_FALSE(Accepts({""}));
    EXPECT_FALSE(Accepts({"<noti"}));
    EXPECT_FALSE(Accepts({"hello <notify>"}));
    EXPECT_FALSE(Accepts({"<no", "tice>"}));
    EXPECT_FALSE(Accepts({"<html>404</html>"}));
}

// Rejection sticks: a correct tag that arrives after a wrong first byte cannot rescue the body.
TEST(NoticeText, RejectedBodyStaysRejected)
{
    CNoticeCheck check;
    EXPECT_FALSE(check.Feed("x", 1));
    EXPECT_FALSE(check.Feed("<notify>", 8));
    EXPECT_FALSE(check.Finish());
}

TEST(NoticeText, AddressesFilesAndPeriod)
{
    EXPECT_EQ(NoticePath(12), "/notify/game/12.txt");
    EXPECT_EQ(NoticeUrl("h:8", NoticePath(3)), "http://h:8//notify/game/3.txt");
    EXPECT_EQ(NoticeTempFile("C:\\t\\", 5, 12), "C:\\t\\5_12.txt");
    // The name "5_12.txt" adds 8 characters, so 250 gives 258. With 252 the path would reach 260,
    // which is MAX_PATH without room for a terminator, and the result is empty.
    EXPECT_EQ(NoticeTempFile(std::string(250, 'd'), 5, 12).size(), 258u);
    EXPECT_EQ(NoticeTempFile(std::string(252, 'd'), 5, 12), "");
    EXPECT_EQ(NoticePeriodMs(0), 0u);
    EXPECT_EQ(NoticePeriodMs(-3), 0u);
    EXPECT_EQ(NoticePeriodMs(60), 60000u);
    // Seconds are capped at 2147483, so that the milliseconds, 2147483000, still fit in a signed
    // 32-bit value.
    EXPECT_EQ(NoticePeriodMs(0x7FFFFFFF), 2147483u * 1000u);
}
} // namespace
