#!/usr/bin/env python3
"""The vehicles toy's art.

    vehicle_art.gen.py --list      print the file names it makes, one a line
    vehicle_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit. Every vehicle faces left (the game mirrors the ones
that come in from the left) and stands on a 170-unit-high picture, so the wheels of the road
vehicles all rest 72 units below the centre. The backdrop is 840 x 1400: sky above, a road of
two lanes across the middle (world y 1.0 to -2.2) and the sea below (from world y -2.9).
"""
import artgen
from svgkit import *  # noqa: F401,F403

H = 170
# Where the road vehicles' wheels touch the road: 72 units below the picture's centre.
GROUND = H / 2 + 72
FILES = {}


def out(name, w, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, H, body, defs, title=name)


def face(eyes, r, mouth, mouth_w, look=-0.22):
    """Two big eyes looking the way the vehicle drives, a smile and a rosy cheek below."""
    p = [eye(x, y, r, lx=look, ly=0.05) for (x, y) in eyes]
    mx, my = mouth
    p.append(smile(mx, my, mouth_w, mouth_w * 0.22))
    p.append(cheek(mx + mouth_w * 0.75, my - 2, mouth_w * 0.26))
    return ''.join(p)


def wheel(cx, cy, r=24):
    return (circle(cx, cy, r, **OL(shade(DEEP, 0.45))) +
            circle(cx, cy, r * 0.46, fill=FOAM) + circle(cx, cy, r * 0.16, fill=shade(FOAM, 0.3)))


def water(w, top):
    """The sea over a floating hull's foot, in the sea's own colour, with a foam crest and a
    ripple to either side, so a boat floats wherever it parks."""
    d = 'M8,%s' % n(top)
    k = 0
    x = 8
    while x < w - 8:
        x2 = min(x + 30, w - 8)
        d += ' Q%s %s' % (pt(((x + x2) / 2, top + (-7 if k % 2 else 7))), pt((x2, top)))
        x = x2
        k += 1
    band = d + ' L%s L%s Z' % (pt((w - 8, H)), pt((8, H)))
    ripple = 'M%s Q%s %s'
    return (path(band, fill=SEA) +
            path(d, fill='none', stroke=WHITE, stroke_width=6, stroke_linecap='round',
                 opacity=0.9) +
            path(ripple % (pt((14, top + 16)), pt((40, top + 10)), pt((66, top + 16))),
                 fill='none', stroke=WHITE, stroke_width=4, stroke_linecap='round', opacity=0.6) +
            path(ripple % (pt((w - 76, top + 18)), pt((w - 50, top + 12)), pt((w - 24, top + 18))),
                 fill='none', stroke=WHITE, stroke_width=4, stroke_linecap='round', opacity=0.6))


# --- The road ----------------------------------------------------------------------------------

def car():
    """A round little coral car: big eyes in the windscreen, a smile on its bonnet."""
    W = 280
    wy = GROUND - 24
    m = Merge()
    m.add(lambda **k: rect(16, 76, 248, 62, 28, **k), CORAL)
    m.add(lambda **k: path(rpoly([(52, 84), (96, 26), (196, 26), (234, 84)], [8, 26, 26, 8]),
                           **k), CORAL)
    p = [m.svg()]
    # windows: the windscreen (front, left) and the back window
    p.append(path(rpoly([(74, 80), (104, 40), (146, 40), (146, 80)], [6, 14, 8, 6]),
                  **OL(tint(LAGOON, 0.55), 5)))
    p.append(path(rpoly([(158, 80), (158, 40), (190, 40), (214, 80)], [6, 8, 14, 6]),
                  **OL(tint(LAGOON, 0.55), 5)))
    p.append(shine(120, 48, 12, 4, rot=-30, op=0.7))
    p.append(shine(176, 48, 9, 3, rot=-30, op=0.7))
    # door, handle, lights, bumpers
    p.append(path('M152,86 L152,130', fill='none', stroke=shade(CORAL, 0.35), stroke_width=4,
                  stroke_linecap='round'))
    p.append(rect(162, 92, 18, 6, 3, fill=shade(CORAL, 0.35)))
    p.append(ellipse(28, 96, 9, 11, **OL(SUNNY, 5)))
    p.append(rect(252, 88, 10, 16, 4, **OL(tint(CORAL, 0.5), 4)))
    p.append(rect(8, 118, 38, 14, 7, **OL(FOAM, 5)))
    p.append(rect(240, 118, 32, 14, 7, **OL(FOAM, 5)))
    p.append(shine(206, 90, 30, 5, rot=0, op=0.35))
    p.append(face([(112, 62), (134, 62)], 12, (104, 102), 30))
    p.append(wheel(78, wy))
    p.append(wheel(206, wy))
    out('car', W, ''.join(p))


