#!/usr/bin/env python3
"""The pop-it's art: twelve silicone sea creatures, the bubbles, the sockets and the backdrop.

    popit_art.gen.py --list      print the file names it makes, one a line
    popit_art.gen.py --out DIR   write them into DIR

Every toy is drawn on one 720 x 1120 picture whose centre is the centre of the bubble flower,
the sixteen bubbles that every design shares (the screen lays the bubble objects out on the
same flower): one in the middle, five around it at 103 units, five more at 212 units out along
the same five rays (the first straight up) and five at 168 units on the rays between them.
A toy's body holds every bubble with room for its socket; its face and fins sit in the gaps
between the outer bubbles or beyond them.
"""
import math

import artgen
from svgkit import *  # noqa: F401,F403

FILES = {}
DEFS = []

W, H = 720, 1120
BUBBLE_R = 45
SOCKET_R = 53


def out(name, w, h, body):
    defs = ''.join(DEFS)
    DEFS.clear()
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


_ids = [0]


def new_id(prefix):
    _ids[0] += 1
    return '%s%d' % (prefix, _ids[0])


def clipped(shape, *children):
    """Children painted only inside `shape` (an SVG element)."""
    cid = new_id('clip')
    DEFS.append('<clipPath id="%s">%s</clipPath>' % (cid, shape))
    return g(*children, clip_path='url(#%s)' % cid)


def ray(r, deg):
    """A point r units from the flower's centre, `deg` degrees counter-clockwise from the right
    as the child sees it (SVG's y grows downwards)."""
    a = math.radians(deg)
    return (r * math.cos(a), -r * math.sin(a))


def flower():
    """The bubbles' centres in the screen's order: the middle, the inner five, the five along
    the rays, the five between the rays."""
    rays = [90 + 72 * k for k in range(5)]
    return ([(0.0, 0.0)] + [ray(103, a) for a in rays] + [ray(212, a) for a in rays] +
            [ray(168, a + 36) for a in rays])


def toy(name, body):
    out('toy_' + name, W, H, at(W / 2, H / 2, body))


def silicone(shape, col, rim=34, inside=()):
    """A body of soft silicone: its colour, markings `inside` it, a deeper band just inside the
    edge where the sheet curls over, and the outline."""
    band = shape(fill='none', stroke=shade(col, 0.16), stroke_width=rim)
    outline = shape(fill='none', **{k: v for k, v in OL(col).items() if k != 'fill'})
    return shape(fill=col) + clipped(shape(), *inside, band) + outline


def tube_d(points):
    """A smooth open path through points (Catmull-Rom turned into cubic Béziers)."""
    d = 'M' + pt(points[0])
    for i in range(len(points) - 1):
        p0 = points[i - 1] if i > 0 else points[i]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < len(points) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += ' C%s %s %s' % (pt(c1), pt(c2), pt(p2))
    return d


def closed_d(points):
    """A smooth closed path through points."""
    k = len(points)
    d = 'M' + pt(points[0])
    for i in range(k):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % k], points[(i + 2) % k]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += ' C%s %s %s' % (pt(c1), pt(c2), pt(p2))
    return d + ' Z'


def shape_of(d):
    return lambda **kw: path(d, **kw)


def ellipse_shape(cx, cy, rx, ry, rot=0):
    return lambda **kw: ellipse(cx, cy, rx, ry, rot, **kw)


def face(eyes, r, mouth=None, cheeks=(), look=(0.16, 0.1)):
    p = [eye(x, y, r, *look) for (x, y) in eyes]
    if mouth:
        x, y, w = mouth
        p.append(smile(x, y, w, w * 0.28, 6))
    p += [cheek(x, y, r * 0.5) for (x, y) in cheeks]
    return ''.join(p)


# --- The bubble and its socket ---------------------------------------------------------------

BW = 120  # the bubble pictures' square side


def crescent(cx, cy, r, dx, dy, **kw):
    """The part of the disc at (cx, cy) that a same disc moved by (dx, dy) leaves uncovered."""
    def loop(x, y, sweep):
        return 'M%s A%s %s 0 1 %d %s A%s %s 0 1 %d %s Z' % (
            pt((x - r, y)), n(r), n(r), sweep, pt((x + r, y)), n(r), n(r), sweep, pt((x - r, y)))
    return path(loop(cx, cy, 0) + ' ' + loop(cx + dx, cy + dy, 1), fill_rule='evenodd', **kw)


