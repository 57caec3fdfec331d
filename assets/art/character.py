"""Libraries of the face-and-body scene ("Features") and the make-up scene ("Makeup")."""
from common import (PALETTES, char_sprite, blank_sprite, thumb_sprite, color_swatch_sprite, lib)
from pipeline import SpriteDescription
from svgkit import path, ellipse_d, outlined, ink
import body
import face
import hair

SKIN = [c["color"] for c in PALETTES["skin"]]
HAIR = [c["color"] for c in PALETTES["hair"]]
IRIS = [c["color"] for c in PALETTES["iris"]]
LIPS = [c["color"] for c in PALETTES["lips"]]
LIPSTICK = [c["color"] for c in PALETTES["lipstick"]]
SHADOW = [c["color"] for c in PALETTES["eyeshadow"]]
BLUSH = [c["color"] for c in PALETTES["blush"]]
DEFAULT_SKIN = 2      # "Sand": the look of a character with no saved choice
DEFAULT_HAIR = 1      # "Dark Brown"
DRESSUP_COPIES = ("Character", "Hair", "Hair Back", "Eyebrows", "Eyes", "Nose", "Lips")

BOX_FACE = (372, 330, 280, 260)
BOX_EYES = (376, 360, 272, 130)
BOX_BROWS = (380, 312, 264, 90)
BOX_NOSE = (452, 440, 120, 90)
BOX_LIPS = (446, 486, 132, 96)
BOX_HEAD = (290, 110, 444, 560)
BOX_HAIR_LONG = (236, 110, 552, 660)


def skin_patch(skin, box):
    x, y, w, h = box
    return path(ellipse_d(x + w / 2, y + h / 2, w * 0.62, h * 0.7), skin, ink(skin, 0.5), 4)


def head_only(skin):
    out = ink(skin, 0.6)
    return outlined([body.NECK, body.ear_d(0), body.ear_d(1), body.FACE], skin, out)


def default_face():
    return face.eye_svg(0, IRIS[0]) + face.brow_svg(0, "#5b3926") + face.nose_svg(0, SKIN[DEFAULT_SKIN]) + face.lips_svg(0, LIPS[0])


def numbered_family(layer, fmt, count, make_lib, default_k):
    """Libraries layer 1..count from make_lib(k) and library 0 as a copy of library default_k."""
    libs = []
    for k in range(1, count + 1):
        libs += make_lib(k)
    for l in list(libs):
        if l.path.endswith(" %d" % default_k) and l.path.rsplit(" ", 1)[0] in (
                "Libraries/%s/%s" % (layer, layer), "Libraries/%s/%s Thumbnails" % (layer, layer)):
            c = lib(l.path.rsplit(" ", 1)[0] + " 0", l.kind, l.layer, l.fmt, [], l.group, **dict(l.meta, index=-1))
            c.copy_of = l.path
            libs.append(c)
    return libs


def selector(layer, colors, names, group):
    """A colour picker layer: draws nothing, its items are swatches, its colour drives other layers' index."""
    sprites = [blank_sprite("%s %d" % (layer, i)) for i in range(len(colors) + 1)]
    thumbs = [color_swatch_sprite("%s %d" % (layer, i + 1), c, i) for i, c in enumerate(colors)]
    return [lib("Libraries/%s/%s" % (layer, layer), "picture", layer, layer + " !!", sprites, group, items=names),
            lib("Libraries/%s/%s Thumbnails" % (layer, layer), "thumbnails", layer, layer + " !!", thumbs, group, items=names)]


