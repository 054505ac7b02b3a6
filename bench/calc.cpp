// Times the whole calculation against its goal: any field texts of up to 255 bytes in under 1 µs,
// longer texts in time linear in their length. And the whole calculation against the same
// calculation with the pass-by-pass search in place of the closed form (the same reading, checks
// and result line on both sides), on the worked examples and the longest search of 32-bit inputs.
#include "calc/barspacing.h"
#include "calc/numberreading.h"
#include "calc/texts.h"
#include "tests/support/literalsearch.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using varnholt::calc::TBarSpacingKind;
using varnholt::calc::TBarSpacingOutcome;

// Field texts as they reach the calculation, typed or pasted.
struct Texts {
    std::string name;
    std::string s, a, g;
    std::string decimal = ",", thousands = ".";
    bool longSearch = false; // about 1.07e9 passes: the pass-by-pass calculation runs once
};

Texts Dimensions(const char* name, std::int32_t s, std::int32_t a, std::int32_t g) {
    return {name, std::to_string(s), std::to_string(a), std::to_string(g)};
}

// The worked examples and the longest search of 32-bit inputs.
std::vector<Texts> SearchInputs() {
    std::vector<Texts> inputs = {
        Dimensions("S12_A120_G1000", 12, 120, 1000),
        Dimensions("S0_A120_G1000", 0, 120, 1000),
        Dimensions("S10_A120_G300", 10, 120, 300),
        Dimensions("S12_A120_G121", 12, 120, 121),
        Dimensions("S0_A120_G1200", 0, 120, 1200),
        Dimensions("S0_A125_G3001", 0, 125, 3001),
        Dimensions("S20_A150_G1000", 20, 150, 1000),
        Dimensions("S500_A120_G1000", 500, 120, 1000),
        Dimensions("S600_A120_G1000", 600, 120, 1000),
        Dimensions("S1_A1_G2147483647", 1, 1, 2147483647),
    };
    inputs.back().longSearch = true;
    return inputs;
}

std::string Padded(char fill, const std::string& text) {
    return std::string(varnholt::calc::kLongestWholeNumberText - text.size(), fill) + text;
}

// Texts of every kind the fields can hold: short, as long as the reading takes, and longer.
std::vector<Texts> TextInputs() {
    std::vector<Texts> texts = SearchInputs();
    texts.push_back({"English_separators", "12", "120", "1000", ".", ","});
    texts.push_back({"G_padded_255", "12", "120", Padded(' ', "1000")});
    texts.push_back(
        {"all_padded_255", Padded('\t', "12"), Padded(' ', "120"), Padded(' ', "1000")});
    texts.push_back({"all_zeros_255", Padded('0', "12"), Padded('0', "120"), Padded('0', "1000")});
    texts.push_back({"blanks_then_zeros_255", Padded(' ', std::string(120, '0') + "12"),
                     Padded(' ', std::string(120, '0') + "120"),
                     Padded(' ', std::string(120, '0') + "1000")});
    texts.push_back({"G_invalid_float", "12", "120", "$3E8"});
    texts.push_back({"field_empty", "", "120", "1000"});
    texts.push_back({"G_too_long_256", "12", "120", std::string(252, ' ') + "1000"});
    texts.push_back({"G_pasted_4KB", "12", "120", std::string(4 * 1024, ' ') + "1000"});
    texts.push_back({"A_pasted_32KB", "12", std::string(32 * 1024, '7'), "1000"});
    texts.push_back({"G_pasted_1MB", "12", "120", std::string(1 << 20, ' ') + "1000"});
    return texts;
}

// CalculateBarSpacing's steps for texts that give a result, with the pass-by-pass search: the
// baseline that does the same work apart from the search. Any other texts give the default
// outcome, which the check after the timing catches.
TBarSpacingOutcome PassByPassCalculation(const Texts& t) {
    namespace calc = varnholt::calc;
    TBarSpacingOutcome outcome;
    if (t.s.empty() || t.a.empty() || t.g.empty()) {
        return outcome;
    }
    const auto a = calc::ReadWholeNumber(t.a);
    const auto g = calc::ReadWholeNumber(t.g);
    if (!a || !g || *a >= *g || !calc::ReadDecimalNumber(t.g, t.decimal, t.thousands)) {
        return outcome;
    }
    const auto s = calc::ReadWholeNumber(t.s);
    if (!s || *a == 0) {
        return outcome;
    }
    outcome.GTextRewritten = true;
    outcome.GText = calc::FormatWholeNumber(*g);
    const varnholt::testsupport::LiteralSearchResult found =
        varnholt::testsupport::LiteralSearch(*s, *a, *g, std::numeric_limits<std::uint64_t>::max());
    if (found.result.kind != calc::BarSearchResult::Kind::Found) {
        return outcome;
    }
    const calc::BarSearchResult& r = found.result;
    outcome.Kind = TBarSpacingKind::boResult;
    outcome.BarCount = r.barCount;
    outcome.Gap = static_cast<double>(r.gapNumerator) / static_cast<double>(r.gapDenominator);
    outcome.ResultLine = calc::FormatWholeNumber(r.barCount);
    outcome.ResultLine += varnholt::calc::texts::kResultMiddle;
    outcome.ResultLine += calc::FormatTenths(r.gapNumerator, r.gapDenominator, t.decimal);
    outcome.ResultLine += varnholt::calc::texts::kResultEnd;
    outcome.ResultColour =
        r.gapNumerator > 120 * r.gapDenominator ? varnholt::calc::clRed : varnholt::calc::clGreen;
    return outcome;
}

