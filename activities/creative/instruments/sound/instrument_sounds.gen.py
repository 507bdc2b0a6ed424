#!/usr/bin/env python3
"""The sounds of the seven toy instruments, one clip for each part a child can tap.

Tuned parts are named `<instrument>_note_<pitch>`, so the note check measures every one of them:
  xylophone  eight bars, C5 to C6: the xylophone's bright knock over a marimba's round body
  guitar     six nylon strings tuned to a G major chord (D3 G3 B3 D4 G4 B4): whatever strings a
             child picks, and however many at once, they sound together
  trumpet    three valves, G4 C5 E5: the so-do-mi of a bugle call
  piano      thirteen keys, C4 to C5 with the black keys between
  harp       eight strings on the pentatonic scale, C4 to E5, which has no two notes that clash
The drum kit and the rattles are the General MIDI drum kit's own samples:
  drum_*     snare, two toms, the bass drum, the floor tom and a splash cymbal, whose short
             hiss suits a toy kit better than a crash's long roar
  rattle_*   a shake at every turn of the rattle's rock, 0.5 s apart for 4 s, as it swings; then
             the beads settle

Held notes let go well before the clip ends, so each dies away to silence without a step.

    instrument_sounds.gen.py --list      print the file names it makes, one a line
    instrument_sounds.gen.py --out DIR   write them into DIR
"""
import artgen

# instrument: (parts: (voice, velocity) layered on each note, pitches, beats held, tail seconds)
TUNED = {
    "xylophone": ((("xylophone", 80), ("marimba", 70)),
                  ("C5", "D5", "E5", "F5", "G5", "A5", "B5", "C6"), "1/2", 0.7),
    "guitar": ((("nylon_guitar", 72),), ("D3", "G3", "B3", "D4", "G4", "B4"), "3/2", 0.6),
    "trumpet": ((("trumpet", 78),), ("G4", "C5", "E5"), "1/2", 0.45),
    "piano": ((("piano", 80),),
              ("C4", "Db4", "D4", "Eb4", "E4", "F4", "Gb4", "G4", "Ab4", "A4", "Bb4", "B4", "C5"),
              "3/4", 0.65),
    "harp": ((("harp", 88),), ("C4", "D4", "E4", "G4", "A4", "C5", "D5", "E5"), "3/2", 0.6),
}

# The drum kit's keys by note name (a '#' would start a comment, so flats only), and how hard.
DRUMS = {
    "snare": ("D2", 96),
    "tom_high": ("D3", 100),
    "bass": ("C2", 105),
    "tom_mid": ("B2", 100),
    "tom_floor": ("F2", 100),
    "cymbal": ("G3", 90),
}

# Each rattle: two drum-kit keys, then the strength of its shakes, one a turn of the rock.
RATTLES = {
    "maracas": (("Bb4", "A4"), (104, 88, 100, 84, 96, 80, 90, 74, 60)),
    "baby": (("A4", "Bb5"), (96, 84, 92, 80, 90, 76, 86, 70, 56)),
    "shaker": (("Bb5", "Bb4"), (100, 86, 96, 82, 94, 78, 88, 72, 58)),
}
# One shake: the beads thrown against the shell and rattling back, a hit of each key in turn
# over a tenth of a second, each softer than the one before (beats at 120 a minute).
SHAKE = (("1/16", 1, 0), ("1/16", 0.7, 1), ("1/16", 0.55, 0), ("13/16", 0.4, 1))


def tuned(name, voices, pitch, held, tail):
    head = f"# {name}: {pitch}.\ntempo 60\ntail {tail}\nchannels 1\n"
    parts = "".join(f"\ntrack {voice}\nvelocity {velocity}\nreverb 40\n{pitch}:{held}\n"
                    for voice, velocity in voices)
    return head + parts


def drum(name, key, velocity):
    return (f"# The drum kit's {name.replace('_', ' ')}.\ntempo 60\ntail 0.9\nchannels 1\n\n"
            f"track drums\nvelocity {velocity}\nreverb 30\n{key}:1/4\n")


def rattle(name, keys, shakes):
    body = "".join(f"velocity {max(1, round(v * k))}\n{keys[which]}:{beats}\n"
                   for v in shakes for beats, k, which in SHAKE)
    return (f"# The {name} rattle: a shake every half second while it rocks.\n"
            f"tempo 120\ntail 0.25\nchannels 1\n\ntrack drums\nreverb 30\n{body}")


def build():
    files = {}
    for name, (voices, pitches, held, tail) in TUNED.items():
        for pitch in pitches:
            files[f"{name}_note_{pitch.lower()}.notes"] = tuned(name, voices, pitch, held, tail)
    for name, (key, velocity) in DRUMS.items():
        files[f"drum_{name}.notes"] = drum(name, key, velocity)
    for name, (keys, shakes) in RATTLES.items():
        files[f"rattle_{name}.notes"] = rattle(name, keys, shakes)
    return files


if __name__ == "__main__":
    artgen.main(build, __doc__)
