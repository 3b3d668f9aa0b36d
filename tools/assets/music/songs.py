"""The scores of Ostrel's music: eight stage loops from a bright city morning
to deep space, the story themes and the miss jingle. Each section names its
chords (one per bar) and how each instrument plays them."""
import os
import sys
import tempfile
from compose import (Song, parse_chord, melody, comp, bass, drums, render_loop, render_once, master,
                     MAJOR, MINOR, DORIAN)

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))
from audio import encode  # noqa: E402

# General MIDI programs used below
FLUTE, GLOCK, PIANO, ACOUSTIC_BASS, STRINGS, PIZZ = 73, 9, 0, 32, 48, 45
OBOE, STEEL_GUITAR, FINGER_BASS, VIBES, CLARINET = 68, 25, 33, 11, 71
BRASS, HORN, EPIANO, TRUMPET, CLEAN_GUITAR, SLOW_STRINGS = 61, 60, 4, 56, 27, 49
SQUARE, SAW, WARM_PAD, POLY_PAD, SYNTH_BASS, SYNTH_BASS2, CHOIR, CELESTA = 80, 81, 89, 90, 38, 39, 52, 8
SYNTH_BRASS, HARP, TIMPANI, SPACE_VOICE, HALO_PAD, MUSIC_BOX, MARIMBA = 62, 46, 47, 91, 94, 10, 12


def chords_of(song, syms):
    return [parse_chord(s, song.key) for s in syms]


def arrange(song, sections):
    """sections: list of dicts with 'chords' and per-part settings; returns nothing, fills song."""
    t = 0.0
    motifs = {}
    for sec in sections:
        ch = chords_of(song, sec["chords"])
        n = len(ch)
        for part in sec.get("parts", []):
            kind = part[0]
            if kind == "melody":
                _, chn, style, lo, hi, vel, key = part[:7]
                extra = part[7] if len(part) > 7 else {}
                m = melody(song, ch, t, chn, style, lo, hi, vel, motif=motifs.get(key), **extra)
                motifs.setdefault(key, m)
            elif kind == "double":
                # repeats the notes of a channel written in this section on another channel
                _, src, dst, shift, dv = part
                for (s, l, p, v, c) in list(song.notes):
                    if c == src and t <= s < t + n * 4:
                        song.add(s, l, p + shift, v + dv, dst)
            elif kind == "comp":
                _, chn, style, vel, lo, hi = part
                comp(song, ch, t, chn, style, vel, lo, hi)
            elif kind == "bass":
                _, chn, style, vel = part[:4]
                bass(song, ch, t, chn, style, vel)
            elif kind == "drums":
                _, style, vel = part[:3]
                opts = part[3] if len(part) > 3 else {}
                drums(song, n, t, style, vel, **opts)
        t += n * 4
    song.length = t


def sky1():
    s = Song("sky1", 116, 0, MAJOR, 101)
    s.channel(0, FLUTE, 110, 70, 50)
    s.channel(1, GLOCK, 60, 84, 60)
    s.channel(2, PIANO, 80, 50, 40)
    s.channel(3, ACOUSTIC_BASS, 105, 64, 20)
    s.channel(4, STRINGS, 62, 64, 70)
    s.channel(5, PIZZ, 70, 90, 40)
    s.channel(9, 0, 90, 64, 30)
    A = ["I", "V", "vi", "IV", "I", "V", "IV", "V"]
    B = ["IV", "V", "iii", "vi", "ii", "V", "I", "I"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "bright", 67, 88, 92, "a"), ("comp", 2, "charleston", 62, 55, 72),
                                ("bass", 3, "half", 92), ("comp", 5, "arp8", 58, 60, 79), ("drums", "light", 84)]},
        {"chords": B, "parts": [("melody", 0, "bright", 67, 88, 92, "b"), ("double", 0, 1, 12, -20),
                                ("comp", 2, "half", 60, 55, 72), ("comp", 4, "pad", 56, 55, 74),
                                ("bass", 3, "walk", 90), ("drums", "pop", 80)]},
        {"chords": A, "parts": [("melody", 0, "bright", 67, 88, 96, "a"), ("double", 0, 1, 12, -18),
                                ("comp", 2, "charleston", 64, 55, 72), ("comp", 4, "pad", 52, 55, 74),
                                ("bass", 3, "synco", 92), ("comp", 5, "arp8", 56, 60, 79), ("drums", "pop", 86)]},
        {"chords": B, "parts": [("melody", 0, "calm", 67, 88, 92, "c"), ("comp", 2, "block", 60, 55, 72),
                                ("comp", 4, "pad", 60, 55, 74), ("bass", 3, "half", 90),
                                ("drums", "light", 84)]},
    ])
    return s


