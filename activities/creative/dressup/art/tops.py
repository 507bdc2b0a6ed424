"""The eight tops of the dress-up mermaid. Every top follows the torso's sides a little outside
them, from the shoulders to the one hem line where every tail begins, so each covers the chest
alike and meets any tail.
"""
import math

from svgkit import *  # noqa: F401,F403
import critters
from figure import ARM_L, ARM_R, HEM_Y, MID_X, clipped, frame_doc, heart_d, line, torso_x

OUT = 6  # how far a top stands out of the torso's sides


def side(y):
    l, r = torso_x(y)
    return l - OUT, r + OUT


def hem_path(style, l, r):
    """The hem from right to left; a ruffle or points hang below the hem line."""
    y = HEM_Y
    if style == 'straight':
        return ' L%s,%s L%s,%s' % (n(r), n(y), n(l), n(y))
    k = 6
    d = ' L%s,%s' % (n(r), n(y))
    for i in range(k):
        x0 = r - (r - l) * i / k
        x1 = r - (r - l) * (i + 1) / k
        xm = (x0 + x1) / 2
        if style == 'wavy':
            d += ' Q%s,%s %s,%s' % (n(xm), n(y + 18), n(x1), n(y))
        else:  # points
            d += ' L%s,%s L%s,%s' % (n(xm), n(y + 16), n(x1), n(y))
    return d


def body_d(neck='round', hem='straight', straps=False):
    """The top's outline: shoulders, neckline, sides and hem."""
    l0, r0 = side(-222)
    l1, r1 = side(-204)
    lh, rh = side(HEM_Y)
    if straps:
        # A camisole: straight across the chest, held by two straps over the shoulders.
        top = -204
        d = 'M%s,%s' % (n(l1 + 4), n(top))
        d += ' L%s,%s L%s,%s L%s,%s L%s,%s' % (
            n(MID_X - 40), n(top), n(MID_X - 40), n(-236), n(MID_X - 26), n(-236),
            n(MID_X - 26), n(top))
        d += ' Q%s,%s %s,%s' % (n(MID_X), n(top + 12), n(MID_X + 26), n(top))
        d += ' L%s,%s L%s,%s L%s,%s L%s,%s' % (
            n(MID_X + 26), n(-236), n(MID_X + 40), n(-236), n(MID_X + 40), n(top), n(r1 - 4),
            n(top))
        d += ' Q%s,%s %s,%s' % (n(r1), n(top), n(r1), n(top + 8))
    else:
        d = 'M%s,%s' % (n(l0), n(-220))
        d += ' Q%s,%s %s,%s' % (n(l0 + 4), n(-238), n(MID_X - 34), n(-240))
        if neck == 'round':
            d += ' Q%s,%s %s,%s' % (n(MID_X), n(-212), n(MID_X + 34), n(-240))
        elif neck == 'v':
            d += ' L%s,%s L%s,%s' % (n(MID_X), n(-200), n(MID_X + 34), n(-240))
        else:  # boat
            d += ' Q%s,%s %s,%s' % (n(MID_X), n(-226), n(MID_X + 34), n(-240))
        d += ' Q%s,%s %s,%s' % (n(r0 - 4), n(-238), n(r0), n(-220))
    d += ' L%s,%s' % (n(rh), n(HEM_Y))
    d += hem_path(hem, lh, rh)
    d += ' L%s,%s' % (n(l1) if straps else n(l0), n(-196 if straps else -220))
    if straps:
        d += ' Q%s,%s %s,%s' % (n(l1), n(-204), n(l1 + 4), n(-204))
    return d + ' Z'


def sleeve_d(arm, length=44, width=46, puff=0):
    """A short sleeve round the top of an arm."""
    (sx, sy), (ex, ey) = arm[0], arm[1]
    ln = math.hypot(ex - sx, ey - sy)
    ux, uy = (ex - sx) / ln, (ey - sy) / ln
    px, py = -uy, ux
    a = (sx - ux * 8, sy - uy * 8)
    b = (sx + ux * length, sy + uy * length)
    w0, w1 = width / 2, width / 2 + puff
    pts = [(a[0] + px * w0, a[1] + py * w0), (b[0] + px * w1, b[1] + py * w1),
           (b[0] - px * w1, b[1] - py * w1), (a[0] - px * w0, a[1] - py * w0)]
    return rpoly(pts, [10, 12 + puff, 12 + puff, 10])


def top(i, col, neck='round', hem='straight', straps=False, sleeves=False, puff=0, deco=''):
    bd = body_d(neck, hem, straps)
    m = Merge()
    if sleeves:
        for arm in (ARM_R, ARM_L):
            m.add(lambda sd=sleeve_d(arm, puff=puff), **k: path(sd, **k), col)
    m.add(lambda **k: path(bd, **k), col)
    glint = shine(MID_X - 26, -196, 14, 6, -20, 0.4)
    return m.svg() + clipped('top%d' % i, bd, deco) + glint


