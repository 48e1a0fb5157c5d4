/*
 * Tests the daily log through the files it leaves behind. Each test points a log at a fresh
 * temporary folder and at TestClock, which makes file names and the 22-character time stamps
 * predictable. Folder and clock must be set before the first write, or the line would go elsewhere
 * or carry the real time. The last test does the same with the process-wide log, which outlives it
 * and so has to be put back at the end.
 */
#include "core/daily_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The time all logs under test see. A test moves the clock by assigning to it; in the threaded
// test it is set before the threads start and only read while they run.
LogTime g_now = {2010, 12, 6, 9, 5, 7};

LogTime TestClock()
{
    return g_now;
}

// Owns a folder for one log: made empty on construction and deleted with its contents on
// destruction.
class CTempFolder
{
public:
    CTempFolder()
    {
        // Tells apart folders made within the same second, where the time part of the name is
        // equal.
        static int serial = 0;
        m_path =
            fs::temp_directory_path() / ("daily_log_test_" + std::to_string(std::time(nullptr)) +
                                         "_" + std::to_string(++serial));
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~CTempFolder()
    {
        // The overload with an error code doesn't throw for file system errors, which a destructor
        // must not let out.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    // The folder as the log takes it, ending in a separator.
    std::string Prefix() const { return (m_path / "").string(); }
    // A missing file reads as an empty string, so a test that needs to know whether a file exists
    // uses Files instead.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted to be comparable with a
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path m_path;
};

// A log of its own in a fresh folder, on the test clock, opened as "Game".
struct CFolderLog
{
    explicit CFolderLog(uint32_t flags)
    {
        log.SetFolder(folder.Prefix().c_str());
        log.SetClock(TestClock);
        log.Init("Game", flags);
    }

    // Declared before the log, so it is created first and removed last, when the log is already
    // gone. The fixture below keeps the same order.
    CTempFolder folder;
    CDailyLog log;
};

// The member function takes a va_list; this turns an ordinary variable argument call into one.
void Write(CDailyLog& log, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    log.Write(format, args);
    va_end(args);
}
} // namespace

class DailyLog : public testing::Test
{
protected:
    void SetUp() override
    {
        // Tests change the shared clock, so each starts again from the same moment.
        g_now = {2010, 12, 6, 9, 5, 7};
        m_log.SetFolder(m_folder.Prefix().c_str());
        m_log.SetClock(TestClock);
    }

