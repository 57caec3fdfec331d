#!/usr/bin/env python3
"""The game as process 1 of its own process namespace on every launch (as in some sandboxes): names that
earlier runs with the same process id left next to the saves are cleaned on start and never block a save.

usage: check_process_one.py GAME OUT_DIR
"""
import os
import shutil
import subprocess
import sys


def main():
    game, out = sys.argv[1], sys.argv[2]
    if os.geteuid() != 0 or shutil.which("unshare") is None or \
            subprocess.run(["unshare", "--pid", "--fork", "--mount-proc", "true"], capture_output=True).returncode:
        print("check_process_one: skipped (needs root and unshare for a process namespace)")
        return 77
    shutil.rmtree(out, ignore_errors=True)
    data = os.path.join(out, "data")
    os.makedirs(data)
    # What runs killed mid-save as process 1 left: more names than a save would ever try.
    for n in range(120):
        for name in ("settings.xml", "characters.xml"):
            with open(os.path.join(data, "%s.tmp-1-%d" % (name, n)), "w") as f:
                f.write("half a save")
    script = os.path.join(out, "start.play")
    with open(script, "w") as f:
        f.write("wait 1\n")
    run = subprocess.run(["unshare", "--pid", "--fork", "--mount-proc", game, "--headless", "--data-dir", data,
                          "--script", script], capture_output=True, text=True, timeout=120,
                         env=dict(os.environ, SDL_AUDIODRIVER="dummy"))
    with open(os.path.join(out, "run.log"), "w") as f:
        f.write(run.stdout + run.stderr)
    problems = []
    if run.returncode != 0:
        problems.append("the game ended with %d" % run.returncode)
    left = sorted(n for n in os.listdir(data) if ".tmp-" in n)
    if left:
        problems.append("%d temporary files are left, e.g. %s" % (len(left), left[0]))
    if not os.path.exists(os.path.join(data, "settings.xml")):
        problems.append("the first start could not save the settings")
    for p in problems:
        print("check_process_one: " + p)
    if not problems:
        print("check_process_one: leftovers cleaned, settings saved as process 1")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
