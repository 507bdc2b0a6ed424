#!/usr/bin/env python3
"""The animal match's art: eleven sea animals standing up, the three part tiles, the target
badge and the backdrop.

    animal_art.gen.py --list      print the file names it makes, one a line
    animal_art.gen.py --out DIR   write them into DIR

Every animal is drawn on one grid, 520 x 900 units, so that any head fits any body fits any
bottom: the head's band ends at y = J1, the body's at y = J2, and across each of those lines
every animal is exactly the same upright strip (the neck, NECK wide; the hips, HIPS wide) with
its outline at the same place. Nothing else of a drawing comes within CLEAR of a joint line.
"""
import math

import artgen
from sea_friends import *  # noqa: F401,F403

W, H = 520, 900
CX = W // 2
J1, J2 = 340, 640          # head | body | bottom
NECK, HIPS = 160, 220      # widths of the strips that cross the joint lines
CLEAR = 12

# The strips run from inside the shape above a joint to inside the shape below it, where the
# fills of those shapes hide the strips' ends, so each shape must reach past the end it covers.
NECK_STRIP = (CX - NECK / 2, 190, NECK, J1 + 55 - 190)
HIP_STRIP = (CX - HIPS / 2, 545, HIPS, J2 + 45 - 545)

ORANGE = mix(CORAL, SUNNY, 0.5)
GOLD = mix(SUNNY, CORAL, 0.22)
PENGUIN = mix(DEEP, INK, 0.35)
SHARK = mix(DEEP, FOAM, 0.5)
SEAL = mix(mix(FOAM, INK, 0.4), SAND, 0.18)

def mirror(x):
    return W - x


class Figure:
    """One standing animal: a merged silhouette (strips first, so the shapes' fills cover their
    ends) and details drawn on top."""

    def __init__(self, neck_col, hip_col):
        self.m = merge()
        self.m.add(lambda **k_: rect(*NECK_STRIP, **k_), neck_col)
        self.m.add(lambda **k_: rect(*HIP_STRIP, **k_), hip_col)
        self.top = []

    def shape(self, d, col):
        self.m.add(lambda **k_: path(d, **k_), col)
        return self

    def oval(self, cx, cy, rx, ry, col, rot=0):
        self.m.add(lambda **k_: ellipse(cx, cy, rx, ry, rot, **k_), col)
        return self

    def tube(self, d, w, col):
        self.m.tube(d, w, col)
        return self

    def on(self, *svg):
        """Detail over the merged fills (still under what follows)."""
        for s in svg:
            self.m.extra(s)
        return self

    def over(self, *svg):
        self.top.extend(svg)
        return self

    def svg(self):
        return self.m.svg() + ''.join(self.top)


def sym(pts):
    """A closed outline from its left half (top to bottom); the right half mirrors it."""
    return pts + [(mirror(x), y) for x, y in reversed(pts)]


def blob(pts, r):
    return rpoly(pts, r)


def sblob(half, r):
    """A rounded outline symmetric about the centre line, from its left half and its radii."""
    return rpoly(sym(half), list(r) + list(reversed(r)))


def head_face(y, dx=58, er=36, my=None, mw=60, cx=CX):
    return face(dx, y, er, my if my is not None else y + 72, mw, cx=cx)


def dots(col, spots):
    return ''.join(circle(x, y, r, fill=col) for x, y, r in spots)


def curve(*pts):
    """A smooth open path through control points (quadratic pieces between midpoints)."""
    d = 'M%s' % pt(pts[0])
    for i in range(1, len(pts) - 1):
        m_ = ((pts[i][0] + pts[i + 1][0]) / 2, (pts[i][1] + pts[i + 1][1]) / 2)
        d += ' Q%s %s' % (pt(pts[i]), pt(m_ if i < len(pts) - 2 else pts[-1]))
    return d


