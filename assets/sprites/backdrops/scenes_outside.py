"""Places under the sky: the view from the window, the harbour, the station,
the sports field, the shopping arcade and the rooftop."""
import math
import random

from backdrop_kit import (W, Perspective, d_treeline_from, treeline_ends, WOOD, bulbs, d_treeline, AMBER, AMBER_LT, CREAM, INK, MOSS, NIGHT0, NIGHT1, NIGHT2, NIGHT3, PLUM, ROSE, TEAL,
                          crescent, d_circle, d_ellipse, d_poly, d_rect, d_rrect, mix, moon, num, person,
                          skyline, stars, WIDE_X0, WIDE_X1)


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


def room_beside_window(c):
    """The room on either side of its window, for the wide picture: the
    curtains' outer halves, the striped wall, a shelf in the lamp's light on
    the left, a pinboard of notes and photos on the right."""
    wall = mix(NIGHT1, PLUM, 0.25)
    curtain = mix(PLUM, NIGHT0, 0.4)
    fold = mix(PLUM, NIGHT0, 0.65)
    sill, lip = mix(CREAM, NIGHT1, 0.72), mix(CREAM, NIGHT1, 0.55)
    rail = mix(WOOD, NIGHT0, 0.3)
    for x0 in (WIDE_X0, W):
        c.rect(x0, 0, 300, 600, c.vgrad(0, 600, [(0, mix(NIGHT0, INK, 0.3)), (0.3, NIGHT0), (1, wall)]))
        c.path(''.join(d_rect(x, 40, 20, 516) for x in range(x0 + 24, x0 + 280, 66)), mix(wall, NIGHT3, 0.3),
               opacity=0.22)
        c.rect(x0, 30, 300, 8, mix(NIGHT1, NIGHT0, 0.4))
    c.glow(-170, 560, 160, 220, color=AMBER, op=0.3)
    c.glow(960, 560, 150, 160, color=AMBER, op=0.14)
    # the curtain rod, the curtains gathered beyond the window's jambs
    for side in (-1, 1):
        edge = 0 if side < 0 else W
        out = edge + side * 70
        c.rect(min(edge, out + side * 30), 4, 100, 7, rail)
        c.circle(out + side * 32, 7.5, 8, mix(WOOD, NIGHT0, 0.2))
        c.path('M%s 0 L%s 0 Q%s 280 %s 560 L%s 560 Z' % (num(edge), num(out), num(out + side * 12), num(out + side * 4),
                                                         num(edge)), curtain)
        c.line('M%s 8 Q%s 280 %s 556' % (num(edge + side * 30), num(edge + side * 38), num(edge + side * 34)), fold, 6,
               opacity=1)
        # the sill's end beyond the jamb
        c.rect(min(edge, edge + side * 40), 556, 40, 44, sill)
        c.rect(min(edge, edge + side * 40), 556, 40, 6, lip)
        c.rect(edge + side * 40 - (side > 0) * 4, 556, 4, 44, mix(sill, INK, 0.3))
    # a shelf on the left: books, a little clock, a cactus
    c.rect(-250, 300, 150, 8, mix(WOOD, NIGHT0, 0.2))
    c.rect(-240, 308, 6, 16, mix(WOOD, NIGHT0, 0.35))
    c.rect(-118, 308, 6, 16, mix(WOOD, NIGHT0, 0.35))
    x = -244
    for col, bw, bh in ((TEAL, 14, 58), (ROSE, 11, 50), (CREAM, 15, 62), (MOSS, 12, 54)):
        c.rect(x, 300 - bh, bw, bh, mix(col, NIGHT1, 0.5))
        c.rect(x + 2, 300 - bh + 8, bw - 4, 3, mix(col, NIGHT1, 0.25))
        x += bw + 1.5
    c.poly([(x + 2, 300), (x + 14, 300), (x + 40, 250), (x + 28, 248)], mix(NIGHT3, NIGHT1, 0.4))
    c.circle(-140, 286, 13, mix(CREAM, NIGHT2, 0.6))
    c.path(d_circle(-140, 286, 9), mix(NIGHT1, NIGHT0, 0.5))
    c.line('M-140 286 L-140 280 M-140 286 L-135 289', mix(CREAM, NIGHT2, 0.4), 1.5)
    c.poly([(-124, 300), (-104, 300), (-107, 284), (-121, 284)], mix(ROSE, NIGHT1, 0.35))
    c.path(d_rrect(-119, 258, 10, 28, 5) + d_rrect(-127, 266, 8, 14, 4), mix(MOSS, NIGHT1, 0.3))
    # the pinboard on the right: notes, a photo strip, a postcard of the sea
    c.path(d_rrect(880, 200, 150, 190, 4), mix(WOOD, NIGHT0, 0.25))
    c.rect(888, 208, 134, 174, mix(AMBER, WOOD, 0.55), opacity=0.55)
    notes = [((896, 222), 44, 36, -4, CREAM), ((950, 216), 58, 40, 3, mix(CREAM, AMBER_LT, 0.4)),
             ((904, 300), 50, 62, 2, mix(CREAM, ROSE, 0.35)), ((966, 280), 44, 34, -6, mix(CREAM, TEAL, 0.3))]
    for (x, y), w, h, deg, col in notes:
        c.rect(x, y, w, h, mix(col, NIGHT1, 0.45), transform='rotate(%d %s %s)' % (deg, num(x + w / 2), num(y + h / 2)))
        c.circle(x + w / 2, y + 4, 2.5, mix(ROSE, NIGHT1, 0.2))
    c.line(''.join('M%s %sh%s' % (num(900), num(232 + k * 7), num(30 - k * 4)) for k in range(3)),
           mix(NIGHT2, INK, 0.3), 1.2, opacity=0.7)
    c.rect(976, 326, 34, 50, mix(CREAM, NIGHT1, 0.5))
    c.path(''.join(d_rect(980, 330 + k * 15, 26, 12) for k in range(3)), mix(TEAL, NIGHT1, 0.5))
    c.circle(993, 330, 2.5, mix(AMBER, NIGHT1, 0.2))


def window_view(c):
    """The sky over Harbourview from the room's window: roofs, the moon."""
    # Wider, the room goes on beside the window (room_beside_window).
    c.side_dusk = 0.45
    rng = random.Random(6)
    c.rect(0, 0, 800, 600, c.vgrad(0, 470, [(0, NIGHT0), (0.45, NIGHT1), (0.8, mix(NIGHT2, PLUM, 0.3)),
                                            (1, mix(PLUM, ROSE, 0.15))]))
    # The moon stands between the player's head and the choices, clear of both.
    stars(c, rng, 150, (30, 24, 770, 360), op=0.75, avoid=lambda x, y: (x - 302) ** 2 + (y - 160) ** 2 < 60 ** 2)
    moon(c, 302, 160, 30, glow_op=0.4)
    # thin clouds, their tops lit by the moon
    for (x, y, w, h, op) in [(90, 150, 220, 16, 0.55), (520, 262, 250, 14, 0.45), (280, 292, 180, 12, 0.4),
                             (600, 132, 150, 10, 0.35)]:
        c.path(d_cloud(x, y, w, h), mix(NIGHT2, NIGHT3, 0.3), opacity=op)
        c.path(d_rrect(x + w * 0.2, y, w * 0.55, 3, 1.5), mix(NIGHT3, CREAM, 0.5), opacity=op * 0.6)

    # the hill with the university, far off
    hill = mix(NIGHT2, PLUM, 0.2)
    c.path('M0 420 Q120 330 260 320 Q380 314 470 380 Q500 398 530 400 L530 430 L0 430 Z', hill)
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
    c.rect(0, 556, 800, 44, mix(CREAM, NIGHT1, 0.72))
    c.rect(0, 556, 800, 6, mix(CREAM, NIGHT1, 0.55))
    c.glow(220, 600, 380, 80, color=AMBER, op=0.35)
    # a mug left on the sill
    c.rect(560, 530, 26, 30, mix(ROSE, NIGHT1, 0.4))
    c.ellipse(573, 530, 13, 3, mix(ROSE, NIGHT0, 0.6))
    c.line('M586 537 Q596 544 586 552', mix(ROSE, NIGHT1, 0.4), 3.5)
    room_beside_window(c)


def street_lamp(c, x, base, h=190, op=0.55):
    """An old iron lamp post with its lantern lit and a pool of light on the ground."""
    post = mix(NIGHT0, INK, 0.4)
    c.glow(x, base, 120, 22, color=AMBER, op=op * 0.6)
    c.path(d_rect(x - 4, base - h, 8, h) + d_rect(x - 9, base - 16, 18, 16) + d_rect(x - 7, base - h * 0.5, 14, 6), post)
    ly = base - h
    c.glow(x, ly - 12, 90, color=AMBER, op=op * 0.5)
    c.glow(x, ly - 12, 30, color=AMBER_LT, op=min(1, op * 1.5))
    c.poly([(x - 11, ly - 2), (x + 11, ly - 2), (x + 14, ly - 26), (x - 14, ly - 26)], AMBER_LT)
    c.poly([(x - 16, ly - 26), (x + 16, ly - 26), (x, ly - 40)], post)
    c.rect(x - 12, ly - 4, 24, 4, post)


def d_gull(x, y, s):
    return 'M%s %sq%s %s %s %sq%s %s %s %s' % (num(x - 10 * s), num(y), num(5 * s), num(-6 * s), num(10 * s), num(0),
                                               num(5 * s), num(-6 * s), num(10 * s), num(0))


