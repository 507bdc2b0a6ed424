#!/usr/bin/env python3
"""The peg puzzle's art: ten wooden boards, the pieces that fit their holes, the tray, the
backdrop and the two buttons.

    peg_art.gen.py --list      print the file names it makes, one a line
    peg_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit. A board is 690 x 900: a wooden frame round a painted
sea. A piece is a chunky painted wooden shape with the house outline, drawn at the size of its
hole; the game shows the same picture darkened as the hole. The tray is 710 x 190 with four
wells 173 apart, the buttons 132 x 132, the backdrop 840 x 1400 (bleed round the 720 x 1280 view).
"""
import math

import artgen
from sea_friends import *  # noqa: F401,F403
import critters
import sea_friends

FILES = {}

WOOD = mix(SAND, CORAL, 0.18)
WOOD_DARK = shade(WOOD, 0.16)


def out(name, w, h, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


# --- New sea friends, in the cast's look (drawn around the origin, facing right) ----------------

def shark(col=tint(DEEP, 0.3)):
    """A friendly round-nosed shark, about 260 x 150."""
    belly = tint(col, 0.7)
    body = ('M118,8 C116,-24 84,-46 30,-48 C-20,-50 -66,-34 -96,-8 L-128,-40 '
            'C-124,-14 -120,0 -122,8 C-120,18 -124,34 -128,52 L-96,22 '
            'C-64,44 -20,52 30,50 C84,48 118,34 118,8 Z')
    dorsal = 'M-12,-44 C-6,-70 4,-86 22,-96 C22,-76 28,-60 40,-46 Z'
    fin = 'M20,26 C10,46 -6,60 -26,66 C-18,48 -8,34 0,26 Z'
    m = merge()
    m.add(lambda **kw: path(dorsal, **kw), col)
    m.add(lambda **kw: path(fin, **kw), shade(col, 0.12))
    m.add(lambda **kw: path(body, **kw), col)
    m.extra(clip(path(body), ellipse(30, 50, 100, 34, fill=belly)))
    m.extra(shine(-4, -30, 40, 9, -6))
    for i in range(3):
        m.extra(line('M%s Q%s %s' % (pt((46 + i * 11, -4)), pt((42 + i * 11, 6)),
                                     pt((46 + i * 11, 16))), 4, shade(col, 0.3)))
    p = [m.svg()]
    p.append(ey(84, -14, 17, 0.22, 0.06))
    p.append(cheek(92, 14, 8))
    p.append(line('M78,26 Q94,36 110,22', 5))
    return ''.join(p)


def pufferfish(col=SUNNY):
    """A round puffer with soft spikes, little fins and a tiny round mouth, about 210 x 190."""
    spike = shade(col, 0.12)
    p = []
    tail = rpoly([(-76, 0), (-112, -34), (-100, 0), (-112, 34)], [8, 12, 8, 12])
    p.append(path(tail, **ol(tint(CORAL, 0.2))))
    m = merge()
    for i in range(14):
        a = -90 + i * (360 / 14)
        if 150 < (a % 360) < 210:  # the tail side stays smooth
            continue
        b = polar((0, 0), 80, a)
        l, r = polar((0, 0), 70, a - 9), polar((0, 0), 70, a + 9)
        m.add(lambda pts=(l, b, r), **kw: path(rpoly(list(pts), 4), **kw), spike)
    m.add(lambda **kw: circle(0, 0, 74, **kw), col)
    m.extra(clip(circle(0, 0, 74), ellipse(4, 56, 70, 34, fill=tint(col, 0.55))))
    for (x, y) in ((-34, -30), (-44, 4), (-20, 30), (6, -48), (-8, 8)):
        m.extra(circle(x, y, 5, fill=shade(col, 0.22)))
    m.extra(shine(-26, -48, 20, 8, -30))
    p.append(m.svg())
    p.append(path('M-6,26 Q-30,40 -24,58 Q-6,50 2,32 Z', **ol(tint(CORAL, 0.2), 5)))
    p.append(ey(30, -20, 20, 0.2, 0.05))
    p.append(cheek(42, 14, 9))
    p.append(ellipse(66, 12, 8, 7, **ol(shade(CORAL, 0.45), 4.5)))
    return ''.join(p)


def submarine(col=SUNNY):
    """A round yellow submarine with portholes, a tower and a periscope, about 260 x 190."""
    hull = shade(col, 0.12)
    p = []
    p.append(tb('M14,-74 L14,-104 L40,-104', 12, shade(SEA, 0.1)))
    p.append(path(rpoly([(-112, -30), (-138, -52), (-138, 52), (-112, 30)], [10, 8, 8, 10]),
                  **ol(CORAL)))
    m = merge()
    m.add(lambda **kw: rect(-40, -80, 84, 58, 22, **kw), hull)
    m.add(lambda **kw: ellipse(0, 0, 120, 62, **kw), col)
    m.extra(shine(-46, -36, 44, 10, -8))
    m.extra(rect(-100, 22, 200, 10, 5, fill=hull, opacity=0.8))
    p.append(m.svg())
    for x in (-56, 0, 56):
        p.append(circle(x, -4, 22, **ol(tint(SEA, 0.55), 6)))
        p.append(circle(x - 7, -11, 6, fill=WHITE, opacity=0.85))
    p.append(shine(-12, -66, 14, 5, -10))
    return ''.join(p)


def anchor(col=tint(DEEP, 0.35)):
    """A ship's anchor with a ring on top and curved flukes, about 170 x 220."""
    m = merge()
    m.tube('M0,-70 L0,86', 24, col)
    m.tube('M-50,-46 L50,-46', 22, col)
    m.tube('M-76,30 C-70,78 -36,98 0,98 C36,98 70,78 76,30', 22, col)
    for side in (-1, 1):
        tip = (side * 76, 30)
        m.add(lambda s=side, t=tip, **kw: path(rpoly([(t[0] - s * 22, t[1] + 14),
                                                      (t[0] + s * 4, t[1] - 30),
                                                      (t[0] + s * 20, t[1] + 16)], 6), **kw),
              col)
    m.add(lambda **kw: circle(0, -92, 24, **kw), col)
    m.extra(circle(0, -92, 11, fill=WHITE))
    m.extra(shine(-6, -10, 4, 40, 0, 0.35))
    return m.svg()


def boat(col=CORAL):
    """A little sailing boat: a round hull, a mast and two white sails, about 230 x 220."""
    hull = ('M-104,20 L104,20 C96,62 60,82 0,82 C-60,82 -96,62 -104,20 Z')
    p = []
    p.append(tb('M0,20 L0,-104', 10, shade(SAND, 0.35), 6))
    p.append(path(rpoly([(8, -100), (8, 6), (92, 6)], [8, 8, 10]), **ol(WHITE)))
    p.append(path(rpoly([(-8, -82), (-8, 6), (-78, 6)], [8, 8, 10]), **ol(tint(SUNNY, 0.35))))
    p.append(path(rpoly([(4, -108), (4, -86), (40, -97)], 4), **ol(SUNNY, 5)))
    p.append(path(hull, **ol(col)))
    p.append(clip(path(hull), rect(-110, 44, 220, 12, fill=WHITE, opacity=0.9)))
    p.append(shine(-52, 34, 26, 6, -4))
    p.append(outline(hull))
    for x in (-50, 0, 50):
        p.append(circle(x, 32, 8, **ol(tint(SEA, 0.5), 4.5)))
    return ''.join(p)


def chest(col=mix(CORAL, SAND, 0.45)):
    """A treasure chest, lid open, with a gold coin and a pearl peeking out, about 220 x 190."""
    band = SUNNY
    wood = shade(col, 0.18)
    p = []
    p.append(path('M-92,-28 L-84,-88 Q0,-118 84,-88 L92,-28 Z', **ol(wood)))
    p.append(path('M-84,-88 Q0,-118 84,-88', fill='none', stroke=shade(wood, 0.25), stroke_width=k(5)))
    p.append(at(-30, -34, critters.coin(26)))
    p.append(at(26, -40, critters.coin(24)))
    p.append(circle(0, -30, 20, **ol(tint(PINK, 0.6))))
    p.append(shine(-6, -38, 7, 4, -30, 0.8))
    p.append(rect(-100, -30, 200, 112, 16, **ol(col)))
    p.append(rect(-100, 2, 200, 18, 0, fill=band))
    p.append(rect(-100, -30, 200, 112, 16, fill='none', stroke=INK, stroke_width=k(SW)))
    p.append(line('M-100,2 L100,2 M-100,20 L100,20', 4))
    for x in (-70, 70):
        p.append(rect(x - 9, -30, 18, 112, 0, fill=band))
        p.append(line('M%s,-30 L%s,82 M%s,-30 L%s,82' % (n(x - 9), n(x - 9), n(x + 9), n(x + 9)), 4))
    p.append(rect(-18, -6, 36, 38, 8, **ol(band, 5)))
    p.append(circle(0, 10, 6, fill=INK))
    p.append(shine(-56, -12, 18, 6, -4))
    return ''.join(p)


def snail(col=LILAC):
    """A sea snail: a spiral shell on a soft foot, eyes on stalks, about 210 x 170."""
    foot = tint(PINK, 0.35)
    p = []
    body = 'M-96,56 C-96,34 -40,30 40,30 C70,30 88,12 92,-16 C110,-16 116,20 104,44 C92,64 60,70 -80,70 C-92,70 -96,64 -96,56 Z'
    p.append(tb('M84,-14 L74,-58', 9, foot, 5))
    p.append(tb('M100,-10 L108,-54', 9, foot, 5))
    p.append(path(body, **ol(foot)))
    p.append(shine(60, 40, 20, 6, -10))
    p.append(circle(0, -20, 66, **ol(col)))
    spiral = 'M4,-18 C18,-18 20,-34 6,-38 C-14,-42 -24,-20 -18,-4 C-10,18 22,22 36,4 C52,-18 42,-60 8,-66 C-30,-72 -58,-40 -52,-6'
    p.append(line(spiral, 8, shade(col, 0.28)))
    p.append(shine(-30, -58, 16, 7, -30))
    p.append(ey(74, -62, 14, 0.2, 0.1))
    p.append(ey(108, -58, 14, 0.2, 0.1))
    p.append(line('M84,38 Q96,46 106,36', 4.5))
    p.append(cheek(76, 34, 6))
    return ''.join(p)


# --- The pieces ---------------------------------------------------------------------------------

def fish(col, fin, stripe=None):
    return lambda: critters.fish(86, 66, col, fin, stripe=stripe, eye_r=26)


# name: (drawing, box width, box height)
PIECES = {
    'crab': (lambda: critters.crab(110), 236, 196),
    'starfish': (lambda: critters.starfish(100), 214, 210),
    'starfish_pink': (lambda: critters.starfish(100, PINK), 214, 210),
    'starfish_coral': (lambda: critters.starfish(100, tint(CORAL, 0.15)), 214, 210),
    'fish': (fish(ORANGE, SUNNY, WHITE), 236, 170),
    'fish_blue': (fish(SEA, SUNNY), 236, 170),
    'fish_green': (fish(KELP, tint(SUNNY, 0.2), tint(KELP, 0.6)), 236, 170),
    'shell': (sea_friends.shell_card, 226, 190),
    'whale': (sea_friends.whale, 252, 196),
    'octopus': (sea_friends.octopus, 206, 214),
    'octopus_coral': (lambda: sea_friends.octopus(tint(CORAL, 0.1)), 206, 214),
    'turtle': (sea_friends.turtle, 244, 176),
    'seahorse': (lambda: sea_friends.seahorse(SUNNY), 150, 232),
    'seahorse_pink': (lambda: sea_friends.seahorse(PINK), 150, 232),
    'jellyfish': (sea_friends.jellyfish, 176, 222),
    'jellyfish_lilac': (lambda: sea_friends.jellyfish(LILAC), 176, 222),
    'dolphin': (sea_friends.dolphin, 252, 190),
    'shark': (shark, 262, 164),
    'pufferfish': (pufferfish, 214, 196),
    'submarine': (submarine, 256, 184),
    'anchor': (anchor, 174, 224),
    'boat': (boat, 226, 220),
    'chest': (chest, 222, 196),
    'snail': (snail, 214, 176),
}


def pieces():
    # fitting renders each drawing to measure it, so it waits until the files are written
    for name, (make, w, h) in PIECES.items():
        FILES[name + '.svg'] = lambda make=make, w=w, h=h: svg_doc(w, h, fit(make, w, h, 4))


# --- Boards -------------------------------------------------------------------------------------

BW, BH, FRAME = 690, 900, 34
SEA_BED = 96  # the sand along the bottom, kept low so that few holes lie half on it

# The painted sea of each board: water at the top, water at the bottom, the sand.
PAINT = [
    (tint(LAGOON, 0.45), tint(LAGOON, 0.1), SAND),
    (tint(SEA, 0.45), tint(SEA, 0.15), tint(SAND, 0.2)),
    (tint(KELP, 0.55), tint(LAGOON, 0.25), SAND),
    (tint(LILAC, 0.55), tint(SEA, 0.3), tint(SAND, 0.25)),
    (tint(CORAL, 0.62), tint(PINK, 0.4), tint(SAND, 0.1)),
    (tint(SUNNY, 0.55), tint(LAGOON, 0.35), SAND),
    (tint(SEA, 0.62), tint(SEA, 0.32), tint(SAND, 0.15)),
    (tint(PINK, 0.55), tint(LILAC, 0.4), tint(SAND, 0.2)),
    (tint(LAGOON, 0.62), tint(KELP, 0.35), SAND),
    (tint(SEA, 0.7), tint(LILAC, 0.3), tint(SAND, 0.15)),
]


def wood_grain(x, y, w, h, seed):
    p = []
    for i in range(9):
        yy = y + h * (i + 0.5) / 9
        ph = seed * 1.3 + i * 0.9
        d = 'M%s' % pt((x, yy))
        for j in range(1, 7):
            xx = x + w * j / 6
            d += ' Q%s %s' % (pt((xx - w / 12, yy + math.sin(ph + j) * 6)), pt((xx, yy)))
        p.append(path(d, fill='none', stroke=WOOD_DARK, stroke_width=3, opacity=0.35,
                      stroke_linecap='round'))
    return ''.join(p)


def board(i):
    top, bottom, sand = PAINT[i]
    gid = 'sea%d' % i
    defs = ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (gid, top, bottom))
    h = SW / 2
    ix, iy, iw, ih = FRAME, FRAME, BW - 2 * FRAME, BH - 2 * FRAME
    p = [rect(h, h + 6, BW - SW, BH - SW, 46, fill=INK, opacity=0.25)]
    p.append(rect(h, h, BW - SW, BH - SW, 46, **OL(WOOD)))
    p.append(g(wood_grain(10, 10, BW - 20, BH - 20, i), clip_path='url(#frame%d)' % i))
    defs += '<clipPath id="frame%d">%s</clipPath>' % (i, rect(h, h, BW - SW, BH - SW, 46))
    p.append(rect(ix, iy, iw, ih, 26, fill='url(#%s)' % gid))
    # the sea bed and a few soft things on it, all without outline: the picture behind the holes
    bed = BH - FRAME - SEA_BED
    wave = 'M%s' % pt((ix, bed))
    for j in range(1, 7):
        x = ix + iw * j / 6
        wave += ' Q%s %s' % (pt((x - iw / 12, bed + (10 if j % 2 else -10))), pt((x, bed)))
    wave += ' L%s L%s Z' % (pt((ix + iw, BH - FRAME)), pt((ix, BH - FRAME)))
    sea_bed = g(path(wave, fill=sand),
                ellipse(120, BH - 70, 30, 9, fill=shade(sand, 0.1)),
                ellipse(560, BH - 78, 24, 7, fill=shade(sand, 0.1)),
                clip_path='url(#inner%d)' % i)
    defs += '<clipPath id="inner%d">%s</clipPath>' % (i, rect(ix, iy, iw, ih, 26))
    p.append(sea_bed)
    for (x, y, r) in ((70, 90, 14), (96, 130, 8), (620, 110, 11), (600, 150, 6),
                      (640, 480, 9), (56, 520, 10)):
        p.append(circle(x, y, r, fill=WHITE, opacity=0.35))
    # light from above on the water, and the frame's inner edge casting a little shadow
    p.append(ellipse(BW / 2, iy + 10, iw * 0.42, 24, fill=WHITE, opacity=0.12))
    p.append(rect(ix, iy, iw, ih, 26, fill='none', stroke=INK, stroke_width=10, opacity=0.18))
    p.append(rect(ix, iy, iw, ih, 26, fill='none', stroke=INK, stroke_width=SW))
    # four wooden pegs hold the painted sheet in the frame
    for (x, y) in ((FRAME / 2 + 2, FRAME / 2 + 2), (BW - FRAME / 2 - 2, FRAME / 2 + 2),
                   (FRAME / 2 + 2, BH - FRAME / 2 - 2), (BW - FRAME / 2 - 2, BH - FRAME / 2 - 2)):
        p.append(circle(x, y, 7, fill=WOOD_DARK))
    p.append(shine(110, 18, 60, 6, -2, 0.35))
    out('board_%d' % i, BW, BH, ''.join(p), defs)


