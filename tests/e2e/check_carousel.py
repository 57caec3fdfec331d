#!/usr/bin/env python3
"""Checks a carousel run: the names left in characters.xml (byte for byte, through the save tool as
well) and what the screenshots show in the middle of the screen, where the centre character stands.

usage: check_carousel.py DATA_DIR OUT_DIR SAVES_TOOL NAME...
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402


def fail(msg):
    print("check_carousel: " + msg)
    sys.exit(1)


def names(path):
    raw = open(path, "rb").read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        fail(path + " has no byte order mark")
    root = ET.fromstring(raw[3:])
    return [c.get("Name") for c in root.find("BaseCharacters").findall("BaseCharacter")]


def main():
    data, out, tool, expected = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    saved = data + "/characters.xml"
    got = names(saved)
    if got != expected:
        fail("base characters %r, expected %r" % (got, expected))
    # The save tool reads the file as the game does and writes it back unchanged.
    rewritten = out + "/rewritten.xml"
    subprocess.run([tool, "rewrite", saved, rewritten], check=True)
    if open(rewritten, "rb").read() != open(saved, "rb").read():
        fail("the save tool does not write characters.xml back unchanged")

    shots = {}

    def shot(name):
        if name not in shots:
            shots[name] = screens.read_png(out + "/" + name)
        return shots[name]

    def share(a, b):
        w, h = shot(a)[0], shot(a)[1]
        # The centre character's box: the middle fifth of the width, the middle half of the height.
        return screens.changed_share(shot(a), shot(b), (int(w * 0.4), int(h * 0.25), int(w * 0.2), int(h * 0.5)))

    def same(a, b):
        share_ = share(a, b)
        if share_ > 0.02:
            fail("%s and %s show different characters in the centre (%.3f changed)" % (a, b, share_))

    def differ(a, b):
        share_ = share(a, b)
        if share_ < 0.05:
            fail("%s and %s show the same centre (%.3f changed)" % (a, b, share_))

    differ("carousel-start.png", "carousel-middle.png")
    differ("carousel-middle.png", "carousel-first.png")
    same("carousel-middle.png", "carousel-middle-again.png")
    same("carousel-start.png", "carousel-deleted.png")       # the right neighbour took the centre
    same("carousel-first.png", "carousel-after-delete-first.png")
    differ("carousel-start.png", "carousel-confirm.png")    # the confirmation covers the screen
    print("check_carousel: names %r and screenshots hold" % got)


main()
