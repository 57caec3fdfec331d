#!/usr/bin/env python3
"""Plays into the photo studio with a 36 MB character list while the game's memory is capped: the game
must go on (status 0), say in its log what it skipped, and leave the list as it was.

usage: check_memory_cap.py GAME OUT_DIR
"""
import os
import resource
import shutil
import subprocess
import sys

CAPS_MB = [120, 200]
SCRIPT = "wait 2\ntap Play\nwait 3\ntap \"Photo Room\"\nwait 4\ntap Back\nwait 2\n"
LAYERS = "".join('\n        <Layer ID="%s" Index="0" Color="1" />' % n
                 for n in ["Character", "Nose", "Eyes", "Lips", "Eyebrows", "Hair"])


def write_list(path, target_bytes):
    head = ('\ufeff<?xml version="1.0" encoding="utf-8"?>\n<CharacterCollection '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">')
    base, full, size, n = [], [], 0, 0
    while size < target_bytes // 2:
        one = ('\n    <BaseCharacter Name="Girl %d" Level="-1">\n      <Layers>%s\n      </Layers>\n'
               '    </BaseCharacter>') % (n, LAYERS)
        base.append(one)
        full.append(one.replace("BaseCharacter", "Character").replace('Level="-1"', 'Level="2"'))
        size += len(one)
        n += 1
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(head + "\n  <BaseCharacters>" + "".join(base) + "\n  </BaseCharacters>\n  <Characters>" +
                "".join(full) + "\n  </Characters>\n</CharacterCollection>")


def main():
    game, out = sys.argv[1], sys.argv[2]
    # The sanitizers' allocator can't start under an address-space cap.
    libs = subprocess.run(["ldd", game], capture_output=True, text=True).stdout
    if "libasan" in libs or "libtsan" in libs:
        print("check_memory_cap: skipped for a sanitizer build")
        return 77
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    original = os.path.join(out, "characters.xml")
    write_list(original, 36 << 20)
    with open(os.path.join(out, "script.play"), "w") as f:
        f.write(SCRIPT)
    for cap in CAPS_MB:
        data = os.path.join(out, "data-%d" % cap)
        os.makedirs(data)
        shutil.copy(original, data)
        with open(os.path.join(data, "preferences.json"), "w") as f:
            f.write('{"Age": 30, "music": 1.0, "sound": 1.0}')

        def limit(cap=cap):
            resource.setrlimit(resource.RLIMIT_AS, (cap << 20, cap << 20))
        run = subprocess.run([game, "--headless", "--draw-every-frame", "--tolerant", "--data-dir", data, "--script",
                              os.path.join(out, "script.play")], capture_output=True, text=True,
                             preexec_fn=limit, env=dict(os.environ, SDL_AUDIODRIVER="dummy"), timeout=240)
        log = run.stdout + run.stderr
        with open(os.path.join(out, "run-%d.log" % cap), "w") as f:
            f.write(log)
        if run.returncode != 0:
            print("check_memory_cap: at %d MB the game ended with %d:\n%s" % (cap, run.returncode, log[-3000:]))
            return 1
        if "Out of memory" not in log and "out of memory" not in log:
            print("check_memory_cap: at %d MB nothing was short of memory: the cap tests nothing" % cap)
            return 1
        with open(original, "rb") as a, open(os.path.join(data, "characters.xml"), "rb") as b:
            if a.read() != b.read():
                print("check_memory_cap: at %d MB the character list changed" % cap)
                return 1
        print("check_memory_cap: %d MB: went on, list kept" % cap)
    return 0


if __name__ == "__main__":
    sys.exit(main())
