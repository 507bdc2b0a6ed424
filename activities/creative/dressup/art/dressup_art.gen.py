#!/usr/bin/env python3
"""The dress-up art: the mermaid, her forty outfit pictures, the five slot buttons, the tray
they sit on, the sea behind and the twinkles of the sparkle.

    dressup_art.gen.py --list      print the file names it makes, one a line
    dressup_art.gen.py --out DIR   write them into DIR

The mermaid and every outfit picture are cut from one figure space by their slot's frame
(figure.py), so any combination lines up. Buttons are 176 x 176 like the back bar's; the
backdrop is 840 x 1400 around the reference view.
"""
import math

import artgen
from svgkit import *  # noqa: F401,F403
import figure
import tails
import tops
import trinkets

SLOTS = ('tail', 'top', 'necklace', 'crown', 'wand')


# --- Buttons ------------------------------------------------------------------------------------

BUTTON_FACE = {'crown': LILAC, 'necklace': PINK, 'top': CORAL, 'wand': SEA, 'tail': KELP}


def icon_crown():
    pts = [(-40, 24), (-44, -26), (-20, -2), (0, -38), (20, -2), (44, -26), (40, 24)]
    return (path(rpoly(pts, [6, 8, 6, 8, 6, 8, 6]), fill=WHITE) +
            ''.join(circle(x, y, 8, fill=WHITE) for x, y in ((-44, -30), (0, -42), (44, -30))))


def icon_necklace():
    beads = ''
    for i in range(9):
        t = (i + 0.5) / 9
        a = math.radians(200 - 220 * t)
        x, y = 44 * math.cos(a), -18 - 40 * math.sin(a) * -1
        beads += circle(x, y, 7.5, fill=WHITE)
    heart = path('M0,44 C-28,26 -20,4 0,14 C20,4 28,26 0,44 Z', fill=WHITE)
    return beads + heart


def icon_top():
    d = rpoly([(-22, -38), (22, -38), (54, -18), (42, 6), (28, 0), (28, 40), (-28, 40), (-28, 0),
               (-42, 6), (-54, -18)], 6)
    neck = path('M-16,-38 Q0,-22 16,-38 Z', fill=shade(CORAL, 0.15))
    return path(d, fill=WHITE) + neck


def icon_wand():
    star = rpoly(star_pts(16, -20, 30, 14), 4)
    return (tube('M-34,42 L6,-8', 12, WHITE, 0) + path(star, fill=WHITE) +
            circle(-40, -30, 6, fill=WHITE) + circle(44, 26, 5, fill=WHITE))


def icon_tail():
    trunk = 'M-26,-46 L18,-46 C22,-14 16,8 6,28 L-6,28 C-20,6 -30,-18 -26,-46 Z'
    fin = ('M0,22 C-16,26 -38,34 -48,54 C-30,54 -14,50 0,42 C14,50 30,54 48,54 '
           'C38,34 16,26 0,22 Z')
    return path(trunk, fill=WHITE) + path(fin, fill=WHITE)


ICONS = {'crown': icon_crown, 'necklace': icon_necklace, 'top': icon_top, 'wand': icon_wand,
         'tail': icon_tail}


def button(slot):
    face = BUTTON_FACE[slot]
    body = (circle(88, 96, 72, fill='none', stroke=INK, stroke_width=14) +
            circle(88, 80, 72, fill='none', stroke=INK, stroke_width=14) +
            circle(88, 96, 72, fill=shade(face, 0.18)) + circle(88, 80, 72, fill=face) +
            ellipse(58, 38, 26, 13, -30, fill=WHITE, opacity=0.35) +
            at(88, 80, ICONS[slot]()))
    return svg_doc(176, 176, body)


# --- The sea --------------------------------------------------------------------------------------

def W(x, y):
    """A world point in the backdrop's picture."""
    return (420 + 100 * x, 700 - 100 * y)


