#!/usr/bin/env python3
"""The music composer's art: a toy xylophone of six rainbow bars on the sea bed, a music sheet
with four staves where the tune grows as a row of bubbles, and the buttons.

    composer_art.gen.py --list      print the file names it makes, one a line
    composer_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit: the backdrop 840 x 1400, the sheet 700 x 620, a bubble
of the row 112 x 112, the bars 106 wide and 190 to 140 tall (the lowest note the longest), the
round buttons 112 to 136 across, the remove button 84.
"""
import artgen
from sea_friends import *  # noqa: F401,F403

FILES = {}

# Key colours, lowest note first: a rainbow, as children's xylophones are painted.
ORANGE_KEY = mix(CORAL, SUNNY, 0.45)
KEY_COLOURS = (CORAL, ORANGE_KEY, SUNNY, KELP, SEA, LILAC)
BAR_W = 106
BAR_H = (190, 180, 170, 160, 150, 140)
B = 112  # a bubble of the row


def out(name, w, h, body, defs=''):
    FILES[name + '.svg'] = svg_doc(w, h, body, defs)


# --- Animals: each drawn around the origin, about 90 across --------------------------------

def frog():
    col = KELP
    m = Merge()
    m.add(lambda **kw: circle(-24, -24, 17, **kw), col)
    m.add(lambda **kw: circle(24, -24, 17, **kw), col)
    m.add(lambda **kw: ellipse(0, 6, 46, 34, **kw), col)
    m.extra(ellipse(0, 20, 30, 14, fill=tint(col, 0.45)))
    m.extra(shine(-20, -4, 10, 5, -20))
    return (m.svg() + eye(-24, -25, 12) + eye(24, -25, 12) +
            smile(0, 8, 44, 7, 5) + cheek(-30, 10, 7) + cheek(30, 10, 7))


def duck():
    col = SUNNY
    beak = mix(CORAL, SUNNY, 0.35)
    m = Merge()
    m.add(lambda **kw: ellipse(4, 22, 44, 24, **kw), col)           # body
    m.add(lambda **kw: path('M40,14 Q58,-4 50,22 Z', **kw), col)    # tail up at the back
    m.add(lambda **kw: circle(-16, -16, 26, **kw), col)             # head
    m.add(lambda **kw: path('M-38,-14 Q-58,-12 -56,-4 Q-46,2 -34,-4 Z', **kw), beak)
    m.extra(path('M-6,20 Q14,34 30,16', fill='none', stroke=shade(col, 0.25), stroke_width=5,
                 stroke_linecap='round'))
    m.extra(shine(-24, -30, 9, 5, -25))
    return m.svg() + eye(-14, -20, 9) + cheek(-26, -4, 6)


def bird():
    col = CORAL
    m = Merge()
    m.add(lambda **kw: path('M30,6 L50,-8 L48,14 Z', **kw), shade(col, 0.1))   # tail
    m.add(lambda **kw: circle(0, 4, 34, **kw), col)
    m.add(lambda **kw: path('M-32,-4 L-48,2 L-32,10 Z', **kw), SUNNY)           # beak
    m.add(lambda **kw: path('M-4,-28 Q2,-46 12,-32 Q14,-44 22,-30', **kw), col)  # tuft
    m.extra(ellipse(2, 20, 22, 14, fill=tint(col, 0.55)))
    m.extra(path('M4,4 Q22,-2 30,14 Q16,22 4,4 Z', fill=shade(col, 0.12)))       # wing
    m.extra(shine(-12, -16, 10, 5, -25))
    return m.svg() + eye(-12, -6, 10) + cheek(-16, 12, 6)


def whale_pic():
    return whale()


def fish_pic():
    return fish_body(72, 46)


def dolphin_pic():
    return dolphin()


ANIMALS = (whale_pic, frog, duck, fish_pic, dolphin_pic, bird)


def bubble_ring(size):
    """The clear bubble every animal of the row floats in, outlined like the notes' bubbles."""
    r = size / 2 - SW
    return (circle(size / 2, size / 2, r, fill=tint(LAGOON, 0.75)) +
            circle(size / 2, size / 2, r, fill='none', stroke=INK, stroke_width=SW))


def animal_in_bubble(i):
    return lambda: (bubble_ring(B) + fit(ANIMALS[i], B, B, margin=16) +
                    glint(B))


def glint(size):
    r = size / 2 - SW
    c = size / 2
    return path('M%s A%s %s 0 0 1 %s' % (pt(polar((c, c), r * 0.7, 200)), n(r * 0.7), n(r * 0.7),
                                          pt(polar((c, c), r * 0.7, 245))),
                fill='none', stroke=WHITE, stroke_width=7, stroke_linecap='round', opacity=0.9)


