#!/usr/bin/env python3
"""The colouring book's twelve pages: for each page one outline sprite and one sprite per region.

    page_art.gen.py --list      print the file names it makes, one a line
    page_art.gen.py --out DIR   write them into DIR

A page is a stack of shapes, bottom first, like paper cut-outs laid on a table. Each shape is one
region the child can fill. What a region shows is its shape minus every shape laid above it, so the
regions never overlap (apart from a thin seam hidden under the outline) and together they cover the
whole page. The outline sprite strokes every shape where it is not hidden under a shape above, so
the lines and the cells come from the same paths and always match.

Every sprite of a page is 660 x 800 user units (6.6 x 8.0 world units) with the page at its centre:
draw them all at one position. Regions are pure white on transparent (the game tints them) and
reach half a line's width past their edge, under the outline, so no gap shows between colour and
line. Region K is laid above region K-1; region 00 is the sheet of water behind the picture, with
a hole where the picture is (other regions may have holes too, where a patch sits on them). A patch
(a spot, a belly, the sand) is kept inside the shape it sits on. The outline sprite also carries
the eyes (white, pupil, glint), smiles and bubble shines; they are never regions, so a face stays
a face whatever the colours.

Python standard library and tools/art only; the output is the same on every run.
"""
import math

import artgen

W, H = 660, 800
INK = '#1B3A4B'
WHITE = '#FFFFFF'
LINE = 8           # outline width
SEAM = 8           # white stroke round each region (half of it reaches under the line)


# --- numbers and paths -------------------------------------------------------------------------

def n(x):
    s = '%.1f' % x
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    return '0' if s in ('-0', '') else s


def pt(p):
    return n(p[0]) + ',' + n(p[1])


def circle(cx, cy, r):
    return 'M%s A%s,%s 0 1 0 %s A%s,%s 0 1 0 %s Z' % (
        pt((cx - r, cy)), n(r), n(r), pt((cx + r, cy)), n(r), n(r), pt((cx - r, cy)))


def ellipse(cx, cy, rx, ry):
    return 'M%s A%s,%s 0 1 0 %s A%s,%s 0 1 0 %s Z' % (
        pt((cx - rx, cy)), n(rx), n(ry), pt((cx + rx, cy)), n(rx), n(ry), pt((cx - rx, cy)))


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ('M%s H%s A%s,%s 0 0 1 %s V%s A%s,%s 0 0 1 %s H%s A%s,%s 0 0 1 %s V%s '
            'A%s,%s 0 0 1 %s Z') % (
        pt((x + r, y)), n(x + w - r), n(r), n(r), pt((x + w, y + r)), n(y + h - r), n(r), n(r),
        pt((x + w - r, y + h)), n(x + r), n(r), n(r), pt((x, y + h - r)), n(y + r), n(r), n(r),
        pt((x + r, y)))


def rpoly(pts, r):
    """Closed polygon with rounded corners (r: one radius, or one per corner)."""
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


def _cr(pts, closed, t=1.0):
    """Catmull-Rom through the points, as cubic Bezier segments."""
    k = len(pts)
    segs = []
    rng = range(k) if closed else range(k - 1)
    for i in rng:
        p0 = pts[i - 1] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % k]
        p3 = pts[(i + 2) % k] if (closed or i + 2 < k) else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 6, p1[1] + (p2[1] - p0[1]) * t / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 6, p2[1] - (p3[1] - p1[1]) * t / 6)
        segs.append('C' + pt(c1) + ' ' + pt(c2) + ' ' + pt(p2))
    return segs


def blob(pts, t=1.0):
    """Smooth closed curve through the points."""
    return 'M' + pt(pts[0]) + ' ' + ' '.join(_cr(pts, True, t)) + ' Z'


def polar(c, r, deg):
    a = math.radians(deg)
    return (c[0] + r * math.cos(a), c[1] + r * math.sin(a))


