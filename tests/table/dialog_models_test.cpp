// The dialogs' portable models: the player details texts, the request-to-leave rules, the
// banker bid's rounds and the banner's address, in both editions.
#include "table_test_support.h"

#include "resources/resource_ids.h"
#include "table/banker_bid_round.h"
#include "table/banner_address.h"
#include "table/exit_request_rules.h"
#include "table/player_info_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace
{
// Player record offsets, from the record's table.
constexpr size_t kName = 20, kNickname = 52, kSilver = 80, kLevel = 88, kScore = 104,
                 kExperience = 108, kDisconnections = 112, kSpeed = 116, kWon = 120, kLost = 124,
                 kDrawn = 128, kFriend = 160, kUnwelcome = 164, kWatched = 192;
// Game state offsets.
constexpr size_t kFlag4000 = 52;
// Start of the exit counts, one 4-byte integer per chair; the six-seat state has them 8 bytes
// later.
constexpr size_t kExitRequests = kSix ? 1604 : 1596;

// Copies the raw bytes over the record, so the tests check the structure's layout as well as the
// texts. The buffer must hold at least sizeof(PlayerRecord) bytes.
PlayerRecord RecordFrom(const CBytes& bytes)
{
    PlayerRecord record;
    std::memcpy(&record, bytes.Get().data(), sizeof record);
    return record;
}

std::map<int, std::string> Texts(const PlayerRecord& record)
{
    // Keyed by control id, so the order in which FormatPlayerInfo returns its fields does not
    // matter. If two fields shared an id, the later text would win.
    std::map<int, std::string> texts;
    for (const PlayerInfoField& field : FormatPlayerInfo(record))
        texts[field.controlId] = field.text;
    return texts;
}

GameStateInfo StateFrom(const CBytes& bytes)
{
    // Same byte copy as RecordFrom, so the buffer must be at least as large as GameStateInfo.
    GameStateInfo state;
    std::memcpy(&state, bytes.Get().data(), sizeof state);
    return state;
}
} // namespace

TEST(PlayerInfoText, EveryFieldFromItsOffset)
{
    CBytes bytes(320);
    bytes.Text(kName, "张三").Text(kNickname, "小张").Int(kSilver, 12345).Text(kLevel, "高手");
    bytes.Int(kScore, -7).Int(kExperience, 88).Int(kDisconnections, 2).Int(kSpeed, 30);
    bytes.Int(kWon, 3).Int(kLost, 1).Int(kDrawn, 0).Int(kFriend, 1).Text(kWatched, "李四");
    const auto texts = Texts(RecordFrom(bytes));
    // Both rates are shares of won + lost + drawn = 3 + 1 + 0 = 4 games: 2 disconnections give
    // 50.00% and 3 wins give 75.00%. Friend is 1 and shows its mark, while unwelcome is left unset
    // and stays blank.
    const std::map<int, std::string> expected = {
        {IDC_INFO_NAME, "张三"},       {IDC_INFO_NICKNAME, "小张"},    {IDC_INFO_WEALTH, "经理"},
        {IDC_INFO_SILVER, "12345两"},  {IDC_INFO_LEVEL, "高手"},       {IDC_INFO_SCORE, "-7"},
        {IDC_INFO_EXPERIENCE, "88"},   {IDC_INFO_DROP_RATE, "50.00%"}, {IDC_INFO_SPEED, "30"},
        {IDC_INFO_WON, "3"},           {IDC_INFO_LOST, "1"},           {IDC_INFO_DRAWN, "0"},
        {IDC_INFO_WIN_RATE, "75.00%"}, {IDC_INFO_FRIEND, "是"},        {IDC_INFO_UNWELCOME, ""},
        {IDC_INFO_WATCHING, "李四"},
    };
    // Comparing whole maps also catches a missing control or one too many.
    EXPECT_EQ(texts, expected);
}

