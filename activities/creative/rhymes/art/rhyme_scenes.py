"""The still backdrops of the rhyme pictures: each a rounded panel of 660 x 840 picture units with
its place in it (the night sky, the clock's room, the river, the meadow, the town, the wall with
its garden, the farm, the kitchen, the bedroom, the valley, the playroom). No outline inside, one
gentle vertical gradient at most; the panel's own edge is outlined.
"""
import math

from svgkit import *  # noqa: F401,F403
from critters import uid
import rhyme_figures as fig

W, H = 660, 840
R = 44


def gradient(top, bottom, y0=0, y1=H, w=W):
    gid = uid('sky')
    return ('<defs><linearGradient id="%s" x1="0" y1="%s" x2="0" y2="%s" '
            'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="%s"/><stop offset="1" '
            'stop-color="%s"/></linearGradient></defs>' % (gid, n(y0), n(y1), top, bottom) +
            rect(-10, y0, w + 20, y1 - y0, fill='url(#%s)' % gid))


def hill(y, amp, col, waves=1.0, phase=0.0):
    pts = [(W * i / 24, y + amp * math.sin(phase + waves * 2 * math.pi * i / 24)) for i in range(25)]
    d = 'M-10,%s L%s' % (n(H + 10), pt(pts[0]))
    for i in range(1, len(pts)):
        mid = ((pts[i - 1][0] + pts[i][0]) / 2, (pts[i - 1][1] + pts[i][1]) / 2)
        d += ' Q%s %s' % (pt(pts[i - 1]), pt(mid))
    d += ' L%s L%s Z' % (pt(pts[-1]), pt((W + 10, H + 10)))
    return path(d, fill=col)


def panel(*body):
    """The body clipped to the rounded panel, with the panel's outline over it."""
    cid = uid('panel')
    return svg_doc(W, H, g(*body, clip_path='url(#%s)' % cid) +
                   rect(4, 4, W - 8, H - 8, R, fill='none', stroke=INK, stroke_width=8),
                   defs='<clipPath id="%s">%s</clipPath>' % (cid, rect(4, 4, W - 8, H - 8, R)))


def flower(x, y, col, s=1.0):
    petals = ''.join(circle(x + 11 * s * math.cos(a), y + 11 * s * math.sin(a), 8 * s, fill=col)
                     for a in (i * math.pi * 2 / 5 for i in range(5)))
    return (path('M%s L%s' % (pt((x, y + 8 * s)), pt((x, y + 34 * s))), stroke=shade(KELP, 0.3),
                 stroke_width=4 * s) + petals + circle(x, y, 6 * s, fill=SUNNY))


def tree(x, y, s=1.0):
    return (rect(x - 10 * s, y, 20 * s, 60 * s, 6, fill=shade(fig.WOOD, 0.3)) +
            circle(x, y - 16 * s, 44 * s, fill=shade(KELP, 0.15)) +
            circle(x - 26 * s, y + 4 * s, 30 * s, fill=shade(KELP, 0.15)) +
            circle(x + 28 * s, y + 2 * s, 32 * s, fill=shade(KELP, 0.15)))


def house(x, y, s=1.0, wall=FOAM, roof=CORAL, lit=False):
    window = SUNNY if lit else tint(LAGOON, 0.5)
    return (rect(x - 50 * s, y - 40 * s, 100 * s, 80 * s, 6, fill=wall) +
            path('M%s L%s L%s Z' % (pt((x - 62 * s, y - 36 * s)), pt((x, y - 90 * s)),
                                    pt((x + 62 * s, y - 36 * s))), fill=roof) +
            rect(x - 32 * s, y - 20 * s, 26 * s, 24 * s, 4, fill=window) +
            rect(x + 8 * s, y - 4 * s, 24 * s, 44 * s, 4, fill=shade(wall, 0.35)))


def night():
    stars = ''.join(circle(x, y, r, fill=WHITE, opacity=0.7) for x, y, r in (
        (80, 260, 3), (200, 120, 2.5), (300, 60, 3), (560, 210, 2.5), (430, 90, 2), (610, 470, 3),
        (60, 420, 2), (470, 520, 2.5), (150, 560, 2), (350, 200, 2)))
    moon = path('M150,58 A58,58 0 1 0 176,150 A50,50 0 1 1 150,58 Z', fill=tint(SUNNY, 0.55))
    return panel(gradient(shade(DEEP, 0.3), mix(DEEP, LILAC, 0.45)), stars, moon,
                 hill(690, 26, shade(KELP, 0.55), 0.8, 1.0), hill(740, 20, shade(KELP, 0.4), 1.2),
                 house(500, 690, 0.9, wall=tint(LILAC, 0.6), roof=shade(CORAL, 0.25), lit=True),
                 tree(150, 700, 0.8))


