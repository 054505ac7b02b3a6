"""End-to-end tests of the main window: the real program on a private X desktop with a window
manager, worked with keys and clicks as a person would, judged by the pixels on the screen.

Usage: main_window.py --program PATH --artefacts DIR SCENARIO
Each scenario starts its own desktop. Screenshots and logs are kept in DIR.
"""

import glob
import os
import sys
import time

from desktop import (GUARD_SECONDS, check, describe_signal, exit_code, log, near, poll,
                     run_scenario, scenario_arguments)

TITLE = "Varnholt"
CLIENT_HEIGHT = 436  # below the menu bar

LILAC = (199, 139, 212)
PURE_BLUE = (0, 0, 255)
GREEN = (0, 128, 0)
RED = (255, 0, 0)

# Places in the client area below the menu bar: (left, top, width, height).
BANNER = (8, 1, 464, 256)
HEADING = (8, 16, 448, 48)
DRAWING = (8, 64, 450, 192)
BLUE_LABELS = {"(S)": (80, 272, 22, 22), "(A)": (328, 269, 24, 22), "(G)": (104, 293, 23, 22)}
RESULT_LINE = (8, 328, 464, 40)
FIELD_S = (144, 269, 72, 21)
FIELD_A = (360, 270, 64, 21)
FIELD_G = (144, 296, 72, 21)
CALCULATE = (384, 400, 75, 25)
CLEAR_FIELDS = (8, 400, 90, 25)
EMPTY_SPOT = (470, 430)  # nothing lies here: a click only activates the window

# Generous bounds: the machine is shared, so only clear faults should fail.
WINDOW_TIMEOUT = GUARD_SECONDS
GREETING_GONE_LATEST = 10.0
FAREWELL_SHORTEST = 1.8
FAREWELL_LONGEST = 10.0

HUGE_PASTE_LENGTH = 10 * 1024 * 1024


def fraction(shot, area, colour, tolerance):
    return shot.fraction(*area, near(colour, tolerance))


class MainWindow:
    """The program's main window, with positions given in its client area below the menu bar."""

    def __init__(self, desktop, window):
        self.desktop = desktop
        self.window = window
        x, y, width, height = window.geometry()
        self.menu_bar_height = height - CLIENT_HEIGHT
        self.left, self.top = x, y + self.menu_bar_height
        log(f"main window client area at {x},{y}, {width} x {height}, "
            f"menu bar {self.menu_bar_height} px")

    def area(self, rect):
        left, top, width, height = rect
        return self.left + left, self.top + top, width, height

    def centre(self, rect):
        left, top, width, height = self.area(rect)
        return left + width // 2, top + height // 2

    def banner_fraction(self, shot):
        return fraction(shot, self.area(BANNER), LILAC, 4)

    def lilac_share(self, shot):
        return shot.fraction(self.left, self.top, 480, CLIENT_HEIGHT, near(LILAC, 4), step=2)

    def click(self, rect):
        self.desktop.click(*self.centre(rect))

    def replace_field(self, rect, text):
        """Clicks into a field, removes what it holds with End and Backspace, types text."""
        self.click(rect)
        self.desktop.key("End", *["BackSpace"] * 6)
        self.desktop.type(text)


def has_focus(desktop, windows):
    """Whether one of windows holds the X input focus."""
    focus = desktop.run("xdotool", "getwindowfocus", check=False).strip()
    return focus in {str(w.id) for w in windows}


def escape_closes(desktop, process, window, title, message):
    """Esc on the window, once it has the focus, closes it."""
    desktop.wait_active(window)
    desktop.key("Escape")
    check(poll(lambda: window.id not in {w.id for w in desktop.windows(process.pid, title)},
               GUARD_SECONDS), message)


def escape_discards(desktop, process, main, window, title, message):
    """Esc on a sheet holding entries of no saved job asks about them; Verwerfen closes it."""
    desktop.wait_active(window)
    desktop.key("Escape")
    box = poll(lambda: [w for w in desktop.windows(process.pid, TITLE) if w.id != main.window.id],
               GUARD_SECONDS)
    check(box, "closing the sheet with entries asks to save them")
    desktop.wait_active(box[0])
    desktop.key("alt+v")
    check(poll(lambda: window.id not in {w.id for w in desktop.windows(process.pid, title)},
               GUARD_SECONDS), message)


