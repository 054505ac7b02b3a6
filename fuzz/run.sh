#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, each on a working copy of its seed corpus in
# fuzz/corpus/<target>/, and fails when any target reports a finding (crash, failed check,
# timeout, leak or memory limit).
# Usage: fuzz/run.sh BUILD_DIR [TARGET...]
# VARNHOLT_FUZZ_SECONDS sets the time per target (default 60).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: fuzz/run.sh BUILD_DIR [TARGET...]}" && pwd)
shift
seconds=${VARNHOLT_FUZZ_SECONDS:-60}
if [ $# -eq 0 ]; then
    set -- $(cd "$here/corpus" && ls)
fi

# Options per target: the longest input, the time one input may take and the memory limit.
# A picture header may claim a size that makes Qt's readers allocate up to their limit of
# 256 MB, and AddressSanitizer gives freed memory back only after a while.
options_for() {
    case "$1" in
    page_decoder) echo "-max_len=65536 -timeout=3" ;;
    job_reading) echo "-max_len=4096 -timeout=3" ;;
    picture_loader) echo "-max_len=65536 -timeout=20 -rss_limit_mb=4096" ;;
    *) echo "-max_len=512 -timeout=10" ;;
    esac
}

export ASAN_OPTIONS="quarantine_size_mb=64:allocator_release_to_os_interval_ms=500"
export LSAN_OPTIONS="suppressions=$here/../tests/lsan.supp:print_suppressions=0"
status=0
for name in "$@"; do
    work="$build/fuzz-work/$name"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/findings"
    cp -r "$here/corpus/$name/." "$work/corpus/"
    # shellcheck disable=SC2046
    if "$build/fuzz/$name" $(options_for "$name") -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" \
        >"$work/log" 2>&1; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$')
        echo "$name: no findings in ${seconds} s (${runs:-?} inputs run)"
    else
        echo "$name: FINDING (log: $work/log)"
        ls "$work/findings"
        tail -n 60 "$work/log"
        status=1
    fi
done
exit $status
