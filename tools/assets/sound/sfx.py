"""Synthesises every sound effect of the game from oscillators and filtered
noise, one function per effect, with a fixed random seed each."""
import os
import sys
import numpy as np
from scipy import signal
from audio import SR, fade, level, encode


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
    hiss = bandpass(noise(rng, n), 300, 2500) * (0.25 + 0.75 * speed) * np.minimum(1, t / 0.02)
    place(buf, hiss * 0.5, 0)
    # rattle of blocks as the columns pass
    at = 0.0
    while at < 1.0:
        place(buf, knock(rng, rng.uniform(300, 600), 0.03) * 0.35, at)
        at += 0.04 + 0.12 * (at / 1.0) ** 2
    # the walls meet
    place(buf, knock(rng, 90, 0.25, 1200) * 1.0, 1.03)
    place(buf, knock(rng, 180, 0.12, 2500) * 0.5, 1.03)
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
    d = 0.16
    buf = np.zeros(int(d * SR))
    t = t_of(d)
    body = np.sin(2 * np.pi * np.cumsum(70 + 90 * np.exp(-t / 0.02)) / SR) * np.exp(-t / 0.04)
    buf += body
    place(buf, lowpass(noise(rng, int(0.03 * SR)), 2500) * env_exp(int(0.03 * SR), 0.006) * 0.5, 0)
    return fade(buf, 0.0005, 0.03)


def land2(rng):
    d = 0.1
    buf = np.zeros(int(d * SR))
    place(buf, knock(rng, 320, 0.09, 3500), 0)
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


def cursor(rng):
    d = 0.07
    t = t_of(d)
    s = tone(1320, d, ((1, 1), (2, 0.2)), shape="tri") * np.exp(-t / 0.025)
    return fade(s, 0.001, 0.015)


def decision(rng):
    d = 0.35
    buf = np.zeros(int(d * SR))
    place(buf, tone(880, 0.12, ((1, 1), (2, 0.3)), tau=0.05, shape="tri") * 0.7, 0)
    place(buf, tone(1318.5, 0.28, ((1, 1), (2, 0.3)), tau=0.09, shape="tri") * 0.7, 0.06)
    return fade(buf, 0.001, 0.05)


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
    d = 0.25
    t = t_of(d)
    s = tone(880, d, ((1, 1), (2, 0.35), (3, 0.1))) * np.minimum(1, t / 0.004) * np.exp(-t / 0.09)
    return fade(s, 0.001, 0.04)


def count_fin(rng):
    d = 0.7
    buf = np.zeros(int(d * SR))
    t = t_of(d)
    for m in (81, 85, 88):
        f = 440 * 2 ** ((m - 69) / 12)
        buf += tone(f, d, ((1, 1), (2, 0.3))) * np.minimum(1, t / 0.004) * np.exp(-t / 0.25) * 0.4
    return fade(buf, 0.001, 0.1)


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
    # name, function, loudness of the loudest 100 ms (dBFS RMS)
    ("close.ogg", close, -16),
    ("open.ogg", open_, -17),
    ("brake.ogg", brake, -16),
    ("aura.ogg", aura, -18),
    ("land.ogg", land, -17),
    ("land2.ogg", land2, -19),
    ("erase_aura.ogg", erase_aura, -21),
    ("char.ogg", char, -22),
    ("round.ogg", round_, -20),
    ("barabara.ogg", barabara, -16),
    ("cursor.mp3", cursor, -20),
    ("decision.mp3", decision, -17),
    ("1up.mp3", oneup, -16),
    ("count.mp3", count, -16),
    ("count_fin.mp3", count_fin, -15),
    ("warn.ogg", warn, -16),
    ("airliner.mp3", airliner, -20),
    ("rocket.ogg", rocket, -18),
]


def main(out_dir, only=None):
    for i, (name, fn, rms) in enumerate(EFFECTS):
        if only and name not in only:
            continue
        rng = np.random.RandomState(1000 + i)
        sig = level(fn(rng), rms)
        encode(sig, os.path.join(out_dir, name), serial=5000 + i, quality=4)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
