"""Shared canvas, render scale and thumbnail helpers of the content definitions."""
import json
import os

from pipeline import LibraryDescription, SpriteDescription
from svgkit import svg_doc, rrect_d, path, f

HERE = os.path.dirname(os.path.abspath(__file__))
PALETTES = json.load(open(os.path.join(HERE, "..", "palettes.json"), encoding="utf-8"))

CANVAS_W, CANVAS_H = 1024, 2048      # design units of the shared character canvas
SCALE = 0.578125                     # pixels per design unit (37/64: a 592 x 1184 pixel canvas, exactly 1:2)
FULL_W, FULL_H = int(CANVAS_W * SCALE), int(CANVAS_H * SCALE)
THUMB = 128                          # thumbnail swatch size in pixels
SWATCH = ["#ffe3ec", "#e6defc", "#dff4ea", "#fff0c9", "#dcefff", "#ffe6d6"]


def char_sprite(name, body, defs=""):
    return SpriteDescription(name=name, svg=svg_doc(body, FULL_W, FULL_H, (0, 0, CANVAS_W, CANVAS_H), defs), out_w=FULL_W, out_h=FULL_H)


def blank_sprite(name):
    return SpriteDescription(name=name, blank=True, out_w=FULL_W, out_h=FULL_H)


def thumb_svg(body, box, bg, ring="#ffffff"):
    """A rounded-square swatch with the item fitted into it; box is (x, y, w, h) in design units."""
    x, y, w, h = box
    side = max(w, h)
    cx, cy = x + w / 2, y + h / 2
    vb = (cx - side / 2, cy - side / 2, side, side)
    inner = THUMB * 0.84
    off = (THUMB - inner) / 2
    g = path(rrect_d(3, 3, THUMB - 6, THUMB - 6, 34), bg, ring, 5)
    g += path(rrect_d(12, 12, THUMB - 24, 26, 13), "#ffffff", extra='opacity="0.35"')
    g += '<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s">%s</svg>' % (
        f(off), f(off), f(inner), f(inner), f(vb[0]), f(vb[1]), f(vb[2]), f(vb[3]), body)
    return svg_doc(g, THUMB, THUMB)


def thumb_sprite(name, body, box, k=0, bg=None):
    return SpriteDescription(name=name, svg=thumb_svg(body, box, bg or SWATCH[k % len(SWATCH)]), out_w=THUMB, out_h=THUMB, trim=False)


def color_swatch_sprite(name, color, k=0):
    g = path(rrect_d(3, 3, THUMB - 6, THUMB - 6, 34), SWATCH[k % len(SWATCH)], "#ffffff", 5)
    from svgkit import circle_d, ink, light, ellipse_d
    g += path(circle_d(THUMB / 2, THUMB / 2, 50), color, ink(color, 0.5), 6)
    g += path(ellipse_d(THUMB / 2 - 16, THUMB / 2 - 20, 18, 10), light(color, 0.6), extra='opacity="0.8"')
    return SpriteDescription(name=name, svg=svg_doc(g, THUMB, THUMB), out_w=THUMB, out_h=THUMB, trim=False)


def lib(path_, kind, layer, fmt, sprites, group, **meta):
    return LibraryDescription(path=path_, kind=kind, layer=layer, fmt=fmt, sprites=sprites, group=group, meta=meta)
