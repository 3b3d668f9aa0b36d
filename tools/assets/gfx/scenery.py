"""Scenery pictures: the city and stratosphere backdrops, the planets, the
game-over picture, clouds, balloons, aircraft, satellites and meteorites."""
import math
import os
import random
import sys
import cairo
import numpy as np
from PIL import Image, ImageFilter
import common
from common import (BLOCK_COLOURS, INK, GOLD, GOLD_DARK, CREAM, mix, lighter, darker, surface,
                    to_image, save_png, rounded_rect, star_path, lin_grad, rad_grad)
import sheet


# ---------------------------------------------------------------- city
def building(ctx, rnd, x, base, w, h, col, lit, windows=True, roof=None):
    ctx.rectangle(x, base - h, w, h)
    ctx.set_source(lin_grad(x, 0, x + w, 0, [(0, lighter(col, 0.18)), (0.35, col), (1, darker(col, 0.22))]))
    ctx.fill()
    # lit left edge
    ctx.rectangle(x, base - h, 2, h)
    ctx.set_source_rgba(1, 0.95, 0.85, 0.35)
    ctx.fill()
    if roof == "spire":
        ctx.move_to(x + w / 2 - 3, base - h)
        ctx.line_to(x + w / 2, base - h - 40)
        ctx.line_to(x + w / 2 + 3, base - h)
        ctx.set_source_rgb(*col)
        ctx.fill()
    elif roof == "step":
        ctx.rectangle(x + w * 0.2, base - h - 14, w * 0.6, 14)
        ctx.set_source_rgb(*darker(col, 0.05))
        ctx.fill()
    elif roof == "tank":
        ctx.rectangle(x + w * 0.6, base - h - 12, 12, 12)
        ctx.set_source_rgb(*darker(col, 0.1))
        ctx.fill()
    if windows:
        for wy in np.arange(base - h + 8, base - 10, 11):
            for wx in np.arange(x + 5, x + w - 7, 9):
                on = rnd.random() < lit
                c = (1.0, 0.86, 0.48) if on else darker(col, 0.25)
                ctx.rectangle(wx, wy, 5, 6)
                ctx.set_source_rgba(*c, 0.9 if on else 0.6)
                ctx.fill()


def city(out_dir, w=1366, h=440):
    s, ctx = surface(w, h)
    draw_city(ctx, w, h)
    img = to_image(s)
    save_png(img, os.path.join(out_dir, "city.png"))
    return img


def draw_city(ctx, w, h):
    rnd = random.Random(1366)
    base = h
    # far hills with the observatory
    ctx.move_to(0, base - 150)
    ctx.curve_to(140, base - 230, 260, base - 220, 360, base - 160)
    ctx.curve_to(520, base - 120, 700, base - 190, 900, base - 150)
    ctx.curve_to(1100, base - 110, 1250, base - 170, w, base - 140)
    ctx.line_to(w, base)
    ctx.line_to(0, base)
    ctx.close_path()
    ctx.set_source(lin_grad(0, base - 230, 0, base - 60, [(0, (0.72, 0.80, 0.90)), (1, (0.82, 0.87, 0.93))]))
    ctx.fill()
    # observatory dome on the hill
    ox, oy = 200, base - 218
    ctx.rectangle(ox - 22, oy, 44, 22)
    ctx.set_source_rgb(0.62, 0.70, 0.82)
    ctx.fill()
    ctx.arc(ox, oy, 22, math.pi, 2 * math.pi)
    ctx.set_source(lin_grad(ox - 22, 0, ox + 22, 0, [(0, (0.86, 0.90, 0.96)), (1, (0.58, 0.66, 0.80))]))
    ctx.fill()
    ctx.rectangle(ox - 3, oy - 22, 6, 18)
    ctx.set_source_rgb(0.45, 0.52, 0.66)
    ctx.fill()
    layers = [
        ((0.66, 0.74, 0.86), 120, 260, 0.05, 30, 60),
        ((0.48, 0.56, 0.72), 80, 200, 0.18, 36, 70),
        ((0.30, 0.36, 0.52), 50, 150, 0.35, 44, 84),
    ]
    for li, (col, hmin, hmax, lit, wmin, wmax) in enumerate(layers):
        x = -rnd.randint(0, 40)
        while x < w:
            bw = rnd.randint(wmin, wmax)
            bh = rnd.randint(hmin, hmax)
            # keep the middle (behind the play field) a little lower
            if 480 < x < 880:
                bh = int(bh * 0.75)
            roof = rnd.choice([None, None, "step", "tank", "spire"])
            building(ctx, rnd, x, base - li * 4, bw, bh, col, lit, windows=li > 0, roof=roof)
            x += bw + rnd.randint(-6, 10)
    # harbour front: quay, water and a crane at the right
    ctx.rectangle(0, base - 16, w, 16)
    ctx.set_source(lin_grad(0, base - 16, 0, base, [(0, (0.34, 0.36, 0.42)), (1, (0.18, 0.19, 0.24))]))
    ctx.fill()
    for cx in (1180, 1260):
        ctx.set_source_rgb(0.86, 0.38, 0.18)
        ctx.rectangle(cx, base - 170, 8, 154)
        ctx.fill()
        ctx.rectangle(cx - 50, base - 170, 120, 7)
        ctx.fill()
        ctx.move_to(cx + 4, base - 200)
        ctx.line_to(cx - 50, base - 165)
        ctx.move_to(cx + 4, base - 200)
        ctx.line_to(cx + 70, base - 165)
        ctx.set_line_width(1.5)
        ctx.stroke()
    # street lamps along the quay
    for lx in range(30, w, 90):
        ctx.rectangle(lx, base - 34, 2, 20)
        ctx.set_source_rgb(0.15, 0.16, 0.2)
        ctx.fill()
        ctx.arc(lx + 1, base - 35, 3, 0, 2 * math.pi)
        ctx.set_source_rgb(1.0, 0.9, 0.6)
        ctx.fill()


