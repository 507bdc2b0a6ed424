"""The moving things of the rhyme pictures: the star, the clock and its hands, the mouse, the
children, the animals, the boats and the bus, the buns, the bell, the windmill and the letter
blocks. Each function draws around its own origin (0, 0) in picture units and returns an SVG
fragment; what turns is drawn around the point it turns about.
"""
from svgkit import *  # noqa: F401,F403
from critters import uid

SKIN = mix(tint(SAND, 0.45), PINK, 0.22)
HAIR = mix(CORAL, INK, 0.5)
WOOD = mix(SAND, CORAL, 0.35)
DARK_WOOD = shade(WOOD, 0.3)
WOOL = FOAM
GREY = mix(FOAM, INK, 0.35)


def face(r, er=None, smile_w=None, cheeks=True, asleep=False):
    """Eyes, cheeks and a smile on a round face of radius r centred on the origin."""
    er = er or r * 0.2
    out = []
    for sx in (-1, 1):
        if asleep:
            out.append(path('M%s Q%s %s' % (pt((sx * r * 0.36 - er * 0.8, -r * 0.08)),
                                            pt((sx * r * 0.36, r * 0.1)),
                                            pt((sx * r * 0.36 + er * 0.8, -r * 0.08))),
                            fill='none', stroke=INK, stroke_width=5, stroke_linecap='round'))
        else:
            out.append(eye(sx * r * 0.36, -r * 0.12, er))
        if cheeks:
            out.append(cheek(sx * r * 0.58, r * 0.24, r * 0.14))
    out.append(smile(0, r * 0.3, smile_w or r * 0.42, r * 0.09, 5))
    return ''.join(out)


# --- The sky ---------------------------------------------------------------------------------

def star(R):
    """The little star itself: five soft points, a face, a glint."""
    pts = star_pts(0, 0, R, R * 0.52)
    return (path(rpoly(pts, R * 0.12), **OL(SUNNY, 8)) + shine(-R * 0.3, -R * 0.38, R * 0.18,
                                                                 R * 0.09) +
            face(R * 0.5, er=R * 0.13))


def sparkle(r):
    """A four-pointed twinkle."""
    d = 'M0,%s Q0,0 %s,0 Q0,0 0,%s Q0,0 %s,0 Q0,0 0,%s Z' % (n(-r), n(r), n(r), n(-r), n(-r))
    return path(d, fill=tint(SUNNY, 0.35), stroke=INK, stroke_width=4, stroke_linejoin='round')


def sun(R, rays=12, smiling=True):
    out = []
    for i in range(rays):
        a = 360 * i / rays
        p1, p2, p3 = polar((0, 0), R * 0.98, a - 9), polar((0, 0), R * 1.0, a + 9), \
            polar((0, 0), R * 1.38, a)
        out.append(path(rpoly([p1, p3, p2], 6), **OL(SUNNY, 6)))
    out.append(circle(0, 0, R, **OL(SUNNY, 7)))
    out.append(shine(-R * 0.35, -R * 0.4, R * 0.3, R * 0.16))
    if smiling:
        out.append(face(R * 0.8, er=R * 0.16))
    return ''.join(out)


def cloud(w, h, col=WHITE, sw=6):
    m = Merge(sw)
    for cx, cy, r in ((-0.3 * w, 0.12 * h, 0.32 * h), (0, -0.1 * h, 0.46 * h),
                      (0.28 * w, 0.08 * h, 0.36 * h)):
        m.add(lambda r=r, cx=cx, cy=cy, **kw: circle(cx, cy, r, **kw), col)
    m.add(lambda **kw: rect(-0.42 * w, 0, 0.84 * w, 0.38 * h, 0.19 * h, **kw), col)
    return m.svg()


def raindrop(s=1.0):
    d = 'M0,%s Q%s,%s 0,%s Q%s,%s 0,%s Z' % (n(-22 * s), n(15 * s), n(6 * s), n(14 * s),
                                             n(-15 * s), n(6 * s), n(-22 * s))
    return path(d, **OL(tint(SEA, 0.35), 4))


# --- Hickory, dickory, dock ---------------------------------------------------------------------

