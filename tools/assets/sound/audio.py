"""Shared audio code: WAV output, level handling and encoding to Ogg Vorbis
(fixed stream serial) and MP3, so that the same sources give the same files."""
import os
import subprocess
import wave
import numpy as np

SR = 44100
PEAK_DB = -1.5  # every file stays below this peak, leaving room for the encoders


def db(x):
    return 10 ** (x / 20.0)


def fade(sig, fin=0.002, fout=0.01):
    sig = sig.copy()
    n_in = max(1, int(fin * SR))
    n_out = max(1, int(fout * SR))
    sig[:n_in] *= np.linspace(0, 1, n_in)[:, None] if sig.ndim > 1 else np.linspace(0, 1, n_in)
    ramp = np.linspace(1, 0, n_out) ** 2
    sig[-n_out:] *= ramp[:, None] if sig.ndim > 1 else ramp
    return sig


def level_loudness(sig, lufs, peak_db=PEAK_DB, block=0.1):
    """Bring the sound to `lufs` (BS.1770 on `block`-second blocks: where it sounds), shaping the
    rare peaks that would pass peak_db with a soft knee rather than turning the whole sound down,
    then settle the gain again over the shaped sound."""
    from loudness import loudness
    for _ in range(3):
        sig = sig * db(lufs - loudness(sig, SR, block))
        ceiling = db(peak_db)
        knee = 0.6 * ceiling
        mag = np.abs(sig)
        over = mag > knee
        sig = sig.copy()
        sig[over] = np.sign(sig[over]) * (knee + (ceiling - knee) * np.tanh((mag[over] - knee) / (ceiling - knee)))
    return sig


def write_wav(path, sig):
    data = np.clip(np.round(sig * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1 if sig.ndim == 1 else sig.shape[1])
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def encode(sig, out_path, serial, quality=4, tags=None):
    """Writes out_path as Ogg Vorbis or MP3 according to its extension; tags are Vorbis
    comments (name: value) of an Ogg file."""
    tmp = out_path + ".tmp.wav"
    if out_path.endswith(".mp3"):
        # MP3 frames shift the sound by the encoder's delay; trailing silence keeps
        # the decoded end from being cut off mid-sound
        pad = np.zeros((2048,) + sig.shape[1:])
        sig = np.concatenate([sig, pad])
    write_wav(tmp, sig)
    try:
        if out_path.endswith(".ogg"):
            comments = [arg for k, v in sorted((tags or {}).items()) for arg in ("-c", "%s=%s" % (k, v))]
            subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", str(serial)] + comments +
                           ["-o", out_path, tmp], check=True)
        elif out_path.endswith(".mp3"):
            subprocess.run(["lame", "--quiet", "--noreplaygain", "-V", "2" if quality >= 4 else "5", tmp, out_path],
                           check=True)
        else:
            raise ValueError(out_path)
    finally:
        os.remove(tmp)
