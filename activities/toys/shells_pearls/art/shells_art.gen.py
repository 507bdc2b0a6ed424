#!/usr/bin/env python3
"""The shells and pearls' art.

    shells_art.gen.py --list      print the file names it makes, one a line
    shells_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit.
- backdrop 840 x 1400, centred on the world's origin: water above, the sea bed from y = 1.4 down.
- The small shells, 190 x 220, in three poses on one spot: shell_COLOUR_closed, _peek (the lid
  lifted a crack) and _open (the lid up, the bowl showing). The closed shell's middle lies 28
  units below the picture's middle, the pearl's seat 30 below it.
- pearl 80 x 80: a shiny pearl with a twinkle.
- The big shell, 460 x 400: big_shell_0 whole, big_shell_1 to big_shell_6 cracked further at
  every stage, and its two halves as the last stage leaves them, big_half_left and
  big_half_right, each 276 wide (0.6 of the shell's picture) over its own side of the picture.
- glow 300 x 300 and ray_bar 560 x 48, the light behind the big shell.
- tray 710 x 170, the panel of five niches, 142 apart; shade 1000 x 1600, plain white.
- The things a shell hides, thing_NAME, each fitted to its own picture with its longer side
  about 280.
"""
import artgen
from svgkit import *  # noqa: F401,F403

FILES = {}


def out(name, w, h, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


_ids = [0]


def uid(prefix):
    _ids[0] += 1
    return '%s%d' % (prefix, _ids[0])


def clip_def(cid, d):
    return '<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, path(d))


# --- The sea bed -------------------------------------------------------------------------------

BACK_W, BACK_H = 840, 1400


def weed(x, base, h, lean, col):
    """A soft frond of sea grass rising from the sand (background: no outline)."""
    d = 'M%s C%s %s %s' % (pt((x - 12, base)), pt((x - 10 + lean * 0.3, base - h * 0.5)),
                           pt((x + lean, base - h * 0.8)), pt((x + lean * 1.2, base - h)))
    d += ' C%s %s %s Z' % (pt((x + lean * 0.6, base - h * 0.7)), pt((x + 16, base - h * 0.45)),
                           pt((x + 12, base)))
    return path(d, fill=col)


def backdrop():
    """Calm water over a wide sandy sea bed where the shells lie; a few rocks, sea grass and
    pebbles at the edges, ripples of light on the sand, the middle left open for play."""
    W, H = BACK_W, BACK_H
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (tint(LAGOON, 0.2), mix(SEA, LAGOON, 0.35)))
    p = [rect(0, 0, W, H, fill='url(#water)')]
    for (x, w, lean, op) in ((140, 80, 90, 0.12), (420, 110, 20, 0.09), (690, 90, -110, 0.12)):
        p.append(path('M%s L%s L%s L%s Z' % (pt((x - w / 2, -10)), pt((x + w / 2, -10)),
                                              pt((x + w + lean, 620)), pt((x - w + lean, 620))),
                      fill=WHITE, opacity=op))
    for (x, y, r) in ((70, 240, 10), (92, 196, 6), (80, 160, 4), (770, 330, 9), (752, 290, 5),
                      (60, 560, 7), (790, 600, 8)):
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=3, opacity=0.4))
    # far rocks and grass behind the sand's edge
    rock = mix(LAGOON, DEEP, 0.45)
    p.append(path('M-20,600 C30,520 120,510 170,560 C210,530 260,540 290,600 Z', fill=rock,
                  opacity=0.55))
    p.append(path('M600,600 C640,500 760,490 820,560 C840,550 860,560 870,600 Z', fill=rock,
                  opacity=0.55))
    for (x, h, lean) in ((40, 190, 30), (96, 140, -24), (740, 170, 26), (800, 220, -30)):
        p.append(weed(x, 620, h, lean, shade(KELP, 0.2)))
    # the sand: a wide floor with two gentle shelves
    p.append(path('M-20,580 C140,548 300,572 440,560 C600,548 720,540 860,566 L860,1420 '
                  'L-20,1420 Z', fill=SAND))
    p.append(path('M-20,880 C160,850 360,890 560,866 C700,850 800,862 860,874 L860,1420 '
                  'L-20,1420 Z', fill=shade(SAND, 0.05)))
    p.append(path('M-20,1150 C200,1120 420,1160 640,1136 C740,1126 800,1130 860,1140 L860,1420 '
                  'L-20,1420 Z', fill=shade(SAND, 0.1)))
    # ripples of light on the sand
    for (x, y, w) in ((180, 690, 120), (560, 720, 150), (330, 1000, 130), (690, 1030, 110),
                      (120, 1260, 140), (520, 1300, 160)):
        p.append(path('M%s Q%s %s' % (pt((x - w / 2, y)), pt((x, y - 16)), pt((x + w / 2, y))),
                      fill='none', stroke=tint(SAND, 0.5), stroke_width=7, opacity=0.8,
                      stroke_linecap='round'))
    # pebbles and grass at the edges
    for (x, y, rx, ry, col) in ((40, 760, 18, 11, shade(SAND, 0.22)),
                                (810, 820, 15, 9, tint(LILAC, 0.45)),
                                (790, 1080, 18, 10, shade(SAND, 0.2)),
                                (30, 1060, 13, 8, tint(CORAL, 0.45)),
                                (60, 1370, 16, 10, tint(LAGOON, 0.4)),
                                (800, 1350, 14, 9, shade(SAND, 0.22))):
        p.append(ellipse(x, y, rx, ry, fill=col))
    for (x, base, h, lean) in ((14, 640, 120, 20), (826, 650, 110, -18)):
        p.append(weed(x, base, h, lean, KELP))
    out('backdrop', W, H, ''.join(p), defs)


