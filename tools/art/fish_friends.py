"""The fish friends: eighteen different fish, each in three poses, for every game that swims them
(the shadow matching, the fish tank) and for whatever else needs a cast of fish.

Every fish faces RIGHT and is drawn around its own origin inside one common picture of
W x H units, so the three poses of a fish lie exactly on top of each other and an animation can
swap them:

    'rest'   the fish as it is; tinted black it is also its own shadow, so every fish has an
             outline of its own (spikes, a sword, a lure, whiskers, wings, a hammer ...) that a
             small child can tell from the others without its colours
    'swim'   the tail (and fins or the wavy body) swung to one side
    'talk'   the mouth open

    fish_svg(number, pose)    a finished SVG picture of fish `number` (0 to 17)
    files(prefix='fish')      {'fish_00.svg': ..., 'fish_00_swim.svg': ..., ...} for all of them
    NAMES                     what each fish is, by number

The numbers are the fish numbers the games use, so they never change order.
"""
import math

from svgkit import *  # noqa: F401,F403
from sea_friends import clip, line, mouth, smooth_closed, taper

W, H = 280, 200
POSES = ('rest', 'swim', 'talk')

ORANGE = mix(CORAL, SUNNY, 0.45)
GOLD = mix(SUNNY, CORAL, 0.3)


def _swing(pose, deg=14):
    return deg if pose == 'swim' else 0


def _turn(deg, x, y, *children):
    """Children turned by deg about (x, y) (a tail about its root)."""
    if not deg:
        return ''.join(children)
    return g(*children, transform='rotate(%s %s %s)' % (n(deg), n(x), n(y)))


def _fin(d, col):
    return path(d, **OL(col))


def _body(d, col, *pattern, shine_at=None):
    """An outlined body with its pattern clipped inside and one highlight."""
    inside = list(pattern)
    if shine_at:
        inside.append(shine(*shine_at))
    return path(d, fill=col) + (clip(path(d), *inside) if inside else '') + \
        path(d, fill='none', stroke=INK, stroke_width=SW, stroke_linejoin='round')


def _face(ex, ey_, er, mx, my, mw, pose, ck=True):
    p = [eye(ex, ey_, er, 0.2, 0.06), mouth(mx, my, mw, pose == 'talk', 4.5)]
    if ck:
        p.append(cheek(ex + er * 0.35, ey_ + er * 1.45, er * 0.42))
    return ''.join(p)


def _band(x, top, bottom, bend, w, col, edge=INK):
    d = 'M%s Q%s %s' % (pt((x, top)), pt((x - bend, (top + bottom) / 2)), pt((x, bottom)))
    return (path(d, fill='none', stroke=edge, stroke_width=w + 2 * SW, stroke_linecap='round') +
            path(d, fill='none', stroke=col, stroke_width=w, stroke_linecap='round'))


# --- The cast ----------------------------------------------------------------------------------

def clownfish(pose):
    """Orange with three white bands, rounded fins and a round fan tail."""
    fin = tint(ORANGE, 0.2)
    a = _swing(pose)
    tail = 'M-62,-10 C-92,-52 -126,-42 -120,0 C-126,42 -92,52 -62,10 Z'
    dorsal = 'M-44,-42 C-46,-80 -4,-84 0,-52 C6,-80 48,-76 44,-44 Z'
    belly = 'M-30,44 C-30,74 4,76 12,48 Z'
    body = ellipse_d(10, 0, 82, 52)
    p = [_turn(a, -62, 0, _fin(tail, fin), _band(-96, -26, 26, 6, 8, WHITE)),
         _fin(dorsal, fin), _fin(belly, fin)]
    p.append(_body(body, ORANGE,
                   _band(34, -64, 64, 10, 20, WHITE), _band(-22, -64, 64, 8, 22, WHITE),
                   shine_at=(-6, -32, 30, 9, -10)))
    p.append(_turn(-a, 6, 16, _fin('M8,14 C-20,10 -32,34 -12,42 Z', fin)))
    p.append(_face(56, -12, 17, 80, 14, 16, pose))
    return ''.join(p)


