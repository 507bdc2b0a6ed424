"""The small things the dress-up mermaid wears and holds: eight necklaces round the neck, eight
crowns on the head (in the crown's own tilted space) and eight wands in the fist (in the wand's
own space, along the one axis every wand shares).
"""
import math

from svgkit import *  # noqa: F401,F403
import critters
from figure import (CROWN_LIFT, GOLD, MID_X, SILVER, WAND_TILT, frame_doc, in_hand, line,
                    on_head)
from tops import heart


# --- Necklaces ----------------------------------------------------------------------------------

# The chain hangs from the sides of the neck and dips onto the chest.
CHAIN_A = (MID_X - 32, -238)
CHAIN_B = (MID_X + 32, -238)
CHAIN_C = (MID_X, -170)   # control point; the lowest point is half way to it


def chain_at(t):
    a, b, c = CHAIN_A, CHAIN_B, CHAIN_C
    u = 1 - t
    return (u * u * a[0] + 2 * u * t * c[0] + t * t * b[0],
            u * u * a[1] + 2 * u * t * c[1] + t * t * b[1])


def chain_d():
    return 'M%s Q%s %s' % (pt(CHAIN_A), pt(CHAIN_C), pt(CHAIN_B))


def string(col=shade(SAND, 0.2), w=5):
    return tube(chain_d(), w, col, 3)


def beads(cols, k=9, r=7.5):
    out = []
    for i in range(k):
        x, y = chain_at((i + 0.5) / k)
        c = cols[i % len(cols)]
        out.append(circle(x, y, r, **OL(c, 4)) + circle(x - r * 0.35, y - r * 0.35, r * 0.3,
                                                         fill=WHITE, opacity=0.8))
    return ''.join(out)


def pendant_at():
    return chain_at(0.5)


def flower(x, y, r, col, mid=SUNNY, k=5):
    m = Merge(4)
    for i in range(k):
        px, py = polar((x, y), r * 0.62, -90 + i * 360 / k)
        m.add(lambda px=px, py=py, **kw: circle(px, py, r * 0.5, **kw), col)
    return m.svg() + circle(x, y, r * 0.34, **OL(mid, 3.5))


def bow(x, y, s, col, knot=None):
    knot = knot or shade(col, 0.12)
    wing = 'M0,0 C-0.5,-0.9 -1.5,-0.9 -1.45,-0.1 C-1.45,0.6 -0.6,0.9 0,0 Z'
    def w(flip):
        return path(wing, **OL(col, 4 / s), transform='translate(%s %s) scale(%s %s)' % (
            n(x), n(y), n(-s if flip else s), n(s)))
    tails = (path('M%s L%s L%s Z' % (pt((x - 0.15 * s, y)), pt((x - 0.7 * s, y + 1.0 * s)),
                                     pt((x - 0.25 * s, y + 1.05 * s))), **OL(shade(col, 0.06), 4)) +
             path('M%s L%s L%s Z' % (pt((x + 0.15 * s, y)), pt((x + 0.7 * s, y + 1.0 * s)),
                                     pt((x + 0.25 * s, y + 1.05 * s))), **OL(shade(col, 0.06), 4)))
    return (tails + w(False) + w(True) + ellipse(x, y, 0.3 * s, 0.34 * s, **OL(knot, 4)))


def gem_d(x, y, s):
    return rpoly([(x - 0.8 * s, y - 0.6 * s), (x + 0.8 * s, y - 0.6 * s), (x + 1.1 * s, y - 0.1 * s),
                  (x, y + 1.1 * s), (x - 1.1 * s, y - 0.1 * s)], 0.14 * s)


def gem(x, y, s, col):
    facet = line('M%s L%s L%s' % (pt((x - 1.1 * s, y - 0.1 * s)), pt((x + 1.1 * s, y - 0.1 * s)),
                                  pt((x, y + 1.1 * s))), tint(col, 0.5), 3)
    return (path(gem_d(x, y, s), **OL(col, 4.5)) + facet +
            shine(x - 0.4 * s, y - 0.3 * s, 0.3 * s, 0.12 * s, -20, 0.6))


