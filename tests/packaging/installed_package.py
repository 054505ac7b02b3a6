"""Builds the Debian package, unpacks it into a scratch root and starts the unpacked program the
way its desktop entry says (its Exec, in its Path) on a private X desktop with a window manager.
The main window must show, and "Hilfe" then "Info" must open the information window, or, while
the program has no information window yet, at least find its page without an error box.

Usage: installed_package.py --cpack CPACK --build BUILD --harness E2E_DIR --pages PAGES_DIR --artefacts DIR
                            [--expect-info-window]
"""

import argparse
import configparser
import glob
import os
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


def fail(message):
    print(f"FAIL: {message}", flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print(f"ok: {message}", flush=True)


def run(*command, cwd=None):
    result = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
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


def build_and_unpack(cpack, build, scratch):
    out = os.path.join(scratch, "package")
    run(cpack, "-G", "DEB", "-B", out, "--config", os.path.join(build, "CPackConfig.cmake"),
        cwd=build)
    debs = glob.glob(os.path.join(out, "*.deb"))
    check(len(debs) == 1, f"cpack made one package: {[os.path.basename(d) for d in debs]}")
    root = os.path.join(scratch, "root")
    run("dpkg-deb", "-x", debs[0], root)
    package, depends = run("dpkg-deb", "-f", debs[0], "Package", "Depends").splitlines()[:2]
    check(package == "Package: varnholt", f"package name ({package})")
    check("libqt6widgets6" in depends, f"Qt found by dpkg-shlibdeps ({depends})")
    # Found at run time only, so dpkg-shlibdeps cannot see them.
    for runtime in ("qt6-image-formats-plugins", "qt6-translations-l10n"):
        check(runtime in depends, f"the package depends on {runtime}")
    return root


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


def start_as_desktop_entry(root, harness, artefacts, expect_info_window):
    sys.path.insert(0, harness)
    import desktop  # the end-to-end tests' private X desktop

    entry = desktop_entry(os.path.join(root, DESKTOP_ENTRY))
    check(entry.get("Path") == PAGES_FOLDER, f"desktop entry runs in {entry.get('Path')}")
    command = entry.get("Exec", "").split()
    check(command == ["varnholt"], f"desktop entry starts {command}")
    program = os.path.join(root, "usr/bin", command[0])
    working_dir = os.path.join(root, entry["Path"].lstrip("/"))

    with desktop.Desktop(artefacts) as desk:
        process, _ = desk.start(program, cwd=working_dir)
        main = desk.wait_for_window(process.pid, "Varnholt", timeout=30)
        print("ok: main window \"Varnholt\" shows", flush=True)
        time.sleep(3.5)  # the greeting banner goes after its third second
        desk.save_screenshot("main-window")
        desk.open_help_info(main)
        if expect_info_window:
            info = desktop.poll(lambda: desk.windows(process.pid, "Info"), 15)
            check(info, "\"Hilfe\" → \"Info\" opens a window \"Info\"")
            area = info[0].geometry()
            shot = desktop.poll(lambda: (lambda s: s if railing_pixels(s, area) else None)(
                desk.screenshot()), 10, 0.2)
            desk.save_screenshot("info-window")
            check(shot is not None, "the page shows its railing picture")
        else:
            time.sleep(2)
            desk.save_screenshot("after-info")
            boxes = desk.windows(process.pid, "Varnholt")
            check(len(boxes) == 1, "\"Hilfe\" → \"Info\" finds its page (no error box)")
        check(process.poll() is None, "the program is still running")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--harness", required=True)
    parser.add_argument("--pages", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--expect-info-window", action="store_true")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="varnholt-package-") as scratch:
        root = build_and_unpack(args.cpack, args.build, scratch)
        check_files(root, args.pages)
        start_as_desktop_entry(root, args.harness, args.artefacts, args.expect_info_window)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()
