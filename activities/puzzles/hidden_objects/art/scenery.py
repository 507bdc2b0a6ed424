"""Scenery for the hidden-object pictures: water, light, sea beds, rocks, plants, corals and the
large set pieces (a castle, a wreck, columns...).

Backgrounds carry no outline, so the outlined things hidden among them stay easy to pick out
once seen; their look comes from flat tints of the palette. Every function returns an SVG
fragment in picture units (100 a world unit, origin at the picture's top left). Shapes that vary
take a seed, so a picture comes out the same on every run.
"""
import math
import random

from svgkit import *  # noqa: F401,F403
from critters import uid
from sea_friends import smooth_closed


def gradient(w, h, top, bottom):
    gid = uid('water')
    defs = ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            'stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' %
            (gid, top, bottom))
    return '<defs>%s</defs>' % defs + rect(0, 0, w, h, fill='url(#%s)' % gid)


def rays(xs, h, op=0.1, lean=90):
    """Beams of light slanting down from the surface."""
    return ''.join(path('M%s L%s L%s L%s Z' % (pt((x - 26, 0)), pt((x + 26, 0)),
                                               pt((x + lean + 60, h)), pt((x + lean - 20, h))),
                        fill=WHITE, opacity=op) for x in xs)


def bubbles(pts):
    out = []
    for (x, y, r) in pts:
        out.append(circle(x, y, r, fill=WHITE, opacity=0.16))
        out.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=max(2.5, r * 0.14),
                          opacity=0.6))
        out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.2, fill=WHITE, opacity=0.8))
    return ''.join(out)


def ground(w, h, y, col, amp=16, waves=2.0, phase=0.0, rim=None):
    """A sea bed from y down to the bottom edge, its top gently rolling."""
    pts = []
    for i in range(25):
        x = w * i / 24
        pts.append((x, y + amp * math.sin(phase + waves * 2 * math.pi * i / 24)))
    d = 'M0,%s L%s' % (n(h + 10), pt(pts[0]))
    for i in range(1, len(pts)):
        mid = ((pts[i - 1][0] + pts[i][0]) / 2, (pts[i - 1][1] + pts[i][1]) / 2)
        d += ' Q%s %s' % (pt(pts[i - 1]), pt(mid))
    d += ' L%s L%s Z' % (pt(pts[-1]), pt((w, h + 10)))
    out = path(d, fill=col)
    if rim:
        top = 'M' + ' L'.join(pt((x, yy + 6)) for x, yy in pts)
        out += path(top, fill='none', stroke=rim, stroke_width=8, stroke_linecap='round',
                    opacity=0.6)
    return out


def ripples(pts, col, op=0.5):
    """Short curved ridges on sand."""
    return ''.join(path('M%s Q%s %s' % (pt((x, y)), pt((x + w / 2, y - 10)), pt((x + w, y))),
                        fill='none', stroke=col, stroke_width=6, stroke_linecap='round',
                        opacity=op) for (x, y, w) in pts)


def rock(x, y, rx, ry, col, seed=0, shine_op=0.35):
    rnd = random.Random(seed)
    pts = []
    for i in range(9):
        a = math.radians(-90 + i * 40)
        f = 0.82 + 0.3 * rnd.random()
        pts.append((x + rx * f * math.cos(a), y + ry * f * math.sin(a)))
    return (path(smooth_closed(pts), fill=col) +
            ellipse(x - rx * 0.3, y - ry * 0.45, rx * 0.32, ry * 0.16, -15, fill=WHITE,
                    opacity=shine_op))


def pebbles(pts, col):
    return ''.join(ellipse(x, y, r, r * 0.66, fill=col) for (x, y, r) in pts)


def kelp(x, base, h, col, sway=26, w=13, leaves=True, seed=0):
    """A tall swaying stalk with leaves along it."""
    rnd = random.Random(seed)
    segs = 4
    pts = [(x, base)]
    for i in range(1, segs + 1):
        pts.append((x + sway * (1 if i % 2 else -1) * (0.6 + 0.4 * rnd.random()),
                    base - h * i / segs))
    d = 'M%s' % pt(pts[0])
    for i in range(1, len(pts)):
        mid = ((pts[i - 1][0] + pts[i][0]) / 2, (pts[i - 1][1] + pts[i][1]) / 2)
        d += ' Q%s %s' % (pt(pts[i - 1]), pt(mid))
    d += ' L%s' % pt(pts[-1])
    out = [path(d, fill='none', stroke=col, stroke_width=w, stroke_linecap='round')]
    if leaves:
        for i in range(1, segs + 1):
            px, py = pts[i]
            side = 1 if i % 2 else -1
            out.append(ellipse(px + side * 16, py + 12, 22, 9, side * 30, fill=col))
    return ''.join(out)


