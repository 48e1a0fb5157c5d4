// The frame and its panes under Wine: the dispatcher's notifications read back from the panes,
// malformed bodies, the socket relay, the deferred close, the countdown dialog, the table
// view base, the form view's border and the skin menu.
#include "core/msg_socket.h"
#include "core/wire_format.h"
#include "editions/edition.h"
#include "framework/advert_view.h"
#include "framework/ask_see_cards_dlg.h"
#include "framework/game_app.h"
#include "framework/game_chat_view.h"
#include "framework/game_client.h"
#include "framework/game_frame_wnd.h"
#include "framework/game_message_dlg.h"
#include "framework/game_messages.h"
#include "framework/game_notify.h"
#include "framework/game_player_view.h"
#include "framework/game_skin_config.h"
#include "framework/game_table_view.h"
#include "framework/hall_cipher.h"
#include "resources/resource_ids.h"
#include "tests/framework/frame/frame_test_ids.h"
#include "tests/framework/record_bytes.h"
#include "tests/framework/screen_capture.h"
#include "tests/framework/wait_until.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
// CTestClient reports this id as its own. The socket test posts one message under it and one under
// the next number to tell relayed from dropped.
constexpr uint32_t kEngineId = 4242;

// Replaces the server connection: calls are recorded or counted, and the answers come from fields
// that a test can set. No override touches a network, so a test can compare the counts before and
// after a step.
class CTestClient : public CGameClient
{
public:
    int SendChat(const char* text) override
    {
        // The text is recorded even when m_sendResult is 0, so m_sent counts attempts, failed ones
        // included.
        m_sent.push_back(text);
        return m_sendResult;
    }
    bool IsGameRunning() override
    {
        ++m_runningQueries;
        return m_bRunning;
    }
    int CallPlayer(int32_t userId) override
    {
        m_calls.push_back(userId);
        return 1;
    }
    bool EnterGame(std::string&) override
    {
        ++m_enters;
        return true;
    }
    std::vector<int32_t> m_calls;
    int m_enters = 0;
    int LeaveTable(int32_t, int32_t) override
    {
        ++m_leaves;
        return 1;
    }
    uint32_t GetId() const override { return kEngineId; }

    std::vector<std::string> m_sent;
    int m_sendResult = 1;
    bool m_bRunning = false;
    int m_runningQueries = 0;
    int m_leaves = 0;
};

// Hands the frame and panes this object's own client and dispatcher, so a test can drive the
// dispatcher and read the client directly. GetSkin returns null until a test sets m_pSkin, and a
// test that points it at a local object must clear it again before that object ends.
class CTestApp : public CGameApp
{
public:
    CTestApp()
        : CGameApp(edition::kGameCode, edition::kDefaultPort, edition::kMajorVersion,
                   edition::kMinorVersion)
    {
    }
    CGameClient* GetConnection() override { return &m_client; }
    CGameNotifyDispatcher* GetNotify() override { return &m_notify; }
    // A lobby key made for the test.
    void UseTestKey(const InstallKey& key) { SetHallKey(key); }
    CGameSkinConfig* GetSkin() override { return m_pSkin; }
    // Records the sound id instead of playing it, which lets a test check both that a sound was
    // asked for and which one.
    void PlaySound(UINT id, DWORD) override { m_sounds.push_back(id); }

    CTestClient m_client;
    CGameNotifyDispatcher m_notify;
    CGameSkinConfig* m_pSkin = nullptr;
    std::vector<UINT> m_sounds;
};

// Replaces the chat's clock with m_now. The send guard can then be tested at its exact limit, 1999
// against 2000 ms, without sleeping.
class CTestChat : public CGameChatView
{
public:
    CTestChat() : CGameChatView(IDD_TEST_CHAT) {}
    DWORD Now() const override { return m_now; }
    DWORD m_now = 100000;
};

class CTestPlayers : public CGamePlayerView
{
public:
    CTestPlayers() : CGamePlayerView(IDD_TEST_PANE) {}
    // Takes the place of the popup menu: it reads the entries while the menu still exists, then
    // returns m_answer as if the user had picked that command. The default of 0 means nothing was
    // picked.
    UINT RunPlayerMenu(COwnerDrawMenu& menu, POINT) override
    {
        ++m_menus;
        // GetMenuState returns 0xFFFFFFFF for an entry that does not exist. Both flags are then
        // set, so a missing call entry also reads as disabled.
        m_callEnabled = (::GetMenuState(menu.GetHandle(), ID_PLAYER_CALL, MF_BYCOMMAND) &
                         (MF_DISABLED | MF_GRAYED)) == 0;
        // Only the texts of the latest menu are kept, in the order name, level, score, silver.
        m_texts.clear();
        for (UINT id : {ID_PLAYER_NAME, ID_PLAYER_LEVEL, ID_PLAYER_SCORE, ID_PLAYER_SILVER})
        {
            std::string text;
            menu.GetItemText(id, text, MF_BYCOMMAND);
            m_texts.push_back(text);
        }
        return m_answer;
    }
    int m_menus = 0;
    bool m_callEnabled = false;
    std::vector<std::string> m_texts;
    UINT m_answer = 0;
};

class CTestTable : public CGameTableView
{
public:
    CTestTable() : CGameTableView(IDD_TEST_PANE) {}
    void ResetTable() override { ++m_resets; }
    int m_resets = 0;
};

// Returns whatever pane pointers the test has stored. A test that destroys a pane's window must
// set the matching pointer to null, as the table view test does, or the frame would go on handing
// out a pane that is gone.
class CTestFrame : public CGameFrameWnd
{
public:
    CGameChatView* GetChatView() override { return m_pChat; }
    CGamePlayerView* GetPlayerView() override { return m_pPlayers; }
    CGameTableView* GetTableView() override { return m_pTable; }
    CTestChat* m_pChat = nullptr;
    CTestPlayers* m_pPlayers = nullptr;
    CTestTable* m_pTable = nullptr;
};