def fan(c, r, a0, a1, k):
    """A fin fanned out from c between two angles, its edge in k soft scallops."""
    edge = [polar(c, r, a0 + (a1 - a0) * i / k) for i in range(k + 1)]
    d = 'M%s L%s' % (pt(c), pt(edge[0]))
    for p, q in zip(edge, edge[1:]):
        d += ' Q%s %s' % (pt(polar(c, r * 1.12, math.degrees(math.atan2(
            (p[1] + q[1]) / 2 - c[1], (p[0] + q[0]) / 2 - c[0])))), pt(q))
    return d + ' Z'


def rays(c, r, a0, a1, k, col):
    """The fin's rays, from near its root to near its edge."""
    return ''.join(line('M%s L%s' % (pt(polar(c, r * 0.35, a)), pt(polar(c, r * 0.9, a))), 5, col)
                   for a in (a0 + (a1 - a0) * (i + 0.5) / k for i in range(k)))


def wave(x, y0, y1, amp, turns):
    """A smooth path that hangs down from (x, y0) to y1, swaying amp either side."""
    pts = [(x + amp * math.sin(i / 12 * turns * 2 * math.pi), y0 + (y1 - y0) * i / 12)
           for i in range(13)]
    return curve(*pts)


# --- The animals, in the order of the game's list ---------------------------------------------

def fish():
    """A striped orange fish: fins for ears and a crest, stripes, a big forked tail."""
    f = Figure(ORANGE, ORANGE)
    fin = shade(ORANGE, 0.12)
    stripe = lambda d: path(d, fill=WHITE, stroke=INK, stroke_width=6)  # noqa: E731
    # head: a crest on top, fins for ears, a pout
    crest = fan((CX, 105), 90, -150, -30, 5)
    f.shape(crest, fin)
    f.on(rays((CX, 105), 90, -150, -30, 5, shade(ORANGE, 0.3)))
    for s in (-1, 1):
        a = 180 if s < 0 else 0
        c = (CX + s * 120, 215)
        f.shape(fan(c, 78, a - s * 45, a + s * 40, 4), fin)
        f.on(rays(c, 78, a - s * 45, a + s * 40, 4, shade(ORANGE, 0.3)))
    f.oval(CX, 185, 150, 135, ORANGE)
    f.on(shine(205, 95, 42, 16, -20),
         *[line('M%s Q%s %s' % (pt((CX + s * 118, 130)), pt((CX + s * 100, 190)),
                                pt((CX + s * 118, 250))), 6, fin) for s in (-1, 1)])
    f.over(ey(CX - 56, 170, 38), ey(CX + 56, 170, 38),
           ellipse(CX, 262, 26, 20, **ol(shade(CORAL, 0.2), 5)),
           ellipse(CX, 264, 12, 8, fill=shade(CORAL, 0.6)),
           cheek(CX - 96, 238, 17), cheek(CX + 96, 238, 17))
    # body
    torso = sblob([(140, 360), (108, 470), (160, 624)], [60, 80, 50])
    for s in (-1, 1):
        a = 180 if s < 0 else 0
        c = (CX + s * 135, 450)
        f.shape(fan(c, 100, a - s * 5, a + s * 50, 4), fin)
        f.on(rays(c, 100, a - s * 5, a + s * 50, 4, shade(ORANGE, 0.3)))
    f.shape(torso, ORANGE)
    f.on(clip(path(torso),
              stripe('M90,455 Q260,490 430,455 L430,515 Q260,550 90,515 Z'),
              *[path('M%s Q%s %s' % (pt((x - 26, y)), pt((x, y + 24)), pt((x + 26, y))),
                     fill='none', stroke=fin, stroke_width=6, stroke_linecap='round')
                for x, y in ((200, 400), (260, 400), (320, 400), (230, 575), (290, 575),
                             (170, 585), (350, 585))]))
    f.on(shine(185, 395, 34, 13, -20))
    # bottom: a short root, then the tail spread wide
    tail = ('M%s C%s %s %s C%s %s %s Q%s %s C%s %s %s C%s %s %s Z' % (
        pt((170, 700)), pt((110, 760)), pt((60, 830)), pt((70, 885)),
        pt((150, 880)), pt((220, 850)), pt((260, 800)),
        pt((260, 800)), pt((260, 800)),
        pt((300, 850)), pt((370, 880)), pt((450, 885)),
        pt((460, 830)), pt((410, 760)), pt((350, 700))))
    f.shape(tail, fin)
    f.shape(sblob([(135, 656), (185, 760)], [40, 40]), ORANGE)
    f.on(clip(path(tail), *[path('M%s L%s' % (pt((260, 790)), pt((x, 900))), fill='none',
                                 stroke=ORANGE, stroke_width=12, stroke_linecap='round')
                            for x in (60, 140, 380, 460)]))
    f.on(*[path('M%s Q%s %s' % (pt((x - 26, 680)), pt((x, 704)), pt((x + 26, 680))),
                fill='none', stroke=fin, stroke_width=6, stroke_linecap='round')
           for x in (200, 260, 320)])
    return f.svg()


