"""Indoor places: the player's room, the lounge, the café, the party, the
library and the hospital corridor."""
import random

from backdrop_kit import (WOOD, Perspective, bulbs, d_treeline, AMBER, AMBER_LT, CREAM, INK, MOSS, NIGHT0, NIGHT1, NIGHT2, NIGHT3, PLUM, ROSE, TEAL,
                          crescent, d_circle, d_ellipse, d_poly, d_rect, d_rrect, floorboards, mix, num, person,
                          rain, skyline, stars, WIDE_X0, WIDE_X1)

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
    # Wider, the room goes on: the bed on the left, the door on the right.
    c.side_dusk = 0.5
    rng = random.Random(4)
    # wall and ceiling
    wall = c.vgrad(0, 480, [(0, mix(NIGHT0, INK, 0.3)), (0.25, NIGHT0), (1, WALL)])
    c.rect(0, 0, 800, 600, wall)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, wall)
    c.rect(0, 58, 800, 6, mix(NIGHT1, NIGHT0, 0.4))
    stripes = ''.join(d_rect(x, 64, 14, 340) for x in range(8, 800, 44))
    c.path(stripes, mix(WALL, NIGHT3, 0.3), opacity=0.25)
    for x0, x1 in ((WIDE_X0, 0), (800, WIDE_X1)):
        c.rect(x0, 58, x1 - x0, 6, mix(NIGHT1, NIGHT0, 0.4))
        c.path(''.join(d_rect(x, 64, 14, 340) for x in range(8 - 44 * 7, 800 + 44 * 7, 44) if x0 <= x and x + 14 <= x1),
               mix(WALL, NIGHT3, 0.3), opacity=0.25)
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
    floor = c.vgrad(530, 600, [(0, mix(NIGHT0, PLUM, 0.25)), (1, mix(NIGHT0, INK, 0.5))])
    c.rect(0, 530, 800, 70, floor)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 530, 300, 70, floor)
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
    bed_and_door(c)


def bed_and_door(c):
    """The room beyond the desk, for the wide picture: the bed under a string
    of lights on the left, the door with the landing's light under it and a
    coat on its hook on the right."""
    quilt, quilt_dk = mix(TEAL, NIGHT1, 0.45), mix(TEAL, NIGHT0, 0.6)
    frame = mix(WOOD_DK, INK, 0.1)
    c.path(d_rrect(-292, 360, 240, 150, 10), frame)
    c.rect(-282, 372, 220, 128, mix(WOOD, NIGHT0, 0.35))
    c.path(d_rrect(-270, 440, 196, 46, 16), mix(CREAM, NIGHT1, 0.55))
    c.poly([(-298, 480), (-46, 480), (-30, 560), (-312, 560)], quilt)
    c.path(''.join(d_poly([(-290 + k * 42, 480), (-270 + k * 42, 480), (-264 + k * 46, 560), (-286 + k * 46, 560)])
                   for k in range(6)), quilt_dk, opacity=0.6)
    c.rect(-312, 560, 282, 22, mix(quilt, INK, 0.35))
    c.rect(-300, 582, 12, 18, frame)
    c.rect(-52, 582, 12, 18, frame)
    bulbs(c, -290, 250, -40, 262, 26, 9, [AMBER_LT, ROSE, TEAL, AMBER], r=3.5, glow=20, op=0.45)
    # the door, the landing's light under it
    c.rect(858, 156, 150, 376, mix(CREAM, NIGHT2, 0.62))
    c.rect(870, 168, 126, 362, mix(WOOD, NIGHT0, 0.3))
    c.path(d_rect(886, 190, 94, 130) + d_rect(886, 346, 94, 160), mix(WOOD, NIGHT0, 0.45))
    c.circle(978, 350, 5, mix(AMBER, NIGHT1, 0.2))
    c.rect(870, 526, 126, 4, AMBER_LT, opacity=0.8)
    c.glow(933, 536, 110, 14, color=AMBER_LT, op=0.45)
    # a coat and the red scarf on the hook beside it
    c.rect(1040, 200, 8, 8, mix(NIGHT2, INK, 0.3))
    c.path('M1044 206 Q1014 214 1010 250 L1004 400 Q1044 412 1084 400 L1078 250 Q1074 214 1044 206 Z',
           mix(PLUM, NIGHT1, 0.4))
    c.path('M1030 214 Q1044 226 1058 214 L1062 330 L1050 330 L1044 236 L1038 330 L1026 330 Z',
           mix(ROSE, NIGHT1, 0.3))


def pendant(c, x, y, color=AMBER_LT, cord_top=0, op=0.45, size=1.0):
    """A hanging lamp: cord, dome shade, bulb, and its pool of light."""
    c.line('M%s %sL%s %s' % (num(x), num(cord_top), num(x), num(y - 14 * size)), mix(NIGHT0, INK, 0.3), 2)
    c.glow(x, y + 10 * size, 120 * size, 90 * size, color=AMBER, op=op * 0.6)
    c.path('M%s %sQ%s %s %s %sZ' % (num(x - 24 * size), num(y + 4 * size), num(x), num(y - 30 * size),
                                    num(x + 24 * size), num(y + 4 * size)), mix(NIGHT1, AMBER, 0.2))
    c.ellipse(x, y + 4 * size, 24 * size, 4 * size, color)
    c.glow(x, y + 8 * size, 40 * size, 24 * size, color=color, op=min(1, op * 1.6))


def sconce(c, x, y):
    """A wall lamp: a bracket, a shade open at the top, light washing up and down the wall."""
    c.glow(x, y - 10, 70, 110, color=AMBER, op=0.35)
    c.rect(x - 3, y, 6, 18, mix(NIGHT0, INK, 0.3))
    c.path('M%s %sL%s %sL%s %sL%s %sZ' % (num(x - 16), num(y - 18), num(x + 16), num(y - 18), num(x + 10), num(y + 4),
                                          num(x - 10), num(y + 4)), mix(AMBER, ROSE, 0.3))
    c.ellipse(x, y - 18, 16, 3.5, AMBER_LT)
    c.glow(x, y - 20, 30, 14, color=AMBER_LT, op=0.7)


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
    # Wider, the lounge goes on: a shelf of games and a floor lamp along the
    # back wall on the left, the side wall coming toward us on the right.
    c.side_dusk = 0.5
    rng = random.Random(0)
    wall = mix(TEAL, NIGHT1, 0.62)
    c.rect(0, 0, 800, 600, mix(NIGHT0, INK, 0.2))
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, mix(NIGHT0, INK, 0.2))
    back = c.vgrad(96, 436, [(0, mix(wall, NIGHT0, 0.35)), (1, wall)])
    c.rect(0, 96, 800, 340, back)
    c.rect(WIDE_X0, 96, 300, 340, back)
    # right side wall, the corner where the machine stands
    c.poly([(610, 96), (800, 50), (800, 600), (610, 436)], mix(wall, NIGHT0, 0.3))
    c.rect(0, 340, 610, 96, mix(wall, NIGHT0, 0.2))
    c.rect(0, 336, 610, 6, mix(wall, CREAM, 0.15))
    c.poly([(610, 340), (800, 320), (800, 330), (610, 346)], mix(wall, CREAM, 0.1))
    c.rect(0, 90, 610, 8, mix(NIGHT0, INK, 0.1))
    c.poly([(610, 90), (800, 42), (800, 50), (610, 98)], mix(NIGHT0, INK, 0.1))
    # the side wall runs on toward us, its lines as steep as in the corner
    def on_side(x, y0, x1=800):
        return y0 + (y0 - {50: 96, 42: 90, 320: 340, 330: 346}[y0]) * (x - x1) / 190
    c.poly([(800, 50), (WIDE_X1, on_side(WIDE_X1, 50)), (WIDE_X1, 600), (800, 600)], mix(wall, NIGHT0, 0.3))
    c.poly([(800, 320), (WIDE_X1, on_side(WIDE_X1, 320)), (WIDE_X1, on_side(WIDE_X1, 330)), (800, 330)],
           mix(wall, CREAM, 0.1))
    c.poly([(800, 42), (WIDE_X1, on_side(WIDE_X1, 42)), (WIDE_X1, on_side(WIDE_X1, 50)), (800, 50)],
           mix(NIGHT0, INK, 0.1))
    c.rect(WIDE_X0, 340, 300, 96, mix(wall, NIGHT0, 0.2))
    c.rect(WIDE_X0, 336, 300, 6, mix(wall, CREAM, 0.15))
    c.rect(WIDE_X0, 90, 300, 8, mix(NIGHT0, INK, 0.1))
    # carpet floor
    carpet = c.vgrad(436, 600, [(0, mix(PLUM, NIGHT1, 0.55)), (1, mix(PLUM, NIGHT0, 0.55))])
    c.poly([(0, 436), (610, 436), (800, 600), (0, 600)], carpet)
    c.rect(WIDE_X0, 436, 300, 164, carpet)
    c.ellipse(400, 530, 300, 52, mix(TEAL, NIGHT1, 0.6))
    c.path(d_ellipse(400, 530, 300, 52) + d_ellipse(400, 530, 286, 45), mix(TEAL, NIGHT1, 0.4), fill_rule='evenodd')

    # tall window on the left: the campus at night
    wx, wy, ww, wh = 34, 140, 176, 190
    c.rect(wx - 8, wy - 8, ww + 16, wh + 16, mix(CREAM, NIGHT2, 0.6))
    c.rect(wx, wy, ww, wh, c.vgrad(wy, wy + wh, [(0, NIGHT0), (1, mix(NIGHT2, PLUM, 0.4))]))
    stars(c, rng, 20, (wx + 4, wy + 4, wx + ww - 4, wy + 90), op=0.6)
    c.path(d_treeline(rng, wx, wx + ww, wy + wh, wy + wh - 78, wy + wh - 50), mix(NIGHT0, MOSS, 0.18))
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

    for x in (236, 512):
        sconce(c, x, 206)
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
    lounge_beyond(c, on_side)