// Score and silver are derived from the id, so the expected cells can be worked out by hand: user
// 2 has 20 and 200, user 4 has 40 and 400.
PlayerRecord Player(int32_t userId, const char* name, int chair, int looker)
{
    PlayerRecord record{};
    record.userId = userId;
    // The record starts zeroed and the copy stops one byte short of the field, so even a name that
    // fills it stays terminated.
    std::strncpy(record.name, name, sizeof record.name - 1);
    record.chair = chair;
    record.looker = looker;
    record.score = 10 * userId;
    record.silver = 100 * userId;
    std::strcpy(record.levelTitle, "新手");
    return record;
}

// A room record at the offsets of its layout: room, table, four seats, three lookers-on.
RoomDataCheck SetRoomRecord(CHallSession& session, const std::string& noticeHost,
                            int32_t noticePeriod = 0)
{
    const PlayerRecord seats[4] = {Player(1, "me", 0, 0), Player(2, "bob", 1, 0), PlayerRecord{},
                                   Player(4, "dan", 3, 0)};
    const PlayerRecord lookers[3] = {PlayerRecord{}, PlayerRecord{}, Player(7, "eve", 1, 1)};
    // The head takes 620 bytes and the seven player records 320 each, 2860 in all. Rounding up to
    // a multiple of 16 gives 2864.
    size_t size = 620 + 320 * 7;
    size = (size + 15) / 16 * 16;
    CRecordBytes record(size);
    record.Int(12, 3).Text(20, "一号房").Text(148, noticeHost).Text(212, "东区");
    // The 4 and the 3 written at 452 and 456 match the lengths of the seat and looker arrays
    // above.
    record.Int(280, noticePeriod).Int(444 + 8, 4).Int(444 + 12, 3);
    std::vector<uint8_t>& bytes = record.Bytes();
    for (int i = 0; i < 4; ++i)
    {
        PlayerRecord seat = seats[i];
        // Each seat gets its own index, so the empty seat 2 carries a chair number too while its
        // user id stays 0. Seat 3 lands at 620 + 320 * 3 = 1580.
        seat.chair = i;
        std::memcpy(bytes.data() + 620 + 320 * i, &seat, sizeof seat);
    }
    // The lookers follow directly after the four seats, from 620 + 320 * 4 = 1900. The first two
    // are empty, which puts eve at 2540 and lets a test find her as looker 2.
    for (int i = 0; i < 3; ++i)
        std::memcpy(bytes.data() + 620 + 320 * (4 + i), &lookers[i], sizeof lookers[i]);
    return session.SetRoomData(bytes.data(), bytes.size());
}

// Builds a whole table for each test: a lobby window, a session with a room, the frame and its
// three panes. Tests feed the dispatcher or send window messages, then read the panes, the session
// and the recording client. The user is "me" on seat 0, bob sits on seat 1, dan on seat 3, and eve
// looks on at bob's chair.
class Frame : public testing::Test
{
protected:
    RoomDataCheck SetRoom(const std::string& noticeHost, int32_t noticePeriod = 0)
    {
        return SetRoomRecord(m_app.Session(), noticeHost, noticePeriod);
    }
    // Loading riched20.dll registers the RichEdit window classes. They must be there before a
    // window of such a class is created, so this runs ahead of the first SetUp.
    static void SetUpTestSuite() { s_richEdit = ::LoadLibraryA("riched20.dll"); }

    void SetUp() override
    {
        ::OleInitialize(nullptr);
        ASSERT_TRUE(m_hall.CreateEx(0, CWnd::DefaultClassName(), "hall", WS_POPUP,
                                    RECT{0, 0, 10, 10}, nullptr, 0));
        // The session holds the lobby window as a 32-bit number. Window handles have only 32
        // significant bits even in a 64-bit process, so the narrowing loses nothing.
        CHallSession& session = m_app.Session();
        session.CommandLine().hallWindow =
            static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hall.GetSafeHwnd()));
        session.CommandLine().userId = 1;
        session.CommandLine().chairNo = 0;
        session.CommandLine().tableNo = 0;
        // The room is stored before the frame and panes exist, since the messages sent at the end
        // of SetUp make them show its players and table.
        ASSERT_EQ(SetRoom(""), RoomDataCheck::Ok);
        m_frame = new CTestFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, RECT{0, 0, 800, 600}));
        m_app.m_pMainWnd = m_frame;
        m_frame->m_pChat = new CTestChat;
        ASSERT_TRUE(m_frame->m_pChat->Create(nullptr, "", WS_CHILD | WS_VISIBLE,
                                             RECT{0, 300, 400, 560}, m_frame, 0xE901, nullptr));
        m_frame->m_pPlayers = new CTestPlayers;
        ASSERT_TRUE(m_frame->m_pPlayers->Create(nullptr, "", WS_CHILD | WS_VISIBLE,
                                                RECT{400, 300, 780, 560}, m_frame, 0xE902,
                                                nullptr));
        m_frame->m_pTable = new CTestTable;
        ASSERT_TRUE(m_frame->m_pTable->Create(nullptr, "", WS_CHILD | WS_VISIBLE,
                                              RECT{0, 0, 780, 300}, m_frame, 0xE903, nullptr));
        // SendMessageToDescendants reaches only windows that exist at that moment, so both
        // messages come after the last pane is created. The initial update goes first and the
        // table entry second; tests start from the filled list and the greeting that result.
        m_frame->SendMessageToDescendants(WM_CLASSLIB_INITIAL_UPDATE, 0, 0, TRUE);
        m_frame->SendMessageToDescendants(WM_GAME_TABLE_ENTERED, 0, 0, TRUE);
        ::ShowWindow(m_frame->GetSafeHwnd(), SW_SHOW);
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame()))
            ::DestroyWindow(m_hFrame());
        // The app object lives until the fixture itself is destroyed, so its pointer to the frame
        // is cleared here. OLE is shut down after the windows are gone, to balance the
        // OleInitialize in SetUp.
        m_app.m_pMainWnd = nullptr;
        m_hall.DestroyWindow();
        ::OleUninitialize();
    }
    HWND m_hFrame() const { return m_frame->GetSafeHwnd(); }
    CTestChat& Chat() { return *m_frame->m_pChat; }
    CTestPlayers& Players() { return *m_frame->m_pPlayers; }
    // Calls the dispatcher directly, with no message queue between, so a test can read the panes
    // as soon as this returns.
    void Notify(int32_t code, const CRecordBytes& body)
    {
        m_app.m_notify.OnNotify(code, body.Bytes().data(), body.Bytes().size());
    }
    // Takes the length apart from the buffer, so a test can claim fewer bytes than the body really
    // holds and reach the length checks.
    void Notify(int32_t code, const CRecordBytes& body, size_t length)
    {
        m_app.m_notify.OnNotify(code, body.Bytes().data(), length);
    }
    // Gives -1 for a user who is not in the list. Rows are looked up by id because they do not
    // equal seat numbers: dan sits on seat 3 but is in row 2.
    int RowOf(int userId) { return Players().GetRows().Find(userId); }

    static HMODULE s_richEdit;
    CWnd m_hall;
    CTestApp m_app;
    CTestFrame* m_frame = nullptr;
};
HMODULE Frame::s_richEdit = nullptr;

