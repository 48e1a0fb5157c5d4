// Fragment-list errors go to the daily log (its own program: it changes the process log).
#include "core/daily_log.h"
#include "core/wire_format.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
TEST(WireLog, JoinRefusesBadListsAndLogs)
{
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("wire_format_test_" + std::to_string(std::time(nullptr)));
    fs::remove_all(folder);
    fs::create_directories(folder);
    GetProcessLog().SetFolder((folder / "").string().c_str());
    GetProcessLog().Init("Wire", LOG_TO_FILE | LOG_NEWLINE);
    const std::vector<std::vector<uint8_t>> lists = {
        {},                          // empty
        {0xA1, 0x0F, 0, 0, 1, 2, 3}, // chunk above the maximum (4001)
        {10, 0, 0, 0, 1, 2, 3},      // chunk longer than the bytes left
    };
    for (const auto& list : lists)
    {
        CByteBuffer out;
        EXPECT_EQ(JoinFragments(list.data(), list.size(), out, kMaxFragment), 0);
    }
    GetProcessLog().Init(nullptr, LOG_NEWLINE);
    std::string text;
    for (const auto& entry : fs::directory_iterator(folder))
    {
        std::ifstream in(entry.path(), std::ios::binary);
        text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::remove_all(folder);
    EXPECT_NE(text.find("packet length error! len = 4001\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("packet decompose error! len = 10\r\n"), std::string::npos) << text;
}

} // namespace
