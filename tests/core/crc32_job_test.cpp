/*
 * Runs the background CRC job against a real progress bar and compares its results with zlib's
 * crc32. The job is given the bar's handle; its worker thread moves the bar and reports to the
 * parent window with WM_CRC_DONE. ParentProc stores that report in g_report and ends the message
 * loop inside CProgressWindow::Wait. A test must therefore start the job, call Wait, and only then
 * collect the thread with ExitCode.
 */
#include "core/crc32_job.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct DoneReport
{
    bool arrived = false;
    bool gaveUp = false;
    WPARAM thread = 0;
    LPARAM crc = 0;
};

// Global because the window procedure has no other link to the waiting object. Windows calls that
// procedure on the thread that created the window, the same one that reads the report, so no lock
// is needed.
DoneReport g_report;
constexpr UINT_PTR kGuardTimer = 1;

LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CRC_DONE)
    {
        g_report.arrived = true;
        g_report.thread = wParam;
        g_report.crc = lParam;
        PostQuitMessage(0);
        return 0;
    }
    // Keeps a lost report from hanging the test run: the wait ends with arrived still false, and
    // the caller's assertion fails.
    if (message == WM_TIMER && wParam == kGuardTimer)
    {
        g_report.gaveUp = true;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A top-level window with a progress bar, owned by the test's thread.
class CProgressWindow
{
public:
    CProgressWindow()
    {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&controls);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "Crc32JobTestParent";
        // Registering fails for the second window in the same process because the class already
        // exists. The result is ignored, as the earlier registration serves just as well.
        RegisterClassA(&windowClass);
        m_parent = CreateWindowA("Crc32JobTestParent", "crc", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100,
                                 nullptr, nullptr, windowClass.hInstance, nullptr);
        m_progress = CreateWindowA(PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20,
                                   m_parent, nullptr, windowClass.hInstance, nullptr);
        // Starts with a range and position that no case expects, so the values found afterwards
        // must have been set by the job.
        SendMessageA(m_progress, PBM_SETRANGE32, 0, 1000);
        SendMessageA(m_progress, PBM_SETPOS, 999, 0);
    }
    // Destroying the parent destroys the progress bar too, as it is a child window.
    ~CProgressWindow() { DestroyWindow(m_parent); }
    HWND Progress() const { return m_progress; }
    int Position() const { return int(SendMessageA(m_progress, PBM_GETPOS, 0, 0)); }
    int RangeHigh() const { return int(SendMessageA(m_progress, PBM_GETRANGE, FALSE, 0)); }

    // Runs the message loop until the worker reports.
    DoneReport Wait()
    {
        // Clearing the report here loses nothing even if the worker is already done, since its
        // message reaches ParentProc only when the loop below fetches messages.
        g_report = DoneReport();
        SetTimer(m_parent, kGuardTimer, 60000, nullptr);
        MSG message;
        // GetMessageA returns 0 for the quit message and -1 for an error; both end the loop.
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
        {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        KillTimer(m_parent, kGuardTimer);
        return g_report;
    }

private:
    HWND m_parent = nullptr;
    HWND m_progress = nullptr;
};

// i * 131 alone would repeat every 256 bytes. The added i >> 9 makes blocks differ: byte 0 is 0
// but byte 102400 is 200, so blocks taken in the wrong order change the CRC.
std::vector<uint8_t> Data(size_t count)
{
    std::vector<uint8_t> data(count);
    for (size_t i = 0; i < count; ++i)
        data[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
    return data;
}

uint32_t ZlibCrc(const std::vector<uint8_t>& data)
{
    return uint32_t(crc32(0, data.data(), uInt(data.size())));
}

// Waits without handling messages, so it belongs after Wait. It also closes the handle and can be
// called only once per thread.
uint32_t ExitCode(HANDLE thread)
{
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &code));
    CloseHandle(thread);
    return code;
}
} // namespace

