"""Checks that the built content fits how the game forms its paths; a failure names what is missing."""
import json
import os


KINDS = ("full", "staticWithButton", "readOnly", "present", "composite")


def sprite_exists(paths, ref):
    lib, _, sprite = ref.partition(":")
    return lib in paths and sprite in paths[lib]["sprites"]


def check_scenes(cat):
    """Every name the scene builders read from the catalog must resolve: layers, links, anchors, sprites."""
    problems = []
    paths = {l["path"]: l for l in cat["libraries"]}
    layers, stack = cat["layers"], cat["stack"]
    anchors = cat["canvas"]["anchors"]
    for n in stack:
        if n not in layers:
            problems.append("stack names the unknown layer %r" % n)
    for n in layers:
        if n not in stack:
            problems.append("layer %r is not in the stack" % n)
    if cat["canvas"].get("randomAnchor") not in anchors:
        problems.append("the randomize anchor %r is not an anchor" % cat["canvas"].get("randomAnchor"))
    for n, info in layers.items():
        for key in ("colorToIndexLinkedLayers", "colorToColorLinkedLayers", "exclusiveLayers"):
            for other in info.get(key, []):
                if other not in layers:
                    problems.append("layer %s: %s names the unknown layer %r" % (n, key, other))
        for key in ("compositeLayer", "compositeOf"):
            if key in info and info[key] not in layers:
                problems.append("layer %s: %s names the unknown layer %r" % (n, key, info[key]))
        if "compositeLayer" in info and not isinstance(info.get("compositeCutoff"), int):
            problems.append("layer %s: a composite layer needs a whole-number compositeCutoff" % n)
        if "anchor" in info and info["anchor"] not in anchors:
            problems.append("layer %s: unknown anchor %r" % (n, info["anchor"]))
        if not isinstance(info.get("zoom", 0), int) or info.get("zoom", 0) < 0:
            problems.append("layer %s: zoom must be a whole number from 0" % n)
        for key in ("toolButtonOff", "toolButtonOn", "levelLockedDefaultSprite", "selectedItemSprite"):
            if key in info and not sprite_exists(paths, info[key]):
                problems.append("layer %s: %s names the missing sprite %r" % (n, key, info[key]))
        if "thumbnails" in info and info["thumbnails"] not in paths:
            problems.append("layer %s: no thumbnail library %s" % (n, info["thumbnails"]))
        if info.get("type") not in KINDS:
            problems.append("layer %s: unknown kind %r" % (n, info.get("type")))
        scene = cat.get("scenes", {}).get(info.get("scene"))
        if scene is None:
            problems.append("layer %s: unknown scene %r" % (n, info.get("scene")))
        elif [n, info.get("type")] not in scene["layers"]:
            problems.append("layer %s: scene %s does not hold it as %s" % (n, info["scene"], info.get("type")))
    for name, scene in cat.get("scenes", {}).items():
        seen = set()
        for entry in scene["layers"]:
            n, kind = entry
            if n not in layers:
                problems.append("scene %s holds the unknown layer %r" % (name, n))
            if kind not in KINDS:
                problems.append("scene %s: layer %s has the unknown kind %r" % (name, n, kind))
            if n in seen:
                problems.append("scene %s holds layer %s twice" % (name, n))
            seen.add(n)
        bg = scene.get("background")
        if bg and bg not in paths:
            problems.append("scene %s: no background %s" % (name, bg))
        if scene.get("levelBackgrounds"):
            for lv in range(len(cat["jobs"])):
                if scene["levelBackgrounds"] + str(lv) not in paths:
                    problems.append("scene %s: no background %s%d" % (name, scene["levelBackgrounds"], lv))
    return problems


def check(cat, out):
    problems = check_scenes(cat)
    paths = {l["path"]: l for l in cat["libraries"]}
    for name, info in cat["layers"].items():
        n = info.get("libraryCustomName") or name
        fams = [l.get("index") for l in cat["libraries"] if l["layer"] == name and l["kind"] in ("picture", "lite")]
        fams = [k for k in fams if k is not None]
        if info.get("soloIndex"):
            need = ["Libraries/%s/%s" % (n, n)]
        else:
            top = max(fams) if fams else -1
            need = ["Libraries/%s/%s %d" % (n, n, k + 1) for k in range(-1, top + 1)]
        if info.get("type") in ("full", "staticWithButton"):
            t = " Lite Thumbnails" if info.get("liteLibrary") else " Thumbnails"
            if info.get("soloThumbnailIndex"):
                need.append("Libraries/%s/%s%s" % (n, n, t))
            else:
                need += [p.replace("/%s " % n, "/%s%s " % (n, t), 1) if not info.get("soloIndex") else p + t for p in need]
        for p in need:
            if p not in paths:
                problems.append("layer %s: no library %s" % (name, p))
        # picture libraries: a default sprite 0, then items 1..n without gaps
        for p in need:
            l = paths.get(p)
            if not l or "Thumbnails" in p:
                continue
            fmt = l["format"]
            names = set(l["sprites"])
            if fmt.replace("!!", "0") not in names:
                problems.append("%s: no default sprite %s" % (p, fmt.replace("!!", "0")))
    for l in cat["libraries"]:
        base = os.path.join(out, l["path"])
        try:
            with open(base + ".json", encoding="utf-8") as fh:
                doc = json.load(fh)
        except (OSError, ValueError) as e:
            problems.append("%s: unreadable library file (%s)" % (l["path"], e))
            continue
        img = os.path.join(os.path.dirname(base), doc.get("image", ""))
        if not os.path.isfile(img):
            problems.append("%s: atlas image %s missing" % (l["path"], doc.get("image")))
        if l["kind"] == "thumbnails" and any(s["name"] == doc["filenameFormat"].replace("!!", "0") for s in doc["sprites"]):
            problems.append("%s: a thumbnail library must not hold a sprite numbered 0" % l["path"])
    for lv in range(len(cat["jobs"])):
        if not os.path.isfile(os.path.join(out, "Packs", "Level %d.txt" % lv)):
            problems.append("pack Packs/Level %d missing" % lv)
    for f in cat.get("files", []):
        if not os.path.isfile(os.path.join(out, f["path"])):
            problems.append("file %s missing" % f["path"])
    for f in ("Packs",):
        d = os.path.join(out, f)
        for n in sorted(os.listdir(d)) if os.path.isdir(d) else []:
            for line in open(os.path.join(d, n), encoding="utf-8").read().splitlines():
                if line and line not in paths:
                    problems.append("%s lists unknown library %s" % (n, line))
    return problems
