#!/usr/bin/env python3
"""Lay built sprites out on one picture, over the game's sea colour, to look at them together.

Each sprite keeps its pixel size (150 px a world unit), so relative sizes read as in the game; a
grid line every world unit helps judge them. A developer tool, not part of the build.

Usage: contact_sheet.py OUT.png SPRITE.png... [--columns N] [--background #RRGGBB]
"""
import argparse
import base64
import html
import os
import struct
import subprocess


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("out")
    parser.add_argument("sprites", nargs="+")
    parser.add_argument("--columns", type=int, default=4)
    parser.add_argument("--background", default="#1E90B8")
    args = parser.parse_args()

    pad, label = 24, 28
    sizes = [png_size(p) for p in args.sprites]
    rows = [sizes[i:i + args.columns] for i in range(0, len(sizes), args.columns)]
    col_w = [0] * args.columns
    for row in rows:
        for c, (w, _) in enumerate(row):
            col_w[c] = max(col_w[c], w)
    row_h = [max(h for _, h in row) for row in rows]
    width = sum(col_w) + pad * (args.columns + 1)
    height = sum(row_h) + (pad + label) * len(rows) + pad

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">',
             f'<rect width="100%" height="100%" fill="{args.background}"/>']
    for x in range(0, width, 150):
        parts.append(f'<line x1="{x}" y1="0" x2="{x}" y2="{height}" stroke="#FFFFFF" '
                     'stroke-opacity="0.12"/>')
    for y in range(0, height, 150):
        parts.append(f'<line x1="0" y1="{y}" x2="{width}" y2="{y}" stroke="#FFFFFF" '
                     'stroke-opacity="0.12"/>')
    y = pad
    i = 0
    for r, row in enumerate(rows):
        x = pad
        for c, (w, h) in enumerate(row):
            path = args.sprites[i]
            with open(path, "rb") as f:
                data = base64.b64encode(f.read()).decode()
            ox = x + (col_w[c] - w) // 2
            parts.append(f'<rect x="{ox}" y="{y}" width="{w}" height="{h}" fill="none" '
                         'stroke="#FFFFFF" stroke-opacity="0.35" stroke-dasharray="4 4"/>')
            parts.append(f'<image x="{ox}" y="{y}" width="{w}" height="{h}" '
                         f'href="data:image/png;base64,{data}"/>')
            name = html.escape(os.path.splitext(os.path.basename(path))[0])
            parts.append(f'<text x="{x + col_w[c] / 2}" y="{y + row_h[r] + 22}" font-size="18" '
                         f'font-family="Comfortaa" fill="#FFFFFF" text-anchor="middle">{name}</text>')
            x += col_w[c] + pad
            i += 1
        y += row_h[r] + pad + label
    parts.append("</svg>")
    subprocess.run(["rsvg-convert", "-o", args.out], input="\n".join(parts).encode(), check=True)


if __name__ == "__main__":
    main()