# ---------------------------------------------------------------- stratosphere
def stratosphere(out_dir, w=1366, h=560):
    rng = np.random.RandomState(3264)
    y, x = np.mgrid[0:h, 0:w].astype(np.float64)
    out = np.zeros((h, w, 4))
    # faint glow of the upper air, strongest at the bottom edge
    glow = np.clip(1 - (h - y) / (h * 0.55), 0, 1) ** 2.2
    out[..., 0] += 0.25 * glow
    out[..., 1] += 0.55 * glow
    out[..., 2] += 0.95 * glow
    a = 0.55 * glow
    # curtains of aurora
    phase = rng.uniform(0, 2 * np.pi, 4)
    curtain = np.zeros((h, w))
    for k in range(4):
        wave = np.sin(x / (90 + 30 * k) + phase[k]) * 0.5 + 0.5
        band = np.exp(-((y - (h * 0.55 + 40 * np.sin(x / 260 + phase[k]))) / (h * 0.18)) ** 2)
        curtain += wave ** 3 * band * 0.35
    rays = 0.6 + 0.4 * np.sin(x / 7.0 + np.sin(x / 53.0) * 3)
    curtain *= rays
    curtain = np.clip(curtain, 0, 1)
    col = np.array([0.35, 1.0, 0.7])
    for i in range(3):
        out[..., i] = out[..., i] * (a / np.maximum(a + curtain, 1e-6)) + col[i] * (curtain / np.maximum(a + curtain, 1e-6))
    alpha = np.clip(a + curtain * 0.8, 0, 1)
    # thin silvery high clouds near the bottom
    streak = np.zeros((h, w))
    for k in range(7):
        yy = h - 40 - rng.uniform(0, 160)
        amp = rng.uniform(0.15, 0.35)
        streak += amp * np.exp(-((y - yy - 12 * np.sin(x / rng.uniform(80, 200) + k)) / rng.uniform(3, 8)) ** 2) \
            * (0.5 + 0.5 * np.sin(x / rng.uniform(60, 150) + rng.uniform(0, 6)))
    streak = np.clip(streak, 0, 1)
    for i in range(3):
        out[..., i] = out[..., i] * (1 - streak) + 0.9 * streak
    alpha = np.clip(alpha + streak * 0.7, 0, 1)
    # the lowest rows fade out so the picture sits on the sky below without an edge
    alpha *= np.clip((h - 1 - y) / 90.0, 0, 1) ** 1.5
    rgba = np.dstack([np.clip(out[..., :3], 0, 1), alpha])
    img = Image.fromarray(np.round(rgba * 255).astype(np.uint8), "RGBA")
    save_png(img, os.path.join(out_dir, "stratosphere.png"))


# ---------------------------------------------------------------- planets
def value_noise(shape, scale, rng, octaves=4):
    h, w = shape
    total = np.zeros(shape)
    amp = 1.0
    for o in range(octaves):
        gh, gw = int(h / scale) + 2, int(w / scale) + 2
        grid = rng.rand(gh, gw)
        small = Image.fromarray((grid * 255).astype(np.uint8), "L")
        big = np.asarray(small.resize((int(gw * scale), int(gh * scale)), Image.BICUBIC), dtype=np.float64)[:h, :w] / 255
        total += big * amp
        amp *= 0.5
        scale /= 2
        if scale < 2:
            break
    return total / total.max()


