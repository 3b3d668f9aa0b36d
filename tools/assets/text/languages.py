"""The game's languages as the program knows them (read from its own table in
src/textres/languages.cpp), and the checks every language's texts must pass:
every key present, every character in the language's font, and every text
inside the box the game draws it in, measured with that font at its size."""
import os
import re
import subprocess

from PIL import ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, "..", "..", "..", "src", "textres", "languages.cpp")

SCREEN_WIDTH = 1366
# Where the game draws its texts, and at what size (see the scenes and the question panel).
STORY_SIZE, STORY_WIDTH = 28, 1200  # centred, the speaker's name 28 pixels left of the line
MENU_SIZE = 32  # the title's lines start where NEW GAME's centred line starts
MENU_MARGIN = 40  # kept clear at the right edge
QUESTION_SIZE, QUESTION_WIDTH = 26, SCREEN_WIDTH - 2 * 40 - 2 * 32  # the panel's margins and padding
ANSWER_SIZE, ANSWER_WIDTH = 22, 300
PAUSE_SIZE, PAUSE_WIDTH = 24, SCREEN_WIDTH - 2 * 51  # clear of the height gauge on either side
CREDIT_SIZE, CREDIT_INDENT = 20, 20


def units(text):
    """The story's typing counts a character as one unit if it is ASCII and two otherwise."""
    return sum(1 if ord(c) < 0x80 else 2 for c in text)


def languages():
    """(code, file encoding for Python, font family, fontconfig language) of each language."""
    rows = re.findall(r'Language\{"(\w+)", "[^"]*", (CodePage|Utf8), "([^"]+)", "([\w-]+)"\}',
                      open(TABLE, encoding="utf-8").read())
    encoding = {"CodePage": "cp932", "Utf8": "utf-8"}
    return [(code, encoding[enc], family, lang) for code, enc, family, lang in rows]


def font_file(family, lang):
    """The face the game finds for a language: fontconfig's match for the family and language."""
    out = subprocess.run(["fc-match", "-f", "%{file}\n%{index}", "%s:lang=%s" % (family, lang)],
                         check=True, capture_output=True, text=True).stdout.split("\n")
    return out[0], int(out[1] or 0)


def covered(path, index):
    """The characters the face has glyphs for."""
    from fontTools.ttLib import TTFont
    font = TTFont(path, fontNumber=index, lazy=True)
    return set(font.getBestCmap())


def credits_lines(game, code, encoding):
    path = os.path.join(game, "text", "credit", code + ".txt")
    if not os.path.exists(path):
        return None
    data = open(path, "rb").read().decode(encoding)
    return data[1:].split("\n") if data.startswith("\ufeff") else data.split("\n")


def check_languages(game, check, read_table, keys):
    # every language has every text the English file has
    english = read_table(os.path.join(game, "text", "en.txt"), "ascii")
    for code, encoding, family, lang in languages():
        table = read_table(os.path.join(game, "text", code + ".txt"), encoding)
        for key in sorted(set(keys) | set(english)):
            check(table.get(key, "") != "", "%s.txt lacks %s" % (code, key))
        credits = credits_lines(game, code, encoding)
        check(credits is not None, "no credits in %s" % code)
        credits = credits or []
        path, index = font_file(family, lang)
        check(os.path.basename(path) != "", "no font for %s" % code)
        has = covered(path, index)
        texts = list(table.values()) + credits
        missing = sorted({c for t in texts for c in t if c not in "\r\n" and ord(c) not in has})
        check(not missing, "%s: %s has no glyph for %s" % (code, os.path.basename(path), "".join(missing)))

        def width(text, size):
            font = ImageFont.truetype(path, size, index=index)
            return max(font.getlength(line) for line in text.split("\n"))

        def fits(key, size, room):
            w = width(table.get(key, ""), size)
            check(w <= room, "%s %s is %d pixels wide in %s, more than its %d" % (code, key, w, family, room))

        for key in keys:
            if key.startswith(("OPENING", "ENDING")):
                fits(key, STORY_SIZE, STORY_WIDTH)
        menu_x = (SCREEN_WIDTH - width(table.get("NEW_GAME", ""), MENU_SIZE)) / 2
        for key in ("NEW_GAME", "CONTINUE", "EXIT"):
            fits(key, MENU_SIZE, SCREEN_WIDTH - MENU_MARGIN - menu_x)
        for key in ("CONFIRM_FULLSCREEN", "CONFIRM_EXIT", "REPLAY_OTHER_GAME", "REPLAY_UNREADABLE"):
            fits(key, QUESTION_SIZE, QUESTION_WIDTH)
        for key in ("ANSWER_YES", "ANSWER_NO"):
            fits(key, ANSWER_SIZE, ANSWER_WIDTH)
        fits("PAUSE_MSG", PAUSE_SIZE, PAUSE_WIDTH)
        count = table.get("TOTAL_LANDING", "") + ": 999"
        check(width(count, PAUSE_SIZE) <= PAUSE_WIDTH, "%s TOTAL_LANDING is too wide" % code)
        # a heading is drawn without its '#', every other line indented
        for line in credits:
            w = width(line[1:], CREDIT_SIZE) if line.startswith("#") else width(line, CREDIT_SIZE) + CREDIT_INDENT
            check(w <= SCREEN_WIDTH, "%s credits line is %d pixels wide: %s" % (code, w, line))
