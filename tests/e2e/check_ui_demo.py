"""Runs the UI demo script headless and checks that each screenshot changed where the control was
used, and only there (the animated eases excepted)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import play_demo  # noqa: E402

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


def main():
    binary, script, out = sys.argv[1], sys.argv[2], sys.argv[3]
    return play_demo(binary, script, out, ["--scene", "UI Demo"], REGIONS, STEPS)


if __name__ == "__main__":
    sys.exit(main())