def lounge_beyond(c, on_side):
    """The lounge past the scene's edges: a shelf of board games and a floor
    lamp on the left, a film poster and a tall plant on the right."""
    shelf = mix(WOOD, NIGHT0, 0.3)
    c.rect(-270, 180, 170, 256, mix(shelf, INK, 0.3))
    c.path(''.join(d_rect(-262, y, 154, 6) for y in (240, 304, 368, 428)), shelf)
    rng = random.Random(10)
    boxes = {col: '' for col in (ROSE, TEAL, AMBER, MOSS, CREAM, PLUM)}
    for y in (240, 304, 368, 428):
        x = -258
        while x < -116:
            w = rng.uniform(12, 34)
            if x + w > -112:
                break
            h = rng.uniform(30, 54)
            if w > 24:
                h = rng.uniform(14, 24)
            boxes[rng.choice(list(boxes))] += d_rect(x, y - h, w - 2, h)
            x += w
    for col, d in boxes.items():
        c.path(d, mix(col, NIGHT1, 0.45))
    # the floor lamp
    # its light stays this side of the scene's edge
    c.glow(-62, 250, 60, 170, color=AMBER, op=0.3)
    c.ellipse(-62, 560, 26, 6, mix(NIGHT0, INK, 0.3))
    c.rect(-65, 250, 6, 310, mix(NIGHT2, INK, 0.3))
    c.poly([(-90, 250), (-34, 250), (-44, 212), (-80, 212)], mix(AMBER, ROSE, 0.3))
    c.ellipse(-62, 250, 28, 4, AMBER_LT)
    c.glow(-62, 254, 50, 24, color=AMBER_LT, op=0.6)
    # a poster on the side wall, its edges along the wall's lines
    def slant(x, y):
        # the height y at the scene's edge, carried along the wall toward its vanishing point
        return 170.5 + (y - 170.5) * (x - 302) / (800 - 302)
    for x0, x1, y0, y1, col in ((860, 990, 104, 240, mix(AMBER, NIGHT1, 0.5)),):
        pts_ = [(x0, slant(x0, y0)), (x1, slant(x1, y0)), (x1, slant(x1, y1)), (x0, slant(x0, y1))]
        c.poly(pts_, mix(CREAM, NIGHT1, 0.6))
        inset = [(x0 + 8, slant(x0 + 8, y0 + 10)), (x1 - 8, slant(x1 - 8, y0 + 10)), (x1 - 8, slant(x1 - 8, y1 - 10)),
                 (x0 + 8, slant(x0 + 8, y1 - 10))]
        c.poly(inset, col)
        c.circle(925, slant(925, 150), 20, mix(ROSE, NIGHT1, 0.3))
        c.poly([(880, slant(880, 226)), (970, slant(970, 226)), (925, slant(925, 176))], mix(NIGHT0, NIGHT1, 0.4))
    # the tall plant in a pot
    c.poly([(1010, 600), (1070, 600), (1062, 530), (1018, 530)], mix(ROSE, NIGHT1, 0.45))
    leaves = ''.join(d_ellipse(1040 + dx, 470 + dy, 12, 44) for dx, dy in ((-26, 20), (24, 14), (0, -24), (-12, 40),
                                                                          (16, 44), (-34, -4)))
    c.path(leaves, mix(MOSS, NIGHT1, 0.35))
    c.path(d_ellipse(1046, 440, 4, 30), mix(MOSS, CREAM, 0.2), opacity=0.5)


def lantern(c, x, y, r, cord_top=0, color=AMBER):
    """A round paper lantern, the café's namesake."""
    c.line('M%s %sL%s %s' % (num(x), num(cord_top), num(x), num(y - r)), mix(NIGHT0, INK, 0.3), 1.5)
    c.glow(x, y, r * 5, color=AMBER, op=0.28)
    c.circle(x, y, r, mix(color, AMBER_LT, 0.3))
    c.path(d_ellipse(x, y, r * 0.55, r) , mix(color, AMBER_LT, 0.65), opacity=0.6)
    c.line('M%s %sh%s M%s %sh%s' % (num(x - r * 0.9), num(y - r * 0.45), num(r * 1.8), num(x - r * 0.9),
                                    num(y + r * 0.45), num(r * 1.8)), mix(color, PLUM, 0.3), 1.2, opacity=0.6)
    c.rect(x - r * 0.35, y - r - 3, r * 0.7, 4, INK)
    c.rect(x - r * 0.35, y + r - 1, r * 0.7, 4, INK)


