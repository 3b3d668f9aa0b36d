"""Scenery pictures: the city and stratosphere backdrops, the planets, the
game-over picture, clouds, balloons, aircraft, satellites and meteorites."""
import math
import os
import random
import sys
import cairo
import numpy as np
from PIL import Image
from scipy import ndimage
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


def truss(ctx, x0, y0, x1, y1, depth, bays):
    """A lattice girder from (x0, y0) to (x1, y1): two chords joined by zigzag bracing."""
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy)
    nx, ny = -dy / ln * depth, dx / ln * depth
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.move_to(x0 + nx, y0 + ny)
    ctx.line_to(x1 + nx, y1 + ny)
    for k in range(bays):
        a, b = k / bays, (k + 1) / bays
        ctx.move_to(x0 + dx * a, y0 + dy * a)
        ctx.line_to(x0 + dx * b + nx, y0 + dy * b + ny)
        ctx.line_to(x0 + dx * b, y0 + dy * b)


def crane(ctx, x, foot, height, back, reach, col):
    """A tower crane: a lattice mast, a lattice jib with a counterweight, the cab, the peak with
    its tie lines, and a hook hanging from the trolley."""
    top = foot - height
    ctx.set_line_cap(cairo.LINE_CAP_SQUARE)
    ctx.set_line_join(cairo.LINE_JOIN_MITER)
    # the mast, in bays as tall as it is wide
    truss(ctx, x, foot, x, top, 10, int(height / 10))
    truss(ctx, x - back, top, x + reach, top, -8, int((back + reach) / 9))
    ctx.set_source_rgb(*darker(col, 0.25))
    ctx.set_line_width(1.3)
    ctx.stroke()
    # chords drawn again, heavier, and lit on their left
    for xs, ys, xe, ye in ((x, foot, x, top), (x + 10, foot, x + 10, top), (x - back, top, x + reach, top),
                           (x - back, top - 8, x + reach, top - 8)):
        ctx.move_to(xs, ys)
        ctx.line_to(xe, ye)
    ctx.set_source_rgb(*col)
    ctx.set_line_width(2.2)
    ctx.stroke()
    # peak and tie lines to both ends of the jib
    ctx.move_to(x, top - 8)
    ctx.line_to(x + 5, top - 34)
    ctx.line_to(x + 10, top - 8)
    ctx.set_source_rgb(*col)
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.move_to(x - back + 4, top - 8)
    ctx.line_to(x + 5, top - 34)
    ctx.line_to(x + reach * 0.75, top - 8)
    ctx.set_source_rgb(*darker(col, 0.45))
    ctx.set_line_width(0.9)
    ctx.stroke()
    # counterweight and cab
    ctx.rectangle(x - back + 2, top - 2, 18, 12)
    ctx.set_source(lin_grad(0, top - 2, 0, top + 10, [(0, (0.55, 0.56, 0.6)), (1, (0.3, 0.31, 0.36))]))
    ctx.fill()
    ctx.rectangle(x - 2, top + 1, 12, 10)
    ctx.set_source_rgb(*lighter(col, 0.15))
    ctx.fill()
    ctx.rectangle(x + 3, top + 3, 5, 4)
    ctx.set_source_rgb(0.7, 0.85, 1.0)
    ctx.fill()
    # trolley, cable and hook
    hx = x + reach * 0.62
    ctx.rectangle(hx - 4, top + 1, 8, 4)
    ctx.set_source_rgb(*darker(col, 0.3))
    ctx.fill()
    ctx.move_to(hx, top + 5)
    ctx.line_to(hx, top + height * 0.42)
    ctx.set_source_rgb(0.2, 0.2, 0.24)
    ctx.set_line_width(0.8)
    ctx.stroke()
    ctx.arc(hx, top + height * 0.42 + 3, 3, -0.5 * math.pi, 0.9 * math.pi)
    ctx.set_line_width(1.6)
    ctx.stroke()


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
    crane(ctx, 1176, base - 16, 190, 64, 118, (0.88, 0.40, 0.16))
    crane(ctx, 1282, base - 16, 150, 46, 70, (0.92, 0.62, 0.16))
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