def pufferfish(pose):
    """A round sandy ball with spikes all round and a little fan tail."""
    col = SAND
    spike = shade(SAND, 0.18)
    a = _swing(pose, 18)
    p = [_turn(a, -46, 0, _fin('M-44,-8 C-70,-34 -94,-26 -90,0 C-94,26 -70,34 -44,8 Z',
                               tint(SAND, 0.3)))]
    for i in range(14):
        ang = -90 + i * 360 / 14
        if 150 < (ang % 360) < 210:   # no spikes where the tail joins
            continue
        tip = polar((10, 0), 86, ang)
        p.append(path(rpoly([polar((10, 0), 58, ang - 9), tip, polar((10, 0), 58, ang + 9)],
                            [2, 5, 2]), **OL(spike, 6)))
    spots = ''.join(circle(x, y, r, fill=shade(SAND, 0.22)) for (x, y, r) in
                    ((-20, -32, 6), (2, -44, 5), (-32, -8, 5), (24, -48, 4), (-12, -18, 4)))
    p.append(_body(ellipse_d(10, 0, 64, 62), col,
                   ellipse(16, 44, 64, 34, fill=tint(SAND, 0.65)), spots,
                   shine_at=(-14, -38, 22, 9, -30)))
    p.append(_turn(-a, 8, 14, _fin('M12,12 C-12,4 -20,30 -2,36 Z', tint(SAND, 0.3))))
    p.append(eye(40, -16, 21, 0.2, 0.06))
    p.append(cheek(52, 16, 9))
    if pose == 'talk':
        p.append(ellipse(76, 6, 9, 11, **OL(shade(CORAL, 0.55), 4.5)))
    else:
        p.append(ellipse(76, 6, 6, 5, **OL(tint(CORAL, 0.3), 4.5)))
    return ''.join(p)


def angelfish(pose):
    """A lilac disc with tall sweeping fins up and down and dark stripes."""
    col = tint(LILAC, 0.2)
    fin = tint(LILAC, 0.45)
    a = _swing(pose)
    tail = 'M-42,-12 C-66,-44 -104,-40 -96,0 C-104,40 -66,44 -42,12 Z'
    dorsal = 'M36,-40 C10,-74 -30,-92 -56,-94 C-38,-64 -34,-42 -40,-20 Z'
    anal = 'M36,40 C10,74 -30,92 -56,94 C-38,64 -34,42 -40,20 Z'
    p = [_turn(a, -42, 0, _fin(tail, fin)), _fin(dorsal, fin), _fin(anal, fin)]
    stripes = ''.join(_band(x, -70, 70, 6, 12, shade(LILAC, 0.3), shade(LILAC, 0.3))
                      for x in (28, -4, -34))
    p.append(_body('M84,4 C70,-40 20,-56 -14,-46 C-42,-36 -50,-14 -50,0 '
                   'C-50,14 -42,36 -14,46 C20,56 70,40 84,4 Z', col, stripes,
                   shine_at=(10, -30, 22, 7, -20)))
    p.append(_turn(-a, 30, 24, _fin('M30,22 C22,50 12,72 6,86 C0,64 6,40 16,24 Z', fin)))
    p.append(_face(52, -10, 15, 74, 10, 13, pose))
    return ''.join(p)


def swordfish(pose):
    """A long deep-blue fish with a sword nose, a tall sail and a crescent tail."""
    col = tint(DEEP, 0.3)
    fin = tint(DEEP, 0.5)
    a = _swing(pose, 12)
    tail = 'M-80,-6 Q-100,-22 -122,-66 Q-108,-16 -104,0 Q-108,16 -122,66 Q-100,22 -80,6 Z'
    sail = 'M40,-26 C30,-70 0,-90 -20,-88 C-24,-60 -34,-36 -44,-22 Z'
    body = ('M96,-2 C70,-30 20,-34 -30,-28 C-60,-24 -80,-12 -88,0 C-80,12 -60,22 -30,26 '
            'C20,32 70,28 96,4 Z')
    p = [tube('M86,-3 L132,-1', 7, tint(DEEP, 0.6)),
         _turn(a, -82, 0, _fin(tail, fin)), _fin(sail, fin),
         _fin('M-20,24 C-24,40 -34,50 -48,52 C-44,40 -40,30 -40,22 Z', fin)]
    p.append(_body(body, col, path('M-100,8 C-40,6 40,10 110,4 L110,60 L-100,60 Z',
                                   fill=FOAM), shine_at=(10, -20, 36, 6, -4)))
    p.append(_turn(-a, 34, 12, _fin('M36,10 C20,22 4,38 -10,46 C-2,30 10,18 20,10 Z', fin)))
    p.append(_face(62, -8, 14, 84, 10, 12, pose, ck=False))
    p.append(cheek(64, 18, 6))
    return ''.join(p)


