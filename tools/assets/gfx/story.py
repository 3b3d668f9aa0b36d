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


def limb(ctx, points, colour, width):
    """A sleeve or leg through points, bent at the joints, with an ink rim."""
    for w, src in ((width + 4, INK), (width, colour)):
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_width(w)
        if isinstance(src, tuple):
            ctx.set_source_rgb(*src)
        else:
            ctx.set_source(src)
        ctx.stroke()


def hand(ctx, elbow, wrist, skin, size=6.5, grip=False):
    """A hand at the end of a forearm, turned along it, with a thumb; drawn over the cuff so it
    joins the arm. A gripping hand is a closed fist seen from the side."""
    ang = math.atan2(wrist[1] - elbow[1], wrist[0] - elbow[0])
    ctx.save()
    ctx.translate(*wrist)
    ctx.rotate(ang)

    def shape():
        ctx.save()
        ctx.translate(size * 0.55, 0)
        ctx.scale(1.0, 0.78 if not grip else 0.95)
        ctx.arc(0, 0, size, 0, 2 * math.pi)
        ctx.restore()
        # thumb
        ctx.new_sub_path()
        ctx.save()
        ctx.translate(size * 0.5, -size * 0.75)
        ctx.rotate(0.6)
        ctx.scale(1.0, 0.55)
        ctx.arc(0, 0, size * 0.5, 0, 2 * math.pi)
        ctx.restore()
    outlined(ctx, shape, rad_grad(0, -size * 0.4, 0, size * 0.5, 0, size * 1.3,
                                  [(0, lighter(skin, 0.3)), (0.6, skin), (1, darker(skin, 0.2))]), 1.6)
    if grip:  # knuckle lines
        ctx.set_source_rgba(*darker(skin, 0.45), 0.8)
        ctx.set_line_width(1)
        for k in (-0.3, 0.15):
            ctx.move_to(size * 0.9, size * k)
            ctx.line_to(size * 1.35, size * k)
        ctx.stroke()
    ctx.restore()


def cane(ctx, grip, foot):
    """A walking stick from the hand's grip down to the floor, its crook over the fist."""
    gx, gy = grip
    for w, col in ((7, INK), (4, (0.46, 0.26, 0.12))):
        ctx.move_to(*foot)
        ctx.line_to(gx, gy)
        ctx.arc_negative(gx - 9, gy, 9, 0, math.pi * 1.05)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_source_rgb(*col)
        ctx.set_line_width(w)
        ctx.stroke()
    ctx.move_to(foot[0] - 2, foot[1] - 3)
    ctx.line_to(foot[0] + 2, foot[1] - 3)
    ctx.set_source_rgb(*GOLD_DARK)
    ctx.set_line_width(4)
    ctx.stroke()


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


