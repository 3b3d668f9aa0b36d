"""Shared drawing code for Ostrel's pictures: the palette, cairo surfaces
and deterministic PNG output (no metadata, fixed compression)."""
import math
import cairo
import numpy as np
from PIL import Image
from scipy import ndimage

# Light comes from the upper left in every picture.
LIGHT = (-0.6, -0.8)

# The fourteen block colours (0-13), chosen to stay apart in hue and value.
BLOCK_COLOURS = [
    (0.86, 0.20, 0.22),  # 0 red
    (0.96, 0.55, 0.12),  # 1 orange
    (0.97, 0.84, 0.18),  # 2 yellow
    (0.56, 0.82, 0.16),  # 3 lime
    (0.12, 0.62, 0.30),  # 4 green
    (0.10, 0.72, 0.68),  # 5 teal
    (0.30, 0.76, 0.96),  # 6 sky blue
    (0.18, 0.36, 0.88),  # 7 blue
    (0.42, 0.28, 0.80),  # 8 indigo
    (0.72, 0.26, 0.82),  # 9 purple
    (0.95, 0.40, 0.70),  # 10 pink
    (0.58, 0.38, 0.20),  # 11 brown
    (0.86, 0.88, 0.92),  # 12 white
    (0.36, 0.40, 0.48),  # 13 slate
]

INK = (0.10, 0.09, 0.16)  # outline colour used everywhere
GOLD = (0.98, 0.78, 0.26)
GOLD_DARK = (0.62, 0.38, 0.08)
CREAM = (1.0, 0.97, 0.86)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def lighter(c, t):
    return mix(c, (1, 1, 1), t)


def darker(c, t):
    return mix(c, (0, 0, 0), t)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


def to_image(s):
    """Cairo ARGB32 (premultiplied BGRA) to a straight-alpha RGBA PIL image."""
    s.flush()
    w, h = s.get_width(), s.get_height()
    stride = s.get_stride()
    buf = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)[:, : w * 4]
    a = buf.reshape(h, w, 4).astype(np.float64)
    b, g, r, al = a[..., 0], a[..., 1], a[..., 2], a[..., 3]
    out = np.zeros((h, w, 4), dtype=np.uint8)
    nz = al > 0
    for i, ch in enumerate((r, g, b)):
        v = np.zeros_like(ch)
        v[nz] = ch[nz] * 255.0 / al[nz]
        out[..., i] = np.clip(np.round(v), 0, 255).astype(np.uint8)
    out[..., 3] = al.astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def premultiplied(img):
    """RGBA image to a float array with colour multiplied by alpha (0..1)."""
    a = np.asarray(img.convert("RGBA")).astype(np.float64) / 255.0
    a[..., :3] *= a[..., 3:4]
    return a


def from_premultiplied(p):
    """Float premultiplied array back to a straight-alpha RGBA image."""
    al = np.clip(p[..., 3], 0, 1)
    rgb = np.where(al[..., None] > 1e-6, p[..., :3] / np.maximum(al[..., None], 1e-6), 0)
    out = np.dstack([np.clip(rgb, 0, 1), al])
    return Image.fromarray(np.round(out * 255).astype(np.uint8), "RGBA")


def blur(img, radius):
    """Gaussian blur on premultiplied colour, so transparent black never darkens an edge."""
    p = premultiplied(img)
    p = ndimage.gaussian_filter(p, sigma=(radius, radius, 0), mode="constant")
    return from_premultiplied(p)


def bleed(img, reach=3):
    """Gives fully transparent pixels near a picture the colour of the picture's edge there: the
    alpha-weighted mean of the clearly visible pixels around them, or beyond those the nearest
    one. The game scales pictures with linear filtering on straight alpha; without this the black
    of transparent pixels would be pulled into every edge as a dark fringe."""
    a = np.asarray(img.convert("RGBA")).copy()
    clear = a[..., 3] == 0
    source = a[..., 3] >= 64  # faint pixels carry rounding noise in their colour
    if not clear.any() or not source.any():
        return img
    dist, (iy, ix) = ndimage.distance_transform_edt(~source, return_indices=True)
    near = clear & (dist <= reach)
    w = np.where(source, a[..., 3] / 255.0, 0.0)
    box = lambda v: ndimage.uniform_filter(v, 3, mode="constant") * 9
    weight = box(w)
    colour = np.dstack([box(a[..., i] * w) for i in range(3)])
    mean = np.where(weight[..., None] > 1e-6, colour / np.maximum(weight[..., None], 1e-9),
                    a[iy, ix, :3].astype(np.float64))
    rgb = a[..., :3]
    rgb[near] = np.clip(np.round(mean[near]), 0, 255).astype(np.uint8)
    rgb[clear & ~near] = 0
    return Image.fromarray(a, "RGBA")


