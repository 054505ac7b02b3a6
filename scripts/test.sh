#!/usr/bin/env bash
# Checks that every C++ file is formatted as .clang-format says (scripts/check-format.sh); builds
# Varnholt twice from the presets in CMakePresets.json (build/test: optimised, and build/asan:
# with address and undefined-behaviour sanitizers) and runs every test in both; then builds the
# fuzz targets with clang (build/fuzz) and runs each for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
ensure_packages $test_packages
ensure_packages "$(clang_runtime_package)"

# CMAKE_BUILD_PARALLEL_LEVEL limits the jobs, as it does for CMake; taskset limits nproc too.
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
# The end-to-end tests judge what a display shows over seconds; too many at once on a busy
# machine would only test the machine.
test_jobs=$((jobs < 4 ? jobs : 4))
export CTEST_OUTPUT_ON_FAILURE=1
status=0

run_build() { # preset: configure, build and test in build/<preset>
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$jobs"
    (cd "$top" && ctest --preset "$1" -j "$test_jobs" | tee "$top/build/$1/ctest.log") || status=1
}

cd "$top"
mkdir -p "$top/build"
format=passed
"$top/scripts/check-format.sh" 2>&1 | tee "$top/build/format.log" || { format=failed; status=1; }

# An optimised build with warnings as errors, so that a warning only -O3 shows cannot come back.
run_build test
run_build asan

# Fuzz targets: a clang build of only what they need, each run for VARNHOLT_FUZZ_SECONDS.
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs"
"$top/fuzz/run.sh" "$top/build/fuzz" | tee "$top/build/fuzz/fuzz.log" || status=1

echo
echo "== Summary =="
passed=0
failed=0
echo "formatting: $format (build/format.log)"
if [ "$format" = passed ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
for b in test asan; do
    line=$(grep -E 'tests failed out of' "$top/build/$b/ctest.log" || echo 'no summary')
    echo "build/$b: $line"
    if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=$((failed + BASH_REMATCH[1]))
        passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
done
fuzz_clean=$(grep -c 'no findings' "$top/build/fuzz/fuzz.log" || true)
fuzz_found=$(grep -c FINDING "$top/build/fuzz/fuzz.log" || true)
echo "build/fuzz: $fuzz_clean targets without findings, $fuzz_found with"
echo "Total: $((passed + fuzz_clean)) passed, $((failed + fuzz_found)) failed"
exit $status