def goldfish(pose):
    """A round golden fish with a big flowing double tail."""
    col = GOLD
    fin = tint(GOLD, 0.35)
    a = _swing(pose, 12)
    tail = ('M-16,-12 C-44,-70 -104,-92 -128,-56 C-110,-38 -96,-16 -100,0 '
            'C-96,16 -110,38 -128,56 C-104,92 -44,70 -16,12 Z')
    ridges = ''.join(line('M-24,%s Q-70,%s -112,%s' % (n(y * 0.2), n(y * 0.9), n(y * 1.3)), 4,
                          tint(GOLD, 0.05)) for y in (-40, -20, 20, 40))
    dorsal = 'M4,-40 C8,-88 56,-86 62,-42 Z'
    p = [_turn(a, -16, 0, _fin(tail, fin), ridges), _fin(dorsal, fin),
         _fin('M14,40 C8,70 30,80 44,44 Z', fin)]
    scales = ''.join(path('M%s A10 10 0 0 0 %s' % (pt((x - 10, y)), pt((x + 10, y))), fill='none',
                          stroke=shade(GOLD, 0.12), stroke_width=3.5, stroke_linecap='round')
                     for (x, y) in ((0, -6), (18, 10), (0, 26), (-14, 8), (18, -22), (-10, -26)))
    p.append(_body(ellipse_d(34, 0, 60, 48), col, scales, shine_at=(20, -30, 24, 8, -15)))
    p.append(_turn(-a, 36, 14, _fin('M36,12 C10,8 2,32 20,40 Z', fin)))
    p.append(_face(66, -12, 17, 88, 12, 14, pose))
    return ''.join(p)


def shark(pose):
    """A friendly grey-blue shark: pointed nose, a big triangle fin, a crescent tail."""
    col = tint(DEEP, 0.5)
    fin = tint(DEEP, 0.42)
    a = _swing(pose, 12)
    body = ('M118,2 C100,-26 70,-36 20,-34 C-30,-32 -70,-20 -92,-4 L-92,6 C-70,20 -30,30 20,30 '
            'C70,32 100,24 118,2 Z')
    tail = 'M-86,-6 C-100,-30 -116,-56 -130,-74 C-124,-40 -118,-10 -110,2 C-118,20 -124,36 -126,46 C-108,30 -96,18 -86,8 Z'
    p = [_turn(a, -88, 0, _fin(tail, fin)),
         _fin(rpoly([(14, -30), (-30, -88), (-48, -26)], [6, 10, 6]), fin),
         _fin(rpoly([(-50, 24), (-64, 46), (-70, 20)], 5), fin)]
    gills = ''.join(line('M%s Q%s %s' % (pt((x, -10)), pt((x - 6, 2)), pt((x, 14))), 4,
                         shade(col, 0.25)) for x in (40, 50, 60))
    p.append(_body(body, col, path('M-100,10 C-40,8 60,10 124,4 L124,60 L-100,60 Z', fill=FOAM),
                   gills, shine_at=(0, -22, 40, 7, -4)))
    p.append(_turn(-a, 30, 18, _fin(rpoly([(34, 16), (2, 64), (-6, 20)], [6, 10, 6]), fin)))
    p.append(eye(76, -10, 15, 0.2, 0.06))
    p.append(cheek(80, 14, 7))
    p.append(mouth(98, 12, 20, pose == 'talk', 4.5))
    return ''.join(p)