def clock_face(R):
    out = [circle(0, 0, R, **OL(FOAM, 8))]
    for i in range(12):
        a = -90 + 30 * i
        big = i % 3 == 0
        p1, p2 = polar((0, 0), R * (0.72 if big else 0.8), a), polar((0, 0), R * 0.9, a)
        out.append(path('M%s L%s' % (pt(p1), pt(p2)), stroke=INK, stroke_width=9 if big else 5,
                        stroke_linecap='round'))
    for i, label in ((0, '12'), (3, '3'), (6, '6'), (9, '9')):
        x, y = polar((0, 0), R * 0.52, -90 + 30 * i)
        out.append('<text x="%s" y="%s" font-family="Comfortaa" font-weight="bold" '
                   'font-size="%s" fill="%s" text-anchor="middle">%s</text>' %
                   (n(x), n(y + R * 0.12), n(R * 0.32), INK, label))
    return ''.join(out)


def clock(w=320, h=700, face_y=-200, R=112):
    """A tall clock around its centre: the hood with the face (its centre `face_y` from the
    middle), the case with a window for the pendulum, the foot."""
    hw = w / 2
    top = -h / 2 + 10
    hood = rpoly([(-hw + 10, top + 30), (0, top), (hw - 10, top + 30), (hw - 10, face_y + R + 34),
                  (-hw + 10, face_y + R + 34)], [24, 40, 24, 24, 24])
    out = [path(hood, **OL(WOOD, 8)), rect(-hw + 34, face_y + R + 20, w - 68,
                                           h / 2 - 60 - (face_y + R + 20), 18, **OL(WOOD, 8)),
           rect(-hw, h / 2 - 70, w, 62, 20, **OL(DARK_WOOD, 8))]
    # The window the pendulum swings behind.
    out.append(rect(-92, face_y + R + 60, 184, 290, 70, **OL(shade(WOOD, 0.55), 7)))
    out.append(shine(-hw + 70, face_y - R + 6, 26, 12))
    out.append(at(0, face_y, clock_face(R)))
    return ''.join(out)


def hand(length, width, col, tail=0):
    """A clock hand pointing up from the origin, the point it turns about."""
    d = rpoly([(-width / 2, tail), (-width / 2, -length + width), (0, -length),
               (width / 2, -length + width), (width / 2, tail)], width * 0.4)
    return path(d, fill=col, stroke=INK, stroke_width=3, stroke_linejoin='round')


def pin():
    return circle(0, 0, 13, **OL(SUNNY, 5))


def pendulum(length=230, bob=42):
    """A rod hanging from its pin at the origin, with its brass bob."""
    return (tube('M0,0 L0,%s' % n(length), 10, SUNNY, 5) + circle(0, length, bob, **OL(SUNNY, 7))
            + shine(-bob * 0.35, length - bob * 0.35, bob * 0.3, bob * 0.16) +
            circle(0, 0, 10, **OL(shade(SUNNY, 0.3), 4)))


def mouse(s=1.0):
    """A little grey mouse running to the right."""
    out = [path('M%s Q%s %s Q%s %s' % (pt((-52 * s, 10 * s)), pt((-80 * s, 20 * s)),
                                       pt((-74 * s, -8 * s)), pt((-66 * s, -30 * s)),
                                       pt((-84 * s, -34 * s))),
                fill='none', stroke=INK, stroke_width=5 * s, stroke_linecap='round')]
    m = Merge(6)
    m.add(lambda **kw: ellipse(-6 * s, 6 * s, 50 * s, 30 * s, **kw), GREY)
    m.add(lambda **kw: ellipse(38 * s, -2 * s, 30 * s, 22 * s, -10, **kw), GREY)
    m.add(lambda **kw: circle(22 * s, -26 * s, 17 * s, **kw), GREY)
    out.append(m.svg())
    out.append(circle(22 * s, -26 * s, 9 * s, fill=PINK))
    out.append(circle(66 * s, 2 * s, 7 * s, **OL(PINK, 4)))
    out.append(eye(44 * s, -8 * s, 9 * s))
    out.append(cheek(50 * s, 10 * s, 6 * s))
    for x in (-30, 14):
        out.append(ellipse(x * s, 36 * s, 12 * s, 6 * s, **OL(PINK, 4)))
    return ''.join(out)