def libraries():
    out = []
    skin_names = [c["name"] for c in PALETTES["skin"]]
    # body: one library per skin tone (Index), each with the one figure; the Skin Tone picker drives it
    def body_lib(k):
        s = SKIN[k - 1]
        sp = [SpriteDescription(name="Character 0", alias="Character 1"), char_sprite("Character 1", body.body_svg_parts(s))]
        return [lib("Libraries/Character/Character %d" % k, "picture", "Character", "Character !!", sp, "Character",
                    index=k - 1, family=skin_names[k - 1], items=["Figure"])]
    out += numbered_family("Character", "Character !!", 8, body_lib, DEFAULT_SKIN + 1)
    out += selector("Skin Tone", SKIN, skin_names, "Character")
    # the picker's swatches show the face in each tone
    out[-1].sprites = [thumb_sprite("Skin Tone %d" % (i + 1), hair.hair_back_svg(1, HAIR[DEFAULT_HAIR]) + body.body_svg_parts(s) + default_face()
                                    + hair.hair_front_svg(1, HAIR[DEFAULT_HAIR]), BOX_HEAD, i) for i, s in enumerate(SKIN)]

    # nose: library per skin tone, items are the shapes
    def nose_lib(k):
        s = SKIN[k - 1]
        sp = [SpriteDescription(name="Nose 0", alias="Nose 1")] + [char_sprite("Nose %d" % (i + 1), face.nose_svg(i, s)) for i in range(6)]
        th = [thumb_sprite("Nose %d" % (i + 1), skin_patch(s, BOX_NOSE) + face.nose_svg(i, s), BOX_NOSE, i) for i in range(6)]
        return [lib("Libraries/Nose/Nose %d" % k, "picture", "Nose", "Nose !!", sp, "Face", index=k - 1, family=skin_names[k - 1], items=face.NOSE_NAMES),
                lib("Libraries/Nose/Nose Thumbnails %d" % k, "thumbnails", "Nose", "Nose !!", th, "Face", index=k - 1, items=face.NOSE_NAMES)]
    out += numbered_family("Nose", "Nose !!", 8, nose_lib, DEFAULT_SKIN + 1)

    eye_names = [s[0] for s in face.EYE_SHAPES]
    iris_names = [c["name"] for c in PALETTES["iris"]]

    def eyes_lib(k):
        c = IRIS[k - 1]
        sp = [SpriteDescription(name="Eyes 0", alias="Eyes 1")] + [char_sprite("Eyes %d" % (i + 1), face.eye_svg(i, c)) for i in range(6)]
        th = [thumb_sprite("Eyes %d" % (i + 1), skin_patch(SKIN[DEFAULT_SKIN], BOX_EYES) + face.eye_svg(i, c), BOX_EYES, i) for i in range(6)]
        return [lib("Libraries/Eyes/Eyes %d" % k, "picture", "Eyes", "Eyes !!", sp, "Face", index=k - 1, family=iris_names[k - 1], items=eye_names),
                lib("Libraries/Eyes/Eyes Thumbnails %d" % k, "thumbnails", "Eyes", "Eyes !!", th, "Face", index=k - 1, items=eye_names)]
    out += numbered_family("Eyes", "Eyes !!", 6, eyes_lib, 1)
    out += selector("Eye Color", IRIS, iris_names, "Face")

    hair_names = [c["name"] for c in PALETTES["hair"]]

    def brows_lib(k):
        c = ink(HAIR[k - 1], 0.25)
        sp = [SpriteDescription(name="Eyebrows 0", alias="Eyebrows 1")] + [char_sprite("Eyebrows %d" % (i + 1), face.brow_svg(i, c)) for i in range(6)]
        th = [thumb_sprite("Eyebrows %d" % (i + 1), skin_patch(SKIN[DEFAULT_SKIN], BOX_BROWS) + face.brow_svg(i, c), BOX_BROWS, i) for i in range(6)]
        return [lib("Libraries/Eyebrows/Eyebrows %d" % k, "picture", "Eyebrows", "Eyebrows !!", sp, "Face", index=k - 1, family=hair_names[k - 1], items=face.BROW_NAMES),
                lib("Libraries/Eyebrows/Eyebrows Thumbnails %d" % k, "thumbnails", "Eyebrows", "Eyebrows !!", th, "Face", index=k - 1, items=face.BROW_NAMES)]
    out += numbered_family("Eyebrows", "Eyebrows !!", 8, brows_lib, DEFAULT_HAIR + 1)

    lip_names = [c["name"] for c in PALETTES["lips"]]

    def lips_lib(k):
        c = LIPS[k - 1]
        sp = [SpriteDescription(name="Lips 0", alias="Lips 1")] + [char_sprite("Lips %d" % (i + 1), face.lips_svg(i, c)) for i in range(6)]
        th = [thumb_sprite("Lips %d" % (i + 1), skin_patch(SKIN[DEFAULT_SKIN], BOX_LIPS) + face.lips_svg(i, c), BOX_LIPS, i) for i in range(6)]
        return [lib("Libraries/Lips/Lips %d" % k, "picture", "Lips", "Lips !!", sp, "Face", index=k - 1, family=lip_names[k - 1], items=face.LIP_NAMES),
                lib("Libraries/Lips/Lips Thumbnails %d" % k, "thumbnails", "Lips", "Lips !!", th, "Face", index=k - 1, items=face.LIP_NAMES)]
    out += numbered_family("Lips", "Lips !!", 6, lips_lib, 1)
    out += selector("Lip Color", LIPS, lip_names, "Face")

    def hair_lib(k):
        c = HAIR[k - 1]
        fr = [SpriteDescription(name="Hair 0", alias="Hair 1")] + [char_sprite("Hair %d" % (i + 1), hair.hair_front_svg(i, c)) for i in range(8)]
        bk = [SpriteDescription(name="Hair Back 0", alias="Hair Back 1")] + [char_sprite("Hair Back %d" % (i + 1), hair.hair_back_svg(i, c)) for i in range(8)]
        th = [thumb_sprite("Hair %d" % (i + 1), hair.hair_back_svg(i, c) + head_only(SKIN[DEFAULT_SKIN]) + default_face() + hair.hair_front_svg(i, c),
                           BOX_HEAD if i in (1, 5, 6) else BOX_HAIR_LONG, i) for i in range(8)]
        return [lib("Libraries/Hair/Hair %d" % k, "picture", "Hair", "Hair !!", fr, "Hair", index=k - 1, family=hair_names[k - 1], items=hair.STYLE_NAMES),
                lib("Libraries/Hair/Hair Thumbnails %d" % k, "thumbnails", "Hair", "Hair !!", th, "Hair", index=k - 1, items=hair.STYLE_NAMES),
                lib("Libraries/Hair Back/Hair Back %d" % k, "picture", "Hair Back", "Hair Back !!", bk, "Hair", index=k - 1, family=hair_names[k - 1], items=hair.STYLE_NAMES)]
    libs = numbered_family("Hair", "Hair !!", 8, hair_lib, DEFAULT_HAIR + 1)
    c = lib("Libraries/Hair Back/Hair Back 0", "picture", "Hair Back", "Hair Back !!", [], "Hair", index=-1)
    c.copy_of = "Libraries/Hair Back/Hair Back %d" % (DEFAULT_HAIR + 1)
    out += libs + [c]
    out += selector("Hair Color", HAIR, hair_names, "Hair")

    # make-up
    liner_box = BOX_EYES

    def liner_lib(k):
        sp = [blank_sprite("Eyeliner 0")] + [char_sprite("Eyeliner %d" % (i + 1), face.liner_svg(k - 1, i)) for i in range(6)]
        th = [thumb_sprite("Eyeliner %d" % (i + 1), skin_patch(SKIN[DEFAULT_SKIN], liner_box) + face.eye_svg(k - 1, IRIS[0]) + face.liner_svg(k - 1, i), liner_box, i) for i in range(6)]
        return [lib("Libraries/Eyeliner/Eyeliner %d" % k, "picture", "Eyeliner", "Eyeliner !!", sp, "Makeup", index=k - 1, family=eye_names[k - 1], items=face.LINER_NAMES),
                lib("Libraries/Eyeliner/Eyeliner Thumbnails %d" % k, "thumbnails", "Eyeliner", "Eyeliner !!", th, "Makeup", index=k - 1, items=face.LINER_NAMES)]
    out += numbered_family("Eyeliner", "Eyeliner !!", 6, liner_lib, 1)

    lipstick_names = [c["name"] for c in PALETTES["lipstick"]]

    def lipstick_lib(k):
        sp = [blank_sprite("Lipstick 0")] + [char_sprite("Lipstick %d" % (i + 1), face.lipstick_svg(k - 1, c, i == 5)) for i, c in enumerate(LIPSTICK)]
        th = [thumb_sprite("Lipstick %d" % (i + 1), skin_patch(SKIN[DEFAULT_SKIN], BOX_LIPS) + face.lips_svg(k - 1, LIPS[0]) + face.lipstick_svg(k - 1, c, i == 5), BOX_LIPS, i)
              for i, c in enumerate(LIPSTICK)]
        return [lib("Libraries/Lipstick/Lipstick %d" % k, "picture", "Lipstick", "Lipstick !!", sp, "Makeup", index=k - 1, family=face.LIP_NAMES[k - 1], items=lipstick_names),
                lib("Libraries/Lipstick/Lipstick Thumbnails %d" % k, "thumbnails", "Lipstick", "Lipstick !!", th, "Makeup", index=k - 1, items=lipstick_names)]
    out += numbered_family("Lipstick", "Lipstick !!", 6, lipstick_lib, 1)

    # lite layers: one library per item, each with its single picture named with 0
    for layer, colors, names, make in [
            ("Eyeshadow", SHADOW, [c["name"] for c in PALETTES["eyeshadow"]], lambda i, c: face.eyeshadow_svg(c)),
            ("Blush", BLUSH, face.BLUSH_NAMES, lambda i, c: face.blush_svg(i, c))]:
        out.append(lib("Libraries/%s/%s 0" % (layer, layer), "lite", layer, layer + " !!", [blank_sprite(layer + " 0")], "Makeup", index=-1))
        for i, c in enumerate(colors):
            out.append(lib("Libraries/%s/%s %d" % (layer, layer, i + 1), "lite", layer, layer + " !!",
                           [char_sprite(layer + " 0", make(i, c))], "Makeup", index=i, items=[names[i]]))
        box = BOX_EYES if layer == "Eyeshadow" else BOX_FACE
        th = [thumb_sprite("%s %d" % (layer, i + 1), skin_patch(SKIN[DEFAULT_SKIN], box) + make(i, c) + (face.eye_svg(0, IRIS[0]) if layer == "Eyeshadow" else default_face()), box, i)
              for i, c in enumerate(colors)]
        tl = lib("Libraries/%s/%s Lite Thumbnails" % (layer, layer), "thumbnails", layer, layer + " !!", th, "Makeup", items=names)
        out.append(tl)
        for k in range(len(colors) + 1):
            c = lib("Libraries/%s/%s Lite Thumbnails %d" % (layer, layer, k), "thumbnails", layer, layer + " !!", [], "Makeup", index=k - 1)
            c.copy_of = tl.path
            out.append(c)

    # the libraries the tool-button layers queue for the dress-up scene
    for l in list(out):
        if l.kind == "picture" and l.layer in DRESSUP_COPIES and l.path.startswith("Libraries/"):
            name = l.path[len("Libraries/"):]
            c = lib("Libraries/Dressup/" + name, "dressup", l.layer, l.fmt, [], l.group, **l.meta)
            # a default family names the same image as the family it copies, inside the Dressup folder too
            c.copy_of = ("Libraries/Dressup/" + l.copy_of[len("Libraries/"):]) if l.copy_of else l.path
            out.append(c)
    return out
