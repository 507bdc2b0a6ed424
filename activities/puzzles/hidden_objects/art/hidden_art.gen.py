#!/usr/bin/env python3
"""The hidden-object pictures and everything around them.

    hidden_art.gen.py --list      print the file names it makes, one a line
    hidden_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit. Each of the fourteen pictures (pic_NN, 700 x 740)
hides six things, numbered 0 to 5 in the order of the tray. For thing K of picture NN it makes:
    thumb_NN_K   its thumbnail for the tray (140 x 140)
    hit_NN_K     its tap area: the picture at a tenth of its size (70 x 74) with only a disc of
                 at least 1.28 world units across where the thing is drawn; the screen traces
                 it, so a tap target can never drift away from its drawing
and nxt_NN, the small picture on the next button (85 x 90). Then the backdrop with the picture's
frame and the tray, the buttons, the tick and the ring that marks a found thing.
"""
import math

import artgen
import scenery as sc
from scenery import *  # noqa: F401,F403
from things import GOLD, WOOD, thing

W, H = 700, 740
HIDDEN = 6
SIZE = 115        # a thing in the picture and in its thumbnail
HIT_R = 64        # its tap disc
MARGIN = 66       # things keep this far from the picture's edge
FILES = {}


class Scene:
    """A picture: scenery at the back, the hidden things, then what partly covers them."""

    def __init__(self, top, bottom):
        self.back = [gradient(W, H, top, bottom)]
        self.front = []
        self.things = []

    def add(self, *frags):
        self.back.extend(frags)
        return self

    def over(self, *frags):
        self.front.extend(frags)
        return self

    def hide(self, kind, x, y, rot=0, cover=''):
        self.things.append((kind, x, y, rot))
        if cover:
            self.front.append(cover)
        return self

    def check(self, name):
        assert len(self.things) == HIDDEN, name
        kinds = [t[0] for t in self.things]
        assert len(set(kinds)) == HIDDEN, '%s: a thing twice' % name
        for i, (_, x, y, _) in enumerate(self.things):
            assert MARGIN <= x <= W - MARGIN and MARGIN <= y <= H - MARGIN, (name, i)
            for (_, x2, y2, _) in self.things[i + 1:]:
                assert math.dist((x, y), (x2, y2)) >= 2 * HIT_R + 6, (name, i)

    def body(self):
        drawn = [at(x, y, thing(kind, SIZE), rot=rot) for (kind, x, y, rot) in self.things]
        cid = sc.uid('frame')
        frame = rect(0, 0, W, H, 34)
        return ('<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, frame) +
                g(*(self.back + drawn + self.front), clip_path='url(#%s)' % cid))


# --- What partly covers a thing: placed from the thing's centre --------------------------------

def tuft(x, y, col, dx=-20, h=74):
    return grass(x + dx, y + 64, col, blades=6, h=h, spread=60, w=10, seed=x + y)


def frond(x, y, col, side=1, reach=230):
    return kelp(x + side * 50, y + reach * 0.55, reach, col, sway=12, w=14, seed=x * 3 + y)


def lump(x, y, col, dx=0, dy=52):
    return rock(x + dx, y + dy, 66, 34, col, seed=x + 7 * y, shine_op=0.25)


def sprig(x, y, col, dx=-46):
    return coral(x + dx, y + 70, 0.62, col, seed=x * 5 + y)


def fizz(x, y, dx=44):
    return bubbles(((x + dx, y - 20, 16), (x + dx + 12, y + 14, 10), (x + dx - 6, y + 40, 7)))


def rail(x, y, col, dy=30):
    """A plank lying across the lower part of a thing."""
    return rect(x - 80, y + dy, 160, 26, 8, fill=col) + rect(x - 70, y + dy + 6, 140, 5, 2,
                                                              fill=shade(col, 0.2))


