#!/usr/bin/env python3
"""The fish tank's art: the eighteen fish friends in their three poses, the mermaid with her
three faces and the water of the tank.

    tank_art.gen.py --list      print the file names it makes, one a line
    tank_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit: every fish picture 280 x 200 (fish_NN, fish_NN_swim,
fish_NN_talk; the shadow is the rest picture tinted in the game), the mermaid 320 x 440
(mermaid, mermaid_happy, mermaid_oh), the backdrop 840 x 1400 centred on the world's origin.
"""
import artgen
import fish_friends
from svgkit import *  # noqa: F401,F403

# Where the screen puts the shadow, in world units: the backdrop marks the spot.
SHADOW_AT = (-1.63, -3.69)
BACK_W, BACK_H = 840, 1400

SKIN = tint(mix(SAND, PINK, 0.45), 0.4)
HAIR = mix(CORAL, SUNNY, 0.25)
TAIL = LILAC
FIN = tint(mix(LILAC, PINK, 0.45), 0.15)
ROCK = tint(mix(DEEP, LILAC, 0.3), 0.45)


def world_to_svg(x, y):
    return BACK_W / 2 + 100 * x, BACK_H / 2 - 100 * y


# --- The mermaid ------------------------------------------------------------------------------

M_W, M_H = 320, 440


def rock():
    """A round rock resting on the sand, its shadow under it."""
    d = ('M30,414 C22,380 46,350 92,344 C130,338 150,318 196,320 C250,322 296,350 302,392 '
         'C306,420 286,430 250,430 L80,430 C50,430 34,426 30,414 Z')
    return (ellipse(166, 430, 150, 9, fill=shade(SAND, 0.25), opacity=0.6) +
            path(d, **OL(ROCK)) + shine(120, 362, 30, 8, -8, 0.3) +
            ellipse(250, 404, 16, 9, fill=shade(ROCK, 0.12)) +
            ellipse(84, 414, 12, 7, fill=shade(ROCK, 0.12)))


def tail():
    """The tail sweeps down over the rock to the left and flips its fin up."""
    body = ('M132,262 C124,300 128,322 150,338 C126,352 98,356 74,352 '
            'C82,372 108,384 140,382 C196,380 234,350 232,306 C230,284 218,270 210,262 Z')
    fin = ('M80,356 C62,340 40,318 14,316 C26,334 34,352 40,362 C30,376 22,394 20,414 '
           'C44,404 66,386 84,370 Z')
    scales = ''.join(path('M%s Q%s %s' % (pt((x - 12, y)), pt((x, y + 12)), pt((x + 12, y))),
                          fill='none', stroke=tint(TAIL, 0.45), stroke_width=5,
                          stroke_linecap='round')
                     for x, y in ((168, 300), (196, 300), (182, 322), (210, 322), (156, 352),
                                  (186, 350), (128, 364)))
    rib = ''.join(path('M76,364 L%s' % pt(p), fill='none', stroke=shade(FIN, 0.15),
                       stroke_width=4, stroke_linecap='round')
                  for p in ((30, 326), (38, 364), (30, 402)))
    return (path(fin, **OL(FIN)) + rib + path(body, **OL(TAIL)) + scales +
            shine(208, 296, 8, 20, -20, 0.35))


def hair_back():
    d = ('M112,96 C96,150 92,210 86,262 C100,276 122,272 132,256 L208,256 '
         'C222,274 248,276 258,258 C250,200 248,150 232,96 C214,50 130,50 112,96 Z')
    return path(d, **OL(HAIR))


def torso():
    body = ('M132,262 C128,236 126,214 134,196 C144,186 156,184 160,176 L180,176 '
            'C184,184 196,186 206,196 C214,214 212,236 208,262 Z')
    shells = ''.join(at(x, 222, path('M-20,6 C-20,-12 -10,-22 0,-22 C10,-22 20,-12 20,6 '
                                     'C12,12 -12,12 -20,6 Z', **OL(PINK, 6)),
                        path('M0,8 L0,-18 M-10,7 L-7,-16 M10,7 L7,-16', fill='none',
                             stroke=shade(PINK, 0.2), stroke_width=3.5, stroke_linecap='round'))
                     for x in (150, 190))
    return path(body, **OL(SKIN)) + shells