def bubble_base():
    """The coloured base, drawn in greys so the design's colour tints it. On its own it reads as
    a bubble pushed in: a hollow whose upper wall lies in shade and whose lower wall is lit."""
    c = BW / 2
    r = BUBBLE_R
    p = [circle(c, c, r, fill='#E4E4E4')]
    p.append(clipped(circle(c, c, r),
                     crescent(c, c, r, -6, -9, fill=WHITE),
                     crescent(c, c, r, 6, 10, fill=INK, opacity=0.45)))
    p.append(circle(c, c, r, fill='none', stroke=INK, stroke_width=6))
    out('bubble_base', BW, BW, ''.join(p))


def bubble_dome():
    """The raised dome over the base: light on its top, shade under its curve and a shadow on
    the sheet below it; the base's colour shows through."""
    c = BW / 2
    r = BUBBLE_R
    p = [crescent(c + 4, c + 7, r + 1, -4, -7, fill=INK, opacity=0.28)]
    p.append(clipped(circle(c, c, r),
                     crescent(c, c, r, 0, 14, fill=WHITE, opacity=0.55),
                     crescent(c, c, r + 2, -8, -16, fill=INK, opacity=0.22)))
    p.append(shine(c - 14, c - 19, 17, 10, -35, 0.75))
    p.append(circle(c + 5, c - 27, 4.5, fill=WHITE, opacity=0.9))
    p.append(circle(c, c, r, fill='none', stroke=INK, stroke_width=6))
    out('bubble_dome', BW, BW, ''.join(p))


def toy_front():
    """The sockets the bubbles sit in: a soft lip round each, the same on every design."""
    p = []
    for (x, y) in flower():
        p.append(circle(x, y, SOCKET_R, fill='none', stroke=INK, stroke_width=8, opacity=0.16))
        p.append(path('M%s A%s %s 0 0 1 %s' % (pt((x - SOCKET_R * 0.94, y + SOCKET_R * 0.34)),
                                               n(SOCKET_R), n(SOCKET_R),
                                               pt((x + SOCKET_R * 0.34, y - SOCKET_R * 0.94))),
                      fill='none', stroke=WHITE, stroke_width=5, stroke_linecap='round',
                      opacity=0.45))
    out('toy_front', W, H, at(W / 2, H / 2, ''.join(p)))


def puff():
    """A little cloud of air puffed out of a popped bubble."""
    p = [circle(30, 30, 22, fill=WHITE, opacity=0.9), circle(22, 24, 9, fill=WHITE)]
    out('puff', 60, 60, ''.join(p))


# --- The designs -----------------------------------------------------------------------------

def turtle():
    col, skin = KELP, mix(KELP, SUNNY, 0.45)
    shell = ellipse_shape(0, -12, 288, 300)
    m = Merge()
    for side in (-1, 1):
        m.add(ellipse_shape(side * 282, -200, 118, 56, side * -38), skin)
        m.add(ellipse_shape(side * 230, 252, 86, 46, side * 40), skin)
    m.add(shape_of(rpoly([(-34, 268), (34, 268), (0, 352)], 14)), skin)
    m.add(lambda **kw: circle(0, -372, 92, **kw), skin)
    p = [m.svg()]
    for side in (-1, 1):
        p.append(shine(side * 300 - 20, -224, 36, 12, side * -38, 0.35))
    p.append(shine(-30, -420, 34, 14, -15, 0.4))
    p.append(face([(-36, -384), (36, -384)], 24, (0, -338, 46), [(-60, -346), (60, -346)]))
    p.append(silicone(shell, col))
    p.append(shine(-150, -230, 70, 24, -35))
    return ''.join(p)


def octopus():
    col = LILAC
    arm = shade(LILAC, 0.06)
    head = ellipse_shape(0, 20, 296, 340)
    m = Merge()
    arms = [(-248, [(-205, 300), (-290, 390), (-330, 470), (-280, 520), (-240, 480)]),
            (-150, [(-130, 330), (-170, 430), (-190, 510), (-140, 535)]),
            (-50, [(-45, 340), (-60, 440), (-40, 520), (0, 530)]),
            (50, [(45, 340), (60, 440), (40, 520), (0, 530)]),
            (150, [(130, 330), (170, 430), (190, 510), (140, 535)]),
            (248, [(205, 300), (290, 390), (330, 470), (280, 520), (240, 480)])]
    for x, pts in arms:
        m.tube(tube_d(pts), 64, arm)
    p = [m.svg()]
    for x, pts in arms:
        for (sx, sy) in pts[1:-1]:
            p.append(circle(sx + (10 if x < 0 else -10), sy + 4, 11, fill=tint(LILAC, 0.5)))
    p.append(silicone(head, col))
    p.append(shine(-140, -230, 72, 26, -35))
    p.append(face([(-74, 280), (74, 280)], 36, (0, 330, 60), [(-128, 318), (128, 318)]))
    return ''.join(p)