# Jupiter's belts and zones from north to south: (latitude in degrees where the band ends, colour)
JUPITER_BANDS = [
    (90, (0.50, 0.47, 0.46)), (62, (0.62, 0.56, 0.50)), (50, (0.80, 0.74, 0.64)),
    (43, (0.70, 0.58, 0.46)), (36, (0.90, 0.85, 0.75)), (28, (0.72, 0.54, 0.38)),
    (20, (0.95, 0.91, 0.82)), (16, (0.60, 0.38, 0.24)), (7, (0.93, 0.86, 0.72)),
    (-7, (0.64, 0.40, 0.26)), (-19, (0.96, 0.92, 0.84)), (-29, (0.70, 0.52, 0.38)),
    (-37, (0.88, 0.82, 0.72)), (-47, (0.68, 0.58, 0.48)), (-60, (0.56, 0.51, 0.48)), (-90, None),
]


def lonlat_noise(rng, shape=(256, 512), sigma=(2.0, 6.0), octaves=4):
    """Smooth noise on a latitude-longitude grid, stretched along the longitude as Jupiter's
    zonal winds stretch its clouds; it wraps round in longitude. Values about -1..1."""
    total = np.zeros(shape)
    amp, norm = 1.0, 0.0
    sy, sx = sigma
    for _ in range(octaves):
        n = ndimage.gaussian_filter(rng.standard_normal(shape), (sy, sx), mode=("nearest", "wrap"))
        total += amp * n / n.std()
        norm += amp
        amp *= 0.55
        sy, sx = sy / 2, sx / 2
    return total / norm


def sample(grid, lat, lon):
    """Values of a latitude-longitude grid at lat (-pi/2..pi/2) and lon (any, it wraps)."""
    h, w = grid.shape
    r = (lat / np.pi + 0.5) * (h - 1)
    c = (lon / (2 * np.pi) % 1.0) * w
    return ndimage.map_coordinates(grid, [r, c], order=1, mode="wrap")


def jupiter_colour(lat, lon, rng):
    """Cloud colour at body latitude and longitude: belts and zones with turbulent edges, dark
    barges and pale ovals, and the great red storm whose winds wind the bands round it."""
    # the storm's swirl: turn the coordinates about its centre, most near the centre
    slat, slon = math.radians(-22), -0.30
    dx = (lon - slon) * math.cos(slat) / 0.20
    dy = (lat - slat) / 0.085
    d = np.sqrt(dx * dx + dy * dy)
    turn = 3.2 * np.exp(-d * d * 0.9)  # anticlockwise, as the southern storm turns
    ct, st = np.cos(turn), np.sin(turn)
    wx, wy = dx * ct - dy * st, dx * st + dy * ct
    lon = slon + wx * 0.20 / math.cos(slat)
    lat = slat + wy * 0.085
    # turbulence: the bands' latitude pushed about by stretched noise, warped once more by itself
    n1, n2, n3 = (lonlat_noise(rng, sigma=(2.0, 10.0)), lonlat_noise(rng, sigma=(1.5, 5.0)), lonlat_noise(rng, sigma=(0.6, 14.0)))
    warp = sample(n2, lat, lon) * 0.35
    edge = sample(n1, lat + 0.03 * warp, lon + warp) * 0.025 + 0.010 * np.sin(lon * 14 + lat * 40 + 3 * warp)
    deg = np.degrees(lat + edge)
    col = np.zeros(lat.shape + (3,))
    for (top, c0), (bottom, _) in zip(JUPITER_BANDS, JUPITER_BANDS[1:]):
        # a smooth step into each band over two degrees
        t = np.clip((top - deg) / 2.0 + 0.5, 0, 1) * np.clip((deg - bottom) / 2.0 + 0.5, 0, 1)
        col += t[..., None] * np.array(c0)
    streak = sample(n3, lat, lon + 0.5 * warp)  # fine filaments along the flow
    col *= (1.0 + 0.10 * streak + 0.06 * sample(n1, lat * 3, lon * 2))[..., None]
    # dark barges on the north belt's edge and pale ovals in the south
    for blon, blat, size, c, a in ((0.55, 15.5, 0.05, (0.42, 0.24, 0.16), 0.8), (-0.15, 14.8, 0.04, (0.42, 0.24, 0.16), 0.7),
                                   (0.25, -41.0, 0.045, (0.97, 0.95, 0.92), 0.9), (0.62, -41.5, 0.04, (0.97, 0.95, 0.92), 0.85),
                                   (-0.05, -40.5, 0.035, (0.97, 0.95, 0.92), 0.8)):
        e = ((lon - blon) / (size * 2.2)) ** 2 + ((lat - math.radians(blat)) / size) ** 2
        k = np.clip(1.3 - e, 0, 1) * a
        col = col * (1 - k[..., None]) + np.array(c) * k[..., None]
    # the red storm: a salmon oval, deeper red in its core, ringed by pale cloud
    e = d * d
    ring = np.exp(-((np.sqrt(e) - 1.15) / 0.22) ** 2) * 0.55
    col = col * (1 - ring[..., None]) + np.array([0.97, 0.93, 0.86]) * ring[..., None]
    core = np.clip(1.05 - e, 0, 1) ** 0.6
    red = np.array([0.80, 0.38, 0.26]) * (0.92 + 0.16 * streak[..., None]) * (1 - 0.18 * np.clip(1 - e * 2, 0, 1))[..., None]
    col = col * (1 - core[..., None] * 0.9) + red * core[..., None] * 0.9
    return np.clip(col, 0, 1)