TEST(Crc32Job, WithoutAWindowTheCrcComesAtOnce)
{
    const CCrc32 crc;
    EXPECT_EQ(ComputeCrc32(crc, "123456789", 9, nullptr), 0xCBF43926u);
    // A handle that belongs to no window is treated like none: the CRC itself is returned, not a
    // thread.
    EXPECT_EQ(ComputeCrc32(crc, "123456789", 9, reinterpret_cast<HWND>(0x7FFF1234)), 0xCBF43926u);
    EXPECT_EQ(ComputeCrc32(crc, nullptr, 9, nullptr), 0u);
}

TEST(Crc32Job, MemoryFormReportsProgressAndTheCrc)
{
    // Sizes in blocks of 102400 bytes; the last position is the start of the last block.
    const struct
    {
        // The position is the block's start in percent, rounded down. For 250000 bytes the last
        // block starts at 204800, and 204800 * 100 / 250000 gives 81; for 204801 bytes the same
        // start gives 99.
        size_t count;
        int lastPosition;
    } cases[] = {{250000, 81}, {102400, 0}, {204801, 99}, {1, 0}, {0, 0}};
    CProgressWindow window;
    for (const auto& c : cases)
    {
        auto data = Data(c.count);
        const CCrc32 crc;
        // With a real window the return value is the worker's thread handle carried in an integer.
        auto thread = reinterpret_cast<HANDLE>(
            ComputeCrc32(crc, c.count ? data.data() : nullptr, c.count, window.Progress()));
        ASSERT_NE(thread, nullptr) << c.count;
        // The worker has its own copy of the bytes.
        std::fill(data.begin(), data.end(), uint8_t{0});
        const DoneReport report = window.Wait();
        ASSERT_TRUE(report.arrived) << c.count;
        // Generated afresh, because data was overwritten with zeros above.
        const uint32_t expected = ZlibCrc(Data(c.count));
        EXPECT_EQ(uint32_t(report.crc), expected) << c.count;
        EXPECT_EQ(reinterpret_cast<HANDLE>(report.thread), thread) << c.count;
        EXPECT_EQ(window.Position(), c.lastPosition) << c.count;
        EXPECT_EQ(window.RangeHigh(), 100) << c.count;
        EXPECT_EQ(ExitCode(thread), expected) << c.count;
    }
}

TEST(Crc32Job, FileFormReadsTheFileInBlocks)
{
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    const std::string name =
        std::string(folder) + "crc32_job_" + std::to_string(GetCurrentProcessId()) + ".bin";
    const auto data = Data(250000);
    {
        std::FILE* file = std::fopen(name.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(data.data(), 1, data.size(), file);
        std::fclose(file);
    }
    CProgressWindow window;
    HANDLE thread = StartCrc32FileJob(CCrc32(), name.c_str(), window.Progress());
    ASSERT_NE(thread, nullptr);
    const DoneReport report = window.Wait();
    ASSERT_TRUE(report.arrived);
    EXPECT_EQ(uint32_t(report.crc), ZlibCrc(data));
    // Unlike the memory form, which stops at the start of its last block (81 for this size), the
    // file form ends at 100.
    EXPECT_EQ(window.Position(), 100);
    EXPECT_EQ(ExitCode(thread), ZlibCrc(data));
    // Besides cleaning up, this sets up the next check, where the file no longer exists and no
    // thread may be started.
    EXPECT_TRUE(DeleteFileA(name.c_str()));

    EXPECT_EQ(StartCrc32FileJob(CCrc32(), name.c_str(), window.Progress()), nullptr);
    const std::string tooLong = std::string(folder) + std::string(kMaxPathChars, 'n');
    EXPECT_EQ(StartCrc32FileJob(CCrc32(), tooLong.c_str(), window.Progress()), nullptr);
    EXPECT_EQ(StartCrc32FileJob(CCrc32(), nullptr, window.Progress()), nullptr);
}
