"""The dress-up mermaid and the frames her outfit pictures are drawn on.

Everything is drawn in one figure space: SVG units of the world (100 to a world unit) with the
world origin at (0, 0) and y pointing down, so a point of the world at (x, y) is (100 x, -100 y)
here. Each slot has one frame, a rectangle of the world; every picture of the slot is cut from
the figure space by that frame, so whichever pictures are combined they meet the figure where
they were drawn. The screen places each slot's renderer on its frame's centre.
"""
import math

from svgkit import *  # noqa: F401,F403
from sea_friends import smooth_closed

# Frames: centre x, centre y, width, height, in world units (y up).
FRAMES = {
    'body': (-0.3, 2.6, 3.0, 4.4),
    'tail': (0.35, -1.5, 3.5, 5.4),
    'top': (-0.45, 1.65, 2.1, 1.8),
    'necklace': (-0.45, 2.1, 1.4, 1.2),
    'crown': (-0.7, 4.75, 1.8, 1.5),
    'wand': (0.9, 1.55, 1.6, 2.1),
    'hand': (0.75, 1.0, 0.5, 0.5),
}

SKIN = mix(tint(SAND, 0.5), PINK, 0.16)
HAIR = mix(CORAL, PINK, 0.25)
GOLD = SUNNY
SILVER = tint(SEA, 0.78)

# The head and the tilt of whatever is worn on it (degrees, negative leans to the left).
HEAD = (-45, -350)
HEAD_R = 80
CROWN_TILT = -13
# Where the crown sits: on the head's top, this far from its centre, leaning with the tilt.
CROWN_LIFT = 106
CROWN_AT = (HEAD[0] + CROWN_LIFT * math.sin(math.radians(CROWN_TILT)),
            HEAD[1] - CROWN_LIFT * math.cos(math.radians(CROWN_TILT)))

# The torso's half width about its middle line at a few heights: shoulders, waist, hips.
MID_X = -45
_TORSO = [(-232, 40), (-222, 57), (-100, 41), (-55, 47)]
HEM_Y = -106      # where every top ends
WAIST_Y = -104    # where every tail begins

# The wand hand: the fist at GRIP holds every wand along one axis, handle end to head.
GRIP = (75, -100)
WAND_DIR = (0.325, -0.946)
WAND_TILT = math.degrees(math.atan2(WAND_DIR[0], -WAND_DIR[1]))

# The arms: shoulder, elbow, hand.
ARM_R = [(2, -212), (42, -152), GRIP]
ARM_L = [(-92, -212), (-128, -150), (-138, -94)]
ARM_W = 26

# The tail's middle line and its width there; the fin grows from the last point.
TAIL_SPINE = [(-46, WAIST_Y), (-52, -40), (-72, 30), (-66, 110), (-36, 178), (-2, 228), (28, 268)]
TAIL_W = [98, 102, 96, 82, 64, 46, 30]


def torso_x(y):
    """Left and right edge of the torso at height y (figure space)."""
    pts = _TORSO
    if y <= pts[0][0]:
        h = pts[0][1]
    elif y >= pts[-1][0]:
        h = pts[-1][1]
    else:
        for (y0, h0), (y1, h1) in zip(pts, pts[1:]):
            if y0 <= y <= y1:
                h = h0 + (h1 - h0) * (y - y0) / (y1 - y0)
                break
    return MID_X - h, MID_X + h


def frame_doc(slot, body, defs=''):
    """The picture of one slot: the figure space seen through the slot's frame."""
    cx, cy, w, h = FRAMES[slot]
    W, H = w * 100, h * 100
    return svg_doc(W, H, at(W / 2 - cx * 100, H / 2 + cy * 100, body), defs)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def smooth_open(pts):
    """An open curve from the first to the last point, rounding the corners between."""
    d = 'M%s' % pt(pts[0])
    for i in range(1, len(pts) - 1):
        m = lerp(pts[i], pts[i + 1], 0.5) if i < len(pts) - 2 else pts[-1]
        d += ' Q%s %s' % (pt(pts[i]), pt(m))
    if len(pts) == 2:
        d += ' L%s' % pt(pts[1])
    return d


def line(d, col=INK, sw=5, **kw):
    return path(d, fill='none', stroke=col, stroke_width=sw, stroke_linecap='round',
                stroke_linejoin='round', **kw)


def heart_d(x, y, s):
    """A heart around (x, y), s across each half."""
    return ('M%s C%s %s %s C%s %s %s Z' % (
        pt((x, y + s)), pt((x - 1.9 * s, y - 0.2 * s)), pt((x - 0.9 * s, y - 1.5 * s)),
        pt((x, y - 0.55 * s)), pt((x + 0.9 * s, y - 1.5 * s)), pt((x + 1.9 * s, y - 0.2 * s)),
        pt((x, y + s))))


