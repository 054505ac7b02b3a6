#!/usr/bin/env bash
# Builds Varnholt and starts it from the pages folder of this checkout.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
ensure_packages $run_packages

cmake -S "$top" -B "$top/build" -G Ninja -DBUILD_TESTING=OFF -DVARNHOLT_BENCH=OFF >/dev/null
cmake --build "$top/build" --target varnholt
cd "$top/pages"
exec "$top/build/app/varnholt"
