/*
 * Checks the framework's pure helper functions by tables of inputs and expected results, without a
 * server or a window. The first group covers the protocol: time-outs by request code, texts by
 * result code, the version comparison, and the copying of chat text and machine id into fixed
 * fields. The second covers the paths and web addresses built from folder and host names, and the
 * filter for addresses that may be opened. The last one parses the installation key. The tests
 * share no state and can run in any order.
 */
#include "framework/game_paths.h"
#include "framework/game_protocol.h"
#include "framework/install_keys.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(RequestTimeouts, ByCode)
{
    EXPECT_EQ(GetDefaultRequestTimeout(REQ_EnterGame), 30);
    EXPECT_EQ(GetDefaultRequestTimeout(REQ_CheckVersion), 15);
    EXPECT_EQ(GetDefaultRequestTimeout(REQ_QueryGameRunning), 5);
    // Codes without a time of their own get 10 seconds, and so do values that are no known
    // request, such as 0.
    for (int32_t code : {REQ_GetTableStatus, REQ_LeaveTable, REQ_Chat, 0, 221100})
        EXPECT_EQ(GetDefaultRequestTimeout(code), 10) << code;
}

TEST(ResultTexts, NamedCodesOnly)
{
    struct Case
    {
        int32_t result;
        const char* text;
    };
    // The codes are written as numbers, so a changed constant shows up here. 210060 and 210070
    // share one text.
    const Case cases[] = {
        {1000, "对象不存在。"},
        {1001, "对象已存在。"},
        {1010, "请求处理失败。"},
        {10000, "不支持的请求。"},
        {210008, "用户认证失败。"},
        {210010, "游戏还没有准备好,请稍候再旁观。"},
        {210020, "没有空余的旁观位置。"},
        {210060, "进入游戏失败，请重新开始。"},
        {210070, "进入游戏失败，请重新开始。"},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(FindResultText(c.result), nullptr) << c.result;
        EXPECT_STREQ(FindResultText(c.result), c.text) << c.result;
    }
    // Null means "no text for this result". Besides successes it covers time-out and
    // disconnection, whose texts the client's Request supplies.
    for (int32_t result : {RC_OK, RC_TIMEOUT, RC_DISCONNECTED, RC_ENTER_GAME_OK, RC_GAME_RUNNING,
                           RC_PLAY_REJECTED, 42})
        EXPECT_EQ(FindResultText(result), nullptr) << result;
}

TEST(VersionCheck, Outcomes)
{
    struct Case
    {
        int major, minor;
        VersionCheck outcome;
        const char* text;
        int requiredMajor, requiredMinor;
    };
    // The pair is the server's version, compared with a client at 6.0. Major decides first: 5.9
    // counts as older than 6.0. On equal majors the minor decides, so 6.1 asks for an update and
    // 6.-1 is a server that lags behind. The required number is set just where the client is
    // behind.
    const Case cases[] = {
        {6, 0, VersionCheck::Equal, nullptr, 0, 0},
        {7, 0, VersionCheck::ClientTooOld, "您的游戏程序太旧了,必须下载新的程序才能玩游戏。", 7, 0},
        {5, 9, VersionCheck::ServerUpdating, "服务正在更新中，请稍候再试。", 0, 0},
        {6, 1, VersionCheck::ClientNeedsUpdate, "您的游戏程序需要更新。", 0, 1},
        {6, -1, VersionCheck::ServerUpdating, "服务正在更新中，请稍候再试。", 0, 0},
    };
    for (const auto& c : cases)
    {
        VersionVerdict v = CompareVersion(c.major, c.minor, 6, 0);
        EXPECT_EQ(v.outcome, c.outcome) << c.major << "." << c.minor;
        if (c.text == nullptr)
            EXPECT_EQ(v.text, nullptr);
        else
            EXPECT_STREQ(v.text, c.text);
        EXPECT_EQ(v.requiredMajor, c.requiredMajor);
        EXPECT_EQ(v.requiredMinor, c.requiredMinor);
    }
}

TEST(ChatText, CutAtSixtyOneBytesKeepsDoubleByteCharactersWhole)
{
    struct Case
    {
        std::string text;
        size_t kept;
    };
    std::string wide;
    for (int i = 0; i < 40; ++i)
        wide += "牌"; // two bytes each
    const Case cases[] = {
        {std::string(80, 'a'), 61},
        {"a" + wide, 61}, // 1 + 30 whole characters
        {wide, 60},       // the 31st character would need bytes 61 and 62
        {"short", 5},
        {"", 0},
    };
    for (const auto& c : cases)
    {
        char field[kMaxChatChars + 1];
        // Filled with a visible character, so the length measured below is right only if
        // CopyChatText writes the terminator itself.
        std::memset(field, 'x', sizeof(field));
        CopyChatText(field, c.text.c_str());
        EXPECT_EQ(std::strlen(field), c.kept) << c.text;
        EXPECT_EQ(std::string(field), c.text.substr(0, c.kept));
    }
}