# --- Tray, backdrop, buttons -------------------------------------------------------------------

def tray():
    W, H = 710, 190
    h = SW / 2
    p = [rect(h, h + 6, W - SW, H - SW, 40, fill=INK, opacity=0.22)]
    p.append(rect(h, h, W - SW, H - SW, 40, **OL(WOOD)))
    p.append(g(wood_grain(10, 10, W - 20, H - 20, 11), clip_path='url(#tray)'))
    for j in range(4):
        x = W / 2 + (j - 1.5) * 173
        p.append(ellipse(x, H / 2 + 4, 76, 70, fill=WOOD_DARK, opacity=0.55))
        p.append(ellipse(x, H / 2 + 10, 70, 62, fill=shade(WOOD, 0.06)))
    p.append(shine(120, 22, 70, 7, -2, 0.4))
    out('tray', W, H, ''.join(p), '<clipPath id="tray">%s</clipPath>' %
        rect(h, h, W - SW, H - SW, 40))


def backdrop():
    """Blue water over a sandy floor, rays of light, bubbles and kelp at the sides."""
    W, H = 840, 1400
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (SEA, DEEP))
    p = [rect(0, 0, W, H, fill='url(#water)')]
    for (x, w) in ((180, 70), (420, 110), (640, 60)):
        p.append(path('M%s L%s L%s L%s Z' % (pt((x - w / 2, 0)), pt((x + w / 2, 0)),
                                             pt((x + w * 1.4, 1000)), pt((x + w * 0.2, 1000))),
                      fill=WHITE, opacity=0.06))
    for (x, y, r) in ((46, 300, 12), (70, 380, 7), (790, 640, 13), (770, 720, 7), (40, 1000, 10),
                      (800, 260, 9), (60, 700, 6)):
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=4, opacity=0.4))
    for (x, s) in ((36, 1.0), (806, 1.1)):
        d = 'M%s C%s %s %s' % (pt((x, 1400)), pt((x - 30 * s, 1200)), pt((x + 30 * s, 1100)),
                               pt((x, 940)))
        p.append(path(d, fill='none', stroke=shade(KELP, 0.25), stroke_width=22,
                      stroke_linecap='round', opacity=0.8))
    floor = 'M0,1180 Q210,1150 420,1180 Q630,1210 840,1170 L840,1400 L0,1400 Z'
    p.append(path(floor, fill=shade(SAND, 0.1)))
    out('backdrop', W, H, ''.join(p), defs)


