"""Clothes of the seven jobs: tops, coats (composite layer of the tops), skirts, trousers, dresses, shoes
and a job accessory, four or more per kind and level, each cut to the figure of body.py."""
import math
from common import char_sprite, blank_sprite, thumb_sprite, lib
from pipeline import SpriteDescription
from svgkit import (smooth, limb, ellipse_d, circle_d, rrect_d, outlined, ink, shade, light, path, line, clipped, mix, f)
import body

JOBS = ["Doctor", "Chef", "Pop Star", "Astronaut", "Teacher", "Painter", "Firefighter"]
# four garment colours per job, then the job's trim colour
PAL = [
    (["#ffffff", "#8fd9c4", "#a8d4ff", "#ffb3c9"], "#ff5a6e"),
    (["#ffffff", "#2f2f3a", "#e84a4a", "#f2c14e"], "#e84a4a"),
    (["#ff4fa0", "#8a4fff", "#ffcc33", "#3fd0d4"], "#ffe066"),
    (["#f4f6fa", "#ff8c3a", "#34457a", "#b8c2d6"], "#ff8c3a"),
    (["#f2b544", "#3fa7a0", "#a8384f", "#7d8fd6"], "#fff1d6"),
    (["#6f8fd6", "#f7f1e3", "#e04a4a", "#7fc97a"], "#ffd23f"),
    (["#d9b25c", "#e23c2c", "#ffd23f", "#4a4f5c"], "#e8edf2"),
]
COAT_BOX = (270, 630, 484, 860)
TOP_BOX = (290, 630, 444, 470)
SKIRT_BOX = (330, 970, 364, 420)
PANTS_BOX = (330, 970, 364, 900)
DRESS_BOX = (300, 630, 424, 1000)
SHOES_BOX = (370, 1640, 284, 330)

SLEEVE_EXTRA = 18


def m(points):
    return [(1024 - x, y) for x, y in points]


def torso_shape(y_end, neck="round", loose=0):
    l = loose
    left = [(372 - l, 690), (344 - l, 716), (362 - l, 830), (386 - l, 930), (394 - l * 1.5, y_end - 16), (424 - l, y_end)]
    neckl = {"round": [(450, 672), (470, 700), (512, 712)], "v": [(446, 670), (490, 740), (512, 770)],
             "high": [(468, 664), (490, 676), (512, 680)], "square": [(440, 690), (444, 730), (512, 732)]}[neck]
    pts_ = list(reversed(neckl)) + list(reversed(left))  # centre neck -> shoulder -> hem
    pts_ = [neckl[2]] + [neckl[1], neckl[0]] + left + [(512, y_end + 6)] + list(reversed(m(left))) + list(reversed(m([neckl[0], neckl[1]])))
    return smooth(pts_, closed=True)


def sleeve(side, length, extra=SLEEVE_EXTRA, puff=0):
    c = body.ARM if side == 0 else m(body.ARM)
    w = [x + extra for x in body.ARM_W]
    if length == "short":
        c2 = [c[0], ((c[0][0] + c[1][0]) / 2, (c[0][1] + c[1][1]) / 2), c[1]]
        return limb(c2, [w[0] + 4 + puff, w[0] + puff * 1.4, w[1] + puff * 0.6])
    if length == "elbow":
        return limb(c[:3], [w[0] + 4 + puff, w[1], w[2]])
    return limb(c[:4] + [(c[4][0], c[4][1] - 40)], [w[0] + 4, w[1], w[2], w[3], w[4] + 4])


def skirt_shape(length, flare, waist=1000):
    top = waist
    hw = 116
    bw = hw + flare
    return smooth([(512 - hw, top), (512 + hw, top), (512 + hw + 20, top + 60), (512 + bw, length - 24), (512 + bw - 28, length + 2),
                   (512, length + 14), (512 - bw + 28, length + 2), (512 - bw, length - 24), (512 - hw - 20, top + 60)], closed=True)


def pants_shapes(length, flare=0, waist=1000):
    leg = []
    for side in (0, 1):
        c = body.LEG if side == 0 else m(body.LEG)
        ws = [x + 22 for x in body.LEG_W]
        n = 5
        if length < 1300:
            c = [c[0], (c[0][0], (c[0][1] + length) / 2), (c[1][0], length)]
            ws = [ws[0], ws[0] - 8, ws[1] + 6]
        else:
            ws[-1] += flare
            ws[-2] += flare * 0.4
        leg.append(limb(c, ws))
    hip = smooth([(398, waist), (626, waist), (652, 1120), (640, 1200), (512, 1214), (384, 1200), (372, 1120)], closed=True)
    return leg + [hip]


