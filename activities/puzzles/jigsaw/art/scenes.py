"""The jigsaw's pictures: six undersea scenes, each 648 x 720 SVG units (6.48 x 7.2 world units).

Every scene is a full picture edge to edge (water, sea bed, plants) with one or two big friends
in the middle, so that each piece of a cut still shows a recognisable part of someone. A scene
is drawn once and reused by every piece cut from it.
"""
import math

from sea_friends import *  # noqa: F401,F403
import critters

W, H = 648, 720


def water(top, bottom):
    gid = uid('water')
    defs = ('<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient></defs>' % (gid, top, bottom))
    return defs + rect(-10, -10, W + 20, H + 20, fill='url(#%s)' % gid)


def rays(x0, spread=(-26, -8, 10, 28)):
    """Soft light falling from the surface, fanning out from above the top edge."""
    p = []
    for a in spread:
        q = [(x0 + a * 1.2 - 14, -10), (x0 + a * 1.2 + 14, -10),
             (x0 + a * 14 + 46, H * 0.85), (x0 + a * 14 - 46, H * 0.85)]
        p.append(path(rpoly(q, [0, 0, 60, 60]), fill=WHITE, opacity=0.07))
    return ''.join(p)


def sea_bed(y, col=SAND, wave=18):
    """The sand from height y down to the bottom edge, with a soft ripple and a few pebbles."""
    d = 'M-10,%s' % n(y)
    for i in range(1, 7):
        x = -10 + i * (W + 20) / 6
        d += ' Q%s %s' % (pt((x - (W + 20) / 12, y + (wave if i % 2 else -wave))), pt((x, y)))
    d += ' L%s L-10,%s Z' % (pt((W + 10, H + 10)), n(H + 10))
    p = [path(d, fill=col)]
    ridge = shade(col, 0.1)
    for (x, dy, w) in ((70, 60, 120), (380, 40, 150), (520, 100, 110), (180, 120, 140)):
        if y + dy < H - 10:
            p.append(path('M%s Q%s %s' % (pt((x, y + dy)), pt((x + w / 2, y + dy - 12)),
                                          pt((x + w, y + dy))),
                          fill='none', stroke=ridge, stroke_width=6, stroke_linecap='round',
                          opacity=0.5))
    return ''.join(p)


def pebbles(items):
    p = []
    for (x, y, r, col) in items:
        p.append(ellipse(x, y, r, r * 0.66, **OL(col, 5)))
        p.append(ellipse(x - r * 0.3, y - r * 0.25, r * 0.32, r * 0.16, fill=WHITE, opacity=0.45))
    return ''.join(p)


def kelp(x, y, height, lean, col=KELP, w=22):
    """A kelp stalk rising from (x, y), swaying; leaves alternate along it."""
    top = (x + lean, y - height)
    c1 = (x - lean * 0.6, y - height * 0.35)
    c2 = (x + lean * 1.4, y - height * 0.7)
    p = [tube('M%s C%s %s %s' % (pt((x, y)), pt(c1), pt(c2), pt(top)), w, col)]
    leaf = tint(col, 0.18)
    for i in range(1, 5):
        t = i / 5
        # a point on the stalk's curve
        bx = ((1 - t) ** 3 * x + 3 * (1 - t) ** 2 * t * c1[0] + 3 * (1 - t) * t * t * c2[0] +
              t ** 3 * top[0])
        by = ((1 - t) ** 3 * y + 3 * (1 - t) ** 2 * t * c1[1] + 3 * (1 - t) * t * t * c2[1] +
              t ** 3 * top[1])
        side = 1 if i % 2 else -1
        tip = (bx + side * 48, by - 30)
        d = 'M%s Q%s %s Q%s %s Z' % (pt((bx, by + 4)), pt((bx + side * 30, by + 8)), pt(tip),
                                     pt((bx + side * 12, by - 26)), pt((bx, by - 10)))
        p.append(path(d, **OL(leaf, 5)))
    return ''.join(p)


def coral(x, y, s, col=CORAL):
    """A branching coral standing at (x, y), about 150 s high, with round tips."""
    m = Merge()
    tips = []

    def branch(px, py, ang, ln, depth):
        ex, ey = polar((px, py), ln, ang)
        m.tube('M%s L%s' % (pt((px, py)), pt((ex, ey))), (10 + depth * 5) * s, col)
        if depth == 0:
            tips.append((ex, ey))
            return
        branch(ex, ey, ang - 28, ln * 0.7, depth - 1)
        branch(ex, ey, ang + 30, ln * 0.66, depth - 1)

    branch(x, y, -90, 62 * s, 2)
    for (tx, ty) in tips:
        m.add(lambda tx=tx, ty=ty, **k: circle(tx, ty, 10 * s, **k), tint(col, 0.2))
    return m.svg()


