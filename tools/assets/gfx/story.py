"""The four story pictures (480 x 360, opaque): the harbour city under falling
blocks, the old gentleman's observatory, the roof where the climb begins, and
the climber among the stars."""
import math
import os
import random
import sys
import cairo
from common import (BLOCK_COLOURS, INK, GOLD, GOLD_DARK, CREAM, mix, lighter, darker, surface, to_image,
                    save_png, rounded_rect, star_path, lin_grad, rad_grad, outlined)
import sheet
import scenery

W, H = 480, 360


def shade(c, x0, y0, x1, y1):
    return lin_grad(x0, y0, x1, y1, [(0, lighter(c, 0.35)), (0.5, c), (1, darker(c, 0.35))])


def falling_blocks(ctx, rnd, n, area, size=1.4, streak=True):
    x0, y0, x1, y1 = area
    for _ in range(n):
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        c = BLOCK_COLOURS[rnd.randrange(14)]
        if streak:
            ctx.move_to(x, y - 30 * size)
            ctx.line_to(x, y - 4)
            ctx.set_source(lin_grad(0, y - 30 * size, 0, y, [(0, (1, 1, 1, 0)), (1, (1, 1, 1, 0.5))]))
            ctx.set_line_width(10 * size)
            ctx.stroke()
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rnd.uniform(-0.4, 0.4))
        ctx.scale(size, size)
        sheet.block(ctx, -12, -12, c)
        ctx.restore()


