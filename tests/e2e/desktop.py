"""A private X desktop for end-to-end tests: Xvfb, a window manager (openbox, or jwm where a
scenario needs one that honours a window's hints for its title buttons), the program under test,
and the means a person has to look at it and work it: screenshots, keys and clicks. On request
also a private D-Bus session with the accessibility bus, for what screen readers see.

Everything started here is ended again when the `with` block is left, also on failure.
"""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 1024
# How long to wait for something that must happen before a scenario can go on (a window, the
# window manager). Only a hung program reaches it; a sanitizer build on two busy cores is slow.
GUARD_SECONDS = 90
HERE = os.path.dirname(os.path.abspath(__file__))

# The window managers a desktop can run, each as its command line. openbox puts minimise and
# maximise on every window it frames; jwm leaves off what a window's hints rule out, so what it
# draws shows what the program asked for. jwm runs with a small configuration of our own: the
# system one starts a clock and a tray.
WINDOW_MANAGERS = {
    "openbox": lambda: [_tool("openbox"), "--sm-disable"],
    "jwm": lambda: [_tool("jwm"), "-f", os.path.join(HERE, "jwmrc")],
}


def _tool(name):
    path = shutil.which(name, path="/usr/bin:/bin")
    if path is None:
        raise RuntimeError(f"{name} is missing; scripts/packages.sh lists the packages")
    return path


def _end_with_parent():
    """Runs in each child before exec: should this script be killed (a test time-out), the
    kernel ends the child too, so no X server is left behind."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def _spawn(command, **options):
    return subprocess.Popen(command, preexec_fn=_end_with_parent, **options)


def poll(predicate, timeout, interval=0.05):
    """Calls predicate until it returns something true or timeout seconds have passed.
    Returns the last value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= deadline:
            return value
        time.sleep(interval)


class Screenshot:
    """The whole screen as RGB bytes, read through ImageMagick's `import` as a binary PPM."""

    def __init__(self, ppm):
        # Header: P6, width, height, maximum value, each followed by one blank.
        fields = []
        position = 0
        while len(fields) < 4:
            while ppm[position:position + 1].isspace():
                position += 1
            start = position
            while not ppm[position:position + 1].isspace():
                position += 1
            fields.append(ppm[start:position])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise RuntimeError(f"unexpected screenshot header {fields}")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[position + 1:]

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def count(self, left, top, width, height, matches):
        """How many pixels of the rectangle satisfy matches((r, g, b))."""
        return self._scan(left, top, width, height, matches, 1)[0]

    def fraction(self, left, top, width, height, matches, step=3):
        """The share of the rectangle's pixels that satisfy matches, judged on every step-th
        pixel of every step-th row: quick enough to poll with."""
        found, looked = self._scan(left, top, width, height, matches, step)
        return found / looked

    def _scan(self, left, top, width, height, matches, step):
        found = looked = 0
        for y in range(top, top + height, step):
            start = (y * self.width + left) * 3
            row = self.pixels[start:start + width * 3]
            for offset in range(0, len(row), 3 * step):
                looked += 1
                if matches((row[offset], row[offset + 1], row[offset + 2])):
                    found += 1
        return found, looked


def near(colour, tolerance):
    """A matcher for colours whose every channel lies within tolerance of colour."""
    return lambda rgb: all(abs(a - b) <= tolerance for a, b in zip(rgb, colour))


class Window:
    """A top-level client window, placed by the window manager."""

    def __init__(self, desktop, window_id, pid=None):
        self.desktop = desktop
        self.id = window_id
        self.pid = pid

    def geometry(self):
        """(x, y, width, height) of the client area on the screen, as the X server holds it.
        xdotool's own geometry is off by the frame, so xwininfo is asked."""
        text = self.desktop.run("xwininfo", "-id", str(self.id))
        values = {}
        for line in text.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def frame_extents(self):
        """(left, right, top, bottom) of the window manager's frame."""
        text = self.desktop.run("xprop", "-id", str(self.id), "_NET_FRAME_EXTENTS")
        _, _, values = text.partition("=")
        return tuple(int(v) for v in values.split(","))

    def frame(self):
        """(x, y, width, height) of the window with the window manager's frame around it."""
        x, y, width, height = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return x - left, y - top, width + left + right, height + top + bottom

    def allowed_actions(self):
        """What the window manager lets a person do with the window: the names of
        _NET_WM_ALLOWED_ACTIONS without their prefix, such as "CLOSE" or "MINIMIZE"."""
        text = self.desktop.run("xprop", "-id", str(self.id), "_NET_WM_ALLOWED_ACTIONS")
        _, _, values = text.partition("=")
        return {v.strip().removeprefix("_NET_WM_ACTION_") for v in values.split(",") if v.strip()}

    def close_box(self):
        """Screen position of the close button at the right end of the title bar."""
        x, y, width, _ = self.geometry()
        _, right, top, _ = self.frame_extents()
        return x + width + right - 1 - top // 2, y - top + top // 2