def rock(x, y, w, h, col=None):
    col = col or mix(DEEP, LAGOON, 0.35)
    pts = [(x - w / 2, y), (x - w * 0.42, y - h * 0.7), (x - w * 0.1, y - h),
           (x + w * 0.3, y - h * 0.88), (x + w / 2, y - h * 0.3), (x + w * 0.46, y)]
    return (path(rpoly(pts, [w * 0.1, w * 0.16, w * 0.2, w * 0.2, w * 0.14, w * 0.08]),
                 **OL(col)) +
            shine(x - w * 0.12, y - h * 0.72, w * 0.16, h * 0.08, -18, 0.3))


def bubbles(items):
    return ''.join(at(x, y, critters.bubble(r, 0.35)) for (x, y, r) in items)


def put(make, cx, cy, w, h, rot=0, flip=False):
    """make() fitted into a w x h box centred on (cx, cy), turned and mirrored as asked."""
    body = at(-w / 2, -h / 2, fit(make, w, h, 0))
    return at(cx, cy, body, rot=rot, flip=flip)


def little_fish(col, stripe=None):
    return lambda: critters.fish(40, 32, col, tint(col, 0.35) if not stripe else stripe,
                                 stripe=stripe, eye_r=13, fins=1.3)


# --- The scenes -------------------------------------------------------------------------------

def fish_scene():
    """Two fish friends swimming through the kelp."""
    p = [water(tint(LAGOON, 0.45), SEA), rays(330)]
    p.append(sea_bed(610))
    p.append(kelp(60, 700, 430, 30))
    p.append(kelp(120, 710, 300, -24, shade(KELP, 0.1), 18))
    p.append(coral(560, 690, 1.2))
    p.append(coral(470, 710, 0.8, LILAC))
    p.append(pebbles([(300, 668, 20, shade(SAND, 0.15)), (340, 680, 13, tint(CORAL, 0.4))]))
    p.append(put(lambda: fish_body(56, 48), 336, 350, 430, 330))
    p.append(put(little_fish(LILAC, WHITE), 500, 120, 170, 120, rot=-8))
    p.append(bubbles([(560, 330, 22), (590, 262, 14), (572, 214, 9), (170, 150, 16),
                      (140, 100, 10)]))
    p.append(put(starfish_card, 200, 640, 110, 110, rot=-12))
    return ''.join(p)


def crab_scene():
    """A crab on the sand with a starfish and a shell for company."""
    p = [water(tint(SEA, 0.55), tint(SEA, 0.1)), rays(200)]
    p.append(kelp(560, 520, 360, -20))
    p.append(kelp(600, 540, 260, 26, shade(KELP, 0.1), 18))
    p.append(sea_bed(440, SAND, 14))
    p.append(put(crab_card, 330, 450, 440, 340))
    p.append(put(starfish_card, 110, 640, 150, 150, rot=14))
    p.append(put(shell_card, 540, 650, 170, 150))
    p.append(put(little_fish(SUNNY), 150, 130, 160, 110))
    p.append(bubbles([(470, 110, 20), (500, 60, 12), (90, 300, 12), (60, 260, 8)]))
    return ''.join(p)


def turtle_scene():
    """A turtle gliding over the coral, a small jellyfish drifting by."""
    p = [water(tint(LAGOON, 0.55), tint(SEA, 0.05)), rays(420)]
    p.append(sea_bed(630, tint(SAND, 0.1), 12))
    p.append(coral(90, 700, 1.3))
    p.append(coral(200, 712, 0.9, SUNNY))
    p.append(coral(470, 706, 1.0, PINK))
    p.append(rock(590, 712, 150, 110))
    p.append(put(lambda: turtle(), 320, 360, 520, 380, rot=-8))
    p.append(put(lambda: jellyfish(), 540, 120, 140, 150))
    p.append(put(little_fish(CORAL), 110, 120, 150, 100, flip=True))
    p.append(bubbles([(300, 90, 16), (330, 50, 10), (600, 320, 12)]))
    return ''.join(p)


