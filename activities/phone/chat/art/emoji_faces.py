"""The chat's eighteen emoji: sea friends seen from the front, each with one feeling a small
child knows (happy, laughing, love, sad, surprised, sleepy ...), each in two poses that the
bubble's animation swaps (a blink, a tear that falls, a heart that floats up).

Every emoji is a 200 x 200 picture with the friend around its middle. A friend is drawn without
a face and gives the places of its face (`Face`); the feeling draws eyes, mouth and extras
there, so any feeling fits any friend.

    emoji_svg(number, pose)   a finished picture, pose 0 or 1
    FEELINGS                  what each emoji is, by number (the chat's emoji index)
"""
import math

from svgkit import *  # noqa: F401,F403
from critters import claw, scallop, starfish
from sea_friends import clip, fit_params, line, spout

S = 200
ORANGE = mix(CORAL, SUNNY, 0.45)
GREY = tint(DEEP, 0.45)
SHELL = mix(SAND, CORAL, 0.22)
WATER = tint(LAGOON, 0.45)
DARK_MOUTH = shade(CORAL, 0.55)


class Face:
    """Where a friend's face goes: eyes `dx` either side of `cx` at height `ey`, radius `er`;
    the mouth at `my`, about `mw` wide; `top` is the top of the head (hats, sleep marks)."""

    def __init__(self, cx, ey, dx, er, my, mw, top):
        self.cx, self.ey, self.dx, self.er, self.my, self.mw, self.top = cx, ey, dx, er, my, mw, top

    def eyes(self):
        return ((self.cx - self.dx, self.ey), (self.cx + self.dx, self.ey))

    def cheeks(self):
        off = self.dx + self.er * 0.7
        y = self.my + self.er * 0.1
        return ((self.cx - off, y), (self.cx + off, y))


# --- The friends, faceless ---------------------------------------------------------------------

def _body(d, col, *inside):
    """An outlined shape with what lies inside it clipped to it."""
    return path(d, fill=col) + (clip(path(d), *inside) if inside else '') + \
        path(d, fill='none', stroke=INK, stroke_width=SW, stroke_linejoin='round')


def fish(col, fin, extra=None):
    tail = 'M-50,-4 C-74,-46 -100,-46 -94,-6 C-100,36 -76,44 -50,8 Z'
    dorsal = 'M-34,-44 C-30,-84 24,-86 32,-50 Z'
    belly_fin = 'M-18,50 C-24,76 10,80 16,54 Z'
    body = ellipse_d(8, 2, 72, 60)
    p = [path(tail, **OL(fin)), path(dorsal, **OL(fin)), path(belly_fin, **OL(fin))]
    p.append(_body(body, col, ellipse(8, 62, 70, 26, fill=tint(col, 0.35)),
                   shine(-20, -36, 24, 9, -14)))
    p.append(path('M-46,-18 Q-34,2 -46,22', fill='none', stroke=shade(col, 0.25), stroke_width=5,
                  stroke_linecap='round'))
    return ''.join(p), Face(22, -10, 24, 19, 20, 30, -58)


def whale(col):
    flukes = ('M54,-26 C60,-50 70,-68 92,-72 C92,-56 84,-42 74,-34 C86,-36 96,-30 100,-20 '
              'C86,-14 70,-16 60,-18 Z')
    body = ellipse_d(0, 22, 84, 62)
    p = [path(flukes, **OL(col)), spout(-8, -38, 0.9)]
    grooves = ''.join(line('M%s Q%s %s' % (pt((-50 + i * 5, 52 + i * 9)), pt((0, 58 + i * 11)),
                                           pt((50 - i * 5, 52 + i * 9))), 3.5, shade(col, 0.1))
                      for i in range(3))
    p.append(_body(body, col, ellipse(0, 80, 74, 36, fill=tint(col, 0.55)), grooves,
                   shine(-34, -12, 26, 9, -20)))
    for side in (-1, 1):
        p.append(ellipse(side * 82, 44, 24, 12, side * 40, **OL(shade(col, 0.15), 6)))
    return ''.join(p), Face(0, 12, 30, 19, 40, 36, -40)