def jupiter_picture(size, centre, radius, seed=6144):
    """Jupiter seen a little from the north and tilted, so its bands curve with the sphere; lit from
    the upper left with darkening towards the limb, and thin bright air on the lit limb only."""
    rng = np.random.RandomState(seed)
    ss = 2
    n = size * ss
    py, px = (np.mgrid[0:n, 0:n] + 0.5) / ss
    x = (px - centre[0]) / radius
    y = -(py - centre[1]) / radius  # up
    r2 = x * x + y * y
    inside = r2 < 1.0
    z = np.sqrt(np.clip(1 - r2, 0, None))
    # the body's frame: the axis rolled a little clockwise and tipped towards the viewer
    roll, tip = math.radians(-14), math.radians(11)
    xr = x * math.cos(roll) - y * math.sin(roll)
    yr = x * math.sin(roll) + y * math.cos(roll)
    yb = yr * math.cos(tip) + z * math.sin(tip)
    zb = -yr * math.sin(tip) + z * math.cos(tip)
    lat = np.arcsin(np.clip(yb, -1, 1))
    lon = np.arctan2(xr, zb)
    col = jupiter_colour(lat, lon, rng)
    L = np.array([-0.50, 0.42, 0.76])
    L = L / np.linalg.norm(L)
    lam = np.clip(x * L[0] + y * L[1] + z * L[2], 0, 1)
    # Minnaert shading: lit clouds darken towards the limb; a soft terminator
    mu = np.clip(z, 1e-3, 1)
    light = lam ** 0.95 * mu ** -0.05 * (0.55 + 0.45 * mu ** 0.5)
    light = light + 0.025 * np.clip(1 - lam * 4, 0, 1) * mu  # faint night side
    rgb = col * light[..., None] * 1.12
    # haze on the lit limb, bluish white
    rimlit = np.clip((x * L[0] + y * L[1]) / math.hypot(L[0], L[1]), 0, 1)  # 1 towards the light
    haze = np.clip((np.sqrt(r2) - 0.86) / 0.14, 0, 1) ** 2 * rimlit ** 1.5
    rgb = rgb * (1 - 0.35 * haze[..., None]) + np.array([0.92, 0.94, 1.0]) * 0.45 * haze[..., None]
    # outside: a thin glow on the lit side, gone by the terminator, fading to nothing a tenth of
    # the radius out (at most 14 pixels)
    reach = min(14.0, radius * 0.1)
    out = np.clip(np.sqrt(r2) - 1.0, 0, None) * radius
    glow = np.exp(-out / (reach / 4)) * np.clip(1 - out / reach, 0, 1) * rimlit ** 2 * 0.85
    edge = np.clip((1.0 - np.sqrt(r2)) * radius * ss + 0.5, 0, 1)  # anti-aliased limb
    # the disc over its glow, in premultiplied colour, then averaged down
    disc = np.clip(rgb, 0, 1) * edge[..., None]
    pm = np.dstack([disc + np.array([0.90, 0.93, 1.0]) * (glow * (1 - edge))[..., None],
                    edge + glow * (1 - edge)])
    pm = pm.reshape(size, ss, size, ss, 4).mean(axis=(1, 3))
    return common.from_premultiplied(pm)


