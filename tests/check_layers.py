#!/usr/bin/env python3
"""Fails when a folder under src/ uses a folder it does not stand above: by #include "folder/..." or
by the libraries its CMakeLists.txt links. The layers are declared below, each with the folders
right beneath it; a folder may use those and everything beneath them. A folder that is not
declared fails too, so a new layer is placed on purpose (and in docs/architecture.md).
Usage: check_layers.py [SRC]   (default: src, from the repository's folder)"""
import os
import re
import sys

# Each layer and the layers right beneath it (docs/architecture.md draws the same picture).
BENEATH = {
    "platform": [],
    "textres": ["platform"],
    "core": ["textres"],
    "input": ["core"],
    "pieces": ["core"],
    "stages": ["pieces"],
    "round": ["stages", "input"],
    "scenery": ["core"],
    "display": ["round", "scenery"],
    "scenes": ["display"],
    "app": ["scenes"],
}

# Only the platform's own code names its backends; everything else uses its interface.
BACKENDS = ("platform/sdl/", "platform/fake/")


def below(folder, seen=None):
    """Every layer beneath a folder, however deep."""
    seen = set() if seen is None else seen
    for lower in BENEATH.get(folder, []):
        if lower not in seen:
            seen.add(lower)
            below(lower, seen)
    return seen


def declared_cycle():
    for folder in BENEATH:
        if folder in below(folder):
            return folder
    return None


def uses(src):
    """(folder, used folder, how) for every include and link between folders of src."""
    out = []
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        if rel == ".":
            continue
        here = rel.split(os.sep)[0]
        for name in sorted(files):
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            where = os.path.relpath(path, src)
            if name.endswith((".cpp", ".h", ".hpp")):
                for m in re.finditer(r'^\s*#\s*include\s+"(([a-z_]+)/[^"]*)"', text, re.M):
                    out.append((here, m.group(2), "%s includes %s" % (where, m.group(1))))
            elif name == "CMakeLists.txt":
                for m in re.finditer(r"(?:ostrel_library|target_link_libraries)\s*\(([^)]*)\)", text):
                    words = [w for w in m.group(1).split() if w.startswith("ostrel_")]
                    for w in words[1:]:
                        used = w[len("ostrel_"):].split("_")[0]
                        out.append((here, used, "%s links %s" % (where, w)))
    return out


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "src"
    problems = []
    cycle = declared_cycle()
    if cycle:
        problems.append("the declared layers loop through %s" % cycle)
    folders = sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))
    for folder in folders:
        if folder not in BENEATH:
            problems.append("%s/ is not a declared layer" % folder)
    for here, used, how in uses(src):
        if used == here or here not in BENEATH:
            continue
        if used in BENEATH and used not in below(here):
            problems.append("%s: %s/ does not stand above %s/" % (how, here, used))
    for root, _, files in os.walk(src):
        if os.path.relpath(root, src).split(os.sep)[0] == "platform":
            continue
        for name in sorted(files):
            path = os.path.join(root, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for m in re.finditer(r'^\s*#\s*include\s+"([^"]*)"', f.read(), re.M):
                    if m.group(1).startswith(BACKENDS):
                        problems.append("%s includes a backend: %s" % (os.path.relpath(path, src), m.group(1)))
    for p in problems:
        print(p)
    if not problems:
        print("every folder of %s uses only the layers beneath it" % src)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
