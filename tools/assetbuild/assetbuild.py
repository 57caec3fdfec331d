#!/usr/bin/env python3
"""Builds the game's content from the sources in assets/ into the asset folder.

Every library, sound and text is keyed by a hash of what it is made from; only outputs whose key
changed are made again. Libraries are rasterized and packed in a process pool.
"""
import argparse
import concurrent.futures as cf
import hashlib
import importlib
import json
import os
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)


def setup_paths(src):
    art = os.path.join(src, "art")
    if art not in sys.path:
        sys.path.insert(0, art)
    if HERE not in sys.path:
        sys.path.insert(0, HERE)


MODULES = ["character", "clothes", "ui", "scenes"]


def load_all(src):
    setup_paths(src)
    libs, extras = [], []
    for name in MODULES:
        try:
            mod = importlib.import_module(name)
        except ModuleNotFoundError as e:
            if e.name == name:
                continue
            raise
        if hasattr(mod, "libraries"):
            libs += mod.libraries()
        if hasattr(mod, "extras"):
            extras += mod.extras()
    for name in ["sounds", "texts"]:
        try:
            mod = importlib.import_module(name)
        except ModuleNotFoundError as e:
            if e.name == name:
                continue
            raise
        extras += mod.extras(libs)
    return libs, extras


def worker_init(src):
    setup_paths(src)


def build_one(lib, out):
    from pipeline import render_sprite, build_library
    rendered = [None if s.alias else render_sprite(s) for s in lib.sprites]
    return build_library(lib, rendered, out)


def stamp_path(out, path):
    return os.path.join(out, ".stamps", hashlib.sha1(path.encode()).hexdigest() + ".json")


def read_stamp(out, path):
    try:
        with open(stamp_path(out, path), encoding="utf-8") as fh:
            return json.load(fh)
    except (OSError, ValueError):
        return None


def write_stamp(out, path, data):
    p = stamp_path(out, path)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8") as fh:
        json.dump(data, fh)


def copy_library(src_path, dst_path, out):
    """A library with the pixels of another: in the same folder it names the same atlas image, elsewhere
    it gets its own hard link (or copy) of the image."""
    s = os.path.join(out, src_path)
    d = os.path.join(out, dst_path)
    os.makedirs(os.path.dirname(d), exist_ok=True)
    with open(s + ".json", encoding="utf-8") as fh:
        doc = json.load(fh)
    if os.path.exists(d + ".png"):
        os.remove(d + ".png")
    image = os.path.join(os.path.dirname(s), doc["image"])   # the source may itself name another image
    if os.path.dirname(s) == os.path.dirname(d):
        doc["image"] = os.path.basename(image)
    else:
        try:
            os.link(image, d + ".png")
        except OSError:
            shutil.copyfile(image, d + ".png")
        doc["image"] = os.path.basename(d) + ".png"
    with open(d + ".json", "w", encoding="utf-8") as fh:
        json.dump(doc, fh, indent=1, ensure_ascii=False)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--src", required=True, help="the assets source folder")
    ap.add_argument("--out", required=True, help="the asset folder to fill")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", default="", help="build only libraries whose path contains this text")
    args = ap.parse_args()
    t0 = time.time()
    src, out = os.path.abspath(args.src), os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    libs, extras = load_all(src)
    paths = [l.path for l in libs]
    dup = set(p for p in paths if paths.count(p) > 1)
    if dup:
        sys.exit("assetbuild: library paths defined twice: %s" % sorted(dup))
    by_path = {l.path: l for l in libs}
    dirty = []
    for l in libs:
        if l.copy_of or (args.only and args.only not in l.path):
            continue
        key = l.key()
        st = read_stamp(out, l.path)
        base = os.path.join(out, l.path)
        if st and st.get("key") == key and os.path.exists(base + ".png") and os.path.exists(base + ".json"):
            l.meta["_atlas"] = st["atlas"]
            continue
        dirty.append((l, key))
    dirty.sort(key=lambda t: -sum(s.out_w * s.out_h for s in t[0].sprites if s.svg))
    failed = []
    if dirty:
        with cf.ProcessPoolExecutor(max_workers=args.jobs, initializer=worker_init, initargs=(src,)) as pool:
            futs = {pool.submit(build_one, l, out): (l, key) for l, key in dirty}
            for fut in cf.as_completed(futs):
                l, key = futs[fut]
                try:
                    size = fut.result()
                except Exception as e:  # keep going so one bad source does not hide the others
                    failed.append(l.path)
                    print("assetbuild: FAILED %s: %s" % (l.path, e), file=sys.stderr)
                    continue
                l.meta["_atlas"] = list(size)
                write_stamp(out, l.path, {"key": key, "atlas": list(size)})
    pending = [l for l in libs if l.copy_of]
    done = set(l.path for l in libs if not l.copy_of)
    while pending:
        later = []
        for l in pending:
            srcl = by_path.get(l.copy_of)
            if srcl is None:
                failed.append(l.path)
                print("assetbuild: %s copies unknown library %s" % (l.path, l.copy_of), file=sys.stderr)
                continue
            if l.copy_of not in done:
                later.append(l)
                continue
            key = "copy2:" + l.copy_of + ":" + str(read_stamp(out, l.copy_of))
            st = read_stamp(out, l.path)
            if not (st and st.get("key") == key and os.path.exists(os.path.join(out, l.path) + ".json")):
                copy_library(l.copy_of, l.path, out)
                write_stamp(out, l.path, {"key": key, "atlas": srcl.meta.get("_atlas")})
            l.meta["_atlas"] = srcl.meta.get("_atlas")
            done.add(l.path)
        if len(later) == len(pending):
            failed += [l.path for l in later]
            print("assetbuild: copies in a loop: %s" % [l.path for l in later], file=sys.stderr)
            break
        pending = later
    # sounds, texts and other single files
    todo = []
    for e in extras:
        st = read_stamp(out, e["path"])
        if st and st.get("key") == e["key"] and os.path.exists(os.path.join(out, e["path"])):
            continue
        todo.append(e)
    if todo:
        with cf.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futs = {pool.submit(e["make"], os.path.join(out, e["path"])): e for e in todo}
            for fut in cf.as_completed(futs):
                e = futs[fut]
                try:
                    fut.result()
                    write_stamp(out, e["path"], {"key": e["key"], "atlas": None})
                except Exception as ex:
                    failed.append(e["path"])
                    print("assetbuild: FAILED %s: %s" % (e["path"], ex), file=sys.stderr)
    import catalog
    cat = catalog.build(libs, extras)
    with open(os.path.join(out, "catalog.json"), "w", encoding="utf-8") as fh:
        json.dump(cat, fh, indent=1, ensure_ascii=False)
    src_cat = os.path.join(src, "catalog.json")
    new_text = json.dumps(cat, indent=1, ensure_ascii=False)
    old_text = open(src_cat, encoding="utf-8").read() if os.path.exists(src_cat) else ""
    if old_text.strip() != new_text.strip():
        with open(src_cat, "w", encoding="utf-8") as fh:
            fh.write(new_text + "\n")
        print("assetbuild: updated %s (commit it)" % src_cat)
    report = catalog.budget(libs)
    with open(os.path.join(out, "budget.txt"), "w", encoding="utf-8") as fh:
        fh.write(report)
    print(report, end="")
    print("assetbuild: %d libraries (%d rebuilt), %d files (%d rebuilt) in %.1f s" % (
        len(libs), len(dirty), len(extras), len(todo), time.time() - t0))
    if failed:
        sys.exit("assetbuild: %d outputs failed" % len(failed))


if __name__ == "__main__":
    main()
