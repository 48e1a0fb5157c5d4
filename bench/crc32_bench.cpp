#include "core/crc32.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <map>
#include <string>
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

// A new object per packet, as the packet sender and checker make one.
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

// The console report, keeping each benchmark's time per iteration for the ratios.
class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* label, const std::string& core, const std::string& zlib) const
    {
        const auto a = m_times.find(core);
        const auto b = m_times.find(zlib);
        if (a != m_times.end() && b != m_times.end() && b->second > 0)
            std::printf("core/zlib time ratio (%s): %.2f\n", label, a->second / b->second);
    }

private:
    std::map<std::string, double> m_times;
};
} // namespace

BENCHMARK(Crc32Core);
BENCHMARK(Crc32CoreSharedTable);
BENCHMARK(Crc32Zlib);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("object per packet", "Crc32Core", "Crc32Zlib");
    reporter.PrintRatio("shared table", "Crc32CoreSharedTable", "Crc32Zlib");
    benchmark::Shutdown();
    return 0;
}