def capsule(p, q, r):
    """A sausage from p to q, r thick on each side."""
    a = math.atan2(q[1] - p[1], q[0] - p[0])
    nx, ny = -math.sin(a) * r, math.cos(a) * r
    p1, p2 = (p[0] + nx, p[1] + ny), (q[0] + nx, q[1] + ny)
    q1, q2 = (q[0] - nx, q[1] - ny), (p[0] - nx, p[1] - ny)
    return 'M%s L%s A%s,%s 0 0 0 %s L%s A%s,%s 0 0 0 %s Z' % (
        pt(p1), pt(p2), n(r), n(r), pt(q1), pt(q2), n(r), n(r), pt(p1))


def _spline(pts, step=6.0):
    """Points along a Catmull-Rom curve through pts, about step apart."""
    out = [pts[0]]
    k = len(pts)
    for i in range(k - 1):
        p0, p1, p2 = pts[max(i - 1, 0)], pts[i], pts[i + 1]
        p3 = pts[min(i + 2, k - 1)]
        m = max(2, int(math.dist(p1, p2) / step))
        for j in range(1, m + 1):
            t = j / m
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[c] + (-p0[c] + p2[c]) * t +
                                    (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2 +
                                    (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3)
                             for c in (0, 1)))
    return out


def ribbon(centre, widths, cap=True, start_cap=False):
    """A smooth band along a centre line, widths[i] across at centre[i], with a round tip at the
    end when cap is set (the start is usually tucked under another shape, else start_cap)."""
    line = _spline(centre)
    # Width along the line: interpolate by the nearest passage of the given points.
    lens = [0.0]
    for i in range(1, len(line)):
        lens.append(lens[-1] + math.dist(line[i - 1], line[i]))
    marks = [0.0]
    for q in centre[1:]:
        j = min(range(len(line)), key=lambda m: math.dist(line[m], q) + (0 if lens[m] >= marks[-1]
                                                                        else 1e9))
        marks.append(lens[j])

    def width(l):
        for i in range(len(marks) - 1):
            if l <= marks[i + 1]:
                t = (l - marks[i]) / max(marks[i + 1] - marks[i], 1e-6)
                return widths[i] + (widths[i + 1] - widths[i]) * t
        return widths[-1]

    left, right = [], []
    for i, q in enumerate(line):
        a, b = line[max(i - 1, 0)], line[min(i + 1, len(line) - 1)]
        ang = math.atan2(b[1] - a[1], b[0] - a[0])
        w = width(lens[i]) / 2
        left.append((q[0] - math.sin(ang) * w, q[1] + math.cos(ang) * w))
        right.append((q[0] + math.sin(ang) * w, q[1] - math.cos(ang) * w))
    pts = left[:]
    if cap:
        a, b = line[-2], line[-1]
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        w = width(lens[-1]) / 2
        pts += [polar(b, w, ang + 90 - s) for s in range(15, 180, 15)]
    pts += right[::-1]
    if start_cap:
        a, b = line[1], line[0]
        ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
        w = width(0) / 2
        pts += [polar(b, w, ang + 90 - s) for s in range(15, 180, 15)]
    return 'M' + ' L'.join(pt(q) for q in pts) + ' Z'


def star_pts(cx, cy, R, r, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        out.append(polar((cx, cy), R if i % 2 == 0 else r, rot + i * 180 / k))
    return out


# --- marks drawn in the outline sprite (never regions) -----------------------------------------

def eye(cx, cy, r, look=(0.16, 0.1)):
    pr = r * 0.56
    px, py = cx + look[0] * r, cy + look[1] * r
    return ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="6"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>'
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>') % (
        n(cx), n(cy), n(r), WHITE, INK, n(px), n(py), n(pr), INK,
        n(px - pr * 0.36), n(py - pr * 0.38), n(pr * 0.36), WHITE)


def line(d, w=LINE):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"/>') % (d, INK, n(w))


def smile(cx, cy, w, h, sw=7):
    return line('M%s Q%s %s' % (pt((cx - w / 2, cy)), pt((cx, cy + 2 * h)), pt((cx + w / 2, cy))),
                sw)


