"""Eyes, eyebrows, nose, lips and make-up, drawn on the left eye and mirrored where the face is symmetric."""
from svgkit import smooth, ellipse_d, circle_d, outlined, ink, shade, light, path, line, clipped, mix, f, OUTLINE_INK

EYE_Y = 424
EYE_X = 444           # left eye centre; the right one is mirrored about x = 512
LASH = "#3a2228"

# eye shapes: (name, half width, top height, bottom height, outer lift, iris radius, lid)
EYE_SHAPES = [
    ("Round", 40, 40, 30, 0, 27, 0.0),
    ("Almond", 44, 30, 20, 6, 24, 0.0),
    ("Doe", 44, 46, 32, 0, 30, 0.0),
    ("Cat", 44, 30, 20, 16, 24, 0.0),
    ("Sleepy", 42, 26, 24, 2, 26, 1.0),
    ("Bright", 40, 42, 26, -4, 28, 0.0),
]


def eye_geom(k):
    name, hw, ht, hb, lift, ir, lid = EYE_SHAPES[k]
    inner = (EYE_X + hw, EYE_Y + 6)
    outer = (EYE_X - hw, EYE_Y + 4 - lift)
    top = [outer, (EYE_X - hw * 0.55, EYE_Y - ht * 0.92 - lift * 0.5), (EYE_X + hw * 0.1, EYE_Y - ht),
           (EYE_X + hw * 0.7, EYE_Y - ht * 0.6), inner]
    bottom = [inner, (EYE_X + hw * 0.45, EYE_Y + hb * 0.95), (EYE_X - hw * 0.3, EYE_Y + hb),
              (EYE_X - hw * 0.85, EYE_Y + hb * 0.5 - lift * 0.4), outer]
    return top, bottom, ir, lid


def white_d(k):
    top, bottom, ir, lid = eye_geom(k)
    return smooth(top + bottom[1:-1], closed=True)


def top_lid_d(k):
    top, bottom, ir, lid = eye_geom(k)
    return smooth(top)


def both(g):
    return g + '<g transform="translate(1024,0) scale(-1,1)">%s</g>' % g


def eye_svg(k, iris):
    top, bottom, ir, lid = eye_geom(k)
    w = white_d(k)
    g = path(w, "#fffdfb")
    iy = EYE_Y + 2
    inner = (path(circle_d(EYE_X + 2, iy, ir), iris)
             + path(circle_d(EYE_X + 2, iy, ir), "none", ink(iris, 0.45), 5)
             + path(ellipse_d(EYE_X + 2, iy + ir * 0.35, ir * 0.75, ir * 0.45), light(iris, 0.3))
             + path(circle_d(EYE_X + 2, iy, ir * 0.46), "#2a1a1f")
             + path(circle_d(EYE_X - ir * 0.3, iy - ir * 0.38, ir * 0.3), "#ffffff")
             + path(circle_d(EYE_X + ir * 0.42, iy + ir * 0.3, ir * 0.13), "#ffffff"))
    g += clipped(inner, [w])
    g += path(w, "none", LASH, 3.5)
    # upper lash line, thicker to the outer corner
    g += line(smooth(top), LASH, 9)
    ox, oy = top[0]
    g += path(smooth([(ox + 8, oy - 2), (ox - 10, oy - 10), (ox - 14, oy - 16), (ox - 4, oy - 6)]), LASH, LASH, 4)
    if lid > 0:
        # a soft crease over the lid gives the relaxed, sleepy look
        g += line(smooth([(x + 0, y - 14) for x, y in top[:4]]), ink("#d9a898", 0.45), 4)
    # lower lid hint
    g += line(smooth(bottom[1:4]), ink("#d9a898", 0.3), 3)
    return both(g)