def coins(x, y, dx=0):
    return ''.join(circle(x + dx + cx, y + 56 + cy, 13, fill=GOLD, stroke=shade(GOLD, 0.25),
                          stroke_width=3)
                   for (cx, cy) in ((-40, 6), (-18, 12), (6, 8), (28, 14), (-28, -6), (50, 8)))


# --- The fourteen pictures ---------------------------------------------------------------------

def reef():
    s = Scene(tint(LAGOON, 0.35), SEA)
    s.add(rays((120, 330, 540), H), rock(560, 470, 150, 90, tint(SEA, 0.25), 1, 0.15),
          ground(W, H, 560, SAND, rim=tint(SAND, 0.5)),
          coral(90, 640, 1.4, CORAL, 2), coral(620, 620, 1.2, PINK, 3),
          fan(330, 610, 1.5, LILAC), brain(500, 660, 72, tint(SUNNY, 0.25)),
          ripples(((180, 700, 70), (420, 720, 60)), shade(SAND, 0.15)),
          bubbles(((430, 90, 14), (455, 60, 9), (250, 200, 11))))
    s.hide('starfish', 170, 600, 15, tuft(170, 600, KELP, dx=30))
    s.hide('fish', 520, 150, 0, frond(520, 150, tint(KELP, 0.1), side=-1))
    s.hide('crab', 590, 520, 0, lump(590, 520, shade(SAND, 0.25), dx=-30, dy=56))
    s.hide('ball', 290, 280, 0, fizz(290, 280))
    s.hide('shell', 420, 560, -10, sprig(420, 560, CORAL, dx=50))
    s.hide('key', 130, 380, 10, frond(130, 380, tint(KELP, 0.15), side=-1))
    return s


def kelp_forest():
    deep = shade(KELP, 0.55)
    s = Scene(tint(KELP, 0.45), shade(SEA, 0.3))
    s.add(rays((200, 480), H, 0.08),
          *(kelp(x, H + 10, 700, tint(deep, 0.35), 30, 16, True, x) for x in (60, 250, 430, 640)),
          ground(W, H, 600, shade(SAND, 0.15), amp=22),
          rock(120, 620, 110, 60, shade(KELP, 0.45), 4), rock(520, 640, 140, 60, shade(KELP, 0.5), 5),
          *(kelp(x, H + 10, 560, KELP, 22, 14, True, x) for x in (150, 350, 560)),
          grass(300, H, KELP, 7, 110, 90, 10, 6))
    s.hide('turtle', 470, 190, -8, frond(470, 190, KELP, side=-1, reach=300))
    s.hide('seahorse', 230, 300, 0, frond(230, 300, KELP, side=1, reach=260))
    s.hide('boot', 130, 560, -12, tuft(130, 560, shade(KELP, 0.2)))
    s.hide('apple', 590, 420, 0, frond(590, 420, shade(KELP, 0.1), side=1))
    s.hide('snail', 400, 600, 0, lump(400, 600, shade(KELP, 0.55), dx=60, dy=50))
    s.hide('crown', 110, 150, 12, frond(110, 150, KELP, side=1, reach=300))
    return s


def shipwreck():
    s = Scene(tint(SEA, 0.25), DEEP)
    s.add(rays((160, 420), H, 0.07), ground(W, H, 590, tint(SAND, 0.0), amp=14, phase=1),
          wreck(360, 600, 1.15, WOOD),
          rock(80, 650, 120, 70, shade(SAND, 0.45), 7), grass(640, H - 20, shade(KELP, 0.1), 6, 120, 70, 10, 8),
          bubbles(((560, 120, 12), (585, 90, 8), (150, 240, 10))))
    s.hide('chest', 180, 620, 0, tuft(180, 620, KELP, dx=60))
    s.hide('anchor', 560, 560, 14, tuft(560, 560, shade(KELP, 0.1), dx=-40))
    s.hide('octopus', 420, 300, 0, fizz(420, 300, -50))
    s.hide('cup', 250, 420, -10, rail(250, 420, tint(WOOD, 0.1)))
    s.hide('bluefish', 150, 150, 0, frond(150, 150, tint(KELP, 0.2), side=1, reach=300))
    s.hide('bell', 600, 180, 8, frond(600, 180, tint(KELP, 0.2), side=1, reach=250))
    return s


