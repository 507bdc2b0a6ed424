"""The eight tails of the dress-up mermaid: one trunk from the waist to the fin, the same for
every tail so each covers the waist and the hips alike, in its own colours, pattern and fin.
"""
import math

from svgkit import *  # noqa: F401,F403
import critters
from sea_friends import spine_frame
from figure import TAIL_SPINE, TAIL_W, WAIST_Y, clipped, frame_doc, heart_d, line, torso_x

# The tail's frame in figure space, for patterns that fill the whole of it.
X0, X1, Y0, Y1 = -140, 210, WAIST_Y - 6, 420


def through(pts):
    """A smooth open curve through every point (Catmull-Rom, as cubic pieces)."""
    d = ''
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += ' C%s %s %s' % (pt(c1), pt(c2), pt(p2))
    return d


def _sides():
    # The normal to the left of the way down the tail points to the figure's right.
    nr = [normal for _, normal in spine_frame(TAIL_SPINE)]
    right = [(p[0] + v[0] * w / 2, p[1] + v[1] * w / 2) for p, v, w in zip(TAIL_SPINE, nr, TAIL_W)]
    left = [(p[0] - v[0] * w / 2, p[1] - v[1] * w / 2) for p, v, w in zip(TAIL_SPINE, nr, TAIL_W)]
    # The waist is level, so the top edge meets every top's hem in a straight line.
    right[0] = (right[0][0], WAIST_Y)
    left[0] = (left[0][0], WAIST_Y)
    return left, right


def trunk_d():
    left, right = _sides()
    end = TAIL_SPINE[-1]
    a, b = TAIL_SPINE[-2], end
    ln = math.dist(a, b)
    tip = (end[0] + (b[0] - a[0]) / ln * 10, end[1] + (b[1] - a[1]) / ln * 10)
    return ('M%s L%s' % (pt(left[0]), pt(right[0])) + through(right + [tip]) +
            through([tip] + left[::-1]) + ' Z')


def fin_space(*children):
    """Children in the fin's own space: origin at the trunk's end, x along the tail."""
    a, b = TAIL_SPINE[-2], TAIL_SPINE[-1]
    ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
    return at(b[0], b[1], *children, rot=ang)


# Fin outlines in fin space: they start and end inside the trunk's end, so trunk and fin join.
def fin_classic():
    return ('M-14,-16 C20,-28 62,-86 104,-80 C96,-48 76,-18 62,0 C76,18 96,48 104,80 '
            'C62,86 20,28 -14,16 Z')