def sky2():
    s = Song("sky2", 124, 7, MAJOR, 202)
    s.channel(0, OBOE, 105, 60, 50)
    s.channel(1, CLARINET, 70, 80, 50)
    s.channel(2, STEEL_GUITAR, 80, 40, 30)
    s.channel(3, FINGER_BASS, 105, 64, 20)
    s.channel(4, STRINGS, 62, 70, 70)
    s.channel(5, MARIMBA, 72, 92, 40)
    s.channel(9, 0, 90, 64, 30)
    A = ["I", "iii", "IV", "V", "I", "iii", "IV", "V"]
    B = ["vi", "IV", "I", "V", "vi", "IV", "V", "Vsus4"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "bright", 67, 86, 92, "a"), ("comp", 2, "stab", 64, 55, 72),
                                ("bass", 3, "root8", 90), ("comp", 5, "arp8", 60, 62, 81), ("drums", "pop", 84)]},
        {"chords": B, "parts": [("melody", 0, "calm", 67, 86, 92, "b"), ("double", 0, 1, -12, -14),
                                ("comp", 2, "stab", 60, 55, 72), ("comp", 4, "pad", 58, 55, 74),
                                ("bass", 3, "synco", 90), ("drums", "pop", 84)]},
        {"chords": A, "parts": [("melody", 0, "bright", 67, 86, 96, "a"), ("double", 0, 1, -12, -12),
                                ("comp", 2, "stab", 64, 55, 72), ("comp", 4, "pad", 54, 55, 74),
                                ("bass", 3, "octave", 88), ("comp", 5, "arp8", 58, 62, 81), ("drums", "drive", 84)]},
        {"chords": B, "parts": [("melody", 5, "bright", 67, 88, 90, "c"), ("comp", 2, "half", 60, 55, 72),
                                ("comp", 4, "pad", 62, 55, 74), ("bass", 3, "half", 90),
                                ("drums", "pop", 86)]},
    ])
    return s


def sky3():
    s = Song("sky3", 132, 2, MAJOR, 303)
    s.channel(0, BRASS, 100, 64, 50)
    s.channel(1, HORN, 80, 44, 60)
    s.channel(2, EPIANO, 80, 80, 40)
    s.channel(3, FINGER_BASS, 108, 64, 20)
    s.channel(4, STRINGS, 70, 60, 70)
    s.channel(5, GLOCK, 50, 96, 60)
    s.channel(9, 0, 95, 64, 30)
    A = ["I", "V", "vi", "iii", "IV", "I", "ii7", "V"]
    B = ["bVII", "IV", "I", "V", "bVII", "IV", "Vsus4", "V"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "drive", 64, 84, 94, "a"), ("comp", 2, "charleston", 66, 55, 72),
                                ("bass", 3, "synco", 96), ("comp", 4, "pad", 52, 55, 74), ("drums", "pop", 90)]},
        {"chords": B, "parts": [("melody", 4, "calm", 64, 84, 90, "b"), ("melody", 1, "calm", 52, 67, 80, "b2"),
                                ("comp", 2, "stab", 62, 55, 72), ("bass", 3, "octave", 92),
                                ("drums", "drive", 88)]},
        {"chords": A, "parts": [("melody", 0, "drive", 64, 84, 98, "a"), ("double", 0, 5, 12, -30),
                                ("comp", 2, "charleston", 66, 55, 72), ("comp", 4, "pad", 58, 55, 74),
                                ("bass", 3, "synco", 96), ("drums", "drive", 92)]},
        {"chords": B, "parts": [("melody", 0, "bright", 64, 84, 96, "c"), ("double", 0, 4, -12, -14),
                                ("comp", 2, "pulse", 60, 55, 72), ("bass", 3, "octave", 94),
                                ("drums", "drive", 92)]},
    ])
    return s