def castle_scene():
    s = Scene(tint(LILAC, 0.55), SEA)
    s.add(rays((300, 520), H, 0.08), castle(350, 600, 1.0, tint(LILAC, 0.25)),
          ground(W, H, 590, SAND, amp=12, rim=tint(SAND, 0.5)),
          coral(70, 640, 1.1, PINK, 9), coral(640, 650, 1.0, CORAL, 10),
          grass(330, H, KELP, 6, 80, 140, 9, 11),
          bubbles(((80, 90, 10), (640, 300, 13), (610, 270, 8))))
    s.hide('crown', 350, 150, 0)
    s.hide('shell', 130, 620, 0, tuft(130, 620, KELP, dx=40))
    s.hide('seahorse', 580, 420, 0, frond(580, 420, KELP, side=1))
    s.hide('umbrella', 120, 300, -14, frond(120, 300, KELP, side=-1))
    s.hide('duck', 470, 630, 0, tuft(470, 630, KELP, dx=-40))
    s.hide('starfish', 300, 460, 10)
    return s


def shallows():
    s = Scene(tint(LAGOON, 0.6), tint(LAGOON, 0.1))
    s.add(surface(W, 70, WHITE, 0.35), glow(560, 20, 110, SUNNY, 0.45),
          ground(W, H, 420, SAND, amp=26, waves=1.5, rim=tint(SAND, 0.6)),
          ripples(((80, 520, 90), (330, 600, 100), (520, 520, 80), (200, 690, 90),
                   (480, 680, 90)), shade(SAND, 0.12)),
          sandcastle(560, 520, 0.9, shade(SAND, 0.12)),
          pebbles(((300, 470, 12), (420, 700, 10), (90, 640, 14)), tint(CORAL, 0.5)))
    s.hide('bucket', 380, 520, 0, lump(380, 520, shade(SAND, 0.1), dx=40, dy=58))
    s.hide('ball', 150, 200, 0, fizz(150, 200))
    s.hide('crab', 150, 470, 0, tuft(150, 470, tint(KELP, 0.2), dx=50, h=60))
    s.hide('boat', 460, 180, 0)
    s.hide('duck', 580, 660, 0, tuft(580, 660, tint(KELP, 0.2), dx=40, h=60))
    s.hide('apple', 250, 640, 0, lump(250, 640, shade(SAND, 0.3), dx=-40, dy=48))
    return s


def cave():
    dark = shade(LILAC, 0.6)
    s = Scene(shade(SEA, 0.35), shade(DEEP, 0.3))
    s.add(rect(0, 0, W, H, fill=dark),
          path('M120,%s C100,300 200,120 350,110 C500,100 610,280 590,%s Z' % (H, H),
               fill=shade(SEA, 0.3)),
          glow(350, 420, 260, tint(SEA, 0.3), 0.25),
          ground(W, H, 610, shade(SAND, 0.3), amp=10),
          rock(70, 420, 90, 200, shade(LILAC, 0.45), 12), rock(640, 380, 90, 220, shade(LILAC, 0.45), 13),
          pebbles(((220, 690, 12), (300, 700, 9), (520, 680, 13)), GOLD),
          bubbles(((340, 200, 10), (360, 170, 7))))
    s.hide('chest', 350, 600, 0, coins(350, 600))
    s.hide('key', 180, 520, -20, lump(180, 520, shade(LILAC, 0.4), dx=-40, dy=50))
    s.hide('crown', 530, 480, 10, lump(530, 480, shade(LILAC, 0.4), dx=50, dy=58))
    s.hide('bell', 240, 260, 0)
    s.hide('octopus', 480, 250, 0, fizz(480, 250, -50))
    s.hide('jellyfish', 130, 110, 0)
    return s