# --- The shells ---------------------------------------------------------------------------------

SW_W, SW_H = 190, 220

COLOURS = {
    'pink': PINK,
    'lilac': tint(LILAC, 0.15),
    'sunny': SUNNY,
    'lagoon': LAGOON,
}


def scallop_edge(x0, x1, y, k, depth, down=True):
    """A wavy rim from x1 back to x0 at height y: k little arcs bulging down (or up)."""
    d = ''
    step = (x1 - x0) / k
    bulge = depth if down else -depth
    for i in range(k):
        xa = x1 - i * step
        xb = xa - step
        d += ' Q%s %s' % (pt(((xa + xb) / 2, y + bulge * 2)), pt((xb, y)))
    return d


def fan_bands(hub, ends, col):
    """Every other rib of a fan, as a wedge from the hub between two neighbouring rim points."""
    d = ''
    for i in range(0, len(ends) - 1, 2):
        d += 'M%s L%s L%s Z ' % (pt(hub), pt(ends[i]), pt(ends[i + 1]))
    return path(d, fill=col)


class Clam:
    """One clam seen from the front, its hinge at the back: a lid with ribs fanning from the
    hinge over a scalloped rim, on a bowl whose front shows below the rim. Sizes follow `half`,
    the half width."""

    def __init__(self, cx, half, seam, col, sw=SW, k=7):
        self.cx, self.half, self.seam, self.col, self.sw, self.k = cx, half, seam, col, sw, k
        self.top = seam - half * 0.86
        self.bottom = seam + half * 0.5
        self.inside = tint(mix(col, PINK, 0.45), 0.5)

    def rim_points(self, y, extra=0):
        h = self.half + extra
        n_ = 2 * self.k
        return [(self.cx - h + 2 * h * i / n_, y) for i in range(n_ + 1)]

    def lid_d(self, lift=0):
        cx, h, top, seam = self.cx, self.half, self.top - lift, self.seam - lift
        x0, x1 = cx - h, cx + h
        neck = h * 0.2
        return ('M%s C%s %s %s L%s C%s %s %s' % (
            pt((x0, seam)), pt((x0 - h * 0.04, seam - (seam - top) * 0.6)),
            pt((cx - neck * 2.2, top)), pt((cx - neck, top)), pt((cx + neck, top)),
            pt((cx + neck * 2.2, top)), pt((x1 + h * 0.04, seam - (seam - top) * 0.6)),
            pt((x1, seam))) + scallop_edge(x0, x1, seam, self.k, h * 0.075) + ' Z')

    def ears(self, lift=0):
        cx, h, top = self.cx, self.half, self.top - lift
        d = rpoly([(cx - h * 0.36, top + h * 0.1), (cx - h * 0.3, top - h * 0.1),
                   (cx + h * 0.3, top - h * 0.1), (cx + h * 0.36, top + h * 0.1)], h * 0.06)
        return path(d, **OL(shade(self.col, 0.12), self.sw))

    def lid(self, lift=0):
        d = self.lid_d(lift)
        cid = uid('lid')
        hub = (self.cx, self.top - lift - self.half * 0.1)
        ends = self.rim_points(self.seam - lift + self.half * 0.2, 6)
        return (self.ears(lift) + clip_def(cid, d) + path(d, fill=self.col) +
                g(fan_bands(hub, ends, shade(self.col, 0.09)), clip_path='url(#%s)' % cid) +
                shine(self.cx - self.half * 0.45, self.top - lift + self.half * 0.36,
                      self.half * 0.17, self.half * 0.07, -35, 0.55) +
                path(d, fill='none', stroke=INK, stroke_width=self.sw, stroke_linejoin='round'))

    def bowl_d(self, arc_top):
        """The bowl's front: under a rim line (or the front of the rim's ellipse, `arc_top`)."""
        cx, h, seam, bottom = self.cx, self.half, self.seam, self.bottom
        x0, x1 = cx - h + 3, cx + h - 3
        upper = ('Q%s %s' % (pt((cx, seam + 2 * arc_top)), pt((x1, seam - 4))) if arc_top
                 else 'L%s' % pt((x1, seam - 4)))
        return ('M%s %s C%s %s %s C%s %s %s Z' % (
            pt((x0, seam - 4)), upper, pt((x1 + 2, bottom - h * 0.22)),
            pt((cx + h * 0.55, bottom)), pt((cx, bottom)), pt((cx - h * 0.55, bottom)),
            pt((x0 - 2, bottom - h * 0.22)), pt((x0, seam - 4))))

    def bowl(self, arc_top=0):
        d = self.bowl_d(arc_top)
        cid = uid('bowl')
        hub = (self.cx, self.seam - self.half * 2.2)
        ends = [(x, self.bottom + 40) for (x, _) in self.rim_points(0, 20)]
        ends = [(hub[0] + (x - hub[0]) * 1.25, y) for (x, y) in ends]
        base = shade(self.col, 0.06)
        return (clip_def(cid, d) + path(d, fill=base) +
                g(fan_bands(hub, ends, shade(self.col, 0.16)), clip_path='url(#%s)' % cid) +
                path(d, fill='none', stroke=INK, stroke_width=self.sw, stroke_linejoin='round'))

    def closed(self, lift=0):
        p = [self.bowl()]
        if lift:
            p.append(ellipse(self.cx, self.seam - 4, self.half - 8, lift * 0.9,
                             fill=shade(PINK, 0.35)))
            p.append(circle(self.cx + self.half * 0.22, self.seam - 5, self.half * 0.05,
                            fill=WHITE, opacity=0.9))
        p.append(self.lid(lift))
        return ''.join(p)

    def opened(self):
        """The lid thrown back, seen from inside; the bowl's pink inside shows under it."""
        cx, h, seam = self.cx, self.half, self.seam
        hinge = seam - h * 0.42
        rim = hinge - h * 1.18
        x0, x1 = cx - h, cx + h
        neck = h * 0.42
        d = ('M%s C%s %s %s' % (
            pt((cx + neck, hinge)), pt((x1 + h * 0.02, hinge - h * 0.3)),
            pt((x1 + h * 0.06, rim + h * 0.3)), pt((x1, rim))) +
            scallop_edge(x0, x1, rim, self.k, h * 0.075, down=False) +
            ' C%s %s %s Z' % (pt((x0 - h * 0.06, rim + h * 0.3)), pt((x0 - h * 0.02, hinge - h * 0.3)),
                              pt((cx - neck, hinge))))
        cid = uid('in')
        hub = (cx, hinge + h * 0.15)
        ends = [(x, rim - 20) for (x, _) in self.rim_points(0, 10)]
        p = [clip_def(cid, d), path(d, fill=self.col)]
        inner = tint(self.col, 0.45)
        p.append(g(path(d, fill=inner, transform='translate(%s %s) scale(0.86) translate(%s %s)' % (
            n(cx), n(hinge), n(-cx), n(-hinge))), clip_path='url(#%s)' % cid))
        p.append(g(fan_bands(hub, ends, tint(self.col, 0.25)), clip_path='url(#%s)' % cid,
                   opacity='0.5'))
        p.append(path(d, fill='none', stroke=INK, stroke_width=self.sw, stroke_linejoin='round'))
        # the bowl: its rim's ellipse, deep at the back, and its front over the near half
        ry = h * 0.34
        cy = seam - 4
        p.append(ellipse(cx, cy, h - 3, ry, **OL(self.inside, self.sw)))
        p.append(ellipse(cx, cy - ry * 0.3, h * 0.8, ry * 0.58, fill=mix(self.inside, PINK, 0.5)))
        p.append(ellipse(cx, cy - ry * 0.42, h * 0.6, ry * 0.36, fill=shade(PINK, 0.12),
                         opacity=0.7))
        p.append(self.bowl(arc_top=ry * 0.5))
        return ''.join(p)