# --- Children --------------------------------------------------------------------------------

def head(r, hair, asleep=False):
    """A child's round head with hair drawn behind (`hair` an SVG fragment) and a friendly face."""
    return hair + circle(0, 0, r, **OL(SKIN, 7)) + face(r, asleep=asleep)


def short_hair(r, col=HAIR):
    top = path('M%s A%s %s 0 0 1 %s Q%s %s Q%s %s Z' % (
        pt((-r * 1.05, r * 0.05)), n(r * 1.05), n(r * 1.05), pt((r * 1.05, r * 0.05)),
        pt((r * 0.7, -r * 0.5)), pt((0, -r * 0.55)), pt((-r * 0.7, -r * 0.5)),
        pt((-r * 1.05, r * 0.05))), **OL(col, 7))
    return top


def fringe(r, col=HAIR):
    """The hair that falls over the forehead, drawn over the head."""
    d = 'M%s Q%s %s Q%s %s Q%s %s Z' % (pt((-r * 0.95, -r * 0.2)), pt((-r * 0.9, -r * 1.05)),
                                        pt((0, -r * 1.02)), pt((r * 0.9, -r * 1.05)),
                                        pt((r * 0.95, -r * 0.2)), pt((0, -r * 0.62)),
                                        pt((-r * 0.95, -r * 0.2)))
    return path(d, **OL(col, 6))


def rower():
    """A child in a striped top pulling two oars, seen from the side of the boat."""
    out = [rect(-42, -10, 84, 96, 34, **OL(CORAL, 7))]
    out.append(rect(-42, 24, 84, 16, 0, fill=WHITE, opacity=0.7))
    out.append(rect(-42, 56, 84, 16, 0, fill=WHITE, opacity=0.7))
    out.append(rect(-42, -10, 84, 96, 34, fill='none', stroke=INK, stroke_width=7))
    out.append(at(0, -58, head(46, short_hair(46)) + fringe(46)))
    return ''.join(out)


def boat(with_rower=True):
    """A rowing boat around its centre, the rower sitting in it and the oars dipping in."""
    out = []
    for sx in (-1, 1):
        out.append(tube('M%s L%s' % (pt((sx * 40, 0)), pt((sx * 175, 95))), 10, WOOD, 5))
        out.append(ellipse(sx * 178, 100, 28, 12, sx * 30, **OL(WOOD, 5)))
    if with_rower:
        out.append(at(0, -40, rower()))
    hull = 'M-200,20 L200,20 Q190,120 120,130 L-120,130 Q-190,120 -200,20 Z'
    out.append(path(hull, **OL(CORAL, 8)))
    out.append(path('M-192,52 L192,52', stroke=WHITE, stroke_width=12, opacity=0.85))
    out.append(shine(-110, 78, 50, 10, 0, 0.3))
    for sx in (-1, 1):
        out.append(circle(sx * 40, 8, 10, **OL(DARK_WOOD, 5)))
    return ''.join(out)


def girl():
    """Mary: pigtails with ribbons, a lilac dress, arms out, shoes."""
    r = 58
    hair = ''.join(circle(sx * 62, -150, 26, **OL(HAIR, 6)) +
                   circle(sx * 82, -180, 12, **OL(PINK, 5)) for sx in (-1, 1))
    out = [hair]
    out.append(tube('M-30,130 L-32,200', 22, SKIN, 6) + tube('M30,130 L32,200', 22, SKIN, 6))
    out.append(ellipse(-38, 208, 26, 14, **OL(CORAL, 6)) + ellipse(38, 208, 26, 14, **OL(CORAL, 6)))
    out.append(tube('M-40,-40 L-108,30', 22, SKIN, 6) + tube('M40,-40 L108,30', 22, SKIN, 6))
    dress = 'M-44,-70 L44,-70 Q60,40 110,140 L-110,140 Q-60,40 -44,-70 Z'
    out.append(path(dress, **OL(LILAC, 8)))
    out.append(path('M-100,118 L100,118', stroke=WHITE, stroke_width=10, opacity=0.8))
    out.append(shine(-30, -20, 18, 40, 10, 0.3))
    out.append(at(0, -128, circle(0, 0, r, **OL(SKIN, 7)) + face(r) + fringe(r)))
    return ''.join(out)


