#!/usr/bin/env python3
"""Whole runs of the game measured against SDL alone (build/bin/sdl_floor), in a window on a virtual
display of our own (Xvfb) and headless. Every figure is the median of --runs runs.

  still     share of a core and frames drawn per second while the face editor stands still
  cover     the same on the cover (the logo bobs, Play breathes), and with calm motion on
  floor     SDL alone: a window waiting for events, and one cleared and shown every frame
  start     cold start until a frame where the cover's "Play" takes taps is drawn, and until the exit
            after it: headless and in a window, against SDL alone showing one frame and exiting
  carousel  the level select ready with 3, 50 and 200 saved girls: from the tap on "Play" until the
            street is up, in a window (the run that quits at the cover is taken off)
  memory    peak memory of a long session (long_session.play: every tool of every job), headless and
            in a window, with the picture bytes the renderer's textures hold

usage: WindowBench.py BIN_DIR [--runs N] [--seconds S] [--only still,cover,...]
"""
import argparse
import ctypes
import os
import re
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
# The game's last words on its textures (src/app/AppRun.cpp).
TEXTURES = re.compile(r"Textures hold ([0-9.]+) MiB of pictures \(at most ([0-9.]+) MiB\) and ([0-9.]+) MiB of text")
SETTLE = 5.0  # seconds for a scene to load and come to rest before CPU is counted
TICK = os.sysconf("SC_CLK_TCK")


def ends_with_us():
    ctypes.CDLL(None).prctl(1, signal.SIGKILL)  # PR_SET_PDEATHSIG: no server or game outlives the run


def start_display(work):
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(work, "xvfb.log"), "w"), preexec_fn=ends_with_us)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("WindowBench: the virtual display did not start (see %s)" % os.path.join(work, "xvfb.log"))
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def data_folder(work, name, calm=False, girls=None, tools=None):
    folder = os.path.join(work, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    prefs = '{"Age": 30, "calm motion": 1}' if calm else '{"Age": 30}'
    with open(os.path.join(folder, "preferences.json"), "w") as f:
        f.write(prefs + "\n")
    if girls is not None:
        one = os.path.join(work, "one.xml")
        with open(one, "w", encoding="utf-8") as f:
            f.write(ONE_GIRL)
        with open(os.path.join(folder, "settings.xml"), "w", encoding="utf-8") as f:
            f.write(SETTINGS)
        subprocess.run([os.path.join(tools, "dressup-saves"), "repeat", one, str(girls),
                        os.path.join(folder, "characters.xml")], check=True)
    return folder


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime of every thread


def still_run(command, env, seconds):
    """(share of a core over `seconds` after SETTLE, frames drawn in the whole run)."""
    run = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                           preexec_fn=ends_with_us)
    time.sleep(SETTLE)
    t0 = cpu_ticks(run.pid)
    time.sleep(seconds)
    t1 = cpu_ticks(run.pid)
    run.send_signal(signal.SIGINT)
    _, err = run.communicate(timeout=60)
    drawn = None
    for line in err.splitlines():
        if "frames, drew " in line:
            drawn = int(line.rsplit(" ", 1)[1])
    return ((t1 - t0) / TICK / seconds if seconds > 0 else 0.0), drawn


def still(name, command, env, seconds, runs, with_frames=True):
    shares, rates = [], []
    for _ in range(runs):
        share, drawn_long = still_run(command, env, seconds)
        shares.append(share)
        if with_frames and drawn_long is not None:
            # The frames of the start-up are the same in a run that stops at the end of SETTLE.
            _, drawn_short = still_run(command, env, 0.0)
            rates.append(max(0.0, drawn_long - drawn_short) / seconds)
    line = "%-44s %6.2f %% of a core" % (name, 100 * statistics.median(shares))
    if rates:
        line += ", %5.1f frames drawn a second" % statistics.median(rates)
    print(line, flush=True)


def wall(command, env, runs):
    times = []
    for _ in range(runs):
        t0 = time.monotonic()
        subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       preexec_fn=ends_with_us)
        times.append(time.monotonic() - t0)
    return statistics.median(times)


def wall_until(command, env, runs, marker):
    """Medians of the time until a line holding marker is logged, and until the process ends."""
    ready, ended = [], []
    for _ in range(runs):
        t0 = time.monotonic()
        p = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                             preexec_fn=ends_with_us)
        seen = None
        for line in p.stderr:
            if seen is None and marker in line:
                seen = time.monotonic() - t0
        if p.wait() != 0 or seen is None:
            sys.exit("WindowBench: %s failed or never logged %r" % (command[0], marker))
        ready.append(seen)
        ended.append(time.monotonic() - t0)
    return statistics.median(ready), statistics.median(ended)


def script(work, name, text):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write(text)
    return path