def sky4():
    s = Song("sky4", 140, 9, MINOR, 404)
    s.channel(0, TRUMPET, 100, 64, 50)
    s.channel(1, STRINGS, 90, 54, 60)
    s.channel(2, CLEAN_GUITAR, 78, 88, 30)
    s.channel(3, FINGER_BASS, 110, 64, 20)
    s.channel(4, SLOW_STRINGS, 70, 74, 70)
    s.channel(5, TIMPANI, 80, 64, 40)
    s.channel(9, 0, 100, 64, 30)
    A = ["i", "bVI", "bIII", "bVII", "i", "bVI", "bVII", "bVII"]
    B = ["iv", "i", "bVII", "bIII", "bVI", "bIII", "iv", "V"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "drive", 64, 84, 96, "a"), ("double", 0, 1, -12, -16),
                                ("comp", 2, "pulse", 64, 55, 72), ("bass", 3, "octave", 96),
                                ("drums", "drive", 94)]},
        {"chords": B, "parts": [("melody", 1, "calm", 64, 84, 96, "b"), ("comp", 2, "stab", 62, 55, 72),
                                ("comp", 4, "pad", 64, 52, 72), ("bass", 3, "pump", 96),
                                ("drums", "pop", 92)]},
        {"chords": A, "parts": [("melody", 0, "drive", 64, 84, 100, "a"), ("double", 0, 1, 0, -20),
                                ("comp", 2, "pulse", 66, 55, 72), ("comp", 4, "pad", 60, 52, 72),
                                ("bass", 3, "octave", 98), ("drums", "four", 94)]},
        {"chords": B, "parts": [("melody", 0, "drive", 64, 84, 100, "c"), ("double", 0, 1, -12, -12),
                                ("comp", 2, "pulse", 62, 55, 72), ("bass", 3, "pump", 98),
                                ("bass", 5, "whole", 80), ("drums", "drive", 96)]},
    ])
    return s


def space1():
    s = Song("space1", 104, 4, MINOR, 505)
    s.channel(0, VIBES, 100, 70, 80)
    s.channel(1, CELESTA, 70, 90, 80)
    s.channel(2, SQUARE, 40, 40, 60, 40)
    s.channel(3, SYNTH_BASS, 100, 64, 30)
    s.channel(4, WARM_PAD, 84, 64, 90)
    s.channel(5, HALO_PAD, 60, 64, 90)
    s.channel(9, 0, 80, 64, 50)
    A = ["i", "bVI", "bIII", "bVII", "iv", "bVI", "bVII", "i"]
    B = ["bVI", "bVII", "i", "i", "iv", "bVII", "bIII", "V"]
    arrange(s, [
        {"chords": A, "parts": [("comp", 4, "pad", 64, 52, 72), ("comp", 2, "arp16", 60, 59, 79),
                                ("bass", 3, "half", 88), ("drums", "space", 78, {"fill": False})]},
        {"chords": A, "parts": [("melody", 0, "calm", 64, 84, 92, "a"), ("comp", 4, "pad", 64, 52, 72),
                                ("comp", 2, "arp16", 58, 59, 79), ("bass", 3, "half", 88),
                                ("drums", "space", 80)]},
        {"chords": B, "parts": [("melody", 0, "calm", 64, 84, 92, "b"), ("double", 0, 1, 12, -24),
                                ("comp", 5, "pad", 62, 52, 72), ("comp", 2, "arp16", 56, 59, 79),
                                ("bass", 3, "whole", 88), ("drums", "space", 82)]},
        {"chords": A, "parts": [("melody", 0, "calm", 64, 84, 94, "a"), ("double", 0, 1, 12, -20),
                                ("comp", 4, "pad", 64, 52, 72), ("comp", 2, "arp16", 60, 59, 79),
                                ("bass", 3, "synco", 88), ("drums", "space", 84)]},
    ])
    return s


