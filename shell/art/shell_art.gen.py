#!/usr/bin/env python3
"""The shell's art: loading screen, title screen, activity menu and decoration.

    shell_art.gen.py --list      print the file names it makes, one a line
    shell_art.gen.py --out DIR   write them into DIR

Sizes are in SVG units, 100 to a world unit. Everything is drawn from the shapes in
tools/art/ (svgkit.py, critters.py, sea_friends.py) so the pictures share one look.
"""
import math

import artgen
from svgkit import *  # noqa: F401,F403
from critters import *  # noqa: F401,F403
import critters
from sea_friends import clip

FILES = {}


def out(name, w, h, body, defs='', title=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs, title)


# --- Backdrop ----------------------------------------------------------------------------------

def kelp_strand(x, y, h, w, sway, col):
    """Flat kelp ribbon with leaves, rooted at (x, y), for silhouettes (no outline)."""
    pts = []
    k = 6
    for i in range(k + 1):
        t = i / k
        pts.append((x + math.sin(t * math.pi * 1.6) * sway, y - h * t))
    d = 'M%s' % pt(pts[0])
    for i in range(1, k + 1):
        p0, p1 = pts[i - 1], pts[i]
        d += ' Q%s %s' % (pt((p0[0] + sway * 0.4 * (1 if i % 2 else -1), (p0[1] + p1[1]) / 2)),
                          pt(p1))
    parts = [path(d, fill='none', stroke=col, stroke_width=w, stroke_linecap='round')]
    for i in range(1, k):
        px, py = pts[i]
        side = 1 if i % 2 else -1
        lx = px + side * w * 2.2
        parts.append(path('M%s Q%s %s Q%s %s Z' % (
            pt((px, py)), pt((px + side * w * 1.6, py - w * 2.6)), pt((lx, py - w * 2.2)),
            pt((px + side * w * 1.4, py - w * 0.4)), pt((px, py))), fill=col))
    return ''.join(parts)


def coral_tree(x, y, s, col):
    """Branching coral silhouette rooted at (x, y)."""
    d = []
    def branch(x0, y0, ang, ln, depth):
        x1 = x0 + math.cos(math.radians(ang)) * ln
        y1 = y0 + math.sin(math.radians(ang)) * ln
        d.append(path('M%s L%s' % (pt((x0, y0)), pt((x1, y1))), fill='none', stroke=col,
                      stroke_width=(10 + depth * 9) * s, stroke_linecap='round'))
        if depth > 0:
            branch(x1, y1, ang - 28, ln * 0.72, depth - 1)
            branch(x1, y1, ang + 26, ln * 0.68, depth - 1)
        else:
            d.append(circle(x1, y1, 9 * s, fill=col))
    branch(x, y, -90, 90 * s, 3)
    return ''.join(d)


