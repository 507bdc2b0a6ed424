#!/usr/bin/env python3
"""The emoji chat's art: the room, the phone with its chat screen and emoji tray, the two kinds
of chat bubble, the page buttons and the eighteen emoji in two poses each.

    chat_art.gen.py --list      print the file names it makes, one a line
    chat_art.gen.py --out DIR   write them into DIR

Sizes are SVG units, 100 to a world unit. The phone is 670 x 1100: the chat screen (600 x 600)
on top, below it a tray of 4 x 2 round wells for the emoji and at the bottom the room for two
page buttons. A bubble is 420 x 270: the sender's round portrait at one lower corner and a
speech balloon with room for a 200-unit emoji beside it.
"""
import math

import artgen
from svgkit import *  # noqa: F401,F403
from sea_friends import clip, dolphin, fit, seahorse
import emoji_faces


def gradient(gid, top, bottom):
    """A vertical gradient from top to bottom, by id."""
    return ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


# --- The room ----------------------------------------------------------------------------------

def backdrop():
    """Open water: sunbeams from above, columns of little bubbles, a pink coral reef below."""
    W, H = 840, 1400
    p = [rect(0, 0, W, H, fill='url(#water)')]
    for (x, w) in ((120, 90), (380, 140), (640, 110)):
        beam = [(x - w / 2, 0), (x + w / 2, 0), (x + w * 1.6, H * 0.8), (x + w * 0.4, H * 0.8)]
        p.append(path('M%s L%s L%s L%s Z' % tuple(pt(q) for q in beam), fill=WHITE, opacity=0.06))
    for (x0, y0, count) in ((40, 1180, 9), (796, 1120, 8), (70, 560, 5), (780, 480, 6)):
        for i in range(count):
            x = x0 + math.sin(i * 1.3) * 12
            y = y0 - i * 58
            r = 6 + (i % 3) * 3
            p.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=3, opacity=0.35))
    for (x, h, col) in ((60, 150, tint(PINK, 0.2)), (150, 110, tint(LILAC, 0.3)),
                        (700, 160, tint(CORAL, 0.3)), (790, 120, tint(PINK, 0.2))):
        for (dx, dh, lean) in ((0, 0, 0), (-26, -40, -18), (26, -30, 16)):
            top = (x + dx + lean, 1330 - h - dh)
            p.append(path('M%s Q%s %s' % (pt((x + dx * 0.3, 1340)), pt((x + dx, 1300 - h * 0.5)),
                                          pt(top)),
                          fill='none', stroke=col, stroke_width=20, stroke_linecap='round'))
            p.append(circle(top[0], top[1], 14, fill=col))
    p.append(path('M0,1310 C160,1284 300,1306 430,1300 C600,1292 700,1318 840,1296 L840,1400 '
                  'L0,1400 Z', fill=mix(SAND, SEA, 0.15)))
    return svg_doc(W, H, ''.join(p), gradient('water', tint(SEA, 0.25), mix(SEA, DEEP, 0.5)))


# --- The phone ---------------------------------------------------------------------------------

PW, PH = 670, 1100
SCREEN = (35, 45, 600, 605)      # x, y, w, h
TRAY = (25, 668, 620, 300)
# Under the picker's slots: the phone stands at (0, -0.75) of the world, so these are the slot
# columns x = -2.22, -0.74, 0.74, 2.22 and rows y = -2.7, -4.15 of the screen.
WELL_X = (113, 261, 409, 557)
WELL_Y = (745, 890)


