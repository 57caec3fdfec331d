#!/usr/bin/env python3
"""A new player's way through every scene at four screen shapes (tall phone, phone, tablet, small
phone), headless and side by side: every run must pass its script, the photo saved on the way holds
her whole at every shape, and the screenshots go into one contact sheet per moment for a person to
look at.

usage: check_screens.py BINARY SCRIPT CONTACT_SHEET_TOOL OUT_DIR
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402

SHAPES = ["1080x1920", "1080x2400", "1536x2048", "720x1280"]


def play(binary, script, out, shape):
    folder = os.path.join(out, shape)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(script, encoding="utf-8") as f:
        text = f.read().replace("{out}", folder)
    played = os.path.join(folder, "screens.play")
    with open(played, "w", encoding="utf-8") as f:
        f.write(text)
    # Photos go to an album of the run's own.
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_PICTURES_DIR=os.path.join(folder, "pictures"))
    args = [binary, "--headless", "--window", shape, "--data-dir", os.path.join(folder, "data"), "--script",
            played, "--fixed-dt", "0.0333", "--today", "2025-06-15", "--gallery-permission", "granted"]
    r = subprocess.run(args, env=env, capture_output=True, text=True, timeout=280)
    return shape, r.returncode, r.stdout + r.stderr


def main():
    binary, script, tool, out = sys.argv[1:5]
    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda s: play(binary, script, out, s), SHAPES))
    failures = [(shape, log) for shape, code, log in results if code != 0]
    for shape, log in failures:
        print("at %s the play failed:\n%s" % (shape, log[-3000:]))
    folders = [os.path.join(out, s) for s in SHAPES]
    sheets = os.path.join(out, "contact-sheets")
    subprocess.run([sys.executable, tool, "screens", "--out", sheets] + folders, check=True)
    tones = screens.skin_tones(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                                            "palettes.json"))
    photos_wrong = []
    for shape in SHAPES:
        if shape in dict(failures):
            continue
        pictures = os.path.join(out, shape, "pictures")
        saved = [os.path.join(d, f) for d, _, files in os.walk(pictures) for f in files if f.endswith(".png")]
        if len(saved) != 1:
            photos_wrong.append("at %s: expected one saved photo, found %s" % (shape, saved))
            continue
        for problem in screens.figure_problems(screens.read_png(saved[0]), tones):
            photos_wrong.append("at %s the photo does not hold her whole: %s" % (shape, problem))
    for line in photos_wrong:
        print(line)
    if failures or photos_wrong:
        sys.exit(1)
    print("screens: %d shapes played; contact sheets in %s" % (len(SHAPES), sheets))


if __name__ == "__main__":
    main()