def lamb():
    """A fluffy white lamb facing right."""
    out = []
    for x in (-70, -30, 40, 78):
        out.append(tube('M%s,40 L%s,105' % (x, x), 20, INK, 0))
    m = Merge(7)
    for cx, cy, r in ((-90, -10, 42), (-50, -42, 44), (0, -50, 46), (48, -40, 42), (-60, 30, 42),
                      (-10, 34, 44), (40, 30, 40), (70, 0, 40), (-20, -4, 50)):
        m.add(lambda cx=cx, cy=cy, r=r, **kw: circle(cx, cy, r, **kw), WOOL)
    out.append(m.svg())
    out.append(shine(-40, -54, 30, 12))
    head_parts = [ellipse(-36, -20, 22, 12, -30, **OL(mix(GREY, PINK, 0.3), 6)),
                  ellipse(0, 0, 46, 40, **OL(mix(GREY, FOAM, 0.35), 7)),
                  circle(-10, -36, 22, **OL(WOOL, 6)), circle(14, -38, 18, **OL(WOOL, 6)),
                  eye(14, -4, 11), cheek(24, 18, 8), smile(30, 20, 18, 4, 4)]
    out.append(at(102, -30, ''.join(head_parts)))
    return ''.join(out)


def sleeper():
    """Brother John asleep in his bed: the headboard, the pillow, his head, the quilt."""
    out = [rect(-250, -150, 80, 250, 30, **OL(WOOD, 8)), rect(170, -70, 70, 170, 28, **OL(WOOD, 8))]
    out.append(ellipse(-120, -40, 80, 42, **OL(WHITE, 7)))
    out.append(at(-110, -62, head(52, short_hair(52), asleep=True) + fringe(52)))
    quilt = 'M-190,-10 Q0,-70 210,-20 L210,110 L-190,110 Z'
    out.append(path(quilt, **OL(LAGOON, 8)))
    for x in (-110, -20, 70, 160):
        out.append(circle(x, 40, 14, fill=tint(LAGOON, 0.5)))
    out.append(rect(-200, 100, 420, 40, 16, **OL(DARK_WOOD, 7)))
    out.append(shine(-40, -20, 60, 12, -8, 0.3))
    return ''.join(out)


def letter_z(s=1.0):
    return ('<text x="0" y="%s" font-family="Comfortaa" font-weight="bold" font-size="%s" '
            'fill="%s" stroke="%s" stroke-width="6" paint-order="stroke" '
            'text-anchor="middle">Z</text>' % (n(30 * s), n(84 * s), tint(SUNNY, 0.4), INK))


def bell(s=1.0):
    """A brass bell hanging from the origin, its clapper showing under the rim."""
    d = ('M%s Q%s %s Q%s %s L%s Q%s %s L%s Q%s %s Q%s %s Z' % (
        pt((-20 * s, 40 * s)), pt((-70 * s, 50 * s)), pt((-74 * s, 140 * s)),
        pt((-78 * s, 180 * s)), pt((-100 * s, 200 * s)), pt((100 * s, 200 * s)),
        pt((78 * s, 180 * s)), pt((74 * s, 140 * s)), pt((70 * s, 50 * s)), pt((20 * s, 40 * s)),
        pt((0, 30 * s)), pt((-20 * s, 40 * s)), pt((-20 * s, 40 * s))))
    return (tube('M0,0 L0,%s' % n(36 * s), 10 * s, DARK_WOOD, 5) +
            circle(0, 214 * s, 20 * s, **OL(shade(SUNNY, 0.35), 6)) + path(d, **OL(SUNNY, 8)) +
            shine(-34 * s, 100 * s, 14 * s, 40 * s, 12) +
            path('M%s L%s' % (pt((-96 * s, 190 * s)), pt((96 * s, 190 * s))),
                 stroke=shade(SUNNY, 0.3), stroke_width=6))