def crab():
    col = CORAL
    leg = shade(CORAL, 0.1)
    body = ellipse_shape(0, -8, 308, 288)
    m = Merge()
    for side in (-1, 1):
        for (y0, kx, ky, fx, fy) in ((40, 336, 30, 340, 120), (120, 326, 130, 322, 215),
                                     (190, 300, 220, 282, 300)):
            m.tube('M%s Q%s %s' % (pt((side * 250, y0)), pt((side * kx, ky)), pt((side * fx, fy))),
                   40, leg)
        m.tube('M%s Q%s %s' % (pt((side * 230, -170)), pt((side * 320, -200)),
                               pt((side * 290, -290))), 52, leg)
        m.tube('M%s L%s' % (pt((side * 70, -260)), pt((side * 92, -352))), 30, leg)
    p = [m.svg()]
    for side in (-1, 1):
        cc = (side * 272, -334)
        p.append(path(claw_d(cc, 78, -90 - side * 22, 26), **OL(col)))
        p.append(shine(cc[0] - side * 26, cc[1] + 12, 22, 12, side * 30, 0.45))
    p.append(silicone(body, col))
    p.append(shine(-150, -200, 70, 24, -30))
    for side in (-1, 1):
        p.append(circle(side * 94, -378, 50, **OL(leg)))
        p.append(eye(side * 94, -378, 40, -side * 0.08, 0.12))
    return ''.join(p)


def claw_d(c, R, th, ha):
    """A pincer: a disc with a notch cut towards angle th (degrees, SVG's turning)."""
    p1 = polar(c, R, th + ha)
    p2 = polar(c, R, th - ha)
    v = polar(c, R * 0.1, th)
    return 'M%s L%s A%s %s 0 1 1 %s Z' % (pt(v), pt(p1), n(R), n(R), pt(p2))


def star():
    col = SUNNY
    pts = star_pts(0, 0, 338, 236, 5, -90)
    d = rpoly(pts, [86 if i % 2 == 0 else 46 for i in range(10)])
    p = [silicone(shape_of(d), col)]
    p.append(shine(-150, -150, 60, 22, -40))
    return ''.join(p)


def whale():
    col, belly = tint(SEA, 0.12), tint(SEA, 0.62)
    body = ellipse_shape(-22, 8, 326, 300)
    tail = ('M190,-150 C250,-210 262,-260 262,-310 C220,-332 178,-356 158,-400 C214,-406 254,-386 '
            '280,-352 C300,-392 334,-414 356,-414 C358,-366 330,-326 300,-310 C304,-230 280,-170 '
            '236,-100 Z')
    m = Merge()
    m.add(shape_of(tail), col)
    m.add(ellipse_shape(-60, 300, 70, 34, 20), shade(col, 0.12))
    p = [spout(-150, -300), m.svg()]
    grooves = ''.join(path('M%s Q%s %s' % (pt((-330 + i * 10, 228 + i * 20)),
                                           pt((-60, 300 + i * 20)), pt((250, 216 + i * 18))),
                           fill='none', stroke=shade(belly, 0.14), stroke_width=6)
                      for i in range(3))
    p.append(silicone(body, col, inside=(ellipse(-40, 360, 360, 150, fill=belly), grooves)))
    p.append(shine(-170, -210, 76, 24, -25))
    p.append(eye(-264, 108, 36, -0.2, 0.08))
    p.append(path('M-340,170 Q-300,212 -244,200', fill='none', stroke=INK, stroke_width=7,
                  stroke_linecap='round'))
    p.append(cheek(-218, 168, 20))
    return ''.join(p)