def kelp(x0, y0, h, sway, col):
    d = 'M%s' % pt(W(x0, y0))
    steps = 6
    for i in range(1, steps + 1):
        t = i / steps
        x = x0 + sway * math.sin(t * 3.2)
        d += ' L%s' % pt(W(x, y0 + h * t))
    return path(d, fill='none', stroke=col, stroke_width=26, stroke_linecap='round',
                stroke_linejoin='round')


def tuft(x, y, col):
    """A tuft of sea grass: a few thin blades bending away from the middle."""
    bx, by = W(x, y)
    blades = ''.join('M%s,0 Q%s,-40 %s,%s ' % (n(dx * 0.3), n(dx * 0.6), n(dx * 1.6), n(-h))
                     for dx, h in ((-18, 54), (-6, 78), (6, 70), (18, 50)))
    return at(bx, by, path(blades, fill='none', stroke=col, stroke_width=10,
                           stroke_linecap='round'))


def coral(x0, y0, s, col):
    """A branching coral seen flat, a soft shape of the background."""
    bx, by = W(x0, y0)
    d = ('M0,0 L0,-60 M0,-30 L-34,-64 L-40,-96 M-34,-64 L-60,-74 M0,-44 L30,-80 L28,-110 '
         'M30,-80 L56,-92 M0,-60 L6,-100')
    return at(bx, by, path(d, fill='none', stroke=col, stroke_width=18, stroke_linecap='round',
                           stroke_linejoin='round'), s=s)


