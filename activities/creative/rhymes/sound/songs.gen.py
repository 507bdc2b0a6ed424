#!/usr/bin/env python3
"""The eleven nursery rhymes, traditional tunes written out note by note, each with its chords.
Every song is a loop: its last bar leads back into its first, and the rests at the ends of the
tunes are where a child takes a breath before it starts again. Slow tempos and soft leads (music
box, celesta, vibraphone, marimba, kalimba, flute, harp) over a quiet string pad.

Tempo 75 takes loops of whole bars of four; 375/4 (a beat of 0.64 s) takes any length. Tunes in
6/8 count a quarter note as the beat, three to the bar.

    songs.gen.py --list      print the file names it makes, one a line
    songs.gen.py --out DIR   write them into DIR
"""
import artgen
from arrange import song

SLOW = 75
GENTLE = "375/4"

# Twinkle, twinkle, little star (C): six lines of two bars, and a bar to breathe.
TWINKLE = song(
    "Twinkle, twinkle, little star", SLOW, 4, "music_box", """
    | C5:1 C5:1 G5:1 G5:1 | A5:1 A5:1 G5:2 | F5:1 F5:1 E5:1 E5:1 | D5:1 D5:1 C5:2
    | G5:1 G5:1 F5:1 F5:1 | E5:1 E5:1 D5:2 | G5:1 G5:1 F5:1 F5:1 | E5:1 E5:1 D5:2
    | C5:1 C5:1 G5:1 G5:1 | A5:1 A5:1 G5:2 | F5:1 F5:1 E5:1 E5:1 | D5:1 D5:1 C5:2
    | r:4 |""",
    "C | F C | F C | G C | C G | C G | C G | C G | C | F C | F C | G C | C")

# Hickory, dickory, dock (C, 6/8): up the scale, the mouse up the clock, the clock strikes one
# on one note (a bell answers it), the mouse runs down and the tune comes home.
HICKORY = song(
    "Hickory, dickory, dock", GENTLE, 3, "celesta", """
    | C5:1/2 D5:1/2 E5:1/2 F5:1/2 G5:1/2 A5:1/2 | G5:3/2 r:1 G5:1/2
    | A5:1 B5:1/2 C6:1 D6:1/2 | C6:3/2 r:1 C6:1/2
    | C6:1 C6:1/2 C6:1 C6:1/2 | B5:1 A5:1/2 G5:3/2
    | G5:1/2 F5:1/2 E5:1/2 F5:1/2 E5:1/2 D5:1/2 | C5:3/2 r:3/2 |""",
    "C | C | F G | C | C | G | G7 | C", comp="pizzicato", compound=True, extra="""
    track tubular_bells
    volume 70
    velocity 48
    reverb 90
    | r:3 | r:3 | r:3 | r:3 | r:1 r:1/2 C5:3/2 | r:3 | r:3 | r:3 |""")

# Row, row, row your boat (C, 6/8).
ROW_BOAT = song(
    "Row, row, row your boat", GENTLE, 3, "flute", """
    | C5:3/2 C5:3/2 | C5:1 D5:1/2 E5:3/2 | E5:1 D5:1/2 E5:1 F5:1/2 | G5:3
    | C6:1/2 C6:1/2 C6:1/2 G5:1/2 G5:1/2 G5:1/2 | E5:1/2 E5:1/2 E5:1/2 C5:1/2 C5:1/2 C5:1/2
    | G5:1 F5:1/2 E5:1 D5:1/2 | C5:3 | r:3 |""",
    "C | C | C | C | C | C | G7 | C | C", comp="nylon_guitar", compound=True,
    lead_velocity=76)

# Mary had a little lamb (C).
MARY = song(
    "Mary had a little lamb", GENTLE, 4, "vibraphone", """
    | E5:1 D5:1 C5:1 D5:1 | E5:1 E5:1 E5:2 | D5:1 D5:1 D5:2 | E5:1 G5:1 G5:2
    | E5:1 D5:1 C5:1 D5:1 | E5:1 E5:1 E5:1 E5:1 | D5:1 D5:1 E5:1 D5:1 | C5:4 |""",
    "C | C | G | C | C | C | G | C", comp="nylon_guitar")

