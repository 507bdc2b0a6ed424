"""Shared sound steps for the asset build: running the tools, measuring and setting levels, encoding.

Loudness is measured the ITU-R BS.1770 way (K-weighting, 400 ms blocks with 75 % overlap, an absolute
gate at -70 LUFS and a relative gate 10 LU under the ungated level). sox does the K-weighting with two
biquads whose coefficients are derived here for the clip's rate; Python only sums squares. Clips
shorter than one block are measured over their whole length, which is what a listener hears anyway.
"""
import array
import math
import operator
import subprocess
import sys

RATE = 44100

TOOLS = {"sox": "sox", "oggenc": "oggenc", "fluidsynth": "fluidsynth", "espeak-ng": "espeak-ng"}


def run(cmd, **kw):
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)
    if result.returncode != 0:
        sys.stderr.write(result.stderr.decode(errors="replace"))
        sys.exit(f"failed: {' '.join(map(str, cmd))}")
    return result.stdout


def info(path):
    """(channels, rate, frames) of an audio file, as sox reads it."""
    channels = int(run([TOOLS["sox"], "--i", "-c", path]))
    rate = int(float(run([TOOLS["sox"], "--i", "-r", path])))
    frames = int(run([TOOLS["sox"], "--i", "-s", path]))
    return channels, rate, frames


def samples(path, effects=()):
    """Interleaved float samples of a file, after the given sox effects."""
    raw = run([TOOLS["sox"], "-R", path, "-t", "f32", "-e", "floating-point", "-"] + list(effects))
    data = array.array("f")
    data.frombytes(raw)
    if sys.byteorder != "little":
        data.byteswap()
    return data


def _k_weighting(rate):
    # The BS.1770 pre-filter: a high shelf of about +4 dB above 1.5 kHz (the head's effect) and a
    # second-order high-pass near 38 Hz, re-derived for this rate from their analogue prototypes.
    f, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f / rate)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    f, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f / rate)
    a0 = 1 + k / q + k * k
    highpass = (1.0, -2.0, 1.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)
    return shelf, highpass


def loudness(path):
    """Integrated loudness in LUFS."""
    channels, rate, frames = info(path)
    shelf, highpass = _k_weighting(rate)
    # The headroom step keeps the shelf's boost from clipping inside sox on loud material.
    headroom = 12.0
    effects = ["gain", f"-{headroom}", "biquad"] + [repr(c) for c in shelf]
    effects += ["biquad"] + [repr(c) for c in highpass]
    data = samples(path, effects)
    # Mean square per 100 ms step, summed over channels (BS.1770 weights L, R and mono alike).
    step = rate // 10 * channels
    steps = []
    for start in range(0, len(data) - step + 1, step):
        chunk = data[start:start + step]
        steps.append(math.fsum(map(operator.mul, chunk, chunk)) / (step // channels))
    if len(steps) < 4:
        total = math.fsum(map(operator.mul, data, data)) / max(len(data) // channels, 1)
        return -0.691 + headroom + 10 * math.log10(max(total, 1e-12))
    blocks = [sum(steps[i:i + 4]) / 4 for i in range(len(steps) - 3)]

    def lufs(ms):
        return -0.691 + headroom + 10 * math.log10(max(ms, 1e-12))

    gated = [b for b in blocks if lufs(b) > -70]
    if not gated:
        return -70.0
    relative = lufs(sum(gated) / len(gated)) - 10
    gated = [b for b in gated if lufs(b) > relative]
    return lufs(sum(gated) / len(gated))


def peak(path):
    """Sample peak in dBFS."""
    data = samples(path)
    p = max(max(data), -min(data))
    return 20 * math.log10(max(p, 1e-9))


def apply_gain(src, dst, db, channels=None):
    # sox dithers with random noise unless told not to; the sources are clean floats, so dither buys
    # nothing and would make every rebuild differ.
    cmd = [TOOLS["sox"], "-R", "-D", src, "-b", "16", "-r", str(RATE)]
    if channels:
        cmd += ["-c", str(channels)]
    run(cmd + [dst, "gain", f"{db:.3f}"])


def normalise_loudness(src, dst, target_lufs=-16.0, ceiling=-1.0, channels=None):
    """Set the loudness to the target, but never let the peak pass the ceiling.

    Short percussive sounds would need more gain than their peak allows; for them the ceiling wins
    and they end up a little under the target, which keeps them from startling anyone.
    """
    db = target_lufs - loudness(src)
    db = min(db, ceiling - peak(src))
    apply_gain(src, dst, db, channels)


def normalise_peak(src, dst, target_db=-3.0, channels=None):
    apply_gain(src, dst, target_db - peak(src), channels)


def encode(src, dst):
    # A fixed stream serial keeps rebuilt files byte-identical, so an unchanged source gives an
    # unchanged asset.
    run([TOOLS["oggenc"], "-Q", "-q", "4", "-s", "1", "-o", dst, src])
