"""The Debian package as a user gets it. Subcommands:

  make --cpack CPACK --build BUILD --output DEB
      builds the package from the build folder's CPack configuration and copies it to DEB.
  lintian --deb DEB
      fails on any lintian error or warning that the package does not override, and on an
      override that matches nothing.
  unpacked --deb DEB --harness E2E_DIR --pages PAGES_DIR --artefacts DIR
      unpacks the package into a scratch folder and starts the program there.
  minimal-root --deb DEB --harness E2E_DIR --pages PAGES_DIR --artefacts DIR --work DIR
      (as root) makes a minimal Debian system of the host's release from the Debian packages
      in the folder DIR, installs the package there with apt-get --no-install-recommends,
      starts it there, then removes it and checks that it left nothing behind.

The program is started the way its desktop entry says (its Exec, in its Path) on a private X
desktop with a window manager: the main window must show, and "Hilfe" then "Info" must open the
information window with its page and picture.
"""

import argparse
import configparser
import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

PACKAGE_PREFIX = "/usr"
PAGES_FOLDER = PACKAGE_PREFIX + "/share/varnholt"
ICON_SIZES = (48, 128, 256)
METAINFO = "usr/share/metainfo/invalid.varnholt.Varnholt.metainfo.xml"
DESKTOP_ENTRY = "usr/share/applications/varnholt.desktop"
SKIPPED = 77  # the exit status CTest takes for a skipped test


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print(f"ok: {message}", flush=True)


