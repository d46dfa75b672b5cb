"""Backdrops under cards and screens: the end card, the chapter title card, the
menus and the splash. Their middles stay calm for what is drawn over them."""
import math
import random

from backdrop_kit import (WOOD, AMBER, AMBER_LT, CREAM, INK, MOSS, NIGHT0, NIGHT1, NIGHT2, NIGHT3, PLUM, ROSE, TEAL,
                          crescent, d_circle, d_crescent, d_ellipse, d_poly, d_rect, d_rrect, mix, num, skyline,
                          stars, WIDE_X0, WIDE_X1)


def rotated(points, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def fibres(c, rng, n, color, op, x0=0, x1=800):
    """Short hair-fine strokes: the grain of heavy paper."""
    d = ''
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(0, 600)
        a = rng.uniform(0, math.pi)
        l = rng.uniform(4, 12)
        d += 'M%s %sl%s %s' % (num(x), num(y), num(math.cos(a) * l), num(math.sin(a) * l))
    c.line(d, color, 1, opacity=op)


def d_wobbly(x, y, r, rng, n=18, amp=0.08):
    """A disc with an uneven rim, like poured wax."""
    out = []
    for k in range(n):
        a = math.pi * 2 * k / n
        rr = r * (1 + rng.uniform(-amp, amp))
        out.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    d = 'M%s %s' % (num((out[0][0] + out[-1][0]) / 2), num((out[0][1] + out[-1][1]) / 2))
    for k in range(n):
        p, q = out[k], out[(k + 1) % n]
        d += 'Q%s %s %s %s' % (num(p[0]), num(p[1]), num((p[0] + q[0]) / 2), num((p[1] + q[1]) / 2))
    return d + 'Z'


def fountain_pen(c, x0, y0, x1, y1, body=INK, trim=AMBER):
    """A fountain pen lying from its nib at (x0, y0) to its end at (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    l = math.hypot(dx, dy)
    ux, uy = dx / l, dy / l
    nx, ny = -uy, ux

    def at(t, w):
        return (x0 + ux * t + nx * w, y0 + uy * t + ny * w)
    c.poly([at(0, 0), at(22, -4), at(22, 4)], mix(AMBER_LT, AMBER, 0.5))
    c.poly([at(22, -5), at(l - 6, -6), at(l, -3), at(l, 3), at(l - 6, 6), at(22, 5)], body)
    c.poly([at(60, -6), at(64, -6), at(64, 6), at(60, 6)], trim)
    c.poly([at(72, -7), at(150, -7), at(150, -4), at(72, -4)], trim, opacity=0.9)
    c.poly([at(30, -3), at(l - 10, -4), at(l - 10, -2), at(30, -1.5)], CREAM, opacity=0.18)


def end_card(c):
    """The close of a chapter: a sealed letter on dark paper under the lamp."""
    # Wider, more of the dark paper: a bundle of the year's earlier letters
    # on the left, a candle stub on the right.
    c.side_dusk = 0.4
    rng = random.Random(14)
    side_rng = random.Random(1414)
    paper = c.radial(330, 230, 620, [(0, mix(PLUM, NIGHT1, 0.55)), (0.55, mix(NIGHT1, NIGHT0, 0.5)),
                                     (1, mix(NIGHT0, INK, 0.6))])
    c.rect(0, 0, 800, 600, paper)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, paper)
    fibres(c, rng, 260, mix(PLUM, CREAM, 0.2), 0.08)
    fibres(c, side_rng, 90, mix(PLUM, CREAM, 0.2), 0.08, WIDE_X0 + 12, -12)
    fibres(c, side_rng, 90, mix(PLUM, CREAM, 0.2), 0.08, 812, WIDE_X1 - 12)
    # the bundle of letters, tied with a ribbon
    for k, (dx, dy, tilt) in enumerate(((0, 0, 8), (6, -8, 3), (-4, -16, -4))):
        env = rotated([(-250 + dx, 300 + dy), (-90 + dx, 300 + dy), (-90 + dx, 400 + dy), (-250 + dx, 400 + dy)],
                      -170, 350, tilt)
        c.poly([(x + 8, y + 10) for x, y in env], INK, opacity=0.4)
        c.poly(env, mix(CREAM, NIGHT1, 0.5 - k * 0.07))
    c.poly(rotated([(-176, 282), (-164, 282), (-164, 402), (-176, 402)], -170, 350, -4), mix(ROSE, NIGHT1, 0.25))
    c.poly(rotated([(-256, 344), (-84, 344), (-84, 356), (-256, 356)], -170, 350, -4), mix(ROSE, NIGHT1, 0.25))
    c.path(d_ellipse(-160, 338, 12, 7) + d_ellipse(-182, 338, 12, 7), mix(ROSE, NIGHT1, 0.15))
    # the candle stub in its holder, just blown out
    c.ellipse(960, 420, 52, 14, INK, opacity=0.4)
    c.ellipse(950, 410, 50, 14, mix(AMBER, NIGHT1, 0.45))
    c.path(d_ellipse(950, 408, 36, 10), mix(AMBER, NIGHT1, 0.3))
    c.rect(934, 360, 32, 48, mix(CREAM, NIGHT1, 0.45))
    c.ellipse(950, 360, 16, 4.5, mix(CREAM, NIGHT1, 0.3))
    c.line('M950 358 v-8', INK, 2)
    c.line('M950 348 q-6 -14 2 -26 q8 -12 0 -26', CREAM, 1.6, opacity=0.18)
    c.path('M990 404 q24 -6 26 8 q-12 8 -26 2 Z', mix(AMBER, NIGHT1, 0.45))
    c.glow(220, 150, 520, 420, color=AMBER, op=0.3)

    # the envelope, back up, a little askew, with its one hard shadow
    cx, cy, w, h, tilt = 400, 316, 380, 240, -5
    box = [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]
    c.poly(rotated([(x + 12, y + 14) for x, y in box], cx + 12, cy + 14, tilt), INK, opacity=0.55)
    env = rotated(box, cx, cy, tilt)
    c.poly(env, c.linear(env[0][0], env[0][1], env[2][0], env[2][1],
                         [(0, mix(CREAM, AMBER_LT, 0.35)), (1, mix(CREAM, PLUM, 0.3))]))
    tip = rotated([(cx, cy + 18)], cx, cy, tilt)[0]
    # the folds: side flaps and bottom in one shadow tone, the top flap lit
    fold = mix(CREAM, PLUM, 0.38)
    c.poly([env[3], rotated([(cx, cy + 8)], cx, cy, tilt)[0], env[2]], fold, opacity=0.5)
    c.poly([env[0], tip, env[1]], mix(CREAM, AMBER_LT, 0.2))
    c.line('M%s %sL%s %sL%s %s' % (num(env[0][0]), num(env[0][1]), num(tip[0]), num(tip[1]), num(env[1][0]),
                                   num(env[1][1])), fold, 2)
    c.line('M%s %sL%s %s M%s %sL%s %s' % (num(env[3][0]), num(env[3][1]), num(tip[0] - 30), num(tip[1] + 20),
                                          num(env[2][0]), num(env[2][1]), num(tip[0] + 30), num(tip[1] + 16)), fold, 1.5,
           opacity=0.6)

    # a sprig of lavender tucked under the seal
    stem = mix(MOSS, NIGHT1, 0.2)
    c.line('M%s %sQ%s %s %s %s M%s %sQ%s %s %s %s' % (
        num(tip[0] - 10), num(tip[1] + 6), num(tip[0] + 60), num(tip[1] + 40), num(tip[0] + 150), num(tip[1] + 40),
        num(tip[0] - 6), num(tip[1] + 2), num(tip[0] + 70), num(tip[1] + 16), num(tip[0] + 150), num(tip[1] + 2)),
        stem, 2.5)
    buds = ''
    for k in range(9):
        t = k / 8
        bx = tip[0] + 96 + t * 56
        buds += d_ellipse(bx, tip[1] + 40 - t * 2 + (k % 2) * 3, 5, 3.4)
        buds += d_ellipse(bx - 2, tip[1] + 10 - t * 10 + (k % 2) * 3, 5, 3.4)
    c.path(buds, mix(PLUM, ROSE, 0.3))
    c.path(''.join(d_circle(tip[0] + 100 + k * 12, tip[1] + 37, 1.6) for k in range(5)), mix(PLUM, CREAM, 0.4))

    # the wax seal with a moon and a star pressed in it
    sx, sy = tip
    wax = mix(ROSE, '#8a2a3a', 0.55)
    c.path(d_wobbly(sx + 3, sy + 4, 40, rng), mix(wax, INK, 0.45))
    c.path(d_wobbly(sx, sy, 40, rng), wax)
    c.path(d_circle(sx, sy, 29) + d_circle(sx, sy, 25), mix(wax, INK, 0.3), fill_rule='evenodd')
    c.path(d_circle(sx - 1, sy - 1, 29) + d_circle(sx - 1, sy - 1, 27), mix(wax, ROSE, 0.55), fill_rule='evenodd',
           opacity=0.7)
    c.path(d_crescent(sx - 4, sy, 14, 6, -4, 12), mix(wax, INK, 0.3))
    c.path(d_crescent(sx - 5, sy - 1, 14, 6, -4, 12), mix(wax, ROSE, 0.5), opacity=0.8)
    star = [(sx + 12 + math.cos(math.pi / 2 + k * math.pi / 5) * (6 if k % 2 == 0 else 2.5),
             sy - 8 - math.sin(math.pi / 2 + k * math.pi / 5) * (6 if k % 2 == 0 else 2.5)) for k in range(10)]
    c.poly(star, mix(wax, ROSE, 0.5))
    c.path(d_ellipse(sx - 16, sy - 20, 10, 5), CREAM, opacity=0.25, transform='rotate(-30 %s %s)' % (num(sx - 16), num(sy - 20)))

    # the pen that wrote it, laid down
    c.poly([(514, 540), (742, 468), (746, 476), (518, 548)], INK, opacity=0.4)
    fountain_pen(c, 500, 528, 736, 452)
    # a few petals fallen from the sprig
    c.path(d_ellipse(190, 470, 5, 3.4) + d_ellipse(204, 480, 5, 3.4) + d_ellipse(640, 170, 5, 3.4),
           mix(PLUM, ROSE, 0.3), opacity=0.85)
    # corners fall into the dark
    dark = c.radial(400, 300, 520, [(0, INK, 0), (0.7, INK, 0), (1, INK, 0.55)])
    c.rect(0, 0, 800, 600, dark)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, dark)


def chapter_card(c):
    """Under a chapter's title: the desk from above, a blank sheet, the lamp off to one side."""
    # Wider, more of the desk: a cup of tea on the left, an open notebook
    # and a pencil on the right, the grain running on.
    c.side_dusk = 0.4
    rng = random.Random(20)
    side_rng = random.Random(2020)
    c.rect(0, 0, 800, 600, mix(WOOD, NIGHT0, 0.62))
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, mix(WOOD, NIGHT0, 0.62))
    # wood grain: long wavering seams
    grain = ''
    side_grain = ['', '']
    for k in range(26):
        y = k * 24 + rng.uniform(-6, 6)
        a, b, e = y + rng.uniform(-14, 14), y + rng.uniform(-14, 14), y + rng.uniform(-8, 8)
        grain += 'M-10 %sC200 %s 500 %s 810 %s' % (num(y), num(a), num(b), num(e))
        # the same seam on past both ends, leaving them as level as it meets them
        side_grain[0] += 'M-310 %sC-200 %s -100 %s -10 %s' % (num(y + side_rng.uniform(-8, 8)), num(y + side_rng.uniform(-10, 10)),
                                                          num(y - (a - y) * 0.3), num(y))
        side_grain[1] += 'M810 %sC900 %s 1000 %s 1110 %s' % (num(e), num(e + (e - b) * 0.3), num(e + side_rng.uniform(-10, 10)),
                                                         num(e + side_rng.uniform(-8, 8)))
    c.line(grain, mix(WOOD, INK, 0.7), 1.6, opacity=0.45)
    for d in side_grain:
        c.line(d, mix(WOOD, INK, 0.7), 1.6, opacity=0.45)
    c.line(''.join('M%s %sq30 -8 60 0' % (num(rng.uniform(0, 760)), num(rng.uniform(0, 600))) for _ in range(14)),
           mix(WOOD, NIGHT0, 0.45), 1.2, opacity=0.35)
    c.rect(0, 196, 800, 3, mix(WOOD, INK, 0.75), opacity=0.6)
    c.rect(0, 404, 800, 3, mix(WOOD, INK, 0.75), opacity=0.6)
    for x0 in (WIDE_X0, 800):
        c.path(''.join(d_rect(x0, y, 300, 3) for y in (196, 404)), mix(WOOD, INK, 0.75), opacity=0.6)
    for x0 in (WIDE_X0, 810):
        c.line(''.join('M%s %sq30 -8 60 0' % (num(side_rng.uniform(x0, x0 + 230)), num(side_rng.uniform(0, 600)))
                       for _ in range(5)), mix(WOOD, NIGHT0, 0.45), 1.2, opacity=0.35)
    desk_beyond(c)
    # the lamp's base at the corner and its light
    c.glow(40, 30, 440, 400, color=AMBER, op=0.32)
    # the lamp seen from above: its shade, the bulb glowing through the top
    c.circle(44, 32, 82, INK, opacity=0.4)
    c.circle(30, 20, 82, mix(AMBER, PLUM, 0.45))
    c.circle(30, 20, 82, c.radial(30, 20, 82, [(0, AMBER, 0), (0.7, AMBER, 0), (1, PLUM, 0.5)]))
    c.circle(30, 20, 34, mix(AMBER, PLUM, 0.2))
    c.circle(30, 20, 20, AMBER_LT)
    c.glow(30, 20, 40, color=CREAM, op=0.6)

    # the blank sheet, a second under it
    sheet = [(250, 352), (560, 336), (582, 660), (272, 676)]
    c.poly([(x + 10, y + 12) for x, y in sheet], INK, opacity=0.45)
    c.poly(rotated(sheet, 410, 500, -4), mix(CREAM, NIGHT1, 0.5))
    c.poly(sheet, c.linear(250, 340, 560, 640, [(0, mix(CREAM, AMBER_LT, 0.15)), (1, mix(CREAM, NIGHT1, 0.45))]))
    # a pen beside it, the ink bottle, envelopes at the corner
    fountain_pen(c, 600, 560, 650, 360)
    c.poly([(606, 566), (660, 366), (664, 368), (612, 568)], INK, opacity=0.4)
    c.circle(700, 520, 34, INK, opacity=0.4)
    c.circle(694, 512, 34, mix(TEAL, NIGHT0, 0.45))
    c.circle(694, 512, 18, INK)
    c.path(d_circle(694, 512, 18) + d_circle(694, 512, 14), mix(AMBER, NIGHT1, 0.2), fill_rule='evenodd')
    c.path(d_ellipse(682, 498, 8, 4), CREAM, opacity=0.25, transform='rotate(-30 682 498)')
    for k, tilt in enumerate((12, 6)):
        env = rotated([(40, 430), (210, 430), (210, 540), (40, 540)], 125, 485, tilt)
        c.poly([(x + 8, y + 10) for x, y in env], INK, opacity=0.4)
        c.poly(env, mix(CREAM, NIGHT1, 0.42 - k * 0.08))
        mid = rotated([(125, 492)], 125, 485, tilt)[0]
        c.line('M%s %sL%s %sL%s %s' % (num(env[0][0]), num(env[0][1]), num(mid[0]), num(mid[1]), num(env[1][0]),
                                       num(env[1][1])), mix(CREAM, NIGHT1, 0.6), 1.5)
    stamp = rotated([(170, 440), (200, 440), (200, 474), (170, 474)], 125, 485, 6)
    c.poly(stamp, mix(ROSE, NIGHT1, 0.3))
    # a pressed leaf
    c.path('M716 250 Q750 200 780 230 Q760 270 716 250 Z', mix(MOSS, NIGHT1, 0.45))
    c.line('M716 250 Q750 236 776 230', mix(MOSS, NIGHT0, 0.6), 1.2)
    # keep the middle, where the title sits, in a soft dusk
    c.glow(500, 220, 330, 130, color=mix(NIGHT0, INK, 0.3), op=0.45, soft=False)
    dark = c.radial(400, 300, 520, [(0, INK, 0), (0.75, INK, 0), (1, INK, 0.5)])
    c.rect(0, 0, 800, 600, dark)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, dark)


