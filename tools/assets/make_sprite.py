#!/usr/bin/env python3
"""Rasterise one SVG sprite source to PNG at the game's pixel density.

SVG sources are drawn at 100 user units per world unit and the game shows 150 pixels per world
unit, so rsvg-convert zooms by 1.5. The root <svg> must give width and height in plain user units
(equal to its viewBox size): a sprite's world size is read from them, and a file without them would
come out at whatever size the renderer guesses. The PNG's size is checked after rendering, which
also catches a renderer that ignored the zoom.

Usage: make_sprite.py SRC.svg OUT.png [--rsvg-convert PATH]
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


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("src")
    parser.add_argument("out")
    parser.add_argument("--rsvg-convert", default="rsvg-convert", dest="rsvg")
    args = parser.parse_args()

    w, h = size_of(args.src)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    partial = args.out + ".partial"
    result = subprocess.run([args.rsvg, "-z", str(ZOOM), "-f", "png", "-o", partial, args.src],
                            stderr=subprocess.PIPE)
    if result.returncode != 0:
        sys.stderr.write(result.stderr.decode(errors="replace"))
        sys.exit(f"{args.src}: rsvg-convert failed")
    want = (round(w * ZOOM), round(h * ZOOM))
    got = png_size(partial)
    # rsvg-convert rounds fractional sizes up, so allow one pixel.
    if abs(got[0] - want[0]) > 1 or abs(got[1] - want[1]) > 1:
        os.remove(partial)
        sys.exit(f"{args.src}: rendered {got[0]}x{got[1]} px, expected {want[0]}x{want[1]}")
    os.replace(partial, args.out)


if __name__ == "__main__":
    main()
