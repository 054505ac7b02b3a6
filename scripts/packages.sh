# The Debian packages each command needs. Sourced by the scripts in this folder.
# make: a plain "cmake -S . -B b" writes Makefiles, and cmake only recommends make.
run_packages="g++ make cmake ninja-build qt6-base-dev qt6-image-formats-plugins
  qt6-translations-l10n"
# The Debian packages (package.sh): dpkg-buildpackage with debhelper, what debian/control names
# for building and for the tests run during the build (build-essential among them: every
# package's build depends on it, and dpkg-checkbuilddeps checks it), and lintian to check the
# result.
package_packages="$run_packages build-essential dpkg-dev debhelper file xz-utils lintian
  libgtest-dev poppler-utils python3 desktop-file-utils appstream"
# debootstrap makes the minimal system the package test installs the package into.
test_packages="$package_packages libbenchmark-dev
  xvfb xauth xdotool x11-utils wmctrl imagemagick openbox jwm
  clang debootstrap"
# The package tests: hardening-check (devscripts) and autopkgtest for the display scenarios.
test_packages="$test_packages devscripts autopkgtest"
# The end-to-end tests are driven from Python; the start-up benchmark reads the screen with Xlib.
test_packages="$test_packages python3 libx11-dev"
# The instruction benchmark counts with callgrind.
test_packages="$test_packages valgrind"
# A field's huge paste goes in and comes back out through the X clipboard.
test_packages="$test_packages xclip"
# A save is failed and killed at each of its system calls; a saved job's MIME type is asked.
test_packages="$test_packages strace shared-mime-info libglib2.0-bin"
# The printed mark-out list is read back from its PDF file.
test_packages="$test_packages poppler-utils"
# Every C++ file is checked against .clang-format.
test_packages="$test_packages clang-format"
# What a screen reader finds: a private session bus (dbus-daemon), the accessibility bus
# (at-spi2-core) read through pyatspi, and the screen reader Orca itself.
test_packages="$test_packages dbus-daemon at-spi2-core python3-pyatspi orca"

# clang_runtime_package: the sanitizer and libFuzzer runtime of the installed clang, whose
# package name carries clang's major version.
clang_runtime_package() {
    echo "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
}

# ensure_packages PKG...: installs what is missing when root, else names the apt-get line and stops.
ensure_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Install them as root (su -, or sudo where set up):" >&2
        echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}
