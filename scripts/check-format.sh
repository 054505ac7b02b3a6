#!/usr/bin/env bash
# Checks that every C++ file of the checkout (*.cpp and *.h anywhere outside build/ and .git/) is
# formatted as .clang-format says: names the files it checks and those that are not formatted,
# and fails if there are any. scripts/test.sh runs it first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
mapfile -t files < <(find . \( -path ./build -o -path ./.git \) -prune -o -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | LC_ALL=C sort)
echo "$(clang-format --version): checking ${#files[@]} C++ files (*.cpp and *.h outside build/" \
    "and .git/):"
printf '  %s\n' "${files[@]}"
unformatted=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
    echo "Not formatted as .clang-format says (clang-format -i <file> formats one):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "All ${#files[@]} are formatted as .clang-format says."
