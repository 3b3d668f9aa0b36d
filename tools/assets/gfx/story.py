"""The four story pictures (480 x 360, opaque): the harbour city under falling
blocks, the old gentleman's observatory, the roof where the climb begins, and
the climber among the stars."""
import math
import os
import random
import sys
import cairo
from common import (BLOCK_COLOURS, INK, GOLD, GOLD_DARK, lighter, darker, surface, to_image,
                    save_png, rounded_rect, star_path, lin_grad, rad_grad, outlined)
import sheet
import scenery
import figures

W, H = 480, 360


def shade(c, x0, y0, x1, y1):
    return lin_grad(x0, y0, x1, y1, [(0, lighter(c, 0.35)), (0.5, c), (1, darker(c, 0.35))])


PIECES = [[(0, 0)], [(0, 0), (1, 0)], [(0, 0), (1, 0), (0, 1)], [(0, 0), (1, 0), (2, 0)], [(0, 0), (0, 1)],
          [(0, 0), (1, 0), (1, 1)]]


def drifting_pieces(ctx, rnd, cols, rows, area, size, tilt, keep_clear=None):
    """Small pieces of blocks drifting down in a loose, even formation: one to a cell of a
    staggered grid (so none overlap), all tilted and trailing the same way."""
    x0, y0, x1, y1 = area
    cw, ch = (x1 - x0) / cols, (y1 - y0) / rows
    count = 0
    for j in range(rows):
        for i in range(cols):
            if (i + j) % 2 and rnd.random() < 0.5:
                continue
            cx = x0 + cw * (i + 0.5 + (0.2 if j % 2 else -0.1)) + rnd.uniform(-cw * 0.08, cw * 0.08)
            cy = y0 + ch * (j + 0.5) + rnd.uniform(-ch * 0.1, ch * 0.1)
            if keep_clear and keep_clear[0] <= cx <= keep_clear[2] and keep_clear[1] <= cy <= keep_clear[3]:
                continue
            k = size * (0.75 + 0.25 * j / max(rows - 1, 1))  # nearer the sea, nearer the viewer
            shape = PIECES[rnd.randrange(len(PIECES))]
            c = BLOCK_COLOURS[(count * 5 + 1) % 14]  # every colour in turn
            count += 1
            # a faint trail along the drift
            ctx.move_to(cx - 22 * k * math.sin(tilt) * 2, cy - 44 * k)
            ctx.line_to(cx, cy)
            ctx.set_source(lin_grad(0, cy - 44 * k, 0, cy, [(0, (1, 1, 1, 0)), (1, (1, 1, 1, 0.45))]))
            ctx.set_line_width(14 * k)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
            wx = max(p[0] for p in shape) + 1
            wy = max(p[1] for p in shape) + 1
            ctx.save()
            ctx.translate(cx, cy)
            ctx.rotate(tilt + rnd.uniform(-0.08, 0.08))
            ctx.scale(k, k)
            for bx, by in shape:
                sheet.block(ctx, (bx - wx / 2) * 24, (by - wy / 2) * 24, c)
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
    drifting_pieces(ctx, rnd, 5, 3, (20, 20, 460, 230), 0.9, 0.22, keep_clear=(0, 150, 130, 250))
    # on the quay, the blocks that came down in the night, swept into a tidy heap
    heap = [(0, 0), (1, 0), (2, 0), (3, 0), (0.5, 1), (1.5, 1), (2.5, 1), (1, 2), (2, 2)]
    for n, (hx, hy) in enumerate(heap):
        ctx.save()
        ctx.translate(30 + hx * 19, 239 - (hy + 1) * 19)
        ctx.scale(19 / 24, 19 / 24)
        sheet.block(ctx, 0, 0, BLOCK_COLOURS[(n * 5 + 2) % 14])
        ctx.restore()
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
    drifting_pieces(ctx, rnd, 1, 3, (212, 15, 268, 185), 0.7, 0.2)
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
    # he leans on his cane and holds out his open hand to the climber coming in, who waves back
    # and steps towards him, looking up at him
    figures.professor(ctx, 112, 334, 1.08, 1, {
        "cane": "near", "grip": (36, -88),
        "far_arm": ((30, -124), (62, -122), "open", -0.35), "look": (1, 0.1)}, mouth="open")
    figures.climber(ctx, 372, 336, 2.05, -1, {
        "near_arm": ((15, -46), (24, -57), "wave", -0.4), "far_arm": ((-8, -33), (-5, -25), "fist", 0.0),
        "far_leg": ((-3, -24), (-7, -13), (-11, -5)), "near_leg": ((4, -24), (9, -14), (11, -4)),
        "toe_far": 0.35, "head": (3, -58), "look": (1, -0.7), "turn": 0.55, "scarf": (-1, 0.1)})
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
    drifting_pieces(ctx, rnd, 3, 1, (250, 25, 470, 105), 0.85, 0.22)
    # the assistant holds up a hand to stop him, worried; half behind her, he points the way up the
    # stair with his free hand, and the climber, already on the first steps, waves back to them
    figures.professor(ctx, 168, 344, 0.92, 1, {
        "cane": "far", "grip": (-32, -84),
        "near_arm": ((44, -150), (68, -176), "open", -0.2), "look": (1, -0.8)}, mouth="open")
    figures.assistant(ctx, 70, 342, 0.98, 1, {
        "near_arm": ((30, -106), (48, -118), "open", -0.9), "look": (1, -0.2), "brow": "worried", "step": True})
    figures.climber(ctx, 334, 262, 1.6, 1, {
        "near_arm": ((12, -36), (17, -30), "fist", 0.0), "far_arm": ((-12, -50), (-18, -62), "wave", 0.3),
        "far_leg": ((-3, -24), (-4, -13), (-5, -4)), "near_leg": ((4, -24), (13, -26), (15, -19)),
        "shadows": [(-3, 0, 8), (17, -15, 8)], "head": (1, -58), "look": (-1, -0.1), "turn": 0.95,
        "mood": "joy", "scarf": (-1, -0.2)})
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
    # a far Jupiter: the backdrop's planet, small
    jup = scenery.jupiter_small(60)
    js = cairo.ImageSurface.create_for_data(bytearray(premul(jup)), cairo.FORMAT_ARGB32, jup.width, jup.height)
    ctx.set_source_surface(js, 40, 50)
    ctx.paint()
    # the Earth below: ocean, land and cloud, lit from the upper left, with its thin blue air
    ex, ey, er = 240, H + 820, 880
    ctx.arc(ex, ey, er + 60, 0, 2 * math.pi)
    ctx.set_source(rad_grad(ex, ey, er, ex, ey, er + 60, [(0, (0.4, 0.7, 1.0, 0.9)), (0.4, (0.4, 0.7, 1.0, 0.3)),
                                                          (1, (0.4, 0.7, 1.0, 0))]))
    ctx.fill()
    ctx.arc(ex, ey, er, 0, 2 * math.pi)
    ctx.set_source(lin_grad(0, H - 70, 0, H, [(0, (0.2, 0.5, 0.9)), (0.5, (0.16, 0.4, 0.62)), (1, (0.1, 0.28, 0.5))]))
    ctx.fill()
    ctx.save()
    ctx.arc(ex, ey, er, 0, 2 * math.pi)
    ctx.clip()
    # land: rounded coastlines, green lowlands with dry brown hearts
    for lx, ly, lr in ((60, H - 36, 70), (250, H - 10, 60), (410, H - 40, 52)):
        for col, k in (((0.30, 0.56, 0.26), 1.0), ((0.62, 0.52, 0.30), 0.55)):
            n = 14
            pts = []
            for i in range(n):
                a = 2 * math.pi * i / n
                rr = lr * k * rnd.uniform(0.7, 1.1)
                pts.append((lx + rr * math.cos(a), ly + rr * 0.45 * math.sin(a)))
            ctx.move_to((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2)
            for i in range(n):
                p0, p1 = pts[i], pts[(i + 1) % n]
                ctx.curve_to(p0[0], p0[1], p0[0], p0[1], (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
            ctx.close_path()
            ctx.set_source(lin_grad(0, ly - lr * 0.5, 0, ly + lr * 0.5, [(0, lighter(col, 0.2)), (1, darker(col, 0.3))]))
            ctx.fill()
    for k in range(7):
        ctx.save()
        ctx.translate(rnd.uniform(0, W), rnd.uniform(H - 50, H))
        ctx.scale(1, 0.22)
        ctx.arc(0, 0, rnd.uniform(20, 46), 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(1, 1, 1, 0.65)
        ctx.fill()
    # the night side to the lower right
    ctx.rectangle(0, H - 90, W, 90)
    ctx.set_source(lin_grad(140, 0, W, 0, [(0, (0, 0, 0.1, 0)), (1, (0, 0, 0.1, 0.45))]))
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
    # blocks leaving the star one after another, turning as they go, towards the tower
    for k in range(5):
        t = (k + 0.6) / 5.5
        ctx.save()
        ctx.translate(sx + 30 + (290 - sx - 30) * t, sy + 40 + (250 - sy - 40) * t ** 1.3)
        ctx.rotate(0.5 - 1.2 * t)
        ctx.scale(0.55 + 0.3 * t, 0.55 + 0.3 * t)
        sheet.block(ctx, -12, -12, BLOCK_COLOURS[(k * 3 + 1) % 14])
        ctx.restore()
    # the climber sits on the top of the tower, legs over its edge, and waves to the little star
    seat = H - 40 - 24 * 9
    figures.climber(ctx, 322, seat + 22 * 1.5, 1.5, -1, {
        "near_arm": ((12, -52), (15, -65), "wave", -0.2), "far_arm": ((-10, -33), (-12, -25), "open", 0.6),
        "far_leg": ((-3, -24), (10, -26), (13, -16)), "near_leg": ((4, -24), (15, -24), (15, -13)),
        "toe_near": -0.25, "toe_far": -0.4, "shadows": [(0, -22, 13)], "head": (1, -58), "look": (1, -0.5),
        "turn": 0.6, "mood": "joy", "scarf": (-1, 0.2)})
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