def glint(cx, cy, r):
    """The little curved shine mark of a bubble or a glass."""
    a, b = polar((cx, cy), r * 0.62, 200), polar((cx, cy), r * 0.62, 250)
    return line('M%s A%s,%s 0 0 1 %s' % (pt(a), n(r * 0.62), n(r * 0.62), pt(b)), 6)


# --- a page ------------------------------------------------------------------------------------

class Page:
    def __init__(self, title):
        self.title = title
        self.shapes = []   # dicts: name, parts (list of path d), clip (None or a dict)
        self.marks = []

    def add(self, name, *parts, clip=None):
        """Lay a shape (one region; several overlapping parts make one region with one outline).
        clip: the index of a shape below, or (index, part), to keep this one inside it."""
        c = None
        if clip is not None:
            layer, part = clip if isinstance(clip, tuple) else (clip, None)
            ps = self.shapes[layer]['parts']
            c = dict(layer=layer, key='%d' % layer if part is None else '%d_%d' % (layer, part),
                     parts=ps if part is None else [ps[part]])
        self.shapes.append(dict(name=name, parts=list(parts), clip=c))
        return len(self.shapes) - 1

    def mark(self, *svg):
        self.marks.extend(svg)


def background(p):
    """The sheet of water behind the picture: the first region of every page."""
    return p.add('water', rrect(12, 12, W - 24, H - 24, 44))


def sand(p, bg, y=690, wave=14):
    d = 'M-20,%s C120,%s 220,%s 330,%s C450,%s 560,%s 690,%s L690,830 L-20,830 Z' % (
        n(y), n(y - wave * 2), n(y + wave), n(y - wave * 0.2), n(y - wave * 1.6), n(y + wave),
        n(y - wave))
    return p.add('sand', d, clip=bg)


def bubble(p, cx, cy, r):
    p.mark(glint(cx, cy, r))
    return p.add('bubble', circle(cx, cy, r))


def _fill_attrs(colour, stroke):
    s = ' fill="%s"' % colour
    if stroke:
        s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (colour, n(stroke))
    return s


def _shape_svg(shape, colour, stroke=0):
    return ''.join('<path d="%s"%s/>' % (d, _fill_attrs(colour, stroke)) for d in shape['parts'])


def _defs(page, pid, k, for_outline):
    """Masks for shape k: 'hide' removes every shape above k; 'clip' keeps k inside its parent.
    Ids carry the page and shape so several sprites can be pasted into one picture."""
    shapes = page.shapes
    out = []
    above = []
    need_in = {}
    for j in range(k + 1, len(shapes)):
        sj = shapes[j]
        if for_outline and sj['clip'] and sj['clip']['layer'] == k:
            continue  # a patch laid inside k leaves k's own edge alone
        body = _shape_svg(sj, '#000000')
        if sj['clip']:
            need_in[sj['clip']['key']] = sj['clip']['parts']
            body = '<g clip-path="url(#p%s_in%s)">%s</g>' % (pid, sj['clip']['key'], body)
        above.append(body)
    sk = shapes[k]
    if sk['clip'] and for_outline:
        need_in[sk['clip']['key']] = sk['clip']['parts']
    for key in sorted(need_in):
        out.append('<clipPath id="p%s_in%s">%s</clipPath>' % (
            pid, key, ''.join('<path d="%s"/>' % d for d in need_in[key])))
    hide = None
    if above:
        hide = 'p%s_%s%d_hide' % (pid, 'o' if for_outline else 'r', k)
        out.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-10" y="-10" width="%d" '
                   'height="%d"><rect x="-10" y="-10" width="%d" height="%d" fill="#FFFFFF"/>'
                   '%s</mask>' % (hide, W + 20, H + 20, W + 20, H + 20, ''.join(above)))
    clip = None
    if sk['clip']:
        if for_outline:
            clip = ('clip-path', 'p%s_in%s' % (pid, sk['clip']['key']))
        else:
            cid = 'p%s_r%d_clip' % (pid, k)
            out.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-10" y="-10" width="%d" '
                       'height="%d">%s</mask>' % (cid, W + 20, H + 20, _shape_svg(
                           dict(parts=sk['clip']['parts']), '#FFFFFF', SEAM)))
            clip = ('mask', cid)
    return ''.join(out), hide, clip