def mars_backdrop():
    """The 300 x 300 backdrop, drawn at x 897 with its bottom 4992 above the ground. The red planet
    is small and far: its disc, glow included, lies in the picture's columns 2 to 113, between
    the play field's right edge (x 827) and the score's widest digits (from x 1013), so it never
    passes under the score, and low enough in the picture that the top of the screen never cuts it."""
    out = Image.new("RGBA", (300, 300), (0, 0, 0, 0))
    disc = sphere(112, mars_tex, (1.0, 0.6, 0.45), 4992)
    out.paste(disc, (2, 164))
    return out


def planets(out_dir):
    save_png(mars_backdrop(), os.path.join(out_dir, "mars.png"))
    save_png(jupiter_backdrop(), os.path.join(out_dir, "jupiter.png"))


def jupiter_backdrop():
    """The 250 x 250 backdrop, drawn at x 770 with its bottom 6144 above the ground, so that it
    rises into view 192 pixels a stage over the last three stages. The disc, glow included, fits
    in the picture's lowest 192 rows, so it shows whole from the first of them on, and it lies
    between the play field's right edge (x 827) and the score's widest digits (from x 1013): it
    never passes under the score."""
    return jupiter_picture(250, (150, 157), 90)


def jupiter_small(size):
    """The same planet filling a small picture, for the ending."""
    return jupiter_picture(size, (size / 2, size / 2), size / 2 - 3)


# ---------------------------------------------------------------- clouds
def cloud(seed, w, h):
    """A cumulus: billows on a flat base, shaded as one lit surface (light from the upper left)
    rather than disc by disc, with a soft edge blurred on premultiplied colour."""
    rnd = random.Random(seed)
    rng = np.random.RandomState(seed)
    margin = 8  # the outermost rows and columns stay clear, even after the blur
    base = h * 0.80
    puffs = []
    n = rnd.randint(6, 9)
    for i in range(n):
        t = (i + 0.5) / n
        hump = math.sin(t * math.pi)
        r = h * (0.17 + 0.22 * hump * rnd.uniform(0.8, 1.15))
        cx = margin + r * 0.7 + (w - 2 * margin - r * 1.4) * t + rnd.uniform(-8, 8)
        cy = base - r * 0.55 - hump * h * 0.16 + rnd.uniform(-5, 5)
        puffs.append((cx, cy, r))
    # smaller billows sitting on the big ones
    for _ in range(rnd.randint(3, 5)):
        cx, cy, r = puffs[rnd.randrange(1, n - 1)]
        a = rnd.uniform(-2.4, -0.7)
        r2 = r * rnd.uniform(0.45, 0.65)
        puffs.append((cx + math.cos(a) * r * 0.6, cy + math.sin(a) * r * 0.6, r2))
    # keep every billow inside the picture
    top = min(cy - r for cx, cy, r in puffs)
    if top < margin + 2:
        k = (base - margin - 2) / (base - top)
        puffs = [(cx, base - (base - cy) * k, r * k) for cx, cy, r in puffs]
    y, x = np.mgrid[0:h, 0:w].astype(np.float64) + 0.5
    # billows joined by a smooth union, so they swell into each other instead of meeting in
    # creases like stacked discs: inside a billow its dome height, outside minus the distance
    soft = h * 0.07
    acc = np.zeros((h, w))
    dist = np.full((h, w), -1e9)
    for cx, cy, r in puffs:
        d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2)
        f = np.where(d < r, np.sqrt(np.clip(r * r - d * d, 0, None)), r - d)
        acc += np.exp(np.clip(f / soft, -50, 50))
        dist = np.maximum(dist, r - d)
    height = np.clip(soft * np.log(acc), 0, None)
    # a flat, slightly rounded base
    floor = base + 3 * np.sin(x / 41.0 + seed)
    dist = np.minimum(dist, (floor - y) * 0.8)
    height *= np.clip((floor - y) / 14.0, 0, 1) ** 0.6
    # billowy surface: gentle bumps, then soften the creases between billows
    height += value_noise((h, w), 40, rng, 2) * h * 0.035 * (height > 0)
    height = ndimage.gaussian_filter(height, 4.0)
    gy, gx = np.gradient(height)
    nz = np.ones_like(height)
    norm = np.sqrt(gx * gx + gy * gy + nz * nz)
    light = np.array([-0.5, -0.62, 0.6])
    light /= np.linalg.norm(light)
    lam = np.clip((-gx * light[0] - gy * light[1] + nz * light[2]) / norm, 0, 1)
    sun = (1.0, 0.99, 0.97)
    shadow = np.array([0.70, 0.77, 0.88])
    t = np.clip(0.15 + 0.95 * lam, 0, 1) ** 1.2
    # the underside lies in the cloud's own shadow
    under = np.clip((y - (base - h * 0.22)) / (h * 0.22), 0, 1) ** 1.5
    t = t * (1 - 0.55 * under)
    rgb = shadow[None, None, :] * (1 - t[..., None]) + np.array(sun)[None, None, :] * t[..., None]
    alpha = np.clip((dist + 1.0) / 4.0, 0, 1)
    p = np.dstack([rgb * alpha[..., None], alpha])
    p = ndimage.gaussian_filter(p, sigma=(1.6, 1.6, 0), mode="constant")
    return common.from_premultiplied(p)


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