def small_shell(col, pose):
    """One small shell in one pose, all three on the same spot of a 190 x 220 picture."""
    c = Clam(95, 86, 158, col)
    body = c.opened() if pose == 'open' else c.closed(14 if pose == 'peek' else 0)
    return svg_doc(SW_W, SW_H, body)


def twinkle(x, y, r, col=WHITE, op=1.0):
    d = 'M%s Q%s %s Q%s %s Q%s %s Q%s %s Z' % (
        pt((x, y - r)), pt((x + r * 0.18, y - r * 0.18)), pt((x + r, y)),
        pt((x + r * 0.18, y + r * 0.18)), pt((x, y + r)), pt((x - r * 0.18, y + r * 0.18)),
        pt((x - r, y)), pt((x - r * 0.18, y - r * 0.18)), pt((x, y - r)))
    return path(d, fill=col, opacity=op)


def pearl_body(cx, cy, r, sw=5):
    """A round pearl: creamy white with a lilac blush on its shaded side and one bright glint."""
    cid = uid('pearl')
    d = ellipse_d(cx, cy, r, r)
    return (clip_def(cid, d) + circle(cx, cy, r, fill=tint(PINK, 0.82)) +
            g(circle(cx + r * 0.45, cy + r * 0.5, r * 0.95, fill=tint(LILAC, 0.55), opacity=0.55),
              clip_path='url(#%s)' % cid) +
            circle(cx, cy, r, fill='none', stroke=INK, stroke_width=sw) +
            ellipse(cx - r * 0.32, cy - r * 0.36, r * 0.3, r * 0.2, -35, fill=WHITE, opacity=0.95))