def harbour(c):
    """The harbour promenade at dusk: railings, boats, the lighthouse."""
    # Wider, the harbour goes on: more promenade, railing and lamps, a
    # lifebuoy and the steps down to the water on the left, the far headland
    # and a fishing boat at its mooring on the right.
    c.side_dusk = 0.45
    rng = random.Random(5)
    side_rng = random.Random(505)
    horizon = 350
    sky = c.vgrad(0, horizon, [(0, NIGHT0), (0.35, NIGHT1), (0.62, mix(NIGHT2, PLUM, 0.6)),
                               (0.85, mix(ROSE, PLUM, 0.35)), (1, mix(AMBER, ROSE, 0.45))])
    c.rect(0, 0, 800, horizon, sky)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, horizon, sky)
        stars(c, side_rng, 14, (x0 + 10 if x0 < 0 else 820, 20, -20 if x0 < 0 else x0 + 290, 150), op=0.55, big=0.04)
    c.glow(520, horizon, 260, 90, color=AMBER_LT, op=0.5)
    stars(c, rng, 40, (20, 20, 780, 150), op=0.55, big=0.04)
    c.circle(250, 140, 2.5, CREAM)
    c.glow(250, 140, 12, color=CREAM, op=0.5)
    for (x, y, w, h) in ((60, 230, 240, 10), (480, 206, 200, 12), (330, 262, 150, 8), (600, 290, 180, 8)):
        c.path(d_rrect(x, y, w, h, h / 2), mix(PLUM, ROSE, 0.3), opacity=0.55)
        c.path(d_rrect(x + 10, y + h - 3, w - 30, 3, 1.5), mix(AMBER_LT, ROSE, 0.3), opacity=0.5)
    c.path(d_gull(300, 190, 1.2) + d_gull(330, 176, 0.9) + d_gull(560, 160, 1.0), 'none',
           stroke=mix(NIGHT0, PLUM, 0.3), stroke_width=2.2, stroke_linecap='round')
    for (x, y, w, h) in ((-250, 250, 180, 9), (860, 222, 200, 11)):
        c.path(d_rrect(x, y, w, h, h / 2), mix(PLUM, ROSE, 0.3), opacity=0.55)
        c.path(d_rrect(x + 10, y + h - 3, w - 30, 3, 1.5), mix(AMBER_LT, ROSE, 0.3), opacity=0.5)
    for x, y, s_ in ((-120, 184, 1.0), (960, 170, 0.8)):
        c.path(d_gull(x, y, s_), 'none', stroke=mix(NIGHT0, PLUM, 0.3), stroke_width=2.2, stroke_linecap='round')
    # the far headland on the right, a light at its end
    c.path('M%d %d Q900 306 1010 314 Q1060 318 1100 322 L1100 %d Z' % (830, horizon, horizon), mix(NIGHT2, PLUM, 0.45))
    c.path(''.join(d_rect(side_rng.uniform(900, 1090), side_rng.uniform(326, 344), 3, 3) for _ in range(8)), AMBER_LT,
           opacity=0.7)

    # far shore: hills and the town's first lights
    c.path('M0 %d Q100 300 220 318 Q300 326 360 %d Z' % (horizon, horizon), mix(NIGHT2, PLUM, 0.45))
    c.path(''.join(d_rect(rng.uniform(20, 320), rng.uniform(326, 344), 3, 3) for _ in range(18)), AMBER_LT, opacity=0.7)
    # the sea, holding the sky's colours
    sea = c.vgrad(horizon, 480, [(0, mix(ROSE, PLUM, 0.45)), (0.3, mix(PLUM, NIGHT2, 0.5)), (1, NIGHT1)])
    c.rect(0, horizon, 800, 130, sea)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, horizon, 300, 130, sea)
        c.line(''.join('M%s %sh%s' % (num(side_rng.uniform(x0 + 4, x0 + 270)), num(side_rng.uniform(horizon + 10, 470)),
                                      num(side_rng.uniform(8, 24))) for _ in range(16)),
               mix(NIGHT3, ROSE, 0.3), 1.3, opacity=0.45)
    shimmer = ''.join('M%s %sh%s' % (num(rng.gauss(520, 70)), num(horizon + 4 + k * 3.2), num(rng.uniform(10, 46)))
                      for k in range(36))
    c.line(shimmer, AMBER_LT, 1.6, opacity=0.45)
    waves = ''.join('M%s %sh%s' % (num(rng.uniform(0, 790)), num(rng.uniform(horizon + 10, 470)), num(rng.uniform(8, 24)))
                    for _ in range(40))
    c.line(waves, mix(NIGHT3, ROSE, 0.3), 1.3, opacity=0.45)

    # the lighthouse on its breakwater, left of the choices
    c.open(transform='translate(-212 0)')
    c.path('M360 392 L470 380 L560 384 L600 396 L360 396 Z', mix(NIGHT0, PLUM, 0.25))
    c.path(d_poly([(498, 384), (530, 384), (524, 252), (504, 252)]), mix(CREAM, PLUM, 0.3))
    bands = d_poly([(500.5, 330), (527.5, 330), (526.4, 306), (501.6, 306)]) + d_poly(
        [(502.7, 282), (525.3, 282), (524.8, 264), (503.2, 264)])
    c.path(bands, mix(ROSE, PLUM, 0.35))
    c.path(d_poly([(514, 384), (530, 384), (524, 252), (514, 252)]), mix(PLUM, NIGHT1, 0.3), opacity=0.35)
    c.rect(498, 248, 32, 6, mix(NIGHT0, PLUM, 0.2))
    c.rect(503, 230, 22, 18, AMBER_LT)
    c.path(d_poly([(500, 230), (528, 230), (514, 216)]) + d_rect(501, 236, 26, 2), mix(NIGHT0, PLUM, 0.2))
    c.glow(514, 238, 60, color=AMBER_LT, op=0.8)
    c.poly([(525, 232), (1012, 168), (1012, 292), (525, 244)],
           c.linear(525, 0, 1012, 0, [(0, AMBER_LT, 0.3), (1, AMBER_LT, 0.02)]))
    c.poly([(503, 232), (300, 214), (300, 252), (503, 244)],
           c.linear(503, 0, 300, 0, [(0, AMBER_LT, 0.2), (1, AMBER_LT, 0)]))
    c.line('M508 386 v60 M520 386 v40', AMBER_LT, 3, opacity=0.25)

    c.close()
    # boats: two yachts at anchor, a small fishing boat with its lamp
    boat = mix(NIGHT0, PLUM, 0.3)
    for x, y, s in ((300, 402, 1.0), (640, 410, 0.8)):
        c.path('M%s %sL%s %sL%s %sL%s %sZ' % (num(x - 40 * s), num(y), num(x + 44 * s), num(y), num(x + 34 * s),
                                              num(y + 10 * s), num(x - 32 * s), num(y + 10 * s)), boat)
        c.rect(x - 1.5 * s, y - 88 * s, 3 * s, 88 * s, boat)
        c.poly([(x + 3 * s, y - 84 * s), (x + 3 * s, y - 6 * s), (x + 38 * s, y - 6 * s)], mix(CREAM, ROSE, 0.35))
        c.poly([(x - 3 * s, y - 70 * s), (x - 3 * s, y - 6 * s), (x - 28 * s, y - 6 * s)], mix(CREAM, PLUM, 0.45))
        c.line('M%s %sh%s' % (num(x - 32 * s), num(y + 14 * s), num(64 * s)), mix(ROSE, PLUM, 0.3), 2, opacity=0.5)
    c.path('M160 436 L232 436 L224 448 L168 448 Z', boat)
    c.path(d_rect(182, 420, 26, 16) + d_rect(196, 396, 3, 24), boat)
    c.circle(197, 394, 3, AMBER_LT)
    c.glow(197, 394, 22, color=AMBER_LT, op=0.7)
    c.line('M176 452 h40 M186 458 h22', AMBER_LT, 1.5, opacity=0.35)

    # the promenade: paving, railings, lamps and a bench
    harbour_beyond(c, side_rng)
    paving = c.vgrad(480, 600, [(0, mix(NIGHT2, PLUM, 0.25)), (1, mix(NIGHT0, PLUM, 0.2))])
    c.rect(0, 480, 800, 120, paving)
    c.rect(0, 480, 800, 8, mix(NIGHT0, PLUM, 0.3))
    c.line(''.join('M0 %sH800' % num(y) for y in (512, 546, 588)), mix(NIGHT1, NIGHT0, 0.3), 1.5, opacity=0.6)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 480, 300, 120, paving)
        c.rect(x0, 480, 300, 8, mix(NIGHT0, PLUM, 0.3))
        c.path(''.join(d_rect(x0, y - 0.75, 300, 1.5) for y in (512, 546, 588)), mix(NIGHT1, NIGHT0, 0.3), opacity=0.6)
    c.line(''.join('M%s 488L%s 600' % (num(x), num(400 + (x - 400) * 1.6)) for x in range(-410, -200, 70)),
           mix(NIGHT1, NIGHT0, 0.3), 1.5, opacity=0.6)
    c.line(''.join('M%s 488L%s 600' % (num(x), num(400 + (x - 400) * 1.6)) for x in range(1000, 1100, 70)),
           mix(NIGHT1, NIGHT0, 0.3), 1.5, opacity=0.6)
    c.line(''.join('M%s 488L%s 600' % (num(x), num(400 + (x - 400) * 1.6)) for x in range(-200, 1000, 70)),
           mix(NIGHT1, NIGHT0, 0.3), 1.5, opacity=0.6)
    street_lamp(c, 120, 520, 230)
    street_lamp(c, 700, 520, 230)
    street_lamp(c, -180, 520, 230)
    street_lamp(c, 990, 520, 230)
    rail = mix(NIGHT0, INK, 0.35)
    c.path(d_rect(0, 446, 800, 6) + d_rect(0, 470, 800, 4) + ''.join(d_rect(x, 446, 7, 76) for x in range(20, 800, 76)),
           rail)
    c.path(''.join(d_circle(x + 3.5, 444, 5.5) for x in range(20, 800, 76)), rail)
    c.line('M0 447H800', ROSE, 1.5, opacity=0.35)
    # the railing runs on, broken on the left where the steps go down
    left = [x for x in range(20 - 76 * 5, 0, 76) if x + 7 <= 0 and not -140 < x < -48]
    right = list(range(856, 1100, 76))
    c.path(d_rect(-300, 446, 172, 6) + d_rect(-300, 470, 172, 4) + d_rect(-62, 446, 62, 6) + d_rect(-62, 470, 62, 4)
           + ''.join(d_rect(x, 446, 7, 76) for x in left), rail)
    c.path(''.join(d_circle(x + 3.5, 444, 5.5) for x in left) + d_rect(-128, 440, 7, 82) + d_rect(-69, 440, 7, 82), rail)
    c.path(d_rect(800, 446, 300, 6) + d_rect(800, 470, 300, 4) + ''.join(d_rect(x, 446, 7, 76) for x in right), rail)
    c.path(''.join(d_circle(x + 3.5, 444, 5.5) for x in right), rail)
    c.path(d_rect(-300, 446.25, 172, 1.5) + d_rect(-62, 446.25, 62, 1.5), ROSE, opacity=0.35)
    c.path(d_rect(800, 446.25, 300, 1.5), ROSE, opacity=0.35)
    # bench facing the sea
    c.path(d_rect(330, 520, 140, 8) + d_rect(330, 500, 140, 6) + d_rect(330, 510, 140, 5) + d_rect(340, 528, 8, 30)
           + d_rect(452, 528, 8, 30) + d_rect(336, 496, 6, 34) + d_rect(458, 496, 6, 34), mix(WOOD, NIGHT0, 0.5))
    c.line('M332 501 H468', AMBER, 1.2, opacity=0.3)