# --- Farm --------------------------------------------------------------------------------------

def cow():
    """A black-and-white cow facing right, pink nose, little horns, a bell on her neck."""
    out = []
    for x in (-120, -70, 70, 120):
        out.append(tube('M%s,40 L%s,128' % (x, x), 26, WHITE, 6))
        out.append(rect(x - 16, 118, 32, 22, 8, **OL(INK, 4)))
    out.append(path('M-160,-20 Q-200,20 -190,70', fill='none', stroke=INK, stroke_width=7,
                    stroke_linecap='round') + circle(-190, 76, 12, **OL(INK, 4)))
    body_id = uid('cowbody')
    body = rect(-165, -70, 300, 150, 70)
    spots = (ellipse(-90, -20, 42, 34, fill=INK) + ellipse(20, 30, 36, 28, fill=INK) +
             ellipse(80, -40, 28, 22, fill=INK))
    out.append('<defs><clipPath id="%s">%s</clipPath></defs>' % (body_id, body))
    out.append(rect(-165, -70, 300, 150, 70, fill=WHITE))
    out.append(g(spots, clip_path='url(#%s)' % body_id))
    out.append(ellipse(-10, 72, 40, 18, **OL(PINK, 6)))
    out.append(rect(-165, -70, 300, 150, 70, fill='none', stroke=INK, stroke_width=8))
    face_parts = [path('M-34,-52 Q-50,-90 -30,-96', fill='none', stroke=INK, stroke_width=16,
                       stroke_linecap='round'),
                  path('M-34,-52 Q-50,-90 -30,-96', fill='none', stroke=FOAM, stroke_width=8,
                       stroke_linecap='round'),
                  path('M34,-52 Q50,-90 30,-96', fill='none', stroke=INK, stroke_width=16,
                       stroke_linecap='round'),
                  path('M34,-52 Q50,-90 30,-96', fill='none', stroke=FOAM, stroke_width=8,
                       stroke_linecap='round'),
                  ellipse(-62, -34, 30, 14, -25, **OL(WHITE, 6)),
                  ellipse(62, -34, 30, 14, 25, **OL(WHITE, 6)),
                  ellipse(0, 0, 58, 66, **OL(WHITE, 8)),
                  ellipse(-18, -30, 22, 18, fill=INK),
                  ellipse(0, 40, 50, 32, **OL(PINK, 7)),
                  ellipse(-16, 40, 7, 10, fill=shade(PINK, 0.45)),
                  ellipse(16, 40, 7, 10, fill=shade(PINK, 0.45)),
                  eye(-22, -12, 13), eye(22, -12, 13),
                  smile(0, 56, 26, 5, 4)]
    out.append(at(150, -70, ''.join(face_parts)))
    out.append(at(112, 8, circle(0, 0, 16, **OL(SUNNY, 6)) + circle(0, 6, 4, fill=INK)))
    return ''.join(out)


def chick():
    out = [tube('M-10,30 L-12,48', 6, CORAL, 3), tube('M10,30 L12,48', 6, CORAL, 3)]
    out.append(circle(0, 0, 40, **OL(SUNNY, 6)))
    out.append(path('M-40,-6 Q-58,-30 -30,-30', **OL(SUNNY, 5)))
    out.append(path('M26,-8 L48,0 L26,8 Z', **OL(CORAL, 4)))
    out.append(eye(10, -12, 9))
    out.append(cheek(14, 10, 6))
    out.append(path('M-8,-40 Q-4,-54 4,-42', fill='none', stroke=INK, stroke_width=4,
                    stroke_linecap='round'))
    return ''.join(out)