bool SameResult(const TBarSpacingOutcome& x, const TBarSpacingOutcome& y) {
    return x.Kind == TBarSpacingKind::boResult && y.Kind == TBarSpacingKind::boResult &&
           x.GText == y.GText && x.BarCount == y.BarCount && x.Gap == y.Gap &&
           x.ResultLine == y.ResultLine && x.ResultColour == y.ResultColour;
}

void Calculate(benchmark::State& state, const Texts& t) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            varnholt::calc::CalculateBarSpacing(t.s, t.a, t.g, t.decimal, t.thousands));
    }
}

// Checks after the timing that both sides gave the same result.
void CalculatePassByPass(benchmark::State& state, const Texts& t) {
    TBarSpacingOutcome outcome;
    for (auto _ : state) {
        outcome = PassByPassCalculation(t);
        benchmark::DoNotOptimize(outcome);
    }
    if (!SameResult(outcome,
                    varnholt::calc::CalculateBarSpacing(t.s, t.a, t.g, t.decimal, t.thousands))) {
        state.SkipWithError("the two calculations disagree");
    }
}

// Keeps the CPU time per iteration of every run that gave one, by benchmark name, next to the
// usual table.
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
    const std::vector<Texts> searches = SearchInputs();
    for (const Texts& t : texts) {
        benchmark::RegisterBenchmark(("Calculate/" + t.name).c_str(), Calculate, t);
    }
    for (const Texts& t : searches) {
        auto* passByPass = benchmark::RegisterBenchmark(("CalculatePassByPass/" + t.name).c_str(),
                                                        CalculatePassByPass, t);
        if (t.longSearch) {
            passByPass->Iterations(1)->Unit(benchmark::kMillisecond);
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
    // Every figure below needs both sides of every input.
    std::vector<std::string> missing;
    for (const Texts& t : texts) {
        if (ns.count("Calculate/" + t.name) == 0) {
            missing.push_back("Calculate/" + t.name);
        }
    }
    for (const Texts& t : searches) {
        if (ns.count("CalculatePassByPass/" + t.name) == 0) {
            missing.push_back("CalculatePassByPass/" + t.name);
        }
    }
    if (!missing.empty()) {
        std::fprintf(stderr,
                     "bench_calc: not measured (a filter leaves them out, or they failed):");
        for (const std::string& name : missing) {
            std::fprintf(stderr, " %s", name.c_str());
        }
        std::fprintf(stderr, "\n");
        return 1;
    }
    const auto time = [&ns](const std::string& name) {
        return ns.at(name);
    };

    std::printf("\nThe whole calculation, and how many times longer it takes with the "
                "pass-by-pass search\n");
    std::printf("%-20s %14s %16s %12s\n", "input", "closed form", "pass by pass", "ratio");
    for (const Texts& t : searches) {
        const double closed = time("Calculate/" + t.name);
        const double passByPass = time("CalculatePassByPass/" + t.name);
        std::printf("%-20s %11.1f ns %13.1f ns %11.3gx\n", t.name.c_str(), closed, passByPass,
                    passByPass / closed);
    }

    // Texts up to the longest the reading takes are read; longer ones are refused, and their
    // failure message quotes them whole.
    std::printf("\nCPU time per call of the whole calculation, on field texts\n");
    double worst = 0.0;
    std::string worstName;
    std::map<std::string, double> perKiBOf;
    for (const Texts& t : texts) {
        const double calculation = time("Calculate/" + t.name);
        const std::size_t bytes = t.s.size() + t.a.size() + t.g.size();
        const std::size_t longest = std::max({t.s.size(), t.a.size(), t.g.size()});
        if (longest > varnholt::calc::kLongestWholeNumberText) {
            const double perKiB = calculation / (static_cast<double>(bytes) / 1024.0);
            std::printf("%-22s %10.1f ns  (%zu bytes, %.1f ns per KiB)\n", t.name.c_str(),
                        calculation, bytes, perKiB);
            perKiBOf[t.name] = perKiB;
        } else {
            std::printf("%-22s %10.1f ns  (%zu bytes)\n", t.name.c_str(), calculation, bytes);
            if (calculation > worst) {
                worst = calculation;
                worstName = t.name;
            }
        }
    }
    std::printf("\nGoal: field texts of up to %zu bytes in under 1 µs; longer texts in time "
                "linear in their length.\n",
                varnholt::calc::kLongestWholeNumberText);
    std::printf("up to %zu bytes: slowest %s, %.1f ns, ratio to 1 µs %.2f (goal < 1)\n",
                varnholt::calc::kLongestWholeNumberText, worstName.c_str(), worst, worst / 1000.0);
    // The same text, 256 times as long: the ratio of their times per byte.
    std::printf("longer texts: G pasted, 1 MiB against 4 KiB: time per byte ratio %.2f (about 1 "
                "when linear; 256 if it grew with the square)\n",
                perKiBOf["G_pasted_1MB"] / perKiBOf["G_pasted_4KB"]);
    return 0;
}
