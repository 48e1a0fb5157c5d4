// The whole table record against a fixture built from its offset table: every field set to its
// own value, every byte of the 444 compared, the gaps included.
#include "table_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace
{
// Opens the inner fields of the table logic, so that fixture lines can set them by name instead of
// through play.
class CTableInfoProbe : public CTableLogic
{
public:
    using CTableLogic::CTableLogic;

    // The first word of each named field; derived fields are set by their own means.
    int32_t* Field(const std::string& name)
    {
        // Built anew on each call, so the pointers belong to this object. Array entries point at
        // element 0 and the caller adds the index; an unknown name gives nullptr. sinceTick and
        // anyReady have no entry because the record derives them.
        const std::map<std::string, int32_t*> fields = {
            {"stakeStep", &m_stakeStep},
            {"levelUnit", &m_levelUnit},
            {"chairCount", &m_chairCount},
            {"options", &m_options},
            {"counterCap", &m_counterCap},
            {"chairValues", m_chairValues},
            {"chairFlags", m_chairFlags},
            {"allChairs", m_allChairs},
            {"params", m_params},
            {"roundCount", &m_roundCount},
            {"gamesCounter", &m_gamesCounter},
            {"bankerChair", &m_bankerChair},
            {"teams", m_teams},
            {"dice", m_dice},
            {"status", &m_status},
            {"turnChair", &m_turnChair},
            {"turnTimes", m_perChair[1]},
            {"perChair4", m_perChair[3]},
            {"perChair5", m_perChair[4]},
            {"perChair6", m_perChair[5]},
            {"baseScore", &m_baseScore},
            {"stake", &m_stake},
            {"endKind", &m_endKind},
            {"chairPoints", m_chairPoints},
            {"multipliers", m_multipliers},
            {"chairCounters", m_chairCounters},
            {"lastResultFlags", &m_lastResultFlags},
        };
        const auto found = fields.find(name);
        return found == fields.end() ? nullptr : found->second;
    }
    // The record reports the time since this tick, so the tick is placed ms before the present
    // time; unsigned arithmetic keeps the difference right even across zero.
    void SetTurnTickAgo(uint32_t ms) { m_turnAccountTick = Now() - ms; }
    void SetChairReady(int chair) { m_chairReady[chair] = 1; }
};
} // namespace

TEST(TableInfo, EveryByteMatchesTheOffsetTable)
{
    CManualClock clock;
    clock.Set(50000);
    CTableInfoProbe logic(3, -1, 1, 6, 0, 0, 3, MakeServices(&clock));
    int set = 0;
    for (const std::string& line : ReadFixtureLines("table_info.txt"))
    {
        std::istringstream in(line);
        std::string record, field;
        int index = 0;
        int32_t value = 0;
        in >> record >> field >> index >> value;
        if (field == "sinceTick")
            logic.SetTurnTickAgo(static_cast<uint32_t>(value));
        else if (field == "anyReady")
            ASSERT_EQ(value, 1);
        else
        {
            int32_t* first = logic.Field(field);
            ASSERT_NE(first, nullptr) << field;
            first[index] = value;
        }
        ++set;
    }
    // Catches an almost empty fixture, with which the byte comparison would prove little.
    ASSERT_GT(set, 100);
    // Supplies the ready chair behind the fixture's anyReady value, which the loop only checked to
    // be 1.
    logic.SetChairReady(2);

    const std::vector<uint8_t> expected = ReadFixture("TableInfo.bin");
    ASSERT_EQ(expected.size(), 444u);
    ASSERT_EQ(logic.GetTableInfoSize(), 444);
    // The 0xCD fill and eight spare bytes make unwritten bytes visible: gaps have to match the
    // fixture, and the space past the record must come back as zero, so FillTableInfo has to clear
    // the whole size it is given.
    std::vector<uint8_t> bytes(expected.size() + 8, 0xCD);
    ASSERT_EQ(logic.FillTableInfo(bytes.data(), bytes.size(), 0, false), 1);
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(bytes[i], expected[i]) << "byte " << i;
    for (size_t i = expected.size(); i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0) << "byte " << i;
}
