"""Synthesises every sound effect of the game from oscillators and filtered
noise, one function per effect, with a fixed random seed each."""
import os
import sys
import numpy as np
from scipy import signal
from audio import SR, fade, level_loudness, encode


def t_of(sec):
    return np.arange(int(sec * SR)) / SR


def env_exp(n, tau):
    return np.exp(-np.arange(n) / (tau * SR))


def noise(rng, n):
    return rng.uniform(-1, 1, n)


def bandpass(x, lo, hi, order=2):
    b, a = signal.butter(order, [lo / (SR / 2), hi / (SR / 2)], "band")
    return signal.lfilter(b, a, x)


def lowpass(x, f, order=2):
    b, a = signal.butter(order, f / (SR / 2), "low")
    return signal.lfilter(b, a, x)


def highpass(x, f, order=2):
    b, a = signal.butter(order, f / (SR / 2), "high")
    return signal.lfilter(b, a, x)


def sweep_tone(f0, f1, dur, shape="sine", curve=1.0):
    t = t_of(dur)
    f = f0 + (f1 - f0) * (t / dur) ** curve
    ph = 2 * np.pi * np.cumsum(f) / SR
    if shape == "sine":
        return np.sin(ph)
    if shape == "tri":
        return 2 / np.pi * np.arcsin(np.sin(ph))
    if shape == "square":
        return np.tanh(4 * np.sin(ph))
    raise ValueError(shape)


def tone(freq, dur, partials=((1, 1.0),), tau=None, shape="sine"):
    t = t_of(dur)
    out = np.zeros_like(t)
    for mult, amp in partials:
        ph = 2 * np.pi * freq * mult * t
        out += amp * (np.sin(ph) if shape == "sine" else 2 / np.pi * np.arcsin(np.sin(ph)))
    if tau:
        out *= env_exp(len(t), tau)
    return out


def place(buf, x, at):
    i = int(at * SR)
    j = min(len(buf), i + len(x))
    buf[i:j] += x[: j - i]


def knock(rng, freq, dur=0.06, bright=3000):
    """A short wooden knock: a damped tone with a click of noise."""
    n = int(dur * SR)
    t = np.arange(n) / SR
    body = np.sin(2 * np.pi * freq * t * (1 + 0.3 * np.exp(-t * 60))) * np.exp(-t / (dur * 0.25))
    click = lowpass(noise(rng, n), bright) * np.exp(-t / 0.004)
    return body + 0.6 * click


def close(rng):
    d = 1.3
    buf = np.zeros(int(d * SR))
    # sliding walls: noise whose brightness follows their speed (fast first)
    n = int(1.05 * SR)
    t = np.arange(n) / SR
    speed = np.exp(-t / 0.35)
    hiss = bandpass(noise(rng, n), 500, 3500) * (0.25 + 0.75 * speed) * np.minimum(1, t / 0.02)
    place(buf, hiss * 0.6, 0)
    # rattle of blocks as the columns pass
    at = 0.0
    while at < 1.0:
        place(buf, knock(rng, rng.uniform(300, 600), 0.03) * 0.35, at)
        at += 0.04 + 0.12 * (at / 1.0) ** 2
    # the walls meet: a heavy thud, and the knock of their blocks that small speakers carry
    place(buf, knock(rng, 90, 0.25, 1200) * 0.3, 1.03)
    place(buf, knock(rng, 330, 0.15, 3000) * 0.9, 1.03)
    place(buf, knock(rng, 660, 0.08, 4000) * 0.6, 1.03)
    return fade(buf, 0.002, 0.05)


def open_(rng):
    d = 1.25
    buf = np.zeros(int(d * SR))
    place(buf, knock(rng, 220, 0.08, 3000) * 0.6, 0.0)
    n = int(1.15 * SR)
    t = np.arange(n) / SR
    # the walls speed up as they leave; the hiss swells, then dies away past the edges
    speed = np.exp((np.minimum(t, 0.9) - 0.9) / 0.35) * np.exp(-np.maximum(t - 0.9, 0) / 0.07)
    hiss = bandpass(noise(rng, n), 400, 3000) * (0.2 * np.exp(-np.maximum(t - 0.9, 0) / 0.07) + 0.8 * speed)
    place(buf, hiss * 0.55, 0.02)
    at = 0.05
    while at < 0.95:
        place(buf, knock(rng, rng.uniform(350, 650), 0.03) * 0.3, at)
        at += 0.04 + 0.12 * ((1.0 - at) / 1.0) ** 2
    return fade(buf, 0.002, 0.08)


