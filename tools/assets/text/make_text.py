"""Writes game/text/en.txt (ASCII) and game/text/ja.txt (CP932) from texts.py,
and the credits files from credits_en.txt / credits_ja.txt (UTF-8 sources).
Records are key,text; a text holding a comma, a double quote or outer spaces
is quoted (a quoted text must not hold a percent sign, the reader drops it)."""
import os
import sys

from texts import TEXTS

KEYS = (["GAME_TITLE", "CONFIRM", "CONFIRM_FULLSCREEN", "CONFIRM_EXIT", "ANSWER_YES", "ANSWER_NO",
         "NEW_GAME", "CONTINUE", "EXIT", "OLD_GENTLEMAN", "STAFF", "PAUSE_MSG", "TOTAL_LANDING",
         "TR_PERCENT_PASSED", "TR_CHAR_AFT_SCD_DQT", "TR_NO_SCD_DQT"]
        + ["OPENING%d" % i for i in range(1, 14)] + ["ENDING%d" % i for i in range(1, 7)])


def record(key, text):
    needs_quotes = ("," in text or '"' in text or "\n" in text or text != text.strip(" ")
                    or text == "")
    if needs_quotes:
        if "%" in text:
            raise SystemExit("text of %s needs quotes and holds a percent sign" % key)
        return '%s,"%s"\n' % (key, text.replace('"', '""'))
    return "%s,%s\n" % (key, text)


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
    os.makedirs(os.path.join(game, "text", "credit"), exist_ok=True)
    write_table(os.path.join(game, "text", "en.txt"), 1, "ascii")
    write_table(os.path.join(game, "text", "ja.txt"), 2, "cp932")
    write_credits(os.path.join(here, "credits_en.txt"), os.path.join(game, "text", "credit", "en.txt"), "ascii")
    write_credits(os.path.join(here, "credits_ja.txt"), os.path.join(game, "text", "credit", "ja.txt"), "cp932")


if __name__ == "__main__":
    main(sys.argv[1])
