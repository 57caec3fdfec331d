"""Runs the UI demo script headless and checks that each screenshot changed where the control was
used, and only there (the animated eases excepted)."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import changed_share, read_png  # noqa: E402

# Regions, pixels from the top-left of the 1080 x 1920 screen.
REGIONS = {
    "title": (100, 20, 880, 110),
    "images": (40, 140, 1000, 230),
    "count": (440, 635, 420, 60),
    "toggles": (40, 790, 700, 80),
    "swatch": (880, 790, 120, 80),
    "scroll": (80, 960, 920, 150),
    "dropdown": (80, 1205, 440, 70),
    "list": (80, 1300, 180, 360),  # the list over the static labels below; the eases move beside them
    "slider": (580, 1210, 430, 60),
    "input": (80, 1370, 960, 70),
    "status": (40, 1795, 1000, 70),
}
# (screenshot, compared with, regions that must change, regions that must stay)
STEPS = [
    ("button.png", "before.png", ["count"], ["title", "images", "toggles", "scroll", "input"]),
    ("disabled.png", "button.png", [], ["count", "title", "toggles", "scroll"]),
    ("toggle.png", "disabled.png", ["toggles", "swatch", "status"], ["count", "scroll"]),
    ("scroll.png", "toggle.png", ["scroll", "status"], ["count", "swatch", "toggles"]),
    ("link.png", "scroll.png", ["status"], ["scroll", "count", "swatch"]),
    ("dropdown-open.png", "link.png", ["list"], ["dropdown", "count", "scroll"]),
    ("dropdown.png", "link.png", ["dropdown", "status"], ["list", "slider", "count", "scroll"]),
    ("slider.png", "dropdown.png", ["slider"], ["dropdown", "input", "count", "scroll"]),
    ("input.png", "slider.png", ["input"], ["slider", "dropdown", "count", "scroll"]),
    ("swipe.png", "input.png", ["status"], ["count", "swatch", "title", "input"]),
    ("back.png", "swipe.png", ["status"], ["count", "swatch", "title", "input"]),
]
CHANGED, STILL = 0.01, 0.001


def main():
    binary, script, out = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".png"):
            os.remove(os.path.join(out, f))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    run = subprocess.run([binary, "--headless", "--scene", "UI Demo", "--script", script], cwd=out, env=env,
                         capture_output=True, text=True, timeout=300)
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
    print(f"{len(STEPS)} steps checked in {out}; {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
