#!/usr/bin/env python3
"""Her work, kept exactly once: journeys played headless from data folders made with dressup-saves,
then the saved list and the character region of the screenshots are checked.

usage: check_kept_once.py BINARY SAVES_TOOL SCRIPTS_DIR OUT_DIR
"""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import changed_share, read_png  # noqa: E402

failures = []


def prepare(tool, out, girls):
    """A data folder holding `girls` saved base girls made by the save tool (none: an empty one)."""
    data = os.path.join(out, "data")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(data)
    with open(os.path.join(data, "preferences.json"), "w", encoding="utf-8") as f:
        f.write('{"Age": 30}\n')  # a grown-up answered the age gate on an earlier start
    if girls:
        subprocess.run([tool, "make", os.path.join(data, "characters.xml"), str(girls)], check=True)
    return data


def play(binary, script, out, data):
    with open(script, encoding="utf-8") as f:
        text = f.read().replace("{out}", out)
    played = os.path.join(out, os.path.basename(script))
    with open(played, "w", encoding="utf-8") as f:
        f.write(text)
    # Photos go to an album of the run's own.
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_PICTURES_DIR=os.path.join(out, "pictures"))
    args = [binary, "--headless", "--window", "540x960", "--fixed-dt", "0.0166667", "--scene", "Level Select",
            "--data-dir", data, "--gallery-permission", "granted", "--script", played]
    r = subprocess.run(args, env=env, capture_output=True, text=True, timeout=280)
    if r.returncode != 0:
        failures.append(f"{played} failed ({r.returncode}):\n{r.stderr[-3000:]}")
        return False
    return True


def characters(data, which):
    raw = open(os.path.join(data, "characters.xml"), "rb").read()
    root = ET.fromstring(raw[3:] if raw.startswith(b"\xef\xbb\xbf") else raw)
    tag = {"Base": ("BaseCharacters", "BaseCharacter"), "Full": ("Characters", "Character")}[which]
    holder = root.find(tag[0])
    return [] if holder is None else holder.findall(tag[1])


def layers(character):
    return [(l.get("ID"), l.get("Index"), l.get("Color")) for l in character.findall("Layers/Layer")]


def layer(character, name):
    found = [l for l in layers(character) if l[0] == name]
    return found[0] if found else None


# Her middle on the dressing screen, in shares of the screenshot.
def her(shot):
    w, h = shot[0], shot[1]
    return (int(0.32 * w), int(0.16 * h), int(0.28 * w), int(0.74 * h))


def oldest(binary, tool, scripts, out):
    data = prepare(tool, out, 3)
    made = [layers(c) for c in characters(data, "Base")]
    # The photo is written by the time the game has ended; the next start imports it.
    if not play(binary, os.path.join(scripts, "kept_oldest.play"), out, data):
        return
    if not play(binary, os.path.join(scripts, "kept_oldest_import.play"), out, data):
        return
    base, full = characters(data, "Base"), characters(data, "Full")
    names = [c.get("Name") for c in base]
    if names != ["Girl 1", "Girl 2", "Girl 3", "Girl 1-Lee"]:
        failures.append(f"oldest: base girls {names}, expected the three as made and one fork of Girl 1, named")
    elif [layers(c) for c in base[:3]] != made:
        failures.append("oldest: a girl saved earlier was changed")
    elif layer(base[3], "Hair") == layer(base[0], "Hair"):
        failures.append("oldest: the fork of Girl 1 does not have her new hair")
    if len(full) != 1 or full[0].get("Name") != "Girl 1-Lee" or full[0].get("Level") != "6":
        failures.append(f"oldest: finished girls {[(c.get('Name'), c.get('Level')) for c in full]}, "
                        "expected Girl 1-Lee at level 6 once (her photo's import opens her, adds no copy)")
    elif layer(full[0], "Bluza") in (None, ("Bluza", "6", "-1")) or layer(full[0], "Hair") != layer(base[3], "Hair"):
        failures.append(f"oldest: the finished girl lacks her top or her new hair: {layers(full[0])}")
    photos = [f for _, _, files in os.walk(os.path.join(out, "pictures")) for f in files if f.endswith(".png")]
    if len(photos) != 1:
        failures.append(f"oldest: the photo's Save left {len(photos)} photos, expected 1")
    dressed = read_png(os.path.join(out, "dressed.png"))
    for way in ("arrow", "key", "shoot"):
        again = read_png(os.path.join(out, f"dressed-after-{way}.png"))
        share = changed_share(dressed, again, her(dressed))
        if share > 0.01:
            failures.append(f"oldest: back by the {way} and on again, she looks different ({share:.3f} changed)")


def fifty(binary, tool, scripts, out):
    data = prepare(tool, out, 50)
    if not play(binary, os.path.join(scripts, "kept_fifty.play"), out, data):
        return
    base = characters(data, "Base")
    if len(base) != 51 or base[-1].get("Name") != "Girl 49":
        failures.append(f"fifty: {len(base)} base girls, the newest named {base[-1].get('Name')!r}; "
                        "expected 51 with a fork of Girl 49, the one shown")


def blank(binary, tool, scripts, out):
    data = prepare(tool, out, 1)
    if not play(binary, os.path.join(scripts, "kept_blank.play"), out, data):
        return
    base = characters(data, "Base")
    if [c.get("Name") for c in base] != ["Girl 1"]:
        failures.append(f"blank: base girls {[c.get('Name') for c in base]}, expected Girl 1 alone")


def cut_short(binary, tool, scripts, out):
    data = prepare(tool, out, 3)
    path = os.path.join(data, "characters.xml")
    whole = open(path, "rb").read()
    cut = whole[:whole.rfind(b"<BaseCharacter ") + 60]  # a full disk stopped the write in the third girl
    open(path, "wb").write(cut)
    # The notice closes by itself and she quits: nothing is lost, the next start tells her again.
    if not play(binary, os.path.join(scripts, "kept_cut_quit.play"), out, data):
        return
    if not os.path.exists(path) or open(path, "rb").read() != cut:
        failures.append("cut short: the damaged list was moved or replaced before she went on: "
                        f"{sorted(os.listdir(data))}")
    if not play(binary, os.path.join(scripts, "kept_cut.play"), out, data):
        return
    names = [c.get("Name") for c in characters(data, "Base")]
    if names != ["Girl 1", "Girl 2"]:
        failures.append(f"cut short: base girls {names} after going on, expected the two before the cut")
    aside = [f for f in os.listdir(data) if f.startswith("characters.xml.damaged")]
    if len(aside) != 1 or open(os.path.join(data, aside[0]), "rb").read() != cut:
        failures.append(f"cut short: the damaged file is not kept aside as it was: {sorted(os.listdir(data))}")


def main():
    binary, tool, scripts, out = sys.argv[1:5]
    for case in (oldest, fifty, blank, cut_short):
        case(binary, tool, scripts, os.path.join(out, case.__name__))
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