def phone():
    h = SW / 2
    x, y, w, hh = SCREEN
    p = [rect(h, h, PW - SW, PH - SW, 90, **OL(CORAL))]
    p.append(rect(14, 140, 11, 320, 5, fill=WHITE, opacity=0.35))
    p.append(rect(PW / 2 - 50, 17, 100, 12, 6, fill=shade(CORAL, 0.4)))
    screen = lambda **kw: rect(x, y, w, hh, 40, **kw)  # noqa: E731
    dots = ''.join(circle(x + 60 + (i % 5) * 120 + (60 if (i // 5) % 2 else 0),
                          y + 50 + (i // 5) * 110, 10, fill=tint(LAGOON, 0.8))
                   for i in range(30))
    p.append(clip(screen(), screen(fill=WHITE), dots))
    p.append(screen(fill='none', stroke=INK, stroke_width=6))
    tx, ty, tw, th = TRAY
    p.append(rect(tx, ty, tw, th, 46, fill=tint(CORAL, 0.75), stroke=shade(CORAL, 0.2),
                  stroke_width=5))
    for wy in WELL_Y:
        for wx in WELL_X:
            p.append(circle(wx, wy, 64, fill=tint(CORAL, 0.88)))
    return svg_doc(PW, PH, ''.join(p))


# --- Bubbles -----------------------------------------------------------------------------------

BW, BH = 420, 270
AVATAR_R = 60


def portrait(cx, cy, bg, creature):
    disc = lambda **kw: circle(cx, cy, AVATAR_R, **kw)  # noqa: E731
    return (clip(disc(), disc(fill=bg), creature) +
            disc(fill='none', stroke=INK, stroke_width=SW))


def balloon(x0, x1, col, tail_left):
    """A rounded balloon from x0 to x1 with its tail at the bottom, towards the portrait."""
    y0, y1, r = 8, 236, 46
    if tail_left:
        tail = 'M%s Q%s %s L%s Z' % (pt((x0 + 30, y1 - 4)), pt((x0 - 6, y1 + 18)),
                                     pt((x0 - 22, y1 + 14)), pt((x0 + 4, y1 - 40)))
    else:
        tail = 'M%s Q%s %s L%s Z' % (pt((x1 - 30, y1 - 4)), pt((x1 + 6, y1 + 18)),
                                     pt((x1 + 22, y1 + 14)), pt((x1 - 4, y1 - 40)))
    m = Merge()
    m.add(lambda **kw: rect(x0, y0, x1 - x0, y1 - y0, r, **kw), col)
    m.add(lambda **kw: path(tail, **kw), col)
    m.extra(path('M%s L%s' % (pt((x0 + 40, y0 + 22)), pt((x0 + 110, y0 + 22))), fill='none',
                 stroke=WHITE, stroke_width=9, stroke_linecap='round', opacity=0.8))
    return m.svg()


def bubble_me():
    """The child's bubble: a seahorse at the lower left, the balloon to its right."""
    cy, x = BH - AVATAR_R - SW, AVATAR_R + SW
    seahorse_art = fit(lambda: seahorse(LAGOON), 100, 124, 2)
    me = portrait(x, cy, tint(SUNNY, 0.45), at(x - 50, cy - 58, seahorse_art))
    return svg_doc(BW, BH, balloon(136, BW - 6, tint(LAGOON, 0.62), True) + me)


def bubble_friend():
    """The phone's bubble: the balloon, then a dolphin at the lower right."""
    cy, x = BH - AVATAR_R - SW, BW - AVATAR_R - SW
    friend = portrait(x, cy, tint(PINK, 0.55), at(x - 54, cy - 42, fit(dolphin, 108, 84, 2)))
    return svg_doc(BW, BH, balloon(6, BW - 136, tint(SUNNY, 0.6), False) + friend)


# --- Page buttons ------------------------------------------------------------------------------

def round_button(D, col, icon):
    """Face, darker rim below, one outline round both."""
    c = D / 2
    R = c - SW / 2 - 1
    face_r = R - D * 0.06
    fy = c - D * 0.05
    return (circle(c, c, R, **OL(shade(col, 0.25))) + circle(c, fy, face_r, fill=col) +
            shine(c - face_r * 0.4, fy - face_r * 0.58, face_r * 0.3, face_r * 0.12, -30, 0.4) +
            at(c, fy, icon))


def page_button(forward):
    """A round sea-blue button with a white arrow pointing to the next or the previous page."""
    D = 120
    arrow = path(rpoly([(-14, -28), (22, 0), (-14, 28)], 7), fill=WHITE, stroke=WHITE,
                 stroke_width=6, stroke_linejoin='round')
    return svg_doc(D, D, round_button(D, SEA, at(4 if forward else -4, 0, arrow, flip=not forward)))


def build():
    # Drawings fitted to their picture render to measure themselves, so every picture is drawn
    # only when it is written.
    files = {
        'backdrop.svg': backdrop,
        'phone.svg': phone,
        'btn_next.svg': lambda: page_button(True),
        'btn_prev.svg': lambda: page_button(False),
        'bubble_me.svg': bubble_me,
        'bubble_friend.svg': bubble_friend,
    }
    for i in range(len(emoji_faces.EMOJI)):
        for pose in (0, 1):
            files['emoji_%02d_%d.svg' % (i, pose)] = (
                lambda i=i, pose=pose: emoji_faces.emoji_svg(i, pose))
    return files


if __name__ == '__main__':
    artgen.main(build, __doc__)
