"""The toy instruments' pieces, each drawn around its own origin in SVG units (100 to a world
unit, y pointing down), so the generator can write each as a sprite and lay the same drawings out
small for the thumbnails. Sizes are the sprites' sizes; the layout is the generator's."""
import math

from critters import note
from svgkit import *  # noqa: F401,F403

# Colours beyond the palette, all tints and shades of it.
WOOD = mix(SAND, CORAL, 0.35)
GOLD = mix(SUNNY, CORAL, 0.12)
CHROME = mix(FOAM, INK, 0.22)
ORANGE = mix(CORAL, SUNNY, 0.45)
RAINBOW = (CORAL, ORANGE, SUNNY, KELP, LAGOON, SEA, LILAC, PINK)


def rim_rect(w, h, r, col, rim=12):
    """A rounded block with a darker rim along its bottom and one soft highlight."""
    x, y = -w / 2, -h / 2
    return (rect(x, y, w, h, r, **OL(shade(col, 0.22))) +
            rect(x + SW / 2, y + SW / 2, w - SW, h - SW - rim, max(r - 4, 0), fill=col) +
            rect(x, y, w, h, r, fill='none', stroke=INK, stroke_width=SW) +
            shine(x + min(w * 0.2, 40), y + min(h * 0.24, 22), min(w * 0.12, 22),
                  min(h * 0.08, 8), -15))


# --- Xylophone ---------------------------------------------------------------------------------

def xylo_bar(w, h, col, screws):
    """One bar; `screws` are the x places where it lies on the rails."""
    body = rim_rect(w, h, 26, col)
    for x in screws:
        body += circle(x, -4, 8, fill=shade(col, 0.4)) + circle(x - 2, -6, 3, fill=WHITE,
                                                                  opacity=0.5)
    return body


def xylo_frame(rails):
    """The two wooden rails the bars lie on: `rails` gives each rail's bottom and top point."""
    body = ''
    for (x0, y0), (x1, y1) in rails:
        body += tube('M%s L%s' % (pt((x0, y0)), pt((x1, y1))), 30, WOOD)
        body += path('M%s L%s' % (pt((x0 - 5, y0 - 12)), pt((x1 - 5, y1 + 12))), fill='none',
                     stroke=WHITE, stroke_width=6, stroke_linecap='round', opacity=0.35)
        for x, y in ((x0, y0), (x1, y1)):
            body += circle(x, y, 22, **OL(shade(WOOD, 0.25)))
    return body


def mallet(col):
    """A mallet standing on its handle: the ball on top."""
    return (tube('M0,120 L0,-40', 18, WOOD) +
            circle(0, -70, 38, **OL(col)) + shine(-12, -84, 12, 6, -30))


# --- Drum kit ----------------------------------------------------------------------------------

def drum_side(w, h, col, head=FOAM):
    """A drum seen from the front and a little above: the shell, its hoops and the top head."""
    rx, ry = w / 2 - SW, h * 0.17
    top, bottom = -h / 2 + ry + SW / 2, h / 2 - ry * 0.55 - SW / 2
    shell = 'M%s L%s A%s %s 0 0 0 %s L%s Z' % (
        pt((-rx, top)), pt((-rx, bottom)), n(rx), n(ry * 0.55), pt((rx, bottom)), pt((rx, top)))
    body = path(shell, **OL(col))
    body += path('M%s A%s %s 0 0 0 %s' % (pt((-rx + 4, bottom - 16)), n(rx - 4), n(ry * 0.5),
                                          pt((rx - 4, bottom - 16))),
                 fill='none', stroke=shade(col, 0.25), stroke_width=12)
    # the zigzag cord of a toy drum
    k = 6
    zig = 'M' + ' L'.join(pt((-rx + 2 * rx * i / k, top + 18 if i % 2 == 0 else bottom - 24))
                          for i in range(k + 1))
    body += path(zig, fill='none', stroke=WHITE, stroke_width=9, stroke_linejoin='round',
                 stroke_linecap='round')
    body += shine(-rx * 0.62, (top + bottom) / 2, 10, (bottom - top) * 0.28, 0, 0.35)
    body += ellipse(0, top, rx + 3, ry, **OL(CHROME))
    body += ellipse(0, top - 3, rx - 10, ry - 9, fill=head)
    body += ellipse(-rx * 0.35, top - 6, rx * 0.22, ry * 0.22, fill=WHITE, opacity=0.6)
    return body