def cafe(c):
    """The Lantern Café: warm lamps, rain on the big window, the small stage under it."""
    # Wider, the café goes on: the counter with its shelf of jars on the
    # left, the door onto the wet street on the right.
    c.side_dusk = 0.5
    rng = random.Random(1)
    brick = mix(ROSE, PLUM, 0.5)
    wall = mix(brick, NIGHT1, 0.62)
    c.rect(0, 0, 800, 600, wall)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, wall)
    # bricks as one shadow tone
    bricks = []
    side_bricks = [[], []]
    for row in range(0, 24):
        y = 96 + row * 14
        off = 0 if row % 2 else 20
        for x in range(-off, 800, 40):
            bricks.append(d_rect(x + 1, y + 1, 38, 12))
        # beyond the edges, clear of the bricks the scene cuts there
        side_bricks[0] += [d_rect(x + 1, y + 1, 38, 12) for x in range(-off - 320, -off - 40 + 1, 40)]
        side_bricks[1] += [d_rect(x + 1, y + 1, 38, 12) for x in range(800 + off, 1100, 40)]
    c.path(''.join(bricks), mix(brick, NIGHT1, 0.55), opacity=0.7)
    for side in side_bricks:
        c.path(''.join(side), mix(brick, NIGHT1, 0.55), opacity=0.7)
    # ceiling and beams
    c.rect(0, 0, 800, 96, mix(NIGHT0, INK, 0.3))
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 96, mix(NIGHT0, INK, 0.3))
    c.path(''.join(d_rect(x, 0, 26, 96) for x in (40, 250, 524, 734)), mix(WOOD, NIGHT0, 0.55))
    for x in (-190, 950):
        c.rect(x, 0, 26, 96, mix(WOOD, NIGHT0, 0.55))
    c.rect(0, 86, 800, 14, mix(WOOD, NIGHT0, 0.45))
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 86, 300, 14, mix(WOOD, NIGHT0, 0.45))

    # the big window: the wet street at night, rain on the glass
    wx, wy, ww, wh = 236, 138, 328, 222
    c.rect(wx - 14, wy - 14, ww + 28, wh + 28, mix(WOOD, NIGHT0, 0.3))
    c.rect(wx, wy, ww, wh, c.vgrad(wy, wy + wh, [(0, NIGHT0), (1, NIGHT2)]))
    skyline(c, rng, wx, wx + ww, wy + wh - 40, 60, 140, mix(NIGHT1, NIGHT0, 0.25), lit=AMBER, lit_p=0.3,
            wmin=50, wmax=90, win=(6, 8), gables=0.2, lit_op=0.7)
    c.rect(wx, wy + wh - 40, ww, 40, mix(NIGHT2, NIGHT0, 0.3))
    # street lamp and its reflection on the wet road
    c.rect(wx + 250, wy + 70, 4, 112, mix(NIGHT0, INK, 0.2))
    c.glow(wx + 252, wy + 70, 40, color=AMBER_LT, op=0.75)
    c.path(''.join(d_rect(wx + 240 + rng.uniform(-4, 4), wy + wh - 36 + k * 6, rng.uniform(14, 26), 2) for k in range(6)),
           AMBER_LT, opacity=0.35)
    rain(c, rng, 120, (wx, wy, wx + ww, wy + wh), length=16, slant=-3, color=mix(NIGHT3, CREAM, 0.35), op=0.45)
    drops = ''.join(d_circle(rng.uniform(wx + 4, wx + ww - 4), rng.uniform(wy + 4, wy + wh - 4), rng.uniform(1.2, 2.6))
                    for _ in range(60))
    c.path(drops, mix(NIGHT3, CREAM, 0.55), opacity=0.5)
    trails = ''.join('M%s %sq%s %s %s %s' % (num(x), num(y), num(rng.uniform(-3, 3)), num(12), num(rng.uniform(-2, 2)),
                                             num(rng.uniform(18, 40)))
                     for x, y in ((rng.uniform(wx + 8, wx + ww - 8), rng.uniform(wy, wy + wh - 50)) for _ in range(14)))
    c.line(trails, mix(NIGHT3, CREAM, 0.5), 2, opacity=0.4)
    c.path(d_rect(wx + ww / 2 - 4, wy, 8, wh) + d_rect(wx, wy + 74, ww, 6), mix(WOOD, NIGHT0, 0.3))
    c.poly([(wx + 30, wy + wh), (wx + 90, wy), (wx + 112, wy), (wx + 52, wy + wh)], CREAM, opacity=0.04)

    # chalk menu board over the counter
    c.rect(28, 136, 176, 120, mix(WOOD, NIGHT0, 0.35))
    c.rect(36, 144, 160, 104, mix(NIGHT0, MOSS, 0.15))
    chalk = ''.join('M%s %sh%s' % (num(50), num(180 + k * 14), num(rng.uniform(60, 120))) for k in range(5))
    c.line(chalk, CREAM, 2, opacity=0.35)
    c.line('M52 162 h40 M110 162 h30', CREAM, 3, opacity=0.45)
    c.path('M150 190 h28 v14 a14 10 0 0 1 -28 0 Z', CREAM, opacity=0.4)
    c.line('M178 196 q8 2 0 10 M156 182 q-4 -6 2 -10 M166 182 q-4 -6 2 -10', CREAM, 1.5, opacity=0.4)

    # lanterns, the warm light of the place
    c.glow(400, 250, 420, 300, color=AMBER, op=0.18)
    for x, y, r in ((300, 160, 13), (400, 148, 11), (500, 162, 13), (650, 172, 15), (748, 150, 12)):
        lantern(c, x, y, r, cord_top=96)
    for x, y, r in ((-210, 122, 11), (-70, 160, 13), (890, 160, 13), (1030, 146, 11)):
        lantern(c, x, y, r, cord_top=96)

    # the stage, a step up, with a stool, a microphone and a guitar
    stage = mix(WOOD, NIGHT0, 0.25)
    c.poly([(206, 402), (594, 402), (620, 430), (180, 430)], mix(WOOD, AMBER, 0.12))
    c.rect(180, 430, 440, 22, stage)
    c.line('M194 430 v22 M300 430 v22 M500 430 v22 M606 430 v22', mix(stage, INK, 0.3), 2)
    c.poly([(340, 100), (460, 100), (560, 428), (240, 428)], AMBER_LT, opacity=0.05)
    c.glow(400, 418, 180, 24, color=AMBER_LT, op=0.4)
    c.path(d_ellipse(348, 362, 26, 6) + d_rect(344, 362, 8, 52) + d_rect(330, 392, 36, 4), mix(NIGHT0, INK, 0.2))
    c.line('M340 366 L328 414 M356 366 L368 414', mix(NIGHT0, INK, 0.2), 4)
    c.line('M452 414 L452 316 M440 414 L464 414', mix(NIGHT2, INK, 0.3), 3)
    c.line('M452 318 L440 306', mix(NIGHT2, INK, 0.3), 3)
    c.path(d_ellipse(438, 303, 5, 7), mix(NIGHT3, CREAM, 0.2), transform='rotate(-40 438 303)')
    # guitar leaning on its stand
    gt = 'rotate(-12 398 380)'
    c.path(d_ellipse(398, 396, 20, 18) + d_ellipse(398, 370, 15, 14), mix(AMBER, WOOD, 0.5), transform=gt)
    c.circle(398, 382, 6, INK, transform=gt)
    c.rect(395, 300, 6, 72, mix(WOOD, INK, 0.5), transform=gt)
    c.rect(393, 292, 10, 12, mix(WOOD, INK, 0.5), transform=gt)
    c.line('M386 414 L398 396 L410 414', INK, 2.5)

    # counter with the coffee machine
    c.rect(0, 300, 226, 16, mix(WOOD, CREAM, 0.1))
    c.rect(0, 316, 220, 150, mix(WOOD, NIGHT0, 0.35))
    c.path(''.join(d_rect(10 + k * 54, 330, 44, 120) for k in range(4)), mix(WOOD, NIGHT0, 0.5))
    c.path(d_rrect(40, 236, 96, 64, 6), mix(TEAL, NIGHT1, 0.3))
    c.rect(40, 236, 96, 10, mix(TEAL, CREAM, 0.3))
    c.path(d_rect(56, 262, 12, 16) + d_rect(108, 262, 12, 16), mix(NIGHT3, CREAM, 0.25))
    c.path(d_rect(54, 284, 16, 14) + d_rect(106, 284, 16, 14), CREAM, opacity=0.85)
    c.circle(88, 266, 10, mix(NIGHT3, CREAM, 0.5))
    c.line('M88 266 L92 259', INK, 1.5)
    c.line('M62 232 q-6 -8 0 -14 q6 -6 0 -14 M114 232 q6 -8 0 -14 q-6 -6 0 -14', CREAM, 1.6, opacity=0.25)
    c.path(''.join(d_rect(150 + k * 16, 286, 12, 14) for k in range(4)), mix(CREAM, NIGHT1, 0.25))
    c.glow(110, 300, 150, 40, color=AMBER_LT, op=0.25)
    cafe_counter_and_door(c, rng)

    # floor, and a table for two by the window
    boards = c.vgrad(452, 600, [(0, mix(WOOD, NIGHT0, 0.35)), (1, mix(WOOD, INK, 0.6))])
    c.rect(0, 452, 800, 148, boards)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 452, 300, 148, boards)
    c.line(''.join('M%s 452L%s 600' % (num(400 + (k - 8) * 46), num(400 + (k - 8) * 120)) for k in range(17)),
           mix(WOOD, INK, 0.55), 1.5, opacity=0.45)
    c.line(''.join('M%s 452L%s 600' % (num(400 + (k - 8) * 46), num(400 + (k - 8) * 120)) for k in range(-7, 0)),
           mix(WOOD, INK, 0.55), 1.5, opacity=0.45)
    c.line(''.join('M%s 452L%s 600' % (num(400 + (k - 8) * 46), num(400 + (k - 8) * 120)) for k in range(17, 24)),
           mix(WOOD, INK, 0.55), 1.5, opacity=0.45)
    tx = 690
    c.glow(tx, 470, 120, 26, color=NIGHT0, op=0.5, soft=False)
    c.ellipse(tx, 420, 70, 12, mix(WOOD, CREAM, 0.12))
    c.rect(tx - 4, 420, 8, 50, mix(NIGHT0, INK, 0.3))
    c.rect(tx - 24, 466, 48, 5, mix(NIGHT0, INK, 0.3))
    c.path(d_rect(tx - 36, 404, 18, 16) + d_rect(tx + 12, 406, 16, 14), CREAM)
    c.path(d_ellipse(tx - 27, 404, 9, 2.5) + d_ellipse(tx + 20, 406, 8, 2.2), mix(WOOD, INK, 0.4))
    c.circle(tx - 2, 412, 7, AMBER_LT)
    c.glow(tx - 2, 410, 50, color=AMBER_LT, op=0.5)
    for side in (-1, 1):
        cx = tx + side * 84
        back = cx + side * 18
        c.path(d_rect(cx - 22, 428, 44, 7) + d_rect(back - 3, 350, 6, 122) + d_rect(cx - side * 18 - 2, 434, 5, 38)
               + d_rrect(back - 6, 348, 12, 44, 5), mix(PLUM, NIGHT0, 0.45))