def brow_path(k):
    # (name, points from inner to outer, widths)
    x0 = EYE_X
    y0 = EYE_Y - 74
    shapes = [
        ("Soft Arch", [(x0 + 48, y0 + 2), (x0 + 14, y0 - 10), (x0 - 24, y0 - 12), (x0 - 52, y0 + 6)], [15, 15, 11, 6]),
        ("Straight", [(x0 + 48, y0 - 2), (x0 + 10, y0 - 4), (x0 - 30, y0 - 4), (x0 - 54, y0 + 2)], [16, 15, 12, 7]),
        ("High Arch", [(x0 + 46, y0), (x0 + 16, y0 - 18), (x0 - 22, y0 - 20), (x0 - 52, y0 + 4)], [14, 13, 10, 5]),
        ("Bold", [(x0 + 50, y0), (x0 + 12, y0 - 10), (x0 - 28, y0 - 10), (x0 - 54, y0 + 6)], [24, 22, 17, 9]),
        ("Thin", [(x0 + 46, y0), (x0 + 12, y0 - 12), (x0 - 26, y0 - 12), (x0 - 52, y0 + 4)], [8, 8, 6, 4]),
        ("Round", [(x0 + 46, y0 + 4), (x0 + 20, y0 - 16), (x0 - 16, y0 - 20), (x0 - 48, y0 - 4)], [15, 15, 12, 7]),
    ]
    return shapes[k]


BROW_NAMES = [brow_path(k)[0] for k in range(6)]


def brow_svg(k, color):
    from svgkit import limb
    name, pts_, ws = brow_path(k)
    d = limb(pts_, ws)
    return both(path(d, color, ink(color, 0.3), 3))


NOSE_NAMES = ["Button", "Soft", "Petite", "Round", "Straight", "Freckles"]


def nose_svg(k, skin):
    c = ink(skin, 0.42)
    x, y = 512, 486
    if k == 0:
        g = line(smooth([(x - 14, y + 4), (x - 6, y + 12), (x + 6, y + 12), (x + 14, y + 4)]), c, 6)
    elif k == 1:
        g = line(smooth([(x + 4, y - 40), (x + 12, y - 6), (x + 4, y + 10), (x - 10, y + 8)]), c, 5)
    elif k == 2:
        g = path(ellipse_d(x, y + 4, 9, 6), c)
    elif k == 3:
        g = (line(smooth([(x - 22, y), (x - 14, y + 14), (x, y + 16), (x + 14, y + 14), (x + 22, y)]), c, 5)
             + path(ellipse_d(x - 9, y + 8, 4, 3), c) + path(ellipse_d(x + 9, y + 8, 4, 3), c))
    elif k == 4:
        g = (line(smooth([(x - 6, y - 50), (x - 2, y - 10), (x + 10, y + 6), (x - 2, y + 12)]), c, 5))
    else:
        g = line(smooth([(x - 12, y + 4), (x - 4, y + 12), (x + 6, y + 12), (x + 13, y + 4)]), c, 6)
        fr = mix(skin, "#8a4a2a", 0.45)
        for dx, dy in [(-70, -6), (-54, 8), (-84, 12), (-62, 22), (58, -4), (74, 10), (54, 22), (86, 14)]:
            g += path(circle_d(x + dx, y + dy, 4.5), fr)
    # soft highlight on the tip
    g = path(ellipse_d(x, y - 4, 14, 10), light(skin, 0.35), extra='opacity="0.7"') + g
    return g


LIP_NAMES = ["Smile", "Full", "Heart", "Happy", "Pout", "Grin"]
MOUTH_Y = 534