def backdrop():
    W, H = 840, 1400
    defs = ('<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (SEA, DEEP))
    p = [rect(0, 0, W, H, fill='url(#sea)')]
    # light rays from the surface, fanning from above the top edge
    src = (300, -300)
    for ang, wdt, ln in ((62, 7, 1150), (72, 5, 1250), (82, 8, 1300), (95, 5, 1200),
                         (108, 7, 1150)):
        # three overlapping layers of different length make the ray fade out downwards
        for f in (0.55, 0.78, 1.0):
            a1, a2 = ang - wdt / 2, ang + wdt / 2
            L = 320 + (ln - 320) * f
            q = [polar(src, 300, a1), polar(src, 300, a2), polar(src, L, a2 - wdt * 0.1),
                 polar(src, L, a1 + wdt * 0.1)]
            p.append(path(rpoly(q, [0, 0, 40, 40]), fill=WHITE, opacity=0.028))
    # far bubbles
    for (x, y, r) in ((120, 420, 14), (150, 360, 9), (132, 310, 6), (700, 640, 16), (725, 575, 10),
                      (708, 530, 6), (560, 250, 8), (250, 820, 10), (270, 770, 6), (640, 960, 9)):
        p.append(circle(x, y, r, fill=WHITE, opacity=0.1))
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=max(2, r * 0.22),
                        opacity=0.3))
        p.append(circle(x - r * 0.35, y - r * 0.35, r * 0.22, fill=WHITE, opacity=0.45))
    # silhouettes behind the sand, at the bottom corners
    far_kelp = mix(KELP, DEEP, 0.55)
    far_coral = mix(CORAL, DEEP, 0.52)
    p.append(kelp_strand(40, 1290, 440, 20, 22, far_kelp))
    p.append(kelp_strand(110, 1300, 320, 17, -18, far_kelp))
    p.append(kelp_strand(800, 1290, 490, 20, -20, far_kelp))
    p.append(coral_tree(190, 1300, 1.0, far_coral))
    p.append(coral_tree(690, 1300, 1.15, far_coral))
    p.append(kelp_strand(740, 1310, 280, 16, 16, far_kelp))
    # sea bed: a back dune and the front sand
    back_sand = mix(SAND, SEA, 0.35)
    p.append(path('M0,1190 C150,1150 300,1175 430,1195 C560,1215 700,1160 840,1170 L840,1400 '
                  'L0,1400 Z', fill=back_sand))
    p.append(path('M0,1250 C130,1215 260,1225 400,1245 C540,1265 690,1215 840,1230 L840,1400 '
                  'L0,1400 Z', fill=SAND))
    p.append(path('M60,1300 C160,1285 240,1290 330,1300', fill='none', stroke=shade(SAND, 0.1),
                  stroke_width=6, stroke_linecap='round', opacity=0.6))
    p.append(path('M500,1320 C580,1305 660,1305 760,1315', fill='none', stroke=shade(SAND, 0.1),
                  stroke_width=6, stroke_linecap='round', opacity=0.6))
    for (x, y, rx, ry, col) in ((150, 1262, 16, 10, shade(SAND, 0.18)),
                                (178, 1270, 10, 7, tint(LAGOON, 0.35)),
                                (420, 1285, 14, 9, shade(SAND, 0.12)),
                                (610, 1262, 18, 11, tint(CORAL, 0.45)),
                                (640, 1272, 10, 7, shade(SAND, 0.2)),
                                (290, 1335, 13, 8, tint(LILAC, 0.4)),
                                (720, 1340, 15, 9, shade(SAND, 0.15))):
        p.append(ellipse(x, y, rx, ry, fill=col))
        p.append(ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.35, ry * 0.25, fill=WHITE, opacity=0.4))
    out('backdrop_sea', W, H, ''.join(p), defs)


# --- Title -------------------------------------------------------------------------------------

def title_logo():
    W, H = 600, 200
    x, y = 23, 126
    font = ('font-family="Comfortaa" font-weight="bold" font-size="118" '
            'stroke-linejoin="round" rotate="-5 4 -3 5 -4 4 -3 6"')
    def layer(dx, dy, fill, sw):
        return ('<text x="%s" y="%s" %s fill="%s" stroke="%s" stroke-width="%s">Tidepool</text>'
                % (n(x + dx), n(y + dy), font, fill, fill, sw))
    # sunny drop shadow with its own outline, then the white word with its outline; the
    # white stroke under the outline makes the letters chunkier
    body = (layer(6, 13, INK, 22) + layer(6, 13, SUNNY, 6) +
            layer(0, 0, INK, 22) + layer(0, 0, WHITE, 6))
    out('title_logo', W, H, body)


def title_pieces():
    out('title_fish', 200, 160, at(118, 82, fish(70, 60, CORAL, SUNNY, stripe=SUNNY)))
    out('title_crab', 200, 170, at(100, 96, crab(114)))
    out('title_turtle', 226, 150, at(108.5, 72.5, turtle(), s=0.86))
    out('title_octopus', 200, 200, at(100, 96.6, octopus(), s=0.9))
    out('title_starfish', 140, 140, at(70, 73, starfish(64)))
    out('title_shell', 120, 120, at(60, 74, scallop(54)))


# --- Buttons and loading bar ------------------------------------------------------------------

def round_button(D, col, icon):
    c = D / 2
    R = c - SW / 2 - 1
    face_r = R - D * 0.045
    return (circle(c, c, R, **OL(shade(col, 0.25))) +
            circle(c, c - D * 0.04, face_r, fill=col) +
            shine(c - face_r * 0.38, c - face_r * 0.6, face_r * 0.3, face_r * 0.12, -30, 0.4) +
            icon)


