"""Small helpers that write SVG text: colours, smooth paths and the outline-then-fill look."""
import math

OUTLINE_INK = "#3d1f24"   # warm dark plum-brown every outline is mixed towards
OUTLINE_W = 7.0           # outline width in design units (character canvas 1024 x 2048)


def hex2rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(*[ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def ink(c, t=0.62):
    """Outline colour for a fill: the fill pulled towards the warm dark ink."""
    return mix(c, OUTLINE_INK, t)


def shade(c, t=0.18):
    return mix(c, "#5a2f4a", t)


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def f(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


def smooth(points, closed=False):
    """Catmull-Rom spline through the points as a path string."""
    n = len(points)
    if n < 2:
        return ""
    p = list(points)
    d = "M %s,%s " % (f(p[0][0]), f(p[0][1]))
    count = n if closed else n - 1
    for i in range(count):
        p0 = p[(i - 1) % n] if (closed or i > 0) else p[i]
        p1 = p[i]
        p2 = p[(i + 1) % n]
        p3 = p[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += "C %s %s %s " % (pts([c1]), pts([c2]), pts([p2]))
    if closed:
        d += "Z"
    return d


def limb(centers, widths):
    """Closed smooth outline around a centre line with a width per point, round ends."""
    n = len(centers)
    left, right = [], []
    for i in range(n):
        a = centers[max(0, i - 1)]
        b = centers[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = widths[i] / 2
        left.append((centers[i][0] + nx * w, centers[i][1] + ny * w))
        right.append((centers[i][0] - nx * w, centers[i][1] - ny * w))
    outline = left + list(reversed(right))
    # round caps: put extra points beyond both ends
    def cap(c, nb, w):
        dx, dy = c[0] - nb[0], c[1] - nb[1]
        ln = math.hypot(dx, dy) or 1
        return (c[0] + dx / ln * w * 0.45, c[1] + dy / ln * w * 0.45)
    end = cap(centers[-1], centers[-2], widths[-1])
    start = cap(centers[0], centers[1], widths[0])
    outline = left + [end] + list(reversed(right)) + [start]
    return smooth(outline, closed=True)


def ellipse_d(cx, cy, rx, ry):
    return "M %s,%s a %s,%s 0 1 0 %s,0 a %s,%s 0 1 0 %s,0 Z" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(2 * rx), f(rx), f(ry), f(-2 * rx))


def circle_d(cx, cy, r):
    return ellipse_d(cx, cy, r, r)


def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M %s,%s H %s A %s,%s 0 0 1 %s,%s V %s A %s,%s 0 0 1 %s,%s H %s A %s,%s 0 0 1 %s,%s V %s "
            "A %s,%s 0 0 1 %s,%s Z") % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
        f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
        f(x + r), f(y))


def mirror_x(points, axis=512):
    return [(2 * axis - x, y) for x, y in points]


def path(d, fill="none", stroke=None, sw=None, extra=""):
    s = '<path d="%s" fill="%s"' % (d, fill)
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (stroke, f(sw or OUTLINE_W))
    return s + " " + extra + "/>"


def outlined(ds, fill, stroke=None, sw=OUTLINE_W, extra=""):
    """Union look: every shape stroked at double width first, fills on top, so only the outer edge shows."""
    stroke = stroke or ink(fill)
    back = "".join(path(d, stroke, stroke, sw * 2) for d in ds)
    front = "".join(path(d, fill) for d in ds)
    return "<g %s>%s%s</g>" % (extra, back, front)


def line(d, color, w):
    return path(d, "none", color, w)


def svg_doc(body, w, h, view=None, defs=""):
    vb = view or (0, 0, w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%s" height="%s" viewBox="%s %s %s %s"><defs>%s</defs>%s</svg>') % (
        f(w), f(h), f(vb[0]), f(vb[1]), f(vb[2]), f(vb[3]), defs, body)


_clip_id = [0]


def clipped(content, ds, uid=None):
    """Content kept inside the union of the shapes (for shading inside a part). A mask, not a clip
    path: librsvg joins clip-path children into one nonzero path, so overlapping shapes drawn in
    opposite directions would cut holes."""
    _clip_id[0] += 1
    cid = "c%d" % _clip_id[0] if uid is None else uid
    return ('<mask id="%s" maskUnits="userSpaceOnUse" x="-4000" y="-4000" width="12000" height="12000">%s</mask>'
            '<g mask="url(#%s)">%s</g>' % (cid, "".join('<path d="%s" fill="#ffffff"/>' % d for d in ds), cid, content))


def text(x, y, s, size, fill, weight="bold", anchor="middle", family="Comfortaa", extra=""):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return ('<text x="%s" y="%s" font-family="%s" font-weight="%s" font-size="%s" fill="%s" '
            'text-anchor="%s" %s>%s</text>') % (f(x), f(y), family, weight, f(size), fill, anchor, extra, s)