def grass(x, base, col, blades=5, h=90, spread=44, w=9, seed=0):
    rnd = random.Random(seed)
    out = []
    for i in range(blades):
        t = (i / (blades - 1) - 0.5) if blades > 1 else 0
        bx = x + t * spread
        tip = (bx + t * 50 + (rnd.random() - 0.5) * 20, base - h * (0.7 + 0.3 * rnd.random()))
        ctrl = (bx + t * 8, base - h * 0.5)
        out.append(path('M%s Q%s %s' % (pt((bx, base)), pt(ctrl), pt(tip)), fill='none',
                        stroke=col, stroke_width=w, stroke_linecap='round'))
    return ''.join(out)


def coral(x, base, s, col, seed=0, tips=None):
    """A branching coral: round-ended branches that fork twice."""
    rnd = random.Random(seed)
    tips = tips or tint(col, 0.35)
    out = []
    ends = []

    def branch(p, ang, ln, w, depth):
        q = (p[0] + ln * math.cos(math.radians(ang)), p[1] + ln * math.sin(math.radians(ang)))
        c = ((p[0] + q[0]) / 2 + (rnd.random() - 0.5) * ln * 0.3, (p[1] + q[1]) / 2)
        out.append(path('M%s Q%s %s' % (pt(p), pt(c), pt(q)), fill='none', stroke=col,
                        stroke_width=w, stroke_linecap='round'))
        if depth == 0:
            ends.append((q, w))
            return
        for da in (-28 - 10 * rnd.random(), 24 + 10 * rnd.random()):
            branch(q, ang + da, ln * 0.72, w * 0.78, depth - 1)

    branch((x, base), -90, 60 * s, 20 * s, 2)
    for (q, w) in ends:
        out.append(circle(q[0], q[1], w * 0.42, fill=tips))
    return ''.join(out)


def fan(x, base, s, col):
    """A fan coral: a lacy half disc on a short stem."""
    R = 70 * s
    cid = uid('fan')
    disc_d = 'M%s A%s %s 0 0 1 %s Z' % (pt((x - R, base - 20 * s)), n(R), n(R * 0.9),
                                       pt((x + R, base - 20 * s)))
    lines = ''
    for i in range(9):
        a = math.radians(180 + 22.5 * i)
        lines += path('M%s L%s' % (pt((x, base - 16 * s)),
                                    pt((x + 1.2 * R * math.cos(a), base - 20 * s + 1.2 * R * math.sin(a)))),
                      fill='none', stroke=shade(col, 0.2), stroke_width=4 * s)
    for r in (0.45, 0.75):
        lines += path('M%s A%s %s 0 0 1 %s' % (pt((x - R * r, base - 20 * s)), n(R * r),
                                              n(R * r * 0.9), pt((x + R * r, base - 20 * s))),
                      fill='none', stroke=shade(col, 0.2), stroke_width=4 * s)
    return ('<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, path(disc_d)) +
            path(disc_d, fill=col) + g(lines, clip_path='url(#%s)' % cid) +
            rect(x - 6 * s, base - 22 * s, 12 * s, 22 * s, 5 * s, fill=shade(col, 0.2)))


def brain(x, base, r, col):
    """A dome of brain coral with soft grooves."""
    dome = 'M%s A%s %s 0 0 1 %s Z' % (pt((x - r, base)), n(r), n(r * 0.8), pt((x + r, base)))
    grooves = ''
    for f in (0.35, 0.65):
        grooves += path('M%s A%s %s 0 0 1 %s' % (pt((x - r * f, base)), n(r * f), n(r * f * 0.8),
                                                pt((x + r * f, base))),
                        fill='none', stroke=shade(col, 0.15), stroke_width=6,
                        stroke_dasharray='14 10', stroke_linecap='round')
    return path(dome, fill=col) + grooves


def anemone(x, base, s, col):
    out = []
    for i in range(7):
        a = math.radians(-160 + i * 23.3)
        tip = (x + 46 * s * math.cos(a), base - 12 * s + 50 * s * math.sin(a))
        out.append(path('M%s Q%s %s' % (pt((x, base - 10 * s)),
                                        pt((x + 20 * s * math.cos(a), base - 40 * s)), pt(tip)),
                        fill='none', stroke=col, stroke_width=11 * s, stroke_linecap='round'))
        out.append(circle(tip[0], tip[1], 6 * s, fill=tint(col, 0.4)))
    out.append(ellipse(x, base - 6 * s, 26 * s, 14 * s, fill=shade(col, 0.2)))
    return ''.join(out)


