#!/usr/bin/env python3
"""The rhymes' art: the undersea backdrop with the mermaid who sings them, the next button with
its arrow, one round thumbnail a rhyme, and each rhyme picture as its backdrop and the parts that
move over it (named <prefix>_<part>, the prefix the rhyme's: tw, hd, rb, ma, lb, sb, om, hb, as,
fd, abc).

    rhymes_art.gen.py --list      print the file names it makes, one a line
    rhymes_art.gen.py --out DIR   write them into DIR
"""
import math
import random

import artgen
from svgkit import *  # noqa: F401,F403
from critters import note, scallop, starfish, uid
import rhyme_figures as fig
import rhyme_scenes as scenes


def sprite(w, h, body, cx=None, cy=None):
    """A sprite of w x h picture units with the drawing's origin at (cx, cy), the middle unless
    told otherwise."""
    return svg_doc(w, h, at(w / 2 if cx is None else cx, h / 2 if cy is None else cy, body))


def wave_band(w=760, h=90):
    pts = []
    for i in range(33):
        x = -w / 2 + w * i / 32
        pts.append((x, -14 * math.cos(2 * math.pi * i / 8)))
    crest = 'M' + ' L'.join(pt(p) for p in pts)
    body = crest + ' L%s L%s Z' % (pt((w / 2, h / 2)), pt((-w / 2, h / 2)))
    return (path(body, fill=shade(LAGOON, 0.08)) +
            path(crest, fill='none', stroke=WHITE, stroke_width=9, stroke_linecap='round',
                 opacity=0.9))


def rain(w=600, h=500, count=18):
    rnd = random.Random(7)
    drops = []
    for i in range(count):
        x = -w / 2 + 30 + (w - 60) * ((i * 0.618) % 1)
        y = -h / 2 + 30 + (h - 60) * rnd.random()
        drops.append(at(x, y, fig.raindrop(1.1)))
    return ''.join(drops)


# --- Parts of the pictures ------------------------------------------------------------------------

def parts():
    return {
        'tw_star': sprite(280, 280, fig.star(125)),
        'tw_sparkle': sprite(80, 80, fig.sparkle(34)),
        'hd_clock': sprite(320, 700, fig.clock()),
        'hd_pendulum': sprite(160, 500, fig.pendulum(200, 42)),
        'hd_hour': sprite(200, 200, fig.hand(62, 18, INK)),
        'hd_minute': sprite(200, 200, fig.hand(90, 12, INK)),
        'hd_second': sprite(200, 200, fig.hand(94, 6, CORAL, tail=22)),
        'hd_pin': sprite(40, 40, fig.pin()),
        'hd_mouse': sprite(180, 100, fig.mouse(), 95, 50),
        'rb_sun': sprite(220, 220, fig.sun(72)),
        'rb_boat': sprite(420, 300, fig.boat(), 210, 160),
        'rb_wave': sprite(760, 90, wave_band(), 380, 30),
        'ma_cloud': sprite(260, 130, fig.cloud(200, 90), 130, 70),
        'ma_girl': sprite(280, 480, fig.girl(), 140, 225),
        'ma_lamb': sprite(320, 260, fig.lamb(), 152, 125),
        'lb_boat': sprite(200, 160, fig.sailboat(), 100, 82),
        'lb_bridge': sprite(700, 600, fig.bridge(700, 600, 330)),
        'lb_bus': sprite(260, 160, fig.bus()),
        'sb_spout': sprite(160, 840, fig.spout(840)),
        'sb_sun': sprite(220, 220, fig.sun(72)),
        'sb_cloud': sprite(300, 150, fig.cloud(240, 100), 150, 80),
        'sb_rain': sprite(600, 500, rain()),
        'sb_spider': sprite(200, 200, fig.spider()),
        'om_cow': sprite(460, 320, fig.cow(), 210, 175),
        'om_chick': sprite(120, 120, fig.chick()),
        'hb_buns': sprite(540, 280, fig.buns(), 270, 128),
        'hb_steam': sprite(100, 200, fig.steam()),
        'as_bed': sprite(520, 320, fig.sleeper(), 265, 165),
        'as_z': sprite(100, 100, fig.letter_z()),
        'as_bell': sprite(220, 480, fig.bell()),
        'fd_mill': sprite(220, 420, fig.windmill_tower(), 110, 165),
        'fd_sails': sprite(340, 340, fig.sails()),
        'fd_farmer': sprite(300, 500, fig.farmer(), 144, 259),
        'fd_dog': sprite(260, 200, fig.dog(), 114, 99),
    }


