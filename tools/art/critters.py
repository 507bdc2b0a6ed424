"""Parametric sea creatures and props: the shell's cast, which the other pictures build on.

Every function draws around its own origin (0, 0) and returns an SVG fragment; place it with
svgkit.at(). Creatures face RIGHT.
"""
import math
from svgkit import *  # noqa: F401,F403

_uid = [0]


def uid(prefix):
    _uid[0] += 1
    return '%s%d' % (prefix, _uid[0])


def fish_fins(a, b, f=1.0):
    tail = rpoly([(-0.72 * a, 0), (-(0.72 + 0.73 * f) * a, -0.8 * f * b),
                  (-(0.72 + 0.5 * f) * a, 0), (-(0.72 + 0.73 * f) * a, 0.8 * f * b)],
                 [0.1 * b, 0.3 * b, 0.16 * b, 0.3 * b])
    dorsal = 'M%s Q%s %s Z' % (pt((-0.5 * a, -0.75 * b)), pt((-0.22 * a, -(0.75 + 0.75 * f) * b)),
                               pt((0.32 * a, -0.9 * b)))
    belly_fin = 'M%s Q%s %s Z' % (pt((-0.42 * a, 0.78 * b)), pt((-0.34 * a, (0.78 + 0.52 * f) * b)),
                                  pt((0.02 * a, 0.93 * b)))
    return tail, dorsal, belly_fin


def fish(a, b, body, fin, stripe=None, mouth='smile', eye_r=None, cheeks=True, fins=1.0):
    """Round friendly fish; a, b: half length and half height of the body (the tail adds
    about 0.45 a); fins > 1 enlarges tail and fins, which small fish need to read well."""
    cid = uid('fishbody')
    er = eye_r or 0.34 * b
    tail, dorsal, belly_fin = fish_fins(a, b, fins)
    side_fin = 'M%s Q%s %s Q%s %s Z' % (pt((0.02 * a, 0.12 * b)), pt((-0.26 * a, -0.02 * b)),
                                        pt((-0.4 * a, 0.34 * b)), pt((-0.12 * a, 0.42 * b)),
                                        pt((0.02 * a, 0.12 * b)))
    parts = [path(tail, **OL(fin)), path(dorsal, **OL(fin)), path(belly_fin, **OL(fin))]
    parts.append(ellipse(0, 0, a, b, fill=body))
    if stripe:
        parts.append(g(rect(-0.36 * a, -b, 0.24 * a, 2 * b, fill=stripe),
                       clip_path='url(#%s)' % cid))
    parts.append(shine(-0.22 * a, -0.56 * b, 0.34 * a, 0.13 * b, -12))
    parts.append(ellipse(0, 0, a, b, fill='none', stroke=INK, stroke_width=SW))
    if a >= 36:
        parts.append(path(side_fin, **OL(fin, 5)))
    ex, ey = 0.42 * a, -0.16 * b
    parts.append(eye(ex, ey, er))
    if cheeks:
        parts.append(cheek(0.4 * a, 0.36 * b, 0.12 * a))
    if mouth == 'smile':
        parts.append(smile(0.7 * a, 0.34 * b, 0.22 * a, 0.07 * b, 4.5))
    elif mouth == 'sing':
        parts.append(ellipse(0.74 * a, 0.3 * b, 0.1 * a, 0.13 * b, **OL(shade(CORAL, 0.5), 4.5)))
    defs = '<clipPath id="%s">%s</clipPath>' % (cid, ellipse(0, 0, a, b))
    return '<defs>%s</defs>' % defs + ''.join(parts)


def fish_silhouette(a, b, col=INK, op=0.85, fins=1.0):
    tail, dorsal, belly_fin = fish_fins(a, b, fins)
    m = Merge(SW / 2)
    m.add(lambda **k: path(tail, **k), col).add(lambda **k: path(dorsal, **k), col)
    m.add(lambda **k: path(belly_fin, **k), col).add(lambda **k: ellipse(0, 0, a, b, **k), col)
    return g(m.svg(), opacity=op)


def claw(c, R, th, ha=30):
    """Crab pincer: a disc with a notch, notch pointing towards angle th (degrees)."""
    p1 = polar(c, R, th + ha)
    p2 = polar(c, R, th - ha)
    v = polar(c, R * 0.12, th)
    return 'M%s L%s A%s %s 0 1 1 %s Z' % (pt(v), pt(p1), n(R), n(R), pt(p2))