def buttons():
    D = 240
    tri = rpoly([(D * 0.39, D * 0.3), (D * 0.73, D * 0.48), (D * 0.39, D * 0.66)], 16)
    out('btn_play', D, D, round_button(D, CORAL, path(tri, fill=WHITE)))
    D = 140
    sq = ''
    s = 24
    for i in range(2):
        for j in range(2):
            sq += rect(D / 2 - s - 3 + i * (s + 6), D / 2 - s - 3 - D * 0.04 + j * (s + 6), s, s, 8,
                       fill=WHITE)
    out('btn_more_games', D, D, round_button(D, LILAC, sq))


def loading_bar():
    W, H = 500, 50
    h = SW / 2
    out('loading_track', W, H,
        rect(h, h, W - SW, H - SW, (H - SW) / 2, **OL(FOAM)) +
        rect(24, 11, W - 48, 8, 4, fill=WHITE, opacity=0.8))
    out('loading_fill', W, H,
        rect(0, 0, W, H, H / 2, fill=SUNNY) +
        rect(20, 9, W - 40, 9, 4.5, fill=WHITE, opacity=0.45))
    out('loading_handle', 80, 80, at(47, 40, fish(24, 23, CORAL, SUNNY, cheeks=False, eye_r=9.5, fins=1.35)))


# --- Menu --------------------------------------------------------------------------------------

def menu_button():
    S = 300
    h = SW / 2
    out('menu_button', S, S,
        rect(h, h, S - SW, S - SW, 50, **OL(LAGOON)) +
        rect(16, 14, S - 32, S - 46, 40, fill=FOAM) +
        rect(40, 24, S - 110, 14, 7, fill=WHITE, opacity=0.9))


def menu_name_plate():
    """The tag under a tile that carries the activity's name: the tile's colours, a face light
    enough for dark letters on any backdrop behind it."""
    W, H = 268, 76
    h = SW / 2
    # The face runs from 8 to 62: the menu sets the name's letters inside it, off the rim.
    out('menu_name_plate', W, H,
        rect(h, h, W - SW, H - SW, (H - SW) / 2, **OL(LAGOON)) +
        rect(10, 8, W - 20, 54, 27, fill=FOAM) +
        rect(40, 12, W - 120, 6, 3, fill=WHITE, opacity=0.9))


ICONS = {}


def icon(num):
    def deco(fn):
        ICONS[num] = fn
        return fn
    return deco


@icon(1)
def phone():
    waves = ''
    for side in (-1, 1):
        c = (120 + side * 62, 70)
        for r in (24, 46):
            a0, a1 = (-70, -10) if side > 0 else (-170, -110)
            waves += tube('M%s A%s %s 0 0 1 %s' % (pt(polar(c, r, a0)), n(r), n(r),
                                                  pt(polar(c, r, a1))), 9, SUNNY, 5)
    body = (rect(-52, -92, 104, 184, 26, **OL(CORAL)) +
            rect(-38, -70, 76, 120, 12, **OL(FOAM, 5)) +
            shine(-34, -82, 14, 5, 0, 0.5) +
            circle(0, 72, 10, **OL(tint(CORAL, 0.5), 5)) +
            eye(-16, -22, 13) + eye(16, -22, 13) +
            smile(0, 10, 26, 7, 5) + cheek(-26, 8, 7) + cheek(26, 8, 7))
    return waves + at(120, 134, body, rot=-8)


@icon(2)
def chat():
    def bubble_shape(x, y, w, h, tail_pts, col):
        m = Merge()
        m.add(lambda **k: rect(x, y, w, h, h * 0.42, **k), col)
        m.add(lambda **k: path(rpoly(tail_pts, 6), **k), col)
        return m.svg()
    back = bubble_shape(100, 22, 124, 86, [(180, 96), (214, 132), (160, 100)], LAGOON)
    back += shine(124, 38, 18, 6, 0, 0.45)
    for i in range(3):
        back += circle(134 + i * 28, 65, 9, fill=WHITE)
    front = bubble_shape(14, 84, 158, 118, [(40, 190), (26, 228), (82, 196)], FOAM)
    front += shine(40, 100, 20, 6, 0, 0.8)
    face = (circle(0, 0, 44, **OL(SUNNY)) + shine(-16, -26, 14, 6, -30) +
            eye(-15, -8, 11) + eye(15, -8, 11) +
            path('M-20,12 Q0,34 20,12 Z', **OL(shade(CORAL, 0.3), 4.5)) +
            cheek(-28, 10, 6) + cheek(28, 10, 6))
    return back + front + at(93, 143, face)