def desk_beyond(c):
    """The desk from above past the scene's edges: a cup of tea on its saucer
    on the left, an open notebook and a pencil on the right."""
    c.circle(-150, 430, 58, INK, opacity=0.35)
    c.circle(-156, 422, 56, mix(CREAM, NIGHT1, 0.5))
    c.circle(-156, 422, 40, mix(CREAM, NIGHT1, 0.35))
    c.circle(-156, 422, 31, mix(WOOD, AMBER, 0.35))
    c.path(d_ellipse(-166, 412, 12, 6), mix(AMBER_LT, WOOD, 0.5), opacity=0.5)
    c.path(d_rrect(-118, 414, 30, 16, 8) + d_rrect(-112, 418, 18, 8, 4), mix(CREAM, NIGHT1, 0.35), fill_rule='evenodd')
    c.path(d_rrect(-230, 484, 40, 10, 4), mix(CREAM, NIGHT1, 0.45), transform='rotate(-20 -210 489)')
    # the notebook open at a page of notes, the pencil across it
    page = mix(CREAM, NIGHT1, 0.48)
    for k, x in enumerate((880, 966)):
        pts_ = rotated([(x, 170), (x + 86, 170), (x + 86, 300), (x, 300)], 966, 235, 7)
        c.poly(pts_, page if k else mix(CREAM, NIGHT1, 0.55))
    c.poly([(x + 8, y + 10) for x, y in rotated([(880, 300), (1052, 300), (1052, 304), (880, 304)], 966, 235, 7)],
           INK, opacity=0.3)
    lines = ''.join('M%s %sh%s' % (num(978), num(188 + k * 12), num(56 - (k % 3) * 12)) for k in range(8))
    c.line(lines, mix(NIGHT2, INK, 0.3), 1.2, opacity=0.6, transform='rotate(7 966 235)')
    c.line('M966 172 V298', mix(CREAM, NIGHT1, 0.7), 1.5, transform='rotate(7 966 235)')
    c.poly([(900, 380), (1040, 344), (1043, 352), (903, 388)], mix(AMBER, NIGHT1, 0.25))
    c.poly([(900, 380), (903, 388), (886, 388)], mix(CREAM, WOOD, 0.4))
    c.rect(1038, 344, 12, 9, mix(ROSE, NIGHT1, 0.3), transform='rotate(-14 1044 348)')


