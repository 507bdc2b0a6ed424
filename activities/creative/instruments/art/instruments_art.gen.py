#!/usr/bin/env python3
"""The musical instruments' art: seven toy instruments in pieces (each key, string, pad or bar is a
sprite of its own, so it can squash or rock alone), a thumbnail of each for the next button, the
bursts' notes, and the sea bed stage they stand on.

    instruments_art.gen.py --list      print the file names it makes, one a line
    instruments_art.gen.py --out DIR   write them into DIR

The instruments are laid out here in world units around each one's own origin, as the screen lays
them out; the thumbnails are the same pieces drawn small in those places.
"""
import math

import artgen
from critters import note, scallop, starfish
from instrument_pictures import *  # noqa: F401,F403

FILES = {}
EXTENTS = {}
DRAWINGS = {}


def piece(name, w, h, body, dx=0, dy=0, extent=None):
    """A sprite of `body` drawn around its origin, which sits `dx`, `dy` from the picture's
    centre (the sprite's pivot). `extent` (left, top, right, bottom around the pivot) is where
    the drawing is, when it fills only part of the picture."""
    EXTENTS[name] = extent or (-w / 2, -h / 2, w / 2, h / 2)
    DRAWINGS[name] = at(dx, dy, body)
    FILES[name + '.svg'] = svg_doc(w, h, at(w / 2 + dx, h / 2 + dy, body))
    return name


# Each instrument is a list of (sprite, x, y, turn in degrees, mirrored) in world units.

def xylophone():
    layout = [('xylo_frame', 0, 0, 0, False)]
    rails = [((s * 2.55, -4.1), (s * 1.15, 4.1)) for s in (-1, 1)]
    piece('xylo_frame', 580, 880, xylo_frame([((x0 * 100, -y0 * 100), (x1 * 100, -y1 * 100))
                                              for (x0, y0), (x1, y1) in rails]))
    for k in range(8):
        y = -3.5 + k
        rail_x = 2.55 - (y + 4.1) / 8.2 * 1.4
        w = 640 - 42 * k
        piece('xylo_bar_%d' % (k + 1), w, 84,
              xylo_bar(w, 84, RAINBOW[k], (-rail_x * 100, rail_x * 100)))
        layout.append(('xylo_bar_%d' % (k + 1), 0, y, 0, False))
    piece('xylo_mallet', 100, 260, mallet(CORAL), dy=-12)
    layout += [('xylo_mallet', -2.6, 2.75, 18, False), ('xylo_mallet', 2.6, 2.75, -18, True)]
    return layout


def drum_kit():
    stands = [((2.2, 3.35), (2.2, -2.6)), ((2.2, -2.6), (1.8, -3.2)), ((2.2, -2.6), (2.65, -3.2)),
              ((-2.35, -1.3), (-2.35, -2.6)), ((-2.35, -2.6), (-2.85, -3.2)),
              ((-2.35, -2.6), (-1.85, -3.2)), ((0, 0.0), (0, 0.75)), ((0, 0.75), (-0.75, 1.05)),
              ((0, 0.75), (0.75, 1.05)), ((-1.15, -2.4), (-1.6, -3.2)), ((1.15, -2.4), (1.6, -3.2)),
              ((2.0, -2.2), (1.95, -3.2)), ((2.8, -2.2), (2.95, -3.2))]
    piece('drum_stands', 700, 700,
          drum_stands([((x0 * 100, -y0 * 100), (x1 * 100, -y1 * 100))
                       for (x0, y0), (x1, y1) in stands]))
    piece('drum_snare', 200, 155, drum_side(200, 155, CORAL))
    piece('drum_tom_high', 170, 145, drum_side(170, 145, LILAC))
    piece('drum_tom_mid', 170, 145, drum_side(170, 145, SEA))
    piece('drum_bass', 320, 320, bass_drum(320, CORAL))
    piece('drum_tom_floor', 195, 205, drum_side(195, 205, KELP))
    piece('drum_cymbal', 250, 70, cymbal(250, 70))
    piece('drum_sticks', 180, 180, drum_sticks())
    return [('drum_stands', 0, 0, 0, False), ('drum_snare', -2.35, -0.75, 0, False),
            ('drum_tom_high', -0.95, 1.6, 0, False), ('drum_tom_mid', 0.95, 1.6, 0, False),
            ('drum_bass', 0, -1.45, 0, False), ('drum_tom_floor', 2.4, -1.35, 0, False),
            ('drum_cymbal', 2.2, 3.4, 0, False), ('drum_sticks', -2.25, 3.3, 0, False)]


