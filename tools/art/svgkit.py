"""Small drawing kit for Tidepool's hand-made SVG art (python3 standard library only).

Coordinates are SVG user units: 100 units are one world unit. Outlined shapes use the one
outline colour and a 7-unit stroke; characters are drawn around their own origin and placed
with translate(), so the outline keeps the same width at every size.
"""
import math

# The palette.
DEEP = '#0B4F6C'
SEA = '#1E90B8'
LAGOON = '#3CC4C4'
FOAM = '#E8F7F7'
SAND = '#F4D58D'
CORAL = '#FF6F59'
SUNNY = '#FFC93C'
KELP = '#5BBF4A'
LILAC = '#A57FE0'
PINK = '#FF8FB1'
INK = '#1B3A4B'
WHITE = '#FFFFFF'

SW = 7  # outline width


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return '#%02X%02X%02X' % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def tint(c, t):
    """Lighter: c mixed with white."""
    return mix(c, WHITE, t)


def shade(c, t):
    """Darker: c mixed with the outline colour (rims, plates, holes)."""
    return mix(c, INK, t)


def n(x):
    s = '%.2f' % x
    s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pt(p):
    return n(p[0]) + ',' + n(p[1])


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip('_').replace('_', '-')
        if k == 'href':
            k = 'xlink:href'
        out.append('%s="%s"' % (k, n(v) if isinstance(v, float) else v))
    return (' ' + ' '.join(out)) if out else ''


def OL(fill, sw=SW):
    """Attributes of an outlined shape."""
    return dict(fill=fill, stroke=INK, stroke_width=sw, stroke_linejoin='round',
                stroke_linecap='round')


def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (n(cx), n(cy), n(r), attrs(kw))


def ellipse(cx, cy, rx, ry, rot=0, **kw):
    if rot:
        kw['transform'] = 'rotate(%s %s %s)' % (n(rot), n(cx), n(cy))
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (n(cx), n(cy), n(rx), n(ry), attrs(kw))


def rect(x, y, w, h, r=0, **kw):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s"%s/>' % (
        n(x), n(y), n(w), n(h), n(r), attrs(kw))


def path(d, **kw):
    return '<path d="%s"%s/>' % (d, attrs(kw))


def g(*children, **kw):
    return '<g%s>%s</g>' % (attrs(kw), ''.join(children))


def at(x, y, *children, s=None, rot=0, flip=False):
    t = 'translate(%s %s)' % (n(x), n(y))
    if rot:
        t += ' rotate(%s)' % n(rot)
    if flip:
        t += ' scale(-1 1)'
    if s:
        t += ' scale(%s)' % n(s)
    return g(*children, transform=t)


def tube(d, w, col, sw=SW):
    """A thick rounded stroke with an outline around it (arms, stems, kelp)."""
    return (path(d, fill='none', stroke=INK, stroke_width=w + 2 * sw, stroke_linecap='round',
                 stroke_linejoin='round') +
            path(d, fill='none', stroke=col, stroke_width=w, stroke_linecap='round',
                 stroke_linejoin='round'))


class Merge:
    """Shapes that share one outline: every outline is laid first, every fill on top of them,
    so overlapping parts read as one body."""

    def __init__(self, sw=SW):
        self.lines, self.fills, self.sw = [], [], sw

    def add(self, make, fill):
        self.lines.append(make(fill=INK, stroke=INK, stroke_width=2 * self.sw,
                               stroke_linejoin='round'))
        self.fills.append(make(fill=fill))
        return self

    def tube(self, d, w, col):
        self.lines.append(path(d, fill='none', stroke=INK, stroke_width=w + 2 * self.sw,
                               stroke_linecap='round', stroke_linejoin='round'))
        self.fills.append(path(d, fill='none', stroke=col, stroke_width=w,
                               stroke_linecap='round', stroke_linejoin='round'))
        return self

    def extra(self, svg):
        """Detail painted over the fills (still under whatever follows the merge)."""
        self.fills.append(svg)
        return self

    def svg(self):
        return ''.join(self.lines + self.fills)


def rpoly(pts, r):
    """Closed polygon path with softly rounded corners (r: one radius or one per corner)."""
    d = []
    k = len(pts)
    for i in range(k):
        p, a, b = pts[i], pts[i - 1], pts[(i + 1) % k]
        ri = r[i] if isinstance(r, (list, tuple)) else r
        la = math.dist(p, a)
        lb = math.dist(p, b)
        ta = min(ri / la, 0.5) if la else 0
        tb = min(ri / lb, 0.5) if lb else 0
        p1 = (p[0] + (a[0] - p[0]) * ta, p[1] + (a[1] - p[1]) * ta)
        p2 = (p[0] + (b[0] - p[0]) * tb, p[1] + (b[1] - p[1]) * tb)
        d.append(('M' if i == 0 else 'L') + pt(p1) + ' Q' + pt(p) + ' ' + pt(p2))
    return ' '.join(d) + ' Z'


def star_pts(cx, cy, R, r, k=5, rot=-90):
    pts = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def polar(c, r, deg):
    a = math.radians(deg)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def ellipse_d(cx, cy, rx, ry):
    return 'M%s A%s %s 0 1 0 %s A%s %s 0 1 0 %s Z' % (
        pt((cx - rx, cy)), n(rx), n(ry), pt((cx + rx, cy)), n(rx), n(ry), pt((cx - rx, cy)))


# --- Faces -------------------------------------------------------------------------------------

def eye(cx, cy, r, lx=0.16, ly=0.1, sw=None):
    """Big round eye: white, dark pupil, one white glint."""
    sw = sw if sw else max(3.0, min(5.5, r * 0.3))
    pr = r * 0.58
    px, py = cx + lx * r, cy + ly * r
    return (circle(cx, cy, r, **OL(WHITE, sw)) + circle(px, py, pr, fill=INK) +
            circle(px - pr * 0.36, py - pr * 0.38, pr * 0.36, fill=WHITE))


def smile(cx, cy, w, h, sw=5):
    return path('M%s Q%s %s' % (pt((cx - w / 2, cy)), pt((cx, cy + 2 * h)), pt((cx + w / 2, cy))),
                fill='none', stroke=INK, stroke_width=sw, stroke_linecap='round')


def cheek(cx, cy, r):
    return ellipse(cx, cy, r, r * 0.62, fill=PINK, opacity=0.8)


def shine(cx, cy, rx, ry, rot=-25, op=0.45):
    """The one soft highlight of a shape."""
    return ellipse(cx, cy, rx, ry, rot, fill=WHITE, opacity=op)


def svg_doc(w, h, body, defs='', title=''):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'width="%s" height="%s" viewBox="0 0 %s %s">' % (n(w), n(h), n(w), n(h)))
    t = '<title>%s</title>' % title if title else ''
    d = '<defs>%s</defs>' % defs if defs else ''
    return head + '\n' + t + d + '\n' + body + '\n</svg>\n'
