#pragma once
// The game's requests to the game server: codes, bodies and the replies read, laid out byte
// for byte (little-endian 32-bit integers, unnamed bytes 0).
#include "editions/edition.h"
#include "framework/game_protocol.h"
#include "rules/card.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t REQ_AskSeeCards = 221050;
constexpr int32_t REQ_AllowSeeCards = 221052;
constexpr int32_t REQ_AuctionBanker = 221070;
constexpr int32_t REQ_PlayCards = 221080;
constexpr int32_t REQ_Pass = 223000;
constexpr int32_t REQ_ExitRequest = 400006;
constexpr int32_t REQ_ExitAnswer = 400007;
constexpr int32_t REQ_DEALOK = 401003;
constexpr int32_t REQ_JINGONG = 401004;
constexpr int32_t REQ_HUANGONG = 401005;
constexpr int32_t GR_REQ_TUOGUAN = 401011;
constexpr int32_t REQ_BAO = 401022;
constexpr int32_t REQ_XUANGONG = 401027;
constexpr int32_t REQ_FENGONG = 401031;
constexpr int32_t REQ_JingongTimeout = 401033;
constexpr int32_t REQ_TurnTimeout = 401034;
constexpr int32_t REQ_ReportOnline = 401036;
constexpr int32_t REQ_OfflineTimeout = 401040;
constexpr int32_t REQ_ReadyTimeout = 401041;

// Entries of a card list in a request: a hand's worth.
constexpr int kRequestCards = edition::kCardListLength;
// Bytes of the reason text of a request to leave, terminator included.
constexpr size_t kExitReasonField = 64;

// REQ_PlayCards: the fixed part and the first cardCount entries of cards.
struct PlayCardsBody
{
    RequestHeader header;
    int32_t onBehalf; // 1 when sent for a late chair
    int32_t tableNo;
    int32_t senderChair;
    int32_t senderUserId;
    char machineId[kMachineIdField];
    uint8_t reserved64[16];
    int32_t handType;
    int32_t declaredType;  // -1 when none
    int32_t declaredChair; // the sender's chair when a type is declared, else 0
    uint8_t reserved92[8];
    int32_t cardCount;
    CardId cards[kRequestCards];
};
constexpr size_t kPlayCardsFixedSize = 104;
constexpr size_t PlayCardsSize(int count)
{
    return kPlayCardsFixedSize + 4 * static_cast<size_t>(count);
}

// REQ_Pass.
struct PassBody
{
    RequestHeader header;
    int32_t onBehalf;
    int32_t tableNo;
    int32_t senderChair;
    int32_t senderUserId;
    char machineId[kMachineIdField];
    uint8_t reserved64[16];
    int32_t autoPass; // 1 for the card board's one-second rule
    uint8_t reserved84[12];
};

// REQ_JINGONG, REQ_HUANGONG and REQ_FENGONG.
struct CardListBody
{
    RequestHeader header;
    CardId cards[kRequestCards]; // -1 after the given cards
    int32_t automatic;           // 1 in the automatic and on-behalf forms
};

// REQ_AllowSeeCards, REQ_ExitAnswer (a user id and an answer) and REQ_AuctionBanker.
struct ValuePairBody
{
    RequestHeader header;
    int32_t first;
    int32_t second;
    uint8_t reserved[16];
};

// REQ_ExitRequest.
struct ExitRequestBody
{
    RequestHeader header;
    char reason[kExitReasonField];
};

// REQ_DEALOK, GR_REQ_TUOGUAN, REQ_TurnTimeout, REQ_ReportOnline and REQ_ReadyTimeout.
struct ChairValueBody
{
    RequestHeader header;
    int32_t value;
};

// REQ_BAO.
struct BaoBody
{
    RequestHeader header;
    int32_t choice; // 0 "不爆", 1 "爆打", 2 "爆收"
    int32_t reserved;
};

// REQ_XUANGONG.
struct XuangongBody
{
    RequestHeader header;
    int32_t chair; // whose offered card is taken; -1 lets the server choose
    int32_t card;  // always -1
    int32_t onBehalf;
};

// The reply of an accepted play or pass.
struct TurnReply
{
    int32_t nextChair;
    int32_t newTrick; // 1 when the next chair leads a new trick
};

// The reply of a refused play: the cards to play instead follow the count.
struct RejectedPlayReply
{
    int32_t nextChair;
    int32_t newTrick;
    int32_t reserved8[3];
    int32_t count;
};
constexpr size_t kRejectedCardsOffset = 24;
