#!/usr/bin/env python3
"""The sea bubbles' art.

    sea_bubbles_art.gen.py --list      print the file names it makes, one a line
    sea_bubbles_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit: the open-water backdrop 840 x 1400, the bubble
250 x 250, the ring of the pop 260 x 260 and the creatures 170 x 170, the size the game shows
them at (their longer side measures 1.7). A creature that moves in its bubble has a second pose,
creature_NAME_b, drawn on the same spot.
"""
import math

import artgen
import critters
import fish_friends
import sea_friends
from sea_friends import fit, fit_params, place
from svgkit import *  # noqa: F401,F403

FILES = {}


def out(name, w, h, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


# --- Open water --------------------------------------------------------------------------------

def kelp(x, base, height, sway, col):
    """One frond of kelp rising from the sand, with leaves along it (background: no outline)."""
    d = 'M%s C%s %s %s' % (pt((x, base)), pt((x + sway, base - height * 0.35)),
                           pt((x - sway, base - height * 0.7)), pt((x + sway * 0.4, base - height)))
    p = [path(d, fill='none', stroke=col, stroke_width=16, stroke_linecap='round')]
    for i in range(1, 5):
        t = i / 5
        y = base - height * t
        x0 = x + sway * math.sin(t * math.pi * 1.6) * 0.6
        side = -1 if i % 2 else 1
        p.append(ellipse(x0 + side * 20, y, 26, 10, side * -30, fill=col))
    return ''.join(p)


def backdrop():
    """Sunlit open water: light from above in soft rays, a sandy floor with kelp, a few rocks
    and a starfish on the sand, and far bubbles drifting up; the middle stays clear for play."""
    W, H = 840, 1400
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (tint(SEA, 0.25), mix(SEA, DEEP, 0.65)))
    p = [rect(0, 0, W, H, fill='url(#water)')]
    # rays of light from the surface, fanning out and fading
    for (x, w, lean, op) in ((150, 90, 120, 0.10), (380, 120, 40, 0.08), (600, 80, -90, 0.10),
                             (760, 110, -160, 0.07)):
        p.append(path('M%s L%s L%s L%s Z' % (pt((x - w / 2, -10)), pt((x + w / 2, -10)),
                                              pt((x + w + lean, 1300)), pt((x - w + lean, 1300))),
                      fill=WHITE, opacity=op))
    # the surface shimmer at the very top
    d = 'M-10,40'
    for k in range(0, 18):
        d += ' Q%s %s' % (pt((k * 50 + 15, 40 + (10 if k % 2 else -10))), pt((k * 50 + 40, 40)))
    p.append(path(d, fill='none', stroke=WHITE, stroke_width=6, opacity=0.25,
                  stroke_linecap='round'))
    # far bubbles, small and faint, off the middle
    for (x, y, r) in ((96, 300, 12), (120, 250, 7), (108, 212, 5), (740, 520, 11), (724, 470, 7),
                      (748, 432, 4), (90, 820, 9), (760, 900, 8), (300, 160, 6), (560, 200, 8)):
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=3, opacity=0.35))
        p.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=WHITE, opacity=0.4))
    # back rocks, then the sand
    rock = mix(SEA, DEEP, 0.35)
    p.append(path('M-20,1230 C40,1150 130,1140 190,1200 C230,1160 300,1170 330,1230 Z', fill=rock,
                  opacity=0.8))
    p.append(path('M560,1230 C600,1130 720,1110 780,1170 C820,1150 860,1170 870,1230 Z',
                  fill=rock, opacity=0.8))
    for (x, h, sway) in ((60, 250, 26), (120, 180, -20), (700, 230, 22), (780, 300, -28)):
        p.append(kelp(x, 1260, h, sway, shade(KELP, 0.25)))
    p.append(path('M-20,1250 C160,1210 300,1236 440,1226 C600,1214 720,1196 860,1230 L860,1420 '
                  'L-20,1420 Z', fill=SAND))
    p.append(path('M-20,1320 C200,1300 420,1330 860,1300 L860,1420 L-20,1420 Z',
                  fill=shade(SAND, 0.08)))
    for (x, h, sway) in ((30, 200, 20), (810, 180, -18)):
        p.append(kelp(x, 1290, h, sway, KELP))
    # pebbles, a starfish and a shell on the sand (no outline: background)
    for (x, y, rx, ry, col) in ((210, 1290, 16, 10, shade(SAND, 0.2)),
                                (470, 1270, 12, 8, tint(LILAC, 0.4)),
                                (630, 1300, 15, 9, shade(SAND, 0.18)),
                                (350, 1350, 13, 8, tint(CORAL, 0.4))):
        p.append(ellipse(x, y, rx, ry, fill=col))
    p.append(at(540, 1345, path(rpoly(star_pts(0, 0, 26, 13), [5, 3] * 5), fill=tint(CORAL, 0.3)),
                circle(0, 0, 5, fill=tint(CORAL, 0.6)), rot=12))
    out('backdrop', W, H, ''.join(p), defs)