def octopus(col, wave_up=None):
    """wave_up None: every arm down; True or False: the outer right arm waves high or low."""
    spot = tint(col, 0.35)
    m = Merge()
    # Six arms from under the head, fanning out and curling at their tips, outer ones first.
    for i in (0, 5, 1, 4, 2, 3):
        t = (i - 2.5) / 2.5                 # -1 at the far left, 1 at the far right
        root = (t * 52, 16)
        if wave_up is not None and i == 5:
            tip = (96, -46) if wave_up else (100, -14)
            m.tube('M%s C%s %s %s' % (pt(root), pt((84, 20)), pt((96, 8)), pt(tip)), 20, col)
            continue
        bend = 14 if t > 0 else -14
        knee = (root[0] + t * 26, 54)
        tip = (root[0] + t * 22 + bend, 90 - abs(t) * 10)
        mid = ((knee[0] + tip[0]) / 2, 80 - abs(t) * 8)
        m.tube('M%s Q%s %s T%s' % (pt(root), pt(knee), pt(mid), pt(tip)), 20, col)
    m.add(lambda **kw: ellipse(0, -20, 74, 64, **kw), col)
    m.extra(circle(-46, -50, 7, fill=spot) + circle(50, -44, 9, fill=spot) +
            circle(58, -18, 5, fill=spot) + shine(-24, -64, 22, 9, -18))
    return m.svg(), Face(0, -22, 28, 20, 10, 26, -84)


def jellyfish(col):
    arm = tint(col, 0.35)
    bell = ('M-82,10 C-88,-110 88,-110 82,10 Q69,26 54.7,12 Q41,26 27.3,12 Q13.7,26 0,12 '
            'Q-13.7,26 -27.3,12 Q-41,26 -54.7,12 Q-69,26 -82,10 Z')
    p = []
    for (x, sway, ln) in ((-54, 9, 80), (-20, -9, 88), (20, 9, 88), (54, -9, 80)):
        d = 'M%s C%s %s %s' % (pt((x, 10)), pt((x + sway * 1.4, 10 + ln * 0.35)),
                               pt((x - sway * 1.4, 10 + ln * 0.65)), pt((x + sway * 0.5, 10 + ln)))
        p.append(tube(d, 12, arm))
    p.append(_body(bell, col, circle(-56, -44, 7, fill=tint(col, 0.4)),
                   circle(60, -34, 8, fill=tint(col, 0.4)), shine(-32, -66, 22, 8, -20)))
    return ''.join(p), Face(0, -36, 28, 19, -8, 26, -88)


def pufferfish(col):
    fin = tint(col, 0.3)
    p = []
    for i in range(14):
        a = i * 360 / 14 - 90
        base_l, base_r = polar((0, 6), 62, a - 9), polar((0, 6), 62, a + 9)
        tip = polar((0, 6), 88, a)
        p.append(path(rpoly([base_l, tip, base_r], [2, 4, 2]), **OL(shade(col, 0.12), 5)))
    for side in (-1, 1):
        p.append(ellipse(side * 74, 30, 20, 12, side * 30, **OL(fin, 6)))
    body = ellipse_d(0, 6, 68, 66)
    dots = ''.join(circle(x, y, 4, fill=shade(col, 0.16))
                   for (x, y) in ((-40, -30), (-22, -46), (34, -40), (46, -20), (-50, -8)))
    p.append(_body(body, col, ellipse(0, 62, 62, 30, fill=tint(col, 0.45)), dots,
                   shine(-26, -34, 20, 8, -25)))
    return ''.join(p), Face(0, -4, 28, 20, 30, 28, -60)