def old_gentleman(ctx, x, y, s=1.0):
    """Standing figure, feet at (x, y), about 190 * s tall, facing the viewer."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    coat = (0.52, 0.34, 0.22)
    vest = (0.72, 0.60, 0.30)
    skin = (1.0, 0.84, 0.72)
    hair = (0.94, 0.94, 0.96)
    # legs and shoes
    for lx in (-22, 4):
        outlined(ctx, lambda lx=lx: ctx.rectangle(lx, -56, 18, 46), shade((0.3, 0.28, 0.34), lx, 0, lx + 18, 0))
        outlined(ctx, lambda lx=lx: rounded_rect(ctx, lx - 4, -14, 26, 14, 6), shade((0.2, 0.14, 0.1), lx, -14, lx + 22, 0))
    # cane
    ctx.move_to(46, -2)
    ctx.line_to(46, -80)
    ctx.arc_negative(36, -80, 10, 0, math.pi)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(7)
    ctx.stroke()
    ctx.move_to(46, -2)
    ctx.line_to(46, -80)
    ctx.arc_negative(36, -80, 10, 0, math.pi)
    ctx.set_source_rgb(0.42, 0.24, 0.12)
    ctx.set_line_width(4)
    ctx.stroke()
    # coat body
    def body():
        ctx.move_to(-34, -118)
        ctx.curve_to(-44, -90, -46, -60, -40, -50)
        ctx.line_to(40, -50)
        ctx.curve_to(46, -60, 44, -90, 34, -118)
        ctx.close_path()
    outlined(ctx, body, shade(coat, -44, 0, 44, 0))
    def vest_p():
        ctx.move_to(-14, -118)
        ctx.line_to(-16, -58)
        ctx.line_to(16, -58)
        ctx.line_to(14, -118)
        ctx.close_path()
    outlined(ctx, vest_p, shade(vest, -16, 0, 16, 0), 1.6)
    for by in (-100, -86, -72):
        ctx.arc(0, by, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgb(*GOLD_DARK)
        ctx.fill()
    # watch chain
    ctx.move_to(-12, -84)
    ctx.curve_to(-4, -76, 6, -76, 12, -84)
    ctx.set_source_rgb(*GOLD)
    ctx.set_line_width(1.5)
    ctx.stroke()
    # arms: right hand on the cane
    for side in (-1, 1):
        def arm(side=side):
            ctx.move_to(side * 32, -114)
            ctx.curve_to(side * 48, -100, side * 50, -84, side * 44 + (2 if side > 0 else 0), -78)
        arm()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(16)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()
        arm()
        ctx.set_source_rgb(*coat)
        ctx.set_line_width(12)
        ctx.stroke()
        outlined(ctx, lambda side=side: ctx.arc(side * 44, -76, 6.5, 0, 2 * math.pi), shade(skin, side * 44 - 6, -82, side * 44 + 6, -70), 1.6)
    # bow tie
    def bow():
        ctx.move_to(0, -120)
        ctx.line_to(-11, -126)
        ctx.line_to(-11, -113)
        ctx.close_path()
        ctx.move_to(0, -120)
        ctx.line_to(11, -126)
        ctx.line_to(11, -113)
        ctx.close_path()
    outlined(ctx, bow, shade(BLOCK_COLOURS[0], -11, -126, 11, -113), 1.6)
    # head
    outlined(ctx, lambda: ctx.arc(0, -152, 32, 0, 2 * math.pi),
             rad_grad(-10, -164, 4, 0, -152, 34, [(0, lighter(skin, 0.35)), (0.7, skin), (1, darker(skin, 0.15))]))
    # white hair at the sides, bald crown with a shine
    for side in (-1, 1):
        outlined(ctx, lambda side=side: (ctx.save(), ctx.translate(side * 28, -154), ctx.scale(0.6, 1.0),
                                         ctx.arc(0, 0, 13, 0, 2 * math.pi), ctx.restore()),
                 rad_grad(side * 26, -160, 1, side * 28, -154, 14, [(0, (1, 1, 1)), (1, hair)]), 1.6)
    ctx.save()
    ctx.translate(-12, -172)
    ctx.scale(1.6, 0.8)
    ctx.arc(0, 0, 5, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    # spectacles and eyes
    for ex in (-12, 12):
        ctx.arc(ex, -152, 2.6, 0, 2 * math.pi)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.arc(ex, -152, 8.5, 0, 2 * math.pi)
        ctx.set_source_rgba(0.8, 0.9, 1.0, 0.25)
        ctx.fill_preserve()
        ctx.set_source_rgb(*GOLD_DARK)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.move_to(-3.5, -152)
    ctx.line_to(3.5, -152)
    ctx.stroke()
    # nose and moustache
    ctx.arc(0, -142, 4.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*darker(skin, 0.1))
    ctx.fill()
    def tache():
        ctx.move_to(0, -136)
        ctx.curve_to(-8, -142, -20, -138, -24, -128)
        ctx.curve_to(-16, -132, -8, -130, 0, -132)
        ctx.curve_to(8, -130, 16, -132, 24, -128)
        ctx.curve_to(20, -138, 8, -142, 0, -136)
        ctx.close_path()
    outlined(ctx, tache, lin_grad(0, -142, 0, -128, [(0, (1, 1, 1)), (1, (0.82, 0.84, 0.88))]), 1.4)
    for cx in (-20, 20):
        ctx.arc(cx, -144, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(0.95, 0.5, 0.5, 0.35)
        ctx.fill()
    ctx.restore()


def staff(ctx, x, y, s=1.0):
    """The assistant in a lab coat with a clipboard, feet at (x, y), about 170 * s tall."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    skin = (1.0, 0.86, 0.74)
    hair = (0.28, 0.18, 0.14)
    coat = (0.95, 0.96, 0.98)
    for lx in (-18, 4):
        outlined(ctx, lambda lx=lx: ctx.rectangle(lx, -50, 14, 40), shade((0.22, 0.3, 0.48), lx, 0, lx + 14, 0))
        outlined(ctx, lambda lx=lx: rounded_rect(ctx, lx - 3, -13, 20, 13, 5), shade((0.3, 0.2, 0.16), lx, -13, lx + 17, 0))
    def body():
        ctx.move_to(-26, -108)
        ctx.curve_to(-34, -80, -36, -56, -32, -44)
        ctx.line_to(32, -44)
        ctx.curve_to(36, -56, 34, -80, 26, -108)
        ctx.close_path()
    outlined(ctx, body, shade(coat, -34, 0, 34, 0))
    ctx.move_to(0, -106)
    ctx.line_to(0, -46)
    ctx.set_source_rgba(*INK, 0.5)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.move_to(-8, -108)
    ctx.line_to(0, -94)
    ctx.line_to(8, -108)
    ctx.close_path()
    ctx.set_source_rgb(*BLOCK_COLOURS[6])
    ctx.fill()
    # clipboard held in front
    outlined(ctx, lambda: rounded_rect(ctx, -2, -90, 30, 38, 3), shade((0.62, 0.44, 0.26), -2, -90, 28, -52), 1.8)
    ctx.rectangle(2, -84, 22, 28)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    ctx.set_source_rgba(*INK, 0.5)
    ctx.set_line_width(1)
    for ly in range(-80, -58, 5):
        ctx.move_to(5, ly)
        ctx.line_to(21, ly)
    ctx.stroke()
    for hx, hy in ((-4, -70), (26, -64)):
        outlined(ctx, lambda hx=hx, hy=hy: ctx.arc(hx, hy, 5.5, 0, 2 * math.pi), shade(skin, hx - 5, hy - 5, hx + 5, hy + 5), 1.4)
    # head with a ponytail
    outlined(ctx, lambda: (ctx.save(), ctx.translate(30, -146), ctx.rotate(0.5), ctx.scale(0.55, 1.0),
                           ctx.arc(0, 0, 16, 0, 2 * math.pi), ctx.restore()), shade(hair, 20, -160, 40, -130))
    outlined(ctx, lambda: ctx.arc(0, -136, 27, 0, 2 * math.pi),
             rad_grad(-8, -146, 3, 0, -136, 28, [(0, lighter(skin, 0.35)), (0.7, skin), (1, darker(skin, 0.15))]))
    def fringe():
        ctx.move_to(-28, -132)
        ctx.curve_to(-30, -168, 30, -168, 28, -132)
        ctx.curve_to(18, -146, 6, -150, -4, -146)
        ctx.curve_to(-12, -142, -20, -138, -28, -132)
        ctx.close_path()
    outlined(ctx, fringe, shade(hair, -28, -165, 28, -132))
    for ex in (-10, 10):
        ctx.save()
        ctx.translate(ex, -132)
        ctx.scale(1, 1.3)
        ctx.arc(0, 0, 3, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.arc(ex - 1, -134, 1, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    # a worried mouth
    ctx.move_to(-5, -120)
    ctx.curve_to(-2, -123, 2, -123, 5, -120)
    ctx.set_source_rgb(*darker(skin, 0.6))
    ctx.set_line_width(1.6)
    ctx.stroke()
    for cx in (-17, 17):
        ctx.arc(cx, -126, 3.5, 0, 2 * math.pi)
        ctx.set_source_rgba(0.95, 0.5, 0.5, 0.35)
        ctx.fill()
    ctx.restore()


def big_climber(ctx, x, y, s=3.0, mood="happy"):
    """The climber of the sprite sheet at s times its size, feet at (x, y)."""
    ctx.save()
    ctx.translate(x - 12 * s, y - 47 * s)
    ctx.scale(s, s)
    sheet.climber(ctx, 0, 0, mood)
    ctx.restore()


def frame(ctx):
    """A thin dark border so the picture sits cleanly on the story screen."""
    ctx.rectangle(1.5, 1.5, W - 3, H - 3)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3)
    ctx.stroke()


def opening1(out_dir):
    s, ctx = surface(W, H)
    rnd = random.Random(11)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(lin_grad(0, 0, 0, 250, [(0, (0.45, 0.62, 0.9)), (0.6, (0.98, 0.78, 0.62)), (1, (1.0, 0.92, 0.7))]))
    ctx.fill()
    # rising sun
    ctx.arc(330, 150, 110, 0, 2 * math.pi)
    ctx.set_source(rad_grad(330, 150, 10, 330, 150, 110, [(0, (1, 1, 0.9, 1)), (0.4, (1, 0.9, 0.6, 0.7)), (1, (1, 0.8, 0.5, 0))]))
    ctx.fill()
    ctx.arc(330, 150, 30, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 0.96, 0.8)
    ctx.fill()
    # the city, scaled from the backdrop drawing
    srf, cctx = surface(1366, 440)
    scenery.draw_city(cctx, 1366, 440)
    ctx.save()
    ctx.translate(-40, 250 - 440 * 0.42)
    ctx.scale(0.42, 0.42)
    ctx.set_source_surface(srf, 0, 0)
    ctx.paint()
    ctx.restore()
    # the sea with the sun's reflection
    ctx.rectangle(0, 250, W, H - 250)
    ctx.set_source(lin_grad(0, 250, 0, H, [(0, (0.36, 0.5, 0.72)), (1, (0.16, 0.24, 0.42))]))
    ctx.fill()
    for k in range(18):
        yy = 256 + k * 6
        ww = 70 - k * 2.5
        ctx.rectangle(330 - ww / 2 + rnd.uniform(-6, 6), yy, ww, 2)
        ctx.set_source_rgba(1, 0.9, 0.7, 0.6 - k * 0.025)
        ctx.fill()
    for k in range(40):
        xx, yy = rnd.uniform(0, W), rnd.uniform(262, H)
        ctx.rectangle(xx, yy, rnd.uniform(6, 20), 1.2)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.fill()
    falling_blocks(ctx, rnd, 14, (20, 20, 460, 200), 1.2)
    frame(ctx)
    save_png(to_image(s), os.path.join(out_dir, "opening1.png"), opaque=True)


def opening2(out_dir):
    s, ctx = surface(W, H)
    rnd = random.Random(22)
    # the dome's inside
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(rad_grad(240, 120, 20, 240, 160, 360, [(0, (0.32, 0.34, 0.5)), (1, (0.1, 0.1, 0.2))]))
    ctx.fill()
    # ribs of the dome
    ctx.set_source_rgba(0.55, 0.55, 0.7, 0.35)
    ctx.set_line_width(3)
    for k in range(-4, 5):
        ctx.move_to(240 + k * 70, 290)
        ctx.curve_to(240 + k * 60, 120, 240 + k * 20, 20, 240, -20)
        ctx.stroke()
    # open slit with the dawn sky and falling blocks
    ctx.save()
    ctx.move_to(200, 0)
    ctx.line_to(196, 200)
    ctx.line_to(284, 200)
    ctx.line_to(280, 0)
    ctx.close_path()
    ctx.clip_preserve()
    ctx.set_source(lin_grad(0, 0, 0, 200, [(0, (0.08, 0.12, 0.32)), (1, (0.62, 0.55, 0.75))]))
    ctx.fill()
    for k in range(30):
        ctx.arc(rnd.uniform(196, 284), rnd.uniform(0, 150), rnd.uniform(0.6, 1.5), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, rnd.uniform(0.5, 1))
        ctx.fill()
    falling_blocks(ctx, rnd, 4, (215, 20, 265, 170), 0.9, streak=False)
    ctx.restore()
    ctx.move_to(200, 0)
    ctx.line_to(196, 200)
    ctx.move_to(284, 200)
    ctx.line_to(280, 0)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3)
    ctx.stroke()
    # floor
    ctx.rectangle(0, 290, W, H - 290)
    ctx.set_source(lin_grad(0, 290, 0, H, [(0, (0.46, 0.32, 0.22)), (1, (0.26, 0.17, 0.12))]))
    ctx.fill()
    for k in range(0, W, 40):
        ctx.move_to(k, 290)
        ctx.line_to(k - 30, H)
    ctx.set_source_rgba(0, 0, 0, 0.2)
    ctx.set_line_width(1.5)
    ctx.stroke()
    # the telescope on its mount, pointing at the slit
    outlined(ctx, lambda: (ctx.move_to(220, 300), ctx.line_to(250, 220), ctx.line_to(270, 220), ctx.line_to(300, 300),
                           ctx.close_path()), shade((0.3, 0.3, 0.36), 220, 0, 300, 0))
    ctx.save()
    ctx.translate(260, 214)
    ctx.rotate(-1.05)
    outlined(ctx, lambda: rounded_rect(ctx, -70, -16, 190, 32, 6), shade(GOLD, 0, -16, 0, 16))
    outlined(ctx, lambda: rounded_rect(ctx, 110, -20, 22, 40, 4), shade(GOLD_DARK, 0, -20, 0, 20))
    for bx in (-30, 30, 70):
        ctx.rectangle(bx, -16, 5, 32)
        ctx.set_source_rgba(*GOLD_DARK, 0.8)
        ctx.fill()
    ctx.restore()
    outlined(ctx, lambda: ctx.arc(260, 214, 9, 0, 2 * math.pi), shade((0.4, 0.4, 0.46), 250, 205, 270, 223))
    # a warm lamp glow on the floor
    ctx.arc(110, 330, 120, 0, 2 * math.pi)
    ctx.set_source(rad_grad(110, 330, 0, 110, 330, 120, [(0, (1, 0.85, 0.5, 0.3)), (1, (1, 0.85, 0.5, 0))]))
    ctx.fill()
    old_gentleman(ctx, 110, 336, 1.15)
    big_climber(ctx, 380, 338, 3.0)
    frame(ctx)
    save_png(to_image(s), os.path.join(out_dir, "opening2.png"), opaque=True)