# --- The bubble and its pop --------------------------------------------------------------------

def bubble():
    """A big soap-thin bubble: a see-through film with a faint sheen of colour at its lower edge,
    a clear rim, one bright arc of light and a glint."""
    S = 250
    c = S / 2
    r = 118
    p = [circle(c, c, r, fill=tint(LAGOON, 0.6), opacity=0.22)]
    # the sheen: a thin band of lilac and pink inside the lower right of the rim
    for (a0, a1, col) in ((10, 70, tint(LILAC, 0.3)), (70, 120, tint(PINK, 0.3))):
        p.append(path('M%s A%s %s 0 0 1 %s' % (pt(polar((c, c), r - 12, a0)), n(r - 12),
                                               n(r - 12), pt(polar((c, c), r - 12, a1))),
                      fill='none', stroke=col, stroke_width=10, stroke_linecap='round',
                      opacity=0.55))
    p.append(circle(c, c, r, fill='none', stroke=INK, stroke_width=SW))
    p.append(path('M%s A%s %s 0 0 1 %s' % (pt(polar((c, c), r * 0.74, 195)), n(r * 0.74),
                                           n(r * 0.74), pt(polar((c, c), r * 0.74, 250))),
                  fill='none', stroke=WHITE, stroke_width=16, stroke_linecap='round',
                  opacity=0.9))
    p.append(circle(*polar((c, c), r * 0.74, 268), 8, fill=WHITE, opacity=0.9))
    out('bubble', S, S, ''.join(p))


def pop_ring():
    """The flash of the pop: short strokes of light flying out all round and a broken ring."""
    S = 260
    c = S / 2
    p = [circle(c, c, 100, fill='none', stroke=WHITE, stroke_width=8, opacity=0.8,
                stroke_dasharray='40 22', stroke_linecap='round')]
    for i in range(10):
        a = i * 36 + 18
        p.append(path('M%s L%s' % (pt(polar((c, c), 108, a)), pt(polar((c, c), 124, a))),
                      stroke=tint(SUNNY, 0.4), stroke_width=10, stroke_linecap='round'))
    out('pop_ring', S, S, ''.join(p))


# --- The creatures (170 x 170) -----------------------------------------------------------------

P = 170
MARGIN = 4


def posed(name, rest, other=None, fit_on=None):
    """A creature and, when it has one, its second pose placed on exactly the same spot, fitted
    by the rest pose or by `fit_on` when the other pose reaches further."""
    params = {}

    def draw(make):
        def svg():
            if not params:
                params['p'] = fit_params(fit_on or rest, P, P, MARGIN)
            return svg_doc(P, P, place(make, params['p']))
        return svg

    FILES['creature_%s.svg' % name] = draw(rest)
    if other:
        FILES['creature_%s_b.svg' % name] = draw(other)


def fish_friend(name):
    number = fish_friends.NAMES.index(name)
    posed(name, lambda: fish_friends.fish(number, 'rest'),
          lambda: fish_friends.fish(number, 'swim'))


def creatures():
    for name in ('clownfish', 'pufferfish', 'goldfish', 'tang'):
        fish_friend(name)
    posed('turtle', lambda: sea_friends.turtle(), lambda: sea_friends.turtle(talk=True))
    waving = lambda: sea_friends.octopus(wave=True)  # noqa: E731
    posed('octopus', lambda: sea_friends.octopus(), waving, fit_on=waving)
    posed('seahorse', lambda: sea_friends.seahorse(), lambda: sea_friends.seahorse(talk=True))
    posed('jellyfish', lambda: sea_friends.jellyfish(), lambda: sea_friends.jellyfish(talk=True))
    FILES['creature_crab.svg'] = lambda: svg_doc(P, P, fit(lambda: critters.crab(96), P, P, MARGIN))
    FILES['creature_starfish.svg'] = lambda: svg_doc(
        P, P, fit(lambda: critters.starfish(76), P, P, MARGIN))
    FILES['creature_whale.svg'] = lambda: svg_doc(P, P, fit(sea_friends.whale, P, P, MARGIN))
    FILES['creature_dolphin.svg'] = lambda: svg_doc(P, P, fit(sea_friends.dolphin, P, P, MARGIN))


def build():
    backdrop()
    bubble()
    pop_ring()
    creatures()
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
