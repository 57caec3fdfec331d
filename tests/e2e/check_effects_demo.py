"""Runs the effects demo script headless and checks the screenshots: a burst shows where the player
tapped and is gone after its time, the shower covers the screen, the settings menu opens, its sound
slider moves under a drag while the music one stays, and closing the menu leaves the screen as it was."""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import changed_share, read_png  # noqa: E402

# Regions, pixels from the top-left of the 1080 x 1920 screen.
REGIONS = {
    "title": (100, 100, 880, 260),
    "tap": (390, 550, 300, 300),
    "upper": (0, 380, 1080, 700),  # the open backdrop between the hint and the buttons
    "menu": (120, 590, 840, 740),
    "music": (170, 820, 740, 70),
    "sound": (170, 1000, 740, 70),
}
# (screenshot, compared with, regions that must change, regions that must stay)
STEPS = [
    ("burst.png", "before.png", ["tap"], ["title"]),
    ("after-burst.png", "before.png", [], ["tap", "title"]),
    ("shower.png", "after-burst.png", ["upper"], []),
    ("settings.png", "before.png", ["menu"], []),
    ("dragged.png", "settings.png", ["sound"], ["music", "title"]),
    ("closed.png", "before.png", [], ["menu", "title"]),
]
CHANGED, STILL = 0.01, 0.001


def main():
    binary, script, out = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".png"):
            os.remove(os.path.join(out, f))
    # A first run: the volumes start at their defaults, so the drag has somewhere to go.
    data = os.path.join(out, "data")
    shutil.rmtree(data, ignore_errors=True)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    run = subprocess.run([binary, "--headless", "--scene", "Effects Demo", "--script", script, "--seed", "7",
                          "--data-dir", data], cwd=out, env=env, capture_output=True,
                         text=True, timeout=300)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        print(f"the script failed with status {run.returncode}")
        return 1
    shots = {}
    for name in ["before.png"] + [s[0] for s in STEPS]:
        shots[name] = read_png(os.path.join(out, name))
        if shots[name][:2] != (1080, 1920):
            print(f"{name} is {shots[name][:2]}, not 1080 x 1920")
            return 1
    failures = []
    for shot, base, must_change, must_stay in STEPS:
        for region in must_change:
            share = changed_share(shots[base], shots[shot], REGIONS[region])
            if share < CHANGED:
                failures.append(f"{shot}: {region} did not change against {base} ({share:.4f})")
        for region in must_stay:
            share = changed_share(shots[base], shots[shot], REGIONS[region])
            if share > STILL:
                failures.append(f"{shot}: {region} changed against {base} ({share:.4f})")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
