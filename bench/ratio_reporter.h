#pragma once
// The console report, keeping each benchmark's time per iteration (the median when it runs
// repeated) so that a benchmark can be printed as a ratio to its anchor from the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class CRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 &&
                m_medians.count(run.run_name.str()) == 0)
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            {
                m_medians[run.run_name.str()] = true;
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Time of a benchmark in nanoseconds, or a negative value when it did not run.
    double Time(const std::string& name) const
    {
        const auto found = m_times.find(name);
        return found == m_times.end() ? -1 : found->second;
    }

    // How many times faster than its anchor (the anchor's time over this one's).
    void PrintSpeed(const std::string& name, const std::string& anchor) const
    {
        const double a = Time(name);
        const double b = Time(anchor);
        if (a > 0 && b > 0)
            std::printf("%-34s %6.2f x %s\n", name.c_str(), b / a, anchor.c_str());
    }

    void PrintTime(const std::string& name, double goalNs) const
    {
        const double a = Time(name);
        if (a > 0)
            std::printf("%-34s %8.0f ns (goal under %.0f ns)\n", name.c_str(), a, goalNs);
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, bool> m_medians;
};
