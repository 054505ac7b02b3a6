"""End-to-end test of the workshop sheet: the real program on a private X desktop, worked with
keys and clicks as a person would. After a result the sheet opens from "Datei", takes a stair
and a cut list from the keyboard, stays open on Return, copies itself to the X clipboard,
prints to a PDF file through the print dialog and, asked about its entries, closes with Esc.

Usage: workshop_sheet.py --program PATH --artefacts DIR SCENARIO
"""

import sys

from desktop import GUARD_SECONDS, check, log, poll, run_scenario, scenario_arguments
from main_window import (TITLE, end_orderly, escape_discards, open_sheet_of_a_result,
                         printed_files, start, wait_greeting_gone)

SHEET = "Anrissmaße"


def scenario_stair(desktop, program):
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    sheet = open_sheet_of_a_result(desktop, process, main)

    # "Neigung" and "Zuschnitt" are ticked with their access keys; each field is reached by
    # its own.
    desktop.key("alt+n", "alt+e")
    desktop.type("170")
    desktop.key("alt+u")
    desktop.type("290")
    desktop.key("alt+z", "alt+h")
    desktop.type("900")
    # The sheet follows the typing: Return has nothing to confirm and leaves it open.
    desktop.key("Return")
    desktop.wait_active(sheet)
    check(desktop.windows(process.pid, SHEET), "Return in a field leaves the sheet open")
    desktop.key("alt+g")
    desktop.type("Treppe 1")
    desktop.key("alt+k")
    copied = poll(lambda: (lambda text: text if text and "1026.4" in text else None)(
        desktop.clipboard()), GUARD_SECONDS)
    desktop.save_screenshot("sheet")
    check(copied is not None, "Kopieren puts the sheet on the clipboard")
    for line in ("Auftrag\tTreppe 1", "Neigungswinkel\t30.4°",
                 "Stablänge an der Kante (mm)\t900.0", "Länge über die Spitzen (mm)\t907.0",
                 "Sägewinkel, beide Enden parallel\t30.4°",
                 "Rest je volle Handelslänge (mm)\t579.1",
                 "Der größte Abstand A gilt waagrecht zwischen den senkrechten Stäben.",
                 "7\t1012.5\t1019.5\t1026.4"):
        check(line in copied, f"the copied sheet holds {line!r}")

    # No printer is set up here: the print dialog offers a PDF file, which Return prints.
    desktop.key("alt+d")
    printing = desktop.wait_for_window(process.pid, "Drucken", GUARD_SECONDS)
    desktop.wait_active(printing)
    desktop.save_screenshot("print-dialog")
    desktop.key("Return")
    files = poll(lambda: printed_files(desktop) or None, GUARD_SECONDS)
    check(files is not None, "the print dialog prints into a PDF file")
    log(f"printed {files}")
    check(poll(lambda: not desktop.windows(process.pid, "Drucken"), GUARD_SECONDS),
          "the print dialog closes")
    escape_discards(desktop, process, main, sheet, SHEET, "Esc, then Verwerfen, closes the sheet")
    check(process.poll() is None and main.window.id in
          {w.id for w in desktop.windows(process.pid, TITLE)}, "the main window goes on")
    end_orderly(desktop, main, process)


SCENARIOS = {"stair": scenario_stair}


def main():
    args = scenario_arguments(__doc__.splitlines()[0], SCENARIOS)
    return run_scenario(args.artefacts, SCENARIOS[args.scenario], args.program)


if __name__ == "__main__":
    sys.exit(main())
