/*
 * Builds the expected side of a request test: each row pairs a call on a sender with the request
 * code, the wait flag and the exact body bytes. Header writes the sixteen bytes that each body
 * starts with, and TurnBody and CardList extend it for turns and card lists. BodyCases puts the
 * rows together and is a template, so whatever type offers the same methods can be run through
 * them. Offsets are plain numbers, so a changed structure shows up as a mismatch.
 */
#pragma once
// Every game request with the bytes its body must hold, written from the request tables
// (user 1001, room 7, table 3, own chair 2; the player of chair c is user 2000 + c).
#include "table_test_support.h"

#include "framework/game_protocol.h"

#include <functional>
#include <string>
#include <vector>

// Slots in a card list on the wire; -1 marks an empty one.
constexpr int kList = kSix ? 20 : 30;
// Sixteen header bytes, the list, then a four-byte flag: 16 + 4 * 20 + 4 = 100 with six seats, 16
// + 4 * 30 + 4 = 140 otherwise. The three constants must change together.
constexpr size_t kCardListSize = kSix ? 100 : 140;
constexpr size_t kCardListFlag = kSix ? 96 : 136;

// The four values differ from one another, so a body with two of these fields swapped cannot
// match.
constexpr int32_t kUser = 1001, kRoom = 7, kTable = 3, kOwnChair = 2;
inline constexpr char kMachine[] = "00E04C6A1B2C";

// User, room, table and chair fill offsets 0 to 15, so size must be at least 16. A request sent
// for another chair passes that chair, and for turns also its user.
inline CBytes Header(size_t size, int32_t user = kUser, int32_t chair = kOwnChair)
{
    CBytes bytes(size);
    bytes.Ints(0, {user, kRoom, kTable, chair});
    return bytes;
}

// The header names the player whose turn it is, while offsets 20 to 31 keep the own table, chair
// and user. The two agree for an own move and differ when onBehalf is 1.
inline CBytes TurnBody(size_t size, int32_t user, int32_t chair, int32_t onBehalf)
{
    CBytes bytes = Header(size, user, chair);
    bytes.Ints(16, {onBehalf, kTable, kOwnChair, kUser}).Text(32, kMachine);
    return bytes;
}

// The list is filled with -1 before the cards go in, so unused slots stay empty. At most kList
// cards fit: with six seats card 19 lands at 92, and one more would overwrite the flag at 96.
inline CBytes CardList(int32_t chair, std::vector<int32_t> cards, int32_t flag)
{
    CBytes bytes = Header(kCardListSize, kUser, chair);
    bytes.Fill(16, kList, -1).Int(kCardListFlag, flag);
    for (size_t i = 0; i < cards.size(); ++i)
        bytes.Int(16 + 4 * i, cards[i]);
    return bytes;
}

// Gives the full-length list that the play calls take, padded with -1. More than kList cards would
// be written past the vector's end.
inline std::vector<int32_t> List(std::initializer_list<int32_t> cards)
{
    std::vector<int32_t> list(kList, -1);
    std::copy(cards.begin(), cards.end(), list.begin());
    return list;
}

// One row: name identifies the case, send makes the call, and the other three are what the request
// must carry.
template <typename Sender> struct BodyCase
{
    const char* name;
    std::function<void(Sender&)> send;
    int32_t code;
    bool wait;
    std::vector<uint8_t> body;
};

