"""Sea friends for the memory cards and the pretend phone, drawn in the shell's look.

Builds on svgkit.py and critters.py: one outline colour, a 7-unit stroke, big round eyes with one
glint, a small smile, one soft highlight a shape. Every function draws around its own origin and
returns an SVG fragment.

Drawings made here are scaled to fit their picture (fit(), scaled()); while one is drawn, line
widths are divided by its scale so the outline still comes out 7 units wide in the picture.
Fitting renders the drawing with rsvg-convert (the one in $TIDEPOOL_RSVG_CONVERT, which the asset
build sets, else the one on the PATH) to measure it.
Creatures that take `talk` draw the mouth open when it is true and closed (smiling) otherwise,
and nothing else changes between the two, so two poses can alternate as a talking animation.
"""
import itertools
import math
import os
import struct
import subprocess
import zlib

from svgkit import *  # noqa: F401,F403
import critters
from critters import claw, uid  # noqa: F401

ORANGE = mix(CORAL, SUNNY, 0.45)     # the fish: between coral and sunny
DOLPHIN = tint(DEEP, 0.45)           # a soft blue grey
SHELL = mix(SAND, CORAL, 0.22)       # a sandy peach scallop

_K = [1.0]   # line widths are multiplied by this while a scaled drawing is made


def k(w):
    return w * _K[0]


def ol(fill, sw=SW):
    return OL(fill, k(sw))


def tb(d, w, col, sw=SW):
    return tube(d, w, col, k(sw))


def merge():
    return Merge(k(SW))


def ey(cx, cy, r, lx=0.16, ly=0.1):
    """An eye whose outline is sized for the size it ends up at."""
    return eye(cx, cy, r, lx, ly, k(max(3.0, min(5.5, r / _K[0] * 0.3))))


def line(d, sw=5, col=INK):
    return path(d, fill='none', stroke=col, stroke_width=k(sw), stroke_linecap='round',
                stroke_linejoin='round')


def outline(shape_d, sw=SW):
    return path(shape_d, fill='none', stroke=INK, stroke_width=k(sw), stroke_linejoin='round')


def clip(shape_svg, *children):
    """Children clipped to a shape."""
    cid = uid('clip')
    return ('<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, shape_svg) +
            g(*children, clip_path='url(#%s)' % cid))


def mouth(cx, cy, w, talk, sw=5):
    """A small smile, or an open round mouth with a pink tongue (about w wide, 0.8 w deep)."""
    if not talk:
        return line('M%s Q%s %s' % (pt((cx - w / 2, cy)), pt((cx, cy + 0.44 * w)),
                                    pt((cx + w / 2, cy))), sw)
    h = w * 0.8
    d = 'M%s Q%s %s Q%s %s Q%s %s Z' % (
        pt((cx - w / 2, cy - h * 0.05)), pt((cx, cy - h * 0.22)), pt((cx + w / 2, cy - h * 0.05)),
        pt((cx + w * 0.5, cy + h * 0.95)), pt((cx, cy + h * 0.95)),
        pt((cx - w * 0.5, cy + h * 0.95)), pt((cx - w / 2, cy - h * 0.05)))
    inner = ellipse(cx, cy + h * 0.72, w * 0.3, h * 0.26, fill=PINK)
    return path(d, fill=shade(CORAL, 0.55)) + clip(path(d), inner) + outline(d, sw)


def face(dx, y, er, my, mw, talk=False, cheeks=True, cx=0):
    """Two eyes dx either side of cx at height y, a mouth at my, pink cheeks."""
    p = [ey(cx - dx, y, er), ey(cx + dx, y, er), mouth(cx, my, mw, talk, max(4.5, er * 0.2))]
    if cheeks:
        ck = er * 0.45
        p.append(cheek(cx - dx - er * 0.55, my + er * 0.05, ck))
        p.append(cheek(cx + dx + er * 0.55, my + er * 0.05, ck))
    return ''.join(p)


def smooth_closed(pts):
    """A closed curve through the midpoints of pts, with pts as its control points."""
    m = [((pts[i][0] + pts[(i + 1) % len(pts)][0]) / 2, (pts[i][1] + pts[(i + 1) % len(pts)][1]) / 2)
         for i in range(len(pts))]
    d = 'M%s' % pt(m[-1])
    for i, p in enumerate(pts):
        d += ' Q%s %s' % (pt(p), pt(m[i]))
    return d + ' Z'


