#!/usr/bin/env bash
# Builds Varnholt and takes the README's screenshots on a private X desktop (Xvfb and openbox):
# the main window with a result, the workshop sheet of that result ("Datei" → "Anrissmaße…"),
# level and as a stair with its cut list, its railing run, and the information window with the
# "Hilfe" → "Info" page.
# They are written to docs/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/packages.sh"
ensure_packages $run_packages xvfb xauth xdotool x11-utils imagemagick openbox python3

cd "$top"
cmake --preset run >/dev/null
cmake --build --preset run
mkdir -p "$top/docs"

/usr/bin/python3 - "$top" <<'EOF'
import os
import sys
import time

top = sys.argv[1]
sys.path.insert(0, os.path.join(top, "tests/e2e"))
from desktop import Desktop, poll
from main_window import CALCULATE, FIELD_G, FIELD_S, MainWindow, open_file_menu


def save_window(desk, window, name):
    """The window with its frame, as the window manager draws it."""
    x, y, width, height = window.geometry()
    left, right, top_edge, bottom = window.frame_extents()
    crop = f"{width + left + right}x{height + top_edge + bottom}+{x - left}+{y - top_edge}"
    path = os.path.join(top, "docs", name)
    desk.run("import", "-silent", "-window", "root", "-crop", crop, "+repage", path)
    print(f"wrote {path}")


with Desktop(os.path.join(top, "build", "run", "screenshots")) as desk:
    # German regional settings, so the result shows its decimal comma as a user here sees it.
    desk.env.update(LANG="de_DE.UTF-8", LC_ALL="de_DE.UTF-8")
    process, _ = desk.start(os.path.join(top, "build/run/app/varnholt"), cwd=os.path.join(top, "pages"))
    window = desk.wait_for_window(process.pid, "Varnholt")
    main = MainWindow(desk, window)
    time.sleep(3.5)  # the greeting banner goes after its third second
    main.replace_field(FIELD_S, "12")
    main.replace_field(FIELD_G, "1000")
    main.click(CALCULATE)
    time.sleep(1)
    save_window(desk, window, "hauptfenster.png")

    open_file_menu(desk, main)
    desk.click(main.left + 40, main.top + 12)  # "Anrissmaße…", the first entry
    # Without the de_DE locale installed, the window title's "ß" may not survive into the
    # window's X name: the title is matched up to it.
    markout = poll(lambda: desk.windows(process.pid, "Anrissma.*"), 10)
    if markout:
        time.sleep(1)
        save_window(desk, markout[0], "anrissmasse.png")
        # The workshop sheet of a stair: rise and going, bars 900 mm high, and a job line.
        desk.key("alt+n", "alt+e")
        desk.type("170")
        desk.key("alt+u")
        desk.type("290")
        desk.key("alt+z", "alt+h")
        desk.type("900")
        desk.key("alt+f")
        desk.type("3")
        desk.key("alt+g")
        desk.type("Treppe Haus 4")
        time.sleep(1)
        save_window(desk, markout[0], "werkstattblatt.png")
        # The whole railing on its own page: three fields of the preset run as a stair with a
        # handrail, and its sketch.
        desk.key("ctrl+Tab", "alt+t", "alt+n", "alt+z")
        time.sleep(1)
        save_window(desk, markout[0], "gelaenderzug.png")
        desk.key("Escape")
        # The entries are no saved job: the question's Verwerfen closes the sheet.
        if poll(lambda: len(desk.windows(process.pid, "Varnholt")) > 1, 10):
            desk.key("alt+v")
        poll(lambda: not desk.windows(process.pid, "Anrissma.*"), 10)
    else:
        print("no mark-out dialog appeared; docs/anrissmasse.png not written")

    desk.open_help_info(window)
    info = poll(lambda: desk.windows(process.pid, "Info"), 10)
    if info:
        time.sleep(1)
        save_window(desk, info[0], "infofenster.png")
    else:
        print("no information window appeared; docs/infofenster.png not written")
    process.terminate()
EOF