def opening3(out_dir):
    s, ctx = surface(W, H)
    rnd = random.Random(33)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(lin_grad(0, 0, 0, H, [(0, (0.42, 0.66, 0.96)), (1, (0.86, 0.92, 0.98))]))
    ctx.fill()
    for cx, cy, sc in ((90, 70, 0.55), (380, 40, 0.45)):
        c = scenery.cloud(800 + cx, 300, 130)
        cs = cairo.ImageSurface.create_for_data(bytearray(premul(c)), cairo.FORMAT_ARGB32, c.width, c.height)
        ctx.save()
        ctx.translate(cx - 150 * sc, cy - 65 * sc)
        ctx.scale(sc, sc)
        ctx.set_source_surface(cs, 0, 0)
        ctx.paint()
        ctx.restore()
    # the observatory roof
    ctx.rectangle(0, 292, W, H - 292)
    ctx.set_source(lin_grad(0, 292, 0, H, [(0, (0.66, 0.62, 0.6)), (1, (0.42, 0.38, 0.38))]))
    ctx.fill()
    ctx.rectangle(0, 286, W, 8)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    for k in range(0, W, 24):
        ctx.rectangle(k, 262, 4, 26)
    ctx.rectangle(0, 260, W, 5)
    ctx.set_source_rgb(0.35, 0.3, 0.32)
    ctx.fill()
    # a stair of blocks rising to the upper right, the first steps of the climb
    steps = [(300, 1), (324, 1), (348, 2), (372, 3), (396, 4), (420, 5), (444, 6), (468, 7)]
    k = 0
    for sx, hgt in steps:
        for j in range(hgt):
            c = BLOCK_COLOURS[(k * 5 + 3) % 14]
            if k == 17:
                sheet.target_block(ctx, sx, 286 - 24 * (j + 1), c)
            else:
                sheet.block(ctx, sx, 286 - 24 * (j + 1), c)
            k += 1
    falling_blocks(ctx, rnd, 6, (260, 20, 470, 110), 1.0)
    staff(ctx, 70, 340, 1.0)
    old_gentleman(ctx, 190, 342, 0.95)
    big_climber(ctx, 312, 262, 2.0)
    frame(ctx)
    save_png(to_image(s), os.path.join(out_dir, "opening3.png"), opaque=True)


