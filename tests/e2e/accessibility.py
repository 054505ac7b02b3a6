"""End-to-end tests of what a screen reader finds in the program: the real program on a private X
desktop with a D-Bus session and accessibility bus of its own, its accessible tree read through
AT-SPI (pyatspi), and Orca itself started there to hear what it would say.

Usage: accessibility.py --program PATH --artefacts DIR SCENARIO
Each scenario starts its own desktop. Orca runs without a speech server; what it would speak is
in its debug lines (orca.log in DIR), which go to its standard error, line by line, when it has
no debug file (orca --debug-file buffers them until it ends).
"""

import importlib.util
import os
import re
import sys
import time

# pyatspi comes with Debian's own Python (python3-pyatspi); a Python of one's own, as a build may
# find first, lacks it. The scenario then runs under Debian's.
SYSTEM_PYTHON = "/usr/bin/python3"
if importlib.util.find_spec("pyatspi") is None and os.path.exists(SYSTEM_PYTHON) \
        and os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON):
    os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, "-B", os.path.abspath(__file__), *sys.argv[1:]])

from desktop import (GUARD_SECONDS, check, log, poll, run_scenario,  # noqa: E402
                     scenario_arguments)
from main_window import MainWindow, open_sheet_of_a_result  # noqa: E402

MAIN_TITLE = "Varnholt"
INFO_TITLE = "Info"
PAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "pages")

# What a screen reader finds in each window: (role, name, words its description holds).
# The role is AT-SPI's name for it; None where any role will do.
FIELDS = ["Stabstärke S in mm", "Größter Stababstand A in mm", "Innenmaß G in mm"]
MAIN_WINDOW = [
    *(("text", name, []) for name in FIELDS),
    ("label", "Zeichnung eines Geländerfelds",
     ["zehn senkrechten Stäben", "Stabstärke S", "Stababstand A", "Innenmaß G"]),
    (None, "Berechnen", []),
    (None, "Felder löschen", []),
]
# The page view, named after the page that each menu entry opens; words from the page's top, and
# from its pictures' alternative texts, which stand in the text in the pictures' places.
PAGES_SHOWN = {"Info": ("Info", "Varnholt", ["Ein Geländerfeld mit sieben Stäben"]),
               "Zollrohre": ("Zollrohre", "Zollrohre und Rohrgewinde",
                             ["Querschnitt eines Rohrs"]),
               "Wolfrahmelektroden": ("Wolframelektroden", "Wolframelektroden",
                                      ["Wolframelektroden jeder Sorte", "längs angeschliffene"]),
               "Feierarbend": ("Feierabend", "Feierabend", []),
               "Stock in Eisen": ("Stock im Eisen", "Stock im Eisen", ["Der Stock im Eisen: ein"])}

# The workshop sheet of S 12, A 120, G 1000 (7 bars), under C regional settings.
SHEET_TITLE = "Anrissmaße"
SHEET_FIELD = "Pfostenbreite P (mm):"
SHEET = [
    ("text", SHEET_FIELD, []),
    ("table", "Maße in mm von der Innenkante des linken Pfostens", []),
    ("filler", "Skizze", ["Stäbe: 7", "Innenkante des linken Pfostens",
                      "linke Kante von Stab 1 bei 114.5", "linke Kante von Stab 2 bei 241.0"]),
    (None, "Kopieren", []),
    (None, "Drucken…", []),
]

# What Orca says once it listens (under C regional settings).
ORCA_STARTED = "Screen reader on"
# The notice for a field left empty.
FIELDS_EMPTY = "Bitte ALLE Felder aufüllen"
# S 12, A 120 and G 1000 under the desktop's regional settings (C: a decimal point).
RESULT_LINE = "7 Stäbe mit einen Abstand von 114.5mm"


