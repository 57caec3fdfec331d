"""Interface kit: panels, round icon buttons, tool tabs, slider, dropdown, fields, stars, hand, particles."""
from common import PALETTES, FULL_W, FULL_H, lib, blank_sprite, char_sprite
from pipeline import SpriteDescription
from svgkit import (svg_doc, rrect_d, circle_d, ellipse_d, path, line, smooth, limb, ink, light, shade, mix, f, text,
                    outlined)
import hair
import layers

W = PALETTES["world"]
MAIN, SECOND, ACCENT, PANEL, TEXT = W["ui_main"], W["ui_second"], W["ui_accent"], W["ui_panel"], W["ui_text"]
GREEN, RED = "#5cc98a", "#ff6f6f"
OUT = ink(MAIN, 0.55)


def spr(name, body, w, h, border=None, trim=False, pivot=(0.5, 0.5)):
    return SpriteDescription(name=name, svg=svg_doc(body, w, h), out_w=w, out_h=h, trim=trim, border=border, pivot=pivot)


def panel_body(w, h, fill, edge, r=44, shadow=True):
    g = ""
    if shadow:
        g += path(rrect_d(6, 12, w - 12, h - 16, r), ink(edge, 0.3), extra='opacity="0.35"')
    g += path(rrect_d(6, 6, w - 12, h - 18, r), fill, edge, 6)
    g += path(rrect_d(20, 16, w - 40, 18, 9), "#ffffff", extra='opacity="0.45"')
    return g


# icon glyphs on a 100 x 100 box, white on the coloured button
def glyph(name, c="#ffffff"):
    s = 'stroke="%s" stroke-width="11" fill="none" stroke-linecap="round" stroke-linejoin="round"' % c
    fill = 'fill="%s"' % c
    g = {
        "back": '<path d="M 60,22 L 32,50 L 60,78" %s/>' % s,
        "left": '<path d="M 60,22 L 32,50 L 60,78" %s/>' % s,
        "right": '<path d="M 40,22 L 68,50 L 40,78" %s/>' % s,
        "up": '<path d="M 22,62 L 50,34 L 78,62" %s/>' % s,
        "down": '<path d="M 22,38 L 50,66 L 78,38" %s/>' % s,
        "home": '<path d="M 20,50 L 50,24 L 80,50 M 30,44 L 30,78 L 70,78 L 70,44" %s/><rect x="43" y="58" width="14" height="20" rx="3" %s/>' % (s, fill),
        "save": '<path d="M 26,22 H 66 L 78,34 V 78 H 26 Z" %s/><rect x="38" y="22" width="22" height="16" rx="2" %s/><circle cx="52" cy="60" r="8" %s/>' % (s, fill, fill),
        "randomize": '<rect x="22" y="22" width="56" height="56" rx="12" %s/><circle cx="38" cy="38" r="6" %s/><circle cx="62" cy="62" r="6" %s/><circle cx="62" cy="38" r="6" %s/><circle cx="38" cy="62" r="6" %s/><circle cx="50" cy="50" r="6" %s/>' % (s, fill, fill, fill, fill, fill),
        "reset": '<path d="M 72,40 A 26,26 0 1 0 76,58" %s/><path d="M 62,36 L 76,40 L 78,24" %s/>' % (s, s),
        "camera": '<rect x="18" y="34" width="64" height="44" rx="10" %s/><path d="M 36,34 L 42,24 H 58 L 64,34" %s/><circle cx="50" cy="56" r="11" %s/>' % (s, s, s),
        "photo room": '<rect x="20" y="22" width="60" height="56" rx="8" %s/><path d="M 26,72 L 44,50 L 56,62 L 64,54 L 76,72" %s/><circle cx="64" cy="38" r="6" %s/>' % (s, s, fill),
        "settings": '<circle cx="50" cy="50" r="14" %s/><path d="M 50,16 V 26 M 50,74 V 84 M 16,50 H 26 M 74,50 H 84 M 26,26 L 33,33 M 67,67 L 74,74 M 74,26 L 67,33 M 26,74 L 33,67" %s/>' % (s, s),
        "delete": '<path d="M 26,32 H 74 M 42,32 V 24 H 58 V 32 M 32,32 L 36,80 H 64 L 68,32 M 46,44 V 70 M 56,44 V 70" %s/>' % s,
        "ok": '<path d="M 24,52 L 42,70 L 76,32" %s/>' % s,
        "cancel": '<path d="M 30,30 L 70,70 M 70,30 L 30,70" %s/>' % s,
        "close": '<path d="M 32,32 L 68,68 M 68,32 L 32,68" %s/>' % s,
        "music": '<path d="M 40,70 V 28 L 74,22 V 62" %s/><circle cx="32" cy="70" r="10" %s/><circle cx="66" cy="64" r="10" %s/>' % (s, fill, fill),
        "sound": '<path d="M 22,40 H 36 L 54,24 V 76 L 36,60 H 22 Z" %s/><path d="M 66,36 Q 76,50 66,64" %s/>' % (fill, s),
        "play": '<path d="M 36,24 L 76,50 L 36,76 Z" %s/>' % fill,
        "share": '<circle cx="30" cy="50" r="9" %s/><circle cx="70" cy="28" r="9" %s/><circle cx="70" cy="72" r="9" %s/><path d="M 30,50 L 70,28 M 30,50 L 70,72" %s/>' % (fill, fill, fill, s),
        "star": '<path d="M 50,16 L 60,38 L 84,40 L 66,56 L 72,80 L 50,67 L 28,80 L 34,56 L 16,40 L 40,38 Z" %s/>' % fill,
        "info": '<circle cx="50" cy="28" r="7" %s/><path d="M 50,44 V 76" %s/>' % (fill, s),
        "new": '<path d="M 50,24 V 76 M 24,50 H 76" %s/>' % s,
        "edit": '<path d="M 28,72 L 30,58 L 64,24 L 76,36 L 42,70 Z" %s/>' % s,
        "undo": '<path d="M 30,42 H 58 A 18,18 0 0 1 58,78 H 40" %s/><path d="M 44,26 L 28,42 L 44,58" %s/>' % (s, s),
        "redo": '<path d="M 70,42 H 42 A 18,18 0 0 0 42,78 H 60" %s/><path d="M 56,26 L 72,42 L 56,58" %s/>' % (s, s),
        "lock": '<path d="M 36,46 V 36 A 14,14 0 0 1 64,36 V 46" %s/><rect x="26" y="46" width="48" height="36" rx="7" %s/>' % (s, fill),
    }
    return g[name]


