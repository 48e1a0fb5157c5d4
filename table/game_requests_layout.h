/*
 * Every body checked here has its first listed field at offset 16, which is the asserted size of
 * RequestHeader. A change of field, type or packing that moves a checked byte therefore stops the
 * build instead of silently changing what goes over the wire. The standard-layout checks come
 * first because offsetof is only guaranteed for such types.
 */
#pragma once
// Compile-time checks of the request bodies and replies against their wire offsets.
#include "table/game_requests.h"

#include <type_traits>

// The field's name doubles as the assertion message, so a failed build names the field that moved.
#define BODY_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #field)

static_assert(std::is_standard_layout_v<PlayCardsBody>);
// With the card array full, no padding may follow the last card.
static_assert(sizeof(PlayCardsBody) == PlayCardsSize(kRequestCards));
BODY_AT(PlayCardsBody, onBehalf, 16);
BODY_AT(PlayCardsBody, tableNo, 20);
BODY_AT(PlayCardsBody, senderChair, 24);
BODY_AT(PlayCardsBody, senderUserId, 28);
BODY_AT(PlayCardsBody, machineId, 32);
BODY_AT(PlayCardsBody, handType, 80);
BODY_AT(PlayCardsBody, declaredType, 84);
BODY_AT(PlayCardsBody, declaredChair, 88);
// The 12 bytes from declaredChair to cardCount must keep their total, whatever lies between.
BODY_AT(PlayCardsBody, cardCount, 100);
BODY_AT(PlayCardsBody, cards, kPlayCardsFixedSize);

static_assert(std::is_standard_layout_v<PassBody> && sizeof(PassBody) == 96);
BODY_AT(PassBody, onBehalf, 16);
BODY_AT(PassBody, tableNo, 20);
BODY_AT(PassBody, senderChair, 24);
BODY_AT(PassBody, senderUserId, 28);
BODY_AT(PassBody, machineId, 32);
BODY_AT(PassBody, autoPass, 80);

static_assert(std::is_standard_layout_v<CardListBody>);
// With six chairs the cards take 96 - 16 = 80 bytes, otherwise 136 - 16 = 120; four more bytes
// from automatic on give 100 or 140.
static_assert(sizeof(CardListBody) == (edition::kChairs == 6 ? 100 : 140));
BODY_AT(CardListBody, cards, 16);
BODY_AT(CardListBody, automatic, edition::kChairs == 6 ? 96 : 136);

static_assert(std::is_standard_layout_v<ValuePairBody> && sizeof(ValuePairBody) == 40);
BODY_AT(ValuePairBody, first, 16);
BODY_AT(ValuePairBody, second, 20);

static_assert(std::is_standard_layout_v<ExitRequestBody> && sizeof(ExitRequestBody) == 80);
BODY_AT(ExitRequestBody, reason, 16);

static_assert(std::is_standard_layout_v<ChairValueBody> && sizeof(ChairValueBody) == 20);
BODY_AT(ChairValueBody, value, 16);

static_assert(std::is_standard_layout_v<BaoBody> && sizeof(BaoBody) == 24);
BODY_AT(BaoBody, choice, 16);

static_assert(std::is_standard_layout_v<XuangongBody> && sizeof(XuangongBody) == 28);
BODY_AT(XuangongBody, chair, 16);
BODY_AT(XuangongBody, card, 20);
BODY_AT(XuangongBody, onBehalf, 24);

static_assert(sizeof(TableQueryInfo) == 32 && sizeof(RequestHeader) == 16);
static_assert(sizeof(TurnReply) == 8);
BODY_AT(RejectedPlayReply, count, 20);
static_assert(sizeof(RejectedPlayReply) == kRejectedCardsOffset);

#undef BODY_AT
