"""Text assets: the two privacy-policy texts with their links filled in, and the asset packs."""
import hashlib
import json
import os

from common import HERE
from layers import JOBS, LAYERS

SRC = os.path.join(HERE, "..")


def links():
    p = os.environ.get("DRESSUP_LINKS_FILE") or os.path.join(SRC, "links.json")
    with open(p, encoding="utf-8") as fh:
        d = json.load(fh)
    return {k: v for k, v in d.items() if k != "comment"}


def text_extra(path, content):
    def make(out):
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "w", encoding="utf-8", newline="\n") as fh:
            fh.write(content)
    return {"path": path, "key": hashlib.sha256(content.encode()).hexdigest(), "make": make}


def policy(name):
    with open(os.path.join(SRC, "text", name), encoding="utf-8") as fh:
        t = fh.read()
    for k, v in links().items():
        t = t.replace("{%s}" % k, v)
    return t


def packs(libs):
    """Pack 1: what "Features" shows first, and the make-up a girl wears before any is chosen (the
    level select's carousel shows her with it); Pack 2: every other face and hair library; Pack 3: the
    rest of the make-up. Level k: the clothes of level k, needed by "Dressup" after "Features" or
    "Makeup"."""
    # thumbnails are loaded by the layers themselves whenever they switch library, never from the cache
    def pictures(pred):
        return [l.path for l in libs if l.path.startswith("Libraries/") and not l.path.startswith("Libraries/Dressup/")
                and l.kind != "thumbnails" and pred(l)]
    features = [n for n, info in LAYERS.items() if info["scene"] == "Features"]
    makeup = [n for n, info in LAYERS.items() if info["scene"] == "Makeup"]
    def shown_first(l):
        return l.path.endswith(" 0") or l.meta.get("index") is None
    first = pictures(lambda l: l.layer in features and shown_first(l)) + \
        pictures(lambda l: l.layer in makeup and shown_first(l))
    rest = [p for p in pictures(lambda l: l.layer in features) if p not in first]
    mk = [p for p in pictures(lambda l: l.layer in makeup) if p not in first]
    out = {"Packs/Pack 1": first, "Packs/Pack 2": rest, "Packs/Pack 3": mk}
    for lv in range(len(JOBS)):
        out["Packs/Level %d" % lv] = pictures(lambda l: l.meta.get("level") == lv and l.meta.get("job"))
    return out


def extras(libs=None):
    out = [text_extra("Privacy Policy/Underage.txt", policy("underage.txt")),
           text_extra("Privacy Policy/Overage.txt", policy("overage.txt"))]
    if libs is not None:
        for p, lines in packs(libs).items():
            out.append(text_extra(p + ".txt", "\n".join(lines) + "\n"))
    return out
