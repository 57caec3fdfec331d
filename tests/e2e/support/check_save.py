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
"""
import sys
import xml.etree.ElementTree as ET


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
        elif kind == "differ":
            from PIL import Image, ImageChops
            a, b = rest.split(":")
            ia, ib = Image.open(out + "/" + a).convert("RGB"), Image.open(out + "/" + b).convert("RGB")
            if ImageChops.difference(ia, ib).getbbox() is None:
                fail("%s and %s are the same picture" % (a, b))
        elif kind == "same":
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
