"""The catalog: every library with its layer, kind and sprites, plus the layer set-up the scenes use."""
import layers


def build(libs, extras=()):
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
    doc["files"] = [{"path": e["path"], "resourcePath": e["path"].rsplit(".", 1)[0]} for e in extras]
    doc["contactSheets"] = sheets(libs, doc)
    return doc


# layers whose library index comes from another layer's item: show them with that layer set to match
SHEET_LINKS = {"Eyeliner": ("Eyes", "color"), "Lipstick": ("Lips", "color"), "Nose": ("Character", "index"),
               "Eyebrows": ("Hair", "index"), "Hair": ("Hair Back", "same")}


def compose_choice(l, sprite_name):
    """The saved pairs that make the game draw this sprite of this library on a default character."""
    idx = l.meta.get("index", -1)
    idx = -1 if idx is None else idx
    try:
        item = int(sprite_name.rsplit(" ", 1)[1]) - 1
    except ValueError:
        item = -1
    if l.kind == "lite":
        ch = {l.layer: [-1, idx]}
    else:
        ch = {l.layer: [idx, item]}
    link = SHEET_LINKS.get(l.layer)
    if link:
        other, how = link
        if how == "color":
            ch[other] = [-1, idx]
        elif how == "index":
            ch[other] = [idx, -1]
        else:
            ch[other] = [idx, item]
    return ch


def sheets(libs, doc):
    """One sheet of pictures and one of thumbnails per layer group, items captioned with their names."""
    groups = {}
    for l in libs:
        if l.copy_of or l.kind not in ("picture", "lite", "thumbnails", "ui", "background") or not l.group:
            continue
        info = doc["layers"].get(l.layer, {})
        if info.get("selector") and l.kind != "thumbnails":
            continue
        if l.layer == "Hair Back":
            continue  # shown together with the front part on the Hair sheet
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
                if l.layer in doc["layers"]:
                    e["compose"] = compose_choice(l, s.name)
                    e["level"] = l.meta.get("level", 0)
            g["entries"].append(e)
        if l.kind in ("picture", "lite"):
            g["base"] = doc.get("sheetBase", {}).get(l.group, {"Character": [-1, 0]})
            g["level"] = l.meta.get("level", 0)
            box = info.get("sheetBox")
            if box:
                g["cellW"] = 240
                g["cellH"] = int(240 * box[3] / box[2])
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
    folder = 0
    seen = set()
    by_path = {l.path: l for l in libs}
    for l in libs:
        a = l.meta.get("_atlas")
        if not a:
            continue
        src = l.path
        while by_path.get(src) is not None and by_path[src].copy_of and \
                by_path[src].copy_of.rsplit("/", 1)[0] == src.rsplit("/", 1)[0]:
            src = by_path[src].copy_of
        # same-folder copies name the same image file; copies in other folders have their own file
        key = src
        if key not in seen:
            seen.add(key)
            folder += a[0] * a[1] * 4
    lines.append("  distinct atlas pictures  %8.1f MiB (limit 256 MiB)" % (unique / mib))
    lines.append("  per image file           %8.1f MiB (Dressup/ copies have their own files)" % (folder / mib))
    lines.append("  every path loaded apart  %8.1f MiB (if every library path got its own texture)" % (per_path / mib))
    return "\n".join(lines) + "\n"