def lips_shapes(k):
    """(upper lip path, lower lip path, extra mouth line path or None, open mouth or not)."""
    x, y = 512, MOUTH_Y
    if k == 0:
        up = smooth([(x - 44, y - 2), (x - 20, y - 14), (x, y - 8), (x + 20, y - 14), (x + 44, y - 2), (x, y + 2)], closed=True)
        lo = smooth([(x - 44, y - 2), (x, y + 2), (x + 44, y - 2), (x + 22, y + 18), (x - 22, y + 18)], closed=True)
        return up, lo, smooth([(x - 44, y - 2), (x, y + 3), (x + 44, y - 2)]), False
    if k == 1:
        up = smooth([(x - 48, y), (x - 22, y - 20), (x, y - 12), (x + 22, y - 20), (x + 48, y), (x, y + 4)], closed=True)
        lo = smooth([(x - 48, y), (x, y + 4), (x + 48, y), (x + 26, y + 26), (x - 26, y + 26)], closed=True)
        return up, lo, smooth([(x - 48, y), (x, y + 5), (x + 48, y)]), False
    if k == 2:
        up = smooth([(x - 30, y), (x - 14, y - 14), (x, y - 6), (x + 14, y - 14), (x + 30, y), (x, y + 2)], closed=True)
        lo = smooth([(x - 30, y), (x, y + 2), (x + 30, y), (x + 14, y + 16), (x - 14, y + 16)], closed=True)
        return up, lo, smooth([(x - 30, y), (x, y + 3), (x + 30, y)]), False
    if k == 3:
        # open happy smile with teeth
        mouth = smooth([(x - 50, y - 8), (x, y - 2), (x + 50, y - 8), (x + 34, y + 26), (x, y + 36), (x - 34, y + 26)], closed=True)
        return mouth, None, None, True
    if k == 4:
        up = smooth([(x - 34, y), (x - 16, y - 16), (x, y - 10), (x + 16, y - 16), (x + 34, y), (x, y + 4)], closed=True)
        lo = smooth([(x - 34, y), (x, y + 4), (x + 34, y), (x + 18, y + 24), (x - 18, y + 24)], closed=True)
        return up, lo, smooth([(x - 34, y), (x, y + 5), (x + 34, y)]), False
    up = smooth([(x - 54, y - 10), (x - 24, y - 12), (x, y - 8), (x + 24, y - 12), (x + 54, y - 10), (x, y + 6)], closed=True)
    lo = smooth([(x - 54, y - 10), (x, y + 6), (x + 54, y - 10), (x + 26, y + 18), (x - 26, y + 18)], closed=True)
    return up, lo, smooth([(x - 54, y - 10), (x, y + 7), (x + 54, y - 10)]), False


def lips_svg(k, color):
    up, lo, mline, open_ = lips_shapes(k)
    o = ink(color, 0.5)
    if open_:
        g = path(up, "#7a2f3c", o, 5)
        g += clipped(path(smooth([(462, 520), (562, 520), (556, 538), (468, 538)], closed=True), "#ffffff")
                     + path(ellipse_d(512, 574, 32, 16), "#f07d8c"), [up])
        g += path(up, "none", color, 7)
        g += path(up, "none", o, 3)
        return g
    g = path(lo, color, o, 5) + path(up, shade(color, 0.15), o, 5)
    g += path(ellipse_d(512 + 8, MOUTH_Y + 10, 12, 4), light(color, 0.5), extra='opacity="0.8"')
    g += line(mline, o, 4)
    return g


def lipstick_svg(shape, color, gloss=False):
    up, lo, mline, open_ = lips_shapes(shape)
    o = ink(color, 0.4)
    if open_:
        return path(up, "none", color, 10) + path(up, "none", o, 3) + path(ellipse_d(530, MOUTH_Y - 4, 10, 3), "#ffffff", extra='opacity="0.8"')
    op = ' opacity="0.55"' if gloss else ""
    g = "<g%s>%s%s</g>" % (op, path(lo, color, o, 4), path(up, shade(color, 0.12), o, 4))
    g += line(mline, ink(color, 0.55), 4)
    g += path(ellipse_d(522, MOUTH_Y + 10, 14, 4.5), "#ffffff", extra='opacity="0.85"')
    g += path(ellipse_d(494, MOUTH_Y - 6, 6, 2.5), "#ffffff", extra='opacity="0.7"')
    return g


LINER_NAMES = ["Natural Lashes", "Wing", "Full Lashes", "Bold Liner", "Doll Lashes", "Colour Pop"]