BUTTONS = [("Back", "back", SECOND), ("Home", "home", SECOND), ("Save", "save", GREEN), ("Randomize", "randomize", ACCENT),
           ("Reset", "reset", MAIN), ("Camera", "camera", MAIN), ("Photo Room", "photo room", SECOND),
           ("Settings", "settings", SECOND), ("Delete", "delete", RED), ("Left", "left", MAIN), ("Right", "right", MAIN),
           ("Up", "up", MAIN), ("Down", "down", MAIN), ("OK", "ok", GREEN), ("Cancel", "cancel", RED), ("Close", "close", RED),
           ("Music", "music", SECOND), ("Sound", "sound", SECOND), ("Play", "play", GREEN), ("Share", "share", SECOND),
           ("Info", "info", SECOND), ("New", "new", GREEN), ("Edit", "edit", ACCENT),
           ("Undo", "undo", MAIN), ("Redo", "redo", MAIN), ("Lock", "lock", ACCENT)]


def round_button(color, g, size=160, disabled=False):
    if disabled:
        color = "#c9c0c6"
    b = path(circle_d(size / 2, size / 2 + 5, size / 2 - 6), ink(color, 0.45))
    b += path(circle_d(size / 2, size / 2, size / 2 - 6), color, ink(color, 0.5), 6)
    b += path(ellipse_d(size / 2, size * 0.26, size * 0.28, size * 0.1), "#ffffff", extra='opacity="0.35"')
    b += '<g transform="translate(%s,%s) scale(%s)">%s</g>' % (f(size * 0.2), f(size * 0.2), f(size * 0.006), g)
    return b


