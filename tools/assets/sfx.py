#!/usr/bin/env python3
"""Synthesise a short effect sound from a text recipe into a mono 44.1 kHz 16-bit WAV.

Recipe format (one directive a line, '#' starts a comment, keys are key=value):

    length 0.35            clip length in seconds; everything past it is cut
    peak -3                peak level in dBFS after synthesis (default -3)
    lowpass 7000           one-pole low-pass corner in Hz over the mix (default 9000)
    tone f=880 [key=value ...]
                           one voice; any number of them, mixed together

Keys of a tone (times in seconds):
    f=HZ        start frequency
    to=HZ       end frequency; the glide is exponential, so it sounds even (default: f)
    glide=S     time the glide takes (default: the tone's duration)
    at=S        start time in the clip (default 0)
    dur=S       duration (default: until the clip ends)
    attack=S    linear rise (default 0.004; never 0, a step is a click)
    decay=S     time constant of the exponential fall after the attack (default: none, held)
    gain=G      linear amplitude before the mix is scaled to the peak (default 1)
    wave=W      sine | triangle | soft (sine plus a little second and third harmonic)
    vibrato=HZ  vibrato rate, with depth=CENTS (default 0 and 20)
    partials=R:A,R:A,...
                extra partials at frequency ratio R and relative amplitude A, each decaying
                faster in proportion to its ratio, as a struck bar or bell does

Every tone ends with a short cosine fade so nothing clicks. The whole clip is scaled so its
peak lands on the requested level: recipes describe timbre and shape, not loudness.

Usage: sfx.py RECIPE OUT.wav
"""
import math
import struct
import sys
import wave

RATE = 44100
FADE = 0.008


def parse(path):
    recipe = {"length": None, "peak": -3.0, "lowpass": 9000.0, "tones": []}
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            word, *rest = line.split()
            where = f"{path}:{lineno}"
            if word in ("length", "peak", "lowpass"):
                if len(rest) != 1:
                    sys.exit(f"{where}: '{word}' takes one number")
                recipe[word] = float(rest[0])
            elif word == "tone":
                tone = {}
                for item in rest:
                    if "=" not in item:
                        sys.exit(f"{where}: expected key=value, got '{item}'")
                    key, value = item.split("=", 1)
                    tone[key] = value
                recipe["tones"].append((where, tone))
            else:
                sys.exit(f"{where}: unknown directive '{word}'")
    if recipe["length"] is None:
        sys.exit(f"{path}: missing 'length'")
    if not recipe["tones"]:
        sys.exit(f"{path}: no 'tone'")
    return recipe


NUMERIC = {"f", "to", "glide", "at", "dur", "attack", "decay", "gain", "vibrato", "depth"}
KNOWN = NUMERIC | {"wave", "partials"}


def render_tone(where, tone, out, length):
    unknown = set(tone) - KNOWN
    if unknown:
        sys.exit(f"{where}: unknown tone keys {sorted(unknown)}")
    if "f" not in tone:
        sys.exit(f"{where}: a tone needs f=")
    num = {k: float(v) for k, v in tone.items() if k in NUMERIC}
    f0 = num["f"]
    f1 = num.get("to", f0)
    at = num.get("at", 0.0)
    dur = num.get("dur", length - at)
    glide = max(num.get("glide", dur), 1e-6)
    attack = max(num.get("attack", 0.004), 0.001)
    decay = num.get("decay")
    gain = num.get("gain", 1.0)
    vib_rate = num.get("vibrato", 0.0)
    vib_depth = num.get("depth", 20.0)
    wave_kind = tone.get("wave", "sine")
    if wave_kind not in ("sine", "triangle", "soft"):
        sys.exit(f"{where}: unknown wave '{wave_kind}'")

    partials = [(1.0, 1.0)]
    if wave_kind == "triangle":
        partials += [(3.0, -1 / 9), (5.0, 1 / 25), (7.0, -1 / 49)]
    elif wave_kind == "soft":
        partials += [(2.0, 0.12), (3.0, 0.04)]
    for item in tone.get("partials", "").split(","):
        if item:
            ratio, amp = item.split(":")
            partials.append((float(ratio), float(amp)))

    start = int(at * RATE)
    count = min(int(dur * RATE), len(out) - start)
    fade = int(FADE * RATE)
    nyquist = RATE / 2
    log_ratio = math.log(f1 / f0)
    phase = [0.0] * len(partials)
    two_pi = 2 * math.pi
    for i in range(count):
        t = i / RATE
        freq = f0 * math.exp(log_ratio * min(t / glide, 1.0))
        if vib_rate:
            freq *= 2 ** (vib_depth / 1200 * math.sin(two_pi * vib_rate * t))
        env = min(t / attack, 1.0)
        if decay:
            env *= math.exp(-max(t - attack, 0.0) / decay)
        if i > count - fade:
            env *= 0.5 - 0.5 * math.cos(math.pi * (count - i) / fade)
        sample = 0.0
        for k, (ratio, amp) in enumerate(partials):
            pf = freq * ratio
            phase[k] += two_pi * pf / RATE
            if pf >= nyquist:
                continue
            a = amp
            if decay and ratio != 1.0:
                a *= math.exp(-max(t - attack, 0.0) * (abs(ratio) - 1) / decay)
            sample += a * math.sin(phase[k])
        out[start + i] += gain * env * sample


def render(src, out):
    """Synthesises the recipe in `src` into the WAV file `out`."""
    recipe = parse(src)
    length = recipe["length"]
    n = int(length * RATE)
    mix = [0.0] * n
    for where, tone in recipe["tones"]:
        render_tone(where, tone, mix, length)

    # The one-pole low-pass takes the edge off bright partials: these clips are for small ears.
    alpha = 1 - math.exp(-2 * math.pi * recipe["lowpass"] / RATE)
    y = 0.0
    for i, x in enumerate(mix):
        y += alpha * (x - y)
        mix[i] = y

    fade = int(FADE * RATE)
    for i in range(max(n - fade, 0), n):
        mix[i] *= 0.5 - 0.5 * math.cos(math.pi * (n - i) / fade)
    peak = max(abs(x) for x in mix)
    if peak == 0:
        sys.exit(f"{src}: silent")
    scale = 10 ** (recipe["peak"] / 20) / peak
    frames = struct.pack(f"<{n}h", *(round(x * scale * 32767) for x in mix))
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    render(sys.argv[1], sys.argv[2])


if __name__ == "__main__":
    main()
