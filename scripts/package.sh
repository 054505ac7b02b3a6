#!/usr/bin/env bash
# Makes the Debian package in build/package/ (preset "package") and shows what lintian says.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
ensure_packages $package_packages

cd "$top"
rm -f build/package/*.deb
cmake --workflow --preset package
lintian --display-info build/package/*.deb
echo "Package: $(ls "$top"/build/package/*.deb)"
