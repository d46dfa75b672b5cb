"""Indoor places: the player's room, the lounge, the café, the party, the
library and the hospital corridor."""
import random

from backdrop_kit import (AMBER, AMBER_LT, CREAM, INK, MOSS, NIGHT0, NIGHT1, NIGHT2, NIGHT3, PLUM, ROSE, TEAL,
                          crescent, d_circle, d_ellipse, d_poly, d_rect, d_rrect, floorboards, mix, num, person,
                          rain, skyline, stars)

WOOD = mix(PLUM, '#8a5a3a', 0.45)
WOOD_DK = mix(WOOD, INK, 0.45)
WALL = mix(NIGHT1, PLUM, 0.25)


def night_window(c, rng, x, y, w, h, moon_at=None, rain_n=0, lit_p=0.2):
    """A view of Harbourview's roofs at night inside the box; the frame is the caller's."""
    c.rect(x, y, w, h, c.vgrad(y, y + h, [(0, NIGHT0), (0.7, NIGHT2), (1, mix(NIGHT2, PLUM, 0.4))]))
    stars(c, rng, int(w * h / 1800), (x + 4, y + 4, x + w - 4, y + h * 0.55), op=0.6)
    if moon_at:
        mx, my, mr = moon_at
        crescent(c, mx, my, mr)
    skyline(c, rng, x, x + w, y + h, h * 0.18, h * 0.34, mix(NIGHT1, NIGHT2, 0.3), lit=AMBER, lit_p=lit_p * 0.6,
            wmin=w * 0.12, wmax=w * 0.24, win=(3, 4), lit_op=0.55)
    skyline(c, rng, x - 10, x + w, y + h, h * 0.06, h * 0.18, NIGHT0, lit=AMBER_LT, lit_p=lit_p,
            wmin=w * 0.18, wmax=w * 0.32, win=(4, 5), gables=0.6)
    if rain_n:
        rain(c, rng, rain_n, (x, y, x + w, y + h), length=10, slant=-2, color=mix(NIGHT3, CREAM, 0.3), op=0.35)