def star(cx, cy, r, fill, edge, sw=5):
    import math
    pts_ = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.48
        pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = "M " + " L ".join("%s,%s" % (f(x), f(y)) for x, y in pts_) + " Z"
    return path(d, fill, edge, sw)


def heart_d(cx, cy, s):
    return ("M %s,%s C %s,%s %s,%s %s,%s C %s,%s %s,%s %s,%s Z" % (
        f(cx), f(cy + s * 0.9), f(cx - s * 1.3), f(cy + s * 0.1), f(cx - s * 0.7), f(cy - s * 1.0), f(cx), f(cy - s * 0.35),
        f(cx + s * 0.7), f(cy - s * 1.0), f(cx + s * 1.3), f(cy + s * 0.1), f(cx), f(cy + s * 0.9)))


def hand_svg():
    skin = "#f7d0b6"
    o = ink(skin, 0.6)
    shapes = [limb([(80, 40), (80, 120)], [44, 46]), limb([(110, 100), (112, 130)], [36, 36]), limb([(138, 108), (140, 138)], [34, 34]),
              limb([(164, 118), (164, 146)], [30, 30]), limb([(44, 150), (70, 130)], [34, 34]),
              smooth([(56, 120), (180, 120), (184, 190), (150, 240), (80, 240), (52, 190)], closed=True)]
    g = outlined(shapes, skin, o)
    g += path(rrect_d(62, 226, 110, 40, 14), MAIN, ink(MAIN, 0.5), 6)
    return g