def _wrap(body, hide, clip):
    if clip:
        body = '<g %s="url(#%s)">%s</g>' % (clip[0], clip[1], body)
    if hide:
        body = '<g mask="url(#%s)">%s</g>' % (hide, body)
    return body


def _doc(title, defs, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<title>%s</title>\n<defs>%s</defs>\n%s\n</svg>\n') % (W, H, W, H, title, defs, body)


def region_svg(page, pid, k, colour=WHITE, doc=True):
    defs, hide, clip = _defs(page, pid, k, False)
    body = _wrap(_shape_svg(page.shapes[k], colour, SEAM), hide, clip)
    if not doc:
        return defs, body
    return _doc('%s: %s' % (page.title, page.shapes[k]['name']), defs, body)


def outline_svg(page, pid, doc=True):
    defs_all, bodies = [], []
    for k, sk in enumerate(page.shapes):
        defs, hide, clip = _defs(page, pid, k, True)
        defs_all.append(defs)
        strokes = ''.join(
            '<path d="%s" fill="none" stroke="%s" stroke-width="%d" stroke-linejoin="round" '
            'stroke-linecap="round"/>' % (d, INK, LINE) for d in sk['parts'])
        if len(sk['parts']) > 1:
            # One region made of several overlapping parts: the line runs round the outside only.
            # Ink is kept where it is not deep inside some part (inside the part and clear of
            # that part's own line); inner corners where parts meet fill in softly.
            box = 'maskUnits="userSpaceOnUse" x="-10" y="-10" width="%d" height="%d"' % (
                W + 20, H + 20)
            cores = []
            for i, d in enumerate(sk['parts']):
                band = 'p%s_o%d_band%d' % (pid, k, i)
                defs_all.append(
                    '<mask id="%s" %s><rect x="-10" y="-10" width="%d" height="%d" '
                    'fill="#FFFFFF"/><path d="%s" fill="none" stroke="#000000" stroke-width="%d" '
                    'stroke-linejoin="round"/></mask>' % (band, box, W + 20, H + 20, d, LINE))
                cores.append('<g mask="url(#%s)"><path d="%s" fill="#000000"/></g>' % (band, d))
            core = 'p%s_o%d_core' % (pid, k)
            defs_all.append('<mask id="%s" %s><rect x="-10" y="-10" width="%d" height="%d" '
                            'fill="#FFFFFF"/>%s</mask>' % (core, box, W + 20, H + 20,
                                                           ''.join(cores)))
            strokes = '<g mask="url(#%s)">%s</g>' % (core, strokes)
        bodies.append(_wrap(strokes, hide, clip))
    bodies.append(''.join(page.marks))
    if not doc:
        return ''.join(defs_all), '\n'.join(bodies)
    return _doc('%s: outline' % page.title, ''.join(defs_all), '\n'.join(bodies))


# --- the pictures ------------------------------------------------------------------------------

def weed(p, x, top, sway=1):
    """A kelp leaf rising out of the sand (laid before the sand so its foot is buried)."""
    ys = list(range(770, top, -20)) + [top]
    line_pts = [(x + sway * 16 * math.sin((770 - y) / 42), y) for y in ys]
    return p.add('seaweed', ribbon(line_pts, [74 - 22 * (770 - y) / (770 - top) for y in ys]))


def page_mermaid():
    p = Page('Mermaid')
    bg = background(p)
    sand(p, bg, 716)
    bubble(p, 92, 116, 42)
    bubble(p, 572, 96, 38)
    bubble(p, 96, 560, 38)
    # Hair flowing behind the head and shoulders.
    p.add('hair', blob([(330, 84), (434, 100), (490, 168), (500, 268), (500, 346), (464, 378),
                        (400, 340), (330, 320), (260, 340), (196, 378), (160, 346), (160, 268),
                        (170, 168), (226, 100)]))
    torso = p.add('body', rpoly([(304, 294), (356, 294), (356, 328), (412, 346), (390, 512),
                                 (270, 512), (248, 346), (304, 328)],
                                [6, 6, 14, 34, 8, 8, 34, 14]))
    p.add('shell top', 'M230,398 C260,368 300,370 330,392 C360,370 400,368 430,398 L430,462 '
                       'L230,462 Z', clip=torso)
    p.add('tail', ribbon([(330, 454), (334, 540), (366, 616), (436, 660), (506, 646)],
                         [118, 116, 96, 70, 56]))
    p.add('tail fin', blob([(490, 630), (536, 582), (594, 550), (614, 590), (590, 636),
                            (624, 676), (606, 702), (542, 692), (490, 668)], 0.9))
    p.add('arm', capsule((404, 374), (414, 486), 30))
    p.add('arm', capsule((256, 374), (246, 486), 30))
    # Face: its top edge is the parting of the hair.
    p.add('face', 'M226,214 A104,104 0 1 0 434,214 C432,172 402,140 330,128 '
                  'C258,140 228,172 226,214 Z')
    p.mark(eye(292, 234, 28), eye(368, 234, 28), smile(330, 280, 48, 11))
    return p


def page_fish():
    p = Page('Fish')
    bg = background(p)
    weed(p, 96, 560)
    weed(p, 586, 520, -1)
    sand(p, bg, 700)
    bubble(p, 566, 150, 40)
    bubble(p, 596, 62, 34)
    p.add('tail', blob([(210, 340), (120, 250), (62, 246), (70, 320), (104, 384), (70, 448),
                        (62, 522), (120, 518), (210, 430)], 0.9))
    p.add('top fin', blob([(250, 270), (280, 188), (370, 150), (460, 176), (484, 262)], 0.9))
    p.add('bottom fin', blob([(300, 510), (296, 600), (366, 610), (410, 520)], 0.9))
    body = p.add('body', ellipse(360, 384, 212, 160))
    p.add('belly', 'M130,440 C250,484 420,494 600,410 L600,580 L130,580 Z', clip=body)
    p.add('spot', circle(250, 318, 40), clip=body)
    p.add('spot', circle(364, 292, 36), clip=body)
    p.mark(eye(474, 336, 44), smile(530, 412, 50, 10))
    return p


def page_turtle():
    p = Page('Turtle')
    bg = background(p)
    sand(p, bg, 700)
    bubble(p, 92, 120, 42)
    bubble(p, 184, 58, 36)
    bubble(p, 586, 130, 40)
    dy = 20
    p.add('back leg', blob([(150, 520 + dy), (230, 520 + dy), (214, 600 + dy), (176, 650 + dy),
                            (110, 652 + dy), (108, 600 + dy)], 0.9))
    p.add('front leg', blob([(360, 520 + dy), (440, 520 + dy), (484, 600 + dy), (486, 652 + dy),
                             (420, 650 + dy), (380, 600 + dy)], 0.9))
    p.add('head', circle(556, 390 + dy, 80), capsule((470, 460 + dy), (530, 420 + dy), 44))
    shell = p.add('shell', 'M76,%s A214,226 0 0 1 504,%s Z' % (484 + dy, 484 + dy))
    p.add('shell rim', rrect(50, 450 + dy, 486, 72, 36))
    p.add('plate', rpoly([polar((290, 346 + dy), 72, a) for a in range(0, 360, 60)], 28),
          clip=shell)
    p.add('plate', rpoly([polar((158, 408 + dy), 48, a) for a in range(0, 360, 60)], 18),
          clip=shell)
    p.add('plate', rpoly([polar((422, 408 + dy), 48, a) for a in range(0, 360, 60)], 18),
          clip=shell)
    p.mark(eye(572, 368 + dy, 32), smile(588, 420 + dy, 48, 10))
    return p


def pincer(c, r, notch):
    """A round claw with a round bite out of it, the two jaws pointing at each other."""
    k = 0.74
    ci = polar(c, r * k, notch)
    ri = r * 0.46
    # Where the bite's circle crosses the claw's circle, seen from each centre.
    dd = r * k
    ang_o = math.degrees(math.acos((dd * dd + r * r - ri * ri) / (2 * dd * r)))
    ang_i = math.degrees(math.acos((dd * dd + ri * ri - r * r) / (2 * dd * ri)))
    pts = [polar(c, r, notch + ang_o + (360 - 2 * ang_o) * i / 48) for i in range(49)]
    back = notch + 180
    pts += [polar(ci, ri, back + ang_i - 2 * ang_i * i / 24) for i in range(1, 24)]
    return 'M' + ' L'.join(pt(q) for q in pts) + ' Z'


def page_crab():
    p = Page('Crab')
    bg = background(p)
    sand(p, bg, 704)
    bubble(p, 330, 96, 40)
    bubble(p, 432, 60, 34)
    for s in (1, -1):
        x = lambda v: 330 + s * (v - 330)
        for a, b in (((200, 480), (80, 500)), ((214, 530), (100, 594)), ((250, 566), (176, 648))):
            p.add('leg', capsule((x(a[0]), a[1]), (x(b[0]), b[1]), 31))
    for s in (1, -1):
        x = lambda v: 330 + s * (v - 330)
        p.add('claw', capsule((x(206), 420), (x(150), 316), 32),
              pincer((x(122), 222), 90, -116 if s == 1 else -64))
    p.add('body', ellipse(330, 470, 196, 126), capsule((286, 370), (280, 262), 22),
          capsule((374, 370), (380, 262), 22))
    p.mark(eye(278, 250, 38, (0.1, 0.12)), eye(382, 250, 38, (-0.1, 0.12)),
           smile(330, 500, 76, 14))
    return p


def page_octopus():
    p = Page('Octopus')
    bg = background(p)
    sand(p, bg, 728)
    bubble(p, 90, 110, 42)
    bubble(p, 572, 98, 38)
    bubble(p, 86, 330, 36)
    ws = [92, 82, 68, 56, 48]
    p.add('arm', ribbon([(215, 420), (168, 496), (118, 560), (88, 616), (58, 628)], ws))
    p.add('arm', ribbon([(270, 445), (252, 530), (228, 596), (214, 646), (240, 676)], ws))
    p.add('arm', ribbon([(334, 452), (336, 536), (336, 606), (352, 652), (392, 664)], ws))
    p.add('arm', ribbon([(396, 444), (430, 526), (466, 592), (494, 636), (534, 646)], ws))
    p.add('arm', ribbon([(440, 400), (506, 446), (560, 440), (592, 398), (590, 346)],
                        [84, 70, 58, 50, 46]))
    p.add('head', blob([(330, 108), (450, 140), (510, 250), (500, 380), (440, 470), (330, 494),
                        (220, 470), (160, 380), (150, 250), (210, 140)]))
    p.add('spot', circle(330, 178, 38))
    p.add('spot', circle(222, 250, 34))
    p.add('spot', circle(438, 250, 34))
    p.mark(eye(284, 330, 40), eye(376, 330, 40), smile(330, 400, 70, 14))
    return p


def page_seahorse():
    p = Page('Seahorse')
    bg = background(p)
    weed(p, 96, 520)
    weed(p, 584, 420, -1)
    sand(p, bg, 716)
    bubble(p, 540, 100, 40)
    bubble(p, 590, 226, 34)
    p.add('crest', rpoly([(240, 160), (214, 84), (266, 96), (292, 34), (324, 88), (372, 62),
                          (384, 160)], [10, 18, 12, 18, 12, 18, 10]))
    p.add('back fin', blob([(250, 330), (180, 326), (150, 390), (176, 454), (244, 456)], 0.9))
    body = p.add('body', ribbon([(310, 190), (300, 286), (316, 390), (318, 500), (292, 590),
                                 (300, 664), (352, 700), (408, 680), (412, 630), (372, 618)],
                                [160, 104, 190, 150, 96, 76, 62, 54, 48, 44], start_cap=True),
                 capsule((360, 200), (486, 212), 32))
    p.add('belly', 'M296,282 C366,312 372,440 330,548 L640,560 L640,282 Z', clip=body)
    p.mark(eye(318, 182, 36), smile(486, 218, 22, 5, 6))
    return p


def flukes(b, ang, size):
    """A whale's tail: two round lobes spreading from the tail stock at b, pointing at ang."""
    local = [(-30, -24), (4, -50), (44, -104), (76, -96), (44, 0), (76, 96), (44, 104),
             (4, 50), (-30, 24)]
    c, s_ = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    return blob([(b[0] + (x * c - y * s_) * size, b[1] + (x * s_ + y * c) * size)
                 for x, y in local], 0.9)


def drop(cx, cy, r, tilt=0):
    """A water drop, its point up (tilted by tilt degrees), round part centred on (cx, cy)."""
    d = r * 2.1
    t = math.degrees(math.acos(r / d))
    up = -90 + tilt
    tip = polar((cx, cy), d, up)
    a, b = polar((cx, cy), r, up - t), polar((cx, cy), r, up + t)
    return 'M%s L%s L%s A%s,%s 0 1 0 %s Z' % (pt(b), pt(tip), pt(a), n(r), n(r), pt(b))


def page_whale():
    p = Page('Whale')
    bg = background(p)
    sand(p, bg, 704)
    bubble(p, 92, 480, 38)
    bubble(p, 150, 590, 34)
    p.add('drop', drop(398, 200, 34, -26))
    p.add('drop', drop(562, 200, 34, 26))
    p.add('drop', drop(480, 168, 38))
    body = p.add('body', ellipse(430, 400, 196, 142),
                 ribbon([(420, 430), (270, 396), (200, 330), (160, 250)], [170, 150, 92, 60]))
    p.add('tail', flukes((158, 236), -106, 1.05))
    p.add('belly', 'M200,430 C300,480 460,476 640,412 L640,600 L200,600 Z', clip=body)
    p.add('flipper', blob([(430, 404), (350, 416), (310, 464), (340, 482), (430, 452)], 0.9))
    p.mark(eye(516, 352, 36), smile(576, 410, 52, 11))
    return p


def page_jellyfish():
    p = Page('Jellyfish')
    bg = background(p)
    sand(p, bg, 720)
    bubble(p, 88, 120, 42)
    bubble(p, 582, 150, 38)
    bubble(p, 90, 560, 38)
    for x in (200, 283, 367, 450):
        line_pts = [(x + 20 * math.sin((y - 380) / 50), y) for y in range(380, 661, 20)]
        p.add('tentacle', ribbon(line_pts, [62 - 12 * (y - 380) / 280 for _, y in line_pts]))
    p.add('bell', 'M126,404 C126,190 226,112 330,112 C434,112 534,190 534,404 Z')
    d = 'M112,386 Q112,368 130,368 H530 Q548,368 548,386 V400'
    for i in range(6):
        d += ' A36,34 0 0 1 %s,400' % n(548 - 72.67 * (i + 1))
    p.add('frill', d + ' Z')
    p.add('spot', circle(330, 172, 36))
    p.add('spot', circle(192, 268, 34))
    p.add('spot', circle(468, 268, 34))
    p.mark(eye(284, 280, 38), eye(376, 280, 38), smile(330, 334, 60, 12))
    return p


def page_starfish():
    p = Page('Starfish')
    bg = background(p)
    sand(p, bg, 700)
    bubble(p, 92, 112, 40)
    bubble(p, 574, 108, 34)
    c = (330, 404)
    star = star_pts(c[0], c[1], 290, 132)
    p.add('star', rpoly(star, [56 if i % 2 == 0 else 34 for i in range(10)]))
    p.add('middle', circle(c[0], c[1] + 6, 100))
    for i in range(5):
        q = polar(c, 176, -90 + 72 * i)
        p.add('spot', circle(q[0], q[1], 31))
    p.mark(eye(294, 392, 30), eye(366, 392, 30), smile(330, 442, 56, 11))
    return p


def page_shell():
    p = Page('Shell')
    bg = background(p)
    sand(p, bg, 700)
    bubble(p, 110, 120, 42)
    bubble(p, 540, 96, 36)
    bubble(p, 596, 214, 34)
    h, R = (330, 640), 380
    a0, a1 = -142, -38
    step = (a1 - a0) / 5
    for i in range(5):
        u, v = a0 + i * step, a0 + (i + 1) * step
        pu, pv = polar(h, R, u), polar(h, R, v)
        chord = math.dist(pu, pv)
        p.add('stripe', 'M%s L%s A%s,%s 0 0 1 %s Z' % (pt(h), pt(pu), n(chord * 0.6),
                                                        n(chord * 0.6), pt(pv)))
    p.add('hinge', rpoly([(262, 588), (398, 588), (470, 692), (190, 692)], [22, 22, 30, 30]))
    return p


def page_submarine():
    p = Page('Submarine')
    bg = background(p)
    sand(p, bg, 716)
    bubble(p, 76, 300, 36)
    bubble(p, 128, 190, 42)
    bubble(p, 200, 90, 36)
    y = 60
    p.add('periscope', rpoly([(382, 340 + y), (382, 110 + y), (520, 110 + y), (520, 170 + y),
                              (442, 170 + y), (442, 340 + y)], [4, 30, 30, 30, 14, 4]))
    p.add('tower', rrect(262, 236 + y, 196, 130, 34))
    p.add('rudder', rpoly([(140, 380 + y), (150, 270 + y), (236, 270 + y), (270, 370 + y)],
                          [10, 28, 28, 10]))
    p.add('propeller', ellipse(92, 384 + y, 32, 60), ellipse(92, 496 + y, 32, 60))
    p.add('body', rrect(120, 330 + y, 504 - 4, 220, 110))
    for x in (276, 396, 516):
        p.add('window', circle(x, 440 + y, 44))
        p.mark(glint(x, 440 + y, 44))
    return p


def page_coral():
    p = Page('Coral')
    bg = background(p)
    bubble(p, 92, 116, 40)
    bubble(p, 196, 62, 34)
    bubble(p, 316, 150, 36)
    p.add('coral', capsule((230, 740), (228, 396), 34),
          ribbon([(230, 640), (166, 560), (124, 480), (116, 376)], [68, 68, 68, 68]),
          ribbon([(230, 620), (294, 540), (332, 460), (330, 356)], [68, 68, 68, 68]))
    p.add('tube', capsule((450, 740), (450, 430), 38))
    p.add('tube', capsule((594, 740), (594, 476), 38))
    p.add('tube', capsule((522, 740), (522, 360), 38))
    sand(p, bg, 668)
    p.add('rock', blob([(40, 700), (86, 650), (156, 660), (186, 720), (120, 752), (46, 748)]))
    p.add('mound', blob([(370, 700), (430, 628), (530, 612), (604, 648), (614, 724), (390, 738)],
                        0.9))
    p.add('fish tail', blob([(470, 222), (386, 160), (356, 200), (384, 240), (356, 280),
                             (386, 320), (470, 258)], 0.9))
    p.add('fish', ellipse(522, 240, 92, 64))
    p.mark(eye(550, 226, 26), smile(584, 264, 30, 6, 6))
    return p


PAGES = [page_mermaid, page_fish, page_turtle, page_crab, page_octopus, page_seahorse, page_whale,
         page_jellyfish, page_starfish, page_shell, page_submarine, page_coral]


def build():
    out = {}
    for i, make in enumerate(PAGES):
        page = make()
        pid = '%02d' % i
        out['page_%s_outline.svg' % pid] = outline_svg(page, pid)
        for k in range(len(page.shapes)):
            out['page_%s_r%02d.svg' % (pid, k)] = region_svg(page, pid, k)
    return out


if __name__ == '__main__':
    artgen.main(build, __doc__)