def locket(x, y, s, col):
    return (heart(x, y, s, **OL(col, 4.5)) + shine(x - 0.7 * s, y - 0.55 * s, 0.35 * s,
                                                   0.16 * s, -35, 0.5))


def necklaces():
    px, py = pendant_at()
    gold_chain = beads([GOLD], 14, 3.5)
    return [
        beads([WHITE], 9, 7.5),
        string() + at(px, py + 18, critters.scallop(24, PINK)),
        gold_chain + at(px, py + 20, critters.starfish(25, SUNNY, face=False)),
        gold_chain + locket(px, py + 18, 19, CORAL),
        ''.join(flower(*chain_at((i + 0.5) / 5), 14, c)
                for i, c in enumerate([PINK, WHITE, CORAL, WHITE, PINK])),
        bow(MID_X, -230, 26, LILAC),
        tube(chain_d(), 7, GOLD, 3) + gem(px, py + 16, 17, LILAC),
        beads([CORAL, SUNNY, KELP, LAGOON, LILAC, PINK], 9, 7.5),
    ]


# --- Crowns -------------------------------------------------------------------------------------

# In the crown's space the hair's top runs along this arc (centre below, in the head).
HEAD_IN_CROWN = (0, CROWN_LIFT)
HAIR_TOP_R = 110


def on_hair(x, lift=0):
    """The point of the hair's top above x, raised by lift."""
    r = HAIR_TOP_R + lift
    return (x, HEAD_IN_CROWN[1] - math.sqrt(max(r * r - x * x, 0)))


def band_d(x0, x1, h, k=12):
    """A band lying on the hair from x0 to x1, h thick."""
    lo = [on_hair(x0 + (x1 - x0) * i / k, -2) for i in range(k + 1)]
    hi = [on_hair(x1 - (x1 - x0) * i / k, h) for i in range(k + 1)]
    return 'M' + ' L'.join(pt(p) for p in lo + hi) + ' Z'


def gold_crown():
    base = band_d(-50, 50, 18)
    l, r = on_hair(-48, 14), on_hair(48, 14)
    mid = on_hair(0, 14)
    pts = [l, (l[0] - 6, l[1] - 50), (-24, mid[1] - 26), (0, mid[1] - 62), (24, mid[1] - 26),
           (r[0] + 6, r[1] - 50), r]
    spikes = rpoly(pts, [4, 6, 5, 6, 5, 6, 4])
    m = Merge()
    m.add(lambda **k: path(spikes, **k), GOLD).add(lambda **k: path(base, **k), GOLD)
    tips = ''.join(circle(x, y, 8, **OL(CORAL if x == 0 else WHITE, 4))
                   for x, y in (pts[1], pts[3], pts[5]))
    jewels = ''.join(circle(*on_hair(x, 7), 6, **OL(c, 3.5))
                     for x, c in ((-28, LAGOON), (0, CORAL), (28, KELP)))
    return m.svg() + tips + jewels + shine(-24, mid[1] - 30, 8, 4, -30, 0.5)


def tiara():
    col = tint(PINK, 0.35)
    base = band_d(-50, 50, 10)
    mid = on_hair(0, 10)
    y = mid[1]
    lace = ('M-48,%s Q-40,%s -24,%s Q-12,%s 0,%s Q12,%s 24,%s Q40,%s 48,%s '
            'M-24,%s L-24,%s M24,%s L24,%s' % (
                n(y + 6), n(y - 26), n(y - 20), n(y - 40), n(y - 50), n(y - 40), n(y - 20),
                n(y - 26), n(y + 6), n(y - 20), n(y), n(y - 20), n(y)))
    m = Merge()
    m.tube(lace, 7, col)
    m.add(lambda **k: path(base, **k), col)
    pearls = ''.join(circle(x, yy, r, **OL(WHITE, 3.5)) for x, yy, r in (
        (-24, y - 24, 6), (24, y - 24, 6), (0, y - 56, 7)))
    return m.svg() + gem(0, y - 24, 12, LAGOON) + pearls