// A chat body: header (user id first), machine id, text at 48.
CRecordBytes ChatBody(int32_t sender, const std::string& text)
{
    CRecordBytes body(128);
    body.Int(0, sender).Text(48, text);
    return body;
}

TEST_F(Frame, EntryFillsTheListAndGreets)
{
    EXPECT_NE(Chat().GetChatControl().GetSafeHwnd(), nullptr);
    // Three seated players and one looker-on: me, bob, dan and eve, in rows 0 to 3.
    EXPECT_EQ(Players().GetRows().Count(), 4);
    EXPECT_EQ(RowOf(4), 2); // the empty seat 2 leaves no gap
    EXPECT_EQ(Players().GetCell(1, PlayerColumn::Name), "bob");
    EXPECT_EQ(Players().GetCell(1, PlayerColumn::Score), "20");
    // Eve's record has chair 1, which is bob's seat, so his name appears as the player she
    // watches.
    EXPECT_EQ(Players().GetCell(3, PlayerColumn::Watched), "bob");
    // Table numbers are stored from 0 and shown from 1, so tableNo 0 reads as table 1.
    EXPECT_NE(Chat().GetChatText().find("第1桌"), std::string::npos) << Chat().GetChatText();
    EXPECT_TRUE(Chat().GetInputBox().IsWindowVisible());
}

TEST_F(Frame, ChatAndCallLinesReachTheChat)
{
    Notify(NTF_Chat, ChatBody(2, "hello<c=255>red"));
    // The colour tag is taken out of the visible text, which joins the words on either side of it:
    // "hello<c=255>red" shows as "hellored".
    const std::string text = Chat().GetChatText();
    EXPECT_NE(text.find(" bob说: hellored"), std::string::npos) << text;

    CRecordBytes call(40);
    // The caller's id is at 0 and the called player's at 16. A call from bob to dan only adds a
    // line; the sound is played when the called id is the user's own, 1.
    call.Int(0, 2).Int(16, 4);
    Notify(NTF_CallPlayer, call);
    EXPECT_NE(Chat().GetChatText().find(" bob呼叫 dan"), std::string::npos);
    EXPECT_TRUE(m_app.m_sounds.empty());
    call.Int(16, 1);
    Notify(NTF_CallPlayer, call);
    EXPECT_EQ(m_app.m_sounds, std::vector<UINT>{29012});
}

TEST_F(Frame, MalformedBodiesChangeNothing)
{
    const std::string before = Chat().GetChatText();
    // One 128-byte body is sent under several codes, with the claimed length varied. 127, 39, 3
    // and 19 each lie one byte under a size that matters elsewhere in these tests: a full chat
    // body, a call, a looker's departure and the head of a score update.
    CRecordBytes chat = ChatBody(2, std::string(70, 'x'));
    Notify(NTF_Chat, chat, 127);       // short
    Notify(NTF_CallPlayer, chat, 39);  // short
    Notify(NTF_LookerLeft, chat, 3);   // short
    Notify(NTF_SilverShort, chat, 2);  // short: no dialog, no close
    Notify(NTF_ScoreUpdate, chat, 19); // shorter than its head
    Notify(NTF_Chat, chat, 0);
    // A null body is refused even with a plausible length, so the length alone must not decide
    // whether the bytes are read.
    m_app.m_notify.OnNotify(NTF_Chat, nullptr, 500);
    Notify(123456, chat); // not a framework code
    EXPECT_EQ(Chat().GetChatText(), before);
    EXPECT_TRUE(::IsWindow(m_hFrame()));
    EXPECT_EQ(Players().GetRows().Count(), 4);

    // An unterminated text is cut at its field.
    Notify(NTF_Chat, chat);
    const std::string text = Chat().GetChatText();
    // The body holds 70 letters. Finding 61 in a row but not 62 proves that exactly 61 were shown.
    EXPECT_NE(text.find(std::string(61, 'x')), std::string::npos);
    EXPECT_EQ(text.find(std::string(62, 'x')), std::string::npos);
}

TEST_F(Frame, ScoreUpdatesFindRowsByUserIdWithinTheBody)
{
    // Count 5, two entries present: dan first, then an unknown user.
    CRecordBytes body(20 + 52 * 2);
    // The head claims five entries but the body has room for two, so reading must stop at the end
    // of the bytes and not at the count.
    body.Int(0, 5);
    // Entries start at 20 and are 52 bytes apart, so the second begins at 72. Within an entry the
    // id is at 0, the score at 8, the silver at 12, the second amount at 16 and the level at 20.
    body.Int(20, 4).Int(28, 777).Int(32, 888).Int(36, 9).Text(40, "高手");
    body.Int(72, 99).Int(80, 1);
    Notify(NTF_ScoreUpdate, body);
    EXPECT_EQ(Players().GetCell(RowOf(4), PlayerColumn::Score), "777");
    EXPECT_EQ(Players().GetCell(RowOf(4), PlayerColumn::Silver), "888");
    EXPECT_EQ(Players().GetCell(RowOf(4), PlayerColumn::Level), "高手");
    // The second entry names user 99, who is not at the table. A failed lookup must not fall back
    // to the first row, which keeps its 10.
    EXPECT_EQ(Players().GetCell(0, PlayerColumn::Score), "10"); // row 0 untouched
    EXPECT_EQ(m_app.FindPlayer(4)->secondAmount, 9);
}