def butterflyfish(pose):
    """A round yellow fish with a long thin snout, a dark band over the eye and an eye spot."""
    col = SUNNY
    fin = tint(SUNNY, 0.35)
    a = _swing(pose, 16)
    tail = 'M-64,-10 C-84,-40 -108,-32 -102,0 C-108,32 -84,40 -64,10 Z'
    body = smooth_closed([(62, -10), (40, -62), (-30, -74), (-78, -40), (-78, 40), (-30, 74),
                          (40, 62), (62, 10)])
    p = [_turn(a, -66, 0, _fin(tail, fin)), tube('M48,4 L94,8', 16, col)]
    band = path('M24,-70 C30,-30 32,30 24,70 L44,70 C52,30 50,-30 44,-70 Z', fill=DEEP)
    spot = circle(-40, -30, 13, fill=DEEP) + circle(-40, -30, 13, fill='none', stroke=WHITE,
                                                    stroke_width=4)
    p.append(_body(body, col, path('M-90,-80 C-60,-40 -60,40 -90,80 Z', fill=fin), band, spot,
                   shine_at=(-10, -46, 24, 8, -20)))
    p.append(_turn(-a, 4, 20, _fin('M6,18 C-20,14 -28,38 -8,44 Z', fin)))
    p.append(eye(36, -14, 14, 0.2, 0.06))
    p.append(cheek(62, 14, 6))
    p.append(mouth(96, 2, 10, pose == 'talk', 4))
    return ''.join(p)


def lionfish(pose):
    """Coral with thin white stripes, a crown of long spines and two big feathery fans."""
    col = tint(CORAL, 0.05)
    web = tint(CORAL, 0.6)
    spine = tint(CORAL, 0.25)
    a = _swing(pose, 14)
    p = []
    # the crown: spines standing up out of a web that dips between them
    bases = [(46 - 14 * i, -30 + (3 if i in (0, 6) else 0)) for i in range(7)]
    tips = [(x - 14 - 2 * i, -88 + 10 * abs(i - 3) ** 0.7) for i, (x, _) in enumerate(bases)]
    edge = [(bx + (tx - bx) * 0.62, by + (ty - by) * 0.62) for (bx, by), (tx, ty) in
            zip(bases, tips)]
    d = 'M%s' % pt((bases[0][0] + 6, -24))
    for i, e in enumerate(edge):
        d += ' L%s' % pt(e)
        if i + 1 < len(edge):
            m = ((e[0] + edge[i + 1][0]) / 2, (e[1] + edge[i + 1][1]) / 2 + 14)
            d += ' Q%s %s' % (pt(m), pt(edge[i + 1]))
    d += ' L%s Z' % pt((bases[-1][0] - 6, -22))
    p.append(_fin(d, web))
    for b, t in zip(bases, tips):
        p.append(tube('M%s L%s' % (pt(b), pt(t)), 5, spine, 4))
    p.append(_turn(a, -42, 0, _fin('M-40,-10 C-62,-36 -88,-30 -84,0 C-88,30 -62,36 -40,10 Z',
                                   web)))
    stripes = ''.join(path('M%s Q%s %s' % (pt((x, -44)), pt((x - 8, 0)), pt((x, 44))),
                           fill='none', stroke=WHITE, stroke_width=6, stroke_linecap='round')
                      for x in (36, 16, -4, -24))
    p.append(_body(ellipse_d(16, 0, 62, 36), col, stripes, shine_at=(0, -20, 26, 7, -8)))
    # the fans under the body, swaying with the tail
    root = (16, 18)
    ends = [(-6, 78), (-34, 80), (-60, 72), (-80, 56)]
    fan = 'M%s' % pt(root)
    for i, e in enumerate(ends):
        fan += (' L%s' % pt(e)) if i == 0 else ' Q%s %s' % (
            pt(((e[0] + ends[i - 1][0]) / 2 + 6, (e[1] + ends[i - 1][1]) / 2 - 12)), pt(e))
    fan += ' L%s Z' % pt((-8, 14))
    rays = ''.join(tube('M%s L%s' % (pt(root), pt(e)), 4, spine, 3.5) for e in ends)
    p.append(_turn(-a * 0.6, root[0], root[1], _fin(fan, web), rays))
    p.append(_face(54, -8, 15, 76, 10, 12, pose))
    return ''.join(p)