def letters():
    out = {}
    for i in range(26):
        ch = chr(ord('A') + i)
        col = fig.BLOCK_COLOURS[i % len(fig.BLOCK_COLOURS)]
        out['abc_%s.svg' % ch.lower()] = sprite(80, 80, fig.block(ch, col))
    return out


# --- Thumbnails and the button ----------------------------------------------------------------------

def thumb(inner):
    """A round badge with a small picture of the rhyme."""
    cid = uid('thumb')
    return svg_doc(150, 150, circle(75, 75, 68, fill=FOAM) +
                   g(at(75, 75, inner), clip_path='url(#%s)' % cid) +
                   circle(75, 75, 68, fill='none', stroke=INK, stroke_width=7),
                   defs='<clipPath id="%s">%s</clipPath>' % (cid, circle(75, 75, 66)))


def clock_thumb():
    return (fig.clock_face(50) + g(fig.hand(28, 9, INK), transform='rotate(30)') +
            fig.hand(40, 6, INK) + circle(0, 0, 6, **OL(SUNNY, 3)))


def sleeping_thumb():
    return (fig.head(40, fig.short_hair(40), asleep=True) + fig.fringe(40) +
            at(38, -38, fig.letter_z(0.6)))


def abc_thumb():
    return (at(-34, 18, fig.block('A', CORAL, 56)) + at(30, 18, fig.block('B', KELP, 56)) +
            at(-2, -34, fig.block('C', LAGOON, 56)))


THUMBS = [
    lambda: at(0, 4, fig.star(52)),
    clock_thumb,
    lambda: at(0, 12, fig.boat(), s=0.3),
    lambda: at(-6, 6, fig.lamb(), s=0.42),
    lambda: at(0, 0, fig.bus(), s=0.46),
    lambda: at(0, 4, fig.spider(), s=0.62),
    lambda: at(-30, 10, fig.cow(), s=0.3),
    lambda: at(0, 6, fig.bun(52)),
    sleeping_thumb,
    lambda: at(-4, 40, fig.farmer(), s=0.38),
    abc_thumb,
]


def next_button():
    return svg_doc(220, 220, circle(110, 116, 100, fill=shade(CORAL, 0.3)) +
                   circle(110, 108, 100, **OL(CORAL, 7)) + circle(110, 108, 80, fill=WHITE) +
                   shine(60, 40, 26, 12))


def arrow_badge():
    return svg_doc(80, 80, circle(40, 42, 34, fill=shade(SUNNY, 0.3)) +
                   circle(40, 38, 34, **OL(SUNNY, 6)) +
                   path(rpoly([(28, 20), (58, 38), (28, 56)], 6), fill=WHITE, stroke=INK,
                        stroke_width=4, stroke_linejoin='round'))


# --- The screen's backdrop --------------------------------------------------------------------------

