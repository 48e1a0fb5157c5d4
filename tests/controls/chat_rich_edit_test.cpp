// The chat control under Wine's rich edit: markup appended and read back range by range.
#include "tests/controls/bmp_builder.h"
#include "tests/support/png_writer.h"

#include "controls/bitmap_data_object.h"
#include "controls/chat_rich_edit.h"
#include "platform/classlib/com_ptr.h"
#include "platform/classlib/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// What a stretch of chat text should read back as. The length is kept apart from the text because
// it counts positions in the control, not bytes: 红色 is two characters but four bytes.
struct RunFormat
{
    std::string text;
    LONG characters;
    int size;
    COLORREF colour;
    std::string face;
    DWORD effects; // CFE_BOLD, CFE_ITALIC, CFE_UNDERLINE, CFE_LINK
};

// Gives each test a new chat control inside a host window, so character positions start again at
// 0.
class ChatRichEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::OleInitialize(nullptr);
        ASSERT_TRUE(m_host.CreateEx(0, CWnd::DefaultClassName(), "chat", WS_OVERLAPPEDWINDOW,
                                    RECT{0, 0, 420, 300}, nullptr, 0));
        ASSERT_TRUE(m_chat.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE |
                                      ES_AUTOVSCROLL | ES_READONLY,
                                  RECT{0, 0, 400, 260}, &m_host, 1005));
        // The expected sizes rest on this limit: a tag asking for 5000 twips reads back as 300.
        m_chat.SetMaxFontSize(300);
        m_chat.SetDefaultFont();
        m_chat.SetFacePath(FaceFolder().c_str());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the child goes before its parent, and OLE is closed only after
        // the control that may hold picture objects is gone.
        m_chat.DestroyWindow();
        m_host.DestroyWindow();
        ::OleUninitialize();
    }

    // A folder of face pictures 12.bmp and 3.bmp, small coloured squares.
    static std::string FaceFolder()
    {
        // A static local runs its initialiser once, so the pictures are written for the first test
        // and shared by the later ones.
        static const std::string folder = []
        {
            std::filesystem::create_directories("chat_faces");
            const std::pair<int, std::vector<uint8_t>> faces[] = {{12, {0, 200, 255}},
                                                                  {3, {255, 80, 0}}};
            for (const auto& [number, bgr] : faces)
            {
                BmpSpec spec;
                spec.width = 16;
                spec.height = 16;
                // 16 pixels of three bytes make 48, already a multiple of four, so the row needs
                // no padding.
                std::vector<uint8_t> row;
                for (int x = 0; x < 16; ++x)
                    row.insert(row.end(), bgr.begin(), bgr.end());
                spec.rows.assign(16, row);
                const auto bytes = BuildBmp(spec);
                std::ofstream("chat_faces/" + std::to_string(number) + ".bmp", std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
            }
            char cwd[MAX_PATH];
            ::GetCurrentDirectoryA(MAX_PATH, cwd);
            // The path is absolute and ends in a backslash, so a file name can be appended
            // directly.
            return std::string(cwd) + "\\chat_faces\\";
        }();
        return folder;
    }

    std::string Text(LONG from, LONG to)
    {
        // Leaves two bytes for each position, as a Chinese character takes two, and room for the
        // terminator. The length returned by the control then trims the rest.
        std::string text(size_t(to - from) * 2 + 2, '\0');
        TEXTRANGEA range = {{from, to}, text.data()};
        const auto length =
            m_chat.SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
        text.resize(size_t(length));
        return text;
    }

    // Reads the format by selecting the range, which moves the selection. LinksOnlyWhenEnabled
    // appends after such a read and still expects the new text at the end.
    CHARFORMAT2A Format(LONG from, LONG to)
    {
        m_chat.SetSel(from, to);
        CHARFORMAT2A format = {};
        format.cbSize = sizeof format;
        m_chat.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
        return format;
    }

    void ExpectRun(LONG from, const RunFormat& run)
    {
        const LONG to = from + run.characters;
        SCOPED_TRACE(run.text);
        EXPECT_EQ(Text(from, to), run.text);
        const CHARFORMAT2A f = Format(from, to);
        EXPECT_EQ(f.yHeight, run.size);
        EXPECT_EQ(f.crTextColor, run.colour);
        EXPECT_STREQ(f.szFaceName, run.face.c_str());
        EXPECT_EQ(f.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_LINK), run.effects);
        // With this flag set the control would draw in the system text colour and ignore
        // crTextColor, so the colour check alone would prove little.
        EXPECT_EQ(f.dwEffects & CFE_AUTOCOLOR, 0u);
    }

    LONG Length()
    {
        // Asks for an exact count of characters rather than bytes; 1200 is the UTF-16 code page.
        // An embedded picture counts as one.
        GETTEXTLENGTHEX query = {GTL_NUMCHARS | GTL_PRECISE, 1200};
        return LONG(m_chat.SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&query)));
    }

    // The character positions of the pictures in the text.
    std::vector<LONG> PicturePositions()
    {
        std::vector<LONG> positions;
        CComPtr<IRichEditOle> ole(reinterpret_cast<IRichEditOle*>(m_chat.GetOleInterface()));
        if (!ole)
            return positions;
        for (LONG i = 0; i < ole->GetObjectCount(); ++i)
        {
            REOBJECT object = {};
            object.cbStruct = sizeof object;
            // Only the position is needed, so no interface pointers are requested and there are
            // none to release.
            if (SUCCEEDED(ole->GetObject(i, &object, REO_GETOBJ_NO_INTERFACES)))
                positions.push_back(object.cp);
        }
        return positions;
    }

    CWnd m_host;
    CChatRichEdit m_chat;
};

