"""Plays the character preview twice with one seed: the runs must match exactly, every tap must
change the character, and the character must cover the middle of the screen."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import read_png  # noqa: E402


def region(shot, x0, y0, x1, y1):
    w, h, rows = shot
    return [rows[y][x * 3:x * 3 + 3] for y in range(y0, y1, 4) for x in range(x0, x1, 4)]


def play(game, script, folder):
    os.makedirs(folder, exist_ok=True)
    run = subprocess.run([game, "--headless", "--scene", "Character Preview", "--seed", "21", "--script", script],
                         cwd=folder, capture_output=True, text=True, timeout=240)
    if run.returncode != 0:
        sys.exit(f"the preview run failed ({run.returncode}):\n{run.stdout}\n{run.stderr}")
    if "No content catalog" in run.stderr + run.stdout:
        sys.exit("the preview found no content catalog")
    return [read_png(os.path.join(folder, n + ".png")) for n in ("first", "second", "third")]


def main():
    game, script, out = sys.argv[1:4]
    a = play(game, script, os.path.join(out, "run1"))
    b = play(game, script, os.path.join(out, "run2"))
    failures = []
    for name, x, y in zip(("first", "second", "third"), a, b):
        if x[2] != y[2]:
            failures.append(f"{name}: two runs with the same seed differ")
    # The body, face and clothes sit in the middle column of the screen.
    middle = [region(s, 360, 300, 720, 1700) for s in a]
    for i in range(2):
        if middle[i] == middle[i + 1]:
            failures.append(f"tap {i + 1} did not change the character")
    for name, m in zip(("first", "second", "third"), middle):
        if len(set(m)) < 20:
            failures.append(f"{name}: the middle of the screen is nearly one colour; no character drawn")
    if failures:
        sys.exit("\n".join(failures))
    print("character preview: repeatable, rerolled on every tap")


if __name__ == "__main__":
    main()