TEST(PlayerInfoText, RatesWithoutGamesAndInFractions)
{
    struct Case
    {
        int won, lost, drawn, drops;
        const char* dropRate;
        const char* winRate;
    };
    // Without games there is nothing to divide by: the drop rate is then 0.00% even with 5 drops,
    // and the win rate is 100%, written without decimals. Draws count as games, so 2 wins and 1
    // draw give 2 / 3 = 66.67%.
    const Case cases[] = {
        {0, 0, 0, 0, "0.00%", "100%"},    {0, 0, 0, 5, "0.00%", "100%"},
        {1, 1, 1, 1, "33.33%", "33.33%"}, {2, 0, 1, 0, "0.00%", "66.67%"},
        {0, 4, 0, 4, "100.00%", "0.00%"},
    };
    for (const Case& c : cases)
    {
        CBytes bytes(320);
        bytes.Int(kWon, c.won)
            .Int(kLost, c.lost)
            .Int(kDrawn, c.drawn)
            .Int(kDisconnections, c.drops);
        const auto texts = Texts(RecordFrom(bytes));
        EXPECT_EQ(texts.at(IDC_INFO_DROP_RATE), c.dropRate) << c.won << c.lost << c.drawn;
        EXPECT_EQ(texts.at(IDC_INFO_WIN_RATE), c.winRate) << c.won << c.lost << c.drawn;
    }
}

TEST(PlayerInfoText, FullFieldsAreCutAtTheirEnds)
{
    // Every text byte set: nothing may run on into the next field.
    CBytes bytes(320);
    // The name's 32 bytes from offset 20 end exactly at 52, where the nickname starts. No room is
    // left for a terminator, so only the field's width can end the text.
    bytes.Text(kName, std::string(32, 'n')).Text(kNickname, std::string(20, 'k'));
    // The level ends at 104, where the score starts, and the watched name ends at 224, where the
    // filler of the next line begins.
    bytes.Text(kLevel, std::string(16, 'l')).Text(kWatched, std::string(32, 'w'));
    bytes.Text(224, std::string(96, 'x')).Int(kUnwelcome, 1);
    const auto texts = Texts(RecordFrom(bytes));
    EXPECT_EQ(texts.at(IDC_INFO_NAME), std::string(32, 'n'));
    EXPECT_EQ(texts.at(IDC_INFO_NICKNAME), std::string(20, 'k'));
    EXPECT_EQ(texts.at(IDC_INFO_LEVEL), std::string(16, 'l'));
    EXPECT_EQ(texts.at(IDC_INFO_WATCHING), std::string(32, 'w'));
    EXPECT_EQ(texts.at(IDC_INFO_UNWELCOME), "是");
    EXPECT_EQ(texts.at(IDC_INFO_FRIEND), "");
}

TEST(ExitRequestRules, ButtonTextAndLayoutByCountAndFlag)
{
    // One row holds the inputs, the exit requests already made and the flag, followed by the
    // expected button text and positions.
    struct Case
    {
        int count;
        int flag;
        const char* text;
        bool enabled;
        int requestX, forceX, keepX;
        bool forceVisible;
    };
    // The number in the text is 2 minus the count and stops at 0, so a count of 5 reads like 2,
    // and the button is disabled at 0. With the flag set, the force button disappears and the
    // other two move 40 pixels inwards, from 22 to 62 and from 227 to 187.
    const Case cases[] = {
        {0, 0, "请求退出(2)", true, 22, 127, 227, true},
        {1, 0, "请求退出(1)", true, 22, 127, 227, true},
        {2, 0, "请求退出(0)", false, 22, 127, 227, true},
        {5, 0, "请求退出(0)", false, 22, 127, 227, true},
        {0, 1, "请求退出(2)", true, 62, 0, 187, false},
    };
    for (const Case& c : cases)
    {
        const ExitDialogLayout layout = MakeExitDialogLayout(c.count, c.flag);
        EXPECT_EQ(layout.requestText, c.text);
        EXPECT_EQ(layout.requestEnabled, c.enabled) << c.count;
        EXPECT_EQ(layout.request.x, c.requestX);
        EXPECT_EQ(layout.request.width, 82);
        EXPECT_EQ(layout.force.visible, c.forceVisible);
        // The x of a hidden button is not checked; the 0 in its row is only a filler.
        if (c.forceVisible)
        {
            EXPECT_EQ(layout.force.x, c.forceX);
        }
        EXPECT_EQ(layout.keep.x, c.keepX);
        EXPECT_EQ(layout.keep.width, 80);
    }
}

