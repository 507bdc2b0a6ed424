#!/usr/bin/env python3
"""The jigsaw's art: the pictures, every piece of every cut, the board, the tray and the buttons.

    jigsaw_art.gen.py --list      print the file names it makes, one a line
    jigsaw_art.gen.py --out DIR   write them into DIR

A picture is 648 x 720 SVG units (6.48 x 7.2 world units) with rounded corners. Each puzzle size
has its own cut: a grid with knobs on every inner edge, their sides and places drawn from the
size's own seed. A piece is drawn at the size it has on the board, so it stays crisp there:

    cut_PICTURE_N_K   piece K (from 1) of the N-piece cut of PICTURE: the picture seen through
                      the piece's outline, with the outline, transparent outside it
    board_N           the frame with the N-piece cut drawn faintly on its empty bed
    pic_PICTURE       the whole picture, with its border

Every piece sprite is centred on its grid cell and reaches `margin(N)` units beyond the cell on
every side (room for the knobs), so a piece sprite is (cell + 2 margin) in each direction.
"""
import random

import artgen
import scenes
from sea_friends import *  # noqa: F401,F403

PW, PH = scenes.W, scenes.H
CORNER = 30      # rounding of the picture's corners
EDGE = 6         # outline of a piece
PIC_PAD = 4      # the whole picture's border reaches this far out
BORDER = 20      # the board's frame around the picture

# Pieces, columns, rows, knob size (a share of the cell's shorter side) and the cut's own seed.
SIZES = [(4, 2, 2, 0.3, 11), (6, 2, 3, 0.28, 23), (9, 3, 3, 0.27, 37), (12, 3, 4, 0.26, 41)]

FILES = {}