def sphere(size, tex_fn, atmosphere, seed):
    """A lit sphere: texture from tex_fn(u, v), light from the upper left."""
    rng = np.random.RandomState(seed)
    ss = 2
    n = size * ss
    y, x = (np.mgrid[0:n, 0:n] + 0.5) / n * 2 - 1
    r2 = x * x + y * y
    inside = r2 <= 0.92 ** 2
    R = 0.92
    z = np.sqrt(np.clip(R * R - r2, 0, None)) / R
    nx, ny = x / R, y / R
    lon = np.arctan2(nx, z)
    lat = np.arcsin(np.clip(ny, -1, 1))
    col = tex_fn(lon, lat, rng)
    L = np.array([-0.55, -0.6, 0.58])
    L = L / np.linalg.norm(L)
    lam = np.clip(nx * L[0] + ny * L[1] + z * L[2], 0, 1)
    light = 0.12 + 0.95 * lam ** 0.8
    rgb = col * light[..., None]
    # thin atmosphere rim
    rim = np.clip((np.sqrt(r2) - 0.80) / 0.12, 0, 1) ** 2 * inside
    rgb = rgb * (1 - rim[..., None] * 0.5) + np.array(atmosphere) * rim[..., None] * 0.5 * (0.3 + lam[..., None])
    halo = np.clip(1 - (np.sqrt(r2) - R) / 0.07, 0, 1) * (~inside)
    alpha = np.where(inside, 1.0, halo * 0.6 * np.clip(0.2 + 0.8 * np.clip(-(x + y) * 0.7 + 0.3, 0, 1), 0, 1))
    rgb = np.where(inside[..., None], rgb, np.array(atmosphere))
    rgba = np.dstack([np.clip(rgb, 0, 1), alpha])
    img = Image.fromarray(np.round(rgba * 255).astype(np.uint8), "RGBA")
    return img.resize((size, size), Image.LANCZOS)


def mars_tex(lon, lat, rng):
    n = value_noise(lon.shape, 60, rng, 5)
    m = value_noise(lon.shape, 20, rng, 3)
    base = np.array([0.80, 0.38, 0.20])
    dark = np.array([0.45, 0.20, 0.12])
    t = np.clip((n - 0.45) * 2.5, 0, 1)
    col = base * (1 - t[..., None]) + dark * t[..., None]
    col *= (0.85 + 0.3 * m)[..., None]
    cap = np.clip((np.abs(lat) - 1.25) / 0.1, 0, 1)
    col = col * (1 - cap[..., None]) + np.array([0.95, 0.93, 0.92]) * cap[..., None]
    return col


def jupiter_tex(lon, lat, rng):
    n = value_noise(lon.shape, 40, rng, 4)
    v = np.sin(lat * 1.0) + 0.06 * (n - 0.5) + 0.015 * np.sin(lon * 9 + lat * 30)
    bands = [(0.95, 0.90, 0.80), (0.80, 0.60, 0.42), (0.96, 0.92, 0.84), (0.70, 0.48, 0.32),
             (0.92, 0.84, 0.70), (0.78, 0.56, 0.40), (0.94, 0.88, 0.78)]
    idx = (v + 1) / 2 * (len(bands) - 1)
    i0 = np.clip(np.floor(idx).astype(int), 0, len(bands) - 2)
    f = idx - i0
    f = f * f * (3 - 2 * f)
    b = np.array(bands)
    col = b[i0] * (1 - f[..., None]) + b[i0 + 1] * f[..., None]
    # the great storm
    d = ((lon + 0.35) / 0.30) ** 2 + ((lat - 0.38) / 0.11) ** 2
    spot = np.clip(1 - d, 0, 1) ** 0.7
    col = col * (1 - spot[..., None] * 0.8) + np.array([0.78, 0.36, 0.24]) * spot[..., None] * 0.8
    return col * (0.9 + 0.15 * n)[..., None]


def planets(out_dir):
    sphere(300, mars_tex, (1.0, 0.6, 0.45), 4992).save(os.path.join(out_dir, "mars.png"), optimize=True)
    sphere(540, jupiter_tex, (1.0, 0.9, 0.75), 6144).save(os.path.join(out_dir, "jupiter.png"), optimize=True)