def turtle(col):
    """Coming towards you: the head in front, the domed shell behind it, flippers out."""
    skin = tint(col, 0.35)
    plate = shade(col, 0.2)
    shell = 'M-92,34 C-96,-92 96,-92 92,34 Q0,52 -92,34 Z'
    plates = ''
    for (x, y, r) in ((0, -44, 26), (-50, -20, 22), (50, -20, 22), (-34, -66, 15), (34, -66, 15),
                      (-78, 10, 14), (78, 10, 14)):
        hexa = [(x + r * math.cos(math.radians(30 + 60 * i)),
                 y + r * 0.9 * math.sin(math.radians(30 + 60 * i))) for i in range(6)]
        plates += path(rpoly(hexa, r * 0.3), fill=plate)
    p = [_body(shell, col, plates, path('M-96,30 Q0,48 96,30 L96,60 L-96,60 Z', fill=SAND),
               shine(-54, -52, 18, 7, -30))]
    for side in (-1, 1):
        p.append(ellipse(side * 76, 56, 30, 15, side * 28, **OL(skin)))
    head = ellipse_d(0, 30, 56, 50)
    p.append(_body(head, skin, shine(-26, 0, 15, 6, -20)))
    return ''.join(p), Face(0, 24, 24, 17, 50, 26, -20)


def star(col):
    return (at(0, 6, starfish(94, col, face=False, dots=True)) +
            circle(0, 6, 24, fill=col) + shine(-22, -38, 10, 5, -40),
            Face(0, 0, 22, 16, 24, 24, -88))


def shark(col):
    belly = tint(col, 0.7)
    dorsal = 'M-22,-44 C-14,-70 4,-92 20,-98 C18,-74 22,-56 30,-42 Z'
    body = ellipse_d(0, 16, 80, 64)
    p = [path(dorsal, **OL(col))]
    for side in (-1, 1):
        p.append(path('M%s Q%s %s Q%s %s Z' % (pt((side * 66, 30)), pt((side * 100, 48)),
                                             pt((side * 96, 78)), pt((side * 80, 60)),
                                             pt((side * 60, 52))), **OL(shade(col, 0.12))))
    gills = ''.join(line('M%s Q%s %s' % (pt((side * x, 0)), pt((side * (x - 6), 12)),
                                         pt((side * x, 24))), 4, shade(col, 0.2))
                    for side in (-1, 1) for x in (60, 51))
    p.append(_body(body, col, ellipse(0, 58, 62, 44, fill=belly), gills,
                   shine(-32, -26, 24, 8, -20)))
    return ''.join(p), Face(0, -4, 28, 19, 28, 34, -48)


def crab(col):
    leg = shade(col, 0.12)
    p = []
    for side in (-1, 1):
        for (y, reach) in ((44, 96), (62, 92)):
            p.append(tube('M%s Q%s %s' % (pt((side * 50, y)), pt((side * reach, y - 6)),
                                          pt((side * (reach - 6), y + 22))), 12, leg))
        p.append(tube('M%s Q%s %s' % (pt((side * 54, 10)), pt((side * 80, -4)),
                                      pt((side * 74, -30))), 14, leg))
        c = (side * 70, -50)
        p.append(path(claw(c, 32, -90 - side * 25, 28), **OL(col)))
        p.append(shine(c[0] - side * 10, c[1] + 8, 10, 6, side * 30))
    body = ellipse_d(0, 30, 84, 58)
    spots = ''.join(circle(x, 40, 6, fill=shade(col, 0.15)) for x in (-60, 60))
    p.append(_body(body, col, shine(-40, 2, 24, 8, -12), spots))
    return ''.join(p), Face(0, 6, 30, 21, 40, 30, -12)



def clam(col):
    return at(0, 40, scallop(96, col)), Face(0, -12, 26, 18, 14, 24, -60)


# --- Eyes, mouths and extras -------------------------------------------------------------------

def _stroke(d, w=6, col=INK):
    return path(d, fill='none', stroke=col, stroke_width=w, stroke_linecap='round',
                stroke_linejoin='round')


def eyes_open(f, lx=0.16, ly=0.1):
    return ''.join(eye(x, y, f.er, lx, ly) for (x, y) in f.eyes())


def eyes_happy(f):
    """Closed in a smile: two arches."""
    r = f.er * 0.85
    return ''.join(_stroke('M%s Q%s %s' % (pt((x - r, y + r * 0.35)), pt((x, y - r * 1.05)),
                                           pt((x + r, y + r * 0.35))), 6.5)
                   for (x, y) in f.eyes())


