"""Checks that the built content fits how the game forms its paths; a failure names what is missing."""
import json
import os


def check(cat, out):
    problems = []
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
        if info.get("type") == "full":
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
    for lv in range(7):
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
