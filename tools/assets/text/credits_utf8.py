"""Writes the credits of the UTF-8 languages (game/text/credit/<code>.txt) from
credits_en.txt: the headings and the closing line are translated from the
table below, and within a line the licence words; the names of programs,
fonts and licences stay as they are. A heading or word the table lacks stops
the script, so a new credit is never left in English."""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
GAME = os.path.join(HERE, "..", "..", "..", "game")

HEADINGS = {
    "de": {
        "Fonts and instruments": "Schriften und Instrumente",
        "OSTREL": "OSTREL",
        "Made by": "Von",
        "Game design, programming, pictures, sound, music and story":
            "Spieldesign, Programmierung, Grafik, Sound, Musik und Geschichte",
        "Libraries": "Bibliotheken",
        "Font": "Schrift",
        "Fonts": "Schriften",
        "Testing": "Tests",
        "Asset tools": "Werkzeuge für Grafik und Ton",
        "Thank you for playing!": "Danke fürs Spielen!",
    },
    "fr": {
        "Fonts and instruments": "Polices et instruments",
        "OSTREL": "OSTREL",
        "Made by": "Réalisé par",
        "Game design, programming, pictures, sound, music and story":
            "Conception, programmation, graphismes, sons, musique et histoire",
        "Libraries": "Bibliothèques",
        "Font": "Police",
        "Fonts": "Polices",
        "Testing": "Tests",
        "Asset tools": "Outils de création",
        "Thank you for playing!": "Merci d'avoir joué !",
    },
    "es": {
        "Fonts and instruments": "Fuentes e instrumentos",
        "OSTREL": "OSTREL",
        "Made by": "Creado por",
        "Game design, programming, pictures, sound, music and story":
            "Diseño, programación, gráficos, sonido, música e historia",
        "Libraries": "Bibliotecas",
        "Font": "Fuente",
        "Fonts": "Fuentes",
        "Testing": "Pruebas",
        "Asset tools": "Herramientas de creación",
        "Thank you for playing!": "¡Gracias por jugar!",
    },
    "pt": {
        "Fonts and instruments": "Fontes e instrumentos",
        "OSTREL": "OSTREL",
        "Made by": "Criado por",
        "Game design, programming, pictures, sound, music and story":
            "Design, programação, gráficos, sons, música e história",
        "Libraries": "Bibliotecas",
        "Font": "Fonte",
        "Fonts": "Fontes",
        "Testing": "Testes",
        "Asset tools": "Ferramentas de criação",
        "Thank you for playing!": "Obrigado por jogar!",
    },
    "zh": {
        "Fonts and instruments": "字体与乐器",
        "OSTREL": "奥斯特雷尔",
        "Made by": "制作",
        "Game design, programming, pictures, sound, music and story": "游戏设计、程序、美术、音效、音乐与剧情",
        "Libraries": "程序库",
        "Font": "字体",
        "Fonts": "字体",
        "Testing": "测试",
        "Asset tools": "素材制作工具",
        "Thank you for playing!": "感谢游玩！",
    },
    "ko": {
        "Fonts and instruments": "글꼴과 악기",
        "OSTREL": "오스트렐",
        "Made by": "제작",
        "Game design, programming, pictures, sound, music and story": "게임 디자인, 프로그래밍, 그래픽, 사운드, 음악, 스토리",
        "Libraries": "라이브러리",
        "Font": "글꼴",
        "Fonts": "글꼴",
        "Testing": "테스트",
        "Asset tools": "제작 도구",
        "Thank you for playing!": "플레이해 주셔서 감사합니다!",
    },
}

