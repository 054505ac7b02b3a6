#!/usr/bin/env bash
# Builds Varnholt and starts it from the pages folder of this checkout.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
ensure_packages $run_packages

cd "$top"
cmake --preset run >/dev/null
cmake --build --preset run
cd "$top/pages"
exec "$top/build/run/app/varnholt"