TEST_F(Frame, HandResultsUpdateRowsOfTheirSeats)
{
    CRecordBytes result(560);
    result.Int(8, 4);
    // Each array has one 4-byte value per seat. The new score is the sum of the values at 160 and
    // 288 and the new silver that of 192 and 320: for seat 3, 50 + 3 = 53 and 500 - 3 = 497. These
    // replace dan's old 40 and 400 and are not added to them.
    for (int i = 0; i < 4; ++i)
        result.Int(160 + 4 * i, 50).Int(288 + 4 * i, i).Int(192 + 4 * i, 500).Int(320 + 4 * i, -i);
    Players().ApplyGameResult(result.Bytes().data(), result.Bytes().size());
    EXPECT_EQ(Players().GetCell(RowOf(4), PlayerColumn::Score), "53");
    EXPECT_EQ(Players().GetCell(RowOf(4), PlayerColumn::Silver), "497");
    // A result belongs to the seats alone: eve keeps her own 70 although her record carries the
    // chair number of a seat.
    EXPECT_EQ(Players().GetCell(RowOf(7), PlayerColumn::Score), "70"); // the looker-on
}

TEST_F(Frame, LookerDeparturesSearchTheLookersOnly)
{
    CRecordBytes body(4);
    // Bob's id exists, but on a seat. Both his row and his seat record must survive, since this
    // notification concerns lookers.
    body.Int(0, 2); // a seated player
    Notify(NTF_LookerLeft, body);
    EXPECT_EQ(RowOf(2), 1);
    EXPECT_EQ(m_app.Session().Seat(1).userId, 2);
    body.Int(0, 55); // nobody
    Notify(NTF_LookerLeft, body);
    EXPECT_EQ(Players().GetRows().Count(), 4);

    body.Int(0, 7);
    Notify(NTF_LookerLeft, body);
    EXPECT_EQ(RowOf(7), -1);
    // The departure clears the looker's slot in the session as well as the row in the list, so
    // code that walks the slots finds user id 0 there.
    EXPECT_EQ(m_app.Session().Looker(2).userId, 0);
    EXPECT_NE(Chat().GetChatText().find("eve退出旁观"), std::string::npos);
}

TEST_F(Frame, PlayerQuitEndsTheTableAndLaterLeavesAreIgnored)
{
    // Any key serves, as long as the app and EncodeHallRecord below use the same one.
    const InstallKey key = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    m_app.UseTestKey(key);
    // The player-left record: lobby window, user id, table, chair.
    CRecordBytes left(16);
    left.Int(0, static_cast<int32_t>(reinterpret_cast<uintptr_t>(m_hall.GetSafeHwnd())))
        .Int(4, 2)
        .Int(8, 0)
        .Int(12, 1);
    std::vector<uint8_t> sealed = EncodeHallRecord(key, left.Bytes().data(), left.Bytes().size());
    ASSERT_FALSE(sealed.empty());
    // The structure points into sealed, which has to stay unchanged for as long as sendLeft is
    // used. SendMessageA returns only after the frame has handled the data, so nothing is read
    // later.
    COPYDATASTRUCT data{COPYDATA_PLAYER_LEFT, static_cast<DWORD>(sealed.size()), sealed.data()};
    auto sendLeft = [&]
    {
        ::SendMessageA(m_hFrame(), WM_COPYDATA, reinterpret_cast<WPARAM>(m_hall.GetSafeHwnd()),
                       reinterpret_cast<LPARAM>(&data));
    };

    Notify(NTF_PlayerQuit, CRecordBytes(8));
    EXPECT_FALSE(m_frame->IsTableActive());
    // The quit resets the table once and makes it inactive. The record sent next must then start
    // no timer and send no leave request.
    EXPECT_EQ(m_frame->m_pTable->m_resets, 1);
    sendLeft();
    EXPECT_EQ(m_frame->GetCloseDelayTimer(), 0u);
    EXPECT_EQ(m_app.m_client.m_leaves, 0);

    // While the table is active the same record starts the delayed close.
    m_frame->SetTableActive(TRUE);
    sendLeft();
    EXPECT_NE(m_frame->GetCloseDelayTimer(), 0u);
    EXPECT_EQ(m_app.m_client.m_leaves, 1);
}

TEST_F(Frame, SocketMessagesOfTheServerReachTheDispatcherOthersAreDropped)
{
    auto post = [&](uint32_t engine, int32_t code, const CRecordBytes& body)
    {
        // The envelope, message and body are allocated with new because a posted message is read
        // after this lambda has returned; local objects would be gone by then.
        auto* envelope = new MsgEnvelope{};
        envelope->engineId = engine;
        auto* message = new SocketMsg{};
        message->header.code = code;
        message->bodyLength = static_cast<int32_t>(body.Bytes().size());
        message->body = new uint8_t[body.Bytes().size()];
        std::memcpy(message->body, body.Bytes().data(), body.Bytes().size());
        ::PostMessageA(m_hFrame(), WM_SOCKET_MESSAGE, reinterpret_cast<WPARAM>(envelope),
                       reinterpret_cast<LPARAM>(message));
    };
    // The foreign message is posted first on purpose. Posted messages arrive in order, so once
    // "relayed" is visible the other has been handled too, and its absence from the chat means it
    // was dropped and not merely late.
    post(kEngineId + 1, NTF_Chat, ChatBody(2, "dropped"));
    post(kEngineId, NTF_Chat, ChatBody(2, "relayed"));
    ASSERT_TRUE(
        WaitUntil([&] { return Chat().GetChatText().find("relayed") != std::string::npos; }));
    EXPECT_EQ(Chat().GetChatText().find("dropped"), std::string::npos);
}

