"""Screenshots of every stage as play begins, taken with scripted runs of a built program, the
field's edge contrast measured on them as the asset check measures its model, and a contact sheet.
  /usr/bin/python3 tools/assets/stage_shots.py build/ostrel OUT_FOLDER [LANG]"""
import os
import subprocess
import sys
import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import field  # noqa: E402

GAME = os.path.join(HERE, "..", "..", "game")
FRAME = 1  # a test start shows the stage on its first frame
COLUMNS, THUMB = 4, (455, 256)


def shoot(program, stage, path, lang):
    script = path + ".script"
    with open(script, "w") as f:
        f.write("%d screenshot %s\n%d quit\n" % (FRAME, path, FRAME + 1))
    env = dict(os.environ, OSTREL_SCRIPT=script, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LANG=lang)
    subprocess.run([program, os.path.join(GAME, "stage", stage + ".tmx")], env=env, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.remove(script)


def main(program, out, lang="en_GB.UTF-8"):
    os.makedirs(out, exist_ok=True)
    names = field.stages(GAME)
    rows = -(-len(names) // COLUMNS)
    sheet = Image.new("RGB", (COLUMNS * THUMB[0], rows * (THUMB[1] + 20)), (40, 40, 40))
    draw = ImageDraw.Draw(sheet)
    worst = None
    for k, name in enumerate(names):
        path = os.path.abspath(os.path.join(out, "%02d-%s.png" % (k + 1, name)))
        shoot(os.path.abspath(program), name, path, lang)
        shot = np.asarray(Image.open(path).convert("RGB")).astype(np.float64) / 255.0
        edge = field.edge_contrast(shot)
        worst = edge if worst is None else min(worst, edge)
        print("%2d %-16s edge %5.1f L*" % (k + 1, name, edge))
        x, y = (k % COLUMNS) * THUMB[0], (k // COLUMNS) * (THUMB[1] + 20)
        sheet.paste(Image.open(path).convert("RGB").resize(THUMB, Image.LANCZOS), (x, y + 20))
        draw.text((x + 6, y + 4), "%d %s  edge %.0f L*" % (k + 1, name, edge), fill=(255, 255, 255))
    sheet.save(os.path.join(out, "contact-sheet.png"))
    print("weakest edge %.1f L*; contact sheet in %s" % (worst, os.path.join(out, "contact-sheet.png")))


if __name__ == "__main__":
    main(*sys.argv[1:])