def space2():
    s = Song("space2", 110, 11, MINOR, 606)
    s.channel(0, SQUARE, 78, 64, 60, 30)
    s.channel(1, VIBES, 70, 90, 70)
    s.channel(2, POLY_PAD, 60, 40, 70)
    s.channel(3, SYNTH_BASS2, 100, 64, 20)
    s.channel(4, CHOIR, 70, 64, 90)
    s.channel(5, CELESTA, 62, 84, 70)
    s.channel(9, 0, 90, 64, 40)
    A = ["i", "bVII", "bVI", "bVII", "i", "bVII", "bVI", "V"]
    B = ["bVI", "bVII", "i", "i", "bVI", "bVII", "V", "V"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "bright", 62, 81, 90, "a"), ("comp", 2, "pulse", 56, 55, 72),
                                ("bass", 3, "pump", 96), ("comp", 5, "arp8", 52, 66, 86),
                                ("drums", "pop", 84)]},
        {"chords": B, "parts": [("melody", 1, "calm", 62, 81, 94, "b"), ("comp", 4, "pad", 60, 52, 72),
                                ("comp", 2, "stab", 54, 55, 72), ("bass", 3, "octave", 94),
                                ("drums", "space", 86)]},
        {"chords": A, "parts": [("melody", 0, "bright", 62, 81, 92, "a"), ("double", 0, 5, 12, -20),
                                ("comp", 2, "pulse", 58, 55, 72), ("comp", 4, "pad", 56, 52, 72),
                                ("bass", 3, "pump", 96), ("drums", "drive", 86)]},
        {"chords": B, "parts": [("melody", 0, "drive", 62, 81, 92, "c"), ("comp", 4, "pad", 62, 52, 72),
                                ("comp", 5, "arp16", 50, 66, 86), ("bass", 3, "octave", 96),
                                ("drums", "drive", 88)]},
    ])
    return s


def space3():
    s = Song("space3", 124, 2, MINOR, 707)
    s.channel(0, SAW, 76, 64, 50, 30)
    s.channel(1, CHOIR, 80, 50, 90)
    s.channel(2, POLY_PAD, 58, 80, 60)
    s.channel(3, SYNTH_BASS, 104, 64, 20)
    s.channel(4, STRINGS, 76, 64, 70)
    s.channel(5, TIMPANI, 90, 64, 50)
    s.channel(9, 0, 96, 64, 40)
    A = ["i", "iv", "bVII", "bIII", "bVI", "iv", "V", "V"]
    B = ["i", "bVI", "bIII", "bVII", "i", "bVI", "iv", "V"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "drive", 62, 81, 94, "a"), ("comp", 1, "pad", 62, 52, 72),
                                ("comp", 2, "arp16", 54, 59, 79), ("bass", 3, "octave", 96),
                                ("drums", "drive", 90)]},
        {"chords": B, "parts": [("melody", 4, "calm", 62, 81, 96, "b"), ("comp", 1, "pad", 66, 52, 72),
                                ("comp", 2, "arp16", 54, 59, 79), ("bass", 3, "pump", 96),
                                ("bass", 5, "half", 70), ("drums", "pop", 90)]},
        {"chords": A, "parts": [("melody", 0, "drive", 62, 81, 98, "a"), ("double", 0, 4, -12, -16),
                                ("comp", 1, "pad", 62, 52, 72), ("comp", 2, "arp16", 56, 59, 79),
                                ("bass", 3, "octave", 98), ("drums", "four", 92)]},
        {"chords": B, "parts": [("melody", 0, "bright", 62, 81, 96, "c"), ("comp", 1, "pad", 68, 52, 72),
                                ("comp", 4, "pulse", 56, 52, 72), ("bass", 3, "pump", 98),
                                ("bass", 5, "whole", 76), ("drums", "drive", 94)]},
    ])
    return s