def brake(rng):
    d = 0.45
    buf = np.zeros(int(d * SR))
    n = int(0.25 * SR)
    crack = highpass(noise(rng, n), 900) * env_exp(n, 0.03)
    place(buf, crack, 0)
    place(buf, knock(rng, 140, 0.1, 2000) * 0.8, 0)
    for k in range(10):
        f = rng.uniform(2500, 5200)
        place(buf, tone(f, 0.12, ((1, 1), (2.7, 0.3)), tau=0.02) * 0.25, rng.uniform(0.01, 0.22))
    return fade(buf, 0.001, 0.05)


def aura(rng):
    d = 0.7
    buf = np.zeros(int(d * SR))
    notes = [72, 76, 79, 84, 88]
    for i, m in enumerate(notes):
        f = 440 * 2 ** ((m - 69) / 12)
        for det in (0.996, 1.004):
            place(buf, tone(f * det, 0.45, ((1, 1), (2, 0.25)), tau=0.15) * 0.22, i * 0.045)
    n = len(buf)
    shimmer = bandpass(noise(rng, n), 5000, 11000) * np.sin(np.linspace(0, np.pi, n)) * 0.15
    buf += shimmer * (0.5 + 0.5 * np.sin(2 * np.pi * 22 * np.arange(n) / SR))
    return fade(buf, 0.003, 0.15)


def land(rng):
    """A block set down hard on the stack: the knock of its hollow body (a falling
    fundamental near 420 Hz and two inharmonic modes above it, where small speakers play
    and the music leaves room), the scrape of contact, and a light thump under it."""
    d = 0.16
    buf = np.zeros(int(d * SR))
    t = t_of(d)
    f = 420 + 160 * np.exp(-t / 0.006)  # the pitch falls as the impact settles
    knock_ = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t / 0.03)
    knock_ += 0.6 * np.sin(2 * np.pi * 985 * t + 0.4) * np.exp(-t / 0.016)
    knock_ += 0.45 * np.sin(2 * np.pi * 2070 * t + 1.1) * np.exp(-t / 0.007)
    buf += knock_
    thump = np.sin(2 * np.pi * np.cumsum(110 + 90 * np.exp(-t / 0.02)) / SR) * np.exp(-t / 0.03)
    buf += 0.25 * thump
    n = int(0.03 * SR)
    place(buf, bandpass(noise(rng, n), 800, 3800) * env_exp(n, 0.005) * 0.6, 0)
    return fade(buf, 0.0005, 0.03)


def land2(rng):
    d = 0.1
    buf = np.zeros(int(d * SR))
    place(buf, knock(rng, 540, 0.09, 4500), 0)
    return fade(buf, 0.0005, 0.02)


def erase_aura(rng):
    d = 0.26
    buf = np.zeros(int(d * SR))
    place(buf, tone(1568, 0.1, ((1, 1), (3, 0.15)), tau=0.04) * 0.6, 0)
    place(buf, tone(2093, 0.2, ((1, 1), (3, 0.15)), tau=0.07) * 0.6, 0.05)
    return fade(buf, 0.001, 0.04)


def char(rng):
    d = 0.035
    t = t_of(d)
    s = np.tanh(3 * np.sin(2 * np.pi * 1200 * t)) * np.exp(-t / 0.008)
    return fade(s * 0.8, 0.0005, 0.01)


def round_(rng):
    d = 0.09
    t = t_of(d)
    sw = sweep_tone(500, 1300, d, "tri") * np.exp(-t / 0.03) * 0.6
    n = len(t)
    sw += bandpass(noise(rng, n), 2000, 6000) * np.sin(np.linspace(0, np.pi, n)) * 0.25
    return fade(sw, 0.001, 0.02)


def barabara(rng):
    d = 1.1
    buf = np.zeros(int(d * SR))
    for k in range(60):
        at = (k / 60) ** 1.3 * 0.95 + rng.uniform(0, 0.03)
        f = rng.uniform(200, 520) * (1 - 0.4 * at)
        place(buf, knock(rng, f, 0.06, 3000) * rng.uniform(0.3, 0.7), at)
    n = len(buf)
    rumble = lowpass(noise(rng, n), 180) * np.sin(np.linspace(0, np.pi, n)) * 1.5
    buf += rumble
    return fade(buf, 0.002, 0.15)


# The menu and count-down sounds use only G, A, B, D and E, the notes every stage key
# shares, so they sit in whatever music plays under them.
def midi_hz(m):
    return 440 * 2 ** ((m - 69) / 12)