# ---------------------------------------------------------------- clouds
def cloud(seed, w, h):
    rnd = random.Random(seed)
    ss = 1
    s, ctx = surface(w, h)
    puffs = []
    n = rnd.randint(7, 12)
    for i in range(n):
        t = (i + 0.5) / n
        cx = w * (0.12 + 0.76 * t) + rnd.uniform(-10, 10)
        hump = math.sin(t * math.pi)
        r = h * (0.16 + 0.2 * hump * rnd.uniform(0.8, 1.2))
        cy = h * 0.72 - r * 0.6 - hump * h * 0.1 + rnd.uniform(-6, 6)
        puffs.append((cx, cy, r))
    # shadow layer then lit layer, light from the upper left
    for cx, cy, r in puffs:
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.new_sub_path()
    ctx.rectangle(w * 0.12, h * 0.55, w * 0.76, h * 0.2)
    ctx.set_source_rgb(0.70, 0.76, 0.86)
    ctx.fill()
    for cx, cy, r in puffs:
        ctx.arc(cx - r * 0.18, cy - r * 0.2, r * 0.82, 0, 2 * math.pi)
        ctx.set_source(rad_grad(cx - r * 0.5, cy - r * 0.6, 0, cx - r * 0.18, cy - r * 0.2, r * 0.82,
                                [(0, (1, 1, 1)), (0.7, (0.96, 0.97, 1.0)), (1, (0.86, 0.9, 0.96))]))
        ctx.fill()
    img = to_image(s).filter(ImageFilter.GaussianBlur(3.2))
    return img


def clouds(out_dir):
    # drawn up to four times larger high in the sky, so they are made generously
    sizes = [(480, 210), (420, 180), (540, 225), (360, 165), (450, 195), (510, 240), (390, 150)]
    for i, (w, h) in enumerate(sizes):
        save_png(cloud(700 + i, w, h), os.path.join(out_dir, "cloud%d.png" % (i + 1)))


# ---------------------------------------------------------------- balloons
def envelope_path(ctx, cx, top, w, h):
    """The balloon's envelope: round top narrowing to the mouth."""
    ctx.move_to(cx, top)
    ctx.curve_to(cx + w * 0.62, top, cx + w * 0.58, top + h * 0.62, cx + w * 0.14, top + h)
    ctx.line_to(cx - w * 0.14, top + h)
    ctx.curve_to(cx - w * 0.58, top + h * 0.62, cx - w * 0.62, top, cx, top)
    ctx.close_path()


BALLOON_STYLES = [
    ("gores", 0, 2), ("bands", 7, 12), ("gores", 4, 12), ("zigzag", 9, 2), ("halves", 6, 1),
    ("stars", 7, 2), ("gores", 10, 12), ("bands", 1, 5), ("zigzag", 3, 8), ("gores", 5, 2),
    ("dots", 0, 12), ("halves", 8, 10), ("bands", 11, 2), ("stars", 0, 12),
]


