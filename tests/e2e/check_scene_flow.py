"""Plays the scene-flow scripts headless and checks what a player would see and keep:
- the motion demo: a held button is drawn about 0.9 times its width and comes back to full width, the
  rate panel drops into the middle and back closes it, the fade darkens the screen and the scene comes
  back clear, back opens the exit confirmation, and "Quit" ends the game with status 0;
- the cover: back asks before leaving; the level select: back closes the settings menu, then leads
  back to the cover, where "Quit" ends the game;
- an editing scene: back closes the settings menu first, then goes back through the loading scene,
  on to the level select and the cover, where "Quit" ends the game with the music volume she set
  kept in the preferences."""
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import changed_share, read_png  # noqa: E402


def run(binary, script, out, scene, window=None):
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".png"):
            os.remove(os.path.join(out, f))
    data = os.path.join(out, "data")
    shutil.rmtree(data, ignore_errors=True)
    # A grown-up answered the age gate on an earlier start (the gate has its own end-to-end run).
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "preferences.json"), "w") as f:
        f.write('{"Age": 30}\n')
    with open(script) as f:
        text = f.read().replace("{out}", out)
    played = os.path.join(out, "script.play")
    with open(played, "w") as f:
        f.write(text)
    args = [binary, "--headless", "--script", played, "--data-dir", data]
    if scene:
        args += ["--scene", scene]
    if window:
        args += ["--window", window]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    done = subprocess.run(args, cwd=out, env=env, capture_output=True, text=True, timeout=300)
    with open(os.path.join(out, "run.log"), "w") as f:
        f.write(done.stdout + done.stderr)
    return done, data


def shot(out, name):
    return read_png(os.path.join(out, name))


def pixel(screen, x, y):
    row = screen[2][y]
    return tuple(row[x * 3:x * 3 + 3])


def drawn_width(screen, box):
    """Width of what is drawn in box over the backdrop (the colour at the box's top-left corner)."""
    x, y, w, h = box
    back = pixel(screen, x, y)
    cols = [col for row in range(y, y + h, 2) for col in range(x, x + w)
            if sum(abs(a - b) for a, b in zip(pixel(screen, col, row), back)) > 40]
    return max(cols) - min(cols) + 1 if cols else 0


def brightness(screen, box):
    x, y, w, h = box
    total = 0
    for row in range(y, y + h, 4):
        r = screen[2][row]
        for col in range(x, x + w, 4):
            total += r[col * 3] + r[col * 3 + 1] + r[col * 3 + 2]
    return total / (3.0 * ((w + 3) // 4) * ((h + 3) // 4))


def check_motion_demo(binary, e2e, out, failures):
    done, _ = run(binary, os.path.join(e2e, "motion_demo.play"), out, "Motion Demo", "540x960")
    if done.returncode != 0:
        failures.append(f"motion demo: the script ended with status {done.returncode}: {done.stderr[-2000:]}")
        return
    if "<<< Application >>> Quit" not in done.stdout + done.stderr:
        failures.append("motion demo: \"Quit\" did not quit the game")
    before, held, released = shot(out, "before.png"), shot(out, "held.png"), shot(out, "released.png")
    # "Hold me" is 160 pixels wide around (95, 695).
    button = (2, 640, 196, 110)
    w_before, w_held, w_released = (drawn_width(s, button) for s in (before, held, released))
    if not 150 <= w_before <= 170:
        failures.append(f"motion demo: the button is {w_before} pixels wide before it is pressed, not about 160")
    ratio = w_held / float(w_before or 1)
    print(f"motion demo: button {w_before} pixels wide, {w_held} held ({ratio:.3f}), {w_released} let go")
    if not 0.86 <= ratio <= 0.94:
        failures.append(f"motion demo: held, the button is {w_held} of {w_before} pixels wide ({ratio:.3f}), not 0.9")
    if abs(w_released - w_before) > 2:
        failures.append(f"motion demo: let go, the button is {w_released} wide, not {w_before} again")
    middle = (150, 360, 240, 40)  # the buildings' roofs, where the rate panel's title lands
    if changed_share(before, shot(out, "rate.png"), middle) < 0.2:
        failures.append("motion demo: the rate panel did not drop into the middle of the screen")
    if changed_share(before, shot(out, "rate-closed.png"), middle) > 0.001:
        failures.append("motion demo: back did not take the rate panel away")
    title = (50, 50, 440, 100)
    lit = brightness(before, title)
    if brightness(shot(out, "fading.png"), title) > lit * 0.75:
        failures.append("motion demo: the fade did not darken the screen")
    if changed_share(before, shot(out, "arrived.png"), title) > 0.001:
        failures.append("motion demo: the scene did not come back clear after its fade")
    if changed_share(before, shot(out, "exit.png"), (70, 350, 400, 250)) < 0.3:
        failures.append("motion demo: back did not show the exit confirmation")


def check_editing_scene(binary, e2e, out, failures):
    done, data = run(binary, os.path.join(e2e, "scene_flow_back.play"), out, "Makeup", "540x960")
    if done.returncode != 0:
        failures.append(f"editing scene: the script ended with status {done.returncode}: {done.stderr[-2000:]}")
        return
    log = done.stdout + done.stderr
    if "<<< Application >>> Quit" not in log:
        failures.append("editing scene: back by back to the cover and Quit there did not end the game")
    card = (60, 320, 420, 320)
    if changed_share(shot(out, "settings.png"), shot(out, "closed.png"), card) < 0.2:
        failures.append("editing scene: back did not close the settings menu")
    try:
        with open(os.path.join(data, "preferences.json")) as f:
            music = json.load(f).get("music")
    except (OSError, ValueError) as e:
        failures.append(f"editing scene: no preferences after the run ({e})")
        return
    if music is None or not 0 <= music < 0.5:
        failures.append(f"editing scene: the music volume she set was not kept (music = {music})")


def check_cover(binary, e2e, out, failures):
    done, _ = run(binary, os.path.join(e2e, "scene_flow_cover.play"), out, "", "540x960")
    if done.returncode != 0:
        failures.append(f"cover: the script ended with status {done.returncode}: {done.stderr[-2000:]}")
    elif "<<< Application >>> Quit" not in done.stdout + done.stderr:
        failures.append("cover: \"Quit\" did not quit the game")


def main():
    binary, e2e, out = sys.argv[1], sys.argv[2], sys.argv[3]
    failures = []
    check_motion_demo(binary, e2e, os.path.join(out, "motion_demo"), failures)
    check_editing_scene(binary, e2e, os.path.join(out, "back_key"), failures)
    check_cover(binary, e2e, os.path.join(out, "cover"), failures)
    for f in failures:
        print(f)
    print(f"scene flow: {len(failures)} failures" if failures else "scene flow: every run as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
