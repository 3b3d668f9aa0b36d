#!/usr/bin/python3
# Stages as text pages: turns a page into a stage file (TMX with CSV tiles) and a stage file back
# into a page, so a stage can be written and read in a text editor as well as in Tiled.
"""Stage pages and stage files.

A page is a stage in plain text:

    # Anything after a hash is a comment.
    bgcolor = 5a6a80a0
    speedup-landing-time = 14
    speedup-ratio = 1.15
    ratio-org-stick = 2
    ...
    ------------
    ............        24 rows of 12 cells, top row first:
    ....A.......          .        empty
    ....@.......          a .. n   block of look 0 .. 13
    aabb..cc.ddd          A .. N   target block of look 0 .. 13
                          @        the climber's start (an empty cell)

The properties come first, one "name = value" a line, in the order they are to be written; the
line of dashes starts the field.

    stagetext.py build PAGE.txt STAGE.tmx [--tileset TSX]   page -> stage file
    stagetext.py show STAGE.tmx                              stage file -> page (printed)
    stagetext.py check PAGE.txt|STAGE.tmx...                 the usual mistakes, one line each
    stagetext.py shapes                                      the 37 shapes as they enter

A stage file refers to its tiles either through a tileset file (--tileset, a path relative to the
stage file's folder, such as the kit's ostrel-tiles.tsx) or, without it, through the game's own
sprite sheet (../data/gph/graph.png, right for a stage that lives in the game's stage/ folder).
"""

import os
import re
import sys
import xml.etree.ElementTree as ET

COLUMNS, ROWS = 12, 24
EMPTY_TILE = 14
FIRST_TARGET = 15
CLIMBER_TILE = 45
INT_PROPERTIES = {"speedup-landing-time"}
FLOAT_PROPERTIES = {"speedup-ratio"}


class PageError(Exception):
    pass


def tile_of(ch):
    """The tile number (before firstgid is added) a page character stands for; None for empty."""
    if ch == ".":
        return None
    if "a" <= ch <= "n":
        return ord(ch) - ord("a")
    if "A" <= ch <= "N":
        return FIRST_TARGET + ord(ch) - ord("A")
    if ch == "@":
        return CLIMBER_TILE
    raise PageError("unknown cell '%s'" % ch)


def char_of(tile):
    """The page character of a tile number (before firstgid); '.' for anything empty."""
    if tile is None or tile < 0:
        return "."
    if tile <= 13:
        return chr(ord("a") + tile)
    if FIRST_TARGET <= tile <= FIRST_TARGET + 13:
        return chr(ord("A") + tile - FIRST_TARGET)
    if tile == CLIMBER_TILE:
        return "@"
    return "."


def read_page(text, name="page"):
    """(properties as a list of (name, value), rows as 24 strings) of a page."""
    properties, rows, in_field = [], [], False
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if re.fullmatch(r"-{3,}", line):
            in_field = True
            continue
        if not in_field:
            m = re.fullmatch(r"([A-Za-z0-9-]+)\s*=\s*(\S+)", line)
            if not m:
                raise PageError("%s:%d: a property is 'name = value'" % (name, number))
            properties.append((m.group(1), m.group(2)))
            continue
        if len(line) != COLUMNS:
            raise PageError("%s:%d: a row has %d cells, not %d" % (name, number, len(line), COLUMNS))
        for ch in line:
            try:
                tile_of(ch)
            except PageError as e:
                raise PageError("%s:%d: %s" % (name, number, e))
        rows.append(line)
    if len(rows) != ROWS:
        raise PageError("%s: the field has %d rows, not %d" % (name, len(rows), ROWS))
    return properties, rows


