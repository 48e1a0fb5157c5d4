#include "core/crc32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

namespace
{
std::vector<uint8_t> Packet()
{
    std::vector<uint8_t> packet(4000);
    for (size_t i = 0; i < packet.size(); ++i)
        packet[i] = static_cast<uint8_t>(i * 31 + 7);
    return packet;
}

// A table per packet, as the packet sender and checker build it.
void Crc32Core(benchmark::State& state)
{
    const auto packet = Packet();
    for (auto _ : state)
        benchmark::DoNotOptimize(CCrc32().Compute(packet.data(), packet.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.size()));
}

void Crc32CoreSharedTable(benchmark::State& state)
{
    const auto packet = Packet();
    const CCrc32 crc;
    for (auto _ : state)
        benchmark::DoNotOptimize(crc.Compute(packet.data(), packet.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.size()));
}

void Crc32Zlib(benchmark::State& state)
{
    const auto packet = Packet();
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, packet.data(), uInt(packet.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.size()));
}
} // namespace

BENCHMARK(Crc32Core);
BENCHMARK(Crc32CoreSharedTable);
BENCHMARK(Crc32Zlib);
BENCHMARK_MAIN();
