#!/usr/bin/env python3
"""Contact sheets of the built content: one PNG per layer group with every item and its name, and a
line-up of composed characters stacked by the same rule the game uses (catalog stack, library path
"Libraries/N/N k" with k = Index + 1, item c drawn by the sprite named with c + 1)."""
import argparse
import hashlib
import json
import multiprocessing
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


class Store:
    def __init__(self, root):
        self.root = root
        self.cache = {}

    def library(self, path):
        if path not in self.cache:
            base = os.path.join(self.root, path)
            try:
                with open(base + ".json", encoding="utf-8") as fh:
                    doc = json.load(fh)
                img = Image.open(os.path.join(os.path.dirname(base), doc["image"])).convert("RGBA")
                self.cache[path] = (doc, img, {s["name"]: s for s in doc["sprites"]})
            except (OSError, ValueError, KeyError) as e:
                print("contactsheet: cannot read library %s: %s" % (path, e), file=sys.stderr)
                self.cache[path] = None
        return self.cache[path]

    def sprite(self, path, name, full=True):
        lib = self.library(path)
        if lib is None or name not in lib[2]:
            return None
        doc, img, by = lib
        s = by[name]
        px = img.crop((s["x"], s["y"], s["x"] + s["w"], s["y"] + s["h"]))
        if not full:
            return px
        canvas = Image.new("RGBA", (s["fullW"], s["fullH"]), (0, 0, 0, 0))
        canvas.paste(px, (s["offsetX"], s["offsetY"]))
        return canvas

    def item(self, path, index):
        lib = self.library(path)
        if lib is None:
            return None
        doc = lib[0]
        return self.sprite(path, doc["filenameFormat"].replace(doc["filenameWildcard"], str(index + 1)))


def resolve(cat, layer, index, color, level=0):
    """Library path and sprite item for a layer's saved pair, as the game's layers form them."""
    info = cat["layers"].get(layer, {})
    n = info.get("libraryCustomName") or layer
    if info.get("levelLocked"):
        index = level
    if info.get("liteLibrary"):
        index, color = color, -1
    path = "Libraries/%s/%s" % (n, n)
    if not info.get("soloIndex"):
        path += " %d" % (index + 1)
    return path, color


def compose(store, cat, choices, level):
    """choices: layer -> (Index, Color). Layers without a choice draw their default (-1, -1)."""
    img = None
    for layer in cat["stack"]:
        info = cat["layers"].get(layer, {})
        if info.get("selector"):
            continue
        idx, col = choices.get(layer, (-1, -1))
        if info.get("levelLocked") and col == -1 and layer not in choices:
            continue
        path, col = resolve(cat, layer, idx, col, level)
        spr = store.item(path, col)
        if spr is None:
            continue
        if img is None:
            img = Image.new("RGBA", spr.size, (0, 0, 0, 0))
        img.alpha_composite(spr)
    return img


def label(draw, xy, text, size=18, fill=(90, 51, 68)):
    draw.text(xy, text, font=font(size), fill=fill, anchor="mt")