def farmer():
    """A farmer in a straw hat and blue dungarees, waving."""
    r = 56
    out = []
    out.append(tube('M-28,120 L-30,205', 28, SEA, 6) + tube('M28,120 L30,205', 28, SEA, 6))
    out.append(ellipse(-36, 210, 30, 14, **OL(DARK_WOOD, 6)) +
               ellipse(36, 210, 30, 14, **OL(DARK_WOOD, 6)))
    out.append(tube('M-44,-40 L-96,40', 26, CORAL, 6))
    out.append(tube('M44,-40 L110,-110', 26, CORAL, 6) + circle(116, -118, 18, **OL(SKIN, 6)))
    out.append(rect(-58, -64, 116, 190, 44, **OL(CORAL, 8)))
    for x in (-40, 0, 40):
        out.append(path('M%s,-60 L%s,120' % (x, x), stroke=shade(CORAL, 0.2), stroke_width=5))
    out.append(rect(-50, 0, 100, 126, 30, **OL(SEA, 7)))
    out.append(rect(-30, 20, 60, 40, 10, **OL(tint(SEA, 0.25), 5)))
    out.append(tube('M-40,0 L-44,-60', 10, SEA, 4) + tube('M40,0 L44,-60', 10, SEA, 4))
    out.append(circle(-96, 44, 18, **OL(SKIN, 6)))
    hat = (ellipse(0, -46, 100, 22, **OL(SUNNY, 7)) +
           path('M-56,-50 Q-54,-112 0,-114 Q54,-112 56,-50 Z', **OL(SUNNY, 7)) +
           path('M-54,-62 Q0,-52 54,-62', fill='none', stroke=CORAL, stroke_width=10))
    out.append(at(0, -124, circle(0, 0, r, **OL(SKIN, 7)) + face(r) + hat))
    return ''.join(out)


def dog():
    """A brown puppy with floppy ears, sitting, tongue out, facing the front."""
    col = mix(SAND, CORAL, 0.45)
    out = [path('M60,40 Q110,20 100,-20', fill='none', stroke=INK, stroke_width=22,
                stroke_linecap='round'),
           path('M60,40 Q110,20 100,-20', fill='none', stroke=col, stroke_width=10,
                stroke_linecap='round')]
    out.append(ellipse(0, 40, 74, 54, **OL(col, 7)))
    out.append(ellipse(0, 56, 40, 30, fill=tint(col, 0.5)))
    for x in (-34, 34):
        out.append(ellipse(x, 90, 22, 12, **OL(tint(col, 0.4), 5)))
    head_parts = [ellipse(-52, 6, 22, 44, 20, **OL(shade(col, 0.35), 6)),
                  ellipse(52, 6, 22, 44, -20, **OL(shade(col, 0.35), 6)),
                  circle(0, 0, 54, **OL(col, 7)),
                  ellipse(0, 24, 28, 20, fill=tint(col, 0.55)),
                  ellipse(0, 12, 11, 8, fill=INK),
                  path('M-6,34 Q0,52 6,34 Z', **OL(PINK, 3)),
                  eye(-20, -12, 11), eye(20, -12, 11)]
    out.append(at(0, -46, ''.join(head_parts)))
    return ''.join(out)


def windmill_tower():
    d = rpoly([(-56, 200), (-36, -70), (36, -70), (56, 200)], 10)
    roof = rpoly([(-52, -64), (0, -118), (52, -64)], 8)
    return (path(d, **OL(FOAM, 8)) + path(roof, **OL(CORAL, 8)) +
            rect(-18, 120, 36, 80, 16, **OL(DARK_WOOD, 6)) + circle(0, 30, 16, **OL(SEA, 5)) +
            shine(-22, 40, 8, 50, 4, 0.4))


def sails():
    out = []
    for i in range(4):
        a = 45 + 90 * i
        blade = rpoly([(10, -6), (150, -20), (150, 30), (26, 12)], 6)
        lattice = ''.join(path('M%s,-16 L%s,26' % (x, x),
                               stroke=shade(WOOD, 0.3), stroke_width=4) for x in (70, 110))
        out.append(g(path(blade, **OL(WOOD, 6)), lattice, transform='rotate(%s)' % a))
    out.append(circle(0, 0, 18, **OL(CORAL, 6)))
    return ''.join(out)


# --- Kitchen -----------------------------------------------------------------------------------