// Late-chair rows derive the chair from kChairs, so they hold in both editions: 4 % kChairs is
// chair 4 with six seats and chair 0 with four, and neither is the own chair 2.
template <typename Sender> std::vector<BodyCase<Sender>> BodyCases()
{
    const auto three = List({5, 106, 52});
    // The empty slots lie between cards, so the sender has to close the gaps: 5, -1, 7, -1, -1, 9
    // goes out as 5, 7, 9 with a count of 3.
    const auto gaps = List({5, -1, 7, -1, -1, 9});
    // A play body ends with its last card: the count is at 100 and the cards start at 104, so
    // three cards make 104 + 3 * 4 = 116 bytes.
    CBytes play = TurnBody(116, kUser, kOwnChair, 0);
    play.Ints(84, {-1, 0}).Int(100, 3).Ints(104, {5, 106, 52});
    CBytes compacted = TurnBody(116, kUser, kOwnChair, 0);
    compacted.Ints(84, {-1, 0}).Int(100, 3).Ints(104, {5, 7, 9});
    CBytes declared = TurnBody(116, kUser, kOwnChair, 0);
    // A declared type puts 12 and the own chair at 84 and 88, where an undeclared play has -1 and
    // 0.
    declared.Ints(84, {12, kOwnChair}).Int(100, 3).Ints(104, {5, 106, 52});
    CBytes pass = TurnBody(96, kUser, kOwnChair, 0);
    CBytes autoPass = TurnBody(96, kUser, kOwnChair, 0);
    // Only automatic kind 1 sets the int at 80; kind 2 is expected to send the same bytes as an
    // ordinary pass.
    autoPass.Int(80, 1);
    CBytes reason = Header(80);
    reason.Text(16, "abcdefghij");
    const std::string longReason(100, 'x');
    CBytes cutReason = Header(80);
    // The reason has the 64 bytes from 16 to 80, so 100 characters are cut to 63 and the
    // terminating zero still fits.
    cutReason.Text(16, std::string(63, 'x').c_str());
    const int32_t twoCards[] = {14, 115};
    const int32_t oneCard[] = {51};
    // Longer than either edition's list, so a count of 99 cut to kList reads only inside the
    // array. Its zeros are sent as card 0, which differs from the -1 of an empty slot.
    const int32_t tooMany[40] = {};

    // The lambdas outlive this function inside the returned rows, so they capture the lists and
    // arrays by value; a reference would dangle.
    return {
        {"table status", [](Sender& r) { r.GetTableStatus(); }, 201140, true, Header(32).Get()},
        {"start game",
         [](Sender& r)
         {
             std::string text;
             r.SendStartGame(text);
         },
         201160, true, Header(32).Get()},
        {"ask to see cards", [](Sender& r) { r.SendAskSeeCards(); }, 221050, false,
         Header(32).Get()},
        {"allow to see cards", [](Sender& r) { r.SendAllowSeeCards(555, 1); }, 221052, false,
         Header(40).Ints(16, {555, 1}).Get()},
        {"auction banker", [](Sender& r) { r.SendAuctionBanker(3, 9); }, 221070, true,
         Header(40).Ints(16, {3, 9}).Get()},
        {"play three cards",
         [three](Sender& r)
         {
             std::vector<int32_t> out(kList, -1);
             int next = -1, trick = 0;
             r.SendPlayCards(three.data(), out.data(), next, trick, -1);
         },
         221080, true, play.Get()},
        {"play from a list with gaps",
         [gaps](Sender& r)
         {
             std::vector<int32_t> out(kList, -1);
             int next = -1, trick = 0;
             r.SendPlayCards(gaps.data(), out.data(), next, trick, -1);
         },
         221080, true, compacted.Get()},
        {"play with a declared type",
         [three](Sender& r)
         {
             std::vector<int32_t> out(kList, -1);
             int next = -1, trick = 0;
             r.SendPlayCards(three.data(), out.data(), next, trick, 12);
         },
         221080, true, declared.Get()},
        {"play for a late chair", [](Sender& r) { r.PlayForChair(4 % kChairs); }, 221080, false,
         TurnBody(104, 2000 + 4 % kChairs, 4 % kChairs, 1).Get()},
        {"pass",
         [](Sender& r)
         {
             int next = -1, trick = 0;
             r.SendPass(next, trick, 0);
         },
         223000, true, pass.Get()},
        {"automatic pass by the one-second rule",
         [](Sender& r)
         {
             int next = -1, trick = 0;
             r.SendPass(next, trick, 1);
         },
         223000, true, autoPass.Get()},
        {"pass of another automatic kind",
         [](Sender& r)
         {
             int next = -1, trick = 0;
             r.SendPass(next, trick, 2);
         },
         223000, true, pass.Get()},
        {"pass for a late chair", [](Sender& r) { r.PassForChair(kChairs - 1); }, 223000, false,
         TurnBody(96, 2000 + kChairs - 1, kChairs - 1, 1).Get()},
        {"exit request", [](Sender& r) { r.SendExitRequest("abcdefghij"); }, 400006, false,
         reason.Get()},
        {"exit request with an overlong reason",
         [longReason](Sender& r) { r.SendExitRequest(longReason.c_str()); }, 400006, false,
         cutReason.Get()},
        {"exit answer", [](Sender& r) { r.SendExitAnswer(777, 0); }, 400007, false,
         Header(40).Ints(16, {777, 0}).Get()},
        {"deal acknowledged", [](Sender& r) { r.SendDealOk(); }, 401003, false, Header(20).Get()},
        {"pay tribute", [oneCard](Sender& r) { r.SendJingong(oneCard, 1); }, 401004, true,
         CardList(kOwnChair, {51}, 0).Get()},
        {"pay with a count beyond the list", [tooMany](Sender& r) { r.SendJingong(tooMany, 99); },
         401004, true, CardList(kOwnChair, std::vector<int32_t>(kList, 0), 0).Get()},
        {"pay with a negative count", [oneCard](Sender& r) { r.SendJingong(oneCard, -3); }, 401004,
         true, CardList(kOwnChair, {}, 0).Get()},
        {"return tribute", [oneCard](Sender& r) { r.SendHuangong(oneCard, 1); }, 401005, true,
         CardList(kOwnChair, {51}, 0).Get()},
        {"delegate", [](Sender& r) { r.SendTuoguan(1); }, 401011, true,
         Header(20).Int(16, 1).Get()},
        {"take delegation back", [](Sender& r) { r.SendTuoguan(0); }, 401011, true,
         Header(20).Get()},
        {"declare", [](Sender& r) { r.SendBao(2); }, 401022, false, Header(24).Int(16, 2).Get()},
        {"declare for a late chair", [](Sender& r) { r.BaoForChair(1, 0); }, 401022, false,
         Header(24, kUser, 1).Get()},
        {"choose a tribute card", [](Sender& r) { r.SendXuangong(3); }, 401027, true,
         Header(28).Ints(16, {3, -1, 0}).Get()},
        {"choose for a late chair", [](Sender& r) { r.XuangongForChair(kChairs - 1); }, 401027,
         true, Header(28, kUser, kChairs - 1).Ints(16, {-1, -1, 1}).Get()},
        {"split tribute", [twoCards](Sender& r) { r.SendFengong(twoCards, 2); }, 401031, false,
         CardList(kOwnChair, {14, 115}, 0).Get()},
        {"split for a late chair", [](Sender& r) { r.FengongForChair(1); }, 401031, false,
         CardList(1, {}, 1).Get()},
        {"tribute payment time-out", [](Sender& r) { r.SendJingongTimeout(); }, 401033, false,
         Header(16).Get()},
        {"turn time-out", [](Sender& r) { r.SendTurnTimeout(3); }, 401034, false,
         Header(20).Int(16, 3).Get()},
        {"report online", [](Sender& r) { r.SendReportOnline(); }, 401036, false,
         Header(20).Int(16, kOwnChair).Get()},
        {"offline time-out", [](Sender& r) { r.SendOfflineTimeout(); }, 401040, false,
         Header(16).Get()},
        {"ready time-out", [](Sender& r) { r.SendReadyTimeout(0); }, 401041, false,
         Header(20).Get()},
    };
}