def harbour_beyond(c, rng):
    """The harbour past the scene's edges: the steps down to the water and a
    lifebuoy on the left, a fishing boat at its mooring on the right."""
    # the steps: stone treads going down between the railing's posts, the
    # water lapping the lowest
    tread, riser = mix(NIGHT3, PLUM, 0.35), mix(NIGHT0, PLUM, 0.3)
    for k in range(4):
        x, w, y = -122 + k * 5, 56 - k * 10, 476 - k * 7
        c.rect(x, y - 5, w, 5, mix(riser, NIGHT0, k * 0.15))
        c.rect(x, y - 7, w, 2.5, mix(tread, NIGHT1, k * 0.2))
    c.line('M-104 452 h18 M-100 456 h10', mix(AMBER_LT, ROSE, 0.3), 1.5, opacity=0.5)
    c.path(d_circle(-230, 420, 16) + d_circle(-230, 420, 9), mix(CREAM, ROSE, 0.3), fill_rule='evenodd')
    c.path(''.join(d_rect(-230 + dx - 3, 420 + dy - 3, 6, 6) for dx, dy in ((-12.5, 0), (12.5, 0), (0, -12.5), (0, 12.5))),
           mix(ROSE, NIGHT1, 0.2))
    c.rect(-232, 436, 4, 40, mix(NIGHT0, INK, 0.35))
    # the fishing boat: hull, wheelhouse, its lamp, nets over the side
    boat = mix(NIGHT0, PLUM, 0.3)
    c.path('M880 430 L1030 430 L1016 452 L894 452 Z', boat)
    c.path(d_rect(930, 404, 42, 26) + d_rect(946, 368, 4, 36) + d_rect(986, 380, 3, 50), boat)
    c.rect(936, 410, 12, 9, AMBER_LT, opacity=0.8)
    c.circle(948, 366, 3, AMBER_LT)
    c.glow(948, 366, 22, color=AMBER_LT, op=0.7)
    c.line('M987 382 L1024 430 M987 382 L900 430', mix(CREAM, PLUM, 0.45), 1.2, opacity=0.6)
    c.line('M890 456 h60 M902 463 h34', AMBER_LT, 1.5, opacity=0.3)
    c.line('M1030 436 Q1060 448 1080 446', mix(NIGHT0, INK, 0.3), 1.5)


# A 3 x 5 dot-matrix face for the station board: each glyph is five rows of three dots.
MATRIX = {
    'A': ('010', '101', '111', '101', '101'), 'B': ('110', '101', '110', '101', '110'),
    'C': ('011', '100', '100', '100', '011'), 'D': ('110', '101', '101', '101', '110'),
    'E': ('111', '100', '110', '100', '111'), 'H': ('101', '101', '111', '101', '101'),
    'I': ('111', '010', '010', '010', '111'), 'K': ('101', '101', '110', '101', '101'),
    'L': ('100', '100', '100', '100', '111'), 'M': ('101', '111', '111', '101', '101'),
    'N': ('110', '101', '101', '101', '101'), 'O': ('010', '101', '101', '101', '010'),
    'P': ('110', '101', '110', '100', '100'), 'R': ('110', '101', '110', '101', '101'),
    'S': ('011', '100', '010', '001', '110'), 'T': ('111', '010', '010', '010', '010'),
    'Y': ('101', '101', '010', '010', '010'),
    '0': ('111', '101', '101', '101', '111'), '1': ('010', '110', '010', '010', '111'),
    '2': ('110', '001', '010', '100', '111'), '3': ('110', '001', '010', '001', '110'),
    '4': ('101', '101', '111', '001', '001'), '5': ('111', '100', '110', '001', '110'),
    '6': ('011', '100', '110', '101', '010'), '7': ('111', '001', '010', '010', '010'),
    '8': ('111', '101', '111', '101', '111'), '9': ('111', '101', '111', '001', '110'),
    ':': ('000', '010', '000', '010', '000'), ' ': ('000',) * 5,
}
DOT = 1.5


def matrix_width(text):
    return len(text) * 4 * DOT - DOT


def d_matrix(text, x, y):
    """Text in the board's dots, top-left at (x, y)."""
    d = ''
    for i, ch in enumerate(text):
        for r, bits in enumerate(MATRIX[ch]):
            for k, b in enumerate(bits):
                if b == '1':
                    d += d_rect(x + (i * 4 + k) * DOT, y + r * DOT, DOT * 0.85, DOT * 0.85)
    return d