def save_png(img, path, opaque=False):
    """Write without any text chunks or timestamps so that output is repeatable."""
    if opaque:
        img = img.convert("RGB")
    else:
        img = bleed(img)
    img.save(path, format="PNG", optimize=True)


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def outlined(ctx, path, fill, lw=2.2):
    """Fills a path with an ink outline drawn under the fill, so outlines read at small sizes."""
    path()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(lw)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source(fill)
    ctx.fill()


def space_rim(img, width=2.0, colour=(0.70, 0.76, 0.88), strength=0.9):
    """Lays a pale rim around a picture's silhouette, under it, so its ink outline and dark
    parts stay visible on black space (the rim reads as light from the stars behind)."""
    p = premultiplied(img)
    inside = p[..., 3] > 0.5
    dist = ndimage.distance_transform_edt(~inside)
    ring = np.clip(width + 0.5 - dist, 0, 1) * strength
    ring = ndimage.gaussian_filter(ring, 0.6)
    under = np.dstack([np.array(colour)[None, None, :] * ring[..., None], ring])
    out = p + under * (1 - p[..., 3:4])
    return from_premultiplied(out)


def star_path(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def lin_grad(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        if len(c) == 3:
            g.add_color_stop_rgb(off, *c)
        else:
            g.add_color_stop_rgba(off, *c)
    return g


def rad_grad(cx, cy, r0, cx1, cy1, r1, stops):
    g = cairo.RadialGradient(cx, cy, r0, cx1, cy1, r1)
    for off, c in stops:
        if len(c) == 3:
            g.add_color_stop_rgb(off, *c)
        else:
            g.add_color_stop_rgba(off, *c)
    return g


def font_face(bold=True, family="DejaVu Sans"):
    return cairo.ToyFontFace(family, cairo.FONT_SLANT_NORMAL,
                             cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)


def text_path(ctx, text, size, cx=None, x=None, baseline=0.0, family="DejaVu Sans", bold=True,
              spacing=0.0):
    """Adds the outline of text to the path; centred on cx or starting at x."""
    ctx.set_font_face(font_face(bold, family))
    ctx.set_font_size(size)
    widths = [ctx.text_extents(ch).x_advance for ch in text]
    total = sum(widths) + spacing * (len(text) - 1)
    px = (cx - total / 2) if cx is not None else x
    for ch, wdt in zip(text, widths):
        ctx.move_to(px, baseline)
        ctx.text_path(ch)
        px += wdt + spacing
    return total


def fancy_text(ctx, text, size, cx, baseline, top_col, bot_col, outline=INK, line=3.0,
               family="DejaVu Sans", spacing=0.0, shadow=True):
    """Lettering with a dark rim, a drop shadow to the lower right and a vertical gradient."""
    asc = size * 0.74
    if shadow:
        ctx.save()
        ctx.translate(line * 0.6, line * 0.6)
        text_path(ctx, text, size, cx=cx, baseline=baseline, family=family, spacing=spacing)
        ctx.set_source_rgba(0, 0, 0, 0.45)
        ctx.set_line_width(line * 2)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    text_path(ctx, text, size, cx=cx, baseline=baseline, family=family, spacing=spacing)
    ctx.set_source_rgb(*outline)
    ctx.set_line_width(line * 2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source(lin_grad(0, baseline - asc, 0, baseline,
                            [(0, lighter(top_col, 0.3)), (0.45, top_col), (1, bot_col)]))
    ctx.fill()
    # thin glint along the upper part of the letters
    ctx.save()
    text_path(ctx, text, size, cx=cx, baseline=baseline, family=family, spacing=spacing)
    ctx.clip()
    ctx.rectangle(cx - 4000, baseline - asc - 10, 8000, asc * 0.42 + 10)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.fill()
    ctx.restore()
