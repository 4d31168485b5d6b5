#!/usr/bin/env python3
"""Faults at every step of a durable save.

For each kind of save (usage, history, preferences, the start-at-login entry, the log), a clean
run of save_probe under strace lists the system calls of the first save that touch the file
being written or its folder. Then each of them in turn is made to fail with EIO and with
ENOSPC, and to kill the process (strace --inject), and after each run:

  * the file holds its old content or the new one, never anything else (nor is it missing);
  * a failed save said so (except the log, which has nowhere to say it), never "ok";
  * the second save succeeds and writes everything, the first change included.

Prints one row per case and exits 1 when a row fails.

  save_fault_matrix.py PATH_TO_SAVE_PROBE [kind …]
"""

import json
import os
import re
import subprocess
import sys
import tempfile

KINDS = ["usage", "history", "preferences", "desktop", "log"]
TRACED = "openat,write,fchmod,fsync,close,rename,access"
FAULTS = ["error=EIO", "error=ENOSPC", "signal=KILL"]
BEGIN = "/proc/korvane-save-begins"
END = "/proc/korvane-save-ends"
FILES = {
    "usage": "usage.json",
    "history": "speed_tests.json",
    "preferences": "preferences.json",
    "desktop": "autostart/com.brelvik.korvane.desktop",
    "log": "app_log.txt",
}
LINE = re.compile(r"^(\d+)\s+(\w+)\((.*)\)\s+=\s+(.*)$")


def run(probe, kind, folder, inject=None):
    target = os.path.join(folder, FILES[kind])
    log = os.path.join(folder, "strace.log")
    command = ["strace", "-f", "-qq", "-e", "signal=none", "-o", log, "-e", "trace=" + TRACED,
               "-P", target + ".tmp", "-P", os.path.dirname(target), "-P", BEGIN, "-P", END]
    if inject:
        command += ["-e", "inject=" + inject]
    command += [probe, kind, folder]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    if "ASAN_OPTIONS" in env:
        # The leak check cannot run under a tracer (strace); the other checks still do.
        env["ASAN_OPTIONS"] += ":detect_leaks=0"
    done = subprocess.run(command, capture_output=True, text=True, timeout=60, env=env)
    report = None
    for line in done.stdout.splitlines():
        if line.startswith("{"):
            report = json.loads(line)
    with open(log) as f:
        calls = [m.groups() for m in map(LINE.match, f.read().splitlines()) if m]
    return report, calls, done


def save_calls(calls):
    """The calls of the first save, each as (syscall, its number among the thread's calls of
    that syscall as strace counts them for --inject's when=), with what it did."""
    seen = {}
    inside = False
    window = []
    names = {}  # descriptor → what it was opened on
    for tid, name, args, result in calls:
        if name == "access":
            inside = BEGIN in args if (BEGIN in args or END in args) else inside
            continue
        seen[(tid, name)] = seen.get((tid, name), 0) + 1
        parts = [part.strip() for part in args.split(",")]
        if name == "openat":
            what = os.path.basename(parts[1].strip('"')) or "/"
            what = what if what.endswith(".tmp") else "folder"
            if result.split()[0].isdigit():
                names[result.split()[0]] = what
        elif name == "rename":
            what = os.path.basename(parts[0].strip('"'))
        else:
            what = names.get(parts[0], "fd " + parts[0])
        if inside:
            window.append((name, seen[(tid, name)], what, result))
    return window


def sha(path):
    import hashlib
    try:
        with open(path, "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    except FileNotFoundError:
        return "missing"


def main():
    probe = sys.argv[1]
    kinds = sys.argv[2:] or KINDS
    failures = 0
    print(f"{'save':<12}{'call':<26}{'fault':<14}{'file after':<12}{'reported':<10}{'next save':<10}result")
    for kind in kinds:
        with tempfile.TemporaryDirectory() as folder:
            clean, calls, done = run(probe, kind, folder)
            if not clean:
                print(f"{kind}: the clean run failed: {done.stderr[-400:]}")
                return 1
        window = save_calls(calls)
        if not window:
            print(f"{kind}: no system call of the save was seen")
            return 1
        for name, number, first_argument, _ in window:
            for fault in FAULTS:
                with tempfile.TemporaryDirectory() as folder:
                    report, calls, done = run(probe, kind, folder, f"{name}:{fault}:when={number}")
                    injected = any("INJECTED" in result for _, _, _, result in calls) or fault == "signal=KILL"
                    problems = []
                    if not injected:
                        problems.append("not injected")
                    if fault == "signal=KILL":
                        after = sha(os.path.join(folder, FILES[kind]))
                        state = {clean["before"]: "old", clean["afterFirst"]: "new"}.get(after, "TORN")
                        reported = next_save = "-"
                        if report is not None and report["first"] == "ok" and state == "new":
                            state = "new"  # the kill came after the save had finished its work
                        if state == "TORN":
                            problems.append("file neither old nor new")
                    else:
                        if report is None:
                            problems.append("the probe died: " + done.stderr[-200:])
                            state = reported = next_save = "?"
                        else:
                            state = {clean["before"]: "old", clean["afterFirst"]: "new"}.get(
                                report["afterFirst"], "TORN")
                            if state == "TORN":
                                problems.append("file neither old nor new")
                            if kind == "log":
                                reported = "(none)"
                            elif report["first"] == "ok":
                                reported = "no"
                                # Closing the folder after its flush changes nothing on disk.
                                if not (name == "close" and state == "new"):
                                    problems.append("failure reported as success")
                            else:
                                reported = "yes"
                            next_save = "ok" if report["afterSecond"] == clean["afterSecond"] and \
                                report["second"] in ("ok", "unreported") else "LOST"
                            if next_save != "ok":
                                problems.append("the next save did not write everything")
                    result = "pass" if not problems else "FAIL: " + "; ".join(problems)
                    failures += bool(problems)
                    call = f"{name}#{number} {first_argument[:14]}"
                    print(f"{kind:<12}{call:<26}{fault:<14}{state:<12}{reported:<10}{next_save:<10}{result}")
    print(f"{failures} failing rows" if failures else "every row passes")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