def anglerfish(pose):
    """A big round purple fish with a wide smile and a glowing lamp on a stalk."""
    col = shade(LILAC, 0.15)
    fin = tint(LILAC, 0.25)
    a = _swing(pose, 16)
    p = [tube('M30,-46 C36,-92 80,-96 96,-72', 6, shade(LILAC, 0.35)),
         circle(98, -66, 22, fill=SUNNY, opacity=0.35),
         circle(98, -66, 13, **OL(SUNNY)), shine(94, -70, 5, 3, -30, 0.8)]
    p.append(_turn(a, -56, 8, _fin('M-54,0 C-80,-30 -104,-22 -100,8 C-104,38 -80,46 -54,16 Z',
                                   fin)))
    p.append(_fin('M-24,-48 C-30,-70 -6,-76 2,-54 Z', fin))
    spots = ''.join(circle(x, y, r, fill=tint(LILAC, 0.2)) for (x, y, r) in
                    ((-30, -20, 6), (-14, -40, 5), (-40, 10, 5)))
    p.append(_body(ellipse_d(12, 8, 72, 62), col, spots, shine_at=(-10, -34, 28, 9, -20)))
    p.append(_turn(-a, 0, 30, _fin('M2,28 C-24,22 -30,50 -8,56 Z', fin)))
    p.append(eye(40, -14, 20, 0.2, 0.06))
    p.append(cheek(52, 20, 9))
    if pose == 'talk':
        p.append(mouth(66, 24, 34, True, 5))
    else:
        p.append(line('M44,34 Q64,48 82,22', 5.5))
    return ''.join(p)


def ray(pose):
    """A ray seen from above: wide rounded wings, a long thin tail, two eyes on top."""
    col = mix(LAGOON, SEA, 0.35)
    flap = 0.86 if pose == 'swim' else 1.0
    wing = 88 * flap
    body = smooth_closed([(92, 0), (52, -34), (0, -wing), (-44, -wing * 0.5), (-70, 0),
                          (-44, wing * 0.5), (0, wing), (52, 34)])
    bend = 22 if pose == 'swim' else 6
    p = [tube('M-50,0 C-80,%s -104,%s -132,%s' % (n(bend), n(-bend), n(bend * 0.5)), 7,
              shade(col, 0.1))]
    spots = ''.join(circle(x, s * y, r, fill=tint(col, 0.35)) for (x, y, r) in
                    ((-10, 44, 8), (10, 60, 6), (-28, 24, 6)) for s in (-1, 1))
    p.append(_body(body, col, spots, shine_at=(20, -30, 20, 6, -30)))
    p.append(eye(44, -18, 13, 0.25, 0.0))
    p.append(eye(44, 18, 13, 0.25, 0.0))
    if pose == 'talk':
        p.append(ellipse(72, 0, 7, 10, **OL(shade(CORAL, 0.55), 4.5)))
    else:
        p.append(line('M66,-9 Q76,0 66,9', 4.5))
    return ''.join(p)


def sunfish(pose):
    """A big silver disc with a tall fin up and down at the back and a frilly back edge."""
    col = mix(FOAM, SEA, 0.3)
    fin = mix(FOAM, SEA, 0.45)
    a = _swing(pose, 10)
    frill = ''.join(circle(-60, y, 12, **OL(fin)) for y in (-30, -10, 10, 30))
    p = [_turn(a, -40, -40, _fin('M-20,-46 C-26,-80 -38,-96 -50,-94 C-52,-70 -52,-50 -48,-36 Z',
                                 fin)),
         _turn(-a, -40, 40, _fin('M-20,46 C-26,80 -38,96 -50,94 C-52,70 -52,50 -48,36 Z', fin)),
         frill]
    spots = ''.join(circle(x, y, r, fill=tint(col, 0.4)) for (x, y, r) in
                    ((-20, -20, 7), (0, 24, 6), (-30, 14, 5), (14, -40, 5)))
    p.append(_body(smooth_closed([(88, 2), (70, -52), (0, -64), (-56, -44), (-64, 0),
                                  (-56, 44), (0, 64), (70, 52)]), col, spots,
                   shine_at=(10, -38, 28, 8, -15)))
    p.append(_fin('M16,12 C-6,4 -14,28 4,32 Z', fin))
    p.append(_face(52, -12, 16, 78, 12, 12, pose))
    return ''.join(p)