def spout(x, y):
    """Water blown up from the whale's blowhole."""
    w = tint(LAGOON, 0.5)
    m = Merge()
    m.tube('M%s L%s' % (pt((x, y)), pt((x, y - 70))), 26, w)
    for side in (-1, 1):
        m.tube('M%s Q%s %s' % (pt((x, y - 70)), pt((x + side * 52, y - 128)),
                               pt((x + side * 92, y - 72))), 24, w)
        m.add(lambda s=side, **kw: circle(x + s * 110, y - 28, 15, **kw), w)
    return m.svg()


def shell():
    col = tint(CORAL, 0.42)
    rib = shade(col, 0.1)
    hinge = (0, 384)
    # A fan: scalloped edge round the top, straight sides down to the hinge.
    k = 9
    a0, a1 = 200, 340
    R = 362
    centre = (0, 40)
    edge = [polar(centre, R, a0 + (a1 - a0) * i / k) for i in range(k + 1)]
    d = 'M%s L%s' % (pt((-70, hinge[1])), pt(edge[0]))
    for i in range(k):
        a, b = edge[i], edge[i + 1]
        mid = polar(centre, R + 34, a0 + (a1 - a0) * (i + 0.5) / k)
        d += ' Q%s %s' % (pt(mid), pt(b))
    d += ' L%s Z' % pt((70, hinge[1]))
    ears = rpoly([(-46, 336), (46, 336), (136, 368), (120, 408), (-120, 408), (-136, 368)], 18)
    fan = shape_of(d)
    m = Merge()
    m.add(shape_of(ears), shade(col, 0.06))
    p = [m.svg()]
    ribs = ''.join(path('M%s L%s' % (pt(hinge),
                                     pt(polar(centre, R + 40, a0 + (a1 - a0) * (i + 0.5) / k))),
                        fill='none', stroke=rib, stroke_width=10, stroke_linecap='round')
                   for i in range(k))
    p.append(silicone(fan, col, inside=(ribs,)))
    p.append(shine(-160, -190, 66, 24, -30))
    p.append(face([(-62, 268), (62, 268)], 30, (0, 312, 44), [(-112, 300), (112, 300)]))
    return ''.join(p)


def jellyfish():
    col = PINK
    frill = tint(PINK, 0.3)
    bell = shape_of('M-262,300 C-372,180 -350,-318 0,-318 C350,-318 372,180 262,300 '
                    'C140,350 -140,350 -262,300 Z')
    # The frilled skirt under the bell's rim.
    d = 'M-300,250'
    waves = 9
    for i in range(waves):
        x0 = -300 + 600 * i / waves
        x1 = -300 + 600 * (i + 1) / waves
        d += ' Q%s %s' % (pt(((x0 + x1) / 2, 392 - abs(x0 + x1) * 0.08)),
                          pt((x1, 330 - abs(x1) * 0.12)))
    d += ' L300,250 Z'
    m = Merge()
    for x, sway in ((-190, 1), (-64, -1), (64, 1), (190, -1)):
        pts = [(x, 350), (x + sway * 34, 410), (x - sway * 24, 470), (x + sway * 30, 535)]
        m.tube(tube_d(pts), 34, frill)
    m.add(shape_of(d), frill)
    p = [m.svg()]
    for x in (-128, 0, 128):
        pts = [(x, 370), (x - 22, 430), (x + 22, 480), (x - 6, 540)]
        p.append(tube(tube_d(pts), 12, tint(PINK, 0.55), 5))
    p.append(silicone(bell, col))
    p.append(shine(-150, -200, 70, 24, -35))
    p.append(face([(-76, 262), (76, 262)], 36, None, [(-132, 296), (132, 296)]))
    p.append(smile(0, 300, 50, 12, 6))
    return ''.join(p)


def puffer():
    col = mix(SUNNY, CORAL, 0.28)
    spike = shade(col, 0.1)
    body = lambda **kw: circle(0, 0, 298, **kw)  # noqa: E731
    m = Merge()
    for i in range(18):
        a = i * 20 + 10
        if 20 < a < 80:
            continue  # the eye bulges out there
        base1, base2 = polar((0, 0), 286, a - 7), polar((0, 0), 286, a + 7)
        tip = polar((0, 0), 346, a)
        m.add(shape_of(rpoly([base1, tip, base2], [4, 8, 4])), spike)
    tail = rpoly([(-280, -10), (-358, -110), (-330, -10), (-358, 100)], [12, 26, 14, 26])
    m.add(shape_of(tail), spike)
    m.add(lambda **kw: circle(218, -184, 62, **kw), col)
    p = [m.svg(), silicone(body, col)]
    p.append(circle(218, -184, 62, fill=col))
    p.append(path('M%s A62 62 0 0 1 %s' % (pt(polar((218, -184), 62, 95)),
                                            pt(polar((218, -184), 62, -40))),
                  fill='none', stroke=INK, stroke_width=SW, stroke_linecap='round'))
    p.append(shine(-140, -190, 70, 26, -35))
    p.append(eye(224, -186, 44, 0.22, 0.05))
    p.append(ellipse(300, 48, 22, 26, **OL(shade(CORAL, 0.2), 6)))
    p.append(cheek(258, 118, 22))
    return ''.join(p)