TEST(ExitRequestRules, OwnCountFromTheStateAndCountedAfterEachRequest)
{
    CBytes bytes(kStateSize);
    // Seeds chair 1 with one request already made, so exactly one more is allowed.
    bytes.Int(kFlag4000, 0).Int(kExitRequests + 4 * 1, 1);
    GameStateInfo state = StateFrom(bytes);
    EXPECT_EQ(GetExitRequests(state, 1), 1);
    EXPECT_TRUE(MayRequestExit(state, 1));
    CountExitRequest(state, 1);
    EXPECT_EQ(GetExitRequests(state, 1), 2);
    // Two requests are the limit. The question must be asked before counting, because counting the
    // second one closes the door.
    EXPECT_FALSE(MayRequestExit(state, 1));
    // Only the chair's own count moves; values that are no chair change and read nothing.
    EXPECT_EQ(GetExitRequests(state, 0), 0);
    CountExitRequest(state, -1);
    CountExitRequest(state, kChairs);
    EXPECT_EQ(GetExitRequests(state, kChairs), 0);
    // Builds a second state from the same bytes and counts one request. Equal memory shows that
    // the calls with -1 and kChairs wrote nothing anywhere in the state.
    GameStateInfo fresh = StateFrom(bytes);
    CountExitRequest(fresh, 1);
    EXPECT_EQ(std::memcmp(&fresh, &state, sizeof state), 0);
}

TEST(ExitRequestRules, ChatLine)
{
    // The spaces, the colour tag and the closing line break are all part of the expected line.
    EXPECT_EQ(MakeExitRequestChatLine("张三"), " <c=2906200>张三请求退出 \r\n");
}

// A bid of a chair's player (user id 100 + chair) and a pass.
BankerBid Bid(int chair, int bid)
{
    // The third value marks a pass: 0 here, 1 in Pass. The bid is a zero-based index, so bid 1 is
    // shown as 2 points.
    return BankerBid{100 + chair, chair, 0, bid};
}
BankerBid Pass(int chair)
{
    return BankerBid{100 + chair, chair, 1, 0};
}

TEST(BankerBidRound, BidsAndPassesMoveTheTurnAndFillTheRows)
{
    CBankerBidRound round;
    BidOutcome first = round.OnBid(Bid(0, 1));
    EXPECT_TRUE(first.accepted);
    EXPECT_EQ(first.text, "2分");
    EXPECT_EQ(first.sound, kBidSound);
    // The choice is the bid plus one, and an accepted bid also becomes the round's chosen value.
    EXPECT_EQ(first.choice, 2);
    EXPECT_EQ(round.GetChosen(), 2);
    EXPECT_EQ(first.nextChair, 1);
    ASSERT_EQ(round.GetRows().size(), 1u);
    EXPECT_EQ(round.GetRows()[0][0], "2分");
    // The question mark stands in the cell of the chair whose turn is next.
    EXPECT_EQ(round.GetRows()[0][1], "？");

    BidOutcome pass = round.OnBid(Pass(1));
    EXPECT_EQ(pass.text, "-");
    EXPECT_EQ(pass.sound, kBidPassSound);
    // A pass reports -1 as its choice but leaves the earlier chosen value of 2 alone.
    EXPECT_EQ(pass.choice, -1);
    EXPECT_EQ(round.GetChosen(), 2);
    EXPECT_EQ(pass.nextChair, 2);
    EXPECT_EQ(round.GetRows()[0][1], "-");

    // The others pass; the turn comes round to chair 0 on a new row, skipping chair 1.
    for (int chair = 2; chair < kChairs; ++chair)
        round.OnBid(Pass(chair));
    // The first row is full once the last chair has passed, so the turn of chair 0 opens a second
    // one.
    ASSERT_EQ(round.GetRows().size(), 2u);
    EXPECT_EQ(round.GetRows()[1][0], "？");
    const BidOutcome again = round.OnBid(Bid(0, 3));
    EXPECT_EQ(again.text, "4分");
    EXPECT_EQ(again.choice, 4);
    // Every other chair has passed: each is marked "-" on the way, and chair 0 is next again
    // on a new row.
    EXPECT_EQ(again.nextChair, 0);
    ASSERT_EQ(round.GetRows().size(), 3u);
    EXPECT_EQ(round.GetRows()[1][0], "4分");
    for (int chair = 1; chair < kChairs; ++chair)
        EXPECT_EQ(round.GetRows()[1][chair], "-") << chair;
    EXPECT_EQ(round.GetRows()[2][0], "？");
}

