#!/usr/bin/env python3
"""Rasterise SVG sprite sources to PNG at the game's pixel density.

SVG sources are drawn at 100 user units per world unit and the game shows 150 pixels per world
unit, so rsvg-convert zooms by 1.5. The root <svg> must give width and height in plain user units
(equal to its viewBox size): a sprite's world size is read from them, and a file without them would
come out at whatever size the renderer guesses. The PNG's size is checked after rendering, which
also catches a renderer that ignored the zoom.

The build renders a group's sprites in one run (one Python start a group, not one a sprite: the
start cost more than drawing most sprites). A run redraws only the sprites whose PNG is older than
their SVG or than this script, and names each one it draws ("Sprite GROUP/NAME"), so an edit to one
source redraws that sprite alone.

Usage: make_sprite.py SRC.svg OUT.png [SRC.svg OUT.png ...] [--rsvg-convert PATH]
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

ZOOM = 1.5


def size_of(src):
    root = ET.parse(src).getroot()
    size = []
    for key in ("width", "height"):
        value = root.get(key)
        if value is None or not re.fullmatch(r"\d+(\.\d+)?(px)?", value.strip()):
            sys.exit(f"{src}: the <svg> needs {key}= in user units (100 per world unit)")
        size.append(float(value.strip().removesuffix("px")))
    view = root.get("viewBox")
    if view:
        vx, vy, vw, vh = (float(v) for v in view.replace(",", " ").split())
        if (vw, vh) != tuple(size):
            sys.exit(f"{src}: viewBox size {vw:g}x{vh:g} differs from width/height "
                     f"{size[0]:g}x{size[1]:g}; the sprite would be scaled")
    return size


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def up_to_date(src, out):
    try:
        made = os.stat(out).st_mtime_ns
    except FileNotFoundError:
        return False
    return made >= max(os.stat(src).st_mtime_ns, os.stat(__file__).st_mtime_ns)


def make(src, out, rsvg):
    w, h = size_of(src)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    partial = out + ".partial"
    result = subprocess.run([rsvg, "-z", str(ZOOM), "-f", "png", "-o", partial, src],
                            stderr=subprocess.PIPE)
    if result.returncode != 0:
        sys.stderr.write(result.stderr.decode(errors="replace"))
        sys.exit(f"{src}: rsvg-convert failed")
    want = (round(w * ZOOM), round(h * ZOOM))
    got = png_size(partial)
    # rsvg-convert rounds fractional sizes up, so allow one pixel.
    if abs(got[0] - want[0]) > 1 or abs(got[1] - want[1]) > 1:
        os.remove(partial)
        sys.exit(f"{src}: rendered {got[0]}x{got[1]} px, expected {want[0]}x{want[1]}")
    os.replace(partial, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("pairs", nargs="+", metavar="SRC.svg OUT.png")
    parser.add_argument("--rsvg-convert", default="rsvg-convert", dest="rsvg")
    args = parser.parse_args()
    if len(args.pairs) % 2:
        parser.error("sources and outputs come in pairs")
    for src, out in zip(args.pairs[0::2], args.pairs[1::2]):
        if up_to_date(src, out):
            continue
        group = os.path.basename(os.path.dirname(os.path.abspath(out)))
        name = os.path.splitext(os.path.basename(out))[0]
        print(f"Sprite {group}/{name}", flush=True)
        make(src, out, args.rsvg)


if __name__ == "__main__":
    main()
