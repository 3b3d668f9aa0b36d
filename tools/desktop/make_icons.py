#!/usr/bin/python3
"""Makes the game's desktop icons (hicolor PNGs) from the sprite sheet in game/data/gph/graph.png.

A few blocks of the field with the climber standing on them, on a night-blue tile. Run with
Debian's interpreter (python3-pil): /usr/bin/python3 tools/desktop/make_icons.py
The outputs are committed under dist/icons/ (and the window's icon as game/data/icon.png), so
building the game needs none of this.
"""
import os
import sys

from PIL import Image, ImageDraw

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SHEET = os.path.join(ROOT, "game", "data", "gph", "graph.png")
OUT = os.path.join(ROOT, "dist", "icons")
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WINDOW_ICON = 64

CELL = 24  # a block tile of the sheet
GRID = 4   # the icon is 4 x 4 cells before its margin
# Block colours by their column in the sheet's row 0 (row 1 holds the target tiles).
RED, ORANGE, YELLOW, LIME, GREEN, TEAL, SKY, BLUE, VIOLET = range(9)
# (column, row, sheet column, sheet row): a piece coming down, and the rows the climber stands on.
BLOCKS = [
    (0, 0, VIOLET, 0), (1, 0, VIOLET, 0), (1, 1, VIOLET, 0),
    (0, 2, GREEN, 0), (0, 3, RED, 0), (1, 3, ORANGE, 0), (2, 3, YELLOW, 1), (3, 3, BLUE, 0),
    (3, 2, SKY, 0),
]
CLIMBER = (0, 48, 24, 48)  # x, y, width, height of its picture in the sheet
CLIMBER_AT = (2, 1)         # the cell of its head: it stands on the target block
BACK_TOP, BACK_BOTTOM = (22, 34, 82), (48, 88, 150)


def tile(sheet, column, row):
    return sheet.crop((column * CELL, row * CELL, (column + 1) * CELL, (row + 1) * CELL))


def composition(sheet):
    art = Image.new("RGBA", (GRID * CELL, GRID * CELL), (0, 0, 0, 0))
    for x, y, sc, sr in BLOCKS:
        art.alpha_composite(tile(sheet, sc, sr), (x * CELL, y * CELL))
    x, y, w, h = CLIMBER
    climber = sheet.crop((x, y, x + w, y + h))
    art.alpha_composite(climber, (CLIMBER_AT[0] * CELL, CLIMBER_AT[1] * CELL))
    return art


def icon(art, size):
    # Drawn large with whole-pixel scaling, so the pixel art stays crisp, then brought down.
    big = 1024
    back = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    gradient = Image.new("RGBA", (big, big))
    draw = ImageDraw.Draw(gradient)
    for y in range(big):
        t = y / (big - 1)
        draw.line([(0, y), (big, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(BACK_TOP, BACK_BOTTOM)) + (255,))
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle([16, 16, big - 17, big - 17], radius=180, fill=255)
    back.paste(gradient, (0, 0), mask)
    scale = 8  # 96 x 8 = 768 of the 1024, centred
    sprite = art.resize((art.width * scale, art.height * scale), Image.NEAREST)
    back.alpha_composite(sprite, ((big - sprite.width) // 2, (big - sprite.height) // 2))
    return back.resize((size, size), Image.LANCZOS)


def main():
    sheet = Image.open(SHEET).convert("RGBA")
    art = composition(sheet)
    for size in SIZES:
        folder = os.path.join(OUT, f"{size}x{size}")
        os.makedirs(folder, exist_ok=True)
        # No metadata, so the same sheet always gives the same bytes.
        icon(art, size).save(os.path.join(folder, "ostrel.png"), optimize=True)
    # The game's window shows the same icon, read from the game folder.
    icon(art, WINDOW_ICON).save(os.path.join(ROOT, "game", "data", "icon.png"), optimize=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
