// A console reporter that also keeps each benchmark's time per iteration, so a
// benchmark program can print its measurement as a ratio of the baseline run beside it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tol::bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // With repetitions, a benchmark's median stands for it: one slow repetition on a
    // machine doing other work then moves no ratio.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_medians[r.run_name.str()] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                m_times[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // Time of one iteration in the run's time unit; 0 when the benchmark did not run.
    double Time(const std::string& name) const {
        if (auto median = m_medians.find(name); median != m_medians.end()) return median->second;
        auto it = m_times.find(name);
        return it == m_times.end() ? 0.0 : it->second;
    }
    // measured / baseline, 0 when either is missing.
    double Ratio(const std::string& measured, const std::string& baseline) const {
        const double m = Time(measured);
        const double b = Time(baseline);
        return m > 0 && b > 0 ? m / b : 0.0;
    }

private:
    std::map<std::string, double> m_times;
    std::map<std::string, double> m_medians;
};

// Runs the benchmarks the command line asks for through the reporter; false on an
// argument the library does not know.
inline bool RunBenchmarks(int& argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    return true;
}

}  // namespace tol::bench