def rock_pool():
    grey = tint(DEEP, 0.5)
    s = Scene(tint(LAGOON, 0.45), tint(SEA, 0.1))
    s.add(rock(110, 140, 150, 110, grey, 14), rock(620, 200, 140, 130, shade(grey, 0.1), 15),
          rock(350, 690, 300, 120, shade(grey, 0.15), 16), rock(80, 560, 130, 120, grey, 17),
          anemone(620, 520, 1.2, PINK), anemone(280, 420, 0.9, CORAL),
          grass(520, 700, tint(PINK, 0.2), 6, 80, 60, 8, 18),
          bubbles(((400, 110, 10), (420, 80, 7))))
    s.hide('crab', 420, 560, 0, lump(420, 560, shade(grey, 0.1), dx=50, dy=50))
    s.hide('snail', 130, 310, 0)
    s.hide('starfish', 600, 360, -20, tuft(600, 360, tint(PINK, 0.3), dx=-50, h=60))
    s.hide('boot', 320, 200, 15, tuft(320, 200, tint(PINK, 0.2), dx=30))
    s.hide('shell', 190, 620, 0, lump(190, 620, grey, dx=-50, dy=40))
    s.hide('cup', 580, 640, 0, lump(580, 640, grey, dx=50, dy=48))
    return s


def night_reef():
    s = Scene(shade(SEA, 0.45), shade(DEEP, 0.6))
    s.add(glow(520, 60, 150, WHITE, 0.25), circle(520, 60, 34, fill=tint(SUNNY, 0.6)),
          *(circle(x, y, 3, fill=WHITE, opacity=0.5)
            for (x, y) in ((90, 200), (300, 90), (640, 300), (180, 420), (420, 360), (610, 500))),
          ground(W, H, 600, shade(SAND, 0.45), amp=14),
          coral(110, 650, 1.3, shade(LILAC, 0.2), 19), coral(600, 660, 1.2, shade(PINK, 0.25), 20),
          brain(360, 680, 90, shade(LAGOON, 0.35)))
    s.hide('jellyfish', 200, 150, 0)
    s.hide('whale', 480, 260, 0)
    s.hide('bluefish', 150, 400, 0, frond(150, 400, shade(KELP, 0.35), side=1))
    s.hide('bell', 360, 580, 0, sprig(360, 580, shade(LAGOON, 0.2), dx=-60))
    s.hide('key', 580, 560, 16, tuft(580, 560, shade(KELP, 0.3), dx=40))
    s.hide('seahorse', 340, 410, 0, frond(340, 410, shade(KELP, 0.35), side=-1))
    return s


def sunken_city():
    stone = tint(SAND, 0.35)
    s = Scene(tint(SEA, 0.4), shade(SEA, 0.25))
    s.add(rays((140, 420), H, 0.08), ground(W, H, 620, SAND, amp=8, rim=tint(SAND, 0.5)),
          column(110, 640, 380, stone), column(600, 640, 300, stone, broken=True),
          arch(360, 640, 260, 330, shade(stone, 0.1)),
          rect(250, 630, 220, 24, 6, fill=shade(stone, 0.2)),
          grass(110, 660, KELP, 5, 70, 60, 9, 21),
          bubbles(((480, 120, 11), (500, 90, 7))))
    s.hide('dolphin', 370, 150, 0, fizz(370, 150, 70))
    s.hide('crown', 360, 420, 0)
    s.hide('cup', 140, 560, 0, tuft(140, 560, KELP, dx=40, h=60))
    s.hide('anchor', 590, 560, -12)
    s.hide('turtle', 560, 330, 0, frond(560, 330, tint(KELP, 0.2), side=-1, reach=300))
    s.hide('umbrella', 160, 260, 12, frond(160, 260, tint(KELP, 0.2), side=-1, reach=300))
    return s