GUITAR = dict(neck_w=270, nut_y=-320, lower_y=225, lower_rx=265, lower_ry=215,
              upper_y=-15, upper_rx=215, upper_ry=165, hole_y=20, hole_r=75, bridge_y=300)


def guitar():
    piece('guitar_body', 560, 900, guitar_body(GUITAR))
    length = GUITAR['bridge_y'] - GUITAR['nut_y']
    piece('guitar_string', 20, length, string(length))
    centre = -(GUITAR['bridge_y'] + GUITAR['nut_y']) / 200
    return [('guitar_body', 0, 0, 0, False)] + [
        ('guitar_string', -1.05 + 0.42 * k, centre, 0, False) for k in range(6)]


TRUMPET = dict(pipe_y=30, mouth_x=-345, bell_x=130, bell_end=345, bell_r=125,
               valves=(-100, -10, 80), case_top=-60, case_bottom=90, loop_left=-170,
               loop_right=150, loop_y=120)
VALVE_COLOURS = (CORAL, KELP, LILAC)


def trumpet():
    piece('trumpet_body', 720, 300, trumpet_body(TRUMPET))
    layout = [('trumpet_body', 0, 0, 0, False)]
    for k, x in enumerate(TRUMPET['valves']):
        name = 'trumpet_valve_%d' % (k + 1)
        piece(name, 84, 120, trumpet_valve(120, VALVE_COLOURS[k]))
        layout.append((name, x / 100, -TRUMPET['case_top'] / 100 + 0.6, 0, False))
    for k, col in enumerate((SUNNY, CORAL, LAGOON)):
        piece('trumpet_note_%d' % (k + 1), 80, 100, note(col, size=1.2), dx=-12, dy=25)
    layout += [('trumpet_note_1', 2.25, 1.9, 10, False), ('trumpet_note_2', 2.95, 1.45, -8, False),
               ('trumpet_note_3', 2.85, 2.45, 4, False)]
    return layout


PIANO = dict(w=640, top=-320, bed_top=-60, bed_bottom=275, bottom=325)
WHITE_KEYS = 8
BLACK_KEY_X = (-2.4, -1.6, 0, 0.8, 1.6)


def piano():
    piece('piano_body', 700, 660, piano_body(PIANO))
    piece('piano_key_white', 78, 280, white_key(78, 280))
    piece('piano_key_black', 48, 170, black_key(48, 170))
    return ([('piano_body', 0, 0, 0, False)] +
            [('piano_key_white', -2.8 + 0.8 * k, -1.0, 0, False) for k in range(WHITE_KEYS)] +
            [('piano_key_black', x, -0.45, 0, False) for x in BLACK_KEY_X])


def rattles():
    # Each picture is centred on the foot of the handle, the drawing all above it.
    maraca_extent, baby_extent = (-100, -410, 100, 30), (-110, -390, 110, 34)
    piece('rattle_maraca_red', 200, 820, maraca(180, 220, 190, CORAL, SUNNY),
          extent=maraca_extent)
    piece('rattle_baby', 220, 780, baby_rattle(100, 170, LILAC), extent=baby_extent)
    piece('rattle_maraca_green', 200, 820, maraca(180, 220, 190, KELP, CORAL),
          extent=maraca_extent)
    return [('rattle_maraca_red', -1.45, -2.0, 11, False), ('rattle_baby', 0, -2.4, 0, False),
            ('rattle_maraca_green', 1.45, -2.0, -11, False)]


# The harp's strings: string k stands at x, runs from its foot in the sound box up to the neck.
def harp_string_x(k):
    return -2.0 + 0.62 * k


def harp_string_foot(k):
    return -3.25 + 0.43 * k


def harp_string_top(k):
    return 3.3 - 0.1 * k + 0.014 * k * k


