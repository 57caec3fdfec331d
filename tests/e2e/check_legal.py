"""The age gate on a first start and a later one, headless with a fixed date: what was stored, what
the policy shows, and which links reached the system's opener (a logging stand-in, never a browser)."""
import json
import re
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from screens import read_png  # noqa: E402

OPENED = "<<< App >>> The system opener received "


def run(binary, scene, script, data, out, log_name, extra=()):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    with open(script, encoding="utf-8") as f:
        text = f.read().replace("{out}", out)
    played = os.path.join(out, os.path.basename(script))
    with open(played, "w", encoding="utf-8") as f:
        f.write(text)
    r = subprocess.run([binary, "--headless", "--scene", scene, "--today", "2025-06-15", "--fixed-dt", "0.0333",
                        "--data-dir", data, "--script", played, *extra], cwd=out, env=env, capture_output=True,
                       text=True, timeout=300)
    with open(os.path.join(out, log_name), "w") as f:
        f.write(r.stderr)
    return r


def opened(log):
    return [line.split(OPENED, 1)[1].strip() for line in log.splitlines() if OPENED in line]


def reminders(data):
    text = open(os.path.join(data, "settings.xml"), encoding="utf-8-sig").read()
    m = re.search(r"<RateReminders>(-?\d+)</RateReminders>", text)
    return int(m.group(1)) if m else None


def rate_journey(binary, scripts, scene, out, failures):
    """Finished levels bring the rate prompt; its answers land in settings.xml, the age stays."""
    data = os.path.join(out, "data")
    os.makedirs(data)
    small = ("--window", "540x960", "--fixed-dt", "0.05")
    r = run(binary, scene, os.path.join(scripts, "legal_rate.play"), data, out, "rate.log", small)
    if r.returncode != 0:
        failures.append("rate prompt: " + r.stderr[-2500:])
        return
    if reminders(data) != 1:
        failures.append(f"after \"Not now\" and \"Later\" settings.xml allows {reminders(data)} prompts, not 1")
    if read_png(os.path.join(out, "prompt.png"))[:2] != (540, 960):
        failures.append("no screenshot of the rate prompt")
    r = run(binary, scene, os.path.join(scripts, "legal_rate_again.play"), data, out, "rate-again.log", small)
    if r.returncode != 0:
        failures.append("rate prompt, second run: " + r.stderr[-2500:])
        return
    if reminders(data) != 0:
        failures.append(f"after \"Never\" settings.xml allows {reminders(data)} prompts, not 0")
    with open(os.path.join(data, "preferences.json")) as f:
        if json.load(f).get("Age") != 13:
            failures.append("the rate prompt runs lost the age answer")
    if opened(r.stderr):
        failures.append(f"the rate runs opened {opened(r.stderr)}")


def main():
    binary, scripts, scene, out = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4]
    shutil.rmtree(out, ignore_errors=True)
    data = os.path.join(out, "data")
    os.makedirs(data)
    with open(os.path.join(scripts, "..", "..", "assets", "links.json"), encoding="utf-8") as f:
        links = json.load(f)
    failures = []

    first = run(binary, scene, os.path.join(scripts, "legal_first_start.play"), data, out, "first.log")
    if first.returncode != 0:
        print(first.stderr[-3000:])
        return 1
    with open(os.path.join(data, "preferences.json")) as f:
        prefs = json.load(f)
    if prefs.get("Age") != 13:
        failures.append(f"first start stored Age {prefs.get('Age')!r}, not 13")
    if opened(first.stderr) != [links["privacyPolicy"]]:
        failures.append(f"the opener received {opened(first.stderr)}, not [{links['privacyPolicy']}]")
    for shot in ("gate.png", "policy.png"):
        if read_png(os.path.join(out, shot))[:2] != (1080, 1920):
            failures.append(f"{shot} is not a 1080 x 1920 screenshot")

    again = run(binary, scene, os.path.join(scripts, "legal_restart.play"), data, out, "restart.log")
    if again.returncode != 0:
        failures.append("restart: " + again.stderr[-2000:])
    if opened(again.stderr):
        failures.append(f"the restart opened {opened(again.stderr)}")

    # A child: the gate cancelled, the policy's link stops at the grown-up check, which is closed.
    child = os.path.join(out, "child")
    os.makedirs(os.path.join(child, "data"))
    kid = run(binary, scene, os.path.join(scripts, "legal_child.play"), os.path.join(child, "data"), child, "child.log")
    if kid.returncode != 0:
        failures.append("child: " + kid.stderr[-2000:])
    with open(os.path.join(child, "data", "preferences.json")) as f:
        if json.load(f).get("Age") != 0:
            failures.append("a cancelled gate did not store Age 0")
    if opened(kid.stderr):
        failures.append(f"a child's link reached the opener: {opened(kid.stderr)}")
    if kid.stderr.count("Grown-up check not passed; a new question") != 2 or "closed for a minute" not in kid.stderr:
        failures.append("three wrong answers on the pad did not bring two new questions and then close the check")

    rate_journey(binary, scripts, scene, os.path.join(out, "rate"), failures)

    for f in failures:
        print(f)
    print(f"age gate runs checked in {out}; {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