def start(desktop, program):
    process, started = desktop.start(program)
    window = desktop.wait_for_window(process.pid, TITLE, WINDOW_TIMEOUT)
    log(f"window appeared {time.monotonic() - started:.2f} s after start")
    return process, started, MainWindow(desktop, window)


def wait_for_screen(desktop, condition, timeout, interval=0.05):
    """Takes screenshots until one satisfies condition; returns it, or None after timeout s."""
    return poll(lambda: (lambda shot: shot if condition(shot) else None)(desktop.screenshot()),
                timeout, interval)


def wait_while_running(desktop, process, condition):
    """Screenshots until one satisfies condition; None if the program ends first. A busy
    machine may take long to paint, so this waits for what is to be seen, not for a time."""
    def seen():
        if process.poll() is not None:
            return "ended"
        shot = desktop.screenshot()
        return shot if condition(shot) else None
    shot = poll(seen, FAREWELL_LONGEST)
    return None if shot == "ended" else shot


def wait_for_farewell(desktop, process, main):
    return wait_while_running(desktop, process, lambda s: main.banner_fraction(s) > 0.8)


def wait_greeting_gone(desktop, main, started):
    shot = wait_for_screen(desktop, lambda s: main.banner_fraction(s) < 0.05,
                           GREETING_GONE_LATEST - (time.monotonic() - started), 0.1)
    check(shot is not None, f"the greeting has gone by {GREETING_GONE_LATEST:.0f} s after start")
    return shot


def end_orderly(desktop, main, process):
    """Closes the window as the window manager does and expects a clean exit: a sanitizer build
    reports its findings through the exit code."""
    close_by_wmctrl(desktop, main)
    code = exit_code(process, FAREWELL_LONGEST)
    check(code == 0, f"closed, the program ended with exit code 0 ({describe_signal(code)})")


def scenario_greeting(desktop, program):
    """The lilac banner over heading and drawing at start, gone after about 3 s; then the
    heading, the drawing and the blue letters are on show."""
    process, started, main = start(desktop, program)
    shot = desktop.screenshot()
    seen_at = time.monotonic() - started
    desktop.save_screenshot("greeting")
    check(main.banner_fraction(shot) > 0.8,
          f"the lilac banner covers heading and drawing at {seen_at:.1f} s "
          f"({main.banner_fraction(shot):.0%} lilac)")
    # The banner's edges: one pixel below the top of the client area, 8 px from its left.
    column = [y for y in range(-2, 262) if near(LILAC, 4)(shot.pixel(main.left + 12, main.top + y))]
    check(column and (column[0], column[-1]) == (1, 256),
          f"the banner spans rows 1 to 256 (found {column[:1]} to {column[-1:]})")
    row = [x for x in range(0, 480) if near(LILAC, 4)(shot.pixel(main.left + x, main.top + 8))]
    check(row and (row[0], row[-1]) == (8, 471),
          f"the banner spans columns 8 to 471 (found {row[:1]} to {row[-1:]})")

    # Watch until it goes; it must not go before its third one-second tick.
    visible_until = seen_at
    while time.monotonic() - started < GREETING_GONE_LATEST:
        # The time before the screenshot: what it shows was on screen by then at the latest.
        taken = time.monotonic() - started
        shot = desktop.screenshot()
        if main.banner_fraction(shot) < 0.05:
            break
        visible_until = taken
        time.sleep(0.1)
    gone_at = time.monotonic() - started
    check(main.banner_fraction(shot) < 0.05,
          f"the greeting has gone by {GREETING_GONE_LATEST:.0f} s (last seen at "
          f"{visible_until:.1f} s)")
    check(visible_until >= 2.5, f"the greeting stayed on for about 3 s (last seen at "
                                f"{visible_until:.1f} s, gone at {gone_at:.1f} s)")
    desktop.save_screenshot("after-greeting")
    check(shot.count(main.left, main.top, 480, CLIENT_HEIGHT, near(LILAC, 4)) == 0,
          "no lilac is left in the window")

    drawing = main.area(DRAWING)
    white = shot.fraction(*drawing, near((255, 255, 255), 8), step=1)
    black = shot.count(*drawing, near((0, 0, 0), 60))
    dimension_blue = shot.count(*drawing, near((17, 5, 170), 60))
    check(white > 0.8 and black > 1000 and dimension_blue > 100,
          f"the frame drawing shows: {white:.0%} white, {black} black and {dimension_blue} "
          f"dark blue pixels")
    heading_ink = shot.count(*main.area(HEADING), lambda rgb: max(rgb) < 100)
    check(heading_ink > 50, f"the heading is drawn ({heading_ink} dark pixels)")
    for text, rect in BLUE_LABELS.items():
        blue = shot.count(*main.area(rect), near(PURE_BLUE, 60))
        check(blue >= 5, f'"{text}" is blue ({blue} blue pixels)')
    end_orderly(desktop, main, process)


