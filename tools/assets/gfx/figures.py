"""The story's people, built as an illustrator builds them: a skeleton of joints posed for each
scene, limbs as tapered forms bent at the joints, a neck and shoulders under every head, faces
turned three-quarters, the far limbs behind the body in shade, and a shadow where a figure meets
the ground. Coordinates are figure units, y up from the feet (negative), scaled by s."""
import math
import cairo
from common import INK, GOLD, GOLD_DARK, CREAM, BLOCK_COLOURS, lighter, darker, lin_grad, rad_grad

LIGHT = (-0.6, -0.8)  # from the upper left, as in every picture


def fill_shaded(ctx, path, colour, x0, y0, x1, y1, rim=2.0, far=False):
    """Fills a path with a light-to-shade gradient along (x0, y0)-(x1, y1), over an ink outline."""
    if far:
        colour = darker(colour, 0.22)
    path()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(rim)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(x0, y0, x1, y1, [(0, lighter(colour, 0.28)), (0.45, colour), (1, darker(colour, 0.3))]))
    ctx.fill()


def across(p0, p1, r):
    """The gradient line across a limb from p0 to p1, from its lit side to its shaded side."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    ln = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / ln, dx / ln
    if nx * LIGHT[0] + ny * LIGHT[1] < 0:  # make n point away from the light
        nx, ny = -nx, -ny
    mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
    return mx - nx * r, my - ny * r, mx + nx * r, my + ny * r


def capsule_path(ctx, p0, p1, r0, r1):
    """A tapered limb segment: round ends of radius r0 at p0 and r1 at p1, joined by tangents."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    a = math.atan2(dy, dx)
    ctx.new_sub_path()
    ctx.arc(p1[0], p1[1], r1, a - math.pi / 2, a + math.pi / 2)
    ctx.arc(p0[0], p0[1], r0, a + math.pi / 2, a + 3 * math.pi / 2)
    ctx.close_path()


