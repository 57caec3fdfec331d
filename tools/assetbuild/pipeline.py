"""Library specs, rasterizing through rsvg-convert, trimming, atlas packing and the library JSON."""
import hashlib
import io
import json
import os
import subprocess
from dataclasses import dataclass, field
from typing import List, Optional, Tuple

from PIL import Image

PIPELINE_VERSION = "3"
ATLAS_MAX = 2048
PAD = 2


@dataclass
class SpriteDescription:
    name: str
    svg: Optional[str] = None          # SVG document text; rendered at (out_w, out_h)
    out_w: int = 0
    out_h: int = 0
    trim: bool = True
    border: Optional[Tuple[int, int, int, int]] = None  # left, bottom, right, top
    alias: Optional[str] = None        # reuse the pixels of an earlier sprite of this library
    post: Optional[Tuple] = None       # ("swatch", params) finishing step done with PIL
    blank: bool = False                # a 1x1 transparent pixel on a full canvas
    pivot: Tuple[float, float] = (0.5, 0.5)


@dataclass
class LibraryDescription:
    path: str                          # resource path, e.g. "Libraries/Hair/Hair 3"
    kind: str                          # picture / thumbnails / lite / dressup / ui / background
    layer: str = ""
    fmt: str = ""                      # filenameFormat, "" for plain sheets
    sprites: List[SpriteDescription] = field(default_factory=list)
    group: str = ""                    # contact-sheet group
    meta: dict = field(default_factory=dict)
    copy_of: Optional[str] = None      # same pixels as another library (written as a copy)

    def key(self):
        h = hashlib.sha256(PIPELINE_VERSION.encode())
        h.update(json.dumps([self.path, self.fmt, self.copy_of]).encode())
        for s in self.sprites:
            h.update(json.dumps([s.name, s.out_w, s.out_h, s.trim, s.border, s.alias, s.post, s.blank,
                                 s.pivot]).encode())
            if s.svg:
                h.update(s.svg.encode())
        return h.hexdigest()


def rasterize(svg, w, h):
    out = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png"],
                         input=svg.encode(), capture_output=True, check=False)
    if out.returncode != 0:
        raise RuntimeError("rsvg-convert failed: %s" % out.stderr.decode(errors="replace")[:400])
    img = Image.open(io.BytesIO(out.stdout)).convert("RGBA")
    if img.size != (w, h):
        img = img.resize((w, h), Image.LANCZOS)
    return img


def finish(img, post):
    if not post:
        return img
    kind = post[0]
    if kind == "swatch":
        from thumbs import swatch
        return swatch(img, *post[1:])
    raise ValueError("unknown finishing step %r" % (kind,))


def render_sprite(s):
    """Returns (trimmed image or None, full size, offset)."""
    if s.blank:
        return Image.new("RGBA", (1, 1), (0, 0, 0, 0)), (s.out_w, s.out_h), (0, 0)
    img = finish(rasterize(s.svg, s.out_w, s.out_h), s.post)
    full = img.size
    if not s.trim:
        return img, full, (0, 0)
    bbox = img.getchannel("A").getbbox()
    if bbox is None:
        return Image.new("RGBA", (1, 1), (0, 0, 0, 0)), full, (0, 0)
    return img.crop(bbox), full, (bbox[0], bbox[1])


def pack(sizes):
    """Shelf packing of (w, h) boxes; tries several atlas widths and keeps the smallest area."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    best = None
    maxw = max(w for w, h in sizes) + 2 * PAD
    widths = sorted(set([maxw] + list(range(128, ATLAS_MAX + 1, 64))))
    for aw in widths:
        if aw < maxw or aw > ATLAS_MAX:
            continue
        x = y = shelf = 0
        place = {}
        for i in order:
            w, h = sizes[i][0] + 2 * PAD, sizes[i][1] + 2 * PAD
            if x + w > aw:
                y += shelf
                x = shelf = 0
            place[i] = (x + PAD, y + PAD)
            x += w
            shelf = max(shelf, h)
        ah = y + shelf
        used_w = max(place[i][0] + sizes[i][0] + PAD for i in place)
        used_w = (used_w + 3) // 4 * 4
        ah = (ah + 3) // 4 * 4
        if ah > ATLAS_MAX:
            continue
        area = used_w * ah
        if best is None or area < best[0] or (area == best[0] and abs(used_w - ah) < abs(best[1] - best[2])):
            best = (area, used_w, ah, place)
    if best is None:
        raise RuntimeError("sprites do not fit into %d x %d" % (ATLAS_MAX, ATLAS_MAX))
    return best[1], best[2], best[3]


def build_library(lib, rendered, out_dir):
    """rendered: list aligned with lib.sprites of render_sprite results (None for aliases)."""
    base = os.path.join(out_dir, lib.path)
    os.makedirs(os.path.dirname(base), exist_ok=True)
    own = [i for i, s in enumerate(lib.sprites) if s.alias is None]
    sizes = [rendered[i][0].size for i in own]
    aw, ah, place = pack(sizes)
    atlas = Image.new("RGBA", (aw, ah), (0, 0, 0, 0))
    rects = {}
    for k, i in enumerate(own):
        img, full, off = rendered[i]
        x, y = place[k]
        atlas.paste(img, (x, y))
        rects[lib.sprites[i].name] = (x, y, img.size[0], img.size[1], full, off)
    entries = []
    for i, s in enumerate(lib.sprites):
        x, y, w, h, full, off = rects[s.alias if s.alias else s.name]
        e = {"name": s.name, "x": x, "y": y, "w": w, "h": h, "fullW": full[0], "fullH": full[1],
             "offsetX": off[0], "offsetY": off[1], "pivotX": s.pivot[0], "pivotY": s.pivot[1]}
        if s.border:
            e["border"] = list(s.border)
        entries.append(e)
    atlas.save(base + ".png", optimize=False, compress_level=6)
    doc = {"type": "sprite-library", "image": os.path.basename(base) + ".png",
           "filenameFormat": lib.fmt, "filenameWildcard": "!!", "sprites": entries}
    with open(base + ".json", "w", encoding="utf-8") as fh:
        json.dump(doc, fh, indent=1, ensure_ascii=False)
    return aw, ah