def fin_fan():
    d = 'M-14,-16 L20,-20'
    pts = [polar((10, 0), 96, a) for a in range(-62, 63, 124 // 6)]
    d += ' L%s' % pt(pts[0])
    for p, q in zip(pts, pts[1:]):
        r = math.dist(p, q) * 0.58
        d += ' A%s %s 0 0 1 %s' % (n(r), n(r), pt(q))
    return d + ' L20,20 L-14,16 Z'


def fin_heart():
    return ('M-14,-14 C20,-20 40,-70 80,-78 C118,-84 134,-40 112,-12 C100,4 84,6 70,0 '
            'C84,-6 100,-4 112,12 C134,40 118,84 80,78 C40,70 20,20 -14,14 Z')


def fin_flow():
    """Long lobes whose tips curl inwards."""
    return ('M-14,-16 C22,-27 54,-86 94,-94 C110,-95 115,-79 103,-72 C94,-67 86,-76 90,-81 '
            'C76,-50 70,-20 54,0 C70,20 76,50 90,81 C86,76 94,67 103,72 C115,79 110,95 94,94 '
            'C54,86 22,27 -14,16 Z')


def fin_leaf():
    return ('M-14,-16 C14,-40 54,-92 110,-92 C104,-46 74,-14 52,0 C74,14 104,46 110,92 '
            'C54,92 14,40 -14,16 Z')


FIN_RIBS = {
    'classic': [(0, 0, 90, -62), (0, 0, 96, -30), (0, 0, 96, 30), (0, 0, 90, 62)],
    'fan': [(4, 0, 90, -56), (4, 0, 100, -20), (4, 0, 100, 20), (4, 0, 90, 56)],
    'heart': [(0, 0, 86, -48), (0, 0, 86, 48)],
    'flow': [(0, 0, 84, -78), (0, 0, 74, -36), (0, 0, 74, 36), (0, 0, 84, 78)],
    'leaf': [(0, 0, 96, -80), (0, 0, 96, 80)],
}
FINS = {'classic': fin_classic, 'fan': fin_fan, 'heart': fin_heart, 'flow': fin_flow,
        'leaf': fin_leaf}


# --- Patterns on the trunk ------------------------------------------------------------------------

def grid(sx, sy, top):
    """Points over the whole tail frame in rows sy apart, every other row shifted by half."""
    for j, y in enumerate(range(Y0 + top, Y1, sy)):
        x = X0 + (sx / 2 if j % 2 else 0)
        while x < X1:
            yield x, y, j
            x += sx


def scales(col, sx=28, sy=22, sw=4.5):
    arcs = ['M%s Q%s %s' % (pt((x - sx / 2 + 2, y)), pt((x, y + sy * 0.9)), pt((x + sx / 2 - 2, y)))
            for x, y, _ in grid(sx, sy, 20)]
    return line(' '.join(arcs), col, sw)


def dots(col, r=7):
    return ''.join(circle(x, y, r, fill=col) for x, y, _ in grid(42, 40, 26))


def hearts(col, s=9):
    return ''.join(path(heart_d(x, y, s), fill=col) for x, y, _ in grid(46, 44, 30))


def stars(col, R=11):
    return ''.join(path(rpoly(star_pts(x, y, R, R * 0.48), 2), fill=col)
                   for x, y, _ in grid(48, 46, 30))


def leaves(col):
    return ''.join(ellipse(x, y, 9, 17, 30 if j % 2 else -30, fill=col)
                   for x, y, j in grid(48, 48, 30))


def bands(cols, w=34):
    """Stripes across the tail, square to its middle line, w apart along it."""
    spine = TAIL_SPINE
    seg = [math.dist(a, b) for a, b in zip(spine, spine[1:])]
    parts = []
    for k, dist in enumerate(range(0, int(sum(seg)) + 40, w)):
        p, t0 = _along(spine, seg, dist)
        q, t1 = _along(spine, seg, dist + w)
        corners = [(p[0] + t0[1] * 90, p[1] - t0[0] * 90), (p[0] - t0[1] * 90, p[1] + t0[0] * 90),
                   (q[0] - t1[1] * 90, q[1] + t1[0] * 90), (q[0] + t1[1] * 90, q[1] - t1[0] * 90)]
        parts.append(path('M' + ' L'.join(pt(c) for c in corners) + ' Z',
                          fill=cols[k % len(cols)]))
    return ''.join(parts)


def _along(spine, seg, dist):
    for i, L in enumerate(seg):
        if dist <= L or i == len(seg) - 1:
            t = max(0.0, dist / L) if L else 0
            a, b = spine[i], spine[i + 1]
            tang = ((b[0] - a[0]) / L, (b[1] - a[1]) / L)
            return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t), tang
        dist -= L


# --- Waistbands -------------------------------------------------------------------------------

def _waist_line():
    l, r = torso_x(-100)
    return l - 8, r + 8


def band_frill(col):
    l, r = _waist_line()
    k = 6
    d = 'M%s,%s' % (n(l), n(WAIST_Y))
    for i in range(k):
        x0 = l + (r - l) * i / k
        x1 = l + (r - l) * (i + 1) / k
        d += ' Q%s,%s %s,%s' % (n((x0 + x1) / 2), n(WAIST_Y + 30), n(x1), n(WAIST_Y))
    return path(d + ' Z', **OL(col, 5))


def band_pearls():
    l, r = _waist_line()
    out = []
    k = 8
    for i in range(k + 1):
        x = l + 4 + (r - l - 8) * i / k
        out.append(circle(x, WAIST_Y + 8, 7, **OL(WHITE, 4)) +
                   circle(x - 2, WAIST_Y + 6, 2.2, fill=WHITE))
    return ''.join(out)


def band_plain(col):
    l, r = _waist_line()
    return path('M%s,%s L%s,%s L%s,%s Q%s,%s %s,%s Z' % (
        n(l), n(WAIST_Y), n(r), n(WAIST_Y), n(r - 2), n(WAIST_Y + 16), n((l + r) / 2),
        n(WAIST_Y + 22), n(l + 2), n(WAIST_Y + 16)), **OL(col, 5))


def band_shells():
    l, r = _waist_line()
    return (band_plain(tint(LAGOON, 0.35)) +
            at((l + r) / 2, WAIST_Y + 4, critters.scallop(16, PINK)))


# --- The eight tails ----------------------------------------------------------------------------

def tail(i, col, fin, pattern, fin_col=None, band=''):
    fin_col = fin_col or tint(col, 0.3)
    td = trunk_d()
    fd = FINS[fin]()
    m = Merge()
    m.add(lambda **k: fin_space(path(fd, **k)), fin_col)
    m.add(lambda **k: path(td, **k), col)
    ribs = ''.join(line('M%s,%s L%s,%s' % (n(a), n(b), n(c), n(d)), shade(fin_col, 0.2), 4.5)
                   for a, b, c, d in FIN_RIBS[fin])
    fin_detail = fin_space(clipped('fin%d' % i, fd, ribs))
    body = clipped('trunk%d' % i, td, pattern)
    glint = shine(-86, 10, 12, 48, 12, 0.35)
    return m.svg() + fin_detail + body + glint + band


def build():
    lil = LILAC
    tails = [
        tail(0, lil, 'classic', scales(tint(lil, 0.35)), tint(lil, 0.4),
             band_frill(tint(lil, 0.55))),
        tail(1, LAGOON, 'fan', scales(tint(LAGOON, 0.45)), tint(LAGOON, 0.5), band_pearls()),
        tail(2, PINK, 'heart', hearts(tint(PINK, 0.5)), tint(PINK, 0.45),
             band_plain(tint(PINK, 0.6))),
        tail(3, SUNNY, 'flow', stars(tint(SUNNY, 0.6)), tint(SUNNY, 0.5),
             band_frill(tint(CORAL, 0.25))),
        tail(4, CORAL, 'classic', bands([CORAL, tint(CORAL, 0.45)]), tint(CORAL, 0.45),
             band_plain(SUNNY)),
        tail(5, SEA, 'fan', dots(tint(SEA, 0.5), 8), tint(SEA, 0.5), band_shells()),
        tail(6, KELP, 'leaf', leaves(shade(KELP, 0.18)), tint(KELP, 0.4),
             band_frill(tint(KELP, 0.5))),
        tail(7, LILAC, 'flow', bands([CORAL, SUNNY, KELP, LAGOON, SEA, LILAC, PINK], 30),
             tint(PINK, 0.5), band_pearls()),
    ]
    return {'tail_%d.svg' % i: frame_doc('tail', t) for i, t in enumerate(tails)}, tails
