"""The things the hidden-object pictures hide, each one a toddler knows by name.

Every drawing is made around its own origin at about 110 units across and uses the scalable line
helpers of sea_friends, so thing(kind, size) can fit it into a box of any size with the outline
still 7 units wide. Sea creatures come from the shared cast; the toys and household things are
drawn here.
"""
from sea_friends import *  # noqa: F401,F403
import critters

WOOD = shade(mix(SAND, CORAL, 0.4), 0.32)  # a warm brown for wood and stems
GOLD = mix(SUNNY, CORAL, 0.12)
STEEL = tint(DEEP, 0.42)      # anchors and metal: a soft blue grey


def ring(cx, cy, r, w, col):
    """An outlined ring, like the eye of an anchor or a bucket's handle."""
    return tb(ellipse_d(cx, cy, r, r), w, col)


def ball():
    R = 54
    cid = uid('ball')
    inner = (ellipse(0, 0, 0.78 * R, R * 1.05, fill=WHITE) +
             ellipse(0, 0, 0.5 * R, R * 1.05, fill=CORAL) +
             ellipse(0, 0, 0.2 * R, R * 1.05, fill=WHITE))
    body = (circle(0, 0, R, fill=SEA) + g(inner, clip_path='url(#%s)' % cid) +
            circle(0, -R + 6, 9, fill=SUNNY) + shine(-24, -26, 14, 8, -35, 0.5) +
            circle(0, 0, R, fill='none', stroke=INK, stroke_width=k(SW)))
    return ('<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, circle(0, 0, R)) +
            at(0, 0, body, rot=24))


def boat():
    p = [line('M0,16 L0,-58', 7)]
    p.append(path(rpoly([(6, -52), (6, 4), (52, 4)], 6), **ol(WHITE)))
    p.append(path(rpoly([(-6, -40), (-6, 4), (-40, 4)], 6), **ol(SUNNY)))
    p.append(path(rpoly([(0, -62), (24, -56), (0, -48)], 3), **ol(CORAL, 5)))
    hull = rpoly([(-62, 12), (62, 12), (42, 46), (-42, 46)], [10, 10, 14, 14])
    p.append(path(hull, **ol(CORAL)))
    p.append(line('M-50,26 L50,26', 6, WHITE))
    p.append(shine(-30, 20, 12, 4, 0, 0.5))
    return ''.join(p)


def anchor():
    m = merge()
    m.tube(ellipse_d(0, -44, 13, 13), 10, STEEL)
    m.tube('M0,-30 L0,44', 15, STEEL)
    m.tube('M-28,-16 L28,-16', 12, STEEL)
    m.tube('M-44,10 Q-40,44 0,48 Q40,44 44,10', 13, STEEL)
    for side in (-1, 1):
        m.add(lambda side=side, **kw: path(rpoly([(side * 44, -2), (side * 58, 18),
                                                  (side * 32, 16)], 4), **kw), STEEL)
    m.extra(shine(-5, -4, 3, 16, 0, 0.5))
    return m.svg()


def crown():
    pts = [(-54, 34), (-58, -24), (-28, 2), (0, -40), (28, 2), (58, -24), (54, 34)]
    p = [path(rpoly(pts, [8, 5, 6, 5, 6, 5, 8]), **ol(GOLD))]
    for (x, y) in ((-58, -28), (0, -44), (58, -28)):
        p.append(circle(x, y, 9, **ol(WHITE, 5)))
    p.append(rect(-52, 14, 104, 22, 6, **ol(shade(GOLD, 0.08), 5)))
    for (x, col) in ((-30, CORAL), (0, LAGOON), (30, PINK)):
        p.append(circle(x, 25, 7, **ol(col, 4)))
    p.append(shine(-30, -4, 10, 4, -40, 0.5))
    return ''.join(p)


def key():
    bow = ellipse_d(-30, 0, 27, 27) + ' ' + ellipse_d(-30, 0, 11, 11)
    m = merge()
    m.add(lambda **kw: path(bow, fill_rule='evenodd', **kw), GOLD)
    m.add(lambda **kw: rect(-6, -8, 66, 16, 5, **kw), GOLD)
    m.add(lambda **kw: rect(30, 2, 11, 22, 3, **kw), GOLD)
    m.add(lambda **kw: rect(48, 2, 11, 17, 3, **kw), GOLD)
    m.extra(shine(-40, -12, 9, 4, -40, 0.55))
    return at(0, 0, m.svg(), rot=-32)


