/*
 * Links the request senders to the framework client, mostly by one-line forwarding: sending,
 * timeouts, result texts and the ids that go into requests.
 */
#include "table/table_connection.h"

#include "framework/game_app.h"

// The base classes are complete before m_requests is built, so *this can already serve as its
// channel.
CTableConnection::CTableConnection() : m_requests(*this) {}

CTableConnection::~CTableConnection() = default;

int CTableConnection::GetRequestTimeout(int32_t code)
{
    return GetTableRequestTimeout(code, CGameClient::GetRequestTimeout(code));
}

void CTableConnection::GetResultText(std::string& text, int32_t result)
{
    CGameClient::GetResultText(text, result);
}

RequestHeader CTableConnection::GetOwnHeader()
{
    return MakeRequestHeader();
}

std::string CTableConnection::GetSenderMachineId()
{
    return GetMachineIdText();
}

int32_t CTableConnection::GetChairUserId(int chair)
{
    CGameApp* app = GetApp();
    // Without an application object the chair's user id is 0.
    return app != nullptr ? app->GetSeatUserId(chair) : 0;
}

int CTableConnection::SendRequest(std::string& text, int32_t code, int32_t& length,
                                  const void* body, int32_t& result, std::vector<uint8_t>* reply,
                                  bool wait)
{
    return Request(text, code, length, body, result, reply, wait);
}