def bun(r):
    """A round hot cross bun with its white cross and a shy smile."""
    col = mix(SAND, CORAL, 0.4)
    out = [ellipse(0, 0, r, r * 0.78, **OL(col, 7)),
           shine(-r * 0.42, -r * 0.42, r * 0.26, r * 0.12)]
    out.append(path('M%s Q0,%s %s' % (pt((-r * 0.78, -r * 0.1)), n(-r * 0.2), pt((r * 0.78, -r * 0.1))),
                    fill='none', stroke=WHITE, stroke_width=r * 0.17, stroke_linecap='round'))
    out.append(path('M%s Q%s,%s %s' % (pt((0, -r * 0.7)), n(r * 0.06), n(-r * 0.1), pt((0, r * 0.55))),
                    fill='none', stroke=WHITE, stroke_width=r * 0.17, stroke_linecap='round'))
    out.append(eye(-r * 0.42, r * 0.22, r * 0.13) + eye(r * 0.42, r * 0.22, r * 0.13))
    out.append(cheek(-r * 0.62, r * 0.46, r * 0.1) + cheek(r * 0.62, r * 0.46, r * 0.1))
    out.append(smile(r * 0.22, r * 0.5, r * 0.22, r * 0.04, 4))
    return ''.join(out)


def buns():
    out = [ellipse(0, 80, 250, 56, **OL(FOAM, 8)), ellipse(0, 74, 190, 30, fill=tint(LAGOON, 0.6))]
    out.append(at(-130, 20, bun(86)) + at(130, 20, bun(86)) + at(0, -40, bun(92)))
    return ''.join(out)


def steam():
    d = 'M0,90 Q-34,55 0,20 Q34,-15 0,-50 Q-30,-80 0,-95'
    return (path(d, fill='none', stroke=INK, stroke_width=20, stroke_linecap='round', opacity=0.25)
            + path(d, fill='none', stroke=WHITE, stroke_width=12, stroke_linecap='round'))


# --- Town --------------------------------------------------------------------------------------

def sailboat():
    out = [tube('M0,-70 L0,20', 8, DARK_WOOD, 4),
           path('M8,-66 L72,14 L8,14 Z', **OL(WHITE, 6)),
           path('M-8,-50 L-56,14 L-8,14 Z', **OL(SUNNY, 6)),
           path('M-86,22 L86,22 Q70,66 46,70 L-46,70 Q-70,66 -86,22 Z', **OL(LAGOON, 7)),
           path('M0,-70 L34,-58 L0,-48 Z', **OL(CORAL, 4))]
    return ''.join(out)


def bus():
    """A red double-decker bus driving left: two rows of windows, the driver's front at left."""
    out = [rect(-120, -64, 240, 118, 26, **OL(CORAL, 8))]
    out.append(rect(-120, -4, 240, 10, 0, fill=shade(CORAL, 0.2)))
    for row, y in ((0, -50), (1, 12)):
        for i in range(5):
            x = -100 + i * 42 + (0 if row == 0 else 8)
            if row == 1 and i == 0:
                out.append(rect(-108, 12, 30, 40, 8, **OL(tint(LAGOON, 0.5), 5)))
                continue
            out.append(rect(x, y, 32, 28, 8, **OL(tint(LAGOON, 0.6), 5)))
    out.append(rect(-126, 36, 20, 12, 4, **OL(SUNNY, 4)))
    for x in (-70, 70):
        out.append(circle(x, 56, 22, **OL(INK, 0)) + circle(x, 56, 9, fill=GREY))
    out.append(shine(-60, -56, 40, 6, 0, 0.4))
    return ''.join(out)


