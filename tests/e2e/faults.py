"""Faults that need a real display: the real program on a private X desktop with a window
manager, where the error boxes are windows of their own that the window manager stacks and
focuses, worked with the keys a person would press.

Usage: faults.py --program PATH --artefacts DIR SCENARIO
Uses the desktop of tests/e2e (on PYTHONPATH). Each scenario starts its own desktop, in a
working directory of its own with the page files it needs.
"""

import os
import shutil
import sys
import tempfile

from desktop import (GUARD_SECONDS, check, describe_signal, exit_code, log, poll,
                     run_scenario, scenario_arguments)
from main_window import MainWindow, has_focus, wait_greeting_gone

MAIN_TITLE = "Varnholt"
INFO_TITLE = "Info"
# The offscreen fault test takes 1,000; on a real desktop the window manager and xdotool's
# window search slow down with every window, so a tenth of them shows the same here.
MISSING_PICTURES = 100


def error_boxes(desktop, pid, main):
    """The error boxes: windows titled like the main window that are not it."""
    return [w for w in desktop.windows(pid, MAIN_TITLE) if w.id != main.id]


def scenario_missing_pictures(desktop, program, pages):
    """A page naming many missing pictures: the boxes come while others are still open; a
    person answers every one with Return, then the program goes on and can be closed."""
    process, started = desktop.start(program, cwd=pages)
    main = desktop.wait_for_window(process.pid, MAIN_TITLE, timeout=GUARD_SECONDS)
    wait_greeting_gone(desktop, MainWindow(desktop, main), started)
    desktop.open_help_info(main)
    info = desktop.wait_for_window(process.pid, INFO_TITLE, timeout=GUARD_SECONDS)
    check(poll(lambda: error_boxes(desktop, process.pid, main), 30), "an error box opened")
    desktop.save_screenshot("first-boxes")

    # Return answers the box that has the focus; the next press waits until that box has gone,
    # so that none falls through to the information window after the last one.
    presses = 0
    most_open = 0
    while True:
        open_boxes = poll(lambda: error_boxes(desktop, process.pid, main), 2)
        if not open_boxes:
            break
        most_open = max(most_open, len(open_boxes))
        check(presses < 3 * MISSING_PICTURES, "the boxes come to an end")
        desktop.run("xdotool", "key", "Return")
        presses += 1
        answered = open_boxes[0].id
        poll(lambda: answered not in {w.id for w in error_boxes(desktop, process.pid, main)}, 2,
             interval=0.01)
    log(f"{presses} presses of Return, at most {most_open} boxes open at once")
    check(presses >= MISSING_PICTURES, f"a box for each missing picture ({presses} presses)")
    check(most_open == 1, f"one box at a time ({most_open} at most)")
    # The program is back at its windows once the focus is on one of them, not on a box.
    check(poll(lambda: has_focus(desktop, [main, info]), GUARD_SECONDS),
          "the focus is back in the program's windows")
    check(not error_boxes(desktop, process.pid, main), "no box is left open")
    check(process.poll() is None, "the program is still running")
    check(info.id in {w.id for w in desktop.windows(process.pid, INFO_TITLE)},
          "the information window still shows the page")
    desktop.save_screenshot("after-boxes")

    desktop.run("wmctrl", "-i", "-c", str(main.id))
    code = exit_code(process, 30)
    check(code == 0, f"closed, the program ended with exit code 0 ({describe_signal(code)})")


def make_missing_pictures_pages():
    folder = tempfile.mkdtemp(prefix="varnholt-faults-e2e-")
    os.mkdir(os.path.join(folder, "infos"))
    with open(os.path.join(folder, "info.html"), "w", encoding="latin-1") as page:
        page.write("<html><body><p>Bilder, die es nicht gibt</p>\n")
        for i in range(MISSING_PICTURES):
            page.write(f'<img src="fehlt/bild{i:03d}.png">\n')
        page.write("</body></html>\n")
    return folder


SCENARIOS = {
    "missing-pictures": (scenario_missing_pictures, make_missing_pictures_pages),
}


def main():
    args = scenario_arguments(__doc__.splitlines()[0], SCENARIOS)
    scenario, make_pages = SCENARIOS[args.scenario]
    pages = make_pages()
    try:
        return run_scenario(args.artefacts, scenario, args.program, pages)
    finally:
        shutil.rmtree(pages, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