# --- Decorations --------------------------------------------------------------------------------

def stripes(col, gap=24, w=11):
    return ''.join(rect(-200, y, 400, w, fill=col) for y in range(-236, HEM_Y + 20, gap))


def polka(col, r=7):
    out = []
    for j, y in enumerate(range(-228, HEM_Y + 20, 26)):
        x = -160 + (13 if j % 2 else 0)
        while x < 80:
            out.append(circle(x, y, r, fill=col))
            x += 26
    return ''.join(out)


def heart(x, y, s, **kw):
    return path(heart_d(x, y, s), **kw)


def little_stars(col):
    spots = [(-70, -186, 11), (-18, -170, 9), (-58, -140, 8), (-28, -128, 11), (-78, -120, 7),
             (-40, -206, 7)]
    return ''.join(path(rpoly(star_pts(x, y, r, r * 0.48), 1.5), fill=col) for x, y, r in spots)


def ruffles(col):
    out = []
    for y in (-176, -142):
        l, r = side(y)
        d = 'M%s,%s' % (n(l), n(y))
        k = 6
        for s in range(k):
            x1 = l + (r - l) * (s + 1) / k
            d += ' Q%s,%s %s,%s' % (n(x1 - (r - l) / k / 2), n(y + 14), n(x1), n(y))
        out.append(line(d, col, 5))
    return ''.join(out)


def veins(col):
    return line('M-45,-230 L-45,-110 M-45,-190 L-70,-214 M-45,-190 L-20,-214 M-45,-150 L-74,-176 '
                'M-45,-150 L-16,-176 M-45,-118 L-70,-140 M-45,-118 L-20,-140', col, 4.5)


def rainbow():
    cx, cy = MID_X, -128
    out = []
    for r, c in ((44, CORAL), (35, SUNNY), (26, KELP), (17, SEA)):
        out.append(path('M%s,%s A%s %s 0 0 1 %s,%s' % (n(cx - r), n(cy), n(r), n(r), n(cx + r),
                                                         n(cy)), fill='none', stroke=c,
                        stroke_width=9))
    out.append(circle(cx - 48, cy + 2, 11, fill=WHITE) + circle(cx - 38, cy + 6, 9, fill=WHITE))
    out.append(circle(cx + 48, cy + 2, 11, fill=WHITE) + circle(cx + 38, cy + 6, 9, fill=WHITE))
    return ''.join(out)


def sailor_collar():
    c = SEA
    d = ('M%s,-240 L%s,-200 L%s,-240 L%s,-238 L%s,-190 L%s,-196 L%s,-190 L%s,-238 Z' % (
        n(MID_X - 34), n(MID_X), n(MID_X + 34), n(MID_X + 50), n(MID_X + 14), n(MID_X),
        n(MID_X - 14), n(MID_X - 50)))
    bow = (path('M%s,-192 L%s,-202 L%s,-180 Z' % (n(MID_X), n(MID_X - 18), n(MID_X - 18)),
                **OL(CORAL, 4)) +
           path('M%s,-192 L%s,-202 L%s,-180 Z' % (n(MID_X), n(MID_X + 18), n(MID_X + 18)),
                **OL(CORAL, 4)) +
           circle(MID_X, -192, 6, **OL(CORAL, 4)))
    return path(d, **OL(c, 5)) + bow


def build():
    lil = tint(LILAC, 0.5)
    tops = [
        top(0, lil, hem='wavy', straps=True,
            deco=at(MID_X - 22, -178, critters.scallop(20, PINK)) +
            at(MID_X + 22, -178, critters.scallop(20, PINK))),
        top(1, FOAM, neck='v', sleeves=True, deco=stripes(tint(SEA, 0.35))) + sailor_collar(),
        top(2, CORAL, neck='round', sleeves=True,
            deco=heart(MID_X, -160, 22, **OL(WHITE, 5))),
        top(3, SUNNY, neck='boat', deco=little_stars(WHITE)),
        top(4, KELP, neck='v', hem='points', deco=veins(shade(KELP, 0.25))),
        top(5, PINK, neck='round', hem='wavy', deco=ruffles(shade(PINK, 0.22))),
        top(6, LAGOON, neck='round', sleeves=True, puff=8, deco=polka(WHITE)),
        top(7, FOAM, neck='boat', sleeves=True, deco=rainbow()),
    ]
    return {'top_%d.svg' % i: frame_doc('top', t) for i, t in enumerate(tops)}, tops