TEST_F(Frame, SendGuardAndFailedSends)
{
    ::SetWindowTextA(Chat().GetInputBox().GetSafeHwnd(), "one");
    Chat().SendInputLine();
    ASSERT_EQ(m_app.m_client.m_sent, std::vector<std::string>{"one"});
    EXPECT_NE(Chat().GetChatText().find(" 我说: one"), std::string::npos);

    // Within 2000 ms: the text stays and nothing goes.
    Chat().m_now += 1999;
    ::SetWindowTextA(Chat().GetInputBox().GetSafeHwnd(), "two");
    Chat().SendInputLine();
    // A face is held to the same wait as a typed line, so neither attempt reaches the client and
    // the count stays at 1.
    Chat().SendFace(3);
    EXPECT_EQ(m_app.m_client.m_sent.size(), 1u);

    // A failed send keeps the text and adds no line.
    Chat().m_now += 1;
    // The clock is now exactly 2000 ms past the first send, which is enough. The attempt reaches
    // the client, which records the text and reports failure.
    m_app.m_client.m_sendResult = 0;
    Chat().SendInputLine();
    char box[64] = {};
    ::GetWindowTextA(Chat().GetInputBox().GetSafeHwnd(), box, sizeof box);
    EXPECT_STREQ(box, "two");
    EXPECT_EQ(Chat().GetChatText().find("我说: two"), std::string::npos);

    // A 61-byte cut keeps characters whole.
    m_app.m_client.m_sendResult = 1;
    ::SetWindowTextA(Chat().GetInputBox().GetSafeHwnd(),
                     (std::string(60, 'a') + "\xc4\xe3\xba\xc3").c_str());
    Chat().SendInputLine();
    // Three attempts: "one", the failed "two" and this one. The clock has not moved since the
    // failure, so a failed send does not start a new wait.
    ASSERT_EQ(m_app.m_client.m_sent.size(), 3u);
    // The input is 60 letters and two characters of two bytes each. A plain cut at 61 bytes would
    // keep only the lead byte of the first one, so the cut moves back to 60.
    EXPECT_EQ(m_app.m_client.m_sent.back(), std::string(60, 'a'));
}

TEST_F(Frame, CloseInsideADialogWaitsForItsEnd)
{
    // EnterModal and LeaveModal bracket the time a dialog is open. A close that arrives in between
    // is only noted; the frame stays and no leave request goes out.
    m_frame->EnterModal();
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(m_frame->IsClosePending());
    EXPECT_TRUE(::IsWindow(m_hFrame()));
    EXPECT_EQ(m_app.m_client.m_leaves, 0);
    // The handle is copied while the frame exists, so that the wait below can ask about the window
    // without going through the frame object.
    const HWND frame = m_hFrame();
    m_frame->LeaveModal();
    // LeaveModal lets the noted close go on, but the window disappears only while messages are
    // being handled, hence the wait. The client is asked once whether a game is running, answers
    // no, and gets one leave request.
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(frame); }));
    EXPECT_EQ(m_app.m_client.m_leaves, 1);
    EXPECT_EQ(m_app.m_client.m_runningQueries, 1);
}

TEST_F(Frame, LobbyGoneEndsTheLoop)
{
    m_hall.DestroyWindow();
    // The loop is written out here because the test must see WM_QUIT itself. PM_REMOVE also takes
    // that message off the queue, so it cannot end the message loop of a later test. The deadline
    // turns a missing quit into a failed expectation instead of a hang.
    const ULONGLONG deadline = ::GetTickCount64() + kWaitDeadlineMs;
    bool quit = false;
    while (!quit && ::GetTickCount64() < deadline)
    {
        MSG msg;
        while (!quit && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            quit = msg.message == WM_QUIT;
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
    EXPECT_TRUE(quit);
}

// Presses keys or waits in a dialog that the call under test runs modally.
std::function<void(HWND)> g_insideDialog;
// Set once the timer has found the dialog and run the callback; RunDialog reads it to make sure
// the checks inside the dialog really took place.
bool g_insideDialogRan = false;

// Stops at a visible message dialog and keeps it in *param (an HWND). A function of the
// callback's calling convention, which a lambda does not have in the 32-bit build.
BOOL CALLBACK KeepMessageDialog(HWND window, LPARAM param)
{
    // The dialog is recognised by its count control, not by its title or class. Windows that are
    // hidden or lack the control are passed over, and TRUE keeps the search going.
    if (!::IsWindowVisible(window) || ::GetDlgItem(window, IDC_MESSAGE_COUNT) == nullptr)
        return TRUE;
    *reinterpret_cast<HWND*>(param) = window;
    return FALSE;
}

// The message dialog among this thread's windows; activation under Wine may come late or not
// at all, so the active window is no guide.
HWND FindMessageDialog()
{
    HWND found = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &KeepMessageDialog,
                        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A timer procedure with no window, called by whichever message loop is running, here the dialog's
// own. If the dialog is not up yet, the timer is left alone and the search repeats 100 ms later.
// Once it is found, the timer is stopped before the callback runs, so the callback runs once for
// each dialog.
void CALLBACK InsideDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    const HWND dialog = FindMessageDialog();
    if (dialog == nullptr)
        return;
    ::KillTimer(nullptr, id);
    if (g_insideDialog)
        g_insideDialog(dialog);
    g_insideDialogRan = true;
}

// Shows the dialog and returns its result. ShowMessageDlg blocks until the dialog ends, so
// anything to be done inside it has to be arranged before the call, which is why the callback and
// the timer are set up first. The optional left receives the seconds that remained.
INT_PTR RunDialog(int seconds, int iconKind, const std::function<void(HWND)>& inside,
                  int* left = nullptr)
{
    g_insideDialog = inside;
    g_insideDialogRan = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 100, InsideDialog);
    int count = seconds;
    const INT_PTR result = ShowMessageDlg("text", "确定", "取消", &count, iconKind);
    ::KillTimer(nullptr, timer);
    g_insideDialog = nullptr;
    // Without this check a callback that never ran would take its expectations with it, and the
    // test would pass having checked nothing.
    EXPECT_TRUE(!inside || g_insideDialogRan);
    if (left != nullptr)
        *left = count;
    return result;
}

TEST_F(Frame, CountdownPressesTheButtonByItsIconKind)
{
    // The -1 cannot be a result of the countdown, so finding 0 afterwards proves that the value
    // was written back.
    int left = -1;
    // A start of 0 counts from 1 and still ends.
    EXPECT_EQ(RunDialog(0, 33, nullptr, &left), 2);
    EXPECT_EQ(left, 0);
    // Kind 16 has no second button, so the expiry gives 1 and the cancel button is disabled. With
    // kind 33 above, the second button is enabled and the expiry gives 2.
    EXPECT_EQ(RunDialog(-4, 16,
                        [](HWND dialog)
                        { EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(dialog, IDCANCEL))); }),
              1);
    // Enter with the second button focused still gives 1.
    EXPECT_EQ(RunDialog(30, 33,
                        [](HWND dialog)
                        {
                            ::SetFocus(::GetDlgItem(dialog, IDCANCEL));
                            ::PostMessageA(::GetDlgItem(dialog, IDCANCEL), WM_KEYDOWN, VK_RETURN,
                                           0);
                        }),
              1);
}

