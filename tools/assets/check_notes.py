#!/usr/bin/env python3
"""Check built instrument note clips by ear's measures: every clip named `note_<pitch>.ogg` (say
`note_c5.ogg`, `note_fs4.ogg` for F sharp 4), or `<instrument>_note_<pitch>.ogg` where one folder
holds the same pitch on several instruments (`harp_note_c5.ogg`), under the given folders must

  - sound its pitch: the fundamental, measured after the attack, within 8 cents of equal
    temperament at A4 = 440 Hz, and clearly the note's (an octave slip counts as wrong);
  - rise from silence and end in it, so it clicks neither when it starts nor when it stops;
  - sit at the game's loudness: -16 LUFS give or take 2 LU, or set by its peak as the build
    sets a struck note too sharp for that, and clear of clipping.

Prints one line per clip and exits 1 when any clip fails or none is found.

Usage: check_notes.py DIR... [--sox P]
"""
import argparse
import cmath
import math
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio  # noqa: E402

STEPS = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
NAME = re.compile(r"^(?:[a-z0-9]+_)?note_([a-g])(s|b)?(\d)\.ogg$")
TOLERANCE_CENTS = 8.0
SILENT_DB = -50.0


def expected_hz(match):
    step, accidental, octave = match.groups()
    midi = 12 * (int(octave) + 1) + STEPS[step] + {"s": 1, "b": -1, None: 0}[accidental]
    return 440.0 * 2 ** ((midi - 69) / 12)


def magnitude(x, rate, hz):
    """How strongly the (already windowed) samples hold the frequency `hz`."""
    turn = cmath.exp(-2j * math.pi * hz / rate)
    phase, acc = 1 + 0j, 0j
    for v in x:
        acc += v * phase
        phase *= turn
    return abs(acc)


def peak_near(x, rate, hz, cents):
    """The strongest frequency within `cents` of `hz` and its magnitude: a search in 10-cent
    steps, then in steps of one cent around the best, then a parabola through the top three."""
    def at(c):
        return magnitude(x, rate, hz * 2 ** (c / 1200))

    coarse = {c: at(c) for c in range(-cents, cents + 1, 10)}
    best = max(coarse, key=coarse.get)
    fine = {c: at(c) for c in range(best - 10, best + 11)}
    best = max(fine, key=fine.get)
    if abs(best) >= cents:
        return hz * 2 ** (best / 1200), fine[best], False
    left, mid, right = (math.log(fine[best - 1] + 1e-12), math.log(fine[best] + 1e-12),
                        math.log(fine[best + 1] + 1e-12))
    bend = left - 2 * mid + right
    shift = 0.5 * (left - right) / bend if bend else 0.0
    return hz * 2 ** ((best + shift) / 1200), fine[best], True


def measure(x, rate, hz):
    """The fundamental within three semitones of `hz`, and whether it is clearly the note's: as
    strong as the clip's strongest partial give or take 20 dB, and with nothing an octave below
    (which would make it the second harmonic of a lower note)."""
    n = len(x)
    windowed = [v * (0.5 - 0.5 * math.cos(2 * math.pi * i / (n - 1))) for i, v in enumerate(x)]
    got, strength, inside = peak_near(windowed, rate, hz, 300)
    strongest = max(magnitude(windowed, rate, hz * k / 4) for k in range(2, 21))
    _, below, _ = peak_near(windowed, rate, hz / 2, 300)
    clear = inside and strength > 0.1 * strongest and below < 0.1 * strength
    return got, clear


def level_db(x):
    if not x:
        return -120.0
    rms = math.sqrt(math.fsum(v * v for v in x) / len(x))
    return 20 * math.log10(max(rms, 1e-9))


def check(path, hz):
    channels, rate, frames = audio.info(path)
    data = audio.samples(path, ["remix", "-"] if channels > 1 else [])
    x = list(data)
    faults = []
    peak = max(abs(v) for v in x) if x else 0.0
    if peak == 0:
        return ["silent"], ""
    # After the mallet's first few milliseconds the pitch has settled.
    window = x[int(0.05 * rate):int(0.05 * rate) + 8192]
    got, clear = measure(window, rate, hz)
    cents = 1200 * math.log2(got / hz)
    if not clear:
        faults.append("no clear fundamental at the note")
    elif abs(cents) > TOLERANCE_CENTS:
        faults.append(f"{cents:+.1f} cents off")
    # A struck note is loud within a few milliseconds; it only must not begin on a step.
    head = level_db(x[:int(0.0005 * rate)]) - 20 * math.log10(peak)
    tail = level_db(x[-int(0.01 * rate):]) - 20 * math.log10(peak)
    if head > -30:
        faults.append(f"starts on a step ({head:.0f} dB in its first half millisecond)")
    if tail > SILENT_DB:
        faults.append(f"ends at {tail:.0f} dB, not in silence")
    lufs, peak_db = audio.loudness(path), audio.peak(path)
    # The build's rule: a struck note that would peak past -1 dBFS at -16 LUFS is set by its
    # peak and stays a little under (Vorbis may then round the peak off, or ring past it).
    if abs(lufs + 16) > 2 and peak_db < -1.6:
        faults.append(f"{lufs:.1f} LUFS at a peak of {peak_db:.1f} dBFS")
    if peak_db > -0.5:
        faults.append(f"peaks at {peak_db:.1f} dBFS")
    summary = f"{got:8.2f} Hz ({cents:+.1f} cents) {frames / rate:.2f} s {lufs:.1f} LUFS"
    return faults, summary


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("dirs", nargs="+")
    parser.add_argument("--sox")
    args = parser.parse_args()
    if args.sox:
        audio.TOOLS["sox"] = args.sox
    clips = []
    for top in args.dirs:
        for folder, _, files in os.walk(top):
            for name in sorted(files):
                match = NAME.match(name)
                if match:
                    clips.append((os.path.join(folder, name), expected_hz(match)))
    if not clips:
        sys.exit(f"no note_<pitch>.ogg clips under {' '.join(args.dirs)}")
    failed = 0
    for path, hz in sorted(clips):
        faults, summary = check(path, hz)
        failed += bool(faults)
        verdict = "FAIL " + "; ".join(faults) if faults else "ok"
        print(f"{os.path.relpath(path, os.path.commonpath(args.dirs))}: want {hz:.2f} Hz, "
              f"got {summary}  {verdict}")
    print(f"{len(clips) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