def space4():
    s = Song("space4", 144, 0, MINOR, 808)
    s.channel(0, SYNTH_BRASS, 96, 64, 50)
    s.channel(1, SAW, 66, 76, 50, 30)
    s.channel(2, STRINGS, 80, 50, 60)
    s.channel(3, SYNTH_BASS, 108, 64, 20)
    s.channel(4, CHOIR, 72, 64, 90)
    s.channel(5, TIMPANI, 96, 64, 50)
    s.channel(9, 0, 100, 64, 40)
    A = ["i", "bVI", "bVII", "i", "i", "bVI", "bVII", "V"]
    B = ["iv", "bVI", "bVII", "bIII", "bVI", "iv", "V", "V"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "drive", 62, 82, 98, "a"), ("double", 0, 1, 12, -26),
                                ("comp", 2, "pulse", 64, 55, 74), ("bass", 3, "octave", 100),
                                ("drums", "drive", 96)]},
        {"chords": B, "parts": [("melody", 2, "calm", 62, 82, 100, "b"), ("comp", 4, "pad", 66, 52, 72),
                                ("comp", 1, "arp16", 48, 59, 79), ("bass", 3, "pump", 100),
                                ("bass", 5, "half", 80), ("drums", "four", 96)]},
        {"chords": A, "parts": [("melody", 0, "drive", 62, 82, 100, "a"), ("double", 0, 2, -12, -14),
                                ("comp", 4, "pad", 62, 52, 72), ("comp", 1, "arp16", 50, 59, 79),
                                ("bass", 3, "octave", 102), ("drums", "four", 98)]},
        {"chords": B, "parts": [("melody", 0, "drive", 62, 82, 100, "c"), ("double", 0, 1, 12, -24),
                                ("comp", 2, "pulse", 64, 55, 74), ("comp", 4, "pad", 62, 52, 72),
                                ("bass", 3, "pump", 102), ("bass", 5, "half", 86), ("drums", "drive", 98)]},
    ])
    return s


def opening():
    s = Song("opening", 84, 7, MAJOR, 909)
    s.channel(0, CELESTA, 96, 70, 70)
    s.channel(1, FLUTE, 90, 56, 70)
    s.channel(2, HARP, 80, 80, 60)
    s.channel(3, ACOUSTIC_BASS, 90, 64, 40)
    s.channel(4, STRINGS, 74, 64, 80)
    s.channel(5, PIZZ, 66, 90, 50)
    s.channel(9, 0, 70, 64, 40)
    A = ["I", "vi", "IV", "V", "I", "vi", "ii7", "V"]
    B = ["IV", "V", "iii", "vi", "ii", "IV", "Vsus4", "V"]
    C = ["I", "vi", "IV", "V", "IV", "V", "I", "I"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "calm", 67, 86, 88, "a"), ("comp", 2, "harp", 60, 55, 72),
                                ("comp", 4, "pad", 50, 55, 74), ("bass", 3, "whole", 78)]},
        {"chords": B, "parts": [("melody", 1, "calm", 67, 86, 90, "b"), ("comp", 5, "arp8", 54, 62, 79),
                                ("comp", 4, "pad", 58, 55, 74), ("bass", 3, "half", 82),
                                ("drums", "light", 60, {"fill": False, "crash_first": False})]},
        {"chords": A, "parts": [("melody", 1, "calm", 67, 86, 94, "a"), ("double", 1, 0, 12, -20),
                                ("comp", 2, "harp", 62, 55, 72), ("comp", 4, "pad", 60, 55, 74),
                                ("bass", 3, "half", 84), ("drums", "light", 66, {"crash_first": False})]},
        {"chords": C, "parts": [("melody", 0, "calm", 67, 86, 90, "c"), ("double", 0, 1, 0, -10),
                                ("comp", 2, "harp", 60, 55, 72), ("comp", 4, "pad", 62, 55, 74),
                                ("bass", 3, "whole", 84)]},
    ])
    # a last held chord
    t = s.length
    for p, ch, v in ((55, 4, 60), (59, 4, 60), (62, 4, 60), (67, 1, 80), (43, 3, 80), (79, 0, 70)):
        s.add(t, 6, p, v, ch)
    s.length = t + 6
    return s


