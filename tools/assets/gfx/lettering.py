"""Lettering pictures: the count-down, the banners, the title, the high-score
label and the game-over caption."""
import math
import os
import sys
import cairo
from common import (BLOCK_COLOURS, INK, GOLD, GOLD_DARK, CREAM, lighter, darker, surface, to_image,
                    save_png, rounded_rect, star_path, lin_grad, rad_grad, text_path, fancy_text)
import sheet


def burst(ctx, cx, cy, r, col, rays=16, alpha=0.5, squash=1.0):
    """Rays of light fading to nothing at r (r * squash high), so no edge of them shows."""
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1.0, squash)
    cx = cy = 0
    for i in range(rays):
        a0 = 2 * math.pi * i / rays
        a1 = a0 + math.pi / rays
        ctx.arc(cx, cy, r * 0.3, a0, a1)
        ctx.arc(cx, cy, r, a1, a0 + 0.0001)
        ctx.close_path()
    ctx.set_source(rad_grad(cx, cy, 0, cx, cy, r, [(0, (*col, alpha)), (0.6, (*col, alpha * 0.35)), (1, (*col, 0))]))
    ctx.fill()
    ctx.restore()


def countdown(out_dir):
    cols = {"3": BLOCK_COLOURS[7], "2": BLOCK_COLOURS[4], "1": BLOCK_COLOURS[0]}
    for ch, col in cols.items():
        s, ctx = surface(160, 160)
        burst(ctx, 80, 80, 77, lighter(col, 0.5), 12, 0.55)
        ctx.arc(80, 80, 56, 0, 2 * math.pi)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.arc(80, 80, 52, 0, 2 * math.pi)
        ctx.set_source(lin_grad(30, 30, 130, 130, [(0, lighter(col, 0.5)), (0.5, col), (1, darker(col, 0.45))]))
        ctx.fill()
        ctx.arc(80, 80, 44, 0, 2 * math.pi)
        ctx.set_source_rgba(*darker(col, 0.5), 0.5)
        ctx.set_line_width(2)
        ctx.stroke()
        fancy_text(ctx, ch, 84, 80, 110, (1, 1, 1), CREAM, line=4)
        save_png(to_image(s), os.path.join(out_dir, ch + ".png"))
    s, ctx = surface(320, 160)
    burst(ctx, 160, 80, 156, (1.0, 0.9, 0.4), 20, 0.6, squash=0.49)
    fancy_text(ctx, "GO!", 112, 160, 120, (1.0, 0.95, 0.5), (0.98, 0.45, 0.10), line=5)
    save_png(to_image(s), os.path.join(out_dir, "go.png"))


def ribbon(ctx, w, h, col):
    """A folded ribbon across the picture, ends cut in a notch."""
    y0, y1 = 20, h - 20
    for side in (-1, 1):
        x = 4 if side < 0 else w - 4  # the notched ends stop short of the picture's edge
        ctx.move_to(x, y0 + 14)
        ctx.line_to(x - side * 70, y0 + 14)
        ctx.line_to(x - side * 70, y1 + 10)
        ctx.line_to(x, y1 + 10)
        ctx.line_to(x - side * 22, (y0 + y1) / 2 + 12)
        ctx.close_path()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(4)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.set_source(lin_grad(0, y0, 0, y1, [(0, darker(col, 0.15)), (1, darker(col, 0.5))]))
        ctx.fill()
    rounded_rect(ctx, 50, y0, w - 100, y1 - y0, 10)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(5)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(0, y0, 0, y1, [(0, lighter(col, 0.45)), (0.5, col), (1, darker(col, 0.35))]))
    ctx.fill()
    rounded_rect(ctx, 58, y0 + 7, w - 116, y1 - y0 - 14, 7)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(1.5)
    ctx.set_dash([6, 5])
    ctx.stroke()
    ctx.set_dash([])


def banners(out_dir):
    w, h = 600, 140  # both banners share this size: the game places them by the first one
    s, ctx = surface(w, h)
    ribbon(ctx, w, h, BLOCK_COLOURS[0])
    fancy_text(ctx, "SPEED UP!", 64, w / 2, h / 2 + 23, (1, 1, 0.8), GOLD, line=4)
    for x in (92, w - 92):
        sheet.sparkle(ctx, x, h / 2, 12)
    save_png(to_image(s), os.path.join(out_dir, "speedup.png"))
    s, ctx = surface(w, h)
    ribbon(ctx, w, h, BLOCK_COLOURS[8])
    fancy_text(ctx, "BONUS!", 70, w / 2, h / 2 + 25, (1, 1, 0.8), GOLD, line=4)
    for x in (120, w - 120):
        star_path(ctx, x, h / 2 + 2, 18, 8)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(3)
        ctx.stroke_preserve()
        ctx.set_source(lin_grad(0, h / 2 - 18, 0, h / 2 + 18, [(0, (1, 1, 0.8)), (1, GOLD)]))
        ctx.fill()
    save_png(to_image(s), os.path.join(out_dir, "bonus.png"))