def bass_drum(d, col):
    """The big drum seen from the front: a rim, a round head and a smiling star on it."""
    r = d / 2 - SW / 2
    body = circle(0, 0, r, **OL(col))
    body += circle(0, 0, r - 24, **OL(FOAM, 6))
    body += circle(0, 0, r - 24, fill='none', stroke=tint(SEA, 0.75), stroke_width=14)
    for i in range(8):
        p = polar((0, 0), r - 11, i * 45 + 22.5)
        body += circle(p[0], p[1], 6, fill=CHROME)
    star_r = r * 0.5
    star = rpoly(star_pts(0, 6, star_r, star_r * 0.5), [14 if i % 2 == 0 else 8 for i in range(10)])
    body += path(star, **OL(SUNNY, 6))
    body += (eye(-star_r * 0.2, 0, star_r * 0.15) + eye(star_r * 0.2, 0, star_r * 0.15) +
             smile(0, star_r * 0.28, star_r * 0.25, star_r * 0.06, 5) +
             cheek(-star_r * 0.38, star_r * 0.22, star_r * 0.08) +
             cheek(star_r * 0.38, star_r * 0.22, star_r * 0.08))
    body += shine(-r * 0.55, -r * 0.5, r * 0.16, r * 0.07, -40)
    return body


def cymbal(w, h):
    """A cymbal seen nearly edge on, gleaming."""
    rx, ry = w / 2 - SW, h / 2 - SW
    body = ellipse(0, 0, rx, ry, **OL(GOLD))
    for f in (0.72, 0.45):
        body += ellipse(0, 0, rx * f, ry * f, fill='none', stroke=shade(GOLD, 0.18),
                        stroke_width=5)
    body += ellipse(0, -ry * 0.12, rx * 0.16, ry * 0.42, **OL(shade(GOLD, 0.08), 5))
    body += ellipse(-rx * 0.45, -ry * 0.3, rx * 0.22, ry * 0.18, fill=WHITE, opacity=0.55)
    return body


def drum_sticks():
    """Two sticks crossed."""
    body = ''
    for a in (-35, 35):
        tip = polar((0, 0), 80, a - 90)
        end = polar((0, 0), 80, a + 90)
        body += tube('M%s L%s' % (pt(end), pt(tip)), 16, WOOD)
        body += circle(tip[0], tip[1], 12, **OL(tint(WOOD, 0.35), 5))
    return body


def drum_stands(lines):
    """The chrome hardware behind the drums: each line a stand or a leg."""
    body = ''
    for (x0, y0), (x1, y1) in lines:
        body += tube('M%s L%s' % (pt((x0, y0)), pt((x1, y1))), 12, CHROME)
    return body


# --- Guitar ------------------------------------------------------------------------------------