def libraries():
    sp = []
    sp.append(spr("Panel", panel_body(160, 160, PANEL, ink(MAIN, 0.35)), 160, 160, border=(52, 52, 52, 52)))
    sp.append(spr("Panel Pink", panel_body(160, 160, "#ffe3ee", ink(MAIN, 0.35)), 160, 160, border=(52, 52, 52, 52)))
    sp.append(spr("Panel Lilac", panel_body(160, 160, "#ece6ff", ink(SECOND, 0.4)), 160, 160, border=(52, 52, 52, 52)))
    sp.append(spr("Panel Header", panel_body(160, 120, MAIN, ink(MAIN, 0.5), r=40), 160, 120, border=(52, 44, 52, 40)))
    for nm, col in [("Button Wide", MAIN), ("Button Wide Green", GREEN), ("Button Wide Lilac", SECOND), ("Button Wide Grey", "#c9c0c6")]:
        g = path(rrect_d(6, 14, 228, 90, 45), ink(col, 0.45)) + path(rrect_d(6, 6, 228, 90, 45), col, ink(col, 0.5), 6)
        g += path(rrect_d(30, 16, 180, 18, 9), "#ffffff", extra='opacity="0.35"')
        sp.append(spr(nm, g, 240, 110, border=(56, 56, 56, 50)))
    for name, gl, col in BUTTONS:
        sp.append(spr("Button " + name, round_button(col, glyph(gl)), 160, 172))
    sp.append(spr("Button Reset Disabled", round_button(MAIN, glyph("reset"), disabled=True), 160, 172))
    # tool tabs: off is a soft cream square, on is the saturated pink one with a glow
    sp.append(spr("Tab Off", path(rrect_d(6, 14, 148, 140, 38), ink(MAIN, 0.25), extra='opacity="0.4"') +
                  path(rrect_d(6, 6, 148, 140, 38), PANEL, ink(MAIN, 0.3), 6), 160, 160, border=(48, 48, 48, 48)))
    sp.append(spr("Tab On", path(rrect_d(6, 14, 148, 140, 38), ink(MAIN, 0.5)) +
                  path(rrect_d(6, 6, 148, 140, 38), MAIN, ink(MAIN, 0.5), 6) +
                  path(rrect_d(22, 16, 116, 16, 8), "#ffffff", extra='opacity="0.4"'), 160, 160, border=(48, 48, 48, 48)))
    sp.append(spr("Item Frame", path(rrect_d(6, 6, 148, 148, 36), "#ffffff", "#f1d7e2", 5), 160, 160, border=(44, 44, 44, 44)))
    sp.append(spr("Selected Item", path(rrect_d(7, 7, 146, 146, 36), "none", ACCENT, 10) +
                  path(rrect_d(7, 7, 146, 146, 36), "none", "#ffffff", 3), 160, 160, border=(44, 44, 44, 44)))
    # slider
    sp.append(spr("Slider Track", path(rrect_d(4, 4, 112, 36, 18), "#f1d7e2", ink(MAIN, 0.3), 5), 120, 44, border=(22, 20, 22, 20)))
    sp.append(spr("Slider Fill", path(rrect_d(4, 4, 112, 36, 18), MAIN, ink(MAIN, 0.5), 5), 120, 44, border=(22, 20, 22, 20)))
    sp.append(spr("Slider Knob", path(circle_d(44, 48, 36), ink(MAIN, 0.4)) + path(circle_d(44, 44, 36), "#ffffff", ink(MAIN, 0.5), 6) +
                  path(circle_d(44, 44, 16), MAIN), 88, 92))
    # dropdown, input field, name plate
    sp.append(spr("Dropdown", path(rrect_d(5, 5, 230, 90, 30), "#ffffff", ink(SECOND, 0.4), 6) +
                  path(circle_d(196, 50, 24), SECOND) + '<path d="M 184,44 L 196,58 L 208,44" stroke="#fff" stroke-width="7" fill="none" stroke-linecap="round" stroke-linejoin="round"/>',
                  240, 100, border=(40, 40, 80, 40)))
    sp.append(spr("Dropdown List", panel_body(160, 160, "#ffffff", ink(SECOND, 0.4), r=30), 160, 160, border=(40, 40, 40, 40)))
    sp.append(spr("Dropdown Item", path(rrect_d(4, 4, 152, 72, 22), "#f4f0ff"), 160, 80, border=(28, 28, 28, 28)))
    sp.append(spr("Dropdown Item Selected", path(rrect_d(4, 4, 152, 72, 22), mix(SECOND, "#ffffff", 0.55)), 160, 80, border=(28, 28, 28, 28)))
    sp.append(spr("Checkmark", '<path d="M 10,32 L 26,48 L 54,14" stroke="%s" stroke-width="10" fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % SECOND, 64, 64))
    sp.append(spr("Input Field", path(rrect_d(5, 5, 230, 90, 30), "#ffffff", ink(MAIN, 0.35), 6) +
                  path(rrect_d(18, 70, 204, 8, 4), "#f7dbe6"), 240, 100, border=(40, 40, 40, 40)))
    ribbon = (path("M 8,30 L 40,30 L 40,90 L 8,90 L 24,60 Z", ink(MAIN, 0.2), ink(MAIN, 0.5), 5)
              + path("M 272,30 L 240,30 L 240,90 L 272,90 L 256,60 Z", ink(MAIN, 0.2), ink(MAIN, 0.5), 5)
              + path(rrect_d(30, 14, 220, 76, 26), MAIN, ink(MAIN, 0.5), 6)
              + path(rrect_d(48, 22, 184, 12, 6), "#ffffff", extra='opacity="0.4"'))
    sp.append(spr("Name Plate", ribbon, 280, 104, border=(70, 30, 70, 30)))
    # rate prompt
    sp.append(spr("Star Empty", star(60, 62, 52, "#f3e6ee", "#d9c2cf", 6), 120, 124))
    sp.append(spr("Star Full", star(60, 62, 52, ACCENT, ink(ACCENT, 0.45), 6) +
                  path(ellipse_d(46, 44, 14, 8), "#ffffff", extra='opacity="0.6"'), 120, 124))
    sp.append(spr("Tutorial Hand", hand_svg(), 220, 280, pivot=(0.36, 0.88)))
    sp.append(spr("Tutorial Ring", path(circle_d(60, 60, 48), "none", "#ffffff", 10) + path(circle_d(60, 60, 48), "none", ACCENT, 5), 120, 120))
    # particles
    sp.append(spr("Particle Star", star(32, 33, 28, ACCENT, "#ffffff", 3), 64, 66))
    sp.append(spr("Particle Heart", path(heart_d(32, 32, 22), MAIN, "#ffffff", 3), 64, 64))
    sp.append(spr("Particle Sparkle", '<path d="M 32,2 Q 36,28 62,32 Q 36,36 32,62 Q 28,36 2,32 Q 28,28 32,2 Z" fill="#ffffff"/>'
                  '<circle cx="32" cy="32" r="6" fill="%s"/>' % light(ACCENT, 0.4), 64, 64))
    sp.append(spr("Particle Circle", path(circle_d(24, 24, 20), light(SECOND, 0.3), "#ffffff", 3), 48, 48))
    sp.append(spr("Particle Confetti", path(rrect_d(4, 4, 16, 32, 5), "#7fd9c0"), 24, 40))
    # loading and fading
    sp.append(spr("Loading Bar Back", path(rrect_d(4, 4, 152, 52, 26), "#ffffff", ink(MAIN, 0.35), 6), 160, 60, border=(30, 28, 30, 28)))
    sp.append(spr("Loading Bar Fill", path(rrect_d(4, 4, 152, 52, 26), MAIN) + path(rrect_d(16, 12, 128, 12, 6), "#ffffff", extra='opacity="0.4"'),
                  160, 60, border=(30, 28, 30, 28)))
    sp.append(spr("Loading Bar Stripes", "".join('<path d="M %d,60 L %d,0 L %d,0 L %d,60 Z" fill="#ffffff" opacity="0.25"/>' % (x, x + 30, x + 50, x + 20) for x in range(-40, 160, 40)),
                  160, 60))
    sp.append(spr("Fader", '<rect width="16" height="16" fill="#000000"/>', 16, 16, border=(4, 4, 4, 4)))
    sp.append(spr("White", '<rect width="16" height="16" fill="#ffffff"/>', 16, 16, border=(4, 4, 4, 4)))
    sp.append(spr("Shadow", path(ellipse_d(160, 40, 150, 30), "#5a3344", extra='opacity="0.22"'), 320, 80))
    out = [lib("UI/Kit", "ui", "", "", sp, "Interface")]
    # the two fallback sprites on the character canvas
    fallback_hair = hair.hair_back_svg(5, "#5b3926") + hair.hair_front_svg(5, "#5b3926")
    out.append(lib("UI/Fallback", "ui", "", "", [blank_sprite("empty"), char_sprite("empty hair", fallback_hair)], "Interface"))
    out.append(tool_icons())
    return out


def tool_icon(kind):
    """Pictograms of the tool tabs on a 100 x 100 box."""
    c = ink(MAIN, 0.55)
    s = 'stroke="%s" stroke-width="6" stroke-linejoin="round" stroke-linecap="round"' % c
    icons = {
        "Bluza": '<path d="M 30,24 L 16,36 L 24,50 L 32,46 V 82 H 68 V 46 L 76,50 L 84,36 L 70,24 Q 50,36 30,24 Z" fill="#8fd3ff" %s/>' % s,
        "Bluza Coat": '<path d="M 30,20 L 14,34 L 22,86 H 78 L 86,34 L 70,20 L 50,40 Z" fill="#ffffff" %s/><path d="M 50,40 V 86" %s/>' % (s, s),
        "Fusta": '<path d="M 34,28 H 66 L 84,78 Q 50,88 16,78 Z" fill="#ff9ec4" %s/>' % s,
        "Pantaloni": '<path d="M 30,18 H 70 L 76,84 H 56 L 50,40 L 44,84 H 24 Z" fill="#7aa8f0" %s/>' % s,
        "Rochie": '<path d="M 38,14 H 62 L 60,36 L 84,84 Q 50,92 16,84 L 40,36 Z" fill="#c7a6ff" %s/>' % s,
        "Shoes": '<path d="M 14,60 Q 16,40 30,40 L 44,56 Q 70,60 84,66 L 84,78 H 14 Z" fill="#ff8a8a" %s/>' % s,
        "Accessory": '<path d="M 50,14 L 60,38 L 86,40 L 66,56 L 72,82 L 50,68 L 28,82 L 34,56 L 14,40 L 40,38 Z" fill="#ffd45c" %s/>' % s,
        "Hair": '<path d="M 20,80 Q 14,20 50,16 Q 86,20 80,80 L 66,80 Q 70,44 50,40 Q 30,44 34,80 Z" fill="#b07a4f" %s/>' % s,
        "Eyes": '<path d="M 12,50 Q 50,14 88,50 Q 50,86 12,50 Z" fill="#ffffff" %s/><circle cx="50" cy="50" r="16" fill="#4c8fd6"/><circle cx="50" cy="50" r="7" fill="#2a1a1f"/>' % s,
        "Eyebrows": '<path d="M 14,60 Q 50,24 86,50" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % "#6b4330",
        "Nose": '<path d="M 52,18 Q 60,56 66,66 Q 56,78 40,72" fill="none" %s/>' % s,
        "Lips": '<path d="M 14,50 Q 34,30 50,42 Q 66,30 86,50 Q 50,84 14,50 Z" fill="#e9836b" %s/>' % s,
        "Lipstick": '<rect x="36" y="50" width="28" height="36" rx="4" fill="#ffd45c" %s/><path d="M 40,50 V 26 L 60,16 V 50 Z" fill="#e1344c" %s/>' % (s, s),
        "Eyeliner": '<path d="M 12,58 Q 50,24 86,44 L 92,30" fill="none" stroke="#3a2228" stroke-width="9" stroke-linecap="round"/><path d="M 24,48 L 18,36 M 38,40 L 34,26 M 54,36 L 54,22 M 70,38 L 74,24" stroke="#3a2228" stroke-width="6" stroke-linecap="round"/>',
        "Eyeshadow": '<circle cx="50" cy="52" r="34" fill="#b99be8" %s/><circle cx="40" cy="42" r="10" fill="#ffffff" opacity="0.6"/>' % s,
        "Blush": '<circle cx="50" cy="50" r="34" fill="#ff8fab" opacity="0.8" %s/><path d="M 30,52 L 38,40 M 46,56 L 54,44 M 62,58 L 70,46" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>' % s,
        "Skin Tone": '<circle cx="34" cy="38" r="16" fill="#fde6da" %s/><circle cx="66" cy="38" r="16" fill="#dba277" %s/><circle cx="34" cy="70" r="16" fill="#9d6641" %s/><circle cx="66" cy="70" r="16" fill="#4f3121" %s/>' % (s, s, s, s),
        "Eye Color": '<circle cx="50" cy="50" r="30" fill="#4e9c5c" %s/><circle cx="50" cy="50" r="12" fill="#2a1a1f"/><circle cx="42" cy="40" r="6" fill="#fff"/>' % s,
        "Lip Color": '<path d="M 18,56 Q 50,30 82,56 Q 50,80 18,56 Z" fill="#b14a69" %s/><circle cx="76" cy="26" r="12" fill="#ffd45c" %s/>' % (s, s),
        "Hair Color": '<path d="M 22,84 Q 14,22 50,18 Q 86,22 78,84 Z" fill="#f794bf" %s/><circle cx="50" cy="56" r="14" fill="#72b4ea" %s/>' % (s, s),
    }
    return icons[kind]


# every layer the player edits
TOOL_LAYERS = layers.tool_layers()


def tool_icons():
    sp = []
    for n in TOOL_LAYERS:
        off = (path(rrect_d(6, 14, 148, 140, 38), ink(MAIN, 0.25), extra='opacity="0.4"') +
               path(rrect_d(6, 6, 148, 140, 38), PANEL, ink(MAIN, 0.3), 6))
        on = (path(rrect_d(6, 14, 148, 140, 38), ink(MAIN, 0.5)) + path(rrect_d(6, 6, 148, 140, 38), MAIN, ink(MAIN, 0.5), 6) +
              path(rrect_d(22, 16, 116, 16, 8), "#ffffff", extra='opacity="0.4"'))
        icon = '<g transform="translate(26,22) scale(1.08)">%s</g>' % tool_icon(n)
        sp.append(spr("Tool %s Off" % n, off + icon, 160, 160))
        sp.append(spr("Tool %s On" % n, on + '<g transform="translate(22,16) scale(1.16)">%s</g>' % tool_icon(n), 160, 160))
    return lib("UI/Tools", "ui", "", "", sp, "Tools")