# London Bridge is falling down (C).
LONDON = song(
    "London Bridge is falling down", GENTLE, 4, "celesta", """
    | G5:3/2 A5:1/2 G5:1 F5:1 | E5:1 F5:1 G5:2 | D5:1 E5:1 F5:2 | E5:1 F5:1 G5:2
    | G5:3/2 A5:1/2 G5:1 F5:1 | E5:1 F5:1 G5:2 | D5:2 G5:2 | E5:1 C5:2 r:1 |""",
    "C | C | G | C | C | C | G | C", comp="pizzicato", extra="""
    track glockenspiel
    volume 60
    velocity 44
    reverb 80
    pan 30
    | G6:3/2 A6:1/2 G6:1 F6:1 | E6:1 F6:1 G6:2 | r:4 | r:4
    | G6:3/2 A6:1/2 G6:1 F6:1 | E6:1 F6:1 G6:2 | r:4 | r:4 |""")

# The itsy bitsy spider (C, 6/8): up the spout, down with the rain, out with the sun, and up
# again. The last bar carries the "The" that starts it over.
ITSY_BITSY = song(
    "The itsy bitsy spider", GENTLE, 3, "kalimba", """
    | C5:1 C5:1/2 C5:1 D5:1/2 | E5:3/2 E5:1 E5:1/2 | D5:1 C5:1/2 D5:1 E5:1/2 | C5:3/2 r:3/2
    | E5:3/2 E5:1 F5:1/2 | G5:3/2 G5:1 F5:1/2 | E5:1 F5:1/2 G5:3/2 | E5:3/2 r:3/2
    | C5:3/2 C5:1 D5:1/2 | E5:3/2 E5:1 D5:1/2 | C5:1 D5:1/2 E5:1 r:1/2 | C5:3/2 r:1 G4:1/4 G4:1/4
    | C5:1 C5:1/2 C5:1 D5:1/2 | E5:3/2 E5:1 E5:1/2 | D5:1 C5:1/2 D5:1 E5:1/2 | C5:3/2 r:1 G4:1/2 |""",
    "C | C | G | C | C | G7 | C | C | C | C | G | C | C | C | G | C", comp="harp",
    compound=True)

# Old MacDonald had a farm (G), an octave up on the marimba.
OLD_MACDONALD = song(
    "Old MacDonald had a farm", GENTLE, 4, "marimba", """
    | G4:1 G4:1 G4:1 D4:1 | E4:1 E4:1 D4:2 | B4:1 B4:1 A4:1 A4:1 | G4:3 D4:1
    | G4:1 G4:1 G4:1 D4:1 | E4:1 E4:1 D4:2 | B4:1 B4:1 A4:1 A4:1 | G4:3 D4:1/2 D4:1/2
    | G4:1 G4:1 G4:1 D4:1/2 D4:1/2 | G4:1 G4:1 G4:2
    | G4:1/2 G4:1/2 G4:1 G4:1/2 G4:1/2 G4:1 | G4:1/2 G4:1/2 G4:1/2 G4:1/2 G4:1 G4:1
    | G4:1 G4:1 G4:1 D4:1 | E4:1 E4:1 D4:2 | B4:1 B4:1 A4:1 A4:1 | G4:2 r:2 |""",
    "G | C G | D7 | G | G | C G | D7 | G | G | G | G | G | G | C G | D7 | G",
    comp="harp", transpose=12, lead_velocity=90)

# Hot cross buns (C): sung twice.
HOT_CROSS_BUNS = song(
    "Hot cross buns", SLOW, 4, "celesta", """
    | E5:1 D5:1 C5:2 | E5:1 D5:1 C5:2
    | C5:1/2 C5:1/2 C5:1/2 C5:1/2 D5:1/2 D5:1/2 D5:1/2 D5:1/2 | E5:1 D5:1 C5:2
    | E5:1 D5:1 C5:2 | E5:1 D5:1 C5:2
    | C5:1/2 C5:1/2 C5:1/2 C5:1/2 D5:1/2 D5:1/2 D5:1/2 D5:1/2 | E5:1 D5:1 C5:2 |""",
    "C | C | C G | G C | C | C | C G | G C", comp="harp")