def cup():
    p = [ellipse(0, 40, 58, 13, **ol(tint(LAGOON, 0.45)))]
    p.append(ring(42, 0, 15, 9, PINK))
    body = 'M-42,-22 L42,-22 C42,18 26,36 0,36 C-26,36 -42,18 -42,-22 Z'
    p.append(path(body, **ol(PINK)))
    p.append(ellipse(0, -22, 42, 9, **ol(tint(PINK, 0.55), 5)))
    p.append(ellipse(0, -21, 33, 5, fill=WOOD))
    for (x, y) in ((-22, 0), (0, 12), (22, 0)):
        p.append(circle(x, y, 5.5, fill=WHITE))
    p.append(shine(-26, -6, 5, 10, 10, 0.5))
    return ''.join(p)


def boot():
    shape = rpoly([(-34, -58), (12, -58), (12, 6), (50, 16), (56, 48), (-36, 48)],
                  [8, 8, 16, 14, 8, 8])
    p = [path(shape, **ol(SUNNY))]
    p.append(rect(-38, 36, 98, 14, 7, **ol(shade(SUNNY, 0.3), 5)))
    p.append(rect(-38, -62, 54, 14, 7, **ol(shade(SUNNY, 0.12), 5)))
    p.append(shine(-20, -26, 6, 16, 0, 0.5))
    return ''.join(p)


def umbrella():
    p = [tb('M0,-52 L0,42 Q0,56 -13,56 Q-26,56 -26,44', 8, shade(CORAL, 0.35))]
    canopy = ('M-60,2 C-58,-40 -28,-58 0,-58 C28,-58 58,-40 60,2 Q45,-10 30,2 Q15,-10 0,2 '
              'Q-15,-10 -30,2 Q-45,-10 -60,2 Z')
    cid = uid('umbrella')
    panels = (path('M0,-58 C-20,-40 -30,-20 -30,4 L-18,4 C-16,-20 -10,-40 0,-58 Z', fill=WHITE) +
              path('M0,-58 C20,-40 30,-20 30,4 L18,4 C16,-20 10,-40 0,-58 Z', fill=WHITE))
    p.append(path(canopy, fill=CORAL))
    p.append(g(panels, clip_path='url(#%s)' % cid))
    p.append(shine(-34, -30, 12, 5, -35, 0.45))
    p.append(outline(canopy))
    p.append(circle(0, -60, 6, **ol(shade(CORAL, 0.35), 4)))
    return '<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, path(canopy)) + ''.join(p)


def apple():
    red = mix(CORAL, '#E8413C', 0.6)
    body = ('M0,-30 C-22,-50 -58,-38 -54,2 C-50,40 -22,54 0,46 C22,54 50,40 54,2 '
            'C58,-38 22,-50 0,-30 Z')
    p = [tb('M0,-30 Q2,-46 10,-56', 6, WOOD)]
    p.append(path(body, **ol(red)))
    p.append(path('M8,-44 Q30,-62 46,-48 Q28,-32 8,-44 Z', **ol(KELP, 5)))
    p.append(shine(-28, -14, 8, 15, 20, 0.5))
    return ''.join(p)


def bucket():
    p = [tb('M-42,-30 Q0,-88 42,-30', 6, shade(LAGOON, 0.3))]
    p.append(path(rpoly([(-44, -30), (44, -30), (34, 48), (-34, 48)], 8), **ol(LAGOON)))
    p.append(rect(-50, -40, 100, 18, 8, **ol(tint(LAGOON, 0.45), 5)))
    p.append(path(rpoly(star_pts(0, 12, 20, 9), 3), **ol(SUNNY, 4)))
    p.append(shine(-26, 0, 5, 14, 5, 0.45))
    return ''.join(p)


def bell():
    body = ('M-50,30 C-44,24 -40,14 -38,-2 C-36,-34 -24,-44 0,-44 C24,-44 36,-34 38,-2 '
            'C40,14 44,24 50,30 Z')
    p = [ring(0, -50, 9, 6, GOLD)]
    p.append(circle(0, 42, 11, **ol(shade(GOLD, 0.2), 5)))
    p.append(path(body, **ol(GOLD)))
    p.append(rect(-54, 24, 108, 14, 7, **ol(shade(GOLD, 0.1), 5)))
    p.append(shine(-18, -16, 6, 16, 15, 0.5))
    for side in (-1, 1):
        p.append(path(rpoly([(0, -44), (side * 26, -58), (side * 24, -32)], 5), **ol(CORAL, 5)))
    p.append(circle(0, -44, 7, **ol(shade(CORAL, 0.15), 4)))
    return ''.join(p)