def pearl():
    S = 80
    out('pearl', S, S, pearl_body(37, 43, 30, 6) + twinkle(64, 16, 13, WHITE) +
        twinkle(64, 16, 7, tint(SUNNY, 0.3)))


# --- The big shell ------------------------------------------------------------------------------

BIG_W, BIG_H = 460, 400
BIG = mix(PINK, LILAC, 0.3)
BIG_CLAM = Clam(230, 196, 236, BIG, sw=8, k=9)
# The crack, from the hinge at the top to the bowl's front edge.
CRACK = [(230, 46), (212, 86), (248, 126), (214, 168), (246, 210), (216, 252), (242, 294),
         (228, 340)]
PIVOT = CRACK[-1]
BRANCHES = [
    ((212, 86), (176, 74)),
    ((248, 126), (288, 112)),
    ((214, 168), (170, 184)),
    ((246, 210), (292, 226)),
    ((216, 252), (180, 270)),
    ((242, 294), (276, 310)),
]


def big_whole():
    # the pearly sheen of a special shell: soft twinkles along its ribs
    return (ellipse(230, 350, 186, 14, fill=INK, opacity=0.18) + BIG_CLAM.closed() +
            twinkle(150, 150, 14, WHITE, 0.85) + twinkle(312, 118, 11, WHITE, 0.85) +
            twinkle(332, 196, 12, WHITE, 0.85))


def crack_path(upto, branches):
    d = 'M' + ' L'.join(pt(q) for q in CRACK[:upto + 1])
    for (a, b) in branches:
        d += ' M%s L%s' % (pt(a), pt(b))
    return d


def crack(upto, branches, glow):
    """The crack so far; light shows through it once it runs deep."""
    d = crack_path(upto, branches)
    p = ''
    if glow:
        p += path(d, fill='none', stroke=tint(SUNNY, 0.2), stroke_width=10 + 8 * glow,
                  stroke_linecap='round', stroke_linejoin='round', opacity=0.45 + 0.3 * glow)
        p += path(d, fill='none', stroke=tint(SUNNY, 0.7), stroke_width=8,
                  stroke_linecap='round', stroke_linejoin='round')
    p += path(d, fill='none', stroke=INK, stroke_width=6, stroke_linecap='round',
              stroke_linejoin='round')
    return p


def chips(count):
    """Flakes of shell jumping off the top of the crack."""
    p = ''
    for (x, y, r, rot) in ((270, 26, 13, 20), (186, 40, 11, -30), (300, 56, 9, 50))[:count]:
        p += at(x, y, path(rpoly([(-r, r * 0.3), (-r * 0.1, -r), (r, r * 0.5)], r * 0.25),
                           **OL(tint(BIG, 0.25), 4)), rot=rot)
    return p


