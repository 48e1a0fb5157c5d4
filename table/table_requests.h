#pragma once
// The senders of every game request and the checks of their replies, over the framework's
// request call.
#include "table/game_requests.h"

#include <cstdint>
#include <string>
#include <vector>

class CMatchModel;
class CTableState;

// What the senders need of the server client and the application.
class CRequestChannel
{
public:
    virtual ~CRequestChannel() = default;
    // The framework's request call: 1 when sent (and, with wait, answered) with the result,
    // the reply's body and the result text; 0 when not sent or not answered.
    virtual int SendRequest(std::string& text, int32_t code, int32_t& length, const void* body,
                            int32_t& result, std::vector<uint8_t>* reply, bool wait) = 0;
    // User id, room, table and own chair.
    virtual RequestHeader GetOwnHeader() = 0;
    virtual std::string GetSenderMachineId() = 0;
    // The user id of the player in a chair.
    virtual int32_t GetChairUserId(int chair) = 0;
};

// Seconds the game waits for the reply of a request code, given the framework's time-out.
int GetTableRequestTimeout(int32_t code, int frameworkTimeout);

// Reply checks: true with the values taken only when the reply holds them.
bool ReadTurnReply(const std::vector<uint8_t>& reply, int& nextChair, int& newTrick);
// The cards of a refused play: at most kRequestCards ids, the rest of out -1.
bool ReadRejectedCards(const std::vector<uint8_t>& reply, CardId* out);

class CTableRequests
{
public:
    explicit CTableRequests(CRequestChannel& channel) : m_channel(channel) {}

    // The game state that the table status, the deal acknowledgement and the pending tribute
    // returns use, and the model whose card module gives a play's hand type.
    void SetTableState(CTableState* state) { m_pState = state; }
    void SetHandTypeModel(const CMatchModel* model) { m_pHandModel = model; }

    // The result code and text of the last request.
    int32_t GetLastResult() const { return m_nLastResult; }
    const std::string& GetResultText() const { return m_resultText; }

    int GetTableStatus();
    // Waits for the reply; 1 on success, else 0 with the result text in text.
    int SendStartGame(std::string& text);
    int SendAskSeeCards();
    int SendAllowSeeCards(int32_t userId, int allow);
    int SendAuctionBanker(int32_t a, int32_t b);
    // cards and outCards hold kRequestCards entries. 1 when the play was accepted (next
    // chair and new trick set); 0 otherwise, with outCards the server's cards to play
    // instead when it refused the play, and nothing else changed.
    int SendPlayCards(const CardId* cards, CardId* outCards, int& nextChair, int& newTrick,
                      int declaredType);
    void PlayForChair(int chair);
    int SendPass(int& nextChair, int& newTrick, int autoPassKind);
    void PassForChair(int chair);
    int SendExitRequest(const char* reason);
    int SendExitAnswer(int32_t userId, int agree);
    int SendDealOk();
    int SendJingong(const CardId* cards, int count);
    int SendHuangong(const CardId* cards, int count);
    int HuangongForPending();
    int SendTuoguan(int on);
    int SendBao(int choice);
    int BaoForChair(int chair, int choice);
    int SendXuangong(int chair);
    int XuangongForChair(int chair);
    int SendFengong(const CardId* cards, int count);
    int FengongForChair(int chair);
    int SendJingongTimeout();
    int SendTurnTimeout(int chair);
    int SendReportOnline();
    int SendOfflineTimeout();
    int SendReadyTimeout(int chair);

private:
    // 1 when handed over (and answered, with wait); the reply's body in reply.
    int Send(int32_t code, const void* body, size_t length, bool wait,
             std::vector<uint8_t>* reply = nullptr);
    // Waits; 1 only when answered with RC_OK.
    int SendAndCheck(int32_t code, const void* body, size_t length);
    // A play or pass body from the own chair, or on behalf of a late chair.
    template <typename Body> Body MakeTurnBody(bool onBehalf, int lateChair);
    RequestHeader HeaderForChair(int chair);
    CardListBody MakeCardList(int chair, const CardId* cards, int count, int automatic);
    // Bodies of the own header and 16 zero bytes, of two values, and of one value.
    TableQueryInfo MakeTableQuery();
    ValuePairBody MakeValuePair(int32_t first, int32_t second);
    ChairValueBody MakeChairValue(int32_t value);

    CRequestChannel& m_channel;
    CTableState* m_pState = nullptr;
    const CMatchModel* m_pHandModel = nullptr;
    int32_t m_nLastResult = 0;
    std::string m_resultText;
};