def run(*command, cwd=None, env=None):
    result = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def png_size(path):
    with open(path, "rb") as png:
        header = png.read(24)
    if header[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", header[16:24])


def shipped_pages(pages_dir):
    """The files of the checkout's pages folder that the package must carry, relative to it."""
    files = set()
    for folder, dirs, names in os.walk(pages_dir):
        dirs[:] = [d for d in dirs if d != "tools"]
        for name in names:
            if name not in ("CMakeLists.txt", ".gitattributes"):
                files.add(os.path.relpath(os.path.join(folder, name), pages_dir))
    return files


def desktop_entry(path):
    parser = configparser.RawConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


def make_package(cpack, build, output):
    with tempfile.TemporaryDirectory(prefix="varnholt-cpack-") as scratch:
        run(cpack, "-G", "DEB", "-B", scratch, "--config", os.path.join(build, "CPackConfig.cmake"),
            cwd=build)
        debs = glob.glob(os.path.join(scratch, "*.deb"))
        check(len(debs) == 1, f"cpack made one package: {[os.path.basename(d) for d in debs]}")
        shutil.copyfile(debs[0], output)
    package, depends = run("dpkg-deb", "-f", output, "Package", "Depends").splitlines()[:2]
    check(package == "Package: varnholt", f"package name ({package})")
    check("libqt6widgets6" in depends, f"Qt found by dpkg-shlibdeps ({depends})")
    # Found at run time only, so dpkg-shlibdeps cannot see them.
    for runtime in ("qt6-image-formats-plugins", "qt6-qpa-plugins", "qt6-translations-l10n"):
        check(runtime in depends, f"the package depends on {runtime}")


def lintian(deb):
    # This judges the tags itself: lintian's exit status only tells whether it could run.
    result = subprocess.run(
        ["lintian", "--fail-on", "none", "--display-info", "--show-overrides", deb],
        capture_output=True, text=True)
    print(result.stdout + result.stderr, flush=True)
    check(result.returncode == 0, "lintian ran")
    tags = [line for line in result.stdout.splitlines() if line[:3] in ("E: ", "W: ", "I: ")]
    failing = [t for t in tags if t.startswith(("E: ", "W: "))]
    check(not failing, f"no lintian error or warning that is not overridden {failing}")
    unused = [t for t in tags if "unused-override" in t or "mismatched-override" in t]
    check(not unused, f"every lintian override matches {unused}")


def check_files(root, pages_dir):
    program = os.path.join(root, "usr/bin/varnholt")
    check(os.access(program, os.X_OK), "program in bin/")
    installed = shipped_pages(os.path.join(root, PAGES_FOLDER.lstrip("/")))
    missing = sorted(shipped_pages(pages_dir) - installed)
    check(not missing and "info.html" in installed, f"every page and picture installed {missing}")
    for size in ICON_SIZES:
        icon = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/varnholt.png")
        check(os.path.isfile(icon) and png_size(icon) == (size, size), f"hicolor icon {size} px")
    run("appstreamcli", "validate", "--no-net", os.path.join(root, METAINFO))
    print("ok: AppStream metadata valid", flush=True)
    run("desktop-file-validate", os.path.join(root, DESKTOP_ENTRY))
    print("ok: desktop entry valid", flush=True)


def railing_pixels(shot, area):
    """Whether the area shows the steel and the blue dimension lines of the railing picture
    at the top of info.html, in the amounts the picture holds them."""
    import desktop
    steel = shot.count(*area, desktop.near((70, 74, 80), 6))
    dimension = shot.count(*area, desktop.near((30, 80, 170), 12))
    return steel > 8000 and dimension > 150


def start_as_desktop_entry(root, harness, artefacts, chroot=False):
    """Starts the program of the tree at root as its desktop entry says: from the host's
    view of the tree, or (chroot) as a program of that system."""
    sys.path.insert(0, harness)
    import desktop  # the end-to-end tests' private X desktop

    entry = desktop_entry(os.path.join(root, DESKTOP_ENTRY))
    check(entry.get("Path") == PAGES_FOLDER, f"desktop entry runs in {entry.get('Path')}")
    command = entry.get("Exec", "").split()
    check(command == ["varnholt"], f"desktop entry starts {command}")
    if chroot:
        program, working_dir, start_root = "/usr/bin/" + command[0], entry["Path"], root
    else:
        program = os.path.join(root, "usr/bin", command[0])
        working_dir = os.path.join(root, entry["Path"].lstrip("/"))
        start_root = None

    with desktop.Desktop(artefacts) as desk:
        process, _ = desk.start(program, cwd=working_dir, root=start_root)
        main = desk.wait_for_window(process.pid, "Varnholt", timeout=30)
        print("ok: main window \"Varnholt\" shows", flush=True)
        time.sleep(3.5)  # the greeting banner goes after its third second
        desk.save_screenshot("main-window")
        desk.open_help_info(main)
        info = desktop.poll(lambda: desk.windows(process.pid, "Info"), 15)
        check(info, "\"Hilfe\" → \"Info\" opens a window \"Info\"")
        area = info[0].geometry()
        shot = desktop.poll(lambda: (lambda s: s if railing_pixels(s, area) else None)(
            desk.screenshot()), 10, 0.2)
        desk.save_screenshot("info-window")
        check(shot is not None, "the page shows its railing picture")
        check(process.poll() is None, "the program is still running")


def unpacked(args):
    with tempfile.TemporaryDirectory(prefix="varnholt-package-") as scratch:
        root = os.path.join(scratch, "root")
        run("dpkg-deb", "-x", args.deb, root)
        check_files(root, args.pages)
        start_as_desktop_entry(root, args.harness, args.artefacts)


def mounts_below(folder):
    """Mount points at or below folder: a tree with any must not be deleted."""
    folder = os.path.realpath(folder)
    with open("/proc/self/mountinfo") as mountinfo:
        points = [line.split()[4] for line in mountinfo]
    return [p for p in points if p == folder or p.startswith(folder + "/")]


def remove_tree(folder):
    if not os.path.lexists(folder):
        return
    mounted = mounts_below(folder)
    if mounted:
        fail(f"{folder} still has file systems mounted in it; unmount them first: {mounted}")
    shutil.rmtree(folder)


# The administrator's tools live in sbin, which a caller's PATH may lack.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"


def system_tool(name):
    path = shutil.which(name, path=SYSTEM_PATH)
    if path is None:
        fail(f"{name} is missing; scripts/packages.sh lists the packages")
    return path


def host_suite():
    with open("/etc/os-release") as release:
        for line in release:
            key, _, value = line.strip().partition("=")
            if key == "VERSION_CODENAME":
                return value.strip('"')
    fail("no VERSION_CODENAME in /etc/os-release")


# Paths in the minimal system where a name with "varnholt" in it after the removal is no
# leftover: the package managers' own records and logs, and /tmp with the package file and the
# program's private home.
REMOVAL_IGNORES = ("/tmp", "/var/lib/dpkg", "/var/lib/apt", "/var/cache/apt", "/var/log")


def leftovers(root):
    """Paths in the tree at root, as seen inside it, whose names contain "varnholt"."""
    found = []
    for folder, dirs, names in os.walk(root):
        relative = os.path.relpath(folder, root)
        inside = "" if relative == "." else "/" + relative
        dirs[:] = [d for d in dirs if not any(
            f"{inside}/{d}" == ignored or f"{inside}/{d}".startswith(ignored + "/")
            for ignored in REMOVAL_IGNORES)]
        found += [f"{inside}/{name}" for name in dirs + names if "varnholt" in name.lower()]
    return sorted(found)


def minimal_root(args):
    if os.geteuid() != 0:
        print("SKIPPED: making a minimal Debian system to install into needs root", flush=True)
        sys.exit(SKIPPED)
    work = os.path.realpath(args.work)
    root = os.path.join(work, "root")
    os.makedirs(args.artefacts, exist_ok=True)
    remove_tree(work)  # what an interrupted earlier run left
    os.makedirs(work)
    try:
        suite = host_suite()
        # In a mount namespace of its own, whatever debootstrap mounts inside the tree goes
        # away with it, even if it is killed.
        with open(os.path.join(args.artefacts, "debootstrap.log"), "w") as log:
            result = subprocess.run(
                [system_tool("unshare"), "--mount", "--propagation", "private",
                 system_tool("debootstrap"), "--variant=minbase", suite, root],
                env=dict(os.environ, PATH=SYSTEM_PATH), stdout=log, stderr=subprocess.STDOUT)
        check(result.returncode == 0,
              f"debootstrap made a minimal {suite} system (log: {log.name})")

        env = {"PATH": SYSTEM_PATH, "LANG": "C.UTF-8", "DEBIAN_FRONTEND": "noninteractive"}
        chroot = system_tool("chroot")

        def inside(*command):
            return run(chroot, root, *command, env=env)

        def package_status():
            """dpkg's state of the package; dpkg forgets a package removed without a trace."""
            result = subprocess.run(
                [chroot, root, "dpkg-query", "-W", "-f", "${db:Status-Status}", "varnholt"],
                env=env, capture_output=True, text=True)
            return result.stdout if result.returncode == 0 else "not-installed"

        shutil.copyfile(args.deb, os.path.join(root, "tmp/varnholt.deb"))
        inside("apt-get", "update", "-q")
        inside("apt-get", "install", "-y", "-q", "--no-install-recommends", "/tmp/varnholt.deb")
        check(package_status() == "installed",
              "apt-get installed the package with its dependencies")
        check_files(root, args.pages)
        start_as_desktop_entry(root, args.harness, args.artefacts, chroot=True)

        listed = inside("dpkg-query", "-L", "varnholt").splitlines()
        inside("apt-get", "remove", "-y", "-q", "varnholt")
        status = package_status()
        check(status == "not-installed", f"apt-get removed the package completely ({status})")
        kept = [p for p in listed if os.path.isfile(root + p) or os.path.islink(root + p)]
        check(not kept, f"the removal took every file of the package {kept}")
        left = leftovers(root)
        check(not left, f"nothing named after the program is left {left}")
    finally:
        remove_tree(work)


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    make = commands.add_parser("make")
    make.add_argument("--cpack", required=True)
    make.add_argument("--build", required=True)
    make.add_argument("--output", required=True)
    commands.add_parser("lintian").add_argument("--deb", required=True)
    for name in ("unpacked", "minimal-root"):
        command = commands.add_parser(name)
        command.add_argument("--deb", required=True)
        command.add_argument("--harness", required=True)
        command.add_argument("--pages", required=True)
        command.add_argument("--artefacts", required=True)
        if name == "minimal-root":
            command.add_argument("--work", required=True)
    args = parser.parse_args()
    if args.command == "make":
        make_package(args.cpack, args.build, args.output)
    elif args.command == "lintian":
        lintian(args.deb)
    elif args.command == "unpacked":
        unpacked(args)
    else:
        minimal_root(args)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
