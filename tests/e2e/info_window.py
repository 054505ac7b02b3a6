"""End-to-end tests of the information window: the real program on a private X desktop with a
window manager, its "Hilfe" menu worked with clicks and keys, judged by the pixels on screen.

Usage: info_window.py --program PATH --artefacts DIR SCENARIO
Uses the desktop of tests/e2e (on PYTHONPATH). Each scenario starts its own desktop, in a
working directory of its own with the page files it needs.
"""

import os
import shutil
import struct
import sys
import tempfile
import zlib

from desktop import (GUARD_SECONDS, check, describe_signal, exit_code, log, near, poll,
                     run_scenario, scenario_arguments)

MAIN_TITLE = "Varnholt"
INFO_TITLE = "Info"
PANEL = (8, 8, 568, 410)  # the HTML view in the information window's client area
PICTURE_COLOUR = (0, 170, 80)
PICTURE_SIZE = (200, 100)
TEXT_COLOUR = (0, 0, 0)
# The greeting banner over the top of the main window's client area, below its menu bar.
BANNER = (8, 1, 464, 256)
BANNER_LILAC = (199, 139, 212)
MAIN_CLIENT_HEIGHT = 436


def write_png(path, width, height, rgb):
    """A one-colour PNG, written without any imaging tool."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    row = b"\x00" + bytes(rgb) * width
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(row * height)))
        out.write(chunk(b"IEND", b""))


def write_ico(path, width, height, rgb):
    """A one-colour icon file of 32-bit pixels, a format Qt reads through a plugin."""
    mask_row = (width + 31) // 32 * 4
    pixels = bytes((rgb[2], rgb[1], rgb[0], 255)) * (width * height) + b"\x00" * (mask_row * height)
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, 1, 1))
        out.write(struct.pack("<BBBBHHII", width, height, 0, 0, 1, 32, len(header) + len(pixels),
                              22))
        out.write(header + pixels)


def make_pages(picture):
    """A working directory whose info.html shows a picture by a backslash path into "infos"."""
    folder = tempfile.mkdtemp(prefix="varnholt-info-e2e-")
    os.mkdir(os.path.join(folder, "infos"))
    write_png(os.path.join(folder, "infos", "bild.png"), *PICTURE_SIZE, PICTURE_COLOUR)
    write_ico(os.path.join(folder, "infos", "bild.ico"), *PICTURE_SIZE, PICTURE_COLOUR)
    with open(os.path.join(folder, "info.html"), "w", encoding="latin-1") as page:
        page.write("<html><body><p>Über Varnholt</p>"
                   f"<p><img src=\"infos\\{picture}\" width={PICTURE_SIZE[0]} height={PICTURE_SIZE[1]}>"
                   "</p></body></html>")
    return folder


def panel_count(desktop, info, colour, tolerance):
    x, y, _, _ = info.geometry()
    left, top, width, height = PANEL
    return desktop.screenshot().count(x + left, y + top, width, height, near(colour, tolerance))


def start(desktop, program, pages):
    process, _ = desktop.start(program, cwd=pages)
    main = desktop.wait_for_window(process.pid, MAIN_TITLE)
    # The greeting banner covers the top of the window, the menu bar aside: wait until it has
    # gone, however long a busy machine takes to paint it and take it down.
    x, y, _, height = main.geometry()
    left, top, width, banner_height = BANNER
    top += y + height - MAIN_CLIENT_HEIGHT
    left += x

    def banner_lilac():
        return desktop.screenshot().fraction(left, top, width, banner_height,
                                             near(BANNER_LILAC, 4), step=4)
    seen = poll(lambda: banner_lilac() > 0.8, GUARD_SECONDS)
    gone = seen and poll(lambda: banner_lilac() < 0.05, GUARD_SECONDS)
    check(bool(gone), "the greeting banner came and went before the menu is used")
    return process, main


def end_orderly(desktop, process, main):
    desktop.run("wmctrl", "-i", "-c", str(main.id))
    code = exit_code(process, 15)
    check(code == 0, f"closed, the program ended with exit code 0 ({describe_signal(code)})")


def scenario_picture(desktop, program, pages):
    """"Hilfe" → "Info" opens info.html from the working directory with its picture."""
    process, main = start(desktop, program, pages)
    desktop.open_help_info(main)
    info = desktop.wait_for_window(process.pid, INFO_TITLE, GUARD_SECONDS)
    x, y, width, height = info.geometry()
    log(f"information window client area at {x},{y}, {width} x {height}")
    check((width, height) == (590, 498), f"the window's inner size is 590 x 498 ({width} x {height})")
    expected = PICTURE_SIZE[0] * PICTURE_SIZE[1]
    seen = poll(lambda: panel_count(desktop, info, PICTURE_COLOUR, 6) >= expected * 0.95, GUARD_SECONDS)
    desktop.save_screenshot("info-page")
    check(seen, "the page shows its picture in the view, at full size")
    check(not [w for w in desktop.windows(process.pid, MAIN_TITLE) if w.id != main.id],
          "no error box opened")
    end_orderly(desktop, process, main)


def scenario_missing_picture(desktop, program, pages):
    """A picture that cannot be opened is reported in the error box once the window paints;
    the page stays shown, the picture's box left empty, and "OK" goes on."""
    process, main = start(desktop, program, pages)
    desktop.open_help_info(main)
    info = desktop.wait_for_window(process.pid, INFO_TITLE, GUARD_SECONDS)
    box = desktop.wait_for_window(process.pid, MAIN_TITLE, other_than=[main])
    desktop.save_screenshot("error-box")
    check(True, "the error box opened")
    check(poll(lambda: panel_count(desktop, info, TEXT_COLOUR, 60) > 20, GUARD_SECONDS),
          "the page is painted while the box is open")
    x, y, _, _ = info.geometry()
    left, top, width, height = PANEL
    # The top of the view, which holds the text and the picture's box, above the error box.
    coloured = desktop.screenshot().count(x + left, y + top, width, 40 + PICTURE_SIZE[1] + 20,
                                          lambda rgb: max(rgb) - min(rgb) > 60)
    check(coloured == 0, f"nothing is drawn for the missing picture ({coloured} coloured pixels)")
    desktop.wait_active(box)
    desktop.key("Return")
    check(poll(lambda: box.id not in {w.id for w in desktop.windows(process.pid, MAIN_TITLE)}, GUARD_SECONDS),
          "OK closes the error box")
    # A later event the window must handle, after any report still queued: Ctrl+A in the view
    # selects the page, which shows in the selection's colour.
    desktop.click(x + left + width // 2, y + top + height - 40)
    desktop.key("ctrl+a")
    check(poll(lambda: desktop.screenshot().count(x + left, y + top, width, height,
                                                  lambda rgb: max(rgb) - min(rgb) > 60) > 50,
               GUARD_SECONDS),
          "the window goes on answering: Ctrl+A selects the page")
    check(process.poll() is None and info.id in {w.id for w in desktop.windows(process.pid, INFO_TITLE)},
          "the program goes on, the information window stays open")
    check(not [w for w in desktop.windows(process.pid, MAIN_TITLE) if w.id != main.id],
          "the failure is not reported again")
    end_orderly(desktop, process, main)


def scenario_heavy_page(desktop, program, pages):
    """A page of 100,000 nested div elements (1.1 MB), which once kept the program from showing
    any window for minutes and from answering its close box: the window shows the page, and
    the program closes as usual."""
    with open(os.path.join(pages, "info.html"), "w", encoding="latin-1") as page:
        page.write("<html><body>" + "<div>" * 100000 + "Über Varnholt" + "</div>" * 100000 +
                   "</body></html>")
    process, main = start(desktop, program, pages)
    desktop.open_help_info(main)
    info = desktop.wait_for_window(process.pid, INFO_TITLE)
    check(poll(lambda: panel_count(desktop, info, TEXT_COLOUR, 60) > 20, GUARD_SECONDS),
          "the information window shows the page")
    desktop.save_screenshot("heavy-page")
    end_orderly(desktop, process, main)


def write_unreadable_png(path):
    """A file that starts as a PNG and goes on with a chunk of no valid type."""
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + struct.pack(">I", 13) + b"IH\x00R" + b"\x00" * 17)


