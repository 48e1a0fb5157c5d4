/*
 * Builds the byte bodies of the game's requests, passes them to the request channel and decodes
 * the replies. All senders go through Send, which keeps the result code and text in members, so
 * these describe the latest request and must be read before the next one. Senders using
 * SendAndCheck succeed only on RC_OK, while those that do not wait report at most that the request
 * was handed over. The variants for another chair put that chair into the header of the body.
 */
#include "table/table_requests.h"

#include "rules/match_model.h"
#include "table/game_requests_layout.h"
#include "table/table_state.h"

#include <algorithm>
#include <cstring>

namespace
{
// Clears the body as raw bytes, which is allowed only for trivially copyable types. Fields that a
// sender does not set go out as 0.
template <typename Body> Body Zeroed()
{
    static_assert(std::is_trivially_copyable_v<Body>);
    Body body;
    std::memset(&body, 0, sizeof(body));
    return body;
}

// Copies bytes because the offset need not be aligned for an int32_t. There is no bounds check:
// the caller must have made sure that four bytes exist at offset.
int32_t ReadWord(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}
} // namespace

int GetTableRequestTimeout(int32_t code, int frameworkTimeout)
{
    // A play is given 10 seconds whatever the framework's value is; other codes keep that value.
    return code == REQ_PlayCards ? 10 : frameworkTimeout;
}

bool ReadTurnReply(const std::vector<uint8_t>& reply, int& nextChair, int& newTrick)
{
    // A longer reply is accepted and its tail ignored. On a short one both outputs keep their old
    // values.
    if (reply.size() < sizeof(TurnReply))
        return false;
    nextChair = ReadWord(reply, offsetof(TurnReply, nextChair));
    newTrick = ReadWord(reply, offsetof(TurnReply, newTrick));
    return true;
}

bool ReadRejectedCards(const std::vector<uint8_t>& reply, CardId* out)
{
    if (reply.size() < kRejectedCardsOffset)
        return false;
    const int32_t count = ReadWord(reply, offsetof(RejectedPlayReply, count));
    // The range test comes first because a negative count cast to size_t would become huge. A
    // count of 3 needs kRejectedCardsOffset + 12 bytes.
    if (count < 0 || count > kRequestCards ||
        reply.size() < kRejectedCardsOffset + 4 * static_cast<size_t>(count))
        return false;
    // Reached only after all checks, so a malformed reply leaves out untouched. The loop writes
    // kRequestCards entries, and out must have room for them.
    for (int i = 0; i < kRequestCards; ++i)
        out[i] = i < count ? ReadWord(reply, kRejectedCardsOffset + 4 * static_cast<size_t>(i))
                           : kNoCard;
    return true;
}

int CTableRequests::Send(int32_t code, const void* body, size_t length, bool wait,
                         std::vector<uint8_t>* reply)
{
    // The channel takes the length by reference, so it gets a local copy.
    int32_t replyLength = static_cast<int32_t>(length);
    // Text of an earlier request must not pass for this one's. The result code is not reset here,
    // which is why callers test the return value before m_nLastResult.
    m_resultText.clear();
    const int sent =
        m_channel.SendRequest(m_resultText, code, replyLength, body, m_nLastResult, reply, wait);
    // After a failure the caller sees an empty reply, not a partly filled one.
    if (reply != nullptr && sent == 0)
        reply->clear();
    return sent != 0 ? 1 : 0;
}

int CTableRequests::SendAndCheck(int32_t code, const void* body, size_t length)
{
    std::vector<uint8_t> reply;
    return Send(code, body, length, true, &reply) != 0 && m_nLastResult == RC_OK ? 1 : 0;
}

