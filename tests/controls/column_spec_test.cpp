/*
 * Checks how a text of '|'-separated caption, width and alignment fields becomes a list of
 * columns, and how a caption is looked up in such a text.
 */
#include "controls/column_spec.h"

#include <gtest/gtest.h>

namespace
{
TEST(ColumnSpec, CompleteTriplesMakeColumns)
{
    std::vector<ReportColumn> columns = ParseColumnSpec("A|10|0|B|20|1|");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].caption, "A");
    EXPECT_EQ(columns[0].width, 10);
    EXPECT_EQ(columns[0].alignment, 0);
    EXPECT_EQ(columns[1].caption, "B");
    EXPECT_EQ(columns[1].width, 20);
    EXPECT_EQ(columns[1].alignment, 1);
    // Two fields do not fill a triple, so no column comes out, not even a partial one.
    EXPECT_TRUE(ParseColumnSpec("A|10").empty());
    EXPECT_TRUE(ParseColumnSpec("").empty());
}

TEST(ColumnSpec, FieldsThatAreNoNumbersCountAsZero)
{
    std::vector<ReportColumn> columns = ParseColumnSpec("C|wide|x");
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].width, 0);
    EXPECT_EQ(columns[0].alignment, 0);
}

TEST(ColumnSpec, AtMost1024FieldsAreRead)
{
    std::string spec;
    for (int i = 0; i < 400; ++i)
        spec += "c|1|0|";
    // 400 triples are 1200 fields; the first 1024 hold 341 whole triples (1023 fields), and the
    // one field left over is dropped.
    EXPECT_EQ(ParseColumnSpec(spec).size(), 341u);
}

TEST(ColumnSpec, PlayerListSpecification)
{
    const std::string spec = "用户名|100|0|昵称|50|0|级别|50|0|积分|80|0|银子|60|0|旁观对象|100|0|";
    EXPECT_EQ(ParseColumnSpec(spec).size(), 6u);
    EXPECT_EQ(FindColumnInSpec(spec, "积分"), 3);
    // The whole caption has to match: this text is only the beginning of the last column's
    // caption.
    EXPECT_EQ(FindColumnInSpec(spec, "旁观"), -1);
}

TEST(ColumnSpec, FindIgnoresLetterCase)
{
    const std::string spec = "Name|10|0|Score|20|1|";
    EXPECT_EQ(FindColumnInSpec(spec, "score"), 1);
    EXPECT_EQ(FindColumnInSpec(spec, "NAME"), 0);
    EXPECT_EQ(FindColumnInSpec(spec, "Level"), -1);
}
} // namespace