def cafe_counter_and_door(c, rng):
    """The café past the scene's edges: the counter running on under a shelf
    of jars and mugs, a cake under its glass; the door onto the rain."""
    c.rect(-300, 300, 300, 16, mix(WOOD, CREAM, 0.1))
    c.rect(-300, 316, 300, 150, mix(WOOD, NIGHT0, 0.35))
    c.path(''.join(d_rect(-44 - k * 54, 330, 44, 120) for k in range(5)), mix(WOOD, NIGHT0, 0.5))
    c.rect(-284, 196, 160, 8, mix(WOOD, NIGHT0, 0.3))
    c.rect(-284, 250, 160, 8, mix(WOOD, NIGHT0, 0.3))
    jars = ''
    lids = ''
    for k in range(4):
        x = -274 + k * 37
        h = 30 + (k * 7) % 14
        jars += d_rrect(x, 196 - h, 26, h, 5)
        lids += d_rect(x + 2, 196 - h - 5, 22, 5)
    c.path(jars, mix(CREAM, NIGHT2, 0.55), opacity=0.8)
    c.path(lids, mix(WOOD, NIGHT0, 0.2))
    mugs = {ROSE: '', TEAL: '', AMBER: ''}
    for k in range(5):
        mugs[(ROSE, TEAL, AMBER)[k % 3]] += d_rrect(-274 + k * 30, 228, 20, 22, 3)
    for col, d in mugs.items():
        c.path(d, mix(col, NIGHT1, 0.4))
    # the cake under its dome, and the till
    c.rect(-226, 294, 70, 6, mix(CREAM, NIGHT1, 0.4))
    c.path(d_rrect(-214, 262, 46, 32, 6), mix(ROSE, CREAM, 0.35))
    c.rect(-214, 274, 46, 5, mix(CREAM, AMBER_LT, 0.4))
    c.path('M-226 294 V262 A35 34 0 0 1 -156 262 V294 Z', CREAM, opacity=0.12)
    c.path(d_rrect(-110, 252, 64, 48, 5), mix(NIGHT2, INK, 0.3))
    c.rect(-104, 258, 40, 14, mix(TEAL, CREAM, 0.3), opacity=0.7)
    c.poly([(-110, 252), (-46, 252), (-54, 236), (-102, 236)], mix(NIGHT2, INK, 0.2))
    c.glow(-150, 300, 150, 40, color=AMBER_LT, op=0.22)
    # the door: a tall pane with the street and the rain on it
    dx, dy, dw, dh = 890, 190, 150, 262
    c.rect(dx - 12, dy - 12, dw + 24, dh + 12, mix(WOOD, NIGHT0, 0.3))
    c.rect(dx, dy, dw, dh, mix(WOOD, NIGHT0, 0.45))
    px, py, pw, ph = dx + 18, dy + 18, dw - 36, 150
    c.rect(px, py, pw, ph, c.vgrad(py, py + ph, [(0, NIGHT0), (1, NIGHT2)]))
    skyline(c, rng, px, px + pw, py + ph, 30, 80, mix(NIGHT1, NIGHT0, 0.25), lit=AMBER, lit_p=0.3, wmin=30, wmax=50,
            win=(5, 6), gables=0.3, lit_op=0.6)
    rain(c, rng, 40, (px, py, px + pw, py + ph), length=14, slant=-3, color=mix(NIGHT3, CREAM, 0.35), op=0.45)
    c.path(''.join(d_circle(rng.uniform(px + 4, px + pw - 4), rng.uniform(py + 4, py + ph - 4), rng.uniform(1.2, 2.4))
                   for _ in range(20)), mix(NIGHT3, CREAM, 0.55), opacity=0.5)
    c.path(d_rrect(dx + 30, dy + 40, 54, 26, 4), mix(CREAM, AMBER_LT, 0.3), opacity=0.85)
    c.line('M%s %sh34 M%s %sh24' % (num(dx + 40), num(dy + 50), num(dx + 40), num(dy + 57)), mix(WOOD, INK, 0.4), 2)
    c.rect(dx + dw - 22, dy + 186, 8, 30, mix(AMBER, NIGHT1, 0.25))
    # an umbrella drying in its stand by the door
    c.rect(1062, 404, 26, 48, mix(TEAL, NIGHT0, 0.5))
    c.path('M1070 404 L1058 300 Q1074 292 1086 306 L1078 404 Z', mix(ROSE, NIGHT1, 0.4))
    c.line('M1072 300 V288 q0 -8 8 -8', mix(NIGHT0, INK, 0.3), 3)


