#!/usr/bin/env python3
"""Checks that includes point one way: down the layers of src/ (app, content, game, platform) and,
inside src/game/, down the order of its folders below. Prints the folder graph of game/ with --graph.

usage: check_includes.py SRC_DIR [--graph]"""
import collections
import os
import re
import sys

LAYERS = ["app", "content", "game", "platform"]  # each may include the ones after it
# game/ folders from the top down: a folder includes only folders after it.
GAME = ["photo", "gallery", "editor", "character", "legal", "scenes", "cache", "libraries", "effects", "audio", "state"]
INCLUDE = re.compile(r'\s*#\s*include\s+"([a-z]+)/([^"]+)"')


def sources(src):
    for top, _, files in os.walk(src):
        for f in sorted(files):
            if f.endswith((".h", ".cpp")):
                yield os.path.join(top, f)


def main():
    src = sys.argv[1]
    faults = []
    graph = collections.defaultdict(set)
    for path in sources(src):
        rel = os.path.relpath(path, src).split(os.sep)
        layer = rel[0]
        if layer not in LAYERS:
            continue
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m or m.group(1) not in LAYERS:
                    continue
                target = m.group(1)
                where = "%s:%d" % (os.path.relpath(path, src), n)
                if LAYERS.index(target) < LAYERS.index(layer):
                    faults.append("%s: %s includes %s, a layer above it" % (where, layer, m.group(0).strip()))
                if layer == "game" and target == "game" and len(rel) > 2:
                    a, b = rel[1], m.group(2).split("/")[0]
                    if a == b:
                        continue
                    graph[a].add(b)
                    if a not in GAME or b not in GAME:
                        faults.append("%s: game/%s or game/%s has no place in the folder order" % (where, a, b))
                    elif GAME.index(b) < GAME.index(a):
                        faults.append("%s: game/%s includes game/%s, a folder above it" % (where, a, b))
    if "--graph" in sys.argv:
        for a in GAME:
            print("%-10s -> %s" % (a, " ".join(b for b in GAME if b in graph[a]) or "(nothing)"))
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