def button(name, face, icon):
    """A round button, 1.32 world units across: face, darker rim below, white icon."""
    p = [circle(66, 72, 54, fill='none', stroke=INK, stroke_width=12),
         circle(66, 60, 54, fill='none', stroke=INK, stroke_width=12),
         circle(66, 72, 54, fill=shade(face, 0.15)),
         circle(66, 60, 54, fill=face),
         ellipse(44, 29, 20, 10, -30, fill=WHITE, opacity=0.35),
         icon]
    out(name, 132, 132, ''.join(p))


def bulb_icon():
    """A light bulb: an idea, a hint."""
    glass = 'M66,26 C44,26 34,42 34,56 C34,70 46,76 50,88 L82,88 C86,76 98,70 98,56 C98,42 88,26 66,26 Z'
    return (path(glass, fill=WHITE) +
            rect(52, 92, 28, 8, 4, fill=WHITE) + rect(56, 103, 20, 7, 3.5, fill=WHITE) +
            path('M56,62 Q61,54 66,62 Q71,70 76,62', fill='none', stroke=shade(LAGOON, 0.1),
                 stroke_width=5, stroke_linecap='round', stroke_linejoin='round') +
            path('M58,64 L62,86 M74,64 L70,86', fill='none', stroke=shade(LAGOON, 0.1),
                 stroke_width=4, stroke_linecap='round'))


def next_icon():
    """Another board: a little board with a star hole, and an arrow on to the next."""
    return (rect(26, 34, 52, 52, 10, fill=WHITE) +
            path(rpoly(star_pts(52, 61, 17, 8), 2.5), fill=shade(LILAC, 0.15)) +
            path('M84,60 H104 M94,46 L108,60 L94,74', fill='none', stroke=WHITE,
                 stroke_width=10, stroke_linecap='round', stroke_linejoin='round'))


def build():
    backdrop()
    tray()
    for i in range(10):
        board(i)
    pieces()
    button('btn_hint', LAGOON, bulb_icon())
    button('btn_change', LILAC, next_icon())
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