def bridge(w=700, h=420, deck=195):
    """A stone bridge across the whole width: two towers with flags, a deck and three arches the
    water shows through. The deck's top is `deck` down from the picture's top."""
    stone = mix(SAND, FOAM, 0.3)
    hw = w / 2
    top = deck - h / 2
    body = 'M%s L%s L%s' % (pt((-hw, top)), pt((hw, top)), pt((hw, h / 2)))
    xs = (-230, 0, 230)
    span = 86
    for i, x in enumerate(xs[::-1]):
        body += ' L%s Q%s %s L%s' % (pt((x + span, h / 2)), pt((x + span, top + 70)), pt((x, top + 70)),
                                     pt((x, top + 70)))
        body += ' Q%s %s' % (pt((x - span, top + 70)), pt((x - span, h / 2)))
    body += ' L%s Z' % pt((-hw, h / 2))
    out = []
    for tx in (-115, 115):
        tower = rect(tx - 44, top - 170, 88, 180, 10, **OL(stone, 8))
        roof = path(rpoly([(tx - 54, top - 166), (tx, top - 236), (tx + 54, top - 166)], 8),
                    **OL(SEA, 8))
        window = rect(tx - 18, top - 130, 36, 56, 18, **OL(shade(stone, 0.4), 5))
        flag = (tube('M%s L%s' % (pt((tx, top - 232)), pt((tx, top - 270))), 5, INK, 0) +
                path('M%s L%s L%s Z' % (pt((tx + 2, top - 270)), pt((tx + 44, top - 258)),
                                        pt((tx + 2, top - 246))), **OL(CORAL, 4)))
        out.append(flag + tower + roof + window)
    out.append(path(body, **OL(stone, 8)))
    out.append(rect(-hw - 10, top - 16, w + 20, 26, 8, **OL(shade(stone, 0.2), 7)))
    for x in range(-330, 340, 60):
        out.append(rect(x, top + 18, 34, 16, 6, fill=shade(stone, 0.12)))
    return ''.join(out)


# --- The spider --------------------------------------------------------------------------------

def spout(h=840):
    """A drainpipe from the top of the picture to the garden, its spout turned out at the foot."""
    col = mix(GREY, SEA, 0.35)
    top, foot = -h / 2 - 20, h / 2 - 120
    return (rect(-34, top, 68, foot - top, 14, **OL(col, 7)) +
            ''.join(rect(-42, y, 84, 22, 8, **OL(shade(col, 0.2), 5)) for y in (-300, -60, 180)) +
            path('M-34,%s Q-34,%s 30,%s L70,%s L70,%s L30,%s Q34,%s 34,%s Z' % (
                n(foot - 10), n(foot + 60), n(foot + 60), n(foot + 60), n(foot + 4), n(foot + 4),
                n(foot), n(foot - 10)), **OL(col, 7)) +
            rect(-20, top, 10, foot - top, 5, fill=WHITE, opacity=0.35))


def spider():
    """A round friendly spider seen from above, climbing up: eight legs, big eyes."""
    out = []
    for side in (-1, 1):
        for i in range(4):
            base = (side * 30, -20 + 16 * i)
            kx = side * 72
            ky = base[1] - 30 + 8 * i
            fx = side * 92
            fy = ky + 40 + 6 * i - (20 if i == 0 else 0)
            d = 'M%s Q%s %s' % (pt(base), pt((kx, ky)), pt((fx, fy)))
            out.append(path(d, fill='none', stroke=INK, stroke_width=10, stroke_linecap='round'))
    out.append(ellipse(0, 26, 46, 50, **OL(LILAC, 7)))
    out.append(circle(0, -30, 44, **OL(LILAC, 7)))
    out.append(shine(-16, -54, 14, 8))
    out.append(eye(-16, -34, 14) + eye(16, -34, 14))
    out.append(cheek(-28, -10, 7) + cheek(28, -10, 7) + smile(0, -10, 20, 4, 4))
    return ''.join(out)


# --- Letters -----------------------------------------------------------------------------------

BLOCK_COLOURS = (CORAL, SUNNY, KELP, LAGOON, LILAC, PINK, SEA)


def block(letter, col, s=80):
    """A toy block with one capital letter."""
    h = s / 2
    return (rect(-h + 4, -h + 4, s - 8, s - 8, 14, **OL(col, 6)) +
            rect(-h + 14, -h + 14, s - 28, s - 28, 8, fill=WHITE, opacity=0.9) +
            '<text x="0" y="%s" font-family="Comfortaa" font-weight="bold" font-size="%s" '
            'fill="%s" text-anchor="middle">%s</text>' % (n(s * 0.2), n(s * 0.55), shade(col, 0.35),
                                                          letter))