@icon(3)
def shadow_match():
    return (at(160, 160, fish_silhouette(46, 39)) +
            at(84, 82, fish(46, 39, CORAL, SUNNY, stripe=SUNNY)))


@icon(4)
def submarine():
    body_col = SUNNY
    p = []
    for (x, y, r) in ((28, 88, 9), (16, 62, 6), (30, 42, 4)):
        p.append(circle(x, y, r, **OL(tint(LAGOON, 0.6), 4)))
    p.append(tube('M128,72 L128,44 L150,44', 10, shade(body_col, 0.2), 6))
    p.append(rect(92, 62, 66, 50, 16, **OL(body_col)))
    # propeller
    p.append(rect(26, 128, 22, 28, 8, **OL(shade(body_col, 0.25))))
    p.append(ellipse(22, 120, 9, 22, -10, **OL(LAGOON, 6)))
    p.append(ellipse(22, 164, 9, 22, 10, **OL(LAGOON, 6)))
    p.append(rect(40, 96, 184, 96, 48, fill=body_col))
    p.append(rect(62, 104, 120, 12, 6, fill=WHITE, opacity=0.5))
    p.append(rect(40, 96, 184, 96, 48, fill='none', stroke=INK, stroke_width=SW))
    for x in (88, 130, 172):
        p.append(circle(x, 146, 17, **OL(tint(LAGOON, 0.35), 6)))
        p.append(path('M%s A11 11 0 0 1 %s' % (pt((x - 9, 143)), pt((x - 2, 136))), fill='none',
                      stroke=WHITE, stroke_width=4, stroke_linecap='round'))
    p.append(path('M196,164 Q206,172 214,160', fill='none', stroke=INK, stroke_width=5,
                  stroke_linecap='round'))
    return ''.join(p)


@icon(5)
def clam():
    p = [at(120, 140, scallop(100, tint(PINK, 0.25)))]
    p.append(circle(120, 130, 32, **OL(tint(LILAC, 0.8))))
    p.append(circle(108, 118, 10, fill=WHITE))
    lower = 'M24,150 Q120,166 216,150 Q206,214 120,220 Q34,214 24,150 Z'
    cid = critters.uid('lower')
    ribs = ''
    for i in range(1, 7):
        x = 24 + i * 192 / 7
        ribs += path('M%s L120,240' % pt((x, 150)), fill='none', stroke=shade(PINK, 0.2),
                     stroke_width=4, stroke_linecap='round')
    p.append(path(lower, fill=PINK))
    p.append(g(ribs, clip_path='url(#%s)' % cid))
    p.append(shine(68, 172, 22, 6, 8, 0.45))
    p.append(path(lower, fill='none', stroke=INK, stroke_width=SW, stroke_linejoin='round'))
    return '<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, path(lower)) + ''.join(p)


@icon(6)
def crab_coin():
    return at(120, 150, crab(112, between_claws=at(0, -90, coin(38))))


@icon(7)
def bubbles():
    """A bubble with a seahorse inside and one bursting beside it: pop and free them."""
    burst = ''
    c = (182, 66)
    for i in range(8):
        a = i * 45 + 22.5
        burst += tube('M%s L%s' % (pt(polar(c, 24, a)), pt(polar(c, 40, a))), 8,
                      tint(LAGOON, 0.3), 4)
    for i, a in enumerate((0, 90, 180, 270)):
        x, y = polar(c, 50, a)
        burst += circle(x, y, 5 if i % 2 else 7, **OL(tint(LAGOON, 0.5), 4))
    return (at(96, 144, bubble(82, 0.45, at(0, 4, seahorse(CORAL, fin=SUNNY), s=0.62))) +
            burst + at(200, 188, bubble(22)) + at(30, 36, bubble(14)))


