#!/usr/bin/env python3
"""Turn a text note list into a Standard MIDI File, for FluidSynth to render.

Note list format ('#' starts a comment; tokens are separated by spaces or line ends):

  Header, before the first 'track':
    tempo BPM          quarter-note beats a minute (default 80)
    meter N            beats a bar; with it every '|' checks that the part is on a bar line
    loop               the piece repeats: it is rendered so that its end runs into its start
                       (every part must then be exactly as long as the longest one)
    tail SECONDS       sound kept after the last beat of a piece that does not loop (default 2)
    channels 1|2       channels of the clip (default 2)
    level lufs -16     normalise the clip to this loudness (the default), or
    level peak -3      to this sample peak in dBFS (for short instrument notes, say)

  Parts:
    track INSTRUMENT   starts a part; INSTRUMENT is a name from INSTRUMENTS below or a General
                       MIDI program number 0-127. The part starts at beat 0.
    track drums        starts a part on the General MIDI drum kit: each pitch is a drum, by its
                       General MIDI key (C2 bass drum, D2 snare, Db3 crash cymbal, Bb4 maracas ...)
    velocity N         1-127 for the notes that follow (default 80)
    volume N           channel volume 0-127 (default 100)
    pan N              -64 (left) .. 63 (right) (default 0)
    reverb N           reverb send 0-127 (default 40)
    gate F             share of each note's length that it sounds, 0-1 (default 0.95)
    transpose N        semitones added to the notes that follow (default 0)
    PITCH:BEATS        a note: C4 is middle C, then C#4 / Db4 and so on; B3 is just under C4
    P1+P2+P3:BEATS     a chord
    r:BEATS            a rest
    |                  a bar line (checked when 'meter' is given, otherwise only for reading)

  BEATS is a number of quarter notes: 1, 2, 0.5, 1.5, or a fraction such as 1/3 or 3/2.

Usage: notes.py IN.notes OUT.mid   (the sound build imports it instead of calling it)
"""
import struct
import sys
from fractions import Fraction

PPQ = 480

# The soft General MIDI instruments the game's sound uses, by a name a note list can say.
INSTRUMENTS = {
    "piano": 0, "bright_piano": 1, "celesta": 8, "glockenspiel": 9, "music_box": 10,
    "vibraphone": 11, "marimba": 12, "xylophone": 13, "tubular_bells": 14, "nylon_guitar": 24,
    "steel_guitar": 25, "acoustic_bass": 32, "violin": 40, "cello": 42, "pizzicato": 45, "harp": 46,
    "strings": 48, "soft_strings": 49, "synth_strings": 50, "choir": 52, "oohs": 53,
    "trumpet": 56, "french_horn": 60, "oboe": 68, "bassoon": 70, "clarinet": 71, "flute": 73,
    "recorder": 74, "pan_flute": 75, "whistle": 78, "ocarina": 79, "warm_pad": 89, "kalimba": 108,
    "steel_drums": 114,
}

# General MIDI plays the drum kit on the tenth channel.
DRUM_CHANNEL = 9

STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


class NoteListError(Exception):
    pass