TEST_F(Frame, TableViewClockCursorsAndBackground)
{
    CTestTable& table = *m_frame->m_pTable;
    const UINT_PTR first = table.StartTurnClock();
    EXPECT_NE(first, 0u);
    // Starting a running clock returns the timer it already has instead of adding a second one,
    // and stopping it twice does no harm.
    EXPECT_EQ(table.StartTurnClock(), first);
    EXPECT_TRUE(table.IsTurnClockRunning());
    table.StopTurnClock();
    table.StopTurnClock();
    EXPECT_FALSE(table.IsTurnClockRunning());

    // With no background picture set there is nothing to build, and painting falls back to the
    // plain colour.
    EXPECT_FALSE(table.BuildBackground());
    table.SetBackgroundColour(RGB(10, 120, 30));
    {
        // Painting goes into a small bitmap in memory, so the pixel read back does not depend on
        // what covers the window on screen.
        const HDC screen = ::GetDC(nullptr);
        const HDC memory = ::CreateCompatibleDC(screen);
        const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        CDC dc(memory);
        const RECT rect = {0, 0, 8, 8};
        table.PaintBackground(&dc, &rect);
        EXPECT_EQ(::GetPixel(memory, 4, 4), RGB(10, 120, 30));
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
    }
    // The same size again: nothing.
    const int width = table.GetViewWidth();
    const int height = table.GetViewHeight();
    ASSERT_GT(width, 0);
    ::SendMessageA(table.GetSafeHwnd(), WM_SIZE, 0, MAKELPARAM(width, height));
    // No stretched picture may appear from a WM_SIZE that repeats the current size.
    EXPECT_EQ(table.GetStretchedBackground(), nullptr);

    // The system cursors outlive the view.
    ::DestroyWindow(table.GetSafeHwnd());
    // The pane's window is gone, so the frame must answer GetTableView with null from here on,
    // including while TearDown destroys it.
    m_frame->m_pTable = nullptr;
    // The shared hand cursor has to stay usable after the view has ended. GetIconInfo creates
    // copies of the cursor's bitmaps, and these belong to the caller, so they are deleted here.
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(::LoadCursorA(nullptr, IDC_HAND), &info));
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
}

TEST_F(Frame, FormPaneCoversItsBorder)
{
    ::MoveWindow(Players().GetSafeHwnd(), 10, 20, 100, 50, TRUE);
    RECT rect;
    ::GetWindowRect(Players().GetSafeHwnd(), &rect);
    ::MapWindowPoints(nullptr, m_hFrame(), reinterpret_cast<POINT*>(&rect), 2);
    // The pane was moved to 10, 20 at 100 x 50 and takes one pixel more on each side: 10 - 1 = 9,
    // 20 - 1 = 19, 100 + 2 = 102 and 50 + 2 = 52.
    EXPECT_EQ(rect.left, 9);
    EXPECT_EQ(rect.top, 19);
    EXPECT_EQ(rect.right - rect.left, 102);
    EXPECT_EQ(rect.bottom - rect.top, 52);
}

// Builds the address of the local notice server from a port kept in a file whose path the build
// supplies. If the file cannot be opened the port stays 0.
std::string NoticeHost()
{
    std::ifstream in(NOTICE_PORT_FILE);
    int port = 0;
    in >> port;
    return "127.0.0.1:" + std::to_string(port);
}

TEST_F(Frame, NoticeDownloads)
{
    // SetUp stored a room with an empty notice host, so the record is replaced by one that names
    // the local server before a download starts.
    ASSERT_EQ(SetRoom(NoticeHost()), RoomDataCheck::Ok);
    struct Case
    {
        int gameId;
        const char* shown; // null: nothing shown; the tag itself is markup
    };
    // The game id selects what the server answers. Where shown is null, the download must end
    // without changing the chat at all.
    const Case cases[] = {
        {1, "今晚比赛"}, {2, nullptr}, {3, "part one part two"}, {4, nullptr}, {6, nullptr}};
    for (const Case& c : cases)
    {
        m_app.Session().CommandLine().gameId = c.gameId;
        // The chat text grows from case to case, so it is taken anew before each download and
        // compared with that, not with an empty chat.
        const std::string before = Chat().GetChatText();
        m_frame->StartNoticeDownload();
        ASSERT_EQ(m_frame->GetNoticeDownloadCount(), 1u) << c.gameId;
        // The record goes when its download ends.
        ASSERT_TRUE(WaitUntil([&] { return m_frame->GetNoticeDownloadCount() == 0; }));
        const std::string after = Chat().GetChatText();
        if (c.shown == nullptr)
            EXPECT_EQ(after, before) << c.gameId;
        else
            EXPECT_NE(after.find(c.shown), std::string::npos) << c.gameId << after;
    }
}

TEST_F(Frame, NoticeServerThatNeverAnswers)
{
    ASSERT_EQ(SetRoom(NoticeHost()), RoomDataCheck::Ok);
    m_app.Session().CommandLine().gameId = 5;
    m_frame->StartNoticeDownload();
    // One download at a time.
    m_frame->StartNoticeDownload();
    // The second start is ignored while the first is running, so there is still one record.
    EXPECT_EQ(m_frame->GetNoticeDownloadCount(), 1u);
    // The frame's end cancels and waits for it.
    ::DestroyWindow(m_hFrame());
    EXPECT_FALSE(::IsWindow(m_hFrame()));
}