def balloon(ctx, ox, oy, style, ca, cb, haze=False):
    cx, top, w, h = ox + 125, oy + 10, 220, 236
    if haze:
        envelope_path(ctx, cx, top, w, h)
        ctx.rectangle(cx - 18, oy + 272, 36, 34)
        ctx.set_source_rgb(0.86, 0.91, 0.97)
        ctx.set_line_width(6)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.move_to(cx - 30, top + h)
        ctx.line_to(cx - 18, oy + 272)
        ctx.move_to(cx + 30, top + h)
        ctx.line_to(cx + 18, oy + 272)
        ctx.set_line_width(8)
        ctx.stroke()
        return
    A, B = BLOCK_COLOURS[ca], BLOCK_COLOURS[cb]
    # ropes and basket
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.6)
    for dx, bx in ((-30, -16), (-10, -6), (10, 6), (30, 16)):
        ctx.move_to(cx + dx, top + h - 2)
        ctx.line_to(cx + bx, oy + 276)
    ctx.stroke()
    rounded_rect(ctx, cx - 18, oy + 274, 36, 32, 4)
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(cx - 18, 0, cx + 18, 0, [(0, (0.78, 0.56, 0.32)), (1, (0.46, 0.30, 0.16))]))
    ctx.fill()
    ctx.set_source_rgba(0.3, 0.18, 0.08, 0.7)
    ctx.set_line_width(1)
    for yy in range(oy + 281, oy + 304, 6):
        ctx.move_to(cx - 17, yy)
        ctx.line_to(cx + 17, yy)
    ctx.stroke()
    # envelope
    envelope_path(ctx, cx, top, w, h)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(4)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*A)
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    ctx.set_source_rgb(*B)
    if style == "gores":
        for k in range(-4, 5, 2):
            ctx.move_to(cx, top)
            for sgn in (1,):
                pass
            x0 = k * w / 9
            x1 = (k + 1) * w / 9
            ctx.move_to(cx, top - 10)
            ctx.curve_to(cx + x0 * 1.4, top + h * 0.2, cx + x0 * 1.3, top + h * 0.7, cx + x0 * 0.2, top + h)
            ctx.line_to(cx + x1 * 0.2, top + h)
            ctx.curve_to(cx + x1 * 1.3, top + h * 0.7, cx + x1 * 1.4, top + h * 0.2, cx, top - 10)
            ctx.close_path()
            ctx.fill()
    elif style == "bands":
        for yy in (0.22, 0.48, 0.74):
            ctx.rectangle(cx - w, top + h * yy, 2 * w, h * 0.12)
        ctx.fill()
    elif style == "zigzag":
        ctx.move_to(cx - w, top + h * 0.45)
        for k in range(13):
            ctx.line_to(cx - w * 0.6 + k * w * 0.1, top + h * (0.35 if k % 2 else 0.55))
        ctx.line_to(cx + w, top + h * 0.45)
        ctx.line_to(cx + w, top + h)
        ctx.line_to(cx - w, top + h)
        ctx.close_path()
        ctx.fill()
    elif style == "halves":
        ctx.rectangle(cx, top - 10, w, h + 20)
        ctx.fill()
        ctx.rectangle(cx - w, top + h * 0.78, 2 * w, h)
        ctx.set_source_rgb(*lighter(A, 0.4))
        ctx.fill()
    elif style == "stars":
        for sx, sy in ((-60, 60), (0, 40), (60, 60), (-35, 120), (35, 120), (0, 180)):
            star_path(ctx, cx + sx, top + sy, 22, 9)
            ctx.fill()
    elif style == "dots":
        for sx in range(-100, 101, 40):
            for sy in range(30, 230, 40):
                ctx.arc(cx + sx + (20 if (sy // 40) % 2 else 0), top + sy, 10, 0, 2 * math.pi)
                ctx.fill()
    # seams
    ctx.set_source_rgba(*INK, 0.25)
    ctx.set_line_width(1)
    for k in range(-3, 4):
        ctx.move_to(cx, top)
        ctx.curve_to(cx + k * w * 0.2, top + h * 0.2, cx + k * w * 0.18, top + h * 0.7, cx + k * w * 0.02, top + h)
    ctx.stroke()
    # shading: light from the upper left
    ctx.rectangle(cx - w, top - 20, 2 * w, h + 40)
    ctx.set_source(rad_grad(cx - w * 0.22, top + h * 0.28, 5, cx, top + h * 0.45, w * 0.75,
                            [(0, (1, 1, 1, 0.45)), (0.35, (1, 1, 1, 0.0)), (0.75, (0, 0, 0.1, 0.12)),
                             (1, (0, 0, 0.1, 0.45))]))
    ctx.fill()
    ctx.restore()
    # mouth ring
    rounded_rect(ctx, cx - w * 0.15, top + h - 4, w * 0.3, 8, 3)
    ctx.set_source_rgb(*INK)
    ctx.fill()


def balloons(out_dir):
    s, ctx = surface(1250, 969)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for f in range(15):
        ox, oy = 250 * (f % 5), 323 * (f // 5)
        if f == 0:
            balloon(ctx, ox, oy, None, 0, 0, haze=True)
        else:
            st, a, b = BALLOON_STYLES[f - 1]
            balloon(ctx, ox, oy, st, a, b)
    save_png(to_image(s), os.path.join(out_dir, "baloon.png"))


# ---------------------------------------------------------------- vehicles
def airplane(out_dir):
    w, h = 380, 220
    s, ctx = surface(w, h)
    ctx.translate(w / 2 + 4, h / 2 + 10)
    ctx.scale(0.96, 0.96)
    ctx.rotate(math.atan2(4 / 3, 4))  # its flight path: right and down
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    body = (0.96, 0.97, 1.0)
    stripe = BLOCK_COLOURS[7]

    def outlined(path, fill, lw=2.4):
        common.outlined(ctx, path, fill, lw)
    # far wing
    outlined(lambda: (ctx.move_to(-10, -8), ctx.line_to(-60, -40), ctx.line_to(-40, -40), ctx.line_to(30, -8), ctx.close_path()),
             lin_grad(0, -40, 0, -8, [(0, (0.62, 0.66, 0.74)), (1, (0.78, 0.8, 0.86))]))
    # tail fin
    outlined(lambda: (ctx.move_to(-130, -10), ctx.line_to(-160, -62), ctx.line_to(-140, -62), ctx.line_to(-100, -10), ctx.close_path()),
             lin_grad(-160, 0, -100, 0, [(0, stripe), (1, darker(stripe, 0.3))]))
    # fuselage
    def fus():
        ctx.move_to(-165, -4)
        ctx.curve_to(-120, -18, 60, -18, 120, -16)
        ctx.curve_to(160, -14, 175, 0, 165, 8)
        ctx.curve_to(140, 16, 60, 16, -120, 12)
        ctx.curve_to(-150, 10, -165, 4, -165, -4)
        ctx.close_path()
    outlined(fus, lin_grad(0, -18, 0, 16, [(0, (1, 1, 1)), (0.5, body), (1, (0.66, 0.7, 0.8))]))
    ctx.save()
    fus()
    ctx.clip()
    ctx.rectangle(-170, 2, 360, 4)
    ctx.set_source_rgb(*stripe)
    ctx.fill()
    for wx in range(-110, 120, 11):
        rounded_rect(ctx, wx, -9, 5, 6, 2)
    ctx.set_source_rgb(0.22, 0.32, 0.5)
    ctx.fill()
    ctx.move_to(138, -12)
    ctx.line_to(152, -10)
    ctx.line_to(156, -4)
    ctx.line_to(138, -5)
    ctx.close_path()
    ctx.fill()
    ctx.restore()
    # tailplane and near wing with engine
    outlined(lambda: (ctx.move_to(-140, 2), ctx.line_to(-170, 16), ctx.line_to(-150, 16), ctx.line_to(-115, 4), ctx.close_path()),
             lin_grad(0, 0, 0, 16, [(0, (0.9, 0.92, 0.96)), (1, (0.62, 0.66, 0.74))]))
    outlined(lambda: (ctx.move_to(-20, 6), ctx.line_to(-70, 58), ctx.line_to(-45, 58), ctx.line_to(40, 8), ctx.close_path()),
             lin_grad(0, 6, 0, 58, [(0, (0.94, 0.95, 0.98)), (1, (0.66, 0.7, 0.78))]))
    outlined(lambda: rounded_rect(ctx, -22, 24, 44, 16, 7),
             lin_grad(0, 24, 0, 40, [(0, (0.9, 0.92, 0.96)), (1, (0.5, 0.54, 0.62))]))
    save_png(to_image(s), os.path.join(out_dir, "airplane.png"))


def shuttle(out_dir):
    w, h = 150, 360
    s, ctx = surface(w, h)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    cx = w / 2
    # exhaust flames below
    for bx, ln in ((cx - 38, 90), (cx + 38, 90), (cx, 70)):
        ctx.move_to(bx - 10, 262)
        ctx.curve_to(bx - 14, 262 + ln * 0.5, bx - 4, 262 + ln * 0.9, bx, 262 + ln)
        ctx.curve_to(bx + 4, 262 + ln * 0.9, bx + 14, 262 + ln * 0.5, bx + 10, 262)
        ctx.close_path()
        ctx.set_source(lin_grad(0, 262, 0, 262 + ln, [(0, (1, 1, 0.9)), (0.3, (1.0, 0.82, 0.3)),
                                                       (0.7, (1.0, 0.45, 0.1, 0.8)), (1, (0.9, 0.2, 0.05, 0))]))
        ctx.fill()

    def outlined(path, fill, lw=2.4):
        common.outlined(ctx, path, fill, lw)
    side = lambda c: lin_grad(0, 0, w, 0, [(0, lighter(c, 0.4)), (0.5, c), (1, darker(c, 0.4))])
    # external tank
    outlined(lambda: (ctx.move_to(cx - 20, 250), ctx.line_to(cx - 20, 60), ctx.curve_to(cx - 20, 20, cx + 20, 20, cx + 20, 60),
                      ctx.line_to(cx + 20, 250), ctx.close_path()), side((0.86, 0.46, 0.18)))
    # boosters
    for bx in (cx - 38, cx + 38):
        outlined(lambda bx=bx: (ctx.move_to(bx - 9, 262), ctx.line_to(bx - 9, 80), ctx.curve_to(bx - 9, 50, bx + 9, 50, bx + 9, 80),
                                ctx.line_to(bx + 9, 262), ctx.close_path()), side((0.95, 0.95, 0.96)))
    # orbiter, seen from its belly side
    outlined(lambda: (ctx.move_to(cx, 70), ctx.curve_to(cx + 14, 80, cx + 16, 120, cx + 16, 170), ctx.line_to(cx + 52, 236),
                      ctx.line_to(cx + 52, 252), ctx.line_to(cx - 52, 252), ctx.line_to(cx - 52, 236), ctx.line_to(cx - 16, 170),
                      ctx.curve_to(cx - 16, 120, cx - 14, 80, cx, 70), ctx.close_path()), side((0.96, 0.96, 0.98)))
    ctx.move_to(cx, 72)
    ctx.curve_to(cx + 10, 80, cx + 12, 100, cx + 12, 110)
    ctx.line_to(cx - 12, 110)
    ctx.curve_to(cx - 12, 100, cx - 10, 80, cx, 72)
    ctx.set_source_rgb(0.16, 0.17, 0.22)
    ctx.fill()
    outlined(lambda: (ctx.move_to(cx - 4, 200), ctx.line_to(cx - 4, 262), ctx.line_to(cx + 4, 262), ctx.line_to(cx + 4, 200),
                      ctx.close_path()), side((0.3, 0.32, 0.4)), 1.5)
    for k, c in enumerate((0, 7)):
        ctx.rectangle(cx - 30 + k * 44, 240, 16, 5)
        ctx.set_source_rgb(*BLOCK_COLOURS[c])
        ctx.fill()
    save_png(to_image(s), os.path.join(out_dir, "spaceshuttle.png"))


def panel(ctx, x, y, w, h, cols, rows):
    rounded_rect(ctx, x, y, w, h, 2)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.4)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(x, y, x + w, y + h, [(0, (0.38, 0.52, 0.92)), (0.5, (0.16, 0.26, 0.62)), (1, (0.08, 0.12, 0.36))]))
    ctx.fill()
    ctx.set_source_rgba(0.7, 0.8, 1.0, 0.6)
    ctx.set_line_width(1)
    for i in range(1, cols):
        ctx.move_to(x + w * i / cols, y + 1)
        ctx.line_to(x + w * i / cols, y + h - 1)
    for j in range(1, rows):
        ctx.move_to(x + 1, y + h * j / rows)
        ctx.line_to(x + w - 1, y + h * j / rows)
    ctx.stroke()


def satellites(out_dir):
    s, ctx = surface(280, 130)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    panel(ctx, 6, 40, 90, 46, 6, 3)
    panel(ctx, 184, 40, 90, 46, 6, 3)
    ctx.rectangle(96, 60, 88, 6)
    ctx.set_source_rgb(0.6, 0.62, 0.7)
    ctx.fill()
    rounded_rect(ctx, 112, 34, 56, 58, 5)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.4)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(112, 34, 168, 92, [(0, (1.0, 0.92, 0.55)), (0.5, GOLD), (1, GOLD_DARK)]))
    ctx.fill()
    ctx.move_to(140, 34)
    ctx.line_to(140, 14)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.save()
    ctx.translate(140, 14)
    ctx.scale(1, 0.45)
    ctx.arc(0, 0, 20, math.pi, 2 * math.pi)
    ctx.restore()
    ctx.close_path()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2)
    ctx.stroke_preserve()
    ctx.set_source_rgb(0.9, 0.9, 0.94)
    ctx.fill()
    save_png(to_image(s), os.path.join(out_dir, "satellite1.png"))

    s, ctx = surface(300, 140)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for k in range(3):
        panel(ctx, 10 + k * 34, 20, 30, 100, 2, 6)
    ctx.rectangle(110, 66, 40, 6)
    ctx.set_source_rgb(0.6, 0.62, 0.7)
    ctx.fill()
    rounded_rect(ctx, 150, 44, 110, 52, 22)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.4)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(0, 44, 0, 96, [(0, (0.98, 0.98, 1.0)), (0.5, (0.8, 0.82, 0.88)), (1, (0.5, 0.52, 0.6))]))
    ctx.fill()
    ctx.rectangle(190, 44, 10, 52)
    ctx.set_source_rgb(*BLOCK_COLOURS[0])
    ctx.fill()
    ctx.move_to(260, 70)
    ctx.line_to(292, 70)
    ctx.move_to(240, 44)
    ctx.line_to(256, 12)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.arc(256, 12, 4, 0, 2 * math.pi)
    ctx.set_source_rgb(*BLOCK_COLOURS[0])
    ctx.fill()
    save_png(to_image(s), os.path.join(out_dir, "satellite2.png"))