def station_near(c, v, spring, plat, iron):
    """The platforms nearer than the scene shows: a poster in the left wall's
    arch, the newsagent's kiosk on the right."""
    poster = v.wall(-400, -40, 100, 0.63, 0.77)
    c.poly(poster, mix(CREAM, NIGHT1, 0.55))
    c.poly(v.wall(-400, -30, 60, 0.64, 0.76), mix(TEAL, NIGHT1, 0.4))
    c.poly(v.wall(-400, 30, 60, 0.64, 0.76), mix(MOSS, NIGHT1, 0.45))
    sx, sy = v.p(-400, -6, 0.73)
    c.circle(sx, sy, 9, mix(AMBER_LT, NIGHT1, 0.25))
    c.poly(v.wall(-400, 70, 92, 0.65, 0.75), mix(ROSE, NIGHT1, 0.35))
    # the kiosk: its side along the platform, its front toward us, lit inside
    c.poly([v.p(310, -30, 0.64), v.p(310, -30, 0.72), v.p(310, plat, 0.72), v.p(310, plat, 0.64)],
           mix(TEAL, NIGHT0, 0.7))
    front = v.face(310, 410, -30, plat, 0.64)
    c.poly(front, mix(TEAL, NIGHT0, 0.55))
    (fx0, fy0), (fx1, _), _, _ = front
    c.rect(fx0 + 14, fy0 + 64, fx1 - fx0 - 28, 110, mix(mix(AMBER_LT, TEAL, 0.3), NIGHT1, 0.35))
    shelves = ''.join(d_rect(fx0 + 20 + k * 24, fy0 + 80 + r * 36, 18, 24) for k in range(int((fx1 - fx0 - 40) // 24))
                      for r in range(2))
    c.path(shelves, mix(ROSE, NIGHT1, 0.5), opacity=0.8)
    c.rect(fx0 + 14, fy0 + 174, fx1 - fx0 - 28, 10, mix(WOOD, NIGHT0, 0.3))
    for j in range(6):
        w = (fx1 - fx0 + 20) / 6
        c.poly([(fx0 - 10 + j * w, fy0 + 20), (fx0 - 10 + (j + 1) * w, fy0 + 20), (fx0 - 10 + (j + 1) * w, fy0 + 50),
                (fx0 - 10 + j * w, fy0 + 50)], mix(mix(CREAM, ROSE, 0.3), NIGHT1, 0.35) if j % 2 else mix(ROSE, NIGHT1, 0.45))
    c.glow((fx0 + fx1) / 2, fy0 + 130, (fx1 - fx0) / 2 + 10, 120, color=AMBER_LT, op=0.14)


def station(c):
    """The train station: platforms, the big clock, the arrivals board."""
    # Wider, the platforms come on toward us: their walls and arches, a column
    # more, a poster, and the newsagent's kiosk on the right.
    c.side_dusk = 0.5
    rng = random.Random(7)
    near = 0.55
    v = Perspective(400, 330)
    far = 4.6
    spring, floor, plat = -110, 270, 190
    iron = mix(NIGHT0, INK, 0.35)
    c.rect(WIDE_X0, 0, WIDE_X1 - WIDE_X0, 600, mix(NIGHT0, NIGHT1, 0.4))
    # the far end: a great arch open to the night and the city
    fx0, fy0 = v.p(-400, -330, far)
    fx1, fy1 = v.p(400, floor, far)
    c.rect(fx0, fy0 - 40, fx1 - fx0, fy1 - fy0 + 40, mix(NIGHT1, PLUM, 0.2))
    ax, ay, ar = 400, v.p(0, spring, far)[1], 66
    c.path('M%s %sL%s %sA%s %s 0 0 1 %s %sL%s %sZ' % (num(ax - ar), num(fy1), num(ax - ar), num(ay), num(ar), num(ar),
                                                       num(ax + ar), num(ay), num(ax + ar), num(fy1)),
           c.vgrad(ay - ar, fy1, [(0, NIGHT0), (1, mix(NIGHT2, PLUM, 0.45))]))
    stars(c, rng, 16, (ax - ar + 8, ay - ar + 10, ax + ar - 8, ay + 10), op=0.6)
    skyline(c, rng, ax - ar, ax + ar, fy1, 14, 40, mix(NIGHT0, NIGHT1, 0.5), lit=AMBER, lit_p=0.35, wmin=14, wmax=26,
            win=(2, 3), lit_op=0.7)

    # side walls under the roof, platforms, track bed
    for side in (-1, 1):
        c.poly(v.wall(side * 400, spring, plat, near, far), mix(NIGHT1, PLUM, 0.25))
        arches = ''
        for z in (0.6, 1.3, 1.75, 2.4, 3.3):
            a = v.p(side * 400, -60, z)
            b = v.p(side * 400, -60, z + 0.3)
            bot1, bot2 = v.p(side * 400, 120, z), v.p(side * 400, 120, z + 0.3)
            arches += d_poly([a, b, bot2, bot1])
        c.path(arches, mix(NIGHT0, AMBER, 0.12))
        c.poly(v.ground(side * 130, side * 400, plat, 0.6, far), mix(NIGHT2, PLUM, 0.25))
        c.poly(v.wall(side * 130, plat, floor, 0.6, far), mix(NIGHT0, INK, 0.2))
        c.poly(v.ground(side * 130, side * 150, plat, 0.6, far), mix(AMBER, NIGHT1, 0.3))
    c.poly(v.ground(-130, 130, floor, 0.6, far), mix(NIGHT0, INK, 0.3))
    sleepers = ''.join(d_poly(v.ground(-90, 90, floor, z, z + 0.035)) for z in
                       [0.7 + k * 0.07 * (1 + k * 0.08) for k in range(30)] if z < far)
    c.path(sleepers, mix(WOOD, NIGHT0, 0.6))
    for x in (-62, 62):
        c.poly(v.ground(x - 5, x + 5, floor - 1, 0.6, far), mix(NIGHT3, CREAM, 0.35))

    # the roof: iron ribs arching over glass
    ribs = ''
    zs = [0.62, 0.78, 1.0, 1.3, 1.75, 2.4, 3.3, far]
    for z in zs:
        x0, ys = v.p(-400, spring, z)
        x1, _ = v.p(400, spring, z)
        ry = 300 / z
        ribs += 'M%s %sA%s %s 0 0 1 %s %s' % (num(x0), num(ys), num((x1 - x0) / 2), num(ry), num(x1), num(ys))
    c.rect(0, 0, 800, v.p(0, spring, 1)[1], mix(NIGHT0, NIGHT1, 0.3))
    for side in (-1, 1):
        # above the nearer walls the roof comes lower
        c.poly([v.p(side * 400, spring, near), v.p(side * 400, spring, 1), (400 + side * 400, 0),
                (400 + side * 700, 0)], mix(NIGHT0, NIGHT1, 0.3))
    c.path('M%s %sA%s %s 0 0 1 %s %sZ' % (num(fx0), num(v.p(0, spring, far)[1]), num((fx1 - fx0) / 2), num(300 / far),
                                         num(fx1), num(v.p(0, spring, far)[1])), mix(NIGHT1, PLUM, 0.2))
    c.line(ribs, iron, 9, stroke_linecap='butt')
    purlins = ''
    for ang in (20, 45, 70, 90, 110, 135, 160):
        t = math.radians(ang)
        pa = v.p(-400 * math.cos(t) * -1, spring - 300 * math.sin(t), near)
        pb = v.p(-400 * math.cos(t) * -1, spring - 300 * math.sin(t), far)
        purlins += 'M%s %sL%s %s' % (num(pa[0]), num(pa[1]), num(pb[0]), num(pb[1]))
    c.line(purlins, iron, 3, opacity=0.8)

    # columns and lamps along both platforms
    for side in (-1, 1):
        for z in (0.68, 1.15, 1.55, 2.1, 2.9, 3.9):
            top = v.p(side * 330, spring, z)
            bot = v.p(side * 330, plat, z)
            w = 14 / z
            c.rect(top[0] - w / 2, top[1], w, bot[1] - top[1], iron)
            c.rect(top[0] - w, bot[1] - 10 / z, w * 2, 10 / z, iron)
            lamp = v.p(side * 330, -20, z)
            c.glow(lamp[0] - side * 12 / z, lamp[1], 130 / z, color=AMBER, op=0.35)
            c.rect(lamp[0] - side * 26 / z - 5 / z, lamp[1] - 2 / z, 26 / z, 3 / z, iron)
            c.circle(lamp[0] - side * 28 / z, lamp[1] + 4 / z, 6 / z, AMBER_LT)
            pool = v.p(side * 260, plat, z)
            c.glow(pool[0], pool[1], 160 / z, 30 / z, color=AMBER, op=0.25)
    station_near(c, v, spring, plat, iron)
    # a train waiting at the far end, lights on
    tz = 2.7
    body = v.face(-100, 100, 20, 262, tz)
    c.poly(body, mix(TEAL, NIGHT1, 0.45))
    (bx0, by0), (bx1, _), (_, by1), _ = body
    c.path(d_rrect(bx0, by0, bx1 - bx0, 18, 8), mix(TEAL, NIGHT1, 0.45))
    c.path(d_rect(bx0 + 6, by0 + 14, bx1 - bx0 - 12, 22), mix(NIGHT0, AMBER, 0.25))
    c.rect(bx0, by0 + 48, bx1 - bx0, 6, mix(AMBER, NIGHT1, 0.2))
    c.path(d_circle(bx0 + 12, by1 - 14, 4) + d_circle(bx1 - 12, by1 - 14, 4), AMBER_LT)
    c.glow(bx0 + 12, by1 - 14, 22, color=AMBER_LT, op=0.7)
    c.glow(bx1 - 12, by1 - 14, 22, color=AMBER_LT, op=0.7)
    c.poly([v.p(-62, floor, tz), v.p(62, floor, tz), v.p(120, floor, 1.4), v.p(-120, floor, 1.4)],
           c.vgrad(v.p(0, floor, tz)[1], v.p(0, floor, 1.4)[1], [(0, AMBER_LT, 0.22), (1, AMBER_LT, 0)]))

    # The big clock and the arrivals board hang from the roof over the near
    # platform and its bench: the choices take the middle of the picture, the
    # notes float up it, and the player's head stands under the board's end.
    cx, cy, cr = 292, 182, 32
    board = (26, 148, 216, 66)
    c.line('M%s 96 V%s M%s 96 V%s' % (num(board[0] + 30), num(board[1] - 6), num(board[0] + board[2] - 30),
                                      num(board[1] - 6)), iron, 3)
    c.line('M%s 96 V%s' % (num(cx), num(cy - cr)), iron, 4)
    c.path(d_rrect(board[0] - 6, board[1] - 6, board[2] + 12, board[3] + 12, 4), iron)
    c.rect(board[0], board[1], board[2], board[3], mix(NIGHT0, INK, 0.5))
    # Dot-matrix rows: time, where from, and how it's going, as they stand at half past nine (the clock's
    # time): the last train in from Hillcrest is late, the rest are still to come.
    rows = (('21:24', 'HILLCREST', 'DELAYED'), ('21:47', 'KETTLEBY', 'ON TIME'),
            ('22:15', 'SALT MARSH', 'ON TIME'), ('22:58', 'NORTHPORT', 'ON TIME'))
    times, names, status = '', '', ''
    for row, (t, name, st) in enumerate(rows):
        y = board[1] + 7 + row * 15
        times += d_matrix(t, board[0] + 8, y)
        names += d_matrix(name, board[0] + 48, y)
        status += d_matrix(st, board[0] + board[2] - 8 - matrix_width(st), y)
    c.path(times, AMBER_LT, opacity=0.9)
    c.path(names, AMBER, opacity=0.85)
    c.path(status, TEAL, opacity=0.8)
    c.glow(board[0] + board[2] / 2, board[1] + board[3] / 2, 150, 60, color=AMBER, op=0.15)
    c.glow(cx, cy, cr * 2.2, color=CREAM, op=0.18)
    c.circle(cx, cy, cr + 6, iron)
    c.circle(cx, cy, cr, mix(CREAM, AMBER_LT, 0.2))
    ticks = ''
    for h in range(12):
        a = math.radians(h * 30)
        r0 = cr - (9 if h % 3 == 0 else 5)
        ticks += 'M%s %sL%s %s' % (num(cx + math.sin(a) * r0), num(cy - math.cos(a) * r0),
                                   num(cx + math.sin(a) * (cr - 2)), num(cy - math.cos(a) * (cr - 2)))
    c.line(ticks, INK, 2.2)
    # Half past nine: every scene at the station is set then.
    hour, minute = math.radians(9.5 * 30), math.radians(30 / 60 * 360)
    c.line('M%s %sL%s %s' % (num(cx), num(cy), num(cx + math.sin(hour) * cr * 0.5), num(cy - math.cos(hour) * cr * 0.5)),
           INK, 4)
    c.line('M%s %sL%s %s' % (num(cx), num(cy), num(cx + math.sin(minute) * cr * 0.8),
                             num(cy - math.cos(minute) * cr * 0.8)), INK, 2.5)
    c.circle(cx, cy, 3, ROSE)
    # a bench and a suitcase on the near platform
    c.path(d_rect(170, 470, 130, 8) + d_rect(170, 448, 130, 6) + d_rect(170, 458, 130, 5) + d_rect(180, 478, 8, 40)
           + d_rect(282, 478, 8, 40), mix(WOOD, NIGHT0, 0.45))
    c.path(d_rrect(620, 468, 58, 44, 5), mix(ROSE, NIGHT1, 0.4))
    c.path(d_rrect(638, 458, 22, 14, 4) + d_rrect(642, 462, 14, 10, 3), mix(NIGHT0, INK, 0.3), fill_rule='evenodd')
    c.rect(620, 486, 58, 4, mix(ROSE, NIGHT0, 0.6))


def floodlight(c, x, top, base):
    """A floodlight mast: lattice pole, a bank of lamps, the light it pours down."""
    iron = mix(NIGHT0, INK, 0.3)
    c.poly([(x - 7, base), (x + 7, base), (x + 3, top), (x - 3, top)], iron)
    c.line(''.join('M%s %sL%s %s' % (num(x - 5), num(y), num(x + 5), num(y + 14)) for y in range(int(top) + 20, int(base) - 10, 28)),
           mix(NIGHT1, NIGHT0, 0.2), 1.5)
    c.rect(x - 36, top - 30, 72, 34, iron)
    c.path(''.join(d_rect(x - 32 + k * 17, top - 26 + r * 15, 13, 11) for k in range(4) for r in range(2)), CREAM)
    c.glow(x, top - 12, 150, 110, color=mix(CREAM, AMBER_LT, 0.3), op=0.5)
    c.glow(x, top - 12, 60, 40, color=CREAM, op=0.7)


def sports(c):
    """The campus sports hall and field under floodlights, bunting up for the fundraiser."""
    # Wider, the field goes on: a small stand with a few people on the left,
    # the fundraiser's tent on the right, the trees and masts all round.
    c.side_dusk = 0.45
    rng = random.Random(8)
    side_rng = random.Random(808)
    sky = c.vgrad(0, 330, [(0, NIGHT0), (0.6, NIGHT1), (1, mix(NIGHT2, PLUM, 0.3))])
    c.rect(0, 0, 800, 330, sky)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 330, sky)
        stars(c, side_rng, 18, (x0 + 10 if x0 < 0 else 820, 16, -20 if x0 < 0 else x0 + 290, 200), op=0.55, big=0.04)
    stars(c, rng, 50, (20, 16, 780, 200), op=0.55, big=0.04)
    # trees and the campus behind
    trees = d_treeline(rng, 0, 800, 340, 250, 290)
    c.path(trees, mix(NIGHT0, MOSS, 0.2))
    y_left, y_right = treeline_ends(trees)
    c.path(d_treeline_from(side_rng, 0, WIDE_X0, 340, 250, 290, y_left), mix(NIGHT0, MOSS, 0.2))
    c.path(d_treeline_from(side_rng, 800, WIDE_X1, 340, 250, 290, y_right), mix(NIGHT0, MOSS, 0.2))
    # the sports hall: barrel roof, a row of lit windows, open doors
    hall = mix(NIGHT2, TEAL, 0.15)
    c.path('M210 350 L210 250 Q400 196 590 250 L590 350 Z', hall)
    c.path('M204 252 Q400 192 596 252 L596 244 Q400 184 204 244 Z', mix(NIGHT0, INK, 0.2))
    c.path(''.join(d_rect(228 + k * 36, 264, 22, 28) for k in range(10)), AMBER, opacity=0.6)
    c.path(''.join(d_rect(238 + k * 36, 264, 2, 28) + d_rect(228 + k * 36, 277, 22, 2) for k in range(10)), hall)
    c.glow(400, 290, 230, 70, color=AMBER, op=0.2)
    c.rect(368, 302, 64, 48, AMBER_LT)
    c.rect(398, 302, 4, 48, mix(AMBER, NIGHT1, 0.3))
    c.glow(400, 330, 80, 40, color=AMBER_LT, op=0.6)
    c.path(d_rect(356, 296, 88, 6), mix(NIGHT0, INK, 0.2))
    # bunting across the front
    cols = [ROSE, AMBER_LT, TEAL, CREAM, MOSS]
    for k in range(17):
        x = 222 + k * 21.5
        y = 246 + 12 * math.sin(math.pi * (k + 0.5) / 17)
        col = cols[k % 5]
        c.poly([(x, y), (x + 16, y + 1), (x + 8, y + 16)], mix(col, NIGHT1, 0.2))
    c.line('M214 246 Q400 274 586 246', mix(CREAM, NIGHT1, 0.5), 1.2)

    # the field in perspective, mown stripes and markings
    grass = mix(MOSS, NIGHT1, 0.56)
    c.rect(0, 340, 800, 260, grass)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 340, 300, 260, grass)
    stripes = ''
    for k in range(-8, 9, 2):
        x0, x1 = 400 + k * 60, 400 + (k + 1) * 60
        stripes += d_poly([(x0, 340), (x1, 340), (400 + (k + 1) * 300, 600), (400 + k * 300, 600)])
    c.path(stripes, mix(MOSS, NIGHT1, 0.35), opacity=0.6)
    chalk = mix(CREAM, MOSS, 0.2)
    c.line('M60 372 H740 M60 372 L-170 600 M740 372 L970 600 M0 452 H800 M290 372 L276 394 H524 L510 372',
           chalk, 3, opacity=0.7, stroke_linecap='butt')
    # the halfway line runs on to the touchlines
    c.path(d_rect(-20.7, 450.5, 20.7, 3), chalk, opacity=0.7)
    c.path(d_rect(800, 450.5, 20.7, 3), chalk, opacity=0.7)
    c.path(d_ellipse(400, 452, 124, 30) + d_ellipse(400, 452, 120, 27), chalk, fill_rule='evenodd', opacity=0.7)
    c.circle(400, 452, 3.5, chalk)
    # goal at the far end
    post = CREAM
    c.line('M330 372 V322 H470 V372', post, 5, stroke_linecap='butt')
    c.line(''.join('M%s 324 L%s 360' % (num(x), num(x + (x - 400) * 0.1)) for x in range(338, 466, 10)) +
           ''.join('M332 %sH468' % num(y) for y in range(332, 372, 9)), CREAM, 1, opacity=0.3)
    # the running track along the bottom
    track = mix(ROSE, PLUM, 0.4)
    c.path('M0 540 Q400 500 800 540 L800 600 L0 600 Z', mix(track, NIGHT1, 0.35))
    c.line('M0 556 Q400 518 800 556 M0 576 Q400 540 800 576', chalk, 2, opacity=0.5)

    # the track's bend runs on past the scene, the same curve
    def bend(x, y0, rise):
        t = x / 800
        return y0 - 4 * rise * t * (1 - t)
    for xs in ([0] + [-20 * k for k in range(1, 16)], [800] + [800 + 20 * k for k in range(1, 16)]):
        c.poly([(x, bend(x, 540, 20)) for x in xs] + [(xs[-1], 600), (xs[0], 600)], mix(track, NIGHT1, 0.35))
        for y0, rise in ((556, 19), (576, 18)):
            # a strip, not a stroke, so that it keeps to its own side of the edge
            c.poly([(x, bend(x, y0, rise) - 1) for x in xs] + [(x, bend(x, y0, rise) + 1) for x in reversed(xs)],
                   chalk, opacity=0.5)
    # floodlights and the light they throw on the grass
    floodlight(c, 90, 160, 360)
    floodlight(c, 710, 160, 360)
    floodlight(c, -210, 170, 352)
    floodlight(c, 1010, 170, 352)
    sports_beyond(c, side_rng)
    for x in (90, 710):
        c.poly([(x - 30, 150), (x + 30, 150), (400 + (x - 400) * 0.1 + 200, 520), (400 + (x - 400) * 0.1 - 200, 520)],
               c.vgrad(150, 520, [(0, CREAM, 0.12), (1, CREAM, 0)]))
    # the pitch's light gathers at the sides, so the notes up the middle read
    c.glow(400, 450, 420, 110, color=mix(CREAM, MOSS, 0.3), op=0.08)
    # a ball waiting off the centre spot, out of the notes' way up the
    # middle, and a kit bag by the touchline
    c.ellipse(509, 479, 11, 2.5, INK, opacity=0.4)
    c.circle(507, 470, 9, CREAM)
    c.path(d_poly([(504, 466), (510, 466), (512, 471), (507, 475), (502, 471)]), mix(NIGHT1, INK, 0.2))
    c.ellipse(636, 500, 40, 6, INK, opacity=0.35)
    c.path(d_rrect(600, 470, 72, 30, 13), mix(TEAL, NIGHT1, 0.35))
    c.line('M618 472 Q636 452 654 472', mix(TEAL, NIGHT0, 0.6), 4)
    c.rect(604, 482, 64, 5, mix(CREAM, TEAL, 0.5), opacity=0.6)