@icon(8)
def fish_tank():
    """A glass tank on the sand with fish swimming both ways and a weed."""
    x, y, w, h = 14, 40, 212, 172
    glass = lambda **k: rect(x, y, w, h, 26, **k)  # noqa: E731
    water = (rect(0, 0, 240, 240, fill=tint(LAGOON, 0.45)) +
             rect(0, 0, 240, 66, fill=tint(LAGOON, 0.75)) +
             path('M0,190 Q60,178 120,188 Q180,198 240,186 L240,240 L0,240 Z', fill=SAND) +
             tube('M58,206 Q44,180 60,156 Q72,134 60,112', 10, KELP, 4) +
             tube('M60,180 Q80,170 84,150', 8, KELP, 4) +
             circle(176, 108, 6, fill='none', stroke=WHITE, stroke_width=3.5) +
             circle(186, 86, 4.5, fill='none', stroke=WHITE, stroke_width=3) +
             at(152, 142, fish(34, 28, CORAL, SUNNY, stripe=SUNNY)) +
             at(104, 96, fish(28, 23, LILAC, PINK, stripe=PINK), flip=True))
    return (clip(glass(), water) +
            rect(30, 58, 12, 70, 6, fill=WHITE, opacity=0.55) +
            glass(fill='none', stroke=INK, stroke_width=SW) +
            rect(6, 28, 228, 24, 12, **OL(tint(LAGOON, 0.2))) +
            rect(26, 34, 60, 6, 3, fill=WHITE, opacity=0.6))


@icon(9)
def rhymes():
    """The rhymes' screen: a little star singing in a night sky, with the moon."""
    x, y, w, h = 18, 40, 204, 156
    screen = lambda **k: rect(x + 14, y + 14, w - 28, h - 28, 16, **k)  # noqa: E731
    sky = (rect(0, 0, 240, 240, fill=DEEP) +
           path('M0,170 Q70,146 130,164 Q190,180 240,160 L240,240 L0,240 Z', fill=KELP) +
           path('M%s A28 28 0 1 0 %s A22 22 0 1 1 %s Z' % (pt((74, 62)), pt((88, 108)),
                                                          pt((74, 62))), fill=SUNNY))
    for (sx, sy, r) in ((190, 66, 7), (160, 84, 5), (54, 134, 5), (196, 124, 5)):
        sky += path(rpoly(star_pts(sx, sy, r * 1.6, r * 0.7, 4, -90), 1.5), fill=WHITE)
    # the star sings: an open mouth over its smile
    singing = (ellipse(0, 9, 7.5, 8.5, **OL(shade(CORAL, 0.35), 4)) +
               ellipse(0, 13, 4.5, 3, fill=PINK))
    legs = (tube('M70,196 L58,222', 10, shade(CORAL, 0.2), 5) +
            tube('M170,196 L182,222', 10, shade(CORAL, 0.2), 5))
    ears = (tube('M98,42 L76,14', 6, INK, 0) + tube('M142,42 L164,14', 6, INK, 0) +
            circle(76, 14, 8, **OL(SUNNY, 5)) + circle(164, 14, 8, **OL(SUNNY, 5)))
    return (ears + legs + rect(x, y, w, h, 30, **OL(CORAL)) +
            shine(48, 50, 16, 5, 0, 0.5) +
            clip(screen(), sky, at(128, 118, starfish(46, rot=-90) + singing, rot=8)) +
            screen(fill='none', stroke=INK, stroke_width=5))