def out(name, w, h, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


# --- The cut -----------------------------------------------------------------------------------

def knob_edge(a, b, bulge, size, shift):
    """An inner edge from a to b with one knob pushed out to the side `bulge` (+1: to the left of
    the way from a to b in y-down space, which is down for an edge drawn left to right).
    Returns a list of segments ('L', p) or ('C', c1, c2, p) after the start point a."""
    ux, uy = (b[0] - a[0]), (b[1] - a[1])
    ln = math.hypot(ux, uy)
    ux, uy = ux / ln, uy / ln
    nx, ny = -uy * bulge, ux * bulge
    c = ln / 2 + shift * ln
    k = size

    def P(along, out_):
        return (a[0] + ux * (c + along * k) + nx * out_ * k,
                a[1] + uy * (c + along * k) + ny * out_ * k)

    half = [((-0.55, 0), (-0.16, 0.04), (-0.22, 0.22)),
            ((-0.28, 0.38), (-0.56, 0.5), (-0.48, 0.74)),
            ((-0.4, 0.98), (-0.18, 1.04), (0, 1.04))]
    segs = [('L', P(-0.95, 0))]
    for c1, c2, p in half:
        segs.append(('C', P(*c1), P(*c2), P(*p)))
    # the mirror half, walked the other way: each segment's controls swap places
    starts = [(-0.95, 0)] + [p for _, _, p in half]
    for i in range(len(half) - 1, -1, -1):
        c1, c2, _ = half[i]
        x, y = starts[i]
        segs.append(('C', P(-c2[0], c2[1]), P(-c1[0], c1[1]), P(-x, y)))
    segs.append(('L', b))
    return segs


def reverse(start, segs):
    """The same edge walked from its end back to its start."""
    points = [start]
    for s in segs:
        points.append(s[-1])
    back = []
    for i in range(len(segs) - 1, -1, -1):
        s = segs[i]
        if s[0] == 'L':
            back.append(('L', points[i]))
        else:
            back.append(('C', s[2], s[1], points[i]))
    return points[-1], back


class Cut:
    """One size's cut: the grid and the knob of every inner edge."""

    def __init__(self, pieces, cols, rows, knob, seed):
        self.pieces, self.cols, self.rows = pieces, cols, rows
        self.cw, self.ch = PW / cols, PH / rows
        rnd = random.Random(seed)
        base = knob * min(self.cw, self.ch)
        self.knob_max = base * 1.06
        # horizontal edges: between row r - 1 and row r, in column c, drawn left to right
        self.h = {}
        for r in range(1, rows):
            for c in range(cols):
                a, b = (c * self.cw, r * self.ch), ((c + 1) * self.cw, r * self.ch)
                self.h[(r, c)] = (a, knob_edge(a, b, rnd.choice((-1, 1)),
                                               base * rnd.uniform(0.94, 1.06),
                                               rnd.uniform(-0.05, 0.05)))
        # vertical edges: between column c - 1 and column c, in row r, drawn top to bottom
        self.v = {}
        for c in range(1, cols):
            for r in range(rows):
                a, b = (c * self.cw, r * self.ch), (c * self.cw, (r + 1) * self.ch)
                self.v[(c, r)] = (a, knob_edge(a, b, rnd.choice((-1, 1)),
                                               base * rnd.uniform(0.94, 1.06),
                                               rnd.uniform(-0.05, 0.05)))

    def margin(self):
        """How far a piece sprite reaches beyond its cell: the knobs and the outline."""
        m = math.ceil(self.knob_max * 1.04 + EDGE)
        return m + m % 2

    def cell(self, k):
        """Column and row of piece k (from 1), counted row by row from the top left."""
        return (k - 1) % self.cols, (k - 1) // self.cols

    def piece_d(self, k):
        c, r = self.cell(k)
        x0, y0, x1, y1 = c * self.cw, r * self.ch, (c + 1) * self.cw, (r + 1) * self.ch
        corners = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        sides = []
        # top, right, bottom, left: clockwise on the screen
        sides.append(self.h[(r, c)] if r > 0 else ((x0, y0), [('L', (x1, y0))]))
        sides.append(self.v[(c + 1, r)] if c + 1 < self.cols else ((x1, y0), [('L', (x1, y1))]))
        sides.append(reverse(*self.h[(r + 1, c)]) if r + 1 < self.rows
                     else ((x1, y1), [('L', (x0, y1))]))
        sides.append(reverse(*self.v[(c, r)]) if c > 0 else ((x0, y1), [('L', (x0, y0))]))
        return outline_d(corners, sides)


def is_picture_corner(p):
    return p[0] in (0, PW) and p[1] in (0, PH)


def toward(p, q, d):
    ln = math.hypot(q[0] - p[0], q[1] - p[1])
    return (p[0] + (q[0] - p[0]) * d / ln, p[1] + (q[1] - p[1]) * d / ln)


def outline_d(corners, sides):
    """A closed path through the sides, rounding the picture's own corners."""
    sides = [(s, list(segs)) for s, segs in sides]
    for i in range(4):
        start, segs = sides[i]
        end = segs[-1][-1]
        if is_picture_corner(corners[i]):
            start = toward(start, end, CORNER)
        if is_picture_corner(corners[(i + 1) % 4]):
            segs[-1] = ('L', toward(end, start, CORNER))
        sides[i] = (start, segs)
    d = 'M%s' % pt(sides[0][0])
    for i in range(4):
        for s in sides[i][1]:
            d += (' L%s' % pt(s[1])) if s[0] == 'L' else (' C%s %s %s' % tuple(map(pt, s[1:])))
        nxt = (i + 1) % 4
        if is_picture_corner(corners[nxt]):
            d += ' Q%s %s' % (pt(corners[nxt]), pt(sides[nxt][0]))
    return d + ' Z'


def picture_d():
    corners = [(0, 0), (PW, 0), (PW, PH), (0, PH)]
    return outline_d(corners, [(corners[i], [('L', corners[(i + 1) % 4])]) for i in range(4)])


CUTS = [Cut(*s) for s in SIZES]


# --- Pieces and pictures -----------------------------------------------------------------------

def piece_box(cut, k):
    c, r = cut.cell(k)
    m = cut.margin()
    return c * cut.cw - m, r * cut.ch - m, cut.cw + 2 * m, cut.ch + 2 * m


def cut_svg(cut, k, picture):
    """The picture seen through the piece, with a soft light rim just inside its outline."""
    x, y, w, h = piece_box(cut, k)
    d = cut.piece_d(k)
    cid = 'piece%d_%d' % (cut.pieces, k)
    body = ('<defs><clipPath id="%s"><path d="%s"/></clipPath></defs>' % (cid, d) +
            g(scenes.scene(picture),
              path(d, fill='none', stroke=WHITE, stroke_width=16, opacity=0.3),
              clip_path='url(#%s)' % cid) +
            path(d, fill='none', stroke=INK, stroke_width=EDGE, stroke_linejoin='round'))
    return svg_doc(w, h, at(-x, -y, body))


def picture_svg(picture):
    d = picture_d()
    body = ('<defs><clipPath id="picture"><path d="%s"/></clipPath></defs>' % d +
            g(scenes.scene(picture), clip_path='url(#picture)') +
            path(d, fill='none', stroke=INK, stroke_width=EDGE, stroke_linejoin='round'))
    return svg_doc(PW + 2 * PIC_PAD, PH + 2 * PIC_PAD, at(PIC_PAD, PIC_PAD, body))


def board_svg(cut):
    """The frame the picture is built in, a foam border around a quiet lagoon-blue bed, with the
    cut drawn faintly on the bed: every inner edge and the picture's border."""
    W, H = PW + 2 * BORDER, PH + 2 * BORDER
    h = SW / 2
    p = [rect(h, h, W - SW, H - SW, CORNER + BORDER, **OL(FOAM))]
    p.append(rect(BORDER, BORDER, PW, PH, CORNER, fill=mix(LAGOON, FOAM, 0.55)))
    style = dict(fill='none', stroke=INK, stroke_width=5, stroke_linecap='round',
                 stroke_linejoin='round', opacity=0.28)
    lines = []
    for (a, segs) in list(cut.h.values()) + list(cut.v.values()):
        d = 'M%s' % pt(a)
        for s in segs:
            d += (' L%s' % pt(s[1])) if s[0] == 'L' else (' C%s %s %s' % tuple(map(pt, s[1:])))
        lines.append(path(d, **style))
    lines.append(path(picture_d(), **style))
    p.append(at(BORDER, BORDER, ''.join(lines)))
    return svg_doc(W, H, ''.join(p))


def pieces():
    for cut in CUTS:
        FILES['board_%d.svg' % cut.pieces] = board_svg(cut)
    for picture in scenes.SCENES:
        FILES['pic_%s.svg' % picture] = lambda picture=picture: picture_svg(picture)
        for cut in CUTS:
            for k in range(1, cut.pieces + 1):
                FILES['cut_%s_%d_%d.svg' % (picture, cut.pieces, k)] = (
                    lambda cut=cut, k=k, picture=picture: cut_svg(cut, k, picture))


# --- The table ---------------------------------------------------------------------------------

def backdrop():
    """Deep water over a sandy floor; the board stands in the water, the tray on the sand."""
    W, H = 840, 1400
    defs = ('<linearGradient id="deep" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (SEA, mix(SEA, DEEP, 0.7)))
    p = [rect(0, 0, W, H, fill='url(#deep)')]
    for (x, y, r) in ((70, 300, 16), (92, 250, 10), (80, 212, 6), (770, 520, 18), (752, 462, 11),
                      (764, 424, 7), (60, 820, 12), (780, 900, 10), (86, 1010, 8)):
        p.append(circle(x, y, r, fill=WHITE, opacity=0.1) +
                 circle(x, y, r, fill='none', stroke=WHITE, stroke_width=3, opacity=0.3) +
                 circle(x - r * 0.35, y - r * 0.35, r * 0.25, fill=WHITE, opacity=0.45))
    far = mix(KELP, DEEP, 0.5)
    for (x, h, lean) in ((24, 300, 20), (816, 340, -24), (790, 220, 16)):
        p.append(path('M%s C%s %s %s' % (pt((x, 1180)), pt((x - lean, 1180 - h * 0.4)),
                                         pt((x + lean * 1.5, 1180 - h * 0.7)),
                                         pt((x + lean, 1180 - h))),
                      fill='none', stroke=far, stroke_width=20, stroke_linecap='round'))
    # the sea floor the tray rests on (the tray's middle is 4.4 units below the centre)
    p.append(path('M0,1080 C160,1050 300,1070 420,1078 C560,1088 700,1052 840,1064 L840,1400 '
                  'L0,1400 Z', fill=mix(SAND, SEA, 0.3)))
    p.append(path('M0,1120 C150,1100 290,1110 420,1118 C560,1126 700,1098 840,1108 L840,1400 '
                  'L0,1400 Z', fill=SAND))
    for (x, y, rx, ry, col) in ((90, 1340, 16, 10, shade(SAND, 0.16)),
                                (300, 1362, 12, 8, tint(CORAL, 0.45)),
                                (560, 1350, 15, 9, shade(SAND, 0.2)),
                                (760, 1336, 12, 8, tint(LILAC, 0.45))):
        p.append(ellipse(x, y, rx, ry, fill=col) +
                 ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.25, fill=WHITE,
                         opacity=0.4))
    out('backdrop', W, H, ''.join(p), defs)


TRAY_W, TRAY_H = 700, 176
SLOT = 175


def tray():
    """Four wells on a sandy shelf, 1.75 units apart, where the pieces wait."""
    h = SW / 2
    p = [rect(h, h, TRAY_W - SW, TRAY_H - SW, 40, **OL(tint(SAND, 0.25)))]
    p.append(rect(30, 14, TRAY_W - 60, 10, 5, fill=WHITE, opacity=0.55))
    for i in range(4):
        cx = TRAY_W / 2 + (i - 1.5) * SLOT
        p.append(rect(cx - 78, 18, 156, TRAY_H - 36, 30, fill=shade(SAND, 0.1)))
        p.append(rect(cx - 78, 18, 156, 14, 7, fill=shade(SAND, 0.2), opacity=0.5))
    out('tray', TRAY_W, TRAY_H, ''.join(p))


# --- Buttons -----------------------------------------------------------------------------------

def button(D, col, icon):
    """A round button: the face above a darker rim, one outline around both, a white icon."""
    c = D / 2
    r = c - SW / 2 - 1
    lift = D * 0.05
    return (circle(c, c + lift / 2, r - lift / 2, **OL(shade(col, 0.22))) +
            circle(c, c - lift / 2, r - lift * 1.2, fill=col) +
            shine(c - r * 0.36, c - r * 0.56, r * 0.28, r * 0.11, -30, 0.4) + icon)


def eye_icon(c):
    """Look: a wide open eye."""
    almond = 'M%s Q%s %s Q%s %s Z' % (pt((c - 34, c - 3)), pt((c, c - 36)), pt((c + 34, c - 3)),
                                      pt((c, c + 30)), pt((c - 34, c - 3)))
    return (path(almond, fill=WHITE, stroke=WHITE, stroke_width=6, stroke_linejoin='round') +
            circle(c, c - 3, 14, fill=INK) + circle(c - 5, c - 8, 5, fill=WHITE))


def restart_icon(c):
    """Again: a round arrow."""
    r = 22
    a0, a1 = -60, 220
    arc = 'M%s A%s %s 0 1 1 %s' % (pt(polar((c, c - 2), r, a0)), n(r), n(r),
                                   pt(polar((c, c - 2), r, a1)))
    head = polar((c, c - 2), r, a0)
    tip = [(head[0] + 14, head[1] - 2), (head[0] - 8, head[1] - 16), (head[0] - 2, head[1] + 12)]
    return (path(arc, fill='none', stroke=WHITE, stroke_width=10, stroke_linecap='round') +
            path(rpoly(tip, 3), fill=WHITE, stroke=WHITE, stroke_width=4, stroke_linejoin='round'))


def pieces_icon(c):
    """Puzzle sizes: two pieces that fit together."""
    cut = CUTS[0]
    s = 0.085
    return at(c - PW * s / 2, c - 2 - PH * s / 2,
              path(cut.piece_d(1), fill=WHITE, stroke=WHITE, stroke_width=20,
                   stroke_linejoin='round'),
              path(cut.piece_d(4), fill=WHITE, stroke=WHITE, stroke_width=20,
                   stroke_linejoin='round'), s=s)


def close_icon(c):
    d = 'M%s L%s M%s L%s' % (pt((c - 16, c - 18)), pt((c + 16, c + 14)), pt((c + 16, c - 18)),
                             pt((c - 16, c + 14)))
    return path(d, fill='none', stroke=WHITE, stroke_width=12, stroke_linecap='round')


def buttons():
    D = 100  # 150 pixels: one world unit
    out('btn_hint', D, D, button(D, SUNNY, eye_icon(D / 2)))
    out('btn_restart', D, D, button(D, CORAL, restart_icon(D / 2)))
    out('btn_size', D, D, button(D, LAGOON, pieces_icon(D / 2)))
    out('btn_close', D, D, button(D, CORAL, close_icon(D / 2)))


# --- The size panel ----------------------------------------------------------------------------

PIECE_COLOURS = [CORAL, SUNNY, KELP, LILAC, PINK, LAGOON]


def size_choice(cut):
    """A size button: the cut itself in bright pieces, so the number of pieces shows."""
    S = 200  # 300 pixels
    h = SW / 2
    p = [rect(h, h, S - SW, S - SW, 34, **OL(FOAM))]
    p.append(rect(22, 14, S - 90, 8, 4, fill=WHITE, opacity=0.9))
    s = 150 / PH
    pieces = ''
    for k in range(1, cut.pieces + 1):
        c, r = cut.cell(k)
        col = PIECE_COLOURS[(c + r * 2) % len(PIECE_COLOURS)]
        pieces += path(cut.piece_d(k), fill=col, stroke=INK, stroke_width=SW / s,
                       stroke_linejoin='round')
    p.append(at(S / 2 - PW * s / 2, S / 2 - PH * s / 2, pieces, s=s))
    out('size_%d' % cut.pieces, S, S, ''.join(p))


def panel():
    W, H = 520, 560  # 780 x 840 pixels
    h = SW / 2
    out('panel', W, H, rect(h, h, W - SW, H - SW, 48, **OL(FOAM)) +
        rect(40, 22, W - 160, 12, 6, fill=WHITE, opacity=0.9))


def build():
    pieces()
    backdrop()
    tray()
    buttons()
    for cut in CUTS:
        size_choice(cut)
    panel()
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