def guitar_body(g):
    """The guitar without its strings, seen from the front, neck up. `g` holds its measures."""
    neck_w, nut_y, bridge_y = g['neck_w'], g['nut_y'], g['bridge_y']
    hole_y, hole_r = g['hole_y'], g['hole_r']
    board = shade(WOOD, 0.3)
    m = Merge()
    m.add(lambda **kw: ellipse(0, g['lower_y'], g['lower_rx'], g['lower_ry'], **kw), SUNNY)
    m.add(lambda **kw: ellipse(0, g['upper_y'], g['upper_rx'], g['upper_ry'], **kw), SUNNY)
    body = m.svg()
    body += shine(-g['lower_rx'] * 0.5, g['lower_y'] - g['lower_ry'] * 0.4, 40, 18, -30)
    # the head with three pegs a side
    head_h = 110
    for i in range(3):
        y = nut_y - head_h + 26 + i * 30
        for side in (-1, 1):
            x = side * (neck_w * 0.46 + 12)
            body += rect(min(x, x + side * 18) - 2, y - 5, 22, 10, 4, fill=INK)
            body += circle(x + side * 20, y, 13, **OL(CHROME, 5))
    head = rpoly([(-neck_w * 0.5, nut_y - head_h), (neck_w * 0.5, nut_y - head_h),
                  (neck_w * 0.42, nut_y + 10), (-neck_w * 0.42, nut_y + 10)], 26)
    body += path(head, **OL(board))
    # the fingerboard, down to the sound hole, with its frets and two dots
    end = hole_y - hole_r - 30
    body += rect(-neck_w / 2, nut_y, neck_w, end - nut_y, 12, **OL(board))
    for i in range(1, 6):
        y = nut_y + (end - nut_y) * i / 6
        body += rect(-neck_w / 2 + 8, y - 3, neck_w - 16, 6, 3, fill=tint(WOOD, 0.3))
        if i in (2, 4):
            body += circle(0, y + (end - nut_y) / 12, 10, fill=tint(WOOD, 0.6))
    body += rect(-neck_w / 2 - 4, nut_y - 10, neck_w + 8, 18, 7, **OL(FOAM, 5))
    # the sound hole with its ring of colour
    body += circle(0, hole_y, hole_r + 18, **OL(CORAL, 5))
    body += circle(0, hole_y, hole_r, **OL(shade(DEEP, 0.55), 5))
    # the bridge the strings are tied to
    body += rect(-neck_w * 0.62, bridge_y - 22, neck_w * 1.24, 44, 16, **OL(board))
    return body


def string(length, col=FOAM, w=16):
    """One string, upright."""
    return rect(-w / 2, -length / 2, w, length, w / 2, **OL(col, 4))


# --- Trumpet -----------------------------------------------------------------------------------

def trumpet_body(t):
    """A gold trumpet lying to the right: mouthpiece, pipes, the three valve casings and the bell.
    `t` holds its measures."""
    y0 = t['pipe_y']
    loop_y = t['loop_y']
    left, right = t['loop_left'], t['loop_right']
    bell_x, bell_end, bell_r = t['bell_x'], t['bell_end'], t['bell_r']
    m = Merge()
    m.tube('M%s L%s' % (pt((t['mouth_x'] + 30, y0)), pt((bell_x, y0))), 30, GOLD)
    r = (loop_y - y0) / 2
    loop = 'M%s L%s A%s %s 0 0 1 %s L%s A%s %s 0 0 1 %s L%s' % (
        pt((right, y0)), pt((right, loop_y - r)), n(r), n(r), pt((right - r, loop_y)),
        pt((left + r, loop_y)), n(r), n(r), pt((left, loop_y - r)), pt((left, y0)))
    m.tube(loop, 28, GOLD)
    bell = 'M%s C%s %s %s L%s C%s %s %s Z' % (
        pt((bell_x, y0 - 16)), pt((bell_x + 90, y0 - 20)), pt((bell_end - 40, y0 - bell_r * 0.5)),
        pt((bell_end, y0 - bell_r)), pt((bell_end, y0 + bell_r)),
        pt((bell_end - 40, y0 + bell_r * 0.5)), pt((bell_x + 90, y0 + 20)), pt((bell_x, y0 + 16)))
    m.add(lambda **kw: path(bell, **kw), GOLD)
    for x in t['valves']:
        m.add(lambda x=x, **kw: rect(x - 32, t['case_top'], 64, t['case_bottom'] - t['case_top'],
                                     14, **kw), GOLD)
    body = m.svg()
    body += ellipse(bell_end - 12, y0, 22, bell_r - 10, **OL(shade(GOLD, 0.35), 5))
    body += path('M%s L%s' % (pt((t['mouth_x'] + 40, y0 - 6)), pt((bell_x, y0 - 6))),
                 fill='none', stroke=WHITE, stroke_width=6, stroke_linecap='round', opacity=0.45)
    body += shine(bell_end - 70, y0 - bell_r * 0.55, 22, 9, -50)
    for x in t['valves']:
        body += rect(x - 32, t['case_top'], 64, 18, 8, **OL(shade(GOLD, 0.2), 5))
        body += rect(x - 20, t['case_top'] + 30, 10, t['case_bottom'] - t['case_top'] - 46, 5,
                     fill=WHITE, opacity=0.4)
    mouth = 'M%s L%s L%s L%s Z' % (pt((t['mouth_x'], y0 - 22)), pt((t['mouth_x'] + 44, y0 - 10)),
                                    pt((t['mouth_x'] + 44, y0 + 10)), pt((t['mouth_x'], y0 + 22)))
    body += path(mouth, **OL(shade(GOLD, 0.1), 6))
    return body