def crab(s, col=CORAL, between_claws=''):
    """Front view crab with raised claws; s is the body width."""
    leg = shade(col, 0.12)
    parts = []
    legs = (((0.34, 0.0), (0.64, -0.1), (0.76, 0.1)),
            ((0.36, 0.12), (0.68, 0.08), (0.74, 0.3)),
            ((0.3, 0.24), (0.56, 0.26), (0.58, 0.46)))
    for side in (-1, 1):
        for (x0, y0), (kx, ky), (fx, fy) in legs:
            parts.append(tube('M%s Q%s %s' % (pt((side * x0 * s, y0 * s)), pt((side * kx * s, ky * s)),
                                              pt((side * fx * s, fy * s))), 0.055 * s, leg))
    for side in (-1, 1):
        parts.append(tube('M%s Q%s %s' % (pt((side * 0.34 * s, 0)), pt((side * 0.64 * s, -0.12 * s)),
                                          pt((side * 0.58 * s, -0.42 * s))), 0.09 * s, leg))
    for side in (-1, 1):
        parts.append(tube('M%s L%s' % (pt((side * 0.15 * s, -0.12 * s)),
                                       pt((side * 0.18 * s, -0.36 * s))), 0.055 * s, leg))
    parts.append(between_claws)
    for side in (-1, 1):
        c = (side * 0.58 * s, -0.56 * s)
        R = 0.19 * s
        parts.append(path(claw(c, R, -90 - side * 28, 28), **OL(col)))
        parts.append(shine(c[0] - side * 0.06 * s, c[1] + 0.05 * s, 0.06 * s, 0.035 * s, side * 30))
    parts.append(ellipse(0, 0.08 * s, 0.46 * s, 0.3 * s, **OL(col)))
    parts.append(shine(-0.17 * s, -0.07 * s, 0.14 * s, 0.05 * s, -15))
    for side in (-1, 1):
        parts.append(eye(side * 0.18 * s, -0.42 * s, 0.12 * s, -side * 0.05, 0.12))
    parts.append(smile(0, 0.15 * s, 0.2 * s, 0.05 * s, 5))
    parts.append(cheek(-0.27 * s, 0.14 * s, 0.06 * s))
    parts.append(cheek(0.27 * s, 0.14 * s, 0.06 * s))
    return ''.join(parts)


def starfish(R, col=SUNNY, face=True, dots=True, rot=-90):
    r = R * 0.52
    pts = star_pts(0, 0, R, r, 5, rot)
    d = rpoly(pts, [R * 0.2 if i % 2 == 0 else R * 0.12 for i in range(10)])
    parts = [path(d, **OL(col))]
    if dots:
        for i in range(5):
            a = rot + i * 72
            for f, rr in ((0.52, 0.055), (0.74, 0.04)):
                p = polar((0, 0), R * f, a)
                parts.append(circle(p[0], p[1], R * rr, fill=shade(col, 0.18)))
    if face:
        parts.append(shine(-0.2 * R, -0.42 * R, 0.12 * R, 0.05 * R, -40))
        parts.append(eye(-0.17 * R, -0.08 * R, 0.15 * R))
        parts.append(eye(0.17 * R, -0.08 * R, 0.15 * R))
        parts.append(smile(0, 0.16 * R, 0.2 * R, 0.05 * R, 4.5))
        parts.append(cheek(-0.3 * R, 0.12 * R, 0.07 * R))
        parts.append(cheek(0.3 * R, 0.12 * R, 0.07 * R))
    else:
        parts.append(circle(0, 0, R * 0.2, fill=tint(col, 0.45)))
    return ''.join(parts)