def seahorse():
    col = mix(SUNNY, CORAL, 0.18)
    fin = tint(LAGOON, 0.3)
    belly = ellipse_shape(0, 0, 292, 300)
    neck = closed_d([(-170, -220), (-110, -340), (-20, -455), (110, -470), (160, -400),
                     (120, -310), (150, -230)])
    m = Merge()
    back_fin = rpoly([(-268, -130), (-360, -60), (-352, 70), (-268, 90)], [20, 40, 40, 20])
    m.add(shape_of(back_fin), fin)
    m.tube(tube_d([(-30, 270), (-6, 380), (-50, 458), (-130, 466), (-160, 408), (-120, 370),
                   (-84, 396)]), 66, col)
    m.add(shape_of(neck), col)
    m.tube('M%s L%s' % (pt((110, -390)), pt((236, -366))), 62, col)
    m.add(lambda **kw: circle(-40, -470, 24, **kw), fin)
    m.add(lambda **kw: circle(20, -492, 26, **kw), fin)
    m.add(lambda **kw: circle(80, -482, 22, **kw), fin)
    p = [m.svg()]
    for i in range(3):
        p.append(path('M%s L%s' % (pt((-276, -100 + i * 60)), pt((-344, -70 + i * 55))),
                      fill='none', stroke=shade(fin, 0.2), stroke_width=5, stroke_linecap='round'))
    for i in range(5):
        y = 330 + i * 28
        p.append(path('M%s l34,0' % pt((-60 - i * 6, y)), fill='none', stroke=shade(col, 0.14),
                      stroke_width=6, stroke_linecap='round'))
    p.append(silicone(belly, col))
    p.append(shine(-140, -200, 66, 24, -35))
    p.append(eye(52, -400, 38, 0.2, 0.05))
    p.append(cheek(100, -336, 18))
    p.append(path('M236,-380 Q246,-366 236,-352', fill='none', stroke=INK, stroke_width=6,
                  stroke_linecap='round'))
    return ''.join(p)


def penguin():
    col, belly, orange = DEEP, WHITE, mix(SUNNY, CORAL, 0.35)
    body = ellipse_shape(0, -56, 312, 404)
    m = Merge()
    for side in (-1, 1):
        m.add(ellipse_shape(side * 110, 352, 86, 36, side * 8), orange)
        m.add(ellipse_shape(side * 318, -20, 50, 150, side * -22), shade(col, 0.2))
    p = [m.svg(), silicone(body, col, inside=(ellipse(0, 22, 272, 318, fill=belly),))]
    p.append(shine(-170, -330, 60, 22, -35, 0.3))
    for side in (-1, 1):
        p.append(ellipse(side * 80, -356, 62, 54, fill=WHITE))
    p.append(face([(-80, -356), (80, -356)], 38, None, [(-150, -300), (150, -300)]))
    p.append(path(rpoly([(-46, -312), (46, -312), (0, -262)], 12), **OL(orange, 6)))
    return ''.join(p)


def fish():
    col, fin, band = mix(CORAL, SUNNY, 0.42), shade(mix(CORAL, SUNNY, 0.3), 0.08), WHITE
    body = ellipse_shape(30, -10, 306, 296)
    tail = rpoly([(-246, -10), (-362, -160), (-318, -10), (-362, 140)], [16, 36, 20, 36])
    dorsal = 'M-120,-276 C-80,-390 60,-410 150,-276 Z'
    belly_fin = 'M-40,272 C-10,350 70,360 120,268 Z'
    m = Merge()
    m.add(shape_of(tail), fin)
    m.add(shape_of(dorsal), fin)
    m.add(shape_of(belly_fin), fin)
    p = [m.svg()]
    bands = ''.join(path(d, fill=band, stroke=INK, stroke_width=6) for d in (
        'M170,-300 C250,-200 260,160 170,300 L120,300 C190,150 190,-180 120,-300 Z',
        'M-200,-240 C-150,-120 -150,120 -200,240 L-260,240 C-210,120 -210,-120 -260,-240 Z'))
    p.append(silicone(body, col, inside=(bands,)))
    p.append(shine(-120, -220, 70, 24, -25))
    p.append(eye(226, -176, 40, 0.24, 0.05))
    p.append(smile(300, 52, 40, 12, 6))
    p.append(cheek(262, 118, 20))
    return ''.join(p)