def flyingfish(pose):
    """A slim blue fish with two great wings and a forked tail."""
    col = SEA
    wingc = tint(LAGOON, 0.5)
    a = _swing(pose, 12)
    lift = -10 if pose == 'swim' else 0
    wing = smooth_closed([(38, -10), (0, -60 + lift), (-60, -92 - lift), (-94, -70), (-30, -12)])
    ribs = ''.join(line('M%s L%s' % (pt((20 - 14 * i, -12)), pt((-30 - 14 * i, -76 - 2 * i))),
                        3.5, tint(SEA, 0.25)) for i in range(4))
    p = [_fin(smooth_closed([(-4, 10), (-40, 56), (-84, 64), (-50, 14)]), wingc),
         _turn(a, -78, 0, _fin('M-76,-4 C-92,-16 -104,-30 -116,-46 C-108,-16 -104,-4 -100,0 '
                               'C-106,14 -116,36 -128,56 C-106,40 -90,18 -76,6 Z', tint(SEA, 0.2)))]
    p.append(_body('M104,0 C84,-22 40,-24 -20,-20 C-50,-18 -70,-10 -84,0 C-70,10 -50,18 -20,20 '
                   'C40,24 84,20 104,0 Z', col,
                   path('M-100,6 C-40,6 40,8 110,2 L110,40 L-100,40 Z', fill=FOAM),
                   shine_at=(20, -14, 34, 5, -3)))
    p.append(_fin(wing, wingc) + clip(path(wing), ribs))
    p.append(eye(76, -6, 13, 0.2, 0.06))
    p.append(mouth(98, 6, 10, pose == 'talk', 4))
    return ''.join(p)


def catfish(pose):
    """A long olive fish with a broad flat head and long whiskers."""
    col = mix(KELP, SAND, 0.55)
    fin = tint(col, 0.35)
    a = _swing(pose, 12)
    whisk = shade(col, 0.3)
    wave = 6 if pose == 'swim' else 0
    p = [tube('M92,2 Q120,%s 128,%s' % (n(-8 - wave), n(-40 - wave)), 5, whisk, 4),
         tube('M92,14 Q126,%s 120,%s' % (n(26 + wave), n(58 + wave)), 5, whisk, 4),
         tube('M80,26 Q92,%s 80,%s' % (n(56 - wave), n(80 - wave)), 4, whisk, 4)]
    p.append(_turn(a, -88, 0, _fin('M-86,-8 C-104,-36 -126,-36 -120,-4 L-110,0 L-120,4 '
                                   'C-126,36 -104,36 -86,8 Z', fin)))
    p.append(_fin('M10,-30 C4,-62 -24,-60 -30,-26 Z', fin))
    p.append(_fin('M-40,20 C-54,42 -76,40 -80,14 Z', fin))
    spots = ''.join(circle(x, y, r, fill=shade(col, 0.15)) for (x, y, r) in
                    ((-20, -10, 5), (-50, -4, 4), (6, -16, 4), (-34, 8, 4), (20, 2, 4)))
    p.append(_body('M100,6 C100,-24 80,-38 40,-36 C0,-34 -50,-24 -92,-6 L-92,6 C-50,22 0,30 40,32 '
                   'C80,34 100,28 100,6 Z', col,
                   path('M-100,14 C-40,14 40,18 110,14 L110,50 L-100,50 Z', fill=tint(col, 0.5)),
                   spots, shine_at=(30, -24, 30, 6, -4)))
    p.append(_turn(-a, 42, 16, _fin('M46,14 C26,12 18,34 34,40 Z', fin)))
    p.append(eye(66, -14, 14, 0.2, 0.06))
    if pose == 'talk':
        p.append(mouth(92, 10, 16, True, 4.5))
    else:
        p.append(line('M80,14 Q92,22 100,10', 4.5))
    return ''.join(p)


