"""Checks the generated game files: picture sizes and transparency, sprite
rectangles, text keys and encodings, sound peaks, lengths, silent ends and
seamless music loops. Prints one line per failure and a closing count."""
import os
import subprocess
import sys
import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "text"))
from make_text import KEYS  # noqa: E402
from languages import check_languages, languages, units  # noqa: E402

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL:", what)


def png(game, name):
    return Image.open(os.path.join(game, "data", "gph", name))


def luminance(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


def clear_border(a):
    """True when the outermost rows and columns of an alpha plane are fully transparent."""
    return a[0].max() == 0 and a[-1].max() == 0 and a[:, 0].max() == 0 and a[:, -1].max() == 0


def glow_cliffs(a):
    """Places where a glow ends in a hard edge: alpha jumps up from clear by 40 or more, then stays
    faint (visible, below 200) and rises smoothly inwards over the next eight pixels, as a glow cut
    short of its fade does. An anti-aliased solid edge reaches full cover within a pixel or two,
    and a drop shadow is flat."""
    a = a.astype(np.int32)
    run = 8
    found = 0
    for plane in (a, a[:, ::-1], a.T, a.T[:, ::-1]):
        n = plane.shape[1] - run - 1
        cliff = (plane[:, :n] == 0) & (plane[:, 1:n + 1] >= 40)
        for k in range(1, run + 1):
            cliff &= (plane[:, k:n + k] > 0) & (plane[:, k:n + k] < 200)
            if k > 2:  # a smooth gradient, not a shadow's or a shape's steps
                cliff &= np.abs(plane[:, k:n + k] - plane[:, k - 1:n + k - 1]) <= 3
        cliff &= plane[:, run:n + run] >= plane[:, 2:n + 2] + 2
        for k in range(2, run - 3):  # five equal values in a row: a flat shadow, not a fade
            flat = plane[:, k:n + k] == plane[:, k + 4:n + k + 4]
            cliff &= ~flat
        found += int(cliff.sum())
    return found


def scaled_fringe(rgba):
    """How much darker the clear pixels beside a picture's edge are than the edge itself. The game
    scales pictures with linear filtering on straight alpha, which pulls the colour of those clear
    pixels into the edge: black there shows as a dark fringe round every light object."""
    f = rgba.astype(np.float64) / 255.0
    a = f[..., 3]
    w = np.where(a >= 0.25, a, 0.0)
    lum = luminance(f[..., :3])
    h, wd = a.shape
    pad_w, pad_l = np.pad(w, 1), np.pad(lum * w, 1)
    weight = sum(pad_w[dy:dy + h, dx:dx + wd] for dy in range(3) for dx in range(3))
    total = sum(pad_l[dy:dy + h, dx:dx + wd] for dy in range(3) for dx in range(3))
    beside = (a == 0) & (weight > 0)
    if not beside.any():
        return 0.0
    edge = total[beside] / weight[beside]
    return float((edge - lum[beside]).max())


def blur_fringe(rgba):
    """How much darker a soft object's edge is than the darkest part of its inside: a blur on
    straight alpha pulls the black of clear pixels into the edge."""
    f = rgba.astype(np.float64) / 255.0
    lum, a = luminance(f[..., :3]), f[..., 3]
    inside = lum[a > 0.98]
    edge = lum[(a > 0.06) & (a < 0.94)]
    return float(np.percentile(inside, 1) - edge.min())


def check_picture_edges(game):
    """Clear borders, glows that fade out, and no dark fringe on light edges."""
    # pictures meant to touch their edges: the opaque story pictures, the sprite sheet whose tiles
    # fill their cells, and the backdrops, which span the screen and stand on its bottom line
    framed = {"graph.png", "city.png", "stratosphere.png", "opening1.png", "opening2.png", "opening3.png",
              "ending.png"}
    names = sorted(n for n in os.listdir(os.path.join(game, "data", "gph")) if n.endswith(".png"))
    for name in names:
        im = png(game, name)
        if "A" not in im.getbands():
            continue
        rgba = np.asarray(im.convert("RGBA"))
        a = rgba[..., 3]
        if name in ("city.png", "stratosphere.png"):
            check(a[0].max() == 0, "%s: its top row is not clear" % name)
        elif name not in framed:
            check(clear_border(a), "%s: its outermost rows and columns are not all clear" % name)
        cliffs = glow_cliffs(a)
        check(cliffs == 0, "%s: a faint glow ends in a hard edge at %d pixels" % (name, cliffs))
        fringe = scaled_fringe(rgba)
        check(fringe <= 0.12, "%s: scaled up, its light edges darken by up to %.2f" % (name, fringe))
    for i in range(1, 8):
        fringe = blur_fringe(np.asarray(png(game, "cloud%d.png" % i).convert("RGBA")))
        check(fringe <= 0.05, "cloud%d.png has a dark fringe (%.2f below its inside)" % (i, fringe))
    for f in range(15):
        a = np.asarray(png(game, "baloon.png"))[..., 3][323 * (f // 5):323 * (f // 5 + 1), 250 * (f % 5):250 * (f % 5 + 1)]
        check(clear_border(a), "balloon frame %d touches the edge of its cell" % f)


def check_pictures(game):
    sizes = {
        "graph.png": (360, 96), "baloon.png": (1250, 969), "meteorite.png": (1440, 360),
        "opening1.png": (480, 360), "opening2.png": (480, 360), "opening3.png": (480, 360), "ending.png": (480, 360),
    }
    for name, size in sizes.items():
        check(png(game, name).size == size, "%s is %s, expected %s" % (name, png(game, name).size, size))
    for name in ("opening1.png", "opening2.png", "opening3.png", "ending.png"):
        check("A" not in png(game, name).getbands(), "%s must be opaque" % name)
    check(png(game, "speedup.png").size == png(game, "bonus.png").size, "banners differ in size")
    w, h = png(game, "title.png").size
    check(700 <= w <= 760 and 100 + h <= 470, "title.png is %dx%d: must fit between y 100 and the menu" % (w, h))
    check(png(game, "hiscore.png").size[1] == 36, "hiscore.png must be 36 pixels high")
    for name in ("city.png", "stratosphere.png"):
        check(png(game, name).size[0] == 1366, "%s must be 1366 wide" % name)
    check(png(game, "gameover.png").size[0] == 480 and png(game, "gameover.png").size[1] <= 440,
          "gameover.png must be 480 wide and stand on y 440")
    check(480 <= png(game, "gameover_text.png").size[0] <= 530, "gameover_text.png width")
    check(png(game, "mars.png").size[0] + 897 <= 1366, "mars.png runs off the screen")
    check(png(game, "jupiter.png").size[0] + 770 <= 1366, "jupiter.png runs off the screen")
    transparent = ["graph.png", "3.png", "2.png", "1.png", "go.png", "speedup.png", "bonus.png", "title.png",
                   "hiscore.png", "city.png", "stratosphere.png", "mars.png", "jupiter.png", "gameover.png",
                   "gameover_text.png", "baloon.png", "airplane.png", "spaceshuttle.png", "satellite1.png",
                   "satellite2.png", "meteorite.png"] + ["cloud%d.png" % i for i in range(1, 8)]
    for name in transparent:
        im = png(game, name)
        a = np.asarray(im.convert("RGBA"))[..., 3]
        # backdrops stand on their bottom line: only their top needs to be clear
        ground = name in ("city.png", "stratosphere.png")
        check(im.mode == "RGBA" and a[0, 0] == 0 and (ground or a[-1, -1] == 0),
              "%s needs a transparent background" % name)
    for i in range(4):
        a = np.asarray(png(game, "meteorite.png"))[..., 3][:, 360 * i:360 * (i + 1)]
        check(a[:, 0].max() == 0 and a[:, -1].max() == 0 and a[0].max() == 0 and a[-1].max() == 0,
              "meteorite frame %d touches its edge (it is drawn rotated)" % i)
    for f in range(15):
        a = np.asarray(png(game, "baloon.png"))[..., 3][323 * (f // 5):323 * (f // 5 + 1), 250 * (f % 5):250 * (f % 5 + 1)]
        check(a.max() == 255 and a[:, 0].max() == 0 and a[:, -1].max() == 0, "balloon frame %d" % f)
    # every sprite rectangle of the sheet holds a picture
    sheet = np.asarray(png(game, "graph.png").convert("RGBA"))[..., 3]
    rects = [(24 * n, 0, 24, 24) for n in range(14)] + [(24 * n, 24, 24, 24) for n in range(14)]
    rects += [(336, 0, 24, 24), (336, 24, 24, 24), (0, 48, 24, 48), (24, 72, 96, 24)]
    rects += [(24 + 24 * k, 48, 24, 24) for k in range(4)] + [(120 + 24 * d, 48, 24, 36) for d in range(10)]
    for x, y, w, h in rects:
        a = sheet[y:y + h, x:x + w]
        check((a > 128).sum() > w * h * 0.15, "sprite rectangle %s is nearly empty" % ((x, y, w, h),))
    check(sheet[84:96, 120:360].max() == 0, "digits spill below their 36-pixel cells")
    check_picture_edges(game)
    check_shutter_tiles(game)
    check_jupiter(game)


def check_shutter_tiles(game):
    """The closed shutter is a wall of target tiles (sheet row 1, one per block colour), 24 pixels
    apart: each tile must cover its whole cell, or the wall shows what lies behind it through the
    gaps, and the wall must read calmly: the mean luminance step between neighbouring pixels of a
    wall of one colour stays small (a bright emblem with a dark rim in each tile makes it flicker)."""
    sheet = np.asarray(png(game, "graph.png").convert("RGBA")).astype(np.float64) / 255.0
    for n in range(14):
        tile = sheet[24:48, 24 * n:24 * n + 24]
        clear = int((tile[..., 3] < 1.0).sum())
        check(clear == 0, "target tile %d has %d pixels that are not opaque: the shutter leaks" % (n, clear))
        wall = luminance(np.tile(tile[..., :3] * tile[..., 3:4], (3, 3, 1)))  # over black
        step = (np.abs(np.diff(wall, axis=0)).mean() + np.abs(np.diff(wall, axis=1)).mean()) / 2
        check(step <= 0.09, "a shutter wall of target tile %d is busy: mean step %.3f" % (n, step))


def check_jupiter(game):
    """Jupiter's backdrop (drawn at x 770, its bottom 6144 above the ground): lit from the upper left,
    its air glows on the lit limb only, its clouds darken towards the limb, and on every stage it
    shows on, the disc is whole on the screen and clear of the score (digits 24 x 36 centred on
    (1097, 48), up to seven of them)."""
    rgba = np.asarray(png(game, "jupiter.png").convert("RGBA")).astype(np.float64) / 255.0
    alpha, lum = rgba[..., 3], luminance(rgba[..., :3])
    disc = alpha >= 0.999
    ys, xs = np.nonzero(disc)
    cy, cx, r = ys.mean(), xs.mean(), np.sqrt(disc.sum() / np.pi)
    yy, xx = np.mgrid[0:alpha.shape[0], 0:alpha.shape[1]]
    dist, ang = np.hypot(xx - cx, yy - cy), np.arctan2(yy - cy, xx - cx)
    light = np.arctan2(-0.8, -0.6)

    def band(r0, r1, towards):
        off = np.abs((ang - towards + np.pi) % (2 * np.pi) - np.pi)
        return (dist >= r0) & (dist < r1) & (off < 0.6)
    night = alpha[band(r + 2, r + 8, light + np.pi)].max()
    check(night <= 0.02, "jupiter.png glows on its night side (alpha %.2f beside the limb)" % night)
    lit = alpha[band(r + 2, r + 8, light)].mean()
    check(lit >= 0.05, "jupiter.png has no light on its lit limb (alpha %.2f)" % lit)
    ratio = lum[band(0.90 * r, 0.96 * r, light)].mean() / lum[band(0.45 * r, 0.55 * r, light)].mean()
    check(ratio <= 0.8, "jupiter.png does not darken towards its limb (%.2f of the inner brightness)" % ratio)
    stages = sum(1 for l in open(os.path.join(game, "stage", "_order.txt")) if l.strip())
    h, w = alpha.shape
    x0, x1 = max(1097 - 84 - 770, 0), min(max(1097 + 84 - 770, 0), w)
    beside = alpha[:, x0:x1]
    # it rises through the screen as the view climbs, so anything in those columns meets the score
    check(beside.size == 0 or beside.max() <= 0.3,
          "jupiter.png reaches the score's columns (x 1013-1181), where it passes under the score")
    for k in range(stages):
        top = -6144 - h + 192 * k + 768  # the picture's top on screen while the view rests on stage k
        if top + h <= 0 or top >= 768:
            continue
        # whole on every stage it shows on: a planet cut by the screen's top edge reads as a flat disc
        cut = alpha[:max(0, min(h, -top))].max() if top < 0 else 0.0
        check(cut <= 0.02, "jupiter.png is cut by the top of the screen on stage %d (alpha %.2f)" % (k, cut))
        y0, y1 = min(max(30 - top, 0), h), min(max(66 - top, 0), h)
        covered = alpha[y0:y1, x0:x1]
        worst = covered.max() if covered.size else 0.0
        check(worst <= 0.3, "jupiter.png lies under the score on stage %d (alpha %.2f)" % (k, worst))


EDGE_LEAST = 25.0   # L* between the field's edge and the backdrop beside it, at its weakest place
FIELD_LEAST = 12.0  # L* between the field's inside and the backdrop beside it, on average


def check_field(game):
    """On every stage's first frame the field can be seen: its edge stands out of the backdrop
    beside it (the dark outline from a light sky, the lit band from space) and its colour parts its
    inside from the backdrop; it stays a little see-through, as the stage files ask."""
    import field
    tables = field.scenery_tables()
    for k, name in enumerate(field.stages(game)):
        colour, alpha = field.stage_colour(os.path.join(game, "stage", name + ".tmx"))
        check(96 <= alpha < 255, "stage %d (%s): a field alpha of %d is not a little see-through" % (k + 1, name, alpha))
        behind = field.backdrop(game, k, tables)
        edge = field.edge_contrast(field.draw_field(behind, colour, alpha))
        check(edge >= EDGE_LEAST, "stage %d (%s): the field's edge stands only %.1f L* out of the backdrop"
              % (k + 1, name, edge))
        inside = field.field_contrast(behind, colour, alpha)
        check(inside >= FIELD_LEAST, "stage %d (%s): the field's colour %s differs from the backdrop by only %.1f L*"
              % (k + 1, name, colour, inside))


SCORE_COLUMNS = (1013, 1181)  # the score's widest digits: seven, 24 pixels each, centred on x 1097


def check_planet_places(game):
    """Every planet backdrop keeps out of the score's columns (it rises through the screen as the
    view climbs, so anything in those columns passes under the score) and shows whole on every
    stage it shows on (a planet cut by the screen's top edge reads as a flat disc)."""
    import field
    _, places = field.scenery_tables()
    stages = len(field.stages(game))
    for name, x, bottom in places:
        if name not in ("mars", "jupiter"):
            continue
        alpha = np.asarray(png(game, name + ".png").convert("RGBA"))[..., 3] / 255.0
        h, w = alpha.shape
        x0, x1 = min(max(SCORE_COLUMNS[0] - x, 0), w), min(max(SCORE_COLUMNS[1] + 1 - x, 0), w)
        beside = alpha[:, x0:x1]
        check(beside.size == 0 or beside.max() <= 0.3, "%s.png reaches the score's columns (x %d-%d)"
              % (name, SCORE_COLUMNS[0], SCORE_COLUMNS[1]))
        for k in range(stages):
            top = bottom - h + 192 * k + 768  # the picture's top on screen while the view rests on stage k
            if top + h <= 0 or top >= 768:
                continue
            cut = alpha[:max(0, min(h, -top))].max() if top < 0 else 0.0
            check(cut <= 0.02, "%s.png is cut by the top of the screen on stage %d (alpha %.2f)" % (name, k + 1, cut))


def table_records(path, encoding):
    """The language file's key,text records as written (quotes kept); a quoted text may hold
    commas and line breaks, so a record goes on to the line that closes its quote. A UTF-8 file
    may start with a byte order mark and hold comments: lines starting with '#'."""
    text = open(path, "rb").read().decode(encoding)
    utf8 = encoding == "utf-8"
    lines = iter((text[1:] if utf8 and text.startswith("\ufeff") else text).split("\n"))
    for line in lines:
        if not line.strip(" ") or (utf8 and line.startswith("#")):
            continue
        while line.partition(",")[2].startswith('"') and line.partition(",")[2].count('"') % 2:
            more = next(lines, None)
            if more is None:
                break
            line += "\n" + more
        key, _, rest = line.partition(",")
        yield key, rest


def unquoted(rest):
    return rest[1:-1].replace('""', '"') if rest.startswith('"') else rest


def read_table(path, encoding):
    """A strict reading of the language file: every record's quoting is checked."""
    table = {}
    for key, rest in table_records(path, encoding):
        if rest.startswith('"'):
            check(rest.endswith('"') and "%" not in rest, "%s: bad quoted text for %s" % (path, key))
        else:
            check("," not in rest and '"' not in rest, "%s: unquoted text with a comma or quote: %s" % (path, key))
        table[key] = unquoted(rest)
    return table


def check_texts(game):
    en = read_table(os.path.join(game, "text", "en.txt"), "ascii")
    ja = read_table(os.path.join(game, "text", "ja.txt"), "cp932")
    for key in KEYS:
        check(en.get(key, "") != "", "en.txt lacks %s" % key)
        check(ja.get(key, "") != "" and ja[key] != key, "ja.txt lacks %s" % key)
    for table, enc in ((en, "ascii"), (ja, "cp932")):
        for key, text in table.items():
            check(len(text.encode(enc)) < 256, "%s is too long" % key)
    check(any(ord(c) > 0x7F for c in ja["OPENING1"]), "ja.txt OPENING1 is not Japanese")
    # story lines are drawn centred in a 28-pixel font, the speaker name 28 pixels left of them
    from PIL import ImageFont
    font = ImageFont.truetype("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf", 28)
    for table in (en, ja):
        for key in KEYS:
            if key.startswith(("OPENING", "ENDING")):
                width = font.getlength(table.get(key, ""))
                check(width <= 1200, "%s is %d pixels wide" % (key, width))
    for lang, enc in (("en", "ascii"), ("ja", "cp932")):
        lines = open(os.path.join(game, "text", "credit", lang + ".txt"), "rb").read().decode(enc).split("\n")
        check(sum(1 for l in lines if l.startswith("#")) >= 4, "credits %s need headings" % lang)
        team = "the Ostrel team" if lang == "en" else "オストレル制作チーム"
        check(any("SDL2" in l for l in lines) and any(team in l for l in lines), "credits %s content" % lang)
    check_pause_message(en, ja)
    check_credits_translated(game)
    check_languages(game, check, read_table, KEYS)
    check_credits_sources(game)


# What the music is rendered with and the pictures are lettered in, by the file or family the
# generators name, and how the credits name it.
CREDITED_SOURCES = {"MuseScore_General": "MuseScore General", "Black_Pearl": "Black Pearl",
                    "DejaVu Sans": "DejaVu Sans"}


def check_credits_sources(game):
    """The credits name every sound font, drum kit and font the game's files are made with (read
    from the renderer and the drawing code, so that a new one cannot slip in unnamed), and the
    licences of the game's code and files."""
    import re
    music = open(os.path.join(HERE, "music", "compose.py"), encoding="utf-8").read()
    used = [os.path.basename(p) for p in re.findall(r'= "(/usr/share/sounds/[^"]+)"', music)]
    for name in sorted(os.listdir(os.path.join(HERE, "gfx"))):
        if name.endswith(".py"):
            used += re.findall(r'"(DejaVu Sans)[^"]*"', open(os.path.join(HERE, "gfx", name), encoding="utf-8").read())
    check(len(used) >= 3, "found only %s among the generators' instruments and fonts" % used)
    for lang, enc, _, _ in languages():
        text = open(os.path.join(game, "text", "credit", lang + ".txt"), "rb").read().decode(enc)
        for source in sorted(set(used)):
            names = [v for k, v in CREDITED_SOURCES.items() if source.startswith(k)]
            check(names and names[0] in text, "credits %s do not name %s" % (lang, source))
        check("GPL-3.0" in text and "CC-BY-SA-4.0" in text, "credits %s do not give the game's licences" % lang)


GAME_FONT = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"  # the game's default font


def check_pause_message(en, ja):
    """The pause message names the key that resumes (Enter, Start on a pad) and fits the width the
    pause screen centres it in: clear of the height gauge at the left edge (x 22-50) and as far
    from the right edge."""
    from PIL import ImageFont
    font = ImageFont.truetype(GAME_FONT, 24)  # the play scene's font size
    for lang, table in (("en", en), ("ja", ja)):
        text = table.get("PAUSE_MSG", "")
        check("Enter" in text and "start" in text.lower(),
              "%s PAUSE_MSG does not name Enter and the pad's Start button: %s" % (lang, text))
        width = font.getlength(text) + 2 * 2  # the black edge on either side
        check(width <= 1366 - 2 * 51, "%s PAUSE_MSG is %d pixels wide: it runs into the height gauge" % (lang, width))


def check_credits_translated(game):
    """No English prose left in the Japanese credits: outside the names of programs and their
    licences (kept in brackets), no line may hold the small English words of a sentence."""
    import re
    prose = {"the", "team", "by", "and", "of", "for", "made", "thank", "you", "playing"}
    licence = {"or", "later", "licence"}  # words that a translated licence line no longer holds
    path = os.path.join(game, "text", "credit", "ja.txt")
    left = []
    for line in open(path, "rb").read().decode("cp932").split("\n"):
        outside = re.sub(r"\([^)]*\)", "", line.lstrip("#"))
        inside = " ".join(re.findall(r"\(([^)]*)\)", line))
        words = ({w.lower() for w in re.findall(r"[A-Za-z]+", outside)} & prose
                 | {w.lower() for w in re.findall(r"[A-Za-z]+", inside)} & licence)
        if words:
            left.append(line)
    check(not left, "credits ja keep English words in: %s" % " | ".join(left))


def decode(path):
    raw = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-r", "44100", "-"],
                         check=True, capture_output=True).stdout
    ch = int(subprocess.run(["soxi", "-c", path], check=True, capture_output=True, text=True).stdout)
    return np.frombuffer(raw, dtype="<f4").reshape(-1, ch).astype(np.float64)


EFFECTS = {  # longest allowed length in seconds
    "close.ogg": 1.6, "open.ogg": 1.6, "brake.ogg": 0.6, "aura.ogg": 0.9, "land.ogg": 0.25, "land2.ogg": 0.2,
    "erase_aura.ogg": 0.35, "char.ogg": 0.1, "round.ogg": 0.15, "barabara.ogg": 1.5, "cursor.mp3": 0.2,
    "decision.mp3": 0.5, "1up.mp3": 1.2, "count.mp3": 0.4, "count_fin.mp3": 0.9, "warn.ogg": 0.6,
    "airliner.mp3": 7.0, "rocket.ogg": 7.0,
}
LOOPS = ["sky%d.ogg" % i for i in range(1, 5)] + ["space%d.ogg" % i for i in range(1, 5)]


def peak_db(x):
    return 20 * np.log10(max(np.abs(x).max(), 1e-9))


def check_sounds(game):
    rms = []
    for name, longest in EFFECTS.items():
        x = decode(os.path.join(game, "data", "se", name))
        check(peak_db(x) <= -1.0, "%s peaks at %.2f dBFS" % (name, peak_db(x)))
        check(len(x) / 44100 <= longest, "%s lasts %.2f s" % (name, len(x) / 44100))
        tail = x[-int(0.003 * 44100):]
        check(np.abs(tail).max() < 0.02, "%s ends with a click" % name)
        n = int(0.1 * 44100)
        sq = np.concatenate([[0], np.cumsum((x.mean(axis=1)) ** 2)])
        win = np.sqrt((sq[n:] - sq[:-n]) / n).max() if len(x) > n else np.sqrt(np.mean(x ** 2))
        rms.append(20 * np.log10(win))
    check(max(rms) - min(rms) <= 12, "effects differ in loudness by %.1f dB" % (max(rms) - min(rms)))
    for name in LOOPS + ["opening.ogg", "ending.mp3", "miss.ogg"]:
        x = decode(os.path.join(game, "data", "bgm", name))
        check(peak_db(x) <= -1.0, "%s peaks at %.2f dBFS" % (name, peak_db(x)))
    for name in LOOPS:
        path = os.path.join(game, "data", "bgm", name)
        x = decode(path)
        start, length = loop_points(path, len(x))
        secs = length / 44100
        check(40 <= secs <= 95, "%s loops over %.1f s" % (name, secs))
        check(0 <= start and start + length == len(x),
              "%s loops from sample %d over %d samples, not to its end at %d" % (name, start, length, len(x)))
        steps = np.abs(np.diff(x, axis=0)).max(axis=1)
        seam = np.abs(x[min(start, len(x) - 1)] - x[-1]).max()
        check(seam <= max(4 * np.median(steps), 0.01), "%s jumps by %.4f where it loops" % (name, seam))
    x = decode(os.path.join(game, "data", "bgm", "miss.ogg"))
    check(len(x) / 44100 <= 6, "miss.ogg is a short jingle")


def loudest_db(x, seconds=0.1):
    """The RMS level of a mono signal's loudest stretch, in dBFS."""
    n = int(seconds * 44100)
    if len(x) <= n:
        return 10 * np.log10(max(np.mean(x ** 2), 1e-18))
    sq = np.concatenate([[0], np.cumsum(x ** 2)])
    return 10 * np.log10(max(((sq[n:] - sq[:-n]) / n).max(), 1e-18))


def check_small_speakers(game):
    """Laptop speakers play little below 200 Hz: an effect must keep its body above that, and
    stay within a few dB of the others there (its loudest 100 ms through a 200 Hz high-pass)."""
    from scipy import signal
    small = signal.butter(4, 200 / 22050, "high", output="sos")
    full, thin = {}, {}
    for name in EFFECTS:
        x = decode(os.path.join(game, "data", "se", name)).mean(axis=1)
        full[name], thin[name] = loudest_db(x), loudest_db(signal.sosfilt(small, x))
    middle = float(np.median(list(thin.values())))
    for name in EFFECTS:
        check(full[name] - thin[name] <= 6, "%s loses %.1f dB on small speakers (%.1f dBFS above 200 Hz)"
              % (name, full[name] - thin[name], thin[name]))
        check(thin[name] >= middle - 6, "%s is %.1f dB below the effects' middle (%.1f dBFS) above 200 Hz"
              % (name, middle - thin[name], middle))


# The sounds of play, heard over the music: the landing, a turn, an erase, the tokens, the
# count-down and the shutter.
PLAY_EFFECTS = ["land.ogg", "land2.ogg", "round.ogg", "brake.ogg", "aura.ogg", "erase_aura.ogg", "count.mp3",
                "count_fin.mp3", "close.ogg", "open.ogg"]
TRACK_LUFS = -20.0      # integrated, every track the game plays
PLAY_LUFS = (-19.0, -16.0)  # where they sound (100 ms blocks): over the music, not under it
LAPTOP_HZ = 400         # a small laptop speaker's lowest useful frequency


def check_mix(game):
    """The game is heard over its music: tracks at about -20 LUFS integrated (BS.1770), the effects
    of play at -19 to -16 LUFS where they sound, and every effect keeps its loudness within 6 dB
    through a 400 Hz high-pass, as a laptop's speaker plays it."""
    sys.path.insert(0, os.path.join(HERE, "sound"))
    from loudness import loudness, EFFECT_BLOCK
    from scipy import signal
    laptop = signal.butter(4, LAPTOP_HZ / 22050, "high", output="sos")
    for name in EFFECTS:
        x = decode(os.path.join(game, "data", "se", name))
        full = loudness(x, 44100, EFFECT_BLOCK)
        thin = loudness(signal.sosfilt(laptop, x, axis=0), 44100, EFFECT_BLOCK)
        check(full - thin <= 6, "%s loses %.1f dB through a %d Hz high-pass" % (name, full - thin, LAPTOP_HZ))
        if name in PLAY_EFFECTS:
            check(PLAY_LUFS[0] <= full <= PLAY_LUFS[1], "%s sounds at %.1f LUFS, not %.0f to %.0f"
                  % (name, full, PLAY_LUFS[0], PLAY_LUFS[1]))
    for name in LOOPS + ["opening.ogg", "ending.mp3", "miss.ogg"]:
        level = loudness(decode(os.path.join(game, "data", "bgm", name)))
        check(abs(level - TRACK_LUFS) <= 1.0, "%s measures %.1f LUFS, not about %.0f" % (name, level, TRACK_LUFS))


OPENING_LINES = ["OPENING%d" % i for i in range(1, 14)]
ENDING_LINES = ["ENDING%d" % i for i in range(1, 7)]


def story_seconds(game, lang, encoding, lines, pause, extra_frames):
    """How long a story scene runs for a reader who confirms each line `pause` seconds after it
    has been typed out: the fade from black (34 frames and one to notice it), the lines typed
    at 0.3 units a frame (bytes of the code page; in UTF-8, one for ASCII and two for any other
    character), and the scene's own frames (pictures sliding, credits, closing)."""
    table = {key: unquoted(rest) for key, rest in table_records(os.path.join(game, "text", lang + ".txt"), encoding)}
    width = units if encoding == "utf-8" else (lambda text: len(text.encode(encoding)))
    typing = sum(-(-width(table.get(key, key)) * 50 // 15) for key in lines)
    return (35 + typing + extra_frames) / 60.0 + pause * len(lines)


def check_story_lengths(game):
    """A story track plays once and is faded out when its scene ends. It must last the scene
    of a reader who never lingers (the ending's skip still rolls the whole credits), and have
    died away by the end of the scene of one who confirms each line a second after it is
    typed, or that reader hears it cut off mid-phrase. Both in every language."""
    langs = [(code, encoding) for code, encoding, _, _ in languages()]
    # the opening: two pictures slide out and in (62 frames each), the shutter closes (63)
    opening = [story_seconds(game, l, e, OPENING_LINES, p, 2 * 62 + 63) for l, e in langs for p in (0, 1)]
    ending = []
    for lang, enc in langs:
        data = open(os.path.join(game, "text", "credit", lang + ".txt"), "rb").read()
        count = data.count(b"\n") + (0 if data.endswith(b"\n") or not data else 1)
        # the lines at a 26-pixel pitch, the last one's 20-pixel letters leaving the band
        height = 26 * (count - 1) + 20 if count else 0
        roll = -(-(233 + height) * 10 // 4) + 36  # 0.4 pixels a frame, then the fade to black
        ending += [(35 + roll) / 60.0, story_seconds(game, lang, enc, ENDING_LINES, 1, roll)]
    for name, scenes in (("opening.ogg", opening), ("ending.mp3", ending)):
        x = decode(os.path.join(game, "data", "bgm", name))
        sounding = np.nonzero(np.abs(x).max(axis=1) > 0.001)[0]  # to where it falls below -60 dBFS
        secs = (sounding[-1] - sounding[0]) / 44100 if len(sounding) else 0
        shortest, longest = min(scenes[0::2]), min(scenes[1::2])
        check(secs >= shortest, "%s sounds for %.1f s, but its scene can last %.1f s" % (name, secs, shortest))
        check(secs <= longest, "%s sounds for %.1f s: a reader who confirms each line after a second "
              "reaches the end of its scene at %.1f s" % (name, secs, longest))


def loop_points(path, total):
    """Where a track's loop begins and how long it is, in samples, from its LOOPSTART and
    LOOPLENGTH tags; without them the player loops the whole file."""
    out = subprocess.run(["soxi", "-a", path], check=True, capture_output=True, text=True).stdout
    tags = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    start = int(tags.get("LOOPSTART", 0))
    return start, int(tags.get("LOOPLENGTH", total - start))


def check_track_starts(game):
    """The game starts every track at full volume: each must begin on silence and rise from
    it, not on the middle of a sound (a stage loop's reverb tail belongs to its seam, which
    the loop points keep away from the file's first samples)."""
    for name in LOOPS + ["opening.ogg", "ending.mp3", "miss.ogg"]:
        x = decode(os.path.join(game, "data", "bgm", name))
        first = np.abs(x[0]).max()
        check(first <= 0.001, "%s starts on a sample at %.1f dBFS, not on silence" % (name, peak_db(x[:1])))
        check(peak_db(x[:44]) <= -40, "%s reaches %.1f dBFS in its first millisecond" % (name, peak_db(x[:44])))


def check_sound_edges(game):
    """Effects start in silence and rise from it (no click at their first samples), and
    no file carries a DC offset. MP3 decoders differ in how much of the encoder's delay
    they show, so the rise is measured from where the sound begins."""
    for name in EFFECTS:
        x = decode(os.path.join(game, "data", "se", name)).mean(axis=1)
        peak = np.abs(x).max()
        check(abs(x[0]) <= 0.001, "%s starts on a sample of %.4f, not on silence" % (name, x[0]))
        onset = int(np.argmax(np.abs(x) > 0.003 * peak))
        rise = np.abs(x[onset:onset + int(0.001 * 44100)]).max() / peak
        check(rise <= 0.25, "%s starts with a click: %.0f %% of its peak within 1 ms" % (name, 100 * rise))
        check(abs(x.mean()) <= 0.001, "%s has a DC offset of %.4f" % (name, x.mean()))
    for name in LOOPS + ["opening.ogg", "ending.mp3", "miss.ogg"]:
        x = decode(os.path.join(game, "data", "bgm", name))
        dc = np.abs(x.mean(axis=0)).max()
        check(dc <= 0.001, "%s has a DC offset of %.4f" % (name, dc))


SCORES = os.path.join(HERE, "music", "scores")
CELL_NOTES = 5  # a melodic cell: this many notes, their intervals and their lengths
# A motif and its sequence may share a bar rhythm (two bars of four); when more than half of a
# section's bars (those with two or more notes) share one, the section is one cell repeated.
SAME_RHYTHM_MOST = 0.5
# A line of chord tones moves by thirds and fourths and hardly ever by step; a sung line moves
# mostly by step (one or two semitones, repeated notes aside), with leaps for emphasis. Over a
# whole tune more than half its moves must be steps; a section may leap more, but not mostly.
STEPS_LEAST = 0.55
SECTION_STEPS_LEAST = 0.40
# The bars of a tune heard verbatim twice (both hearings counted): more than a third and the
# loop is one theme played again rather than restated with a new turn.
RECURRING_MOST = 0.35


def read_scores(folder):
    """Every score in the folder, parsed by the generator's own reader: {name: tune}."""
    sys.path.insert(0, os.path.join(HERE, "music"))
    import score
    return {n[:-4]: score.parse(open(os.path.join(folder, n), encoding="utf-8").read())
            for n in sorted(os.listdir(folder)) if n.endswith(".abc")}


def tune_bars(part):
    """The part's bars, each the (beat in the bar, length, pitch) of the tune notes that start
    in it; a note tied over the bar line counts to the line."""
    out = [[] for _ in part.chords]
    for start, length, pitch in part.notes:
        b = int(start // 4 + 1e-9)
        out[b].append((round(start - 4 * b, 3), round(min(length, 4 * (b + 1) - start), 3), pitch))
    return out


def moves(notes):
    return [b[2] - a[2] for a, b in zip(notes, notes[1:]) if b[2] != a[2]]


def check_tune_cells(tunes):
    """Each track has a tune of its own: no run of CELL_NOTES notes with the same intervals and
    lengths (in any key) turns up in two scores, within a part or across the join of two. Five
    notes make a motif a listener knows again; four would catch the common turns that any two
    tunes share."""
    where = {}  # cell -> {track: where it first plays}
    for name, tune in tunes.items():
        notes = [(start, length, pitch, part_name) for part_name in tune.order
                 for start, length, pitch in tune.parts[part_name].notes]  # in playing order
        for i in range(len(notes) - CELL_NOTES + 1):
            run = notes[i:i + CELL_NOTES]
            cell = (tuple(b[2] - a[2] for a, b in zip(run, run[1:])), tuple(n[1] for n in run))
            where.setdefault(cell, {}).setdefault(name, "%s bar %d" % (run[0][3], int(run[0][0] // 4) + 1))
    for name in tunes:
        others = {}
        for places in where.values():
            if name in places:
                for other in places:
                    if other != name:
                        others.setdefault(other, (places[name], places[other]))
        check(not others, "%s shares a melodic cell of %d notes with %s" % (name, CELL_NOTES, ", ".join(
            "%s (%s, there %s)" % (other, here, there) for other, (here, there) in sorted(others.items()))))


def check_tune_shapes(tunes):
    """A tune that develops: every section varies its rhythm (no bar rhythm fills more than half
    of its bars), the line moves mostly by step (an arpeggio of chord tones leaps by thirds and
    fourths), and a restatement is varied rather than a verbatim copy (the bars heard twice,
    both times, stay within a third of the tune)."""
    for name, tune in tunes.items():
        every, all_moves = [], []
        for part_name in tune.order:
            part = tune.parts[part_name]
            bars = tune_bars(part)
            rhythms = [tuple((at, length) for at, length, _ in bar) for bar in bars if len(bar) >= 2]
            if len(rhythms) >= 4:
                top = max(rhythms.count(r) for r in rhythms)
                check(top <= SAME_RHYTHM_MOST * len(rhythms),
                      "%s part %s: %d of its %d bars share one rhythm" % (name, part_name, top, len(rhythms)))
            m = moves(part.notes)
            if len(m) >= 8:
                steps = sum(1 for iv in m if abs(iv) <= 2) / len(m)
                check(steps >= SECTION_STEPS_LEAST, "%s part %s moves by step in only %.0f %% of its intervals"
                      % (name, part_name, 100 * steps))
            all_moves += m
            every += [tuple(bar) for bar in bars if bar]
        if len(all_moves) >= 8:
            steps = sum(1 for iv in all_moves if abs(iv) <= 2) / len(all_moves)
            check(steps >= STEPS_LEAST, "%s moves by step in only %.0f %% of its intervals: it climbs chords"
                  % (name, 100 * steps))
        if len(every) >= 8:
            recurring = sum(1 for bar in every if every.count(bar) > 1) / len(every)
            check(recurring <= RECURRING_MOST, "%s repeats %.0f %% of its tune bars verbatim"
                  % (name, 100 * recurring))


def check_tunes(folder=SCORES):
    tunes = read_scores(folder)
    # every track the game plays is made from a score, so none escapes these checks
    missing = sorted(n for n in LOOPS + ["opening.ogg", "ending.mp3", "miss.ogg"] if n.split(".")[0] not in tunes)
    check(not missing, "no score in %s for %s" % (folder, ", ".join(missing)))
    check_tune_cells(tunes)
    check_tune_shapes(tunes)


def main(game):
    check_pictures(game)
    check_field(game)
    check_planet_places(game)
    check_texts(game)
    check_sounds(game)
    check_sound_edges(game)
    check_track_starts(game)
    check_small_speakers(game)
    check_mix(game)
    check_story_lengths(game)
    check_tunes()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "game")))
