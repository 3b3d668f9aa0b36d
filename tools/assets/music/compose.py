"""The band and the studio: plays a written tune's chords with accompaniment
styles (comping, bass lines, drums and fills), writes the notes and the players'
expression as a MIDI file with mido, renders it with FluidSynth (the MuseScore
General bank and a multi-sampled acoustic drum kit), mixes it (reverb, bus
compression) and cuts a seamless loop out of the render."""
import os
import random
import struct
import subprocess
import sys
import mido
import numpy as np
from scipy import signal
from scipy.io import wavfile

SOUNDFONT = "/usr/share/sounds/sf3/MuseScore_General_Full.sf3"
DRUM_KIT = "/usr/share/sounds/sf2/Black_Pearl_4_LV2.sf2"
KIT_BANK = 100     # the bank the kit is moved to, clear of the General bank's presets
KIT_CHANNEL = 10   # a melodic channel that plays the kit; channel 9 keeps the hand percussion
KIT_NOTES = set(range(35, 62))  # what the acoustic kit holds; shaker, tambourine and claps are not in it
NEUTRAL_EXPRESSION = 112  # CC 11 between phrases, leaving room for swells
SR = 44100
PPQ = 480

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]
DORIAN = [0, 2, 3, 5, 7, 9, 10]

DRUM = {"kick": 36, "snare": 38, "rim": 37, "clap": 39, "hat": 42, "ohat": 46, "pedal": 44,
        "crash": 49, "ride": 51, "tom_lo": 45, "tom_mid": 47, "tom_hi": 50, "shaker": 70,
        "tamb": 54, "bell": 53}


class Song:
    def __init__(self, name, tempo, key, scale, seed):
        self.name = name
        self.tempo = tempo
        self.key = key          # pitch class of the tonic
        self.scale = scale
        self.rng = random.Random(seed)
        self.notes = []         # (start beat, length, pitch, velocity, channel)
        self.controls = []      # (beat, channel, "cc11" or "bend", value)
        self.programs = {}      # channel -> (program, volume, pan, reverb, chorus)
        self.length = 0.0       # beats

    # ---- instruments
    def channel(self, ch, program, volume=100, pan=64, reverb=40, chorus=0):
        self.programs[ch] = (program, volume, pan, reverb, chorus)

    def add(self, start, length, pitch, vel, ch, loose=0.012):
        # a player is never exactly on the grid: a few milliseconds and a little force either way
        vel = max(1, min(127, int(vel + self.rng.uniform(-4, 4))))
        start = max(0.0, start + self.rng.uniform(-loose, loose))
        self.notes.append((start, length, int(pitch), vel, ch))

    def control(self, beat, ch, kind, value):
        self.controls.append((max(0.0, beat), ch, kind, int(value)))

    # ---- scales and chords
    def scale_pitches(self, lo, hi):
        return [p for p in range(lo, hi + 1) if (p - self.key) % 12 in self.scale]

    def chord_pitches(self, chord, lo, hi):
        root, ivs = chord
        pcs = {(root + i) % 12 for i in ivs}
        return [p for p in range(lo, hi + 1) if p % 12 in pcs]


def nearest(cands, target):
    return min(cands, key=lambda p: (abs(p - target), p))


