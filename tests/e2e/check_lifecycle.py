"""The app's life on a phone, played headless through the real binary.

usage: check_lifecycle.py SCRIPTS OUT GAME...   (GAME: the binary, after an emulator if any)

1. The effects demo goes to the background with a sound volume that was only set in memory; the game
   is then killed (SIGKILL, as the system ends a backgrounded app) and the preferences on disk must
   hold the new volume.
2. Face and body: a saved look, background, low memory, foreground, another saved look; the run ends
   normally and the character file holds her once, with the second look.
3. Face and body: new hair, then the background, and the game is killed there. The next start offers
   to go on: "Continue" brings her back as she was; "No thanks" drops it; either way the offer is
   gone on the start after."""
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


def play(game, script, out, data, scene=None, kill_on=None):
    """Plays script (with {out} filled in); with kill_on, ends the game hard once that line is logged."""
    with open(script, encoding="utf-8") as f:
        text = f.read().replace("{out}", out)
    played = os.path.join(out, os.path.basename(script))
    with open(played, "w", encoding="utf-8") as f:
        f.write(text)
    args = game + ["--headless", "--window", "540x960", "--fixed-dt", "0.0166667", "--data-dir", data,
                   "--script", played] + (["--scene", scene] if scene else [])
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    if kill_on is None:
        run = subprocess.run(args, capture_output=True, text=True, env=env, timeout=280)
        return run.returncode == 0, run.stderr
    proc = subprocess.Popen(args, stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True, env=env)
    log, seen = [], False
    for line in proc.stderr:
        log.append(line)
        if kill_on in line:
            seen = True
            proc.send_signal(signal.SIGKILL)
            break
    if proc.poll() is None:
        proc.kill()
    proc.wait()
    return seen, "".join(log)


def continued(game, scripts, out):
    sys.path.insert(0, scripts)
    from screens import changed_share, read_png  # noqa: E402
    failures = []
    for answer in ("continue", "no_thanks"):
        where = fresh(os.path.join(out, "keep-" + answer))
        data = fresh(os.path.join(where, "data"))
        with open(os.path.join(data, "preferences.json"), "w") as f:
            f.write('{"Age": 30}\n')  # a grown-up answered the age gate on an earlier start
        ok, log = play(game, os.path.join(scripts, "lifecycle_keep_work.play"), where, data, "Features",
                       kill_on=BACKGROUND)
        if not ok:
            failures.append(f"keep work: no background line before the game stopped:\n{log[-2000:]}")
            continue
        if not os.path.exists(os.path.join(data, "progress.xml")):
            failures.append(f"keep work: killed in the background, and her work was not kept: {os.listdir(data)}")
            continue
        ok, log = play(game, os.path.join(scripts, "lifecycle_" + answer + ".play"), where, data)
        if not ok:
            failures.append(f"keep work, {answer}: the script failed:\n{log[-3000:]}")
            continue
        if answer == "continue":
            before, after = read_png(os.path.join(where, "before.png")), read_png(os.path.join(where, "continued.png"))
            w, h = before[0], before[1]
            share = changed_share(before, after, (int(0.32 * w), int(0.16 * h), int(0.28 * w), int(0.74 * h)))
            if share > 0.01:
                failures.append(f"keep work: after Continue she looks different ({share:.3f} changed)")
            raw = open(os.path.join(data, "characters.xml"), "rb").read()
            root = ET.fromstring(raw[3:] if raw.startswith(b"\xef\xbb\xbf") else raw)
            if len(root.findall("BaseCharacters/BaseCharacter")) != 1:
                failures.append("keep work: after Continue and Back she is not kept exactly once")
        ok, log = play(game, os.path.join(scripts, "lifecycle_no_offer.play"), where, data)
        if not ok:
            failures.append(f"keep work, {answer}: the offer came again on the next start:\n{log[-2000:]}")
    return failures


def main():
    scripts, out, game = sys.argv[1], sys.argv[2], sys.argv[3:]
    fresh(out)
    failures = killed_in_background(game, scripts, out) + there_and_back(game, scripts, out) + \
        continued(game, scripts, out)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