def backdrop():
    top, bottom = tint(SEA, 0.3), tint(LAGOON, 0.35)
    defs = ('<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (top, bottom))
    p = [rect(0, 0, 840, 1400, fill='url(#sea)')]
    # Light falling in from the surface.
    for x, w in ((-2.6, 0.9), (-0.8, 1.3), (1.4, 0.8)):
        a, b = W(x, 7.2), W(x + w, 7.2)
        c, d = W(x + w + 1.6, -3.5), W(x + 1.0, -3.5)
        p.append(path('M%s L%s L%s L%s Z' % (pt(a), pt(b), pt(c), pt(d)), fill=WHITE,
                      opacity=0.09))
    # A soft glow behind the mermaid, like a stage light.
    gx, gy = W(-0.45, 1.2)
    p.append(ellipse(gx, gy, 250, 400, fill=WHITE, opacity=0.12))
    p.append(ellipse(gx, gy, 190, 320, fill=WHITE, opacity=0.08))
    # Kelp along the left edge.
    p.append(kelp(-3.9, -4.5, 8.5, 0.35, shade(KELP, 0.1)))
    p.append(kelp(-3.35, -4.5, 6.0, -0.3, KELP))
    p.append(kelp(3.9, -4.5, 3.0, -0.25, shade(KELP, 0.1)))
    # The sea bed.
    sand = 'M%s' % pt(W(-4.3, -3.55))
    for i in range(1, 11):
        x = -4.3 + 8.6 * i / 10
        sand += ' Q%s %s' % (pt(W(x - 0.43, -3.4 - 0.18 * math.sin(i * 1.7))),
                             pt(W(x, -3.55 + 0.1 * math.cos(i * 2.1))))
    sand += ' L%s L%s Z' % (pt(W(4.3, -7.1)), pt(W(-4.3, -7.1)))
    p.append(path(sand, fill=SAND))
    p.append(path('M%s Q%s %s Q%s %s' % (pt(W(-4.3, -4.6)), pt(W(-2, -4.3)), pt(W(0, -4.7)),
                                         pt(W(2.2, -5.1)), pt(W(4.3, -4.7))),
                  fill='none', stroke=shade(SAND, 0.08), stroke_width=8, stroke_linecap='round',
                  opacity=0.6))
    for x, y, r, c in ((-2.6, -5.2, 12, tint(CORAL, 0.3)), (-0.4, -5.9, 9, tint(LILAC, 0.3)),
                       (1.5, -4.9, 11, tint(LAGOON, 0.2)), (2.9, -5.8, 8, shade(SAND, 0.15)),
                       (-3.2, -6.2, 10, shade(SAND, 0.12))):
        cx, cy = W(x, y)
        p.append(ellipse(cx, cy, r * 1.5, r, fill=c))
    # A starfish and a shell in the sand, flat and quiet like the rest of the backdrop.
    sx, sy = W(-2.1, -4.4)
    p.append(path(rpoly(star_pts(sx, sy, 34, 16, 5, -80), 6), fill=tint(CORAL, 0.25)))
    hx, hy = W(2.4, -4.2)
    p.append(path('M%s A36 36 0 0 1 %s Z' % (pt((hx - 36, hy)), pt((hx + 36, hy))),
                  fill=tint(PINK, 0.3)))
    # Coral and sea grass on the bed, away from the tail.
    p.append(coral(-2.8, -4.3, 1.2, tint(CORAL, 0.2)))
    p.append(coral(3.0, -4.5, 0.9, tint(LILAC, 0.3)))
    for x, y in ((-1.3, -4.05), (1.05, -4.1), (-3.6, -5.6)):
        p.append(tuft(x, y, tint(KELP, 0.2)))
    for x, y, rx, ry in ((-0.2, -4.9, 70, 34), (0.35, -4.85, 44, 26)):
        cx, cy = W(x, y)
        p.append(ellipse(cx, cy, rx, ry, fill=tint(DEEP, 0.62)))
        p.append(ellipse(cx - rx * 0.3, cy - ry * 0.4, rx * 0.35, ry * 0.25, fill=WHITE,
                         opacity=0.25))
    # Bubbles rising.
    for x, y, r in ((-3.0, 4.6, 18), (-2.7, 5.3, 11), (-3.1, 2.9, 9), (1.6, 5.6, 13),
                    (3.3, -3.2, 10), (-1.9, -2.2, 12)):
        cx, cy = W(x, y)
        p.append(circle(cx, cy, r, fill='none', stroke=WHITE, stroke_width=4, opacity=0.55))
        p.append(circle(cx - r * 0.35, cy - r * 0.35, r * 0.22, fill=WHITE, opacity=0.6))
    return svg_doc(840, 1400, ''.join(p), defs)


def tray():
    """The pale strip the buttons stand on, drawn at 240 x 1240 canvas pixels."""
    w, h = 160, 826.67
    return svg_doc(w, h, rect(4, 4, w - 8, h - 8, (w - 8) / 2, fill=FOAM, opacity=0.45))


# --- Twinkles of the sparkle --------------------------------------------------------------------

TWINKLES = {'lilac': LILAC, 'pink': PINK, 'white': WHITE}


def twinkle(col):
    """A four-pointed twinkle: an effect, not an object, so a glow instead of an outline."""
    glow = tint(col, 0.6)
    core = tint(col, 0.75)
    return svg_doc(80, 80, circle(40, 40, 22, fill=glow, opacity=0.35) +
                   path('M40,3 Q43,37 77,40 Q43,43 40,77 Q37,43 3,40 Q37,37 40,3 Z', fill=col) +
                   path('M40,16 Q42,38 64,40 Q42,42 40,64 Q38,42 16,40 Q38,38 40,16 Z',
                        fill=core) +
                   circle(40, 40, 5, fill=WHITE))


def build():
    files = {'body.svg': figure.frame_doc('body', figure.body()),
             'hand.svg': figure.frame_doc('hand', figure.fist()),
             'backdrop.svg': backdrop(), 'tray.svg': tray()}
    files.update(tails.build()[0])
    files.update(tops.build()[0])
    files.update(trinkets.build())
    for s in SLOTS:
        files['btn_%s.svg' % s] = button(s)
    for c, col in TWINKLES.items():
        files['twinkle_%s.svg' % c] = twinkle(col)
    return files


if __name__ == '__main__':
    artgen.main(build, __doc__)
