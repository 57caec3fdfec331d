#!/usr/bin/env python3
"""The game played from its cover, headless: the whole journey on an empty data folder, a second visit
without the tutorial, a damaged settings file (set aside, the tutorial shows), and the strip at three
screen sizes. Checks the saved characters and compares regions of the screenshots.

usage: check_journey.py BINARY SCRIPTS_DIR OUT_DIR
"""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import changed_share, read_png  # noqa: E402

CHANGED, STILL = 0.02, 0.002
failures = []


def run(binary, script, out, size, data, step=None):
    """Plays script (with {out} filled in) at size into out; returns the log or None when it failed."""
    os.makedirs(out, exist_ok=True)
    with open(script, encoding="utf-8") as f:
        text = f.read().replace("{out}", out)
    played = os.path.join(out, os.path.basename(script))
    with open(played, "w", encoding="utf-8") as f:
        f.write(text)
    # A grown-up answered the age gate on an earlier start (the gate itself is played by check_legal.py).
    prefs = os.path.join(data, "preferences.json")
    if not os.path.exists(prefs):
        os.makedirs(data, exist_ok=True)
        with open(prefs, "w", encoding="utf-8") as f:
            f.write('{"Age": 30}\n')
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    args = [binary, "--headless", "--window", size, "--data-dir", data, "--script", played]
    if step:
        args += ["--fixed-dt", step]
    r = subprocess.run(args, env=env, capture_output=True, text=True, timeout=280)
    if r.returncode != 0:
        failures.append(f"{played} at {size} failed ({r.returncode}):\n{r.stderr[-3000:]}")
        return None
    return r.stderr


def box(shot, left, top, right, bottom):
    """A region given in shares of the screen (from the top-left)."""
    w, h = shot[0], shot[1]
    return (int(w * left), int(h * top), int(w * (right - left)), int(h * (bottom - top)))


# Where a page's building stands, below the clouds and above the road with its traffic.
def building(shot):
    return box(shot, 0.25, 0.55, 0.75, 0.8)


def same(a, b, region, what):
    share = changed_share(a, b, region)
    if share > STILL:
        failures.append(f"{what}: changed ({share:.4f})")


def differ(a, b, region, what):
    share = changed_share(a, b, region)
    if share < CHANGED:
        failures.append(f"{what}: did not change ({share:.4f})")


def characters(data, which):
    raw = open(os.path.join(data, "characters.xml"), "rb").read()
    root = ET.fromstring(raw[3:] if raw.startswith(b"\xef\xbb\xbf") else raw)
    tag = {"Base": ("BaseCharacters", "BaseCharacter"), "Full": ("Characters", "Character")}[which]
    holder = root.find(tag[0])
    return [] if holder is None else holder.findall(tag[1])


def journey(binary, scripts, out):
    data = os.path.join(out, "data")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(data)
    if run(binary, os.path.join(scripts, "journey.play"), out, "540x960", data) is None:
        return
    shots = {n: read_png(os.path.join(out, n + ".png")) for n in
             ["cover", "tutorial", "page0", "page3", "features-new", "back-at-3", "choice", "features-her",
              "back-at-0"]}
    differ(shots["page0"], shots["page3"], building(shots["page0"]), "three swipes turn the strip to page 3")
    same(shots["page3"], shots["back-at-3"], building(shots["page3"]), "after Done the strip opens at page 3")
    same(shots["page0"], shots["back-at-0"], building(shots["page0"]), "back from Features opens at page 0")
    differ(shots["tutorial"], shots["page3"], building(shots["page3"]), "the tutorial shows another page")
    differ(shots["page0"], shots["choice"], box(shots["choice"], 0.1, 0.3, 0.9, 0.7), "the choice panel opens")
    # She comes back with the face and hair she was given.
    same(shots["features-new"], shots["features-her"], box(shots["features-her"], 0.3, 0.12, 0.7, 0.45),
         "This Character brings her back to Features")
    base, full = characters(data, "Base"), characters(data, "Full")
    if len(base) != 1:
        failures.append(f"{len(base)} base characters, expected 1 (she is kept, then overwritten)")
    if len(full) != 1 or full[0].get("Level") != "3":
        failures.append(f"finished characters {[c.get('Level') for c in full]}, expected one at level 3 "
                        "(saved, then Done: kept once)")
    settings = open(os.path.join(data, "settings.xml"), encoding="utf-8-sig").read()
    if "<Tutorial>false</Tutorial>" not in settings:
        failures.append("the skipped tutorial was not saved as seen")
    # A second visit: no tutorial, and the level select's back leads to the cover.
    run(binary, os.path.join(scripts, "journey_again.play"), os.path.join(out, "again"), "540x960", data)


def damaged_settings(binary, scripts, out):
    data = os.path.join(out, "data")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(data)
    with open(os.path.join(data, "settings.xml"), "w") as f:
        f.write("<Settings><Tutorial>fal")
    script = os.path.join(out, "damaged.play")
    with open(script, "w") as f:
        f.write("until-object Play 10\nwait 0.5\ntap Play\nuntil-object Tutorial 20\n")
    log = run(binary, script, out, "540x960", data)
    if log is not None and not any(n.startswith("settings.xml") and n != "settings.xml" for n in os.listdir(data)):
        failures.append(f"the damaged settings file was not set aside: {sorted(os.listdir(data))}")


def sizes(binary, scripts, out):
    for size in ["1080x1920", "1080x2400", "1536x2048"]:
        where = os.path.join(out, size)
        shutil.rmtree(where, ignore_errors=True)
        data = os.path.join(where, "data")
        os.makedirs(data)
        # Nothing loads frame by frame here: fewer, longer frames keep the large screens quick.
        if run(binary, os.path.join(scripts, "journey_screens.play"), where, size, data, "0.05") is None:
            continue
        w, h = (int(v) for v in size.split("x"))
        shots = {n: read_png(os.path.join(where, n + ".png")) for n in ["page7", "page0", "page1", "page2"]}
        if shots["page0"][:2] != (w, h):
            failures.append(f"{size}: screenshots are {shots['page0'][:2]}")
            continue
        order = ["page0", "page1", "page2", "page7"]
        for i, a in enumerate(order):
            for b in order[i + 1:]:
                differ(shots[a], shots[b], building(shots[a]), f"{size}: {a} and {b} show different buildings")


def main():
    binary, scripts, out = sys.argv[1], sys.argv[2], sys.argv[3]
    journey(binary, scripts, os.path.join(out, "journey"))
    damaged_settings(binary, scripts, os.path.join(out, "damaged"))
    sizes(binary, scripts, os.path.join(out, "sizes"))
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
