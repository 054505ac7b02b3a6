"""End-to-end test of the workshop sheet's railing run: the real program on a private X desktop,
worked with keys as a person would. After a result the sheet opens from "Datei", Ctrl+Tab turns
to "Geländerzug", a three-field run is made a stair with a handrail from the keyboard, copied
to the X clipboard and printed to a PDF file through the print dialog, which is read back.

Usage: railing_run.py --program PATH --artefacts DIR SCENARIO
"""

import subprocess
import sys

from desktop import GUARD_SECONDS, check, log, poll, run_scenario, scenario_arguments
from main_window import (end_orderly, escape_discards, open_sheet_of_a_result, printed_files,
                         start, wait_greeting_gone)

SHEET = "Anrissmaße"


def scenario_stair_run(desktop, program):
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    sheet = open_sheet_of_a_result(desktop, process, main)
    desktop.key("alt+g")
    desktop.type("Treppe Zug 3")

    # The run's page; L 3600, P 60 and X 1300 give three fields. "Treppe" and "Handlauf" are
    # ticked with their access keys; the rise is typed over its default.
    desktop.key("ctrl+Tab", "alt+l", "ctrl+a")
    desktop.type("3600")
    desktop.key("alt+r", "Tab", "ctrl+a")
    desktop.type("170")
    desktop.key("alt+n")
    desktop.key("alt+o")
    copied = poll(lambda: (lambda text: text if text and "Geländerzug" in text and "Handlauf" in text
                           else None)(desktop.clipboard()), GUARD_SECONDS)
    desktop.save_screenshot("run")
    check(copied is not None, "Zug kopieren puts the run on the clipboard")
    for line in ("Auftrag\tTreppe Zug 3", "Felder\t3", "Pfosten\t4", "Stäbe im ganzen Zug\t24",
                 "Neigungswinkel\t30.4°", "\nFeld 3\n", "Handlauf\t1\t4173.0\t4173.0",
                 "\nSchnittplan\n", "optimal"):
        check(line in copied, f"the copied run holds {line!r}")

    desktop.key("alt+u")
    printing = desktop.wait_for_window(process.pid, "Drucken", GUARD_SECONDS)
    desktop.wait_active(printing)
    desktop.key("Return")
    files = poll(lambda: printed_files(desktop) or None, GUARD_SECONDS)
    check(files is not None, "the print dialog prints into a PDF file")
    log(f"printed {files}")
    check(poll(lambda: not desktop.windows(process.pid, "Drucken"), GUARD_SECONDS),
          "the print dialog closes")
    text = poll(lambda: subprocess.run(["pdftotext", files[0], "-"], capture_output=True,
                                       text=True).stdout or None, GUARD_SECONDS)
    check(text is not None, "the PDF file reads back")
    for words in ("Geländerzug", "Treppe Zug 3", "Feld 3", "Sägeliste", "Schnittplan", "4173.0"):
        check(words in text, f"the printed run holds {words!r}")
    desktop.wait_active(sheet)
    escape_discards(desktop, process, main, sheet, SHEET, "Esc, then Verwerfen, closes the sheet")
    end_orderly(desktop, main, process)


SCENARIOS = {"stair-run": scenario_stair_run}


def main():
    args = scenario_arguments(__doc__.splitlines()[0], SCENARIOS)
    return run_scenario(args.artefacts, SCENARIOS[args.scenario], args.program)


if __name__ == "__main__":
    sys.exit(main())
