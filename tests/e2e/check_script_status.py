"""Exit status and messages of play scripts: 0 when the script runs to its end, 1 naming the line
when a wait times out or a check fails, 2 naming the line for a malformed script."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import read_png  # noqa: E402

# (name, script, extra arguments, status, text the output must hold)
CASES = [
    ("runs to the end", 'until-object "Demo Button"\nexpect-interactable "Demo Button"\n', [], 0, "passed"),
    ("unknown command", "wait 0.1\njump 3\n", [], 2, "s.play:2: unknown command"),
    ("missing coordinate", "# comment\n\ntap 10 20\npress 5\n", [], 2, "s.play:4: usage: press X Y"),
    ("unterminated quote", 'tap "Demo Button\n', [], 2, "s.play:1: unterminated quote"),
    ("wait times out", "until-object Nowhere 0.5\n", [], 1, 's.play:1: waited 0.5 s for object "Nowhere"'),
    ("scene wait times out", 'until-scene "Photo Room" 0.2\n', [], 1, 's.play:1: waited 0.2 s for scene'),
    ("expectation fails", 'until-object "Demo Button"\nexpect-no-object "Demo Button"\n', [], 1,
     's.play:2: expected no active object named "Demo Button"'),
    ("no such control to tap", 'tap "Nothing Here"\n', [], 1, 's.play:1: no active, interactable control'),
    ("disabled control", 'until-object "Disabled Button"\nexpect-interactable "Disabled Button"\n', [], 1,
     "s.play:2:"),
    ("quit ends the script", "quit\nexpect-object Nowhere\n", [], 0, ""),
    ("frame limit before the end", "wait 5\n", ["--frames", "10"], 1, "s.play:1: stopped after 10 frames"),
    ("unknown scene", "wait 0.1\n", ["--scene", "Nowhere"], 2, 'no scene named "Nowhere"'),
    ("bad option", "wait 0.1\n", ["--window", "big"], 2, "--window wants"),
]


def main():
    binary, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    script = os.path.join(out, "s.play")
    failures = []
    for name, text, extra, status, expected in CASES:
        with open(script, "w") as f:
            f.write(text)
        scene = [] if "--scene" in extra else ["--scene", "UI Demo"]
        run = subprocess.run([binary, "--headless", "--window", "360x640", "--script", script] + scene + extra,
                             cwd=out, env=env,
                             capture_output=True, text=True, timeout=120)
        output = run.stdout + run.stderr
        if run.returncode != status or expected not in output:
            failures.append(f"{name}: status {run.returncode} (wanted {status}), output:\n{output}")
    # The screenshot is the screen's size, whatever the window.
    shot = os.path.join(out, "small.png")
    if os.path.exists(shot):
        os.remove(shot)
    with open(script, "w") as f:
        f.write('until-object "Demo Button"\nscreenshot small.png\n')
    run = subprocess.run([binary, "--headless", "--window", "360x640", "--scene", "UI Demo", "--script", script],
                         cwd=out, env=env,
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0 or not os.path.exists(shot) or read_png(shot)[:2] != (360, 640):
        failures.append(f"screenshot of a 360x640 screen: status {run.returncode}\n{run.stderr}")
    # The same script in a window (SDL's dummy video driver stands in for a display): 540 x 960 by default.
    if os.path.exists(shot):
        os.remove(shot)
    window_env = dict(env, SDL_VIDEODRIVER="dummy")
    run = subprocess.run([binary, "--scene", "UI Demo", "--script", script], cwd=out, env=window_env, capture_output=True, text=True,
                         timeout=120)
    if run.returncode != 0 or not os.path.exists(shot) or read_png(shot)[:2] != (540, 960):
        failures.append(f"screenshot in a window: status {run.returncode}\n{run.stderr}")
    for f in failures:
        print(f)
    print(f"{len(CASES) + 2} runs; {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
