"""Hair styles: a front part drawn over the face and clothes and a back part drawn behind the body."""
import math
from svgkit import smooth, ellipse_d, circle_d, limb, outlined, ink, shade, light, path, line, clipped, mix

STYLE_NAMES = ["Long Straight", "Bob", "Ponytail", "Curls", "Braids", "Pixie", "Bun", "Waves"]
ACCENT = "#ff7aa8"


def m(points):
    return [(1024 - x, y) for x, y in points]


def wavy(points, amp, n=1):
    out = []
    for i, (x, y) in enumerate(points):
        out.append((x + (amp if (i // n) % 2 else -amp) * (0 if i == 0 or i == len(points) - 1 else 1), y))
    return out


def style(k):
    """(back shapes, front shapes, strand lines, extras drawn on top of the front)."""
    extras = ""
    strands = []
    if k == 0:
        front = [smooth([(372, 830), (346, 600), (338, 420), (354, 300), (400, 222), (512, 180), (628, 222), (672, 300),
                         (686, 420), (680, 600), (652, 830), (616, 812), (630, 600), (646, 470), (652, 380), (608, 300),
                         (520, 292), (446, 330), (394, 396), (384, 480), (396, 640), (410, 812)], closed=True)]
        back = [smooth([(336, 320), (512, 186), (688, 320), (706, 620), (700, 1010), (600, 1040), (512, 1020), (424, 1040),
                        (324, 1010), (318, 620)], closed=True)]
        strands = [smooth([(600, 230), (560, 260), (470, 320)]), smooth([(364, 460), (362, 640), (384, 800)]),
                   smooth([(664, 460), (664, 640), (640, 800)])]
    elif k == 1:
        front = [smooth([(352, 640), (340, 440), (350, 300), (398, 220), (512, 180), (626, 220), (674, 300), (684, 440),
                         (672, 640), (636, 628), (650, 470), (644, 360), (612, 336), (512, 340), (412, 336), (380, 360),
                         (374, 470), (388, 628)], closed=True)]
        back = [smooth([(332, 650), (326, 420), (342, 280), (512, 188), (682, 280), (698, 420), (692, 650), (512, 672)], closed=True)]
        strands = [smooth([(470, 250), (460, 300), (456, 336)]), smooth([(560, 250), (566, 300), (570, 336)]),
                   smooth([(360, 420), (356, 540), (364, 630)]), smooth([(664, 420), (668, 540), (660, 630)])]
    elif k == 2:
        front = [smooth([(360, 456), (350, 320), (396, 226), (512, 186), (628, 226), (674, 320), (664, 456), (648, 440),
                         (640, 330), (598, 272), (512, 262), (444, 276), (410, 306), (400, 360), (384, 440)], closed=True)]
        back = [limb([(540, 206), (650, 214), (726, 310), (738, 500), (712, 700), (664, 880)], [84, 118, 128, 112, 82, 30]),
                smooth([(348, 520), (340, 320), (512, 192), (684, 320), (676, 520), (512, 560)], closed=True)]
        strands = [smooth([(600, 236), (540, 226), (470, 240)]), smooth([(420, 260), (392, 330), (388, 420)])]
        extras = outlined([ellipse_d(566, 202, 34, 26)], ACCENT, sw=5)
    elif k == 3:
        circles = []
        for i in range(13):
            a = math.pi * (0.95 + i * 1.1 / 12)
            circles.append(circle_d(512 + 190 * math.cos(a), 390 + 200 * math.sin(a), 74))
        for x, y, r in [(340, 560, 80), (684, 560, 80), (350, 690, 74), (674, 690, 74), (400, 760, 60), (624, 760, 60)]:
            circles.append(circle_d(x, y, r))
        back = circles + [smooth([(330, 700), (330, 320), (512, 200), (694, 320), (694, 700), (512, 720)], closed=True)]
        front = [circle_d(x, y, r) for x, y, r in [(396, 290, 56), (452, 252, 58), (512, 240, 60), (572, 252, 58),
                                                    (628, 290, 56), (364, 360, 48), (660, 360, 48), (360, 440, 38), (664, 440, 38)]]
        for x, y, r in [(420, 290, 20), (500, 268, 22), (580, 276, 20), (640, 330, 18), (380, 380, 16)]:
            strands.append("M %s,%s a %s,%s 0 1 1 %s,%s" % (x - r, y, r, r, r * 1.6, -r * 0.6))
    elif k == 4:
        front = [smooth([(356, 480), (346, 330), (396, 226), (512, 184), (628, 226), (678, 330), (668, 480), (646, 470),
                         (642, 350), (598, 268), (520, 248), (512, 266), (504, 248), (426, 268), (382, 350), (378, 470)], closed=True)]
        for side in (0, 1):
            pts_ = [(372, 470 + i * 62) for i in range(9)]
            links = [ellipse_d(x + (i % 2) * 6 - 3, y, 40, 40) for i, (x, y) in enumerate(pts_)]
            tuft = smooth([(372, 1000), (400, 1040), (384, 1090), (360, 1090), (344, 1040)], closed=True)
            shapes = links + [tuft]
            if side:
                shapes = [s for s in shapes]
                front.append('SIDE')
            front += shapes if not side else []
        braid_l = [ellipse_d(372 + (i % 2) * 6 - 3, 470 + i * 62, 40, 40) for i in range(9)] + \
                  [smooth([(372, 1000), (402, 1044), (386, 1094), (358, 1094), (342, 1044)], closed=True)]
        braid_r = [ellipse_d(652 - (i % 2) * 6 + 3, 470 + i * 62, 40, 40) for i in range(9)] + \
                  [smooth([(652, 1000), (682, 1044), (666, 1094), (638, 1094), (622, 1044)], closed=True)]
        front = [front[0]] + braid_l + braid_r
        back = [smooth([(338, 560), (330, 320), (512, 192), (694, 320), (686, 560), (512, 600)], closed=True)]
        for i in range(9):
            for x in (372 + (i % 2) * 6 - 3, 652 - (i % 2) * 6 + 3):
                strands.append(smooth([(x - 26, 470 + i * 62 - 18), (x, 470 + i * 62 + 4), (x + 26, 470 + i * 62 - 18)]))
        extras = outlined([ellipse_d(372, 1006, 30, 14), ellipse_d(652, 1006, 30, 14)], ACCENT, sw=5)
    elif k == 5:
        front = [smooth([(360, 430), (350, 310), (394, 220), (512, 176), (640, 212), (684, 300), (672, 430), (656, 420),
                         (644, 340), (600, 300), (540, 318), (470, 340), (414, 384), (384, 432)], closed=True)]
        back = [smooth([(346, 540), (338, 300), (512, 190), (686, 300), (678, 540), (512, 566)], closed=True)]
        strands = [smooth([(620, 230), (560, 270), (470, 330)]), smooth([(560, 200), (500, 240), (420, 320)])]
    elif k == 6:
        front = [smooth([(360, 450), (350, 320), (396, 226), (512, 188), (628, 226), (674, 320), (664, 450), (648, 440),
                         (640, 330), (598, 274), (512, 262), (426, 274), (384, 330), (376, 440)], closed=True),
                 limb([(386, 300), (372, 420), (380, 540)], [26, 20, 10]), limb([(638, 300), (652, 420), (644, 540)], [26, 20, 10])]
        back = [circle_d(512, 168, 84), smooth([(348, 520), (340, 320), (512, 196), (684, 320), (676, 520), (512, 560)], closed=True)]
        strands = [smooth([(600, 240), (512, 214), (424, 240)]), smooth([(470, 120), (512, 150), (560, 130)])]
        extras = outlined([smooth([(450, 236), (574, 236), (566, 258), (458, 258)], closed=True)], ACCENT, sw=5)
    else:
        lside = wavy([(360, 470), (352, 560), (368, 650), (352, 740), (372, 830), (362, 900)], 12)
        rside = wavy([(664, 470), (672, 560), (656, 650), (672, 740), (652, 830), (662, 900)], 12)
        front = [smooth([(362, 920), (330, 820), (338, 700), (326, 560), (336, 420), (352, 300), (400, 220), (560, 178),
                         (640, 216), (684, 310), (688, 440), (698, 580), (684, 720), (696, 820), (660, 920), (630, 890),
                         (650, 780), (632, 650), (648, 520), (640, 400), (604, 300), (580, 262), (540, 310), (470, 350),
                         (414, 410), (392, 500), (404, 640), (388, 760), (404, 890)], closed=True)]
        back = [smooth([(330, 320), (512, 190), (694, 320), (716, 560), (700, 800), (720, 1060), (620, 1080), (512, 1040),
                        (404, 1080), (304, 1060), (324, 800), (308, 560)], closed=True)]
        strands = [smooth([(580, 262), (520, 250), (440, 290), (380, 380)]), smooth(lside), smooth(rside)]
    return back, front, strands, extras


def hair_front_svg(k, color):
    back, front, strands, extras = style(k)
    o = ink(color, 0.6 if color not in ("#f0e4cc",) else 0.55)
    g = outlined(front, color, o)
    deco = "".join(line(s, shade(color, 0.28), 6) for s in strands)
    deco += path(smooth([(420, 270), (452, 236), (512, 222), (560, 226)]), "none", light(color, 0.5), 16, extra='opacity="0.55"')
    g += clipped(deco, front)
    return g + extras


def hair_back_svg(k, color):
    back, front, strands, extras = style(k)
    dark = shade(color, 0.2)
    return outlined(back, dark, ink(color, 0.62))