def sports_beyond(c, rng):
    """The field past the scene's edges: a small stand with a few people
    watching on the left, the fundraiser's tent and its cake table on the right."""
    seat = mix(NIGHT2, INK, 0.3)
    c.poly([(-280, 470), (-60, 470), (-60, 400), (-280, 340)], mix(NIGHT0, INK, 0.35))
    for k in range(4):
        y = 360 + k * 30
        c.rect(-282 + k * 0, y - (3 - k) * 4, 222, 8, mix(seat, CREAM, 0.1 + k * 0.05))
    fans = ''
    rims = ''
    for x, row in ((-250, 0), (-196, 1), (-150, 0), (-118, 2), (-86, 1)):
        base = 360 + row * 30 - (3 - row) * 4
        h = 58 * rng.uniform(0.9, 1.1)
        fans += person(x, base, h, rng, arms=rng.random() < 0.4)
        rims += d_circle(x - 2, base - h + h * 0.13 - 2, h * 0.13)
    c.path(rims, TEAL, opacity=0.4)
    c.path(fans, mix(NIGHT0, PLUM, 0.35))
    # the tent: a peaked roof, a striped valance, a table of cakes, a string of bunting
    c.poly([(850, 390), (1060, 390), (1040, 350), (955, 318), (870, 350)], mix(CREAM, NIGHT1, 0.55))
    c.path(''.join(d_rect(852 + k * 26, 390, 13, 14) for k in range(8)), mix(ROSE, NIGHT1, 0.3))
    c.rect(856, 404, 4, 76, mix(NIGHT0, INK, 0.3))
    c.rect(1050, 404, 4, 76, mix(NIGHT0, INK, 0.3))
    c.rect(876, 440, 160, 8, mix(CREAM, NIGHT1, 0.45))
    c.rect(880, 448, 152, 30, mix(TEAL, NIGHT1, 0.45))
    c.path(d_rrect(890, 424, 30, 16, 4) + d_rrect(940, 420, 26, 20, 5) + d_rrect(990, 426, 34, 14, 4),
           mix(ROSE, CREAM, 0.3))
    c.glow(955, 420, 110, 50, color=AMBER_LT, op=0.25)
    cols = [ROSE, AMBER_LT, TEAL, CREAM, MOSS]
    for k in range(8):
        x = 858 + k * 25
        c.poly([(x, 392), (x + 14, 392), (x + 7, 404)], mix(cols[k % 5], NIGHT1, 0.2))