def side_clip(left):
    """Everything on one side of the crack."""
    far = -200 if left else BIG_W + 200
    pts = ([(CRACK[0][0], -200)] + CRACK +
           [(CRACK[-1][0], BIG_H + 200), (far, BIG_H + 200), (far, -200)])
    return 'M' + ' L'.join(pt(q) for q in pts) + ' Z'


def light_inside():
    """The light that fills the shell, seen where it has split: its own outline, glowing."""
    c = BIG_CLAM
    return path(c.lid_d(), fill=tint(SUNNY, 0.55)) + path(c.bowl_d(0), fill=tint(SUNNY, 0.55))


def halves(angle, only=None):
    """The shell broken along its crack, each half turned `angle` degrees outward about the
    crack's lower end; the side cracks stay on the halves."""
    body = big_whole() + crack(0, BRANCHES, 1)
    edge = path('M' + ' L'.join(pt(q) for q in CRACK), fill='none', stroke=INK, stroke_width=8,
                stroke_linejoin='round', stroke_linecap='round')
    p = [] if only is not None else [light_inside()]
    for left in (True, False):
        if only is not None and only != left:
            continue
        cid = uid('half')
        p.append('<g transform="rotate(%s %s %s)">' % (n(-angle if left else angle),
                                                        n(PIVOT[0]), n(PIVOT[1])) +
                 clip_def(cid, side_clip(left)) + g(body, edge, clip_path='url(#%s)' % cid) +
                 '</g>')
    return ''.join(p)


def big_stage(k):
    """Stage k of seven: 0 whole, each later one clearly further on."""
    if k == 0:
        return big_whole()
    if k <= 4:
        upto = {1: 2, 2: 3, 3: 5, 4: 7}[k]
        branches = BRANCHES[:{1: 0, 2: 1, 3: 3, 4: 6}[k]]
        glow = {1: 0, 2: 0.2, 3: 0.6, 4: 1}[k]
        return big_whole() + crack(upto, branches, glow) + chips(k - 1)
    if k == 5:
        return halves(3) + chips(3)
    return (halves(8) + twinkle(230, 12, 14, WHITE) + twinkle(184, 20, 9, WHITE) +
            twinkle(278, 18, 10, WHITE))


HALF_W = int(BIG_W * 0.6)


def big_half(left):
    """One half as the last stage leaves it, on its own picture over its side of the shell."""
    dx = 0 if left else -(BIG_W - HALF_W)
    return svg_doc(HALF_W, BIG_H, g(halves(8, only=left), transform='translate(%s 0)' % n(dx)))


def rays():
    """The light behind the big shell: a still glow, and a bar of two beams, narrow at the
    middle and wide at their ends, which the game turns in six copies round the middle. Thin
    bars cost the software painter a fraction of one picture of all the beams, turned."""
    S = 300
    c = S / 2
    out('glow', S, S, circle(c, c, 148, fill=tint(SUNNY, 0.7), opacity=0.3) +
        circle(c, c, 100, fill=tint(SUNNY, 0.8), opacity=0.35))
    W, H = 560, 48
    m = H / 2
    beam = ('M%s L%s Q%s %s L%s Z' % (pt((W / 2 + 40, m - 3)), pt((W - 14, 2)), pt((W + 2, m)),
                                     pt((W - 14, H - 2)), pt((W / 2 + 40, m + 3))))
    other = ('M%s L%s Q%s %s L%s Z' % (pt((W / 2 - 40, m - 3)), pt((14, 2)), pt((-2, m)),
                                      pt((14, H - 2)), pt((W / 2 - 40, m + 3))))
    out('ray_bar', W, H, path(beam, fill=tint(SUNNY, 0.55), opacity=0.55) +
        path(other, fill=tint(SUNNY, 0.55), opacity=0.55))


# --- The panel ---------------------------------------------------------------------------------

def tray():
    """The panel the finds fly into: a foam shelf with five round niches, 142 apart."""
    W, H = 710, 170
    p = [rect(6, 8, W - 12, H - 14, 54, **OL(tint(FOAM, 0.3)))]
    p.append(rect(26, 20, W - 52, 18, 9, fill=WHITE, opacity=0.6))
    for i in range(5):
        x = W / 2 + (i - 2) * 142
        y = H / 2 + 2
        p.append(circle(x, y, 56, fill=tint(LAGOON, 0.62)))
        p.append(path('M%s A56 56 0 0 1 %s' % (pt((x - 52, y - 8)), pt((x + 52, y - 8))),
                      fill='none', stroke=shade(tint(LAGOON, 0.6), 0.12), stroke_width=9,
                      stroke_linecap='round'))
        p.append(circle(x, y, 56, fill='none', stroke=shade(LAGOON, 0.1), stroke_width=4,
                        opacity=0.5))
    out('tray', W, H, ''.join(p))