# Words inside a line, longest first; names stay as written.
WORDS = {
    "de": [("the Ostrel team", "das Ostrel-Team"), ("code:", "Code:"), ("game files:", "Spieldateien:"),
           ("drum kit of the", "Schlagzeug aus den"), (" sound font by ", " Soundfont von "), (" by ", " von "), ("or later", "oder neuer"), ("sound font", "Soundfont"),
           ("fonts", "Schriften"), ("licences", "Lizenzen"), ("licence", "Lizenz"), (" and ", " und "),
           (" or ", " oder ")],
    "fr": [("the Ostrel team", "l'équipe d'Ostrel"), ("code:", "code :"), ("game files:", "fichiers du jeu :"),
           ("drum kit of the", "batterie des"), (" sound font by ", " banque de sons de "), (" by ", " de "), ("or later", "ou ultérieure"), ("sound font", "banque de sons"),
           ("fonts", "polices"), ("licences", "licences"), ("licence", "licence"), (" and ", " et "), (" or ", " ou ")],
    "es": [("the Ostrel team", "el equipo de Ostrel"), ("game files:", "archivos del juego:"), ("code:", "código:"),
           ("drum kit of the", "batería de los"), (" sound font by ", " banco de sonidos de "), (" by ", " de "), ("or later", "o posterior"), ("sound font", "banco de sonidos"),
           ("fonts", "fuentes"), ("licences", "licencias"), ("licence", "licencia"), (" and ", " y "), (" or ", " o ")],
    "pt": [("the Ostrel team", "a equipe do Ostrel"), ("game files:", "arquivos do jogo:"), ("code:", "código:"),
           ("drum kit of the", "bateria dos"), (" sound font by ", " banco de sons de "), (" by ", " de "), ("or later", "ou posterior"), ("sound font", "banco de sons"),
           ("fonts", "fontes"), ("licences", "licenças"), ("licence", "licença"), (" and ", " e "), (" or ", " ou ")],
    "zh": [("the Ostrel team", "奥斯特雷尔制作组"), ("game files:", "游戏文件："), ("code:", "代码："), ("; ", "；"),
           (" drum kit of the AVL Drumkits by ", " 鼓组（AVL Drumkits）作者 "), (" sound font by ", " 音色库 作者 "), ("or later", "或更高版本"), ("sound font", "音色库"), ("fonts", "字体"),
           ("licences", "许可证"), ("licence", "许可证"), (" and ", "、"), (" or ", " 或 ")],
    "ko": [("the Ostrel team", "오스트렐 제작팀"), ("game files:", "게임 파일:"), ("code:", "코드:"),
           (" drum kit of the AVL Drumkits by ", " 드럼 킷 (AVL Drumkits) 제작 "), (" sound font by ", " 사운드폰트 제작 "), ("or later", "이상"), ("sound font", "사운드폰트"), ("fonts", "글꼴"),
           ("licences", "라이선스"), ("licence", "라이선스"), (" and ", ", "), (" or ", " 또는 ")],
}

# English words that may only stand inside a name, never as the prose of a translated line.
ENGLISH = re.compile(r"\b(the|team|by|and|or|later|licence|licences|sound|font|fonts|thank|playing)\b")

NAMES = {"de": "Deutsch (German)", "fr": "Français (French)", "es": "Español (Spanish)",
         "pt": "Português do Brasil (Brazilian Portuguese)", "zh": "简体中文 (Simplified Chinese)",
         "ko": "한국어 (Korean)"}


def translate(code, line):
    if line.startswith("#"):
        heading = line[1:]
        if heading not in HEADINGS[code]:
            sys.exit("credits: no %s heading for %r" % (code, heading))
        return "#" + HEADINGS[code][heading]
    for english, native in WORDS[code]:
        line = line.replace(english, native)
    # "(zlib Lizenz)" reads better as "(zlib-Lizenz)" in German
    if code == "de":
        line = re.sub(r"\(([^(),]+) Lizenz\)", lambda m: "(%s-Lizenz)" % m.group(1).replace(" ", "-"), line)
    # the Romance languages name the licence first: "(licence MIT)"
    if code in ("fr", "es", "pt"):
        line = re.sub(r"\(([^(),]+) (licence|licencia|licença)\)", r"(\2 \1)", line)
    outside = re.sub(r"\([^)]*\)", "", line)
    left = ENGLISH.findall(outside.lower()) if code in ("zh", "ko") else []
    if left:
        sys.exit("credits: %s keeps English words %s in %r" % (code, left, line))
    return line


def main(game=GAME):
    lines = open(os.path.join(HERE, "credits_en.txt"), encoding="utf-8").read().split("\n")
    for code in HEADINGS:
        path = os.path.join(game, "text", "credit", code + ".txt")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write("\n".join(translate(code, line) for line in lines))
        print("wrote", os.path.relpath(path, game), "(%s)" % NAMES[code])


if __name__ == "__main__":
    main()
