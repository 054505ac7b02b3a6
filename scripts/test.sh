#!/usr/bin/env bash
# Builds Varnholt twice (plain, and with address and undefined-behaviour sanitizers)
# and runs every test in both builds; then builds the fuzz targets with clang and runs each
# for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
ensure_packages $test_packages

jobs=$(nproc)
# The end-to-end tests judge what a display shows over seconds; too many at once on a busy
# machine would only test the machine.
test_jobs=$((jobs < 4 ? jobs : 4))
export CTEST_OUTPUT_ON_FAILURE=1
status=0

run_build() { # name, cmake options...
    local dir="$top/$1"; shift
    cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    (cd "$dir" && ctest -j "$test_jobs" --timeout 900 | tee ctest.log) || status=1
}

# The start command shares build/ and turns tests off there, so say what this build needs.
run_build build -DBUILD_TESTING=ON -DVARNHOLT_BENCH=ON
run_build build-asan -DBUILD_TESTING=ON -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=OFF

# Fuzz targets: a clang build of only what they need, each run for VARNHOLT_FUZZ_SECONDS.
cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVARNHOLT_FUZZ=ON \
    -DBUILD_TESTING=OFF -DVARNHOLT_BENCH=OFF >/dev/null
cmake --build "$top/build-fuzz" -j "$jobs" --target varnholt_fuzzers
"$top/fuzz/run.sh" "$top/build-fuzz" | tee "$top/build-fuzz/fuzz.log" || status=1

echo
echo "== Summary =="
passed=0
failed=0
for b in build build-asan; do
    line=$(grep -E 'tests failed out of' "$top/$b/ctest.log" || echo 'no summary')
    echo "$b: $line"
    if [[ $line =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
        failed=$((failed + BASH_REMATCH[1]))
        passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
    fi
done
fuzz_clean=$(grep -c 'no findings' "$top/build-fuzz/fuzz.log" || true)
fuzz_found=$(grep -c FINDING "$top/build-fuzz/fuzz.log" || true)
echo "build-fuzz: $fuzz_clean targets without findings, $fuzz_found with"
echo "Total: $((passed + fuzz_clean)) passed, $((failed + fuzz_found)) failed"
exit $status
