#!/usr/bin/env python3
"""A save killed, or failed with an error, at each of its system calls (strace -e inject): the
job on disk is afterwards either the old one byte for byte or the new one whole, never anything
between, and a save that failed said why in German.
Usage: interrupted_save.py SAVE_PROBE"""
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
OLD = b'{"format": "varnholt-job", "job": "alt"}\n'
NEW = b'{"format": "varnholt-job", "job": "' + b"n" * 300 + b'"}\n'
MARKER = '"/varnholt-save-begins"'
CALL = re.compile(r"^\d+ +([a-z0-9_]+)\(")


def save_calls(probe, folder):
    """The system calls of the save, each as (name, its count among that name's calls so far)."""
    target, content, trace = prepare(folder)
    traced = subprocess.run(["strace", "-f", "-qq", "-o", trace, probe, target, content],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if traced.returncode != 0:
        return None, traced.stderr.strip()
    seen = collections.Counter()
    calls = []
    saving = False
    with open(trace) as lines:
        for line in lines:
            match = CALL.match(line)
            if not match:
                continue
            name = match.group(1)
            seen[name] += 1
            if MARKER in line:
                saving = True
            elif saving and name == "write" and line.split("(", 1)[1].startswith("1,"):
                break  # the probe prints its answer: the save is over
            elif saving:
                calls.append((name, seen[name]))
    return calls, ""


def prepare(folder):
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    target = os.path.join(folder, "tor.varnholt")
    with open(target, "wb") as job:
        job.write(OLD)
    content = os.path.join(folder, "..", "new-content")
    with open(content, "wb") as new:
        new.write(NEW)
    return target, content, os.path.join(folder, "..", "trace")


def main():
    probe = sys.argv[1]
    if shutil.which("strace") is None:
        print("SKIP: strace is not installed (apt-get install strace)")
        return SKIP
    failures = []
    with tempfile.TemporaryDirectory() as base:
        folder = os.path.join(base, "jobs")
        os.mkdir(folder)
        calls, why = save_calls(probe, folder)
        if calls is None:
            print(f"SKIP: strace cannot trace here (in a container without ptrace?): {why}")
            return SKIP
        if not any(name == "rename" or name.startswith("renameat") for name, _ in calls):
            print(f"no rename among the save's calls: {calls}")
            return 1
        for how in ("signal=KILL", "error=EIO"):
            for name, nth in calls:
                target, content, _ = prepare(folder)
                run = subprocess.run(
                    ["strace", "-f", "-qq", "-o", "/dev/null", "-e", f"trace={name}",
                     "-e", f"inject={name}:{how}:when={nth}", probe, target, content],
                    capture_output=True, text=True)
                with open(target, "rb") as job:
                    now = job.read()
                said = run.stdout.strip()
                where = f"{how} at {name} #{nth}: exit {run.returncode}, said {said!r}"
                if now not in (OLD, NEW):
                    failures.append(f"{where}: the job is neither old nor new ({len(now)} bytes)")
                elif how.startswith("error") and run.returncode == 0 and now != NEW:
                    failures.append(f"{where}: reported saved, but the old job is there")
                elif how.startswith("error") and run.returncode == 1 and now != OLD:
                    failures.append(f"{where}: reported a failure, but the job was replaced")
                elif how.startswith("error") and run.returncode == 1 and not said:
                    failures.append(f"{where}: failed without saying why")
                else:
                    print(f"ok: {where}, job {'old' if now == OLD else 'new'}")
        # The user's reason for a full disk is the system's own, from the call that failed.
        target, content, _ = prepare(folder)
        run = subprocess.run(["strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=write",
                              "-e", "inject=write:error=ENOSPC:when=1", probe, target, content],
                             capture_output=True, text=True)
        with open(target, "rb") as job:
            kept = job.read() == OLD
        if run.stdout.strip() != "Auf dem Datenträger ist kein Platz mehr frei." or not kept:
            failures.append(f"ENOSPC at the first write: said {run.stdout.strip()!r}, "
                            f"old job kept: {kept}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