def accessibility(desktop):
    """pyatspi, connected to the desktop's accessibility bus. It finds the bus through the
    process's environment when first used, so the desktop's settings go there first."""
    os.environ.update(desktop.env)
    import pyatspi
    return pyatspi


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def describe(node):
    return f"{node.getRoleName()} {node.name!r}"


class Program:
    """The program on the desktop, as a screen reader finds it."""

    def __init__(self, desktop, program):
        self.desktop = desktop
        self.atspi = accessibility(desktop)
        self.process, _ = desktop.start(program, cwd=PAGES)
        self.main = desktop.wait_for_window(self.process.pid, MAIN_TITLE)
        registry = self.atspi.Registry.getDesktop(0)

        def application():
            for index in range(registry.childCount):
                node = registry.getChildAtIndex(index)
                if node is not None and node.get_process_id() == self.process.pid:
                    return node
            return None
        self.application = poll(application, GUARD_SECONDS)
        if self.application is None:
            raise AssertionError("the program did not appear on the accessibility bus")

    def window(self, title):
        def found():
            for index in range(self.application.childCount):
                node = self.application.getChildAtIndex(index)
                if node is not None and node.name == title:
                    return node
            return None
        window = poll(found, GUARD_SECONDS)
        if window is None:
            raise AssertionError(f"no window '{title}' on the accessibility bus")
        return window

    def menu_entry(self, text):
        """Chooses a menu entry through its accessible action, as a screen reader can."""
        entries = [n for n in walk(self.window(MAIN_TITLE))
                   if n.getRoleName() == "menu item" and n.name == text]
        check(len(entries) == 1, f"one menu entry '{text}'")
        entries[0].queryAction().doAction(0)


def check_window(window, expected):
    """Every (role, name, description words) of expected is there, once."""
    nodes = list(walk(window))
    for role, name, words in expected:
        named = [n for n in nodes if n.name == name]
        # A field's label has the field's name too: the role tells them apart.
        found = [n for n in named if role is None or n.getRoleName() == role]
        check(len(found) == 1, f"one {role or 'control'} named '{name}' "
                               f"(found: {', '.join(map(describe, named)) or 'none'})")
        node = found[0]
        if words:
            missing = [w for w in words if w not in node.description]
            check(not missing, f"the description of '{name}' tells of {', '.join(words)} "
                               f"({node.description!r})")
    return nodes


def labels_of(atspi, node):
    """The nodes a LABELLED_BY relation of node names: Orca reads their text in place of the
    node's own name."""
    labels = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == atspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return labels


class ShowingEvents:
    """The notifications the program shows, as AT-SPI events, in order: what Orca speaks of a
    control that does not have the focus. Made before the program starts, which then asks at
    once which events are listened to; otherwise it hears of the listener only some time later."""

    def __init__(self, atspi):
        from gi.repository import GLib
        self.atspi = atspi
        self.context = GLib.MainContext.default()
        self.names = []
        atspi.Registry.registerEventListener(self._seen, "object:state-changed:showing")

    def _seen(self, event):
        if event.detail1 and event.source.getRoleName() == "notification":
            self.names.append(event.source.name)

    def wait_for(self, count):
        """Waits until count notifications were shown."""
        deadline = time.monotonic() + GUARD_SECONDS
        while len(self.names) < count and time.monotonic() < deadline:
            self.context.iteration(False)
            time.sleep(0.01)
        return len(self.names) >= count


def calculate_by_keys(desktop, main):
    """S 12, A as it stands, G 1000, typed from the first field on, then Tab to "Berechnen" and
    Space, as a person without a mouse does."""
    desktop.wait_active(main)
    desktop.type("12")
    desktop.key("Tab", "Tab")
    desktop.type("1000")
    desktop.key("Tab", "space")