def result_colours(shot, main):
    area = main.area(RESULT_LINE)
    return shot.count(*area, near(GREEN, 50)), shot.count(*area, near(RED, 50))


def scenario_calculation(desktop, program):
    """Typing the dimensions and clicking "Berechnen" gives a green, then a red result line."""
    process, started, main = start(desktop, program)
    # Letters typed into a field are refused: "1a2" leaves S at 12.
    main.replace_field(FIELD_S, "1a2")
    main.replace_field(FIELD_G, "1000")
    main.click(CALCULATE)
    shot = wait_for_screen(desktop, lambda s: result_colours(s, main)[0] > 20, GUARD_SECONDS)
    desktop.save_screenshot("green-result")
    check(shot is not None, "S 12, A 120, G 1000 gives a green result line")
    check(result_colours(shot, main)[1] == 0, "the green line has no red in it")

    # A gap equal to a larger A is accepted, and wider than 120 mm it shows red.
    main.replace_field(FIELD_S, "20")
    main.replace_field(FIELD_A, "150")
    main.click(CALCULATE)
    shot = wait_for_screen(desktop, lambda s: result_colours(s, main)[1] > 20, GUARD_SECONDS)
    desktop.save_screenshot("red-result")
    check(shot is not None, "S 20, A 150, G 1000 gives a red result line")
    check(result_colours(shot, main)[0] == 0, "the red line has no green in it")
    end_orderly(desktop, main, process)


def close_by_box(desktop, main):
    desktop.click(*main.window.close_box())


def close_by_wmctrl(desktop, main):
    desktop.run("wmctrl", "-i", "-c", str(main.window.id))


def close_by_alt_f4(desktop, main):
    """Returns the moment of the key press that closed: waiting to see that it did must not
    count as farewell time."""
    desktop.click(*main.centre((EMPTY_SPOT[0], EMPTY_SPOT[1], 1, 1)))
    desktop.wait_active(main.window)
    pressed = time.monotonic()
    desktop.key("alt+F4")
    # Now and then openbox lets the key through to the window instead of acting on it (the
    # program's own event log then shows the F4 press), so no close request is sent at all.
    # One more key is then the user pressing it again; a second request during the farewell
    # is allowed and changes no check here.
    if wait_for_screen(desktop, lambda s: main.banner_fraction(s) > 0.8, 3) is None:
        log("no farewell 3 s after Alt+F4: the window manager did not take the key; again")
        desktop.wait_active(main.window)
        pressed = time.monotonic()
        desktop.key("alt+F4")
    return pressed