def old_gentleman(ctx, x, y, s=1.0, turn=0.0, arms=None, cane_side=1, mouth="smile"):
    """The old gentleman standing, feet at (x, y), about 190 * s tall. turn (-1..1) turns his face
    and body to the viewer's left or right; arms maps each side (-1 left, 1 right) to its elbow and
    wrist; the hand on cane_side grips his cane."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    coat = (0.52, 0.34, 0.22)
    vest = (0.72, 0.60, 0.30)
    skin = (1.0, 0.84, 0.72)
    hair = (0.94, 0.94, 0.96)
    arms = arms or {-1: ((-46, -92), (-44, -66)), 1: ((48, -90), (50, -64))}
    # legs, the back one a little shorter when he leans on his cane
    for lx, dy in ((-22, 0), (4, 0)):
        limb(ctx, [(lx + 9 + turn * 2, -54), (lx + 9 + turn * 4, -14)], shade((0.3, 0.28, 0.34), lx, 0, lx + 18, 0), 16)
        outlined(ctx, lambda lx=lx: rounded_rect(ctx, lx - 4 + turn * 8, -14, 26, 14, 6),
                 shade((0.2, 0.14, 0.1), lx, -14, lx + 22, 0))
    ew, hw = arms[cane_side]
    grip = (hw[0] + cane_side * 2, hw[1] + 2)
    cane(ctx, grip, (grip[0] + cane_side * 8, -1))
    # coat body, turned a little with him
    def body():
        ctx.move_to(-34 + turn * 4, -118)
        ctx.curve_to(-44, -90, -46, -60, -40, -50)
        ctx.line_to(40, -50)
        ctx.curve_to(46, -60, 44, -90, 34 + turn * 4, -118)
        ctx.close_path()
    outlined(ctx, body, shade(coat, -44, 0, 44, 0))
    vx = turn * 9
    def vest_p():
        ctx.move_to(vx - 14, -118)
        ctx.line_to(vx - 16, -58)
        ctx.line_to(vx + 16, -58)
        ctx.line_to(vx + 14, -118)
        ctx.close_path()
    outlined(ctx, vest_p, shade(vest, vx - 16, 0, vx + 16, 0), 1.6)
    for by in (-100, -86, -72):
        ctx.arc(vx, by, 2.2, 0, 2 * math.pi)
        ctx.set_source_rgb(*GOLD_DARK)
        ctx.fill()
    ctx.move_to(vx - 12, -84)
    ctx.curve_to(vx - 4, -76, vx + 6, -76, vx + 12, -84)
    ctx.set_source_rgb(*GOLD)
    ctx.set_line_width(1.5)
    ctx.stroke()
    # arms: sleeves bent at the elbow, a pale cuff, and the hand joined to it
    for side in (-1, 1):
        elbow, wrist = arms[side]
        sh = (side * 31 + turn * 3, -112)
        limb(ctx, [sh, elbow, wrist], coat, 13)
        dx, dy = wrist[0] - elbow[0], wrist[1] - elbow[1]
        ln = math.hypot(dx, dy)
        ctx.move_to(wrist[0] - dx / ln * 4, wrist[1] - dy / ln * 4)
        ctx.line_to(wrist[0], wrist[1])
        ctx.set_source_rgb(*CREAM)
        ctx.set_line_width(12)
        ctx.set_line_cap(cairo.LINE_CAP_BUTT)
        ctx.stroke()
        hand(ctx, elbow, wrist, skin, grip=(side == cane_side))
    # bow tie
    def bow():
        ctx.move_to(vx, -120)
        ctx.line_to(vx - 11, -126)
        ctx.line_to(vx - 11, -113)
        ctx.close_path()
        ctx.move_to(vx, -120)
        ctx.line_to(vx + 11, -126)
        ctx.line_to(vx + 11, -113)
        ctx.close_path()
    outlined(ctx, bow, shade(BLOCK_COLOURS[0], vx - 11, -126, vx + 11, -113), 1.6)
    # head, turned: the features slide towards the side he faces
    fx = turn * 10
    outlined(ctx, lambda: ctx.arc(turn * 3, -152, 32, 0, 2 * math.pi),
             rad_grad(-10, -164, 4, 0, -152, 34, [(0, lighter(skin, 0.35)), (0.7, skin), (1, darker(skin, 0.15))]))
    if turn:  # the ear on the far side of his face
        ex = turn * 3 - turn * 30
        outlined(ctx, lambda: ctx.arc(ex, -148, 6, 0, 2 * math.pi), shade(skin, ex - 6, -154, ex + 6, -142), 1.4)
    for side in (-1, 1):
        hx = turn * 3 + side * 28 - (turn * 6 if side * turn > 0 else 0)
        outlined(ctx, lambda hx=hx: (ctx.save(), ctx.translate(hx, -156), ctx.scale(0.6, 1.0),
                                     ctx.arc(0, 0, 13, 0, 2 * math.pi), ctx.restore()),
                 rad_grad(hx - 2, -162, 1, hx, -156, 14, [(0, (1, 1, 1)), (1, hair)]), 1.6)
    ctx.save()
    ctx.translate(-12 + turn * 3, -173)
    ctx.scale(1.6, 0.8)
    ctx.arc(0, 0, 5, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    # eyebrows, spectacles and eyes looking where he faces
    for ex in (-12, 12):
        ctx.move_to(fx + ex - 7, -165 - (2 if mouth == "open" else 0))
        ctx.curve_to(fx + ex - 3, -169, fx + ex + 3, -169, fx + ex + 7, -165)
        ctx.set_source_rgb(*hair)
        ctx.set_line_width(3.2)
        ctx.stroke()
        ctx.arc(fx + ex + turn * 2.5, -152, 2.6, 0, 2 * math.pi)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.arc(fx + ex, -152, 8.5, 0, 2 * math.pi)
        ctx.set_source_rgba(0.8, 0.9, 1.0, 0.25)
        ctx.fill_preserve()
        ctx.set_source_rgb(*GOLD_DARK)
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.move_to(fx - 3.5, -152)
    ctx.line_to(fx + 3.5, -152)
    ctx.stroke()
    ctx.arc(fx + turn * 4, -142, 4.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*darker(skin, 0.1))
    ctx.fill()
    if mouth == "open":
        ctx.save()
        ctx.translate(fx, -127)
        ctx.scale(1.0, 0.8)
        ctx.arc(0, 0, 5, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(0.45, 0.12, 0.12)
        ctx.fill()
    def tache():
        ctx.move_to(fx, -136)
        ctx.curve_to(fx - 8, -142, fx - 20, -138, fx - 24, -128)
        ctx.curve_to(fx - 16, -132, fx - 8, -130, fx, -132)
        ctx.curve_to(fx + 8, -130, fx + 16, -132, fx + 24, -128)
        ctx.curve_to(fx + 20, -138, fx + 8, -142, fx, -136)
        ctx.close_path()
    outlined(ctx, tache, lin_grad(0, -142, 0, -128, [(0, (1, 1, 1)), (1, (0.82, 0.84, 0.88))]), 1.4)
    for cx in (-20, 20):
        ctx.arc(fx + cx, -144, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(0.95, 0.5, 0.5, 0.35)
        ctx.fill()
    ctx.restore()


def staff(ctx, x, y, s=1.0, turn=0.0, mood="worried"):
    """The assistant in a lab coat holding a clipboard in both hands, feet at (x, y), about
    170 * s tall; turn (-1..1) turns her towards the viewer's left or right."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    skin = (1.0, 0.86, 0.74)
    hair = (0.28, 0.18, 0.14)
    coat = (0.95, 0.96, 0.98)
    for lx in (-18, 4):
        limb(ctx, [(lx + 7, -48), (lx + 7 + turn * 3, -12)], shade((0.22, 0.3, 0.48), lx, 0, lx + 14, 0), 12)
        outlined(ctx, lambda lx=lx: rounded_rect(ctx, lx - 3 + turn * 6, -13, 20, 13, 5), shade((0.3, 0.2, 0.16), lx, -13, lx + 17, 0))
    def body():
        ctx.move_to(-26, -108)
        ctx.curve_to(-34, -80, -36, -56, -32, -44)
        ctx.line_to(32, -44)
        ctx.curve_to(36, -56, 34, -80, 26, -108)
        ctx.close_path()
    outlined(ctx, body, shade(coat, -34, 0, 34, 0))
    ctx.move_to(turn * 6, -106)
    ctx.line_to(turn * 6, -46)
    ctx.set_source_rgba(*INK, 0.5)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.move_to(turn * 6 - 8, -108)
    ctx.line_to(turn * 6, -94)
    ctx.line_to(turn * 6 + 8, -108)
    ctx.close_path()
    ctx.set_source_rgb(*BLOCK_COLOURS[6])
    ctx.fill()
    # the clipboard held against her, on the side she faces, both hands on its edges
    bx = -15 + turn * 14
    arms = {-1: ((-34, -80), (bx - 2, -66)), 1: ((34, -80), (bx + 32, -70))}
    limb(ctx, [(-24, -104), arms[-1][0], arms[-1][1]], shade(coat, -40, 0, -10, 0), 11)
    outlined(ctx, lambda: rounded_rect(ctx, bx, -92, 30, 38, 3), shade((0.62, 0.44, 0.26), bx, -92, bx + 30, -54), 1.8)
    ctx.rectangle(bx + 4, -86, 22, 28)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    outlined(ctx, lambda: rounded_rect(ctx, bx + 9, -95, 12, 6, 2), shade((0.7, 0.72, 0.78), bx + 9, -95, bx + 21, -89), 1.2)
    ctx.set_source_rgba(*INK, 0.5)
    ctx.set_line_width(1)
    for ly in range(-82, -60, 5):
        ctx.move_to(bx + 7, ly)
        ctx.line_to(bx + 23, ly)
    ctx.stroke()
    limb(ctx, [(24, -104), arms[1][0], arms[1][1]], shade(coat, 10, 0, 40, 0), 11)
    for side in (-1, 1):
        hand(ctx, arms[side][0], arms[side][1], skin, 5.2, grip=True)
    # head with a ponytail on the far side
    px = -30 if turn > 0 else 30
    outlined(ctx, lambda: (ctx.save(), ctx.translate(px, -146), ctx.rotate(0.5 if px > 0 else -0.5), ctx.scale(0.55, 1.0),
                           ctx.arc(0, 0, 16, 0, 2 * math.pi), ctx.restore()), shade(hair, px - 10, -160, px + 10, -130))
    outlined(ctx, lambda: ctx.arc(0, -136, 27, 0, 2 * math.pi),
             rad_grad(-8, -146, 3, 0, -136, 28, [(0, lighter(skin, 0.35)), (0.7, skin), (1, darker(skin, 0.15))]))
    def fringe():
        ctx.move_to(-28, -132)
        ctx.curve_to(-30, -168, 30, -168, 28, -132)
        ctx.curve_to(18, -146, 6, -150, -4, -146)
        ctx.curve_to(-12, -142, -20, -138, -28, -132)
        ctx.close_path()
    outlined(ctx, fringe, shade(hair, -28, -165, 28, -132))
    fx = turn * 8
    for ex in (-10, 10):
        ctx.save()
        ctx.translate(fx + ex, -132)
        ctx.scale(1, 1.3)
        ctx.arc(0, 0, 3, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(*INK)
        ctx.fill()
        ctx.arc(fx + ex - 1, -134, 1, 0, 2 * math.pi)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
        # brows raised in the middle: worry
        ctx.move_to(fx + ex - 5, -139 - (ex > 0) * 2)
        ctx.line_to(fx + ex + 5, -139 - (ex < 0) * 2)
        ctx.set_source_rgb(*hair)
        ctx.set_line_width(1.6)
        ctx.stroke()
    ctx.move_to(fx - 5, -120)
    ctx.curve_to(fx - 2, -123, fx + 2, -123, fx + 5, -120)
    ctx.set_source_rgb(*darker(skin, 0.6))
    ctx.set_line_width(1.6)
    ctx.stroke()
    for cx in (-17, 17):
        ctx.arc(fx + cx, -126, 3.5, 0, 2 * math.pi)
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
    # he turns to the climber at the door, one hand on his cane, the other held out in welcome
    old_gentleman(ctx, 110, 336, 1.15, turn=0.55, cane_side=-1, mouth="open",
                  arms={-1: ((-46, -88), (-50, -62)), 1: ((58, -100), (84, -110))})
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
    drifting_pieces(ctx, rnd, 3, 1, (250, 25, 470, 105), 0.85, 0.22)
    # the assistant turns to the old gentleman, worried; he points the way up with his free hand
    staff(ctx, 70, 340, 1.0, turn=0.6)
    old_gentleman(ctx, 190, 342, 0.95, turn=0.35, cane_side=-1,
                  arms={-1: ((-46, -88), (-48, -62)), 1: ((52, -128), (66, -166))})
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