TEST(MachineId, AlwaysTerminated)
{
    char field[kMachineIdField];
    // Fifty digits are cut to 31, leaving room for the terminator. A null id gives an empty
    // string.
    CopyMachineId(field, std::string(50, '7').c_str());
    EXPECT_EQ(std::strlen(field), 31u);
    CopyMachineId(field, nullptr);
    EXPECT_EQ(field[0], '\0');
}

TEST(GamePaths, FilesAndFolders)
{
    // Folders are passed with their closing backslash and returned with one, so results can be
    // joined by simply appending.
    EXPECT_EQ(MakeGameIniPath("C:\\g\\", "vomb"), "C:\\g\\vomb.ini");
    EXPECT_EQ(MakeTempDir("C:\\g\\"), "C:\\g\\temp\\");
    EXPECT_EQ(MakeHallIniPath("C:\\h\\"), "C:\\h\\Lobrant.ini");
    EXPECT_EQ(MakeUserDataPath("C:\\h\\", 1001), "C:\\h\\temp\\1001.dat");
    EXPECT_EQ(MakePortraitDir("C:\\h\\"), "C:\\h\\Share\\Image\\portrait\\");
    EXPECT_EQ(MakePortraitFile("P\\", 12), "P\\12_0.bmp");
    EXPECT_EQ(MakeFaceDir("C:\\h\\"), "C:\\h\\Share\\Image\\face\\");
    EXPECT_EQ(MakeMoreSkinsUrl("http://w/", "Tazu"), "http://w/skin/Tazu/");
}

TEST(GamePaths, AdvertAddress)
{
    // A given address wins over host and number once its outer blanks are cut. One made of blanks
    // counts as empty, and the address is then built from the other two.
    EXPECT_EQ(MakeAdvertUrl("  http://ads/x.htm ", "h", 3), "http://ads/x.htm");
    EXPECT_EQ(MakeAdvertUrl("    ", "adhost", 3), "http://adhost/advert/window/3/qo.htm");
    EXPECT_EQ(MakeAdvertUrl("", "adhost", 12), "http://adhost/advert/window/12/qo.htm");
}

TEST(GamePaths, WebRootIsAnAbsoluteHttpAddress)
{
    std::string root = GetWebRoot();
    // rfind with position 0 looks at the start alone, so this tests for a prefix. The closing
    // slash matters because callers append paths such as "skin/Tazu/" directly.
    EXPECT_EQ(root.rfind("http://", 0), 0u);
    EXPECT_EQ(root.back(), '/');
}

TEST(OpenUrl, OnlyPlainHttpAddresses)
{
    struct Case
    {
        std::string url;
        bool openable;
    };
    const Case cases[] = {
        {"http://www.example.com/rules.htm", true},
        {"HTTPS://example.com/a?b=c d", true},
        {"http://", false},
        {"file:///C:/windows/system32/calc.exe", false},
        {"C:\\windows\\notepad.exe", false},
        {"javascript:alert(1)", false},
        {"http://x/\" -nohome \"calc", false},
        {"http://x/\r\nline", false},
        {std::string("http://x/\x7f", 10), false},
        {"http://x/" + std::string(250, 'a'), true},
        {"http://x/" + std::string(251, 'a'), false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableUrl(c.url.c_str()), c.openable) << c.url;
    EXPECT_FALSE(IsOpenableUrl(nullptr));
    // The quotes keep an address with a blank together as one argument. Nothing is escaped here,
    // which is why IsOpenableUrl has to refuse quotes.
    EXPECT_EQ(QuoteUrlArgument("http://a/b c"), "\"http://a/b c\"");
}

TEST(InstallKeys, ThirtyTwoHexDigits)
{
    uint8_t key[16];
    // Digits of both cases are mixed; pair n gives byte n, so the result counts from 0 to 15.
    ASSERT_TRUE(ParseInstallKey("000102030405060708090a0B0c0D0e0F", key));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(key[i], i);
    // Empty, 20 digits, 34 digits, a last character that is no hex digit, and a leading blank that
    // brings 31 digits up to the right length of 32.
    for (const char* bad : {"", "00010203040506070809", "000102030405060708090a0b0c0d0e0f00",
                            "000102030405060708090a0b0c0d0e0g", " 00102030405060708090a0b0c0d0e0f"})
    {
        uint8_t untouched[16];
        std::memset(untouched, 0xAA, 16);
        EXPECT_FALSE(ParseInstallKey(bad, untouched)) << bad;
        // A refused key must leave the caller's buffer as it was; the first byte stands for the
        // rest.
        EXPECT_EQ(untouched[0], 0xAA);
    }
    EXPECT_FALSE(ParseInstallKey(nullptr, key));
}
} // namespace