def clock_room():
    stripes = ''.join(rect(x, 0, 30, H, fill=tint(SUNNY, 0.72)) for x in range(20, W, 80))
    boards = ''.join(path('M%s,700 L%s,840' % (x, x), stroke=shade(fig.WOOD, 0.2),
                          stroke_width=4) for x in range(60, W, 110))
    return panel(rect(-10, -10, W + 20, H + 20, fill=tint(SUNNY, 0.82)), stripes,
                 rect(-10, 690, W + 20, 160, fill=mix(fig.WOOD, SAND, 0.4)), boards,
                 rect(-10, 682, W + 20, 14, fill=shade(fig.WOOD, 0.15)),
                 rect(440, 150, 140, 110, 10, fill=fig.WOOD),
                 rect(452, 162, 116, 86, 6, fill=tint(LAGOON, 0.4)),
                 ellipse(330, 790, 250, 36, fill=tint(CORAL, 0.45)))


def river():
    ripples = ''.join(path('M%s,%s q30,-10 60,0' % (x, y), fill='none', stroke=WHITE,
                           stroke_width=5, opacity=0.5, stroke_linecap='round')
                      for x, y in ((60, 560), (420, 600), (240, 700), (520, 760), (90, 800)))
    return panel(gradient(tint(SEA, 0.55), tint(LAGOON, 0.75), 0, 460),
                 fig.cloud(160, 70).join(('<g transform="translate(150 150)">', '</g>')),
                 hill(400, 18, tint(KELP, 0.2), 1.3), tree(90, 380, 0.7), tree(560, 370, 0.8),
                 rect(-10, 470, W + 20, 400, fill=LAGOON), hill(470, 6, LAGOON, 3),
                 rect(-10, 620, W + 20, 240, fill=shade(LAGOON, 0.12)), ripples)


def meadow():
    flowers = ''.join(flower(x, y, c, 0.9) for x, y, c in (
        (60, 640, PINK), (140, 760, SUNNY), (590, 610, LILAC), (520, 780, PINK), (330, 800, CORAL),
        (610, 730, SUNNY), (40, 790, LILAC)))
    return panel(gradient(tint(SEA, 0.5), tint(LAGOON, 0.8), 0, 520),
                 at(560, 110, fig.sun(46, smiling=False)),
                 hill(450, 30, tint(KELP, 0.35), 0.9, 0.5), house(130, 450, 0.7, roof=CORAL),
                 hill(540, 20, KELP, 1.1, 2.0), flowers)


def town():
    skyline = ''.join(rect(x, y, w, 520 - y, 6, fill=tint(SEA, 0.62)) for x, y, w in (
        (20, 330, 70), (100, 290, 60), (170, 360, 80), (470, 300, 60), (540, 340, 90),
        (600, 280, 50)))
    dome = circle(330, 330, 60, fill=tint(SEA, 0.62)) + rect(270, 330, 120, 200, fill=tint(SEA, 0.62))
    ripples = ''.join(path('M%s,%s q30,-10 60,0' % (x, y), fill='none', stroke=WHITE,
                           stroke_width=5, opacity=0.5, stroke_linecap='round')
                      for x, y in ((70, 640), (470, 700), (250, 790), (560, 800)))
    return panel(gradient(tint(SEA, 0.55), tint(SUNNY, 0.75), 0, 540),
                 fig.cloud(150, 64).join(('<g transform="translate(500 120)">', '</g>')),
                 fig.cloud(120, 50).join(('<g transform="translate(130 180)">', '</g>')),
                 skyline, dome, rect(-10, 520, W + 20, 40, fill=tint(KELP, 0.3)),
                 rect(-10, 555, W + 20, 300, fill=LAGOON), ripples)


def wall_garden():
    bricks = []
    for row, y in enumerate(range(0, 640, 44)):
        for x in range(-60 if row % 2 else -20, W, 100):
            bricks.append(rect(x, y + 4, 92, 36, 8, fill=tint(CORAL, 0.62)))
    window = (rect(420, 300, 170, 190, 14, fill=FOAM) + rect(436, 316, 138, 158, 8,
                                                             fill=tint(SEA, 0.45)) +
              rect(500, 316, 10, 158, fill=FOAM) + rect(436, 390, 138, 10, fill=FOAM))
    flowers = ''.join(flower(x, y, c) for x, y, c in ((80, 720, SUNNY), (500, 730, PINK),
                                                      (600, 700, LILAC), (400, 770, CORAL)))
    return panel(rect(-10, -10, W + 20, H + 20, fill=tint(CORAL, 0.74)), ''.join(bricks), window,
                 hill(660, 14, KELP, 1.4), flowers)


def farm():
    barn = (rect(40, 300, 230, 200, 8, fill=CORAL) +
            path('M30,310 L155,210 L280,310 Z', fill=shade(CORAL, 0.25)) +
            rect(110, 390, 90, 110, 6, fill=shade(CORAL, 0.35)) +
            path('M110,390 L200,500 M200,390 L110,500', stroke=WHITE, stroke_width=8) +
            rect(125, 310, 60, 50, 6, fill=FOAM))
    fence = ''.join(rect(x, 500, 16, 90, 5, fill=fig.WOOD) for x in range(300, W, 70)) + \
        rect(290, 520, 380, 14, 5, fill=fig.WOOD) + rect(290, 556, 380, 14, 5, fill=fig.WOOD)
    return panel(gradient(tint(SEA, 0.5), tint(LAGOON, 0.8), 0, 520),
                 at(560, 110, fig.sun(46, smiling=False)), hill(470, 14, tint(KELP, 0.35), 0.8),
                 barn, hill(560, 10, KELP, 1.0, 1.5), fence,
                 ellipse(560, 760, 60, 26, fill=tint(SUNNY, 0.3)))


