#!/usr/bin/env bash
# Builds Varnholt twice (plain, and with address and undefined-behaviour sanitizers)
# and runs every test in both builds; then builds the fuzz targets with clang and runs each
# for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
ensure_packages $test_packages

jobs=$(nproc)
export CTEST_OUTPUT_ON_FAILURE=1
status=0

run_build() { # name, cmake options...
    local dir="$top/$1"; shift
    cmake -S "$top" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    (cd "$dir" && ctest -j "$jobs" --timeout 600 | tee ctest.log) || status=1
}

run_build build
run_build build-asan -DVARNHOLT_SANITIZE=ON -DVARNHOLT_BENCH=OFF

# Fuzz targets: a clang build of only what they need, each run for VARNHOLT_FUZZ_SECONDS.
cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVARNHOLT_FUZZ=ON \
    -DBUILD_TESTING=OFF -DVARNHOLT_BENCH=OFF >/dev/null
cmake --build "$top/build-fuzz" -j "$jobs" --target varnholt_fuzzers
"$top/fuzz/run.sh" "$top/build-fuzz" | tee "$top/build-fuzz/fuzz.log" || status=1

echo
echo "== Summary =="
for b in build build-asan; do
    echo "$b: $(grep -E 'tests passed' "$top/$b/ctest.log" || echo 'no summary')"
done
echo "build-fuzz: $(grep -c 'no findings' "$top/build-fuzz/fuzz.log") targets without findings, $(grep -c FINDING "$top/build-fuzz/fuzz.log") with"
tail -n 1 "$top/build-asan/ctest.log" >/dev/null
exit $status