def checks(c1, c2, size=40, x0=250, y0=600, x1=780, y1=1960):
    g = path("M %d,%d H %d V %d H %d Z" % (x0, y0, x1, y1, x0), c1)
    for y in range(y0, y1, size):
        for x in range(x0 + ((y - y0) // size % 2) * size, x1, size * 2):
            g += path("M %d,%d h %d v %d h %d Z" % (x, y, size, size, -size), c2)
    return g


def motif(job, shapes, colors, trim, k, kind="top"):
    """Job details drawn inside the garment."""
    g = ""
    bottom = kind in ("skirt", "pants")
    if job == 1 and bottom:
        if k % 2 == 0:
            g += checks("#ffffff", "#3a3f4a", 26)
        return clipped(g, shapes)
    if job == 4 and kind in ("top", "dress") and k != 1:
        for y in range(780, 1000, 70):
            g += path(circle_d(530, y, 9), "#fff1d6", ink("#fff1d6", 0.4), 3)
        g += line("M 512,712 V 1060", ink(colors[k % 4], 0.45), 4)
        return clipped(g, shapes)
    if job == 3 and kind == "pants":
        for x in (452, 572):
            g += path(rrect_d(x - 44, 1460, 88, 80, 16), "#b8c2d6", ink("#b8c2d6", 0.5), 4)
        return clipped(g, shapes)
    if job == 2 and kind == "skirt":
        for i in range(16):
            g += path(circle_d(400 + (i * 37) % 230, 1060 + (i * 53) % 300, 6 + i % 3), "#ffffff", extra='opacity="0.8"')
        return clipped(g, shapes)
    if job == 0:
        g += path(rrect_d(552, 800, 60, 64, 12), light(colors[0], 0.2) if colors[0] != "#ffffff" else "#eef6ff", ink(colors[0], 0.4), 4)
        g += path("M 574,818 h 16 v 12 h 12 v 16 h -12 v 12 h -16 v -12 h -12 v -16 h 12 z", trim)
    elif job == 1:
        for y in (760, 840, 920):
            for x in (476, 548):
                g += path(circle_d(x, y, 9), trim if k % 2 else "#2f2f3a")
    elif job == 2:
        for i, (x, y) in enumerate([(440, 760), (580, 820), (470, 900), (600, 960), (520, 1040), (420, 1100), (600, 1160), (500, 1250)]):
            r = 16 if i % 2 else 11
            pts_ = []
            for j in range(10):
                a = -math.pi / 2 + j * math.pi / 5
                rr = r if j % 2 == 0 else r * 0.45
                pts_.append((x + rr * math.cos(a), y + rr * math.sin(a)))
            g += path("M " + " L ".join("%s,%s" % (f(a), f(b)) for a, b in pts_) + " Z", trim, extra='opacity="0.95"')
    elif job == 3:
        g += path(circle_d(566, 790, 26), "#34457a", "#ffffff", 5) + path(circle_d(566, 790, 9), "#ffcc33")
        g += path(rrect_d(440, 760, 46, 28, 6), trim)
        g += path("M 300,950 H 724 V 972 H 300 Z", trim, extra='opacity="0.9"')
    elif job == 4:
        base = colors[k % 4]
        for x in range(300, 760, 56):
            g += path("M %d,600 V 1900" % x, None or "none", shade(base, 0.25), 8)
        for y in range(600, 1900, 56):
            g += path("M 250,%d H 780" % y, "none", light(base, 0.3), 6)
    elif job == 5:
        for (x, y, r, c) in [(440, 800, 16, "#e04a4a"), (590, 870, 12, "#ffd23f"), (470, 960, 14, "#7fc97a"),
                             (600, 1100, 18, "#8a4fff"), (430, 1220, 12, "#ff7aa8"), (560, 1400, 14, "#3fa7e0"),
                             (480, 1600, 12, "#ffd23f"), (580, 1700, 16, "#e04a4a")]:
            r *= 1.7
            g += (path(circle_d(x, y, r), c) + path(circle_d(x + r * 1.15, y + r * 0.6, r * 0.4), c)
                  + path(ellipse_d(x - r * 0.2, y + r * 1.3, r * 0.22, r * 0.5), c))
    else:
        for y in (900, 980, 1400, 1560, 1720):
            g += path("M 250,%d H 780 V %d H 250 Z" % (y, y + 26), "#ffd23f") + path("M 250,%d H 780 V %d H 250 Z" % (y + 7, y + 19), trim)
    return clipped(g, shapes)


def garment(shapes, fill, job, k, details="", with_motif=True, kind="top"):
    g = outlined(shapes, fill)
    if with_motif:
        g += motif(job, shapes, PAL[job][0], PAL[job][1], k, kind)
    sh = shade(fill, 0.14)
    g += clipped('<g opacity="0.6">' + path(ellipse_d(700, 1000, 60, 700), "#5a2f4a", extra='opacity="0.25"') +
                 path(ellipse_d(330, 1000, 20, 700), "#5a2f4a", extra='opacity="0.25"') + '</g>', shapes)
    return g + details


def top(job, k):
    c = PAL[job][0][k]
    trim = PAL[job][1]
    neck = ["round", "v", "high", "square"][k]
    y_end = [1080, 1060, 1090, 1050][k]
    sl = ["short", "long", "elbow", "short"][k]
    shapes = [sleeve(0, sl, puff=12 if k == 3 else 0), sleeve(1, sl, puff=12 if k == 3 else 0), torso_shape(y_end, neck, loose=6)]
    det = line(smooth([(398, y_end - 26), (512, y_end - 18), (626, y_end - 26)]), ink(c, 0.3), 4)
    if k == 2:
        det += line(smooth([(512, 684), (512, y_end)]), ink(c, 0.4), 4)
    if neck == "round":
        det += line(smooth([(450, 674), (470, 702), (512, 714), (554, 702), (574, 674)]), trim, 8)
    if k == 1:
        det += outlined([smooth([(448, 668), (488, 738), (470, 700), (430, 690)], closed=True),
                         smooth([(576, 668), (536, 738), (554, 700), (594, 690)], closed=True)], light(c, 0.5), sw=4)
    under = ""
    if neck in ("v", "square"):
        # a plain camisole fills the neckline so the base tank top never shows through
        under = outlined([smooth([(446, 668), (578, 668), (560, 760), (512, 790), (464, 760)], closed=True)], "#fff8f1", sw=4)
    return under + garment(shapes, c, job, k, det)


def coat(job, k):
    c = [PAL[job][0][0], PAL[job][0][2]][k] if job != 0 else ["#ffffff", "#dff3ff"][k]
    if job == 6:
        c = ["#d9b25c", "#2f2f3a"][k]
    length = [1480, 1180][k]
    left = [(452, 668), (372, 682), (338, 716), (352, 840), (366, 1000), (356, length - 20), (372, length)]
    outer = smooth([(512, 760)] + list(reversed(left)) + [(512, length + 4)] + m(left), closed=True)
    outer = smooth(left + [(470, length + 4), (554, length + 4)] + list(reversed(m(left))) + [(512, 800)], closed=True)
    shapes = [limb(body.ARM[:4] + [(body.ARM[4][0], body.ARM[4][1] - 30)], [x + 26 for x in body.ARM_W]),
              limb(m(body.ARM[:4] + [(body.ARM[4][0], body.ARM[4][1] - 30)]), [x + 26 for x in body.ARM_W]), outer]
    o = ink(c, 0.55)
    det = line(smooth([(512, 800), (512, length)]), o, 5)
    det += outlined([smooth([(452, 668), (512, 800), (470, 760), (420, 700)], closed=True),
                     smooth([(572, 668), (512, 800), (554, 760), (604, 700)], closed=True)], light(c, 0.4) if c != "#ffffff" else "#eef4fb", sw=4)
    for y in range(860, length - 40, 90):
        det += path(circle_d(530, y, 8), PAL[job][1])
    det += path(rrect_d(400, 1040, 70, 60, 10), "none", o, 4) + path(rrect_d(554, 1040, 70, 60, 10), "none", o, 4)
    return garment(shapes, c, job, k + 4, det, with_motif=(job in (2, 3, 6)), kind="coat")


def skirt(job, k):
    c = PAL[job][0][(k + 1) % 4]
    length, flare = [(1300, 70), (1380, 40), (1260, 120), (1440, 90)][k]
    sh = [skirt_shape(length, flare)]
    det = path(rrect_d(396, 996, 232, 34, 12), ink(c, 0.15), ink(c, 0.55), 5)
    if k == 1:
        for x in (452, 492, 532, 572):
            det += line(smooth([(x, 1040), (x + (x - 512) * 0.2, length)]), ink(c, 0.35), 4)
    if k == 2:
        det += clipped(path(skirt_shape(length, flare), "none", light(c, 0.5), 10, extra='stroke-dasharray="4 26"'), sh)
        det += path(smooth([(512 - flare - 116, length - 30), (512, length - 10), (512 + flare + 116, length - 30)]), "none", light(c, 0.6), 12)
    if k == 3:
        det += path(smooth([(380, length - 60), (512, length - 40), (644, length - 60)]), "none", PAL[job][1], 10)
    return garment(sh, c, job, k, det, kind="skirt")


def pants_item(job, k):
    svg = pants(job, k)
    return (svg, (330, 970, 364, 330)) if k == 2 else svg


def pants(job, k):
    c = PAL[job][0][(k + 2) % 4]
    length, flare = [(1850, 0), (1850, 40), (1250, 0), (1700, 10)][k]
    sh = pants_shapes(length, flare)
    det = path(rrect_d(396, 996, 232, 34, 12), ink(c, 0.15), ink(c, 0.55), 5)
    det += line(smooth([(512, 1034), (512, 1180)]), ink(c, 0.45), 4)
    if k == 3:
        det += path(rrect_d(394, length - 60, 120, 50, 12), light(c, 0.35), ink(c, 0.5), 4)
        det += path(rrect_d(510, length - 60, 120, 50, 12), light(c, 0.35), ink(c, 0.5), 4)
    if job == 5 and k == 0:
        det += outlined([rrect_d(430, 880, 164, 150, 20), limb([(440, 880), (430, 690)], [24, 24]), limb([(584, 880), (594, 690)], [24, 24])], c, sw=5)
        det += path(circle_d(440, 900, 10), "#ffd23f") + path(circle_d(584, 900, 10), "#ffd23f") + path(rrect_d(470, 920, 84, 60, 10), "none", ink(c, 0.5), 4)
    return garment(sh, c, job, k, det, kind="pants")


def jumpsuit(job, c):
    """A one-piece suit: worn on the dress layer, so it clears tops and bottoms like a dress does."""
    legs = pants_shapes(1860, 10, waist=980)
    shapes = [sleeve(0, "long", extra=SLEEVE_EXTRA + 6), sleeve(1, "long", extra=SLEEVE_EXTRA + 6), torso_shape(1060, "high", loose=10)] + legs
    o = ink(c, 0.5)
    det = line("M 512,690 V 1180", o, 5) + path(rrect_d(500, 700, 24, 36, 6), "#d9dde4", o, 3)
    det += path(rrect_d(392, 990, 240, 40, 14), "#4a4f5c", ink("#4a4f5c", 0.5), 4) + path(rrect_d(492, 994, 40, 32, 6), "#ffd23f")
    for side in (0, 1):
        x = 452 if side == 0 else 572
        det += path(rrect_d(x - 40, 1300, 80, 90, 14), light(c, 0.2), o, 4)
    if job == 3:
        det += path(circle_d(580, 800, 30), "#34457a", "#ffffff", 5) + path(circle_d(580, 800, 10), "#ffcc33")
        det += path(rrect_d(430, 780, 50, 30, 6), "#ff8c3a") + path(rrect_d(460, 840, 100, 64, 12), "#b8c2d6", o, 4)
        det += "".join(path(circle_d(478 + 22 * i, 872, 7), col) for i, col in enumerate(["#ff5a6e", "#7fd9c0", "#ffcc33", "#3fa7e0"]))
    else:
        for y in (900, 1560, 1700):
            det += path("M 250,%d H 780 V %d H 250 Z" % (y, y + 26), "#ffd23f") + path("M 250,%d H 780 V %d H 250 Z" % (y + 7, y + 19), "#e8edf2")
        det += line("M 450,700 V 1000 M 574,700 V 1000", "#e23c2c", 14)
    return outlined(shapes, c) + clipped(det + path(ellipse_d(700, 1200, 60, 800), "#5a2f4a", extra='opacity="0.15"'), shapes)


def fringe_dress(job, c):
    length, flare = 1330, 120
    bod = smooth([(430, 720), (372, 740), (380, 840), (400, 960), (410, 1010), (512, 1020), (614, 1010), (624, 960), (644, 840),
                  (652, 740), (594, 720), (512, 740)], closed=True)
    shapes = [bod, skirt_shape(length, flare, waist=990), limb([(446, 668), (440, 730)], [20, 20]), limb([(578, 668), (584, 730)], [20, 20])]
    g = outlined(shapes, c)
    sparkle = "".join(path(circle_d(380 + (i * 47) % 270, 760 + (i * 71) % 560, 5 + i % 3), "#ffffff", extra='opacity="0.75"') for i in range(26))
    g += clipped(sparkle, shapes)
    hem = ""
    for i in range(17):
        x = 512 - flare - 100 + i * (2 * flare + 200) / 16
        hem += line("M %s,%s L %s,%s" % (f(x), f(length - 4), f(x + 4), f(length + 70)), PAL[job][1], 9)
    return hem + g + path(rrect_d(400, 990, 224, 30, 12), "#ffcc33", ink("#ffcc33", 0.5), 4)


def dress(job, k):
    c = PAL[job][0][(k + 3) % 4]
    if k == 3 and job in (3, 6):
        return jumpsuit(job, "#f4f6fa" if job == 3 else "#d9b25c")
    if k == 2 and job == 2:
        return fringe_dress(job, "#ff4fa0")
    c = PAL[job][0][(k + 3) % 4]
    length, flare = [(1420, 110), (1560, 70), (1330, 150), (1500, 130)][k]
    sl = ["short", None, "elbow", None][k]
    bod = smooth([(450, 672), (380, 684), (350, 716), (370, 840), (400, 960), (410, 1010), (512, 1020), (614, 1010), (624, 960),
                  (654, 840), (674, 716), (644, 684), (574, 672), (512, 712)], closed=True)
    if sl is None:
        bod = smooth([(430, 720), (372, 740), (380, 840), (400, 960), (410, 1010), (512, 1020), (614, 1010), (624, 960), (644, 840),
                      (652, 740), (594, 720), (512, 740)], closed=True)
    shapes = [bod, skirt_shape(length, flare, waist=990)]
    if sl:
        shapes = [sleeve(0, sl), sleeve(1, sl)] + shapes
    else:
        shapes += [limb([(446, 668), (440, 730)], [20, 20]), limb([(578, 668), (584, 730)], [20, 20])]
    det = path(rrect_d(400, 990, 224, 30, 12), PAL[job][1], ink(PAL[job][1], 0.5), 4)
    if k == 3:
        det += path(circle_d(512, 1005, 20), PAL[job][1], ink(PAL[job][1], 0.5), 4)
    return garment(shapes, c, job, k, det, kind="dress")


def shoe_shapes(style, side):
    x = 453 if side == 0 else 571
    foot = smooth([(x - 34, 1852), (x + 34, 1852), (x + 46, 1918), (x + 36, 1958), (x - 36, 1958), (x - 46, 1918)], closed=True)
    if style == 1:   # boots
        return [limb([(x - 1, 1660), (x, 1800), (x, 1880)], [84, 74, 80]), foot]
    if style == 3:   # heels: a lower foot with a slim heel hint
        return [smooth([(x - 32, 1870), (x + 32, 1870), (x + 42, 1920), (x + 32, 1956), (x - 32, 1956), (x - 42, 1920)], closed=True)]
    return [foot]


def shoes(job, k):
    c = [PAL[job][0][1], PAL[job][0][2], "#ffffff", PAL[job][0][3]][k]
    if job in (3, 6) and k == 1:
        c = "#3a3f4a" if job == 6 else "#f4f6fa"
    g = ""
    for side in (0, 1):
        sh = shoe_shapes(k, side)
        x = 453 if side == 0 else 571
        det = ""
        if k == 0:
            det += path(rrect_d(x - 44, 1940, 88, 18, 8), "#ffffff", ink(c, 0.5), 4)
            det += line(smooth([(x - 16, 1880), (x + 16, 1880)]), "#ffffff", 5) + line(smooth([(x - 16, 1900), (x + 16, 1900)]), "#ffffff", 5)
        if k == 2:
            det += path(rrect_d(x - 44, 1940, 88, 18, 8), PAL[job][1], ink(PAL[job][1], 0.5), 4)
            det += path(circle_d(x, 1888, 10), PAL[job][1])
        if k == 3:
            det += path(ellipse_d(x, 1880, 16, 8), "#ffffff", extra='opacity="0.6"')
        if k == 1:
            det += path(rrect_d(x - 44, 1940, 88, 18, 8), ink(c, 0.2), ink(c, 0.6), 4)
            if job == 6:
                det += path("M %s,1740 h 84 v 18 h -84 z" % f(x - 42), "#ffd23f")
        g += outlined(sh, c) + clipped(det, sh) + (det if k in (0, 2) else "")
    return g


def accessory(job, k):
    """Returns (svg, thumbnail box)."""
    hx, hy = 318, 1262        # left hand
    rx = 1024 - 318
    y = PAL[job][1]
    if job == 0:
        if k == 0:
            g = line(smooth([(450, 690), (440, 820), (480, 900), (512, 910)]), "#4a4f5c", 10) + line(smooth([(574, 690), (584, 820), (544, 900), (512, 910)]), "#4a4f5c", 10)
            g += line(smooth([(512, 910), (520, 990)]), "#4a4f5c", 10) + outlined([circle_d(520, 1010, 24)], "#c9d3de")
            return g, (380, 660, 264, 400)
        if k == 1:
            return outlined([smooth([(420, 250), (604, 250), (590, 190), (434, 190)], closed=True)], "#ffffff") + path("M 504,200 h 16 v 12 h 12 v 16 h -12 v 12 h -16 v -12 h -12 v -16 h 12 z", "#ff5a6e"), (400, 160, 224, 120)
        if k == 2:
            return outlined([rrect_d(rx - 70, hy - 140, 130, 170, 14)], "#c08358") + path(rrect_d(rx - 56, hy - 120, 102, 130, 8), "#ffffff") + path(rrect_d(rx - 30, hy - 150, 50, 24, 8), "#9aa5b1", ink("#9aa5b1"), 4) + \
                "".join(line("M %d,%d h 70" % (rx - 46, hy - 96 + i * 22), "#a8d4ff", 5) for i in range(5)), (rx - 100, hy - 170, 200, 220)
        return outlined([rrect_d(hx - 80, hy - 40, 150, 110, 24)], "#ff5a6e") + path("M %d,%d h 20 v 16 h 16 v 20 h -16 v 16 h -20 v -16 h -16 v -20 h 16 z" % (hx - 16, hy - 10), "#ffffff") + \
            line(smooth([(hx - 40, hy - 40), (hx - 30, hy - 80), (hx + 20, hy - 80), (hx + 30, hy - 40)]), "#c2374a", 10), (hx - 110, hy - 110, 220, 220)
    if job == 1:
        if k == 0:
            return outlined([smooth([(420, 250), (604, 250), (612, 180), (660, 140), (620, 80), (560, 90), (512, 60), (464, 90), (404, 80), (364, 140), (412, 180)], closed=True)], "#ffffff") + \
                line(smooth([(430, 210), (594, 210)]), "#e3e6ea", 5), (350, 40, 324, 240)
        if k == 1:
            return outlined([limb([(rx + 10, hy + 60), (rx - 10, hy - 200)], [16, 14]), ellipse_d(rx - 14, hy - 230, 26, 40)], "#d9a066"), (rx - 90, hy - 290, 180, 380)
        if k == 2:
            return outlined([circle_d(hx - 10, hy - 110, 70), limb([(hx, hy - 40), (hx + 10, hy + 40)], [22, 20])], "#3a3f4a") + path(circle_d(hx - 10, hy - 110, 50), "#5a606c") + \
                path(ellipse_d(hx - 10, hy - 110, 24, 18), "#ffd23f") + path(ellipse_d(hx - 10, hy - 110, 34, 26), "none", "#ffffff", 6), (hx - 100, hy - 200, 200, 260)
        return outlined([smooth([(440, 660), (584, 660), (600, 720), (540, 760), (520, 860), (490, 860), (480, 760), (424, 720)], closed=True)], "#e84a4a") + \
            "".join(path(circle_d(x, 700, 6), "#ffffff") for x in (460, 500, 540, 570)), (400, 630, 224, 260)
    if job == 2:
        if k == 0:
            return outlined([limb([(rx, hy - 10), (rx + 8, hy - 150)], [26, 34]), circle_d(rx + 10, hy - 190, 40)], "#4a4f5c") + path(circle_d(rx + 10, hy - 190, 30), "#9aa5b1") + \
                "".join(path(circle_d(rx + 10 + dx, hy - 190 + dy, 5), "#6d7480") for dx in (-12, 0, 12) for dy in (-12, 0, 12)), (rx - 80, hy - 250, 180, 300)
        if k == 1:
            return outlined([smooth([(340, 420), (360, 230), (512, 170), (664, 230), (684, 420), (660, 420), (640, 250), (512, 200), (384, 250), (364, 420)], closed=True)], "#8a4fff") + \
                outlined([rrect_d(324, 380, 56, 100, 22), rrect_d(644, 380, 56, 100, 22)], "#ff4fa0"), (300, 150, 424, 360)
        if k == 2:
            def st(cx, cy, r):
                pts_ = []
                for j in range(10):
                    a = -math.pi / 2 + j * math.pi / 5
                    rr = r if j % 2 == 0 else r * 0.5
                    pts_.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
                return "M " + " L ".join("%s,%s" % (f(a), f(b)) for a, b in pts_) + " Z"
            # star rims as rings over tinted lenses, so her eyes show through
            return outlined([limb([(480, 416), (544, 416)], [10, 10])], "#ffcc33") + \
                path(st(444, 424, 48), "#ff4fa0", extra='opacity="0.3"') + path(st(580, 424, 48), "#ff4fa0", extra='opacity="0.3"') + \
                outlined([st(444, 424, 66) + " " + st(444, 424, 48), st(580, 424, 66) + " " + st(580, 424, 48)], "#ffcc33", extra='fill-rule="evenodd"'), (360, 340, 304, 170)
        return outlined([smooth([(420, 230), (450, 160), (480, 200), (512, 140), (544, 200), (574, 160), (604, 230)], closed=True)], "#ffcc33") + \
            path(circle_d(512, 190, 12), "#3fd0d4") + path(circle_d(460, 205, 8), "#ff4fa0") + path(circle_d(564, 205, 8), "#ff4fa0"), (400, 120, 224, 130)
    if job == 3:
        if k == 0:
            return (path(circle_d(512, 400, 250), "#e8f6ff", "#b8c2d6", 16, extra='fill-opacity="0.16"') +
                    path(circle_d(512, 400, 250), "none", "#ffffff", 4) +
                    path(smooth([(330, 300), (400, 200), (470, 170)]), "none", "#ffffff", 18) + outlined([rrect_d(370, 620, 284, 60, 24)], "#b8c2d6"), (250, 140, 524, 560))
        if k == 1:
            return outlined([smooth([(350, 300), (370, 220), (512, 180), (654, 220), (674, 300), (656, 300), (640, 236), (512, 204), (384, 236), (368, 300)], closed=True),
                             limb([(390, 220), (360, 110)], [10, 10]), limb([(634, 220), (664, 110)], [10, 10])], "#b8c2d6") + \
                outlined([circle_d(360, 100, 22), circle_d(664, 100, 22)], "#ff8c3a"), (330, 70, 364, 250)
        if k == 2:
            # a smaller balloon floating close over her shoulder, so the zoomed view keeps it clear of the item panel
            bx, by = rx - 10, hy - 620
            return line(smooth([(rx, hy), (rx + 20, hy - 300), (bx, by + 70)]), "#9aa5b1", 4) + outlined([circle_d(bx, by, 70)], "#ff8c3a") + \
                path(ellipse_d(bx, by, 100, 20), "none", "#ffcc33", 10) + path(circle_d(bx - 24, by - 26, 15), "#ffb070"), (rx - 120, hy - 710, 220, 720)
        return outlined([rrect_d(540, 740, 90, 90, 20)], "#34457a") + path(circle_d(585, 785, 28), "#ffcc33") + path(circle_d(597, 775, 10), "#34457a"), (520, 720, 130, 130)
    if job == 4:
        if k == 0:
            # rims as rings and lightly tinted lenses, so her eyes show through
            rims = [rrect_d(390, 392, 104, 70, 28) + " " + rrect_d(398, 400, 88, 54, 22),
                    rrect_d(530, 392, 104, 70, 28) + " " + rrect_d(538, 400, 88, 54, 22)]
            return '<g opacity="0.3">' + path(rrect_d(398, 400, 88, 54, 22), "#dff1ff") + path(rrect_d(538, 400, 88, 54, 22), "#dff1ff") + '</g>' + \
                path(smooth([(408, 414), (420, 406)]), "none", "#ffffff", 5, extra='opacity="0.8"') + path(smooth([(548, 414), (560, 406)]), "none", "#ffffff", 5, extra='opacity="0.8"') + \
                outlined(rims, "#ffffff", "#a8384f", sw=5, extra='fill-rule="evenodd"') + \
                line(smooth([(494, 420), (512, 412), (530, 420)]), "#a8384f", 8), (370, 370, 284, 110)
        if k == 1:
            return outlined([rrect_d(rx - 60, hy - 140, 130, 170, 10)], "#3fa7a0") + path(rrect_d(rx - 40, hy - 110, 86, 40, 6), "#ffffff") + \
                path(rrect_d(rx + 54, hy - 140, 16, 170, 4), "#ffffff"), (rx - 90, hy - 170, 190, 230)
        if k == 2:
            return outlined([limb([(rx, hy + 20), (rx + 60, hy - 330)], [14, 8])], "#c08358") + path(circle_d(rx + 62, hy - 336, 10), "#e84a4a"), (rx - 60, hy - 370, 200, 420)
        return outlined([circle_d(hx, hy - 70, 56)], "#e84a4a") + outlined([limb([(hx, hy - 126), (hx + 6, hy - 156)], [10, 10]), ellipse_d(hx + 30, hy - 140, 24, 12)], "#7fc97a") + \
            path(ellipse_d(hx - 20, hy - 90, 14, 10), "#ffffff", extra='opacity="0.6"'), (hx - 80, hy - 180, 160, 200)
    if job == 5:
        if k == 0:
            return outlined([smooth([(350, 260), (400, 180), (512, 150), (640, 170), (690, 230), (640, 262), (512, 270), (380, 276)], closed=True), circle_d(512, 150, 14)], "#e04a4a"), (330, 120, 380, 180)
        if k == 1:
            # held by its thumb hole, so it sticks out less to the side (the zoomed view keeps it clear of the tools)
            px = hx + 60
            g = outlined([smooth([(px - 100, hy - 120), (px + 40, hy - 150), (px + 90, hy - 60), (px + 20, hy + 10), (px - 40, hy - 20), (px - 110, hy - 30)], closed=True)], "#e8c690")
            for (dx, dy, c) in [(-70, -90, "#e04a4a"), (-30, -110, "#ffd23f"), (20, -110, "#3fa7e0"), (50, -60, "#7fc97a"), (-80, -50, "#8a4fff")]:
                g += path(circle_d(px + dx, hy + dy, 14), c)
            return g, (px - 130, hy - 180, 250, 220)
        if k == 2:
            return outlined([limb([(rx, hy + 40), (rx + 40, hy - 260)], [14, 10]), rrect_d(rx + 30, hy - 310, 26, 30, 6)], "#c08358") + \
                outlined([ellipse_d(rx + 46, hy - 330, 16, 26)], "#3fa7e0"), (rx - 60, hy - 370, 200, 440)
        return outlined([smooth([(430, 660), (594, 660), (610, 716), (560, 740), (600, 860), (560, 870), (530, 750), (494, 750), (464, 870), (424, 860), (464, 740), (414, 716)], closed=True)], "#7fc97a"), (400, 640, 224, 250)
    if k == 0:
        return outlined([smooth([(320, 330), (350, 210), (512, 150), (674, 210), (704, 330), (760, 350), (740, 372), (512, 352), (284, 372), (264, 350)], closed=True)], "#e23c2c") + \
            outlined([smooth([(480, 170), (544, 170), (560, 300), (464, 300)], closed=True)], "#ffd23f") + path(circle_d(512, 240, 22), "#ffffff"), (250, 130, 524, 260)
    if k == 1:
        return outlined([rrect_d(rx - 44, hy - 210, 90, 200, 30), limb([(rx - 10, hy - 210), (rx + 40, hy - 250), (rx + 80, hy - 220)], [14, 12, 12])], "#e23c2c") + \
            path(rrect_d(rx - 30, hy - 150, 60, 40, 8), "#ffffff"), (rx - 80, hy - 280, 200, 300)
    if k == 2:
        return outlined([rrect_d(540, 760, 70, 110, 14), limb([(590, 760), (596, 700)], [10, 10])], "#4a4f5c") + path(rrect_d(552, 780, 46, 34, 6), "#7fd9c0") + \
            "".join(path(circle_d(560 + 14 * i, 840, 5), "#e8edf2") for i in range(3)), (520, 680, 110, 200)
    return outlined([smooth([(575, 760), (610, 780), (604, 830), (575, 856), (546, 830), (540, 780)], closed=True)], "#ffd23f") + path(circle_d(575, 806, 14), "#e23c2c"), (520, 740, 110, 130)


TOP_NAMES = ["Tee", "Collared Blouse", "Turtleneck", "Puff Sleeve"]
COAT_NAMES = ["Long Coat", "Jacket"]
SKIRT_NAMES = ["A-Line", "Pleated", "Tutu", "Midi"]
PANTS_NAMES = ["Straight", "Flared", "Shorts", "Cropped"]
DRESS_NAMES = ["Sundress", "Maxi", "Skater", "Belted"]
SHOE_NAMES = ["Sneakers", "Boots", "Flats", "Shiny Shoes"]
ACC_NAMES = [["Stethoscope", "Nurse Cap", "Clipboard", "First Aid Bag"], ["Chef Hat", "Wooden Spoon", "Frying Pan", "Neck Scarf"],
             ["Microphone", "Headphones", "Star Glasses", "Tiara"], ["Space Helmet", "Antenna Headset", "Planet Balloon", "Mission Badge"],
             ["Glasses", "Book", "Pointer", "Apple"], ["Beret", "Palette", "Brush", "Scarf"],
             ["Fire Helmet", "Extinguisher", "Radio", "Star Badge"]]
CUTOFF = 4


def level_libs(job):
    lv = job + 1
    out = []

    def picture(layer, fmt_layer, items, make, box, names, start=1, composite=False):
        sprites = [blank_sprite("%s 0" % fmt_layer)]
        thumbs = []
        for i in range(items):
            svg = make(job, i)
            bx = box
            if isinstance(svg, tuple):
                svg, bx = svg
            sprites.append(char_sprite("%s %d" % (fmt_layer, start + i), svg))
            thumbs.append((svg, bx))
        meta = dict(level=job, index=job, job=JOBS[job], items=names)
        out.append(lib("Libraries/%s/%s %d" % (fmt_layer, fmt_layer, lv), "picture", fmt_layer, fmt_layer + " !!", sprites, "Clothes %s" % JOBS[job], **meta))
        return thumbs

    tops = picture("Bluza", "Bluza", 4, top, TOP_BOX, TOP_NAMES)
    coats = picture("Bluza Coat", "Bluza Coat", 2, coat, COAT_BOX, COAT_NAMES, start=CUTOFF + 1)
    out[-1].meta["compositeOf"] = "Bluza"
    skirts = picture("Fusta", "Fusta", 4, skirt, SKIRT_BOX, SKIRT_NAMES)
    trousers = picture("Pantaloni", "Pantaloni", 4, pants_item, PANTS_BOX, PANTS_NAMES)
    dress_names = list(DRESS_NAMES)
    if job == 3:
        dress_names[3] = "Space Suit"
    if job == 6:
        dress_names[3] = "Turnout Suit"
    if job == 2:
        dress_names[2] = "Fringe Dress"
    dresses = picture("Rochie", "Rochie", 4, dress, DRESS_BOX, dress_names)
    sh = picture("Shoes", "Shoes", 4, shoes, SHOES_BOX, SHOE_NAMES)
    acc = picture("Accessory", "Accessory", 4, accessory, None, ACC_NAMES[job])
    for layer, th, names in [("Bluza", tops + coats, TOP_NAMES + COAT_NAMES), ("Fusta", skirts, SKIRT_NAMES), ("Pantaloni", trousers, PANTS_NAMES),
                             ("Rochie", dresses, dress_names), ("Shoes", sh, SHOE_NAMES), ("Accessory", acc, ACC_NAMES[job])]:
        base = body.body_svg_parts("#eebb96") if layer != "Accessory" else ""
        icons = []
        for i, (svg, bx) in enumerate(th):
            icons.append(thumb_sprite("%s %d" % (layer, i + 1), svg, bx, i))
        out.append(lib("Libraries/%s/%s Thumbnails %d" % (layer, layer, lv), "thumbnails", layer, layer + " !!", icons,
                       "Clothes %s" % JOBS[job] + " Thumbnails", level=job, index=job, job=JOBS[job], items=names))
    return out


def libraries():
    out = []
    for job in range(len(JOBS)):
        out += level_libs(job)
    # Index -1 (no level chosen) falls back to the first job's clothes
    for l in list(out):
        if l.path.endswith(" 1") and l.meta.get("level") == 0:
            c = lib(l.path[:-2] + " 0", l.kind, l.layer, l.fmt, [], l.group, level=-1, index=-1, job=JOBS[0])
            c.copy_of = l.path
            out.append(c)
    for l in out:
        if l.kind == "thumbnails":
            l.group = "Clothes"
    return out
