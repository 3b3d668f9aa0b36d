"""Draws data/gph/graph.png, the 360 x 96 sprite sheet: block tiles, target
tiles, flash tiles, the climber, score tokens, the "next" caption and digits."""
import math
import sys
import cairo
from common import (BLOCK_COLOURS, INK, GOLD, GOLD_DARK, CREAM, mix, lighter, darker,
                    surface, to_image, save_png, rounded_rect, star_path, lin_grad, rad_grad,
                    text_path, font_face)


def block(ctx, x, y, c):
    """An ordinary block: bevelled, lit from the upper left."""
    ctx.save()
    ctx.translate(x, y)
    rounded_rect(ctx, 0.5, 0.5, 23, 23, 3.2)
    ctx.set_source(lin_grad(0, 0, 24, 24, [(0, lighter(c, 0.55)), (0.5, c), (1, darker(c, 0.45))]))
    ctx.fill_preserve()
    ctx.set_source_rgb(*darker(c, 0.62))
    ctx.set_line_width(1.0)
    ctx.stroke()
    # face
    rounded_rect(ctx, 3.5, 3.5, 17, 17, 2.0)
    ctx.set_source(lin_grad(0, 3, 0, 21, [(0, lighter(c, 0.18)), (1, darker(c, 0.12))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(c, 0.45), 0.55)
    ctx.set_line_width(0.8)
    ctx.stroke()
    # gloss
    ctx.new_path()
    ctx.save()
    ctx.translate(8.5, 7.5)
    ctx.scale(4.2, 2.4)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(rad_grad(8.5, 7.0, 0, 8.5, 7.0, 4.5, [(0, (1, 1, 1, 0.75)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    ctx.restore()


def target_block(ctx, x, y, c):
    """A target block: the block colour in a gold frame with a star pressed into it, so that it
    reads as something to clear, not as ground. It fills its cell to the corners, because the
    closed shutter is a wall of these tiles and must hide all behind it; for the same wall the
    star is a quiet relief in the block's own colour, not a white spot."""
    ctx.save()
    ctx.translate(x, y)
    # gold frame, square: lit top and left, shaded bottom and right, so tiles join as panels
    ctx.rectangle(0, 0, 24, 24)
    ctx.set_source(lin_grad(0, 0, 24, 24, [(0, lighter(GOLD, 0.35)), (0.5, GOLD), (1, mix(GOLD, GOLD_DARK, 0.6))]))
    ctx.fill()
    for pts, col, a in (([(0, 0), (24, 0), (22.5, 1.5), (1.5, 1.5), (1.5, 22.5), (0, 24)], (1, 0.97, 0.8), 0.55),
                        ([(24, 24), (0, 24), (1.5, 22.5), (22.5, 22.5), (22.5, 1.5), (24, 0)], GOLD_DARK, 0.75)):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_source_rgba(*col, a)
        ctx.fill()
    # the coloured face, sunk into the frame
    rounded_rect(ctx, 3.0, 3.0, 18, 18, 1.6)
    ctx.set_source(rad_grad(10, 9, 1, 12, 12, 13, [(0, lighter(c, 0.22)), (0.7, c), (1, darker(c, 0.25))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(GOLD_DARK, 0.45), 0.85)
    ctx.set_line_width(1.0)
    ctx.stroke()
    # the star in relief: a shadow below right, a lighter face, a lit upper edge
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    star_path(ctx, 12.6, 13.3, 6.6, 2.9)
    ctx.set_source_rgba(*darker(c, 0.55), 0.8)
    ctx.fill()
    star_path(ctx, 12, 12.6, 6.6, 2.9)
    ctx.set_source(lin_grad(0, 6, 0, 19, [(0, lighter(c, 0.62)), (1, lighter(c, 0.3))]))
    ctx.fill()
    ctx.restore()


def flash_tile(ctx, x, y, tint, star=False):
    """A glowing tile laid over a row that is being erased; its quarters are
    the shards that fly off."""
    ctx.save()
    ctx.translate(x, y)
    rounded_rect(ctx, 0.5, 0.5, 23, 23, 3.2)
    ctx.set_source(lin_grad(0, 0, 24, 24, [(0, (1, 1, 1)), (0.55, lighter(tint, 0.7)), (1, lighter(tint, 0.2))]))
    ctx.fill_preserve()
    ctx.set_source_rgb(*darker(tint, 0.15))
    ctx.set_line_width(1.0)
    ctx.stroke()
    rounded_rect(ctx, 3.5, 3.5, 17, 17, 2.0)
    ctx.set_source(rad_grad(9, 8, 0, 12, 12, 14, [(0, (1, 1, 1, 1)), (1, (*lighter(tint, 0.5), 1))]))
    ctx.fill()
    if star:
        star_path(ctx, 12, 12.6, 7.6, 3.3)
        ctx.set_source_rgba(*darker(tint, 0.1), 0.8)
        ctx.set_line_width(1.2)
        ctx.stroke_preserve()
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    else:
        # cracks, so the quarters look like shards
        ctx.set_source_rgba(*darker(tint, 0.25), 0.65)
        ctx.set_line_width(0.9)
        ctx.move_to(12, 3.5)
        ctx.line_to(11, 9)
        ctx.line_to(13, 12)
        ctx.line_to(12, 20.5)
        ctx.move_to(3.5, 12)
        ctx.line_to(9, 13)
        ctx.line_to(12, 12)
        ctx.line_to(20.5, 11)
        ctx.stroke()
    ctx.restore()


def climber(ctx, x, y, mood="happy"):
    """The climber, 24 x 48, facing the viewer: knitted hat, scarf, jacket,
    mittens and boots, with a dark rim so it reads on the sky and on blocks."""
    ctx.save()
    ctx.translate(x, y)
    skin = (1.0, 0.84, 0.70)
    hat = (0.93, 0.36, 0.16)
    jacket = (0.20, 0.62, 0.88)
    trousers = (0.36, 0.30, 0.52)
    boots = (0.42, 0.24, 0.14)
    scarf = (0.98, 0.82, 0.22)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def shape(path_fn, fill, rim=1.5):
        path_fn()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(rim)
        ctx.stroke_preserve()
        ctx.set_source(fill)
        ctx.fill()

    def shade(c, x0, y0, x1, y1):
        return lin_grad(x0, y0, x1, y1, [(0, lighter(c, 0.35)), (0.5, c), (1, darker(c, 0.35))])

    # boots
    for bx in (5.2, 12.8):
        shape(lambda bx=bx: rounded_rect(ctx, bx, 41.5, 6.0, 5.5, 2.0), shade(boots, bx, 41, bx + 6, 47))
    # legs
    for lx in (6.2, 13.2):
        shape(lambda lx=lx: ctx.rectangle(lx, 34.5, 4.6, 7.5), shade(trousers, lx, 34, lx + 5, 42), 1.3)
    # arms
    for ax, d in ((3.4, -1), (20.6, 1)):
        def arm(ax=ax, d=d):
            ctx.move_to(ax - 2.0 * d + (0 if d < 0 else 0), 22.5)
            ctx.line_to(ax + 0.4 * d, 31.5)
        arm()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(5.6)
        ctx.stroke()
        arm()
        ctx.set_source(shade(jacket, ax - 3, 22, ax + 3, 32))
        ctx.set_line_width(3.4)
        ctx.stroke()
    # body
    def body():
        ctx.move_to(6.0, 21.0)
        ctx.curve_to(5.0, 26, 4.6, 32, 5.2, 36.5)
        ctx.line_to(18.8, 36.5)
        ctx.curve_to(19.4, 32, 19.0, 26, 18.0, 21.0)
        ctx.close_path()
    shape(body, shade(jacket, 5, 21, 19, 37))
    # zip and belt
    ctx.set_source_rgba(*darker(jacket, 0.5), 0.8)
    ctx.set_line_width(0.8)
    ctx.move_to(12, 25)
    ctx.line_to(12, 35.8)
    ctx.stroke()
    ctx.rectangle(5.3, 33.0, 13.4, 1.4)
    ctx.set_source_rgb(*darker(trousers, 0.2))
    ctx.fill()
    # mittens
    for hx in (2.9, 21.1):
        shape(lambda hx=hx: ctx.arc(hx, 32.6, 1.9, 0, 2 * math.pi), shade(hat, hx - 2, 30, hx + 2, 35), 1.2)
    # scarf
    def scarf_p():
        rounded_rect(ctx, 5.4, 19.6, 13.2, 3.8, 1.8)
    shape(scarf_p, shade(scarf, 5, 19, 19, 24), 1.2)
    def tail():
        ctx.move_to(15.2, 22.5)
        ctx.line_to(17.6, 28.5)
        ctx.line_to(14.8, 28.0)
        ctx.close_path()
    shape(tail, shade(scarf, 14, 22, 18, 29), 1.0)
    # head
    def head():
        ctx.arc(12, 13.2, 7.0, 0, 2 * math.pi)
    shape(head, rad_grad(9.5, 11, 1, 12, 13, 8, [(0, lighter(skin, 0.35)), (0.7, skin), (1, darker(skin, 0.15))]))
    # hat
    def hat_p():
        ctx.move_to(4.6, 12.0)
        ctx.curve_to(4.4, 4.0, 19.6, 4.0, 19.4, 12.0)
        ctx.close_path()
    shape(hat_p, shade(hat, 5, 5, 19, 12))
    shape(lambda: rounded_rect(ctx, 4.2, 10.0, 15.6, 3.0, 1.5), shade(lighter(hat, 0.1), 4, 10, 20, 13), 1.1)
    shape(lambda: ctx.arc(12, 4.0, 2.3, 0, 2 * math.pi),
          rad_grad(11.2, 3.2, 0, 12, 4, 2.5, [(0, (1, 1, 1)), (1, (0.86, 0.86, 0.9))]), 1.2)
    # face
    for ex in (9.4, 14.6):
        if mood == "sad":
            ctx.arc(ex, 14.6, 1.3, 0.3, math.pi - 0.3)
            ctx.set_source_rgb(*INK)
            ctx.set_line_width(0.8)
            ctx.stroke()
            continue
        ctx.arc(ex, 15.2, 1.15, 0, 2 * math.pi)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.arc(ex - 0.35, 14.8, 0.4, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    for cx in (7.6, 16.4):
        ctx.arc(cx, 17.3, 1.1, 0, 2 * math.pi)
        ctx.set_source_rgba(0.95, 0.45, 0.45, 0.55)
        ctx.fill()
    if mood == "sad":
        ctx.arc(12, 19.0, 1.4, math.pi + 0.3, 2 * math.pi - 0.3)
    else:
        ctx.arc(12, 17.2, 1.4, 0.2, math.pi - 0.2)
    ctx.set_source_rgb(*darker(skin, 0.6))
    ctx.set_line_width(0.8)
    ctx.stroke()
    ctx.restore()


def coin(ctx, x, y, base, rim, r, emblem=True):
    ctx.save()
    ctx.translate(x + 12, y + 12)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.6)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(-r, -r, r, r, [(0, lighter(base, 0.55)), (0.5, base), (1, darker(base, 0.4))]))
    ctx.fill()
    ctx.arc(0, 0, r * 0.72, 0, 2 * math.pi)
    ctx.set_source(lin_grad(-r, -r, r, r, [(0, darker(base, 0.25)), (1, lighter(base, 0.35))]))
    ctx.set_line_width(1.0)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(-r, -r, r, r, [(0, lighter(base, 0.3)), (1, darker(base, 0.2))]))
    ctx.fill()
    if emblem:
        star_path(ctx, 0, 0.5, r * 0.5, r * 0.22)
        ctx.set_source_rgb(*darker(rim, 0.3))
        ctx.fill()
        ctx.save()
        ctx.translate(-0.5, -0.5)
        star_path(ctx, 0, 0.5, r * 0.5, r * 0.22)
        ctx.set_source_rgb(*lighter(base, 0.6))
        ctx.fill()
        ctx.restore()
    # shine
    ctx.arc(-r * 0.45, -r * 0.45, r * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()
    ctx.restore()


def sparkle(ctx, cx, cy, s, alpha=1.0):
    ctx.save()
    ctx.move_to(cx, cy - s)
    ctx.curve_to(cx, cy, cx, cy, cx + s, cy)
    ctx.curve_to(cx, cy, cx, cy, cx, cy + s)
    ctx.curve_to(cx, cy, cx, cy, cx - s, cy)
    ctx.curve_to(cx, cy, cx, cy, cx, cy - s)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()
    ctx.restore()


def gem(ctx, x, y):
    """The most precious token: a cut gem with a sparkle."""
    ctx.save()
    ctx.translate(x + 12, y + 12.5)
    top = -9.5
    pts = [(-10.5, -3.5), (-6, top), (6, top), (10.5, -3.5), (0, 10.5)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.8)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    base = (0.92, 0.22, 0.62)
    ctx.set_source(lin_grad(-10, -10, 10, 10, [(0, lighter(base, 0.5)), (0.5, base), (1, darker(base, 0.45))]))
    ctx.fill()
    facets = [
        ([(-10.5, -3.5), (-6, top), (-3, -3.5)], lighter(base, 0.55)),
        ([(-6, top), (6, top), (3, -3.5), (-3, -3.5)], lighter(base, 0.75)),
        ([(6, top), (10.5, -3.5), (3, -3.5)], lighter(base, 0.25)),
        ([(-10.5, -3.5), (-3, -3.5), (0, 10.5)], lighter(base, 0.2)),
        ([(-3, -3.5), (3, -3.5), (0, 10.5)], base),
        ([(3, -3.5), (10.5, -3.5), (0, 10.5)], darker(base, 0.35)),
    ]
    for poly, col in facets:
        ctx.move_to(*poly[0])
        for p in poly[1:]:
            ctx.line_to(*p)
        ctx.close_path()
        ctx.set_source_rgb(*col)
        ctx.fill_preserve()
        ctx.set_source_rgba(*darker(base, 0.6), 0.5)
        ctx.set_line_width(0.5)
        ctx.stroke()
    ctx.restore()
    sparkle(ctx, x + 7.5, y + 6.5, 4.5)
    sparkle(ctx, x + 19.5, y + 17.0, 2.5, 0.85)


def caption_next(ctx, x, y):
    ctx.save()
    ctx.translate(x, y)
    # small rail to either side of the word
    for sx in (5, 91):
        ctx.arc(sx, 12, 2.6, 0, 2 * math.pi)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.arc(sx, 12, 1.6, 0, 2 * math.pi)
        ctx.set_source_rgb(*GOLD)
        ctx.fill()
    text_path(ctx, "NEXT", 19, cx=48, baseline=19.5, spacing=2.0)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3.2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(0, 5, 0, 20, [(0, (1, 1, 1)), (0.5, CREAM), (1, GOLD)]))
    ctx.fill()
    ctx.restore()


def digit(ctx, x, y, d):
    ctx.save()
    ctx.translate(x, y)
    ctx.set_font_face(font_face(True, "DejaVu Sans Condensed"))
    ctx.set_font_matrix(cairo.Matrix(xx=27, yy=40))
    ext = ctx.text_extents(str(d))
    gx = 12 - (ext.x_bearing + ext.width / 2)
    base = 18 - (ext.y_bearing + ext.height / 2)
    ctx.move_to(gx, base)
    ctx.text_path(str(d))
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3.2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(0, 3, 0, 33, [(0, (1, 1, 1)), (0.45, CREAM), (0.55, GOLD), (1, darker(GOLD, 0.2))]))
    ctx.fill()
    ctx.restore()


def main(out):
    s, ctx = surface(360, 96)
    for n in range(14):
        block(ctx, 24 * n, 0, BLOCK_COLOURS[n])
        target_block(ctx, 24 * n, 24, BLOCK_COLOURS[n])
    flash_tile(ctx, 336, 0, (0.72, 0.92, 1.0))
    flash_tile(ctx, 336, 24, (1.0, 0.86, 0.45), star=True)
    climber(ctx, 0, 48)
    coin(ctx, 24, 48, (0.80, 0.50, 0.28), (0.55, 0.30, 0.14), 8.6)
    coin(ctx, 48, 48, (0.80, 0.83, 0.90), (0.45, 0.48, 0.58), 9.6)
    coin(ctx, 72, 48, (0.98, 0.78, 0.22), (0.62, 0.40, 0.06), 10.6)
    sparkle(ctx, 72 + 18.5, 48 + 5.5, 3.5)
    gem(ctx, 96, 48)
    caption_next(ctx, 24, 72)
    for d in range(10):
        digit(ctx, 120 + 24 * d, 48, d)
    save_png(to_image(s), out)


if __name__ == "__main__":
    main(sys.argv[1])