def mallet(freq, dur, tau=0.12, bright=1.0):
    """A struck bar: the fundamental and two inharmonic overtones that die away faster."""
    t = t_of(dur)
    out = np.sin(2 * np.pi * freq * t) * np.exp(-t / tau)
    out += 0.35 * bright * np.sin(2 * np.pi * freq * 3.93 * t) * np.exp(-t / (tau * 0.3))
    out += 0.12 * bright * np.sin(2 * np.pi * freq * 9.2 * t) * np.exp(-t / (tau * 0.12))
    return out


def bell(freq, dur, tau=0.2, index=2.0):
    """A small FM bell: the ring of the carrier, brightness falling faster than the tone."""
    t = t_of(dur)
    mod = index * np.exp(-t / (tau * 0.4)) * np.sin(2 * np.pi * freq * 3.5 * t)
    return np.sin(2 * np.pi * freq * t + mod) * np.exp(-t / tau)


def pluck(rng, freq, dur, damp=0.996):
    """Karplus-Strong string: a burst of noise circulating through a damped delay line."""
    n = int(dur * SR)
    period = int(round(SR / freq))
    out = np.zeros(n)
    out[:period] = lowpass(noise(rng, period), 6000)
    for i in range(period, n):
        out[i] = damp * 0.5 * (out[i - period] + out[i - period - 1 if i - period - 1 >= 0 else 0])
    return out - out.mean()


def air(rng, dur, lo, hi, tau):
    """A breath of band-limited noise under a note's attack."""
    n = int(dur * SR)
    return bandpass(noise(rng, n), lo, hi) * env_exp(n, tau)


def cursor(rng):
    # a soft wooden tick on E6 over a lower B5 body
    d = 0.1
    buf = np.zeros(int(d * SR))
    place(buf, mallet(midi_hz(88), d, tau=0.022, bright=0.5) * 0.7, 0)
    place(buf, mallet(midi_hz(83), d, tau=0.03, bright=0.3) * 0.35, 0)
    place(buf, air(rng, 0.03, 2500, 7000, 0.005) * 0.25, 0)
    return fade(buf, 0, 0.03)


def decision(rng):
    # brighter than the cursor: a rising fourth D6-G6 of bells with a sparkle on top
    d = 0.42
    buf = np.zeros(int(d * SR))
    place(buf, bell(midi_hz(86), 0.2, tau=0.05, index=1.5) * 0.45, 0)
    place(buf, mallet(midi_hz(86), 0.2, tau=0.04, bright=0.6) * 0.3, 0)
    place(buf, bell(midi_hz(91), 0.34, tau=0.11, index=2.5) * 0.6, 0.055)
    place(buf, bell(midi_hz(98), 0.3, tau=0.07, index=1.0) * 0.18, 0.055)
    place(buf, mallet(midi_hz(79), 0.3, tau=0.08, bright=0.4) * 0.3, 0.055)
    place(buf, air(rng, 0.2, 6000, 14000, 0.05) * 0.12, 0.05)
    return fade(buf, 0, 0.12)


def oneup(rng):
    d = 0.85
    buf = np.zeros(int(d * SR))
    notes = [72, 76, 79, 84, 88, 91]
    for i, m in enumerate(notes):
        f = 440 * 2 ** ((m - 69) / 12)
        ln = 0.22 if i < len(notes) - 1 else 0.45
        place(buf, tone(f, ln, ((1, 1), (2, 0.4), (3, 0.2)), tau=0.08 if i < len(notes) - 1 else 0.18,
                        shape="tri") * 0.5, i * 0.07)
    return fade(buf, 0.001, 0.1)


def count(rng):
    # each count rises: a grace note D5 slipping up to G5, struck and plucked together
    d = 0.3
    buf = np.zeros(int(d * SR))
    place(buf, mallet(midi_hz(74), 0.06, tau=0.02, bright=0.4) * 0.35, 0)
    place(buf, mallet(midi_hz(79), 0.25, tau=0.08, bright=0.7) * 0.6, 0.035)
    place(buf, pluck(rng, midi_hz(67), 0.25, 0.993) * env_exp(int(0.25 * SR), 0.07) * 0.35, 0.035)
    place(buf, bell(midi_hz(91), 0.2, tau=0.04, index=1.2) * 0.12, 0.035)
    return fade(buf, 0, 0.08)


def count_fin(rng):
    # GO: a G major chord rolled upwards to G6, bells over plucked strings, with a bright halo
    d = 0.75
    buf = np.zeros(int(d * SR))
    for k, m in enumerate((67, 71, 74, 79)):
        n = int((d - k * 0.02) * SR)
        place(buf, pluck(rng, midi_hz(m), d - k * 0.02, 0.9975) * env_exp(n, 0.25) * 0.3, k * 0.02)
        place(buf, bell(midi_hz(m + 12), d - k * 0.02, tau=0.22, index=1.8) * 0.22, k * 0.02)
    place(buf, mallet(midi_hz(55), 0.5, tau=0.15, bright=0.3) * 0.4, 0)
    place(buf, air(rng, d, 5000, 12000, 0.15) * 0.1, 0.06)
    return fade(buf, 0, 0.25)


