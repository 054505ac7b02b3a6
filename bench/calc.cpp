// Times the whole calculation on field texts of every kind the fields can hold, against its goal
// of 0.2 µs a call; and the closed-form search against the pass-by-pass search it replaces, both
// the exact one of the tests and a plain 64-bit loop, on the worked examples and the longest
// search of 32-bit inputs.
#include "calc/barsearch.h"
#include "calc/barspacing.h"
#include "calc/numberreading.h"
#include "tests/support/literalsearch.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

struct Input {
    const char* name;
    std::int32_t s, a, g;
    bool longSearch = false; // about 1.07e9 passes: the pass-by-pass search runs once
};

const Input kInputs[] = {
    {"S12_A120_G1000", 12, 120, 1000},   {"S0_A120_G1000", 0, 120, 1000},
    {"S10_A120_G300", 10, 120, 300},     {"S12_A120_G121", 12, 120, 121},
    {"S0_A120_G1200", 0, 120, 1200},     {"S0_A125_G3001", 0, 125, 3001},
    {"S20_A150_G1000", 20, 150, 1000},   {"S500_A120_G1000", 500, 120, 1000},
    {"S600_A120_G1000", 600, 120, 1000}, {"S1_A1_G2147483647", 1, 1, 2147483647, true},
};

// Field texts as they reach the calculation, typed or pasted.
struct Texts {
    std::string name;
    std::string s, a, g;
    std::string decimal = ",", thousands = ".";
};

std::string Padded(char fill, const std::string& text) {
    return std::string(255 - text.size(), fill) + text;
}

std::vector<Texts> TextInputs() {
    std::vector<Texts> texts;
    for (const Input& input : kInputs) {
        texts.push_back({input.name, std::to_string(input.s), std::to_string(input.a),
                         std::to_string(input.g)});
    }
    texts.push_back({"English_separators", "12", "120", "1000", ".", ","});
    texts.push_back({"G_padded_255", "12", "120", Padded(' ', "1000")});
    texts.push_back({"all_padded_255", Padded('\t', "12"), Padded(' ', "120"), Padded(' ', "1000")});
    texts.push_back({"all_zeros_255", Padded('0', "12"), Padded('0', "120"), Padded('0', "1000")});
    texts.push_back({"G_too_long_256", "12", "120", std::string(252, ' ') + "1000"});
    texts.push_back({"A_pasted_32KB", "12", std::string(32 * 1024, '7'), "1000"});
    texts.push_back({"G_pasted_1MB", "12", "120", std::string(1 << 20, ' ') + "1000"});
    texts.push_back({"G_invalid_float", "12", "120", "$3E8"});
    texts.push_back({"field_empty", "", "120", "1000"});
    return texts;
}

void Calculate(benchmark::State& state, const Texts& t) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(varnholt::CalculateBarSpacing(t.s, t.a, t.g, t.decimal, t.thousands));
    }
}

// The pass-by-pass search as a plain loop: 64-bit count and product, the gap in double.
struct PlainResult {
    std::int64_t barCount;
    double gap;
};

PlainResult PlainSearch(std::int32_t s, std::int32_t a, std::int32_t g) {
    std::int64_t count = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(g) / a));
    std::int64_t tested = count;
    double gap = 0.0, previous = 0.0;
    do {
        tested = count;
        previous = gap;
        gap = static_cast<double>(g - s * count) / static_cast<double>(count + 1);
        --count;
    } while (gap <= a);
    return {tested + 1, previous};
}

void PlainLoop(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlainSearch(input.s, input.a, input.g));
    }
}

void ClosedFormSearch(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(varnholt::calc::SearchBarCount(input.s, input.a, input.g));
    }
}

void LiteralSearch(benchmark::State& state, const Input& input) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(varnholt::calc::reference::LiteralSearch(
            input.s, input.a, input.g, std::numeric_limits<std::uint64_t>::max()));
    }
}

// Keeps the CPU time per iteration of every run, by benchmark name, next to the usual table.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0) {
                nanoseconds[run.run_name.function_name] =
                    run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

} // namespace

int main(int argc, char** argv) {
    const std::vector<Texts> texts = TextInputs();
    for (const Texts& t : texts) {
        benchmark::RegisterBenchmark(("Calculate/" + t.name).c_str(), Calculate, t);
    }
    for (const Input& input : kInputs) {
        const std::string name = input.name;
        benchmark::RegisterBenchmark(("ClosedFormSearch/" + name).c_str(), ClosedFormSearch, input);
        auto* literal =
            benchmark::RegisterBenchmark(("LiteralSearch/" + name).c_str(), LiteralSearch, input);
        auto* plain = benchmark::RegisterBenchmark(("PlainLoop/" + name).c_str(), PlainLoop, input);
        if (input.longSearch) {
            literal->Iterations(1)->Unit(benchmark::kMillisecond);
            plain->Iterations(1)->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& ns = reporter.nanoseconds;
    const auto time = [&ns](const std::string& name) {
        const auto found = ns.find(name);
        return found == ns.end() ? NAN : found->second;
    };

    // Texts up to the longest the reading takes are read; longer ones are refused, and their
    // failure message quotes them whole: one copy, so their goal is time in proportion to length.
    std::printf("\nCPU time per call of the whole calculation, on field texts\n");
    double worst = 0.0, worstPerKiB = 0.0;
    std::string worstName, worstLongName;
    for (const Texts& t : texts) {
        const double calculation = time("Calculate/" + t.name);
        const std::size_t bytes = t.s.size() + t.a.size() + t.g.size();
        std::printf("%-20s %10.1f ns  (%zu bytes)\n", t.name.c_str(), calculation, bytes);
        const std::size_t longest = std::max({t.s.size(), t.a.size(), t.g.size()});
        if (longest > varnholt::calc::kLongestWholeNumberText) {
            const double perKiB = calculation / (static_cast<double>(bytes) / 1024.0);
            if (perKiB > worstPerKiB) {
                worstPerKiB = perKiB;
                worstLongName = t.name;
            }
        } else if (calculation > worst) {
            worst = calculation;
            worstName = t.name;
        }
    }

    std::printf("\nThe search alone, and how many times longer the pass-by-pass searches take\n");
    std::printf("%-20s %12s %14s %14s %10s %10s\n", "input", "closed form", "exact passes",
                "plain 64-bit", "/ exact", "/ plain");
    for (const Input& input : kInputs) {
        const std::string name = input.name;
        const double closed = time("ClosedFormSearch/" + name);
        const double literal = time("LiteralSearch/" + name);
        const double plain = time("PlainLoop/" + name);
        std::printf("%-20s %9.1f ns %11.1f ns %11.1f ns %9.3gx %9.3gx\n", input.name, closed,
                    literal, plain, literal / closed, plain / closed);
    }
    std::printf("texts longer than %zu bytes, refused and quoted whole: at most %.1f ns per KiB "
                "(%s)\n",
                varnholt::calc::kLongestWholeNumberText, worstPerKiB, worstLongName.c_str());
    std::printf("slowest calculation of texts the fields' reading takes (%s): %.1f ns a call, "
                "ratio to the goal of 200 ns %.2f (goal <= 1)\n",
                worstName.c_str(), worst, worst / 200.0);
    return 0;
}