def scallop(R, col=PINK, ribs=True):
    """Scallop shell, hinge at the bottom; spans about 2R wide, 1.2R high above the hinge."""
    cid = uid('shell')
    H = (0, 0.22 * R)
    k = 7
    a0, a1 = -158, -22
    edge = [polar(H, R, a0 + (a1 - a0) * i / k) for i in range(k + 1)]
    d = 'M%s L%s' % (pt((-0.16 * R, H[1])), pt(edge[0]))
    for i in range(k):
        p, q = edge[i], edge[i + 1]
        rr = math.dist(p, q) * 0.56
        d += ' A%s %s 0 0 1 %s' % (n(rr), n(rr), pt(q))
    d += ' L%s Z' % pt((0.16 * R, H[1]))
    ears = rpoly([(-0.34 * R, H[1] + 0.02 * R), (-0.22 * R, H[1] - 0.22 * R),
                  (0.22 * R, H[1] - 0.22 * R), (0.34 * R, H[1] + 0.02 * R)], 0.06 * R)
    parts = [path(ears, **OL(shade(col, 0.1)))]
    parts.append(path(d, fill=col))
    if ribs:
        lines = ''
        for i in range(1, k):
            p = polar(H, R * 1.1, a0 + (a1 - a0) * i / k)
            lines += path('M%s L%s' % (pt((H[0], H[1] - 0.1 * R)), pt(p)), fill='none',
                          stroke=shade(col, 0.22), stroke_width=max(3, R * 0.045),
                          stroke_linecap='round')
        parts.append(g(lines, clip_path='url(#%s)' % cid))
    parts.append(shine(-0.32 * R, -0.5 * R, 0.16 * R, 0.07 * R, -35))
    parts.append(path(d, fill='none', stroke=INK, stroke_width=SW, stroke_linejoin='round'))
    return '<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, path(d)) + ''.join(parts)


def bubble(r, fill_op=0.3, inner=''):
    return (circle(0, 0, r, fill=tint(LAGOON, 0.55), opacity=fill_op) + inner +
            circle(0, 0, r, fill='none', stroke=INK, stroke_width=max(4, min(SW, r * 0.12))) +
            path('M%s A%s %s 0 0 1 %s' % (pt(polar((0, 0), r * 0.68, 195)), n(r * 0.68),
                                          n(r * 0.68), pt(polar((0, 0), r * 0.68, 250))),
                 fill='none', stroke=WHITE, stroke_width=max(3, r * 0.13), stroke_linecap='round') +
            circle(*polar((0, 0), r * 0.68, 275), r * 0.07, fill=WHITE))


def coin(r):
    return (circle(0, 0, r, **OL(SUNNY)) +
            circle(0, 0, r * 0.72, fill='none', stroke=shade(SUNNY, 0.2), stroke_width=max(3, r * 0.08)) +
            path(rpoly(star_pts(0, 0, r * 0.45, r * 0.22), r * 0.05), fill=shade(SUNNY, 0.15)) +
            shine(-r * 0.42, -r * 0.45, r * 0.2, r * 0.09, -40, 0.6))


def note(col, flag=True, size=1.0):
    """Eighth note, note head centred on the origin, stem up on the right."""
    hr = 17 * size
    parts = [tube('M%s L%s' % (pt((hr * 0.82, -hr * 0.2)), pt((hr * 0.82, -hr * 3.3))), 6 * size,
                  INK, 0)]
    if flag:
        parts.append(path('M%s C%s %s %s' % (pt((hr * 0.82, -hr * 3.3)),
                                             pt((hr * 1.2, -hr * 2.5)), pt((hr * 2.2, -hr * 2.3)),
                                             pt((hr * 1.7, -hr * 1.3))),
                          fill='none', stroke=INK, stroke_width=6 * size, stroke_linecap='round'))
    parts.append(ellipse(0, 0, hr, hr * 0.76, -22, **OL(col, 6)))
    parts.append(shine(-hr * 0.3, -hr * 0.28, hr * 0.32, hr * 0.14, -22, 0.55))
    return ''.join(parts)


def seahorse(col=SUNNY, fin=None):
    """Seahorse about 90 wide and 170 high around the origin, snout to the right."""
    fin = fin or tint(col, 0.45)
    belly = shade(col, 0.15)
    back_fin = 'M%s Q%s %s Q%s %s Z' % (pt((-22, -22)), pt((-62, -12)), pt((-44, 12)),
                                        pt((-34, 20)), pt((-20, 16)))
    parts = [path(back_fin, **OL(fin))]
    m = Merge()
    m.tube('M-4,34 C-8,62 -6,80 14,82 C30,83 32,64 18,62', 22, col)
    m.add(lambda **k: ellipse(0, 0, 30, 44, -8, **k), col)
    m.add(lambda **k: circle(6, -52, 26, **k), col)
    m.tube('M20,-50 L50,-44', 18, col)
    m.add(lambda **k: circle(-6, -78, 8, **k), col)
    m.add(lambda **k: circle(-20, -66, 7, **k), col)
    m.extra(shine(-6, -64, 10, 5, -30))
    for i in range(4):
        y = -18 + i * 14
        w = 26 - abs(i - 1.5) * 4
        m.extra(path('M%s Q%s %s' % (pt((24 - w, y)), pt((26 - w / 2, y + 6)), pt((28, y - 3))),
                     fill='none', stroke=belly, stroke_width=4, stroke_linecap='round'))
    parts.append(m.svg())
    parts.append(eye(12, -56, 12, 0.18, 0.05))
    parts.append(cheek(24, -40, 6))
    parts.append(smile(46, -38, 10, 2.5, 4))
    return ''.join(parts)