# --- Notes of the row ------------------------------------------------------------------------

def note_bubble():
    """Drawn in white and light greys: the game tints it with the key's colour."""
    r = B / 2 - SW
    return (circle(B / 2, B / 2, r, **OL(WHITE)) +
            path('M%s A%s %s 0 0 0 %s' % (pt((B / 2 - r * 0.8, B / 2 + r * 0.45)), n(r), n(r),
                                           pt((B / 2 + r * 0.8, B / 2 + r * 0.45))),
                 fill='none', stroke='#D8D8D8', stroke_width=9, stroke_linecap='round'))


def eighth(x, y, s, col=WHITE):
    """A white eighth note with a dark outline, head centred on (x, y)."""
    hr = 17 * s
    stem = 'M%s L%s' % (pt((x + hr * 0.85, y - hr * 0.1)), pt((x + hr * 0.85, y - hr * 3.1)))
    flag = 'M%s C%s %s %s' % (pt((x + hr * 0.85, y - hr * 3.1)), pt((x + hr * 1.3, y - hr * 2.3)),
                              pt((x + hr * 2.3, y - hr * 2.2)), pt((x + hr * 1.8, y - hr * 1.1)))
    m = Merge(5)
    m.tube(stem, 7 * s, col)
    m.tube(flag, 7 * s, col)
    m.add(lambda **kw: ellipse(x, y, hr, hr * 0.76, -22, **kw), col)
    return m.svg()


def note_front():
    return eighth(B / 2 - 9, B / 2 + 18, 1.05) + glint(B)


# --- Keys -------------------------------------------------------------------------------------

def bar(i, face):
    h = BAR_H[i]
    col = KEY_COLOURS[i]
    hs = SW / 2
    p = [rect(hs, hs, BAR_W - SW, h - SW, 22, **OL(shade(col, 0.2)))]
    p.append(rect(hs, hs, BAR_W - SW, h - SW - 12, 22, fill=col))
    p.append(rect(hs, hs, BAR_W - SW, h - SW, 22, fill='none', stroke=INK, stroke_width=SW))
    p.append(ellipse(30, 26, 14, 7, -20, fill=WHITE, opacity=0.45))
    # the two pins that hold a bar on its frame
    for y in (20, h - 30):
        p.append(circle(BAR_W / 2, y, 6, fill=shade(col, 0.35)))
    p.append(face(h))
    return ''.join(p)


def key_note(i):
    return bar(i, lambda h: eighth(BAR_W / 2 - 9, h / 2 + 18, 1.0))


def key_animal(i):
    def face(h):
        d = 96
        return at(BAR_W / 2 - d / 2, h / 2 - d / 2 - 4,
                  circle(d / 2, d / 2, d / 2 - 4, fill=WHITE, opacity=0.85),
                  fit(ANIMALS[i], d, d, margin=8))
    return bar(i, face)


def frame():
    """Two wooden rails the bars lie across."""
    W, H = 760, 150
    wood = mix(SAND, CORAL, 0.3)
    p = []
    for y in (36, 114):
        p.append(rect(10, y - 13, W - 20, 26, 13, **OL(wood)))
        p.append(rect(24, y - 8, W - 48, 6, 3, fill=WHITE, opacity=0.3))
    return W, H, ''.join(p)


# --- Buttons ----------------------------------------------------------------------------------

def round_button(size, col, icon):
    r = size / 2 - SW
    c = size / 2
    return (circle(c, c + 5, r, **OL(shade(col, 0.2))) + circle(c, c - 2, r - 2, fill=col) +
            circle(c, c, r, fill='none', stroke=INK, stroke_width=SW) +
            ellipse(c - r * 0.4, c - r * 0.5, r * 0.28, r * 0.13, -30, fill=WHITE, opacity=0.4) +
            icon(c, size))


def play_icon(c, size):
    k = size / 136
    pts = [(c - 22 * k, c - 32 * k), (c + 34 * k, c), (c - 22 * k, c + 32 * k)]
    return path(rpoly(pts, 8 * k), fill=WHITE)


def pause_icon(c, size):
    k = size / 136
    return rect(c - 28 * k, c - 30 * k, 20 * k, 60 * k, 7 * k, fill=WHITE) + \
        rect(c + 8 * k, c - 30 * k, 20 * k, 60 * k, 7 * k, fill=WHITE)