def liner_svg(shape, k):
    top, bottom, ir, lid = eye_geom(shape)
    ox, oy = top[0]
    g = ""
    if k == 0:
        for i, t in enumerate([0.0, 0.12, 0.24]):
            px, py = top[0][0] + (top[1][0] - top[0][0]) * t * 2, top[0][1] + (top[1][1] - top[0][1]) * t * 2
            g += line(smooth([(px, py), (px - 12, py - 14 - i * 2)]), LASH, 5)
    elif k == 1:
        g += path("M %s,%s L %s,%s L %s,%s Z" % (f(top[1][0]), f(top[1][1] + 3), f(ox - 30), f(oy - 24), f(ox + 4), f(oy + 4)), LASH, LASH, 4)
        g += line(smooth(top), LASH, 12)
    elif k == 2:
        for t in [0.08, 0.2, 0.32, 0.45, 0.58]:
            i = int(t * (len(top) - 1))
            a, b = top[i], top[i + 1]
            u = t * (len(top) - 1) - i
            px, py = a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u
            g += line(smooth([(px, py), (px - 10, py - 18), (px - 14, py - 22)]), LASH, 5)
        g += line(smooth(top), LASH, 10)
    elif k == 3:
        g += line(smooth(top), LASH, 14) + line(smooth(bottom[1:]), LASH, 6)
    elif k == 4:
        for t in [0.05, 0.16, 0.27, 0.38, 0.5, 0.62, 0.74]:
            i = int(t * (len(top) - 1))
            a, b = top[i], top[i + 1]
            u = t * (len(top) - 1) - i
            px, py = a[0] + (b[0] - a[0]) * u, a[1] + (b[1] - a[1]) * u
            g += line(smooth([(px, py), (px - 8, py - 22), (px - 16, py - 28)]), LASH, 6)
        for t in [0.2, 0.5]:
            px = bottom[2][0] + (bottom[3][0] - bottom[2][0]) * t
            py = bottom[2][1] + (bottom[3][1] - bottom[2][1]) * t
            g += line(smooth([(px, py), (px - 4, py + 12)]), LASH, 4)
        g += line(smooth(top), LASH, 10)
    else:
        g += line(smooth(top), "#2bb5b0", 10)
        g += path("M %s,%s L %s,%s L %s,%s Z" % (f(top[1][0]), f(top[1][1] + 3), f(ox - 28), f(oy - 22), f(ox + 4), f(oy + 4)), "#2bb5b0", "#2bb5b0", 4)
        g += line(smooth(bottom[2:]), "#5dd6cf", 5)
    return both(g)


EYESHADOW_NAMES = None  # from the palette


def eyeshadow_svg(color):
    g = ('<g opacity="0.7">' + path(ellipse_d(EYE_X - 4, EYE_Y - 26, 54, 24), color) +
         path(ellipse_d(EYE_X - 14, EYE_Y - 24, 38, 17), shade(color, 0.15)) + '</g>')
    g += path(ellipse_d(EYE_X + 14, EYE_Y - 40, 9, 4), "#ffffff", extra='opacity="0.6"')
    return both(g)


BLUSH_NAMES = ["Round", "Soft Oval", "Wide", "Hearts", "Freckle Glow", "Sun Lines"]


def blush_svg(k, color):
    cx, cy = 416, 500
    if k == 0:
        g = path(circle_d(cx, cy, 34), color, extra='opacity="0.45"') + path(circle_d(cx, cy, 22), color, extra='opacity="0.35"')
    elif k == 1:
        g = path(ellipse_d(cx, cy, 44, 24), color, extra='opacity="0.45"')
    elif k == 2:
        g = path(ellipse_d(cx - 4, cy - 4, 56, 30), color, extra='opacity="0.38"')
    elif k == 3:
        g = path(ellipse_d(cx, cy, 40, 24), color, extra='opacity="0.35"')
        hd = "M %s,%s c -6,-10 -20,-4 -14,8 l 14,14 l 14,-14 c 6,-12 -8,-18 -14,-8 Z" % (f(cx - 10), f(cy - 6))
        g += path(hd, color, extra='opacity="0.9"')
        g += path("M %s,%s c -4,-7 -13,-3 -9,5 l 9,9 l 9,-9 c 4,-8 -5,-12 -9,-5 Z" % (f(cx + 20), f(cy + 4)), color, extra='opacity="0.8"')
    elif k == 4:
        g = path(ellipse_d(cx, cy, 40, 24), color, extra='opacity="0.35"')
        for dx, dy in [(-16, -6), (0, 6), (14, -4), (-6, 12), (22, 10)]:
            g += path(circle_d(cx + dx, cy + dy, 3.5), ink(color, 0.4))
    else:
        g = path(ellipse_d(cx, cy, 40, 22), color, extra='opacity="0.35"')
        for dx in (-18, 0, 18):
            g += line("M %s,%s l -8,16" % (f(cx + dx + 4), f(cy - 8)), ink(color, 0.25), 5)
    return both(g)
