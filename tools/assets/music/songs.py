"""The arrangements of Ostrel's music: eight stage loops from a bright city
morning to deep space, the story themes and the miss jingle. The tunes and
their chords are written note by note in scores/*.abc; here each part of a
tune gets its players: who carries the tune, how the band accompanies it, and
how the drums lead into the next part."""
import os
import sys
import tempfile
import numpy as np
from compose import Song, comp, bass, drums, render_loop, render_once, master, MAJOR, MINOR, DORIAN
from compose import NEUTRAL_EXPRESSION
import score

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))
from audio import encode  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# General MIDI programs used below
FLUTE, GLOCK, PIANO, ACOUSTIC_BASS, STRINGS, PIZZ = 73, 9, 0, 32, 48, 45
OBOE, STEEL_GUITAR, FINGER_BASS, VIBES, CLARINET = 68, 25, 33, 11, 71
BRASS, HORN, EPIANO, TRUMPET, CLEAN_GUITAR, SLOW_STRINGS = 61, 60, 4, 56, 27, 49
SQUARE, SAW, WARM_PAD, POLY_PAD, SYNTH_BASS, SYNTH_BASS2, CHOIR, CELESTA = 80, 81, 89, 90, 38, 39, 52, 8
SYNTH_BRASS, HARP, TIMPANI, SPACE_VOICE, HALO_PAD, MUSIC_BOX, MARIMBA = 62, 46, 47, 91, 94, 10, 12
SCALES = {"": MAJOR, "maj": MAJOR, "m": MINOR, "min": MINOR, "dor": DORIAN}
# leads that hold their tone, and so swell and sing with vibrato (its depth in cents);
# struck and plucked leads phrase with their force alone
SINGING = {FLUTE: 14, OBOE: 18, CLARINET: 10, TRUMPET: 12, BRASS: 10, HORN: 10, STRINGS: 16, SLOW_STRINGS: 16,
           SQUARE: 8, SAW: 8, SYNTH_BRASS: 8, CHOIR: 12}
BENDING = {TRUMPET, SQUARE, SAW, SYNTH_BRASS}  # leads that scoop up into a long note after a leap


def song_of(name, seed):
    """A Song at the tune's tempo and key, with the tune read from its score."""
    tune = score.parse(open(os.path.join(HERE, "scores", name + ".abc"), encoding="utf-8").read())
    tempo = int(tune.fields["Q"].split("=")[1])
    mode = tune.fields["K"].lstrip("ABCDEFG#b")
    return Song(name, tempo, tune.tonic, SCALES[mode], seed), tune


def phrases(notes):
    """Splits a part's notes into phrases at rests of half a beat or more and after
    notes of two beats or longer."""
    out, cur = [], []
    for i, note in enumerate(notes):
        cur.append(note)
        nxt = notes[i + 1] if i + 1 < len(notes) else None
        if nxt is None or nxt[0] - (note[0] + note[1]) >= 0.5 or note[1] >= 2:
            out.append(cur)
            cur = []
    return out