def trumpet_valve(h, col):
    """A valve's finger button on its stem; the stem's foot is at the bottom of the picture."""
    top = -h / 2 + 26
    return (rect(-11, top, 22, h / 2 - top + h / 2 - 4, 8, **OL(CHROME, 5)) +
            ellipse(0, top, 38, 22, **OL(shade(col, 0.22))) +
            ellipse(0, top - 6, 33, 15, fill=col) +
            ellipse(0, top, 38, 22, fill='none', stroke=INK, stroke_width=6) +
            ellipse(-12, top - 10, 10, 4, fill=WHITE, opacity=0.6))


def toot_note(col):
    return note(col, size=1.3)


# --- Piano -------------------------------------------------------------------------------------

def piano_body(p):
    """A toy upright piano without its keys: lid, front with a music sheet, the key bed, legs."""
    w, top, bed_top, bed_bottom, bottom = p['w'], p['top'], p['bed_top'], p['bed_bottom'], \
        p['bottom']
    col = PINK
    x = -w / 2
    body = ''
    for side in (-1, 1):  # the legs, behind the cabinet
        lx = side * (w / 2 - 60)
        body += rect(lx - 24, bed_bottom - 20, 48, bottom - bed_bottom + 20, 14,
                     **OL(shade(col, 0.25)))
    body += rect(x, top + 40, w, bed_bottom - top - 40, 30, **OL(col))
    body += rect(x - 12, top, w + 24, 56, 24, **OL(shade(col, 0.12)))
    body += shine(x + 70, top + 22, 40, 8, -5, 0.5)
    # the music sheet on its stand
    sheet_w, sheet_h = 300, 150
    sy = top + 70
    body += rect(-sheet_w / 2, sy, sheet_w, sheet_h, 16, **OL(FOAM, 6))
    for i in range(3):
        ly = sy + 40 + i * 38
        body += rect(-sheet_w / 2 + 24, ly, sheet_w - 48, 4, 2, fill=tint(SEA, 0.5))
    body += at(-60, sy + 100, note(CORAL, size=0.8)) + at(40, sy + 76, note(SEA, size=0.8))
    body += rect(-sheet_w / 2 - 20, sy + sheet_h - 8, sheet_w + 40, 24, 10,
                 **OL(shade(col, 0.2), 6))
    # round panels on the front
    for side in (-1, 1):
        body += circle(side * (w / 2 - 95), sy + sheet_h / 2, 42, **OL(tint(col, 0.35), 6))
        body += circle(side * (w / 2 - 95), sy + sheet_h / 2, 16, fill=SUNNY)
    # the dark bed the keys lie in, with a ledge below
    body += rect(x + 22, bed_top, w - 44, bed_bottom - bed_top - 24, 10, fill=shade(col, 0.6))
    body += rect(x, bed_bottom - 40, w, 40, 16, **OL(shade(col, 0.12)))
    return body