def party(c):
    """A party in a student house: coloured lights, a crowd, the music."""
    # Wider, the party goes on: the kitchen door on the left, a fish tank on
    # the shelves on the right, and more of the crowd.
    c.side_dusk = 0.5
    rng = random.Random(2)
    side_rng = random.Random(202)
    wall = mix(PLUM, NIGHT0, 0.55)
    walls = c.vgrad(0, 430, [(0, mix(NIGHT0, INK, 0.3)), (0.3, mix(wall, NIGHT0, 0.4)), (1, wall)])
    c.rect(0, 0, 800, 600, walls)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 0, 300, 600, walls)
    c.glow(-160, 270, 140, 200, color=mix(PLUM, ROSE, 0.4), op=0.3)
    c.glow(950, 260, 140, 190, color=ROSE, op=0.28)
    # coloured light thrown on the walls
    c.glow(150, 260, 260, 200, color=ROSE, op=0.35)
    c.glow(660, 250, 260, 200, color=TEAL, op=0.35)
    c.glow(400, 300, 200, 160, color=mix(PLUM, ROSE, 0.4), op=0.3)
    # picture rail and a window with the night outside
    c.rect(0, 118, 800, 6, mix(wall, NIGHT0, 0.5))
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 118, 300, 6, mix(wall, NIGHT0, 0.5))
    party_beyond(c, side_rng, wall)
    c.rect(600, 160, 130, 170, mix(CREAM, NIGHT1, 0.7))
    c.rect(610, 170, 110, 150, c.vgrad(170, 320, [(0, NIGHT0), (1, NIGHT2)]))
    stars(c, rng, 12, (614, 174, 716, 260), op=0.55)
    c.rect(662, 170, 6, 150, mix(CREAM, NIGHT1, 0.7))
    c.path(d_treeline(rng, 610, 720, 320, 270, 296), mix(NIGHT0, MOSS, 0.15))
    # posters
    c.rect(70, 170, 90, 120, mix(TEAL, NIGHT1, 0.45), transform='rotate(-3 115 230)')
    c.path(d_circle(115, 215, 26) + d_circle(115, 215, 8), mix(ROSE, NIGHT1, 0.3), fill_rule='evenodd',
           transform='rotate(-3 115 230)')
    c.rect(84, 256, 62, 6, mix(CREAM, NIGHT1, 0.4), transform='rotate(-3 115 230)')
    c.rect(84, 268, 40, 5, mix(CREAM, NIGHT1, 0.5), transform='rotate(-3 115 230)')
    c.rect(190, 186, 70, 90, mix(AMBER, NIGHT1, 0.45), transform='rotate(4 225 231)')
    c.path(d_poly([(225, 198), (232, 220), (254, 222), (236, 236), (242, 258), (225, 245), (208, 258), (214, 236),
                   (196, 222), (218, 220)]), mix(CREAM, NIGHT1, 0.35), transform='rotate(4 225 231)')

    # the music: a table with the speakers and a record player
    c.rect(300, 338, 200, 12, mix(WOOD, NIGHT0, 0.2))
    c.rect(310, 350, 180, 60, mix(WOOD, NIGHT0, 0.45))
    for x in (250, 500):
        c.path(d_rrect(x, 246, 50, 164, 5), mix(NIGHT0, INK, 0.4))
        c.path(d_circle(x + 25, 290, 14) + d_circle(x + 25, 350, 20), mix(NIGHT1, NIGHT0, 0.2))
        c.path(d_circle(x + 25, 290, 5) + d_circle(x + 25, 350, 8), mix(NIGHT2, INK, 0.1))
        c.glow(x + 25, 350, 50, color=TEAL if x > 300 else ROSE, op=0.25)
    c.rect(340, 318, 120, 20, mix(NIGHT0, INK, 0.3))
    c.ellipse(390, 318, 40, 7, INK)
    c.ellipse(390, 318, 12, 2.5, ROSE)
    c.line('M440 316 L424 308 L404 316', mix(NIGHT3, CREAM, 0.3), 2.5)
    c.circle(448, 328, 3, TEAL)
    # notes drifting up from it
    notes = ''
    for x, y, s in ((322, 280, 1.0), (466, 262, 0.85), (360, 232, 0.75), (440, 214, 0.7), (398, 270, 0.9)):
        notes += d_ellipse(x, y, 6 * s, 4.5 * s) + d_rect(x + 4 * s, y - 24 * s, 2.5 * s, 24 * s)
        notes += d_poly([(x + 4 * s, y - 24 * s), (x + 14 * s, y - 18 * s), (x + 14 * s, y - 14 * s),
                         (x + 6.5 * s, y - 19 * s)])
    c.path(notes, CREAM, opacity=0.55)

    # strings of coloured bulbs
    palette = [ROSE, AMBER_LT, TEAL, mix(PLUM, CREAM, 0.3), MOSS]
    bulbs(c, -10, 132, 410, 140, 26, 11, palette)
    bulbs(c, 390, 140, 810, 130, 26, 11, palette[2:] + palette[:2])
    bulbs(c, -296, 122, -12, 132, 24, 7, palette[1:] + palette[:1])
    bulbs(c, 836, 128, 1096, 120, 24, 6, palette[3:] + palette[:3])

    # beams from a party light over the door, sweeping the room
    for (x0, x1, col) in ((40, 130, ROSE), (250, 330, TEAL), (560, 640, mix(PLUM, CREAM, 0.3)), (700, 790, AMBER_LT)):
        c.poly([(396, 128), (404, 128), (x1, 600), (x0, 600)],
               c.vgrad(128, 600, [(0, col, 0.22), (1, col, 0)]))
    c.path(d_rrect(384, 122, 32, 14, 5), mix(NIGHT0, INK, 0.3))
    c.glow(400, 134, 22, 10, color=CREAM, op=0.6)
    # the floor and the crowd, dancing
    floor = c.vgrad(430, 600, [(0, mix(WOOD, NIGHT0, 0.5)), (1, mix(NIGHT0, INK, 0.5))])
    c.rect(0, 430, 800, 170, floor)
    for x0 in (WIDE_X0, 800):
        c.rect(x0, 430, 300, 170, floor)
    c.glow(400, 470, 300, 50, color=ROSE, op=0.2)
    rows = [(436, 78, mix(PLUM, NIGHT0, 0.55), 13, 120), (510, 104, mix(NIGHT0, PLUM, 0.3), 9, 150),
            (630, 150, mix(NIGHT0, INK, 0.4), 6, 190)]
    for base, h, col, n, sp in rows:
        d = ''
        rims = ''
        for k in range(n):
            x = 800 * (k + 0.5) / n + rng.uniform(-18, 18)
            if (base < 500 and 300 < x < 500) or (base > 600 and 300 < x < 500):
                continue
            hh = h * rng.uniform(0.85, 1.15)
            arms = rng.random() < 0.35
            d += person(x, base + rng.uniform(-6, 6), hh, rng, arms=arms)
            rims += d_circle(x - 2, base - hh + hh * 0.13 - 2, hh * 0.13)
        c.path(rims, ROSE if base != 510 else TEAL, opacity=0.45)
        c.path(d, col)
        # the crowd beyond the scene's edges, none of them cut by it
        for x0, x1 in ((WIDE_X0 + 10, -h * 0.42), (800 + h * 0.42, WIDE_X1 - 10)):
            d = ''
            rims = ''
            x = x0 + side_rng.uniform(0, sp * 0.5)
            while x < x1:
                hh = h * side_rng.uniform(0.85, 1.15)
                d += person(x, base + side_rng.uniform(-6, 6), hh, side_rng, arms=side_rng.random() < 0.35)
                rims += d_circle(x - 2, base - hh + hh * 0.13 - 2, hh * 0.13)
                x += sp * side_rng.uniform(0.8, 1.25)
            c.path(rims, ROSE if base != 510 else TEAL, opacity=0.45)
            c.path(d, col)


def party_beyond(c, rng, wall):
    """The party's room past the scene's edges: the kitchen door open on its
    light, on the left; shelves with a glowing fish tank, on the right."""
    c.rect(-250, 180, 130, 250, mix(CREAM, NIGHT1, 0.68))
    c.rect(-240, 190, 110, 240, mix(AMBER_LT, wall, 0.45))
    c.rect(-220, 216, 48, 214, mix(CREAM, NIGHT2, 0.45))
    c.rect(-220, 290, 48, 3, mix(NIGHT2, INK, 0.3))
    c.rect(-178, 236, 3, 40, mix(NIGHT2, INK, 0.3))
    c.rect(-166, 300, 36, 130, mix(WOOD, NIGHT0, 0.3))
    c.poly([(-240, 430), (-130, 430), (-100, 470), (-270, 470)], mix(AMBER_LT, wall, 0.6), opacity=0.5)
    c.glow(-185, 320, 100, 150, color=AMBER_LT, op=0.2)
    # shelves, a fish tank on them, records below
    c.rect(860, 210, 200, 220, mix(WOOD, NIGHT0, 0.45))
    c.path(''.join(d_rect(866, y, 188, 6) for y in (280, 350, 424)), mix(WOOD, NIGHT0, 0.3))
    c.rect(880, 226, 150, 54, c.vgrad(226, 280, [(0, mix(TEAL, CREAM, 0.3)), (1, mix(TEAL, NIGHT1, 0.3))]))
    c.path(d_ellipse(920, 250, 9, 5) + d_poly([(911, 250), (903, 244), (903, 256)]) + d_ellipse(975, 262, 7, 4)
           + d_poly([(982, 262), (989, 257), (989, 267)]), mix(AMBER, ROSE, 0.3))
    c.path(''.join(d_circle(rng.uniform(886, 1024), rng.uniform(232, 272), rng.uniform(1, 2)) for _ in range(8)),
           CREAM, opacity=0.6)
    c.glow(955, 253, 100, 60, color=TEAL, op=0.35)
    records = {col: '' for col in (ROSE, TEAL, AMBER, CREAM)}
    x = 870
    while x < 1046:
        w = rng.uniform(4, 9)
        records[rng.choice(list(records))] += d_rect(x, 294, w - 1, 56)
        x += w
    for col, d in records.items():
        c.path(d, mix(col, NIGHT1, 0.55))
    c.path(d_rrect(874, 374, 60, 50, 6) + d_rrect(950, 384, 44, 40, 6), mix(NIGHT0, INK, 0.3))