def ending():
    s = Song("ending", 92, 0, MAJOR, 1010)
    s.channel(0, PIANO, 100, 60, 60)
    s.channel(1, FLUTE, 92, 70, 70)
    s.channel(2, STRINGS, 80, 64, 80)
    s.channel(3, ACOUSTIC_BASS, 92, 64, 40)
    s.channel(4, HORN, 80, 44, 70)
    s.channel(5, GLOCK, 52, 90, 70)
    s.channel(6, TRUMPET, 84, 80, 60)
    s.channel(7, HARP, 70, 84, 60)
    s.channel(9, 0, 80, 64, 40)
    A = ["I", "V", "vi", "iii", "IV", "I", "IV", "V"]
    B = ["vi", "IV", "I", "V", "vi", "IV", "Vsus4", "V"]
    C = ["IV", "V", "iii", "vi", "ii7", "V", "I", "I"]
    arrange(s, [
        {"chords": A, "parts": [("melody", 0, "calm", 67, 86, 84, "a"), ("comp", 0, "half", 50, 52, 67),
                                ("bass", 3, "whole", 74)]},
        {"chords": A, "parts": [("melody", 1, "calm", 67, 86, 90, "a"), ("comp", 0, "harp", 56, 52, 70),
                                ("comp", 2, "pad", 54, 55, 74), ("bass", 3, "half", 80)]},
        {"chords": B, "parts": [("melody", 1, "calm", 67, 86, 92, "b"), ("comp", 7, "harp", 56, 55, 72),
                                ("comp", 2, "pad", 60, 55, 74), ("melody", 4, "calm", 52, 67, 74, "b2"),
                                ("bass", 3, "half", 84), ("drums", "light", 62, {"crash_first": False})]},
        {"chords": A, "parts": [("melody", 6, "calm", 67, 86, 92, "a"), ("double", 6, 1, 12, -22),
                                ("comp", 0, "charleston", 60, 52, 70), ("comp", 2, "pad", 64, 55, 74),
                                ("comp", 4, "half", 56, 52, 67), ("bass", 3, "walk", 86), ("drums", "pop", 74)]},
        {"chords": C, "parts": [("melody", 1, "calm", 67, 86, 94, "c"), ("double", 1, 6, 0, -16),
                                ("double", 1, 5, 12, -30), ("comp", 7, "harp", 60, 55, 72),
                                ("comp", 2, "pad", 66, 55, 74), ("bass", 3, "half", 86),
                                ("drums", "pop", 76, {"fill": False})]},
    ])
    t = s.length
    for p, ch, v in ((48, 3, 84), (60, 2, 70), (64, 2, 70), (67, 2, 70), (72, 1, 88), (76, 6, 80), (55, 4, 70),
                     (60, 0, 80), (64, 0, 74), (67, 0, 74), (84, 5, 60)):
        s.add(t, 8, p, v, ch)
    s.add(t, 0.5, 49, 90, 9)
    s.length = t + 8
    return s


def miss():
    s = Song("miss", 100, 0, MINOR, 1111)
    s.channel(0, TRUMPET, 100, 64, 50)
    s.channel(1, STRINGS, 80, 64, 60)
    s.channel(3, ACOUSTIC_BASS, 100, 64, 30)
    s.channel(5, TIMPANI, 100, 64, 40)
    for k, p in enumerate((67, 66, 65)):
        s.add(k * 0.5, 0.45, p, 96, 0)
    s.add(1.5, 2.5, 64, 90, 0)
    s.add(1.5, 2.5, 60, 76, 1)
    s.add(1.5, 2.5, 56, 76, 1)
    s.add(1.5, 2.5, 63, 72, 1)
    s.add(0, 1.5, 43, 90, 3)
    s.add(1.5, 2.5, 36, 96, 3)
    for k in range(6):
        s.add(k * 0.25, 0.2, 43, 60 + k * 6, 5)
    s.add(1.5, 1.0, 36, 110, 5)
    s.length = 4
    return s


LOOPS = [("sky1.ogg", sky1), ("sky2.ogg", sky2), ("sky3.ogg", sky3), ("sky4.ogg", sky4),
         ("space1.ogg", space1), ("space2.ogg", space2), ("space3.ogg", space3), ("space4.ogg", space4)]
ONCE = [("opening.ogg", opening, 4), ("ending.mp3", ending, 4), ("miss.ogg", miss, 3)]


def main(out_dir, only=None):
    with tempfile.TemporaryDirectory() as tmp:
        for i, (name, fn) in enumerate(LOOPS):
            if only and name not in only:
                continue
            audio = master(render_loop(fn(), tmp))
            encode(audio, os.path.join(out_dir, name), serial=7000 + i, quality=3)
        for i, (name, fn, tail) in enumerate(ONCE):
            if only and name not in only:
                continue
            audio = master(render_once(fn(), tmp, tail_beats=tail), rms_db=-19.0 if name == "miss.ogg" else -18.0)
            encode(audio, os.path.join(out_dir, name), serial=7100 + i, quality=3)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
