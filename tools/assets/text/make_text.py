"""Writes game/text/en.txt (ASCII) and game/text/ja.txt (CP932) from texts.py,
and the credits files from credits_en.txt / credits_ja.txt (UTF-8 sources); the
credits of the UTF-8 languages follow the English ones (credits_utf8.py). The
UTF-8 languages' own text files (game/text/de.txt and the rest) are sources.
Records are key,text; a text holding a comma, a double quote or outer spaces
is quoted (a quoted text must not hold a percent sign, the reader drops it).
Story lines and credits must fit the screen in the game's fonts."""
import os
import sys

from PIL import ImageFont

import credits_utf8
from texts import TEXTS

KEYS = (["GAME_TITLE", "CONFIRM", "CONFIRM_FULLSCREEN", "CONFIRM_EXIT", "REPLAY_OTHER_GAME",
         "REPLAY_UNREADABLE", "ANSWER_YES", "ANSWER_NO",
         "NEW_GAME", "CONTINUE", "EXIT", "OPTIONS", "OLD_GENTLEMAN", "STAFF", "PAUSE_MSG", "TOTAL_LANDING",
         "TR_PERCENT_PASSED", "TR_CHAR_AFT_SCD_DQT", "TR_NO_SCD_DQT"]
        + ["OPENING%d" % i for i in range(1, 14)] + ["ENDING%d" % i for i in range(1, 7)]
        + ["STORY_HINT", "GAMEOVER_HINT", "PAUSE_PIECES", "REPLAY_MARK", "REPLAY_FAST", "REPLAY_PAUSED",
           "REPLAY_END"])


def record(key, text):
    needs_quotes = ("," in text or '"' in text or "\n" in text or text != text.strip(" ")
                    or text == "")
    if needs_quotes:
        if "%" in text:
            raise SystemExit("text of %s needs quotes and holds a percent sign" % key)
        return '%s,"%s"\n' % (key, text.replace('"', '""'))
    return "%s,%s\n" % (key, text)


SCREEN_WIDTH = 1366
# The game's Japanese-capable fonts; the fixed-width one is the wider of the two.
FONTS = ["/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
         "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"]
STORY_SIZE = 28
SPEAKER_LEFT = 28  # the speaker's name starts this far left of a centred story line
CREDIT_SIZE = 20
CREDIT_INDENT = 20


def widest(texts, size):
    return max(ImageFont.truetype(f, size).getlength(t) for f in FONTS for t in texts)


def check_widths():
    for col in (1, 2):
        story = [e[col] for e in TEXTS if e[0].startswith(("OPENING", "ENDING"))]
        if widest(story, STORY_SIZE) > SCREEN_WIDTH - 2 * SPEAKER_LEFT:
            raise SystemExit("a story line is too wide for the screen")
    for lang in ("en", "ja"):
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "credits_%s.txt" % lang),
                  encoding="utf-8") as f:
            lines = f.read().split("\n")
        if widest(lines, CREDIT_SIZE) + CREDIT_INDENT > SCREEN_WIDTH:
            raise SystemExit("a credits line of %s is too wide for the screen" % lang)


def write_table(path, column, encoding):
    seen = {k for k, _, _ in TEXTS}
    missing = [k for k in KEYS if k not in seen]
    if missing:
        raise SystemExit("missing keys: %s" % ", ".join(missing))
    out = []
    for entry in TEXTS:
        key, text = entry[0], entry[column]
        if len(text.encode(encoding)) >= 256:
            raise SystemExit("%s is 256 bytes or longer in %s" % (key, encoding))
        out.append(record(key, text))
    with open(path, "wb") as f:
        f.write("".join(out).encode(encoding))


def write_credits(src, dst, encoding):
    with open(src, encoding="utf-8") as f:
        data = f.read()
    with open(dst, "wb") as f:
        f.write(data.encode(encoding))


def main(game):
    here = os.path.dirname(os.path.abspath(__file__))
    check_widths()
    os.makedirs(os.path.join(game, "text", "credit"), exist_ok=True)
    write_table(os.path.join(game, "text", "en.txt"), 1, "ascii")
    write_table(os.path.join(game, "text", "ja.txt"), 2, "cp932")
    write_credits(os.path.join(here, "credits_en.txt"), os.path.join(game, "text", "credit", "en.txt"), "ascii")
    write_credits(os.path.join(here, "credits_ja.txt"), os.path.join(game, "text", "credit", "ja.txt"), "cp932")
    credits_utf8.main(game)


if __name__ == "__main__":
    main(sys.argv[1])