def betta(pose):
    """A little pink fish in huge flowing fins and a veil of a tail."""
    col = mix(PINK, CORAL, 0.45)
    fin = tint(PINK, 0.25)
    vein = shade(PINK, 0.12)
    a = _swing(pose, 12)
    sway = 8 if pose == 'swim' else 0
    top = 'M44,-18 C36,-62 -20,%s -72,%s C-54,-52 -30,-34 -14,-20 Z' % (n(-96 + sway), n(-74 + sway))
    bottom = 'M40,18 C24,66 -34,%s -84,%s C-56,52 -30,34 -14,20 Z' % (n(96 - sway), n(76 - sway))
    tail = ('M-16,-14 C-50,-76 -104,-74 -124,-40 C-112,-20 -132,-4 -118,4 C-132,20 -112,40 '
            '-124,50 C-104,80 -50,72 -16,14 Z')
    veins = ''.join(line('M-20,%s Q-70,%s -112,%s' % (n(y * 0.15), n(y * 0.9), n(y * 1.25)), 3.5,
                         vein) for y in (-36, -12, 12, 36))
    p = [_fin(top, fin) + clip(path(top), line('M30,-20 Q-10,-60 -60,-70', 3.5, vein)),
         _fin(bottom, fin) + clip(path(bottom), line('M26,20 Q-14,64 -68,74', 3.5, vein)),
         _turn(a, -16, 0, _fin(tail, fin), veins)]
    p.append(_body(ellipse_d(26, 0, 52, 28), col, shine_at=(16, -14, 22, 6, -8)))
    p.append(_turn(-a, 30, 12, _fin('M32,10 C12,8 6,28 22,32 Z', fin)))
    p.append(_face(54, -6, 14, 74, 8, 10, pose, ck=False))
    p.append(cheek(56, 12, 5))
    return ''.join(p)


def boxfish(pose):
    """A yellow box of a fish with dark spots, tiny fins and a round little mouth."""
    col = SUNNY
    fin = tint(SUNNY, 0.35)
    a = _swing(pose, 20)
    p = [_turn(a, -50, 0, _fin('M-48,-8 C-72,-32 -96,-26 -92,0 C-96,26 -72,32 -48,8 Z', fin)),
         _fin('M-30,-44 C-34,-62 -14,-66 -10,-46 Z', fin),
         _fin('M-30,44 C-34,62 -14,66 -10,46 Z', fin)]
    dots = ''.join(circle(x, y, 5, fill=INK) for (x, y) in
                   ((-30, -26), (-6, -30), (18, -32), (-34, 0), (-10, -4), (-24, 26), (0, 22),
                    (22, 30), (44, 32), (-40, -44), (-4, 44)))
    p.append(_body(rpoly([(78, -40), (78, 42), (-54, 48), (-54, -48)], [26, 26, 30, 30]), col,
                   dots, shine_at=(-16, -36, 26, 6, -5)))
    p.append(_turn(-a, 10, 10, _fin('M12,8 C-8,0 -16,22 0,28 Z', fin)))
    p.append(eye(44, -14, 18, 0.2, 0.06))
    p.append(cheek(54, 18, 8))
    if pose == 'talk':
        p.append(ellipse(82, 14, 9, 11, **OL(shade(CORAL, 0.55), 4.5)))
    else:
        p.append(ellipse(82, 14, 7, 6, **OL(tint(CORAL, 0.3), 4.5)))
    return ''.join(p)


def eel(pose):
    """A long wavy green eel with a frill of fin all along its back."""
    col = KELP
    fin = tint(KELP, 0.45)
    ph = 1.1 if pose == 'swim' else 0
    xs = [104, 78, 50, 20, -10, -40, -70, -100, -128]
    spine = [(x, 20 * math.sin((104 - x) / 38 + ph) * min(1, (104 - x) / 50)) for x in xs]
    top = [26, 30, 28, 25, 22, 18, 13, 8, 3]
    bot = [26, 28, 25, 22, 19, 15, 11, 7, 3]
    # the spine runs from the head to the tail, leftwards, so taper()'s "top" is the belly side
    d, _, _ = taper(spine, bot, top, 12, 4)
    fin_d, _, _ = taper(spine[2:], [b + 8 for b in bot[2:]], [t + 16 for t in top[2:]], 6, 8)
    belly, _, _ = taper(spine, bot, [-0.3 * b for b in bot], 4, 2)
    p = [_fin(fin_d, fin)]
    p.append(_body(d, col, path(belly, fill=tint(SUNNY, 0.45)),
                   shine_at=(56, spine[2][1] - 16, 24, 5, -5)))
    hx, hy = spine[0]
    p.append(eye(hx - 20, hy - 10, 15, 0.2, 0.06))
    p.append(cheek(hx - 12, hy + 12, 6))
    p.append(mouth(hx + 4, hy + 8, 13, pose == 'talk', 4.5))
    return ''.join(p)


