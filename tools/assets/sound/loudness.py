"""Loudness as listeners hear it (ITU-R BS.1770): K-weighted power, gated, in LUFS. The effects
and the music are levelled with it, and the asset check measures them with it."""
import numpy as np
from scipy import signal


def k_filters(sr):
    """The K-weighting's two stages at any sample rate: a high shelf of +4 dB above about
    1.7 kHz (the head), then a high-pass near 38 Hz."""
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    a = 10 ** (gain_db / 40)
    w0 = 2 * np.pi * f0 / sr
    al, c = np.sin(w0) / (2 * q), np.cos(w0)
    shelf = ([a * ((a + 1) + (a - 1) * c + 2 * np.sqrt(a) * al), -2 * a * ((a - 1) + (a + 1) * c),
              a * ((a + 1) + (a - 1) * c - 2 * np.sqrt(a) * al)],
             [(a + 1) - (a - 1) * c + 2 * np.sqrt(a) * al, 2 * ((a - 1) - (a + 1) * c),
              (a + 1) - (a - 1) * c - 2 * np.sqrt(a) * al])
    f0, q = 38.13547087602444, 0.5003270373238773
    w0 = 2 * np.pi * f0 / sr
    al, c = np.sin(w0) / (2 * q), np.cos(w0)
    high = ([(1 + c) / 2, -(1 + c), (1 + c) / 2], [1 + al, -2 * c, 1 - al])
    return [shelf, high]


def loudness(x, sr=44100, block=0.4):
    """Integrated loudness in LUFS of a mono or multi-channel signal (samples x channels): mean
    K-weighted power over blocks of `block` seconds (75 % overlap) that pass the absolute gate
    (-70 LUFS) and the relative one (10 LU under the mean of those). Music is measured on the
    standard 400 ms blocks; a short effect on 100 ms blocks, so that its loudness is that of
    where it sounds, not of the silence around it. A signal shorter than a block is one block."""
    x = np.asarray(x, dtype=np.float64)
    if x.ndim == 1:
        x = x[:, None]
    for b, a in k_filters(sr):
        x = signal.lfilter(b, a, x, axis=0)
    n = max(1, int(block * sr))
    power = x ** 2
    if len(x) <= n:
        z = power.mean(axis=0)[None]
    else:
        sums = np.concatenate([np.zeros((1, x.shape[1])), np.cumsum(power, axis=0)])
        starts = np.arange(0, len(x) - n + 1, max(1, n // 4))
        z = (sums[starts + n] - sums[starts]) / n
    total = z.sum(axis=1)
    blocks = -0.691 + 10 * np.log10(np.maximum(total, 1e-20))
    keep = blocks > -70
    if not keep.any():
        return -70.0
    relative = -0.691 + 10 * np.log10(total[keep].mean()) - 10
    keep &= blocks > relative
    return float(-0.691 + 10 * np.log10(total[keep].mean()))


EFFECT_BLOCK = 0.1  # seconds: the blocks an effect is measured on