def limb(ctx, pts, radii, colour, far=False, rim=2.0):
    """A limb through its joints (shoulder, elbow, wrist or hip, knee, ankle), each segment a
    tapered form; the joints overlap smoothly because each segment ends in a round."""
    def path():
        for i in range(len(pts) - 1):
            capsule_path(ctx, pts[i], pts[i + 1], radii[i], radii[i + 1])
    # the outline of the whole limb first, then the fills, so the inner joins show no ink
    path()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(rim * 2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    c = darker(colour, 0.22) if far else colour
    for i in range(len(pts) - 1):
        capsule_path(ctx, pts[i], pts[i + 1], radii[i], radii[i + 1])
        ctx.set_source(lin_grad(*across(pts[i], pts[i + 1], max(radii[i], radii[i + 1])),
                                [(0, lighter(c, 0.3)), (0.5, c), (1, darker(c, 0.3))]))
        ctx.fill()


def shadow_under(ctx, x, y, w, strength=0.35):
    """A soft contact shadow on the ground under a foot or a seat."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(1, 0.28)
    ctx.arc(0, 0, w, 0, 2 * math.pi)
    ctx.set_source(rad_grad(0, 0, 0, 0, 0, w, [(0, (0, 0, 0, strength)), (0.55, (0, 0, 0, strength * 0.7)),
                                               (1, (0, 0, 0, 0))]))
    ctx.fill()
    ctx.restore()


def shoe(ctx, ankle, facing, length, height, colour, far=False, toe_down=0.0):
    """A shoe under an ankle, pointing the way the figure faces: heel behind, toe in front."""
    ax, ay = ankle
    f = facing
    def path():
        ctx.save()
        ctx.translate(ax, ay)
        ctx.rotate(toe_down * f)
        ctx.move_to(-f * length * 0.32, -height * 0.9)
        ctx.curve_to(-f * length * 0.45, -height * 0.2, -f * length * 0.42, height * 0.3, -f * length * 0.25, height * 0.3)
        ctx.line_to(f * length * 0.70, height * 0.3)
        ctx.curve_to(f * length * 0.95, height * 0.3, f * length * 0.92, -height * 0.55, f * length * 0.5, -height * 0.65)
        ctx.curve_to(f * length * 0.25, -height * 0.7, f * length * 0.15, -height, 0, -height)
        ctx.close_path()
        ctx.restore()
    fill_shaded(ctx, path, colour, ax - length * 0.4, ay - height, ax + length * 0.4, ay + height * 0.3, 1.8, far)
    # the sole
    ctx.save()
    ctx.translate(ax, ay)
    ctx.rotate(toe_down * f)
    ctx.move_to(-f * length * 0.3, height * 0.3)
    ctx.line_to(f * length * 0.72, height * 0.3)
    ctx.restore()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.6)
    ctx.stroke()


def hand(ctx, wrist, towards, size, skin, kind="open", far=False):
    """A hand at the wrist, its fingers pointing at 'towards' (an angle). 'open' is a flat hand
    with the thumb apart, 'fist' a closed hand, 'wave' an open hand with spread fingers."""
    c = darker(skin, 0.15) if far else skin
    ctx.save()
    ctx.translate(*wrist)
    ctx.rotate(towards)

    def palm():
        ctx.new_sub_path()
        if kind == "fist":
            ctx.save()
            ctx.translate(size * 0.55, 0)
            ctx.scale(1.0, 0.92)
            ctx.arc(0, 0, size * 0.72, 0, 2 * math.pi)
            ctx.restore()
        else:
            ctx.save()
            ctx.translate(size * 0.7, 0)
            ctx.scale(1.0, 0.62)
            ctx.arc(0, 0, size * 0.82, 0, 2 * math.pi)
            ctx.restore()
            # thumb apart from the fingers
            ctx.new_sub_path()
            ctx.save()
            ctx.translate(size * 0.45, -size * 0.55)
            ctx.rotate(-0.7)
            ctx.scale(1.0, 0.45)
            ctx.arc(0, 0, size * 0.42, 0, 2 * math.pi)
            ctx.restore()
    fill_shaded(ctx, palm, c, 0, -size, 0, size, 1.5)
    if kind == "wave":
        ctx.set_source_rgba(*darker(skin, 0.45), 0.9)
        ctx.set_line_width(0.9)
        for k in (-0.2, 0.1, 0.35):
            ctx.move_to(size * 1.05, size * k)
            ctx.line_to(size * 1.5, size * k * 1.4)
        ctx.stroke()
    elif kind == "fist":
        ctx.set_source_rgba(*darker(skin, 0.45), 0.9)
        ctx.set_line_width(0.9)
        for k in (-0.25, 0.1):
            ctx.move_to(size * 0.95, size * k)
            ctx.line_to(size * 1.2, size * k)
        ctx.stroke()
    ctx.restore()


def eye(ctx, x, y, r, look, squash=1.0, lid=0.0):
    """An eye: white, a dark iris looking along 'look' (dx, dy), a catch light."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(squash, 1.0)
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(0.9)
    ctx.stroke()
    ix, iy = x + look[0] * r * 0.45 * squash, y + look[1] * r * 0.35
    ctx.arc(ix, iy, r * 0.62, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    ctx.arc(ix - r * 0.25, iy - r * 0.3, r * 0.22, 0, 2 * math.pi)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    if lid:
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(squash, 1.0)
        ctx.arc(0, 0, r + 0.4, math.pi, 2 * math.pi)
        ctx.restore()
        ctx.close_path()
        ctx.set_source_rgba(*lid, 1.0)
        ctx.fill()


# ----------------------------------------------------------------------------- the Professor
PROF_COAT = (0.50, 0.32, 0.21)
PROF_VEST = (0.74, 0.60, 0.30)
PROF_TROUSERS = (0.30, 0.28, 0.34)
PROF_SHOES = (0.22, 0.14, 0.10)
SKIN = (1.0, 0.84, 0.72)
HAIR_WHITE = (0.95, 0.95, 0.97)


def cane(ctx, grip, foot, facing):
    """A walking stick: its shaft from the floor up into the fist, its crook above the fist
    curving forward, so the hand holds it."""
    gx, gy = grip
    for w, col in ((6.5, INK), (3.6, (0.46, 0.26, 0.12))):
        ctx.move_to(*foot)
        ctx.line_to(gx, gy - 6)
        ctx.curve_to(gx, gy - 16, gx + facing * 14, gy - 17, gx + facing * 15, gy - 8)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgb(*col)
        ctx.set_line_width(w)
        ctx.stroke()
    ctx.move_to(foot[0] - 2.5, foot[1] - 3)
    ctx.line_to(foot[0] + 2.5, foot[1] - 3)
    ctx.set_source_rgb(*GOLD_DARK)
    ctx.set_line_width(4)
    ctx.stroke()


def professor(ctx, x, y, s, facing, pose, mouth="open"):
    """The Professor, about 200 units tall, a little stooped, his head forward of his shoulders,
    turned three-quarters towards 'facing' (1 right, -1 left). pose gives 'near_arm' and
    'far_arm' as (elbow, wrist, hand kind, hand angle) in units relative to the shoulders, and
    'cane' as 'near' or 'far' for the hand that holds it (that arm's entry is then ignored)."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s * facing, s)  # drawn facing right, mirrored for the left
    f = 1
    # joints
    far_sh, near_sh = (-12, -150), (16, -148)
    neck = (6, -158)
    head = (16, -184)
    far_hip, near_hip = (-6, -94), (10, -94)
    far_knee, near_knee = (-6, -52), (14, -52)
    far_ank, near_ank = (-10, -9), (18, -9)
    cane_side = pose.get("cane", "near")
    arms = {"far": pose.get("far_arm"), "near": pose.get("near_arm")}
    shoulders = {"far": far_sh, "near": near_sh}
    # the cane hand: the fist at the crook, the stick planted a little ahead of the foot
    grip = pose.get("grip", (40, -96))
    if cane_side:
        sh = shoulders[cane_side]
        arms[cane_side] = ((sh[0] + 10, sh[1] + 32), grip, "fist", 0.35)
    foot_shadows = [(far_ank[0] + 4, 0, 20), (near_ank[0] + 6, 0, 22)]
    for gx, gy, gw in foot_shadows:
        shadow_under(ctx, gx, gy, gw, 0.32)
    if cane_side:
        shadow_under(ctx, grip[0] + 6, 0, 7, 0.3)

    def arm(side):
        el, wr, kind, ang = arms[side]
        sh = shoulders[side]
        far = side == "far"
        limb(ctx, [sh, el, wr], [8.5, 7, 6], PROF_COAT, far=far)
        # the cuff
        dx, dy = wr[0] - el[0], wr[1] - el[1]
        ln = math.hypot(dx, dy)
        ux, uy = dx / ln, dy / ln
        capsule_path(ctx, (wr[0] - ux * 4, wr[1] - uy * 4), (wr[0] - ux * 0.5, wr[1] - uy * 0.5), 6.2, 6.2)
        ctx.set_source_rgb(*(darker(CREAM, 0.2) if far else CREAM))
        ctx.fill_preserve()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(1.2)
        ctx.stroke()
        hand(ctx, wr, math.atan2(uy, ux) + ang, 7.0, SKIN, kind, far)

    # far leg and far arm behind the body
    limb(ctx, [far_hip, far_knee, far_ank], [9, 7.5, 6], PROF_TROUSERS, far=True)
    shoe(ctx, far_ank, f, 26, 9, PROF_SHOES, far=True)
    if cane_side == "far":
        cane(ctx, grip, (grip[0] + 6, -1), f)
    arm("far")
    # near leg
    limb(ctx, [near_hip, near_knee, near_ank], [9.5, 8, 6.5], PROF_TROUSERS)
    shoe(ctx, near_ank, f, 27, 9.5, PROF_SHOES)
    # the frock coat: shoulders, a rounded back, tails to the knee; open at the front over the vest
    def coat():
        ctx.move_to(far_sh[0] - 4, far_sh[1] - 2)
        ctx.curve_to(-24, -132, -26, -110, -22, -92)
        ctx.curve_to(-24, -80, -26, -66, -24, -58)  # tails at the back
        ctx.curve_to(-12, -60, 0, -66, 8, -76)
        ctx.line_to(26, -86)
        ctx.curve_to(30, -108, 30, -130, near_sh[0] + 8, near_sh[1] + 4)
        ctx.curve_to(near_sh[0] + 2, near_sh[1] - 6, neck[0] + 8, neck[1], neck[0], neck[1] + 2)
        ctx.curve_to(neck[0] - 8, neck[1] + 2, far_sh[0] + 4, far_sh[1] - 6, far_sh[0] - 4, far_sh[1] - 2)
        ctx.close_path()
    fill_shaded(ctx, coat, PROF_COAT, -26, -150, 30, -60)
    # the vest and shirt front, seen on the side he faces
    def vest():
        ctx.move_to(neck[0] + 4, neck[1] + 6)
        ctx.curve_to(16, -138, 22, -116, 24, -90)
        ctx.line_to(10, -84)
        ctx.curve_to(10, -110, 6, -134, neck[0] + 4, neck[1] + 6)
        ctx.close_path()
    fill_shaded(ctx, vest, PROF_VEST, 6, -150, 24, -86, 1.6)
    for by in (-128, -114, -100):
        ctx.arc(15 + (by + 128) * 0.12, by, 1.8, 0, 2 * math.pi)
        ctx.set_source_rgb(*GOLD_DARK)
        ctx.fill()
    ctx.move_to(12, -114)
    ctx.curve_to(16, -106, 22, -108, 24, -114)
    ctx.set_source_rgb(*GOLD)
    ctx.set_line_width(1.3)
    ctx.stroke()
    # lapel, a fold of the coat over the vest's edge
    ctx.move_to(neck[0] + 2, neck[1] + 4)
    ctx.curve_to(6, -136, 8, -112, 10, -86)
    ctx.set_source_rgba(*darker(PROF_COAT, 0.5), 0.9)
    ctx.set_line_width(1.6)
    ctx.stroke()
    # the back's seam, a fold at the waist
    ctx.move_to(-18, -94)
    ctx.curve_to(-12, -92, -6, -92, 0, -96)
    ctx.set_source_rgba(*darker(PROF_COAT, 0.45), 0.8)
    ctx.set_line_width(1.2)
    ctx.stroke()
    # neck, then the collar and bow tie
    capsule_path(ctx, (neck[0] - 1, neck[1] + 4), (head[0] - 6, head[1] + 18), 7, 7)
    ctx.set_source_rgb(*darker(SKIN, 0.12))
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.4)
    ctx.stroke()
    def collar():
        ctx.move_to(neck[0] - 8, neck[1] - 1)
        ctx.line_to(neck[0] + 12, neck[1] - 4)
        ctx.line_to(neck[0] + 10, neck[1] + 4)
        ctx.line_to(neck[0] - 6, neck[1] + 6)
        ctx.close_path()
    fill_shaded(ctx, collar, (0.98, 0.97, 0.94), 0, neck[1] - 4, 0, neck[1] + 6, 1.3)
    bx, byy = neck[0] + 9, neck[1] + 3
    def bow():
        ctx.move_to(bx, byy)
        ctx.line_to(bx - 8, byy - 5)
        ctx.line_to(bx - 7, byy + 5)
        ctx.close_path()
        ctx.move_to(bx, byy)
        ctx.line_to(bx + 7, byy - 4)
        ctx.line_to(bx + 6, byy + 5)
        ctx.close_path()
    fill_shaded(ctx, bow, BLOCK_COLOURS[0], bx - 8, byy - 5, bx + 7, byy + 5, 1.3)
    # near arm over the body; the cane in front of the near leg
    if cane_side == "near":
        cane(ctx, grip, (grip[0] + 6, -1), f)
    arm("near")
    # head, three-quarters: the skull, an ear at the back, the face turned forward
    hx, hy = head
    r = 25
    # the far side's hair tuft peeks out behind the head
    def tuft(cx, cy, sc):
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(sc * 0.75, sc)
        ctx.arc(0, 0, 9, 0, 2 * math.pi)
        ctx.restore()
    fill_shaded(ctx, lambda: tuft(hx + 20, hy - 2, 0.9), darker(HAIR_WHITE, 0.1), hx + 10, hy - 10, hx + 28, hy + 8, 1.4)
    def skull():
        ctx.save()
        ctx.translate(hx, hy)
        ctx.scale(1.0, 1.06)
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.restore()
        # a jaw line and chin forward
        ctx.new_sub_path()
        ctx.save()
        ctx.translate(hx + 9, hy + 14)
        ctx.scale(1.0, 0.8)
        ctx.arc(0, 0, 13, 0, 2 * math.pi)
        ctx.restore()
    skull()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3.2)
    ctx.stroke()
    skull()
    ctx.set_source(rad_grad(hx - 8, hy - 12, 3, hx, hy, r + 8, [(0, lighter(SKIN, 0.35)), (0.65, SKIN), (1, darker(SKIN, 0.2))]))
    ctx.fill()
    # the bald dome's shine
    ctx.save()
    ctx.translate(hx - 6, hy - 18)
    ctx.rotate(-0.4)
    ctx.scale(1.7, 0.7)
    ctx.arc(0, 0, 5, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    # white hair round the back of the head and the ear
    def hair_back():
        ctx.move_to(hx - 20, hy - 12)
        ctx.curve_to(hx - 32, hy - 6, hx - 30, hy + 12, hx - 18, hy + 16)
        ctx.curve_to(hx - 20, hy + 8, hx - 14, hy - 2, hx - 20, hy - 12)
        ctx.close_path()
    fill_shaded(ctx, hair_back, HAIR_WHITE, hx - 30, hy - 12, hx - 14, hy + 16, 1.5)
    def ear():
        ctx.save()
        ctx.translate(hx - 10, hy + 2)
        ctx.scale(0.7, 1.0)
        ctx.arc(0, 0, 6.5, 0, 2 * math.pi)
        ctx.restore()
    fill_shaded(ctx, ear, darker(SKIN, 0.05), hx - 15, hy - 4, hx - 5, hy + 8, 1.3)
    ctx.arc(hx - 10, hy + 2, 2.5, -1.2, 1.2)
    ctx.set_source_rgba(*darker(SKIN, 0.45), 0.8)
    ctx.set_line_width(1)
    ctx.stroke()
    # face features on the forward part of the head
    fx = hx + 10
    # brows, bushy and white
    for ex, sq in ((fx - 6, 0.75), (fx + 11, 0.55)):
        ctx.save()
        ctx.translate(ex, hy - 11 - (2 if mouth == "open" else 0))
        ctx.scale(sq, 1)
        ctx.move_to(-8, 3)
        ctx.curve_to(-4, -3, 3, -5, 8, -3)
        ctx.restore()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(4.4)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*HAIR_WHITE)
        ctx.set_line_width(2.8)
        ctx.stroke()
    # eyes behind round spectacles, the far one foreshortened
    look = pose.get("look", (1, -0.2))
    for ex, sq in ((fx - 6, 0.8), (fx + 11, 0.55)):
        eye(ctx, ex, hy - 1, 2.8, look, sq)
        ctx.save()
        ctx.translate(ex, hy - 1)
        ctx.scale(sq, 1)
        ctx.arc(0, 0, 8, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(0.8, 0.9, 1.0, 0.22)
        ctx.fill_preserve()
        ctx.set_source_rgb(*GOLD_DARK)
        ctx.set_line_width(1.8)
        ctx.stroke()
    ctx.move_to(fx - 6 + 6.4, hy - 2)
    ctx.line_to(fx + 11 - 4.4, hy - 2)
    ctx.move_to(fx - 6 - 6.4, hy - 2)
    ctx.line_to(hx - 12, hy - 1)  # the temple arm to the ear
    ctx.set_source_rgb(*GOLD_DARK)
    ctx.set_line_width(1.6)
    ctx.stroke()
    # nose, breaking the outline of the face on the side he looks to
    def nose():
        ctx.move_to(fx + 16, hy - 1)
        ctx.curve_to(fx + 24, hy + 6, fx + 24, hy + 11, fx + 16, hy + 11)
        ctx.curve_to(fx + 13, hy + 10, fx + 12, hy + 6, fx + 14, hy + 2)
        ctx.close_path()
    fill_shaded(ctx, nose, darker(SKIN, 0.03), fx + 12, hy - 1, fx + 24, hy + 11, 1.4)
    # moustache, mouth
    if mouth == "open":
        ctx.save()
        ctx.translate(fx + 7, hy + 19)
        ctx.scale(1.0, 0.75)
        ctx.arc(0, 0, 4.5, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgb(0.42, 0.12, 0.12)
        ctx.fill()
    else:
        ctx.move_to(fx + 2, hy + 18)
        ctx.curve_to(fx + 6, hy + 22, fx + 11, hy + 21, fx + 14, hy + 17)
        ctx.set_source_rgb(*darker(SKIN, 0.6))
        ctx.set_line_width(1.4)
        ctx.stroke()
    def tache():
        ctx.move_to(fx + 14, hy + 11)
        ctx.curve_to(fx + 22, hy + 12, fx + 26, hy + 18, fx + 24, hy + 22)
        ctx.curve_to(fx + 18, hy + 17, fx + 12, hy + 16, fx + 8, hy + 16)
        ctx.curve_to(fx, hy + 16, fx - 6, hy + 20, fx - 12, hy + 20)
        ctx.curve_to(fx - 10, hy + 12, fx - 2, hy + 9, fx + 4, hy + 11)
        ctx.close_path()
    fill_shaded(ctx, tache, HAIR_WHITE, fx - 12, hy + 9, fx + 26, hy + 22, 1.4)
    ctx.arc(fx - 8, hy + 9, 4, 0, 2 * math.pi)
    ctx.set_source_rgba(0.95, 0.5, 0.5, 0.3)
    ctx.fill()
    ctx.restore()


# ----------------------------------------------------------------------------- the Assistant
LAB_COAT = (0.95, 0.96, 0.98)
ASSIST_TROUSERS = (0.22, 0.30, 0.48)
ASSIST_SHOES = (0.32, 0.20, 0.16)
HAIR_DARK = (0.30, 0.19, 0.14)
SKIN_ASSIST = (1.0, 0.86, 0.75)


def assistant(ctx, x, y, s, facing, pose):
    """The Assistant in a lab coat, about 180 units tall, turned three-quarters towards 'facing'.
    Her far arm holds the clipboard against her; pose['near_arm'] = (elbow, wrist, hand, angle)
    relative to the figure gives her gesture, pose['look'] her eyes, pose['brow'] her mood."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s * facing, s)
    f = 1
    far_sh, near_sh = (-12, -136), (14, -134)
    neck = (2, -144)
    head = (6, -166)
    far_hip, near_hip = (-6, -86), (8, -86)
    far_knee, near_knee = (-8, -46), (12, -46)
    far_ank, near_ank = (-12, -8), (16, -8)
    if pose.get("step"):
        near_knee, near_ank = (16, -46), (24, -8)
    shadow_under(ctx, far_ank[0] + 3, 0, 16, 0.3)
    shadow_under(ctx, near_ank[0] + 4, 0, 17, 0.3)
    limb(ctx, [far_hip, far_knee, far_ank], [7.5, 6.5, 5], ASSIST_TROUSERS, far=True)
    shoe(ctx, far_ank, f, 21, 7, ASSIST_SHOES, far=True)
    limb(ctx, [near_hip, near_knee, near_ank], [8, 6.8, 5.2], ASSIST_TROUSERS)
    shoe(ctx, near_ank, f, 22, 7.5, ASSIST_SHOES)
    # far arm, bent, its hand holding the clipboard's far edge
    board = pose.get("board", (4, -118))
    limb(ctx, [far_sh, (-16, -106), (board[0] - 4, board[1] + 8)], [7, 6, 5], LAB_COAT, far=True)
    # the coat: narrow shoulders, flaring to the knee, open at the front
    def coat():
        ctx.move_to(far_sh[0] - 3, far_sh[1] - 2)
        ctx.curve_to(-22, -116, -22, -86, -22, -48)
        ctx.line_to(8, -50)
        ctx.line_to(26, -48)
        ctx.curve_to(24, -86, 24, -116, near_sh[0] + 6, near_sh[1] + 2)
        ctx.curve_to(near_sh[0], near_sh[1] - 5, neck[0] + 6, neck[1], neck[0], neck[1] + 2)
        ctx.curve_to(neck[0] - 6, neck[1] + 2, far_sh[0] + 3, far_sh[1] - 5, far_sh[0] - 3, far_sh[1] - 2)
        ctx.close_path()
    fill_shaded(ctx, coat, LAB_COAT, -22, -140, 26, -50)
    # the shirt in the coat's opening, the coat's front edge and a pocket
    def shirt():
        ctx.move_to(neck[0] + 2, neck[1] + 4)
        ctx.line_to(neck[0] + 12, neck[1] + 4)
        ctx.line_to(neck[0] + 9, neck[1] + 20)
        ctx.close_path()
    fill_shaded(ctx, shirt, BLOCK_COLOURS[6], neck[0], neck[1], neck[0] + 12, neck[1] + 20, 1.2)
    ctx.move_to(neck[0] + 9, neck[1] + 20)
    ctx.curve_to(12, -110, 12, -80, 12, -50)
    ctx.set_source_rgba(*INK, 0.55)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ctx.rectangle(15, -92, 8, 8)
    ctx.stroke()
    # the clipboard, held flat against her front by the far hand
    bx, byy = board
    ctx.save()
    ctx.translate(bx, byy)
    ctx.rotate(0.12)
    def clip_board():
        ctx.rectangle(-11, -16, 22, 30)
    fill_shaded(ctx, clip_board, (0.62, 0.44, 0.26), -11, -16, 11, 14, 1.6)
    ctx.rectangle(-8, -12, 16, 23)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    ctx.set_source_rgba(*INK, 0.5)
    ctx.set_line_width(0.8)
    for ly in range(-8, 10, 4):
        ctx.move_to(-6, ly)
        ctx.line_to(6, ly)
    ctx.stroke()
    ctx.rectangle(-5, -19, 10, 5)
    ctx.set_source_rgb(0.7, 0.72, 0.78)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.restore()
    hand(ctx, (bx - 8, byy + 4), 0.2, 5.2, SKIN_ASSIST, "fist", True)
    # neck and head
    capsule_path(ctx, (neck[0], neck[1] + 3), (head[0] - 3, head[1] + 14), 5.5, 5.5)
    ctx.set_source_rgb(*darker(SKIN_ASSIST, 0.12))
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.3)
    ctx.stroke()
    hx, hy = head
    r = 20
    # the ponytail behind, swinging
    def tail():
        ctx.move_to(hx - 14, hy - 10)
        ctx.curve_to(hx - 34, hy - 14, hx - 38, hy + 10, hx - 30, hy + 26)
        ctx.curve_to(hx - 28, hy + 12, hx - 24, hy + 2, hx - 12, hy - 2)
        ctx.close_path()
    fill_shaded(ctx, tail, HAIR_DARK, hx - 38, hy - 14, hx - 12, hy + 26, 1.5)
    def skull():
        ctx.save()
        ctx.translate(hx, hy)
        ctx.scale(0.95, 1.05)
        ctx.arc(0, 0, r, 0, 2 * math.pi)
        ctx.restore()
        ctx.new_sub_path()
        ctx.save()
        ctx.translate(hx + 7, hy + 10)
        ctx.scale(1.0, 0.85)
        ctx.arc(0, 0, 10, 0, 2 * math.pi)
        ctx.restore()
    skull()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(3)
    ctx.stroke()
    skull()
    ctx.set_source(rad_grad(hx - 6, hy - 8, 2, hx, hy, r + 6, [(0, lighter(SKIN_ASSIST, 0.35)), (0.7, SKIN_ASSIST),
                                                           (1, darker(SKIN_ASSIST, 0.15))]))
    ctx.fill()
    # hair: a cap over the skull, parted, a fringe sweeping forward
    def hair():
        ctx.move_to(hx - 19, hy + 6)
        ctx.curve_to(hx - 24, hy - 20, hx + 2, hy - 30, hx + 18, hy - 12)
        ctx.curve_to(hx + 12, hy - 14, hx + 6, hy - 10, hx + 2, hy - 6)
        ctx.curve_to(hx - 2, hy - 10, hx - 6, hy - 12, hx - 8, hy - 10)
        ctx.curve_to(hx - 10, hy - 2, hx - 12, hy + 2, hx - 19, hy + 6)
        ctx.close_path()
    fill_shaded(ctx, hair, HAIR_DARK, hx - 20, hy - 26, hx + 18, hy + 6, 1.5)
    def ear():
        ctx.save()
        ctx.translate(hx - 7, hy + 2)
        ctx.scale(0.7, 1.0)
        ctx.arc(0, 0, 4.5, 0, 2 * math.pi)
        ctx.restore()
    fill_shaded(ctx, ear, SKIN_ASSIST, hx - 11, hy - 3, hx - 3, hy + 7, 1.2)
    fx = hx + 4
    look = pose.get("look", (1, -0.3))
    eye(ctx, fx - 3, hy + 1, 3.2, look, 0.85)
    eye(ctx, fx + 8, hy + 1, 3.0, look, 0.6)
    brow = pose.get("brow", "worried")
    for ex, sq in ((fx - 3, 0.85), (fx + 8, 0.6)):
        ctx.save()
        ctx.translate(ex, hy - 5)
        ctx.scale(sq, 1)
        if brow == "worried":  # raised towards the middle of the face
            ctx.move_to(-5, 0 if ex < fx else -3)
            ctx.line_to(5, -3 if ex < fx else 0)
        else:
            ctx.move_to(-5, -1)
            ctx.curve_to(-2, -3, 2, -3, 5, -1)
        ctx.restore()
        ctx.set_source_rgb(*HAIR_DARK)
        ctx.set_line_width(1.6)
        ctx.stroke()
    # a small nose on the profile side and a mouth, pursed with worry
    ctx.move_to(fx + 11, hy + 2)
    ctx.curve_to(fx + 15, hy + 7, fx + 15, hy + 9, fx + 11, hy + 9)
    ctx.set_source_rgb(*darker(SKIN_ASSIST, 0.5))
    ctx.set_line_width(1.3)
    ctx.stroke()
    ctx.move_to(fx + 2, hy + 14)
    if brow == "worried":
        ctx.curve_to(fx + 5, hy + 12, fx + 8, hy + 12, fx + 10, hy + 14)
    else:
        ctx.curve_to(fx + 5, hy + 16, fx + 8, hy + 16, fx + 10, hy + 13)
    ctx.stroke()
    ctx.arc(fx - 5, hy + 9, 3.2, 0, 2 * math.pi)
    ctx.set_source_rgba(0.95, 0.5, 0.5, 0.3)
    ctx.fill()
    # the near arm's gesture, in front of the body
    el, wr, kind, ang = pose["near_arm"]
    limb(ctx, [near_sh, el, wr], [7.2, 6, 5], LAB_COAT)
    dx, dy = wr[0] - el[0], wr[1] - el[1]
    hand(ctx, wr, math.atan2(dy, dx) + ang, 5.6, SKIN_ASSIST, kind)
    ctx.restore()


# ----------------------------------------------------------------------------- the climber
C_SKIN = (1.0, 0.84, 0.70)
C_HAT = (0.93, 0.36, 0.16)
C_JACKET = (0.20, 0.62, 0.88)
C_TROUSERS = (0.36, 0.30, 0.52)
C_BOOTS = (0.42, 0.24, 0.14)
C_SCARF = (0.98, 0.82, 0.22)


def climber(ctx, x, y, s, facing, pose):
    """The climber as the story draws it: a child of about three heads (70 units) in the sprite's
    knitted hat, scarf, jacket, mittens and boots, posed per scene. pose holds the joints that
    change: 'near_leg' and 'far_leg' as (hip, knee, ankle), 'near_arm' and 'far_arm' as
    (elbow, wrist, hand, angle), 'head' (the head's centre), 'look' and 'turn' (how far the face
    turns to the viewer: 0 profile-ish three-quarters, 1 full face), 'seat' for a shadow line."""
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s * facing, s)
    f = 1
    far_sh, near_sh = (-5, -42), (7, -41)
    neck = (1, -45)
    head = pose.get("head", (2, -58))
    far_leg = pose.get("far_leg", ((-3, -24), (-4, -13), (-5, -4)))
    near_leg = pose.get("near_leg", ((4, -24), (6, -13), (6, -4)))
    for sx_, sy_, sw in pose.get("shadows", [(far_leg[2][0] + 2, 0, 8), (near_leg[2][0] + 2, 0, 9)]):
        shadow_under(ctx, sx_, sy_, sw, 0.35)

    def arm(side):
        el, wr, kind, ang = pose[side + "_arm"]
        sh = far_sh if side == "far" else near_sh
        limb(ctx, [sh, el, wr], [3.6, 3.2, 3.0], C_JACKET, far=side == "far", rim=1.3)
        dx, dy = wr[0] - el[0], wr[1] - el[1]
        a = math.atan2(dy, dx) + ang
        # mitten: a round hand with a thumb
        hand(ctx, wr, a, 3.6, C_HAT, kind, side == "far")

    def leg(pts, far):
        limb(ctx, list(pts), [4.0, 3.5, 3.2], C_TROUSERS, far=far, rim=1.3)
        shoe(ctx, pts[2], f, 11, 5.2, C_BOOTS, far=far, toe_down=pose.get("toe_" + ("far" if far else "near"), 0.0))

    leg(far_leg, True)
    arm("far")
    leg(near_leg, False)
    # the jacket: a rounded body, puffed a little, hem over the hips
    hip_y = max(far_leg[0][1], near_leg[0][1]) + 2
    def body():
        ctx.move_to(far_sh[0] - 1, far_sh[1] - 1)
        ctx.curve_to(-10, -36, -10, -28, -8, hip_y)
        ctx.curve_to(-2, hip_y + 2, 6, hip_y + 2, 11, hip_y)
        ctx.curve_to(12, -28, 12, -36, near_sh[0] + 2, near_sh[1])
        ctx.curve_to(near_sh[0], near_sh[1] - 3, neck[0] + 3, neck[1], neck[0], neck[1])
        ctx.curve_to(neck[0] - 3, neck[1], far_sh[0] + 1, far_sh[1] - 3, far_sh[0] - 1, far_sh[1] - 1)
        ctx.close_path()
    fill_shaded(ctx, body, C_JACKET, -10, -44, 12, hip_y, 1.5)
    # zip and hem
    ctx.move_to(5, -40)
    ctx.curve_to(6, -34, 6, -28, 5.5, hip_y + 1)
    ctx.set_source_rgba(*darker(C_JACKET, 0.5), 0.8)
    ctx.set_line_width(0.8)
    ctx.stroke()
    ctx.move_to(-8, hip_y - 2.5)
    ctx.curve_to(-2, hip_y - 0.5, 6, hip_y - 0.5, 11, hip_y - 2.5)
    ctx.stroke()
    # the scarf round the neck, its end flying out behind
    tail_dir = pose.get("scarf", (-1, 0.3))
    def scarf_tail():
        ctx.move_to(-2, -43)
        ctx.curve_to(-6 + tail_dir[0] * 4, -42 + tail_dir[1] * 4, -8 + tail_dir[0] * 10, -40 + tail_dir[1] * 10,
                     -4 + tail_dir[0] * 14, -38 + tail_dir[1] * 14)
        ctx.line_to(-2 + tail_dir[0] * 13, -35 + tail_dir[1] * 13)
        ctx.curve_to(-4 + tail_dir[0] * 8, -37 + tail_dir[1] * 8, -2, -40, 1, -41)
        ctx.close_path()
    fill_shaded(ctx, scarf_tail, C_SCARF, -12, -46, 0, -34, 1.2, far=True)
    def scarf():
        ctx.save()
        ctx.translate(1.5, -44)
        ctx.scale(1.0, 0.42)
        ctx.arc(0, 0, 8, 0, 2 * math.pi)
        ctx.restore()
    fill_shaded(ctx, scarf, C_SCARF, -6, -48, 9, -40, 1.3)
    arm("near")
    # the head, three-quarters: cheek and chin forward, an ear behind, the hat pulled down
    hx, hy = head
    r = 12.5
    turn = pose.get("turn", 0.5)
    fx = hx + 3.5 * (1 - turn) + 1.0
    def skull():
        ctx.arc(hx, hy, r, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.save()
        ctx.translate(fx + 1.5, hy + 4.5)
        ctx.scale(1.0, 0.78)
        ctx.arc(0, 0, 8.2, 0, 2 * math.pi)
        ctx.restore()
    skull()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.8)
    ctx.stroke()
    skull()
    ctx.set_source(rad_grad(hx - 4, hy - 2, 1, hx, hy + 2, r + 4, [(0, lighter(C_SKIN, 0.35)), (0.7, C_SKIN),
                                                                 (1, darker(C_SKIN, 0.15))]))
    ctx.fill()
    look = pose.get("look", (1, 0))
    mood = pose.get("mood", "happy")
    e1 = (fx - 4.6 * (0.6 + turn * 0.4), hy + 2)
    e2 = (fx + 4.6 * (0.6 + turn * 0.4), hy + 2)
    for (ex, ey), sq, rr in ((e1, 0.9, 2.0), (e2, 0.55 + 0.35 * turn, 1.9)):
        if mood == "joy":  # eyes closed in a smile
            ctx.save()
            ctx.translate(ex, ey)
            ctx.scale(sq, 1)
            ctx.arc(0, 0.6, 1.8, math.pi + 0.2, 2 * math.pi - 0.2)
            ctx.restore()
            ctx.set_source_rgb(*INK)
            ctx.set_line_width(1.1)
            ctx.stroke()
        else:
            ctx.save()
            ctx.translate(ex, ey)
            ctx.scale(sq, 1.15)
            ctx.arc(0, 0, rr * 0.8, 0, 2 * math.pi)
            ctx.restore()
            ctx.set_source_rgb(*INK)
            ctx.fill()
            ctx.arc(ex - 0.4 + look[0] * 0.3, ey - 0.7 + look[1] * 0.3, 0.55, 0, 2 * math.pi)
            ctx.set_source_rgb(1, 1, 1)
            ctx.fill()
    for cx_, sq in ((e1[0] - 1.5, 1.0), (e2[0] + 1.5, 0.6)):
        ctx.save()
        ctx.translate(cx_, hy + 6)
        ctx.scale(sq, 0.8)
        ctx.arc(0, 0, 2.1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source_rgba(0.95, 0.45, 0.45, 0.5)
        ctx.fill()
    mx = (e1[0] + e2[0]) / 2 + 0.5
    if mood in ("happy", "joy"):
        ctx.arc(mx, hy + 6.2, 2.2 if mood == "joy" else 1.6, 0.25, math.pi - 0.25)
        if mood == "joy":
            ctx.close_path()
            ctx.set_source_rgb(0.55, 0.16, 0.16)
            ctx.fill_preserve()
        ctx.set_source_rgb(*darker(C_SKIN, 0.6))
        ctx.set_line_width(0.9)
        ctx.stroke()
    else:  # an 'o' of wonder
        ctx.arc(mx, hy + 7.5, 1.3, 0, 2 * math.pi)
        ctx.set_source_rgb(0.5, 0.15, 0.15)
        ctx.fill()
    # the knitted hat, pulled over the ears, with its turn-up and bobble leaning back
    def hat():
        ctx.move_to(hx - r - 1, hy - 1)
        ctx.curve_to(hx - r - 2, hy - r - 9, hx + r + 2, hy - r - 9, hx + r + 1, hy - 2)
        ctx.close_path()
    fill_shaded(ctx, hat, C_HAT, hx - r, hy - r - 8, hx + r, hy, 1.3)
    ctx.set_source_rgba(*darker(C_HAT, 0.35), 0.6)
    ctx.set_line_width(0.7)
    for k in range(-3, 4):
        ctx.move_to(hx + k * 3.2, hy - 3)
        ctx.curve_to(hx + k * 3.0, hy - 8, hx + k * 2.4, hy - 13, hx + k * 1.6, hy - r - 4)
    ctx.stroke()
    def band():
        ctx.save()
        ctx.translate(hx, hy - 2)
        ctx.scale(1.0, 0.26)
        ctx.arc(0, 0, r + 1.8, 0, 2 * math.pi)
        ctx.restore()
    fill_shaded(ctx, band, lighter(C_HAT, 0.1), hx - r, hy - 6, hx + r, hy + 2, 1.2)
    def bobble():
        ctx.arc(hx - 3, hy - r - 8, 3.6, 0, 2 * math.pi)
    fill_shaded(ctx, bobble, (0.96, 0.96, 0.98), hx - 6, hy - r - 11, hx, hy - r - 5, 1.2)
    ctx.restore()
