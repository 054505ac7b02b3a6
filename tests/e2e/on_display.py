"""Runs a test program on a private X desktop (Xvfb and a window manager) instead of the
offscreen platform, for what only a desktop's platform has: the X11 key bindings, Ctrl+K
among them.

Usage: on_display.py --artefacts DIR PROGRAM [ARGUMENT...]
"""

import argparse
import subprocess
import sys

from desktop import Desktop


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    with Desktop(arguments.artefacts) as desktop:
        return subprocess.run([arguments.program, *arguments.arguments],
                              env=desktop.env).returncode


if __name__ == "__main__":
    sys.exit(main())