def stage_xml(properties, rows, tileset=None):
    """The text of a stage file with these properties and rows."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.10" tiledversion="1.10.2" orientation="orthogonal" renderorder="right-down"'
           ' width="%d" height="%d" tilewidth="24" tileheight="24" infinite="0" nextlayerid="2"'
           ' nextobjectid="1">' % (COLUMNS, ROWS)]
    if properties:
        out.append(" <properties>")
        for key, value in properties:
            kind = ""
            if key in INT_PROPERTIES or key.startswith("ratio-"):
                kind = ' type="int"'
            elif key in FLOAT_PROPERTIES:
                kind = ' type="float"'
            out.append('  <property name="%s"%s value="%s"/>' % (key, kind, value))
        out.append(" </properties>")
    if tileset:
        out.append(' <tileset firstgid="1" source="%s"/>' % tileset)
    else:
        out.append(' <tileset firstgid="1" name="graph" tilewidth="24" tileheight="24" tilecount="60"'
                   ' columns="15">')
        out.append('  <image source="../data/gph/graph.png" width="360" height="96"/>')
        out.append(" </tileset>")
    out.append(' <layer id="1" name="field" width="%d" height="%d">' % (COLUMNS, ROWS))
    out.append('  <data encoding="csv">')
    lines = []
    for r, row in enumerate(rows):
        gids = []
        for ch in row:
            tile = tile_of(ch)
            gids.append("0" if tile is None else str(tile + 1))
        lines.append(",".join(gids) + ("," if r < ROWS - 1 else ""))
    out.append("\n".join(lines))
    out.append("</data>")
    out.append(" </layer>")
    out.append("</map>")
    return "\n".join(out) + "\n"


def read_stage(path):
    """(properties, rows) of a stage file, read as the game reads it."""
    root = ET.parse(path).getroot()
    firstgid = int(root.find("tileset").get("firstgid"))
    properties = []
    props = root.find("properties")
    if props is not None:
        for p in props.findall("property"):
            properties.append((p.get("name"), p.get("value", "")))
    data = root.find("layer").find("data").text
    numbers = [int(n) for n in re.split(r"[,\s]+", data.strip()) if n]
    rows = []
    for r in range(ROWS):
        cells = numbers[r * COLUMNS:(r + 1) * COLUMNS]
        rows.append("".join(char_of(n - firstgid if n >= firstgid else None) for n in cells))
    return properties, rows


def page_text(properties, rows):
    lines = ["%s = %s" % kv for kv in properties]
    lines.append("-" * COLUMNS)
    lines.extend(rows)
    return "\n".join(lines) + "\n"


def problems(properties, rows):
    """What is wrong with a stage (errors) and what looks odd (warnings), as two lists of text."""
    errors, warnings = [], []
    names = [k for k, _ in properties]
    values = dict(properties)
    for r, row in enumerate(rows):
        if "." not in row and "@" not in row:
            errors.append("row %d is full: it is erased by the first piece that lands" % r)
    targets = sum(ch.isupper() for row in rows for ch in row)
    if targets == 0:
        errors.append("no target block: the stage counts as cleared at once")
    climbers = [(r, c) for r, row in enumerate(rows) for c, ch in enumerate(row) if ch == "@"]
    if len(climbers) > 1:
        warnings.append("%d climber starts: the last one counts" % len(climbers))
    start = climbers[-1] if climbers else (ROWS - 1, 5)
    if not climbers:
        warnings.append("no climber start: it starts at column 5 of the bottom row")
    # The climber floats up and walks sideways, never down: it gets out when open cells join its
    # cell to the top by steps left, right and up.
    seen, todo, free = {start}, [start], False
    while todo and not free:
        r, c = todo.pop()
        for nr, nc in ((r, c - 1), (r, c + 1), (r - 1, c)):
            if nr < 0:
                free = True
                break
            if 0 <= nc < COLUMNS and (nr, nc) not in seen and rows[nr][nc] in ".@":
                seen.add((nr, nc))
                todo.append((nr, nc))
    if free:
        warnings.append("the climber can float out at once: the stage clears by itself")
    ratios = [(k, v) for k, v in properties if k.startswith("ratio-")]
    if ratios and not any(int(v) > 0 for _, v in ratios if re.fullmatch(r"-?\d+", v)):
        errors.append("no shape has a ratio above 0")
    # The first piece must fall into view before it lands, or the player has no time to steer it
    # and the next one, dropped on it, tops out.
    stuck = [n for n in dealt_shapes(properties) if straight_drop(rows, SHAPES[n]) < HIDDEN_ROWS]
    if stuck:
        warnings.append("dropped straight from where they enter, these shapes stop above the field "
                        "(no time to steer): %s" % ", ".join(stuck))
    for k in names:
        if k not in KNOWN_PROPERTIES:
            warnings.append("unknown property '%s' is ignored" % k)
    if "speedup-landing-time" in values and int(values["speedup-landing-time"]) < 1:
        errors.append("speedup-landing-time must be 1 or more")
    if "bgcolor" in values and not re.fullmatch(r"[0-9a-fA-F]{8}", values["bgcolor"]):
        errors.append("bgcolor is 8 hexadecimal digits, RRGGBBAA")
    return errors, warnings


# The shapes as they enter (orientation 0), in catalogue order: each one's square grid, row by row
# from the top. "stagetext.py shapes" prints them; a test holds them to the game's catalogue.
SHAPES = {
    "org-stick": ".#../.#../.#../.#..", "org-l": ".#./.#./.##", "org-lr": ".#./.#./##.",
    "org-s": ".##/##./...", "org-sr": "##./.##/...", "org-square": "##/##", "org-t": ".#./###/...",
    "unq-c": ".##/.#./.##", "unq-d": ".#./##./##.", "unq-dr": ".#./.##/.##", "unq-i": ".#./.#./.#.",
    "unq-r": "..#/.#./.#.", "unq-rr": "#../.#./.#.", "unq-question": "##./.#./#..",
    "unq-questionr": ".##/.#./..#", "unq-lessthan": "..#/.#./..#", "unq-dot": "#",
    "unq-halberd": ".#../.##./.#../.#..", "unq-halberdr": "..#./.##./..#./..#.",
    "unq-axe": ".##./.##./.#../.#..", "unq-axer": ".##./.##./..#./..#.",
    "unb-h": "#.#/###/#.#", "unb-j": "###/.#./##.", "unb-jr": "###/.#./.##", "unb-k": "#.#/##./#.#",
    "unb-m": "##./.##/..#", "unb-t2": "###/.#./.#.", "unb-u": "#.#/#.#/###", "unb-v": "#.#/#.#/.#.",
    "unb-x": "#.#/.#./#.#", "unb-y": "#.#/.#./.#.", "unb-z": "##./.#./.##", "unb-zr": ".##/.#./##.",
    "unb-plus": ".#./###/.#.", "unb-slash": "..#/.#./#..", "unb-cross": ".#../###./.#../.#..",
    "unb-rightangle": "#../#../###",
}
# The field has this many hidden rows above the page's 24, where pieces enter.
HIDDEN_ROWS = 4
# The ratios a stage that names none gets.
DEFAULT_RATIOS = {"org-stick": 2, "org-l": 2, "org-lr": 2, "org-s": 2, "org-sr": 2, "org-t": 2,
                  "unq-d": 1, "unq-dr": 1}


def dealt_shapes(properties):
    """The shapes a stage deals, in catalogue order."""
    named = {k[len("ratio-"):]: v for k, v in properties if k.startswith("ratio-")}
    if not named:
        return [n for n in SHAPES if DEFAULT_RATIOS.get(n, 0) > 0]
    return [n for n in SHAPES if re.fullmatch(r"-?\d+", named.get(n, "0")) and int(named.get(n, "0")) > 0]


def straight_drop(rows, shape):
    """The field row (hidden rows counted) of the highest cell of a shape dropped straight from
    where it enters, as the game spawns it: grid column (12 - N) / 2 + 1, lowest cell just above
    the field."""
    grid = shape.split("/")
    size = len(grid)
    column = (COLUMNS - size) // 2 + 1
    cells = [(gy, gx) for gy, line in enumerate(grid) for gx, ch in enumerate(line) if ch == "#"]
    bottom = max(gy for gy, _ in cells) + 1
    top = -bottom  # field row of the grid's top edge

    def free(row, col):
        if col < 0 or col >= COLUMNS or row >= HIDDEN_ROWS + ROWS:
            return False
        if row < HIDDEN_ROWS:
            return True
        return rows[row - HIDDEN_ROWS][col] in ".@"

    while all(free(top + 1 + gy, column + gx) for gy, gx in cells):
        top += 1
    return top + min(gy for gy, _ in cells)


RATIO_NAMES = ["ratio-org-" + n for n in ("stick", "l", "lr", "s", "sr", "square", "t")] + \
    ["ratio-unq-" + n for n in ("c", "d", "dr", "i", "r", "rr", "question", "questionr", "lessthan",
                                 "dot", "halberd", "halberdr", "axe", "axer")] + \
    ["ratio-unb-" + n for n in ("h", "j", "jr", "k", "m", "t2", "u", "v", "x", "y", "z", "zr", "plus",
                                 "slash", "cross", "rightangle")]
KNOWN_PROPERTIES = set(RATIO_NAMES) | {"bgcolor", "speedup-landing-time", "speedup-ratio"}


def main(argv):
    if len(argv) >= 3 and argv[1] == "check":
        status = 0
        for path in argv[2:]:
            if path.endswith(".tmx"):
                properties, rows = read_stage(path)
            else:
                with open(path, encoding="utf-8") as f:
                    properties, rows = read_page(f.read(), path)
            errors, warnings = problems(properties, rows)
            for e in errors:
                print("%s: error: %s" % (path, e))
            for w in warnings:
                print("%s: warning: %s" % (path, w))
            status = status or (1 if errors else 0)
        return status
    if len(argv) >= 4 and argv[1] == "build":
        tileset = None
        if "--tileset" in argv:
            tileset = argv[argv.index("--tileset") + 1]
        with open(argv[2], encoding="utf-8") as f:
            properties, rows = read_page(f.read(), argv[2])
        with open(argv[3], "w", encoding="utf-8", newline="\n") as f:
            f.write(stage_xml(properties, rows, tileset))
        return 0
    if len(argv) == 2 and argv[1] == "shapes":
        for index, (name, grid) in enumerate(SHAPES.items()):
            print("%d %s %s" % (index, name, grid))
        return 0
    if len(argv) == 3 and argv[1] == "show":
        sys.stdout.write(page_text(*read_stage(argv[2])))
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except PageError as e:
        sys.stderr.write("stagetext: %s\n" % e)
        sys.exit(1)