def bus():
    """A long sunny bus: a big windscreen with the eyes, a door, a row of windows, a stripe."""
    W = 320
    wy = GROUND - 24
    p = [rect(12, 16, 296, 124, 28, **OL(SUNNY))]
    p.append(path('M%s L%s' % (pt((16, 104)), pt((304, 104))), fill='none',
                  stroke=CORAL, stroke_width=12))
    # windscreen with the eyes
    p.append(rect(22, 28, 52, 62, 14, **OL(tint(LAGOON, 0.55), 5)))
    p.append(face([(37, 56), (60, 56)], 11, (44, 120), 26))
    # the door, two panes
    p.append(rect(84, 28, 38, 100, 8, **OL(tint(SUNNY, 0.35), 5)))
    p.append(rect(90, 34, 26, 40, 5, fill=tint(LAGOON, 0.55)))
    p.append(rect(90, 80, 26, 40, 5, fill=tint(LAGOON, 0.55)))
    for x in (134, 190, 246):
        p.append(rect(x, 30, 46, 54, 10, **OL(tint(LAGOON, 0.55), 5)))
        p.append(shine(x + 14, 40, 9, 3, rot=-30, op=0.7))
    p.append(shine(180, 24, 100, 4, rot=0, op=0.4))
    p.append(rect(6, 130, 30, 14, 7, **OL(FOAM, 5)))
    p.append(rect(288, 130, 28, 14, 7, **OL(FOAM, 5)))
    p.append(wheel(76, wy))
    p.append(wheel(252, wy))
    out('bus', W, ''.join(p))


# --- The air -----------------------------------------------------------------------------------

def plane():
    """A chubby white propeller plane with coral wings and tail, the face on its nose."""
    W = 320
    m = Merge()
    m.add(lambda **k: path(rpoly([(236, 74), (256, 18), (296, 18), (290, 96)], [10, 12, 12, 8]),
                           **k), CORAL)
    m.add(lambda **k: path('M62,60 L246,68 Q280,72 298,94 Q280,120 240,122 L62,126 '
                           'Q26,126 26,93 Q26,60 62,60 Z', **k), FOAM)
    p = [m.svg()]
    p.append(path('M40,104 L290,104', fill='none', stroke=SEA, stroke_width=8, opacity=0.9))
    # cockpit and passenger windows
    p.append(path(rpoly([(104, 90), (114, 68), (148, 68), (148, 90)], [6, 10, 6, 6]),
                  **OL(tint(LAGOON, 0.5), 5)))
    for x in (170, 196, 222):
        p.append(circle(x, 84, 8, **OL(tint(LAGOON, 0.5), 4)))
    p.append(shine(150, 70, 50, 4, rot=2, op=0.7))
    # tailplane and the wing across the body
    p.append(ellipse(268, 110, 26, 8, **OL(CORAL, 6)))
    p.append(ellipse(160, 112, 62, 15, **OL(CORAL)))
    p.append(shine(146, 107, 30, 4, rot=0, op=0.45))
    p.append(face([(58, 82), (82, 82)], 12, (62, 106), 24))
    # the propeller spins: a blur behind the hub
    p.append(ellipse(20, 93, 7, 50, fill=tint(INK, 0.55), opacity=0.45))
    p.append(ellipse(20, 93, 4, 44, fill=WHITE, opacity=0.55))
    p.append(circle(22, 93, 10, **OL(SUNNY, 5)))
    out('plane', W, ''.join(p))


def helicopter():
    """A round lilac helicopter: a bubble window with the eyes, rotor on top, skids below."""
    W = 300
    m = Merge()
    m.tube('M160,96 L262,80', 20, LILAC)
    m.add(lambda **k: path(rpoly([(250, 84), (262, 50), (282, 48), (278, 90)], [6, 8, 8, 6]),
                           **k), LILAC)
    m.add(lambda **k: ellipse(112, 100, 78, 50, **k), LILAC)
    m.add(lambda **k: rect(104, 36, 18, 18, 4, **k), shade(LILAC, 0.3))
    p = [m.svg()]
    # the big front window
    p.append(path('M48,104 Q44,64 92,56 Q118,54 124,64 L124,104 Z',
                  **OL(tint(LAGOON, 0.55), 5)))
    p.append(shine(66, 72, 12, 5, rot=-40, op=0.7))
    p.append(face([(76, 84), (102, 84)], 12, (76, 126), 26))
    p.append(shine(150, 70, 16, 6, rot=-20, op=0.4))
    p.append(circle(158, 104, 9, **OL(tint(LAGOON, 0.55), 4)))
    # skids
    p.append(tube('M88,140 L84,156 M150,140 L154,156', 6, shade(FOAM, 0.3), sw=4))
    p.append(tube('M34,148 Q38,158 54,158 L196,158', 8, shade(FOAM, 0.3), sw=4))
    # tail rotor and main rotor, both blurred with speed
    p.append(circle(272, 64, 22, fill=tint(INK, 0.6), opacity=0.35))
    p.append(circle(272, 64, 6, **OL(SUNNY, 4)))
    p.append(rect(16, 24, 196, 12, 6, **OL(shade(FOAM, 0.35), 5)))
    p.append(ellipse(114, 30, 110, 9, fill=WHITE, opacity=0.3))
    p.append(circle(113, 30, 9, **OL(SUNNY, 4)))
    out('helicopter', W, ''.join(p))