def pitch_number(text):
    name = text[0].upper()
    if name not in STEPS:
        raise NoteListError(f"bad pitch '{text}'")
    rest = text[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise NoteListError(f"bad pitch '{text}'") from None
    number = 12 * (octave + 1) + STEPS[name] + shift
    if not 0 <= number <= 127:
        raise NoteListError(f"pitch '{text}' out of range")
    return number


def beats(text):
    try:
        value = Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise NoteListError(f"bad length '{text}'") from None
    if value <= 0:
        raise NoteListError(f"length '{text}' must be positive")
    return value


class Part:
    def __init__(self, program):
        # None for the drum kit, which is a channel of its own rather than a program.
        self.program = program
        self.volume = 100
        self.pan = 0
        self.reverb = 40
        self.velocity = 80
        self.gate = Fraction(95, 100)
        self.transpose = 0
        self.time = Fraction(0)
        self.notes = []  # (start beat, length beats, pitch, velocity)


class Piece:
    def __init__(self):
        self.tempo = Fraction(80)
        self.meter = None
        self.loop = False
        self.tail = 2.0
        self.channels = 2
        self.level = ("lufs", -16.0)
        self.parts = []

    @property
    def beats(self):
        return max((p.time for p in self.parts), default=Fraction(0))

    def seconds(self, beat):
        return float(beat * 60 / self.tempo)


def _int(text, lo, hi, what):
    try:
        value = int(text)
    except ValueError:
        raise NoteListError(f"{what} must be a whole number") from None
    if not lo <= value <= hi:
        raise NoteListError(f"{what} must be {lo}..{hi}")
    return value


def parse(path):
    piece = Piece()
    part = None
    with open(path, encoding="utf-8") as f:
        tokens = []
        for lineno, raw in enumerate(f, 1):
            tokens += [(lineno, t) for t in raw.split("#", 1)[0].split()]
    i = 0

    def arg():
        nonlocal i
        if i >= len(tokens):
            raise NoteListError(f"'{tokens[i - 1][1]}' needs a value")
        i += 1
        return tokens[i - 1][1]

    while i < len(tokens):
        lineno, word = tokens[i]
        i += 1
        try:
            if word == "track":
                name = arg()
                program = INSTRUMENTS.get(name)
                if program is None and name != "drums":
                    program = _int(name, 0, 127, f"instrument '{name}'")
                part = Part(program)
                piece.parts.append(part)
            elif part is None:
                if word == "tempo":
                    piece.tempo = beats(arg())
                elif word == "meter":
                    piece.meter = beats(arg())
                elif word == "loop":
                    piece.loop = True
                elif word == "tail":
                    piece.tail = float(arg())
                elif word == "channels":
                    piece.channels = _int(arg(), 1, 2, "channels")
                elif word == "level":
                    kind = arg()
                    if kind not in ("lufs", "peak"):
                        raise NoteListError("level is 'lufs N' or 'peak N'")
                    piece.level = (kind, float(arg()))
                else:
                    raise NoteListError(f"'{word}' before the first track")
            elif word == "velocity":
                part.velocity = _int(arg(), 1, 127, "velocity")
            elif word == "volume":
                part.volume = _int(arg(), 0, 127, "volume")
            elif word == "pan":
                part.pan = _int(arg(), -64, 63, "pan")
            elif word == "reverb":
                part.reverb = _int(arg(), 0, 127, "reverb")
            elif word == "gate":
                part.gate = Fraction(arg())
                if not 0 < part.gate <= 1:
                    raise NoteListError("gate must be in (0, 1]")
            elif word == "transpose":
                part.transpose = _int(arg(), -48, 48, "transpose")
            elif word == "|":
                if piece.meter and part.time % piece.meter:
                    raise NoteListError(
                        f"bar line at beat {float(part.time):g}, not on a bar of {piece.meter}")
            elif ":" in word:
                pitches, length = word.split(":", 1)
                length = beats(length)
                if pitches != "r":
                    for p in pitches.split("+"):
                        number = pitch_number(p) + part.transpose
                        if not 0 <= number <= 127:
                            raise NoteListError(f"'{p}' transposed out of range")
                        part.notes.append((part.time, length, number, part.velocity))
                part.time += length
            else:
                raise NoteListError(f"unknown word '{word}'")
        except NoteListError as e:
            raise NoteListError(f"{path}:{lineno}: {e}") from None
    if not piece.parts:
        raise NoteListError(f"{path}: no track")
    if piece.loop:
        for n, p in enumerate(piece.parts, 1):
            if p.time != piece.beats:
                raise NoteListError(f"{path}: a loop's parts must be equally long; track {n} is "
                                    f"{float(p.time):g} beats, the longest {float(piece.beats):g}")
    return piece


def _varlen(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def _track(events, end_tick):
    # events: (tick, order, bytes); order puts note-offs before note-ons at the same tick, so a
    # repeated pitch is released before it strikes again.
    data = bytearray()
    now = 0
    for tick, _, payload in sorted(events, key=lambda e: (e[0], e[1])):
        data += _varlen(tick - now) + payload
        now = tick
    data += _varlen(max(end_tick - now, 0)) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def midi_bytes(piece, repeats=1, extra_beats=Fraction(0)):
    """The piece as a format-1 MIDI file, played `repeats` times back to back; the tracks end
    `extra_beats` after the last repeat so the renderer keeps going through the release."""
    length = piece.beats
    end_tick = int((length * repeats + extra_beats) * PPQ)
    tempo_us = int(round(60_000_000 / piece.tempo))
    conductor = _track([(0, 0, b"\xff\x51\x03" + tempo_us.to_bytes(3, "big"))], end_tick)
    tracks = [conductor]
    channels = iter(c for c in range(16) if c != DRUM_CHANNEL)
    if sum(p.program is not None for p in piece.parts) > 15:
        raise NoteListError("too many tracks")
    for part in piece.parts:
        ch = DRUM_CHANNEL if part.program is None else next(channels)
        events = [] if part.program is None else [(0, 0, bytes([0xC0 | ch, part.program]))]
        events += [
            (0, 0, bytes([0xB0 | ch, 7, part.volume])),
            (0, 0, bytes([0xB0 | ch, 10, part.pan + 64])),
            (0, 0, bytes([0xB0 | ch, 91, part.reverb])),
            (0, 0, bytes([0xB0 | ch, 93, 0])),
        ]
        for r in range(repeats):
            for start, dur, pitch, vel in part.notes:
                on = int((start + r * length) * PPQ)
                off = on + max(int(dur * part.gate * PPQ), 1)
                events.append((on, 2, bytes([0x90 | ch, pitch, vel])))
                events.append((off, 1, bytes([0x80 | ch, pitch, 0])))
        tracks.append(_track(events, end_tick))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    return header + b"".join(tracks)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    try:
        piece = parse(sys.argv[1])
        data = midi_bytes(piece)
    except NoteListError as e:
        sys.exit(str(e))
    with open(sys.argv[2], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