def title(out_dir):
    """The title: block letters on a stair of blocks with the climber on top."""
    w, h = 744, 340
    s, ctx = surface(w, h)
    # soft glow behind the name, fading to nothing at its own edge (the gradient is squashed
    # with the ellipse, so it reaches zero all round)
    ctx.save()
    ctx.translate(w / 2, 170)
    ctx.scale(1.0, 0.45)
    ctx.arc(0, 0, 366, 0, 2 * math.pi)
    ctx.set_source(rad_grad(0, 0, 0, 0, 0, 366, [(0, (1, 1, 0.85, 0.55)), (0.55, (1, 1, 0.85, 0.3)),
                                                 (1, (1, 1, 0.85, 0))]))
    ctx.fill()
    ctx.restore()
    # a floor of blocks under the name, with a few target blocks
    cell = 24
    n = 26
    x0 = (w - n * cell) / 2
    for i in range(n):
        if i in (5, 13, 20):
            sheet.target_block(ctx, x0 + cell * i, 238, BLOCK_COLOURS[(i * 5) % 14])
        else:
            sheet.block(ctx, x0 + cell * i, 238, BLOCK_COLOURS[(i * 5) % 14])
    # the name
    letters = "OSTREL"
    cols = [BLOCK_COLOURS[i] for i in (0, 1, 2, 4, 6, 8)]
    size = 136
    ctx.set_font_size(size)
    text_path(ctx, letters, size, cx=w / 2, baseline=225, spacing=6)
    ctx.new_path()
    x = w / 2 - (sum(ctx.text_extents(c).x_advance for c in letters) + 6 * 5) / 2
    t_left = None
    for ch, col in zip(letters, cols):
        adv = ctx.text_extents(ch).x_advance
        ctx.save()
        ctx.translate(6, 6)
        text_path(ctx, ch, size, x=x, baseline=225)
        ctx.set_source_rgba(0, 0, 0, 0.4)
        ctx.set_line_width(12)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
        text_path(ctx, ch, size, x=x, baseline=225)
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(12)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.set_source(lin_grad(0, 125, 0, 225, [(0, lighter(col, 0.6)), (0.48, lighter(col, 0.1)),
                                                  (0.52, col), (1, darker(col, 0.4))]))
        ctx.fill()
        # block grid pressed into each letter
        ctx.save()
        text_path(ctx, ch, size, x=x, baseline=225)
        ctx.clip()
        ctx.set_source_rgba(*darker(col, 0.5), 0.35)
        ctx.set_line_width(1.5)
        for gx in range(int(x) - 24, int(x + adv) + 24, 22):
            ctx.move_to(gx, 100)
            ctx.line_to(gx, 240)
        for gy in range(116, 240, 22):
            ctx.move_to(x - 10, gy)
            ctx.line_to(x + adv + 10, gy)
        ctx.stroke()
        ctx.rectangle(x - 10, 100, adv + 20, 50)
        ctx.set_source_rgba(1, 1, 1, 0.22)
        ctx.fill()
        ctx.restore()
        if ch == "T":
            t_left = x + adv / 2
        x += adv + 6
    # the climber on top of the stair, drawn twice the sheet's size
    ctx.save()
    ctx.translate(t_left - 24, 128 - 96 + 2)
    ctx.scale(2, 2)
    sheet.climber(ctx, 0, 0)
    ctx.restore()
    # subtitle plate
    fancy_text(ctx, "A CLIMB TO THE STARS", 30, w / 2, 312, (1, 1, 1), (0.75, 0.88, 1.0), line=3,
               spacing=2)
    for sx, sy, r in ((90, 60, 10), (640, 70, 8), (700, 110, 5), (60, 130, 6)):
        sheet.sparkle(ctx, sx, sy, r)
    save_png(to_image(s), os.path.join(out_dir, "title.png"))


def hiscore(out_dir):
    s, ctx = surface(176, 36)
    fancy_text(ctx, "HI-SCORE", 25, 88, 27, (1, 1, 1), (0.55, 0.85, 1.0), line=2.6, spacing=1, shadow=False)
    save_png(to_image(s), os.path.join(out_dir, "hiscore.png"))


def gameover_text(out_dir):
    s, ctx = surface(506, 120)
    fancy_text(ctx, "GAME OVER", 70, 253, 88, (0.9, 0.92, 1.0), (0.45, 0.5, 0.75), line=5, spacing=2)
    save_png(to_image(s), os.path.join(out_dir, "gameover_text.png"))


def main(out_dir):
    countdown(out_dir)
    banners(out_dir)
    title(out_dir)
    hiscore(out_dir)
    gameover_text(out_dir)


if __name__ == "__main__":
    main(sys.argv[1])