def octopus_scene():
    """An octopus waving hello from its rock."""
    p = [water(tint(SEA, 0.45), mix(SEA, DEEP, 0.35)), rays(300)]
    p.append(sea_bed(600, tint(SAND, 0.05)))
    p.append(kelp(70, 690, 380, 22))
    p.append(coral(580, 690, 1.1, SUNNY))
    p.append(rock(330, 650, 380, 150))
    p.append(put(lambda: octopus(LILAC, wave=True), 320, 380, 440, 420))
    p.append(put(little_fish(CORAL, WHITE), 540, 140, 150, 100, flip=True, rot=6))
    p.append(bubbles([(470, 260, 18), (500, 210, 11), (120, 160, 20), (150, 105, 12),
                      (130, 70, 7)]))
    p.append(put(shell_card, 110, 650, 120, 100))
    return ''.join(p)


def whale_scene():
    """A whale at the surface, blowing a fountain up into the sunny sky."""
    sea_top = 300
    p = [rect(-10, -10, W + 20, sea_top + 40, fill=tint(SUNNY, 0.7))]
    sun = (530, 84)
    for i in range(10):
        a = i * 36
        p.append(path('M%s L%s' % (pt(polar(sun, 58, a)), pt(polar(sun, 78, a))), fill='none',
                      stroke=SUNNY, stroke_width=12, stroke_linecap='round'))
    p.append(circle(sun[0], sun[1], 46, **OL(SUNNY)) + shine(514, 66, 15, 6, -30, 0.5))
    cloud = Merge()
    for (x, y, r) in ((90, 96, 30), (128, 80, 38), (170, 98, 28), (128, 106, 26)):
        cloud.add(lambda x=x, y=y, r=r, **k: circle(x, y, r, **k), WHITE)
    p.append(cloud.svg())

    def surface(y, amp):
        d = 'M-10,%s' % n(y)
        for i in range(1, 9):
            x = -10 + i * (W + 20) / 8
            d += ' Q%s %s' % (pt((x - (W + 20) / 16, y + (amp if i % 2 else -amp))), pt((x, y)))
        return d

    gid = uid('sea')
    p.append('<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
             '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
             '</linearGradient></defs>' % (gid, tint(SEA, 0.3), shade(SEA, 0.12)))
    p.append(path(surface(sea_top, 14) + ' L%s L-10,%s Z' % (pt((W + 10, H + 10)), n(H + 10)),
                  fill='url(#%s)' % gid))
    p.append(sea_bed(650, tint(SAND, 0.05), 10))
    p.append(put(whale, 330, 330, 560, 420))
    # the sea in front of the whale's lower half: it swims with its back out of the water
    p.append(path(surface(sea_top + 40, 10) + ' L%s L-10,%s Z' % (pt((W + 10, 560)), n(560)),
                  fill=SEA, opacity=0.22))
    p.append(path(surface(sea_top + 40, 10), fill='none', stroke=WHITE, stroke_width=8,
                  stroke_linecap='round', opacity=0.7))
    p.append(put(little_fish(SUNNY), 140, 610, 150, 100))
    p.append(put(little_fish(PINK), 520, 612, 120, 80, flip=True))
    p.append(bubbles([(300, 640, 14), (330, 600, 9), (600, 500, 12)]))
    return ''.join(p)


def seahorse_scene():
    """A seahorse and a jellyfish among the kelp."""
    p = [water(tint(LAGOON, 0.35), mix(SEA, LAGOON, 0.3)), rays(250)]
    p.append(sea_bed(630, tint(SAND, 0.08), 12))
    p.append(kelp(50, 700, 460, 30))
    p.append(kelp(600, 700, 420, -26))
    p.append(kelp(540, 712, 250, 20, shade(KELP, 0.1), 18))
    p.append(put(lambda: seahorse(), 220, 380, 300, 480, rot=4))
    p.append(put(lambda: jellyfish(), 470, 250, 240, 260))
    p.append(put(shell_card, 430, 650, 140, 110))
    p.append(pebbles([(250, 672, 18, shade(SAND, 0.18)), (120, 662, 14, tint(LILAC, 0.4))]))
    p.append(bubbles([(470, 480, 16), (500, 430, 10), (110, 130, 16), (90, 90, 9)]))
    return ''.join(p)


SCENES = {
    'fish': fish_scene,
    'crab': crab_scene,
    'turtle': turtle_scene,
    'octopus': octopus_scene,
    'whale': whale_scene,
    'seahorse': seahorse_scene,
}

_drawn = {}


def scene(name):
    """The scene's drawing, made once (fitting the friends renders them)."""
    if name not in _drawn:
        _drawn[name] = SCENES[name]()
    return _drawn[name]
