/*
 * Supplies the defaults behind TableServices: one shared steady millisecond clock, a seed for the
 * engine and hexadecimal ids drawn from it.
 */
#include "rules/table_env.h"

#include <chrono>

namespace
{
class CSteadyTableClock : public CTableClock
{
public:
    uint32_t GetTick() const override
    {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // Keeps the low 32 bits, so the tick wraps about every 49.7 days; differences of ticks
        // must be taken unsigned.
        return static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
    }
};
} // namespace

const CTableClock& GetSteadyTableClock()
{
    static const CSteadyTableClock clock;
    return clock;
}

uint32_t MakeTableSeed(const TableServices& services)
{
    if (services.seeded)
        return services.seed;
    std::random_device device;
    return device();
}

std::string MakeHexId(CTableRandom& random)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 30; ++i)
        id += kDigits[random() % 16];
    return id;
}