def flower_crown():
    out = []
    xs = [-54, -32, -10, 12, 34, 54]
    cols = [PINK, SUNNY, WHITE, PINK, SUNNY, WHITE]
    for i, x in enumerate(xs[:-1]):
        lx = (x + xs[i + 1]) / 2
        px, py = on_hair(lx, 10)
        out.append(ellipse(px, py - 6, 6, 12, lx * 0.9, **OL(KELP, 3.5)))
    for x, c in zip(xs, cols):
        px, py = on_hair(x, 10)
        out.append(flower(px, py, 14, c, SUNNY if c != SUNNY else CORAL))
    return ''.join(out)


def shell_crown():
    pearls = ''.join(circle(*on_hair(x, 6), 6.5, **OL(WHITE, 3.5)) for x in range(-48, 49, 12))
    top = on_hair(0, 8)
    sides = ''.join(at(x, on_hair(x, 8)[1] - 4, critters.scallop(16, PINK)) for x in (-38, 38))
    return sides + at(top[0], top[1] - 8, critters.scallop(34, tint(PINK, 0.15))) + pearls


def star_crown():
    base = band_d(-48, 48, 16)
    mid = on_hair(0, 16)
    big = rpoly(star_pts(0, mid[1] - 30, 32, 15), 4)
    small = [rpoly(star_pts(x, on_hair(x, 16)[1] - 12, 15, 7, 5, -90 + x * 0.5), 2)
             for x in (-34, 34)]
    return (path(base, **OL(tint(LAGOON, 0.4))) + ''.join(path(s, **OL(SUNNY, 5)) for s in small) +
            path(big, **OL(SUNNY)) + shine(-8, mid[1] - 40, 7, 3.5, -30, 0.6))


def heart_crown():
    base = band_d(-50, 50, 14)
    mid = on_hair(0, 14)
    out = [path(base, **OL(tint(LILAC, 0.3)))]
    for x, s, c in ((-32, 12, PINK), (32, 12, PINK), (0, 20, CORAL)):
        px, py = on_hair(x, 14)
        out.append(locket(px, py - s * 1.1, s, c))
    dots = ''.join(circle(*on_hair(x, 7), 3.5, fill=WHITE) for x in (-40, -20, 20, 40))
    return ''.join(out) + dots


def pearl_tiara():
    base = band_d(-50, 50, 10)
    mid = on_hair(0, 10)
    out = [path(base, **OL(SILVER))]
    for x, h, r in ((-36, 18, 7), (-18, 28, 8), (0, 38, 11), (18, 28, 8), (36, 18, 7)):
        px, py = on_hair(x, 10)
        out.append(line('M%s L%s' % (pt((px, py + 2)), pt((px * 1.05, py - h))), INK, 9) +
                   line('M%s L%s' % (pt((px, py + 2)), pt((px * 1.05, py - h))), SILVER, 4))
        out.append(circle(px * 1.05, py - h, r, **OL(WHITE, 4)) +
                   circle(px * 1.05 - r * 0.35, py - h - r * 0.35, r * 0.3, fill=WHITE))
    out.append(circle(mid[0], mid[1] - 38, 4, fill=tint(PINK, 0.3)))
    return ''.join(out)


def bow_band():
    mid = on_hair(0, 8)
    return path(band_d(-58, 58, 12), **OL(PINK)) + bow(mid[0], mid[1] - 14, 32, PINK,
                                                        shade(PINK, 0.15))


def crowns():
    return [on_head(c()) for c in (gold_crown, tiara, flower_crown, shell_crown, star_crown,
                                   heart_crown, pearl_tiara, bow_band)]


# --- Wands --------------------------------------------------------------------------------------

HEAD_Y = -108   # the wand's head, measured from the fist up the wand
END_Y = 30      # the handle's end below the fist


def stick(col, stripe=None, top=-76):
    d = 'M0,%s L0,%s' % (n(END_Y), n(top))
    out = tube(d, 10, col, 5)
    if stripe:
        out += ''.join(line('M-5,%s L5,%s' % (n(y + 5), n(y - 5)), stripe, 4)
                       for y in range(top + 14, END_Y, 18))
    return out + circle(0, END_Y + 2, 7, **OL(col, 5))