def crab():
    """A red crab: eyes on stalks, a round shell with raised claws, six legs."""
    f = Figure(CORAL, CORAL)
    leg = shade(CORAL, 0.12)
    # head: the eyes stand on stalks above a wide face
    for s in (-1, 1):
        f.tube('M%s L%s' % (pt((CX + s * 50, 190)), pt((CX + s * 64, 95))), 26, leg)
    f.oval(CX, 232, 165, 88, CORAL)
    f.on(shine(190, 180, 44, 15, -12))
    f.over(ey(CX - 64, 78, 42), ey(CX + 64, 78, 42),
           line('M%s Q%s %s' % (pt((CX - 40, 262)), pt((CX, 300)), pt((CX + 40, 262))), 6),
           cheek(CX - 96, 262, 20), cheek(CX + 96, 262, 20))
    # body: the shell, and the claws held up on their arms
    for s in (-1, 1):
        f.tube(curve((CX + s * 120, 520), (CX + s * 200, 520), (CX + s * 195, 455)), 34, leg)
    shell = ellipse_d(CX, 487, 150, 124)
    f.shape(shell, CORAL)
    f.on(shine(195, 420, 42, 15, -15),
         dots(shade(CORAL, 0.1), [(205, 520, 14), (315, 520, 14), (260, 560, 12)]))
    for s in (-1, 1):
        c = (CX + s * 192, 426)
        f.over(path(claw(c, 62, -90 - s * 22, 30), **ol(CORAL)),
               shine(c[0] - s * 14, c[1] + 16, 16, 8, s * 30))
    # bottom: the underside and three legs a side
    for s in (-1, 1):
        for (x0, y0), (kx, ky), (fx, fy) in (((180, 700), (95, 690), (60, 790)),
                                             ((200, 720), (135, 760), (115, 860)),
                                             ((225, 730), (200, 800), (190, 870))):
            f.tube(curve((CX + s * (CX - x0), y0), (CX + s * (CX - kx), ky),
                         (CX + s * (CX - fx), fy)), 28, leg)
    f.shape(sblob([(135, 656), (175, 745)], [30, 44]), CORAL)
    return f.svg()


def turtle():
    """A green turtle: a round smiling head, a patterned shell with flippers, stubby feet."""
    f = Figure(KELP, KELP)
    shellc = shade(KELP, 0.45)
    plate = SAND
    f.oval(CX, 180, 128, 128, KELP)
    f.on(shine(210, 100, 40, 15, -25))
    f.over(head_face(170, dx=52, er=36, my=238, mw=64))
    # body
    for s in (-1, 1):
        f.oval(CX + s * 168, 455, 84, 40, KELP, rot=s * 28)
    shell = ellipse_d(CX, 490, 172, 126)
    f.shape(shell, shellc)
    f.on(clip(path(shell), *[path(rpoly([polar(c, 40, a) for a in range(0, 360, 60)], 10),
                                  fill=shade(KELP, 0.2))
                             for c in ((125, 420), (395, 420), (105, 505), (415, 505),
                                       (150, 585), (370, 585), (260, 375))]))
    belly = ellipse_d(CX, 495, 118, 106)
    f.on(path(belly, **ol(plate, 6)))
    f.on(clip(path(belly),
              line('M142,455 L378,455', 6, shade(SAND, 0.25)),
              line('M142,530 L378,530', 6, shade(SAND, 0.25)),
              line('M260,390 L260,600', 6, shade(SAND, 0.25))))
    f.on(shine(200, 430, 36, 13, -20))
    # bottom: the shell's lower rim, two feet and a little tail
    f.shape(blob([(245, 760), (260, 800), (275, 760)], [6, 8, 6]), KELP)
    for s in (-1, 1):
        f.oval(CX + s * 95, 772, 62, 78, KELP)
    f.shape(sblob([(140, 656), (168, 735)], [30, 40]), shellc)
    for s in (-1, 1):
        for dx in (-28, 0, 28):
            f.over(circle(CX + s * 95 + dx, 826, 9, fill=tint(KELP, 0.6)))
    return f.svg()


