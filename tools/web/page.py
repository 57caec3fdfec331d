#!/usr/bin/env python3
"""Finishes the browser page: the list of content files in the order the game first reads them
(the cover's files first), the version the offline copy is kept under, the manifest and its icons.

The order comes from the native game itself: it runs headless under strace, once to the cover and
once through the journey script, and the files it opens are listed as it opened them."""
import argparse
import hashlib
import json
import os
import re
import subprocess
import tempfile

from PIL import Image

OPEN = re.compile(r'open(?:at)?\((?:AT_FDCWD, )?"([^"]+)"')


def opened(game, assets, args, answered=True, must_pass=True):
    """Content files the game opens, first opening first. answered: a grown-up answered the age gate on
    an earlier start, as in the journey's own test; else a first visit, with the gate over the cover."""
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace")
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        if answered:
            with open(os.path.join(data, "preferences.json"), "w", encoding="utf-8") as f:
                f.write('{"Age": 30}\n')
        subprocess.run(["strace", "-f", "-qq", "-e", "trace=open,openat", "-o", trace, game, "--headless",
                        "--window", "540x960", "--data-dir", data] + args,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=tmp, timeout=600,
                       check=must_pass)
        seen = []
        root = os.path.realpath(assets) + "/"
        with open(trace, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = OPEN.search(line)
                if not m or "ENOENT" in line:
                    continue
                path = os.path.realpath(m.group(1))
                if path.startswith(root) and os.path.isfile(path):
                    rel = path[len(root):]
                    if rel not in seen:
                        seen.append(rel)
        return seen


def journey_script(source, tmp, name="journey.play"):
    text = open(os.path.join(source, "tests/e2e", name), encoding="utf-8").read()
    path = os.path.join(tmp, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace("{out}", tmp))
    return path


def icons(page, cover):
    """The game's icon from its own cover art: the middle square, in the sizes the platforms ask for."""
    art = Image.open(cover).convert("RGB")
    side = min(art.size)
    left = (art.width - side) // 2
    top = (art.height - side) // 3
    square = art.crop((left, top, left + side, top + side))
    out = []
    for size in (180, 192, 512):
        name = f"icons/icon-{size}.png"
        square.resize((size, size), Image.LANCZOS).save(os.path.join(page, name), optimize=True)
        if size != 180:
            out.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    # Maskable: the art inside the middle 80 %, on the page colour.
    pad = Image.new("RGB", (512, 512), (0xf4, 0xee, 0xf8))
    pad.paste(square.resize((410, 410), Image.LANCZOS), (51, 51))
    pad.save(os.path.join(page, "icons/icon-maskable-512.png"), optimize=True)
    out.append({"src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"})
    return out


def atlases(stage, paths):
    """Each sprite library whose atlas picture has another name than its own: the page holds a library
    as still coming while that picture is."""
    out = {}
    for rel in paths:
        if not rel.endswith(".json"):
            continue
        try:
            doc = json.load(open(os.path.join(stage, rel), encoding="utf-8"))
        except (OSError, ValueError):
            continue
        if not isinstance(doc, dict) or doc.get("type") != "sprite-library" or not isinstance(doc.get("image"), str):
            continue
        image = os.path.normpath(os.path.join(os.path.dirname(rel), doc["image"]))
        if os.path.splitext(image)[0] != os.path.splitext(rel)[0]:
            out[rel] = image
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--source", required=True)
    ap.add_argument("--stage", required=True, help="the content's assets/ and fonts/ to bundle")
    a = ap.parse_args()
    a.game = os.path.abspath(a.game)

    every = []
    for d, dirs, files in os.walk(os.path.join(a.stage, "assets")):
        # The build's own bookkeeping (stamps, CMake's files) is never read by the game: not downloaded.
        dirs[:] = [n for n in dirs if not n.startswith(".") and n != "CMakeFiles"]
        for n in files:
            if n.startswith(".") or n.endswith(".cmake"):
                continue
            every.append(os.path.relpath(os.path.join(d, n), os.path.join(a.stage, "assets")))
    every.sort()
    # The cover as a first visit shows it (the age gate over it) and as a later one does.
    cover = opened(a.game, a.assets, ["--frames", "90"], answered=False)
    cover += opened(a.game, a.assets, ["--frames", "90"])
    with tempfile.TemporaryDirectory() as tmp:
        # The gate's own road comes next (its policy texts, its sounds): a first visit may take it
        # before anything else. Only the files it opens matter, so its outcome does not.
        gate = opened(a.game, a.assets, ["--today", "2025-06-15", "--script",
                                         journey_script(a.source, tmp, "legal_first_start.play")],
                      answered=False, must_pass=False)
        journey = opened(a.game, a.assets, ["--script", journey_script(a.source, tmp)])
    have = set(every)
    first = []
    for p in cover:
        if p in have and p not in first:
            first.append(p)
    # Which policy text the gate's road opens hangs on the answer: both come first, a few kilobytes.
    policies = [p for p in every if p.startswith("Privacy Policy/")]
    rest = []
    for p in policies + gate + journey:
        if p in have and p not in first and p not in rest:
            rest.append(p)
    rest += [p for p in every if p not in first and p not in rest]

    # Content goes in bundles of about a megabyte, in that order: far fewer requests than files, and
    # each bundle's files are in the game's folder as soon as it arrives.
    def bundles(paths, name, start):
        out, current, size = [], [], 0
        def close():
            nonlocal current, size
            if not current:
                return
            url = f"content/{name}-{start + len(out)}.bin"
            offset, index = 0, []
            with open(os.path.join(a.page, url), "wb") as f:
                for rel in current:
                    data = open(os.path.join(a.stage, rel), "rb").read()
                    f.write(data)
                    index.append([rel, offset, len(data)])
                    offset += len(data)
            out.append({"url": url, "size": offset, "files": index})
            current, size = [], 0
        for rel in paths:
            current.append(rel)
            size += os.path.getsize(os.path.join(a.stage, rel))
            if size >= 1 << 20:
                close()
        close()
        return out

    content = os.path.join(a.page, "content")
    if os.path.isdir(content):
        for n in os.listdir(content):
            os.remove(os.path.join(content, n))
    os.makedirs(content, exist_ok=True)
    first_paths = ["fonts/" + n for n in sorted(os.listdir(os.path.join(a.stage, "fonts")))]
    first_paths += ["assets/" + p for p in first]
    first_bundles = bundles(first_paths, "first", 0)
    rest_bundles = bundles(["assets/" + p for p in rest], "rest", 0)

    # The version of the offline copy: everything the page is made of.
    shell = sorted(n for n in os.listdir(a.page) if os.path.isfile(os.path.join(a.page, n))
                   and n not in ("files.json", "sw.js", "manifest.webmanifest"))
    digest = hashlib.sha256()
    for rel in shell + [b["url"] for b in first_bundles + rest_bundles]:
        digest.update(rel.encode())
        with open(os.path.join(a.page, rel), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    version = digest.hexdigest()[:16]

    manifest = {
        "name": "Dress Up Studio",
        "short_name": "Dress Up",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#f4eef8",
        "theme_color": "#f4eef8",
        "icons": icons(a.page, os.path.join(a.assets, "Cover", "Cover.png")),
    }
    with open(os.path.join(a.page, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=1)
    shell += ["manifest.webmanifest"] + sorted("icons/" + n for n in os.listdir(os.path.join(a.page, "icons")))
    shell += sorted("e2e/" + n for n in os.listdir(os.path.join(a.page, "e2e")))
    with open(os.path.join(a.page, "files.json"), "w", encoding="utf-8") as f:
        json.dump({"version": version, "shell": shell, "first": first_bundles, "rest": rest_bundles,
                   "atlases": atlases(a.stage, first_paths + ["assets/" + p for p in rest])}, f)
    sw = os.path.join(a.page, "sw.js")
    text = open(sw, encoding="utf-8").read().replace("@VERSION@", version)
    with open(sw, "w", encoding="utf-8") as f:
        f.write(text)
    size = lambda bs: sum(b["size"] for b in bs)
    count = lambda bs: sum(len(b["files"]) for b in bs)
    print(f"page: version {version}; {count(first_bundles)} files ({size(first_bundles)} bytes) before the cover, "
          f"{count(rest_bundles)} ({size(rest_bundles)} bytes) after, in {len(rest_bundles)} bundles")


if __name__ == "__main__":
    main()
