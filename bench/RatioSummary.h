#pragma once

// The console table of a benchmark run, followed by the goals of the run as figures of that
// same run: "X ÷ Y = r (goal ≤ g)". With repetitions the median stands for a benchmark,
// otherwise its one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

class RatioSummary : public benchmark::ConsoleReporter {
public:
    // What a line compares: the real (wall) time, the CPU time, or a counter by name.
    struct Measure {
        std::string benchmark;  // name and arguments, as "BM_Load/2"
        std::string counter;    // empty: the time
        bool cpuTime = false;
    };
    struct Ratio {
        std::string label;  // "X ÷ Y"
        Measure numerator;
        Measure denominator;
        double goal;
    };
    struct Figure {
        std::string label;
        Measure measure;
        std::string unit;
        double goal;
        double scale = 1;  // from the measure to the unit
    };

    void addRatio(Ratio ratio) { ratios_.push_back(std::move(ratio)); }
    void addFigure(Figure figure) { figures_.push_back(std::move(figure)); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
            // By name and arguments, without the iteration and repetition settings.
            const std::string args = run.run_name.args;
            Values& values = values_[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
            values.real = run.GetAdjustedRealTime();
            values.cpu = run.GetAdjustedCPUTime();
            for (const auto& [name, counter] : run.counters) values.counters[name] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\nGoals (figures of this run):\n");
        for (const Ratio& ratio : ratios_) {
            double a = 0;
            double b = 0;
            if (value(ratio.numerator, a) && value(ratio.denominator, b) && b > 0)
                std::printf("  %s = %.2f (goal \u2264 %g)\n", ratio.label.c_str(), a / b, ratio.goal);
        }
        for (const Figure& figure : figures_) {
            double v = 0;
            if (value(figure.measure, v))
                std::printf("  %s = %.2f %s (goal \u2264 %g %s)\n", figure.label.c_str(), v * figure.scale,
                            figure.unit.c_str(), figure.goal, figure.unit.c_str());
        }
    }

private:
    struct Values {
        double real = 0;
        double cpu = 0;
        std::map<std::string, double> counters;
    };

    bool value(const Measure& measure, double& out) const
    {
        const auto found = values_.find(measure.benchmark);
        if (found == values_.end()) return false;
        if (measure.counter.empty()) {
            out = measure.cpuTime ? found->second.cpu : found->second.real;
            return true;
        }
        const auto counter = found->second.counters.find(measure.counter);
        if (counter == found->second.counters.end()) return false;
        out = counter->second;
        return true;
    }

    std::vector<Ratio> ratios_;
    std::vector<Figure> figures_;
    std::map<std::string, Values> values_;
};