def octopus():
    """A purple octopus: a tall round head, two curling arms, four curling legs."""
    f = Figure(LILAC, LILAC)
    sucker = tint(PINK, 0.45)
    f.oval(CX, 175, 152, 150, LILAC)
    f.on(shine(200, 75, 46, 17, -25),
         dots(shade(LILAC, 0.12), [(150, 110, 14), (380, 120, 12), (330, 60, 10)]))
    f.over(head_face(185, dx=58, er=40, my=250, mw=64))
    # body: two arms curling up at the sides
    for s in (-1, 1):
        f.tube(curve((CX + s * 110, 560), (CX + s * 230, 560), (CX + s * 215, 420),
                     (CX + s * 165, 410)), 48, LILAC)
        for (x, y) in ((228, 520), (238, 470)):
            f.over(circle(CX + s * x, y, 9, fill=sucker))
    f.shape(sblob([(140, 362), (118, 596), (150, 618)], [60, 50, 20]), LILAC)
    f.on(shine(190, 410, 30, 12, -20))
    # bottom: four legs that curl outwards
    for x0, xe, curl in ((200, 90, -1), (240, 200, -1), (280, 320, 1), (320, 430, 1)):
        f.tube(curve((x0, 700), (x0 + (xe - x0) * 0.4, 800), (xe, 840), (xe + curl * 40, 880),
                     (xe + curl * 58, 845)), 44, LILAC)
    f.shape(sblob([(132, 662), (140, 735)], [30, 30]), LILAC)
    for x, y in ((110, 830), (200, 835), (320, 835), (410, 830)):
        f.over(circle(x, y, 8, fill=sucker))
    return f.svg()


def penguin():
    """A penguin: a dark head with a white face and a beak, a white belly, orange feet."""
    f = Figure(PENGUIN, PENGUIN)
    f.oval(CX, 185, 142, 136, PENGUIN)
    f.on(shine(200, 90, 40, 15, -25, 0.25),
         path('M%s Q%s %s Q%s %s Q%s %s Q%s %s Z' % (
             pt((CX, 120)), pt((CX - 40, 80)), pt((CX - 90, 110)), pt((CX - 150, 200)),
             pt((CX, 300)), pt((CX + 150, 200)), pt((CX + 90, 110)), pt((CX + 40, 80)),
             pt((CX, 120))), fill=WHITE))
    f.over(ey(CX - 52, 175, 34), ey(CX + 52, 175, 34),
           path(rpoly([(CX - 36, 222), (CX + 36, 222), (CX, 268)], 10), **ol(SUNNY, 6)),
           line('M%s L%s' % (pt((CX - 26, 236)), pt((CX + 26, 236))), 4, shade(SUNNY, 0.35)),
           cheek(CX - 92, 235, 18), cheek(CX + 92, 235, 18))
    # body
    for s in (-1, 1):
        f.oval(CX + s * 150, 490, 40, 100, PENGUIN, rot=-s * 22)
    body = ellipse_d(CX, 495, 152, 135)
    f.shape(body, PENGUIN)
    f.on(clip(path(body), ellipse(CX, 515, 104, 120, fill=WHITE)))
    # bottom: the lower body, white in front, and two flat orange feet
    for s in (-1, 1):
        f.shape(blob([(CX + s * 25, 735), (CX + s * 140, 750), (CX + s * 150, 800),
                      (CX + s * 30, 800)], [20, 30, 26, 20]), SUNNY)
    low = sblob([(140, 656), (175, 745)], [30, 44])
    f.shape(low, PENGUIN)
    f.on(clip(path(low), ellipse(CX, 660, 80, 70, fill=WHITE)))
    for s in (-1, 1):
        for dx in (60, 100):
            f.over(line('M%s L%s' % (pt((CX + s * dx, 775)), pt((CX + s * dx, 798))), 5,
                        shade(SUNNY, 0.35)))
    return f.svg()