def spine_frame(spine):
    """Unit tangents and 'up' normals (left of the direction of travel) along a spine."""
    out = []
    for i, p in enumerate(spine):
        a = spine[max(i - 1, 0)]
        b = spine[min(i + 1, len(spine) - 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty)
        t = (tx / ln, ty / ln)
        out.append((t, (t[1], -t[0])))
    return out


def taper(spine, top, bot, cap0=4, cap1=4):
    """Outline of a body along a spine: top/bot are its half widths above and below."""
    fr = spine_frame(spine)
    up = [(p[0] + n_[0] * w, p[1] + n_[1] * w) for p, (t, n_), w in zip(spine, fr, top)]
    lo = [(p[0] - n_[0] * w, p[1] - n_[1] * w) for p, (t, n_), w in zip(spine, fr, bot)]
    t0, t1 = fr[0][0], fr[-1][0]
    s0 = (spine[0][0] - t0[0] * cap0, spine[0][1] - t0[1] * cap0)
    s1 = (spine[-1][0] + t1[0] * cap1, spine[-1][1] + t1[1] * cap1)
    return smooth_closed([s0] + up + [s1] + lo[::-1]), up, lo


# --- Fitting a drawing into its picture -------------------------------------------------------

# PNG filters predict each byte from the same channel of the pixels to the left, above and above
# left, so the alpha channel unfilters on its own, a quarter of the work of the whole row.
def _unfilter_alpha(f, row, prev):
    if f == 0:
        return row
    if f == 1:
        return bytes(itertools.accumulate(row, lambda a, r: (a + r) & 255))
    if f == 2:
        return bytes((r + b) & 255 for r, b in zip(row, prev))
    cur = bytearray(len(row))
    a = c = 0
    if f == 3:
        for j, (r, b) in enumerate(zip(row, prev)):
            a = (r + (a + b) // 2) & 255
            cur[j] = a
    else:
        for j, (r, b) in enumerate(zip(row, prev)):
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            a = (r + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
            cur[j] = a
            c = b
    return bytes(cur)


_SEEN = bytes(1 if v > 10 else 0 for v in range(256))  # alpha that counts as drawn


def _png_alpha_bbox(data):
    pos, idat = 8, b''
    while pos < len(data):
        ln, = struct.unpack('>I', data[pos:pos + 4])
        typ, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + ln]
        if typ == b'IHDR':
            w, h = struct.unpack('>II', body[:8])
        elif typ == b'IDAT':
            idat += body
        pos += 12 + ln
    raw = zlib.decompress(idat)
    stride = w * 4
    prev = bytes(w)
    x0, y0, x1, y1 = w, h, -1, -1
    for y in range(h):
        i = y * (1 + stride)
        alpha = _unfilter_alpha(raw[i], raw[i + 4:i + 1 + stride:4], prev)
        seen = alpha.translate(_SEEN)
        first = seen.find(1)
        if first >= 0:
            x0, x1 = min(x0, first), max(x1, seen.rfind(1))
            y0 = min(y0, y)
            y1 = y
        prev = alpha
    return x0, y0, x1 + 1, y1 + 1


def measure(frag, scale=1.0):
    """Bounding box of a fragment drawn at the origin, in its own units."""
    C = 900
    doc = svg_doc(C, C, at(C / 2, C / 2, frag, s=scale))
    rsvg = os.environ.get('TIDEPOOL_RSVG_CONVERT', 'rsvg-convert')
    png = subprocess.run([rsvg, '-z', '0.5'], input=doc.encode(), capture_output=True,
                         check=True).stdout
    x0, y0, x1, y1 = _png_alpha_bbox(png)
    return ((x0 * 2 - C / 2) / scale, (y0 * 2 - C / 2) / scale, (x1 * 2 - C / 2) / scale,
            (y1 * 2 - C / 2) / scale)


def scaled(make, s):
    """make() drawn at scale s with its line widths kept."""
    _K[0] = 1 / s
    try:
        return make()
    finally:
        _K[0] = 1.0


def fit_params(make, W, H, margin=5, cx=None, cy=None):
    """Scale and offset that fit make() into a W x H picture (less margin), centred in it or on
    (cx, cy); the same numbers place every pose of one drawing alike."""
    x0, y0, x1, y1 = measure(make())
    s = min((W - 2 * margin) / (x1 - x0), (H - 2 * margin) / (y1 - y0))
    for _ in range(2):
        x0, y0, x1, y1 = measure(scaled(make, s), s)
        s *= min(1.0, (W - 2 * margin) / ((x1 - x0) * s), (H - 2 * margin) / ((y1 - y0) * s))
    x0, y0, x1, y1 = measure(scaled(make, s), s)
    tx = (W / 2 if cx is None else cx) - (x0 + x1) / 2 * s
    ty = (H / 2 if cy is None else cy) - (y0 + y1) / 2 * s
    return tx, ty, s


def place(make, params):
    tx, ty, s = params
    return at(tx, ty, scaled(make, s), s=s)


def fit(make, W, H, margin=5, cx=None, cy=None):
    return place(make, fit_params(make, W, H, margin, cx, cy))


# --- Creatures ---------------------------------------------------------------------------------

def fish_body(a, b, talk=False, er=None):
    """The shell's fish in orange with a white band, with a mouth that can open."""
    body = critters.fish(a, b, ORANGE, SUNNY, stripe=WHITE, eye_r=er or 0.4 * b, mouth=None)
    return body + mouth(0.68 * a, 0.3 * b, 0.3 * a, talk, max(4.5, a * 0.055))


def crab_card():
    return critters.crab(96)


def turtle(talk=False, mw=18):
    """Side view turtle with a large head, about 240 x 170 around the origin."""
    col = KELP
    skin = tint(col, 0.3)
    plate = shade(col, 0.2)
    dome = 'M-100,22 C-102,-78 74,-84 76,22 Z'
    p = [path(rpoly([(-102, 18), (-124, 32), (-98, 34)], 6), **ol(skin))]
    p.append(ellipse(-56, 42, 15, 25, 25, **ol(shade(skin, 0.12))))
    p.append(ellipse(22, 42, 15, 25, -25, **ol(shade(skin, 0.12))))
    m = merge()
    m.tube('M48,8 Q74,-4 82,-24', 34, skin)
    m.add(lambda **kw: ellipse(96, -40, 46, 42, -8, **kw), skin)
    m.extra(shine(80, -68, 15, 6, -20))
    p.append(m.svg())
    p.append(ey(102, -52, 21, 0.22, 0.05))
    p.append(cheek(90, -22, 8))
    p.append(mouth(117, -26, mw, talk, 5))
    plates = ''
    for (x, y, r) in ((-12, -28, 28), (-62, -12, 22), (40, -12, 21), (-38, -56, 15), (16, -58, 15)):
        hexa = [(x + r * math.cos(math.radians(30 + 60 * i)),
                 y + r * 0.9 * math.sin(math.radians(30 + 60 * i))) for i in range(6)]
        plates += path(rpoly(hexa, r * 0.3), fill=plate)
    p.append(path(dome, fill=col))
    p.append(clip(path(dome), plates))
    p.append(shine(-40, -46, 22, 8, -25))
    p.append(outline(dome))
    p.append(rect(-112, 12, 196, 26, 13, **ol(SAND)))
    p.append(ellipse(-80, 46, 16, 27, 35, **ol(skin)))
    p.append(ellipse(50, 48, 16, 27, -35, **ol(skin)))
    return ''.join(p)


def octopus(col=LILAC, talk=False, wave=False, er=19):
    """Front view octopus, about 200 x 200 (head centre at (0, -34)); wave lifts the right arm."""
    spot = tint(col, 0.35)
    m = merge()
    for x0 in (-52, -30, -10, 10, 30, 52):
        side = -1 if x0 < 0 else 1
        out = x0 * 0.4
        y_end = 62 + (8 if abs(x0) < 20 else 0)
        if wave and x0 == 52:
            m.tube('M52,-4 C86,0 104,-22 100,-56 Q98,-78 80,-80', 20, col)
            continue
        d = 'M%s C%s %s %s Q%s %s' % (
            pt((x0, 0)), pt((x0 + out * 0.2 - side * 6, 30)), pt((x0 + out + side * 10, 44)),
            pt((x0 + out, y_end)),
            pt((x0 + out - side * 4, y_end + 22)), pt((x0 + out + side * 16, y_end + 14)))
        m.tube(d, 20, col)
    m.add(lambda **kw: ellipse(0, -34, 72, 64, **kw), col)
    p = [m.svg()]
    p.append(circle(-44, -62, 7, fill=spot))
    p.append(circle(48, -56, 9, fill=spot))
    p.append(circle(56, -30, 5, fill=spot))
    p.append(shine(-22, -78, 22, 9, -18))
    p.append(face(26, -34, er, -4, 22, talk))
    return ''.join(p)


def starfish_card():
    return critters.starfish(76)


def seahorse(col=LAGOON, talk=False, er=16):
    """Seahorse about 100 wide and 170 high around the origin, snout to the right."""
    fin = tint(col, 0.5)
    belly = shade(col, 0.15)
    back_fin = 'M%s Q%s %s Q%s %s Z' % (pt((-22, -22)), pt((-64, -12)), pt((-46, 14)),
                                        pt((-34, 22)), pt((-20, 16)))
    p = [path(back_fin, **ol(fin))]
    m = merge()
    m.tube('M-4,34 C-8,62 -6,80 14,82 C30,83 32,64 18,62', 22, col)
    m.add(lambda **kw: ellipse(0, 0, 30, 44, -8, **kw), col)
    m.add(lambda **kw: circle(6, -52, 28, **kw), col)
    m.tube('M22,-50 L54,-44', 20, col)
    m.add(lambda **kw: circle(-8, -80, 8, **kw), col)
    m.add(lambda **kw: circle(-22, -68, 7, **kw), col)
    m.add(lambda **kw: circle(-28, -52, 6, **kw), col)
    m.extra(shine(-4, -68, 10, 5, -30))
    for i in range(4):
        y = -18 + i * 14
        w = 26 - abs(i - 1.5) * 4
        m.extra(line('M%s Q%s %s' % (pt((24 - w, y)), pt((26 - w / 2, y + 6)), pt((28, y - 3))),
                     4, belly))
    p.append(m.svg())
    p.append(ey(10, -58, er, 0.2, 0.05))
    p.append(cheek(26, -36, 6))
    if talk:
        p.append(ellipse(61, -44, 7, 9, **ol(shade(CORAL, 0.55), 4)))
    else:
        p.append(line('M60,-37 Q52,-33 45,-38', 4))
    return ''.join(p)


def spout(x, y, s=1.0):
    """A little fountain of water rising from (x, y)."""
    w = tint(LAGOON, 0.55)
    m = Merge(k(5))
    m.tube('M%s L%s' % (pt((x, y)), pt((x, y - 30 * s))), 12 * s, w)
    for side in (-1, 1):
        m.tube('M%s Q%s %s' % (pt((x, y - 30 * s)), pt((x + side * 22 * s, y - 50 * s)),
                               pt((x + side * 36 * s, y - 26 * s))), 11 * s, w)
    for (dx, dy, r) in ((-40, -4, 6.5), (42, -4, 6.5)):
        m.add(lambda **kw: circle(x + dx * s, y + dy * s, r * s, **kw), w)
    return m.svg()


def whale():
    """Side view whale, about 250 x 190: round head to the right, tail flukes up at the left."""
    col = SEA
    belly = tint(SEA, 0.6)
    body = ('M104,0 C104,-52 60,-70 10,-68 C-40,-66 -70,-40 -88,-14 L-102,-36 '
            'C-100,-10 -96,6 -84,26 C-60,56 -10,62 30,60 C80,58 104,40 104,0 Z')
    flukes = ('M-100,-28 C-116,-36 -136,-40 -146,-62 C-128,-68 -110,-60 -102,-46 '
              'C-100,-64 -92,-80 -72,-88 C-70,-64 -84,-42 -96,-28 Z')
    p = [spout(40, -66, 1.3)]
    m = merge()
    m.add(lambda **kw: path(flukes, **kw), col)
    m.add(lambda **kw: ellipse(0, 56, 28, 12, 28, **kw), shade(col, 0.15))
    m.add(lambda **kw: path(body, **kw), col)
    grooves = ''
    for i in range(4):
        y = 38 + i * 9
        grooves += line('M%s Q%s %s' % (pt((-14 + i * 8, y)), pt((44, y + 6)), pt((100, y - 10))),
                        3.5, shade(belly, 0.14))
    m.extra(clip(path(body), ellipse(44, 66, 96, 40, -6, fill=belly), grooves))
    m.extra(shine(-6, -50, 34, 10, -10))
    p.append(m.svg())
    p.append(ey(56, -10, 21, 0.2, 0.05))
    p.append(cheek(62, 20, 10))
    p.append(line('M80,16 Q93,26 102,10', 5.5))
    return ''.join(p)


def dolphin():
    """A leaping dolphin, facing right and rising, about 250 x 190."""
    col = DOLPHIN
    belly = tint(DOLPHIN, 0.62)
    body = ('M120,10 C112,2 100,-2 92,-4 C88,-22 70,-32 46,-34 C10,-36 -30,-26 -62,-2 '
            'C-76,8 -86,16 -96,22 L-92,32 C-70,24 -40,14 -4,14 C30,14 54,12 74,10 '
            'C90,10 106,16 120,10 Z')
    dorsal = 'M-12,-30 Q-10,-52 -30,-68 Q8,-62 24,-35 Z'
    flukes = ('M-90,22 C-102,10 -116,0 -128,0 C-122,14 -112,24 -100,28 C-110,36 -118,48 -120,60 '
              'C-106,56 -94,44 -88,32 Z')
    flipper = 'M50,10 C44,28 30,38 16,44 C20,30 26,18 32,10 Z'
    belly_d = ('M-92,30 C-60,14 -20,4 20,4 C50,4 80,6 124,8 L124,60 L-92,60 Z')
    m = merge()
    m.add(lambda **kw: path(dorsal, **kw), col)
    m.add(lambda **kw: path(flukes, **kw), col)
    m.add(lambda **kw: path(flipper, **kw), shade(col, 0.12))
    m.add(lambda **kw: path(body, **kw), col)
    m.extra(clip(path(body), path(belly_d, fill=belly)))
    m.extra(shine(0, -22, 30, 6, -6))
    p = [m.svg()]
    p.append(ey(68, -12, 16, 0.24, 0.08))
    p.append(line('M116,10 Q100,13 84,4', 5))
    p.append(cheek(86, 18, 7))
    return at(0, 0, ''.join(p), rot=-18)


def jellyfish(col=PINK, talk=False, er=17):
    """A jellyfish: a round bell with a face above short wavy arms, about 150 x 160."""
    arm = tint(col, 0.35)
    bell = ('M-68,0 C-72,-100 72,-100 68,0 Q57,14 45.3,2 Q34,14 22.7,2 Q11.3,14 0,2 '
            'Q-11.3,14 -22.7,2 Q-34,14 -45.3,2 Q-57,14 -68,0 Z')
    p = []
    for (x, sway, ln) in ((-46, 8, 62), (-18, -8, 74), (18, 8, 74), (46, -8, 62)):
        d = 'M%s C%s %s %s' % (pt((x, 0)), pt((x + sway * 1.4, ln * 0.35)),
                               pt((x - sway * 1.4, ln * 0.65)), pt((x + sway * 0.5, ln)))
        p.append(tb(d, 11, arm))
    for x in (-30, 0, 30):
        d = 'M%s C%s %s %s' % (pt((x, 2)), pt((x + 12, 22)), pt((x - 12, 36)), pt((x + 3, 50)))
        p.append(tb(d, 8, tint(col, 0.6), 5))
    p.append(path(bell, **ol(col)))
    p.append(circle(-46, -46, 6, fill=tint(col, 0.4)))
    p.append(circle(50, -38, 7, fill=tint(col, 0.4)))
    p.append(shine(-28, -66, 20, 8, -20))
    p.append(face(23, -36, er, -14, 20, talk))
    return ''.join(p)


def shell_card():
    R = 76
    return (critters.scallop(R, SHELL) + ey(-22, -26, 15) + ey(22, -26, 15) +
            mouth(0, -2, 18, False, 4.5) + cheek(-40, -2, 7) + cheek(40, -2, 7))


# --- Callers for the phone: a portrait a caller, 300 x 300 -----------------------------------

def portrait(bg, creature):
    """A video call picture: a rounded tile with a soft background and the caller clipped inside."""
    S, r = 300, 40
    h = SW / 2
    tile = lambda **kw: rect(h, h, S - SW, S - SW, r, **kw)  # noqa: E731
    backing = rect(0, 0, S, S, fill=bg)
    bubbles = ''
    for (x, y, rr) in ((34, 64, 9), (54, 36, 6), (266, 250, 8), (272, 64, 5)):
        bubbles += (circle(x, y, rr, fill=WHITE, opacity=0.4) +
                    circle(x - rr * 0.35, y - rr * 0.35, rr * 0.3, fill=WHITE, opacity=0.8))
    return (clip(tile(), backing, bubbles, creature) +
            tile(fill='none', stroke=INK, stroke_width=SW))


def caller_octopus(talk):
    s = 1.38
    return portrait(tint(LAGOON, 0.6),
                    at(140, 200, scaled(lambda: octopus(LILAC, talk, wave=True, er=19), s), s=s))


def caller_crab(talk):
    col = CORAL
    leg = shade(col, 0.12)
    p = []
    for side in (-1, 1):
        p.append(tube('M%s Q%s %s' % (pt((side * 70, 210)), pt((side * 118, 190)),
                                      pt((side * 100, 140))), 22, leg))
        p.append(tube('M%s L%s' % (pt((side * 34, 180)), pt((side * 40, 110))), 14, leg))
    for side in (-1, 1):
        c = (side * 98, 112)
        p.append(path(claw(c, 38, -90 - side * 30, 28), **OL(col)))
        p.append(shine(c[0] - side * 12, c[1] + 10, 12, 7, side * 30))
    p.append(ellipse(0, 252, 134, 92, **OL(col)))
    p.append(shine(-60, 186, 34, 11, -12))
    p.append(eye(-40, 96, 30, 0.1, 0.12))
    p.append(eye(40, 96, 30, -0.1, 0.12))
    p.append(mouth(0, 212, 42, talk, 6))
    p.append(cheek(-74, 214, 14))
    p.append(cheek(74, 214, 14))
    for x in (-100, 100):
        p.append(circle(x, 262, 7, fill=shade(col, 0.15)))
    return portrait(tint(SEA, 0.62), at(150, 0, ''.join(p)))


def caller_turtle(talk):
    # close in on the head, the back of the shell runs out of the picture
    return portrait(tint(SUNNY, 0.55), place(lambda: turtle(talk, mw=24), (96, 156, 1.32)))


def caller_fish(talk):
    return portrait(tint(LAGOON, 0.6), at(172, 156, fish_body(104, 90, talk, er=34)))


def caller_whale(talk):
    col = SEA
    belly = tint(SEA, 0.6)
    p = []
    fl = ('M248,128 C236,110 222,92 226,62 C244,68 254,84 256,100 C262,80 276,66 296,62 '
          'C294,92 276,112 260,130 Z')
    m = Merge()
    m.tube('M200,214 Q244,180 252,124', 34, col)
    m.add(lambda **kw: path(fl, **kw), col)
    p.append(m.svg())
    p.append(spout(150, 80, 1.2))
    body_d = ellipse_d(150, 222, 140, 150)
    p.append(path(body_d, fill=col))
    grooves = ''
    for i in range(6):
        x = 95 + i * 22
        grooves += line('M%s L%s' % (pt((x, 256)), pt((x, 330))), 4, shade(belly, 0.14))
    p.append(clip(path(body_d), ellipse(150, 304, 104, 64, fill=belly), grooves))
    p.append(shine(94, 110, 34, 12, -22))
    p.append(path(body_d, fill='none', stroke=INK, stroke_width=SW))
    for side in (-1, 1):
        p.append(ellipse(150 + side * 132, 268, 34, 16, side * 35, **OL(shade(col, 0.15), 6)))
    p.append(face(46, 174, 27, 214, 36, talk, cx=150))
    return portrait(tint(SUNNY, 0.6), ''.join(p))


def caller_seahorse(talk):
    s = 1.75
    return portrait(tint(PINK, 0.6),
                    at(130, 196, scaled(lambda: seahorse(LAGOON, talk, er=16), s), s=s))