def kettle_lane(c):
    """Under the menus: Kettle Lane at midnight, the shop lamp lit, the window above it too."""
    # Wider, the lane goes on: a cottage with its window lit on the left,
    # the neighbour's house and the post box on the right.
    c.side_dusk = 0.4
    rng = random.Random(30)
    side_rng = random.Random(3030)
    sky = c.vgrad(0, 470, [(0, mix(NIGHT0, INK, 0.3)), (0.5, NIGHT1), (1, mix(NIGHT2, PLUM, 0.35))])
    c.rect(0, 0, 800, 600, sky)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, sky)
        stars(c, side_rng, 40, (x0 + 10 if x0 < 0 else 820, 10, -20 if x0 < 0 else x0 + 290, 340), op=0.65)
    stars(c, rng, 120, (10, 10, 790, 340), op=0.65)
    # between the dark house and the buttons, under the title
    crescent(c, 236, 214, 22)
    # the city falling away to the harbour, the lighthouse far off
    hill = mix(NIGHT1, PLUM, 0.25)
    c.path('M160 400 Q250 320 330 330 Q390 338 430 400 Z', hill)
    c.path(d_rect(268, 306, 40, 30) + d_rect(308, 318, 34, 20) + d_poly([(294, 306), (300, 282), (306, 306)]), hill)
    c.path(d_rect(274, 316, 4, 5) + d_rect(284, 316, 4, 5) + d_rect(316, 324, 4, 5), AMBER, opacity=0.6)
    c.rect(240, 386, 400, 30, mix(NIGHT2, NIGHT3, 0.3))
    c.rect(470, 372, 6, 16, mix(NIGHT1, NIGHT2, 0.4))
    c.rect(468, 366, 10, 6, AMBER_LT)
    c.glow(473, 369, 20, color=AMBER_LT, op=0.6)
    skyline(c, rng, 0, 800, 470, 40, 100, mix(NIGHT1, NIGHT2, 0.3), lit=AMBER, lit_p=0.1, wmin=40, wmax=80,
            win=(4, 5), gables=0.5, lit_op=0.55)
    skyline(c, rng, 0, 800, 500, 20, 50, mix(NIGHT1, NIGHT0, 0.4), lit=AMBER_LT, lit_p=0.08, wmin=50, wmax=90,
            win=(5, 6), gables=0.6, lit_op=0.6)
    for x0, x1 in ((WIDE_X0, 0), (800, WIDE_X1)):
        skyline(c, side_rng, x0, x1, 470, 40, 100, mix(NIGHT1, NIGHT2, 0.3), lit=AMBER, lit_p=0.1, wmin=40, wmax=80,
                win=(4, 5), gables=0.5, lit_op=0.55)
        skyline(c, side_rng, x0, x1, 500, 20, 50, mix(NIGHT1, NIGHT0, 0.4), lit=AMBER_LT, lit_p=0.08, wmin=50,
                wmax=90, win=(5, 6), gables=0.6, lit_op=0.6)

    # the lane climbing away between the houses
    c.rect(0, 496, 800, 70, mix(NIGHT1, NIGHT0, 0.4))
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 496, 300, 70, mix(NIGHT1, NIGHT0, 0.4))
    cobbles = ''
    side_cobbles = ['', '']
    y, row = 500, 0
    while y < 600:
        size = 6 + (y - 500) * 0.12
        x0, x1 = (180, 570) if y < 556 else (0, 800)
        step = size * 2.6
        x = x0 + (step / 2 if row % 2 else 0)
        first = x
        while x < x1:
            cobbles += d_ellipse(x, y, size, size * 0.36)
            x += step
        if y >= 556:
            # the near rows run on both ways, in step with the scene's
            k = 1
            while first - k * step > WIDE_X0 - size:
                if first - k * step + 2 * size <= 0:
                    side_cobbles[0] += d_ellipse(first - k * step, y, size, size * 0.36)
                k += 1
            while x < WIDE_X1 + size:
                if x - 2 * size >= 800:
                    side_cobbles[1] += d_ellipse(x, y, size, size * 0.36)
                x += step
        y += size * 0.9
        row += 1
    c.path(cobbles, mix(NIGHT2, NIGHT1, 0.4))
    for d in side_cobbles:
        c.path(d, mix(NIGHT2, NIGHT1, 0.4))
    lane_beyond(c, side_rng)

    # a dark house on the left, a street lamp
    house = mix(NIGHT0, INK, 0.35)
    c.path('M0 200 L90 150 L190 200 L190 560 L0 560 Z', house)
    c.path(d_rect(130, 142, 18, 40), house)
    c.path(d_rect(40, 250, 50, 64) + d_rect(120, 250, 40, 64) + d_rect(40, 370, 50, 64), mix(NIGHT1, NIGHT0, 0.3))
    c.rect(46, 256, 38, 52, mix(AMBER, NIGHT1, 0.55))
    c.rect(234, 330, 6, 190, house)
    c.poly([(226, 330), (248, 330), (244, 306), (230, 306)], AMBER_LT)
    c.poly([(224, 306), (250, 306), (237, 294)], house)
    c.glow(237, 318, 70, color=AMBER, op=0.5)

    # Sid's shop with the room above it
    brick = mix(ROSE, PLUM, 0.5)
    wall = mix(brick, NIGHT0, 0.55)
    c.path('M560 170 L680 120 L800 170 L800 560 L560 560 Z', wall)
    c.path(''.join(d_rect(x + (16 if (y // 12) % 2 else 0), y, 30, 10) for y in range(180, 440, 12)
                   for x in range(560, 800, 32)), mix(brick, NIGHT0, 0.65), opacity=0.7)
    c.path('M548 176 L680 120 L812 176 L812 166 L680 110 L548 166 Z', mix(NIGHT0, INK, 0.3))
    c.path(d_rect(730, 110, 20, 44) + d_rect(726, 106, 28, 6), mix(NIGHT0, INK, 0.3))
    # the window up there: the lamp on, the desk, curtains
    wx, wy = 620, 214
    c.glow(wx + 60, wy + 60, 140, color=AMBER, op=0.35)
    c.rect(wx - 8, wy - 8, 136, 136, mix(CREAM, NIGHT1, 0.55))
    c.rect(wx, wy, 120, 120, c.vgrad(wy, wy + 120, [(0, mix(AMBER, PLUM, 0.35)), (1, AMBER_LT)]))
    c.path('M%s %sL%s %sQ%s %s %s %sZ' % (num(wx), num(wy), num(wx + 30), num(wy), num(wx + 14), num(wy + 70), num(wx),
                                          num(wy + 120)), mix(PLUM, ROSE, 0.3))
    c.path('M%s %sL%s %sQ%s %s %s %sZ' % (num(wx + 120), num(wy), num(wx + 90), num(wy), num(wx + 106), num(wy + 70),
                                          num(wx + 120), num(wy + 120)), mix(PLUM, ROSE, 0.3))
    c.path(d_rect(wx, wy + 96, 120, 24) + d_poly([(wx + 44, wy + 60), (wx + 64, wy + 60), (wx + 70, wy + 76),
                                                (wx + 38, wy + 76)]) + d_rect(wx + 52, wy + 76, 4, 20),
           mix(PLUM, NIGHT0, 0.5))
    c.glow(wx + 54, wy + 80, 40, 20, color=AMBER_LT, op=0.8)
    c.rect(wx + 58, wy, 4, 120, mix(CREAM, NIGHT1, 0.55))
    c.rect(wx - 14, wy + 124, 148, 10, mix(CREAM, NIGHT1, 0.5))
    # the shop front below: awning, the lamp that is always on, a sign
    c.rect(566, 420, 234, 140, mix(WOOD, NIGHT0, 0.45))
    c.glow(660, 500, 200, 110, color=AMBER, op=0.4)
    c.rect(584, 444, 124, 110, c.vgrad(444, 554, [(0, mix(AMBER, PLUM, 0.3)), (1, AMBER_LT)]))
    c.path(''.join(d_rect(590 + k * 20, 500 - (k % 3) * 8, 14, 54 + (k % 3) * 8) for k in range(6)),
           mix(PLUM, NIGHT0, 0.35), opacity=0.8)
    c.path(d_rect(600, 470, 92, 4) + d_rect(644, 444, 4, 110), mix(WOOD, NIGHT0, 0.4))
    c.circle(646, 462, 8, CREAM)
    c.glow(646, 462, 50, color=AMBER_LT, op=0.7)
    c.rect(724, 444, 56, 116, mix(TEAL, NIGHT0, 0.55))
    c.rect(734, 456, 36, 50, mix(AMBER, NIGHT1, 0.3))
    c.circle(730, 530, 3, AMBER)
    stripes = ''
    for k in range(12):
        x = 566 + k * 19.5
        stripes += d_poly([(x, 400), (x + 19.5, 400), (x + 21, 428), (x + 1.5, 428)]) if k % 2 else ''
    c.rect(562, 398, 242, 30, mix(TEAL, NIGHT1, 0.35))
    c.path(stripes, mix(CREAM, NIGHT1, 0.45))
    c.path(''.join(d_circle(572 + k * 19.5, 428, 9.75) for k in range(12)), mix(TEAL, NIGHT1, 0.35))
    # the hanging sign: an envelope and a quill
    c.line('M548 380 H600 M556 380 V392 M590 380 V392', mix(NIGHT0, INK, 0.3), 3)
    c.path(d_rrect(540, 392, 66, 46, 6), mix(CREAM, AMBER, 0.25))
    c.rect(552, 402, 42, 28, mix(ROSE, NIGHT1, 0.2))
    c.line('M552 402 L573 418 L594 402', mix(CREAM, AMBER, 0.25), 2)
    # the lane: cobbles, the shop light spilt on them
    c.rect(0, 560, 800, 40, mix(NIGHT1, NIGHT0, 0.4))
    c.rect(0, 556, 800, 5, mix(NIGHT2, NIGHT1, 0.2))
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 560, 300, 40, mix(NIGHT1, NIGHT0, 0.4))
        c.rect(x0, 556, 300, 5, mix(NIGHT2, NIGHT1, 0.2))
    c.glow(650, 570, 240, 34, color=AMBER, op=0.3)
    c.glow(237, 530, 90, 20, color=AMBER, op=0.3)
    c.glow(-150, 566, 120, 24, color=AMBER, op=0.22)
    dark = c.radial(400, 300, 560, [(0, INK, 0), (0.75, INK, 0), (1, INK, 0.4)])
    c.rect(0, 0, 800, 600, dark)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, dark)


def lane_beyond(c, rng):
    """Kettle Lane past the scene's edges: the dark house's gable end and a
    cottage with its window lit on the left; the neighbour's house, its door
    lamp, and the post box on the right."""
    house = mix(NIGHT0, INK, 0.35)
    # the dark house ends just past the edge
    c.poly([(-14, 208), (0, 200), (0, 560), (-14, 560)], house)
    # the cottage
    cottage = mix(NIGHT1, NIGHT0, 0.45)
    c.path('M-270 300 L-170 240 L-60 300 L-60 560 L-270 560 Z', cottage)
    c.path(d_rect(-120, 238, 16, 44), cottage)
    c.path('M-280 304 L-170 236 L-50 304 L-50 296 L-170 226 L-280 296 Z', mix(NIGHT0, INK, 0.3))
    c.rect(-230, 360, 60, 56, mix(CREAM, NIGHT1, 0.6))
    c.rect(-224, 366, 48, 44, c.vgrad(366, 410, [(0, mix(AMBER, PLUM, 0.35)), (1, AMBER_LT)]))
    c.rect(-202, 366, 4, 44, mix(CREAM, NIGHT1, 0.6))
    c.glow(-200, 388, 80, 60, color=AMBER, op=0.3)
    c.rect(-140, 440, 44, 120, mix(WOOD, NIGHT0, 0.45))
    c.circle(-104, 500, 3, AMBER)
    c.path(d_rect(-236, 416, 72, 10), mix(WOOD, NIGHT0, 0.35))
    c.path(''.join(d_circle(-228 + k * 14, 412, 5) for k in range(5)), mix(ROSE, NIGHT1, 0.3))
    # the neighbour's house, a door with its lamp, and the post box
    wall = mix(mix(TEAL, PLUM, 0.5), NIGHT0, 0.6)
    c.path('M830 220 L940 170 L1050 220 L1050 560 L830 560 Z', wall)
    c.path('M820 226 L940 162 L1060 226 L1060 216 L940 152 L820 216 Z', mix(NIGHT0, INK, 0.3))
    c.path(d_rect(860, 270, 54, 66) + d_rect(970, 270, 54, 66), mix(NIGHT1, NIGHT0, 0.3))
    c.rect(976, 276, 42, 54, mix(AMBER, NIGHT1, 0.5))
    c.rect(880, 430, 52, 130, mix(ROSE, NIGHT0, 0.55))
    c.circle(924, 498, 3, AMBER)
    c.circle(906, 416, 6, AMBER_LT)
    c.glow(906, 418, 60, color=AMBER, op=0.4)
    box = mix(ROSE, '#8a2a3a', 0.5)
    c.path(d_rrect(990, 470, 40, 90, 8), box)
    c.path(d_ellipse(1010, 470, 24, 10), mix(box, INK, 0.2))
    c.rect(998, 494, 24, 4, INK)
    c.rect(994, 548, 32, 12, mix(box, INK, 0.3))


def splash(c):
    """A quiet dark ground for the studio's name."""
    # Wider, the same ground: its hatching and its few stars run on.
    c.side_dusk = 0.3
    rng = random.Random(40)
    side_rng = random.Random(4040)
    ground = c.radial(400, 280, 560, [(0, mix(NIGHT1, PLUM, 0.35)), (0.6, NIGHT0), (1, mix(NIGHT0, INK, 0.7))])
    c.rect(0, 0, 800, 600, ground)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, ground)
    c.line(''.join('M%s 0L%s 600' % (num(x), num(x - 300)) for x in range(0, 1200, 26)), NIGHT3, 1, opacity=0.05)
    c.line(''.join('M%s 0L%s 600' % (num(x), num(x - 300)) for x in range(-26, -300, -26)), NIGHT3, 1, opacity=0.05)
    c.line(''.join('M%s 0L%s 600' % (num(x), num(x - 300)) for x in range(1222, 1400, 26)), NIGHT3, 1, opacity=0.05)
    for x0 in (WIDE_X0, 800):
        stars(c, side_rng, 14, (x0 + 10 if x0 < 0 else 820, 20, -20 if x0 < 0 else x0 + 290, 580), op=0.3, big=0.0)
    c.path(d_circle(400, 290, 250) + d_circle(400, 290, 248), mix(NIGHT3, CREAM, 0.2), fill_rule='evenodd',
           opacity=0.12)
    c.path(d_circle(400, 290, 180) + d_circle(400, 290, 179), mix(NIGHT3, CREAM, 0.2), fill_rule='evenodd',
           opacity=0.08)
    c.glow(400, 290, 300, 200, color=mix(PLUM, ROSE, 0.3), op=0.12)
    stars(c, rng, 40, (20, 20, 780, 580), op=0.3, big=0.0)


CARDS = {
    'bg_14': end_card,
    'bg_chapter': chapter_card,
    'bg_menu': kettle_lane,
    'bg_splash': splash,
}