def my_room(c):
    """The desk by the window at night, where every letter is written."""
    rng = random.Random(4)
    # wall and ceiling
    c.rect(0, 0, 800, 600, c.vgrad(0, 480, [(0, mix(NIGHT0, INK, 0.3)), (0.25, NIGHT0), (1, WALL)]))
    c.rect(0, 58, 800, 6, mix(NIGHT1, NIGHT0, 0.4))
    stripes = ''.join(d_rect(x, 64, 14, 340) for x in range(8, 800, 44))
    c.path(stripes, mix(WALL, NIGHT3, 0.3), opacity=0.25)
    # lamp light on the wall, moonlight from the window
    c.glow(300, 330, 330, 260, color=AMBER, op=0.32)
    c.glow(400, 300, 260, 200, color=mix(NIGHT3, CREAM, 0.3), op=0.12)

    # window
    wx, wy, ww, wh = 262, 140, 276, 238
    c.rect(wx - 14, wy - 14, ww + 28, wh + 28, mix(CREAM, NIGHT2, 0.62))
    c.rect(wx - 14, wy - 14, ww + 28, 6, mix(CREAM, NIGHT2, 0.45))
    night_window(c, rng, wx, wy, ww, wh, moon_at=(470, 190, 20), rain_n=0)
    c.rect(wx + ww / 2 - 4, wy, 8, wh, mix(CREAM, NIGHT2, 0.62))
    c.rect(wx, wy + 108, ww, 8, mix(CREAM, NIGHT2, 0.62))
    # faint glass sheen
    c.poly([(wx + 20, wy + wh), (wx + 70, wy), (wx + 96, wy), (wx + 46, wy + wh)], CREAM, opacity=0.05)
    c.poly([(wx + 160, wy + wh), (wx + 210, wy), (wx + 222, wy), (wx + 172, wy + wh)], CREAM, opacity=0.05)
    # sill with a small plant
    c.rect(wx - 28, wy + wh + 12, ww + 56, 12, mix(CREAM, NIGHT2, 0.5))
    c.rect(wx - 28, wy + wh + 24, ww + 56, 5, mix(CREAM, NIGHT1, 0.72))
    c.poly([(492, 390), (516, 390), (512, 370), (496, 370)], mix(ROSE, NIGHT1, 0.35))
    leaves = (d_ellipse(498, 360, 5, 12) + d_ellipse(510, 358, 5, 13) + d_ellipse(504, 352, 4, 14))
    c.path(leaves, mix(MOSS, NIGHT1, 0.25))
    c.path(d_ellipse(506, 356, 2.5, 10), mix(MOSS, CREAM, 0.2), opacity=0.7)

    # curtains, gathered by ties
    for side in (-1, 1):
        cx = 400 + side * 175
        outer = cx + side * 52
        inner = cx - side * 40
        c.path('M%s 100 L%s 100 Q%s 250 %s 300 Q%s 380 %s 470 L%s 470 Z' % (
            num(outer), num(inner), num(inner), num(cx - side * 4), num(inner - side * 10), num(inner - side * 6),
            num(outer)), mix(PLUM, NIGHT1, 0.25))
        folds = ''.join('M%s 104 Q%s 300 %s 466' % (num(cx + side * k), num(cx + side * (k - 8)), num(cx + side * (k + 4)))
                        for k in (8, 26, 42))
        c.line(folds, mix(PLUM, NIGHT0, 0.55), 5, opacity=0.7)
        c.rect(min(outer, cx - side * 6), 292, 58, 9, mix(ROSE, NIGHT1, 0.3))
    c.rect(170, 92, 460, 9, mix(WOOD, NIGHT0, 0.3))
    c.circle(170, 96, 8, mix(WOOD, NIGHT0, 0.2))
    c.circle(630, 96, 8, mix(WOOD, NIGHT0, 0.2))

    # shelf with books on the left wall
    c.rect(28, 212, 170, 8, mix(WOOD, NIGHT0, 0.2))
    x = 38
    spines = [ROSE, TEAL, CREAM, PLUM, MOSS, AMBER, TEAL, ROSE]
    for i, col in enumerate(spines):
        bw = rng.uniform(10, 16)
        bh = rng.uniform(44, 62)
        c.rect(x, 212 - bh, bw, bh, mix(col, NIGHT1, 0.5))
        c.rect(x + 2, 212 - bh + 8, bw - 4, 3, mix(col, NIGHT1, 0.25))
        x += bw + 1.5
    c.poly([(x + 2, 212), (x + 16, 212), (x + 46, 160), (x + 32, 158)], mix(NIGHT3, NIGHT1, 0.4))
    c.circle(170, 196, 14, mix(CREAM, NIGHT2, 0.6))
    c.path(d_circle(170, 196, 10), mix(NIGHT1, NIGHT0, 0.5))
    c.line('M170 196 L170 189 M170 196 L175 199', mix(CREAM, NIGHT2, 0.4), 1.6)

    # photo on the right wall: home, the sea and a hill
    c.rect(622, 160, 104, 84, mix(WOOD, NIGHT0, 0.15))
    c.rect(630, 168, 88, 68, mix(TEAL, NIGHT1, 0.45))
    c.poly([(630, 214), (660, 196), (690, 208), (718, 198), (718, 236), (630, 236)], mix(MOSS, NIGHT1, 0.45))
    c.circle(700, 182, 6, mix(AMBER_LT, NIGHT1, 0.35))
    c.poly([(640, 236), (652, 222), (664, 236)], mix(NIGHT0, NIGHT1, 0.4))
    # a postcard tucked into the frame
    c.poly([(700, 228), (740, 222), (744, 252), (704, 258)], mix(CREAM, NIGHT1, 0.4))
    c.rect(726, 228, 9, 10, mix(ROSE, NIGHT1, 0.4), transform='rotate(-8 730 233)')

    # desk
    top = [(96, 404), (704, 404), (744, 452), (56, 452)]
    c.poly(top, WOOD)
    c.path('M120 418 L690 418 M100 436 L710 436', 'none', stroke=mix(WOOD, INK, 0.25), stroke_width=1.2, opacity=0.5)
    c.rect(56, 452, 688, 24, WOOD_DK)
    c.rect(470, 476, 244, 58, mix(WOOD_DK, INK, 0.15))
    c.rect(480, 484, 224, 42, WOOD_DK)
    c.rect(578, 500, 28, 7, mix(AMBER, WOOD_DK, 0.4))
    c.rect(76, 476, 22, 124, mix(WOOD_DK, INK, 0.2))
    c.rect(690, 534, 22, 66, mix(WOOD_DK, INK, 0.2))
    c.rect(0, 530, 800, 70, c.vgrad(530, 600, [(0, mix(NIGHT0, PLUM, 0.25)), (1, mix(NIGHT0, INK, 0.5))]))
    c.rect(76, 530, 22, 70, mix(WOOD_DK, INK, 0.2))
    c.rect(470, 534, 22, 66, mix(WOOD_DK, INK, 0.2))
    floorboards(c, 530, 600, 400, 300, mix(NIGHT0, INK, 0.6), op=0.6, n=16)

    # books stacked on the left of the desk
    for i, (col, w) in enumerate([(TEAL, 112), (ROSE, 104), (CREAM, 96)]):
        y = 430 - i * 13
        c.rect(130 + i * 4, y - 12, w, 13, mix(col, NIGHT1, 0.3))
        c.rect(130 + i * 4, y - 12, w, 3, mix(col, CREAM, 0.2), opacity=0.5)
    # lamp: base, stem, shade, and the light it throws
    c.glow(318, 428, 210, 38, color=AMBER_LT, op=0.45, soft=False)
    c.ellipse(300, 420, 34, 8, mix(NIGHT2, INK, 0.3))
    c.rect(295, 320, 10, 100, mix(NIGHT2, AMBER, 0.25))
    c.poly([(270, 278), (330, 278), (352, 330), (248, 330)], mix(AMBER, ROSE, 0.3))
    c.poly([(300, 278), (330, 278), (352, 330), (300, 330)], mix(AMBER, PLUM, 0.35))
    c.ellipse(300, 330, 52, 7, AMBER_LT)
    c.glow(300, 334, 90, 40, color=AMBER_LT, op=0.8)

    # the letter being written, a second sheet under it, the pen
    c.poly([(382, 410), (480, 406), (496, 444), (386, 450)], mix(CREAM, NIGHT2, 0.35))
    c.poly([(368, 414), (466, 412), (476, 448), (366, 450)], mix(CREAM, AMBER_LT, 0.3))
    writing = ''.join('M%s %sL%s %s' % (num(376 + i * 0.5), num(420 + i * 6), num(446 - (i == 4) * 30 + i * 1.5), num(419 + i * 6))
                      for i in range(5))
    c.line(writing, mix(NIGHT2, INK, 0.3), 1.3, opacity=0.7)
    c.line('M430 446 L492 420', INK, 4)
    c.line('M486 422.5 L494 419.2', AMBER, 3)
    # ink bottle
    c.path(d_rrect(518, 404, 26, 26, 5), mix(TEAL, NIGHT0, 0.5))
    c.rect(525, 397, 12, 8, INK)
    c.rect(522, 412, 18, 10, mix(CREAM, NIGHT1, 0.35))
    # envelopes, the top one stamped
    c.poly([(566, 428), (640, 424), (648, 446), (572, 450)], mix(CREAM, NIGHT2, 0.45))
    c.poly([(572, 420), (644, 418), (650, 438), (576, 442)], mix(CREAM, NIGHT2, 0.3))
    c.rect(628, 421, 10, 9, mix(ROSE, NIGHT1, 0.2))
    c.line('M574 421 L612 432 L646 419', mix(CREAM, NIGHT2, 0.55), 1.2)
    # mug with steam
    c.rect(660, 402, 24, 30, mix(TEAL, NIGHT1, 0.35))
    c.ellipse(672, 402, 12, 3, mix(TEAL, NIGHT0, 0.6))
    c.line('M684 410 Q694 416 684 424', mix(TEAL, NIGHT1, 0.35), 3.5)
    c.line('M668 396 Q662 386 670 376 Q676 368 670 358 M677 394 Q672 386 678 378', CREAM, 1.6, opacity=0.18)

    # chair back in front of the desk
    chair = mix(NIGHT0, INK, 0.45)
    c.path(d_rrect(330, 486, 140, 26, 10), chair)
    c.rect(342, 510, 14, 90, chair)
    c.rect(444, 510, 14, 90, chair)
    c.rect(374, 510, 10, 70, chair)
    c.rect(416, 510, 10, 70, chair)
    c.rect(336, 489, 128, 3, AMBER, opacity=0.25)