@icon(10)
def pop_it():
    c = 120
    cid = critters.uid('popit')
    bands = [CORAL, SUNNY, KELP, LAGOON, LILAC]
    edges = [-200, -50, -17, 17, 50, 200]
    inner = ''
    for i, col in enumerate(bands):
        inner += rect(0, c + edges[i], 240, edges[i + 1] - edges[i], fill=col)
    p = ['<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, circle(c, c, 106))]
    p.append(g(inner, clip_path='url(#%s)' % cid))
    rows = [(-66, 3), (-33, 4), (0, 5), (33, 4), (66, 3)]
    for i, (dy, k) in enumerate(rows):
        col = bands[i]
        for j in range(k):
            x = c + (j - (k - 1) / 2) * 38
            y = c + dy
            p.append(circle(x, y, 15, fill=tint(col, 0.12), stroke=shade(col, 0.3), stroke_width=4))
            p.append(circle(x - 5, y - 5, 4.5, fill=WHITE, opacity=0.8))
    p.append(circle(c, c, 106, fill='none', stroke=INK, stroke_width=SW))
    return ''.join(p)


@icon(11)
def magnifier():
    lens_c, lr = (98, 98), 76
    cid = critters.uid('lens')
    seen = (rect(0, 0, 240, 240, fill=tint(LAGOON, 0.55)) +
            at(98, 104, starfish(62, rot=-80)))
    p = [tube('M152,152 L206,206', 24, CORAL)]
    p.append(shine(178, 176, 12, 4, 45, 0.45))
    p.append('<defs><clipPath id="%s">%s</clipPath></defs>' % (cid, circle(*lens_c, lr)))
    p.append(g(seen, clip_path='url(#%s)' % cid))
    p.append(path('M%s A%s %s 0 0 1 %s' % (pt(polar(lens_c, lr - 16, 195)), n(lr - 16), n(lr - 16),
                                            pt(polar(lens_c, lr - 16, 240))),
                  fill='none', stroke=WHITE, stroke_width=9, stroke_linecap='round', opacity=0.85))
    p.append(circle(*lens_c, lr, fill='none', stroke=INK, stroke_width=22))
    p.append(circle(*lens_c, lr, fill='none', stroke=SUNNY, stroke_width=10))
    return ''.join(p)


@icon(12)
def peg_puzzle():
    """A wooden board with shaped holes; a starfish piece with its peg lifted off its hole."""
    wood = SAND
    p = [rect(10, 66, 220, 160, 28, **OL(wood))]
    p.append(rect(30, 74, 110, 8, 4, fill=WHITE, opacity=0.55))
    p.append(rect(26, 88, 188, 120, 18, fill=shade(SAND, 0.12)))
    star = lambda R: rpoly(star_pts(0, 0, R, R * 0.52), [R * 0.2 if i % 2 == 0 else R * 0.12  # noqa: E731
                                                          for i in range(10)])
    p.append(at(78, 152, path(star(44), fill=shade(SAND, 0.45))))
    # the shell piece sits in its hole, the starfish hovers over its own, casting a shadow
    p.append(at(166, 164, scallop(40)))
    p.append(circle(164, 146, 9, **OL(CORAL, 5)) + circle(161, 143, 3, fill=WHITE, opacity=0.7))
    p.append(at(80, 66, starfish(46, face=False, dots=False), rot=-12))
    p.append(circle(80, 66, 14, **OL(CORAL, 5)) + circle(75, 61, 4.5, fill=WHITE, opacity=0.7))
    return ''.join(p)


def jigsaw_d(x, y, L, sides):
    """Jigsaw piece: square at (x, y) of side L; sides (top, right, bottom, left): 1 tab, -1 blank."""
    corners = [(x, y), (x + L, y), (x + L, y + L), (x, y + L)]
    d = 'M%s' % pt(corners[0])
    for i in range(4):
        p, q = corners[i], corners[(i + 1) % 4]
        ux, uy = (q[0] - p[0]) / L, (q[1] - p[1]) / L
        nx, ny = uy, -ux  # outward normal for a clockwise square (y down)
        s = sides[i]
        if s == 0:
            d += ' L%s' % pt(q)
            continue
        def P(u, v):
            return pt((p[0] + ux * u * L + nx * v * L * s, p[1] + uy * u * L + ny * v * L * s))
        d += ' L%s C%s %s %s C%s %s %s L%s' % (
            P(0.38, 0), P(0.44, 0.08), P(0.26, 0.3), P(0.5, 0.3),
            P(0.74, 0.3), P(0.56, 0.08), P(0.62, 0), pt(q))
    return d + ' Z'


@icon(13)
def jigsaw():
    L = 96
    a = jigsaw_d(18, 84, L, (1, 1, 0, 0))
    b = jigsaw_d(18 + L, 84, L, (0, 0, 1, -1))
    return (at(-4, 6, path(a, **OL(CORAL)), shine(48, 108, 16, 6, -20)) +
            at(12, -12, path(b, **OL(LAGOON)), shine(150, 106, 16, 6, -20)))


@icon(14)
def dress_up():
    crown = rpoly([(44, 126), (34, 48), (78, 86), (120, 30), (162, 86), (206, 48), (196, 126)],
                  [10, 6, 10, 6, 10, 6, 10])
    p = [path(crown, **OL(SUNNY))]
    p.append(shine(70, 104, 14, 5, -10, 0.5))
    p.append(rect(44, 110, 152, 18, 8, **OL(shade(SUNNY, 0.12), 5)))
    for (x, y, r, col) in ((34, 44, 11, PINK), (120, 26, 13, LILAC), (206, 44, 11, PINK)):
        p.append(circle(x, y, r, **OL(col, 6)) + circle(x - r * 0.35, y - r * 0.35, r * 0.3,
                                                          fill=WHITE, opacity=0.8))
    for (x, col) in ((82, LAGOON), (120, CORAL), (158, LAGOON)):
        p.append(ellipse(x, 94, 9, 12, **OL(col, 5)))
    # bow
    bx, by = 120, 184
    p.append(path(rpoly([(bx - 8, by + 6), (bx - 30, by + 48), (bx - 14, by + 44), (bx - 6, by + 54)],
                        5), **OL(shade(PINK, 0.1))))
    p.append(path(rpoly([(bx + 8, by + 6), (bx + 30, by + 48), (bx + 14, by + 44), (bx + 6, by + 54)],
                        5), **OL(shade(PINK, 0.1))))
    for side in (-1, 1):
        p.append(path(rpoly([(bx, by), (bx + side * 56, by - 30), (bx + side * 62, by + 4),
                             (bx + side * 52, by + 32)], [4, 22, 14, 18]), **OL(PINK)))
    p.append(shine(bx - 38, by - 12, 10, 4, 30, 0.5))
    p.append(rect(bx - 15, by - 17, 30, 34, 12, **OL(shade(PINK, 0.12))))
    return ''.join(p)


@icon(15)
def xylophone():
    cols = [CORAL, SUNNY, KELP, LAGOON, LILAC, PINK]
    cy = 112
    bw, gap = 26, 6
    x0 = 120 - (6 * bw + 5 * gap) / 2
    hs = [158, 142, 126, 110, 94, 78]
    wood = shade(SAND, 0.1)
    p = []
    top_l, top_r = cy - hs[0] / 2 + 24, cy - hs[-1] / 2 + 20
    bot_l, bot_r = cy + hs[0] / 2 - 24, cy + hs[-1] / 2 - 20
    p.append(tube('M%s L%s' % (pt((x0 - 8, top_l)), pt((x0 + 6 * bw + 5 * gap + 8, top_r))), 14, wood))
    p.append(tube('M%s L%s' % (pt((x0 - 8, bot_l)), pt((x0 + 6 * bw + 5 * gap + 8, bot_r))), 14, wood))
    for i, (h, col) in enumerate(zip(hs, cols)):
        x = x0 + i * (bw + gap)
        p.append(rect(x, cy - h / 2, bw, h, 10, **OL(col)))
        p.append(rect(x + 6, cy - h / 2 + 10, 6, h * 0.35, 3, fill=WHITE, opacity=0.45))
        t = (x + bw / 2 - x0) / (6 * bw + 5 * gap)
        for yy in (top_l + (top_r - top_l) * t, bot_l + (bot_r - bot_l) * t):
            p.append(circle(x + bw / 2, yy, 4.5, fill=tint(col, 0.6), stroke=INK, stroke_width=3))
    # mallet
    p.append(tube('M206,226 L150,178', 10, wood))
    p.append(circle(142, 170, 16, **OL(CORAL)) + circle(137, 165, 5, fill=WHITE, opacity=0.6))
    return ''.join(p)


@icon(16)
def animal_match():
    """An octopus on three cards, the middle one slid aside: put the animal together."""
    bands = [(-112, -44), (-44, 12), (12, 100)]
    shift = [0, 30, 0]
    cards = []
    for (top, bottom), dx in zip(bands, shift):
        card = lambda **k: rect(-86, top + 3, 172, bottom - top - 6, 14, **k)  # noqa: E731
        cards.append(at(dx, 0, card(fill=WHITE), clip(card(), octopus()),
                        card(fill='none', stroke=INK, stroke_width=6)))
    arrow = (tube('M96,-16 L80,-16', 12, SUNNY, 4) +
             path(rpoly([(86, -36), (86, 4), (62, -16)], 4), **OL(SUNNY, 4)))
    return at(104, 126, ''.join(cards) + at(30, 0, arrow), s=0.96)


@icon(17)
def memory():
    back = (rect(-48, -66, 96, 132, 16, **OL(LAGOON)) +
            rect(-36, -54, 72, 108, 10, fill='none', stroke=WHITE, stroke_width=5, opacity=0.9) +
            path(rpoly(star_pts(0, 0, 26, 13), 4), fill=SUNNY, stroke=INK, stroke_width=4,
                 stroke_linejoin='round'))
    front = (rect(-48, -66, 96, 132, 16, **OL(FOAM)) +
             at(8, 2, fish(28, 24, CORAL, SUNNY, stripe=SUNNY)))
    return at(74, 118, back, rot=-10) + at(160, 124, front, rot=8)


@icon(18)
def composer():
    """A sheet of music with coloured notes, written with the keys below it."""
    p = [rect(20, 14, 200, 132, 20, **OL(FOAM))]
    for y in (46, 64, 82, 100, 118):
        p.append(path('M38,%s L202,%s' % (n(y), n(y)), fill='none', stroke=tint(DEEP, 0.35),
                      stroke_width=4, stroke_linecap='round'))
    p.append(at(76, 109, note(CORAL, size=0.8)))
    p.append(at(124, 91, note(KELP, size=0.8)))
    p.append(at(172, 73, note(LILAC, size=0.8)))
    for i, col in enumerate((CORAL, SUNNY, KELP, LAGOON)):
        x = 22 + i * 52
        p.append(rect(x, 166, 44, 56, 12, **OL(shade(col, 0.25))))
        p.append(rect(x + 3.5, 166, 37, 44, 10, fill=col))
        p.append(at(x + 20, 196, note(WHITE, flag=False, size=0.45)))
    return ''.join(p)


@icon(19)
def colouring():
    pal = (ellipse_d(112, 146, 100, 74) + ' ' + ellipse_d(150, 188, 16, 12))
    p = [path(pal, fill=SAND, stroke=INK, stroke_width=SW, fill_rule='evenodd')]
    p.append(shine(70, 98, 26, 8, -12))
    for (x, y, col) in ((52, 134, CORAL), (86, 106, SUNNY), (128, 100, KELP), (60, 178, LAGOON),
                        (100, 190, LILAC)):
        p.append(circle(x, y, 17, **OL(col, 5)) + circle(x - 5, y - 5, 5, fill=WHITE, opacity=0.7))
    # brush, tip down-left towards the palette
    p.append(tube('M222,20 L168,86', 16, CORAL))
    p.append(path(rpoly([(158, 78), (176, 94), (166, 106), (148, 90)], 4), **OL(FOAM, 6)))
    p.append(path('M156,96 C140,112 128,130 120,142 C136,136 152,122 160,104 Z', **OL(LILAC, 6)))
    return ''.join(p)


def menu_icons():
    for k in range(1, 20):
        out('menu_icon_%02d' % k, 240, 240, ICONS[k]())


# --- Decoration --------------------------------------------------------------------------------

def decoration():
    looks = [(CORAL, SUNNY, SUNNY), (SUNNY, CORAL, None), (LILAC, PINK, PINK), (LAGOON, SUNNY, None)]
    for i, (body, fin, stripe) in enumerate(looks, 1):
        out('deco_fish_%d' % i, 90, 70, at(52, 35, fish(26, 23, body, fin, stripe=stripe,
                                                         cheeks=False, eye_r=9.5, fins=1.4)))
    out('deco_bubble', 50, 50,
        circle(25, 25, 21, fill=WHITE, opacity=0.18) +
        circle(25, 25, 21, fill='none', stroke=WHITE, stroke_width=4, opacity=0.85) +
        path('M13,22 A13 13 0 0 1 20,13', fill='none', stroke=WHITE, stroke_width=4,
             stroke_linecap='round'))
    out('deco_starfish', 100, 100, at(50, 50, starfish(45, face=False), rot=0))
    # seaweed strand, rooted at the bottom centre
    stem = 'M50,292 C30,240 70,200 50,150 C32,104 66,70 50,22'
    leaves = ''
    for (y, side) in ((236, 1), (196, -1), (150, 1), (110, -1), (66, 1)):
        x = 50 + side * 4
        leaves += path('M%s Q%s %s Q%s %s Z' % (pt((x, y)), pt((x + side * 44, y - 36)),
                                                pt((x + side * 40, y - 8)),
                                                pt((x + side * 22, y + 6)), pt((x, y))),
                       **OL(tint(KELP, 0.12), 6))
    out('deco_seaweed', 100, 300, leaves + tube(stem, 16, KELP, 6) +
        path('M46,272 C30,236 62,204 46,160', fill='none', stroke=WHITE, stroke_width=4,
             stroke_linecap='round', opacity=0.4))


def build():
    backdrop()
    title_logo()
    title_pieces()
    buttons()
    loading_bar()
    menu_button()
    menu_name_plate()
    menu_icons()
    decoration()
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