def clipped(cid, shape_d, *children):
    """Children painted inside a shape (patterns on a tail, stripes on a top)."""
    return ('<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, path(shape_d)) +
            g(*children, clip_path='url(#%s)' % cid))


def on_head(*children):
    """Children drawn in the crown's own space: origin on the head's top, y up the tilt."""
    return at(CROWN_AT[0], CROWN_AT[1], *children, rot=CROWN_TILT)


def in_hand(*children):
    """Children drawn in the wand's own space: origin in the fist, the wand pointing up -y."""
    return at(GRIP[0], GRIP[1], *children, rot=WAND_TILT)


# --- The mermaid --------------------------------------------------------------------------------

def torso_d():
    l0, r0 = torso_x(-222)
    l1, r1 = torso_x(-100)
    l2, r2 = torso_x(-55)
    return rpoly([(MID_X - 30, -236), (MID_X + 30, -236), (r0 - 2, -228), (r0 + 2, -206),
                  (r1, -100), (r2, -55), (l2, -55), (l1, -100), (l0 - 2, -206), (l0 + 2, -228)],
                 [10, 10, 14, 18, 6, 4, 4, 6, 18, 14])


def hair_back_d():
    """Long hair behind the head, falling in waves to below the shoulders."""
    hx, hy = HEAD
    right = [(84, -94), (114, -20), (108, 60), (124, 124), (108, 176), (72, 152), (40, 120)]
    return smooth_closed([(hx, hy - 116)] + [(hx + x, hy + y) for x, y in right] +
                         [(hx - x, hy + y) for x, y in right[::-1]])


def fringe_edge():
    """The lower edge of the fringe, from the parting on the right to the left temple."""
    hx, hy = HEAD
    right = polar(HEAD, HEAD_R + 6, 350)
    left = polar(HEAD, HEAD_R + 6, 192)
    return right, ('M%s' % pt(right) +
                   ' Q%s %s' % (pt((hx + 62, hy - 60)), pt((hx + 28, hy - 62))) +
                   ' Q%s %s' % (pt((hx + 6, hy - 26)), pt((hx - 42, hy - 28))) +
                   ' Q%s %s' % (pt((hx - 74, hy - 28)), pt(left))), left


def fringe():
    """The hair over the top of the face, swept to one side. Only its lower edge is outlined:
    above, it runs on into the hair behind."""
    right, edge, left = fringe_edge()
    fill = edge + ' A%s %s 0 0 1 %s Z' % (n(HEAD_R + 6), n(HEAD_R + 6), pt(right))
    return (path(fill, fill=HAIR) + line(edge, INK, SW) +
            shine(HEAD[0] - 40, HEAD[1] - 74, 26, 9, -12, 0.35))


def face():
    hx, hy = HEAD
    return (circle(hx, hy, HEAD_R, **OL(SKIN)) +
            eye(hx - 29, hy + 8, 21) + eye(hx + 29, hy + 8, 21) +
            cheek(hx - 52, hy + 36, 12) + cheek(hx + 52, hy + 36, 12) +
            smile(hx, hy + 40, 30, 8, 5))


def hand_d(c, r=16):
    return ellipse_d(c[0], c[1], r, r)


def body():
    hx, hy = HEAD
    hair = path(hair_back_d(), **OL(HAIR))
    # Two waves in a darker tint, so the hair reads as hair and not as a cape.
    wave = shade(HAIR, 0.16)
    locks = ''.join(line('M%s Q%s %s' % (pt((hx + s * 92, hy + 40)), pt((hx + s * 106, hy + 100)),
                                         pt((hx + s * 96, hy + 150))), wave, 5)
                    for s in (-1, 1))
    m = Merge()
    m.add(lambda **k: path(torso_d(), **k), SKIN)
    m.add(lambda **k: rect(MID_X - 16, hy + 50, 32, 90, 10, **k), SKIN)
    m.tube(smooth_open(ARM_R), ARM_W, SKIN)
    m.tube(smooth_open(ARM_L), ARM_W, SKIN)
    m.add(lambda **k: path(hand_d(ARM_L[-1]), **k), SKIN)
    navel = circle(MID_X, -80, 3, fill=shade(SKIN, 0.3))
    return hair + locks + m.svg() + navel + face() + fringe()


def fist():
    """The wand hand, drawn over the wand's handle so the fingers wrap round it."""
    x, y = GRIP
    return (circle(x, y, 17, **OL(SKIN)) +
            in_hand(line('M-9,-6 Q-2,-9 5,-6', shade(SKIN, 0.35), 3.5),
                    line('M-10,2 Q-2,-1 6,2', shade(SKIN, 0.35), 3.5),
                    line('M-10,10 Q-2,7 6,10', shade(SKIN, 0.35), 3.5)))