TEST_F(Frame, AdvertViewNavigatesToTheHandedAddress)
{
    auto* advert = new CAdvertView;
    ASSERT_TRUE(advert->Create(nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, m_frame,
                               0xE904, nullptr));
    // The view can be sized before its browser exists, and this message must pass without effect.
    advert->SendMessage(WM_SIZE, 0, MAKELPARAM(300, 120)); // before the browser: nothing
    advert->SendMessage(WM_CLASSLIB_INITIAL_UPDATE);
    // The address travels as a pointer in wParam to a block made with new[]. The test hands it
    // over with the message and neither reads nor deletes it afterwards.
    char* url = new char[32];
    std::strcpy(url, "about:blank");
    advert->SendMessage(WM_GAME_TABLE_ENTERED, reinterpret_cast<WPARAM>(url));
    EXPECT_EQ(advert->GetLastUrl(), "about:blank");
    // An entry without an address keeps the last one.
    advert->SendMessage(WM_GAME_TABLE_ENTERED, 0);
    EXPECT_EQ(advert->GetLastUrl(), "about:blank");
}

// Receives the popup's answers and keeps each pair, so a repeated answer shows up as a second
// element.
class CAnswerSink : public CWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> m_answers;

private:
    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam)
    {
        m_answers.emplace_back(wParam, lParam);
        return 0;
    }
    DECLARE_MESSAGE_MAP(CAnswerSink)
};
BEGIN_MESSAGE_MAP(CAnswerSink, CWnd)
ON_MESSAGE(WM_GAME_ALLOW_SEE_CARDS, OnAnswer)
END_MESSAGE_MAP()

TEST_F(Frame, AskToSeeCardsPostsOneAnswer)
{
    for (int choice : {IDC_ASK_AGREE, IDC_ASK_REFUSE})
    {
        CAnswerSink sink;
        ASSERT_TRUE(sink.CreateEx(0, CWnd::DefaultClassName(), "", WS_POPUP, RECT{0, 0, 10, 10},
                                  nullptr, 0));
        // User 7 is eve, whose name the popup has to find in the session. The same id comes back
        // as wParam of the answer.
        CAskSeeCardsDlg* popup = ShowAskSeeCards(sink.GetSafeHwnd(), 7);
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->ShowsDefaultPortrait());
        char name[64] = {};
        ::GetDlgItemTextA(popup->GetSafeHwnd(), IDC_ASK_NAME, name, sizeof name);
        EXPECT_STREQ(name, "eve");
        // The handle is saved because the popup object may not outlive the first click. The second
        // click imitates an impatient user and must not add an answer.
        const HWND window = popup->GetSafeHwnd();
        ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(choice, BN_CLICKED), 0);
        ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(choice, BN_CLICKED), 0);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(window); }));
        ASSERT_EQ(sink.m_answers.size(), 1u);
        EXPECT_EQ(sink.m_answers[0].first, 7u);
        // lParam carries the choice: 1 for agree and 0 for refuse.
        EXPECT_EQ(sink.m_answers[0].second, choice == IDC_ASK_AGREE ? 1 : 0);
        sink.DestroyWindow();
    }
}

// The skin configuration over a skins folder of its own; the menu answers by itself.
class CTestSkin : public CGameSkinConfig
{
public:
    std::string GetSkinsDir() const override { return m_dir + "skins\\"; }
    std::string GetSettingsFile() const override { return m_dir + "game.ini"; }
    // Answers at once with m_answer instead of waiting for a user, and notes how many entries the
    // finished menu had.
    int RunMenu(HMENU menu, int, int, HWND) override
    {
        m_itemCount = ::GetMenuItemCount(menu);
        return m_answer;
    }
    std::string m_dir;
    int m_answer = 0;
    int m_itemCount = 0;
};

TEST_F(Frame, SkinListMenuAndChange)
{
    char temp[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, temp);
    CTestSkin skin;
    skin.m_dir =
        std::string(temp) + "frame_skins_" + std::to_string(::GetCurrentProcessId()) + "\\";
    const std::string skins = skin.m_dir + "skins\\";
    ::CreateDirectoryA(skin.m_dir.c_str(), nullptr);
    ::CreateDirectoryA(skins.c_str(), nullptr);
    // The folder named empty gets no skin.ini and is therefore not a skin. The one in skin2 has no
    // name entry and still counts, which gives two skins.
    for (const char* folder : {"skin1", "skin2", "empty"})
        ::CreateDirectoryA((skins + folder).c_str(), nullptr);
    ::WritePrivateProfileStringA("SKIN", "Name", "蓝色", (skins + "skin1\\skin.ini").c_str());
    ::WritePrivateProfileStringA("FRAMECOLOR", "LeftIn", "255",
                                 (skins + "skin1\\skin.ini").c_str());
    ::WritePrivateProfileStringA("X", "Y", "1", (skins + "skin2\\skin.ini").c_str());
    // A configured skin that is gone falls back to skin1 and rewrites the setting.
    ::WritePrivateProfileStringA("SKIN", "Path", "C:\\gone\\skin.ini",
                                 skin.GetSettingsFile().c_str());
    skin.Load();
    EXPECT_EQ(skin.GetSkinPath(), skins + "skin1\\skin.ini");
    // The setting is read back from the file itself, which shows that Load stored the fallback and
    // did not only use it in memory.
    char stored[MAX_PATH] = {};
    ::GetPrivateProfileStringA("SKIN", "Path", "", stored, sizeof stored,
                               skin.GetSettingsFile().c_str());
    EXPECT_EQ(skin.GetSkinPath(), stored);
    EXPECT_EQ(skin.GetCatalog().Skins().size(), 2u);
    COLORREF colours[4];
    skin.GetFrameColors(colours);
    EXPECT_EQ(colours[0], 0xFFFFFFu);
    EXPECT_EQ(colours[1], 0x808080u);
    EXPECT_EQ(skin.GetSplitterWidth(), 8);

    // Skin commands start at 20001, so 20002 stands for the skin with id 1.
    skin.m_answer = 20002;
    const int command = skin.TrackSkinMenu(100, 100, m_frame);
    EXPECT_EQ(command, 20002);
    EXPECT_EQ(skin.m_itemCount, 4); // two skins, a separator, more skins
    ASSERT_EQ(skin.GetLastMenuItems().size(), 4u);
    // Whether the first entry is ticked depends on which id the current skin received, so the test
    // asks the catalog and assumes no folder order.
    EXPECT_EQ(skin.GetLastMenuItems()[0].checked, skin.GetCatalog().IdOf(skin.GetSkinPath()) == 0);

    m_app.m_pSkin = &skin;
    const std::string current = skin.GetSkinPath();
    // With two skins the ids are 0 and 1, so the other skin is whichever the current one is not.
    const int otherId = skin.GetCatalog().IdOf(current) == 0 ? 1 : 0;
    // The current skin again, and a command above the range: nothing.
    m_frame->SendMessage(WM_GAME_SKIN, 20001 + skin.GetCatalog().IdOf(current));
    EXPECT_EQ(m_frame->GetPendingSkinPath(), "");
    // 20065 is 20001 + 64.
    m_frame->SendMessage(WM_GAME_SKIN, 20065);
    EXPECT_EQ(m_frame->GetPendingSkinPath(), "");
    m_frame->SendMessage(WM_GAME_SKIN, 20001 + otherId);
    // The message only notes the wanted path. The skin itself changes later, while messages are
    // handled, so the test waits before it looks at the current path.
    EXPECT_EQ(m_frame->GetPendingSkinPath(), skin.GetCatalog().PathOf(otherId));
    ASSERT_TRUE(WaitUntil([&] { return skin.GetSkinPath() != current; }));
    EXPECT_EQ(skin.GetSkinPath(), skin.GetCatalog().PathOf(otherId));
    // skin is a local object and TearDown still runs after it has ended, so the app must not keep
    // pointing at it.
    m_app.m_pSkin = nullptr;
}