# --- The water ---------------------------------------------------------------------------------

def boat():
    """A tugboat: coral hull with the face at the bow, a white cabin, a sunny funnel."""
    W = 300
    m = Merge()
    m.add(lambda **k: rect(202, 30, 34, 36, 6, **k), SUNNY)
    m.add(lambda **k: rect(124, 46, 118, 60, 12, **k), FOAM)
    m.add(lambda **k: path('M12,86 L288,96 Q284,144 248,152 L62,152 Q26,146 12,86 Z', **k),
          CORAL)
    p = [m.svg()]
    p.append(rect(204, 40, 30, 9, 0, fill=CORAL))
    p.append(circle(230, 17, 8, fill=WHITE, opacity=0.8))
    p.append(circle(246, 8, 6, fill=WHITE, opacity=0.6))
    for x in (138, 178):
        p.append(rect(x, 58, 28, 26, 7, **OL(tint(LAGOON, 0.55), 5)))
    p.append(circle(226, 78, 11, **OL(WHITE, 5)))
    p.append(circle(226, 78, 11, fill='none', stroke=CORAL, stroke_width=6,
                    stroke_dasharray='8.6 8.6'))
    # the deck rail: a white band along the top of the hull
    p.append(path('M20,100 L284,106', fill='none', stroke=WHITE, stroke_width=9,
                  stroke_linecap='round'))
    p.append(shine(150, 118, 70, 5, rot=1, op=0.35))
    p.append(face([(58, 114), (84, 114)], 12, (70, 132), 24, look=-0.25))
    p.append(water(W, 146))
    out('boat', W, ''.join(p))


def submarine():
    """A yellow submarine come up for air: portholes, a tower with a periscope, the face at the
    front, a little propeller and bubbles at the back."""
    W = 300
    m = Merge()
    m.tube('M150,46 L150,14 L128,14', 9, shade(FOAM, 0.3))
    m.add(lambda **k: rect(128, 40, 72, 44, 16, **k), SUNNY)
    m.add(lambda **k: path(rpoly([(254, 78), (286, 60), (290, 84), (286, 132), (254, 122)],
                                 [8, 8, 8, 8, 8]), **k), CORAL)
    m.add(lambda **k: rect(16, 68, 258, 80, 40, **k), SUNNY)
    p = [m.svg()]
    p.append(rect(122, 8, 12, 12, 4, **OL(tint(LAGOON, 0.5), 4)))
    for x in (146, 188, 230):
        p.append(circle(x, 104, 13, **OL(tint(LAGOON, 0.55), 6)))
        p.append(shine(x - 4, 99, 5, 3, op=0.75))
    p.append(shine(110, 78, 60, 5, rot=0, op=0.45))
    p.append(face([(50, 96), (76, 96)], 13, (58, 122), 26))
    # the propeller behind the tail
    p.append(ellipse(294, 104, 6, 20, **OL(tint(CORAL, 0.3), 4)))
    for (x, y, r) in ((284, 40, 7), (268, 24, 5), (292, 18, 4)):
        p.append(circle(x, y, r, **OL(tint(LAGOON, 0.7), 3)))
    p.append(water(W, 136))
    out('submarine', W, ''.join(p))


# --- The backdrop ------------------------------------------------------------------------------

BW, BH = 840, 1400
ROAD_TOP, ROAD_BOTTOM = 600, 920   # world y 1.0 and -2.2
SEA_TOP = 990                      # world y -2.9


def cloud(x, y, s):
    return at(x, y, circle(-38, 8, 26, fill=WHITE), circle(0, -6, 36, fill=WHITE),
              circle(40, 6, 28, fill=WHITE), rect(-64, 6, 128, 30, 15, fill=WHITE), s=s)