# ---------------------------------------------------------------- accompaniment
def voicing(song, chord, prev, lo=55, hi=76, size=3):
    root, ivs = chord
    best = None
    for base in range(lo, hi):
        if base % 12 != root:
            continue
        for inv in range(len(ivs)):
            notes = sorted(base + ivs[(inv + k) % len(ivs)] + (12 if (inv + k) >= len(ivs) else 0)
                           for k in range(min(size, len(ivs)) if size <= len(ivs) else len(ivs)))
            if notes[0] < lo or notes[-1] > hi + 5:
                continue
            cost = sum(abs(a - b) for a, b in zip(notes, prev)) if prev else abs(notes[0] - (lo + hi) // 2)
            if best is None or cost < best[0]:
                best = (cost, notes)
    return best[1] if best else [root + 60 + i for i in ivs]


def comp(song, chords, start, ch, style, vel=70, lo=55, hi=74, bar_beats=4):
    prev = None
    for b, chord in enumerate(chords):
        v = voicing(song, chord, prev, lo, hi, size=len(chord[1]))
        prev = v
        t0 = start + b * bar_beats
        if style == "pad":
            for p in v:
                song.add(t0, bar_beats * 0.98, p, vel, ch)
        elif style == "half":
            for h in (0, 2):
                for p in v:
                    song.add(t0 + h, 1.9, p, vel - (6 if h else 0), ch)
        elif style == "stab":
            for pos in (0.5, 1.5, 2.5, 3.5):
                for p in v:
                    song.add(t0 + pos, 0.3, p, vel, ch)
        elif style == "pulse":
            for pos in np.arange(0, bar_beats, 0.5):
                for p in v:
                    song.add(t0 + pos, 0.4, p, vel - (0 if pos % 1 == 0 else 12), ch)
        elif style == "charleston":
            for pos, d in ((0, 1.2), (1.5, 0.4), (2.5, 1.4)):
                for p in v:
                    song.add(t0 + pos, d, p, vel, ch)
        elif style in ("arp8", "arp16"):
            step = 0.5 if style == "arp8" else 0.25
            seq = v + [x + 12 for x in v]
            seq = seq + seq[-2:0:-1]
            for k, pos in enumerate(np.arange(0, bar_beats, step)):
                song.add(t0 + pos, step * 0.9, seq[k % len(seq)], vel - (0 if k % 4 == 0 else 10), ch)
        elif style == "harp":
            seq = v + [x + 12 for x in v] + [v[0] + 24]
            for k, p in enumerate(seq):
                song.add(t0 + k * 0.33, bar_beats - k * 0.33, p, vel - k * 3, ch)
        elif style == "block":
            for p in v:
                song.add(t0, 1.5, p, vel, ch)
                song.add(t0 + 2, 1.5, p, vel - 8, ch)


def bass(song, chords, start, ch, style, vel=90, low=36, bar_beats=4):
    for b, chord in enumerate(chords):
        root = chord[0]
        r = low + ((root - low) % 12)
        fifth = r + 7
        nxt = chords[(b + 1) % len(chords)][0]
        t0 = start + b * bar_beats
        if style == "whole":
            song.add(t0, bar_beats * 0.95, r, vel, ch)
        elif style == "half":
            song.add(t0, 1.9, r, vel, ch)
            song.add(t0 + 2, 1.9, fifth if b % 2 else r, vel - 6, ch)
        elif style == "root8":
            for k, pos in enumerate(np.arange(0, bar_beats, 0.5)):
                song.add(t0 + pos, 0.42, r, vel - (0 if k % 2 == 0 else 14), ch)
        elif style == "octave":
            for k, pos in enumerate(np.arange(0, bar_beats, 0.5)):
                song.add(t0 + pos, 0.42, r + (12 if k % 2 else 0), vel - (0 if k % 2 == 0 else 10), ch)
        elif style == "walk":
            scale = song.scale_pitches(low, low + 19)
            target = low + ((nxt - low) % 12)
            third = nearest(song.chord_pitches(chord, low, low + 19), r + 4)
            line = [r, third, fifth, nearest(scale, target + (2 if target < r else -1))]
            for k, p in enumerate(line):
                song.add(t0 + k, 0.9, p, vel - (0 if k == 0 else 8), ch)
        elif style == "synco":
            for pos, p, d in ((0, r, 0.9), (1.5, r, 0.4), (2, fifth, 0.9), (3, r + 12, 0.4), (3.5, fifth, 0.4)):
                song.add(t0 + pos, d, p, vel - (0 if pos == 0 else 10), ch)
        elif style == "pump":
            for pos, p in ((0, r), (0.75, r), (1.5, r), (2, r), (2.75, fifth), (3.5, r + 12)):
                song.add(t0 + pos, 0.35, p, vel - (0 if pos in (0, 2) else 12), ch)


def vary_bar(song, style, b, bars, hits):
    """A drummer never plays two bars alike: the hats breathe (a dropped or doubled
    off-beat, an open hat into every fourth bar), the kick anticipates now and then,
    and ghost notes on the snare come and go. Returns the bar's hits."""
    rng = song.rng
    timekeeper = {"light": "hat", "pop": "hat", "drive": "hat", "four": "hat", "space": "ride", "march": None}[style]
    out = []
    for name, pos, dv in hits:
        if name == timekeeper:
            # the hand leans on the beats and wanders a little in force from bar to bar
            dv += rng.uniform(-5, 5) + (3 if pos in (0, 2) else 0)
            if pos % 1 and pos < 3 and rng.random() < 0.12:
                continue
        out.append((name, pos, dv))
    if timekeeper == "hat":
        if b % 4 == 3:
            out = [h for h in out if not (h[0] == "hat" and h[1] == 3.5)] + [("ohat", 3.5, -12)]
        if rng.random() < 0.3:
            at = rng.choice([0.75, 1.75, 2.75])
            out.append(("hat", at, -30))
        if b % 2 == 1 and rng.random() < 0.5:
            out.append(("pedal", rng.choice([1.5, 3.5]), -28))
    elif timekeeper == "ride" and rng.random() < 0.4:
        out.append(("bell", rng.choice([0, 1.5, 2.5]), -24))
    if style in ("pop", "drive", "four", "light"):
        r = rng.random()
        if r < 0.25:
            out.append(("kick", 3.75, -18))
        elif r < 0.45:
            out.append(("kick", 1.75, -20))
    if style in ("pop", "drive"):
        for at in rng.sample([0.75, 1.75, 2.25, 3.25, 3.75], rng.choice([0, 1, 1, 2])):
            out.append(("snare", at, -44))
    return out


def drums(song, bars, start, style, vel=90, fill="toms", crash_first=True, bar_beats=4):
    for b in range(bars):
        t0 = start + b * bar_beats
        last = b == bars - 1
        hits = []
        if style == "light":
            hits += [("kick", 0, 0), ("rim", 2, -20), ("kick", 2.5, -15)]
            hits += [("hat", p, -30 if p % 1 else -22) for p in np.arange(0, 4, 0.5)]
            hits += [("shaker", p, -38) for p in np.arange(0.25, 4, 0.5)]
        elif style == "pop":
            hits += [("kick", 0, 0), ("snare", 1, -8), ("kick", 2, -4), ("kick", 2.5, -16), ("snare", 3, -8)]
            hits += [("hat", p, -18 if p % 1 else -10) for p in np.arange(0, 4, 0.5)]
        elif style == "drive":
            hits += [("kick", 0, 0), ("snare", 1, -4), ("kick", 1.5, -14), ("kick", 2, -2), ("snare", 3, -4),
                     ("kick", 3.5, -14)]
            hits += [("hat", p, -20 if (p * 4) % 2 else -10) for p in np.arange(0, 4, 0.25)]
        elif style == "four":
            hits += [("kick", p, 0) for p in range(4)] + [("clap", 1, -6), ("clap", 3, -6)]
            hits += [("ohat", p, -16) for p in (0.5, 1.5, 2.5, 3.5)]
            hits += [("hat", p, -26) for p in np.arange(0, 4, 0.25) if p % 0.5]
        elif style == "space":
            hits += [("kick", 0, -4), ("kick", 2.5, -16), ("rim", 1, -22), ("snare", 3, -14)]
            hits += [("ride", p, -26) for p in np.arange(0, 4, 0.5)]
        elif style == "march":
            hits += [("kick", 0, 0), ("kick", 2, -4)]
            hits += [("snare", p, -20 + (12 if p in (1, 3) else 0)) for p in np.arange(0, 4, 0.25)]
        hits = vary_bar(song, style, b, bars, hits)
        if b == 0 and crash_first:
            hits.append(("crash", 0, -6))
        if last and fill == "toms":
            hits = [h for h in hits if h[1] < 2]
            toms = ["snare", "snare", "tom_hi", "tom_hi", "tom_mid", "tom_mid", "tom_lo", "tom_lo"]
            for k, p in enumerate(np.arange(2, 4, 0.25)):
                hits.append((toms[k], p, -14 + k * 2))
            hits.append(("kick", 2, -6))
        elif last and fill == "snare":
            # a snare roll swelling over the last beat and a half
            hits = [h for h in hits if h[1] < 2.5]
            for k, p in enumerate(np.arange(2.5, 4, 0.25)):
                hits.append(("snare", p, -30 + k * 5))
        elif last and fill == "stop":
            # the band stops on the bar's first beat; a pickup leads back in
            hits = [h for h in hits if h[1] == 0] + [("snare", 3.5, -10), ("tom_lo", 3.75, -8)]
        elif last and fill == "lift":
            hits = [h for h in hits if h[1] < 3] + [("ohat", 3, -8), ("snare", 3.5, -6), ("snare", 3.75, -2)]
        for name, pos, dv in hits:
            note = DRUM[name]
            song.add(t0 + pos, 0.2, note, vel + dv, KIT_CHANNEL if note in KIT_NOTES else 9)


# ---------------------------------------------------------------- output
def write_midi(song, path, repeats=1, tail_beats=0, final=None):
    mid = mido.MidiFile(ticks_per_beat=PPQ)
    track = mido.MidiTrack()
    mid.tracks.append(track)
    events = []
    events.append((0, 0, mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(song.tempo))))
    programs = dict(song.programs)
    if 9 in programs:
        # the acoustic kit sits beside the hand percussion, mixed alike
        programs[KIT_CHANNEL] = programs[9]
        events.append((0, 0, mido.Message("control_change", channel=KIT_CHANNEL, control=0, value=KIT_BANK)))
    for ch, (prog, vol, pan, rev, cho) in sorted(programs.items()):
        if ch != 9:
            events.append((0, 1, mido.Message("program_change", channel=ch, program=prog)))
        events.append((0, 1, mido.Message("control_change", channel=ch, control=7, value=vol)))
        events.append((0, 1, mido.Message("control_change", channel=ch, control=10, value=pan)))
        events.append((0, 1, mido.Message("control_change", channel=ch, control=91, value=rev)))
        events.append((0, 1, mido.Message("control_change", channel=ch, control=93, value=cho)))
        events.append((0, 1, mido.Message("control_change", channel=ch, control=11, value=NEUTRAL_EXPRESSION)))
    for r in range(repeats):
        off = r * song.length
        for beat, ch, kind, value in song.controls:
            t = int(round((beat + off) * PPQ))
            if kind == "cc11":
                msg = mido.Message("control_change", channel=ch, control=11, value=max(0, min(127, value)))
            else:
                msg = mido.Message("pitchwheel", channel=ch, pitch=max(-8192, min(8191, value)))
            events.append((t, 2, msg))
        for start, length, pitch, vel, ch in song.notes:
            t_on = int(round((start + off) * PPQ))
            t_off = int(round((start + off + length) * PPQ))
            events.append((t_on, 3, mido.Message("note_on", channel=ch, note=pitch, velocity=vel)))
            events.append((t_off, 2, mido.Message("note_off", channel=ch, note=pitch, velocity=0)))
    end = int(round((repeats * song.length + tail_beats) * PPQ))
    events.append((end, 9, mido.MetaMessage("end_of_track")))
    events.sort(key=lambda e: (e[0], e[1], getattr(e[2], "channel", 0), getattr(e[2], "note", 0)))
    now = 0
    for t, _, msg in events:
        msg.time = t - now
        now = t
        track.append(msg)
    mid.save(path)