def flame(ctx, bx, top, ln, wid):
    """An exhaust plume: a hot core in a soft glow that fades out before the picture's edge."""
    ctx.save()
    ctx.translate(bx, top)
    ctx.scale(wid / ln, 1.0)
    ctx.arc(0, ln * 0.35, ln * 0.65, 0, 2 * math.pi)
    ctx.set_source(rad_grad(0, ln * 0.2, 0, 0, ln * 0.35, ln * 0.65,
                            [(0, (1.0, 0.75, 0.3, 0.55)), (0.5, (1.0, 0.5, 0.15, 0.2)), (1, (1.0, 0.4, 0.1, 0))]))
    ctx.fill()
    ctx.restore()
    ctx.move_to(bx - wid * 0.42, top)
    ctx.curve_to(bx - wid * 0.5, top + ln * 0.4, bx - wid * 0.15, top + ln * 0.8, bx, top + ln)
    ctx.curve_to(bx + wid * 0.15, top + ln * 0.8, bx + wid * 0.5, top + ln * 0.4, bx + wid * 0.42, top)
    ctx.close_path()
    ctx.set_source(lin_grad(0, top, 0, top + ln, [(0, (1, 1, 0.92)), (0.35, (1.0, 0.86, 0.4)),
                                                  (0.75, (1.0, 0.5, 0.12, 0.85)), (1, (0.95, 0.3, 0.05, 0))]))
    ctx.fill()


