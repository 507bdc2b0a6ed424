#!/usr/bin/env python3
"""The six keys' animal calls, low to high as the notes go: a whale's rising song, a frog's
"rib-bit", a duck's "quack quack", a fish's "blub blub" of bubbles, a dolphin's squeaky chatter
and a little bird's "tweet tweet". Each is under a second, so a tune of them plays one call a
second without one running over the next, and each sits at the loudness of the notes.

    animals.gen.py --list      print the file names it makes, one a line
    animals.gen.py --out DIR   write them into DIR
"""
import math

import artgen


def tone(**keys):
    return "tone " + " ".join(f"{k}={v:g}" if isinstance(v, (int, float)) else f"{k}={v}"
                              for k, v in keys.items())


def formants(f0, peaks, count, floor=0.04):
    """Harmonics 2..count of f0 weighted by resonances (centre Hz, width Hz, strength): the
    partials of a voiced call, the fundamental being the tone itself."""
    out = []
    for h in range(2, count + 1):
        fh = f0 * h
        a = floor + sum(s * math.exp(-((fh - c) / w) ** 2) for c, w, s in peaks)
        out.append(f"{h}:{a:.3f}")
    return ",".join(out)


def recipe(comment, length, peak, lowpass, tones):
    return (f"# {comment}\nlength {length:g}\npeak {peak:g}\nlowpass {lowpass:g}\n" +
            "\n".join(tones) + "\n")


def whale():
    # A slow moan that swells and rises a fifth, with the slow waver of a singing whale.
    return recipe("Whale: a low song that rises and swells, then fades.", 0.95, -8.4, 2500, [
        tone(f=196, to=294, glide=0.55, attack=0.22, decay=0.55, vibrato=5, depth=35,
             wave="soft", partials="4:0.05"),
        tone(f=392, to=588, glide=0.55, attack=0.3, decay=0.4, vibrato=5, depth=35, gain=0.18),
    ])


def frog():
    # Two croaks, "rib" and a higher, longer "bit", each a quick train of throat pulses.
    tones = []
    for start, f0, pulses in ((0.0, 290, 6), (0.16, 330, 9)):
        shape = formants(f0, ((1100, 500, 1.4), (2300, 500, 0.5)), 9)
        for i in range(pulses):
            tones.append(tone(f=f0 * (1 + 0.01 * i), at=start + i * 0.014, dur=0.013,
                              attack=0.002, partials=shape))
    return recipe("Frog: rib-bit.", 0.4, -3, 5000, tones)


def duck():
    # Two nasal quacks falling in pitch: a buzzy voice whose strength lies around 1.2 and 2.5 kHz,
    # well above its fundamental.
    tones = []
    for start, f0 in ((0.0, 540), (0.27, 500)):
        shape = formants(f0, ((1250, 450, 2.6), (2500, 600, 1.2)), 12, 0.12)
        tones.append(tone(f=f0, to=f0 * 0.74, at=start, dur=0.19, attack=0.012, decay=0.3,
                          vibrato=38, depth=35, partials=shape))
    return recipe("Duck: quack quack.", 0.5, -3, 5500, tones)


def fish():
    # Bubbles rising from a fish's mouth: each a quick upward chirp that dies at once.
    tones = []
    for start, f0 in ((0.0, 300), (0.17, 360), (0.31, 280)):
        tones.append(tone(f=f0, to=f0 * 2.6, glide=0.06, at=start, dur=0.11, attack=0.004,
                          decay=0.04))
    return recipe("Fish: blub blub blub.", 0.45, -4.4, 4000, tones)


def dolphin():
    # The squeaky chatter of a cartoon dolphin: four fast rising whistles with a warble, the
    # last one longest.
    tones = []
    for i, (start, dur) in enumerate(((0.0, 0.09), (0.12, 0.09), (0.24, 0.09), (0.36, 0.2))):
        f0 = 1900 + 120 * i
        tones.append(tone(f=f0, to=f0 * 1.45, glide=dur, at=start, dur=dur, attack=0.01,
                          vibrato=28, depth=60))
    return recipe("Dolphin: ee-ee-ee-eee.", 0.6, -11.6, 6000, tones)


def bird():
    # A little songbird: two quick falling chirps and a higher third.
    tones = []
    for start, f0 in ((0.0, 4000), (0.15, 4000), (0.3, 4400)):
        tones.append(tone(f=f0, to=f0 * 0.62, glide=0.08, at=start, dur=0.09, attack=0.006,
                          decay=0.08))
    return recipe("Bird: tweet tweet tweet.", 0.42, -9, 7000, tones)


CALLS = (whale, frog, duck, fish, dolphin, bird)


def build():
    return {f"animal_{i + 1}_{make.__name__}.fx": make() for i, make in enumerate(CALLS)}


if __name__ == "__main__":
    artgen.main(build, __doc__)