def shade_sheet():
    # As big as the widest and tallest screens show, so that it is drawn one texel a pixel:
    # stretched, every pixel of the screen would be filtered.
    out('shade', 1000, 1600, rect(0, 0, 1000, 1600, fill=WHITE))


# --- The things a shell hides -------------------------------------------------------------------

def thing(name, w, h, body):
    out('thing_' + name, w, h, body)


def duck():
    body = ('M40,170 C30,220 80,252 150,252 C230,252 268,214 262,160 C258,140 246,132 232,140 '
            'C214,150 196,150 182,138 C170,128 168,110 172,96 Z')
    m = Merge()
    m.add(lambda **k: path(body, **k), SUNNY)
    m.add(lambda **k: circle(110, 86, 66, **k), SUNNY)
    m.extra(path('M122,200 C150,232 214,226 232,184', fill='none',
                 stroke=shade(SUNNY, 0.18), stroke_width=8, stroke_linecap='round'))
    beak = 'M52,96 C30,92 6,100 8,114 C12,128 40,126 58,118 Z'
    return (ellipse(150, 256, 110, 12, fill=INK, opacity=0.15) + m.svg() +
            path(beak, **OL(mix(CORAL, SUNNY, 0.3))) +
            path('M10,112 C24,116 40,116 56,110', fill='none', stroke=INK, stroke_width=4) +
            eye(96, 72, 17, -0.2, 0.05) + cheek(126, 106, 11) +
            shine(142, 44, 22, 9, -30, 0.6))


def ball():
    cx, cy, r = 140, 140, 128
    cid = uid('ball')
    cols = [CORAL, WHITE, SUNNY, WHITE, LAGOON, WHITE]
    seg = ''
    for i, col in enumerate(cols):
        a0, a1 = -90 + i * 60, -30 + i * 60
        seg += path('M%s L%s A%s %s 0 0 1 %s Z' % (pt((cx, cy)), pt(polar((cx, cy), r + 10, a0)),
                                                  n(r + 10), n(r + 10),
                                                  pt(polar((cx, cy), r + 10, a1))), fill=col)
    return (clip_def(cid, ellipse_d(cx, cy, r, r)) + g(seg, clip_path='url(#%s)' % cid) +
            circle(cx, cy, 30, **OL(tint(SUNNY, 0.3), 6)) +
            circle(cx, cy, r, fill='none', stroke=INK, stroke_width=SW) +
            shine(cx - 62, cy - 66, 30, 13, -40, 0.6))


def teddy():
    fur = mix(shade(SAND, 0.3), CORAL, 0.18)
    light = tint(SAND, 0.35)
    m = Merge()
    for (x, y) in ((62, 50), (198, 50)):
        m.add(lambda x=x, y=y, **k: circle(x, y, 34, **k), fur)
    m.add(lambda **k: ellipse(130, 220, 86, 70, **k), fur)
    for (x, y, rot) in ((50, 200, 30), (210, 200, -30)):
        m.add(lambda x=x, y=y, rot=rot, **k: ellipse(x, y, 28, 42, rot, **k), fur)
    for x in (82, 178):
        m.add(lambda x=x, **k: ellipse(x, 276, 36, 24, **k), fur)
    m.add(lambda **k: circle(130, 108, 82, **k), fur)
    return (m.svg() + circle(62, 50, 16, fill=light) + circle(198, 50, 16, fill=light) +
            ellipse(130, 228, 50, 42, fill=light) +
            ellipse(130, 138, 40, 30, **OL(light, 5)) +
            ellipse(130, 124, 14, 10, fill=INK) +
            path('M130,134 L130,146 M116,150 Q130,160 144,150', fill='none', stroke=INK,
                 stroke_width=5, stroke_linecap='round') +
            eye(96, 94, 14, 0.1, 0.1) + eye(164, 94, 14, -0.1, 0.1) +
            cheek(74, 128, 11) + cheek(186, 128, 11) +
            shine(92, 52, 24, 9, -30, 0.35))


