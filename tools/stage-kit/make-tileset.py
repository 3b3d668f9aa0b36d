#!/usr/bin/python3
# Makes the stage kit's tileset picture from the game's sprite sheet: the tiles in the numbering
# of the stage files, so that what a designer paints in Tiled is what the game loads.
"""Writes ostrel-tiles.png and its Tiled tileset ostrel-tiles.tsx beside this script, from
game/data/gph/graph.png.

Tile n (counted from 0, 15 to a row, 24 x 24 pixels) is:
    0 .. 13   block of look n              (the sheet's block row)
    14        empty cell                   (a faint outline)
    15 .. 28  target block of look n - 15  (the sheet's target row)
    45        the climber's start          (its head on a pale disc; the cell itself is empty)
    others    not used by the game         (crossed out; they load as empty cells)
"""

import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
SHEET = os.path.join(HERE, "..", "..", "game", "data", "gph", "graph.png")
OUT = os.path.join(HERE, "ostrel-tiles.png")
TSX = os.path.join(HERE, "ostrel-tiles.tsx")
LOOK_NAMES = ["red", "orange", "yellow", "lime", "green", "teal", "sky blue", "blue", "violet", "purple",
              "pink", "brown", "white", "grey"]

CELL = 24
COLUMNS, ROWS = 15, 4
LOOKS = 14
EMPTY_TILE = 14
FIRST_TARGET = 15
CLIMBER_TILE = 45
CLIMBER_SPRITE = (0, 2 * CELL, CELL, 4 * CELL)  # 24 x 48 at the sheet's third row
UNUSED_GREY = (128, 128, 128, 96)
OUTLINE_GREY = (160, 160, 160, 160)
START_DISC = (255, 255, 160, 200)


def place(picture, tile, image):
    picture.alpha_composite(image, ((tile % COLUMNS) * CELL, (tile // COLUMNS) * CELL))


def main():
    sheet = Image.open(SHEET).convert("RGBA")
    picture = Image.new("RGBA", (COLUMNS * CELL, ROWS * CELL), (0, 0, 0, 0))
    for look in range(LOOKS):
        place(picture, look, sheet.crop((look * CELL, 0, (look + 1) * CELL, CELL)))
        place(picture, FIRST_TARGET + look, sheet.crop((look * CELL, CELL, (look + 1) * CELL, 2 * CELL)))

    empty = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    d = ImageDraw.Draw(empty)
    for i in range(0, CELL, 4):  # a dotted outline: the cell is there, but nothing is in it
        for x, y in ((i, 0), (i, CELL - 1), (0, i), (CELL - 1, i)):
            d.point((x, y), fill=OUTLINE_GREY)
    place(picture, EMPTY_TILE, empty)

    start = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    ImageDraw.Draw(start).ellipse((0, 0, CELL - 1, CELL - 1), fill=START_DISC)
    head = sheet.crop(CLIMBER_SPRITE).crop((0, 0, CELL, CELL))
    start.alpha_composite(head)
    place(picture, CLIMBER_TILE, start)

    unused = Image.new("RGBA", (CELL, CELL), (0, 0, 0, 0))
    d = ImageDraw.Draw(unused)
    d.line((4, 4, CELL - 5, CELL - 5), fill=UNUSED_GREY, width=2)
    d.line((4, CELL - 5, CELL - 5, 4), fill=UNUSED_GREY, width=2)
    used = set(range(LOOKS)) | {EMPTY_TILE} | set(range(FIRST_TARGET, FIRST_TARGET + LOOKS)) | {CLIMBER_TILE}
    for tile in range(COLUMNS * ROWS):
        if tile not in used:
            place(picture, tile, unused)

    # No time stamp or other chunk that would change from run to run.
    picture.save(OUT, optimize=True)
    write_tsx()


def write_tsx():
    """The tileset file, with what each tile means to the game as a tile property."""
    meanings = {look: "block, " + name for look, name in enumerate(LOOK_NAMES)}
    meanings[EMPTY_TILE] = "empty cell"
    meanings.update({FIRST_TARGET + look: "target block, " + name for look, name in enumerate(LOOK_NAMES)})
    meanings[CLIMBER_TILE] = "the climber's start (an empty cell)"
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<tileset version="1.10" tiledversion="1.10.2" name="ostrel" tilewidth="%d" tileheight="%d"'
           ' tilecount="%d" columns="%d">' % (CELL, CELL, COLUMNS * ROWS, COLUMNS),
           ' <image source="ostrel-tiles.png" width="%d" height="%d"/>' % (COLUMNS * CELL, ROWS * CELL)]
    for tile in sorted(meanings):
        out += [' <tile id="%d">' % tile, '  <properties>',
                '   <property name="meaning" value="%s"/>' % meanings[tile], '  </properties>', ' </tile>']
    out.append("</tileset>")
    with open(TSX, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