def white_key(w, h):
    x, y = -w / 2, -h / 2
    return (rect(x, y, w, h, 14, **OL(tint(SEA, 0.85))) +
            rect(x + SW / 2, y + SW / 2, w - SW, h - SW - 16, 10, fill=WHITE) +
            rect(x, y, w, h, 14, fill='none', stroke=INK, stroke_width=SW))


def black_key(w, h):
    x, y = -w / 2, -h / 2
    col = mix(INK, DEEP, 0.3)
    return (rect(x, y, w, h, 12, **OL(col)) +
            rect(x + 9, y + 10, 9, h - 34, 4, fill=WHITE, opacity=0.3))


# --- Rattles -----------------------------------------------------------------------------------
# A rattle rocks about the hand that holds it, so each picture has the foot of its handle at
# the origin (the sprite's centre) and is empty below it.

def maraca(head_w, head_h, handle, col, band):
    hy = -handle - head_h / 2 + 10
    m = Merge()
    m.tube('M0,-24 L0,%s' % n(-handle), 40, WOOD)
    m.add(lambda **kw: ellipse(0, hy, head_w / 2, head_h / 2, **kw), col)
    body = m.svg()
    body += circle(0, -24, 26, **OL(shade(WOOD, 0.2)))
    # a zigzag band round the middle and dots above it
    k = 8
    zig = 'M' + ' L'.join(pt((-head_w * 0.44 + head_w * 0.88 * i / k, hy + (12 if i % 2 else -12)))
                          for i in range(k + 1))
    body += path(zig, fill='none', stroke=band, stroke_width=14, stroke_linejoin='round',
                 stroke_linecap='round')
    for dx in (-0.25, 0, 0.25):
        body += circle(head_w * dx, hy - head_h * 0.27, 10, fill=band)
    body += shine(-head_w * 0.24, hy - head_h * 0.3, head_w * 0.1, head_h * 0.06, -35)
    return body


def baby_rattle(ball_r, handle, col):
    """A clear ball with beads inside on a handle with a ring at its foot."""
    cy = -handle - ball_r + 16
    m = Merge()
    m.tube('M0,-30 L0,%s' % n(-handle), 42, col)
    m.add(lambda **kw: circle(0, cy, ball_r, **kw), tint(LAGOON, 0.7))
    body = m.svg()
    beads = ((-0.35, 0.3, CORAL), (0.3, 0.38, SUNNY), (-0.02, 0.5, KELP), (0.42, 0.02, LILAC),
             (-0.45, -0.12, SEA))
    for bx, by, bc in beads:
        body += circle(ball_r * bx, cy + ball_r * by, ball_r * 0.2, **OL(bc, 5))
    body += path('M%s A%s %s 0 0 1 %s' % (pt(polar((0, cy), ball_r * 0.72, 200)),
                                          n(ball_r * 0.72), n(ball_r * 0.72),
                                          pt(polar((0, cy), ball_r * 0.72, 250))),
                 fill='none', stroke=WHITE, stroke_width=12, stroke_linecap='round', opacity=0.9)
    body += circle(0, cy - ball_r, 16, **OL(col, 6))
    body += circle(0, -28, 30, **OL(shade(col, 0.15)))
    body += circle(0, -28, 13, fill=shade(col, 0.45))
    return body


# --- Harp --------------------------------------------------------------------------------------