    CTempFolder m_folder;
    CDailyLog m_log;
};

TEST_F(DailyLog, FlagsDecideWhereLinesGoAndHowTheyEnd)
{
    // Without LOG_TO_FILE no file is even created. Without LOG_NEWLINE the entries run together on
    // one line. The last value, 0xA001D, must write the same as LOG_TO_FILE | LOG_NEWLINE.
    const struct
    {
        uint32_t flags;
        const char* content; // null: no file
    } cases[] = {
        {LOG_NEWLINE, nullptr},
        {0x20000 | 0x10 | 0x4 | 0x1, nullptr},
        {LOG_TO_FILE, "2010/12/06  09:05:07  one2010/12/06  09:05:07  two 2"},
        {LOG_TO_FILE | LOG_NEWLINE, "2010/12/06  09:05:07  one\r\n2010/12/06  09:05:07  two 2\r\n"},
        {0xA001D, "2010/12/06  09:05:07  one\r\n2010/12/06  09:05:07  two 2\r\n"},
    };
    for (const auto& c : cases)
    {
        // A log and folder for each case, so neither flags nor files carry over from the one
        // before.
        CFolderLog test(c.flags);
        CDailyLog& log = test.log;
        const CTempFolder& folder = test.folder;
        log.WriteText("one");
        Write(log, "two %d", 2);
        if (c.content == nullptr)
        {
            EXPECT_TRUE(folder.Files().empty()) << c.flags;
        }
        else
        {
            EXPECT_EQ(folder.Files(), std::vector<std::string>{"Game20101206.log"}) << c.flags;
            EXPECT_EQ(folder.Read("Game20101206.log"), c.content) << c.flags;
        }
    }
}

TEST_F(DailyLog, DefaultsUntilInitReplacesThem)
{
    m_log.WriteText("first");
    // A null name and flags of 0 both mean "leave as it is": the second line still goes to the
    // default file and still ends in a line break.
    m_log.Init(nullptr, 0);
    m_log.WriteText("second");
    m_log.Init("Game", 0);
    m_log.WriteText("third");
    EXPECT_EQ(m_folder.Read("ZEKLog20101206.log"),
              "2010/12/06  09:05:07  first\r\n2010/12/06  09:05:07  second\r\n");
    EXPECT_EQ(m_folder.Read("Game20101206.log"), "2010/12/06  09:05:07  third\r\n");
}

// The date in the file name is taken at each write, so one second past midnight is enough to
// switch files without another Init.
TEST_F(DailyLog, ANewFileBeginsWithEachDay)
{
    m_log.Init("Game", 0xA001D);
    g_now = {2010, 12, 6, 23, 59, 59};
    m_log.WriteText("late");
    g_now = {2010, 12, 7, 0, 0, 0};
    m_log.WriteText("early");
    EXPECT_EQ(m_folder.Files(), (std::vector<std::string>{"Game20101206.log", "Game20101207.log"}));
    EXPECT_EQ(m_folder.Read("Game20101206.log"), "2010/12/06  23:59:59  late\r\n");
    EXPECT_EQ(m_folder.Read("Game20101207.log"), "2010/12/07  00:00:00  early\r\n");
}

// WriteText must not interpret percent signs at all, and Write must expand only its format: a
// "%n%s" that arrives as an argument is written as it stands.
TEST_F(DailyLog, CallerTextIsDataNeverAFormat)
{
    m_log.Init("Game", 0xA001D);
    m_log.WriteText("100% %s %n %d");
    Write(m_log, "%s", "%n%s");
    Write(m_log, "packet length error! len = %ld", 70000L);
    EXPECT_EQ(m_folder.Read("Game20101206.log"), "2010/12/06  09:05:07  100% %s %n %d\r\n"
                                                 "2010/12/06  09:05:07  %n%s\r\n"
                                                 "2010/12/06  09:05:07  packet length error! "
                                                 "len = 70000\r\n");
}

TEST_F(DailyLog, OverlongEntriesAreCutToTheBuffer)
{
    const std::string pair = "中"; // two bytes in the program's code page
    // The lengths below count on two-byte characters. Were the literal compiled to another
    // encoding, the test stops here instead of failing with puzzling numbers.
    ASSERT_EQ(pair.size(), 2u);
    std::string doubles;
    while (doubles.size() < 6000)
        doubles += pair;
    // An entry has 4095 bytes in all. The stamp takes 22 and a line break 2, which leaves 4071 for
    // text, or 4073 without the break. Two-byte characters are never cut in half: 4071 is odd, so
    // doubles stops at 4070, while "x" plus 2036 pairs fills 4073 exactly. The last case just fits
    // and stays whole.
    const struct
    {
        std::string text;
        uint32_t flags;
        size_t textBytes;
    } cases[] = {
        {std::string(6000, 'x'), 0xA001D, 4095 - 22 - 2},
        {std::string(6000, 'x'), LOG_TO_FILE, 4095 - 22},
        {doubles, 0xA001D, 4070},
        {"x" + doubles, LOG_TO_FILE, 4073},
        {std::string(4071, 'x'), 0xA001D, 4071},
    };
    for (const auto& c : cases)
    {
        CFolderLog test(c.flags);
        CDailyLog& log = test.log;
        const CTempFolder& folder = test.folder;
        log.WriteText(c.text.c_str());
        Write(log, "%s", c.text.c_str());
        const std::string line = "2010/12/06  09:05:07  " + c.text.substr(0, c.textBytes) +
                                 ((c.flags & LOG_NEWLINE) ? "\r\n" : "");
        // The line is expected twice because WriteText and Write must cut at the same place.
        EXPECT_EQ(folder.Read("Game20101206.log"), line + line) << c.textBytes;
    }
}

TEST_F(DailyLog, UnusableFileNamesLoseTheLine)
{
    m_log.Init(std::string(300, 'p').c_str(), 0xA001D);
    // The 12 characters left out are the date and ".log", so the full path is exactly
    // kMaxPathChars long, with no room for the terminating zero. Flags of 0 keep file output on
    // from the Init before.
    m_log.Init(std::string(kMaxPathChars - m_folder.Prefix().size() - 12, 'p').c_str(), 0);
    m_log.WriteText("lost");
    EXPECT_TRUE(m_folder.Files().empty());
    // The log doesn't create a missing folder; the line is dropped. Once the folder is valid
    // again, the next write succeeds without a new Init.
    m_log.SetFolder((m_folder.Prefix() + "missing/").c_str());
    m_log.Init("Game", 0);
    m_log.WriteText("lost");
    m_log.SetFolder(m_folder.Prefix().c_str());
    m_log.WriteText("kept");
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"Game20101206.log"});
}