def seahorse():
    """A seahorse: a long snout and a crest, a ridged belly with a back fin, a curled tail."""
    col = LAGOON
    f = Figure(col, col)
    fin = tint(col, 0.5)
    ridge = shade(col, 0.18)
    # head, snout to the left
    for x, y in ((285, 40), (335, 55), (375, 85)):
        f.shape(blob([(x - 22, y + 30), (x, y - 20), (x + 22, y + 30)], [6, 10, 6]), fin)
    f.tube('M%s L%s' % (pt((215, 205)), pt((70, 215))), 58, col)
    f.oval(58, 215, 24, 32, shade(col, 0.1))
    f.oval(285, 185, 125, 128, col)
    f.on(shine(250, 95, 40, 15, -25))
    f.over(ey(300, 160, 40), cheek(248, 228, 20),
           line('M%s Q%s %s' % (pt((70, 235)), pt((95, 248)), pt((120, 240))), 5))
    # body, belly to the left, fin on the back
    f.shape(blob([(330, 420), (470, 400), (455, 470), (360, 520)], [20, 40, 30, 20]), fin)
    body = sblob([(140, 358), (112, 480), (150, 626)], [60, 70, 30])
    f.shape(body, col)
    f.on(clip(path(body), *[line('M%s Q%s %s' % (pt((120, y)), pt((200, y + 20)), pt((300, y))),
                                 7, ridge) for y in (400, 450, 500, 550, 600)]))
    f.on(shine(190, 390, 30, 12, -20))
    # bottom: the tail curls round under the body
    spine = [(260, 690), (280, 740), (300, 790), (290, 840), (250, 868), (205, 860), (185, 825),
             (200, 795), (235, 795)]
    widths = [100, 84, 66, 52, 42, 34, 28, 24, 20]
    d, _, _ = taper(spine, [w / 2 for w in widths], [w / 2 for w in widths], 10, 14)
    f.shape(d, col)
    f.shape(sblob([(135, 656), (190, 740)], [30, 40]), col)
    f.on(*[line('M%s L%s' % (pt((x0, y0)), pt((x1, y1))), 6, ridge)
           for (x0, y0), (x1, y1) in (((238, 745), (322, 745)),
                                      ((256, 790), (332, 790)), ((258, 832), (318, 840)))])
    return f.svg()


def whale():
    """A blue whale: a wide smiling head with a spout, a grooved belly, broad tail flukes."""
    col = SEA
    belly = tint(SEA, 0.62)
    f = Figure(col, col)
    f.oval(CX, 200, 178, 120, col)
    f.on(shine(180, 120, 50, 17, -15))
    f.over(spout(CX, 78, 1.4), ey(CX - 82, 190, 34), ey(CX + 82, 190, 34),
           line('M%s Q%s %s' % (pt((CX - 90, 250)), pt((CX, 300)), pt((CX + 90, 250))), 6),
           cheek(CX - 120, 250, 20), cheek(CX + 120, 250, 20))
    for s in (-1, 1):
        f.oval(CX + s * 178, 470, 80, 36, col, rot=s * 35)
    body = ellipse_d(CX, 490, 172, 128)
    f.shape(body, col)
    f.on(clip(path(body), ellipse(CX, 555, 120, 110, fill=belly),
              *[line('M%s L%s' % (pt((x, 460)), pt((x, 640))), 6, tint(SEA, 0.35))
                for x in (200, 240, 280, 320)]))
    f.on(shine(180, 410, 40, 14, -20))
    flukes = ('M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z' % (
        pt((215, 745)), pt((160, 750)), pt((80, 770)), pt((40, 740)),
        pt((40, 810)), pt((150, 860)), pt((260, 820)),
        pt((370, 860)), pt((480, 810)), pt((480, 740)),
        pt((440, 770)), pt((360, 750)), pt((305, 745))))
    f.shape(flukes, col)
    f.shape(sblob([(138, 656), (200, 770)], [30, 40]), col)
    f.on(clip(path(flukes), ellipse(150, 790, 70, 18, -12, fill=WHITE, opacity=0.3),
              ellipse(370, 790, 70, 18, 12, fill=WHITE, opacity=0.3)))
    return f.svg()