def warn(rng):
    d = 0.5
    buf = np.zeros(int(d * SR))
    for i, f in enumerate((988, 740, 988, 740)):
        b = tone(f, 0.11, ((1, 1), (3, 0.25), (5, 0.1)), shape="tri")
        b *= np.minimum(1, np.arange(len(b)) / (0.005 * SR))
        place(buf, fade(b, 0.003, 0.02) * 0.6, i * 0.115)
    return fade(buf, 0.001, 0.03)


def airliner(rng):
    d = 5.0
    n = int(d * SR)
    t = np.arange(n) / SR
    swell = np.exp(-((t - 2.4) / 1.3) ** 2)
    roar = lowpass(noise(rng, n), 900) * 0.8 + bandpass(noise(rng, n), 1500, 5000) * 0.25 * swell
    f = 2400 * (1 + 0.06 * np.tanh((2.4 - t) * 1.5))  # the whine falls as it passes
    whine = np.sin(2 * np.pi * np.cumsum(f) / SR) * 0.05
    s = (roar + whine) * (0.08 + swell)
    # slight stereo-like width is not needed: effects are mono
    return fade(s, 0.3, 0.8)


def rocket(rng):
    d = 5.0
    n = int(d * SR)
    t = np.arange(n) / SR
    env = np.minimum(1, t / 0.25) * np.exp(-np.maximum(0, t - 1.5) / 1.6)
    roar = lowpass(noise(rng, n), 300, 2) * 2.0 + bandpass(noise(rng, n), 300, 1800) * 0.5
    crackle = np.zeros(n)
    idx = rng.randint(0, n, 900)
    crackle[idx] = rng.uniform(-1, 1, 900)
    crackle = bandpass(crackle, 1500, 6000) * 1.5
    s = (roar + crackle * np.exp(-t / 2.0)) * env
    return fade(s, 0.02, 0.6)


EFFECTS = [
    # name, function, loudness where it sounds (LUFS on 100 ms blocks): the sounds of play stand
    # out of the music (-20 LUFS) by 1.5 to 3 LU, the story's typing and the far vehicles stay back
    ("close.ogg", close, -17.5),
    ("open.ogg", open_, -18),
    ("brake.ogg", brake, -17),
    ("aura.ogg", aura, -18),
    ("land.ogg", land, -16.5),
    ("land2.ogg", land2, -18.5),
    ("erase_aura.ogg", erase_aura, -18),
    ("char.ogg", char, -21),
    ("round.ogg", round_, -18),
    ("barabara.ogg", barabara, -18),
    ("cursor.mp3", cursor, -19),
    ("decision.mp3", decision, -18),
    ("1up.mp3", oneup, -17),
    ("count.mp3", count, -17.5),
    ("count_fin.mp3", count_fin, -17),
    ("warn.ogg", warn, -17.5),
    ("airliner.mp3", airliner, -21),
    ("rocket.ogg", rocket, -20),
]


ATTACK = 0.004  # every effect rises from silence over this long: no click at its start
RELEASE = 0.005
OGG_LEAD = 192  # samples (4 ms)


def clean_edges(sig, attack=ATTACK):
    """Removes any DC offset (a 20 Hz high-pass), then lets the sound rise from
    silence along a raised cosine and come back to silence at its end."""
    b, a = signal.butter(2, 20 / (SR / 2), "high")
    sig = signal.lfilter(b, a, sig)
    n_in, n_out = int(attack * SR), int(RELEASE * SR)
    sig[:n_in] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(n_in) / n_in)
    sig[-n_out:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(1, n_out + 1) / n_out)
    # a short sound keeps a little DC after the filter; a Hann-shaped correction takes
    # it out without touching the silent ends
    w = np.hanning(len(sig))
    return sig - w * (sig.mean() / w.mean())


def main(out_dir, only=None):
    for i, (name, fn, lufs) in enumerate(EFFECTS):
        if only and name not in only:
            continue
        rng = np.random.RandomState(1000 + i)
        sig = level_loudness(clean_edges(fn(rng)), lufs)
        if name.endswith(".ogg"):
            # Vorbis spreads an attack back over its short block; a few silent samples
            # first keep that pre-echo out of the first samples
            sig = np.concatenate([np.zeros(OGG_LEAD), sig])
        encode(sig, os.path.join(out_dir, name), serial=5000 + i, quality=4)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