def open_file_menu(desktop, main):
    """"Datei" is the first entry of the menu bar; its menu opens below it."""
    desktop.expect_menu(main.window, lambda: desktop.click(
        main.left + 20, main.top - main.menu_bar_height // 2))
    desktop.save_screenshot("menu-open")


def open_sheet_of_a_result(desktop, process, main, title="Anrissmaße"):
    """S 12, A 120, G 1000 worked out, then the sheet opened from "Datei"; it is active."""
    main.replace_field(FIELD_S, "12")
    main.replace_field(FIELD_G, "1000")
    main.click(CALCULATE)
    check(wait_for_screen(desktop, lambda s: result_colours(s, main)[0] > 20,
                          GUARD_SECONDS) is not None, "S 12, A 120, G 1000 gives a result")
    open_file_menu(desktop, main)
    desktop.click(main.left + 40, main.top + 12)
    sheet = desktop.wait_for_window(process.pid, title, GUARD_SECONDS)
    desktop.wait_active(sheet)
    return sheet


def printed_files(desktop):
    """The PDF files printed anywhere in the desktop's home."""
    return glob.glob(os.path.join(desktop.home, "**", "*.pdf"), recursive=True)


def close_by_menu(desktop, main):
    # "Programm beenden" is the last entry of the "Datei" menu: Up goes round to it.
    open_file_menu(desktop, main)
    desktop.key("Up", "Return")


CLOSE_METHODS = {
    "box": close_by_box,
    "wmctrl": close_by_wmctrl,
    "alt-f4": close_by_alt_f4,
    "menu": close_by_menu,
}


def check_ends_about_2_s_after(process, since, what):
    """The program ends with code 0 about 2 s after since, the moment of what."""
    code = exit_code(process, FAREWELL_LONGEST)
    lasted = time.monotonic() - since
    check(code == 0, f"the program ended with exit code 0 ({describe_signal(code)})")
    check(FAREWELL_SHORTEST <= lasted <= FAREWELL_LONGEST,
          f"it ended about 2 s after {what} ({lasted:.2f} s)")


def scenario_close(desktop, program, method):
    """Closing shows the farewell banner for about 2 s, then the program ends with code 0."""
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    pressed = CLOSE_METHODS[method](desktop, main)
    closed = time.monotonic() if pressed is None else pressed

    shot = wait_for_farewell(desktop, process, main)
    shown_after = time.monotonic() - closed
    desktop.save_screenshot("farewell")
    check(shot is not None, f"the farewell banner is on show {shown_after:.1f} s after the close")
    # Half way through the wait it must still be there.
    time.sleep(max(0.0, 1.0 - (time.monotonic() - closed)))
    still_running = process.poll() is None
    shot = desktop.screenshot()
    check(still_running and main.banner_fraction(shot) > 0.8,
          "the farewell is still on show 1 s after the close")

    check_ends_about_2_s_after(process, closed, "the close")


def scenario_close_twice(desktop, program):
    """A second close request during the farewell runs a farewell of its own inside the first:
    the program ends about 2 s after the second request, not after the first."""
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    close_by_box(desktop, main)
    first = time.monotonic()
    time.sleep(1.0)
    check(process.poll() is None, "the program is still in its farewell after 1 s")
    close_by_wmctrl(desktop, main)
    second = time.monotonic()
    time.sleep(max(0.0, 1.5 - (time.monotonic() - second)))
    shot = desktop.screenshot()
    check(process.poll() is None and main.banner_fraction(shot) > 0.8,
          f"the farewell is on show {time.monotonic() - first:.1f} s after the first close, "
          f"past the end of the first wait")
    check_ends_about_2_s_after(process, second, "the second close")


def scenario_close_burst(desktop, program):
    """A held Alt+F4 sends a stream of close requests: 50 within about a second here. The
    farewell stays on until about 2 s after the last request, and then the program ends; the
    farewells do not add up."""
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    desktop.click(*main.centre((EMPTY_SPOT[0], EMPTY_SPOT[1], 1, 1)))
    first = time.monotonic()
    desktop.run("xdotool", "key", "--repeat", "50", "--delay", "10", "alt+F4")
    last = time.monotonic()
    log(f"50 close requests sent within {last - first:.2f} s")
    time.sleep(max(0.0, 1.5 - (time.monotonic() - last)))
    shot = desktop.screenshot()
    check(process.poll() is None and main.banner_fraction(shot) > 0.8,
          f"the farewell is on show {time.monotonic() - last:.1f} s after the last request")
    check_ends_about_2_s_after(process, last, "the last request")


def scenario_busy_farewell(desktop, program):
    """While the farewell runs, the window still works: "Berechnen" shows its result."""
    process, started, main = start(desktop, program)
    main.replace_field(FIELD_S, "12")
    main.replace_field(FIELD_G, "1000")
    wait_greeting_gone(desktop, main, started)
    close_by_wmctrl(desktop, main)
    closed = time.monotonic()
    check(wait_for_farewell(desktop, process, main) is not None,
          "the farewell banner is on show")
    main.click(CALCULATE)
    shot = wait_while_running(desktop, process, lambda s: result_colours(s, main)[0] > 20)
    shown_at = time.monotonic() - closed
    desktop.save_screenshot("result-during-farewell")
    check(shot is not None and main.banner_fraction(shot) > 0.8 and process.poll() is None,
          f"the green result line appears under the farewell banner ({shown_at:.1f} s after "
          f"the close)")
    code = exit_code(process, FAREWELL_LONGEST)
    check(code == 0, f"the program then ended with exit code 0 ({describe_signal(code)})")


def ink_bands(shot, area):
    """How many bands of dark pixels (lines of text) lie one above the other in area."""
    left, top, width, height = area
    bands = 0
    inked_before = False
    for y in range(top, top + height):
        inked = shot.count(left, y, width, 1, lambda rgb: max(rgb) < 100) >= 3
        bands += inked and not inked_before
        inked_before = inked
    return bands


def scenario_markout(desktop, program):
    """After a result, "Datei → Anrissmaße…" opens the mark-out list over the main window with
    its summary and one table row per bar on show; Esc closes it and the program goes on."""
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    main.replace_field(FIELD_S, "12")
    main.replace_field(FIELD_G, "1000")
    main.click(CALCULATE)
    check(wait_for_screen(desktop, lambda s: result_colours(s, main)[0] > 20, GUARD_SECONDS) is not None,
          "S 12, A 120, G 1000 gives a result")

    # "Anrissmaße…" is the first entry of the "Datei" menu.
    open_file_menu(desktop, main)
    desktop.click(main.left + 40, main.top + 12)
    dialog = desktop.wait_for_window(process.pid, "Anrissmaße", GUARD_SECONDS)
    x, y, width, height = dialog.geometry()
    # Six summary lines, the caption, the column headings and seven rows: at least 15 lines
    # of text above the buttons.
    shot = wait_for_screen(desktop, lambda s: ink_bands(s, (x, y, width, height - 50)) >= 15, GUARD_SECONDS)
    desktop.save_screenshot("markout")
    bands = ink_bands(desktop.screenshot(), (x, y, width, height - 50))
    check(shot is not None, f"the dialog shows the summary and the table ({bands} lines of text)")

    escape_closes(desktop, process, dialog, "Anrissmaße", "Esc closes the dialog")
    check(process.poll() is None and main.window.id in
          {w.id for w in desktop.windows(process.pid, TITLE)}, "the main window goes on")
    end_orderly(desktop, main, process)


def scenario_abort(desktop, program):
    """A failure opens the error box; "OK" goes on, "Abort" ends at once without farewell."""
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    main.replace_field(FIELD_S, "10")
    main.replace_field(FIELD_A, "0")
    main.replace_field(FIELD_G, "100")

    # First time: answer with Esc, which stands for "OK".
    main.click(CALCULATE)
    box = desktop.wait_for_window(process.pid, TITLE, other_than=[main.window])
    desktop.save_screenshot("error-box")
    escape_closes(desktop, process, box, TITLE, "Esc closes the error box")
    # The focus back in the main window: the program came out of the box, where an Abort would
    # have ended it.
    poll(lambda: process.poll() is not None or has_focus(desktop, [main.window]), GUARD_SECONDS)
    check(process.poll() is None and has_focus(desktop, [main.window]),
          "after OK the program goes on, the main window has the focus again")

    # Second time: Tab from the default "OK" to "Abort", and press it.
    main.click(CALCULATE)
    box = desktop.wait_for_window(process.pid, TITLE, other_than=[main.window])
    desktop.wait_active(box)
    desktop.key("Tab", "space")
    pressed = time.monotonic()
    lilac_seen = 0.0
    while process.poll() is None and time.monotonic() - pressed < 5:
        try:
            lilac_seen = max(lilac_seen, main.lilac_share(desktop.screenshot()))
        except Exception:  # the screen may change under the screenshot as the program ends
            pass
    code = exit_code(process, 1)
    ended_after = time.monotonic() - pressed
    check(code == 0, f"Abort ends the program with exit code 0 ({describe_signal(code)})")
    check(ended_after < FAREWELL_SHORTEST,
          f"Abort ends it at once ({ended_after:.2f} s after the key)")
    check(lilac_seen == 0, "no farewell banner was shown")


# _MOTIF_WM_HINTS: flags, functions, decorations; the bits for minimise and maximise.
MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE = 0x08, 0x10
MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = 0x20, 0x40


def check_dialog_window(desktop, box, name):
    """A box asks the window manager for a dialog's window: neither minimise nor maximise. The
    window manager may still put its own buttons on any window it frames (openbox draws
    minimise and maximise on every dialog, and ignores these hints for its buttons on
    purpose), so what is checked is what the program asks for, and that maximising is not on
    offer. The dialog-buttons scenario shows the boxes under a window manager that heeds it."""
    text = desktop.run("xprop", "-id", str(box.id), "_MOTIF_WM_HINTS", "_NET_WM_WINDOW_TYPE",
                       "_NET_WM_ALLOWED_ACTIONS")
    lines = {line.split("(")[0]: line.partition("=")[2].strip() for line in text.splitlines()}
    flags, functions, decorations = (int(v, 16) for v in
                                     lines["_MOTIF_WM_HINTS"].split(",")[:3])
    check(lines["_NET_WM_WINDOW_TYPE"].startswith("_NET_WM_WINDOW_TYPE_DIALOG"),
          f"the {name} is a dialog window ({lines['_NET_WM_WINDOW_TYPE']})")
    check(flags & 0x3 == 0x3 and functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE) == 0
          and decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE) == 0,
          f"the {name} asks for neither minimise nor maximise ({lines['_MOTIF_WM_HINTS']})")
    check("MAXIMIZE" not in lines["_NET_WM_ALLOWED_ACTIONS"],
          f"the {name} cannot be maximised")


