"""The figure on the shared character canvas (1024 x 2048 design units, centre line x = 512)."""
from svgkit import limb, smooth, ellipse_d, mirror_x, outlined, ink, shade, light, path, line, clipped, mix

CANVAS = (1024, 2048)
CX = 512

# centre lines and widths of the limbs (left side of the picture; the right side is mirrored)
ARM = [(372, 706), (340, 850), (327, 990), (320, 1120), (318, 1228)]
ARM_W = [78, 66, 56, 50, 46]
LEG = [(456, 1110), (452, 1300), (449, 1500), (448, 1650), (453, 1862)]
LEG_W = [150, 122, 88, 82, 56]

FACE = smooth([(512, 214), (598, 228), (655, 300), (664, 400), (648, 480), (604, 548), (560, 582),
               (512, 592), (464, 582), (420, 548), (376, 480), (360, 400), (369, 300), (426, 228)], closed=True)
NECK = smooth([(474, 520), (550, 520), (552, 610), (560, 690), (464, 690), (472, 610)], closed=True)
TORSO = smooth([(512, 664), (596, 668), (650, 684), (672, 716), (660, 820), (640, 920), (618, 1004),
                (640, 1080), (652, 1150), (600, 1190), (512, 1196), (424, 1190), (372, 1150), (384, 1080),
                (406, 1004), (384, 920), (364, 820), (352, 716), (374, 684), (428, 668)], closed=True)


def mirror_pts(p):
    return mirror_x(p)


def arm_d(side):
    c = ARM if side == 0 else mirror_x(ARM)
    return limb(c, ARM_W)


def leg_d(side):
    c = LEG if side == 0 else mirror_x(LEG)
    return limb(c, LEG_W)


def hand_d(side):
    x, y = 318, 1262
    if side:
        x = 1024 - x
    d = ellipse_d(x, y, 31, 42)
    tx = x + (22 if side == 0 else -22)
    return [d, ellipse_d(tx, y - 16, 13, 20)]


def foot_d(side):
    x = 453 if side == 0 else 571
    return [smooth([(x - 30, 1860), (x + 30, 1860), (x + 40, 1915), (x + 26, 1946), (x - 26, 1946),
                    (x - 40, 1915)], closed=True)]


def ear_d(side):
    x = 362 if side == 0 else 662
    return ellipse_d(x, 420, 24, 38)


def body_shapes():
    return ([arm_d(0), arm_d(1)] + hand_d(0) + hand_d(1) + [leg_d(0), leg_d(1)] + foot_d(0) + foot_d(1)
            + [NECK, TORSO, ear_d(0), ear_d(1), FACE])


def underwear(skin):
    """A plain lilac tank top and shorts so the base figure is dressed."""
    c = "#d9cff5"
    # low enough at the neck that strap dresses and open necklines cover it
    top = smooth([(432, 748), (592, 748), (624, 790), (622, 900), (612, 990), (512, 1004), (412, 990),
                  (402, 900), (400, 790)], closed=True)
    straps = [limb([(446, 676), (441, 756)], [16, 16]), limb([(578, 676), (583, 756)], [16, 16])]
    shorts = smooth([(402, 1040), (622, 1040), (652, 1150), (660, 1240), (540, 1250), (512, 1200),
                     (484, 1250), (364, 1240), (372, 1150)], closed=True)
    return outlined(straps + [top], c, sw=5) + outlined([shorts], mix(c, "#b3a4e6", 0.5), sw=5)


def body_svg_parts(skin):
    """SVG body of the bare figure for one skin tone."""
    out = ink(skin, 0.6)
    shapes = body_shapes()
    g = outlined(shapes, skin, out)
    # soft cel shading on the right-hand side of limbs and under the chin
    sh = shade(skin, 0.12)
    shadow = (path(ellipse_d(512, 580, 60, 46), sh)
              + path(ellipse_d(722, 960, 34, 420), sh) + path(ellipse_d(612, 1500, 24, 400), sh))
    g += clipped(shadow, [arm_d(0), arm_d(1), leg_d(0), leg_d(1), NECK])
    # the neck runs up behind the chin: fill the face again so the chin shadow starts at the jaw line
    g += path(FACE, skin)
    # knees, collarbones and belly button as light ink lines
    fine = ink(skin, 0.35)
    g += line(smooth([(436, 1492), (452, 1502), (466, 1494)]), fine, 4)
    g += line(smooth([(558, 1494), (572, 1502), (588, 1492)]), fine, 4)
    g += line(smooth([(452, 690), (482, 700), (500, 696)]), fine, 4)
    g += line(smooth([(524, 696), (542, 700), (572, 690)]), fine, 4)
    # ears inner curve
    g += line(smooth([(356, 404), (366, 420), (360, 440)]), fine, 4)
    g += line(smooth([(668, 404), (658, 420), (664, 440)]), fine, 4)
    g += underwear(skin)
    return g
