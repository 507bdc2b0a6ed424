#!/usr/bin/env python3
"""The six keys' notes, C5 to A5: enough for the first nursery tunes (Twinkle Twinkle, Hot Cross
Buns, Mary Had a Little Lamb) and none that clash. A marimba with a quiet glockenspiel on the
same note sounds like a toddler's metal-bar xylophone: the marimba's soft wooden body and a bell's
shimmer on top. Each note lets go after three quarters of a second and has faded by 1.25 s, so a
tune played one note a second rings into the next note without blurring it.

    notes.gen.py --list      print the file names it makes, one a line
    notes.gen.py --out DIR   write them into DIR
"""
import artgen

PITCHES = ("C5", "D5", "E5", "F5", "G5", "A5")


def note_list(pitch):
    return (f"# Key {PITCHES.index(pitch) + 1} of the music composer: {pitch}.\n"
            "tempo 60\ntail 0.5\nchannels 1\n\n"
            f"track marimba\nvelocity 90\nreverb 40\n{pitch}:3/4\n\n"
            f"track glockenspiel\nvelocity 32\nreverb 40\n{pitch}:3/4\n")


def build():
    return {f"note_{p.lower()}.notes": note_list(p) for p in PITCHES}


if __name__ == "__main__":
    artgen.main(build, __doc__)