def shark():
    """A friendly grey shark: a fin on its head, a grin with little teeth, a white belly, a
    crescent tail."""
    col = SHARK
    f = Figure(col, col)
    f.shape(blob([(205, 80), (300, 6), (325, 80)], [10, 16, 10]), col)
    f.oval(CX, 192, 165, 128, col)
    f.on(clip(path(ellipse_d(CX, 192, 165, 128)), ellipse(CX, 300, 150, 70, fill=WHITE)))
    f.on(shine(190, 110, 46, 16, -20))
    grin = 'M%s Q%s %s Q%s %s Z' % (pt((CX - 80, 240)), pt((CX, 250)), pt((CX + 80, 240)),
                                    pt((CX, 320)), pt((CX - 80, 240)))
    f.over(ey(CX - 70, 170, 34), ey(CX + 70, 170, 34),
           path(grin, **ol(shade(CORAL, 0.5), 6)),
           clip(path(grin), *[path(rpoly([(x - 12, 240), (x + 12, 240), (x, 264)], 3),
                                   fill=WHITE) for x in range(CX - 60, CX + 61, 24)]),
           path(grin, fill='none', stroke=INK, stroke_width=6, stroke_linejoin='round'))
    for s in (-1, 1):
        f.shape(blob([(CX + s * 130, 430), (CX + s * 250, 540), (CX + s * 140, 510)],
                     [20, 24, 20]), col)
    body = ellipse_d(CX, 490, 160, 130)
    f.shape(body, col)
    f.on(clip(path(body), ellipse(CX, 520, 105, 120, fill=WHITE)),
         shine(185, 410, 36, 13, -20))
    for s in (-1, 1):
        f.over(line('M%s Q%s %s' % (pt((CX + s * 125, 420)), pt((CX + s * 115, 440)),
                                    pt((CX + s * 125, 460))), 5, shade(col, 0.3)))
    tail = ('M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z' % (
        pt((200, 740)), pt((150, 790)), pt((100, 840)), pt((62, 885)),
        pt((160, 880)), pt((230, 850)), pt((260, 800)),
        pt((300, 840)), pt((370, 860)), pt((420, 850)),
        pt((380, 820)), pt((350, 780)), pt((320, 740))))
    f.shape(tail, col)
    f.shape(sblob([(138, 656), (195, 765)], [30, 40]), col)
    return f.svg()


def seal():
    """A seal: big dark eyes, a round nose with whiskers, front flippers, fanned back flippers."""
    col = SEAL
    pale = tint(SEAL, 0.45)
    f = Figure(col, col)
    f.oval(CX, 185, 140, 132, col)
    f.on(shine(200, 95, 42, 15, -25, 0.3))
    f.over(eye(CX - 56, 160, 36, 0.05, 0.05), eye(CX + 56, 160, 36, -0.05, 0.05),
           ellipse(CX - 30, 240, 40, 30, **ol(pale, 5)), ellipse(CX + 30, 240, 40, 30, **ol(pale, 5)),
           path(rpoly([(CX - 24, 208), (CX + 24, 208), (CX, 232)], 9), fill=INK),
           *[line('M%s L%s' % (pt((CX + s * 55, 236 + dy)), pt((CX + s * 120, 226 + 2.2 * dy))), 4)
             for s in (-1, 1) for dy in (-8, 8)],
           cheek(CX - 100, 200, 16), cheek(CX + 100, 200, 16))
    for s in (-1, 1):
        f.oval(CX + s * 160, 500, 45, 95, col, rot=-s * 30)
    body = ellipse_d(CX, 495, 150, 135)
    f.shape(body, col)
    f.on(clip(path(body), ellipse(CX, 530, 100, 115, fill=pale)),
         shine(190, 410, 36, 13, -20, 0.3))
    for s in (-1, 1):
        f.shape(blob([(CX + s * 20, 720), (CX + s * 190, 800), (CX + s * 170, 870),
                      (CX + s * 40, 790)], [20, 30, 30, 20]), col)
    f.shape(sblob([(138, 656), (190, 760)], [30, 40]), col)
    for s in (-1, 1):
        f.over(line('M%s L%s' % (pt((CX + s * 120, 800)), pt((CX + s * 168, 835))), 5,
                    shade(col, 0.3)))
    return f.svg()