def shuttle(out_dir):
    w, h = 150, 360
    s, ctx = surface(w, h)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    cx = w / 2
    for bx, ln, wid in ((cx - 38, 80, 22), (cx + 38, 80, 22), (cx, 62, 18)):
        flame(ctx, bx, 264, ln, wid)

    def outlined(path, fill, lw=2.4):
        common.outlined(ctx, path, fill, lw)

    def side(c, x0, x1):
        # round bodies lit from the left: a highlight, the body colour, a dark far side
        return lin_grad(x0, 0, x1, 0, [(0, c), (0.22, lighter(c, 0.5)), (0.55, c), (1, darker(c, 0.45))])
    tank = (0.86, 0.46, 0.18)
    white = (0.95, 0.95, 0.97)
    # external tank with its foam rings
    outlined(lambda: (ctx.move_to(cx - 20, 252), ctx.line_to(cx - 20, 60), ctx.curve_to(cx - 20, 22, cx + 20, 22, cx + 20, 60),
                      ctx.line_to(cx + 20, 252), ctx.close_path()), side(tank, cx - 20, cx + 20))
    ctx.set_source_rgba(*darker(tank, 0.4), 0.6)
    ctx.set_line_width(1.2)
    for yy in (70, 110, 150):
        ctx.move_to(cx - 19, yy)
        ctx.line_to(cx + 19, yy)
    ctx.stroke()
    # boosters with nozzles and dark bands
    for bx in (cx - 38, cx + 38):
        outlined(lambda bx=bx: (ctx.move_to(bx - 10, 256), ctx.line_to(bx - 10, 82), ctx.curve_to(bx - 10, 50, bx + 10, 50, bx + 10, 82),
                                ctx.line_to(bx + 10, 256), ctx.close_path()), side(white, bx - 10, bx + 10))
        outlined(lambda bx=bx: (ctx.move_to(bx - 8, 256), ctx.line_to(bx - 11, 266), ctx.line_to(bx + 11, 266),
                                ctx.line_to(bx + 8, 256), ctx.close_path()), side((0.36, 0.36, 0.42), bx - 11, bx + 11), 1.8)
        for yy in (96, 226):
            ctx.rectangle(bx - 9, yy, 18, 4)
        ctx.set_source_rgb(*BLOCK_COLOURS[13])
        ctx.fill()
    # orbiter, seen from its belly side: white wings with the black heat shield on their edges
    def orbiter():
        ctx.move_to(cx, 70)
        ctx.curve_to(cx + 14, 80, cx + 16, 120, cx + 16, 170)
        ctx.line_to(cx + 54, 236)
        ctx.line_to(cx + 54, 254)
        ctx.line_to(cx - 54, 254)
        ctx.line_to(cx - 54, 236)
        ctx.line_to(cx - 16, 170)
        ctx.curve_to(cx - 16, 120, cx - 14, 80, cx, 70)
        ctx.close_path()
    outlined(orbiter, side(white, cx - 54, cx + 54))
    ctx.save()
    orbiter()
    ctx.clip()
    ctx.set_source_rgb(0.20, 0.21, 0.26)
    ctx.move_to(cx + 16, 168)
    ctx.line_to(cx + 56, 232)
    ctx.line_to(cx + 56, 240)
    ctx.line_to(cx + 16, 178)
    ctx.move_to(cx - 16, 168)
    ctx.line_to(cx - 56, 232)
    ctx.line_to(cx - 56, 240)
    ctx.line_to(cx - 16, 178)
    ctx.fill()
    ctx.rectangle(cx - 60, 250, 120, 6)
    ctx.fill()
    ctx.move_to(cx, 70)
    ctx.curve_to(cx + 10, 78, cx + 13, 98, cx + 13, 112)
    ctx.line_to(cx - 13, 112)
    ctx.curve_to(cx - 13, 98, cx - 10, 78, cx, 70)
    ctx.fill()
    # windows catching the light
    for k, wx in enumerate((-7, 0, 7)):
        rounded_rect(ctx, cx + wx - 3, 92, 6, 7, 1.5)
        ctx.set_source(lin_grad(0, 92, 0, 99, [(0, (0.75, 0.88, 1.0)), (1, (0.3, 0.45, 0.7))]))
        ctx.fill()
    ctx.restore()
    outlined(lambda: (ctx.move_to(cx - 4, 198), ctx.line_to(cx - 4, 262), ctx.line_to(cx + 4, 262), ctx.line_to(cx + 4, 198),
                      ctx.close_path()), side((0.42, 0.44, 0.52), cx - 4, cx + 4), 1.8)
    for k, c in enumerate((0, 7)):
        ctx.rectangle(cx - 34 + k * 52, 240, 16, 5)
        ctx.set_source_rgb(*BLOCK_COLOURS[c])
        ctx.fill()
    save_png(common.space_rim(to_image(s)), os.path.join(out_dir, "spaceshuttle.png"))


def panel(ctx, x, y, w, h, cols, rows):
    """A solar panel: a metal frame round dark blue cells, each cell catching the light."""
    rounded_rect(ctx, x, y, w, h, 2)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.4)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(x, y, x + w, y + h, [(0, (0.80, 0.82, 0.88)), (1, (0.46, 0.48, 0.56))]))
    ctx.fill()
    cw, ch = (w - 4) / cols, (h - 4) / rows
    for i in range(cols):
        for j in range(rows):
            x0, y0 = x + 2 + i * cw + 0.6, y + 2 + j * ch + 0.6
            ctx.rectangle(x0, y0, cw - 1.2, ch - 1.2)
            ctx.set_source(lin_grad(x0, y0, x0 + cw, y0 + ch, [(0, (0.42, 0.58, 0.98)), (0.45, (0.18, 0.30, 0.72)),
                                                               (1, (0.10, 0.14, 0.42))]))
            ctx.fill()
    # a sheen across the whole panel
    ctx.save()
    rounded_rect(ctx, x, y, w, h, 2)
    ctx.clip()
    ctx.move_to(x + w * 0.15, y)
    ctx.line_to(x + w * 0.45, y)
    ctx.line_to(x + w * 0.2, y + h)
    ctx.line_to(x - w * 0.1, y + h)
    ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.16)
    ctx.fill()
    ctx.restore()