def sing(song, t, part, ch, shift, vel, program, expressive):
    """One voice of the tune, phrased as a player would: each phrase grows towards its
    high point and relaxes at its end, higher notes are leant on, long notes swell and
    fade (expression) and sing with a vibrato that sets in late (pitch bends)."""
    rng = song.rng
    beat_s = 60.0 / song.tempo
    prev = None
    for phrase in phrases(part.notes):
        top = max(p for _, _, p in phrase)
        mean = sum(p for _, _, p in phrase) / len(phrase)
        peak = max(range(len(phrase)), key=lambda i: (phrase[i][2], -i))
        first, end = phrase[0][0], phrase[-1][0] + phrase[-1][1]
        for i, (start, length, pitch) in enumerate(phrase):
            pos = start % 4
            accent = 6 if pos == 0 else 3 if pos == 2 else 0
            shape = 10 * (i / peak if i <= peak and peak else 1 - (i - peak) / max(1, len(phrase) - 1 - peak))
            lean = max(-6, min(6, 0.7 * (pitch - mean)))
            tail = -6 if i == len(phrase) - 1 and length < 1.5 else 0
            song.add(t + start, length * 0.94, pitch + shift, vel - 6 + accent + shape + lean + tail, ch)
            if not expressive:
                prev = pitch
                continue
            at = t + start
            if length >= 1.0 and program in SINGING:
                # a long note swells to the middle and eases off, with a vibrato from a third of it on
                steps = max(2, int(length * 8))
                for k in range(steps + 1):
                    u = k / steps
                    swell = NEUTRAL_EXPRESSION - 14 + 26 * np.sin(np.pi * min(1.0, u * 1.2)) ** 1.5
                    song.control(at + u * length * 0.94, ch, "cc11", swell)
                depth = SINGING[program] * (0.8 + 0.4 * rng.random()) / 200.0 * 8192
                rate = 5.0 + 0.8 * rng.random()
                onset = min(0.35, length * beat_s * 0.33)
                n = int(length * 0.94 * beat_s / 0.02)
                for k in range(n):
                    sec = k * 0.02
                    ramp = min(1.0, max(0.0, (sec - onset) / 0.4))
                    bend = depth * ramp * np.sin(2 * np.pi * rate * (sec - onset))
                    if program in BENDING and prev is not None and abs(pitch - prev) >= 5 and sec < 0.08:
                        bend -= (1 - sec / 0.08) * 0.3 / 2 * 8192  # 30 cents under, rising in 80 ms
                    song.control(at + sec / beat_s, ch, "bend", bend)
                song.control(at + length * 0.95, ch, "bend", 0)
            else:
                # shorter notes ride the phrase's dynamic arch
                arch = NEUTRAL_EXPRESSION - 10 + 18 * np.sin(np.pi * (start - first + length / 2) / max(end - first, 1))
                song.control(at, ch, "cc11", arch)
            prev = pitch
        if expressive:
            song.control(t + end, ch, "cc11", NEUTRAL_EXPRESSION)


def play(song, tune, sections):
    """sections: (part name, players) in the tune's play order. Players: "lead" lists
    (channel, octave shift, velocity) voices of the tune; "comp", "bass" and
    "drums" accompany the part's chords in compose.py's styles."""
    if [name for name, _ in sections] != tune.order:
        raise SystemExit("%s: the arrangement %s does not follow the score's order %s"
                         % (song.name, [n for n, _ in sections], tune.order))
    t = 0.0
    for name, players in sections:
        part = tune.parts[name]
        accompanying = {c[0] for c in players.get("comp", []) + players.get("bass", [])}
        for ch, shift, vel in players.get("lead", []):
            # expression and bends move the whole channel: only for a channel that plays the tune alone
            sing(song, t, part, ch, shift, vel, song.programs[ch][0], ch not in accompanying)
        for ch, style, vel, lo, hi in players.get("comp", []):
            comp(song, part.chords, t, ch, style, vel, lo, hi)
        for ch, style, vel in players.get("bass", []):
            bass(song, part.chords, t, ch, style, vel)
        if "drums" in players:
            style, vel = players["drums"][:2]
            opts = players["drums"][2] if len(players["drums"]) > 2 else {}
            drums(song, len(part.chords), t, style, vel, **opts)
        t += part.beats
    song.length = t