def shop_icon(c, kind, x, y, s, col):
    """The picture on a hanging shop sign: perfume, dresses, sweets, flowers, books."""
    if kind == 'perfume':
        c.path(d_rrect(x - 9 * s, y - 4 * s, 18 * s, 16 * s, 4 * s) + d_rect(x - 3 * s, y - 10 * s, 6 * s, 6 * s)
               + d_rect(x - 5 * s, y - 14 * s, 10 * s, 4 * s), col)
    elif kind == 'dress':
        c.line('M%s %sL%s %sL%s %s M%s %sq%s %s %s %s' % (
            num(x - 10 * s), num(y - 9 * s), num(x), num(y - 14 * s), num(x + 10 * s), num(y - 9 * s),
            num(x), num(y - 14 * s), num(0), num(-4 * s), num(3 * s), num(-4 * s)), col, 1.5 * s)
        c.path(d_poly([(x - 7 * s, y - 9 * s), (x - 3 * s, y - 10 * s), (x, y - 7 * s), (x + 3 * s, y - 10 * s),
                       (x + 7 * s, y - 9 * s), (x + 4 * s, y), (x + 11 * s, y + 14 * s), (x - 11 * s, y + 14 * s),
                       (x - 4 * s, y)]), col)
    elif kind == 'candy':
        c.path(d_circle(x, y, 9 * s) + d_poly([(x - 9 * s, y), (x - 16 * s, y - 6 * s), (x - 16 * s, y + 6 * s)])
               + d_poly([(x + 9 * s, y), (x + 16 * s, y - 6 * s), (x + 16 * s, y + 6 * s)]), col)
        c.line('M%s %sq%s %s %s %s' % (num(x - 6 * s), num(y - 4 * s), num(6 * s), num(8 * s), num(12 * s), num(6 * s)),
               mix(col, INK, 0.5), 2 * s)
    elif kind == 'flower':
        petals = ''.join(d_circle(x + math.cos(a) * 6 * s, y + math.sin(a) * 6 * s, 4.5 * s)
                         for a in [k * math.pi * 2 / 5 for k in range(5)])
        c.path(petals, col)
        c.circle(x, y, 3.5 * s, mix(AMBER, INK, 0.2))
    elif kind == 'cup':
        c.path('M%s %sH%sQ%s %s %s %sH%sQ%s %s %s %sZ' % (
            num(x - 12 * s), num(y - 6 * s), num(x + 8 * s), num(x + 8 * s), num(y + 10 * s), num(x), num(y + 10 * s),
            num(x - 4 * s), num(x - 12 * s), num(y + 10 * s), num(x - 12 * s), num(y - 6 * s)), col)
        c.path(d_circle(x + 10 * s, y + 1 * s, 5 * s) + d_circle(x + 10 * s, y + 1 * s, 2.5 * s), col, fill_rule='evenodd')
        c.path(d_rrect(x - 16 * s, y + 11 * s, 28 * s, 3 * s, 1.5 * s), col)
        c.line('M%s %sq%s %s 0 %s M%s %sq%s %s 0 %s' % (
            num(x - 6 * s), num(y - 10 * s), num(3 * s), num(-4 * s), num(-8 * s),
            num(x + 1 * s), num(y - 10 * s), num(3 * s), num(-4 * s), num(-8 * s)), col, 1.5 * s)
    elif kind == 'clock':
        c.path(d_circle(x, y, 13 * s) + d_circle(x, y, 10.5 * s), col, fill_rule='evenodd')
        c.line('M%s %sV%s M%s %sL%s %s' % (num(x), num(y), num(y - 8 * s), num(x), num(y), num(x + 6 * s), num(y + 3 * s)),
               col, 2 * s)
        c.path(d_rect(x - 2 * s, y - 17 * s, 4 * s, 4 * s), col)
    else:
        c.path(d_poly([(x - 14 * s, y - 8 * s), (x, y - 4 * s), (x + 14 * s, y - 8 * s), (x + 14 * s, y + 10 * s),
                       (x, y + 14 * s), (x - 14 * s, y + 10 * s)]), col)
        c.line('M%s %sV%s' % (num(x), num(y - 4 * s), num(y + 14 * s)), mix(col, INK, 0.5), 1.5 * s)