def scenario_main_window(desktop, program):
    """The three fields are named after what they take, the drawing is described, the buttons
    are named as they read, no label speaks over a field's name; and every calculation shows
    its result line as a notification, also a second time with the same result."""
    shown = ShowingEvents(accessibility(desktop))
    app = Program(desktop, program)
    window = app.window(MAIN_TITLE)
    nodes = check_window(window, MAIN_WINDOW)
    for field in (n for n in nodes if n.name in FIELDS):
        labels = labels_of(app.atspi, field)
        check(not labels, f"no label speaks over '{field.name}' "
                          f"({', '.join(map(describe, labels)) or 'none'})")
    lines = [n for n in nodes if n.getRoleName() == "notification"]
    check(len(lines) == 1 and lines[0].name.startswith("Testversion"),
          f"the result line is a notification ({', '.join(map(describe, lines)) or 'none'})")

    calculate_by_keys(desktop, app.main)
    check(shown.wait_for(1), "a calculation shows its result as a notification")
    check(shown.names == [RESULT_LINE], f"the notification reads '{RESULT_LINE}' ({shown.names})")
    desktop.key("space")
    check(shown.wait_for(2), "the same calculation again shows it again")
    check(shown.names == [RESULT_LINE] * 2, f"again it reads '{RESULT_LINE}' ({shown.names})")


def scenario_info_window(desktop, program):
    """The page view is named after the page each menu entry opens, is a document, not a label
    (which Orca would read out whole in place of the name), and gives the page's text."""
    app = Program(desktop, program)
    for entry, (name, top, pictures) in PAGES_SHOWN.items():
        app.menu_entry(entry)
        window = app.window(INFO_TITLE)

        def view():
            views = [n for n in walk(window) if n.name == name and n.getRoleName() != "frame"]
            return views[0] if len(views) == 1 else None
        found = poll(view, GUARD_SECONDS)
        check(found is not None, f"'{entry}' shows a view named '{name}'")
        check(found.getRoleName() == "document frame",
              f"the view is a document ({describe(found)})")
        text = found.queryText()
        opening = text.getText(0, min(text.characterCount, 200))
        check(top in opening, f"the page's text begins with '{top}' ({opening[:40]!r}…)")
        whole = text.getText(0, text.characterCount)
        for words in pictures:
            check(words in whole, f"a picture is told of as '{words}…'")
        check("\ufffc" not in whole, "no picture is left without words")


def scenario_sheet(desktop, program):
    """The workshop sheet: its fields named by their labels, the table by its caption, the
    sketch described in words."""
    app = Program(desktop, program)
    main = MainWindow(desktop, app.main)
    desktop.wait_active(app.main)
    sheet = open_sheet_of_a_result(desktop, app.process, main, SHEET_TITLE)
    window = app.window(SHEET_TITLE)
    check_window(window, SHEET)

    desktop.wait_active(sheet)
    desktop.key("Escape")
    check(poll(lambda: not desktop.windows(app.process.pid, SHEET_TITLE), GUARD_SECONDS),
          "Esc closes the sheet")


class Orca:
    """The screen reader on the desktop, without a speech server: what it would speak shows in
    its debug lines as SPEECH OUTPUT."""

    def __init__(self, desktop):
        self.desktop = desktop
        settings = os.path.join(desktop.env["XDG_DATA_HOME"], "orca")
        os.makedirs(settings, exist_ok=True)
        # Orca's own place for a user's additions: here, its debug lines at the level that
        # holds the speech, on its standard error.
        with open(os.path.join(settings, "orca-customizations.py"), "w") as customizations:
            customizations.write("import orca.debug\n"
                                 "import orca.settings\n"
                                 "orca.debug.debugLevel = orca.debug.LEVEL_INFO\n"
                                 "orca.settings.enableBraille = False\n")
        self.log_path = os.path.join(desktop.artefacts, "orca.log")
        env = dict(desktop.env)
        # No speech server is started: speech-dispatcher's client is pointed at none.
        env.update({"SPEECHD_CMD": "/bin/false",
                    "SPEECHD_ADDRESS": f"unix_socket:{desktop.home}/no-speech-server"})
        desktop.start_helper("orca", "--replace", env=env, log_name="orca.log")

    # A debug line of speech: the text in quotes, then the voice it would be spoken with.
    SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(\{.*\})?$")

    def spoken(self):
        """Every line Orca has spoken so far."""
        with open(self.log_path, encoding="utf-8", errors="replace") as log_file:
            return [m.group(1) for m in map(self.SPEECH.search, log_file) if m]

    def says(self, words, after=0):
        """Waits until Orca speaks a line holding words, beyond the first after lines; returns
        that line's place and text, or None."""
        def heard():
            for place, line in enumerate(self.spoken()[after:], after):
                if words in line:
                    return place, line
            return None
        return poll(heard, GUARD_SECONDS)