def eyes_asleep(f):
    """Closed and resting: two lids curving down, with lashes."""
    r = f.er * 0.85
    p = []
    for (x, y) in f.eyes():
        p.append(_stroke('M%s Q%s %s' % (pt((x - r, y)), pt((x, y + r * 0.9)), pt((x + r, y))), 6))
        for t in (-0.55, 0, 0.55):
            bx, by = x + t * r, y + r * 0.42 * (1 - t * t) + 2
            p.append(_stroke('M%s L%s' % (pt((bx, by)), pt((bx + t * 6, by + 8))), 4))
    return ''.join(p)


def eyes_tight(f):
    """Screwed shut: > <."""
    r = f.er * 0.75
    (lx, ly), (rx, ry) = f.eyes()
    return (_stroke('M%s L%s L%s' % (pt((lx - r, ly - r * 0.7)), pt((lx + r * 0.6, ly)),
                                     pt((lx - r, ly + r * 0.7))), 6.5) +
            _stroke('M%s L%s L%s' % (pt((rx + r, ry - r * 0.7)), pt((rx - r * 0.6, ry)),
                                     pt((rx + r, ry + r * 0.7))), 6.5))


def eyes_wide(f, pupil=0.32):
    r = f.er * 1.12
    p = []
    for (x, y) in f.eyes():
        p.append(circle(x, y, r, **OL(WHITE, 5)))
        p.append(circle(x, y + 1, r * pupil, fill=INK))
        p.append(circle(x - r * pupil * 0.35, y + 1 - r * pupil * 0.35, r * pupil * 0.35,
                        fill=WHITE))
    return ''.join(p)


def wink(f, open_side=-1):
    """One eye open, the other closed in a smile."""
    (lx, ly), (rx, ry) = f.eyes()
    r = f.er * 0.85
    ox, oy, cx, cy = (lx, ly, rx, ry) if open_side < 0 else (rx, ry, lx, ly)
    return eye(ox, oy, f.er, 0.16, 0.1) + _stroke(
        'M%s Q%s %s' % (pt((cx - r, cy + r * 0.35)), pt((cx, cy - r * 1.05)),
                        pt((cx + r, cy + r * 0.35))), 6.5)


def heart_d(x, y, s):
    """A heart about 2s wide, centred on (x, y)."""
    return ('M%s C%s %s %s C%s %s %s Z' % (
        pt((x, y + s * 0.85)), pt((x - s * 1.35, y + s * 0.05)), pt((x - s * 0.85, y - s * 1.05)),
        pt((x, y - s * 0.38)), pt((x + s * 0.85, y - s * 1.05)), pt((x + s * 1.35, y + s * 0.05)),
        pt((x, y + s * 0.85))))


def heart(x, y, s, col=CORAL, sw=5):
    return (path(heart_d(x, y, s), **OL(col, sw)) +
            shine(x - s * 0.45, y - s * 0.42, s * 0.22, s * 0.12, -35, 0.6))


def eyes_heart(f, big):
    s = f.er * (1.2 if big else 1.0)
    return ''.join(heart(x, y, s) for (x, y) in f.eyes())


def eyes_star(f, turn):
    p = []
    for (x, y) in f.eyes():
        pts = star_pts(x, y, f.er * 1.25, f.er * 0.6, 5, -90 + turn)
        p.append(path(rpoly(pts, 2.5), **OL(SUNNY, 5)))
        p.append(circle(x - f.er * 0.3, y - f.er * 0.3, f.er * 0.18, fill=WHITE))
    return ''.join(p)


def eyes_aside(f):
    """Looking down and away, shy."""
    return eyes_open(f, -0.3, 0.3)


