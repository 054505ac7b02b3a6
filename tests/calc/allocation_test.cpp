// A result is worked out without touching the heap. This program replaces the global operator new
// with one that counts, so it runs on its own, apart from the other calculation tests.
#include "calc/barspacing.h"
#include "tests/support/rowname.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>

namespace {
long allocations = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace varnholt {
namespace {

struct Row {
    const char* name;
    std::string s, a, g, decimal, thousands;
    std::string line;
};

class ResultWithoutAllocation : public ::testing::TestWithParam<Row> {};

TEST_P(ResultWithoutAllocation, CountsNoAllocation) {
    const Row& row = GetParam();
    const long before = allocations;
    bool isResult = false;
    bool sameLine = false;
    {
        const TBarSpacingOutcome outcome =
            CalculateBarSpacing(row.s, row.a, row.g, row.decimal, row.thousands);
        isResult = outcome.Kind == TBarSpacingKind::boResult;
        sameLine = outcome.ResultLine == row.line;
    }
    const long made = allocations - before;
    EXPECT_TRUE(isResult);
    EXPECT_TRUE(sameLine);
    EXPECT_EQ(made, 0);
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// The text led by fill up to the longest text the whole-number reading takes.
std::string Padded(char fill, const std::string& text) {
    return std::string(255 - text.size(), fill) + text;
}

const Row kRows[] = {
    {"worked example", "12", "120", "1000", ".", ",", "7 Stäbe mit einen Abstand von 114.5mm"},
    {"German separators", "12", "120", "1000", ",", ".", "7 Stäbe mit einen Abstand von 114,5mm"},
    {"two-byte separators", "12", "120", "1000", "\u066b", "\u066c",
     "7 Stäbe mit einen Abstand von 114\u066b5mm"},
    {"negative gap", "600", "120", "1000", ".", ",", "2 Stäbe mit einen Abstand von -66.7mm"},
    {"G padded to the longest text", "12", "120", Padded(' ', "1000"), ",", ".",
     "7 Stäbe mit einen Abstand von 114,5mm"},
    {"all three padded", Padded('\t', "012"), Padded(' ', "120"), Padded(' ', "1000"), ",", ".",
     "7 Stäbe mit einen Abstand von 114,5mm"},
    {"leading zeros to the longest text", Padded('0', "12"), Padded('0', "120"),
     Padded('0', "1000"), ",", ".", "7 Stäbe mit einen Abstand von 114,5mm"},
    {"base prefixes", "$C", "x78", "1000", ".", ",", "7 Stäbe mit einen Abstand von 114.5mm"},
    {"negative dimensions", "-2147483648", "-1", "2147483647", ".", ",",
     "-2147483646 Stäbe mit einen Abstand von 2147483648.0mm"},
    {"extreme dimensions", "-2147483648", "2147483646", "2147483647", ".", ",",
     "2 Stäbe mit einen Abstand von 2147483647.7mm"},
};

INSTANTIATE_TEST_SUITE_P(Rows, ResultWithoutAllocation, ::testing::ValuesIn(kRows),
                         [](const auto& row) { return RowName(row.param.name); });

// The counter itself: a string too long for its own buffer is counted.
TEST(AllocationCounter, CountsAnAllocation) {
    const long before = allocations;
    const std::string text(100, 'x');
    EXPECT_GE(allocations - before, 1) << text;
}

} // namespace
} // namespace varnholt