def scenario_unreadable_pictures(desktop, program, pages):
    """The first page of a fresh program, 700 elements naming two pictures that cannot be
    read: the first failure's box opens over the information window, then the second's."""
    for name in ("kaputt1.png", "kaputt2.png"):
        write_unreadable_png(os.path.join(pages, "infos", name))
    with open(os.path.join(pages, "info.html"), "w", encoding="latin-1") as page:
        page.write("<html><body><p>Über Varnholt</p>\n")
        for i in range(700):
            page.write(f'<img src="infos\\kaputt{i % 2 + 1}.png">\n')
        page.write("</body></html>\n")
    process, main = start(desktop, program, pages)
    desktop.open_help_info(main)
    info = desktop.wait_for_window(process.pid, INFO_TITLE, GUARD_SECONDS)
    for answered in range(2):
        box = desktop.wait_for_window(process.pid, MAIN_TITLE, GUARD_SECONDS, other_than=[main])
        desktop.save_screenshot(f"error-box-{answered + 1}")
        check(True, f"error box {answered + 1} of 2 opened")
        desktop.wait_active(box)
        desktop.key("Return")
        check(poll(lambda: box.id not in {w.id for w in desktop.windows(process.pid, MAIN_TITLE)},
                   GUARD_SECONDS), "OK closes the error box")
    check(poll(lambda: panel_count(desktop, info, TEXT_COLOUR, 60) > 20, GUARD_SECONDS),
          "the information window shows the page")
    end_orderly(desktop, process, main)


SCENARIOS = {
    "picture": (scenario_picture, "bild.png"),
    # The program starts without its picture plugins; the page's own loads when it is shown.
    "picture-plugin": (scenario_picture, "bild.ico"),
    "missing-picture": (scenario_missing_picture, "fehlt.png"),
    "heavy-page": (scenario_heavy_page, "bild.png"),
    "unreadable-pictures": (scenario_unreadable_pictures, "bild.png"),
}


def main():
    args = scenario_arguments(__doc__.splitlines()[0], SCENARIOS)
    scenario, picture = SCENARIOS[args.scenario]
    pages = make_pages(picture)
    try:
        return run_scenario(args.artefacts, scenario, args.program, pages)
    finally:
        shutil.rmtree(pages, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
