#!/usr/bin/env bash
# Makes the Debian source package and the binary packages with dpkg-buildpackage, from a copy of
# this checkout's files in OUTPUT_DIR (default build/package), and shows what lintian says about
# each; with --source, the source package only. DEB_BUILD_OPTIONS is honoured (nocheck, noopt,
# nostrip, parallel=N); without parallel=N the build runs CMAKE_BUILD_PARALLEL_LEVEL jobs, or one
# per processor.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
ensure_packages $package_packages

what=(-us -uc)
if [ "${1:-}" = --source ]; then
    what+=(-S)
    shift
fi
# What the packages' files and folders are created with must not depend on the caller's umask.
umask 022
out=$(realpath -m "${1:-$top/build/package}")
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
upstream=${version%-*}
epoch=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Timestamp)
name=varnholt-$upstream
rm -rf "$out"
mkdir -p "$out/$name"

# The files git tracks or would track, as they are in the working tree; without git, or outside
# a git checkout (an unpacked release), everything but git's own folder and what .gitignore
# names.
if git -C "$top" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$top" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null --no-recursion -T - -cf -) | tar -xf - -C "$out/$name"
else
    tar -C "$top" --exclude=./.git --exclude='./build*' --exclude='./wt-*' --exclude='*.user' \
        --exclude=compile_commands.json --exclude=__pycache__ --exclude=Testing -cf - . |
        tar -xf - -C "$out/$name"
fi
# The working tree's modes follow the umask of whoever checked it out; the packages' do not.
chmod -R u+rwX,go+rX,go-w "$out/$name"

# The upstream tarball is the same tree without debian/, with fixed names, order and times, so
# that the same sources always give the same tarball.
tar -C "$out" --exclude="$name/debian" --sort=name --mtime="@$epoch" --owner=0 --group=0 \
    --numeric-owner --format=gnu -cf - "$name" | xz -6 -T1 > "$out/varnholt_$upstream.orig.tar.xz"

case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) ;;
    *) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ;;
esac
(cd "$out/$name" && dpkg-buildpackage "${what[@]}")

changes=$(ls "$out"/varnholt_"${version}"_*.changes)
lintian --display-info "$changes"
echo "Source package: $(ls "$out"/varnholt_"$version".dsc)"
[ "${what[*]}" = "-us -uc -S" ] || echo "Package: $(ls "$out"/varnholt_"${version}"_*.deb)"