def smooth(points):
    """A curve through the points (Catmull-Rom, as cubic pieces)."""
    d = 'M' + pt(points[0])
    for i in range(len(points) - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += ' C%s %s %s' % (pt(c1), pt(c2), pt(p2))
    return d


def harp():
    def svg(x, y):
        return (x * 100, -y * 100)
    neck = ([svg(-2.75, 3.55)] + [svg(harp_string_x(k), harp_string_top(k)) for k in range(8)] +
            [svg(2.95, 3.2), svg(3.1, 1.6), svg(2.9, 0.3)])
    box = (svg(-2.55, harp_string_foot(0) + 0.1 - 0.55 * 0.6935),
           svg(2.85, harp_string_foot(7) + 0.1 + 0.33 * 0.6935))
    frame = dict(pillar_x=-275, pillar_top=-345, pillar_bottom=380, box=box, neck=neck,
                 pegs=[svg(harp_string_x(k), harp_string_top(k) + 0.04) for k in range(8)])
    piece('harp_frame', 660, 880, harp_frame(frame, smooth(neck)))
    layout = [('harp_frame', 0, 0, 0, False)]
    for k in range(8):
        length = (harp_string_top(k) - harp_string_foot(k)) * 100
        name = 'harp_string_%d' % (k + 1)
        piece(name, 20, math.ceil(length), string(length, CORAL if k in (0, 5) else FOAM))
        layout.append((name, harp_string_x(k), (harp_string_top(k) + harp_string_foot(k)) / 2, 0,
                       False))
    return layout


def thumbnail(layout, size=150):
    """The instrument's pieces in their places, fitted into a square."""
    boxes = []
    for name, x, y, turn, _ in layout:
        left, top, right, bottom = EXTENTS[name]
        a = math.radians(turn)
        corners = [(u / 100 * math.cos(a) + v / 100 * math.sin(a),
                    -u / 100 * math.sin(a) + v / 100 * math.cos(a))
                   for u in (left, right) for v in (top, bottom)]
        boxes.append((x + min(c[0] for c in corners), y - max(c[1] for c in corners),
                      x + max(c[0] for c in corners), y - min(c[1] for c in corners)))
    x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
    x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
    s = (size - 8) / (max(x1 - x0, y1 - y0) * 100)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    body = ''.join(at(size / 2 + (x - cx) * 100 * s, size / 2 - (y - cy) * 100 * s,
                      at(0, 0, DRAWINGS[name], s=s, rot=-turn, flip=flip))
                   for name, x, y, turn, flip in layout)
    return svg_doc(size, size, body)


# --- The stage ---------------------------------------------------------------------------------

def backdrop():
    """Open water with light falling in, and a great pale scallop behind the instrument like the
    shell of a band stand."""
    W, H = 840, 1400
    defs = ('<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (SEA, DEEP))
    body = [rect(0, 0, W, H, fill='url(#water)')]
    hinge = (W / 2, 1120)
    for i in range(9):
        a0 = -168 + i * 17.3
        p0, p1 = polar(hinge, 620, a0), polar(hinge, 620, a0 + 15)
        body.append(path('M%s L%s A620 620 0 0 1 %s Z' % (pt(hinge), pt(p0), pt(p1)),
                         fill=tint(LAGOON, 0.35), opacity=0.16 if i % 2 else 0.1))
    for x, w in ((120, 60), (360, 90), (610, 70)):
        body.append(path('M%s L%s L%s L%s Z' % (pt((x, 0)), pt((x + w, 0)),
                                                 pt((x + w * 2.5, 1000)), pt((x + w * 0.8, 1000))),
                         fill=WHITE, opacity=0.05))
    for x, y, r in ((60, 420, 12), (84, 360, 8), (790, 520, 14), (770, 456, 9), (740, 300, 6),
                    (110, 760, 9)):
        body.append(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=4, opacity=0.5))
    FILES['backdrop.svg'] = svg_doc(W, H, ''.join(body), defs)


def build():
    layouts = (xylophone(), drum_kit(), guitar(), trumpet(), piano(), rattles(), harp())
    for name, layout in zip(('xylophone', 'drums', 'guitar', 'trumpet', 'piano', 'rattles',
                             'harp'), layouts):
        FILES['thumb_%s.svg' % name] = thumbnail(layout)
    backdrop()
    piece('next_button', 240, 240, next_button(240))
    FILES['sand.svg'] = svg_doc(840, 330, sand(840, 330))
    piece('kelp_tall', 170, 330, kelp(300, 1), dy=160)
    piece('kelp_short', 170, 260, kelp(230, -1), dy=125)
    piece('starfish', 120, 120, starfish(52, CORAL))
    piece('scallop', 140, 120, scallop(60), dy=16)
    for k, col in enumerate((CORAL, SUNNY, KELP, LILAC)):
        piece('burst_note_%d' % (k + 1), 70, 90, note(col, size=1.0), dx=-10, dy=21)
    return FILES


if __name__ == '__main__':
    artgen.main(build, __doc__)
