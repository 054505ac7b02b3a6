#!/usr/bin/env python3
"""The installed command changes into the pages' folder before it starts the program, and tells
it the folder it was called in, so that a job named by a relative path is found there.
Usage: command_start_folder.py COMMAND_TEMPLATE (packaging/varnholt.in)"""
import os
import subprocess
import sys
import tempfile


def main():
    with open(sys.argv[1]) as template:
        text = template.read()
    with tempfile.TemporaryDirectory() as scratch:
        pages = os.path.join(scratch, "share", "varnholt")
        called_in = os.path.join(scratch, "Aufträge mit Leerzeichen")
        os.makedirs(pages)
        os.makedirs(called_in)
        program = os.path.join(scratch, "program")
        with open(program, "w") as stub:
            stub.write('#!/bin/sh\nprintf "%s|%s|%s" "$(pwd)" "$VARNHOLT_START_FOLDER" "$1"\n')
        os.chmod(program, 0o755)
        command = os.path.join(scratch, "varnholt")
        with open(command, "w") as out:
            out.write(text.replace("@VARNHOLT_PAGES_PATH@", pages)
                      .replace("@VARNHOLT_PROGRAM_PATH@", program))
        os.chmod(command, 0o755)
        said = subprocess.run([command, "tor 7.varnholt"], cwd=called_in, capture_output=True,
                              text=True, check=True).stdout
    expected = f"{pages}|{called_in}|tor 7.varnholt"
    if said != expected:
        print(f"FAIL: the program saw {said!r}, expected {expected!r}")
        return 1
    print(f"ok: started in the pages' folder, told {called_in!r}, the job's name unchanged")
    return 0


if __name__ == "__main__":
    sys.exit(main())