TEST_F(Frame, RoomReadyEntersAndTimesTheNoticeByItsPeriod)
{
    struct Case
    {
        int32_t period;
        bool timer;
    };
    // The period that starts a timer comes last; before the other two, its timer could still be
    // running and make their check fail.
    for (const Case& c : {Case{0, false}, Case{-5, false}, Case{60, true}})
    {
        ASSERT_EQ(SetRoom("", c.period), RoomDataCheck::Ok);
        const int enters = m_app.m_client.m_enters;
        m_frame->SendMessage(WM_GAME_ROOM_READY);
        EXPECT_EQ(m_frame->GetNoticeTimer() != 0, c.timer) << c.period;
        // Entering the game happens after the message has returned, so the test waits for it.
        // Comparing with the count taken before gives one entry for each message.
        ASSERT_TRUE(WaitUntil([&] { return m_app.m_client.m_enters == enters + 1; }));
    }
}

TEST_F(Frame, PlayerMenuAndCall)
{
    CTestPlayers& players = Players();
    // LVM_GETITEMRECT reads from the left field which part of the row is wanted and then
    // overwrites the structure with the rectangle.
    RECT item = {LVIR_BOUNDS, 0, 0, 0};
    players.GetList().SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(RowOf(4)),
                                  reinterpret_cast<LPARAM>(&item));
    // A point in the middle of dan's row. WM_CONTEXTMENU carries screen coordinates, so it is
    // converted from those of the list.
    POINT point = {item.left + 5, (item.top + item.bottom) / 2};
    ::ClientToScreen(players.GetList().GetSafeHwnd(), &point);
    players.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(players.GetSafeHwnd()),
                        MAKELPARAM(point.x, point.y));
    ASSERT_EQ(players.m_menus, 1);
    EXPECT_TRUE(players.m_callEnabled);
    EXPECT_EQ(players.m_texts,
              (std::vector<std::string>{"dan", "级别：新手", "积分：40分", "银子：400两"}));

    // Below the rows and on the header: no menu; the own row and a looker-on's: no call.
    POINT below = {item.left + 5, item.bottom + 60};
    ::ClientToScreen(players.GetList().GetSafeHwnd(), &below);
    players.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(below.x, below.y));
    POINT header = {item.left + 5, 2};
    ::ClientToScreen(players.GetList().GetSafeHwnd(), &header);
    players.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(header.x, header.y));
    // Windows sends -1, -1 when the menu is asked for from the keyboard. The selected row would
    // then be used, and none is selected here.
    players.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1)); // no selection
    EXPECT_EQ(players.m_menus, 1);
    POINT outside = {-3000, -3000};
    players.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(outside.x, outside.y));
    EXPECT_EQ(players.m_menus, 1);
    // OpenPlayerMenu is called with the row directly, past the hit test, so here only the state of
    // the call entry is in question.
    players.OpenPlayerMenu(RowOf(1), POINT{0, 0});
    EXPECT_FALSE(players.m_callEnabled);
    players.OpenPlayerMenu(RowOf(7), POINT{0, 0});
    EXPECT_FALSE(players.m_callEnabled);

    // The call entry sends the request and shows the line.
    players.m_answer = ID_PLAYER_CALL;
    players.OpenPlayerMenu(RowOf(4), POINT{0, 0});
    // The request carries the user id 4, not the row 2 or the chair 3.
    EXPECT_EQ(m_app.m_client.m_calls, std::vector<int32_t>{4});
    EXPECT_NE(Chat().GetChatText().find(" me呼叫 dan"), std::string::npos);
    // The name entry fills the chat input.
    players.m_answer = ID_PLAYER_NAME;
    players.OpenPlayerMenu(RowOf(2), POINT{0, 0});
    char box[64] = {};
    ::GetWindowTextA(Chat().GetInputBox().GetSafeHwnd(), box, sizeof box);
    EXPECT_STREQ(box, "bob,");
}

TEST_F(Frame, PictureOfTheFrame)
{
    Notify(NTF_Chat, ChatBody(2, "<c=255>你好"));
    m_frame->ShowNotice("<notify>今晚八点比赛");
    WaitUntil([] { return true; });
    // The test only asks that the picture could be written; its content is not compared with
    // anything.
    EXPECT_TRUE(SaveWindowPicture(m_hFrame(), "frame_panes.png"));
}
} // namespace