def sky1():
    s, tune = song_of("sky1", 101)
    s.channel(0, FLUTE, 112, 70, 50)
    s.channel(1, GLOCK, 64, 84, 60)
    s.channel(2, PIANO, 84, 50, 40)
    s.channel(3, ACOUSTIC_BASS, 108, 64, 20)
    s.channel(4, STRINGS, 64, 64, 70)
    s.channel(5, PIZZ, 72, 90, 40)
    s.channel(9, 0, 90, 64, 30)
    play(s, tune, [
        ("I", {"lead": [(1, 12, 70)], "comp": [(5, "arp8", 76, 60, 79), (4, "pad", 74, 55, 74),
                                               (2, "charleston", 68, 55, 72)],
               "bass": [(3, "half", 94)], "drums": ("pop", 78, {"fill": "snare", "crash_first": False})}),
        ("A", {"lead": [(0, 0, 90)], "comp": [(2, "charleston", 62, 55, 72), (5, "arp8", 54, 48, 64)],
               "bass": [(3, "half", 92)], "drums": ("light", 84, {"fill": "lift"})}),
        ("B", {"lead": [(0, 0, 88), (1, 12, 56)], "comp": [(2, "half", 58, 55, 72), (4, "pad", 58, 55, 74)],
               "bass": [(3, "walk", 90)], "drums": ("pop", 80, {"fill": "toms"})}),
        ("E", {"lead": [(0, 0, 94), (1, 12, 60)], "comp": [(2, "charleston", 64, 55, 72), (4, "pad", 52, 55, 74),
                                                           (5, "arp8", 54, 48, 64)],
               "bass": [(3, "synco", 92)], "drums": ("pop", 86, {"fill": "stop"})}),
    ])
    return s


def sky2():
    s, tune = song_of("sky2", 202)
    s.channel(0, OBOE, 108, 60, 50)
    s.channel(1, CLARINET, 74, 80, 50)
    s.channel(2, STEEL_GUITAR, 84, 40, 30)
    s.channel(3, FINGER_BASS, 108, 64, 20)
    s.channel(4, STRINGS, 64, 70, 70)
    s.channel(5, MARIMBA, 76, 92, 40)
    s.channel(9, 0, 90, 64, 30)
    play(s, tune, [
        ("I", {"comp": [(5, "arp8", 72, 62, 81), (2, "stab", 62, 55, 72), (4, "pad", 60, 55, 74)],
               "bass": [(3, "root8", 88)], "drums": ("light", 82, {"fill": "snare", "crash_first": False})}),
        ("A", {"lead": [(0, 0, 92)], "comp": [(2, "stab", 64, 50, 66), (5, "arp8", 58, 50, 64)],
               "bass": [(3, "root8", 90)], "drums": ("pop", 84, {"fill": "lift"})}),
        ("B", {"lead": [(0, 0, 90), (1, -12, 72)], "comp": [(2, "stab", 60, 55, 72), (4, "pad", 58, 50, 66)],
               "bass": [(3, "synco", 90)], "drums": ("pop", 84, {"fill": "stop"})}),
        ("K", {"lead": [(0, 0, 90)], "bass": [(3, "octave", 88)],
               "drums": ("drive", 82, {"fill": "toms", "crash_first": False})}),
        ("E", {"lead": [(0, 0, 96), (1, -12, 76)], "comp": [(2, "stab", 64, 50, 66), (4, "pad", 54, 50, 66),
                                                            (5, "arp8", 58, 50, 64)],
               "bass": [(3, "octave", 90)], "drums": ("drive", 86, {"fill": "snare"})}),
    ])
    return s