def sunglasses(f, glint):
    (lx, ly), (rx, ry) = f.eyes()
    w, h = f.er * 1.35, f.er * 1.1
    bridge = ((lx + w * 0.6, ly - h * 0.3), ((lx + rx) / 2, ly - h * 0.6),
              (rx - w * 0.6, ry - h * 0.3))
    p = [_stroke('M%s Q%s %s' % tuple(pt(q) for q in bridge), 7)]
    for (x, y) in ((lx, ly), (rx, ry)):
        lens = rpoly([(x - w, y - h * 0.7), (x + w, y - h * 0.7), (x + w * 0.8, y + h * 0.8),
                      (x - w * 0.8, y + h * 0.8)], [6, 6, h * 0.7, h * 0.7])
        p.append(path(lens, **OL(INK, 5)))
        glare = 'M%s L%s' % (pt((x - w * 0.6, y - h * 0.25)), pt((x - w * 0.15, y - h * 0.45)))
        p.append(path(glare, fill='none', stroke=WHITE, stroke_width=5, stroke_linecap='round',
                      opacity=0.5))
    if glint:
        gx, gy = rx + w * 0.45, ry - h * 0.2
        p.append(path(rpoly(star_pts(gx, gy, 14, 4, 4, -90), 1), fill=WHITE))
    return ''.join(p)


def brows(f, kind):
    """Eyebrows above the eyes: 'up' (surprised), 'sad' (inner ends raised), 'cross'."""
    p = []
    for side, (x, y) in zip((-1, 1), f.eyes()):
        yb = y - f.er * 1.45
        half = f.er * 0.75
        if kind == 'up':
            d = 'M%s Q%s %s' % (pt((x - half, yb + 3)), pt((x, yb - 10)), pt((x + half, yb + 3)))
        else:
            lift = -1 if kind == 'sad' else 1    # how the end nearer the middle moves
            inner, outer = x - side * half, x + side * half
            d = 'M%s L%s' % (pt((outer, yb - lift * 4)), pt((inner, yb + lift * 8)))
        p.append(_stroke(d, 6.5))
    return ''.join(p)


def cheeks(f, big=False):
    r = f.er * (0.62 if big else 0.45)
    p = [cheek(x, y, r) for (x, y) in f.cheeks()]
    if big:
        for (x, y) in f.cheeks():
            for dx in (-r * 0.45, 0, r * 0.45):
                p.append(_stroke('M%s L%s' % (pt((x + dx - 3, y + 3)), pt((x + dx + 3, y - 3))), 3,
                                 shade(PINK, 0.25)))
    return ''.join(p)


def smile(f, wide=1.0):
    w = f.mw * wide
    return _stroke('M%s Q%s %s' % (pt((f.cx - w / 2, f.my)), pt((f.cx, f.my + w * 0.5)),
                                   pt((f.cx + w / 2, f.my))), 6)


def smirk(f):
    w = f.mw
    x, y = f.cx, f.my
    return _stroke('M%s Q%s %s' % (pt((x - w * 0.45, y + 4)), pt((x + w * 0.1, y + w * 0.42)),
                                   pt((x + w * 0.6, y - 6))), 6)


def frown(f):
    w = f.mw * 0.9
    return _stroke('M%s Q%s %s' % (pt((f.cx - w / 2, f.my + w * 0.3)), pt((f.cx, f.my - w * 0.2)),
                                   pt((f.cx + w / 2, f.my + w * 0.3))), 6)


def open_mouth(f, w, h, tongue=True, down=False):
    """An open mouth: flat on top and round below (a grin), or the other way up (a wail)."""
    x, y = f.cx, f.my
    if down:
        d = 'M%s C%s %s %s Q%s %s Z' % (pt((x - w / 2, y + h * 0.9)), pt((x - w / 2, y - h * 0.2)),
                                        pt((x + w / 2, y - h * 0.2)), pt((x + w / 2, y + h * 0.9)),
                                        pt((x, y + h * 0.7)), pt((x - w / 2, y + h * 0.9)))
        inner = ellipse(x, y + h * 0.75, w * 0.28, h * 0.22, fill=PINK)
    else:
        top, low = y - h * 0.1, y + h * 1.15
        grin = ((x - w / 2, top), (x, y + h * 0.05), (x + w / 2, top),
                (x + w * 0.48, low), (x - w * 0.48, low), (x - w / 2, top))
        d = 'M%s Q%s %s C%s %s %s Z' % tuple(pt(q) for q in grin)
        inner = ellipse(x, y + h * 0.8, w * 0.3, h * 0.3, fill=PINK)
    return (path(d, fill=DARK_MOUTH) + (clip(path(d), inner) if tongue else '') +
            path(d, fill='none', stroke=INK, stroke_width=5.5, stroke_linejoin='round'))