// lateChair is used only with onBehalf; own moves pass -1. On behalf of another chair only the
// header changes, and the sender fields stay the own ones: chair 0 acting for chair 2 sends
// header.chairNo 2 and senderChair 0.
template <typename Body> Body CTableRequests::MakeTurnBody(bool onBehalf, int lateChair)
{
    const RequestHeader own = m_channel.GetOwnHeader();
    auto body = Zeroed<Body>();
    body.header = own;
    if (onBehalf)
    {
        // On behalf of a late chair: its user id and chair lead, the sender follows.
        body.header.userId = m_channel.GetChairUserId(lateChair);
        body.header.chairNo = lateChair;
        body.onBehalf = 1;
    }
    body.tableNo = own.tableNo;
    body.senderChair = own.chairNo;
    body.senderUserId = own.userId;
    CopyMachineId(body.machineId, m_channel.GetSenderMachineId().c_str());
    return body;
}

// Only the chair number is replaced. The user id stays the own one, unlike in MakeTurnBody, which
// also puts in the late player's id.
RequestHeader CTableRequests::HeaderForChair(int chair)
{
    RequestHeader header = m_channel.GetOwnHeader();
    header.chairNo = chair;
    return header;
}

CardListBody CTableRequests::MakeCardList(int chair, const CardId* cards, int count, int automatic)
{
    auto body = Zeroed<CardListBody>();
    body.header = HeaderForChair(chair);
    // A null list or a negative count gives no cards, and a count above kRequestCards is cut to
    // it, so cards is read only within the given count.
    const int given = cards == nullptr ? 0 : std::clamp(count, 0, kRequestCards);
    // Unused places need kNoCard explicitly, since the zeros of the cleared body would read as
    // card id 0, which SendPlayCards treats as a real card.
    for (int i = 0; i < kRequestCards; ++i)
        body.cards[i] = i < given ? cards[i] : kNoCard;
    body.automatic = automatic;
    return body;
}

TableQueryInfo CTableRequests::MakeTableQuery()
{
    auto body = Zeroed<TableQueryInfo>();
    body.header = m_channel.GetOwnHeader();
    return body;
}

ValuePairBody CTableRequests::MakeValuePair(int32_t first, int32_t second)
{
    auto body = Zeroed<ValuePairBody>();
    body.header = m_channel.GetOwnHeader();
    body.first = first;
    body.second = second;
    return body;
}

ChairValueBody CTableRequests::MakeChairValue(int32_t value)
{
    auto body = Zeroed<ChairValueBody>();
    body.header = m_channel.GetOwnHeader();
    body.value = value;
    return body;
}

int CTableRequests::GetTableStatus()
{
    const TableQueryInfo body = MakeTableQuery();
    std::vector<uint8_t> reply;
    // The request goes out even when no state is set; the reply is then dropped and the result is
    // 0.
    if (Send(REQ_GetTableStatus, &body, sizeof(body), true, &reply) == 0 ||
        m_nLastResult != RC_OK || m_pState == nullptr)
        return 0;
    // A reply of the wrong size is refused by LoadTableStatus and also gives 0.
    return m_pState->LoadTableStatus(reply.data(), reply.size()) ? 1 : 0;
}

int CTableRequests::SendStartGame(std::string& text)
{
    const TableQueryInfo body = MakeTableQuery();
    const int ok = SendAndCheck(REQ_StartGame, &body, sizeof(body));
    // Copied on success as well as failure, since the next request clears the member.
    text = m_resultText;
    return ok;
}

int CTableRequests::SendAskSeeCards()
{
    const TableQueryInfo body = MakeTableQuery();
    return Send(REQ_AskSeeCards, &body, sizeof(body), false);
}

int CTableRequests::SendAllowSeeCards(int32_t userId, int allow)
{
    const ValuePairBody body = MakeValuePair(userId, allow);
    return Send(REQ_AllowSeeCards, &body, sizeof(body), false);
}

int CTableRequests::SendAuctionBanker(int32_t a, int32_t b)
{
    const ValuePairBody body = MakeValuePair(a, b);
    return SendAndCheck(REQ_AuctionBanker, &body, sizeof(body));
}