def upright(*children):
    """The wand's head drawn upright, whatever the wand's lean."""
    return at(0, HEAD_Y, *children, rot=-WAND_TILT)


def ribbons(c1, c2):
    return (line('M0,-80 Q-26,-66 -20,-40 Q-16,-24 -30,-10', INK, 12) +
            line('M0,-80 Q-26,-66 -20,-40 Q-16,-24 -30,-10', c1, 5) +
            line('M0,-80 Q22,-62 16,-38 Q12,-22 24,-6', INK, 12) +
            line('M0,-80 Q22,-62 16,-38 Q12,-22 24,-6', c2, 5))


def star_head():
    return (path(rpoly(star_pts(0, 0, 40, 19), 5), **OL(GOLD)) + shine(-10, -14, 9, 4, -30, 0.6) +
            circle(0, 2, 6, fill=tint(GOLD, 0.6)))


def heart_head():
    return locket(0, 4, 26, PINK)


def crescent_d(R, r, dx, dy):
    """A disc of radius R with a disc of radius r at (dx, dy) cut out of it."""
    d = math.hypot(dx, dy)
    a = (R * R - r * r + d * d) / (2 * d)
    h = math.sqrt(R * R - a * a)
    ux, uy = dx / d, dy / d
    p1 = (a * ux - h * uy, a * uy + h * ux)
    p2 = (a * ux + h * uy, a * uy - h * ux)
    return 'M%s A%s %s 0 1 1 %s A%s %s 0 0 0 %s Z' % (pt(p1), n(R), n(R), pt(p2), n(r), n(r),
                                                     pt(p1))


def moon_head():
    return (path(crescent_d(40, 32, 22, -10), **OL(GOLD)) +
            path(rpoly(star_pts(22, -2, 15, 7), 2), **OL(WHITE, 4)) +
            shine(-24, -8, 6, 12, 15, 0.5))


def flower_head():
    return flower(0, 0, 40, CORAL, SUNNY, 6)


def bubble_head():
    return (critters.bubble(36, 0.6) + at(28, -30, critters.bubble(12, 0.6)) +
            at(-30, -36, critters.bubble(8, 0.6)))


def gem_head():
    return gem(0, -6, 30, LAGOON)


def rainbow_head():
    out = []
    for r, c in ((44, CORAL), (35, SUNNY), (26, KELP), (17, SEA)):
        out.append(path('M%s,8 A%s %s 0 0 1 %s,8' % (n(-r), n(r), n(r), n(r)), fill='none',
                        stroke=c, stroke_width=9))
    rim = path('M-48.5,8 A48.5 48.5 0 0 1 48.5,8 L12.5,8 A12.5 12.5 0 0 0 -12.5,8 Z',
               fill='none', stroke=INK, stroke_width=5, stroke_linejoin='round')
    clouds = ''.join(g(circle(x - 10, 12, 11), circle(x + 2, 6, 13), circle(x + 12, 14, 10),
                       **OL(WHITE, 4)) for x in (-34, 32))
    return ''.join(out) + rim + clouds


def wands():
    return [
        in_hand(ribbons(PINK, LAGOON), stick(WHITE, PINK), upright(star_head())),
        in_hand(stick(tint(PINK, 0.5)), upright(heart_head())),
        in_hand(stick(SAND), upright(at(0, 14, critters.scallop(40, tint(PINK, 0.25))))),
        in_hand(ribbons(LILAC, SUNNY), stick(tint(LILAC, 0.4)), upright(moon_head())),
        in_hand(stick(KELP), upright(flower_head())),
        in_hand(stick(tint(LAGOON, 0.4)), upright(bubble_head())),
        in_hand(ribbons(WHITE, LILAC), stick(SILVER), upright(gem_head())),
        in_hand(stick(WHITE, CORAL), upright(rainbow_head())),
    ]


def build():
    files = {}
    for name, slot, items in (('necklace', 'necklace', necklaces()), ('crown', 'crown', crowns()),
                              ('wand', 'wand', wands())):
        for i, item in enumerate(items):
            files['%s_%d.svg' % (name, i)] = frame_doc(slot, item)
    return files
