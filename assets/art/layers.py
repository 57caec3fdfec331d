"""How the layers stack and link: the part of the catalog that scene builders read besides the library list."""
from common import CANVAS_W, CANVAS_H, FULL_W, FULL_H, SCALE
from clothes import JOBS, CUTOFF

STACK = ["Hair Back", "Character", "Blush", "Eyeshadow", "Eyes", "Eyeliner", "Eyebrows", "Nose", "Lips", "Lipstick",
         "Skin Tone", "Eye Color", "Lip Color", "Hair Color",
         "Shoes", "Pantaloni", "Fusta", "Bluza", "Rochie", "Bluza Coat", "Hair", "Accessory"]

LAYERS = {
    "Skin Tone": {"scene": "Features", "type": "full", "soloIndex": True, "soloThumbnailIndex": True, "selector": True,
                  "colorToIndexLinkedLayers": ["Character", "Nose"],
                  "note": "Skin picker: draws nothing, its Color (8 tones) sets the Index of Character and Nose."},
    "Character": {"scene": "Features", "type": "readOnly",
                  "note": "Index = skin tone, one item (Color 0, or -1 for the same figure as default)."},
    "Nose": {"scene": "Features", "type": "full", "note": "Index = skin tone (linked from Character), Color = nose shape."},
    "Eye Color": {"scene": "Features", "type": "full", "soloIndex": True, "soloThumbnailIndex": True, "selector": True,
                  "colorToIndexLinkedLayers": ["Eyes"],
                  "note": "Colour picker: draws nothing (transparent items), its Color sets the iris colour library of Eyes."},
    "Eyes": {"scene": "Features", "type": "full", "colorToIndexLinkedLayers": ["Eyeliner"],
             "note": "Index = iris colour, Color = eye shape. Eyeliner follows the shape through the index link."},
    "Eyebrows": {"scene": "Features", "type": "full", "note": "Index = hair colour (linked from Hair Color), Color = brow shape."},
    "Lip Color": {"scene": "Features", "type": "full", "soloIndex": True, "soloThumbnailIndex": True, "selector": True,
                  "colorToIndexLinkedLayers": ["Lips"], "note": "Colour picker for Lips."},
    "Lips": {"scene": "Features", "type": "full", "colorToIndexLinkedLayers": ["Lipstick"],
             "note": "Index = lip colour, Color = lip shape. Lipstick follows the shape."},
    "Hair Color": {"scene": "Features", "type": "full", "soloIndex": True, "soloThumbnailIndex": True, "selector": True,
                   "colorToIndexLinkedLayers": ["Hair", "Hair Back", "Eyebrows"], "note": "Colour picker for Hair, Hair Back and Eyebrows."},
    "Hair": {"scene": "Features", "type": "full", "colorToColorLinkedLayers": ["Hair Back"],
             "note": "Index = hair colour, Color = style. Hair Back follows the style through the colour link."},
    "Hair Back": {"scene": "Features", "type": "readOnly", "note": "Index = hair colour, Color = style; no tool of its own."},
    "Eyeshadow": {"scene": "Makeup", "type": "full", "liteLibrary": True, "libraryLength": 6, "soloThumbnailIndex": True,
                  "note": "Lite: item in Index, one library per item. Numbered thumbnail copies exist as well."},
    "Blush": {"scene": "Makeup", "type": "full", "liteLibrary": True, "libraryLength": 6, "soloThumbnailIndex": True,
              "note": "Lite: item in Index, one library per item."},
    "Eyeliner": {"scene": "Makeup", "type": "staticWithButton", "thumbnails": "Libraries/Eyeliner/Eyeliner Thumbnails 1",
                 "note": "Index = eye shape (linked from Eyes), Color = liner style; item 0 default is bare."},
    "Lipstick": {"scene": "Makeup", "type": "staticWithButton", "thumbnails": "Libraries/Lipstick/Lipstick Thumbnails 1",
                 "note": "Index = lip shape (linked from Lips), Color = lipstick colour; default is bare."},
}


for _n, _ex in [("Bluza", ["Rochie"]), ("Fusta", ["Pantaloni", "Rochie"]), ("Pantaloni", ["Fusta", "Rochie"]),
                ("Rochie", ["Bluza", "Bluza Coat", "Fusta", "Pantaloni"]), ("Shoes", []), ("Accessory", [])]:
    LAYERS[_n] = {"scene": "Dressup", "type": "full", "levelLocked": True, "exclusiveLayers": _ex,
                  "levelLockedDefaultSprite": "UI/Fallback:empty",
                  "note": "Index = level (library k = level + 1), Color = garment."}