// Sends the own play and waits. The return value is 1 only when the server answered RC_OK and the
// reply held the next turn; outCards may be null if the caller does not want the replacement
// cards.
int CTableRequests::SendPlayCards(const CardId* cards, CardId* outCards, int& nextChair,
                                  int& newTrick, int declaredType)
{
    auto body = MakeTurnBody<PlayCardsBody>(false, -1);
    const int32_t ownChair = body.senderChair;
    // The cards go out compact: a gap in the caller's list is skipped, never sent.
    int count = 0;
    // A null list sends no cards. A list starting 5, -1, 9 and otherwise empty goes out as 5, 9
    // with a count of 2.
    for (int i = 0; cards != nullptr && i < kRequestCards; ++i)
        if (cards[i] >= 0)
            body.cards[count++] = cards[i];
    body.cardCount = count;
    // The type is worked out from the compacted cards, so gaps cannot affect it. Without a model
    // it is 0.
    body.handType = m_pHandModel == nullptr
                        ? 0
                        : static_cast<int32_t>(m_pHandModel->GetHandType(count, body.cards));
    body.declaredType = declaredType;
    // Both -1 and 0 count as no declaration and leave the chair at 0. As 0 can also be the own
    // chair, declaredType has to be read along with it.
    body.declaredChair = declaredType != -1 && declaredType != 0 ? ownChair : 0;

    std::vector<uint8_t> reply;
    // The length follows the number of cards, not the size of the whole struct.
    if (Send(REQ_PlayCards, &body, PlayCardsSize(count), true, &reply) == 0)
        return 0;
    if (m_nLastResult == RC_OK)
        return ReadTurnReply(reply, nextChair, newTrick) ? 1 : 0;
    if (m_nLastResult == RC_PLAY_REJECTED && outCards != nullptr)
        ReadRejectedCards(reply, outCards);
    return 0;
}

// Sends a play without cards, marked as on behalf of chair, and does not wait, so the caller
// learns nothing of the outcome.
void CTableRequests::PlayForChair(int chair)
{
    const auto body = MakeTurnBody<PlayCardsBody>(true, chair);
    Send(REQ_PlayCards, &body, PlayCardsSize(0), false);
}

int CTableRequests::SendPass(int& nextChair, int& newTrick, int autoPassKind)
{
    auto body = MakeTurnBody<PassBody>(false, -1);
    // Any kind other than 1 is sent as 0.
    body.autoPass = autoPassKind == 1 ? 1 : 0;
    std::vector<uint8_t> reply;
    if (Send(REQ_Pass, &body, sizeof(body), true, &reply) == 0 || m_nLastResult != RC_OK)
        return 0;
    return ReadTurnReply(reply, nextChair, newTrick) ? 1 : 0;
}

void CTableRequests::PassForChair(int chair)
{
    const auto body = MakeTurnBody<PassBody>(true, chair);
    Send(REQ_Pass, &body, sizeof(body), false);
}

int CTableRequests::SendExitRequest(const char* reason)
{
    auto body = Zeroed<ExitRequestBody>();
    body.header = m_channel.GetOwnHeader();
    // The copy is bounded by the field's size, and a null reason goes out as an empty text.
    CopyText(body.reason, sizeof(body.reason), reason == nullptr ? "" : reason);
    return Send(REQ_ExitRequest, &body, sizeof(body), false);
}

int CTableRequests::SendExitAnswer(int32_t userId, int agree)
{
    const ValuePairBody body = MakeValuePair(userId, agree);
    return Send(REQ_ExitAnswer, &body, sizeof(body), false);
}

int CTableRequests::SendDealOk()
{
    const ChairValueBody body = MakeChairValue(0);
    const int sent = Send(REQ_DEALOK, &body, sizeof(body), false);
    // The flags are cleared once the request is handed over, without waiting for the server, so
    // IsIdle holds from here until new flags are set. If sending fails they stay as they were.
    if (sent != 0 && m_pState != nullptr)
        m_pState->SetFlags(0);
    return sent;
}

int CTableRequests::SendJingong(const CardId* cards, int count)
{
    const CardListBody body = MakeCardList(m_channel.GetOwnHeader().chairNo, cards, count, 0);
    return SendAndCheck(REQ_JINGONG, &body, sizeof(body));
}