def sky3():
    s, tune = song_of("sky3", 303)
    s.channel(0, BRASS, 104, 64, 50)
    s.channel(1, HORN, 84, 44, 60)
    s.channel(2, EPIANO, 84, 80, 40)
    s.channel(3, FINGER_BASS, 110, 64, 20)
    s.channel(4, STRINGS, 72, 60, 70)
    s.channel(5, GLOCK, 54, 96, 60)
    s.channel(9, 0, 95, 64, 30)
    play(s, tune, [
        ("I", {"comp": [(2, "charleston", 68, 55, 72), (4, "pad", 62, 55, 74)], "bass": [(3, "half", 94)],
               "drums": ("pop", 80, {"fill": "snare"})}),
        ("A", {"lead": [(0, 0, 94)], "comp": [(2, "charleston", 66, 50, 66), (4, "pad", 52, 50, 66)],
               "bass": [(3, "synco", 96)], "drums": ("pop", 90, {"fill": "lift"})}),
        ("B", {"lead": [(4, 0, 90), (1, -12, 78)], "comp": [(2, "stab", 62, 55, 72)],
               "bass": [(3, "octave", 92)], "drums": ("drive", 88, {"fill": "toms"})}),
        ("E", {"lead": [(0, 0, 98), (5, 12, 66)], "comp": [(2, "charleston", 66, 50, 66), (4, "pad", 58, 50, 66)],
               "bass": [(3, "synco", 96)], "drums": ("drive", 92, {"fill": "stop"})}),
        ("O", {"lead": [(0, 0, 96), (1, -12, 80)], "comp": [(2, "pulse", 60, 50, 66), (4, "pad", 60, 50, 66)],
               "bass": [(3, "octave", 94)], "drums": ("four", 90, {"fill": "toms"})}),
    ])
    return s


def sky4():
    s, tune = song_of("sky4", 404)
    s.channel(0, TRUMPET, 102, 64, 50)
    s.channel(1, STRINGS, 92, 54, 60)
    s.channel(2, CLEAN_GUITAR, 80, 88, 30)
    s.channel(3, FINGER_BASS, 112, 64, 20)
    s.channel(4, SLOW_STRINGS, 72, 74, 70)
    s.channel(5, TIMPANI, 84, 64, 40)
    s.channel(9, 0, 100, 64, 30)
    play(s, tune, [
        ("I", {"comp": [(2, "pulse", 66, 55, 72), (4, "pad", 62, 52, 72)],
               "bass": [(3, "octave", 94), (5, "whole", 84)],
               "drums": ("four", 86, {"fill": "snare"})}),
        ("A", {"lead": [(0, 0, 96), (1, -12, 76)], "comp": [(2, "pulse", 64, 55, 72)],
               "bass": [(3, "octave", 96)], "drums": ("drive", 94, {"fill": "lift"})}),
        ("B", {"lead": [(1, 0, 96)], "comp": [(2, "stab", 62, 55, 72), (4, "pad", 64, 52, 72)],
               "bass": [(3, "pump", 96)], "drums": ("pop", 92, {"fill": "toms"})}),
        ("E", {"lead": [(0, 0, 100), (1, 0, 76)], "comp": [(2, "pulse", 66, 55, 72), (4, "pad", 60, 52, 72)],
               "bass": [(3, "octave", 98)], "drums": ("four", 94, {"fill": "stop"})}),
        ("K", {"bass": [(3, "pump", 96), (5, "half", 84)], "drums": ("drive", 92, {"fill": "toms"})}),
    ])
    return s


def space1():
    s, tune = song_of("space1", 505)
    s.channel(0, VIBES, 104, 70, 80)
    s.channel(1, CELESTA, 72, 90, 80)
    s.channel(2, SQUARE, 40, 40, 60, 40)
    s.channel(3, SYNTH_BASS, 100, 64, 30)
    s.channel(4, WARM_PAD, 86, 64, 90)
    s.channel(5, HALO_PAD, 64, 64, 90)
    s.channel(9, 0, 80, 64, 50)
    play(s, tune, [
        ("I", {"comp": [(4, "pad", 70, 52, 72), (2, "arp16", 62, 59, 79), (1, "arp8", 56, 71, 88)],
               "bass": [(3, "half", 88)], "drums": ("space", 78, {"fill": None})}),
        ("A", {"lead": [(0, 0, 92)], "comp": [(4, "pad", 62, 52, 72), (2, "arp16", 56, 48, 62)],
               "bass": [(3, "half", 88)], "drums": ("space", 80, {"fill": "snare"})}),
        ("B", {"lead": [(0, 0, 92), (1, 12, 62)], "comp": [(5, "pad", 62, 52, 72), (2, "arp16", 54, 48, 62)],
               "bass": [(3, "synco", 88)], "drums": ("space", 84, {"fill": "toms"})}),
        ("E", {"lead": [(0, 0, 90), (1, 12, 60)], "comp": [(4, "pad", 64, 45, 62), (5, "pad", 58, 45, 62)],
               "bass": [(3, "whole", 86)], "drums": ("space", 74, {"fill": None, "crash_first": False})}),
    ])
    return s