def kitchen():
    tiles = ''.join(rect(x, y, 76, 76, 8, fill=tint(LAGOON, 0.6 if (x // 80 + y // 80) % 2 else 0.72))
                    for x in range(0, W, 80) for y in range(0, 560, 80))
    window = (rect(180, 90, 300, 230, 18, fill=FOAM) + rect(196, 106, 268, 198, 10,
                                                            fill=tint(SEA, 0.45)) +
              rect(325, 106, 10, 198, fill=FOAM) + path('M180,90 Q230,200 200,330 L160,330 '
                                                        'L160,80 Z', fill=PINK) +
              path('M480,90 Q430,200 460,330 L500,330 L500,80 Z', fill=PINK))
    return panel(rect(-10, -10, W + 20, H + 20, fill=tint(LAGOON, 0.7)), tiles, window,
                 rect(-10, 540, W + 20, 40, fill=shade(fig.WOOD, 0.1)),
                 rect(-10, 575, W + 20, 280, fill=fig.WOOD),
                 ''.join(path('M-10,%s L670,%s' % (y, y), stroke=shade(fig.WOOD, 0.15),
                              stroke_width=4) for y in (650, 730, 800)))


def bedroom():
    wall = mix(DEEP, LILAC, 0.4)
    window = (rect(70, 120, 220, 230, 110, fill=tint(wall, 0.35)) +
              rect(84, 134, 192, 202, 96, fill=shade(DEEP, 0.3)) +
              circle(220, 200, 30, fill=tint(SUNNY, 0.55)) + circle(232, 190, 26, fill=shade(DEEP, 0.3)) +
              ''.join(circle(x, y, 4, fill=WHITE, opacity=0.8) for x, y in ((130, 200), (160, 280),
                                                                              (230, 290))))
    bracket = path('M470,110 L540,110 L540,124', fill='none', stroke=shade(fig.WOOD, 0.2),
                   stroke_width=16, stroke_linecap='round')
    return panel(rect(-10, -10, W + 20, H + 20, fill=wall),
                 ''.join(circle(x, y, 5, fill=tint(wall, 0.25)) for x in range(40, W, 90)
                         for y in range(60, 600, 110)), window, bracket,
                 rect(-10, 600, W + 20, 260, fill=shade(wall, 0.3)),
                 ellipse(300, 780, 260, 40, fill=tint(PINK, 0.3)))


def valley():
    path_d = 'M330,840 Q250,700 330,600 Q400,520 340,460'
    fields = ''.join(path('M%s,%s q40,-14 80,0' % (x, y), fill='none', stroke=shade(KELP, 0.2),
                          stroke_width=5, stroke_linecap='round')
                     for x, y in ((60, 620), (480, 640), (120, 760), (520, 770)))
    return panel(gradient(tint(SEA, 0.45), tint(SUNNY, 0.75), 0, 480),
                 fig.cloud(140, 60).join(('<g transform="translate(140 110)">', '</g>')),
                 path('M-10,520 Q120,300 330,460 Q520,300 670,500 L670,850 L-10,850 Z',
                      fill=tint(KELP, 0.3)),
                 house(150, 450, 0.6, roof=shade(CORAL, 0.1)),
                 hill(560, 40, KELP, 0.5, 3.4), fields,
                 path(path_d, fill='none', stroke=tint(SAND, 0.2), stroke_width=40,
                      stroke_linecap='round'))


def playroom():
    flags = []
    for i in range(9):
        x = 30 + i * 75
        flags.append(path('M%s,60 L%s,60 L%s,118 Z' % (x, x + 60, x + 30),
                          fill=fig.BLOCK_COLOURS[i % len(fig.BLOCK_COLOURS)]))
    string = path('M0,58 Q330,80 660,58', fill='none', stroke=shade(fig.WOOD, 0.2), stroke_width=5)
    return panel(rect(-10, -10, W + 20, H + 20, fill=tint(SUNNY, 0.8)),
                 ''.join(rect(x, 0, 44, H, fill=tint(SUNNY, 0.7)) for x in range(40, W, 110)),
                 string, ''.join(flags), rect(-10, 660, W + 20, 200, fill=tint(fig.WOOD, 0.35)),
                 ellipse(330, 760, 270, 50, fill=tint(LAGOON, 0.4)))


SCENES = {"tw": night, "hd": clock_room, "rb": river, "ma": meadow, "lb": town, "sb": wall_garden,
          "om": farm, "hb": kitchen, "as": bedroom, "fd": valley, "abc": playroom}