int CTableRequests::SendHuangong(const CardId* cards, int count)
{
    const CardListBody body = MakeCardList(m_channel.GetOwnHeader().chairNo, cards, count, 0);
    return SendAndCheck(REQ_HUANGONG, &body, sizeof(body));
}

// Sends an automatic return with no cards for every chair still due, waiting for each request
// before the next. Results are not looked at, the return states are not changed here, and the
// value is 1 in every case.
int CTableRequests::HuangongForPending()
{
    if (m_pState == nullptr)
        return 1;
    // The chairs come as a separate list, so a change of the state during a wait does not disturb
    // the loop.
    for (int chair : m_pState->GetChairsDueToReturn())
    {
        const CardListBody body = MakeCardList(chair, nullptr, 0, 1);
        std::vector<uint8_t> reply;
        Send(REQ_HUANGONG, &body, sizeof(body), true, &reply);
    }
    return 1;
}

int CTableRequests::SendTuoguan(int on)
{
    const ChairValueBody body = MakeChairValue(on != 0 ? 1 : 0);
    return SendAndCheck(GR_REQ_TUOGUAN, &body, sizeof(body));
}

int CTableRequests::SendBao(int choice)
{
    return BaoForChair(m_channel.GetOwnHeader().chairNo, choice);
}

// SendBao is the same request with the own chair. The choice is passed on unchecked against the
// declaration values.
int CTableRequests::BaoForChair(int chair, int choice)
{
    auto body = Zeroed<BaoBody>();
    body.header = HeaderForChair(chair);
    body.choice = choice;
    return Send(REQ_BAO, &body, sizeof(body), false);
}

// The header names the own chair and the body the chair passed in.
int CTableRequests::SendXuangong(int chair)
{
    auto body = Zeroed<XuangongBody>();
    body.header = m_channel.GetOwnHeader();
    body.chair = chair;
    body.card = kNoCard;
    body.onBehalf = 0;
    return SendAndCheck(REQ_XUANGONG, &body, sizeof(body));
}

// The roles are swapped against SendXuangong: the header names the chair acted for, the body's
// chair is -1 and onBehalf is 1.
int CTableRequests::XuangongForChair(int chair)
{
    auto body = Zeroed<XuangongBody>();
    body.header = HeaderForChair(chair);
    body.chair = -1;
    body.card = kNoCard;
    body.onBehalf = 1;
    return SendAndCheck(REQ_XUANGONG, &body, sizeof(body));
}

int CTableRequests::SendFengong(const CardId* cards, int count)
{
    const CardListBody body = MakeCardList(m_channel.GetOwnHeader().chairNo, cards, count, 0);
    return Send(REQ_FENGONG, &body, sizeof(body), false);
}

// Sends an empty automatic list and returns 1 even when the request was not handed over.
int CTableRequests::FengongForChair(int chair)
{
    const CardListBody body = MakeCardList(chair, nullptr, 0, 1);
    Send(REQ_FENGONG, &body, sizeof(body), false);
    return 1;
}

int CTableRequests::SendJingongTimeout()
{
    // The header alone is the whole body.
    const RequestHeader body = m_channel.GetOwnHeader();
    return Send(REQ_JingongTimeout, &body, sizeof(body), false);
}

int CTableRequests::SendTurnTimeout(int chair)
{
    // The header stays the own one; the late chair travels as the value.
    const ChairValueBody body = MakeChairValue(chair);
    return Send(REQ_TurnTimeout, &body, sizeof(body), false);
}

int CTableRequests::SendReportOnline()
{
    const ChairValueBody body = MakeChairValue(m_channel.GetOwnHeader().chairNo);
    return Send(REQ_ReportOnline, &body, sizeof(body), false);
}

int CTableRequests::SendOfflineTimeout()
{
    const RequestHeader body = m_channel.GetOwnHeader();
    return Send(REQ_OfflineTimeout, &body, sizeof(body), false);
}

int CTableRequests::SendReadyTimeout(int chair)
{
    const ChairValueBody body = MakeChairValue(chair);
    return Send(REQ_ReadyTimeout, &body, sizeof(body), false);
}