def space2():
    s, tune = song_of("space2", 606)
    s.channel(0, SQUARE, 80, 64, 60, 30)
    s.channel(1, VIBES, 74, 90, 70)
    s.channel(2, POLY_PAD, 62, 40, 70)
    s.channel(3, SYNTH_BASS2, 102, 64, 20)
    s.channel(4, CHOIR, 72, 64, 90)
    s.channel(5, CELESTA, 64, 84, 70)
    s.channel(9, 0, 90, 64, 40)
    play(s, tune, [
        ("I", {"comp": [(5, "arp8", 64, 66, 86), (4, "pad", 64, 52, 72), (2, "pulse", 52, 55, 72)],
               "bass": [(3, "half", 92)],
               "drums": ("space", 80, {"fill": "snare", "crash_first": False})}),
        ("A", {"lead": [(0, 0, 90)], "comp": [(2, "pulse", 56, 55, 72), (5, "arp8", 52, 52, 66)],
               "bass": [(3, "pump", 96)], "drums": ("pop", 84, {"fill": "stop"})}),
        ("K", {"lead": [(0, 0, 88)], "comp": [(4, "pad", 60, 52, 72)], "bass": [(3, "octave", 92)],
               "drums": ("space", 86, {"fill": "lift", "crash_first": False})}),
        ("B", {"lead": [(1, 0, 94), (5, 12, 60)], "comp": [(4, "pad", 62, 52, 72), (2, "stab", 54, 55, 72)],
               "bass": [(3, "octave", 94)], "drums": ("drive", 86, {"fill": "toms"})}),
        ("E", {"lead": [(0, 0, 92), (5, 12, 58)], "comp": [(2, "pulse", 58, 55, 72), (4, "pad", 56, 52, 72)],
               "bass": [(3, "pump", 94)], "drums": ("drive", 84, {"fill": "snare"})}),
    ])
    return s


def space3():
    s, tune = song_of("space3", 707)
    s.channel(0, SAW, 78, 64, 50, 30)
    s.channel(1, CHOIR, 82, 50, 90)
    s.channel(2, POLY_PAD, 60, 80, 60)
    s.channel(3, SYNTH_BASS, 106, 64, 20)
    s.channel(4, STRINGS, 78, 64, 70)
    s.channel(5, TIMPANI, 90, 64, 50)
    s.channel(9, 0, 96, 64, 40)
    play(s, tune, [
        ("I", {"comp": [(1, "pad", 66, 52, 72), (2, "arp16", 60, 59, 79)], "bass": [(3, "octave", 92)],
               "drums": ("space", 84, {"fill": "snare", "crash_first": False})}),
        ("A", {"lead": [(0, 0, 94)], "comp": [(1, "pad", 62, 52, 72), (2, "arp16", 54, 47, 62)],
               "bass": [(3, "octave", 96)], "drums": ("drive", 90, {"fill": "lift"})}),
        ("B", {"lead": [(4, 0, 96), (0, 12, 60)], "comp": [(1, "pad", 66, 52, 72)],
               "bass": [(3, "pump", 96), (5, "half", 72)], "drums": ("pop", 90, {"fill": "toms"})}),
        ("K", {"comp": [(2, "arp16", 56, 59, 79)], "bass": [(3, "pump", 94), (5, "whole", 78)],
               "drums": ("four", 90, {"fill": "snare", "crash_first": False})}),
        ("E", {"lead": [(0, 0, 98), (4, -12, 80)], "comp": [(1, "pad", 64, 52, 72), (2, "arp16", 54, 47, 62)],
               "bass": [(3, "octave", 98)], "drums": ("four", 92, {"fill": "stop"})}),
    ])
    return s