def chest():
    lid = 'M-58,-6 L-58,-24 C-58,-50 58,-50 58,-24 L58,-6 Z'
    p = [path(lid, **ol(tint(WOOD, 0.18)))]
    p.append(rect(-58, -6, 116, 52, 8, **ol(WOOD)))
    for x in (-36, 36):
        p.append(rect(x - 7, -40, 14, 86, 3, **ol(GOLD, 4)))
    p.append(rect(-60, -10, 120, 10, 4, **ol(GOLD, 4)))
    p.append(rect(-11, -14, 22, 26, 5, **ol(GOLD, 4)))
    p.append(circle(0, -4, 3.5, fill=INK))
    p.append(path('M-1.5,-2 L1.5,-2 L2.5,6 L-2.5,6 Z', fill=INK))
    p.append(line('M-50,20 L-44,20 M-20,30 L-8,30 M14,16 L24,16', 4, shade(WOOD, 0.3)))
    p.append(shine(-22, -30, 12, 4, -10, 0.4))
    return ''.join(p)


def duck():
    m = merge()
    m.add(lambda **kw: path('M-56,-2 C-50,8 -54,40 -14,46 C24,50 52,36 54,12 C56,-6 40,-10 '
                            '26,-2 C4,8 -26,8 -56,-2 Z', **kw), SUNNY)
    m.add(lambda **kw: circle(20, -26, 26, **kw), SUNNY)
    m.extra(shine(8, -40, 9, 5, -30, 0.5))
    p = [path('M40,-24 Q64,-30 66,-18 Q60,-8 40,-12 Z', **ol(mix(CORAL, SUNNY, 0.35), 5))]
    p.append(m.svg())
    p.append(path('M-24,14 Q0,0 18,16 Q0,32 -24,14 Z', **ol(shade(SUNNY, 0.12), 5)))
    p.append(ey(24, -30, 10))
    p.append(cheek(32, -12, 6))
    return ''.join(p)


def snail():
    body = tint(LILAC, 0.45)
    p = []
    for (x, y) in ((46, -26), (60, -18)):
        p.append(tb('M44,12 L%s' % pt((x, y)), 7, body, 5))
    m = merge()
    m.add(lambda **kw: path(rpoly([(-60, 46), (44, 46), (60, 30), (56, 8), (38, 8), (32, 30),
                                   (-52, 34)], [10, 8, 10, 14, 10, 8, 10]), **kw), body)
    p.append(m.svg())
    p.append(circle(-8, 0, 40, **ol(PINK)))
    spiral = 'M-8,0 C-8,-8 4,-8 4,0 C4,12 -20,12 -20,0 C-20,-20 16,-20 16,0 C16,24 -32,26 -32,0'
    p.append(line(spiral, 5, shade(PINK, 0.3)))
    p.append(shine(-28, -22, 10, 5, -35, 0.5))
    for (x, y) in ((46, -26), (60, -18)):
        p.append(ey(x, y, 8))
    p.append(line('M44,30 Q50,36 56,30', 4))
    return ''.join(p)


def bluefish():
    return critters.fish(48, 38, tint(SEA, 0.3), SUNNY, stripe=WHITE, eye_r=15)


KINDS = {
    'fish': lambda: fish_body(56, 46),
    'bluefish': bluefish,
    'crab': crab_card,
    'starfish': starfish_card,
    'shell': shell_card,
    'turtle': turtle,
    'octopus': octopus,
    'seahorse': seahorse,
    'jellyfish': jellyfish,
    'whale': whale,
    'dolphin': dolphin,
    'snail': snail,
    'duck': duck,
    'ball': ball,
    'boat': boat,
    'anchor': anchor,
    'crown': crown,
    'key': key,
    'cup': cup,
    'boot': boot,
    'umbrella': umbrella,
    'apple': apple,
    'bucket': bucket,
    'bell': bell,
    'chest': chest,
}

_FITTED = {}


def thing(kind, size):
    """The drawing fitted into a size x size box centred on the origin."""
    if (kind, size) not in _FITTED:
        params = fit_params(KINDS[kind], size, size, 0)
        tx, ty, s = params
        _FITTED[(kind, size)] = place(KINDS[kind], (tx - size / 2, ty - size / 2, s))
    return _FITTED[(kind, size)]