def car():
    body = 'M18,150 C16,118 30,106 60,104 L84,60 C92,46 104,40 122,40 L196,40 C214,40 226,48 ' \
           '236,64 L258,104 C282,108 296,120 294,150 L292,168 C292,176 286,180 278,180 L30,180 ' \
           'C22,180 18,176 18,168 Z'
    win1 = rpoly([(100, 100), (118, 58), (150, 58), (150, 100)], 8)
    win2 = rpoly([(166, 100), (166, 58), (196, 58), (222, 100)], 8)
    return (ellipse(156, 214, 130, 10, fill=INK, opacity=0.15) + path(body, **OL(CORAL)) +
            path(win1, **OL(tint(LAGOON, 0.55), 5)) + path(win2, **OL(tint(LAGOON, 0.55), 5)) +
            shine(124, 70, 10, 5, -60, 0.7) + shine(186, 70, 10, 5, -60, 0.7) +
            rect(26, 128, 30, 14, 7, **OL(tint(SUNNY, 0.2), 4)) +
            rect(270, 128, 18, 14, 7, **OL(WHITE, 4)) +
            path('M158,110 L158,176', stroke=shade(CORAL, 0.2), stroke_width=5) +
            rect(170, 118, 20, 7, 3.5, fill=shade(CORAL, 0.25)) +
            circle(82, 182, 32, **OL(INK)) + circle(82, 182, 14, fill=tint(DEEP, 0.6)) +
            circle(234, 182, 32, **OL(INK)) + circle(234, 182, 14, fill=tint(DEEP, 0.6)) +
            shine(60, 118, 26, 8, -10, 0.4))


def boat():
    hull = 'M20,206 L276,206 C266,244 236,266 196,266 L96,266 C58,266 32,244 20,206 Z'
    sail = 'M154,30 C196,70 230,130 242,186 L154,186 Z'
    sail2 = 'M140,62 C112,100 84,150 72,186 L140,186 Z'
    return (path('M150,20 L150,210', stroke=INK, stroke_width=16, stroke_linecap='round') +
            path('M150,20 L150,210', stroke=shade(SAND, 0.35), stroke_width=6,
                 stroke_linecap='round') +
            path(sail, **OL(WHITE)) + path(sail2, **OL(tint(SUNNY, 0.35))) +
            path('M154,30 L196,20 L154,8 Z', **OL(CORAL, 5)) +
            path(hull, **OL(LAGOON)) +
            path('M34,228 L262,228', stroke=WHITE, stroke_width=10, stroke_linecap='round') +
            circle(104, 246, 9, **OL(WHITE, 4)) + circle(150, 246, 9, **OL(WHITE, 4)) +
            circle(196, 246, 9, **OL(WHITE, 4)) +
            shine(186, 100, 12, 30, -20, 0.5))


def apple():
    body = ('M130,70 C90,40 20,50 16,130 C12,210 70,272 110,262 C122,258 138,258 150,262 '
            'C190,272 248,210 244,130 C240,50 170,40 130,70 Z')
    leaf = 'M138,48 C150,12 196,8 214,20 C200,52 164,62 138,48 Z'
    return (path('M128,70 C126,46 118,26 106,12', fill='none', stroke=INK, stroke_width=18,
                 stroke_linecap='round') +
            path('M128,70 C126,46 118,26 106,12', fill='none', stroke=shade(SAND, 0.4),
                 stroke_width=7, stroke_linecap='round') +
            path(body, **OL(CORAL)) + path(leaf, **OL(KELP)) +
            path('M144,46 C164,34 186,26 204,22', fill='none', stroke=shade(KELP, 0.25),
                 stroke_width=4, stroke_linecap='round') +
            shine(70, 110, 24, 40, 20, 0.55) + shine(60, 168, 8, 10, 0, 0.45))


def star():
    pts = star_pts(140, 146, 136, 62)
    return (path(rpoly(pts, 18), **OL(SUNNY)) +
            path(rpoly(star_pts(140, 146, 100, 46), 12), fill=tint(SUNNY, 0.3), opacity=0.5) +
            eye(116, 140, 15, 0.05, 0.1) + eye(164, 140, 15, -0.05, 0.1) +
            smile(140, 170, 34, 6, 5) + cheek(100, 172, 10) + cheek(180, 172, 10) +
            shine(112, 62, 9, 20, 20, 0.6))