# ---------------------------------------------------------------- meteorites
def meteorites(out_dir):
    rng = np.random.RandomState(1440)
    frames = []
    for f in range(4):
        n = 360 * 2
        y, x = (np.mgrid[0:n, 0:n] + 0.5) / n * 2 - 1
        ang = np.arctan2(y, x)
        r = np.sqrt(x * x + y * y)
        # irregular outline from a few harmonics
        edge = 0.66 + sum(rng.uniform(0.03, 0.09) / k * np.cos(k * ang + rng.uniform(0, 6.3)) for k in range(2, 9))
        inside = r < edge
        depth = np.clip(1 - (r / edge) ** 2, 0, 1)
        zz = np.sqrt(depth)
        nx, ny = x / edge, y / edge
        noise = value_noise((n, n), 40, rng, 5)
        # craters
        crater = np.zeros((n, n))
        for c in range(rng.randint(4, 8)):
            cx, cy, cr = rng.uniform(-0.4, 0.4), rng.uniform(-0.4, 0.4), rng.uniform(0.06, 0.16)
            d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2) / cr
            crater += np.where(d < 1, -(1 - d) * 0.6, 0) + np.where((d > 0.9) & (d < 1.2), 0.25, 0)
        L = np.array([-0.55, -0.6, 0.58])
        L /= np.linalg.norm(L)
        gy, gx = np.gradient(noise * 0.4 + crater * 0.3)
        lam = np.clip(nx * L[0] + ny * L[1] + zz * L[2] - gx * 30 * L[0] - gy * 30 * L[1], 0, 1)
        base = np.array([0.52, 0.44, 0.38]) * (0.7 + 0.5 * noise)[..., None]
        rgb = base * (0.15 + 1.0 * lam)[..., None]
        alpha = np.clip((edge - r) * 200, 0, 1)
        # dark rim so the rock reads against black space
        rim = np.clip(1 - (edge - r) * 60, 0, 1) * inside
        rgb = rgb * (1 - rim[..., None] * 0.7)
        img = Image.fromarray(np.round(np.dstack([np.clip(rgb, 0, 1), alpha]) * 255).astype(np.uint8), "RGBA")
        frames.append(img.resize((360, 360), Image.LANCZOS))
    sheet_img = Image.new("RGBA", (1440, 360), (0, 0, 0, 0))
    for i, fr in enumerate(frames):
        sheet_img.paste(fr, (360 * i, 0))
    save_png(sheet_img, os.path.join(out_dir, "meteorite.png"))