def pendant(c, x, y, color=AMBER_LT, cord_top=0, op=0.45, size=1.0):
    """A hanging lamp: cord, dome shade, bulb, and its pool of light."""
    c.line('M%s %sL%s %s' % (num(x), num(cord_top), num(x), num(y - 14 * size)), mix(NIGHT0, INK, 0.3), 2)
    c.glow(x, y + 10 * size, 120 * size, 90 * size, color=AMBER, op=op * 0.6)
    c.path('M%s %sQ%s %s %s %sZ' % (num(x - 24 * size), num(y + 4 * size), num(x), num(y - 30 * size),
                                    num(x + 24 * size), num(y + 4 * size)), mix(NIGHT1, AMBER, 0.2))
    c.ellipse(x, y + 4 * size, 24 * size, 4 * size, color)
    c.glow(x, y + 8 * size, 40 * size, 24 * size, color=color, op=min(1, op * 1.6))


def arcade_cabinet(c, x, y, s=1.0):
    """An old upright arcade machine, its screen glowing; (x, y) is the front foot on the left."""
    body = mix(PLUM, NIGHT0, 0.35)
    side = mix(PLUM, NIGHT0, 0.6)
    w = 78 * s
    c.poly([(x + w, y), (x + w + 18 * s, y - 8 * s), (x + w + 18 * s, y - 190 * s), (x + w, y - 184 * s)], side)
    c.rect(x + w + 4 * s, y - 150 * s, 10 * s, 120 * s, mix(ROSE, NIGHT0, 0.45))
    c.poly([(x, y), (x + w, y), (x + w, y - 184 * s), (x, y - 184 * s)], body)
    # marquee
    c.rect(x + 4 * s, y - 180 * s, w - 8 * s, 22 * s, mix(AMBER, ROSE, 0.4))
    c.path(d_circle(x + 20 * s, y - 169 * s, 6 * s) + d_rect(x + 32 * s, y - 173 * s, 34 * s, 8 * s), mix(PLUM, NIGHT0, 0.2))
    # screen with a small orb and stars
    sx, sy, sw, sh = x + 10 * s, y - 150 * s, w - 20 * s, 54 * s
    c.rect(sx - 4 * s, sy - 4 * s, sw + 8 * s, sh + 8 * s, INK)
    c.rect(sx, sy, sw, sh, mix(NIGHT0, TEAL, 0.3))
    c.circle(sx + sw * 0.5, sy + sh * 0.55, 9 * s, mix(TEAL, CREAM, 0.35))
    c.circle(sx + sw * 0.45, sy + sh * 0.5, 3 * s, CREAM, opacity=0.8)
    c.path(''.join(d_rect(sx + sw * u, sy + sh * v, 3 * s, 3 * s) for u, v in
                   ((0.12, 0.2), (0.8, 0.3), (0.25, 0.75), (0.7, 0.8), (0.55, 0.15))), AMBER_LT, opacity=0.8)
    c.rect(sx + 6 * s, sy + sh - 8 * s, sw - 12 * s, 3 * s, ROSE, opacity=0.8)
    c.glow(sx + sw / 2, sy + sh / 2, 110 * s, 90 * s, color=TEAL, op=0.3)
    # control panel
    c.poly([(x - 4 * s, y - 78 * s), (x + w + 4 * s, y - 78 * s), (x + w, y - 92 * s), (x, y - 92 * s)],
           mix(NIGHT2, NIGHT0, 0.3))
    c.rect(x + 18 * s, y - 96 * s, 3 * s, 10 * s, INK)
    c.circle(x + 19.5 * s, y - 97 * s, 5 * s, ROSE)
    c.path(d_circle(x + 44 * s, y - 85 * s, 3.5 * s) + d_circle(x + 56 * s, y - 87 * s, 3.5 * s), AMBER)
    c.path(d_circle(x + 66 * s, y - 85 * s, 3.5 * s), TEAL)
    c.rect(x + 30 * s, y - 52 * s, 18 * s, 10 * s, INK)
    c.rect(x + 36 * s, y - 50 * s, 6 * s, 6 * s, AMBER, opacity=0.7)


