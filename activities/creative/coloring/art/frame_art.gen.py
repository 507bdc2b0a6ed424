#!/usr/bin/env python3
"""The colouring book's twelve page frames, frame_00.svg ... frame_11.svg, one per page.

    frame_art.gen.py --list      print the file names it makes, one a line
    frame_art.gen.py --out DIR   write them into DIR

A frame is 7.0 x 8.4 world units (700 x 840 user units): a rounded band 0.3 units wide in one
palette colour, outlined, with little bubbles and a shell or starfish sitting on it, transparent
inside. Drawn at the page's centre, its inner edge lies on the page's own border (the page
sprites are 6.6 x 8.0 units), so the band frames the picture without covering any of it.

Python standard library and tools/art only; the output is the same on every run.
"""
import math

import artgen

W, H = 700, 840
INK = '#1B3A4B'
WHITE = '#FFFFFF'
SUNNY = '#FFC93C'
PINK = '#FF8FB1'
CORAL = '#FF6F59'
OUT, BAND = 4, 30      # outer edge inset, band width
R_OUT, R_IN = 62, 40   # corner radii


def n(x):
    s = '%.1f' % x
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pt(p):
    return n(p[0]) + ',' + n(p[1])


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return '#%02X%02X%02X' % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def rrect_d(x, y, w, h, r):
    return ('M%s H%s A%s,%s 0 0 1 %s V%s A%s,%s 0 0 1 %s H%s A%s,%s 0 0 1 %s V%s '
            'A%s,%s 0 0 1 %s Z') % (
        pt((x + r, y)), n(x + w - r), n(r), n(r), pt((x + w, y + r)), n(y + h - r), n(r), n(r),
        pt((x + w - r, y + h)), n(x + r), n(r), n(r), pt((x, y + h - r)), n(y + r), n(r), n(r),
        pt((x + r, y)))


def polar(c, r, deg):
    a = math.radians(deg)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def rpoly(pts, r):
    d = []
    k = len(pts)
    for i in range(k):
        p, a, b = pts[i], pts[i - 1], pts[(i + 1) % k]
        ri = r[i] if isinstance(r, (list, tuple)) else r
        la, lb = math.dist(p, a), math.dist(p, b)
        ta = min(ri / la, 0.5) if la else 0
        tb = min(ri / lb, 0.5) if lb else 0
        p1 = (p[0] + (a[0] - p[0]) * ta, p[1] + (a[1] - p[1]) * ta)
        p2 = (p[0] + (b[0] - p[0]) * tb, p[1] + (b[1] - p[1]) * tb)
        d.append(('M' if i == 0 else 'L') + pt(p1) + ' Q' + pt(p) + ' ' + pt(p2))
    return ' '.join(d) + ' Z'


# --- little things sitting on the band --------------------------------------------------------

def bubble(c, r):
    g = polar(c, r * 0.45, 225)
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="4"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>') % (
        n(c[0]), n(c[1]), n(r), mix(WHITE, '#3CC4C4', 0.12), INK, n(g[0]), n(g[1]),
        n(r * 0.28), WHITE)


def starfish(c, R, rot):
    pts = [polar(c, R if i % 2 == 0 else R * 0.48, rot - 90 + i * 36) for i in range(10)]
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.8"/>') % (
        rpoly(pts, [R * 0.22 if i % 2 == 0 else R * 0.12 for i in range(10)]), SUNNY, INK,
        n(c[0]), n(c[1]), n(R * 0.16), mix(SUNNY, CORAL, 0.5))


def shell(c, r, rot):
    cx, cy = c
    pts = [(cx, cy + r * 0.85), (cx - r * 1.05, cy - r * 0.2), (cx - r * 0.62, cy - r * 0.9),
           (cx, cy - r * 1.1), (cx + r * 0.62, cy - r * 0.9), (cx + r * 1.05, cy - r * 0.2)]
    body = rpoly(pts, [r * 0.3, r * 0.45, r * 0.5, r * 0.5, r * 0.5, r * 0.45])
    ribs = ''.join('M%s L%s ' % (pt((cx, cy + r * 0.6)), pt(polar((cx, cy + r * 0.6), r * 1.2, a)))
                   for a in (-125, -90, -55))
    return ('<g transform="rotate(%s %s %s)"><path d="%s" fill="%s" stroke="%s" stroke-width="5" '
            'stroke-linejoin="round"/><path d="%s" fill="none" stroke="%s" stroke-width="3" '
            'stroke-linecap="round" opacity="0.5"/></g>') % (
        n(rot), n(cx), n(cy), body, PINK, INK, ribs, mix(PINK, INK, 0.35))


# --- a frame ------------------------------------------------------------------------------------

# Band colour and corner motifs per page (mermaid, fish, turtle, crab, octopus, seahorse, whale,
# jellyfish, starfish, shell, submarine, coral).
FRAMES = [
    ('#A57FE0', 'shell', 'star'),
    ('#FFC93C', 'star', 'shell'),
    ('#5BBF4A', 'shell', 'star'),
    ('#FF6F59', 'star', 'shell'),
    ('#FF8FB1', 'star', 'star'),
    ('#3CC4C4', 'shell', 'star'),
    ('#1E90B8', 'star', 'shell'),
    ('#C0A5EA', 'shell', 'shell'),
    ('#FFC93C', 'shell', 'star'),
    ('#FF8FB1', 'star', 'shell'),
    ('#F4D58D', 'star', 'star'),
    ('#FF6F59', 'shell', 'star'),
]


def frame(i):
    col, first, second = FRAMES[i]
    mid = OUT + BAND / 2
    outer = rrect_d(OUT, OUT, W - 2 * OUT, H - 2 * OUT, R_OUT)
    inner = rrect_d(OUT + BAND, OUT + BAND, W - 2 * (OUT + BAND), H - 2 * (OUT + BAND), R_IN)
    parts = [
        '<path d="%s %s" fill="%s" fill-rule="evenodd"/>' % (outer, inner, col),
        # One soft highlight along the top of the band.
        '<path d="M%s,%s H%s" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" '
        'opacity="0.45"/>' % (n(R_OUT + 20), n(OUT + 9), n(W * 0.45), WHITE),
        '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (
            outer, INK),
        '<path d="%s" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (
            inner, INK),
    ]
    # Bubbles along the sides, a little different on every page.
    k = i % 3
    side = [(mid, 250 + 40 * k), (mid, 300 + 40 * k), (W - mid, 520 - 30 * k),
            (W - mid, 570 - 30 * k), (230 + 30 * k, H - mid), (470 - 20 * k, mid)]
    sizes = [13, 9, 12, 8, 11, 10]
    for c, r in zip(side, sizes):
        parts.append(bubble(c, r))
    # Two corner motifs, top-left and bottom-right.
    c1, c2 = (mid + 16, mid + 16), (W - mid - 16, H - mid - 16)
    for c, kind, rot in ((c1, first, -20), (c2, second, 15)):
        parts.append(starfish(c, 34, rot) if kind == 'star' else shell(c, 28, rot))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<title>Colouring page frame %02d</title>\n%s\n</svg>\n') % (
        W, H, W, H, i, '\n'.join(parts))


def build():
    return {'frame_%02d.svg' % i: frame(i) for i in range(len(FRAMES))}


if __name__ == '__main__':
    artgen.main(build, __doc__)