def arms(waving):
    left = tube('M138,202 C118,230 108,262 112,296', 22, SKIN)
    if waving:
        right = tube('M202,202 C230,190 248,166 258,134', 22, SKIN)
        hand = circle(260, 128, 15, **OL(SKIN))
    else:
        right = tube('M202,202 C222,230 232,262 228,296', 22, SKIN)
        hand = circle(228, 300, 14, **OL(SKIN))
    return left + circle(112, 300, 14, **OL(SKIN)) + right + hand


def head(face):
    p = [circle(170, 126, 60, **OL(SKIN)),
         # the fringe, soft waves over the forehead, and a starfish in the hair
         path('M110,118 C108,74 140,58 172,60 C206,60 234,80 230,120 C218,104 204,96 190,100 '
              'C178,90 160,88 146,98 C134,94 118,102 110,118 Z', **OL(HAIR)),
         shine(150, 76, 18, 6, -15, 0.4),
         path(rpoly(star_pts(222, 78, 20, 9), 4), **OL(SUNNY, 5))]
    p.append(face)
    return ''.join(p)


def face_calm():
    return (eye(148, 132, 15) + eye(192, 132, 15) + smile(170, 160, 30, 7) +
            cheek(128, 154, 10) + cheek(212, 154, 10))


def face_happy():
    """Eyes shut tight with joy and a big open laugh."""
    closed = ''.join(path('M%s Q%s %s' % (pt((x - 14, 136)), pt((x, 118)), pt((x + 14, 136))),
                          fill='none', stroke=INK, stroke_width=6, stroke_linecap='round')
                     for x in (148, 192))
    d = 'M150,152 Q170,150 190,152 Q190,182 170,184 Q150,182 150,152 Z'
    mouth = (path(d, fill=shade(CORAL, 0.55)) + ellipse(170, 176, 11, 6, fill=PINK) +
             path(d, fill='none', stroke=INK, stroke_width=5, stroke_linejoin='round'))
    return closed + mouth + cheek(126, 154, 12) + cheek(214, 154, 12)


def face_oh():
    """Eyebrows up, eyes wide and a little round 'oh'."""
    brows = ''.join(path('M%s Q%s %s' % (pt((x - 12, 106)), pt((x, 98)), pt((x + 12, 106))),
                         fill='none', stroke=shade(HAIR, 0.3), stroke_width=5,
                         stroke_linecap='round')
                    for x in (148, 192))
    return (brows + eye(148, 132, 17, -0.05, 0.18) + eye(192, 132, 17, -0.05, 0.18) +
            ellipse(170, 166, 9, 11, **OL(shade(CORAL, 0.55), 5)) +
            cheek(126, 154, 9) + cheek(214, 154, 9))


def sparkles():
    return ''.join(path(rpoly(star_pts(x, y, r, r * 0.42, 4, -90), 2), **OL(SUNNY, 4))
                   for x, y, r in ((40, 120, 16), (290, 70, 13), (64, 60, 10)))


def mermaid(face, waving=False, extra=''):
    body = (rock() + hair_back() + tail() + torso() + arms(waving) + head(face) + extra)
    return svg_doc(M_W, M_H, body, title='mermaid')


# --- The tank ---------------------------------------------------------------------------------

def seagrass(x, base, h, col, blades=5):
    """A tuft of sea grass: pointed blades fanning out of one root."""
    p = []
    for k in range(blades):
        lean = (k - (blades - 1) / 2) * 24
        hh = h * (0.65 + 0.35 * ((k * 3) % blades) / blades)
        tip = (x + lean * 1.7, base - hh)
        d = 'M%s Q%s %s Q%s %s Z' % (pt((x - 10, base)), pt((x + lean * 0.3 - 16, base - hh * 0.55)),
                                     pt(tip), pt((x + lean * 0.3 + 16, base - hh * 0.5)),
                                     pt((x + 10, base)))
        p.append(path(d, fill=col if k % 2 else shade(col, 0.1)))
    return ''.join(p)


def coral(x, base, s, col):
    """A branching coral, soft and round-tipped."""
    d = ('M0,0 L0,-60 M0,-30 L-26,-62 M-26,-62 L-30,-86 M0,-60 L14,-92 M0,-44 L28,-70 '
         'M28,-70 L34,-92')
    return at(x, base, path(d, fill='none', stroke=col, stroke_width=16, stroke_linecap='round',
                            stroke_linejoin='round'), s=s)