def strut(ctx, x0, y0, x1, y1):
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.move_to(x0, y0)
    ctx.line_to(x1, y1)
    ctx.set_source_rgb(0.72, 0.74, 0.80)
    ctx.set_line_width(2.6)
    ctx.stroke()


def satellites(out_dir):
    s, ctx = surface(280, 130)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    strut(ctx, 94, 63, 186, 63)
    panel(ctx, 8, 42, 86, 44, 6, 3)
    panel(ctx, 186, 42, 86, 44, 6, 3)
    # the gold-foil body, a box seen from the lit side
    common.outlined(ctx, lambda: (ctx.move_to(114, 40), ctx.line_to(158, 40), ctx.line_to(168, 32), ctx.line_to(124, 32),
                                  ctx.close_path()), lin_grad(0, 32, 0, 40, [(0, (1.0, 0.95, 0.7)), (1, GOLD)]), 2.4)
    common.outlined(ctx, lambda: (ctx.move_to(158, 40), ctx.line_to(168, 32), ctx.line_to(168, 84), ctx.line_to(158, 92),
                                  ctx.close_path()), lin_grad(158, 0, 168, 0, [(0, GOLD_DARK), (1, darker(GOLD_DARK, 0.35))]), 2.4)
    common.outlined(ctx, lambda: rounded_rect(ctx, 114, 40, 44, 52, 2),
                    lin_grad(114, 40, 158, 92, [(0, (1.0, 0.93, 0.6)), (0.5, GOLD), (1, GOLD_DARK)]), 2.4)
    ctx.set_source_rgba(*GOLD_DARK, 0.55)
    ctx.set_line_width(1)
    for yy in (53, 66, 79):
        ctx.move_to(116, yy)
        ctx.line_to(156, yy + 2)
    ctx.stroke()
    # dish on a mast
    strut(ctx, 136, 32, 136, 22)
    def dish():
        ctx.save()
        ctx.translate(136, 19)
        ctx.scale(1, 0.45)
        ctx.arc(0, 0, 22, 0, math.pi)
        ctx.restore()
        ctx.close_path()
    common.outlined(ctx, dish, lin_grad(114, 0, 158, 0, [(0, (1, 1, 1)), (0.5, (0.82, 0.84, 0.9)), (1, (0.5, 0.52, 0.6))]), 2.2)
    strut(ctx, 136, 19, 136, 11)
    ctx.arc(136, 11, 2.5, 0, 2 * math.pi)
    ctx.set_source_rgb(*BLOCK_COLOURS[0])
    ctx.fill()
    save_png(common.space_rim(to_image(s)), os.path.join(out_dir, "satellite1.png"))

    s, ctx = surface(300, 140)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    strut(ctx, 104, 70, 152, 70)
    strut(ctx, 250, 70, 290, 70)
    for k in range(3):
        panel(ctx, 10 + k * 32, 20, 28, 100, 2, 6)
    # a drum-shaped body: lit top, a red band, shadowed underside, a dark end cap
    def drum():
        rounded_rect(ctx, 150, 44, 110, 52, 22)
    common.outlined(ctx, drum, lin_grad(0, 44, 0, 96, [(0, (1, 1, 1)), (0.3, (0.88, 0.9, 0.95)), (0.75, (0.6, 0.62, 0.7)),
                                                       (1, (0.4, 0.42, 0.5))]), 2.4)
    ctx.save()
    drum()
    ctx.clip()
    ctx.rectangle(188, 44, 12, 52)
    ctx.set_source(lin_grad(0, 44, 0, 96, [(0, lighter(BLOCK_COLOURS[0], 0.4)), (0.5, BLOCK_COLOURS[0]),
                                            (1, darker(BLOCK_COLOURS[0], 0.4))]))
    ctx.fill()
    for k in range(5):
        ctx.rectangle(212 + k * 8, 56, 4, 28)
    ctx.set_source_rgba(*INK, 0.25)
    ctx.fill()
    ctx.restore()
    common.outlined(ctx, lambda: (ctx.save(), ctx.translate(258, 70), ctx.scale(0.4, 1), ctx.arc(0, 0, 24, 0, 2 * math.pi),
                                  ctx.restore()), lin_grad(0, 46, 0, 94, [(0, (0.6, 0.62, 0.7)), (1, (0.26, 0.27, 0.34))]), 2.2)
    strut(ctx, 240, 46, 256, 16)
    ctx.arc(256, 14, 4, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*BLOCK_COLOURS[0])
    ctx.fill()
    save_png(common.space_rim(to_image(s)), os.path.join(out_dir, "satellite2.png"))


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
        # craters: smooth bowls with a raised lip, in pixels of height, so the light finds
        # their hollows (the wall facing the light is in shade, the far wall lit)
        crater = np.zeros((n, n))
        hollow = np.zeros((n, n))
        for c in range(rng.randint(4, 8)):
            cx, cy, cr = rng.uniform(-0.4, 0.4), rng.uniform(-0.4, 0.4), rng.uniform(0.07, 0.17)
            d = np.sqrt((x - cx) ** 2 + (y - cy) ** 2) / cr
            depth = cr * n * 0.16
            crater += np.where(d < 1, -(1 - d * d) * depth, 0) + 0.3 * depth * np.exp(-((d - 1) / 0.22) ** 2)
            hollow = np.maximum(hollow, np.clip(1 - d, 0, 1))
        crater = ndimage.gaussian_filter(crater, 2.0)
        L = np.array([-0.55, -0.6, 0.58])
        L /= np.linalg.norm(L)
        gy, gx = np.gradient(noise * 14 + crater)
        lam = np.clip(nx * L[0] + ny * L[1] + zz * L[2] - (gx * L[0] + gy * L[1]) * 0.9, 0, 1)
        lam *= 1 - 0.25 * hollow ** 0.5
        base = np.array([0.52, 0.44, 0.38]) * (0.7 + 0.5 * noise)[..., None]
        rgb = base * (0.15 + 1.0 * lam)[..., None]
        alpha = np.clip((edge - r) * 200, 0, 1)
        # a dark edge inside and a faint pale rim outside, so the shaded side still reads on black
        rim = np.clip(1 - (edge - r) * 60, 0, 1) * inside
        rgb = rgb * (1 - rim[..., None] * 0.5)
        img = Image.fromarray(np.round(np.dstack([np.clip(rgb, 0, 1), alpha]) * 255).astype(np.uint8), "RGBA")
        frames.append(common.space_rim(img.resize((360, 360), Image.LANCZOS), 1.5, (0.62, 0.58, 0.56), 0.55))
    sheet_img = Image.new("RGBA", (1440, 360), (0, 0, 0, 0))
    for i, fr in enumerate(frames):
        sheet_img.paste(fr, (360 * i, 0))
    save_png(sheet_img, os.path.join(out_dir, "meteorite.png"))