# What each garment covers: randomize always leaves her a top and a bottom (a dress is both).
for _n, _covers in [("Bluza", ["top"]), ("Fusta", ["bottom"]), ("Pantaloni", ["bottom"]), ("Rochie", ["top", "bottom"])]:
    LAYERS[_n]["covers"] = _covers
LAYERS["Bluza"]["compositeLayer"] = "Bluza Coat"
LAYERS["Bluza"]["compositeCutoff"] = CUTOFF
LAYERS["Bluza"]["note"] += " Items 0-3 are tops; items 4-5 are coats drawn by the composite layer Bluza Coat."
LAYERS["Bluza Coat"] = {"scene": "Dressup", "type": "composite", "levelLocked": True, "compositeOf": "Bluza",
                        "levelLockedDefaultSprite": "UI/Fallback:empty",
                        "note": "Coats over tops, skirts and trousers; its library numbers items from the cut-off (sprites 5 and 6)."}

# Shoes and accessories are small: their tools bring the view closer (zoom 2 the feet, 1 the hands).
LAYERS["Shoes"]["zoom"] = 2
LAYERS["Accessory"]["zoom"] = 1

# Points on the character canvas (fractions of its width and height from the bottom-left) where a
# layer's particles burst when the player picks an item.
ANCHORS = {"Hair": [0.5, 0.878], "Eyes": [0.5, 0.793], "Face": [0.5, 0.765], "Lips": [0.5, 0.739],
           "Body": [0.5, 0.585], "Legs": [0.5, 0.268], "Feet": [0.5, 0.067]}
RANDOM_ANCHOR = "Body"
for _n, _a in [("Skin Tone", "Body"), ("Nose", "Face"), ("Eyes", "Eyes"), ("Eye Color", "Eyes"), ("Eyebrows", "Eyes"),
               ("Lips", "Lips"), ("Lip Color", "Lips"), ("Hair", "Hair"), ("Hair Color", "Hair"), ("Eyeshadow", "Eyes"),
               ("Blush", "Face"), ("Eyeliner", "Eyes"), ("Lipstick", "Lips"), ("Shoes", "Feet"), ("Pantaloni", "Legs"),
               ("Fusta", "Legs"), ("Bluza", "Body"), ("Rochie", "Body"), ("Accessory", "Face")]:
    LAYERS[_n]["anchor"] = _a

# What each editing scene holds, in set-up order: the loader fills the layers in this order, and the
# layers with a tool take the scene's tool tabs in the same order. Kinds: "full" and "staticWithButton"
# are edited with a tool, "readOnly" follows links, "present" shows the saved character as it is,
# "composite" draws the items of another layer past its cut-off. Every layer that is not "present" is
# saved by the scene; in "Dressup" the "full" and "composite" layers are the clothes of every level.
_FACE = ["Hair Back", "Character", "Nose", "Eyes", "Eyebrows", "Lips", "Hair"]
_GARMENTS = ["Bluza", "Fusta", "Pantaloni", "Rochie", "Shoes", "Accessory"]
SCENES = {
    "Features": {"background": "Backgrounds/Photo Studio",
                 # shapes first, then the pickers that re-colour them
                 "layers": [[n, "readOnly"] for n in ("Character", "Hair Back", "Eyeliner", "Lipstick")] +
                           [[n, "full"] for n in ("Skin Tone", "Nose", "Eyes", "Eye Color", "Eyebrows", "Lips", "Lip Color",
                                                  "Hair", "Hair Color")]},
    "Makeup": {"background": "Backgrounds/Photo Studio",
               "layers": [[n, "present"] for n in _FACE] + [["Eyeshadow", "full"], ["Blush", "full"],
                                                             ["Eyeliner", "staticWithButton"], ["Lipstick", "staticWithButton"]]},
    # the background is the workplace of the chosen level ("Backgrounds/Level k"), the photo studio without one
    "Dressup": {"background": "Backgrounds/Photo Studio", "levelBackgrounds": "Backgrounds/Level ",
                "layers": [[n, "present"] for n in _FACE + ["Blush", "Eyeshadow", "Eyeliner", "Lipstick"]] +
                          [[n, "full"] for n in _GARMENTS] + [["Bluza Coat", "composite"]]},
}

FACE_BOX = [340, 300, 344, 300]
HEAD_BOX = [240, 100, 544, 700]
for _n in ("Eyes", "Eyebrows", "Nose", "Lips", "Lipstick", "Eyeliner", "Eyeshadow", "Blush"):
    LAYERS[_n]["sheetBox"] = FACE_BOX
for _n in ("Hair", "Hair Back"):
    LAYERS[_n]["sheetBox"] = [220, 80, 584, 900]