def scenario_long_text_box(desktop, program):
    """A notice first, with its dialog window. Then 400 digits in S: the error box quotes them
    shortened in the middle and wraps its text within the box, which fits the screen; nothing
    runs off its right edge."""
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    main.click(CALCULATE)  # S and G are empty: a notice
    notice = desktop.wait_for_window(process.pid, TITLE, other_than=[main.window])
    check_dialog_window(desktop, notice, "notice box")
    escape_closes(desktop, process, notice, TITLE, "Esc closes the notice")
    main.click(FIELD_S)
    desktop.run("xdotool", "type", "--delay", "2", "7" * 400)
    main.replace_field(FIELD_G, "1000")
    main.click(CALCULATE)
    box = desktop.wait_for_window(process.pid, TITLE, other_than=[main.window])
    # The box is laid out once it is on screen: wait until its buttons show.
    def buttons_drawn(shot):
        x, y, width, height = box.geometry()
        return shot.count(x + width // 2, y + height - 40, width // 2, 35,
                          lambda rgb: max(rgb) < 100) > 20
    shot = wait_for_screen(desktop, buttons_drawn, GUARD_SECONDS)
    desktop.save_screenshot("long-text-box")
    check(shot is not None, "the error box is drawn")
    check_dialog_window(desktop, box, "error box")
    x, y, width, height = box.geometry()
    check(x >= 0 and y >= 0 and x + width <= shot.width and width <= 700,
          f"the box fits the screen ({width} x {height} at {x}, {y})")
    # Text ink near the right edge would be text running off it.
    ink_at_edge = shot.count(x + width - 12, y, 12, height - 50, lambda rgb: max(rgb) < 100)
    check(ink_at_edge == 0, f"no text runs into the box's right edge ({ink_at_edge} dark pixels)")
    desktop.wait_active(box)
    desktop.key("Escape")
    end_orderly(desktop, main, process)