def castle(x, base, s, col):
    """A mermaid's castle: three towers with pointed roofs, windows and a door."""
    roof = tint(CORAL, 0.25)
    dark = shade(col, 0.3)
    out = []
    for (dx, w, h) in ((-110, 70, 230), (110, 70, 230), (0, 100, 300)):
        tx = x + dx * s
        out.append(rect(tx - w / 2 * s, base - h * s, w * s, h * s, 6 * s, fill=col))
        out.append(path('M%s L%s L%s Z' % (pt((tx - w / 2 * s - 10 * s, base - h * s)),
                                           pt((tx, base - h * s - 80 * s)),
                                           pt((tx + w / 2 * s + 10 * s, base - h * s))),
                        fill=roof))
        out.append(rect(tx - 12 * s, base - h * s + 40 * s, 24 * s, 36 * s, 12 * s, fill=dark))
    out.append(rect(x - 150 * s, base - 150 * s, 300 * s, 150 * s, 6 * s, fill=col))
    for i in range(7):
        out.append(rect(x - 150 * s + i * 46 * s, base - 172 * s, 26 * s, 26 * s, 4 * s, fill=col))
    out.append(path('M%s L%s A%s %s 0 0 1 %s L%s Z' % (
        pt((x - 34 * s, base)), pt((x - 34 * s, base - 60 * s)), n(34 * s), n(34 * s),
        pt((x + 34 * s, base - 60 * s)), pt((x + 34 * s, base))), fill=dark))
    for dx in (-100, 100):
        out.append(circle(x + dx * s, base - 90 * s, 14 * s, fill=dark))
    return ''.join(out)


def wreck(x, base, s, wood):
    """A sunken ship lying tilted on the sand, with a broken mast and portholes."""
    dark = shade(wood, 0.3)
    hull = ('M%s L%s Q%s %s L%s Z' % (pt((x - 250 * s, base - 150 * s)),
                                     pt((x + 230 * s, base - 200 * s)),
                                     pt((x + 200 * s, base)), pt((x - 10 * s, base + 10 * s)),
                                     pt((x - 220 * s, base - 20 * s))))
    out = [path(hull, fill=wood)]
    for i in range(1, 4):
        y0 = base - 150 * s + i * 40 * s
        out.append(path('M%s L%s' % (pt((x - 240 * s, y0 - 4 * i * s)),
                                     pt((x + 220 * s, y0 - 50 * s + 6 * i * s))),
                        fill='none', stroke=dark, stroke_width=5 * s, opacity=0.6))
    for dx in (-140, -40, 60, 160):
        out.append(circle(x + dx * s, base - 130 * s - dx * 0.1 * s, 16 * s, fill=dark))
    out.append(path('M%s L%s L%s L%s Z' % (pt((x - 10 * s, base - 175 * s)),
                                           pt((x + 6 * s, base - 178 * s)),
                                           pt((x + 40 * s, base - 380 * s)),
                                           pt((x + 24 * s, base - 384 * s))), fill=dark))
    out.append(path('M%s L%s L%s Z' % (pt((x + 34 * s, base - 360 * s)),
                                       pt((x + 130 * s, base - 300 * s)),
                                       pt((x + 26 * s, base - 250 * s))),
                    fill=tint(SAND, 0.5), opacity=0.7))
    return ''.join(out)


def column(x, base, h, col, broken=False):
    out = [rect(x - 32, base - h, 64, h, 4, fill=col)]
    for dx in (-14, 0, 14):
        out.append(rect(x + dx - 3, base - h + 16, 6, h - 30, 3, fill=shade(col, 0.15)))
    out.append(rect(x - 44, base - 18, 88, 18, 4, fill=shade(col, 0.1)))
    if broken:
        out.append(path('M%s L%s L%s L%s Z' % (pt((x - 32, base - h)), pt((x - 10, base - h - 22)),
                                               pt((x + 12, base - h - 6)), pt((x + 32, base - h - 26))),
                        fill=col))
    else:
        out.append(rect(x - 46, base - h - 22, 92, 22, 4, fill=shade(col, 0.1)))
    return ''.join(out)


