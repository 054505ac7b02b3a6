"""End-to-end test of jobs saved and opened: the real program on a private X desktop, worked
with keys as a person would. A job entered in the workshop sheet is saved through Qt's file
dialog with Strg+S, the program ends, and started again with the file's relative name it shows
the sheet with the same figures; changed, the sheet asks before it closes.

Usage: jobs.py --program PATH --artefacts DIR SCENARIO
"""

import os
import sys

from desktop import GUARD_SECONDS, check, log, poll, run_scenario, scenario_arguments
from main_window import (TITLE, WINDOW_TIMEOUT, MainWindow, end_orderly, open_sheet_of_a_result,
                         wait_greeting_gone)

SHEET = "Anrissmaße"
JOB = "tor.varnholt"
NAMED_SHEET = f"{SHEET} – {JOB}"


def copied_sheet(desktop, marker):
    """Kopieren (Alt+K), and the clipboard once it holds the sheet."""
    desktop.set_clipboard("")
    desktop.key("alt+k")
    return poll(lambda: (lambda text: text if text and marker in text else None)(
        desktop.clipboard()), GUARD_SECONDS)


def start_with(desktop, program, arguments=(), cwd=None):
    process, started = desktop.start(program, cwd=cwd, arguments=arguments)
    window = desktop.wait_for_window(process.pid, TITLE, WINDOW_TIMEOUT)
    return process, started, MainWindow(desktop, window)


def enter_and_save(desktop, program, folder):
    """A stair job entered and saved as folder/JOB; what the sheet copied."""
    process, started, main = start_with(desktop, program)
    wait_greeting_gone(desktop, main, started)
    sheet = open_sheet_of_a_result(desktop, process, main)
    desktop.key("alt+n", "alt+e")
    desktop.type("170")
    desktop.key("alt+u")
    desktop.type("290")
    desktop.key("alt+g")
    desktop.type("Treppe Hof")
    copied = copied_sheet(desktop, "Treppe Hof")
    check(copied is not None and "Neigungswinkel" in copied, "the stair sheet is copied")

    # Strg+S on a job of no file asks for its name in Qt's own file dialog, in German.
    desktop.key("ctrl+s")
    dialog = desktop.wait_for_window(process.pid, "Auftrag speichern unter", GUARD_SECONDS)
    desktop.wait_active(dialog)
    desktop.save_screenshot("save-dialog")
    # The dialog starts in the home folder (there is no documents folder here), never in the
    # program's working folder; a plain name without the suffix is typed, in ASCII, so that
    # neither the dialog's completion nor the keyboard mapping can get in the way.
    desktop.key("ctrl+a")
    desktop.type("tor")
    desktop.key("Return")
    path = os.path.join(folder, JOB)
    check(poll(lambda: os.path.isfile(path), GUARD_SECONDS), f"saved as {path} (suffix added)")
    named = poll(lambda: desktop.windows(process.pid, NAMED_SHEET), GUARD_SECONDS)
    check(named, f"the sheet's title names the file: {NAMED_SHEET!r}")
    desktop.wait_active(named[0])
    desktop.key("Escape")
    check(poll(lambda: not desktop.windows(process.pid, NAMED_SHEET), GUARD_SECONDS),
          "a saved job's sheet closes without a question")
    end_orderly(desktop, main, process)
    return copied, path


def scenario_save_and_reopen(desktop, program):
    folder = desktop.home
    copied, path = enter_and_save(desktop, program, folder)
    with open(path, "rb") as job:
        saved = job.read()

    # Typed in the folder of the job, by its relative name, through the installed command,
    # which starts the program in the pages' folder and says where it was called from.
    desktop.env["VARNHOLT_START_FOLDER"] = folder
    process, _, main = start_with(desktop, program, arguments=[JOB], cwd="/")
    del desktop.env["VARNHOLT_START_FOLDER"]
    sheet = poll(lambda: desktop.windows(process.pid, NAMED_SHEET), WINDOW_TIMEOUT)
    check(sheet, "started with the job, the program shows its sheet")
    desktop.wait_active(sheet[0])
    desktop.save_screenshot("reopened")
    again = copied_sheet(desktop, "Treppe Hof")
    check(again == copied, "the reopened sheet shows the same figures, copied the same")

    # Changed, the sheet asks before it closes: Abbrechen stays, Verwerfen closes.
    desktop.key("alt+u")
    desktop.type("5")
    desktop.key("Escape")
    box = poll(lambda: [w for w in desktop.windows(process.pid, TITLE) if w.id != main.window.id],
               GUARD_SECONDS)
    check(box, "closing the changed sheet asks „Änderungen am Auftrag … speichern?“")
    desktop.wait_active(box[0])
    desktop.save_screenshot("unsaved-question")
    desktop.key("Escape")
    check(poll(lambda: not [w for w in desktop.windows(process.pid, "Varnholt")
                            if w.id != main.window.id], GUARD_SECONDS),
          "Abbrechen (Esc) closes the question")
    # Changed, the title carries the mark of unsaved changes.
    check(desktop.windows(process.pid, NAMED_SHEET + r"\*"), "and the sheet stays open, marked")
    desktop.wait_active(sheet[0])
    desktop.key("Escape")
    box = poll(lambda: [w for w in desktop.windows(process.pid, "Varnholt")
                        if w.id != main.window.id], GUARD_SECONDS)
    check(box, "asked again")
    desktop.wait_active(box[0])
    desktop.key("alt+v")
    check(poll(lambda: not desktop.windows(process.pid, NAMED_SHEET + r"\*?"), GUARD_SECONDS),
          "Verwerfen closes the sheet")
    with open(path, "rb") as job:
        check(job.read() == saved, "and the job's file is as it was saved")
    log(f"main window {main.window.id} goes on")
    end_orderly(desktop, main, process)


SCENARIOS = {"save-and-reopen": scenario_save_and_reopen}


def main():
    args = scenario_arguments(__doc__.splitlines()[0], SCENARIOS)
    return run_scenario(args.artefacts, SCENARIOS[args.scenario], args.program)


if __name__ == "__main__":
    sys.exit(main())
