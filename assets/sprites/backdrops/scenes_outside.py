"""Places under the sky: the view from the window, the harbour, the station,
the sports field, the shopping arcade and the rooftop."""
import math
import random

from backdrop_kit import (AMBER, AMBER_LT, CREAM, INK, MOSS, NIGHT0, NIGHT1, NIGHT2, NIGHT3, PLUM, ROSE, TEAL,
                          crescent, d_circle, d_ellipse, d_poly, d_rect, d_rrect, mix, moon, num, person, rain,
                          skyline, stars)


def d_cloud(x, y, w, h):
    """A long flat cloud: a pill with two soft bumps on top."""
    r = h / 2
    d = d_rrect(x, y, w, h, r)
    d += d_ellipse(x + w * 0.35, y + 2, w * 0.18, h * 0.8) + d_ellipse(x + w * 0.62, y + 3, w * 0.14, h * 0.6)
    return d


def d_cat(x, y, s=1.0):
    """A cat sitting with its back to us, tail curled round; (x, y) is where it sits."""
    d = d_ellipse(x, y - 16 * s, 13 * s, 17 * s)
    d += d_circle(x, y - 38 * s, 9 * s)
    d += d_poly([(x - 9 * s, y - 42 * s), (x - 7 * s, y - 53 * s), (x - 1 * s, y - 45 * s)])
    d += d_poly([(x + 9 * s, y - 42 * s), (x + 7 * s, y - 53 * s), (x + 1 * s, y - 45 * s)])
    d += 'M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ' % (
        num(x + 10 * s), num(y - 2 * s), num(x + 30 * s), num(y), num(x + 26 * s), num(y - 18 * s),
        num(x + 30 * s), num(y - 19 * s), num(x + 36 * s), num(y + 4 * s), num(x + 8 * s), num(y + 2 * s))
    return d


def roof_row(c, rng, x0, x1, base, color, tile, lit=None):
    """Near roofs seen from a window: gables, chimney pots, ridge tiles."""
    x = x0
    shapes, tiles, pots = [], [], []
    while x < x1:
        w = rng.uniform(130, 190)
        h = rng.uniform(40, 70)
        peak = base - h
        shapes.append(d_poly([(x - 10, base), (x + w * 0.5, peak), (x + w + 10, base)]))
        for k in range(1, 5):
            t = k / 5
            tiles.append('M%s %sL%s %s' % (num(x - 10 + (w * 0.5 + 10) * t), num(base - h * t),
                                            num(x + w + 10 - (w * 0.5 + 10) * t), num(base - h * t)))
        if rng.random() < 0.7:
            cx = x + w * rng.uniform(0.55, 0.75)
            cy = base - h * (1 - (cx - x - w * 0.5) / (w * 0.5 + 10))
            shapes.append(d_rect(cx, cy - 26, 16, 30))
            pots.append(d_rect(cx + 2, cy - 33, 5, 8) + d_rect(cx + 9, cy - 31, 5, 6))
            pots.append(d_rect(cx - 2, cy - 27, 20, 4))
        x += w + rng.uniform(-10, 20)
    c.path(''.join(shapes) + ''.join(pots), color)
    c.line(''.join(tiles), tile, 1.5, opacity=0.5)


