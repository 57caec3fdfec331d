#!/usr/bin/env python3
"""Checks what a photo-studio run left behind: the album, the photo's pixels and the character in it.

usage: check_photo.py OUT_DIR PERMISSION
"""
import datetime
import os
import re
import sys
import struct
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import screens  # noqa: E402

KEYWORD = b"Dress Up Studio Character"
ALBUM = "Dress Up Studio"


def fail(msg):
    print("check_photo: " + msg)
    sys.exit(1)


def region_difference(a, b, box):
    """Mean absolute difference of two screenshots (width, height, rows) over box = (x0, y0, x1, y1)."""
    (_, _, ra), (_, _, rb) = a, b
    x0, y0, x1, y1 = box
    total, n = 0, 0
    for y in range(y0, y1):
        row_a, row_b = ra[y], rb[y]
        for i in range(x0 * 3, x1 * 3):
            total += abs(row_a[i] - row_b[i])
            n += 1
    return total / n


def carried_record(path):
    data = open(path, "rb").read()
    pos = 8
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"iTXt" and body.split(b"\0", 1)[0] == KEYWORD:
            parts = body.split(b"\0", 5)
            return parts[5]
    fail(path + " carries no character")


def records(xml_bytes):
    if xml_bytes.startswith(b"\xef\xbb\xbf"):
        xml_bytes = xml_bytes[3:]
    root = ET.fromstring(xml_bytes)
    out = []
    for c in root.find("Characters").findall("Character"):
        layers = sorted((l.get("ID"), l.get("Index"), l.get("Color")) for l in c.find("Layers").findall("Layer"))
        out.append((c.get("Name"), c.get("Level"), layers))
    return out


def main():
    out, permission = sys.argv[1], sys.argv[2]
    album = os.path.join(out, "pictures", ALBUM)
    photos = sorted(os.listdir(album)) if os.path.isdir(album) else []
    if permission != "granted":
        if photos:
            fail("a photo was saved without the permission: %s" % photos)
        print("check_photo: nothing saved without the permission")
        return
    if len(photos) != 1:
        fail("expected one photo in %s, found %s" % (album, photos))
    if not re.fullmatch(r"\d{4}-\d\d-\d\d \d\d-\d\d-\d\d\.png", photos[0]):
        fail("the photo's name is not the local time: " + photos[0])
    photo_path = os.path.join(album, photos[0])
    # Named after the local time of the save: within a few seconds of when the file was written.
    named = datetime.datetime.strptime(photos[0], "%Y-%m-%d %H-%M-%S.png")
    written = datetime.datetime.fromtimestamp(os.path.getmtime(photo_path))
    if abs((written - named).total_seconds()) > 30:
        fail("the photo is named %s but was written at %s" % (photos[0], written))
    photo = screens.read_png(photo_path)
    studio = screens.read_png(os.path.join(out, "studio.png"))
    if photo[:2] != studio[:2]:
        fail("photo is %dx%d, the screen %dx%d" % (photo[0], photo[1], studio[0], studio[1]))
    w, h = photo[0], photo[1]
    # Her, in the middle of the screen, is in the picture as she was on the screen.
    middle = region_difference(photo, studio, (w * 3 // 10, h * 3 // 10, w * 7 // 10, h * 7 // 10))
    if middle > 4:
        fail("the middle of the photo differs from the screen (%.1f)" % middle)
    # She is in it whole, from her hair to her feet.
    tones = screens.skin_tones(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                                            "palettes.json"))
    for problem in screens.figure_problems(photo, tones):
        fail("the photo does not hold her whole: " + problem)
    # The controls are not: the delete button (top right) and the camera (bottom right).
    for name, box in (("Delete", (w - 90, 20, w - 20, 90)), ("Snapshot", (w - 115, h - 120, w - 30, h - 35))):
        d = region_difference(photo, studio, box)
        if d < 20:
            fail("the %s control is in the photo (difference %.1f)" % (name, d))
    # She rides along in the photo: the record is the character shown, the newest one.
    carried = records(carried_record(photo_path))
    saved = records(open(os.path.join(out, "data", "characters.xml"), "rb").read())
    if len(carried) != 1 or carried[0] != saved[-1]:
        fail("the photo carries %s, the studio showed %s" % (carried, saved[-1]))
    # Imported into a fresh game, she is the same character again, and her face a new base character.
    imported_file = os.path.join(out, "data-import", "characters.xml")
    raw = open(imported_file, "rb").read()
    imported = records(raw)
    if imported != carried:
        fail("the import brought %s back, the photo carries %s" % (imported, carried))
    root = ET.fromstring(raw[3:] if raw.startswith(b"\xef\xbb\xbf") else raw)
    bases = root.find("BaseCharacters")
    if bases is None or len(bases.findall("BaseCharacter")) != 1:
        fail("the import did not add her face as one base character")
    print("check_photo: %s shows her without the controls, carries her record, and brings her back"
          % photos[0])


main()