def balloon():
    b = ('M110,12 C54,12 14,58 16,118 C18,178 66,228 104,236 L116,236 C154,228 202,178 204,118 '
         'C206,58 166,12 110,12 Z')
    return (path('M110,246 C90,266 132,278 110,300 C96,314 120,318 112,326', fill='none',
                 stroke=INK, stroke_width=5, stroke_linecap='round') +
            path(b, **OL(LILAC)) +
            path(rpoly([(98, 248), (110, 232), (122, 248)], 4), **OL(shade(LILAC, 0.15), 5)) +
            shine(66, 72, 16, 34, 30, 0.55) + circle(52, 122, 7, fill=WHITE, opacity=0.5))


def icecream():
    cone = 'M44,140 L176,140 L116,324 C114,330 106,330 104,324 Z'
    scoop = ('M30,146 C14,120 28,80 60,74 C66,34 100,16 132,28 C164,20 196,52 186,90 '
             'C206,106 204,140 190,148 Z')
    waffle = ''
    for i in range(-3, 5):
        waffle += path('M%s L%s' % (pt((44 + i * 34, 140)), pt((124 + i * 34, 340))),
                       stroke=shade(SAND, 0.3), stroke_width=4)
        waffle += path('M%s L%s' % (pt((176 - i * 34, 140)), pt((96 - i * 34, 340))),
                       stroke=shade(SAND, 0.3), stroke_width=4)
    cid = uid('cone')
    drip = 'M40,142 C48,170 64,164 66,150 C74,176 96,172 98,150 C110,168 130,166 136,150 ' \
           'C148,170 172,168 180,142 Z'
    return (clip_def(cid, cone) + path(cone, fill=mix(SAND, CORAL, 0.15)) +
            g(waffle, clip_path='url(#%s)' % cid) +
            path(cone, fill='none', stroke=INK, stroke_width=SW, stroke_linejoin='round') +
            path(scoop, **OL(PINK)) + path(drip, **OL(PINK)) +
            path('M40,144 L180,144', stroke=PINK, stroke_width=8) +
            circle(120, 18, 16, **OL(CORAL, 5)) +
            path('M124,4 C128,-6 140,-10 146,-8', fill='none', stroke=INK, stroke_width=4) +
            shine(70, 90, 22, 10, -30, 0.55) +
            ''.join(rect(x, y, 12, 5, 2.5, fill=col, transform='rotate(%d %d %d)' % (a, x, y))
                    for (x, y, a, col) in ((96, 70, 30, SUNNY), (140, 60, -20, LAGOON),
                                           (70, 112, -40, KELP), (150, 106, 15, WHITE),
                                           (116, 110, 60, LILAC))))


def crown():
    c = 'M20,200 L30,60 L86,120 L146,30 L206,120 L262,60 L272,200 Z'
    return (path(c, **OL(SUNNY)) +
            rect(16, 176, 260, 40, 12, **OL(shade(SUNNY, 0.12))) +
            circle(30, 56, 14, **OL(tint(SUNNY, 0.3), 5)) + circle(146, 26, 16, **OL(PINK, 5)) +
            circle(262, 56, 14, **OL(tint(SUNNY, 0.3), 5)) +
            circle(146, 130, 22, **OL(CORAL, 6)) + circle(76, 156, 14, **OL(LAGOON, 5)) +
            circle(216, 156, 14, **OL(KELP, 5)) +
            ellipse(86, 196, 12, 8, fill=LILAC) + ellipse(146, 196, 12, 8, fill=LAGOON) +
            ellipse(206, 196, 12, 8, fill=LILAC) +
            shine(52, 146, 7, 18, 12, 0.5))


THINGS = {
    'duck': (272, 272, duck),
    'ball': (280, 280, ball),
    'teddy': (262, 304, teddy),
    'car': (310, 222, car),
    'boat': (296, 280, boat),
    'apple': (260, 276, apple),
    'star': (280, 270, star),
    'balloon': (220, 332, balloon),
    'icecream': (220, 336, icecream),
    'crown': (292, 222, crown),
}


def build():
    backdrop()
    for name, col in COLOURS.items():
        for pose in ('closed', 'peek', 'open'):
            FILES['shell_%s_%s.svg' % (name, pose)] = small_shell(col, pose)
    pearl()
    for k in range(7):
        out('big_shell_%d' % k, BIG_W, BIG_H, big_stage(k))
    FILES['big_half_left.svg'] = big_half(True)
    FILES['big_half_right.svg'] = big_half(False)
    rays()
    tray()
    shade_sheet()
    for name, (w, h, make) in THINGS.items():
        thing(name, w, h, make())
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