def window_view(c):
    """The sky over Harbourview from the room's window: roofs, the moon."""
    rng = random.Random(6)
    c.rect(0, 0, 800, 600, c.vgrad(0, 470, [(0, NIGHT0), (0.45, NIGHT1), (0.8, mix(NIGHT2, PLUM, 0.3)),
                                            (1, mix(PLUM, ROSE, 0.15))]))
    stars(c, rng, 150, (30, 24, 770, 360), op=0.75, avoid=lambda x, y: (x - 420) ** 2 + (y - 205) ** 2 < 90 ** 2)
    moon(c, 420, 205, 48, glow_op=0.4)
    # thin clouds, their tops lit by the moon
    for (x, y, w, h, op) in [(90, 150, 220, 16, 0.55), (520, 262, 250, 14, 0.45), (280, 292, 180, 12, 0.4),
                             (600, 132, 150, 10, 0.35)]:
        c.path(d_cloud(x, y, w, h), mix(NIGHT2, NIGHT3, 0.3), opacity=op)
        c.path(d_rrect(x + w * 0.2, y, w * 0.55, 3, 1.5), mix(NIGHT3, CREAM, 0.5), opacity=op * 0.6)

    # the hill with the university, far off
    hill = mix(NIGHT2, PLUM, 0.2)
    c.path('M0 420 Q120 330 260 320 Q380 314 470 380 L470 430 L0 430 Z', hill)
    uni = ''.join([d_rect(150, 300, 70, 40), d_rect(220, 286, 28, 54), d_rect(248, 306, 80, 34),
                   d_poly([(226, 286), (234, 250), (242, 286)]), d_rect(328, 318, 40, 20)])
    c.path(uni, hill)
    c.circle(234, 296, 5, mix(AMBER_LT, hill, 0.3))
    c.path(''.join(d_rect(160 + i * 12, 312, 5, 7) for i in range(5)) +
           ''.join(d_rect(256 + i * 13, 318, 5, 7) for i in (0, 2, 3, 5)), AMBER, opacity=0.6)
    # the sea and the lighthouse on the right
    c.rect(470, 398, 330, 40, mix(NIGHT2, NIGHT3, 0.35))
    c.path(''.join('M%s %sh%s' % (num(rng.uniform(480, 780)), num(rng.uniform(404, 432)), num(rng.uniform(12, 40)))
                   for _ in range(14)), 'none', stroke=mix(NIGHT3, CREAM, 0.35), stroke_width=1.2, opacity=0.5)
    c.poly([(700, 398), (716, 398), (713, 362), (703, 362)], mix(NIGHT1, NIGHT2, 0.4))
    c.rect(700, 356, 16, 7, AMBER_LT)
    c.glow(708, 359, 36, color=AMBER_LT, op=0.6)
    c.poly([(716, 356), (800, 338), (800, 376), (716, 362)], AMBER_LT, opacity=0.12)

    # town roofs, middle distance
    skyline(c, rng, -20, 820, 560, 120, 170, mix(NIGHT1, NIGHT2, 0.35), lit=AMBER, lit_p=0.12, wmin=40, wmax=80,
            win=(5, 6), lit_op=0.7)
    skyline(c, rng, -20, 820, 560, 60, 110, mix(NIGHT1, NIGHT0, 0.3), lit=AMBER_LT, lit_p=0.18, wmin=50, wmax=90,
            win=(6, 8), gables=0.6, lit_op=0.8)
    # near roofs just under the window, with the cat on a ridge
    near = mix(NIGHT0, INK, 0.35)
    c.rect(0, 552, 800, 48, near)
    roof_row(c, rng, -30, 820, 562, near, mix(NIGHT1, NIGHT2, 0.4))
    c.path(d_poly([(300, 562), (330, 528), (470, 528), (500, 562)]), near)
    c.rect(330, 524, 140, 5, mix(NIGHT1, NIGHT0, 0.2))
    c.path(d_cat(398, 525, 1.1), near)

    # the window: jambs, curtains, sill lit from the room behind
    frame = mix(CREAM, NIGHT1, 0.8)
    c.rect(0, 0, 800, 16, frame)
    c.rect(0, 0, 28, 600, frame)
    c.rect(772, 0, 28, 600, frame)
    for side in (-1, 1):
        x = 0 if side < 0 else 800
        c.path('M%s 0 L%s 0 Q%s 240 %s 560 L%s 560 Z' % (num(x), num(x - side * 96), num(x - side * 70),
                                                         num(x - side * 58), num(x)), mix(PLUM, NIGHT0, 0.4))
        c.line('M%s 10 Q%s 260 %s 556' % (num(x - side * 40), num(x - side * 30), num(x - side * 26)),
               mix(PLUM, NIGHT0, 0.65), 6)
    c.rect(0, 556, 800, 44, mix(CREAM, NIGHT1, 0.62))
    c.rect(0, 556, 800, 6, mix(CREAM, NIGHT1, 0.45))
    c.glow(220, 600, 380, 80, color=AMBER, op=0.35)
    # a mug left on the sill
    c.rect(560, 530, 26, 30, mix(ROSE, NIGHT1, 0.4))
    c.ellipse(573, 530, 13, 3, mix(ROSE, NIGHT0, 0.6))
    c.line('M586 537 Q596 544 586 552', mix(ROSE, NIGHT1, 0.4), 3.5)


OUTSIDE = {
    'bg_6': window_view,
}