ONE_GIRL = """\ufeff<?xml version="1.0" encoding="utf-8"?>
<CharacterCollection xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <BaseCharacters>
    <BaseCharacter Name="" Level="-1">
      <Layers>
        <Layer ID="Hair Back" Index="-1" Color="3" />
        <Layer ID="Hair" Index="2" Color="3" />
        <Layer ID="Eyes" Index="1" Color="-1" />
      </Layers>
    </BaseCharacter>
  </BaseCharacters>
  <FullCharacters>
    <FullCharacter Name="" Level="3">
      <Layers>
        <Layer ID="Hair Back" Index="-1" Color="3" />
        <Layer ID="Hair" Index="2" Color="3" />
        <Layer ID="Bluza" Index="3" Color="-1" />
        <Layer ID="Fusta" Index="3" Color="-1" />
      </Layers>
    </FullCharacter>
  </FullCharacters>
</CharacterCollection>
"""

# The tutorial was seen: the street comes up without it.
SETTINGS = """\ufeff<?xml version="1.0" encoding="utf-8"?>
<Settings xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <AdConsent>true</AdConsent>
  <Tutorial>false</Tutorial>
  <RateReminders>2</RateReminders>
</Settings>
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bin_dir")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--only", default="still,cover,floor,start,carousel,memory")
    args = parser.parse_args()
    only = set(args.only.split(","))
    game = os.path.join(args.bin_dir, "dressup")
    floor = os.path.join(args.bin_dir, "sdl_floor")
    if not shutil.which("Xvfb"):
        sys.exit("WindowBench: Xvfb is needed (scripts/setup installs it)")
    work = tempfile.mkdtemp(prefix="dressup-window-bench-")
    server, display = start_display(work)
    try:
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        runs, seconds = args.runs, args.seconds
        if "still" in only:
            data = data_folder(work, "still")
            still("still face editor, window", [game, "--scene", "Features", "--data-dir", data], env, seconds,
                  runs)
        if "cover" in only:
            data = data_folder(work, "cover")
            still("cover, window", [game, "--data-dir", data], env, seconds, runs)
            calm = data_folder(work, "calm", calm=True)
            still("cover with calm motion, window", [game, "--data-dir", calm], env, seconds, runs)
        if "floor" in only:
            still("SDL alone waiting for events, window", [floor, "wait"], env, seconds, runs, False)
            still("SDL alone clearing every frame, window", [floor, "clear"], env, seconds, runs, False)
        if "start" in only:
            # The script ends one drawn frame after Play takes taps: an upper bound on the first frame
            # a player can tap, logged as the script passes; the exit comes after it.
            up = script(work, "first.play", "until-interactable Play 10\nframes 1\nquit\n")
            data = data_folder(work, "start")
            for how, extra in (("headless", ["--headless"]), ("window", [])):
                ready_s, game_s = wall_until([game, *extra, "--data-dir", data, "--script", up], env, runs + 2,
                                             "passed")
                floor_s = wall([floor, "start", *extra], env, runs + 2)
                print("%-48s %6.0f ms, SDL alone %4.0f ms (%.1fx)" % ("cold start to the cover and exit, " + how,
                      game_s * 1e3, floor_s * 1e3, game_s / floor_s), flush=True)
                print("%-48s %6.0f ms, SDL alone %4.0f ms (%.1fx)" % ("cold start to a frame Play takes taps in, " + how,
                      ready_s * 1e3, floor_s * 1e3, ready_s / floor_s), flush=True)
        if "carousel" in only:
            up = script(work, "up.play", "until-object Play 10\nquit\n")
            ready = script(work, "ready.play", 'until-object Play 10\ntap Play\nuntil-scene "Level Select" 120\nquit\n')
            for girls in (3, 50, 200):
                data = data_folder(work, "girls", girls=girls, tools=args.bin_dir)
                cover_s = wall([game, "--data-dir", data, "--script", up], env, runs)
                ready_s = wall([game, "--data-dir", data, "--script", ready], env, runs)
                print("%-44s %6.0f ms" % ("level select ready with %d girls, window" % girls,
                                          (ready_s - cover_s) * 1e3), flush=True)
        if "memory" in only:
            # In a window the renderer is the display's (on the virtual display, OpenGL drawn on the
            # CPU, so the textures count in the game's own memory as they would on a phone).
            for how, extra in (("headless", ["--headless"]), ("window", [])):
                peaks, held, most, text = [], [], [], []
                for _ in range(runs):
                    data = data_folder(work, "long")
                    run = subprocess.Popen([game, *extra, "--tolerant", "--data-dir", data, "--script",
                                            os.path.join(HERE, "long_session.play")], env=env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                           preexec_fn=ends_with_us)
                    err = run.stderr.read()
                    _, status, usage = os.wait4(run.pid, 0)
                    run.returncode = os.waitstatus_to_exitcode(status)
                    if run.returncode != 0:
                        sys.exit("WindowBench: the long session failed (%d)" % run.returncode)
                    peaks.append(usage.ru_maxrss / 1024)
                    for line in err.splitlines():
                        found = TEXTURES.search(line)
                        if found:
                            held.append(float(found.group(1)))
                            most.append(float(found.group(2)))
                            text.append(float(found.group(3)))
                line = "%-44s %6.1f MiB" % ("peak memory of a long session, " + how, statistics.median(peaks))
                if held:
                    line += ", textures: pictures %.1f MiB at the end (at most %.1f), text %.1f MiB" % (
                        statistics.median(held), statistics.median(most), statistics.median(text))
                print(line, flush=True)
    finally:
        server.kill()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
