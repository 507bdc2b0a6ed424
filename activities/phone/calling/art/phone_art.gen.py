#!/usr/bin/env python3
"""The pretend phone's art.

    phone_art.gen.py --list      print the file names it makes, one a line
    phone_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit. The callers are the memory cards' sea friends
(tools/art/sea_friends.py), so the two activities share one cast.

The phone body is 640 x 1160 with its screen (560 x 380) in the upper part; the rest of the face
is plain coral, room for a 3 x 4 pad of 126-unit keys and a row of 160-unit call buttons. During
a call a taller screen (560 x 905, from the same top edge) covers the face down to that row.
"""
import math

import artgen
from sea_friends import *  # noqa: F401,F403

FILES = {}


def out(name, w, h, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


# --- Room and phone ----------------------------------------------------------------------------

def backdrop():
    """A soft lagoon room: light from above, a faint bubble wallpaper, a sandy floor."""
    W, H = 840, 1400
    defs = ('<linearGradient id="room" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (tint(LAGOON, 0.2), SEA))
    p = [rect(0, 0, W, H, fill='url(#room)')]
    for row in range(15):
        for col in range(9):
            x = 50 + col * 92 + (46 if row % 2 else 0)
            y = 40 + row * 92
            r = 9 if (row + col) % 3 else 14
            p.append(circle(x, y, r, fill=WHITE, opacity=0.08))
    far_kelp = mix(KELP, SEA, 0.45)
    for (x, hgt, sway) in ((30, 360, 18), (96, 250, -14), (800, 400, -18), (744, 240, 14)):
        pts = [(x + math.sin(t / 6 * math.pi * 1.6) * sway, 1330 - hgt * t / 6) for t in range(7)]
        d = 'M%s' % pt(pts[0]) + ''.join(' L%s' % pt(q) for q in pts[1:])
        p.append(path(d, fill='none', stroke=far_kelp, stroke_width=18, stroke_linecap='round',
                      stroke_linejoin='round'))
        for i in range(1, 6):
            px, py = pts[i]
            side = 1 if i % 2 else -1
            p.append(ellipse(px + side * 22, py - 16, 24, 10, side * -35, fill=far_kelp))
    p.append(path('M0,1300 C180,1270 320,1290 440,1300 C580,1312 720,1276 840,1288 L840,1400 '
                  'L0,1400 Z', fill=SAND))
    for (x, y, rx, ry, col) in ((160, 1340, 16, 10, shade(SAND, 0.16)),
                                (640, 1330, 14, 9, tint(CORAL, 0.45)),
                                (420, 1370, 12, 8, tint(LILAC, 0.4))):
        p.append(ellipse(x, y, rx, ry, fill=col))
    out('backdrop', W, H, ''.join(p), defs)


PW, PH = 640, 1160
SCREEN = (40, 45, 560, 380)   # x, y, w, h in the phone's SVG units
CALL_SCREEN_BOTTOM = 950       # the call screen's lower edge, clear of the call buttons' row


def phone_body():
    h = SW / 2
    x, y, w, hh = SCREEN
    p = [rect(h, h, PW - SW, PH - SW, 96, **OL(CORAL))]
    p.append(rect(22, 120, 12, 300, 6, fill=WHITE, opacity=0.35))
    p.append(rect(x, y, w, hh, 34, fill=WHITE, stroke=INK, stroke_width=6))
    p.append(path('M%s L%s' % (pt((x + 40, y + 22)), pt((x + 150, y + 22))), fill='none',
                  stroke=FOAM, stroke_width=9, stroke_linecap='round'))
    p.append(rect(PW / 2 - 56, 16, 112, 14, 7, fill=shade(CORAL, 0.4)))
    p.append(circle(PW / 2 + 86, 23, 7, fill=shade(CORAL, 0.4)))
    out('phone_body', PW, PH, ''.join(p))


def call_screen():
    """The phone's screen grown for a call: it reaches from the top of the built-in screen down to
    just above the row of call buttons, so the friend on the line can be shown big."""
    x, y, w, _ = SCREEN
    hh = CALL_SCREEN_BOTTOM - y
    p = [rect(SW / 2, SW / 2, w, hh, 34, fill=WHITE, stroke=INK, stroke_width=6)]
    p.append(path('M%s L%s' % (pt((SW / 2 + 40, SW / 2 + 22)), pt((SW / 2 + 150, SW / 2 + 22))),
                  fill='none', stroke=FOAM, stroke_width=9, stroke_linecap='round'))
    out('call_screen', w + SW, hh + SW, ''.join(p))


def display():
    W, H = 500, 120
    h = SW / 2
    out('display', W, H,
        rect(h, h, W - SW, H - SW, 30, **OL(FOAM)) +
        rect(14, 14, W - 28, H - 28, 22, fill='none', stroke=tint(LAGOON, 0.55), stroke_width=5) +
        rect(34, 22, 130, 8, 4, fill=WHITE, opacity=0.9))


# --- Keys and buttons --------------------------------------------------------------------------

def round_button(D, col, icon):
    """Face, darker rim below, one outline round both; the icon is centred on the face."""
    c = D / 2
    R = c - SW / 2 - 1
    face_r = R - D * 0.05
    fy = c - D * 0.045
    return (circle(c, c, R, **OL(shade(col, 0.25))) +
            circle(c, fy, face_r, fill=col) +
            shine(c - face_r * 0.4, fy - face_r * 0.58, face_r * 0.3, face_r * 0.12, -30, 0.4) +
            at(c, fy, icon))


KD = 126
FKEY = DEEP   # the star and clear keys: a deeper blue than the digits
DIGIT = ('<text x="0" y="0" text-anchor="middle" font-family="Comfortaa" font-weight="bold" '
         'font-size="72" fill="#FFFFFF">%s</text>')
# Comfortaa's figures stand about 0.72 em tall on the baseline, so the baseline sits half that
# below the face centre.
DIGIT_BASELINE = 26


def keys():
    for d in range(10):
        out('key_%d' % d, KD, KD, round_button(KD, SEA, at(0, DIGIT_BASELINE, DIGIT % d)))
    spokes = ''
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = 25 * math.cos(a), 25 * math.sin(a)
        spokes += 'M%s L%s ' % (pt((-dx, -dy)), pt((dx, dy)))
    star = path(spokes, fill='none', stroke=WHITE, stroke_width=14, stroke_linecap='round')
    out('key_star', KD, KD, round_button(KD, FKEY, star))
    tag = rpoly([(-34, 0), (-14, -22), (30, -22), (30, 22), (-14, 22)], [6, 6, 8, 8, 6])
    cross = path('M-2,-9 L16,9 M16,-9 L-2,9', fill='none', stroke=FKEY, stroke_width=7,
                 stroke_linecap='round')
    out('key_clear', KD, KD, round_button(KD, FKEY, at(2, 0, path(tag, fill=WHITE), cross)))


def handset(s=1.0):
    """A phone handset lying flat, ear and mouth pieces pointing down, centred on the origin."""
    d = ('M-46,10 C-46,-28 46,-28 46,10 L50,22 Q52,30 44,30 L22,30 Q15,30 16,23 L17,12 '
         'C17,-3 -17,-3 -17,12 L-16,23 Q-15,30 -22,30 L-44,30 Q-52,30 -50,22 Z')
    return at(0, -6 * s, path(d, fill=WHITE, stroke=WHITE, stroke_width=4,
                              stroke_linejoin='round'), s=s)


def buttons():
    D = 160
    out('btn_call', D, D, round_button(D, KELP, at(0, 0, handset(1.0), rot=135)))
    waves = ''
    for r in (16, 30):
        waves += path('M%s A%s %s 0 0 1 %s' % (pt(polar((0, 0), r, -85)), n(r), n(r),
                                                pt(polar((0, 0), r, -5))),
                      fill='none', stroke=WHITE, stroke_width=8, stroke_linecap='round')
    out('btn_answer', D, D, round_button(D, KELP, at(-8, 8, handset(0.8), rot=135) +
                                          at(8, -12, waves)))
    out('btn_hangup', D, D, round_button(D, shade(CORAL, 0.1), at(0, 4, handset(1.05))))


def ring():
    """Ringing marks: three arcs opening to the right from a point at the left middle."""
    S = 150
    c = (22, 75)
    p = []
    for r, w in ((34, 12), (66, 12), (98, 12)):
        p.append(tb('M%s A%s %s 0 0 1 %s' % (pt(polar(c, r, -38)), n(r), n(r), pt(polar(c, r, 38))),
                    w, SUNNY, 5))
    out('incoming_ring', S, S, ''.join(p))


def dial_dot():
    """One of the three dots that wait in a row while the phone calls out."""
    D = 50
    c = D / 2
    R = c - SW / 2 - 1
    out('dial_dot', D, D, circle(c, c, R, **OL(SUNNY)) +
        shine(c - R * 0.35, c - R * 0.4, R * 0.3, R * 0.14, -30, 0.55))


CALLERS = {
    'octopus': caller_octopus, 'crab': caller_crab, 'turtle': caller_turtle,
    'fish': caller_fish, 'whale': caller_whale, 'seahorse': caller_seahorse,
}


def callers():
    for name, make in CALLERS.items():
        for pose in (0, 1):
            out('char_%s_%d' % (name, pose), 300, 300, make(bool(pose)))


def build():
    backdrop()
    phone_body()
    display()
    call_screen()
    keys()
    buttons()
    ring()
    dial_dot()
    callers()
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
