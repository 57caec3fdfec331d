"""Runs the effects demo script headless and checks the screenshots: a burst shows where the player
tapped and is gone after its time, the shower covers the screen, the settings menu opens, its sound
slider moves under a drag while the music one stays, and closing the menu leaves the screen as it was."""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import play_demo  # noqa: E402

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


def main():
    binary, script, out = sys.argv[1], sys.argv[2], sys.argv[3]
    # A first run: the volumes start at their defaults, so the drag has somewhere to go.
    data = os.path.join(out, "data")
    shutil.rmtree(data, ignore_errors=True)
    return play_demo(binary, script, out, ["--scene", "Effects Demo", "--seed", "7", "--data-dir", data], REGIONS,
                     STEPS)


if __name__ == "__main__":
    sys.exit(main())