# ---------------------------------------------------------------- game over
def gameover(out_dir):
    w, h = 480, 300
    s, ctx = surface(w, h)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # a lantern's pool of light on the ground
    ctx.save()
    ctx.translate(w / 2, h - 60)
    ctx.scale(1, 0.5)
    ctx.arc(0, 0, 238, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(rad_grad(w / 2, h - 60, 0, w / 2, h - 60, 238, [(0, (1, 0.85, 0.5, 0.4)), (1, (1, 0.85, 0.5, 0))]))
    ctx.fill()
    rnd = random.Random(440)
    # a heap of tumbled blocks, drawn at three times the sheet's size
    k = 3.0
    cell = 24 * k
    pile = [(-2.5, 0, 0), (-1.5, 0, 4), (-0.5, 0, 0), (0.5, 0, -3), (1.5, 0, 0), (2.5, 0, 6),
            (-2.0, 1, 8), (-1.0, 1, -5), (0.02, 1, 2), (1.05, 1, 4), (2.1, 1, 14), (-1.5, 2, 20),
            (1.6, 2, -12), (-2.65, 0.8, 32), (2.7, 1.15, -28)]
    for gx, gy, rot in pile:
        ctx.save()
        ctx.translate(w / 2 + gx * cell, h - 2 - cell / 2 - gy * (cell - 4))
        ctx.rotate(math.radians(rot))
        ctx.scale(k, k)
        sheet.block(ctx, -12, -12, BLOCK_COLOURS[rnd.randrange(14)])
        ctx.restore()
    # the climber sitting on top of the heap, dizzy
    top = h - 2 - cell - (cell - 4) + 6
    ctx.save()
    ctx.translate(w / 2 - 12 * k, top - 47 * k)
    ctx.scale(k, k)
    sheet.climber(ctx, 0, 0, mood="sad")
    ctx.restore()
    for i in range(3):
        a = i * 2 * math.pi / 3 + 0.4
        sheet.sparkle(ctx, w / 2 + math.cos(a) * 40, top - 47 * k + 6 + math.sin(a) * 10, 9)
    save_png(to_image(s), os.path.join(out_dir, "gameover.png"))


def main(out_dir):
    city(out_dir)
    stratosphere(out_dir)
    planets(out_dir)
    clouds(out_dir)
    balloons(out_dir)
    airplane(out_dir)
    shuttle(out_dir)
    satellites(out_dir)
    meteorites(out_dir)
    gameover(out_dir)


if __name__ == "__main__":
    main(sys.argv[1])