def tang(pose):
    """A bright blue fish with a dark mark, a yellow forked tail and long fins top and bottom."""
    col = tint(SEA, 0.12)
    fin = tint(SEA, 0.3)
    a = _swing(pose, 14)
    tail = 'M-50,-8 C-66,-28 -84,-46 -100,-54 C-92,-26 -88,-10 -84,0 C-88,10 -92,26 -100,54 C-84,46 -66,28 -50,8 Z'
    p = [_turn(a, -52, 0, _fin(tail, SUNNY)),
         _fin('M52,-36 C20,-72 -36,-70 -62,-22 L-40,-16 Z', fin),
         _fin('M52,36 C20,72 -36,70 -62,22 L-40,16 Z', fin)]
    mark = path('M40,-30 C0,-44 -40,-30 -50,-4 C-30,-20 0,-20 20,-6 C0,6 -10,20 -6,34 '
                'C10,16 30,0 40,-30 Z', fill=DEEP)
    p.append(_body('M86,4 C70,-36 30,-50 -10,-46 C-40,-42 -56,-20 -58,0 C-56,20 -40,42 -10,46 '
                   'C30,50 70,40 86,4 Z', col, mark, shine_at=(24, -30, 26, 7, -15)))
    p.append(_turn(-a, 24, 16, _fin('M26,14 C2,8 -6,32 12,38 Z', SUNNY)))
    p.append(_face(56, -10, 16, 80, 10, 12, pose))
    return ''.join(p)


def hammerhead(pose):
    """A hammerhead seen from above: a wide hammer of a head with an eye at each end."""
    col = mix(LAGOON, DEEP, 0.35)
    fin = shade(col, 0.12)
    a = _swing(pose, 14)
    p = [_turn(a, -60, 0, _fin('M-56,-6 C-80,-10 -100,-30 -128,-36 C-112,-16 -110,-6 -108,0 '
                               'C-110,6 -112,16 -128,36 C-100,30 -80,10 -56,6 Z', fin)),
         _turn(-a * 0.5, 20, -14, _fin(rpoly([(30, -16), (-10, -70), (-24, -16)], [6, 10, 6]),
                                       fin)),
         _turn(a * 0.5, 20, 14, _fin(rpoly([(30, 16), (-10, 70), (-24, 16)], [6, 10, 6]), fin))]
    body = ('M66,-14 C80,-14 84,-56 96,-58 C112,-60 116,-44 112,-30 C110,-16 104,-10 104,0 '
            'C104,10 110,16 112,30 C116,44 112,60 96,58 C84,56 80,14 66,14 C20,24 -30,20 -62,8 '
            'L-62,-8 C-30,-20 20,-24 66,-14 Z')
    p.append(_body(body, col, shine_at=(10, -10, 40, 5, -3)))
    p.append(eye(100, -44, 12, 0.25, 0.0))
    p.append(eye(100, 44, 12, 0.25, 0.0))
    if pose == 'talk':
        p.append(ellipse(98, 0, 6, 9, **OL(shade(CORAL, 0.55), 4.5)))
    else:
        p.append(line('M92,-9 Q102,0 92,9', 4.5))
    return ''.join(p)


CAST = [clownfish, pufferfish, angelfish, swordfish, goldfish, shark, butterflyfish, lionfish,
        anglerfish, ray, sunfish, flyingfish, catfish, betta, boxfish, eel, tang, hammerhead]
NAMES = [f.__name__ for f in CAST]


def fish(number, pose='rest'):
    """Fish `number` drawn around its own origin (fragment)."""
    return CAST[number](pose)


def fish_svg(number, pose='rest'):
    """Fish `number` as a finished W x H picture, centred."""
    return svg_doc(W, H, at(W / 2, H / 2, fish(number, pose)), title=NAMES[number])


def files(prefix='fish'):
    """Every fish in every pose: PREFIX_NN.svg (rest), PREFIX_NN_swim.svg, PREFIX_NN_talk.svg."""
    out = {}
    for i in range(len(CAST)):
        for pose in POSES:
            suffix = '' if pose == 'rest' else '_' + pose
            out['%s_%02d%s.svg' % (prefix, i, suffix)] = fish_svg(i, pose)
    return out
