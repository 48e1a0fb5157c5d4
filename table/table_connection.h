/*
 * Puts the framework client and the request senders behind one class. A public call such as
 * SendPass goes straight to m_requests, which works through the CRequestChannel side of this same
 * object; SendRequest then passes the finished request to the client. The table state and the hand
 * type model come from outside, so they have to be set before a sender that uses them is called.
 */
#pragma once
// The game's connection to the game server: the framework's server client with every game
// request. The bodies and the reply checks are the portable senders'.
#include "framework/game_client.h"
#include "table/table_requests.h"

// The channel is a private base: only the class itself can treat a connection as a
// CRequestChannel, as its constructor does for m_requests. Other code has to use the public
// methods.
class CTableConnection : public CGameClient, private CRequestChannel
{
public:
    CTableConnection();
    ~CTableConnection() override;

    int GetRequestTimeout(int32_t code) override;
    void GetResultText(std::string& text, int32_t result) override;

    // The game state and the card board's model that the senders use.
    void SetTableState(CTableState* state) { m_requests.SetTableState(state); }
    void SetHandTypeModel(const CMatchModel* model) { m_requests.SetHandTypeModel(model); }
    // The result code and text of the last game request.
    int32_t GetLastResult() const { return m_requests.GetLastResult(); }
    // Returned by reference, so take a copy if the text must outlast the next request.
    const std::string& GetLastResultText() const { return m_requests.GetResultText(); }

    int GetTableStatus() { return m_requests.GetTableStatus(); }
    int SendStartGame(std::string& text) { return m_requests.SendStartGame(text); }
    int SendAskSeeCards() { return m_requests.SendAskSeeCards(); }
    int SendAllowSeeCards(int32_t userId, int allow)
    {
        return m_requests.SendAllowSeeCards(userId, allow);
    }
    int SendAuctionBanker(int32_t a, int32_t b) { return m_requests.SendAuctionBanker(a, b); }
    // No count goes along with cards or outCards, so the caller has to know the lengths that
    // m_requests expects.
    int SendPlayCards(const CardId* cards, CardId* outCards, int& nextChair, int& newTrick,
                      int declaredType)
    {
        return m_requests.SendPlayCards(cards, outCards, nextChair, newTrick, declaredType);
    }
    void PlayForChair(int chair) { m_requests.PlayForChair(chair); }
    int SendPass(int& nextChair, int& newTrick, int autoPassKind)
    {
        return m_requests.SendPass(nextChair, newTrick, autoPassKind);
    }
    void PassForChair(int chair) { m_requests.PassForChair(chair); }
    int SendExitRequest(const char* reason) { return m_requests.SendExitRequest(reason); }
    int SendExitAnswer(int32_t userId, int agree)
    {
        return m_requests.SendExitAnswer(userId, agree);
    }
    int SendDealOk() { return m_requests.SendDealOk(); }
    int SendJingong(const CardId* cards, int count) { return m_requests.SendJingong(cards, count); }
    int SendHuangong(const CardId* cards, int count)
    {
        return m_requests.SendHuangong(cards, count);
    }
    // Takes no chair, unlike the ForChair calls; m_requests works out for itself whom to act for.
    int HuangongForPending() { return m_requests.HuangongForPending(); }
    int SendTuoguan(int on) { return m_requests.SendTuoguan(on); }
    int SendBao(int choice) { return m_requests.SendBao(choice); }
    int BaoForChair(int chair, int choice) { return m_requests.BaoForChair(chair, choice); }
    int SendXuangong(int chair) { return m_requests.SendXuangong(chair); }
    int XuangongForChair(int chair) { return m_requests.XuangongForChair(chair); }
    int SendFengong(const CardId* cards, int count) { return m_requests.SendFengong(cards, count); }
    int FengongForChair(int chair) { return m_requests.FengongForChair(chair); }
    int SendJingongTimeout() { return m_requests.SendJingongTimeout(); }
    int SendTurnTimeout(int chair) { return m_requests.SendTurnTimeout(chair); }
    int SendReportOnline() { return m_requests.SendReportOnline(); }
    int SendOfflineTimeout() { return m_requests.SendOfflineTimeout(); }
    int SendReadyTimeout(int chair) { return m_requests.SendReadyTimeout(chair); }

protected:
    // Who sends: the application's user, room, table and chair, the machine's id and the
    // players of the chairs.
    RequestHeader GetOwnHeader() override;
    std::string GetSenderMachineId() override;
    int32_t GetChairUserId(int chair) override;

private:
    // Private here, yet m_requests can still call it, because access is checked on the
    // CRequestChannel type it calls through.
    int SendRequest(std::string& text, int32_t code, int32_t& length, const void* body,
                    int32_t& result, std::vector<uint8_t>* reply, bool wait) override;

    // Built with *this as its channel, so the connection must stay at the same address for as long
    // as the senders are used.
    CTableRequests m_requests;
};