def under_the_boat():
    s = Scene(tint(SEA, 0.55), SEA)
    s.add(surface(W, 60, WHITE, 0.35), hull_above(430, 62, 1.0, shade(CORAL, 0.35)),
          rays((120, 300, 560), H, 0.1, 60),
          ground(W, H, 610, SAND, amp=18, phase=2, rim=tint(SAND, 0.5)),
          rock(600, 650, 110, 60, shade(SAND, 0.35), 22),
          grass(90, H, KELP, 7, 110, 70, 10, 23), grass(420, H, tint(KELP, 0.2), 5, 70, 60, 9, 24))
    s.hide('anchor', 150, 240, 0, frond(150, 240, KELP, side=1, reach=300))
    s.hide('boot', 580, 560, 10, lump(580, 560, shade(SAND, 0.35), dx=-40, dy=56))
    s.hide('duck', 300, 380, 0)
    s.hide('fish', 560, 330, 0, frond(560, 330, tint(KELP, 0.2), side=1))
    s.hide('bucket', 300, 610, 0, tuft(300, 610, KELP, dx=-40))
    s.hide('dolphin', 160, 500, 0, fizz(160, 500, 80))
    return s


def clam_garden():
    s = Scene(tint(LAGOON, 0.3), shade(LAGOON, 0.3))
    s.add(rays((240, 520), H, 0.08), ground(W, H, 560, tint(SAND, 0.1), amp=20, waves=1.2),
          clam(150, 640, 1.0, tint(LILAC, 0.3)), clam(560, 620, 0.9, tint(PINK, 0.25)),
          grass(360, H, KELP, 8, 120, 120, 10, 25), grass(640, 560, tint(KELP, 0.2), 5, 80, 60, 9, 26),
          bubbles(((150, 540, 10), (160, 510, 7), (560, 520, 9))))
    s.hide('shell', 350, 600, 0, tuft(350, 600, KELP, dx=-30))
    s.hide('octopus', 520, 200, 0, frond(520, 200, KELP, side=1, reach=300))
    s.hide('apple', 130, 400, 0, frond(130, 400, tint(KELP, 0.2), side=-1))
    s.hide('starfish', 600, 420, 20, tuft(600, 420, tint(KELP, 0.2), dx=-30))
    s.hide('ball', 330, 330, 0)
    s.hide('snail', 150, 140, 0)
    return s


def lighthouse_rocks():
    s = Scene(tint(SEA, 0.7), shade(SEA, 0.2))
    s.add(rect(0, 0, W, 250, fill=tint(LAGOON, 0.75)),
          circle(120, 80, 40, fill=tint(SUNNY, 0.2)),
          rock(520, 260, 170, 80, shade(SAND, 0.4), 27), lighthouse(540, 210, 0.7),
          path('M0,250 Q87,236 175,250 T350,250 T525,250 T700,250 L700,%s L0,%s Z' % (H, H),
               fill=tint(SEA, 0.2)),
          rock(520, 330, 190, 90, shade(SAND, 0.5), 28),
          ground(W, H, 630, SAND, amp=12, rim=tint(SAND, 0.5)),
          grass(620, H, KELP, 6, 90, 60, 9, 29))
    s.hide('boat', 200, 190, 0)
    s.hide('whale', 240, 420, 0)
    s.hide('umbrella', 580, 470, 10, lump(580, 470, shade(SAND, 0.5), dx=-40, dy=50))
    s.hide('crab', 420, 620, 0, tuft(420, 620, KELP, dx=60))
    s.hide('fish', 560, 640, 0, tuft(560, 640, KELP, dx=50, h=80))
    s.hide('bell', 120, 620, 0, lump(120, 620, shade(SAND, 0.35), dx=-30, dy=50))
    return s


