#pragma once
#include "core/proxy_socket.h"

// A proxy socket with a blocking connect that keeps the calling thread's messages flowing.
class CBlockingProxySocket : public CProxySocket
{
public:
    CBlockingProxySocket();
    ~CBlockingProxySocket() override;
    CBlockingProxySocket(const CBlockingProxySocket&) = delete;
    CBlockingProxySocket& operator=(const CBlockingProxySocket&) = delete;

    void OnSend(int error) override;
    void OnProxyFailed(int operation) override;
    void OnProxyListening(uint32_t address, uint16_t port) override;

    // True when the tunnel to the target (or, with proxy type 0, the direct connection) is up
    // within the time-out, which bounds the whole wait. The socket is then Detach()ed and
    // handed to its new owner. A quit message ends the wait and is posted again.
    bool ConnectAndWait(const char* host, UINT port, int proxyType, const char* proxyHost,
                        UINT proxyPort, const char* user, const char* password, int timeoutSeconds,
                        int unused);

private:
    bool Wait(int timeoutSeconds);

    // Set when the negotiation ends either way.
    HANDLE m_hEvent = nullptr;
};