def scenario_orca(desktop, program):
    """Orca speaks each field's name as Tab reaches it, the button, the notice of an empty field,
    after every press of "Berechnen" the new result line, the page view's name and, reading the
    page, its picture in words."""
    # Orca first: a program that starts after it asks at once which events Orca listens to.
    # Started the other way round, the program hears of them only some time later, and what
    # happens before is not told.
    orca = Orca(desktop)
    check(orca.says(ORCA_STARTED) is not None, "Orca has started")
    app = Program(desktop, program)
    desktop.wait_active(app.main)
    first = orca.says(FIELDS[0])
    check(first is not None, f"Orca names the focused field: {first and first[1]}")
    desktop.type("12")
    place = first[0]
    # With G left empty, "Berechnen" brings up the notice, which Orca reads from its box; Esc
    # closes it, and G is filled in from there.
    for words, keys in ((FIELDS[1], ["Tab"]), (FIELDS[2], ["Tab"]), ("Berechnen", ["Tab"]),
                        (FIELDS_EMPTY, ["space"]), (FIELDS[2], ["Escape", "shift+Tab"]),
                        ("Berechnen", ["Tab"])):
        desktop.key(*keys)
        heard = orca.says(words, place + 1)
        check(heard is not None, f"{'+'.join(keys)} brings Orca to say '{words}': "
                                 f"{heard and heard[1]}")
        place = heard[0]
        if words == FIELDS[2] and "Escape" in keys:
            desktop.type("1000")
    for press in ("first", "second"):
        desktop.key("space")
        heard = orca.says(RESULT_LINE, place + 1)
        check(heard is not None, f"Orca speaks the result after the {press} press: "
                                 f"{heard and heard[1]}")
        place = heard[0]
    app.menu_entry("Info")
    info = desktop.wait_for_window(app.process.pid, INFO_TITLE)
    desktop.wait_active(info)
    heard = orca.says("Schließen", place + 1)
    check(heard is not None, f"Orca names the information window's button: {heard and heard[1]}")
    desktop.key("Tab")
    heard = orca.says("Info read only document", heard[0] + 1)
    check(heard is not None and "Varnholt" in heard[1],
          f"Tab to the page view, and Orca names it and reads its first line: "
          f"{heard and heard[1]}")
    # Orca's "say all" (the keypad's plus) reads the page, its picture in words.
    desktop.key("KP_Add")
    words = PAGES_SHOWN["Info"][2][0]
    heard = orca.says(words, heard[0] + 1)
    check(heard is not None, f"reading the page, Orca tells of its picture: {heard and heard[1]}")
    log("Orca said: " + " | ".join(orca.spoken()))


SCENARIOS = {
    "main-window": scenario_main_window,
    "info-window": scenario_info_window,
    "sheet": scenario_sheet,
    "orca": scenario_orca,
}


def main():
    args = scenario_arguments(__doc__.splitlines()[0], SCENARIOS)
    return run_scenario(args.artefacts, SCENARIOS[args.scenario], args.program,
                        accessibility=True)


if __name__ == "__main__":
    sys.exit(main())