def sofa(c, x, y, w, col, h=70, cushions=3):
    """A sofa facing us; (x, y) is its bottom left on the floor."""
    dark = mix(col, INK, 0.35)
    c.path(d_rrect(x, y - h, w, h * 0.6, 12), dark)
    c.path(d_rrect(x + 10, y - h * 0.55, w - 20, h * 0.35, 8), col)
    cw = (w - 20) / cushions
    c.line(''.join('M%s %sv%s' % (num(x + 10 + cw * k), num(y - h * 0.52), num(h * 0.3)) for k in range(1, cushions)),
           dark, 2)
    c.path(d_rrect(x + 8, y - h * 0.95, w - 16, h * 0.45, 10), mix(col, NIGHT0, 0.15))
    c.path(d_rrect(x - 6, y - h * 0.7, 22, h * 0.62, 8) + d_rrect(x + w - 16, y - h * 0.7, 22, h * 0.62, 8), dark)
    c.rect(x + 4, y - 8, 8, 8, INK)
    c.rect(x + w - 12, y - 8, 8, 8, INK)


def lounge(c):
    """The student union lounge: sofas, the notice board, the arcade machine in the corner."""
    rng = random.Random(0)
    wall = mix(TEAL, NIGHT1, 0.62)
    c.rect(0, 0, 800, 600, mix(NIGHT0, INK, 0.2))
    c.rect(0, 96, 800, 340, c.vgrad(96, 436, [(0, mix(wall, NIGHT0, 0.35)), (1, wall)]))
    # right side wall, the corner where the machine stands
    c.poly([(610, 96), (800, 50), (800, 600), (610, 436)], mix(wall, NIGHT0, 0.3))
    c.rect(0, 340, 610, 96, mix(wall, NIGHT0, 0.2))
    c.rect(0, 336, 610, 6, mix(wall, CREAM, 0.15))
    c.poly([(610, 340), (800, 320), (800, 330), (610, 346)], mix(wall, CREAM, 0.1))
    c.rect(0, 90, 800, 8, mix(NIGHT0, INK, 0.1))
    # carpet floor
    c.poly([(0, 436), (610, 436), (800, 600), (0, 600)], c.vgrad(436, 600, [(0, mix(PLUM, NIGHT1, 0.55)),
                                                                        (1, mix(PLUM, NIGHT0, 0.55))]))
    c.line(''.join('M%s 436L%s 600' % (num(40 + k * 70), num(-120 + k * 110)) for k in range(10)),
           mix(PLUM, NIGHT0, 0.7), 1.5, opacity=0.4)

    # tall window on the left: the campus at night
    wx, wy, ww, wh = 34, 140, 176, 190
    c.rect(wx - 8, wy - 8, ww + 16, wh + 16, mix(CREAM, NIGHT2, 0.6))
    c.rect(wx, wy, ww, wh, c.vgrad(wy, wy + wh, [(0, NIGHT0), (1, mix(NIGHT2, PLUM, 0.4))]))
    stars(c, rng, 20, (wx + 4, wy + 4, wx + ww - 4, wy + 90), op=0.6)
    trees = ''.join(d_ellipse(wx + k * 30 + rng.uniform(-6, 6), wy + wh - 40 + rng.uniform(-10, 10), 26, 32)
                    for k in range(7))
    c.path(trees, mix(NIGHT0, MOSS, 0.18))
    c.path(d_rect(wx + 70, wy + 110, 60, 80), mix(NIGHT1, NIGHT0, 0.3))
    c.path(''.join(d_rect(wx + 76 + 14 * k, wy + 122 + 16 * r, 7, 8) for k in range(4) for r in range(3)
                   if (k + r) % 3), AMBER, opacity=0.6)
    c.rect(wx + ww / 2 - 3, wy, 6, wh, mix(CREAM, NIGHT2, 0.6))
    c.rect(wx, wy + 70, ww, 6, mix(CREAM, NIGHT2, 0.6))
    c.rect(wx - 14, wy + wh + 6, ww + 28, 8, mix(CREAM, NIGHT2, 0.5))
    # a plant by the window
    c.poly([(214, 436), (250, 436), (244, 396), (220, 396)], mix(ROSE, NIGHT1, 0.4))
    c.path(''.join(d_ellipse(232 + dx, 372 + dy, 8, 26) for dx, dy in ((-14, 6), (14, 4), (0, -8), (-6, 14), (8, 16))),
           mix(MOSS, NIGHT1, 0.3))
    c.path(d_ellipse(236, 360, 3, 18), mix(MOSS, CREAM, 0.2), opacity=0.5)

    # notice board, crowded with notes
    bx, by, bw, bh = 262, 150, 222, 150
    c.rect(bx - 8, by - 8, bw + 16, bh + 16, mix(WOOD, NIGHT0, 0.25))
    c.rect(bx, by, bw, bh, mix('#a0704a', NIGHT1, 0.4))
    cork = ''.join(d_circle(bx + rng.uniform(4, bw - 4), by + rng.uniform(4, bh - 4), 1.2) for _ in range(60))
    c.path(cork, mix('#a0704a', NIGHT0, 0.55), opacity=0.6)
    notes = [(276, 162, 48, 58, CREAM, -4), (334, 158, 60, 42, ROSE, 3), (404, 164, 66, 50, AMBER_LT, -2),
             (330, 210, 44, 56, TEAL, -3), (384, 222, 52, 40, CREAM, 5), (444, 224, 30, 62, MOSS, -5),
             (278, 232, 42, 50, AMBER_LT, 4)]
    for x, y, w, h, col, rot in notes:
        tr = 'rotate(%d %s %s)' % (rot, num(x + w / 2), num(y + h / 2))
        c.rect(x, y, w, h, mix(col, NIGHT1, 0.35), transform=tr)
        lines = ''.join('M%s %sh%s' % (num(x + 6), num(y + 12 + k * 8), num((w - 12) * rng.uniform(0.5, 1)))
                        for k in range(int((h - 16) // 8)))
        c.line(lines, mix(NIGHT1, INK, 0.2), 1.5, opacity=0.5, transform=tr)
        c.circle(x + w / 2, y + 4, 3, mix(ROSE if col != ROSE else TEAL, NIGHT0, 0.1))
    # the café's poster: a guitar under a lamp
    c.path(d_ellipse(355, 196, 9, 8) + d_ellipse(355, 184, 7, 6), mix(WOOD, CREAM, 0.1), transform='rotate(3 364 179)')
    c.rect(353, 160, 4, 22, mix(WOOD, INK, 0.3), transform='rotate(3 364 179)')
    c.circle(424, 186, 9, mix(AMBER, NIGHT1, 0.1))

    pendant(c, 160, 96, cord_top=98, op=0.35, size=0.8)
    pendant(c, 400, 112, cord_top=98, op=0.4)
    c.glow(400, 260, 300, 200, color=AMBER, op=0.12)

    # sofas and a low table
    sofa(c, 266, 444, 230, mix(ROSE, NIGHT1, 0.35))
    arcade_cabinet(c, 520, 440, 1.0)
    c.path(d_rrect(620, 420, 150, 110, 20), mix(AMBER, NIGHT1, 0.55))
    c.path(d_rrect(636, 400, 130, 60, 16), mix(AMBER, NIGHT1, 0.45))
    c.path(d_rrect(610, 450, 28, 90, 10) + d_rrect(752, 450, 28, 90, 10), mix(AMBER, NIGHT0, 0.6))
    c.glow(400, 540, 240, 40, color=NIGHT0, op=0.5, soft=False)
    c.path(d_rrect(296, 500, 210, 18, 4), WOOD)
    c.rect(306, 518, 10, 40, WOOD_DK)
    c.rect(486, 518, 10, 40, WOOD_DK)
    c.rect(300, 516, 202, 4, WOOD_DK)
    # on the table: a board game box, two mugs, a dropped flyer
    c.poly([(332, 505), (392, 503), (396, 512), (330, 514)], mix(TEAL, NIGHT1, 0.2))
    c.poly([(340, 505), (384, 504), (386, 509), (338, 510)], mix(AMBER_LT, NIGHT1, 0.25))
    c.rect(430, 486, 16, 18, CREAM, opacity=0.8)
    c.rect(454, 488, 16, 16, mix(ROSE, NIGHT1, 0.2))
    c.poly([(80, 570), (130, 560), (140, 586), (88, 594)], mix(CREAM, NIGHT1, 0.5))


ROOMS = {
    'bg_0': lounge,
    'bg_4': my_room,
}
