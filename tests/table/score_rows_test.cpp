/*
 * Checks the step from a game state record to the score dialog's rows and position, without
 * creating a window. ScoreValuesOf takes the totals and last-hand points out of a record,
 * MakeScoreRows turns such values into text with one row per chair, and PlaceScoreDialog computes
 * the rectangle. The values hold all totals first and then all last-hand scores, so a chair's
 * second number is found at kChairs + chair.
 */
#include "table_test_support.h"

#include "table/score_rows.h"

#include <gtest/gtest.h>

namespace
{
// Totals 100 + chair, last-hand scores chair - 2 (negative for the first two chairs).
ScoreValues SampleValues()
{
    ScoreValues values{};
    for (int chair = 0; chair < kChairs; ++chair)
    {
        values[chair] = 100 + chair;
        values[kChairs + chair] = chair - 2;
    }
    return values;
}

TEST(ScoreRows, OneRowPerChairWithLastHandThenTotal)
{
    const std::vector<ScoreRow> rows =
        MakeScoreRows(SampleValues(), [](int chair) { return "p" + std::to_string(chair); });
    ASSERT_EQ(rows.size(), static_cast<size_t>(kChairs));
    for (int chair = 0; chair < kChairs; ++chair)
    {
        EXPECT_EQ(rows[chair].name, "p" + std::to_string(chair));
        EXPECT_EQ(rows[chair].lastHand, std::to_string(chair - 2));
        EXPECT_EQ(rows[chair].total, std::to_string(100 + chair));
    }
    EXPECT_EQ(rows[0].lastHand, "-2");
}

// INT32_MIN has no positive counterpart in 32 bits, so formatting by negating first would
// overflow. The null name function must give an empty name rather than be called.
TEST(ScoreRows, ExtremeScoresKeepTheirSign)
{
    ScoreValues values{};
    values[0] = INT32_MIN;
    values[kChairs] = INT32_MAX;
    const std::vector<ScoreRow> rows = MakeScoreRows(values, nullptr);
    EXPECT_EQ(rows[0].total, "-2147483648");
    EXPECT_EQ(rows[0].lastHand, "2147483647");
    EXPECT_EQ(rows[0].name, "");
}

TEST(ScoreRows, ValuesComeFromTheRecordsTotalsThenLastHandPoints)
{
    // Totals at 972 [984], then the last hand's points, one int per chair.
    const size_t totals = kSix ? 972 : 984;
    CBytes bytes(kStateSize);
    for (int chair = 0; chair < kChairs; ++chair)
    {
        // With six seats the totals take 972 to 995 and the points 996 to 1019; with four, 984 to
        // 999 and 1000 to 1015. Opposite signs reveal swapped blocks.
        bytes.Int(totals + 4 * chair, 1000 * (chair + 1));
        bytes.Int(totals + 4 * (kChairs + chair), -(chair + 1));
    }
    GameStateInfo record{};
    ASSERT_TRUE(ReadGameState(bytes.Get().data(), bytes.Get().size(), record));
    const ScoreValues values = ScoreValuesOf(record);
    for (int chair = 0; chair < kChairs; ++chair)
    {
        EXPECT_EQ(values[chair], 1000 * (chair + 1));
        EXPECT_EQ(values[kChairs + chair], -(chair + 1));
    }
}

TEST(ScoreRows, DialogMeetsTheButtonsRightEdgeAndTop)
{
    // The left edge becomes 960 - 250 = 710; the button's own width and height play no part.
    const TableRect placed = PlaceScoreDialog(TableRect{900, 40, 960, 64});
    EXPECT_EQ(placed.right, 960);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.Width(), 250);
    EXPECT_EQ(placed.Height(), kSix ? 156 : 115);
}
} // namespace
