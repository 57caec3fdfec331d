"""Workplace backgrounds, the level-select strip, the cover and the loading screen."""
import math
from common import PALETTES, lib
from pipeline import SpriteDescription
from svgkit import (svg_doc, rrect_d, circle_d, ellipse_d, path, line, smooth, limb, ink, light, shade, mix, f, text, outlined)
from clothes import JOBS as _LEVELS

W, H = 1080, 2400            # design units of a portrait screen
BG_SCALE = 0.6

# the workplaces of the levels, then the photo studio
JOBS = _LEVELS + ["Photo Studio"]
STUDIO = len(_LEVELS)
TITLE = "Dress Up Studio"


def rect(x, y, w, h, fill, r=0, edge=None, sw=6):
    return path(rrect_d(x, y, w, h, r) if r else "M %s,%s h %s v %s h %s Z" % (f(x), f(y), f(w), f(h), f(-w)), fill, edge, sw)


def ol(ds, fill, sw=6):
    return outlined(ds if isinstance(ds, list) else [ds], fill, sw=sw)


def room(wall, floor, trim):
    g = rect(0, 0, W, H, wall)
    # soft wallpaper dots and a lower wall panel give the wall some depth
    for y in range(80, 1200, 140):
        for x in range(60 + (y // 140 % 2) * 70, W, 140):
            g += path(circle_d(x, y, 10), light(wall, 0.45), extra='opacity="0.8"')
    g += rect(0, 1240, W, 400, shade(wall, 0.08)) + rect(0, 1232, W, 16, light(wall, 0.5))
    g += rect(0, 1640, W, 760, floor) + rect(0, 1620, W, 40, trim)
    for i in range(9):
        x = -200 + i * 180
        g += line("M %d,1700 L %d,2400" % (540 + (x - 540) * 0.55, x), shade(floor, 0.1), 5)
    g += path("M 0,1660 L 1080,1660 L 1080,1700 L 0,1700 Z", shade(floor, 0.15))
    g += path(ellipse_d(540, 2060, 420, 110), light(floor, 0.35), shade(floor, 0.2), 8)
    g += path(ellipse_d(540, 2060, 330, 78), "none", light(floor, 0.6), 6, extra='stroke-dasharray="18 16"')
    return g


def plant(x, y, s=1.0):
    return (ol([ellipse_d(x - 40 * s, y - 120 * s, 40 * s, 80 * s), ellipse_d(x + 40 * s, y - 130 * s, 40 * s, 90 * s), ellipse_d(x, y - 170 * s, 44 * s, 100 * s)], "#7fc97a")
            + ol(rrect_d(x - 60 * s, y - 60 * s, 120 * s, 110 * s, 20 * s), "#ff9e7a"))


def window(x, y, w, h, sky="#cfeaff"):
    g = ol(rrect_d(x, y, w, h, 30), "#ffffff") + rect(x + 20, y + 20, w - 40, h - 40, sky, 20)
    g += path(ellipse_d(x + w * 0.35, y + h * 0.4, w * 0.18, h * 0.07), "#ffffff") + path(ellipse_d(x + w * 0.55, y + h * 0.36, w * 0.14, h * 0.06), "#ffffff")
    g += line("M %s,%s V %s M %s,%s H %s" % (f(x + w / 2), f(y + 20), f(y + h - 20), f(x + 20), f(y + h / 2), f(x + w - 20)), "#ffffff", 14)
    return g


def star_d(cx, cy, r, k=0.45):
    pts_ = []
    for j in range(10):
        a = -math.pi / 2 + j * math.pi / 5
        rr = r if j % 2 == 0 else r * k
        pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M " + " L ".join("%s,%s" % (f(a), f(b)) for a, b in pts_) + " Z"


def background(k):
    if k == 0:
        g = room("#d8f3ea", "#bfe3f5", "#ffffff")
        g += window(120, 420, 340, 440) + ol(rrect_d(700, 360, 240, 240, 40), "#ffffff") + path("M 790,400 h 60 v 60 h 60 v 60 h -60 v 60 h -60 v -60 h -60 v -60 h 60 z", "#ff5a6e")
        g += ol([rrect_d(40, 1300, 300, 360, 30)], "#ffffff") + rect(70, 1340, 240, 130, "#dff1ff", 16) + rect(70, 1500, 240, 130, "#dff1ff", 16)
        g += ol([rrect_d(700, 1380, 340, 80, 30), rrect_d(720, 1460, 40, 200, 10), rrect_d(980, 1460, 40, 200, 10)], "#a8d4ff") + ol(rrect_d(740, 1320, 140, 70, 30), "#ffffff")
        g += plant(960, 1640, 0.9)
    elif k == 1:
        g = room("#fff1c4", "#f3d3a8", "#e84a4a")
        for y in range(1100, 1620, 90):
            for x in range(0, W, 90):
                g += rect(x + 6, y + 6, 78, 78, "#ffffff" if (x // 90 + y // 90) % 2 else "#ffe7a3", 10)
        g += ol(rrect_d(0, 1300, 330, 360, 20), "#ffffff") + ol(rrect_d(20, 1240, 290, 70, 16), "#8a8f9c") + path(circle_d(100, 1275, 22), "#4a4f5c") + path(circle_d(230, 1275, 22), "#4a4f5c")
        g += ol([rrect_d(60, 1120, 140, 110, 20), rrect_d(40, 1110, 180, 30, 14)], "#e84a4a")
        g += ol(rrect_d(720, 300, 320, 40, 10), "#c08358") + ol([rrect_d(740, 200, 90, 100, 16)], "#7fc97a") + ol([rrect_d(860, 210, 70, 90, 30)], "#ffcc33") + ol(circle_d(990, 250, 46), "#ff8a4a")
        g += ol(rrect_d(740, 1380, 340, 280, 20), "#c08358") + rect(760, 1400, 300, 40, "#e8c690", 10)
        g += window(160, 400, 300, 380)
    elif k == 2:
        g = rect(0, 0, W, H, "#3b2a6e")
        for i, c in enumerate(["#ff4fa0", "#ffcc33", "#3fd0d4", "#ff4fa0", "#8a4fff"]):
            x = 100 + i * 220
            g += path("M %d,0 L %d,1700 L %d,1700 Z" % (x, x - 200, x + 200), c, extra='opacity="0.18"')
        g += rect(0, 1560, W, 840, "#2a1f52") + rect(0, 1560, W, 60, "#ff4fa0") + path(ellipse_d(540, 2000, 420, 90), "#ffcc33", extra='opacity="0.25"')
        for i in range(14):
            x = 40 + i * 78
            g += line("M %d,160 Q %d,220 %d,160" % (x, x + 39, x + 78), "#ffffff", 4) + path(star_d(x + 39, 205, 20), ["#ffcc33", "#ff4fa0", "#3fd0d4"][i % 3])
        for x, y, r in [(120, 500, 30), (960, 420, 24), (200, 900, 18), (900, 1000, 28), (540, 330, 22)]:
            g += path(star_d(x, y, r), "#ffffff", extra='opacity="0.8"')
        g += ol([rrect_d(30, 1240, 180, 330, 30)], "#4a4f5c") + ol(circle_d(120, 1340, 60), "#2f2f3a") + ol(circle_d(120, 1490, 44), "#2f2f3a")
        g += ol([rrect_d(870, 1240, 180, 330, 30)], "#4a4f5c") + ol(circle_d(960, 1340, 60), "#2f2f3a") + ol(circle_d(960, 1490, 44), "#2f2f3a")
    elif k == 3:
        g = rect(0, 0, W, H, "#1f2a52")
        for i in range(60):
            x, y = (i * 397) % W, (i * 263) % 1500
            g += path(circle_d(x, y, 3 + i % 4), "#ffffff", extra='opacity="0.8"')
        g += ol(circle_d(860, 420, 160), "#ff8c3a") + path(ellipse_d(860, 420, 250, 40), "none", "#ffcc33", 16) + path(circle_d(800, 370, 30), "#ffb070")
        g += ol(circle_d(180, 760, 80), "#b8c2d6") + path(circle_d(160, 740, 16), "#9aa5b1") + path(circle_d(200, 790, 12), "#9aa5b1")
        g += rect(0, 1500, W, 900, "#e6ebf3") + rect(0, 1500, W, 40, "#9aa5b1")
        for x in range(0, W, 180):
            g += line("M %d,1540 V 2400" % x, "#cfd7e4", 6)
        g += ol(rrect_d(20, 1260, 260, 260, 30), "#b8c2d6") + "".join(path(circle_d(70 + 60 * i, 1330, 16), c) for i, c in enumerate(["#ff5a6e", "#7fd9c0", "#ffcc33", "#3fa7e0"]))
        g += rect(60, 1400, 180, 80, "#34457a", 14) + line("M 80,1440 Q 120,1400 160,1440 T 220,1440", "#7fd9c0", 6)
        g += ol(rrect_d(820, 1200, 220, 320, 40), "#ffffff") + ol(circle_d(930, 1300, 60), "#dff1ff")
    elif k == 4:
        g = room("#ffe3cf", "#d9b88f", "#c08358")
        g += ol(rrect_d(90, 300, 900, 500, 24), "#c08358") + rect(120, 330, 840, 440, "#3f7a5c", 12)
        g += text(540, 480, "A B C", 110, "#ffffff", extra='opacity="0.9"') + text(540, 640, "1 + 2 = 3", 90, "#ffffff", extra='opacity="0.85"')
        g += ol(circle_d(880, 980, 70), "#ffffff") + line("M 880,980 V 940 M 880,980 L 910,1000", "#5a3344", 8)
        g += ol(rrect_d(720, 1420, 320, 60, 16), "#c08358") + ol([rrect_d(740, 1480, 30, 180, 8), rrect_d(990, 1480, 30, 180, 8)], "#a06a44")
        g += ol(circle_d(860, 1330, 70), "#7aa8f0") + path(ellipse_d(840, 1320, 30, 40), "#7fc97a") + ol(rrect_d(850, 1400, 20, 30, 4), "#c08358")
        g += ol([rrect_d(40, 1200, 260, 60, 12), rrect_d(60, 1260, 220, 400, 12)], "#f2b544")
        for i, c in enumerate(["#e84a4a", "#3fa7a0", "#7d8fd6", "#ff9ec4"]):
            g += rect(80 + i * 48, 1100, 40, 100, c, 6)
    elif k == 5:
        g = room("#ece4ff", "#e8d3b0", "#ffffff")
        g += window(640, 300, 340, 460, "#ffe9b8")
        for x, y, r, c in [(140, 380, 60, "#ff7aa8"), (300, 520, 40, "#ffd23f"), (180, 700, 50, "#7fd9c0"), (380, 300, 30, "#8a4fff")]:
            g += path(circle_d(x, y, r), c, extra='opacity="0.7"') + path(circle_d(x + r, y + r * 0.8, r * 0.35), c, extra='opacity="0.7"')
        g += ol([limb([(120, 1200), (60, 1660)], [20, 20]), limb([(200, 1200), (260, 1660)], [20, 20]), limb([(160, 1200), (160, 1660)], [18, 18])], "#c08358")
        g += ol(rrect_d(40, 900, 250, 330, 12), "#ffffff") + path(circle_d(120, 1030, 60), "#ffd23f") + path("M 60,1200 L 140,1080 L 200,1150 L 240,1100 L 280,1200 Z", "#7fc97a")
        g += ol(rrect_d(800, 1500, 160, 160, 20), "#7aa8f0") + path(ellipse_d(880, 1510, 70, 20), "#ff7aa8")
        for x, c in [(600, "#ff5a6e"), (700, "#ffd23f"), (460, "#3fa7e0")]:
            g += path(ellipse_d(x, 1900, 60, 18), c, extra='opacity="0.6"')
    elif k == 6:
        g = room("#f3b8a6", "#b8bec9", "#ffd23f")
        for y in range(0, 1620, 70):
            off = 0 if (y // 70) % 2 else 60
            for x in range(-60 + off, W, 120):
                g += rect(x + 4, y + 4, 112, 62, "#e6806a" if (x + y) % 3 else "#ec937e", 8)
        g += ol(rrect_d(120, 360, 840, 300, 30), "#e23c2c") + text(540, 560, "FIRE STATION", 100, "#ffffff")
        g += ol([rrect_d(20, 1180, 260, 460, 24)], "#e23c2c") + ol(rrect_d(50, 1220, 200, 160, 20), "#dff1ff") + ol(circle_d(100, 1640, 50), "#2f2f3a") + ol(circle_d(230, 1640, 50), "#2f2f3a")
        g += ol([rrect_d(860, 1300, 80, 340, 30)], "#e23c2c") + ol(rrect_d(870, 1250, 60, 60, 16), "#4a4f5c")
        g += path(circle_d(900, 900, 80), "#ffffff") + path(circle_d(900, 900, 60), "#e23c2c") + text(900, 925, "911", 46, "#ffffff")
    else:
        g = rect(0, 0, W, H, "#ffd3e2")
        g += path("M 180,0 H 900 V 1780 Q 540,1900 180,1780 Z", "#fff6ec") + path("M 180,1780 Q 540,1900 900,1780 L 900,2400 L 180,2400 Z", "#ffe9f0")
        for x in (60, 1020):
            g += ol([limb([(x, 900), (x, 1900)], [14, 14])], "#4a4f5c") + ol(rrect_d(x - 100, 640, 200, 260, 30), "#ffffff") + path(rrect_d(x - 80, 660, 160, 220, 20), "#fff1b8")
        g += ol([limb([(980, 1500), (930, 2000)], [10, 10]), limb([(980, 1500), (1030, 2000)], [10, 10])], "#4a4f5c") + ol(rrect_d(900, 1400, 160, 110, 24), "#3a3f4a") + ol(circle_d(960, 1455, 38), "#8a7cf0")
        for i in range(9):
            g += path(star_d(240 + i * 75, 200 + (i % 2) * 50, 18), "#ff7aa8", extra='opacity="0.6"')
    return svg_doc(g, int(W * BG_SCALE), int(H * BG_SCALE), (0, 0, W, H))


SIGNS = ["CLINIC", "KITCHEN", "STAGE", "SPACE", "SCHOOL", "ART", "FIRE", "PHOTO"]


def building(k):
    """One page's building, on a 700 x 1100 box, door at the bottom centre."""
    colors = ["#d8f3ea", "#fff1c4", "#4a3590", "#e6ebf3", "#f4b8a0", "#ece4ff", "#e86a5a", "#ffd3e2"]
    roofs = ["#8fd9c4", "#e84a4a", "#ff4fa0", "#34457a", "#8c4a3a", "#8a7cf0", "#4a4f5c", "#ff7aa8"]
    c, r = colors[k], roofs[k]
    g = ""
    top = 330
    if k == 3:   # rocket beside the space centre
        g += ol([smooth([(610, 1080), (610, 520), (640, 420), (670, 520), (670, 1080)], closed=True)], "#ffffff") + ol(circle_d(640, 600, 18), "#72b4ea")
        g += ol([smooth([(610, 900), (570, 1080), (610, 1080)], closed=True), smooth([(670, 900), (710, 1080), (670, 1080)], closed=True)], "#ff8c3a")
    if k == 4:   # bell tower with a clock
        g += ol(rrect_d(270, 120, 160, 260, 10), c) + ol([smooth([(250, 130), (350, 30), (450, 130)], closed=True)], r) + ol(circle_d(350, 220, 50), "#ffffff")
        g += line("M 350,220 V 190 M 350,220 L 372,232", "#5a3344", 7) + line("M 350,30 V -10", "#5a3344", 6) + path("M 350,-10 h 50 v 30 h -50 z", "#ffcc33")
    if k == 6:   # hose tower and siren
        g += ol(rrect_d(520, 120, 120, 400, 12), c) + ol(rrect_d(505, 100, 150, 40, 10), r) + ol(circle_d(580, 80, 24), "#4fc3ff")
    g += ol(rrect_d(80, top, 540, 1080 - top, 30), c)
    if k in (0, 6):
        g += ol(rrect_d(60, top - 40, 580, 70, 20), r)
    elif k == 2 or k == 3:
        g += ol([smooth([(90, top + 10), (150, top - 150), (350, top - 210), (550, top - 150), (610, top + 10)], closed=True)], r)
    elif k == 5:
        g += ol([smooth([(50, top + 20), (350, top - 190), (650, top + 20)], closed=True)], r)
        for i, cc in enumerate(["#ff7aa8", "#ffd23f", "#7fd9c0", "#3fa7e0", "#ff8a4a"]):
            g += ol(rrect_d(110 + i * 105, top + 10, 30, 50 + (i % 2) * 30, 15), cc, sw=4)
    else:
        g += ol([smooth([(50, top + 20), (350, top - 160), (650, top + 20)], closed=True)], r)
    if k == 4:
        for y in range(top + 40, 1080, 50):
            g += line("M 84,%d H 616" % y, shade(c, 0.2), 4)
    # windows
    for row in range(2):
        for col in range(3):
            x, y = 130 + col * 160, 470 + row * 180
            if k == 5 and row == 0 and col == 1:
                continue
            if k in (7, 2):
                g += ol([smooth([(x, y + 130), (x, y + 50), (x + 60, y), (x + 120, y + 50), (x + 120, y + 130)], closed=True)], "#fff6c8" if k == 2 else "#cfeaff")
            else:
                g += ol(rrect_d(x, y, 120, 130, 24), "#cfeaff") + line("M %d,%d V %d" % (x + 60, y + 10, y + 120), "#ffffff", 8)
            if k == 1 and row == 0:
                g += "".join(path(rrect_d(x + i * 30, y + 100, 30, 30, 4), "#e84a4a" if i % 2 else "#ffffff") for i in range(4))
    if k == 5:
        g += ol(circle_d(350, 530, 80), "#ffe9b8") + "".join(path(circle_d(350 + 44 * math.cos(a), 530 + 44 * math.sin(a), 14), cc)
                                                               for a, cc in zip([0, 1.3, 2.6, 3.9, 5.2], ["#e04a4a", "#ffd23f", "#7fc97a", "#3fa7e0", "#8a4fff"]))
    # door, with an awning for the kitchen and a marquee for the stage
    door = "#ffcc33" if k == 2 else ink(c, 0.3)
    g += ol(rrect_d(270, 860, 160, 220, 60), door) + path(circle_d(400, 980, 10), "#ffcc33" if k != 2 else "#ff4fa0")
    if k == 1:
        g += ol([smooth([(220, 820), (480, 820), (500, 880), (200, 880)], closed=True)], "#ffffff") + "".join(path("M %d,822 h 30 v 56 h -30 z" % (226 + i * 60), "#e84a4a") for i in range(5))
        g += ol(rrect_d(520, 80, 60, 200, 10), "#c08358") + path(circle_d(560, 50, 26), "#ffffff", extra='opacity="0.8"') + path(circle_d(590, 10, 20), "#ffffff", extra='opacity="0.6"')
    if k == 2:
        g += "".join(path(circle_d(100 + i * 50, 420, 9), "#ffe066") for i in range(11))
        g += path(star_d(350, 110, 60), "#ffcc33", "#ffffff", 6)
    if k == 6:
        g += ol(rrect_d(450, 760, 160, 320, 20), "#ffffff") + "".join(line("M 460,%d H 600" % y, "#d9dde4", 8) for y in range(800, 1080, 40))
    if k == 0:
        g += ol(circle_d(350, 200, 70), "#ffffff") + path("M 330,160 h 40 v 20 h 20 v 40 h -20 v 20 h -40 v -20 h -20 v -40 h 20 z", "#ff5a6e")
    if k == STUDIO:
        g += ol(rrect_d(270, 120, 160, 110, 24), "#3a3f4a") + ol(circle_d(350, 175, 36), "#8a7cf0") + ol(rrect_d(290, 100, 50, 24, 8), "#3a3f4a")
    # the sign with the place's name
    g += ol(rrect_d(160, 360 if k not in (2, 3, 5) else 340, 380, 84, 40), "#ffffff") + text(350, 418 if k not in (2, 3, 5) else 398, SIGNS[k], 52, "#5a3344")
    return svg_doc(g, 370, 560, (-20, -20, 740, 1120))


def tree(k):
    g = ol([limb([(100, 300), (100, 180)], [30, 26])], "#a06a44")
    g += ol([circle_d(100, 120, 80), circle_d(50, 170, 50), circle_d(150, 170, 50)], ["#7fc97a", "#9ad67a"][k])
    g += path(circle_d(70, 100, 16), "#ffffff", extra='opacity="0.35"')
    return svg_doc(g, 100, 160, (0, 20, 200, 300))


def cloud(k):
    g = ol([ellipse_d(150, 110, 110, 60), circle_d(110, 90, 60), circle_d(190, 70, 70), ellipse_d(250, 110, 60, 45)][: 3 + k % 2], "#ffffff", sw=4)
    return svg_doc(g, 170, 100, (-10, -10, 340, 200))


def vehicle():
    g = ol([rrect_d(20, 60, 320, 110, 40), rrect_d(80, 10, 190, 80, 36)], "#ff7aa8") + ol(rrect_d(100, 24, 70, 54, 16), "#cfeaff") + ol(rrect_d(180, 24, 70, 54, 16), "#cfeaff")
    g += ol(circle_d(90, 170, 36), "#3a3f4a") + ol(circle_d(270, 170, 36), "#3a3f4a") + path(circle_d(90, 170, 14), "#ffffff") + path(circle_d(270, 170, 14), "#ffffff")
    g += path(ellipse_d(335, 100, 12, 16), "#ffd23f")
    return svg_doc(g, 180, 110, (0, 0, 360, 220))


def street():
    g = rect(0, 0, 512, 60, "#b8e39a") + rect(0, 60, 512, 200, "#8c8f9c") + "".join(rect(x, 150, 80, 16, "#ffffff", 8) for x in (20, 276))
    g += rect(0, 40, 512, 24, "#e6e0d6")
    return svg_doc(g, 256, 130, (0, 0, 512, 260))


def balloon():
    g = line("M 130,250 L 112,318 M 170,250 L 188,318", "#8c6a4a", 5)
    g += ol([smooth([(150, 262), (60, 170), (50, 90), (100, 22), (150, 10), (200, 22), (250, 90), (240, 170)], closed=True)], "#ff7aa8")
    g += ol([smooth([(150, 262), (120, 170), (115, 90), (130, 25), (150, 12), (170, 25), (185, 90), (180, 170)], closed=True)], "#ffd23f", sw=4)
    g += path(ellipse_d(110, 80, 18, 34), "#ffffff", extra='opacity="0.45"')
    g += ol(rrect_d(108, 310, 84, 56, 12), "#c08358")
    return svg_doc(g, 150, 190, (40, 0, 220, 380))


def hill(k):
    base = ["#bfe8c4", "#a9dfb4"][k]
    g = ol([smooth([(0, 300), (60, 170), (250, 40), (450, 20), (650, 60), (840, 180), (900, 300)], closed=True)], base, sw=5)
    g += path(ellipse_d(330, 110, 120, 30), "#ffffff", extra='opacity="0.25"')
    return svg_doc(g, 450, 150, (0, 0, 900, 300))


def sun():
    g = "".join(line("M %s,%s L %s,%s" % (f(200 + 120 * math.cos(a)), f(200 + 120 * math.sin(a)), f(200 + 170 * math.cos(a)), f(200 + 170 * math.sin(a))), "#ffc94d", 18)
                for a in [i * math.pi / 6 for i in range(12)])
    g += ol(circle_d(200, 200, 100), "#ffd86b") + path(circle_d(165, 165, 30), "#ffffff", extra='opacity="0.5"')
    return svg_doc(g, 200, 200, (0, 0, 400, 400))


def bird():
    g = line("M 10,40 Q 40,0 70,36 Q 100,0 130,40", "#5a3344", 9)
    return svg_doc(g, 70, 30, (0, 0, 140, 60))


def sky():
    g = '<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a9dcff"/><stop offset="0.7" stop-color="#dff1ff"/><stop offset="1" stop-color="#fff0f5"/></linearGradient>'
    # The document has the sprite's own shape, so the gradient fills it from top to bottom.
    return svg_doc('<rect width="64" height="1024" fill="url(#s)"/>', 32, 512, (0, 0, 64, 1024), defs=g)


def cover():
    g = '<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd3e2"/><stop offset="0.6" stop-color="#e4dafc"/><stop offset="1" stop-color="#cfeaff"/></linearGradient>'
    b = '<rect width="1080" height="2400" fill="url(#s)"/>'
    for i in range(18):
        x, y = (i * 311) % W, 200 + (i * 547) % 2000
        b += path(star_d(x, y, 18 + (i % 3) * 8), "#ffffff", extra='opacity="0.7"')
    for i, c in enumerate(["#8fd9c4", "#ffcc33", "#ff7aa8", "#8a7cf0", "#ff8c3a"]):
        b += path(circle_d(140 + i * 200, 2250, 160), c, extra='opacity="0.5"')
    # a clothes rail with the garments of the game under the title
    import ui
    b += ol([rrect_d(90, 1280, 900, 34, 17), rrect_d(100, 1280, 30, 640, 12), rrect_d(950, 1280, 30, 640, 12),
             rrect_d(40, 1900, 150, 40, 18), rrect_d(890, 1900, 150, 40, 18)], "#c9b8f0")
    for i, kind in enumerate(["Rochie", "Bluza", "Bluza Coat", "Fusta", "Pantaloni"]):
        x = 160 + i * 155
        b += line("M %d,1314 C %d,1262 %d,1262 %d,1314 L %d,1350" % (x + 95, x + 70, x + 120, x + 95, x + 95), "#8a7cf0", 9)
        b += '<g transform="translate(%d,1320) scale(1.9)">%s</g>' % (x, ui.tool_icon(kind))
    for x, y in [(150, 1000), (930, 1050), (540, 1120)]:
        b += path(star_d(x, y, 34), "#ffcc33", "#ffffff", 5)
    return svg_doc(b, int(W * BG_SCALE), int(H * BG_SCALE), (0, 0, W, H), defs=g)


def logo():
    g = path(rrect_d(20, 30, 920, 300, 120), "#ffffff", "#ff7aa8", 12) + path(rrect_d(50, 54, 860, 40, 20), "#ffe3ec")
    g += text(480, 176, "Dress Up", 124, "#ff5a94", extra='stroke="#ff5a94" stroke-width="7" stroke-linejoin="round"')
    g += text(480, 296, "Studio", 104, "#8a7cf0", extra='stroke="#8a7cf0" stroke-width="6" stroke-linejoin="round"')
    g += path(star_d(100, 80, 40), "#ffcc33", "#ffffff", 5) + path(star_d(870, 290, 34), "#ffcc33", "#ffffff", 5)
    return svg_doc(g, 720, 270, (0, 0, 960, 360))


def hanger():
    g = line("M 200,40 C 200,10 240,10 240,40 C 240,60 220,62 220,84", "#8a7cf0", 12)
    g += path("M 220,84 L 40,200 Q 30,214 50,214 L 390,214 Q 410,214 400,200 Z", "none", "#8a7cf0", 14)
    g += ol([smooth([(150, 214), (290, 214), (320, 380), (120, 380)], closed=True)], "#ff7aa8")
    return svg_doc(g, 220, 200, (0, 0, 440, 400))


def loading_background():
    d = '<linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e4dafc"/><stop offset="1" stop-color="#ffd3e2"/></linearGradient>'
    b = '<rect width="1080" height="2400" fill="url(#s)"/>'
    for i in range(24):
        x, y = (i * 293) % W, (i * 631) % H
        b += path(star_d(x, y, 14 + (i % 3) * 6), "#ffffff", extra='opacity="0.6"')
    return svg_doc(b, 270, 600, (0, 0, W, H), defs=d)


def libraries():
    out = []
    for k in range(len(JOBS)):
        s = SpriteDescription(name="Background", svg=background(k), out_w=int(W * BG_SCALE), out_h=int(H * BG_SCALE), trim=False)
        out.append(lib("Backgrounds/Level %d" % k if k < STUDIO else "Backgrounds/Photo Studio", "background", "", "", [s], "Backgrounds",
                       level=k, job=JOBS[k], note="Stretch to cover 1080 x 2400."))
    # One library per building, drawn large: a building is the biggest thing on its page.
    for k in range(len(JOBS)):
        out.append(lib("Level Select/Building %d" % k, "ui", "", "", [SpriteDescription(name="Building", svg=building(k), out_w=555, out_h=840, trim=True)],
                       "Level Select", note="The workplace of level %d" % k if k < STUDIO else "The photo studio"))
    out.append(lib("Level Select/Sky", "ui", "", "", [SpriteDescription(name="Sky", svg=sky(), out_w=32, out_h=512, trim=False)], "Level Select",
                   note="Stretched over the whole screen behind the strip."))
    sp = [SpriteDescription(name="Tree %d" % k, svg=tree(k), out_w=100, out_h=160) for k in range(2)]
    sp += [SpriteDescription(name="Cloud %d" % k, svg=cloud(k), out_w=170, out_h=100) for k in range(2)]
    sp += [SpriteDescription(name="Vehicle", svg=vehicle(), out_w=360, out_h=220), SpriteDescription(name="Street", svg=street(), out_w=256, out_h=130, trim=False),
           SpriteDescription(name="Balloon", svg=balloon(), out_w=150, out_h=190), SpriteDescription(name="Bird", svg=bird(), out_w=70, out_h=30),
           SpriteDescription(name="Sun", svg=sun(), out_w=200, out_h=200)]
    sp += [SpriteDescription(name="Hill %d" % k, svg=hill(k), out_w=450, out_h=150) for k in range(2)]
    out.append(lib("Level Select/Strip", "ui", "", "", sp, "Level Select",
                   note="Scenery of the level strip (the buildings have libraries of their own). Street tiles horizontally."))
    out.append(lib("Loading/Loading", "ui", "", "", [SpriteDescription(name="Background", svg=loading_background(), out_w=270, out_h=600, trim=False),
                                                    SpriteDescription(name="Hanger", svg=hanger(), out_w=220, out_h=200)], "Backgrounds",
                   note="Loading screen: the background stretched over the screen, the hanger swinging above UI/Kit Loading Bar Back/Fill/Stripes."))
    out.append(lib("Cover/Cover", "background", "", "", [SpriteDescription(name="Cover", svg=cover(), out_w=int(W * BG_SCALE), out_h=int(H * BG_SCALE), trim=False),
                                                        SpriteDescription(name="Logo", svg=logo(), out_w=720, out_h=270)], "Backgrounds"))
    return out