def reset_icon(c, size):
    # a round arrow: start again
    r = size * 0.22
    arc = 'M%s A%s %s 0 1 1 %s' % (pt(polar((c, c), r, -60)), n(r), n(r), pt(polar((c, c), r, 200)))
    tip = polar((c, c), r, -60)
    head = [(tip[0] - 4, tip[1] - 20), (tip[0] + 18, tip[1] + 6), (tip[0] - 16, tip[1] + 12)]
    return (path(arc, fill='none', stroke=WHITE, stroke_width=11, stroke_linecap='round') +
            path(rpoly(head, 3), fill=WHITE))


def cross_icon(c, size):
    a = size * 0.17
    return path('M%s L%s M%s L%s' % (pt((c - a, c - a)), pt((c + a, c + a)), pt((c + a, c - a)),
                                     pt((c - a, c + a))),
                fill='none', stroke=WHITE, stroke_width=10, stroke_linecap='round')


def notes_icon(c, size):
    return eighth(c - 20, c + 16, 0.8) + eighth(c + 14, c + 8, 0.8)


def animal_icon(c, size):
    d = size * 0.78
    return at(c - d / 2, c - d / 2, fit(duck, d, d, margin=4))


def switch_back():
    W, H = 270, 140
    return W, H, rect(4, 4, W - 8, H - 8, (H - 8) / 2, fill=WHITE, opacity=0.35)


# --- The room -------------------------------------------------------------------------------

def backdrop():
    """Open water above, the sand the xylophone stands on below, kelp at the sides."""
    W, H = 840, 1400
    defs = ('<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (SEA, DEEP))
    p = [rect(0, 0, W, H, fill='url(#sea)')]
    # light from above
    for x, w in ((180, 70), (420, 90), (640, 60)):
        p.append(path('M%s L%s L%s L%s Z' % (pt((x, 0)), pt((x + w, 0)), pt((x + w * 2.2, 900)),
                                             pt((x + w * 0.6, 900))), fill=WHITE, opacity=0.05))
    # the sand
    sand = 'M0,1080 Q210,1040 420,1070 Q640,1100 840,1060 L840,1400 L0,1400 Z'
    p.append(path(sand, fill=SAND))
    p.append(path('M0,1150 Q300,1120 520,1160 Q700,1190 840,1150', fill='none',
                  stroke=shade(SAND, 0.08), stroke_width=6, opacity=0.5))
    # kelp at the edges, behind everything
    for x, h, lean in ((40, 520, 1), (800, 600, -1), (90, 380, -1), (760, 420, 1)):
        y0 = 1090
        d = 'M%s C%s %s %s' % (pt((x, y0)), pt((x + 40 * lean, y0 - h * 0.35)),
                               pt((x - 40 * lean, y0 - h * 0.7)), pt((x + 10 * lean, y0 - h)))
        p.append(path(d, fill='none', stroke=shade(KELP, 0.2), stroke_width=22,
                      stroke_linecap='round', opacity=0.8))
    # a few bubbles rising
    for x, y, r in ((70, 300, 14), (96, 240, 9), (780, 420, 12), (760, 360, 7), (60, 700, 10)):
        p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=4, opacity=0.5))
    out('backdrop', W, H, ''.join(p), defs)


def sheet():
    """Music paper on a soft panel: four staves, one for each row of five bubbles."""
    W, H = 700, 620
    p = [rect(0, 0, W, H, 40, fill=FOAM, opacity=0.92)]
    line_col = tint(SEA, 0.45)
    for row in range(4):
        cy = 70 + row * 150
        for k in range(-2, 3):
            p.append(rect(26, cy + k * 17 - 2, W - 52, 4, 2, fill=line_col))
    out('sheet', W, H, ''.join(p))


def build():
    backdrop()
    sheet()
    W, H, body = frame()
    out('frame', W, H, body)
    W, H, body = switch_back()
    out('switch_back', W, H, body)
    out('note_bubble', B, B, note_bubble())
    out('note_front', B, B, note_front())
    for i in range(6):
        FILES['animal_%d.svg' % (i + 1)] = (
            lambda i=i: svg_doc(B, B, animal_in_bubble(i)()))
        FILES['key_note_%d.svg' % (i + 1)] = svg_doc(BAR_W, BAR_H[i], key_note(i))
        FILES['key_animal_%d.svg' % (i + 1)] = (
            lambda i=i: svg_doc(BAR_W, BAR_H[i], key_animal(i)))
    out('btn_play', 136, 136, round_button(136, KELP, play_icon))
    out('btn_pause', 136, 136, round_button(136, CORAL, pause_icon))
    out('btn_reset', 112, 112, round_button(112, SUNNY, reset_icon))
    out('btn_remove', 84, 84, round_button(84, CORAL, cross_icon))
    out('icon_notes', 112, 112, round_button(112, SEA, notes_icon))
    FILES['icon_animal.svg'] = lambda: svg_doc(112, 112, round_button(112, LAGOON, animal_icon))
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