class Desktop:
    """Xvfb on a free display with a window manager on it, openbox unless window_manager names
    another of WINDOW_MANAGERS. Use as a context manager."""

    def __init__(self, artefacts, window_manager="openbox", accessibility=False):
        self.artefacts = artefacts
        self.window_manager = window_manager
        self.accessibility = accessibility
        os.makedirs(artefacts, exist_ok=True)
        self.processes = []
        self.home = tempfile.mkdtemp(prefix="varnholt-e2e-")
        self.env = None
        self.screenshots = 0

    def __enter__(self):
        # A plain termination (ctest stopping the run) still cleans up through __exit__.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit("terminated"))
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        xvfb = _spawn(
            [_tool("Xvfb"), "-displayfd", str(write_end), "-screen", "0",
             f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}x24", "-nolisten", "tcp", "-br"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.artefacts, "xvfb.log"), "w"))
        self.processes.append(xvfb)
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        display = ":" + number.decode()
        # A fixed, bare environment: the program's look must not depend on the caller's.
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": self.home,
            "DISPLAY": display,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "XDG_RUNTIME_DIR": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "QT_QPA_PLATFORM": "xcb",
        }
        # Sanitizer settings of a sanitizer build still reach the program.
        self.env.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
        if self.accessibility:
            self._start_session_bus()
        log_name = f"{self.window_manager}.log"
        # Once in a full parallel run the window manager ended at once, silently, on a display
        # that was up: it is started a second time before the scenario counts as failed.
        for attempt in (1, 2):
            manager = _spawn(
                WINDOW_MANAGERS[self.window_manager](), env=self.env, stdout=subprocess.DEVNULL,
                stderr=open(os.path.join(self.artefacts, log_name), "a"))
            self.processes.append(manager)
            # A loaded two-core machine can take long to start it: wait for it, or for its end.
            if poll(lambda: manager.poll() is not None or "window id" in self.run(
                    "xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False), GUARD_SECONDS) \
                    and manager.poll() is None:
                return
            log(f"the window manager ended at start (exit code {manager.poll()}, "
                f"attempt {attempt})")
        raise RuntimeError(f"the window manager did not come up (see {log_name})")

    def _start_session_bus(self):
        """A D-Bus session bus of this desktop's own. The accessibility bus (at-spi2-core) starts
        on it when first asked for; Qt then speaks to it whether or not a screen reader has
        asked, and settings are kept in memory, not in a user's dconf."""
        read_end, write_end = os.pipe()
        bus = _spawn([_tool("dbus-daemon"), "--session", "--nofork",
                      f"--print-address={write_end}"],
                     pass_fds=(write_end,), env=self.env, stdout=subprocess.DEVNULL,
                     stderr=open(os.path.join(self.artefacts, "dbus.log"), "w"))
        self.processes.append(bus)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            address = pipe.readline().strip()
        if not address:
            raise RuntimeError("the session bus did not start")
        self.env.update({
            "DBUS_SESSION_BUS_ADDRESS": address,
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "GSETTINGS_BACKEND": "memory",
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
        })

    def __exit__(self, *exc):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
        shutil.rmtree(self.home, ignore_errors=True)
        return False

    def run(self, tool, *args, check=True):
        result = subprocess.run([_tool(tool), *args], env=self.env, capture_output=True,
                                text=True)
        if check and result.returncode != 0:
            raise RuntimeError(f"{tool} {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    def start(self, program, cwd=None, root=None, arguments=()):
        """Starts the program on this desktop, with the command line's arguments; returns
        (process, start time). With root, the program runs changed into that directory tree
        (chroot), as a program installed on another system that shares only this display;
        program and cwd are paths inside it."""
        started = time.monotonic()
        cwd = cwd or self.home
        if root is None:
            process = _spawn([program, *arguments], env=self.env, cwd=cwd,
                             stdout=open(os.path.join(self.artefacts, "program.log"), "w"),
                             stderr=subprocess.STDOUT)
        else:
            # The private home and runtime folder must exist in the tree too.
            os.makedirs(root + self.home, mode=0o700, exist_ok=True)

            def enter_root():
                os.chroot(root)
                os.chdir(cwd)
                _end_with_parent()

            process = subprocess.Popen(
                [program, *arguments], env=self.env, preexec_fn=enter_root,
                stdout=open(os.path.join(self.artefacts, "program.log"), "w"),
                stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process, started

    def start_helper(self, tool, *args, env=None, log_name=None):
        """Starts another program on this desktop, found as the system has it, with this desktop's
        environment or env; its standard error goes to log_name among the artefacts. It is ended
        with the desktop."""
        errors = subprocess.DEVNULL
        if log_name:
            errors = open(os.path.join(self.artefacts, log_name), "w")
        process = _spawn([_tool(tool), *args], env=env or self.env, stdout=subprocess.DEVNULL,
                         stderr=errors)
        self.processes.append(process)
        return process

    def windows(self, pid, title):
        """Visible client windows of process pid whose title is exactly title."""
        out = self.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                       f"^{title}$", check=False)
        return [Window(self, int(w), pid) for w in out.split()]

    def visible_ids(self, pid):
        """Ids of every visible window of process pid, menus included."""
        out = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid), check=False)
        return {int(w) for w in out.split()}

    def wait_active(self, window):
        """Waits until window is the active one and holds the X input focus, so that keys reach
        it and the window manager's key bindings act on it."""
        def focused():
            active = self.run("xdotool", "getactivewindow", check=False).strip()
            focus = self.run("xdotool", "getwindowfocus", check=False).strip()
            return active == focus == str(window.id)
        if not poll(focused, GUARD_SECONDS):
            raise AssertionError(f"window {window.id} did not get the focus")

    def expect_menu(self, window, action):
        """Runs action (a click or keys) and waits until a menu of window's program is on show:
        a visible window that was not on show before."""
        before = self.visible_ids(window.pid)
        action()
        if not poll(lambda: self.visible_ids(window.pid) - before - {window.id},
                    GUARD_SECONDS):
            raise AssertionError("no menu opened")

    def wait_for_window(self, pid, title, timeout=None, other_than=()):
        """Polls (not xdotool's --sync, which waits in 0.5 s steps) for a new visible window."""
        known = {w.id for w in other_than}
        timeout = GUARD_SECONDS if timeout is None else timeout
        found = poll(lambda: [w for w in self.windows(pid, title) if w.id not in known],
                     timeout)
        if not found:
            raise AssertionError(f"no window '{title}' appeared within {timeout} s")
        return found[0]

    def screenshot(self):
        ppm = subprocess.run([_tool("import"), "-silent", "-window", "root", "-depth", "8",
                              "ppm:-"], env=self.env, capture_output=True, check=True).stdout
        return Screenshot(ppm)

    def save_screenshot(self, name, area=None):
        """Keeps a picture of the screen, or of its area (left, top, width, height), next to
        the test's logs, for a person to look at."""
        self.screenshots += 1
        path = os.path.join(self.artefacts, f"{self.screenshots:02d}-{name}.png")
        crop = [] if area is None else ["-crop", "{2}x{3}+{0}+{1}".format(*area), "+repage"]
        subprocess.run([_tool("import"), "-silent", "-window", "root", *crop, path],
                       env=self.env, check=False)
        return path

    def set_clipboard(self, text):
        """Offers text on the X clipboard, as another program's copy does."""
        subprocess.run([_tool("xclip"), "-selection", "clipboard", "-in"], env=self.env,
                       input=text.encode(), check=True)

    def clipboard(self):
        """The text the X clipboard's owner hands out, or None when it hands out nothing."""
        result = subprocess.run([_tool("xclip"), "-selection", "clipboard", "-out"],
                                env=self.env, capture_output=True, timeout=GUARD_SECONDS)
        return result.stdout.decode() if result.returncode == 0 else None

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "30", text)

    def click(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def open_help_info(self, main):
        """"Hilfe" is the last menu of the main window's menu bar: open the first, "Datei",
        step left to the last, and take its one entry "Info"."""
        x, y, _, _ = main.geometry()
        self.expect_menu(main, lambda: self.click(x + 20, y + 10))
        self.expect_menu(main, lambda: self.key("Left"))
        self.save_screenshot("hilfe-menu")
        self.key("Down", "Return")


class Failed(Exception):
    """A scenario's check failed."""


def check(condition, message):
    if not condition:
        raise Failed(message)
    log(f"ok: {message}")


def scenario_arguments(description, scenarios):
    """The command line of every scenario script: --program, --artefacts and the scenario."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("scenario", choices=sorted(scenarios))
    return parser.parse_args()


def run_scenario(artefacts, scenario, *arguments, window_manager="openbox", accessibility=False):
    """Runs scenario(desktop, *arguments) on a desktop of its own, with the accessibility bus
    when asked; the test's exit status."""
    with Desktop(artefacts, window_manager, accessibility) as desktop:
        try:
            scenario(desktop, *arguments)
        except (Failed, AssertionError) as failure:
            log(f"FAILED: {failure}")
            log(f"screenshot: {desktop.save_screenshot('failure')}")
            return 1
    log("passed")
    return 0


def exit_code(process, timeout):
    """The process's exit code, or None if it is still running after timeout seconds."""
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        return None


def describe_signal(code):
    if code is not None and code < 0:
        return f"killed by {signal.Signals(-code).name}"
    return f"exit code {code}"


def log(message):
    print(message, flush=True)
    sys.stdout.flush()
