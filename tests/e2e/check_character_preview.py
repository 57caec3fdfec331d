"""Plays the character preview twice with one seed: the runs must match exactly, every tap must
change the character, and the character must cover the middle of the screen."""
import os
import struct
import subprocess
import sys
import zlib


def pixels(path):
    """(width, height, bytes per pixel, raw rows) of an 8-bit RGB or RGBA PNG written by the game."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, color = header[:4]
    assert depth == 8 and color in (2, 6), f"{path}: unexpected PNG format"
    bpp = 3 if color == 2 else 4
    raw, stride = zlib.decompress(idat), width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def region(shot, x0, y0, x1, y1):
    w, h, bpp, rows = shot
    return [rows[y][x * bpp:x * bpp + 3] for y in range(y0, y1, 4) for x in range(x0, x1, 4)]


def play(game, script, folder):
    os.makedirs(folder, exist_ok=True)
    run = subprocess.run([game, "--headless", "--scene", "Character Preview", "--seed", "21", "--script", script],
                         cwd=folder, capture_output=True, text=True, timeout=240)
    if run.returncode != 0:
        sys.exit(f"the preview run failed ({run.returncode}):\n{run.stdout}\n{run.stderr}")
    if "No content catalog" in run.stderr + run.stdout:
        sys.exit("the preview found no content catalog")
    return [pixels(os.path.join(folder, n + ".png")) for n in ("first", "second", "third")]


def main():
    game, script, out = sys.argv[1:4]
    a = play(game, script, os.path.join(out, "run1"))
    b = play(game, script, os.path.join(out, "run2"))
    failures = []
    for name, x, y in zip(("first", "second", "third"), a, b):
        if x[3] != y[3]:
            failures.append(f"{name}: two runs with the same seed differ")
    # The body, face and clothes sit in the middle column of the screen.
    middle = [region(s, 360, 300, 720, 1700) for s in a]
    for i in range(2):
        if middle[i] == middle[i + 1]:
            failures.append(f"tap {i + 1} did not change the character")
    for name, m in zip(("first", "second", "third"), middle):
        if len(set(m)) < 20:
            failures.append(f"{name}: the middle of the screen is nearly one colour; no character drawn")
    if failures:
        sys.exit("\n".join(failures))
    print("character preview: repeatable, rerolled on every tap")


if __name__ == "__main__":
    main()