def arcade(c):
    """The shopping arcade on Marlow Street: shop fronts under a glass roof."""
    # Wider, the arcade goes on toward us: a shop more on either side, a tea
    # room and a watchmaker's, under the same glass.
    c.side_dusk = 0.5
    rng = random.Random(9)
    near_rng = random.Random(909)
    near = 0.42
    v = Perspective(400, 320)
    far = 4.2
    half, floor, eave = 300, 280, -150
    iron = mix(NIGHT0, INK, 0.3)
    c.rect(WIDE_X0, 0, WIDE_X1 - WIDE_X0, 600, mix(NIGHT1, PLUM, 0.3))
    # glass roof, the evening sky through it
    c.rect(WIDE_X0, 0, WIDE_X1 - WIDE_X0, 330, c.vgrad(0, 330, [(0, mix(NIGHT0, NIGHT1, 0.5)), (0.6, mix(NIGHT1, PLUM, 0.45)),
                                            (1, mix(PLUM, ROSE, 0.3))]))
    zs = [0.45, 0.58, 0.75, 1.0, 1.25, 1.55, 1.95, 2.45, 3.1, far]
    ribs = ''
    for z in zs:
        x0, ys = v.p(-half, eave, z)
        x1, _ = v.p(half, eave, z)
        ribs += 'M%s %sA%s %s 0 0 1 %s %s' % (num(x0), num(ys), num((x1 - x0) / 2), num(240 / z), num(x1), num(ys))
    purlins = ''
    for ang in (25, 55, 90, 125, 155):
        t = math.radians(ang)
        pa = v.p(half * math.cos(t), eave - 240 * math.sin(t), near)
        pb = v.p(half * math.cos(t), eave - 240 * math.sin(t), far)
        purlins += 'M%s %sL%s %s' % (num(pa[0]), num(pa[1]), num(pb[0]), num(pb[1]))
    c.line(purlins, iron, 3)
    c.line(ribs, iron, 7, stroke_linecap='butt')
    c.poly([(WIDE_X0, 0), (WIDE_X1, 0), (WIDE_X1, 40), (WIDE_X0, 40)], c.vgrad(0, 60, [(0, INK, 0.5), (1, INK, 0)]))

    # the far end: an arch onto the street, lamps lit outside
    fx0, fy0 = v.p(-half, eave, far)
    fx1, fy1 = v.p(half, floor, far)
    c.rect(fx0, fy0, fx1 - fx0, fy1 - fy0, mix(ROSE, PLUM, 0.55))
    ar = 38
    c.path('M%s %sV%sA%s %s 0 0 1 %s %sV%sZ' % (num(400 - ar), num(fy1), num(fy1 - 60), num(ar), num(ar), num(400 + ar),
                                               num(fy1 - 60), num(fy1)), mix(AMBER_LT, ROSE, 0.45))
    c.glow(400, fy1 - 40, 80, color=AMBER_LT, op=0.4)
    c.path(person(390, fy1, 26, rng) + person(412, fy1 + 1, 24, rng), mix(PLUM, NIGHT0, 0.45))

    # shop fronts down both sides
    shops = [(PLUM, 'book'), (ROSE, 'perfume'), (TEAL, 'dress'), (AMBER, 'candy'), (MOSS, 'flower'),
             (MOSS, 'flower'), (ROSE, 'candy'), (TEAL, 'perfume'), (PLUM, 'dress'), (AMBER, 'book')]
    segs = [(0.75, 1.2), (1.2, 1.75), (1.75, 2.45), (2.45, 3.3), (3.3, far)]
    def shop(side, z0, z1, col, icon, rng):
        zm = z0 + 0.04
        zn = z1 - 0.04
        c.poly(v.wall(side * half, eave + 6, eave + 50, zm, zn), mix(col, NIGHT1, 0.35))
        c.poly(v.wall(side * half, eave + 56, floor - 10, zm, zn), mix(col, NIGHT0, 0.55))
        glass = v.wall(side * half, eave + 90, floor - 40, zm + 0.04, zm + (zn - zm) * 0.62)
        c.poly(glass, c.vgrad(glass[0][1], glass[3][1], [(0, mix(mix(AMBER_LT, col, 0.4), NIGHT1, 0.3)),
                                                          (1, mix(AMBER_LT, col, 0.25))]))
        c.poly(v.wall(side * half, eave + 90, floor - 10, zm + (zn - zm) * 0.7, zn - 0.03),
               mix(AMBER, NIGHT1, 0.3))
        # goods in the window as simple shelves of colour
        goods = ''
        za, zb = zm + 0.04, zm + (zn - zm) * 0.62
        for yy in (eave + 150, eave + 230):
            c.poly(v.wall(side * half, yy, yy + 8, za, zb), mix(col, INK, 0.35))
            n = 5
            for j in range(n):
                z_a = za + (zb - za) * (j + 0.2) / n
                z_b = za + (zb - za) * (j + 0.75) / n
                goods += d_poly(v.wall(side * half, yy - rng.uniform(16, 40), yy, z_a, z_b))
        c.path(goods, mix(col, NIGHT1, 0.25), opacity=0.85)
        # striped awning sticking out over the window
        n = 5
        for j in range(n):
            za = z0 + (z1 - z0) * j / n
            zb = z0 + (z1 - z0) * (j + 1) / n
            tone = mix(col, CREAM, 0.35) if j % 2 else mix(col, NIGHT1, 0.2)
            c.poly([v.p(side * half, eave + 58, za), v.p(side * half, eave + 58, zb),
                    v.p(side * (half - 50), eave + 96, zb), v.p(side * (half - 50), eave + 96, za)], tone)
        # hanging sign on a bracket, facing down the arcade
        zs_ = z0 + 0.06
        bx, by = v.p(side * half, eave + 30, zs_)
        ex, ey = v.p(side * (half - 60), eave + 30, zs_)
        c.line('M%s %sL%s %s' % (num(bx), num(by), num(ex), num(ey)), iron, 3 / zs_)
        sc = 1.0 / zs_
        sx, sy = v.p(side * (half - 40), eave + 70, zs_)
        c.path(d_rrect(sx - 26 * sc, sy - 26 * sc, 52 * sc, 52 * sc, 8 * sc), mix(CREAM, col, 0.15))
        c.path(d_rrect(sx - 22 * sc, sy - 22 * sc, 44 * sc, 44 * sc, 6 * sc), mix(col, NIGHT1, 0.3))
        shop_icon(c, icon, sx, sy, sc * 1.15, mix(CREAM, AMBER_LT, 0.3))
        c.line('M%s %sV%s M%s %sV%s' % (num(sx - 18 * sc), num(ey), num(sy - 26 * sc), num(sx + 18 * sc), num(ey),
                                       num(sy - 26 * sc)), iron, 1.5)

    k = 0
    for side in (-1, 1):
        c.poly(v.wall(side * half, eave, floor, near, far), mix(CREAM, PLUM, 0.6))
        for z0, z1 in segs:
            col, icon = shops[k]
            k += 1
            shop(side, z0, z1, col, icon, rng)
        near_col, near_icon = ((ROSE, 'cup'), (TEAL, 'clock'))[side > 0]
        shop(side, near, 0.75, near_col, near_icon, near_rng)
        gx, gy = v.p(side * (half - 20), 40, 1.8)
        c.glow(gx, gy, 200, 160, color=AMBER, op=0.25)

    # tiled floor, checked in two dark tones of polished stone: the notes that
    # float up the middle of the picture read over it
    c.poly(v.ground(-half, half, floor, 0.6, far), mix(PLUM, NIGHT1, 0.3))
    tiles = ''
    z = 0.6
    row = 0
    while z < far:
        dz = 0.11 * z
        for col_ in range(8):
            if (col_ + row) % 2:
                x0 = -half + col_ * 75
                tiles += d_poly(v.ground(x0, x0 + 75, floor, z, z + dz))
        z += dz
        row += 1
    c.path(tiles, mix(PLUM, NIGHT0, 0.55))
    c.poly(v.ground(-half, half, floor, 0.6, far), c.vgrad(330, 600, [(0, NIGHT0, 0), (1, NIGHT0, 0.4)]))
    # globe lamps down the middle
    for z in (1.3, 1.9, 2.7):
        lx, ly = v.p(0, eave - 20, z)
        tx, ty = v.p(0, eave - 200, z)
        c.line('M%s %sV%s' % (num(lx), num(ty), num(ly)), iron, 1.5)
        c.glow(lx, ly, 90 / z, color=AMBER, op=0.45)
        c.circle(lx, ly + 8 / z, 10 / z, AMBER_LT)
    # round planters with small trees either side of the aisle
    for x, z in ((-160, 1.9), (160, 1.9)):
        px, py = v.p(x, floor, z)
        s = 2.0 / z
        c.ellipse(px, py + 2 * s, 58 * s, 9 * s, INK, opacity=0.35)
        c.path(d_rrect(px - 46 * s, py - 30 * s, 92 * s, 32 * s, 8 * s), mix(CREAM, PLUM, 0.45))
        c.rect(px - 46 * s, py - 30 * s, 92 * s, 6 * s, mix(CREAM, PLUM, 0.3))
        c.rect(px - 3 * s, py - 90 * s, 6 * s, 62 * s, mix(WOOD, NIGHT0, 0.4))
        c.path(d_ellipse(px, py - 104 * s, 38 * s, 30 * s) + d_ellipse(px - 24 * s, py - 88 * s, 22 * s, 18 * s)
               + d_ellipse(px + 24 * s, py - 86 * s, 22 * s, 18 * s), mix(MOSS, NIGHT1, 0.3))
        c.path(d_ellipse(px - 8 * s, py - 116 * s, 18 * s, 12 * s), mix(MOSS, CREAM, 0.15), opacity=0.6)


def d_leafy(x, y, s, rng, n=7):
    """A bushy pot plant: leaves fanned upwards from (x, y)."""
    d = ''
    for k in range(n):
        a = math.radians(-160 + 140 * k / (n - 1) + rng.uniform(-8, 8))
        l = s * rng.uniform(0.8, 1.1)
        cx, cy = x + math.cos(a) * l * 0.55, y + math.sin(a) * l * 0.55
        d += ('M%s %sQ%s %s %s %sQ%s %s %s %sZ' %
              (num(x), num(y), num(cx - math.sin(a) * l * 0.22), num(cy + math.cos(a) * l * 0.22),
               num(x + math.cos(a) * l), num(y + math.sin(a) * l), num(cx + math.sin(a) * l * 0.22),
               num(cy - math.cos(a) * l * 0.22), num(x), num(y)))
    return d


