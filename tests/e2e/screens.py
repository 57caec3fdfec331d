"""Reading the game's PNG screenshots and comparing regions of them, without outside packages."""
import os
import struct
import subprocess
import sys
import zlib


def read_png(path):
    """Returns (width, height, rows) of a screenshot; the imaging library when present, else our own reader."""
    try:
        from PIL import Image
    except ImportError:
        return read_png_plain(path)
    with Image.open(path) as im:
        rgb = im.convert("RGB")
        w, h = rgb.size
        data = rgb.tobytes()
    return w, h, [data[y * w * 3:(y + 1) * w * 3] for y in range(h)]


def read_png_plain(path):
    """Returns (width, height, rows) with rows as lists of (r, g, b) bytes; 8-bit RGB or RGBA only."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA, non-interlaced")
    bpp = 3 if color == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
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
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(v for j, v in enumerate(line) if j % 4 != 3))
        prev = line
    return width, height, rows


def changed_share(a, b, box):
    """Share of pixels in box (x, y, w, h from the top-left) that differ clearly between two screens."""
    x, y, w, h = box
    changed = 0
    for row in range(y, y + h):
        ra, rb = a[2][row], b[2][row]
        for col in range(x, x + w):
            i = col * 3
            if abs(ra[i] - rb[i]) + abs(ra[i + 1] - rb[i + 1]) + abs(ra[i + 2] - rb[i + 2]) > 48:
                changed += 1
    return changed / float(w * h)


def skin_tones(palettes_json):
    """The skin colours of the game's palette file, as (r, g, b)."""
    import json
    with open(palettes_json, encoding="utf-8") as f:
        skins = json.load(f)["skin"]
    return [tuple(int(c["color"][i:i + 2], 16) for i in (1, 3, 5)) for c in skins]


def figure_problems(picture, tones):
    """What is wrong with how a picture holds her, head to feet: the rows of the picture's middle where
    her skin shows (the palette's flat colours) must leave a margin above her head and below her feet,
    reach up into the upper half (her face) and down into the lowest third (her legs and feet)."""
    w, h, rows = picture
    found = []
    for y in range(h):
        row, n = rows[y], 0
        for x in range(w * 3 // 10, w * 7 // 10):
            r, g, b = row[x * 3], row[x * 3 + 1], row[x * 3 + 2]
            if any(abs(r - t[0]) <= 6 and abs(g - t[1]) <= 6 and abs(b - t[2]) <= 6 for t in tones):
                n += 1
                if n >= 3:
                    found.append(y)
                    break
    if not found:
        return ["no skin of hers in the middle of the picture"]
    top, bottom, problems = found[0], found[-1], []
    if top < h // 100:
        problems.append(f"her head is cut at the top (skin from row {top} of {h})")
    if bottom > h - 1 - h // 100:
        problems.append(f"her feet are cut at the bottom (skin down to row {bottom} of {h})")
    if top > h // 2:
        problems.append(f"no face in the upper half (her skin starts at row {top} of {h})")
    if bottom < h * 2 // 3:
        problems.append(f"no legs or feet in the lowest third (her skin ends at row {bottom} of {h})")
    return problems


CHANGED, STILL = 0.01, 0.001  # shares of a region's pixels: it changed / it stayed


def play_demo(binary, script, out, args, regions, steps):
    """Plays script headless into out (cleared of screenshots first) with the extra args, then checks
    each step (screenshot, compared with, regions that must change, regions that must stay) on the
    1080 x 1920 screenshots. Prints every problem; returns the exit status."""
    os.makedirs(out, exist_ok=True)
    for f in os.listdir(out):
        if f.endswith(".png"):
            os.remove(os.path.join(out, f))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    run = subprocess.run([binary, "--headless", "--script", script] + args, cwd=out, env=env,
                         capture_output=True, text=True, timeout=300)
    sys.stderr.write(run.stderr)
    if run.returncode != 0:
        print(f"the script failed with status {run.returncode}")
        return 1
    shots = {}
    for name in ["before.png"] + [s[0] for s in steps]:
        shots[name] = read_png(os.path.join(out, name))
        if shots[name][:2] != (1080, 1920):
            print(f"{name} is {shots[name][:2]}, not 1080 x 1920")
            return 1
    failures = []
    for shot, base, must_change, must_stay in steps:
        for region in must_change:
            share = changed_share(shots[base], shots[shot], regions[region])
            if share < CHANGED:
                failures.append(f"{shot}: {region} did not change against {base} ({share:.4f})")
        for region in must_stay:
            share = changed_share(shots[base], shots[shot], regions[region])
            if share > STILL:
                failures.append(f"{shot}: {region} changed against {base} ({share:.4f})")
    for f in failures:
        print(f)
    print(f"{len(steps)} steps checked in {out}; {len(failures)} problems")
    return 1 if failures else 0