TEST_F(ChatRichEdit, RunsCarryTheirTagsFormat)
{
    // Colours are decimal with red in the low byte: 255 is red, 65280 (0xFF00) green and 16711680
    // (0xFF0000) blue. The second tag's 5000 twips must come back as 300, and the blue run must
    // not inherit its size or effects.
    m_chat.AppendMarkup("<c=255,e=b,s=300>红色<s=5000,c=65280,e=iu>big<f=Arial,c=16711680>blue"
                        "<>plain<s=abc>tiny");
    LONG at = 0;
    const RunFormat runs[] = {
        {"红色", 2, 300, RGB(255, 0, 0), "宋体", CFE_BOLD},
        {"big", 3, 300, RGB(0, 255, 0), "宋体", CFE_ITALIC | CFE_UNDERLINE},
        {"blue", 4, 180, RGB(0, 0, 255), "Arial", 0},
        {"plain", 5, 180, 0, "宋体", 0},
    };
    for (const RunFormat& run : runs)
    {
        ExpectRun(at, run);
        // Tags take no positions in the control, so the next run starts right where this one ends.
        at += run.characters;
    }
    EXPECT_EQ(Text(at, at + 4), "tiny");
    // A size of 0 twips is kept as the smallest the control allows.
    EXPECT_LE(Format(at, at + 4).yHeight, 20);
}

TEST_F(ChatRichEdit, UntaggedTextKeepsTheDefaultFormat)
{
    CHARFORMAT2A before = {};
    before.cbSize = sizeof before;
    m_chat.SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&before));
    // SetDefaultFont: 12 pixels of the Song face in the GB2312 set.
    EXPECT_STREQ(before.szFaceName, "宋体");
    EXPECT_EQ(before.bCharSet, GB2312_CHARSET);
    // 12 pixels at 96 to the inch are 180 twips, at 1440 twips to the inch.
    EXPECT_EQ(before.yHeight, 12 * 1440 / 96);
    // The unclosed bracket splits this into two pieces without tags, and both must keep the
    // control's default format.
    m_chat.AppendMarkup("a<b");
    EXPECT_EQ(Text(0, 3), "a<b");
    const CHARFORMAT2A f = Format(0, 3);
    EXPECT_EQ(f.yHeight, before.yHeight);
    EXPECT_STREQ(f.szFaceName, before.szFaceName);
    EXPECT_EQ(f.dwEffects & (CFE_BOLD | CFE_LINK), 0u);
}

TEST_F(ChatRichEdit, LinksOnlyWhenEnabled)
{
    m_chat.AppendMarkup("<e=ul>chat");
    EXPECT_EQ(Format(0, 4).dwEffects & (CFE_UNDERLINE | CFE_LINK), DWORD(CFE_UNDERLINE));
    // The switch acts on text appended afterwards: the same tag gave only an underline above and
    // gives a link as well below.
    m_chat.EnableLinks(TRUE);
    m_chat.AppendMarkup("<e=ul>note");
    EXPECT_EQ(Format(4, 8).dwEffects & (CFE_UNDERLINE | CFE_LINK), DWORD(CFE_UNDERLINE | CFE_LINK));
}

