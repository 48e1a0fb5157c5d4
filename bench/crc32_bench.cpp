// CRC-32 of packets of 200 to 4056 bytes against zlib's crc32 on the same bytes, in the fast
// form and the portable form.
#include "bench/ratio_reporter.h"
#include "core/cpu_features.h"
#include "core/crc32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace
{
// The three registrations below pick these by index and the report in main loops over the whole
// array, so a fourth size also needs a further Arg on each benchmark.
const int kSizes[] = {200, 1000, 4056};

std::vector<uint8_t> Packet(size_t n)
{
    std::vector<uint8_t> packet(n);
    // The cast keeps the low eight bits, so the values wrap: index 8 gives 255 and index 9 gives
    // 286 - 256 = 30. The content depends on n alone, so the forms being compared read equal
    // bytes.
    for (size_t i = 0; i < packet.size(); ++i)
        packet[i] = static_cast<uint8_t>(i * 31 + 7);
    return packet;
}

// A new object per packet, as the packet sender and checker make one.
void Crc32Core(benchmark::State& state, bool portable)
{
    // Lives until the function returns, so the chosen form covers the whole timed loop.
    const CPortableCodeScope scope(portable);
    const auto packet = Packet(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(CCrc32().Compute(packet.data(), packet.size()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.size()));
}

void Crc32Fast(benchmark::State& state)
{
    Crc32Core(state, false);
}

void Crc32Portable(benchmark::State& state)
{
    Crc32Core(state, true);
}

void Crc32Zlib(benchmark::State& state)
{
    const auto packet = Packet(size_t(state.range(0)));
    // zlib's running checksum starts from 0, so one call over the packet gives its complete
    // CRC-32.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0, packet.data(), uInt(packet.size())));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(packet.size()));
}
} // namespace

BENCHMARK(Crc32Fast)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);
BENCHMARK(Crc32Portable)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);
BENCHMARK(Crc32Zlib)->Arg(kSizes[0])->Arg(kSizes[1])->Arg(kSizes[2]);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("speed against zlib's crc32 (goal: at least 0.8 x from 200 bytes up)%s\n",
                CpuHasCarrylessMultiply() ? "" : "; no carry-less multiply here");
    // The names must match the library's own, such as Crc32Fast/200. A pair with a member that did
    // not run, for example under a filter, prints no line.
    for (int size : kSizes)
    {
        const std::string s = "/" + std::to_string(size);
        reporter.PrintSpeed("Crc32Fast" + s, "Crc32Zlib" + s);
        reporter.PrintSpeed("Crc32Portable" + s, "Crc32Zlib" + s);
    }
    benchmark::Shutdown();
    return 0;
}
