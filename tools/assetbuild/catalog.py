"""The catalog: every library with its layer, kind and sprites, plus the layer set-up the scenes use."""
import layers


def build(libs):
    entries = []
    for l in libs:
        e = {"path": l.path, "layer": l.layer, "kind": l.kind, "format": l.fmt, "wildcard": "!!",
             "sprites": [s.name for s in l.sprites]}
        for k, v in l.meta.items():
            if not k.startswith("_"):
                e[k] = v
        if l.copy_of:
            e["sameAs"] = l.copy_of
        entries.append(e)
    by = {l.path: l for l in libs}
    for e in entries:
        if e.get("sameAs") and not e["sprites"]:
            e["sprites"] = [s.name for s in by[e["sameAs"]].sprites]
    doc = layers.describe()
    doc["libraries"] = entries
    doc["contactSheets"] = sheets(libs, doc)
    return doc


def sheets(libs, doc):
    """One sheet of pictures and one of thumbnails per layer group, items captioned with their names."""
    groups = {}
    for l in libs:
        if l.copy_of or l.kind not in ("picture", "lite", "thumbnails", "ui", "background") or not l.group:
            continue
        info = doc["layers"].get(l.layer, {})
        if info.get("selector") and l.kind != "thumbnails":
            continue
        key = l.group + (" Thumbnails" if l.kind == "thumbnails" else "")
        g = groups.setdefault(key, {"title": key, "file": key + ".png", "entries": [], "cols": 8,
                                    "cellW": 200, "cellH": 200})
        names = l.meta.get("items") or []
        fam = l.meta.get("family")
        for i, s in enumerate(l.sprites):
            if l.kind == "picture" and s.name.endswith(" 0"):
                continue
            cap = s.name
            k = i - (1 if l.kind == "picture" else 0)
            if l.kind == "lite" and names:
                cap = "%s: %s" % (l.path.rsplit("/", 1)[1], names[0])
            elif 0 <= k < len(names):
                cap = "%s: %s" % (s.name, names[k])
            if fam:
                cap += " / " + fam
            e = {"path": l.path, "sprite": s.name, "caption": cap}
            if l.kind in ("picture", "lite"):
                e["box"] = info.get("sheetBox")
            g["entries"].append(e)
        if l.kind in ("picture", "lite"):
            g["base"] = doc.get("sheetBase", {}).get(l.group, {"Character": [-1, 0]})
            g["level"] = l.meta.get("level", 0)
            box = info.get("sheetBox")
            if box:
                g["cellW"] = 220
                g["cellH"] = int(220 * box[3] / box[2]) if box[2] >= box[3] * 0.5 else 440
            else:
                g["cellW"], g["cellH"] = 200, 400
        if l.kind in ("ui", "background"):
            g["cellW"], g["cellH"], g["cols"] = 260, 260, 6
    return list(groups.values())


def budget(libs):
    """Texture memory of every atlas as 32-bit RGBA, counted once per image and once per path."""
    groups = {}
    unique = 0
    per_path = 0
    for l in libs:
        a = l.meta.get("_atlas")
        if not a:
            continue
        b = a[0] * a[1] * 4
        per_path += b
        if not l.copy_of:
            unique += b
            g = l.kind if l.kind in ("ui", "background") else "libraries"
            groups[g] = groups.get(g, 0) + b
    mib = 1024 * 1024
    lines = ["texture budget (32-bit RGBA):"]
    for g, b in sorted(groups.items()):
        lines.append("  %-10s %8.1f MiB" % (g, b / mib))
    lines.append("  all atlas images         %8.1f MiB (limit 256 MiB)" % (unique / mib))
    lines.append("  every path loaded apart  %8.1f MiB (copies under other paths counted again)" % (per_path / mib))
    return "\n".join(lines) + "\n"
