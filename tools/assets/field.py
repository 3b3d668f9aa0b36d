"""The play field against the scenery behind it: the still backdrop of each stage's first frame
(sky colours and pictures, as the scenery draws them), the field and its edge as the round draws
them, and the lightness that parts the edge from the backdrop beside it."""
import os
import re
import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
SCENERY_SOURCE = os.path.join(HERE, "..", "..", "src", "scenery", "scenery.cpp")

SCREEN_W, SCREEN_H = 1366, 768
FIELD_X, FIELD_Y, FIELD_W, FIELD_H = 539, 96, 288, 576  # on the screen while the view rests on a stage
EDGE = 4  # the edge's width outside the field: one dark outline pixel and a three-pixel lit band


def scenery_tables(source=SCENERY_SOURCE):
    """The sky's colour keys and the backdrops' places, read from the scenery's own tables so that
    this model draws what the game draws."""
    text = open(source, encoding="utf-8").read()
    keys_block = re.search(r"colourKeys = \{(.*?)\};", text, re.S).group(1)
    keys = [tuple(int(v) for v in m) for m in
            re.findall(r"\{(-?\d+),\s*(\d+),\s*(\d+),\s*(\d+)\}", keys_block)]
    places_block = re.search(r"BackdropPlaces\[\] = \{(.*?)\};", text, re.S).group(1)
    places = [(n, int(x), int(y)) for n, x, y in re.findall(r'\{"(\w+)",\s*(-?\d+),\s*(-?\d+)\}', places_block)]
    return keys, places


def sky_rows(keys, view_bottom):
    """The colour of each screen row, searched from the top as the scenery searches its keys."""
    rows = np.zeros((SCREEN_H, 3))
    s, n = 0, len(keys)
    for i in range(SCREEN_H):
        y = view_bottom - SCREEN_H + i
        while s < n and y >= keys[s][0]:
            s += 1
        up, lo = keys[min(max(s, 0), n - 1)], keys[min(max(s - 1, 0), n - 1)]
        p = 0 if up[0] == lo[0] else int((y - lo[0]) * 100 / (up[0] - lo[0]))
        rows[i] = [lo[c] + int((up[c] - lo[c]) * p / 100) for c in (1, 2, 3)]
    return rows


def backdrop(game, stage, tables=None):
    """The still scenery (sky and backdrop pictures, without stars and flying objects) of the first
    frame of stage `stage` (0 for the first), as 0..1 RGB."""
    keys, places = tables or scenery_tables()
    view = -192 * stage  # the view rises a quarter of the field's 768-pixel climb
    out = np.repeat(sky_rows(keys, view)[:, None, :], SCREEN_W, axis=1) / 255.0
    for name, x, bottom in places:
        path = os.path.join(game, "data", "gph", name + ".png")
        if not os.path.exists(path):
            continue
        im = np.asarray(Image.open(path).convert("RGBA")).astype(np.float64) / 255.0
        h, w = im.shape[:2]
        top = bottom - h - view + SCREEN_H
        if not (bottom > view - SCREEN_H and bottom - h < view):
            continue
        y0, y1, x0, x1 = max(top, 0), min(top + h, SCREEN_H), max(x, 0), min(x + w, SCREEN_W)
        part = im[y0 - top:y1 - top, x0 - x:x1 - x]
        a = part[..., 3:4]
        out[y0:y1, x0:x1] = part[..., :3] * a + out[y0:y1, x0:x1] * (1 - a)
    return out