def premul(img):
    """PIL RGBA to cairo's premultiplied BGRA bytes."""
    import numpy as np
    a = np.asarray(img.convert("RGBA")).astype(np.float64)
    al = a[..., 3:4] / 255.0
    out = np.empty(a.shape, dtype=np.uint8)
    out[..., 0] = np.round(a[..., 2] * al[..., 0])
    out[..., 1] = np.round(a[..., 1] * al[..., 0])
    out[..., 2] = np.round(a[..., 0] * al[..., 0])
    out[..., 3] = a[..., 3]
    return out.tobytes()


def ending(out_dir):
    s, ctx = surface(W, H)
    rnd = random.Random(44)
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(lin_grad(0, 0, 0, H, [(0, (0.02, 0.02, 0.06)), (1, (0.06, 0.08, 0.2))]))
    ctx.fill()
    for k in range(160):
        ctx.arc(rnd.uniform(0, W), rnd.uniform(0, H), rnd.choice([0.6, 0.8, 1.0, 1.4]), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, rnd.uniform(0.8, 1), rnd.uniform(0.4, 1))
        ctx.fill()
    # a far Jupiter
    ctx.arc(70, 80, 22, 0, 2 * math.pi)
    ctx.set_source(lin_grad(50, 60, 90, 100, [(0, (0.98, 0.9, 0.78)), (1, (0.5, 0.34, 0.22))]))
    ctx.fill()
    for by, bw in ((72, 3), (84, 4)):
        ctx.save()
        ctx.arc(70, 80, 22, 0, 2 * math.pi)
        ctx.clip()
        ctx.rectangle(40, by, 60, bw)
        ctx.set_source_rgba(0.6, 0.36, 0.2, 0.6)
        ctx.fill()
        ctx.restore()
    # the Earth's rim below, with its thin blue air
    ctx.arc(240, H + 820, 900, 0, 2 * math.pi)
    ctx.set_source(rad_grad(240, H + 820, 880, 240, H + 820, 940, [(0, (0.4, 0.7, 1.0, 0.9)), (1, (0.4, 0.7, 1.0, 0))]))
    ctx.fill()
    ctx.arc(240, H + 820, 880, 0, 2 * math.pi)
    ctx.set_source(lin_grad(0, H - 70, 0, H, [(0, (0.2, 0.5, 0.9)), (0.5, (0.16, 0.4, 0.62)), (1, (0.1, 0.28, 0.5))]))
    ctx.fill()
    for k in range(6):
        ctx.save()
        ctx.arc(240, H + 820, 880, 0, 2 * math.pi)
        ctx.clip()
        ctx.translate(rnd.uniform(0, W), rnd.uniform(H - 50, H))
        ctx.scale(1, 0.25)
        ctx.arc(0, 0, rnd.uniform(20, 50), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.fill()
        ctx.restore()
    # the tower of blocks the climber built
    k = 0
    for j in range(9):
        for i in range(2):
            x = 300 + i * 24 + (j % 2) * 6
            y = H - 40 - 24 * (j + 1)
            sheet.block(ctx, x, y, BLOCK_COLOURS[(k * 3) % 14])
            k += 1
    # the little star where the blocks are born
    sx, sy = 150, 120
    ctx.arc(sx, sy, 70, 0, 2 * math.pi)
    ctx.set_source(rad_grad(sx, sy, 0, sx, sy, 70, [(0, (1, 1, 0.8, 0.8)), (1, (1, 0.9, 0.5, 0))]))
    ctx.fill()
    star_path(ctx, sx, sy + 3, 34, 15)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(0, sy - 30, 0, sy + 30, [(0, (1, 1, 0.9)), (1, GOLD)]))
    ctx.fill()
    for ex in (-8, 8):
        ctx.arc(sx + ex, sy + 2, 2.5, 0, 2 * math.pi)
        ctx.set_source_rgb(*INK)
        ctx.fill()
    ctx.arc(sx, sy + 8, 5, 0.3, math.pi - 0.3)
    ctx.set_line_width(1.8)
    ctx.stroke()
    falling_blocks(ctx, rnd, 5, (170, 150, 290, 250), 0.8, streak=False)
    big_climber(ctx, 330, H - 40 - 24 * 9 + 1, 2.0)
    for k in range(4):
        sheet.sparkle(ctx, rnd.uniform(100, 440), rnd.uniform(30, 250), rnd.uniform(4, 8))
    frame(ctx)
    save_png(to_image(s), os.path.join(out_dir, "ending.png"), opaque=True)


def main(out_dir):
    opening1(out_dir)
    opening2(out_dir)
    opening3(out_dir)
    ending(out_dir)


if __name__ == "__main__":
    main(sys.argv[1])
