#!/usr/bin/env python3
"""Build one sound source into an OGG Vorbis clip; the kind of source is told by its extension.

  NAME.fx     effect recipe (see sfx.py): synthesised, mono, peak -3 dBFS
  NAME.notes  note list (see notes.py): rendered with FluidSynth, stereo, about -16 LUFS
  NAME.say    spoken prompt: espeak-ng, mono, about -16 LUFS. Format, one 'key value' a line:
                text Great job!     the words (required)
                voice en+f3         espeak-ng voice (default en+f3, a friendly female en variant)
                speed 140           words a minute (default 140)
                pitch 70            0-99 (default 70, raised for a warm, bright voice)

Levels: loudness is measured as BS.1770 integrated loudness (see audio.py); a clip is raised or
lowered to -16 LUFS unless that would put its peak above -1 dBFS, in which case the peak wins.

Usage: make_sound.py SRC OUT.ogg [--soundfont SF2] [--sox P] [--oggenc P] [--fluidsynth P]
                                  [--espeak-ng P]
"""
import argparse
import os
import subprocess
import sys
import tempfile
from fractions import Fraction

# The build runs from the source tree; compiled caches beside the tools would litter it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio  # noqa: E402
import notes  # noqa: E402
import sfx  # noqa: E402


def build_fx(src, tmp):
    wav = os.path.join(tmp, "fx.wav")
    sfx.render(src, wav)
    return wav, sfx.parse(src)["peak"]


def build_notes(src, tmp, soundfont):
    try:
        piece = notes.parse(src)
    except notes.NoteListError as e:
        sys.exit(str(e))
    length = piece.beats
    if piece.loop:
        # FluidSynth starts notes on 64-sample block edges and MIDI holds the tempo in whole
        # microseconds a beat. Unless both come out even, each pass lands its notes a few samples
        # apart from the last, and the seam of the loop no longer matches.
        beat_us = Fraction(60_000_000) / piece.tempo
        loop_samples = length * 60 / piece.tempo * audio.RATE
        if beat_us.denominator != 1 or loop_samples.denominator != 1 or loop_samples % 64:
            sys.exit(f"{src}: a loop needs a tempo of whole microseconds a beat (60, 75, 80, "
                     f"100, 120 ...) and a length of a multiple of 64 samples; this one is "
                     f"{float(loop_samples):.1f} samples")
    # A loop is rendered twice and the second pass kept: it starts with the first pass's reverb
    # and release tails already sounding, exactly as it does when the game wraps it around.
    repeats = 2 if piece.loop else 1
    extra = Fraction(1) if piece.loop else Fraction(piece.tail) * piece.tempo / 60
    mid = os.path.join(tmp, "piece.mid")
    with open(mid, "wb") as f:
        f.write(notes.midi_bytes(piece, repeats, extra))
    rendered = os.path.join(tmp, "rendered.wav")
    audio.run([audio.TOOLS["fluidsynth"], "-ni", "-q", "-R", "1", "-C", "0", "-g", "0.4",
               "-r", str(audio.RATE), "-O", "float", "-T", "wav", "-F", rendered, soundfont, mid],
              stdin=subprocess.DEVNULL)
    cut = os.path.join(tmp, "cut.wav")
    if piece.loop:
        # Cut on exact sample counts so the clip's length is the piece's length to the sample.
        start = round(piece.seconds(length) * audio.RATE)
        audio.run([audio.TOOLS["sox"], "-R", "-D", rendered, "-e", "floating-point", "-b", "32",
                   cut, "trim", f"{start}s", "pad", "0", "1", "trim", "0", f"{start}s"])
    else:
        end = piece.seconds(length) + piece.tail
        fade = min(piece.tail, 0.5)
        audio.run([audio.TOOLS["sox"], "-R", "-D", rendered, "-e", "floating-point", "-b", "32",
                   cut, "trim", "0", f"{end:.4f}", "fade", "t", "0", f"{end:.4f}", f"{fade:.4f}"])
    if piece.channels == 1:
        mono = os.path.join(tmp, "mono.wav")
        audio.run([audio.TOOLS["sox"], "-R", "-D", cut, "-e", "floating-point", "-b", "32", mono,
                   "remix", "-"])
        cut = mono
    out = os.path.join(tmp, "level.wav")
    kind, value = piece.level
    if kind == "lufs":
        audio.normalise_loudness(cut, out, value)
        return out, None
    audio.normalise_peak(cut, out, value)
    return out, value


def build_say(src, tmp):
    settings = {"voice": "en+f3", "speed": "140", "pitch": "70"}
    with open(src, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            key, _, value = line.partition(" ")
            if key not in ("text", "voice", "speed", "pitch"):
                sys.exit(f"{src}:{lineno}: unknown key '{key}'")
            settings[key] = value.strip()
    if not settings.get("text"):
        sys.exit(f"{src}: no text")
    spoken = os.path.join(tmp, "spoken.wav")
    audio.run([audio.TOOLS["espeak-ng"], "-v", settings["voice"], "-s", settings["speed"],
               "-p", settings["pitch"], "-w", spoken, "--", settings["text"]])
    # espeak-ng speaks at 22.05 kHz with some silence around the words; the clip should start on
    # the first sound so it lines up with what is on screen. The cut lands on a sound that is
    # already there, so short fades keep it from clicking. The high-pass removes a little rumble.
    clean = os.path.join(tmp, "clean.wav")
    audio.run([audio.TOOLS["sox"], "-R", "-D", spoken, "-e", "floating-point", "-b", "32", clean,
               "rate", "-v", str(audio.RATE), "highpass", "80",
               "silence", "1", "0.01", "0.3%", "reverse", "silence", "1", "0.01", "0.3%", "reverse",
               "pad", "0.02", "0.08"])
    out = os.path.join(tmp, "level.wav")
    audio.normalise_loudness(clean, out, -16.0, channels=1)
    return out, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("src")
    parser.add_argument("out")
    parser.add_argument("--soundfont", default="/usr/share/sounds/sf2/FluidR3_GM.sf2")
    for tool in audio.TOOLS:
        parser.add_argument(f"--{tool}", dest=tool.replace("-", "_"))
    args = parser.parse_args()
    for tool in audio.TOOLS:
        path = getattr(args, tool.replace("-", "_"))
        if path:
            audio.TOOLS[tool] = path

    ext = os.path.splitext(args.src)[1]
    with tempfile.TemporaryDirectory(prefix="tidepool-sound-") as tmp:
        if ext == ".fx":
            wav, peak = build_fx(args.src, tmp)
        elif ext == ".notes":
            wav, peak = build_notes(args.src, tmp, args.soundfont)
        elif ext == ".say":
            wav, peak = build_say(args.src, tmp)
        else:
            sys.exit(f"{args.src}: no sound rule for '{ext}'")
        os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
        # Written beside the target and renamed, so an interrupted build never leaves a clip that
        # looks finished.
        partial = args.out + ".partial"
        audio.encode(wav, partial)
        if peak is not None:
            # Vorbis rings a little past the source's peaks on sharp attacks; take the overshoot
            # back so a peak-set clip really peaks where its recipe says.
            over = audio.peak(partial) - peak
            if over > 0.1:
                quieter = os.path.join(tmp, "quieter.wav")
                audio.apply_gain(wav, quieter, -over)
                audio.encode(quieter, partial)
        os.replace(partial, args.out)


if __name__ == "__main__":
    main()