def near_props(c, r):
    """What the library's nearer walls have of their own: a brass lamp on the
    left, a ladder on its rail against the right."""
    wx, wy = r.p(-400, -40, 0.72)
    x, y = r.p(-360, -40, 0.72)
    k = 1 / 0.72
    c.glow(x, y + 40 * k, 160, 200, color=AMBER_LT, op=0.26)
    c.line('M%s %sQ%s %s %s %s' % (num(wx), num(wy), num((wx + x) / 2), num(y - 14 * k), num(x), num(y - 22 * k)),
           mix(AMBER, NIGHT1, 0.35), 3 * k)
    c.path('M%s %sQ%s %s %s %sZ' % (num(x - 26 * k), num(y), num(x), num(y - 44 * k), num(x + 26 * k), num(y)),
           mix(mix(MOSS, TEAL, 0.5), NIGHT0, 0.2))
    c.path(d_rect(x - 26 * k, y - 2 * k, 52 * k, 3 * k), AMBER_LT)
    c.glow(x, y + 6 * k, 60 * k, 14 * k, color=AMBER_LT, op=0.6)
    wood = mix(WOOD, NIGHT0, 0.1)
    rail = ''.join('M%s %sL%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1]))
                   for a, b in ((r.p(396, -262, 0.56), r.p(396, -262, 0.99)),))
    c.line(rail, mix(AMBER, NIGHT1, 0.4), 4, stroke_linecap='butt')
    rungs = ''
    for z in (0.66, 0.74):
        a, b = r.p(330, 314, z), r.p(394, -262, z)
        c.line('M%s %sL%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1])), wood, 9 / z, stroke_linecap='butt')
    for k in range(1, 14):
        t = k / 14
        xw, yw = 330 + 64 * t, 314 - 576 * t
        a, b = r.p(xw, yw, 0.66), r.p(xw, yw, 0.74)
        rungs += 'M%s %sL%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1]))
    c.line(rungs, mix(wood, INK, 0.3), 5, stroke_linecap='butt')


def library(c):
    """The university library at night: long tables under green lamps, shelves to the vault."""
    # Wider, the room goes on toward us: the same walls, nearer, their shelves
    # taller, a ladder on its rail and a lamp of their own.
    c.side_dusk = 0.5
    rng = random.Random(3)
    near_rng = random.Random(303)
    near = 0.55
    r = Perspective(400, 286)
    back = 2.7
    shelf_wood = mix(WOOD, NIGHT0, 0.45)
    # vault, walls, floor
    c.rect(WIDE_X0, 0, WIDE_X1 - WIDE_X0, 600, mix(NIGHT0, INK, 0.35))
    c.poly([r.p(-400, -286, near), r.p(-400, -286, back), r.p(-400, 314, back), r.p(-400, 314, near)], shelf_wood)
    c.poly([r.p(400, -286, near), r.p(400, -286, back), r.p(400, 314, back), r.p(400, 314, near)], shelf_wood)
    c.poly([r.p(-400, 314, 1), r.p(400, 314, 1), r.p(400, 314, back), r.p(-400, 314, back)],
           c.vgrad(402, 600, [(0, mix(WOOD, NIGHT0, 0.55)), (1, mix(WOOD, INK, 0.65))]))
    bx0, by0 = r.p(-400, -286, back)
    bx1, by1 = r.p(400, 314, back)
    c.rect(bx0, by0, bx1 - bx0, by1 - by0, mix(NIGHT1, PLUM, 0.2))
    # ribs of the vault
    ribs = ''.join('M%s %sL%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1]))
                   for a, b in ((r.p(x, -286, 1), r.p(x, -286, back)) for x in (-400, -200, 0, 200, 400)))
    c.line(ribs, mix(NIGHT1, NIGHT0, 0.6), 6)
    for z in (1.2, 1.6, 2.1, back):
        a, b = r.p(-400, -286, z), r.p(400, -286, z)
        c.line('M%s %sL%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1])), mix(NIGHT1, NIGHT0, 0.6), 8 / z)

    # shelves and books on both side walls
    colours = [mix(col, NIGHT1, 0.6) for col in (ROSE, TEAL, PLUM, MOSS, AMBER, CREAM)]
    spines = {col: [] for col in colours}
    near_spines = {(side, col): [] for side in (-400, 0, 400) for col in colours}
    boards = []
    for side in (-400, 400):
        for k in range(8):
            y_top = -250 + k * 70
            y_bot = y_top + 62
            boards.append(d_poly([r.p(side, y_bot, near), r.p(side, y_bot, back), r.p(side, y_bot + 8, back),
                                  r.p(side, y_bot + 8, near)]))
            z = 1.0
            while z < back - 0.05:
                dz = rng.uniform(0.028, 0.05) * z
                if rng.random() < 0.08:
                    z += dz * 2
                    continue
                hgt = rng.uniform(42, 60)
                q = [r.p(side, y_bot - hgt, z), r.p(side, y_bot - hgt, z + dz * 0.85), r.p(side, y_bot, z + dz * 0.85),
                     r.p(side, y_bot, z)]
                spines[rng.choice(colours)].append(d_poly(q))
                z += dz
            # the nearer shelves, beyond the scene's edges; the first book
            # stands a little over the edge, so that no shelf ends there
            z = 1.0 + near_rng.uniform(0.004, 0.03)
            first = True
            while z > near:
                dz = near_rng.uniform(0.028, 0.05) * z
                if near_rng.random() < 0.06 or z - dz < near:
                    z -= dz * 1.5
                    continue
                hgt = near_rng.uniform(42, 60)
                q = [r.p(side, y_bot - hgt, z - dz * 0.85), r.p(side, y_bot - hgt, z), r.p(side, y_bot, z),
                     r.p(side, y_bot, z - dz * 0.85)]
                near_spines[(side if not first else 0, near_rng.choice(colours))].append(d_poly(q))
                first = False
                z -= dz
    for col, ds in spines.items():
        c.path(''.join(ds), col)
    for (side, col), ds in near_spines.items():
        c.path(''.join(ds), col)
    c.path(''.join(boards), mix(WOOD, NIGHT0, 0.25))
    for side, x0, x1 in ((-1, 0, 250), (1, 800, 550)):
        shade = c.linear(x0, 0, x1, 0, [(0, INK, 0.6), (1, INK, 0)])
        c.poly([r.p(side * 400, -286, near), r.p(side * 400, -286, back), r.p(side * 400, 314, back),
                r.p(side * 400, 314, near)], shade)
    near_props(c, r)
    # a runner down the aisle
    c.poly([r.p(-50, 314, 1), r.p(50, 314, 1), r.p(50, 314, back), r.p(-50, 314, back)], mix(ROSE, NIGHT0, 0.6))
    c.poly([r.p(-40, 314, 1), r.p(-34, 314, 1), r.p(-34, 314, back), r.p(-40, 314, back)], mix(AMBER, NIGHT0, 0.55))
    c.poly([r.p(34, 314, 1), r.p(40, 314, 1), r.p(40, 314, back), r.p(34, 314, back)], mix(AMBER, NIGHT0, 0.55))

    # tall arched window on the far wall, the moon in it
    wx, wy, ww, wh = 360, 170, 80, 150
    c.path('M%s %sL%s %sA%s %s 0 0 1 %s %sL%s %sZ' % (num(wx - 10), num(wy + wh + 10), num(wx - 10), num(wy + 30),
                                                       num(ww / 2 + 10), num(ww / 2 + 10), num(wx + ww + 10), num(wy + 30),
                                                       num(wx + ww + 10), num(wy + wh + 10)), mix(NIGHT1, NIGHT0, 0.3))
    c.path('M%s %sL%s %sA%s %s 0 0 1 %s %sL%s %sZ' % (num(wx), num(wy + wh), num(wx), num(wy + 30), num(ww / 2),
                                                       num(ww / 2), num(wx + ww), num(wy + 30), num(wx + ww),
                                                       num(wy + wh)),
           c.vgrad(wy - 10, wy + wh, [(0, NIGHT0), (1, mix(NIGHT2, PLUM, 0.3))]))
    stars(c, rng, 14, (wx + 6, wy + 10, wx + ww - 6, wy + 110), op=0.6)
    crescent(c, wx + 52, wy + 40, 11)
    c.path(d_treeline(rng, wx, wx + ww, wy + wh, wy + wh - 30, wy + wh - 16), mix(NIGHT0, MOSS, 0.15))
    c.path(d_rect(wx + ww / 2 - 2, wy - 10, 4, wh + 10) + d_rect(wx, wy + 80, ww, 4), mix(NIGHT1, NIGHT0, 0.3))
    c.glow(400, 250, 120, 110, color=mix(NIGHT3, CREAM, 0.3), op=0.15)
    # shelves either side of the window on the far wall
    for x0 in (bx0 + 8, wx + ww + 22):
        w = wx - 22 - (bx0 + 8)
        for k in range(4):
            y = 206 + k * 44
            for j in range(int(w // 7)):
                c_ = rng.choice(colours)
                hgt = rng.uniform(26, 36)
                spines[c_] = None
                c.rect(x0 + j * 7, y + 40 - hgt, 6, hgt, c_)
            c.rect(x0 - 2, y + 40, w + 4, 4, mix(WOOD, NIGHT0, 0.25))

    # long tables with green lamps, running away from us
    table = mix(WOOD, NIGHT0, 0.15)
    leg = mix(WOOD, INK, 0.55)
    for x0, x1 in ((-250, -80), (80, 250)):
        top_y = 186
        near = 0.88
        inner = x1 if x0 < 0 else x0
        for z in (near + 0.08, 1.5, back - 0.4):
            a, b = r.p(inner, top_y, z), r.p(inner, 314, z)
            c.line('M%s %sL%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1])), leg, 14 / z, stroke_linecap='butt')
        c.poly([r.p(inner, top_y, near), r.p(inner, top_y, back - 0.3), r.p(inner, top_y + 14, back - 0.3),
                r.p(inner, top_y + 14, near)], leg)
        c.poly([r.p(x0, top_y, near), r.p(x1, top_y, near), r.p(x1, top_y, back - 0.3), r.p(x0, top_y, back - 0.3)],
               table)
        c.poly([r.p(x0, top_y, near), r.p(x1, top_y, near), r.p(x1, top_y + 14, near), r.p(x0, top_y + 14, near)], leg)
        for z in (1.1, 1.5, 1.95):
            lx = (x0 + x1) / 2
            base = r.p(lx, top_y, z)
            s = 1 / z
            c.glow(base[0], base[1] + 4 * s, 150 * s, 34 * s, color=AMBER_LT, op=0.6, soft=False)
            # the lamp: brass stem, green shade lit from beneath
            c.glow(base[0], base[1] - 24 * s, 70 * s, 26 * s, color=AMBER_LT, op=0.6)
            c.rect(base[0] - 2 * s, base[1] - 34 * s, 4 * s, 34 * s, mix(AMBER, NIGHT1, 0.35))
            c.ellipse(base[0], base[1], 14 * s, 3.5 * s, mix(AMBER, NIGHT1, 0.4))
            c.path('M%s %sQ%s %s %s %sL%s %sZ' % (num(base[0] - 34 * s), num(base[1] - 30 * s), num(base[0]),
                                                   num(base[1] - 58 * s), num(base[0] + 34 * s), num(base[1] - 30 * s),
                                                   num(base[0] - 34 * s), num(base[1] - 30 * s)),
                   mix(mix(MOSS, TEAL, 0.5), NIGHT0, 0.2))
            c.path('M%s %sQ%s %s %s %sZ' % (num(base[0] - 20 * s), num(base[1] - 40 * s), num(base[0] - 4 * s),
                                             num(base[1] - 54 * s), num(base[0] + 10 * s), num(base[1] - 48 * s)),
                   mix(MOSS, CREAM, 0.3), opacity=0.5)
            c.path(d_rect(base[0] - 34 * s, base[1] - 31 * s, 68 * s, 3 * s), AMBER_LT)
            # an open book under it
            bk = r.p(lx + 30, top_y, z + 0.12)
            c.poly([(bk[0] - 22 * s, bk[1]), (bk[0], bk[1] + 4 * s), (bk[0] + 22 * s, bk[1]), (bk[0] + 20 * s, bk[1] - 6 * s),
                    (bk[0], bk[1] - 2 * s), (bk[0] - 20 * s, bk[1] - 6 * s)], mix(CREAM, AMBER_LT, 0.3))
    c.rect(WIDE_X0, 0, WIDE_X1 - WIDE_X0, 160, c.vgrad(0, 160, [(0, INK, 0.55), (1, INK, 0)]))


def ward_door_and_phone(c, r, half, bot, door, wall):
    """The corridor's nearer walls, beyond the scene: a ward door on the left,
    the phone on the right, where calls come in at night."""
    c.poly(r.wall(-half, -70, bot, 0.6, 0.8), mix(door, INK, 0.25))
    c.poly(r.wall(-half, -60, bot, 0.62, 0.79), door)
    c.poly(r.wall(-half, -30, 40, 0.66, 0.71), mix(NIGHT0, NIGHT2, 0.3))
    c.poly(r.wall(-half, -30, 40, 0.66, 0.665), mix(CREAM, wall, 0.5), opacity=0.5)
    hx, hy = r.p(-half, 120, 0.775)
    c.circle(hx, hy, 7, mix(CREAM, wall, 0.3))
    # the phone: a hood, the set, its handset on the hook and the cord
    c.poly(r.wall(half, -80, -66, 0.76, 0.9), mix(CREAM, TEAL, 0.35))
    c.poly(r.wall(half, -66, 70, 0.77, 0.89), mix(mix(CREAM, TEAL, 0.5), NIGHT1, 0.35))
    c.poly(r.wall(half, -40, -16, 0.8, 0.86), mix(NIGHT0, INK, 0.3))
    c.poly(r.wall(half, -36, -20, 0.805, 0.855), mix(TEAL, CREAM, 0.3), opacity=0.7)
    keys = ''.join(d_poly(r.wall(half, y, y + 8, z, z + 0.012)) for y in (0, 14, 28) for z in (0.805, 0.825, 0.845))
    c.path(keys, mix(NIGHT0, INK, 0.3), opacity=0.8)
    c.poly([r.p(half - 6, -48, 0.875), r.p(half - 6, -48, 0.855), r.p(half - 6, 50, 0.855), r.p(half - 6, 50, 0.875)],
           mix(NIGHT0, INK, 0.2))
    a, b = r.p(half - 6, 50, 0.865), r.p(half, 96, 0.83)
    c.line('M%s %sQ%s %s %s %s' % (num(a[0]), num(a[1]), num(a[0] + 30), num(b[1] + 40), num(b[0]), num(b[1])),
           mix(NIGHT0, INK, 0.2), 3)
    gx, gy = r.p(half, -20, 0.83)
    c.glow(gx, gy, 120, 160, color=mix(CREAM, TEAL, 0.2), op=0.12)


def hospital(c):
    """The hospital corridor at night: quiet, pale light, a window at the end."""
    # Wider, the corridor goes on toward us: the same walls, a door on the
    # left and the ward's phone on the right.
    c.side_dusk = 0.5
    rng = random.Random(17)
    # The eye stands near the left wall, so that the window at the end is
    # left of the middle, where the choices go.
    r = Perspective(250, 300, eye_x=-150)
    back = 4.2
    wall = mix(TEAL, NIGHT2, 0.62)
    wall_lo = mix(TEAL, NIGHT1, 0.7)
    ceiling = mix(NIGHT1, TEAL, 0.18)
    floor = mix(TEAL, NIGHT0, 0.7)
    top, bot, half = -300, 300, 400
    # how near each wall comes at the wide picture's ends
    near = {-1: 0.44, 1: 0.63}
    c.rect(WIDE_X0, 0, WIDE_X1 - WIDE_X0, 600, ceiling)
    c.poly([r.p(-half, top, 1), r.p(half, top, 1), r.p(half, top, back), r.p(-half, top, back)],
           c.vgrad(0, 230, [(0, mix(ceiling, NIGHT0, 0.5)), (1, ceiling)]))
    for side in (-1, 1):
        zn = near[side]
        c.poly([r.p(side * half, top, zn), r.p(side * half, top, back), r.p(side * half, bot, back),
                r.p(side * half, bot, zn)], wall)
        # lower wall in a darker tone, a handrail along it
        c.poly([r.p(side * half, 90, zn), r.p(side * half, 90, back), r.p(side * half, bot, back),
                r.p(side * half, bot, zn)], wall_lo)
        c.poly([r.p(side * half, 70, zn), r.p(side * half, 70, back), r.p(side * half, 80, back),
                r.p(side * half, 80, zn)], mix(CREAM, wall, 0.5))
    c.poly([r.p(-half, bot, 1), r.p(half, bot, 1), r.p(half, bot, back), r.p(-half, bot, back)],
           c.vgrad(370, 600, [(0, mix(floor, NIGHT3, 0.3)), (1, mix(floor, NIGHT0, 0.5))]))
    # the far wall with its window: the city asleep, a thin moon
    fx0, fy0 = r.p(-half, top, back)
    fx1, fy1 = r.p(half, bot, back)
    c.rect(fx0, fy0, fx1 - fx0, fy1 - fy0, mix(wall, NIGHT0, 0.15))
    ww, wh = 76, 66
    wx, wy = r.p(0, 0, back)[0] - ww / 2, 244
    c.rect(wx - 5, wy - 5, ww + 10, wh + 10, mix(CREAM, wall, 0.6))
    c.rect(wx, wy, ww, wh, c.vgrad(wy, wy + wh, [(0, NIGHT0), (1, NIGHT2)]))
    stars(c, rng, 8, (wx + 3, wy + 3, wx + ww - 3, wy + 34), op=0.6)
    crescent(c, wx + 54, wy + 16, 7)
    skyline(c, rng, wx, wx + ww, wy + wh, 10, 28, NIGHT0, lit=AMBER, lit_p=0.3, wmin=12, wmax=22, win=(2, 3),
            lit_op=0.7)
    c.rect(wx + ww / 2 - 1.5, wy, 3, wh, mix(CREAM, wall, 0.6))
    c.glow(wx + ww / 2, 280, 120, 90, color=mix(NIGHT3, CREAM, 0.3), op=0.2)

    # ceiling lights: the near ones dimmed for the night, the far ones on
    off, on = [], []
    for z in (1.25, 1.7, 2.3, 3.1, 3.9):
        q = r.ground(-70, 70, top, z, z + 0.18)
        (off if z < 2 else on).append(d_poly(q))
    c.path(''.join(off), mix(ceiling, CREAM, 0.12))
    c.path(''.join(on), mix(CREAM, TEAL, 0.15))
    for z in (2.3, 3.1, 3.9):
        x, y = r.p(0, top, z + 0.09)
        c.glow(x, y + 10, 160 / z * 2, 70 / z * 2, color=mix(CREAM, TEAL, 0.2), op=0.35)
        fx, fy = r.p(0, bot, z + 0.09)
        c.glow(fx, fy, 230 / z * 2, 26 / z * 2, color=mix(CREAM, TEAL, 0.3), op=0.25)
    # doors along both walls, one left ajar with warm light
    door = mix(TEAL, NIGHT0, 0.5)
    for side in (-1, 1):
        for z0 in (1.35, 2.3, 3.2):
            if side < 0 and z0 == 2.3:
                continue
            z1 = z0 + 0.38
            c.poly(r.wall(side * half, -60, bot, z0, z1), door)
            c.poly(r.wall(side * half, -30, 40, z0 + 0.1, z0 + 0.2), mix(NIGHT0, NIGHT2, 0.3))
            hx, hy = r.p(side * half, 120, z1 - 0.05)
            c.circle(hx, hy, 4 / z0 * 1.3, mix(CREAM, wall, 0.3))
    z0, z1 = 2.3, 2.68
    c.poly(r.wall(-half, -60, bot, z0, z1), mix(AMBER, NIGHT1, 0.4))
    a, b = r.p(-half, -60, z1), r.p(-half, bot, z1)
    c.poly([a, (a[0] - 7, a[1] - 2), (b[0] - 7, b[1] + 3), b], mix(door, INK, 0.3))
    c.poly([r.p(-half, bot, z0), r.p(-half, bot, z1), r.p(-half + 190, bot, z1 + 0.1), r.p(-half + 230, bot, z0 - 0.1)],
           c.linear(r.p(-half, 0, 2.5)[0], 0, r.p(-half + 230, 0, 2.3)[0], 0, [(0, AMBER_LT, 0.3), (1, AMBER_LT, 0)]))
    dx, dy = r.p(-half, 100, (z0 + z1) / 2)
    c.glow(dx, dy, 80, 120, color=AMBER, op=0.28)
    # waiting chairs against the right wall
    seat_c, back_c = mix(ROSE, NIGHT1, 0.45), mix(ROSE, NIGHT1, 0.58)
    leg = mix(NIGHT0, INK, 0.3)
    for z in (1.42, 1.28, 1.14):
        z1 = z + 0.12
        # Its shadow on the floor, where all four feet stand.
        c.poly(r.ground(half - 82, half - 4, bot, z - 0.005, z1), mix(floor, NIGHT0, 0.55), opacity=0.6)
        c.poly(r.wall(half - 8, 110, 205, z, z1 - 0.01), back_c)
        for lz in (z + 0.015, z1 - 0.025):
            for lx in (half - 14, half - 72):
                a, b = r.p(lx, 220, lz), r.p(lx, bot, lz)
                c.line('M%s %sL%s %s' % (num(a[0]), num(a[1]), num(b[0]), num(b[1])), leg, 3)
                c.circle(b[0], b[1], 2.2, leg)
        c.poly([r.p(half - 76, 205, z), r.p(half - 8, 205, z), r.p(half - 8, 205, z1 - 0.01), r.p(half - 76, 205, z1 - 0.01)],
               seat_c)
        c.poly(r.wall(half - 76, 205, 220, z, z1 - 0.01), mix(seat_c, INK, 0.3))
    ward_door_and_phone(c, r, half, bot, door, wall)
    for side in (-1, 1):
        x0, x1 = r.p(side * half, 0, 1)[0], r.p(side * half, 0, back)[0]
        zn = near[side]
        c.poly([r.p(side * half, top, zn), r.p(side * half, top, back), r.p(side * half, bot, back),
                r.p(side * half, bot, zn)], c.linear(x0, 0, x1, 0, [(0, NIGHT0, 0.5), (1, NIGHT0, 0)]))
    # a sign with a cross, hanging from the ceiling
    sx, sy = r.p(0, top, 1.5)
    c.line('M%s %sv%s M%s %sv%s' % (num(sx - 30), num(sy), num(30), num(sx + 30), num(sy), num(30)), NIGHT0, 2)
    c.path(d_rrect(sx - 56, sy + 28, 112, 34, 5), mix(CREAM, TEAL, 0.45))
    c.path(d_rect(sx - 6, sy + 32, 12, 26) + d_rect(sx - 13, sy + 39, 26, 12), mix(TEAL, NIGHT1, 0.15))
    c.poly([(sx + 24, sy + 45), (sx + 40, sy + 36), (sx + 40, sy + 54)], mix(TEAL, NIGHT1, 0.15))
    c.poly([(sx - 24, sy + 45), (sx - 40, sy + 36), (sx - 40, sy + 54)], mix(TEAL, NIGHT1, 0.15))
    # the guide line on the floor
    c.poly([r.p(-8, bot, 1), r.p(8, bot, 1), r.p(8, bot, back), r.p(-8, bot, back)], mix(TEAL, CREAM, 0.2),
           opacity=0.22)
    c.glow(400, 40, 520, 110, color=NIGHT0, op=0.45, soft=False)


ROOMS = {
    'bg_0': lounge,
    'bg_1': cafe,
    'bg_2': party,
    'bg_3': library,
    'bg_4': my_room,
    'bg_17': hospital,
}