def space4():
    s, tune = song_of("space4", 808)
    s.channel(0, SYNTH_BRASS, 98, 64, 50)
    s.channel(1, SAW, 66, 76, 50, 30)
    s.channel(2, STRINGS, 82, 50, 60)
    s.channel(3, SYNTH_BASS, 108, 64, 20)
    s.channel(4, CHOIR, 74, 64, 90)
    s.channel(5, TIMPANI, 96, 64, 50)
    s.channel(9, 0, 100, 64, 40)
    play(s, tune, [
        ("I", {"comp": [(2, "pulse", 66, 55, 74), (4, "pad", 62, 52, 72)], "bass": [(3, "octave", 98), (5, "half", 84)],
               "drums": ("four", 90, {"fill": "snare"})}),
        ("A", {"lead": [(0, 0, 98), (1, 12, 62)], "comp": [(2, "pulse", 64, 55, 74)],
               "bass": [(3, "octave", 100)], "drums": ("drive", 96, {"fill": "lift"})}),
        ("B", {"lead": [(2, 0, 100), (0, -12, 80)], "comp": [(4, "pad", 66, 52, 72), (1, "arp16", 48, 47, 62)],
               "bass": [(3, "pump", 100), (5, "half", 80)], "drums": ("four", 96, {"fill": "toms"})}),
        ("C", {"lead": [(4, 0, 96), (2, -12, 84)], "comp": [(1, "arp16", 50, 47, 62)],
               "bass": [(3, "whole", 96), (5, "whole", 84)], "drums": ("space", 92, {"fill": "snare"})}),
        ("E", {"lead": [(0, 0, 100), (1, 12, 64)], "comp": [(2, "pulse", 64, 55, 74), (4, "pad", 62, 52, 72)],
               "bass": [(3, "pump", 102)], "drums": ("drive", 98, {"fill": "stop"})}),
    ])
    return s


def opening():
    s, tune = song_of("opening", 909)
    s.channel(0, CELESTA, 96, 70, 70)
    s.channel(1, FLUTE, 92, 56, 70)
    s.channel(2, HARP, 82, 80, 60)
    s.channel(3, ACOUSTIC_BASS, 92, 64, 40)
    s.channel(4, STRINGS, 76, 64, 80)
    s.channel(5, PIZZ, 68, 90, 50)
    s.channel(9, 0, 70, 64, 40)
    play(s, tune, [
        ("I", {"comp": [(2, "harp", 60, 55, 72)], "bass": [(3, "whole", 74)]}),
        ("A", {"lead": [(0, 12, 86)], "comp": [(2, "harp", 60, 43, 55), (4, "pad", 48, 55, 74)],
               "bass": [(3, "whole", 78)]}),
        ("B", {"lead": [(1, 12, 92)], "comp": [(5, "arp8", 54, 62, 79), (4, "pad", 58, 55, 74)],
               "bass": [(3, "half", 82)], "drums": ("light", 60, {"fill": "snare", "crash_first": False})}),
        ("C", {"lead": [(0, 12, 88), (1, 12, 80)], "comp": [(2, "harp", 60, 43, 55), (4, "pad", 62, 55, 74)],
               "bass": [(3, "whole", 84)]}),
    ])
    # a last held chord, short enough to have died away before the scene ends
    t = s.length
    for p, ch, v in ((55, 4, 60), (59, 4, 60), (62, 4, 60), (67, 1, 80), (43, 3, 80), (79, 0, 70)):
        s.add(t, 4, p, v, ch)
    s.length = t + 4
    return s