def sandcastle(x, base, s, col):
    out = [rect(x - 90 * s, base - 70 * s, 180 * s, 70 * s, 8 * s, fill=col)]
    for dx in (-70, 0, 70):
        h = 130 if dx == 0 else 100
        out.append(rect(x + (dx - 28) * s, base - h * s, 56 * s, h * s, 6 * s, fill=col))
        for j in range(3):
            out.append(rect(x + (dx - 28 + j * 20) * s, base - (h + 14) * s, 14 * s, 16 * s,
                            3 * s, fill=col))
    out.append(path('M%s L%s A%s %s 0 0 1 %s L%s Z' % (
        pt((x - 18 * s, base)), pt((x - 18 * s, base - 30 * s)), n(18 * s), n(18 * s),
        pt((x + 18 * s, base - 30 * s)), pt((x + 18 * s, base))), fill=shade(col, 0.25)))
    out.append(path('M%s L%s L%s Z' % (pt((x, base - 144 * s)), pt((x, base - 200 * s)),
                                       pt((x + 40 * s, base - 186 * s))), fill=CORAL))
    return ''.join(out)


def clam(x, base, s, col, pearl=True):
    """A giant clam opened a little, a pearl showing inside."""
    out = [ellipse(x, base - 20 * s, 90 * s, 34 * s, fill=shade(col, 0.2))]
    if pearl:
        out.append(circle(x, base - 30 * s, 16 * s, fill=WHITE, opacity=0.9))
    lid = 'M%s Q%s %s Z' % (pt((x - 92 * s, base - 26 * s)), pt((x, base - 150 * s)),
                            pt((x + 92 * s, base - 26 * s)))
    out.append(path(lid, fill=col))
    for i in range(5):
        a = math.radians(-160 + i * 35)
        out.append(path('M%s L%s' % (pt((x, base - 30 * s)),
                                     pt((x + 80 * s * math.cos(a), base - 30 * s + 80 * s * math.sin(a)))),
                        fill='none', stroke=shade(col, 0.12), stroke_width=5 * s))
    out.append(path('M%s Q%s %s Z' % (pt((x - 92 * s, base - 14 * s)), pt((x, base + 40 * s)),
                                      pt((x + 92 * s, base - 14 * s))), fill=shade(col, 0.08)))
    return ''.join(out)


def lighthouse(x, base, s):
    out = [path('M%s L%s L%s L%s Z' % (pt((x - 40 * s, base)), pt((x - 26 * s, base - 220 * s)),
                                       pt((x + 26 * s, base - 220 * s)), pt((x + 40 * s, base))),
                fill=WHITE)]
    for i in range(3):
        y0 = base - 40 * s - i * 66 * s
        out.append(rect(x - 40 * s, y0 - 26 * s, 80 * s, 26 * s, 0, fill=CORAL))
    out.append(rect(x - 34 * s, base - 262 * s, 68 * s, 42 * s, 8 * s, fill=tint(SUNNY, 0.4)))
    out.append(path('M%s L%s L%s Z' % (pt((x - 42 * s, base - 262 * s)), pt((x, base - 300 * s)),
                                       pt((x + 42 * s, base - 262 * s))), fill=CORAL))
    return ''.join(out)


def surface(w, y, col, op=0.5):
    """The wavy underside of the water's surface."""
    d = 'M0,0 L0,%s' % n(y)
    for i in range(8):
        x0 = w * i / 8
        d += ' Q%s %s' % (pt((x0 + w / 16, y + 14)), pt((x0 + w / 8, y)))
    d += ' L%s,0 Z' % n(w)
    return path(d, fill=col, opacity=op)


def hull_above(x, y, s, col):
    """A boat floating on the surface, seen from below: its hull and keel."""
    return (path('M%s Q%s %s Z' % (pt((x - 170 * s, y)), pt((x, y + 120 * s)), pt((x + 170 * s, y))),
                 fill=col) +
            rect(x - 8 * s, y + 40 * s, 16 * s, 60 * s, 6 * s, fill=shade(col, 0.2)))


def arch(x, base, w, h, col, t=60):
    """A rock arch: two legs and a round top, the sea showing through."""
    def shape(w, h):
        return 'M%s L%s A%s %s 0 0 1 %s L%s Z' % (
            pt((x - w / 2, base)), pt((x - w / 2, base - h + w / 2)), n(w / 2), n(w / 2),
            pt((x + w / 2, base - h + w / 2)), pt((x + w / 2, base)))
    return path(shape(w, h) + ' ' + shape(w - 2 * t, h - t), fill=col, fill_rule='evenodd')


def glow(x, y, r, col, op=0.3):
    """A soft halo: a few flat rings fading outwards."""
    return ''.join(circle(x, y, r * f, fill=col, opacity=op * (1 - f) + 0.05)
                   for f in (1.0, 0.75, 0.5))
