#!/usr/bin/env python3
"""The shadow matching's art: the eighteen fish friends in their three poses, and the water.

    shadow_art.gen.py --list      print the file names it makes, one a line
    shadow_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit: every fish picture 280 x 200 (fish_NN, fish_NN_swim,
fish_NN_talk; the shadows are the rest pictures tinted in the game), the backdrop 840 x 1400.
"""
import artgen
import fish_friends
from svgkit import *  # noqa: F401,F403

def kelp(x, base, h, lean, col):
    """A soft ribbon of kelp rising from the sand, with two leaves."""
    d = 'M%s C%s %s %s' % (pt((x, base)), pt((x + lean, base - h * 0.35)),
                           pt((x - lean, base - h * 0.7)), pt((x + lean * 0.6, base - h)))
    p = [path(d, fill='none', stroke=col, stroke_width=26, stroke_linecap='round')]
    for f, side in ((0.4, 1), (0.68, -1)):
        y = base - h * f
        p.append(ellipse(x + side * 24, y, 26, 10, side * -30, fill=col))
    return ''.join(p)

def backdrop():
    """Clear, light water over a sandy floor: pale in the middle, where the dark shadows lie, with
    light falling from the top, kelp at the sides and a few bubbles."""
    W, H = 840, 1400
    top, bottom = tint(LAGOON, 0.55), tint(SEA, 0.35)
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>'
            '<linearGradient id="ray" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>'
            '</linearGradient>' % (top, bottom))
    p = [rect(0, 0, W, H, fill='url(#water)')]
    for (x, w, op) in ((150, 120, 0.2), (420, 90, 0.15), (640, 140, 0.18)):
        p.append(path('M%s L%s L%s L%s Z' % (pt((x - w / 2, 0)), pt((x + w / 2, 0)),
                                             pt((x + w * 1.6, 1240)), pt((x - w * 0.4, 1240))),
                      fill='url(#ray)', opacity=op))
    # the sea bed: a low wave of sand with a few pebbles and a shell
    sand = 'M0,1260 C140,1226 260,1250 420,1236 C580,1222 700,1250 840,1232 L840,1400 L0,1400 Z'
    p.append(path(sand, fill=SAND))
    p.append(path('M0,1300 C200,1284 380,1310 560,1294 C680,1284 760,1300 840,1290',
                  fill='none', stroke=shade(SAND, 0.08), stroke_width=6, stroke_linecap='round',
                  opacity=0.5))
    for (x, y, rx, ry, col) in ((120, 1330, 18, 11, shade(SAND, 0.15)),
                                (330, 1350, 14, 9, tint(CORAL, 0.45)),
                                (520, 1320, 16, 10, tint(LILAC, 0.45)),
                                (700, 1345, 18, 11, shade(SAND, 0.18))):
        p.append(ellipse(x, y, rx, ry, fill=col))
    # kelp at both edges, beside the play area rather than in it
    for (x, h, lean, col) in ((40, 420, 30, tint(KELP, 0.25)), (88, 300, -24, tint(KELP, 0.4)),
                              (800, 460, -30, tint(KELP, 0.25)), (752, 320, 24, tint(KELP, 0.4))):
        p.append(kelp(x, 1290, h, lean, col))
    # a few bubbles drifting up the sides
    for (x, y, r) in ((70, 640, 14), (96, 560, 9), (60, 480, 6), (776, 720, 12), (752, 640, 8),
                      (790, 300, 10), (50, 220, 8)):
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=4, opacity=0.55))
        p.append(circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill=WHITE, opacity=0.7))
    return svg_doc(W, H, ''.join(p), defs)

def build():
    files = {'backdrop.svg': backdrop()}
    files.update(fish_friends.files('fish'))
    return files

if __name__ == '__main__':
    artgen.main(build, __doc__)