TEST_F(DailyLog, ExitStopsWritingUntilTheNextInit)
{
    m_log.Init("Game", 0xA001D);
    m_log.WriteText("open");
    m_log.Exit();
    m_log.WriteText("closed");
    Write(m_log, "closed %d", 1);
    // Flags of 0 bring back the ones from before Exit, so this Init alone is enough to resume
    // writing.
    m_log.Init("Game", 0);
    m_log.WriteText("again");
    EXPECT_EQ(m_folder.Read("Game20101206.log"),
              "2010/12/06  09:05:07  open\r\n2010/12/06  09:05:07  again\r\n");
}

// The process-wide log is usable before InitLog and after ExitLog, and from many threads.
TEST(ProcessLog, SafeBeforeInitAfterExitAndAcrossThreads)
{
    CTempFolder folder;
    g_now = {2010, 12, 6, 9, 5, 7};
    GetProcessLog().SetFolder(folder.Prefix().c_str());
    GetProcessLog().SetClock(TestClock);
    WriteLog("before %s", "init");
    InitLog("Game", 0xA001D);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // t is captured by value, since the loop goes on changing it while the thread runs.
        threads.emplace_back(
            [t]
            {
                for (int i = 0; i < 100; ++i)
                    WriteLog("thread %d line %03d", t, i);
            });
    }
    // All threads must be done before ExitLog, or their late lines would be dropped and the count
    // of 400 missed.
    for (auto& thread : threads)
        thread.join();
    ExitLog();
    WriteLog("after %s", "exit");
    WriteLogText("after exit");

    // The line written before InitLog went to the default file name; the two written after ExitLog
    // must turn up in neither file.
    EXPECT_EQ(folder.Read("ZEKLog20101206.log"), "2010/12/06  09:05:07  before init\r\n");
    const std::string text = folder.Read("Game20101206.log");
    size_t lines = 0;
    // Walks the file entry by entry. An entry without its line break stops the test, as there
    // would be no next start to go on from.
    for (size_t at = 0; at < text.size(); ++lines)
    {
        const size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(at, end - at);
        EXPECT_EQ(line.size(), 22u + 17u) << line;
        EXPECT_EQ(line.rfind("2010/12/06  09:05:07  thread ", 0), 0u) << line;
        at = end + 2;
    }
    EXPECT_EQ(lines, 400u);
    // The process log lives on after this test but the folder doesn't, so neither the clock nor
    // the folder may stay attached.
    GetProcessLog().SetClock(nullptr);
    GetProcessLog().SetFolder(nullptr);
}
