#pragma once
#include "core/proxy_negotiation.h"
#include "platform/classlib/async_socket.h"

#include <cstdint>
#include <string>
#include <vector>

// An asynchronous socket that reaches its target through a SOCKS4, SOCKS4A, SOCKS5 or HTTP
// CONNECT proxy. Success is signalled by OnSend(0) once the tunnel (or, for PROXY_NONE, the
// connection) is up; failure records the error, closes the socket and calls OnProxyFailed.
// While an operation runs, Send and Receive refuse with WSAEWOULDBLOCK.
class CProxySocket : public CAsyncSocket
{
public:
    CProxySocket() = default;
    ~CProxySocket() override;

    void SetProxyType(int type);
    void SetProxyServer(int type, const char* host, UINT port);
    void SetProxyServerLogon(int type, const char* host, UINT port, const char* user,
                             const char* password);

    void Close() override;
    SOCKET Detach() override;
    int Receive(void* bytes, int count, int flags = 0) override;
    int Send(const void* bytes, int count, int flags = 0) override;
    bool Accept(CAsyncSocket& peer, sockaddr* address = nullptr, int* length = nullptr) override;
    void OnReceive(int error) override;
    void OnSend(int error) override;
    void OnConnect(int error) override;
    void OnClose(int error) override;

    virtual bool ConnectAddr(const sockaddr* address, int length);
    virtual bool Connect(const char* host, UINT port);
    virtual bool ListenViaProxy(const sockaddr_in& address);
    virtual bool Listen();
    virtual void OnProxyFailed(int operation);
    // The address and port (network order) the proxy listens on for this socket.
    virtual void OnProxyListening(uint32_t address, uint16_t port);

    ProxyError GetProxyError() const { return m_nLastError; }
    ProxyState GetProxyState() const { return m_negotiation.GetState(); }
    ProxyOperation GetOperation() const { return m_nOperation; }
    int GetProxyType() const { return m_nProxyType; }

private:
    bool StartOperation(ProxyOperation operation, const std::string& name, uint32_t address,
                        uint16_t port);
    bool RefuseAtOnce(ProxyError error, int socketError);
    void Flush();
    void Advance(ProxyState before);
    void Succeed();
    void Fail(ProxyError error);

    CProxyNegotiation m_negotiation;
    std::vector<uint8_t> m_pending;
    ProxyOperation m_nOperation = ProxyOperation::None;
    ProxyError m_nLastError = ProxyError::None;
    int m_nProxyType = PROXY_NONE;
    std::string m_strProxyHost;
    UINT m_nProxyPort = 0;
    std::string m_strUser;
    std::string m_strPassword;
    bool m_bLogon = false;
};