TEST_F(ChatRichEdit, FacesGoAfterTheText)
{
    m_chat.AppendMarkup("x<><z=12>");
    m_chat.AppendMarkup("y<z=3>z");
    // The folder has no picture 99, so this adds just two letters and the total stays at 7 instead
    // of 8.
    m_chat.AppendMarkup("w<z=99>v");
    EXPECT_EQ(Text(0, 1), "x");
    const std::vector<LONG> pictures = PicturePositions();
    // A rich edit that cannot hold such objects has no positions to compare, so the test is
    // skipped rather than failed.
    if (pictures.empty())
        GTEST_SKIP() << "no static OLE objects in this rich edit";
    // x, picture, y, picture, z, w, v: the picture after y does not take y's place.
    EXPECT_EQ(pictures, (std::vector<LONG>{1, 3}));
    EXPECT_EQ(Length(), 7);
    EXPECT_EQ(Text(2, 3), "y");
    EXPECT_EQ(Text(4, 7), "zwv");
}

TEST_F(ChatRichEdit, FailedInsertionReleasesTheBitmap)
{
    HBITMAP bitmap = ::CreateBitmap(4, 4, 1, 32, nullptr);
    ASSERT_NE(bitmap, nullptr);
    // The call takes over the bitmap even when it fails, so the caller must not delete it.
    // GetObjectType returning 0 shows that the handle is already gone.
    EXPECT_EQ(InsertBitmapObject(nullptr, bitmap), E_POINTER);
    EXPECT_EQ(::GetObjectType(bitmap), 0u);
    // A missing picture leaves the run's text alone.
    m_chat.AppendMarkup("<z=404>still here");
    EXPECT_EQ(Text(0, 10), "still here");
}

TEST_F(ChatRichEdit, OnlyTagsStillScroll)
{
    // Forty lines of 12-pixel text need at least 480 pixels, well beyond the 260-pixel control, so
    // there is something to scroll.
    for (int i = 0; i < 40; ++i)
        m_chat.AppendMarkup("<c=255>line " + std::to_string(i) + "\r\n");
    // Both pieces have empty runs, so this append inserts no text; the view must still end up
    // scrolled down.
    m_chat.AppendMarkup("<><s=200>");
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ::GetScrollInfo(m_chat, SB_VERT, &info);
    EXPECT_GT(info.nPos, 0);
    EXPECT_GE(m_chat.GetLineCount(), 40);
}

TEST_F(ChatRichEdit, PictureOfAChatPane)
{
    m_chat.EnableLinks(TRUE);
    m_chat.AppendMarkup("<c=8388608,e=b>【系统】<>欢迎来到牌桌！\r\n");
    m_chat.AppendMarkup("<c=255>张三<>: 大家好<><z=12>\r\n");
    m_chat.AppendMarkup("<c=32768,e=i>李四<>: <s=240,c=16711680>这把打A<><z=3><><z=12>\r\n");
    m_chat.AppendMarkup("<f=Arial,c=128,e=u>underlined Arial<> and <e=l>a link</c>\r\n");
    m_chat.AppendMarkup("a<b stays text, <s=300,c=33023,e=bu>big orange\r\n");

    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    const RECT client = m_chat.GetClientRect();
    const int width = client.right;
    const int height = client.bottom;
    m_chat.Invalidate();
    // Paints at once instead of waiting for the queue; the loop below then handles messages still
    // pending, so the copy shows the finished window.
    m_chat.UpdateWindow();
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    CBitmap target;
    void* bits = nullptr;
    // A DIB section gives direct access to its pixels, which the PNG writer and the final count
    // both read.
    ASSERT_TRUE(target.CreateDibSection(width, height, &bits));
    {
        // The inner block releases both device contexts before the pixels are read, and GdiFlush
        // then completes any drawing GDI still holds back.
        CClientDC screen(m_chat);
        CMemDC dc(screen);
        dc.SelectObject(target);
        dc.BitBlt(0, 0, width, height, screen, 0, 0, SRCCOPY);
    }
    ::GdiFlush();
    const std::string path = ScreenshotPath(TEST_FIXTURE_DIR, "chat.png");
    ASSERT_TRUE(WritePng(path, width, height, static_cast<const uint32_t*>(bits))) << path;
    // Something was drawn: not every pixel is white.
    const auto* pixels = static_cast<const uint32_t*>(bits);
    // The top byte of each pixel is masked off, as it carries no colour and could make a white
    // pixel look different.
    EXPECT_NE(std::count_if(pixels, pixels + width * height,
                            [](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }),
              0);
}
} // namespace
