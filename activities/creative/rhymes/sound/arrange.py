"""Turns a rhyme's tune and its chords into a note list (the format of tools/assets/notes.py): the
tune on a soft lead, the chords as a quiet string pad and a broken-chord accompaniment, all one
loop long, so that the song runs on into itself.

A tune is note-list text of one part ("| C5:1 D5:1/2 ..."), bar lines included; the chords are
one name per equal share of each bar ("C | F C | G7 C"): one chord fills the bar, two split it.
"""
from fractions import Fraction

STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
# Flats only: "#" starts a comment in a note list.
NAMES = ["C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"]
KINDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


def pitch(number):
    return f"{NAMES[number % 12]}{number // 12 - 1}"


def chord_tones(name):
    """Root pitch class and intervals of a chord name such as C, Am, G7."""
    root = STEPS[name[0]]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return root % 12, KINDS[rest]


def bass_root(pc):
    """The chord's root from F2 to E3: low enough to carry, high enough to stay soft."""
    return 41 + (pc - 5) % 12


def length_of(part):
    """Beats in a part of note-list tokens."""
    total = Fraction(0)
    for token in part.split():
        if ":" in token:
            total += Fraction(token.split(":", 1)[1])
    return total


def spans(chords, meter):
    """(chord, beats) in order, each bar shared equally among its chords."""
    out = []
    for bar in chords.split("|"):
        names = bar.split()
        if not names:
            continue
        share = Fraction(meter) / len(names)
        out += [(n, share) for n in names]
    return out


def pad(chords, meter):
    """The chord held on soft strings, close around middle C."""
    notes = []
    for name, beats in spans(chords, meter):
        pc, intervals = chord_tones(name)
        tones = sorted(55 + (pc + i - 7) % 12 for i in intervals[:3])
        notes.append("+".join(pitch(t) for t in tones) + f":{beats}")
    return " ".join(notes)


def broken(chords, meter, compound):
    """A broken chord under the tune: in 6/8 rocking eighths (root, fifth, tenth, fifth, ...), in
    common time quarters."""
    notes = []
    for name, beats in spans(chords, meter):
        pc, intervals = chord_tones(name)
        root = bass_root(pc)
        cycle = [root, root + 7, root + 12 + intervals[1], root + 7]
        step = Fraction(1, 2) if compound else Fraction(1)
        count = int(beats / step)
        if count * step != beats:
            raise ValueError(f"chord {name} of {beats} beats does not split into {step}")
        notes += [f"{pitch(cycle[i % len(cycle)])}:{step}" for i in range(count)]
    return " ".join(notes)


def lines(text):
    """The text with its lines' indents taken off and blank ends dropped."""
    return "\n".join(line.strip() for line in text.strip().splitlines())


def song(title, tempo, meter, lead, tune, chords, comp="harp", compound=False, lead_velocity=84,
         transpose=0, extra=""):
    """The whole note list of one rhyme."""
    beats = length_of(tune)
    harmony = sum(b for _, b in spans(chords, meter))
    if beats != harmony:
        raise ValueError(f"{title}: the tune is {beats} beats, the chords {harmony}")
    return (f"# {title}\n"
            f"tempo {tempo}\nmeter {meter}\nloop\n\n"
            f"track {lead}\nvelocity {lead_velocity}\nreverb 60\npan -10\ntranspose {transpose}\n"
            f"{lines(tune)}\n\n"
            f"track {comp}\nvolume 84\nvelocity 56\nreverb 60\npan 16\n"
            f"{broken(chords, meter, compound)}\n\n"
            f"track soft_strings\nvolume 70\nvelocity 40\ngate 1\nreverb 80\n"
            f"{pad(chords, meter)}\n"
            + (f"\n{lines(extra)}\n" if extra.strip() else ""))