# Are you sleeping, Brother John? (C) as a round: the marimba comes in two bars after the
# celesta, over a harp that rocks between C and G.
ARE_YOU_SLEEPING = song(
    "Are you sleeping, Brother John?", SLOW, 4, "celesta", """
    | C5:1 D5:1 E5:1 C5:1 | C5:1 D5:1 E5:1 C5:1 | E5:1 F5:1 G5:2 | E5:1 F5:1 G5:2
    | G5:1/2 A5:1/2 G5:1/2 F5:1/2 E5:1 C5:1 | G5:1/2 A5:1/2 G5:1/2 F5:1/2 E5:1 C5:1
    | C5:1 G4:1 C5:2 | C5:1 G4:1 C5:2 | r:4 | r:4 |""",
    "C | C | C | C | C | C | C | C | C | C", comp="harp", lead_velocity=76, extra="""
    track marimba
    velocity 70
    reverb 60
    pan 24
    | r:4 | r:4
    | C4:1 D4:1 E4:1 C4:1 | C4:1 D4:1 E4:1 C4:1 | E4:1 F4:1 G4:2 | E4:1 F4:1 G4:2
    | G4:1/2 A4:1/2 G4:1/2 F4:1/2 E4:1 C4:1 | G4:1/2 A4:1/2 G4:1/2 F4:1/2 E4:1 C4:1
    | C4:1 G3:1 C4:2 | C4:1 G3:1 C4:2 |""")

# The farmer in the dell (C, 6/8). The last bar carries the "The" that starts it over.
FARMER = song(
    "The farmer in the dell", GENTLE, 3, "harp", """
    | C5:1 C5:1/2 C5:1 C5:1/2 | C5:3/2 r:1 D5:1/2 | E5:1 E5:1/2 E5:1 E5:1/2 | E5:3/2 r:3/2
    | G5:3/2 G5:1 A5:1/2 | G5:1 E5:1/2 C5:1 D5:1/2 | E5:1 E5:1/2 D5:1 D5:1/2 | C5:3/2 r:1 G4:1/2 |""",
    "C | C | C | C | C | C | C G | C", comp="pizzicato", compound=True, lead_velocity=90)

# The alphabet song (C): the tune of the twinkling star, L-M-N-O quick in bar four.
ABC = song(
    "The alphabet song", GENTLE, 4, "marimba", """
    | C5:1 C5:1 G5:1 G5:1 | A5:1 A5:1 G5:2 | F5:1 F5:1 E5:1 E5:1
    | D5:1/2 D5:1/2 D5:1/2 D5:1/2 C5:2
    | G5:1 G5:1 F5:2 | E5:1 E5:1 D5:2 | G5:1/2 G5:1/2 G5:1 F5:2 | E5:1 E5:1 D5:2
    | C5:1 C5:1 G5:1 G5:1 | A5:1 A5:1 G5:2 | F5:1 F5:1 E5:1 E5:1 | D5:1 D5:1 C5:2
    | r:4 |""",
    "C | F C | F C | G C | C G | C G | C G | C G | C | F C | F C | G C | C", comp="nylon_guitar")


def build():
    return {
        "song_twinkle.notes": TWINKLE,
        "song_hickory.notes": HICKORY,
        "song_row_boat.notes": ROW_BOAT,
        "song_mary.notes": MARY,
        "song_london.notes": LONDON,
        "song_itsy_bitsy.notes": ITSY_BITSY,
        "song_old_macdonald.notes": OLD_MACDONALD,
        "song_hot_cross_buns.notes": HOT_CROSS_BUNS,
        "song_are_you_sleeping.notes": ARE_YOU_SLEEPING,
        "song_farmer_in_the_dell.notes": FARMER,
        "song_abc.notes": ABC,
    }


if __name__ == "__main__":
    artgen.main(build, __doc__)