def o_mouth(f, r):
    x, y = f.cx, f.my + r * 0.4
    return (ellipse(x, y, r * 0.8, r, **OL(DARK_MOUTH, 5.5)) +
            ellipse(x, y + r * 0.5, r * 0.45, r * 0.3, fill=PINK))


def wobbly(f):
    w = f.mw
    x0, y = f.cx - w / 2, f.my + 6
    d = 'M%s' % pt((x0, y))
    for i in range(4):
        d += ' Q%s %s' % (pt((x0 + w * (i + 0.5) / 4, y + (-7 if i % 2 else 7))),
                          pt((x0 + w * (i + 1) / 4, y)))
    return _stroke(d, 5.5)


def pucker(f):
    """Lips pushed out for a kiss."""
    x, y = f.cx + 2, f.my + 4
    return (ellipse(x, y, 11, 13, **OL(tint(CORAL, 0.2), 5)) +
            _stroke('M%s L%s' % (pt((x - 7, y)), pt((x + 7, y))), 4))


def tongue(x, y, w, lean):
    """A tongue hanging from (x, y), leaning by `lean` units to one side."""
    outline = ((x - w / 2, y), (x - w / 2 + lean, y + w * 1.3), (x + w / 2 + lean, y + w * 1.3),
               (x + w / 2, y), (x + w * 0.2, y - 4), (x - w * 0.2, y - 4), (x - w / 2, y))
    d = 'M%s C%s %s %s C%s %s %s Z' % tuple(pt(q) for q in outline)
    return (path(d, **OL(PINK, 5)) +
            _stroke('M%s L%s' % (pt((x + lean * 0.3, y + 2)), pt((x + lean * 0.6, y + w * 0.6))),
                    3.5, shade(PINK, 0.3)))


def tear(x, y, s=1.0):
    """A drop of water with its point up, 20 s units across."""
    drop = 'M0,-14 C4,-6 10,0 10,5 C10,16 -10,16 -10,5 C-10,0 -4,-6 0,-14 Z'
    return at(x, y, path(drop, **OL(WATER, 4.5 / s)), circle(-4, 4, 2.5, fill=WHITE), s=s)


def streams(f, phase):
    p = []
    for side, (x, y) in zip((-1, 1), f.eyes()):
        x0 = x + side * f.er * 0.2
        p.append(tube('M%s Q%s %s' % (pt((x0, y + 6)), pt((x0 + side * 10, y + 40)),
                                      pt((x0 + side * 4, y + 64))), 10, WATER, 4.5))
        p.append(tear(x0 + side * (6 if phase else 2), y + (78 if phase else 70), 0.8))
    return ''.join(p)


def zed(x, y, s):
    """One sleepy Z, s units tall."""
    d = 'M%s L%s L%s L%s' % (pt((x - s * 0.4, y - s / 2)), pt((x + s * 0.4, y - s / 2)),
                             pt((x - s * 0.4, y + s / 2)), pt((x + s * 0.4, y + s / 2)))
    return tube(d, s * 0.2, tint(SEA, 0.35), 4)


def steam(x, y, s):
    """A little angry puff."""
    m = Merge(4)
    for (dx, dy, r) in ((0, 0, 9), (-8, 7, 7), (8, 7, 7), (0, -7, 6)):
        m.add(lambda **kw: circle(x + dx * s, y + dy * s, r * s, **kw), WHITE)
    return m.svg()


def sparkle(x, y, s, col=SUNNY):
    return path(rpoly(star_pts(x, y, s, s * 0.32, 4, -90), 1), **OL(col, 3.5))


