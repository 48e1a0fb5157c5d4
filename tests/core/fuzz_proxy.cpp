// Fuzz entry for the proxy negotiation: the first byte picks the proxy type, the operation and
// the logon, the second the largest piece a read takes; the rest is the proxy's side of the
// exchange, fed in pieces of at most that size and never more than the negotiation wants.
#include "tests/core/fuzz_proxy.h"

#include "core/proxy_negotiation.h"

#include <algorithm>
#include <cstdlib>

namespace
{
FuzzProxyReached g_reached;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

const FuzzProxyReached& GetFuzzProxyReached()
{
    return g_reached;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    ProxyRequest request;
    request.type = static_cast<ProxyType>(1 + data[0] % 4);
    request.operation = (data[0] & 0x10) ? ProxyOperation::Listen : ProxyOperation::Connect;
    request.logon = (data[0] & 0x20) != 0;
    request.user = "player";
    request.password = "secret";
    request.name = (data[0] & 0x40) ? "game.example" : "";
    request.address = request.name.empty() ? 0x0100007Fu : 0;
    request.port = 0x1F90;
    const size_t piece = 1 + data[1] % 64;

    CProxyNegotiation negotiation;
    if (negotiation.Begin(request) != ProxyError::None)
        return 0;
    negotiation.OnConnected();
    negotiation.TakeOutput();
    size_t taken = 2;
    while (taken < size && negotiation.BytesWanted() > 0)
    {
        const size_t wanted = negotiation.BytesWanted();
        const size_t count = std::min({piece, wanted, size - taken});
        negotiation.Feed(data + taken, count);
        taken += count;
        negotiation.TakeOutput();
        // A negotiation that has ended wants nothing more.
        const ProxyState state = negotiation.GetState();
        if (state == ProxyState::Succeeded || state == ProxyState::Failed)
            Require(negotiation.BytesWanted() == 0);
    }
    Require(negotiation.Describe().find("secret") == std::string::npos);
    if (negotiation.GetState() == ProxyState::Succeeded)
        ++g_reached.succeeded;
    if (negotiation.GetState() == ProxyState::Bound)
        ++g_reached.bound;
    if (negotiation.GetState() == ProxyState::Failed)
        ++g_reached.failed;
    if (taken == size && negotiation.BytesWanted() > 0)
        negotiation.OnConnectionLost();
    return 0;
}