def kit_font(tmp):
    """A copy of the drum kit's sound font with its presets moved to KIT_BANK: loaded after
    the General bank, it would otherwise stand in for the grand piano."""
    path = os.path.join(tmp, "kit.sf2")
    if not os.path.exists(path):
        data = bytearray(open(DRUM_KIT, "rb").read())
        at = data.find(b"phdr")
        size = struct.unpack_from("<I", data, at + 4)[0]
        for k in range(size // 38 - 1):  # 38-byte preset headers, the last one closing the list
            struct.pack_into("<H", data, at + 8 + 38 * k + 22, KIT_BANK)
        open(path, "wb").write(data)
    return path


def render(midi_path, wav_path, gain=0.5):
    # the synthesizer's own reverb stays small: the room comes from the mix below
    subprocess.run(["fluidsynth", "-ni", "-q", "-g", str(gain), "-r", str(SR), "-O", "float", "-T", "wav",
                    "-o", "synth.reverb.room-size=0.4", "-o", "synth.reverb.level=0.35",
                    "-o", "synth.chorus.level=1.2",
                    "-F", wav_path, SOUNDFONT, kit_font(os.path.dirname(wav_path)), midi_path], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    sr, data = wavfile.read(wav_path)
    assert sr == SR
    return data.astype(np.float64)


def samples_of(song, beats):
    return int(round(beats * 60.0 / song.tempo * SR))


# ---------------------------------------------------------------- mix
def room(seconds=2.0, seed=7):
    """A stereo hall: decorrelated noise in both channels dying away over `seconds`
    (to -60 dB), its highs fading faster than its body, after a 25 ms pre-delay."""
    rng = np.random.RandomState(seed)
    n = int(seconds * SR)
    t = np.arange(n) / SR
    ir = np.zeros((n + int(0.025 * SR), 2))
    for c in range(2):
        bright = signal.lfilter(*signal.butter(2, [250 / (SR / 2), 7000 / (SR / 2)], "band"), rng.standard_normal(n))
        dark = signal.lfilter(*signal.butter(2, [200 / (SR / 2), 2200 / (SR / 2)], "band"), rng.standard_normal(n))
        ir[-n:, c] = bright * np.exp(-t * 6.9 / (seconds * 0.45)) + dark * np.exp(-t * 6.9 / seconds)
    return ir / np.sqrt((ir ** 2).sum(axis=0)).max()


def mix(audio, wet_db=-13.0, seconds=2.0):
    """The desk: no DC or subsonic rumble, a hall on a send without the lows, and a
    slow bus compressor that holds the parts together."""
    audio = signal.lfilter(*signal.butter(2, 30 / (SR / 2), "high"), audio, axis=0)
    send = signal.lfilter(*signal.butter(2, 300 / (SR / 2), "high"), audio, axis=0)
    ir = room(seconds)
    wet = np.stack([signal.oaconvolve(send[:, c], ir[:, c])[:len(audio)] for c in range(2)], axis=1)
    audio = audio + wet * (10 ** (wet_db / 20)) * np.sqrt(np.mean(audio ** 2) / max(np.mean(wet ** 2), 1e-12))
    # 2:1 above the average level, measured over 80 ms, gain eased over 150 ms
    power = signal.lfilter([1 - np.exp(-1 / (0.08 * SR))], [1, -np.exp(-1 / (0.08 * SR))], (audio ** 2).mean(axis=1))
    level_db = 10 * np.log10(np.maximum(power, 1e-12))
    thresh = 10 * np.log10(np.mean(audio ** 2)) + 2
    gain_db = -np.maximum(0, level_db - thresh) * 0.5
    gain_db = signal.lfilter([1 - np.exp(-1 / (0.15 * SR))], [1, -np.exp(-1 / (0.15 * SR))], gain_db)
    return audio * (10 ** (gain_db / 20))[:, None]


def render_loop(song, tmp):
    """Renders three passes, mixes them and keeps the middle one as the loop: its start
    carries the tails of the pass before it (notes and reverb), so the end joins the start
    without a seam. The file opens with the first pass's first bars, which start from
    silence, and hands over to the loop at a bar line; the loop is the middle pass turned
    to begin there. Returns the audio and where its loop begins (in samples)."""
    mid = os.path.join(tmp, song.name + ".mid")
    wav = os.path.join(tmp, song.name + ".wav")
    write_midi(song, mid, repeats=3, tail_beats=8)
    audio = mix(render(mid, wav))
    a, b = samples_of(song, song.length), samples_of(song, 2 * song.length)
    loop = audio[a:b].copy()
    # The synthesizer's timing grid makes two passes differ by a few samples, so
    # the last 50 ms blend into what preceded the loop's start in the render.
    n = int(0.05 * SR)
    w = np.linspace(0, 1, n, endpoint=False)[:, None]
    loop[-n:] = audio[b - n:b] * (1 - w) + audio[a - n:a] * w
    intro = first_bars(song, audio, loop)
    return np.concatenate([intro, loop[len(intro):], loop[:len(intro)]]), len(intro)


def first_bars(song, audio, loop, least=3.0):
    """The first pass from its silent start to the first bar line at least `least` seconds
    in, by when the previous pass's tail in the loop has died away. It is shifted onto the
    loop's timing grid and crossfades into the loop over the 30 ms before that bar line."""
    bars = int(np.ceil(least * song.tempo / 60.0 / 4))
    cut = samples_of(song, 4 * bars)
    n, probe, reach = int(0.03 * SR), int(0.2 * SR), 96
    ref = loop[cut - probe:cut].mean(axis=1)
    lags = range(-reach, reach + 1)
    lag = max(lags, key=lambda k: float(np.dot(ref, audio[cut - probe + k:cut + k].mean(axis=1))))
    padded = np.concatenate([np.zeros((reach, 2)), audio])
    intro = padded[reach + lag:reach + lag + cut].copy()
    w = (0.5 - 0.5 * np.cos(np.pi * np.arange(n) / n))[:, None]
    intro[-n:] = intro[-n:] * (1 - w) + loop[cut - n:cut] * w
    # whatever the synthesizer sounds on the very first sample rises from silence
    k = int(0.005 * SR)
    intro[:k] *= (0.5 - 0.5 * np.cos(np.pi * np.arange(k) / k))[:, None]
    return intro


def render_once(song, tmp, tail_beats=12):
    mid = os.path.join(tmp, song.name + ".mid")
    wav = os.path.join(tmp, song.name + ".wav")
    write_midi(song, mid, repeats=1, tail_beats=tail_beats)
    audio = mix(render(mid, wav))
    n = samples_of(song, song.length + tail_beats)
    audio = audio[:n]
    # let the last chord ring out, then fade to silence
    fade_n = min(len(audio), int(2.5 * SR))
    audio[-fade_n:] *= np.linspace(1, 0, fade_n)[:, None] ** 2
    return audio


def master(audio, lufs=-20.0, peak_db=-1.8):
    """Levels a track to `lufs` integrated (BS.1770), under the effects of play, which sound
    1.5 to 3.5 LU above it; the rare peaks above the ceiling are shaped with a soft knee."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound"))
    from loudness import loudness
    audio = audio * (10 ** ((lufs - loudness(audio, SR)) / 20))
    peak = np.abs(audio).max()
    ceiling = 10 ** (peak_db / 20)
    if peak > ceiling:
        # soft knee above 70 % of the ceiling, so only rare peaks are shaped
        knee = 0.7 * ceiling
        mag = np.abs(audio)
        over = mag > knee
        shaped = knee + (ceiling - knee) * np.tanh((mag[over] - knee) / (ceiling - knee))
        audio[over] = np.sign(audio[over]) * shaped
    return audio
