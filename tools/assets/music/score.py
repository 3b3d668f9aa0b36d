"""Reads the tunes in scores/*.abc: a plain subset of ABC notation (header fields,
named parts played in the order of the header's P: field, chord symbols in quotes,
notes with accidentals, octave marks, lengths, rests and ties). abc2midi reads the
same files, so a score can be played on its own while it is being written."""
import re

SHARPS = "FCGDAEB"
MAJOR_SHARPS = {"C": 0, "G": 1, "D": 2, "A": 3, "E": 4, "B": 5, "F#": 6, "F": -1, "Bb": -2, "Eb": -3,
                "Ab": -4, "Db": -5}
NOTE_PC = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
MODE_SHIFT = {"": 0, "maj": 0, "m": 3, "min": 3, "dor": -2, "mix": 5}  # to the relative major
PC_NAME = {0: "C", 1: "Db", 2: "D", 3: "Eb", 4: "E", 5: "F", 6: "F#", 7: "G", 8: "Ab", 9: "A", 10: "Bb", 11: "B"}

CHORD_KINDS = [  # longest suffix first
    ("maj7", [0, 4, 7, 11]), ("m7", [0, 3, 7, 10]), ("sus4", [0, 5, 7]), ("sus2", [0, 2, 7]),
    ("add9", [0, 4, 7, 14]), ("dim", [0, 3, 6]), ("m", [0, 3, 7]), ("7", [0, 4, 7, 10]), ("6", [0, 4, 7, 9]),
    ("", [0, 4, 7]),
]


def chord_of(sym):
    """'Em' -> (4, [0, 3, 7]); a bass after '/' is left to the bass line."""
    sym = sym.split("/")[0]
    root = NOTE_PC[sym[0]]
    rest = sym[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    for suffix, ivs in CHORD_KINDS:
        if rest == suffix:
            return root % 12, ivs
    raise ValueError("unknown chord %r" % sym)


def key_accidentals(key):
    """K: value -> {note letter: semitone shift} of its signature; also the tonic's pitch class."""
    m = re.match(r"([A-G][#b]?)(maj|min|dor|mix|m)?$", key.strip())
    if not m:
        raise ValueError("unknown key %r" % key)
    tonic = NOTE_PC[m.group(1)[0]] + {"#": 1, "b": -1}.get(m.group(1)[1:], 0)
    major = PC_NAME[(tonic + MODE_SHIFT[m.group(2) or ""]) % 12]
    n = MAJOR_SHARPS[major]
    acc = {}
    for i in range(abs(n)):
        if n > 0:
            acc[SHARPS[i]] = 1
        else:
            acc[SHARPS[6 - i]] = -1
    return acc, tonic % 12


class Part:
    def __init__(self, name):
        self.name = name
        self.notes = []    # (start beat, length in beats, MIDI pitch)
        self.chords = []   # one (root pitch class, intervals) per bar
        self.beats = 0.0


class Tune:
    def __init__(self):
        self.fields = {}
        self.order = []
        self.parts = {}
        self.tonic = 0


TOKEN = re.compile(r'"([^"]*)"|(\^{1,2}|_{1,2}|=)?([A-Ga-g])([\',]*)(\d*)(/*)(\d*)(-?)|'
                   r'(z)(\d*)(/*)(\d*)|(\|+\]?|:\||\|:)|(\s+)')


def parse(text):
    tune = Tune()
    part = None
    unit = 0.5  # beats of one L: unit; the default 1/8 of a 4/4 bar
    acc_key = {}
    bar_acc = {}
    bar_start = 0.0
    bar_chord = None
    tie_from = None
    bar_beats = 4.0

    def close_bar():
        nonlocal bar_start, bar_acc, bar_chord
        if part is None or part.beats == bar_start:
            return
        if abs(part.beats - bar_start - bar_beats) > 1e-6:
            raise ValueError("part %s: a bar of %.2f beats at beat %.2f" % (part.name, part.beats - bar_start,
                                                                               bar_start))
        part.chords.append(bar_chord if bar_chord else part.chords[-1])
        bar_start = part.beats
        bar_acc = {}

    for raw in text.split("\n"):
        line = raw.split("%")[0].rstrip()
        if not line:
            continue
        field = re.match(r"([A-Za-z]):(.*)$", line)
        if field:
            name, value = field.group(1), field.group(2).strip()
            if name == "P" and part is None and not tune.parts and tune.order == [] and "K" not in tune.fields:
                tune.order = value.split()
            elif name == "P":
                close_bar()
                part = tune.parts.setdefault(value, Part(value))
                bar_start = part.beats
                bar_acc = {}
                bar_chord = None
            elif name == "L":
                num, den = value.split("/")
                unit = 4.0 * int(num) / int(den)
            elif name == "M":
                num, den = value.split("/")
                bar_beats = 4.0 * int(num) / int(den)
            elif name == "K":
                acc_key, tune.tonic = key_accidentals(value)
            tune.fields[name] = value
            continue
        pos = 0
        while pos < len(line):
            m = TOKEN.match(line, pos)
            if not m:
                raise ValueError("cannot read %r" % line[pos:])
            pos = m.end()
            if m.group(1) is not None:
                bar_chord = chord_of(m.group(1))
            elif m.group(3):
                letter = m.group(3)
                pitch = 60 + NOTE_PC[letter.upper()] + (12 if letter.islower() else 0)
                for mark in m.group(4):
                    pitch += 12 if mark == "'" else -12
                if m.group(2):
                    bar_acc[(letter.upper(), pitch // 12)] = {"^": 1, "^^": 2, "_": -1, "__": -2, "=": 0}[m.group(2)]
                pitch += bar_acc.get((letter.upper(), pitch // 12), acc_key.get(letter.upper(), 0))
                length = unit * length_of(m.group(5), m.group(6), m.group(7))
                if tie_from is not None and part.notes[tie_from][2] == pitch:
                    s, l, p = part.notes[tie_from]
                    part.notes[tie_from] = (s, l + length, p)
                    idx = tie_from
                else:
                    part.notes.append((part.beats, length, pitch))
                    idx = len(part.notes) - 1
                tie_from = idx if m.group(8) else None
                part.beats += length
            elif m.group(9):
                part.beats += unit * length_of(m.group(10), m.group(11), m.group(12))
                tie_from = None
            elif m.group(13):
                close_bar()
                if part is not None:
                    bar_chord = None
    close_bar()
    if not tune.order:
        tune.order = list(tune.parts)
    return tune


def length_of(num, slashes, den):
    n = int(num) if num else 1
    if not slashes:
        return n
    d = int(den) if den else 2 ** len(slashes)
    return n / d