def field_colours(colour):
    """The edge's colours for a field of `colour` (r, g, b in 0..255), as the round draws them:
    (outline, lit band of the top and left, band of the bottom and right)."""
    r, g, b = colour
    outline = (r // 4, g // 4, b // 4)
    lit = tuple(c + (255 - c) * 6 // 8 for c in (r, g, b))
    shade = tuple(c + (255 - c) * 4 // 8 for c in (r, g, b))
    return outline, lit, shade


def draw_field(picture, colour, alpha):
    """The field's translucent rectangle and its opaque edge over a backdrop picture (0..1 RGB)."""
    out = picture.copy()
    c = np.array(colour) / 255.0
    a = alpha / 255.0
    box = out[FIELD_Y:FIELD_Y + FIELD_H, FIELD_X:FIELD_X + FIELD_W]
    box[:] = c * a + box * (1 - a)
    outline, lit, shade = (np.array(k) / 255.0 for k in field_colours(colour))
    x0, y0, x1, y1 = FIELD_X - EDGE, FIELD_Y - EDGE, FIELD_X + FIELD_W + EDGE, FIELD_Y + FIELD_H + EDGE
    out[y0:y1, x0:x0 + 1] = outline
    out[y0:y1, x1 - 1:x1] = outline
    out[y0:y0 + 1, x0:x1] = outline
    out[y1 - 1:y1, x0:x1] = outline
    out[y0 + 1:y1 - 1, x1 - EDGE:x1 - 1] = shade
    out[y1 - EDGE:y1 - 1, x0 + 1:x1 - 1] = shade
    out[y0 + 1:y1 - EDGE, x0 + 1:x0 + EDGE] = lit
    out[y0 + 1:y0 + EDGE, x0 + 1:x1 - EDGE] = lit
    return out


def lightness(rgb):
    """CIE L* (0..100) of sRGB colours in 0..1."""
    lin = np.where(rgb <= 0.04045, rgb / 12.92, ((rgb + 0.055) / 1.055) ** 2.4)
    y = lin[..., 0] * 0.2126 + lin[..., 1] * 0.7152 + lin[..., 2] * 0.0722
    return np.where(y > 216 / 24389, 116 * np.cbrt(y) - 16, y * 24389 / 27)


def edge_contrast(picture):
    """How clearly the field's edge stands out of what lies beside it, in L*: along each side, the
    wider of the outline's and the band's lightness steps from the backdrop pixels just outside the
    edge, the weakest place of all four sides (the 5 % of it that is least clear, so that a star
    beside the edge does not decide it)."""
    L = lightness(picture)
    x0, y0, x1, y1 = FIELD_X - EDGE, FIELD_Y - EDGE, FIELD_X + FIELD_W + EDGE, FIELD_Y + FIELD_H + EDGE
    sides = [
        (L[y0 + 1:y1 - 1, x0 - 3:x0].mean(axis=1), L[y0 + 1:y1 - 1, x0], L[y0 + 1:y1 - 1, x0 + 2]),
        (L[y0 + 1:y1 - 1, x1:x1 + 3].mean(axis=1), L[y0 + 1:y1 - 1, x1 - 1], L[y0 + 1:y1 - 1, x1 - 3]),
        (L[y0 - 3:y0, x0 + 1:x1 - 1].mean(axis=0), L[y0, x0 + 1:x1 - 1], L[y0 + 2, x0 + 1:x1 - 1]),
        (L[y1:y1 + 3, x0 + 1:x1 - 1].mean(axis=0), L[y1 - 1, x0 + 1:x1 - 1], L[y1 - 3, x0 + 1:x1 - 1]),
    ]
    steps = np.concatenate([np.maximum(np.abs(line - bg), np.abs(band - bg)) for bg, line, band in sides])
    return float(np.percentile(steps, 5))


def field_contrast(picture, colour, alpha):
    """How far the field's inside (its colour over the backdrop) differs in lightness from the
    backdrop beside it: the mean L* step between the field's outermost columns and the backdrop
    columns beside the edge."""
    L = lightness(draw_field(picture, colour, alpha))
    inside = np.concatenate([L[FIELD_Y:FIELD_Y + FIELD_H, FIELD_X:FIELD_X + 8],
                             L[FIELD_Y:FIELD_Y + FIELD_H, FIELD_X + FIELD_W - 8:FIELD_X + FIELD_W]], axis=1)
    beside = np.concatenate([L[FIELD_Y:FIELD_Y + FIELD_H, FIELD_X - EDGE - 8:FIELD_X - EDGE],
                             L[FIELD_Y:FIELD_Y + FIELD_H, FIELD_X + FIELD_W + EDGE:FIELD_X + FIELD_W + EDGE + 8]],
                            axis=1)
    return float(abs(inside.mean() - beside.mean()))


def stage_colour(path):
    """A stage file's field colour and alpha from its "bgcolor" property (RRGGBBAA)."""
    m = re.search(r'name="bgcolor" value="([0-9a-fA-F]{8})"', open(path, encoding="utf-8").read())
    if not m:
        return (128, 192, 192), 128
    v = m.group(1)
    return (int(v[0:2], 16), int(v[2:4], 16), int(v[4:6], 16)), int(v[6:8], 16)


def stages(game):
    """The stage names in playing order."""
    names = []
    for line in open(os.path.join(game, "stage", "_order.txt"), encoding="utf-8"):
        name = line.strip().split(",")[0]
        if name and not name.startswith("*"):
            names.append(name)
    return names