def field_ink(shot, main, rect):
    """Dark pixels inside a field's frame: its digits."""
    left, top, width, height = main.area(rect)
    return shot.count(left + 3, top + 3, width - 6, height - 6, lambda rgb: max(rgb) < 100)


def scenario_huge_paste(desktop, program):
    """Ten megabytes of digits pasted into S from another program's copy, as the X clipboard
    brings them. The field holds them whole and the window goes on answering: keys edit the
    text's end, the field shows it, the whole text can be copied back out, "Berechnen" quotes
    it in the error box, and "Felder löschen" empties the field."""
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    digits = ("0123456789" * (HUGE_PASTE_LENGTH // 10 + 1))[:HUGE_PASTE_LENGTH]
    desktop.set_clipboard(digits)
    main.click(FIELD_S)
    desktop.wait_active(main.window)
    desktop.key("ctrl+v")
    desktop.type("55")
    shot = wait_for_screen(desktop, lambda s: field_ink(s, main, FIELD_S) > 20, GUARD_SECONDS)
    desktop.save_screenshot("huge-paste", main.area(FIELD_S))
    check(shot is not None, "the field shows the end of the pasted digits")
    desktop.key("ctrl+a", "ctrl+c")
    copied = poll(lambda: (lambda text: text if text and text != digits else None)(
        desktop.clipboard()), GUARD_SECONDS)
    check(copied == digits + "55",
          f"the whole text comes back out of the field ({len(copied or '')} characters, "
          f"{len(digits) + 2} expected)")

    main.replace_field(FIELD_G, "1000")
    main.click(CALCULATE)
    box = desktop.wait_for_window(process.pid, TITLE, other_than=[main.window])
    desktop.save_screenshot("huge-paste-box")
    escape_closes(desktop, process, box, TITLE, "Esc closes the error box")
    main.click(CLEAR_FIELDS)
    shot = wait_for_screen(desktop, lambda s: field_ink(s, main, FIELD_S) == 0, GUARD_SECONDS)
    check(shot is not None, '"Felder löschen" empties S')
    end_orderly(desktop, main, process)


def title_buttons(shot, window):
    """How many buttons the right end of window's title bar shows, judged as jwm draws them
    with our configuration: each button a light symbol on dark grey, all at the right, each
    about as wide as the title bar is high. Columns with light pixels in them, side by side,
    make one symbol."""
    x, y, width, _ = window.geometry()
    _, right, top, _ = window.frame_extents()
    reach = 3 * top + top // 2  # room for three buttons, clear of the title text
    band_top, band_height = y - top + top // 5, top - 2 * (top // 5)
    symbols, light_before = 0, False
    for column in range(x + width + right - reach, x + width + right):
        light = shot.count(column, band_top, 1, band_height, lambda rgb: min(rgb) > 180) > 0
        symbols += light and not light_before
        light_before = light
    return symbols


MINIMISE_AND_MAXIMISE = {"MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"}


def check_box_buttons(desktop, process, main, name):
    """The box that has just been asked for comes up framed with a close button alone, and the
    window manager offers it neither minimise nor maximise. Esc closes it again. jwm leaves
    both off for a dialog window and for a window whose hints rule them out, so either alone
    would do here: each of the program's requests is checked on its own as well."""
    box = desktop.wait_for_window(process.pid, TITLE, other_than=[main.window])

    def drawn(shot):
        x, y, width, height = box.geometry()
        return title_buttons(shot, box) > 0 and shot.count(
            x + width // 2, y + height - 40, width // 2, 35, lambda rgb: max(rgb) < 100) > 20
    shot = wait_for_screen(desktop, drawn, GUARD_SECONDS)
    desktop.save_screenshot(name.replace(" ", "-"), box.frame())
    check(shot is not None, f"the {name} is drawn in its frame")
    buttons = title_buttons(shot, box)
    check(buttons == 1, f"the {name}'s title bar shows one button, the close button "
                        f"({buttons} found)")
    actions = box.allowed_actions()
    check({"CLOSE", "MOVE"} <= actions and not actions & MINIMISE_AND_MAXIMISE,
          f"the {name} may be moved and closed, neither minimised nor maximised "
          f"({', '.join(sorted(actions))})")
    check_dialog_window(desktop, box, name)
    escape_closes(desktop, process, box, TITLE, f"Esc closes the {name}")


def scenario_dialog_buttons(desktop, program):
    """Under a window manager that draws only the title buttons a window's hints allow, the
    notice and the error box have a close button and neither minimise nor maximise, while the
    main window has all three."""
    process, started, main = start(desktop, program)
    wait_greeting_gone(desktop, main, started)
    actions = main.window.allowed_actions()
    check(MINIMISE_AND_MAXIMISE | {"CLOSE"} <= actions,
          f"the main window may be minimised, maximised and closed "
          f"({', '.join(sorted(actions))})")
    shot = wait_for_screen(desktop, lambda s: title_buttons(s, main.window) == 3, GUARD_SECONDS)
    desktop.save_screenshot("main-window", main.window.frame())
    check(shot is not None, "the main window's title bar shows three buttons")

    main.click(CALCULATE)  # S and G are empty: a notice
    check_box_buttons(desktop, process, main, "notice box")
    main.replace_field(FIELD_S, "10")
    main.replace_field(FIELD_A, "0")
    main.replace_field(FIELD_G, "100")
    main.click(CALCULATE)  # no gap at all: an error
    check_box_buttons(desktop, process, main, "error box")
    end_orderly(desktop, main, process)


def scenario_crisp_drawing(desktop, program, scale):
    """The frame drawing at the screen's scale (QT_SCALE_FACTOR): drawn at the size it is shown,
    its one-pixel lines are pure black and as wide as the scale, with nothing grey from stretching.
    """
    desktop.env = dict(desktop.env, QT_SCALE_FACTOR=str(scale))
    process, started = desktop.start(program)
    window = desktop.wait_for_window(process.pid, TITLE, WINDOW_TIMEOUT)
    # At its designed place a scaled window reaches beyond the screen's right edge.
    desktop.run("xdotool", "windowmove", str(window.id), "0", "0")
    poll(lambda: window.geometry()[0] < 100, WINDOW_TIMEOUT)
    x, y, width, height = window.geometry()
    top = y + height - CLIENT_HEIGHT * scale
    left, drawing_top = x + DRAWING[0] * scale, top + DRAWING[1] * scale
    drawing_width, drawing_height = DRAWING[2] * scale, DRAWING[3] * scale
    banner = (x + BANNER[0] * scale, top + BANNER[1] * scale, 100, 100)
    shot = wait_for_screen(desktop, lambda s: s.fraction(*banner, near(LILAC, 4)) < 0.05,
                           GREETING_GONE_LATEST, 0.1)
    check(shot is not None, "the greeting has gone")
    desktop.save_screenshot(f"drawing-{scale}")
    pure = {(255, 255, 255), (0, 0, 0), (17, 5, 170)}
    other = shot.count(left, drawing_top, drawing_width, drawing_height,
                       lambda rgb: rgb not in pure)
    check(other == 0, f"the drawing holds only white, black and dark blue ({other} other pixels)")
    # Across the middle of the frame: two frame lines each side, two edges of each of ten bars.
    row = drawing_top + 132 * scale
    runs, run = [], 0
    for column in range(left, left + drawing_width):
        if shot.pixel(column, row) == (0, 0, 0):
            run += 1
        elif run:
            runs.append(run)
            run = 0
    check(runs == [scale] * 24, f"24 black lines, each {scale} px wide, cross the frame ({runs})")
    end_orderly(desktop, MainWindowAt(desktop, window), process)


class MainWindowAt:
    """Just enough of a main window at any scale for closing it."""

    def __init__(self, desktop, window):
        self.desktop = desktop
        self.window = window


SCENARIOS = {
    "crisp-drawing": lambda desktop, program: scenario_crisp_drawing(desktop, program, 1),
    "crisp-drawing-200": lambda desktop, program: scenario_crisp_drawing(desktop, program, 2),
    "greeting": scenario_greeting,
    "calculation": scenario_calculation,
    "abort": scenario_abort,
    "close-twice": scenario_close_twice,
    "close-burst": scenario_close_burst,
    "busy-farewell": scenario_busy_farewell,
    "boxes": scenario_long_text_box,
    "huge-paste": scenario_huge_paste,
    "dialog-buttons": scenario_dialog_buttons,
    "markout": scenario_markout,
    **{f"close-{name}": (lambda desktop, program, name=name:
                         scenario_close(desktop, program, name)) for name in CLOSE_METHODS},
}


# Scenarios on another window manager than openbox.
WINDOW_MANAGER = {"dialog-buttons": "jwm"}


def main():
    args = scenario_arguments(__doc__.splitlines()[0], SCENARIOS)
    return run_scenario(args.artefacts, SCENARIOS[args.scenario], args.program,
                        window_manager=WINDOW_MANAGER.get(args.scenario, "openbox"))


if __name__ == "__main__":
    sys.exit(main())
