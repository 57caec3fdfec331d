#!/usr/bin/env python3
"""Checks what an end-to-end run left in characters.xml and its screenshots.

usage: check_save.py DATA_DIR OUT_DIR EXPECT...
EXPECT is one of
  count:LIST=N                      LIST is Base or Full
  layer:LIST:I:ID=INDEX,COLOR       the layer record of character I (negative counts from the end)
  level:LIST:I=N
  name:LIST:I=NAME                  the name of character I, exactly
  differ:A.png:B.png                two screenshots that must not be the same picture
  same:A.png:B.png:X0,Y0,X1,Y1      two screenshots that show the same picture inside the box (fractions
                                    of the width and height, from the top-left corner)
  changed:A.png:B.png:REGION:MIN   at least MIN % of the pixels of REGION differ between two screenshots
  same:A.png:B.png:REGION:MAX      at most MAX % of the pixels of REGION differ
  aside:PREFIX:FILE                 the data folder holds a file PREFIX... with the bytes of FILE (set aside)
REGION is a part of the editing screen, in shares of the screenshot so that it holds at any size:
character (her middle), panel (the item panel at the right edge), tools (the tool column at the left).
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import screens  # noqa: E402

REGIONS = {  # x, y, width, height as shares of the screen from the top-left
    "character": (0.32, 0.16, 0.28, 0.74),
    "panel": (0.80, 0.20, 0.16, 0.60),
    "tools": (0.02, 0.14, 0.12, 0.60),
}


def fail(msg):
    print("check_save: " + msg)
    sys.exit(1)


def characters(root, which):
    tag = {"Base": ("BaseCharacters", "BaseCharacter"), "Full": ("Characters", "Character")}[which]
    holder = root.find(tag[0])
    return [] if holder is None else holder.findall(tag[1])


def main():
    data, out, expects = sys.argv[1], sys.argv[2], sys.argv[3:]
    raw = open(data + "/characters.xml", "rb").read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        fail("characters.xml has no byte order mark")
    root = ET.fromstring(raw[3:])
    for e in expects:
        kind, rest = e.split(":", 1)
        if kind == "count":
            which, n = rest.split("=")
            got = len(characters(root, which))
            if got != int(n):
                fail("%s characters: expected %s, found %d" % (which, n, got))
        elif kind == "level":
            which, i_n = rest.split(":", 1)
            i, n = i_n.split("=")
            ch = characters(root, which)[int(i)]
            if ch.get("Level") != n:
                fail("%s character %s: level %s, expected %s" % (which, i, ch.get("Level"), n))
        elif kind == "name":
            which, i_n = rest.split(":", 1)
            i, n = i_n.split("=", 1)
            got = characters(root, which)[int(i)].get("Name")
            if got != n:
                fail("%s character %s: name %r, expected %r" % (which, i, got, n))
        elif kind == "layer":
            which, i, rest2 = rest.split(":", 2)
            lid, pair = rest2.split("=")
            index, color = pair.split(",")
            ch = characters(root, which)[int(i)]
            found = [l for l in ch.find("Layers").findall("Layer") if l.get("ID") == lid]
            if not found:
                fail("%s character %s has no layer %s" % (which, i, lid))
            got = (found[0].get("Index"), found[0].get("Color"))
            if got != (index, color):
                fail("%s character %s layer %s: %s,%s expected %s,%s" % (which, i, lid, got[0], got[1], index, color))
        elif kind == "changed" or (kind == "same" and rest.count(":") == 3):
            a, b, region, limit = rest.split(":")
            sa, sb = screens.read_png(out + "/" + a), screens.read_png(out + "/" + b)
            if sa[:2] != sb[:2]:
                fail("%s and %s differ in size" % (a, b))
            fx, fy, fw, fh = REGIONS[region]
            w, h = sa[0], sa[1]
            box = (int(fx * w), int(fy * h), int(fw * w), int(fh * h))
            share = 100 * screens.changed_share(sa, sb, box)
            print("check_save: %s of %s and %s: %.1f %% changed" % (region, a, b, share))
            if kind == "changed" and share < float(limit):
                fail("%s hardly changed from %s to %s: %.1f %%, expected at least %s %%" % (region, a, b, share, limit))
            if kind == "same" and share > float(limit):
                fail("%s changed from %s to %s: %.1f %%, expected at most %s %%" % (region, a, b, share, limit))
        elif kind == "aside":
            prefix, original = rest.split(":", 1)
            want = open(original, "rb").read()
            kept = [f for f in glob.glob(os.path.join(data, prefix) + "*") if open(f, "rb").read() == want]
            if not kept:
                fail("no %s... in the data folder holds the damaged file as it was" % prefix)
        elif kind == "differ":
            from PIL import Image, ImageChops
            a, b = rest.split(":")
            ia, ib = Image.open(out + "/" + a).convert("RGB"), Image.open(out + "/" + b).convert("RGB")
            if ImageChops.difference(ia, ib).getbbox() is None:
                fail("%s and %s are the same picture" % (a, b))
        elif kind == "same":  # inside a box of pixels
            from PIL import Image, ImageChops
            a, b, box = rest.split(":")
            ia, ib = Image.open(out + "/" + a).convert("RGB"), Image.open(out + "/" + b).convert("RGB")
            w, h = ia.size
            f = [float(v) for v in box.split(",")]
            box = (round(f[0] * w), round(f[1] * h), round(f[2] * w), round(f[3] * h))
            ia, ib = ia.crop(box), ib.crop(box)
            diff = ImageChops.difference(ia, ib).getbbox()
            if diff is not None:
                fail("%s and %s differ inside %s (at %s)" % (a, b, box, diff))
        else:
            fail("unknown expectation " + e)
    print("check_save: %d expectations hold" % len(expects))


main()