def grid_sheet(title, cells, cell_w, cell_h, cols, out):
    """cells: list of (image or None, caption)."""
    rows = (len(cells) + cols - 1) // cols
    W = cols * cell_w + 40
    H = rows * (cell_h + 34) + 90
    sheet = Image.new("RGBA", (W, H), (255, 248, 241, 255))
    d = ImageDraw.Draw(sheet)
    d.text((20, 20), title, font=font(34), fill=(90, 51, 68))
    for i, (im, cap) in enumerate(cells):
        x = 20 + (i % cols) * cell_w
        y = 80 + (i // cols) * (cell_h + 34)
        d.rounded_rectangle((x + 4, y + 4, x + cell_w - 4, y + cell_h - 4), 18, fill=(255, 255, 255, 255), outline=(240, 210, 222))
        if im is not None:
            t = im.copy()
            t.thumbnail((cell_w - 16, cell_h - 16), Image.LANCZOS)
            sheet.alpha_composite(t, (x + (cell_w - t.size[0]) // 2, y + (cell_h - t.size[1]) // 2))
        size = 16
        while size > 10 and d.textlength(cap, font=font(size)) > cell_w - 6:
            size -= 1
        label(d, (x + cell_w // 2, y + cell_h + 4), cap, size)
    sheet.convert("RGB").save(out, optimize=True)


def library_stamps(root):
    """Keys of every built library (the builder's stamp files), so a sheet is redrawn only when its content changed."""
    d = os.path.join(root, ".stamps")
    keys = []
    if os.path.isdir(d):
        for n in sorted(os.listdir(d)):
            try:
                with open(os.path.join(d, n), encoding="utf-8") as fh:
                    keys.append(n + json.load(fh).get("key", ""))
            except (OSError, ValueError):
                keys.append(n)
    return hashlib.sha256("".join(keys).encode()).hexdigest()


def draw_sheet(job):
    assets, out, sh = job
    cat = json.load(open(os.path.join(assets, "catalog.json"), encoding="utf-8"))
    store = Store(assets)
    if sh.get("lineup"):
        figs = []
        for ch in cat["lineup"]:
            img = compose(store, cat, {k: tuple(v) for k, v in ch["layers"].items()}, ch.get("level", 0))
            figs.append((img, ch["caption"]))
        grid_sheet("Line-up: composed characters", figs, 340, 680, len(figs), os.path.join(out, "Lineup.png"))
        return
    cells = []
    base = sh.get("base")   # layer choices drawn faintly under every item, to check registration
    base_img = compose(store, cat, {k: tuple(v) for k, v in base.items()}, sh.get("level", 0)) if base else None
    for entry in sh["entries"]:
        if "compose" in entry:
            spr = compose(store, cat, {k: tuple(v) for k, v in entry["compose"].items()}, entry.get("level", 0))
            box = entry.get("box")
            if box and spr is not None:
                sc = spr.size[0] / cat["canvas"]["designWidth"]
                x, y, w, h = (int(v * sc) for v in box)
                spr = spr.crop((x, y, x + w, y + h))
            cells.append((spr, entry["caption"]))
            continue
        spr = store.item(entry["path"], entry["item"]) if "item" in entry else store.sprite(entry["path"], entry["sprite"])
        if spr is None:
            cells.append((None, entry["caption"] + " (missing)"))
            continue
        if base_img is not None and spr.size == base_img.size and not entry.get("alone"):
            under = base_img.copy()
            under.putalpha(under.getchannel("A").point(lambda a: a * 0.35))
            under.alpha_composite(spr)
            spr = under
        cells.append((spr, entry["caption"]))
    grid_sheet(sh["title"], cells, sh.get("cellW", 200), sh.get("cellH", 200), sh.get("cols", 8), os.path.join(out, sh["file"]))


def screens_sheets(out, shapes):
    """One sheet per screenshot name: the same moment at every screen shape side by side, 600 high."""
    os.makedirs(out, exist_ok=True)
    names = sorted(n for n in os.listdir(shapes[0]) if n.endswith(".png"))
    height, gap, caption = 600, 12, 40
    for name in names:
        shots = []
        for d in shapes:
            path = os.path.join(d, name)
            if os.path.exists(path):
                im = Image.open(path).convert("RGB")
                shots.append((os.path.basename(d.rstrip("/")), im.resize((max(1, im.width * height // im.height), height))))
        width = sum(im.width for _, im in shots) + gap * (len(shots) + 1)
        sheet = Image.new("RGB", (width, height + caption + gap), (48, 40, 52))
        draw = ImageDraw.Draw(sheet)
        x = gap
        for label, im in shots:
            draw.text((x, 6), label, fill=(240, 230, 240), font=font(26))
            sheet.paste(im, (x, caption))
            x += im.width + gap
        sheet.save(os.path.join(out, name))
    print("contactsheet: %d screen sheets in %s" % (len(names), out))


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "screens":
        ap = argparse.ArgumentParser()
        ap.add_argument("mode")
        ap.add_argument("--out", required=True)
        ap.add_argument("shapes", nargs="+", help="one folder of screenshots per screen shape")
        args = ap.parse_args()
        screens_sheets(args.out, args.shapes)
        return
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    cat = json.load(open(os.path.join(args.assets, "catalog.json"), encoding="utf-8"))
    content = library_stamps(args.assets) + hashlib.sha256(open(__file__, "rb").read()).hexdigest()
    sheets = list(cat.get("contactSheets", []))
    if cat.get("lineup"):
        sheets.append({"lineup": True, "file": "Lineup.png", "layers": cat["lineup"]})
    stamp_file = os.path.join(args.out, ".stamps.json")
    try:
        old = json.load(open(stamp_file, encoding="utf-8"))
    except (OSError, ValueError):
        old = {}
    new, todo = {}, []
    for sh in sheets:
        key = hashlib.sha256((json.dumps(sh, sort_keys=True) + json.dumps(cat["stack"]) + json.dumps(cat["layers"], sort_keys=True) + content).encode()).hexdigest()
        new[sh["file"]] = key
        if old.get(sh["file"]) != key or not os.path.exists(os.path.join(args.out, sh["file"])):
            todo.append((args.assets, args.out, sh))
    if todo:
        with multiprocessing.Pool(max(1, args.jobs)) as pool:
            pool.map(draw_sheet, todo)
    with open(stamp_file, "w", encoding="utf-8") as fh:
        json.dump(new, fh)
    print("contactsheet: %d sheets (%d redrawn) in %s" % (len(sheets), len(todo), args.out))


if __name__ == "__main__":
    main()