def harp_frame(h, neck):
    """The gold frame: the pillar at the left, the neck along the top (the path `neck`) and the
    slanting sound box the strings come out of. `h` holds its measures."""
    px, ptop, pbottom = h['pillar_x'], h['pillar_top'], h['pillar_bottom']
    (bx0, by0), (bx1, by1) = h['box']  # the ends of the sound box's face, lower one first
    m = Merge()
    m.tube('M%s L%s' % (pt((px, pbottom)), pt((px, ptop))), 44, GOLD)
    face = math.atan2(by1 - by0, bx1 - bx0)
    nx, ny = -math.sin(face), math.cos(face)  # away from the strings, into the box
    sound_box = rpoly([(bx0, by0), (bx1, by1), (bx1 + nx * 44, by1 + ny * 44),
                       (bx0 + nx * 84, by0 + ny * 84)], 20)
    m.add(lambda **kw: path(sound_box, **kw), shade(GOLD, 0.1))
    m.tube(neck, 46, GOLD)
    m.add(lambda **kw: rpoly_path([(px - 30, pbottom - 10), (px + 110, pbottom - 10),
                                   (px + 130, pbottom + 40), (px - 45, pbottom + 40)], 16, **kw),
          shade(GOLD, 0.2))
    body = m.svg()
    body += path(neck, fill='none', stroke=WHITE, stroke_width=8, stroke_linecap='round',
                 opacity=0.35, transform='translate(-3 -9)')
    body += path('M%s L%s' % (pt((px - 8, pbottom - 40)), pt((px - 8, ptop + 60))), fill='none',
                 stroke=WHITE, stroke_width=8, stroke_linecap='round', opacity=0.35)
    # a heart on top of the pillar and the pegs along the neck
    heart = 'M0,12 C-26,-6 -18,-30 0,-16 C18,-30 26,-6 0,12 Z'
    body += at(px, ptop - 34, path(heart, **OL(CORAL, 5)), s=1.4)
    for x, y in h['pegs']:
        body += circle(x, y, 9, **OL(shade(GOLD, 0.3), 4))
    return body


def rpoly_path(pts, r, **kw):
    return path(rpoly(pts, r), **kw)


# --- The screen around the instrument ----------------------------------------------------------

def next_button(d):
    """A big clear bubble for the thumbnail of the next instrument, with an arrow on its side."""
    r = d / 2 - 26
    body = circle(0, 0, r, fill=tint(FOAM, 0.3), opacity=0.9)
    body += circle(0, 0, r, fill='none', stroke=INK, stroke_width=SW)
    body += circle(0, 0, r - 12, fill='none', stroke=tint(LAGOON, 0.3), stroke_width=10)
    body += path('M%s A%s %s 0 0 1 %s' % (pt(polar((0, 0), r * 0.78, 200)), n(r * 0.78),
                                          n(r * 0.78), pt(polar((0, 0), r * 0.78, 245))),
                 fill='none', stroke=WHITE, stroke_width=10, stroke_linecap='round')
    bx, by, br = r * 0.74, r * 0.66, 38
    arrow = rpoly([(bx - 16, by - 20), (bx + 20, by), (bx - 16, by + 20)], 5)
    body += circle(bx, by + 4, br, **OL(shade(CORAL, 0.2)))
    body += circle(bx, by, br - 3, fill=CORAL)
    body += circle(bx, by, br, fill='none', stroke=INK, stroke_width=SW)
    body += path(arrow, fill=WHITE)
    return body


def kelp(h, lean):
    """A frond of kelp rising from its foot at the origin."""
    d = 'M0,0 C%s %s %s' % (pt((40 * lean, -h * 0.35)), pt((-40 * lean, -h * 0.7)),
                            pt((14 * lean, -h)))
    body = tube(d, 30, KELP)
    for f, side in ((0.3, 1), (0.55, -1), (0.8, 1)):
        y = -h * f
        leaf = 'M%s Q%s %s' % (pt((4 * lean, y)), pt((side * 50, y - 40)), pt((side * 70, y - 20)))
        body += tube(leaf, 16, KELP)
    return body


def sand(w, h):
    """The sea bed the instrument stands over, wavy at its top edge."""
    d = 'M0,40 Q%s %s %s Q%s %s %s L%s L0,%s Z' % (
        n(w * 0.25), 0, pt((w * 0.5, 30)), n(w * 0.75), 62, pt((w, 28)), pt((w, h)), n(h))
    body = path(d, fill=SAND)
    body += path('M0,120 Q%s 90 %s Q%s 150 %s' % (n(w * 0.3), pt((w * 0.55, 120)), n(w * 0.8),
                                                  pt((w, 110))),
                 fill='none', stroke=shade(SAND, 0.08), stroke_width=6, opacity=0.6)
    return body