# ---------------------------------------------------------------- game over
def gameover(out_dir):
    w, h = 480, 300
    s, ctx = surface(w, h)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # a lantern's light behind the heap
    ctx.save()
    ctx.translate(w / 2, h - 110)
    ctx.scale(1, 0.455)
    ctx.arc(0, 0, 236, 0, 2 * math.pi)
    ctx.set_source(rad_grad(0, 0, 0, 0, 0, 236, [(0, (1, 0.85, 0.5, 0.4)), (0.6, (1, 0.85, 0.5, 0.16)),
                                                 (1, (1, 0.85, 0.5, 0))]))
    ctx.fill()
    ctx.restore()
    rnd = random.Random(440)
    # a heap of tumbled blocks, drawn at three times the sheet's size
    k = 3.0
    cell = 24 * k
    pile = [(-2.5, 0, 0), (-1.5, 0, 4), (-0.5, 0, 0), (0.5, 0, -3), (1.5, 0, 0), (2.5, 0, 6),
            (-2.0, 1, 8), (-1.0, 1, -5), (0.02, 1, 2), (1.05, 1, 4), (2.1, 1, 14), (-1.5, 2, 20),
            (1.6, 2, -12), (-2.55, 0.8, 32), (2.6, 1.15, -28)]
    for gx, gy, rot in pile:
        ctx.save()
        ctx.translate(w / 2 + gx * cell, h - 7 - cell / 2 - gy * (cell - 4))
        ctx.rotate(math.radians(rot))
        ctx.scale(k, k)
        sheet.block(ctx, -12, -12, BLOCK_COLOURS[rnd.randrange(14)])
        ctx.restore()
    # the climber sitting on top of the heap, dizzy
    top = h - 7 - cell - (cell - 4) + 6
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