def jellyfish():
    """A pink jellyfish: a round bell with spots, a frilly skirt, long wavy tentacles."""
    col = PINK
    frill = tint(PINK, 0.4)
    f = Figure(col, frill)
    bell = ('M%s C%s %s %s C%s %s %s Q%s %s Q%s %s Q%s %s Q%s %s Z' % (
        pt((90, 300)), pt((70, 120)), pt((160, 35)), pt((260, 35)),
        pt((360, 35)), pt((450, 120)), pt((430, 300)),
        pt((395, 330)), pt((345, 310)), pt((300, 330)), pt((260, 312)),
        pt((220, 330)), pt((175, 310)), pt((125, 330)), pt((90, 300))))
    f.shape(bell, col)
    f.on(shine(180, 95, 48, 17, -25),
         dots(tint(PINK, 0.45), [(150, 150, 18), (375, 140, 15), (330, 80, 11), (200, 80, 9)]))
    f.over(head_face(190, dx=58, er=36, my=250, mw=60))
    # body: frilly ruffles, with a ribbon waving down each side
    for s in (-1, 1):
        f.tube(wave(CX + s * 150, 385, 598, 14, 1.5), 28, frill)
    ruffle = []
    for i in range(9):
        ruffle.append((140 + i * 3 - (0 if i % 2 else 26), 366 + i * 31))
    f.shape(sblob(ruffle, [22] * 9), frill)
    f.on(*[line(wave(x, 380, 620, 10, 2.5), 6, tint(PINK, 0.15)) for x in (200, 260, 320)],
         shine(195, 400, 28, 11, -20))
    # bottom: long wavy tentacles, side by side
    for x0 in (165, 212, 260, 308, 355):
        f.tube(wave(x0, 690, 872, 10, 1.25), 20, col)
    f.shape(sblob([(135, 656), (150, 728)], [30, 30]), frill)
    return f.svg()


def starfish():
    """A golden starfish standing up: a face on its top arm, two arms out, two legs."""
    col = GOLD
    spot = shade(GOLD, 0.16)
    f = Figure(col, col)
    f.shape(blob([(CX, 14), (410, 316), (110, 316)], [70, 40, 40]), col)
    f.on(shine(225, 110, 28, 12, -60),
         dots(spot, [(CX, 85, 10), (185, 290, 9), (335, 290, 9)]))
    f.over(head_face(205, dx=44, er=32, my=262, mw=54))
    f.shape(sblob([(150, 364), (20, 434), (140, 560), (150, 620)], [30, 40, 40, 20]), col)
    f.on(dots(spot, [(80, 432, 10), (150, 440, 9), (440, 432, 10), (370, 440, 9),
                     (260, 470, 12), (215, 540, 9), (305, 540, 9)]),
         shine(120, 405, 34, 12, -10))
    f.shape(sblob([(140, 656), (50, 880), (170, 870), (260, 770)], [30, 40, 40, 40]), col)
    f.on(dots(spot, [(135, 790, 10), (105, 850, 8), (385, 790, 10), (415, 850, 8),
                     (260, 700, 10)]))
    return f.svg()


ANIMALS = [('fish', fish), ('crab', crab), ('turtle', turtle), ('octopus', octopus),
           ('penguin', penguin), ('seahorse', seahorse), ('whale', whale), ('shark', shark),
           ('seal', seal), ('jellyfish', jellyfish), ('starfish', starfish)]