LINEUP = [
    {"caption": "Porcelain, Waves", "layers": {"Character": [0, 0], "Nose": [0, 0], "Hair": [4, 7], "Hair Back": [4, 7],
                                                "Eyes": [3, 2], "Eyebrows": [4, 0], "Lips": [0, 0], "Blush": [-1, 0]}},
    {"caption": "Cocoa, Curls", "layers": {"Character": [6, 0], "Nose": [6, 3], "Hair": [0, 3], "Hair Back": [0, 3],
                                           "Eyes": [0, 2], "Eyebrows": [0, 1], "Lips": [5, 1], "Eyeliner": [2, 1]}},
    {"caption": "Honey, Ponytail", "layers": {"Character": [3, 0], "Nose": [3, 5], "Hair": [3, 2], "Hair Back": [3, 2],
                                              "Eyes": [2, 1], "Eyebrows": [3, 5], "Lips": [1, 3], "Eyeshadow": [-1, 2]}},
    {"caption": "Espresso, Braids", "layers": {"Character": [7, 0], "Nose": [7, 1], "Hair": [6, 4], "Hair Back": [6, 4],
                                               "Eyes": [1, 5], "Eyebrows": [0, 3], "Lips": [2, 4], "Lipstick": [4, 3]}},
    {"caption": "Peach, Bob", "layers": {"Character": [1, 0], "Nose": [1, 2], "Hair": [7, 1], "Hair Back": [7, 1],
                                         "Eyes": [5, 3], "Eyebrows": [2, 2], "Lips": [3, 2], "Blush": [-1, 3]}},
    {"caption": "Caramel, Bun", "layers": {"Character": [4, 0], "Nose": [4, 4], "Hair": [2, 6], "Hair Back": [2, 6],
                                           "Eyes": [4, 4], "Eyebrows": [1, 4], "Lips": [4, 5], "Eyeliner": [4, 1]}},
]


_DRESSED = [
    {"Bluza": [0, 0], "Pantaloni": [0, 0], "Shoes": [0, 0], "Accessory": [0, 0], "Bluza Coat": [0, 4]},
    {"Bluza": [1, 1], "Pantaloni": [1, 1], "Shoes": [1, 0], "Accessory": [1, 0]},
    {"Rochie": [2, 2], "Shoes": [2, 3], "Accessory": [2, 0]},
    {"Bluza": [3, 2], "Pantaloni": [3, 0], "Shoes": [3, 1], "Accessory": [3, 1], "Bluza Coat": [3, 5]},
    {"Bluza": [4, 1], "Fusta": [4, 1], "Shoes": [4, 2], "Accessory": [4, 0]},
    {"Rochie": [5, 0], "Shoes": [5, 0], "Accessory": [5, 0]},
]
for _i, _d in enumerate(_DRESSED):
    LINEUP[_i]["layers"].update(_d)
    LINEUP[_i]["level"] = _d[next(iter(_d))][0]
    LINEUP[_i]["caption"] += ", " + JOBS[LINEUP[_i]["level"]]


def describe():
    return {
        "type": "content-catalog",
        "canvas": {"designWidth": CANVAS_W, "designHeight": CANVAS_H, "pixelWidth": FULL_W, "pixelHeight": FULL_H,
                   "scale": SCALE,
                   "note": "Every character sprite has fullW x fullH = the pixel canvas; draw each layer's image on the same rect.",
                   "anchors": ANCHORS, "randomAnchor": RANDOM_ANCHOR,
                   "anchorsNote": "Points on the canvas as fractions of its width and height, measured from the bottom-left."},
        "libraryRule": "item i = sprite named by format with i+1; sprite 0 = default look; thumbnails have icons 1..k only.",
        "stack": STACK,
        "layers": LAYERS,
        "scenes": SCENES,
        "jobs": JOBS,
        "lineup": LINEUP,
        "sheetBase": {"Clothes %s" % j: {"Character": [-1, 0]} for j in JOBS},
    }


TOOL_KINDS = ("full", "staticWithButton")


def tool_layers():
    """Every layer the player edits, composite layers included, in stack order."""
    return [n for n in STACK if LAYERS.get(n, {}).get("type") in TOOL_KINDS or LAYERS.get(n, {}).get("type") == "composite"]


# tool tab pictures of every layer that has a tool (sheet "UI/Tools")
for _n, _info in LAYERS.items():
    if _info.get("type") in TOOL_KINDS:
        _info["toolButtonOff"] = "UI/Tools:Tool %s Off" % _n
        _info["toolButtonOn"] = "UI/Tools:Tool %s On" % _n
        _info["selectedItemSprite"] = "UI/Kit:Selected Item"
