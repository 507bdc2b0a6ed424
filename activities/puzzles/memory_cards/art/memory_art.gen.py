#!/usr/bin/env python3
"""The memory cards' art.

    memory_art.gen.py --list      print the file names it makes, one a line
    memory_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit: cards 200 x 260, pictures 160 x 160 (centred on the
open card), the table backdrop 840 x 1400, the pairs bar 500 x 50 with an 80 x 80 star handle.
"""
import math

import artgen
from sea_friends import *  # noqa: F401,F403

FILES = {}


def out(name, w, h, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


# --- The table ---------------------------------------------------------------------------------

def backdrop():
    """Sand seen from above through shallow lagoon water: light at the top, warm sand below,
    soft light ripples, a few pebbles and starfish at the edges where no card lies."""
    W, H = 840, 1400
    top, bottom = tint(LAGOON, 0.42), SAND
    defs = ('<linearGradient id="lagoon" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (top, bottom))
    p = [rect(0, 0, W, H, fill='url(#lagoon)')]
    # ripples of light on the sand: loose wavy lines, very faint
    for i in range(10):
        y = 60 + i * 140
        ph = i * 1.7
        d = 'M-20,%s' % n(y)
        for k in range(1, 10):
            x = -20 + k * 100
            yy = y + math.sin(ph + k * 1.3) * 18
            d += ' Q%s %s' % (pt((x - 50, yy + (16 if k % 2 else -16))), pt((x, yy)))
        p.append(path(d, fill='none', stroke=WHITE, stroke_width=8, stroke_linecap='round',
                      opacity=0.16 if i % 2 else 0.1))
    # sand ridges
    ridge = shade(SAND, 0.08)
    for (x, y, w) in ((60, 300, 150), (620, 520, 170), (90, 880, 160), (600, 1120, 180),
                      (300, 1330, 200)):
        p.append(path('M%s Q%s %s' % (pt((x, y)), pt((x + w / 2, y - 16)), pt((x + w, y))),
                      fill='none', stroke=ridge, stroke_width=6, stroke_linecap='round',
                      opacity=0.45))
    # pebbles and little starfish near the edges (no outline: background)
    # (the 7.2-unit view starts 60 units in from each side; the card columns leave about
    # 1.4 units free on either side of the table)
    for (x, y, rx, ry, col) in ((110, 190, 16, 11, shade(SAND, 0.16)),
                                (730, 250, 14, 10, tint(CORAL, 0.45)),
                                (96, 660, 12, 8, tint(LILAC, 0.45)),
                                (752, 770, 16, 11, shade(SAND, 0.2)),
                                (120, 1090, 15, 10, tint(LAGOON, 0.3)),
                                (720, 1250, 13, 9, tint(PINK, 0.3)),
                                (160, 1330, 16, 10, shade(SAND, 0.18)),
                                (700, 80, 12, 8, shade(SAND, 0.14))):
        p.append(ellipse(x, y, rx, ry, fill=col))
        p.append(ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.25, fill=WHITE, opacity=0.4))
    for (x, y, rot) in ((740, 480, 20), (100, 1230, -15), (96, 420, 8)):
        p.append(at(x, y, path(rpoly(star_pts(0, 0, 24, 12), [5, 3] * 5), fill=tint(CORAL, 0.35)),
                    circle(0, 0, 5, fill=tint(CORAL, 0.6)), rot=rot))
    out('backdrop', W, H, ''.join(p), defs)


# --- Cards -------------------------------------------------------------------------------------

CW, CH, CR = 200, 260, 26


def card_back():
    """Coral with a white frame and a cluster of friendly bubbles in the middle."""
    h = SW / 2
    p = [rect(h, h, CW - SW, CH - SW, CR, **OL(CORAL))]
    p.append(rect(17, 17, CW - 34, CH - 34, CR - 10, fill='none', stroke=WHITE, stroke_width=6,
                  opacity=0.85))
    for (x, y, r) in ((44, 48, 8), (64, 34, 5), (156, 212, 8), (136, 228, 5), (158, 48, 5),
                      (42, 212, 5)):
        p.append(circle(x, y, r, fill=tint(CORAL, 0.45)))
    p.append(circle(CW / 2, CH / 2, 66, fill=tint(CORAL, 0.25)))

    def bub(x, y, r):
        return at(x, y, circle(0, 0, r, **OL(tint(LAGOON, 0.7), 6)) +
                  path('M%s A%s %s 0 0 1 %s' % (pt(polar((0, 0), r * 0.64, 190)), n(r * 0.64),
                                                n(r * 0.64), pt(polar((0, 0), r * 0.64, 255))),
                       fill='none', stroke=WHITE, stroke_width=max(4, r * 0.16),
                       stroke_linecap='round') +
                  circle(*polar((0, 0), r * 0.64, 282), r * 0.09, fill=WHITE))
    p.append(bub(90, 146, 40) + bub(136, 104, 24) + bub(120, 62, 13))
    p.append(shine(46, 74, 18, 7, -40, 0.4))
    return ''.join(p)


def card_face():
    h = SW / 2
    rim = 14
    return (rect(h, h, CW - SW, CH - SW, CR, **OL(LAGOON)) +
            rect(rim, rim, CW - 2 * rim, CH - 2 * rim, CR - 10, fill=FOAM) +
            rect(30, 22, CW - 96, 9, 4.5, fill=WHITE, opacity=0.9))


# --- Pictures (160 x 160, drawn over the open card) ------------------------------------------

PICS = {
    'fish': lambda: fish_body(56, 48),
    'crab': crab_card,
    'turtle': turtle,
    'octopus': octopus,
    'starfish': starfish_card,
    'seahorse': seahorse,
    'whale': whale,
    'jellyfish': jellyfish,
    'shell': shell_card,
    'dolphin': dolphin,
}


def pictures():
    # fitting renders each drawing to measure it, so it waits until the files are written
    for name, make in PICS.items():
        FILES['pic_%s.svg' % name] = lambda make=make: svg_doc(160, 160, fit(make, 160, 160, 6))


# --- Pairs bar ---------------------------------------------------------------------------------

def slider():
    W, H = 500, 50
    h = SW / 2
    out('slider_track', W, H,
        rect(h, h, W - SW, H - SW, (H - SW) / 2, **OL(FOAM)) +
        rect(24, 11, W - 48, 8, 4, fill=WHITE, opacity=0.8))
    # inset by the track's outline, so laid over the track it leaves the outline showing
    out('slider_fill', W, H,
        rect(SW, SW, W - 2 * SW, H - 2 * SW, (H - 2 * SW) / 2, fill=SUNNY) +
        rect(22, 12, W - 44, 8, 4, fill=WHITE, opacity=0.45))
    pts = star_pts(40, 42.5, 29, 14)
    star = ' '.join(pt(q) for q in pts)
    out('slider_star', 80, 80,
        g('<polygon points="%s" fill="%s" stroke="%s" stroke-width="20"/>' % (star, INK, INK) +
          '<polygon points="%s" fill="%s" stroke="%s" stroke-width="8"/>' % (star, SUNNY, SUNNY),
          stroke_linejoin='round') +
        ellipse(33, 35, 4.5, 7, 24, fill=WHITE, opacity=0.6))


def build():
    backdrop()
    out('card_back', CW, CH, card_back())
    out('card_face', CW, CH, card_face())
    pictures()
    slider()
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