def rooftop(c):
    """The rooftop of Chandra's block at night: string lights, plants, the city beyond."""
    # Wider, the roof goes on: the hut over the stairs on the left, a deck
    # chair on the right, more of the city and its lights beyond.
    c.side_dusk = 0.45
    rng = random.Random(10)
    side_rng = random.Random(1010)
    sky = c.vgrad(0, 420, [(0, NIGHT0), (0.55, NIGHT1), (1, mix(NIGHT2, PLUM, 0.45))])
    c.rect(0, 0, 800, 420, sky)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 420, sky)
        stars(c, side_rng, 40, (x0 + 10 if x0 < 0 else 820, 14, -20 if x0 < 0 else x0 + 290, 300), op=0.7)
    stars(c, rng, 110, (10, 14, 790, 300), op=0.7)
    # left of the choices, above the notes, clear of every head
    crescent(c, 302, 156, 18)
    # the city: far towers, nearer roofs, the harbour's glow
    c.glow(200, 420, 360, 90, color=mix(AMBER, ROSE, 0.4), op=0.25)
    skyline(c, rng, -10, 810, 420, 60, 150, mix(NIGHT2, PLUM, 0.25), lit=AMBER, lit_p=0.16, wmin=30, wmax=60,
            win=(3, 4), gables=0.15, chimneys=0.2, lit_op=0.55)
    for x0, x1 in ((WIDE_X0, -10), (810, WIDE_X1)):
        skyline(c, side_rng, x0, x1, 420, 60, 150, mix(NIGHT2, PLUM, 0.25), lit=AMBER, lit_p=0.16, wmin=30, wmax=60,
                win=(3, 4), gables=0.15, chimneys=0.2, lit_op=0.55)
    c.path(d_rect(138, 240, 6, 40) + d_poly([(130, 286), (152, 286), (141, 232)]), mix(NIGHT2, PLUM, 0.25))
    c.circle(141, 232, 2.5, ROSE)
    c.glow(141, 232, 10, color=ROSE, op=0.6)
    skyline(c, rng, -10, 810, 430, 20, 70, mix(NIGHT1, NIGHT0, 0.3), lit=AMBER_LT, lit_p=0.2, wmin=40, wmax=90,
            win=(5, 6), gables=0.5, lit_op=0.75)
    for x0, x1 in ((WIDE_X0, -10), (810, WIDE_X1)):
        skyline(c, side_rng, x0, x1, 430, 20, 70, mix(NIGHT1, NIGHT0, 0.3), lit=AMBER_LT, lit_p=0.2, wmin=40,
                wmax=90, win=(5, 6), gables=0.5, lit_op=0.75)
    # a water tank on its stand, on the next roof
    tank = mix(NIGHT1, NIGHT0, 0.4)
    c.path(d_rect(30, 300, 110, 100) + d_rect(40, 400, 8, 30) + d_rect(122, 400, 8, 30), tank)
    c.path('M24 300 L85 272 L146 300 Z', tank)
    c.line('M36 330H134 M36 364H134', mix(NIGHT2, NIGHT0, 0.3), 3)
    # parapet and the roof deck
    brick = mix(ROSE, PLUM, 0.5)
    c.rect(0, 410, 800, 56, mix(brick, NIGHT0, 0.55))
    c.rect(0, 404, 800, 10, mix(CREAM, NIGHT1, 0.6))
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 410, 300, 56, mix(brick, NIGHT0, 0.55))
        c.rect(x0, 404, 300, 10, mix(CREAM, NIGHT1, 0.6))
    c.path(''.join(d_rect(x + (20 if (y // 14) % 2 else 0), y, 38, 12) for y in range(416, 462, 14)
                   for x in range(-20, 800, 40)), mix(brick, NIGHT0, 0.68))
    for xs in (range(-340, -20, 40), range(820, 1100, 40)):
        c.path(''.join(d_rect(x + (20 if (y // 14) % 2 else 0), y, 38, 12) for y in range(416, 462, 14) for x in xs),
               mix(brick, NIGHT0, 0.68))
    deck = c.vgrad(466, 600, [(0, mix(NIGHT2, PLUM, 0.3)), (1, mix(NIGHT0, PLUM, 0.25))])
    c.rect(0, 466, 800, 134, deck)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 466, 300, 134, deck)
    c.line(''.join('M%s 466L%s 600' % (num(x), num(400 + (x - 400) * 1.8)) for x in range(-240, 1100, 80)) +
           'M0 500H800 M0 544H800', mix(NIGHT1, NIGHT0, 0.3), 2, opacity=0.6)
    for x0 in (WIDE_X0, 800):
        c.path(''.join(d_rect(x0, y - 1, 300, 2) for y in (500, 544)), mix(NIGHT1, NIGHT0, 0.3), opacity=0.6)

    # string lights from pole to pole
    pole = mix(NIGHT0, INK, 0.3)
    poles = [(30, 150), (400, 138), (770, 150)]
    for x, top in poles:
        c.rect(x - 3, top, 6, 470 - top, pole)
    bulbs(c, 30, 152, 400, 140, 34, 10, [AMBER_LT])
    bulbs(c, 400, 140, 770, 152, 34, 10, [AMBER_LT])
    bulbs(c, 30, 200, 770, 200, 60, 22, [AMBER_LT], r=3.5, glow=20, op=0.45)
    for x0, x1 in ((-270, -50), (850, 1080)):
        c.rect(x0 - 3, 158, 6, 312, pole)
        c.rect(x1 - 3, 146, 6, 324, pole)
        bulbs(c, x0, 160, x1, 148, 30, 6, [AMBER_LT])
    rooftop_beyond(c)

    # plants in pots and a planter box
    plant = mix(MOSS, NIGHT1, 0.3)
    plant_lt = mix(MOSS, CREAM, 0.15)
    c.path(d_rect(170, 440, 160, 44), mix(WOOD, NIGHT0, 0.35))
    c.rect(170, 440, 160, 6, mix(WOOD, NIGHT0, 0.15))
    c.path(d_leafy(200, 442, 44, rng) + d_leafy(250, 442, 56, rng, 9) + d_leafy(300, 442, 40, rng), plant)
    c.path(''.join(d_circle(210 + k * 22, 414 + (k % 2) * 10, 4) for k in range(5)), ROSE, opacity=0.9)
    for x, h, s, col in ((560, 40, 60, mix(ROSE, PLUM, 0.45)), (640, 34, 44, mix(TEAL, NIGHT1, 0.4)),
                         (712, 46, 70, mix(AMBER, PLUM, 0.5))):
        c.path(d_leafy(x, 500 - h, s, rng, 8), plant)
        c.path(d_leafy(x, 500 - h, s * 0.55, rng, 5), plant_lt, opacity=0.6)
        c.poly([(x - 22, 500 - h), (x + 22, 500 - h), (x + 16, 500), (x - 16, 500)], col)
        c.rect(x - 24, 500 - h - 4, 48, 6, mix(col, CREAM, 0.2))
    # Chandra's easel with a half-finished painting of the moon over the roofs
    ex = 430
    c.line('M%s 500 L%s 330 L%s 500 M%s 336 L%s 512' % (num(ex - 34), num(ex), num(ex + 34), num(ex), num(ex + 6)),
           mix(WOOD, NIGHT0, 0.2), 5)
    c.rect(ex - 40, 430, 80, 6, mix(WOOD, NIGHT0, 0.2))
    c.rect(ex - 38, 350, 76, 80, CREAM)
    c.rect(ex - 34, 354, 68, 72, mix(NIGHT2, TEAL, 0.25))
    c.circle(ex + 14, 374, 9, AMBER_LT)
    c.poly([(ex - 34, 426), (ex - 34, 400), (ex - 16, 392), (ex, 404), (ex + 18, 396), (ex + 34, 408), (ex + 34, 426)],
           mix(NIGHT0, PLUM, 0.3))
    c.path(d_rect(ex - 24, 408, 4, 5) + d_rect(ex + 20, 412, 4, 5), AMBER)
    c.line('M%s 400 q10 -8 22 -2' % num(ex - 30), ROSE, 3, opacity=0.8)
    # two floor cushions and a crate table with a lantern
    for x, col in ((270, mix(TEAL, NIGHT1, 0.3)), (590, mix(ROSE, NIGHT1, 0.35))):
        c.ellipse(x, 586, 64, 10, INK, opacity=0.35)
        c.path('M%s 584 Q%s 590 %s 570 Q%s 530 %s 528 Q%s 540 %s 540 Q%s 530 %s 528 Q%s 530 %s 570 Q%s 590 %s 584 Z' % (
            num(x - 60), num(x - 66), num(x - 62), num(x - 56), num(x - 30), num(x - 10), num(x), num(x + 10),
            num(x + 30), num(x + 56), num(x + 62), num(x + 66), num(x + 60)), col)
        c.path(d_ellipse(x - 24, 546, 18, 7), mix(col, CREAM, 0.3), opacity=0.6)
        c.line('M%s 560 Q%s 572 %s 560' % (num(x - 40), num(x), num(x + 40)), mix(col, INK, 0.3), 2, opacity=0.6)
    c.rect(400, 540, 60, 44, mix(WOOD, NIGHT0, 0.3))
    c.line('M400 562H460 M408 540V584 M452 540V584', mix(WOOD, INK, 0.4), 2)
    c.glow(430, 520, 110, 60, color=AMBER, op=0.45)
    c.path(d_rect(420, 510, 20, 28) + d_poly([(416, 512), (444, 512), (430, 498)]), mix(NIGHT0, INK, 0.2))
    c.rect(423, 515, 14, 20, AMBER_LT)
    c.path(d_rect(446, 526, 10, 14) + d_rect(470, 528, 10, 12), CREAM, opacity=0.85)


def rooftop_beyond(c):
    """The roof past the scene's edges: the hut over the stairs, its door
    ajar on the light, on the left; a deck chair and a watering can on the right."""
    hut = mix(NIGHT1, NIGHT0, 0.35)
    c.rect(-250, 330, 170, 140, hut)
    c.poly([(-262, 332), (-68, 332), (-76, 318), (-254, 318)], mix(NIGHT0, INK, 0.3))
    c.rect(-200, 370, 56, 100, mix(AMBER_LT, NIGHT1, 0.35))
    c.poly([(-200, 370), (-176, 376), (-176, 470), (-200, 470)], mix(WOOD, NIGHT0, 0.35))
    c.poly([(-200, 470), (-144, 470), (-120, 520), (-214, 520)], AMBER_LT, opacity=0.12)
    c.circle(-172, 352, 5, AMBER_LT)
    c.glow(-172, 354, 60, 40, color=AMBER_LT, op=0.45)
    # the deck chair, striped, and the watering can
    frame = mix(WOOD, NIGHT0, 0.3)
    c.line('M900 560 L940 470 M960 560 L930 500 M906 530 H968', frame, 5)
    c.poly([(918, 470), (954, 474), (990, 548), (946, 552)], mix(TEAL, NIGHT1, 0.35))
    c.path(''.join(d_poly([(926 + k * 14, 471 + k * 1.2), (933 + k * 14, 472 + k * 1.2), (973 + k * 8, 550 - k * 0.4),
                           (966 + k * 8, 550 - k * 0.4)]) for k in range(3)), mix(CREAM, TEAL, 0.4), opacity=0.6)
    c.path(d_rrect(1020, 540, 36, 32, 6) + d_poly([(1054, 548), (1082, 530), (1084, 536), (1056, 556)]),
           mix(MOSS, NIGHT1, 0.4))
    c.line('M1026 540 Q1038 522 1050 540', mix(MOSS, NIGHT0, 0.5), 3)


OUTSIDE = {
    'bg_5': harbour,
    'bg_6': window_view,
    'bg_7': station,
    'bg_8': sports,
    'bg_9': arcade,
    'bg_10': rooftop,
}