# --- The tiles, the badge, the backdrop --------------------------------------------------------

TILE_W = 560
GAP = 12   # between two tiles
BANDS = {'head': (0, J1), 'body': (J1, J2), 'legs': (J2, H)}


def tile(h):
    """A part's white tile: foam with a darker bottom rim, one band of the figure tall."""
    th = h - GAP
    hw = SW / 2
    p = [rect(hw, hw, TILE_W - SW, th - SW, 36, **OL(shade(FOAM, 0.14)))]
    p.append(rect(hw + 4, hw + 2, TILE_W - SW - 8, th - SW - 14, 32, fill=WHITE))
    p.append(rect(hw + 4, hw + 2, TILE_W - SW - 8, th - SW - 14, 32, fill=FOAM, opacity=0.5))
    return svg_doc(TILE_W, th, ''.join(p))


def badge():
    """The target button: a round sunny frame around a pale window, with a little star."""
    R = 140
    s = 2 * R + 20
    c = s / 2
    p = [circle(c, c + 6, R, fill=shade(SUNNY, 0.3)),
         circle(c, c, R, **OL(SUNNY)),
         circle(c, c, R - 22, **OL(WHITE, 6)),
         shine(c - 80, c - 98, 34, 12, -40, 0.7)]
    p.append(path(rpoly(star_pts(c + 100, c - 100, 32, 15), [5, 3] * 5), **OL(SUNNY, 5)))
    return svg_doc(s, s, ''.join(p))


def backdrop():
    """Sunlit water over a sandy floor, kelp at the edges and a few bubbles."""
    BW, BH = 840, 1400
    # The water, and shafts of light that fade out before the sea bed.
    defs = ('<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>'
            '<linearGradient id="shaft" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>'
            '</linearGradient>' % (tint(LAGOON, 0.35), SEA))
    p = [rect(0, 0, BW, BH, fill='url(#sea)')]
    for i, (x, w) in enumerate(((120, 80), (330, 60), (560, 90), (760, 70))):
        p.append(path('M%s L%s L%s L%s Z' % (pt((x - w / 2, 0)), pt((x + w / 2, 0)),
                                             pt((x + w * 1.1 - 60, BH * 0.8)),
                                             pt((x - w * 0.5 - 60, BH * 0.8))),
                      fill='url(#shaft)', opacity=0.1 if i % 2 else 0.14))
    sand = 'M0,1250 Q210,1205 420,1240 Q640,1275 840,1230 L840,1400 L0,1400 Z'
    p.append(path(sand, fill=SAND))
    p.append(path('M0,1300 Q220,1270 430,1300 Q640,1330 840,1290', fill='none',
                  stroke=shade(SAND, 0.08), stroke_width=8, opacity=0.6))
    for (x, sway, hgt, col) in ((55, 1, 420, KELP), (95, -1, 300, tint(KELP, 0.25)),
                                (790, -1, 460, KELP), (745, 1, 320, tint(KELP, 0.25))):
        pts = [(x + sway * 22 * math.sin(i * 1.1), 1270 - i * hgt / 6) for i in range(7)]
        p.append(path(curve(*pts), fill='none', stroke=col, stroke_width=30,
                      stroke_linecap='round', opacity=0.9))
    for (x, y, r) in ((70, 320, 16), (100, 250, 10), (780, 560, 18), (760, 480, 11),
                      (60, 880, 13), (790, 980, 15)):
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=4, opacity=0.6))
        p.append(circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill=WHITE, opacity=0.7))
    return svg_doc(BW, BH, ''.join(p), defs)


def build():
    files = {'animal_%s.svg' % name: (lambda make=make: svg_doc(W, H, make()))
             for name, make in ANIMALS}
    for name, (y0, y1) in BANDS.items():
        files['tile_%s.svg' % name] = lambda h=y1 - y0: tile(h)
    files['badge.svg'] = badge
    files['backdrop.svg'] = backdrop
    return files


if __name__ == '__main__':
    artgen.main(build, __doc__)