def meadow():
    s = Scene(tint(LAGOON, 0.5), tint(SEA, 0.1))
    s.add(rays((180, 460), H, 0.1), ground(W, H, 520, tint(KELP, 0.55), amp=30, waves=1.0),
          ground(W, H, 640, tint(SAND, 0.2), amp=10, phase=1),
          *(grass(x, H, shade(KELP, 0.1 * (i % 3)), 6, 140, 70, 10, 30 + i)
            for i, x in enumerate((60, 200, 330, 470, 620))))
    s.hide('turtle', 380, 180, 6)
    s.hide('jellyfish', 120, 160, 0)
    s.hide('seahorse', 590, 330, 0, frond(590, 330, KELP, side=1, reach=260))
    s.hide('key', 140, 600, 20, tuft(140, 600, KELP, dx=30, h=90))
    s.hide('bucket', 400, 600, 0, tuft(400, 600, shade(KELP, 0.1), dx=-50, h=80))
    s.hide('boat', 310, 380, -6, frond(310, 380, KELP, side=-1))
    return s


def grotto():
    rose = tint(PINK, 0.35)
    s = Scene(tint(LILAC, 0.35), shade(LILAC, 0.3))
    s.add(path('M0,0 L700,0 L700,%s C620,400 640,160 350,140 C60,160 80,400 0,%s Z' % (H, H),
               fill=shade(LILAC, 0.2)),
          ground(W, H, 610, rose, amp=10),
          clam(350, 660, 1.4, tint(PINK, 0.1), pearl=False),
          rock(80, 660, 100, 60, shade(LILAC, 0.35), 35), rock(630, 650, 100, 70, shade(LILAC, 0.35), 36),
          bubbles(((200, 200, 12), (220, 170, 8), (500, 230, 10))))
    s.hide('crown', 350, 460, 0)
    s.hide('shell', 560, 560, -12, lump(560, 560, shade(LILAC, 0.35), dx=40, dy=52))
    s.hide('cup', 150, 380, 0, fizz(150, 380))
    s.hide('duck', 560, 330, 0, frond(560, 330, tint(KELP, 0.2), side=1))
    s.hide('dolphin', 350, 260, 0)
    s.hide('chest', 150, 580, 0, tuft(150, 580, KELP, dx=-50))
    return s


SCENES = [reef, kelp_forest, shipwreck, castle_scene, shallows, cave, rock_pool, night_reef,
          sunken_city, under_the_boat, clam_garden, lighthouse_rocks, meadow, grotto]


# --- Sprites of one picture --------------------------------------------------------------------

def card(kind):
    h = SW / 2
    return svg_doc(140, 140, rect(h, h, 140 - SW, 140 - SW, 24, **OL(FOAM)) +
                   at(70, 70, thing(kind, SIZE)))


def hit(x, y):
    return svg_doc(W / 10, H / 10, circle(x / 10, y / 10, HIT_R / 10, fill=INK))


def small(body):
    s = 85 / W
    h = 85 * H / W
    return svg_doc(85, h, at(0, 0, body, s=s) +
                   rect(1.5, 1.5, 82, h - 3, 6, fill='none', stroke=INK, stroke_width=3))


def pictures():
    for i, make in enumerate(SCENES):
        scene = make()
        scene.check(make.__name__)
        nn = '%02d' % i
        # the drawings are fitted by rendering them, so nothing is drawn until --out asks
        FILES['pic_%s.svg' % nn] = lambda scene=scene: svg_doc(W, H, scene.body())
        FILES['nxt_%s.svg' % nn] = lambda scene=scene: small(scene.body())
        for k, (kind, x, y, _) in enumerate(scene.things):
            FILES['thumb_%s_%d.svg' % (nn, k)] = lambda kind=kind: card(kind)
            FILES['hit_%s_%d.svg' % (nn, k)] = hit(x, y)


# --- The screen around the pictures ------------------------------------------------------------

BW, BH = 840, 1400


def to_svg(wx, wy):
    return BW / 2 + 100 * wx, BH / 2 - 100 * wy