def mermaid():
    """The mermaid who sings the rhymes, sitting on her rock, singing, her tail curled beside."""
    skin = fig.SKIN
    tail = LILAC
    out = [ellipse(0, 120, 120, 50, fill=shade(LAGOON, 0.35))]
    hair_back = path('M-50,-160 Q-96,-90 -72,-20 Q-58,20 -84,52 Q-40,56 -30,20 L30,20 '
                     'Q40,56 84,52 Q58,20 72,-20 Q96,-90 50,-160 Z', **OL(CORAL, 7))
    out.append(hair_back)
    tail_d = 'M-30,20 Q-40,90 20,110 Q90,120 120,70 L150,40 L150,100 L110,90 Q70,150 0,140 Q-70,120 -50,20 Z'
    out.append(path(tail_d, **OL(tail, 7)))
    out.append(path('M150,40 Q190,20 196,60 Q180,90 150,100 Z', **OL(tint(LILAC, 0.3), 6)))
    out.append(rect(-36, -60, 72, 90, 30, **OL(skin, 7)))
    out.append(ellipse(-20, -30, 20, 14, **OL(KELP, 5)) + ellipse(20, -30, 20, 14, **OL(KELP, 5)))
    out.append(tube('M30,-40 Q70,-60 74,-100', 18, skin, 6))
    out.append(at(0, -112, circle(0, 0, 52, **OL(skin, 7)) + eye(-18, -8, 11) + eye(18, -8, 11) +
                  cheek(-30, 12, 8) + cheek(30, 12, 8) +
                  ellipse(0, 24, 10, 12, **OL(shade(CORAL, 0.5), 4))))
    out.append(path('M-52,-120 Q-40,-176 10,-170 Q56,-166 56,-110 Q30,-150 -10,-146 Q-40,-140 '
                    '-52,-120 Z', **OL(CORAL, 6)))
    out.append(at(34, -160, starfish(16, SUNNY, face=False)))
    out.append(at(96, -170, note(SUNNY, size=0.8)) + at(140, -230, note(PINK, size=0.6)))
    return ''.join(out)


def seaweed(x, base, h, col, lean=1):
    d = 'M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s' % (n(x), n(base), n(x + 30 * lean), n(base - h * 0.4),
                                               n(x), n(base - h * 0.6), n(x - 30 * lean),
                                               n(base - h * 0.85), n(x + 10 * lean), n(base - h))
    return tube(d, 22, col, 0)


def backdrop():
    w, h = 760, 1360
    rays = ''.join(path('M%s,0 L%s,0 L%s,%s L%s,%s Z' % (x - 30, x + 30, x + 140, h, x + 40, h),
                        fill=WHITE, opacity=0.07) for x in (80, 300, 560))
    bubbles = ''.join(circle(x, y, r, fill='none', stroke=WHITE, stroke_width=4, opacity=0.45)
                      for x, y, r in ((40, 300, 14), (720, 420, 18), (30, 760, 10), (730, 900, 12),
                                      (700, 200, 9), (60, 520, 8)))
    sand = path('M-10,1160 Q200,1120 380,1150 Q560,1180 770,1140 L770,1370 L-10,1370 Z', fill=SAND)
    weeds = (seaweed(18, 1200, 300, KELP) + seaweed(742, 1200, 260, shade(KELP, 0.15), -1) +
             seaweed(710, 1220, 180, KELP))
    return svg_doc(w, h, scenes.gradient(SEA, DEEP, 0, h, w) +
                   rays + bubbles + weeds + sand +
                   at(118, 1218, mermaid(), s=0.8) +
                   at(640, 1250, scallop(40, PINK)) + at(560, 1290, starfish(30, CORAL, face=False)))


def build():
    out = {'backdrop.svg': backdrop(), 'btn_next.svg': next_button(), 'btn_arrow.svg': arrow_badge()}
    for i, inner in enumerate(THUMBS):
        out['thumb_%d.svg' % i] = (lambda inner=inner: thumb(inner()))
    for prefix, scene in scenes.SCENES.items():
        out['%s_bg.svg' % prefix] = scene
    for name, svg in parts().items():
        out[name + '.svg'] = svg
    out.update(letters())
    return out


if __name__ == '__main__':
    artgen.main(build, __doc__)
