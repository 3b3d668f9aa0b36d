#!/usr/bin/python3
# The kit documents' tables that come from the game itself: the stages' backdrop colours (from the
# stage pages) and the heights at which the scenery's backdrops and stars are in view (from the
# scenery's source and its pictures). "write" puts them into README.md and PROPERTIES.md between
# their markers; "check" fails when a document differs from what the game says.
import os
import re
import struct
import sys

KIT = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(KIT, "..", ".."))
sys.path.insert(0, KIT)
import stagetext  # noqa: E402

# The camera climbs one screen, 768 pixels, per stage, and the scenery scrolls at a quarter of
# the camera's speed: at stage k the view's lower edge is at scenery y -192 k, its upper 768 above.
STAGE_HEIGHT = 768
SCENERY_SCALE = 4
SCREEN_HEIGHT = 768
# What each backdrop picture shows, in the words of the kit's documents.
BACKDROP_NAMES = {"city": "the city", "stratosphere": "the stratosphere", "mars": "the red planet",
                  "jupiter": "the giant planet"}


def stage_order():
    with open(os.path.join(KIT, "stageset", "order.txt"), encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() and not line.startswith("#")]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def scenery_ranges(stages):
    """(words, first stage, last stage) for each backdrop in view during the climb, and the stars."""
    with open(os.path.join(ROOT, "src", "scenery", "scenery.cpp"), encoding="utf-8") as f:
        backdrops = re.findall(r'\{"(\w+)", (-?\d+), (-?\d+)\}', f.read())
    with open(os.path.join(ROOT, "src", "scenery", "stars.h"), encoding="utf-8") as f:
        star_top = int(re.search(r"starTop = (-?\d+);", f.read()).group(1))
    if not backdrops:
        raise SystemExit("kit-tables: no backdrop table in src/scenery/scenery.cpp")

    def view(k):
        bottom = -STAGE_HEIGHT * k // SCENERY_SCALE
        return bottom - SCREEN_HEIGHT, bottom

    ranges = []
    for name, _, bottom_y in backdrops:
        if name not in BACKDROP_NAMES:
            continue
        _, height = png_size(os.path.join(ROOT, "game", "data", "gph", name + ".png"))
        low, high = int(bottom_y) - height, int(bottom_y)
        seen = [k for k in range(stages) if low < view(k)[1] and high > view(k)[0]]
        if seen:
            ranges.append((BACKDROP_NAMES[name], seen[0], seen[-1]))
    stars = [k for k in range(stages) if view(k)[0] < star_top]
    if stars:
        ranges.append(("the stars", stars[0], stars[-1]))
    return sorted(ranges, key=lambda r: (r[1], r[2]))


def span(first, last):
    return str(first) if first == last else "%d-%d" % (first, last)


def heights_table(stages):
    lines = ["| In view | Stages |", "|---|---|"]
    for words, first, last in scenery_ranges(stages):
        lines.append("| %s | %s |" % (words, span(first, last)))
    return "\n".join(lines)


def bgcolor_table():
    order = stage_order()
    ranges = scenery_ranges(len(order))
    rows = []
    for k, name in enumerate(order):
        with open(os.path.join(KIT, "stageset", name + ".txt"), encoding="utf-8") as f:
            properties, _ = stagetext.read_page(f.read(), name)
        colour = dict(properties).get("bgcolor", "80c0c080")
        scenery = ", ".join(w for w, first, last in ranges if first <= k <= last) or "the sky"
        if rows and rows[-1][2] == colour and rows[-1][3] == scenery:
            rows[-1][1] = k
        else:
            rows.append([k, k, colour, scenery])
    lines = ["| Stages | bgcolor | In view behind the field |", "|---|---|---|"]
    for first, last, colour, scenery in rows:
        lines.append("| %s | `%s` | %s |" % (span(first, last), colour, scenery))
    return "\n".join(lines)


def tables():
    return {"README.md": {"heights": heights_table(len(stage_order()))},
            "PROPERTIES.md": {"bgcolor": bgcolor_table()}}


def filled(text, key, table):
    begin = "<!-- kit-tables.py %s: made from the game; do not edit -->" % key
    end = "<!-- end of kit-tables.py %s -->" % key
    pattern = re.compile(re.escape(begin) + r".*?" + re.escape(end), re.S)
    if not pattern.search(text):
        raise SystemExit("kit-tables: no '%s' markers" % key)
    return pattern.sub(lambda _: "%s\n%s\n%s" % (begin, table, end), text)


def main(argv):
    if len(argv) != 2 or argv[1] not in ("write", "check"):
        sys.stderr.write("usage: kit-tables.py write|check\n")
        return 2
    status = 0
    for document, parts in tables().items():
        path = os.path.join(KIT, document)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        new = text
        for key, table in parts.items():
            new = filled(new, key, table)
        if new == text:
            continue
        if argv[1] == "write":
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(new)
        else:
            print("%s: its tables differ from the game: run tools/stage-kit/kit-tables.py write" % document)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv))
