#!/usr/bin/env python3
"""The crab and coins' art.

    crab_coins_art.gen.py --list      print the file names it makes, one a line
    crab_coins_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit: the sea-bed backdrop 840 x 1400, the crab 230 x 200
in four pictures drawn on the same spot (happy, a step of its legs, a blink, sad with its claws
down), the falling coin 100 x 100, the six bits of junk 120 x 120 (an old boot, a tin can, a fish
bone, a bottle, an apple core, a banana peel) and the score board 360 x 130, whose coin sits on
its left and whose number the game writes on its right.
"""
import artgen
from critters import claw, coin
from svgkit import *  # noqa: F401,F403

FILES = {}

# Leather, rust and peel spots: sand and coral darkened, so the junk stays in the palette.
BROWN = shade(mix(SAND, CORAL, 0.5), 0.4)
STEEL = mix(FOAM, INK, 0.3)


def out(name, w, h, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


def centred(w, h, body):
    return at(w / 2, h / 2, body)


# --- The crab ------------------------------------------------------------------------------------

def crab(face='happy', step=False, col=CORAL):
    """A wide crab seen from the front, eyes up on stalks; happy it holds its claws up, ready to
    catch, sad it lets them hang. `step` lifts the other legs, for the run."""
    leg = shade(col, 0.12)
    sad = face == 'sad'
    parts = []
    # three legs a side, spreading out and down from under the shell; a step lifts every other
    # leg, the first and last on one side and the middle one on the other
    roots = ((54, 36), (50, 50), (38, 60))
    knees = ((84, 30), (82, 56), (64, 70))
    rest = ((88, 58), (92, 76), (70, 84))
    lifted = ((96, 42), (100, 64), (82, 76))
    for side in (-1, 1):
        for i in range(3):
            up = step and (i + (side > 0)) % 2 == 0
            (x0, y0), (kx, ky), (tx, ty) = roots[i], knees[i], (lifted if up else rest)[i]
            ky -= 8 if up else 0
            parts.append(tube('M%s Q%s %s' % (pt((side * x0, y0)), pt((side * kx, ky)),
                                              pt((side * tx, ty))), 9, leg))
    # the arms, then the eye stalks
    for side in (-1, 1):
        if sad:
            d = 'M%s Q%s %s' % (pt((side * 56, 14)), pt((side * 90, 12)), pt((side * 90, 32)))
        else:
            d = 'M%s Q%s %s' % (pt((side * 58, 8)), pt((side * 94, -6)), pt((side * 84, -40)))
        parts.append(tube(d, 14, leg))
    for side in (-1, 1):
        parts.append(tube('M%s L%s' % (pt((side * 22, 0)), pt((side * 28, -40))), 9, leg))
    # the shell, with its one shine and a few freckles
    parts.append(ellipse(0, 30, 74, 46, **OL(col)))
    parts.append(shine(-30, 6, 24, 9, -12))
    for (x, y, r) in ((18, 4, 4.5), (30, 12, 3.5), (-6, -2, 3.5)):
        parts.append(circle(x, y, r, fill=shade(col, 0.14)))
    # the claws, open to catch, or hanging
    for side in (-1, 1):
        if sad:
            c, R, th = (side * 86, 46), 24, 90 + side * 40
        else:
            c, R, th = (side * 84, -60), 28, -90 - side * 22
        parts.append(path(claw(c, R, th, 28), **OL(col)))
        if not sad:
            parts.append(shine(c[0] - side * 8, c[1] + 6, 8, 5, side * 30))
    # the eyes on their stalks
    for side in (-1, 1):
        ex, ey, er = side * 28, -52, 21
        if face == 'blink':
            parts.append(circle(ex, ey, er, **OL(col, 5)))
            parts.append(path('M%s Q%s %s' % (pt((ex - 13, ey + 2)), pt((ex, ey + 11)),
                                              pt((ex + 13, ey + 2))),
                              fill='none', stroke=INK, stroke_width=5, stroke_linecap='round'))
        elif sad:
            parts.append(eye(ex, ey, er, -side * 0.08, 0.32))
            # worried brows, their inner ends raised
            parts.append(path('M%s L%s' % (pt((side * 12, -81)), pt((side * 44, -76))),
                              fill='none', stroke=INK, stroke_width=6, stroke_linecap='round'))
        else:
            parts.append(eye(ex, ey, er, -side * 0.08, 0.1))
    # the face on the shell
    if sad:
        parts.append(path('M%s Q%s %s' % (pt((-17, 52)), pt((0, 36)), pt((17, 52))), fill='none',
                          stroke=INK, stroke_width=5.5, stroke_linecap='round'))
        parts.append(path('M-46,6 Q-59,28 -46,36 Q-33,28 -46,6 Z', fill=tint(LAGOON, 0.35),
                          stroke=INK, stroke_width=4, stroke_linejoin='round'))
        parts.append(circle(-49, 27, 3, fill=WHITE))
    else:
        parts.append(smile(0, 38, 36, 8, 5.5))
        for side in (-1, 1):
            parts.append(cheek(side * 42, 38, 10))
    return ''.join(parts)


def crabs():
    for name, face, step in (('crab_happy', 'happy', False), ('crab_step', 'happy', True),
                             ('crab_blink', 'blink', False), ('crab_sad', 'sad', False)):
        out(name, 230, 200, at(115, 102, crab(face, step)))


# --- What falls --------------------------------------------------------------------------------

def boot():
    """An old leather boot, toe to the right, with a patch and a hanging lace."""
    body = rpoly([(-36, -46), (4, -46), (6, 2), (38, 8), (48, 24), (46, 34), (-40, 34)],
                 [8, 8, 14, 18, 10, 6, 6])
    parts = [path(body, **OL(BROWN))]
    parts.append(path(rpoly([(-42, 28), (50, 28), (50, 42), (-42, 42)], 6), **OL(shade(BROWN, 0.4))))
    parts.append(ellipse(-16, -46, 20, 5, fill=shade(BROWN, 0.5)))
    for y in (-32, -18, -4):
        parts.append(path('M%s L%s' % (pt((-4, y)), pt((8, y + 6))), fill='none', stroke=SAND,
                          stroke_width=4, stroke_linecap='round'))
    parts.append(tube('M4,-30 Q20,-30 18,-14', 3, SAND, 2.5))
    parts.append(rect(-30, -8, 18, 16, 3, **OL(shade(SAND, 0.25), 4)))
    parts.append(shine(-24, -32, 6, 12, 0))
    return ''.join(parts)


def tin_can():
    """A rusty tin can, opened, its lid bent back."""
    parts = [ellipse(-4, -46, 24, 8, -24, **OL(tint(STEEL, 0.3), 5))]
    parts.append(path('M-30,-36 L-30,36 Q0,48 30,36 L30,-36 Z', **OL(STEEL)))
    parts.append(path('M-30,-12 L30,-12 L30,18 Q0,28 -30,18 Z', fill=tint(CORAL, 0.35)))
    parts.append(path('M-30,-12 Q0,-4 30,-12', fill='none', stroke=INK, stroke_width=3))
    parts.append(path('M-30,18 Q0,28 30,18', fill='none', stroke=INK, stroke_width=3))
    for y in (-26, 28):
        parts.append(path('M-30,%s Q0,%s 30,%s' % (n(y), n(y + 9), n(y)), fill='none',
                          stroke=shade(STEEL, 0.25), stroke_width=3))
    parts.append(ellipse(0, -36, 30, 9, **OL(shade(STEEL, 0.3), 5)))
    for (x, y, r) in ((18, 30, 5), (-20, 32, 3.5), (22, -22, 4)):
        parts.append(circle(x, y, r, fill=BROWN, opacity=0.8))
    parts.append(rect(-22, -26, 6, 44, 3, fill=WHITE, opacity=0.45))
    return g(''.join(parts), transform='rotate(12)')


def fish_bone():
    """What is left of a fish: the head with a crossed-out eye, the spine and ribs, the tail."""
    bone = tint(SAND, 0.55)
    parts = [path(rpoly([(-32, 0), (-48, -22), (-42, 0), (-48, 22)], 5), **OL(bone))]
    parts.append(tube('M-36,0 L20,0', 6, bone, 5))
    for x in (-22, -8, 6):
        parts.append(tube('M%s,0 Q%s,-18 %s,-24' % (n(x), n(x + 4), n(x - 4)), 5, bone, 4.5))
        parts.append(tube('M%s,0 Q%s,18 %s,24' % (n(x), n(x + 4), n(x - 4)), 5, bone, 4.5))
    parts.append(path(rpoly([(14, -24), (48, -4), (48, 6), (14, 24)], [12, 8, 8, 12]), **OL(bone)))
    for (a, b) in (((26, -10), (36, 0)), ((36, -10), (26, 0))):
        parts.append(path('M%s L%s' % (pt(a), pt(b)), fill='none', stroke=INK, stroke_width=4.5,
                          stroke_linecap='round'))
    parts.append(path('M38,12 Q42,9 45,12', fill='none', stroke=INK, stroke_width=3.5,
                      stroke_linecap='round'))
    return ''.join(parts)


def bottle():
    """A plastic bottle lying aslant, with its cap and a torn label."""
    glass = tint(KELP, 0.45)
    d = ('M-20,-4 Q-20,-18 -9,-26 L-9,-38 L9,-38 L9,-26 Q20,-18 20,-4 L20,38 Q20,46 12,46 '
         'L-12,46 Q-20,46 -20,38 Z')
    parts = [path(d, **OL(glass))]
    parts.append(rect(-20, 6, 40, 22, fill=tint(SUNNY, 0.5)))
    parts.append(path('M-20,6 L20,6 M-20,28 L4,28 L8,22 L12,28 L20,28', fill='none', stroke=INK,
                      stroke_width=3, stroke_linejoin='round'))
    parts.append(path(d, fill='none', stroke=INK, stroke_width=SW, stroke_linejoin='round'))
    parts.append(rect(-12, -50, 24, 14, 4, **OL(CORAL, 5)))
    parts.append(rect(-13, -14, 6, 52, 3, fill=WHITE, opacity=0.5))
    return g(''.join(parts), transform='rotate(-38)')


def apple_core():
    """An eaten apple: the red top and bottom, the bitten core between with two pips."""
    red = shade(CORAL, 0.1)
    flesh = tint(SAND, 0.55)
    parts = [tube('M0,-38 Q1,-44 4,-48', 5, BROWN, 4)]
    parts.append(ellipse(14, -45, 11, 5, -20, **OL(KELP, 4)))
    parts.append(path('M-24,-26 C-6,-14 -8,20 -22,30 L22,30 C8,20 6,-14 24,-26 Z', **OL(flesh)))
    parts.append(path('M-28,-26 Q-28,-42 0,-42 Q28,-42 28,-26 Q0,-18 -28,-26 Z', **OL(red)))
    parts.append(path('M-26,30 Q0,22 26,30 Q26,46 0,46 Q-26,46 -26,30 Z', **OL(red)))
    for (x, y, r) in ((-5, 0, -20), (5, 6, 20)):
        parts.append(ellipse(x, y, 3.5, 6, r, fill=BROWN))
    parts.append(shine(-14, -34, 7, 3, -10))
    return ''.join(parts)


def banana_peel():
    """A banana peel, three soft flaps hanging from the stalk, with brown spots."""
    skin, inside = SUNNY, tint(SUNNY, 0.55)
    flaps = ('M-4,-28 Q-34,-20 -46,30 Q-26,22 -10,-12 Z',
             'M4,-28 Q34,-20 44,26 Q24,20 10,-12 Z',
             'M-8,-26 Q-14,12 -2,46 Q14,12 8,-26 Z')
    parts = [tube('M0,-28 L0,-44', 8, BROWN, 5)]
    parts.append(path(flaps[0], **OL(skin)))
    parts.append(path('M-10,-16 Q-28,0 -38,22', fill='none', stroke=inside, stroke_width=6,
                      stroke_linecap='round'))
    parts.append(path(flaps[1], **OL(skin)))
    parts.append(path('M10,-16 Q26,0 36,20', fill='none', stroke=inside, stroke_width=6,
                      stroke_linecap='round'))
    parts.append(path(flaps[2], **OL(skin)))
    for (x, y, r) in ((-30, 10, 3.5), (30, 6, 3), (-2, 20, 3.5), (2, -6, 2.5)):
        parts.append(circle(x, y, r, fill=BROWN))
    return ''.join(parts)


JUNK = (('junk_boot', boot), ('junk_can', tin_can), ('junk_fishbone', fish_bone),
        ('junk_bottle', bottle), ('junk_apple', apple_core), ('junk_banana', banana_peel))


def falling():
    out('coin', 100, 100, centred(100, 100, coin(44)))
    for name, draw in JUNK:
        out(name, 120, 120, at(60, 62, draw(), s=1.08))


def score_board():
    W, H = 360, 130
    body = (rect(6, 10, W - 12, H - 14, (H - 14) / 2, fill=shade(FOAM, 0.2)) +
            rect(6, 6, W - 12, H - 16, (H - 16) / 2, **OL(FOAM)) +
            at(72, 63, coin(40)))
    out('score_board', W, H, body)


# --- The sea bed -------------------------------------------------------------------------------

def backdrop():
    """Shallow water over a wide sandy floor for the crab to walk on: soft rays from above, rocks
    and kelp at the sides, a half-buried treasure chest far back; the middle stays clear for what
    falls."""
    W, H = 840, 1400
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (tint(LAGOON, 0.2), mix(SEA, DEEP, 0.4)))
    p = [rect(0, 0, W, H, fill='url(#water)')]
    for (x, w, lean, op) in ((120, 100, 90, 0.09), (330, 80, 30, 0.07), (520, 110, -40, 0.08),
                             (730, 90, -130, 0.09)):
        p.append(path('M%s L%s L%s L%s Z' % (pt((x - w / 2, -10)), pt((x + w / 2, -10)),
                                              pt((x + w + lean, 1200)), pt((x - w + lean, 1200))),
                      fill=WHITE, opacity=op))
    for (x, y, r) in ((80, 520, 10), (96, 480, 6), (760, 700, 9), (744, 660, 5), (110, 930, 7)):
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=3, opacity=0.35))
    far = mix(SEA, DEEP, 0.25)
    p.append(path('M-20,1200 C30,1110 150,1100 200,1170 C240,1140 280,1150 300,1200 Z', fill=far))
    p.append(path('M590,1200 C620,1120 740,1090 800,1150 C830,1140 860,1160 870,1200 Z', fill=far))
    # the chest, faded into the distance
    chest, gold = mix(BROWN, SEA, 0.35), mix(SUNNY, SEA, 0.4)
    p.append(rect(596, 1120, 110, 70, 10, fill=chest))
    p.append(path('M596,1126 Q651,1060 706,1126 Z', fill=shade(chest, 0.15)))
    for x in (614, 680):
        p.append(rect(x, 1110, 10, 80, 3, fill=gold))
    p.append(rect(596, 1120, 110, 9, 3, fill=gold))
    p.append(rect(642, 1124, 18, 22, 4, fill=tint(gold, 0.2)))
    for (x, y) in ((590, 1196), (612, 1200), (712, 1198)):
        p.append(ellipse(x, y, 12, 6, fill=mix(SUNNY, SEA, 0.3)))
    for (x, base, h, sway) in ((40, 1210, 240, 24), (90, 1210, 170, -18), (790, 1210, 260, -24)):
        d = 'M%s C%s %s %s' % (pt((x, base)), pt((x + sway, base - h * 0.35)),
                               pt((x - sway, base - h * 0.7)), pt((x + sway * 0.4, base - h)))
        p.append(path(d, fill='none', stroke=shade(KELP, 0.2), stroke_width=16,
                      stroke_linecap='round'))
    p.append(path('M-20,1200 C140,1180 300,1214 450,1204 C600,1194 720,1182 860,1204 L860,1420 '
                  'L-20,1420 Z', fill=SAND))
    p.append(path('M-20,1290 C220,1270 460,1300 860,1276 L860,1420 L-20,1420 Z',
                  fill=shade(SAND, 0.07)))
    for (x, y, rx, ry, col) in ((160, 1240, 14, 8, shade(SAND, 0.2)),
                                (420, 1320, 12, 7, tint(LILAC, 0.4)),
                                (700, 1250, 15, 9, shade(SAND, 0.18)),
                                (300, 1310, 11, 7, tint(CORAL, 0.4))):
        p.append(ellipse(x, y, rx, ry, fill=col))
    p.append(at(600, 1318, path(rpoly(star_pts(0, 0, 24, 12), [5, 3] * 5), fill=tint(PINK, 0.2)),
                circle(0, 0, 5, fill=tint(PINK, 0.6)), rot=-8))
    out('backdrop', W, H, ''.join(p), defs)


def build():
    backdrop()
    crabs()
    falling()
    score_board()
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