def turtle(col=KELP):
    """Side view turtle, about 220 x 150 around the origin, head to the right."""
    skin = tint(col, 0.3)
    plate = shade(col, 0.2)
    rim = SAND
    cid = uid('shellclip')
    dome = 'M-96,22 C-98,-72 78,-78 80,22 Z'
    parts = []
    parts.append(path(rpoly([(-100, 20), (-118, 32), (-94, 34)], 6), **OL(skin)))
    # back legs (far side first)
    parts.append(ellipse(-52, 40, 14, 24, 25, **OL(shade(skin, 0.12))))
    parts.append(ellipse(28, 40, 14, 24, -25, **OL(shade(skin, 0.12))))
    m = Merge()
    m.tube('M54,6 Q80,-6 88,-26', 30, skin)
    m.add(lambda **k: ellipse(94, -38, 34, 30, -10, **k), skin)
    m.extra(shine(84, -56, 12, 5, -20))
    parts.append(m.svg())
    parts.append(eye(104, -46, 14, 0.22, 0.05))
    parts.append(cheek(110, -24, 7))
    parts.append(smile(118, -28, 12, 3, 4.5))
    # shell
    parts.append(path(dome, fill=col))
    plates = ''
    for (x, y, r) in ((-8, -26, 26), (-56, -12, 20), (42, -12, 20), (-34, -50, 14), (20, -52, 14)):
        hexa = [(x + r * math.cos(math.radians(30 + 60 * i)),
                 y + r * 0.9 * math.sin(math.radians(30 + 60 * i))) for i in range(6)]
        plates += path(rpoly(hexa, r * 0.3), fill=plate)
    parts.append(g(plates, clip_path='url(#%s)' % cid))
    parts.append(shine(-36, -42, 22, 8, -25))
    parts.append(path(dome, fill='none', stroke=INK, stroke_width=SW, stroke_linejoin='round'))
    parts.append(rect(-108, 12, 200, 26, 13, **OL(rim)))
    # front legs (near side)
    parts.append(ellipse(-76, 44, 15, 26, 35, **OL(skin)))
    parts.append(ellipse(56, 46, 15, 26, -35, **OL(skin)))
    return ('<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, path(dome))) + ''.join(parts)


def octopus(col=LILAC):
    """Front view octopus, about 200 x 200 around the origin (head centre at (0, -30))."""
    spot = tint(col, 0.35)
    m = Merge()
    legs = []
    xs = [-52, -30, -10, 10, 30, 52]
    for i, x0 in enumerate(xs):
        side = -1 if x0 < 0 else 1
        out = x0 * 0.4
        y_end = 62 + (8 if abs(x0) < 20 else 0)
        d = 'M%s C%s %s %s Q%s %s' % (
            pt((x0, 0)), pt((x0 + out * 0.2 - side * 6, 30)), pt((x0 + out + side * 10, 44)),
            pt((x0 + out, y_end)),
            pt((x0 + out - side * 4, y_end + 22)), pt((x0 + out + side * 16, y_end + 14)))
        m.tube(d, 20, col)
    m.add(lambda **k: ellipse(0, -34, 72, 64, **k), col)
    parts = [m.svg()]
    parts.append(circle(-40, -66, 7, fill=spot))
    parts.append(circle(46, -58, 9, fill=spot))
    parts.append(circle(54, -32, 5, fill=spot))
    parts.append(shine(-22, -76, 22, 9, -18))
    parts.append(eye(-26, -32, 18))
    parts.append(eye(26, -32, 18))
    parts.append(smile(0, -4, 22, 5, 5))
    parts.append(cheek(-44, -10, 9))
    parts.append(cheek(44, -10, 9))
    return ''.join(parts)