def party_hat(x, y, tilt):
    cone = rpoly([(x - 26, y), (x + 26, y), (x, y - 62)], [8, 8, 4])
    stripes = ''.join(
        path('M%s L%s' % (pt((x - 30 + i * 20, y - 4)), pt((x - 6 + i * 20, y - 56))), fill='none',
             stroke=CORAL, stroke_width=8) for i in range(3))
    hat = (path(cone, fill=LILAC) + clip(path(cone), stripes) +
           path(cone, fill='none', stroke=INK, stroke_width=SW, stroke_linejoin='round') +
           circle(x, y - 62, 10, **OL(SUNNY, 5)))
    return g(hat, transform='rotate(%s %s %s)' % (n(tilt), n(x), n(y)))


CONFETTI = (CORAL, SUNNY, KELP, LILAC, LAGOON, PINK)


def confetti(phase):
    spots = ((-84, -70), (80, -78), (-90, 20), (88, 10), (-64, -92), (60, 84), (-74, 78),
             (92, -30))
    p = []
    for i, (x, y) in enumerate(spots):
        y += 8 if phase else 0
        rot = (i * 47 + (40 if phase else 0)) % 180
        col = CONFETTI[i % len(CONFETTI)]
        if i % 2:
            p.append(circle(x, y, 6, **OL(col, 3.5)))
        else:
            p.append(rect(x - 9, y - 4, 18, 8, 3, transform='rotate(%s %s %s)' % (rot, n(x), n(y)),
                          **OL(col, 3.5)))
    return ''.join(p)


# --- The eighteen ------------------------------------------------------------------------------

def _happy(f, pose):
    return (eyes_happy(f) if pose else eyes_open(f)) + open_mouth(f, f.mw * 1.3, 20) + cheeks(f)


def _laughing(f, pose):
    return eyes_happy(f) + open_mouth(f, f.mw * (1.6 if pose else 1.75), 28 if pose else 34) + \
        cheeks(f)


def _love(f, pose):
    out = eyes_heart(f, not pose) + smile(f, 1.1) + cheeks(f)
    if pose:
        out += heart(f.cx + f.dx + 50, f.top + 10, 11, PINK, 4)
    return out


def _sad(f, pose):
    (lx, ly), _ = f.eyes()
    return (eyes_open(f, 0, 0.25) + brows(f, 'sad') + frown(f) +
            tear(lx - f.er * 0.5, ly + f.er + (34 if pose else 14), 1.1))


def _surprised(f, pose):
    return eyes_wide(f) + brows(f, 'up') + o_mouth(f, 15 if pose else 12)


def _sleepy(f, pose):
    x, y = f.cx + f.dx + 30, f.top + 4
    zs = zed(x, y, 22) + (zed(x + 26, y - 30, 30) if pose else '')
    return eyes_asleep(f) + o_mouth(f, 7) + cheeks(f) + zs


def _kiss(f, pose):
    out = eyes_happy(f) + pucker(f) + cheeks(f, True)
    out += heart(f.cx + f.mw + 22, f.my - (30 if pose else 8), 14 if pose else 11, CORAL, 4.5)
    return out


def _wink(f, pose):
    return (eyes_open(f) if pose else wink(f)) + open_mouth(f, f.mw * 1.3, 20) + cheeks(f)


def _silly(f, pose):
    (lx, ly), (rx, ry) = f.eyes()
    eyes = eye(lx, ly, f.er * 1.1, 0.3, 0.05) + eye(rx, ry, f.er * 0.8, -0.25, -0.2)
    return eyes + smile(f, 1.3) + tongue(f.cx + 4, f.my + f.mw * 0.5, 24, -8 if pose else 8) + \
        cheeks(f)


def _cool(f, pose):
    return sunglasses(f, pose) + smirk(f)


def _shy(f, pose):
    return (eyes_happy(f) if pose else eyes_aside(f)) + smile(f, 0.6) + cheeks(f, True)


def _grumpy(f, pose):
    out = eyes_open(f, 0, 0.2) + brows(f, 'cross') + frown(f)
    if pose:
        out += steam(f.cx - f.dx - 46, f.top + 22, 1) + steam(f.cx + f.dx + 46, f.top + 22, 1)
    return out