def backdrop():
    """Sky with the sun and clouds, green hills, the road with its centre dashes, a strip of
    beach, and the sea with gentle waves down to the bottom."""
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (tint(SEA, 0.35), tint(LAGOON, 0.7)))
    p = [rect(0, 0, BW, ROAD_TOP, fill='url(#sky)')]
    # the sun, between the top buttons
    p.append(circle(450, 130, 92, fill=SUNNY, opacity=0.25))
    p.append(circle(450, 130, 64, fill=SUNNY))
    p.append(circle(430, 110, 20, fill=WHITE, opacity=0.35))
    # (clear of the back and more-apps buttons, which sit on the sky's top corners)
    for (x, y, s, op) in ((110, 410, 0.8, 0.95), (690, 300, 1.0, 0.9), (430, 440, 0.75, 0.85),
                          (250, 530, 0.6, 0.8), (760, 520, 0.6, 0.8)):
        p.append(g(cloud(x, y, s), opacity=op))
    # hills on the horizon, the far ones paler
    p.append(path('M0,560 Q120,480 250,540 Q380,470 520,535 Q660,480 840,545 L840,600 L0,600 Z',
                  fill=tint(KELP, 0.45)))
    p.append(path('M0,585 Q180,530 360,575 Q560,525 840,580 L840,600 L0,600 Z',
                  fill=tint(KELP, 0.2)))
    for (x, y) in ((120, 555), (600, 548), (700, 556)):
        p.append(rect(x - 4, y - 6, 8, 24, 3, fill=shade(SAND, 0.45)))
        p.append(circle(x, y - 18, 20, fill=shade(KELP, 0.12)))
    # the road, kerbs and the dashed middle line
    p.append(rect(0, ROAD_TOP - 8, BW, 14, fill=KELP))
    p.append(rect(0, ROAD_TOP, BW, ROAD_BOTTOM - ROAD_TOP, fill=tint(INK, 0.45)))
    p.append(rect(0, ROAD_TOP, BW, 10, fill=FOAM, opacity=0.8))
    p.append(rect(0, ROAD_BOTTOM - 10, BW, 10, fill=FOAM, opacity=0.8))
    mid = 755
    for x in range(-20, BW, 120):
        p.append(rect(x, mid - 6, 70, 12, 6, fill=SUNNY))
    # the verge and the beach
    p.append(rect(0, ROAD_BOTTOM, BW, 36, fill=KELP))
    for x in range(10, BW, 46):
        p.append(path('M%s Q%s %s' % (pt((x, ROAD_BOTTOM + 36)), pt((x + 6, ROAD_BOTTOM + 18)),
                                      pt((x + 2, ROAD_BOTTOM + 6))),
                      fill='none', stroke=shade(KELP, 0.15), stroke_width=5,
                      stroke_linecap='round'))
    p.append(path('M0,%d L840,%d L840,%d Q620,%d 420,%d Q200,%d 0,%d Z'
                  % (ROAD_BOTTOM + 34, ROAD_BOTTOM + 34, SEA_TOP + 6, SEA_TOP - 8, SEA_TOP + 4,
                     SEA_TOP - 6, SEA_TOP + 6), fill=SAND))
    # the sea: a light band by the shore, then deeper water, waves in rows
    p.append(rect(0, SEA_TOP, BW, BH - SEA_TOP, fill=SEA))
    p.append(rect(0, SEA_TOP, BW, 70, fill=tint(SEA, 0.25)))
    p.append(path('M0,%d Q105,%d 210,%d T420,%d T630,%d T840,%d' % (
        SEA_TOP + 4, SEA_TOP - 8, SEA_TOP + 4, SEA_TOP + 4, SEA_TOP + 4, SEA_TOP + 4),
        fill='none', stroke=WHITE, stroke_width=8, stroke_linecap='round', opacity=0.85))
    for i, y in enumerate(range(SEA_TOP + 110, BH, 90)):
        x0 = -40 + (i % 2) * 60
        d = 'M%s' % pt((x0, y))
        for k in range(8):
            x = x0 + k * 120
            d += ' Q%s %s' % (pt((x + 30, y - 12)), pt((x + 60, y))) + \
                 ' M%s' % pt((x + 120, y))
        p.append(path(d, fill='none', stroke=WHITE, stroke_width=6, stroke_linecap='round',
                      opacity=0.25))
    FILES['backdrop.svg'] = svg_doc(BW, BH, ''.join(p), defs, title='backdrop')


def build():
    for draw in (car, bus, plane, helicopter, boat, submarine, backdrop):
        draw()
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
