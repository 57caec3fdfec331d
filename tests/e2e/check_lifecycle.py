"""The app's life on a phone, played headless through the real binary.

usage: check_lifecycle.py SCRIPTS OUT GAME...   (GAME: the binary, after an emulator if any)

1. The effects demo goes to the background with a sound volume that was only set in memory; the game
   is then killed (SIGKILL, as the system ends a backgrounded app) and the preferences on disk must
   hold the new volume.
2. Face and body: a saved look, background, low memory, foreground, another saved look; the run ends
   normally and the character file holds both looks."""
import json
import os
import shutil
import signal
import subprocess
import sys
import time
import xml.etree.ElementTree as ET

BACKGROUND = "<<< App >>> In the background: sounds paused, preferences saved"
FOREGROUND = "<<< App >>> Back in the foreground: music resumed"
LOW_MEMORY = "<<< App >>> Low memory: unused memory reclaimed"


def fresh(folder):
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


def killed_in_background(game, scripts, out):
    data = fresh(os.path.join(out, "effects-data"))
    args = game + ["--headless", "--scene", "Effects Demo", "--fixed-dt", "0.0166667", "--data-dir", data,
                   "--script", os.path.join(scripts, "lifecycle_effects.play")]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    proc = subprocess.Popen(args, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True, env=env)
    log, seen = [], False
    deadline = time.monotonic() + 240
    for line in proc.stderr:
        log.append(line)
        if BACKGROUND in line:
            seen = True
            proc.send_signal(signal.SIGKILL)
            break
        if time.monotonic() > deadline:
            break
    if proc.poll() is None:
        proc.kill()
    proc.wait()
    if not seen:
        return ["effects demo: no background line before the game stopped:\n" + "".join(log[-20:])]
    prefs = os.path.join(data, "preferences.json")
    if not os.path.exists(prefs):
        return ["effects demo: killed in the background, and no preferences.json was written"]
    values = json.load(open(prefs))
    failures = []
    if not 0.2 < values.get("sound", 1.0) < 0.8:
        failures.append(f"effects demo: the dragged sound volume was not kept: {values}")
    if values.get("music") != 1.0:
        failures.append(f"effects demo: the music volume changed: {values}")
    return failures


def there_and_back(game, scripts, out):
    data = fresh(os.path.join(out, "features-data"))
    args = game + ["--headless", "--window", "540x960", "--scene", "Features", "--data-dir", data,
                   "--script", os.path.join(scripts, "lifecycle_features.play")]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    run = subprocess.run(args, capture_output=True, text=True, env=env, timeout=280)
    if run.returncode != 0:
        return [f"features: the script failed ({run.returncode}):\n{run.stderr[-3000:]}"]
    order = [run.stderr.find(s) for s in (BACKGROUND, LOW_MEMORY, FOREGROUND)]
    failures = []
    if -1 in order or order != sorted(order):
        failures.append(f"features: background, low memory and foreground not logged in that order: {order}")
    raw = open(os.path.join(data, "characters.xml"), "rb").read()
    root = ET.fromstring(raw[3:] if raw.startswith(b"\xef\xbb\xbf") else raw)
    base = root.findall("BaseCharacters/BaseCharacter")
    # One journey keeps one girl, with the hairstyle picked after coming back (the layer's colour field).
    hair = [l.get("Color") for c in base for l in c.findall("Layers/Layer") if l.get("ID") == "Hair"]
    if hair != ["4"]:
        failures.append(f"features: expected one girl with the hairstyle 4 picked after coming back, found {hair}")
    return failures


def main():
    scripts, out, game = sys.argv[1], sys.argv[2], sys.argv[3:]
    fresh(out)
    failures = killed_in_background(game, scripts, out) + there_and_back(game, scripts, out)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