def _yummy(f, pose):
    side = -1 if pose else 1
    x = f.cx + side * f.mw * 0.32
    d = 'M%s C%s %s %s Z' % (pt((x - 9, f.my + 6)), pt((x - 10 + side * 10, f.my - 22)),
                             pt((x + 10 + side * 10, f.my - 22)), pt((x + 9, f.my + 6)))
    return eyes_happy(f) + smile(f, 1.2) + path(d, **OL(PINK, 5)) + cheeks(f)


def _scared(f, pose):
    (lx, ly), (rx, ry) = f.eyes()
    return (eyes_wide(f, 0.24) + brows(f, 'sad') + wobbly(f) +
            tear(rx + f.er * 1.5, ry - f.er * (0.8 if pose else 1.3)))


def _crying(f, pose):
    return eyes_tight(f) + streams(f, pose) + open_mouth(f, f.mw * 1.2, 24, down=True)


def _wow(f, pose):
    out = eyes_star(f, 18 if pose else 0) + open_mouth(f, f.mw * 1.3, 20) + cheeks(f)
    spots = ((-74, -70, 12), (76, -60, 9)) if pose else ((-80, -50, 9), (80, -76, 12))
    return out + ''.join(sparkle(x, y, s) for (x, y, s) in spots)


def _hello(f, pose):
    return eyes_happy(f) + open_mouth(f, f.mw * 1.3, 20) + cheeks(f)


def _party(f, pose):
    return (confetti(pose) + party_hat(f.cx + 6, f.top + 12, 14 if pose else 8) +
            eyes_happy(f) + open_mouth(f, f.mw * 1.4, 22) + cheeks(f))


# number: (what it is, the friend, the feeling)
EMOJI = (
    ('happy fish', lambda pose: fish(ORANGE, SUNNY), _happy),
    ('laughing whale', lambda pose: whale(SEA), _laughing),
    ('octopus in love', lambda pose: octopus(LILAC), _love),
    ('sad jellyfish', lambda pose: jellyfish(tint(LILAC, 0.3)), _sad),
    ('surprised pufferfish', lambda pose: pufferfish(SUNNY), _surprised),
    ('sleepy turtle', lambda pose: turtle(KELP), _sleepy),
    ('kissing fish', lambda pose: fish(PINK, tint(CORAL, 0.3)), _kiss),
    ('winking starfish', lambda pose: star(mix(SUNNY, CORAL, 0.2)), _wink),
    ('silly shark', lambda pose: shark(GREY), _silly),
    ('cool crab', lambda pose: crab(CORAL), _cool),
    ('shy clam', lambda pose: clam(SHELL), _shy),
    ('grumpy pufferfish', lambda pose: pufferfish(tint(LAGOON, 0.1)), _grumpy),
    ('yummy whale', lambda pose: whale(GREY), _yummy),
    ('scared fish', lambda pose: fish(LAGOON, tint(LAGOON, 0.5)), _scared),
    ('crying crab', lambda pose: crab(mix(CORAL, PINK, 0.4)), _crying),
    ('wow jellyfish', lambda pose: jellyfish(PINK), _wow),
    ('octopus saying hello', lambda pose: octopus(LAGOON, wave_up=not pose), _hello),
    ('party turtle', lambda pose: turtle(mix(KELP, LAGOON, 0.3)), _party),
)

FEELINGS = tuple(e[0] for e in EMOJI)


def _art(number, pose):
    _, friend, feeling = EMOJI[number]
    body, face = friend(pose)
    return body + feeling(face, pose)


_FITTED = {}


def emoji_svg(number, pose):
    """Both poses are fitted together, so they lie exactly on top of each other."""
    if number not in _FITTED:
        _FITTED[number] = fit_params(lambda: _art(number, 0) + _art(number, 1), S, S, 6)
    tx, ty, s = _FITTED[number]
    return svg_doc(S, S, at(tx, ty, _art(number, pose), s=s),
                   title='%s %d' % (EMOJI[number][0], pose))