def gravel(top, W, H):
    """Aquarium gravel: rows of round pebbles in soft tints under a gently uneven edge."""
    edge = 'M0,%s ' % n(top + 10) + ' '.join(
        'Q%s %s' % (pt((x + 60, top + (-8 if (x // 120) % 2 else 8))), pt((x + 120, top + 4)))
        for x in range(0, W, 120)) + ' L%s,%s L0,%s Z' % (n(W), n(H), n(H))
    p = [path(edge, fill=SAND)]
    stones = (tint(SAND, 0.35), shade(SAND, 0.08), tint(SAND, 0.15), tint(CORAL, 0.6),
              shade(SAND, 0.15), tint(LAGOON, 0.55), tint(SAND, 0.25), tint(LILAC, 0.6))
    row, y = 0, top + 30
    while y < H + 20:
        x, i = -8.0 + (row % 2) * 20, row * 7
        while x < W + 20:
            r = 11 + (i * 37) % 7
            p.append(ellipse(x, y, r * 1.3, r * 0.85, fill=stones[(i * 5 + row) % len(stones)]))
            x += 2.5 * r + 5
            i += 1
        y += 24
        row += 1
    return ''.join(p)


def bubble_column(x, bottom, top):
    """Bubbles rising in a wobble from the gravel, growing as they go."""
    p, y, k = [], bottom, 0
    while y > top:
        r = 6 + 10 * (bottom - y) / (bottom - top)
        cx = x + (12 if k % 2 else -12)
        p.append(circle(cx, y, r, fill='none', stroke=WHITE, stroke_width=4, opacity=0.5))
        p.append(circle(cx - r * 0.35, y - r * 0.35, r * 0.22, fill=WHITE, opacity=0.65))
        y -= 3.2 * r + 26
        k += 1
    return ''.join(p)


def backdrop():
    """The tank: water light at the top and deeper below, three gentle currents where the fish
    swim, gravel with sea grass and coral at the sides, and a glowing spot for the shadow."""
    W, H = BACK_W, BACK_H
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>'
            '<radialGradient id="glow">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.55"/>'
            '<stop offset="0.7" stop-color="#FFFFFF" stop-opacity="0.25"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>'
            '</radialGradient>' % (tint(LAGOON, 0.35), tint(SEA, 0.05)))
    p = [rect(0, 0, W, H, fill='url(#water)')]
    # the shimmer of the surface above
    shimmer = 'M0,0 L%s,0 L%s,70 ' % (n(W), n(W)) + ' '.join(
        'Q%s %s' % (pt((x - 35, 70 + (14 if (x // 70) % 2 else -6))), pt((x - 70, 70)))
        for x in range(W, 0, -70)) + ' Z'
    p.append(path(shimmer, fill=WHITE, opacity=0.18))
    # a soft current along each belt of fish
    for wy in (0, 2.1, 4.2):
        _, y = world_to_svg(0, wy)
        for dy, op in ((-58, 0.16), (62, 0.12)):
            yy = y + dy
            d = 'M0,%s ' % n(yy) + ' '.join(
                'Q%s %s' % (pt((x + 35, yy + (10 if (x // 70) % 2 else -10))), pt((x + 70, yy)))
                for x in range(0, W, 70))
            p.append(path(d, fill='none', stroke=WHITE, stroke_width=5, opacity=op,
                          stroke_linecap='round'))
    p.append(bubble_column(86, 1190, 700))
    p.append(bubble_column(770, 1150, 160))
    p.append(seagrass(60, 1250, 300, tint(KELP, 0.15), 6))
    p.append(seagrass(800, 1250, 340, tint(KELP, 0.3), 6))
    p.append(coral(170, 1246, 1.1, tint(CORAL, 0.3)))
    p.append(coral(690, 1240, 0.9, tint(PINK, 0.2)))
    p.append(gravel(1222, W, H))
    # the spot where the shadow waits: a pool of light
    sx, sy = world_to_svg(*SHADOW_AT)
    p.append(ellipse(sx, sy, 150, 112, fill='url(#glow)'))
    p.append(ellipse(sx, sy + 86, 110, 18, fill=shade(SEA, 0.2), opacity=0.18))
    return svg_doc(W, H, ''.join(p), defs)


def build():
    files = {'backdrop.svg': backdrop,
             'mermaid.svg': lambda: mermaid(face_calm()),
             'mermaid_happy.svg': lambda: mermaid(face_happy(), True, sparkles()),
             'mermaid_oh.svg': lambda: mermaid(face_oh())}
    files.update(fish_friends.files('fish'))
    return files


if __name__ == '__main__':
    artgen.main(build, __doc__)