def backdrop():
    p = [gradient(BW, BH, tint(SEA, 0.15), DEEP)]
    p.append(bubbles(((40, 160, 14), (800, 420, 12), (30, 900, 10), (810, 1000, 14))))
    # the frame of the picture (7.0 x 7.4 at (0, 0.95))
    cx, cy = to_svg(0, 0.95)
    p.append(rect(cx - W / 2 - 9, cy - H / 2 - 9, W + 18, H + 18, 40, **OL(SAND, 8)))
    # the tray at y = -3.86, four wells for the thumbnails
    tx, ty = to_svg(0, -3.86)
    p.append(rect(tx - 349, ty - 86, 698, 172, 40, **OL(tint(SAND, 0.35), 8)))
    for wx in (-2.55, -0.85, 0.85, 2.55):
        x, y = to_svg(wx, -3.86)
        p.append(rect(x - 76, y - 76, 152, 152, 28, fill=shade(SAND, 0.12)))
    # a sandy floor under the buttons, with a few shells
    p.append(ground(BW, BH, 1190, SAND, amp=14, rim=tint(SAND, 0.5)))
    p.append(at(400, 1280, critters_star(), rot=12))
    p.append(pebbles(((330, 1340, 12), (500, 1300, 10), (460, 1350, 14)), tint(CORAL, 0.45)))
    FILES['backdrop.svg'] = svg_doc(BW, BH, ''.join(p))


def critters_star():
    return path(rpoly(star_pts(0, 0, 30, 15), [6, 4] * 5), fill=tint(CORAL, 0.3))


def round_button(face, icon, size=150):
    r = size / 2 - 12
    c = size / 2
    return svg_doc(size, size,
                   circle(c, c + 7, r, fill='none', stroke=INK, stroke_width=14) +
                   circle(c, c - 7, r, fill='none', stroke=INK, stroke_width=14) +
                   circle(c, c + 7, r, fill=shade(face, 0.15)) + circle(c, c - 7, r, fill=face) +
                   shine(c - 28, c - 38, 20, 10, -30, 0.35) + at(c, c - 7, icon))


def magnifier():
    return (circle(-8, -8, 24, fill='none', stroke=WHITE, stroke_width=11) +
            path('M10,10 L30,30', fill='none', stroke=WHITE, stroke_width=15,
                 stroke_linecap='round'))


def next_frame():
    w, h = 200, 150
    hw = SW / 2
    p = [rect(hw, hw + 6, w - SW, h - SW - 6, 30, fill=shade(KELP, 0.2), stroke=INK,
              stroke_width=SW),
         rect(hw, hw, w - SW, h - SW - 6, 30, **OL(KELP)),
         rect(74 - 63, 72 - 66, 126, 132, 12, fill=shade(KELP, 0.35))]
    p.append(path(rpoly([(152, 44), (188, 72), (152, 100)], 8), fill=WHITE))
    FILES['next_frame.svg'] = svg_doc(w, h, ''.join(p))


def ui():
    FILES['btn_hint.svg'] = round_button(SUNNY, magnifier())
    next_frame()
    FILES['done_tick.svg'] = svg_doc(60, 60, circle(30, 30, 25, **OL(KELP, 6)) +
                                     path('M18,31 L27,40 L43,21', fill='none', stroke=WHITE,
                                          stroke_width=8, stroke_linecap='round',
                                          stroke_linejoin='round'))
    ring = (circle(75, 75, 64, fill='none', stroke=INK, stroke_width=18) +
            circle(75, 75, 64, fill='none', stroke=SUNNY, stroke_width=8) +
            circle(75, 75, 64, fill=SUNNY, opacity=0.18))
    for a in (-60, 30, 150):
        x, y = 75 + 64 * math.cos(math.radians(a)), 75 + 64 * math.sin(math.radians(a))
        ring += path(rpoly(star_pts(x, y, 14, 6, 4, -90), 2), **OL(WHITE, 4))
    FILES['found_mark.svg'] = svg_doc(150, 150, ring)


def build():
    pictures()
    backdrop()
    ui()
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