def dolphin():
    """Standing up on its tail out of the water, beak to the sky."""
    col, belly = mix(SEA, FOAM, 0.3), tint(SEA, 0.72)
    rot = 12
    body = ellipse_shape(0, 14, 292, 364, rot)
    beak = closed_d([(50, -350), (130, -404), (182, -428), (200, -408), (176, -366), (130, -310)])
    dorsal = 'M-250,-150 C-330,-170 -370,-130 -372,-70 C-330,-90 -300,-60 -270,-10 Z'
    flukes = ('M-70,330 C-90,400 -150,440 -230,450 C-190,490 -110,500 -60,470 C-20,510 60,520 '
              '120,500 C60,470 20,420 20,340 Z')
    flipper = 'M240,110 C320,140 350,200 352,260 C300,230 250,210 220,180 Z'
    m = Merge()
    m.add(shape_of(dorsal), col)
    m.add(shape_of(flukes), col)
    m.add(shape_of(beak), col)
    m.add(shape_of(flipper), shade(col, 0.1))
    p = [m.svg(), silicone(body, col, inside=(ellipse(250, 40, 130, 420, rot, fill=belly),))]
    p.append(shine(-150, -200, 70, 24, -50))
    p.append(eye(146, -262, 36, 0.24, -0.1))
    p.append(path('M196,-404 Q176,-350 132,-318', fill='none', stroke=INK, stroke_width=6,
                  stroke_linecap='round'))
    p.append(cheek(200, -292, 18))
    return ''.join(p)


DESIGNS = (('fish', fish), ('octopus', octopus), ('turtle', turtle), ('star', star),
           ('whale', whale), ('crab', crab), ('shell', shell), ('jellyfish', jellyfish),
           ('puffer', puffer), ('seahorse', seahorse), ('penguin', penguin),
           ('dolphin', dolphin))


# --- The backdrop ----------------------------------------------------------------------------

def backdrop():
    """Calm light water with a little sand at the bottom, quiet enough for bright toys."""
    BWd, BHd = 840, 1480
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (tint(LAGOON, 0.55), tint(SEA, 0.3)))
    DEFS.append(defs)
    p = [rect(0, 0, BWd, BHd, fill='url(#water)')]
    for i in range(5):
        x = 80 + i * 170
        p.append(path('M%s L%s L%s L%s Z' % (pt((x, 0)), pt((x + 90, 0)), pt((x - 60, 1100)),
                                             pt((x - 160, 1100))),
                      fill=WHITE, opacity=0.07))
    for (x, y, r) in ((70, 300, 18), (100, 250, 10), (760, 420, 16), (740, 370, 9),
                      (60, 980, 14), (780, 1050, 18), (800, 1000, 9), (110, 620, 8)):
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=5, opacity=0.45))
        p.append(circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=WHITE, opacity=0.6))
    sand = 'M0,1340 Q210,1300 420,1330 Q630,1360 840,1320 L840,1480 L0,1480 Z'
    p.append(path(sand, fill=SAND))
    for (x, y, rx, col) in ((120, 1400, 16, shade(SAND, 0.15)), (330, 1380, 12, tint(PINK, 0.3)),
                            (560, 1420, 18, shade(SAND, 0.18)), (720, 1390, 13, tint(LAGOON, 0.2))):
        p.append(ellipse(x, y, rx, rx * 0.65, fill=col))
    out('backdrop', BWd, BHd, ''.join(p))


def build():
    FILES.clear()
    _ids[0] = 0
    backdrop()
    bubble_base()
    bubble_dome()
    toy_front()
    puff()
    for name, draw in DESIGNS:
        toy(name, draw())
    return dict(FILES)


if __name__ == '__main__':
    artgen.main(build, __doc__)