TEST(BankerBidRound, WithAllButTheLastChairsPassedTheNextBidderIsOneOfThem)
{
    // Leaves only the last two chairs in the bidding, so the turn has to go back and forth between
    // them.
    CBankerBidRound round;
    BidOutcome last{};
    for (int chair = 0; chair < kChairs - 2; ++chair)
        last = round.OnBid(Pass(chair));
    EXPECT_EQ(last.nextChair, kChairs - 2);
    const BidOutcome bid = round.OnBid(Bid(kChairs - 2, 0));
    EXPECT_EQ(bid.nextChair, kChairs - 1);
    const BidOutcome then = round.OnBid(Bid(kChairs - 1, 1));
    // The search for the next bidder wraps past the last chair and skips the passed ones. With
    // four chairs, a bid from chair 3 skips 0 and 1 and returns to 2.
    EXPECT_EQ(then.nextChair, kChairs - 2);
}

TEST(BankerBidRound, WhenEveryChairHasPassedNoNextBidderIsMarked)
{
    CBankerBidRound round;
    for (int chair = 0; chair < kChairs - 1; ++chair)
        EXPECT_EQ(round.OnBid(Pass(chair)).nextChair, chair + 1);
    // Taken before the final pass, to show that it opens no new row.
    const size_t rows = round.GetRows().size();
    const BidOutcome last = round.OnBid(Pass(kChairs - 1));
    EXPECT_TRUE(last.accepted);
    EXPECT_EQ(last.text, "-");
    // Nobody is left to bid, so the search has to end with -1 instead of circling for ever.
    EXPECT_EQ(last.nextChair, -1);
    EXPECT_TRUE(round.AllPassed());
    EXPECT_EQ(round.GetRows().size(), rows);
    EXPECT_EQ(round.GetRows().back()[kChairs - 1], "-");
    for (const auto& row : round.GetRows())
        for (const std::string& cell : row)
            EXPECT_NE(cell, "？");
}

TEST(BankerBidRound, RecordsOutOfRangeAreRefusedAndChangeNothing)
{
    CBankerBidRound round;
    // One valid bid first, so that there are rows and a chosen value a refused record could spoil.
    round.OnBid(Bid(0, 0));
    const auto rows = round.GetRows();
    // Covers chairs on both sides of the range, a pass from a bad chair, and bids of -1, one past
    // the last entry and far beyond. Each must be refused before it is used as an index.
    for (const BankerBid& bad : {Bid(-1, 0), Bid(kChairs, 0), Pass(kChairs), Bid(1, -1),
                                 Bid(1, static_cast<int>(kBidPoints.size())), Bid(1, 1 << 30)})
    {
        const BidOutcome outcome = round.OnBid(bad);
        EXPECT_FALSE(outcome.accepted) << bad.chair << " " << bad.bid;
        EXPECT_EQ(outcome.nextChair, -1);
    }
    EXPECT_EQ(round.GetRows(), rows);
    // Still the value of the opening bid: index 0 gives choice 1.
    EXPECT_EQ(round.GetChosen(), 1);
    EXPECT_FALSE(round.HasPassed(kChairs));
}

TEST(BannerAddress, HostAndGameIdBoundedByTheField)
{
    EXPECT_EQ(MakeBannerUrl("ads.test", 64, 7), "http://ads.test/advert/banner/7/qo.htm");
    // A host that fills its field runs on into the next one.
    char field[80] = {};
    // The host fills its 64 bytes with no terminator. The zeros after "next" would end a read that
    // ignored the given size, so such a read would show up as a wrong address.
    std::memset(field, 'h', 64);
    std::memcpy(field + 64, "next", 4);
    EXPECT_EQ(MakeBannerUrl(field, 64, 12),
              "http://" + std::string(64, 'h') + "/advert/banner/12/qo.htm");
    // A null host counts as an empty one, so the address keeps its shape with nothing between the
    // slashes.
    EXPECT_EQ(MakeBannerUrl(nullptr, 64, 1), "http:///advert/banner/1/qo.htm");
}