def ending():
    s, tune = song_of("ending", 1010)
    s.channel(0, PIANO, 100, 60, 60)
    s.channel(1, FLUTE, 94, 70, 70)
    s.channel(2, STRINGS, 82, 64, 80)
    s.channel(3, ACOUSTIC_BASS, 94, 64, 40)
    s.channel(4, HORN, 82, 44, 70)
    s.channel(5, GLOCK, 54, 90, 70)
    s.channel(6, TRUMPET, 86, 80, 60)
    s.channel(7, HARP, 72, 84, 60)
    s.channel(9, 0, 80, 64, 40)
    play(s, tune, [
        ("I", {"comp": [(0, "harp", 54, 52, 70)], "bass": [(3, "whole", 70)]}),
        ("A", {"lead": [(1, 0, 90)], "comp": [(7, "harp", 56, 38, 50), (2, "pad", 54, 55, 74)],
               "bass": [(3, "half", 80)]}),
        ("B", {"lead": [(1, 0, 92), (4, -12, 72)], "comp": [(7, "harp", 56, 40, 52), (2, "pad", 60, 55, 74)],
               "bass": [(3, "half", 84)], "drums": ("light", 62, {"fill": "snare", "crash_first": False})}),
        ("C", {"lead": [(6, 0, 92), (1, 12, 70)], "comp": [(0, "charleston", 60, 52, 70), (2, "pad", 64, 55, 74)],
               "bass": [(3, "half", 86)], "drums": ("pop", 72, {"fill": None})}),
    ])
    # the last chord rings while the credits end
    t = s.length
    for p, ch, v in ((48, 3, 84), (60, 2, 70), (64, 2, 70), (67, 2, 70), (72, 1, 88), (76, 6, 80), (55, 4, 70),
                     (60, 0, 80), (64, 0, 74), (67, 0, 74), (84, 5, 60)):
        s.add(t, 6, p, v, ch)
    s.add(t, 0.5, 49, 90, 9)
    s.length = t + 6
    return s


def miss():
    s, tune = song_of("miss", 1111)
    s.channel(0, TRUMPET, 100, 64, 50)
    s.channel(1, STRINGS, 80, 64, 60)
    s.channel(3, ACOUSTIC_BASS, 100, 64, 30)
    s.channel(5, TIMPANI, 100, 64, 40)
    play(s, tune, [("A", {"lead": [(0, 0, 92)]})])
    # the strings and the bass land with the last note; the timpani rolls up to it
    for p in (55, 60, 63):
        s.add(1.5, 2.5, p, 76, 1)
    s.add(0, 1.5, 43, 90, 3)
    s.add(1.5, 2.5, 36, 96, 3)
    for k in range(6):
        s.add(k * 0.25, 0.2, 43, 60 + k * 6, 5)
    s.add(1.5, 1.0, 36, 110, 5)
    s.length = 4
    return s


LOOPS = [("sky1.ogg", sky1), ("sky2.ogg", sky2), ("sky3.ogg", sky3), ("sky4.ogg", sky4),
         ("space1.ogg", space1), ("space2.ogg", space2), ("space3.ogg", space3), ("space4.ogg", space4)]
ONCE = [("opening.ogg", opening, 3), ("ending.mp3", ending, 3), ("miss.ogg", miss, 3)]


def main(out_dir, only=None):
    with tempfile.TemporaryDirectory() as tmp:
        for i, (name, fn) in enumerate(LOOPS):
            if only and name not in only:
                continue
            audio, start = render_loop(fn(), tmp)
            # the player loops between these two points and never returns to the silent start
            tags = {"LOOPSTART": start, "LOOPLENGTH": len(audio) - start}
            encode(master(audio), os.path.join(out_dir, name), serial=7000 + i, quality=3, tags=tags)
        for i, (name, fn, tail) in enumerate(ONCE):
            if only and name not in only:
                continue
            audio = master(render_once(fn(), tmp, tail_beats=tail))
            encode(audio, os.path.join(out_dir, name), serial=7100 + i, quality=3)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
