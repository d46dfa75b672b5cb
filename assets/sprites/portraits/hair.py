"""Hair styles. Each style gives up to four layers:

back    behind everything (long hair behind the shoulders, buns, ponytails)
behind  over the clothes but under the face (locks lying on the shoulders)
front   over the face (the cap and the fringe)
top     over the brows and glasses (hats, clips, sunglasses)

A layer is a list of (path, role) pairs; role picks the colour: "base",
"shade" or "light" of the character's hair, or a fixed colour. The last
"light" path of a style is its one highlight.
"""

import math

from colours import LINE, mix, shade, light


def scallop(pts, amp):
    """Quadratic bumps through pts, each bowed to the left of travel by amp."""
    out = []
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        out.append("Q%.1f %.1f %.1f %.1f" % (mx + dy / n * amp, my - dx / n * amp, x1, y1))
    return "".join(out)


def arc_pts(cx, cy, rx, ry, a0, a1, n):
    """n + 1 points on an ellipse from angle a0 to a1 (degrees, y down)."""
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * k / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * k / n))) for k in range(n + 1)]


def cloud(cx, cy, rx, ry, n, amp, a0=0, a1=360):
    pts = arc_pts(cx, cy, rx, ry, a0, a1, n)
    return "M%.1f %.1f" % pts[0] + scallop(pts, -amp) + "Z"


def crescent(cx, cy, rx, ry, a0, a1):
    """A shadow along the rim of a round mass, from angle a0 to a1."""
    outer = arc_pts(cx, cy, rx, ry, a0, a1, 12)
    inner = arc_pts(cx - rx * 0.12, cy - ry * 0.12, rx * 0.9, ry * 0.9, a1, a0, 12)
    return ("M%.1f %.1f" % outer[0] + "".join("L%.1f %.1f" % p for p in outer[1:])
            + "".join("L%.1f %.1f" % p for p in inner) + "Z")


def lens(x0, y0, x1, y1, bulge, thick):
    """A crescent highlight from (x0,y0) to (x1,y1), bowed up by bulge."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    return "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (x0, y0, mx, my - bulge, x1, y1, mx, my - bulge + thick, x0, y0)


# -- the styles --------------------------------------------------------------

def _bob(c):
    return {
        "back": [("M130 36C172 36 194 66 194 112L194 184C194 194 186 198 176 196L84 196C74 198 66 194 66 184"
                  "L66 112C66 66 88 36 130 36Z", "base"),
                 ("M86 180L174 180L176 196L84 196Z", "shade")],
        "front": [("M67 182C62 120 70 64 104 46C120 38 140 38 156 46C190 64 198 120 193 182C190 192 180 194 172 188"
                   "C178 160 178 128 173 100Q162 106 152 100Q141 106 130 100Q119 106 108 100Q97 106 87 100"
                   "C82 128 82 160 88 188C80 194 70 192 67 182Z", "base"),
                  ("M182 110C186 140 186 166 182 186C178 188 176 188 174 186C178 160 179 134 176 110Z", "shade"),
                  (lens(90, 70, 168, 70, 24, 9), "light")],
    }


def _swept(c):
    return {
        "front": [("M80 124C72 96 76 64 96 48C110 36 138 24 162 28C182 31 194 44 188 58C194 72 190 92 182 112"
                   "L180 124C177 110 175 98 169 90C160 97 146 94 138 84C128 96 110 100 95 96"
                   "C91 104 88 112 86 124Z", "base"),
                  ("M138 84C146 74 160 66 176 68C172 76 170 84 169 90C160 97 146 94 138 84Z", "shade"),
                  (lens(108, 50, 176, 40, 16, 7), "light")],
    }


def _ponytail(c):
    return {
        "back": [("M150 50C182 24 226 34 226 86C226 126 208 152 218 204C220 214 212 220 206 212"
                  "C190 188 188 150 194 118C198 96 190 76 170 66Z", "base"),
                 ("M212 110C214 140 204 168 212 200C206 196 200 178 200 156C200 138 206 124 212 110Z", "shade"),
                 ("M80 130C72 100 76 60 104 44C120 36 146 36 162 44C186 58 190 96 182 132Z", "base")],
        "front": [("M82 130C76 96 80 60 106 46C122 38 146 38 162 46C186 58 188 94 180 130"
                   "C178 114 174 100 166 90C150 98 126 92 114 78C108 92 98 100 88 104"
                   "C86 112 84 120 82 130Z", "base"),
                  ("M114 78C126 92 150 98 166 90C162 84 158 80 150 76C140 82 124 82 114 78Z", "shade"),
                  (lens(100, 62, 160, 54, 14, 7), "light")],
        "top": [("M148 40C150 30 170 28 176 36C182 44 172 54 160 52C150 50 146 46 148 40Z", "accent")],
    }


def _spiky(c):
    # Messy and pointed: a crown of tufts, a few falling over the forehead.
    outer = [(82, 126), (74, 96), (66, 82), (80, 66), (78, 50), (96, 48), (102, 32), (120, 40), (132, 22),
             (144, 40), (162, 30), (166, 48), (184, 46), (180, 64), (196, 74), (184, 94), (180, 126)]
    fringe = [(180, 126), (174, 104), (168, 96), (162, 108), (152, 94), (142, 106), (132, 92), (120, 104),
              (112, 92), (102, 104), (96, 94), (88, 106), (82, 126)]
    d = "M82 126" + "".join("L%d %d" % p for p in outer[1:]) + "".join("L%d %d" % p for p in fringe[1:]) + "Z"
    return {
        "front": [(d, "base"),
                  ("M168 96L162 108L152 94L160 88Z", "shade"),
                  (lens(100, 58, 164, 56, 14, 7), "light")],
    }


def _neat(c):
    return {
        "front": [("M82 122C76 92 82 60 104 46C120 38 146 38 162 46C184 58 186 92 178 122C176 108 174 98 170 92"
                   "C150 92 128 86 112 74C106 86 96 94 88 98C86 106 84 114 82 122Z", "base"),
                  ("M112 74C128 86 150 92 170 92C168 88 166 84 162 80C146 82 128 80 112 74Z", "shade"),
                  (lens(112, 54, 164, 58, 12, 6), "light")],
        "strokes": [("M112 74C114 62 118 52 124 44", "shade", 2.4)],
    }


def _braid(c):
    lobes = []
    # The braid starts behind the right ear and lies over the shoulder.
    path = [(174, 176), (182, 206), (186, 236), (186, 266), (184, 296), (182, 326), (180, 354)]
    for i, ((x0, y0), (x1, y1)) in enumerate(zip(path, path[1:])):
        s = 1 if i % 2 == 0 else -1
        w = 15 - i * 0.8
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        lobes.append(("M%.1f %.1fC%.1f %.1f %.1f %.1f %.1f %.1fC%.1f %.1f %.1f %.1f %.1f %.1fZ" % (
            x0 + s * 2, y0 - 4, mx + s * w, my - 10, mx + s * w * 0.6, my + 14, x1 - s * 4, y1 + 4,
            mx - s * w * 0.9, my + 8, mx - s * w, my - 10, x0 + s * 2, y0 - 4), "base"))
    tail = ("M178 352C186 356 192 366 190 384C184 380 182 392 176 386C170 392 168 378 166 382"
            "C164 366 170 356 178 352Z", "base")
    tie = ("M170 350C176 346 186 346 190 352L188 360C182 356 174 356 168 358Z", "accent")
    return {
        "back": [("M82 140C74 100 86 52 130 44C174 52 186 100 178 140Z", "base")],
        # The plait is gathered behind the ear and runs down the neck into the braid.
        "behind": [("M160 112C178 116 190 140 188 168C187 184 182 196 176 204L166 200C170 186 172 170 170 154"
                    "C168 138 164 126 156 118Z", "base")] + lobes + [tail, tie],
        "front": [("M82 126C76 90 86 54 112 44C124 40 136 40 148 44C174 54 184 90 178 126C174 106 166 88 150 78"
                   "Q140 72 130 70Q120 72 110 78C94 88 86 106 82 126Z", "base"),
                  (lens(96, 66, 126, 50, 8, 5), "light")],
        "top": [("M83 96C88 66 106 50 130 50C154 50 172 66 177 96L171 100C166 74 150 62 130 62C110 62 94 74 89 100Z",
                 "accent"),
                ("M170 84C180 76 194 76 196 86C192 92 184 92 174 94Z", "accent"),
                ("M172 92C180 96 188 104 186 112C178 110 172 104 170 96Z", "accent")],
    }


def _waves(c):
    # Big, soft waves to below the shoulders: a wide back mass, side locks in front.
    left = [(56, 88), (54, 124), (50, 160), (53, 196), (48, 230), (58, 258)]
    right = [(2 * 130 - x, y) for x, y in reversed(left)]
    back = ("M130 30C92 30 62 52 56 88" + scallop(left, -6) + "L202 258" + scallop(right, -6)
            + "C198 52 168 30 130 30Z")
    lo = [(86, 96), (78, 122), (72, 150), (76, 180), (70, 210), (78, 240), (98, 254)]
    li = [(98, 254), (104, 238), (98, 212), (102, 184), (94, 156), (96, 126), (94, 102)]
    left_lock = "M86 96" + scallop(lo, -5) + scallop(li, 4) + "Z"
    right_lock = "M174 96" + scallop([(260 - x, y) for x, y in lo], 5) + scallop([(260 - x, y) for x, y in li], -4) + "Z"
    return {
        "back": [(back, "base"),
                 ("M60 200C56 220 62 240 70 252C62 254 56 250 54 244C48 228 52 212 60 200Z", "shade"),
                 ("M200 200C204 220 198 240 190 252C198 254 204 250 206 244C212 228 208 212 200 200Z", "shade")],
        "behind": [(left_lock, "base"), (right_lock, "base")],
        "front": [("M80 132C70 96 80 54 114 42C136 34 164 40 180 60C192 78 190 108 182 132C180 114 176 102 170 94"
                   "C164 104 150 108 140 104C150 96 154 84 150 74C138 96 110 108 90 108"
                   "C86 114 83 122 80 132Z", "base"),
                  ("M140 104C150 96 154 84 150 74C158 82 166 88 170 94C164 104 150 108 140 104Z", "shade"),
                  (lens(96, 64, 146, 44, 10, 6), "light")],
        "top": [("M92 60C98 50 112 48 122 52C126 60 118 68 106 68C96 68 90 66 92 60Z", "glass"),
                ("M138 52C148 48 162 50 168 60C170 66 164 68 154 68C142 68 134 60 138 52Z", "glass"),
                ("M122 54Q130 50 138 54", "frame")],
    }


def _beanie(c):
    side_l = "M78 94L76 122L70 150L80 144L80 170L90 152L98 162L100 120L92 96Z"
    side_r = "M182 94L184 122L190 150L180 144L180 170L170 152L162 162L160 120L168 96Z"
    fringe = ("M86 92L176 92L178 108L168 104L166 124L156 108L146 122L140 104L128 118L122 102"
              "L110 114L106 100L94 110L90 100Z")
    return {
        "back": [("M78 100C74 130 76 158 84 170L176 170C184 158 186 130 182 100Z", "base")],
        "front": [(side_l, "base"), (side_r, "base"), (fringe, "base"),
                  ("M166 124L156 108L146 122L150 108Z", "shade")],
        "top": [("M78 92C72 52 98 24 130 24C162 24 188 52 182 92Z", "accent"),
                ("M150 34C164 40 174 56 176 78C170 62 160 48 146 40Z", "accent_shade"),
                ("M74 96C74 84 76 78 80 74L180 74C184 78 186 84 186 96C150 88 110 88 74 96Z", "accent2"),
                ("M96 86L96 78M110 84L110 76M124 84L124 76M138 84L138 76M152 84L152 76M166 86L166 78",
                 "rib")],
    }


def circle_path(cx, cy, r):
    k = r * 0.5523
    return ("M%g %gC%g %g %g %g %g %gC%g %g %g %g %g %gC%g %g %g %g %g %gC%g %g %g %g %g %gZ" % (
        cx - r, cy, cx - r, cy - k, cx - k, cy - r, cx, cy - r, cx + k, cy - r, cx + r, cy - k, cx + r, cy,
        cx + r, cy + k, cx + k, cy + r, cx, cy + r, cx - k, cy + r, cx - r, cy + k, cx - r, cy))


def _buns(c):
    return {
        "back": [(circle_path(90, 46, 23), "base"),
                 (lens(74, 40, 98, 28, 6, 4), "light2"),
                 (circle_path(170, 46, 23), "base"),
                 (lens(162, 28, 186, 40, 6, 4), "light2"),
                 ("M74 130C70 100 82 62 130 56C178 62 190 100 186 130Z", "base")],
        "front": [("M82 134C76 100 88 62 130 58C172 62 184 100 178 134C178 120 176 108 172 100"
                   "L166 110L160 98L150 108L144 96L134 106L128 94L118 106L112 96L102 108L96 98L90 108"
                   "C86 116 84 124 82 134Z", "base"),
                  ("M84 112C76 136 78 160 90 176C92 160 90 140 90 118Z", "base"),
                  ("M176 112C184 136 182 160 170 176C168 160 170 140 170 118Z", "base"),
                  (lens(104, 74, 156, 74, 12, 6), "light")],
        "strokes": [("M80 50Q80 36 92 36Q102 38 100 48", "shade", 2.4),
                    ("M180 50Q180 36 168 36Q158 38 160 48", "shade", 2.4)],
        "top": [("M158 38L194 22", "pencil")],
    }


def _hood_fringe(c):
    fringe = ("M84 120C82 98 92 78 110 72L150 72C168 78 178 98 176 120L170 108L166 118L158 104L150 116"
              "L144 100L136 114L128 98L120 112L114 100L106 114L100 104L92 116L88 108Z")
    return {
        "front": [(fringe, "base"),
                  ("M136 114L128 98L124 106Z", "shade"),
                  (lens(110, 84, 150, 84, 6, 4), "light")],
    }


def _buzz(c):
    return {
        "front": [("M83 112C78 82 92 50 130 48C168 50 182 82 177 112C174 98 168 88 158 82C142 76 118 76 102 82"
                   "C92 88 86 98 83 112Z", "base"),
                  ("M83 112C82 104 82 96 84 90C86 96 88 102 88 108Z", "shade"),
                  ("M177 112C178 104 178 96 176 90C174 96 172 102 172 108Z", "shade"),
                  (lens(108, 60, 152, 60, 8, 4), "light")],
    }


def _white_part(c):
    return {
        "front": [("M80 130C70 110 72 84 86 70C98 58 116 50 136 50C158 52 174 62 182 78C190 94 190 114 180 130"
                   "C178 114 174 102 168 94C160 84 146 78 128 76C112 76 98 84 92 96C86 106 84 118 80 130Z", "base"),
                  ("M76 104C72 114 74 124 80 130C82 120 84 112 86 104Z", "shade"),
                  ("M184 104C188 114 186 124 180 130C178 120 176 112 174 104Z", "shade"),
                  (lens(104, 62, 164, 62, 10, 5), "light")],
        "strokes": [("M110 58C118 54 126 56 134 60", "shade", 2.2), ("M142 56C152 56 162 60 170 68", "shade", 2.2)],
    }


def _top_bun(c):
    return {
        "back": [(cloud(130, 40, 23, 16, 9, 2.5), "base"),
                 (lens(117, 32, 143, 32, 6, 4), "light2")],
        "front": [("M82 124C76 88 88 50 130 48C172 50 184 88 178 124C174 104 166 88 152 80C140 74 120 74 108 80"
                   "C94 88 86 104 82 124Z", "base"),
                  ("M112 78C118 66 126 56 136 50C142 50 146 52 148 54C140 60 132 68 124 76Z", "streak"),
                  (lens(146, 60, 170, 76, 8, 5), "light")],
        "top": [("M112 44C122 40 138 40 148 44L146 52C136 48 124 48 114 52Z", "accent")],
    }


def _silver_bob(c):
    return {
        "back": [("M130 38C172 38 192 66 192 110L194 178C194 190 184 194 174 190L86 190C76 194 66 190 66 178"
                  "L68 110C68 66 88 38 130 38Z", "base"),
                 ("M86 176L174 176L174 190L86 190Z", "shade")],
        "front": [("M68 176C62 118 72 64 106 46C122 38 146 38 160 44C190 60 198 118 192 176C190 188 180 190 172 184"
                   "C178 150 176 118 168 98C156 104 138 100 124 88C114 84 104 70 100 66C94 90 86 104 88 132"
                   "C86 150 88 168 90 182C82 190 70 188 68 176Z", "base"),
                  ("M124 88C138 100 156 104 168 98C166 92 164 88 160 84C148 88 136 88 124 88Z", "shade"),
                  (lens(104, 56, 170, 60, 12, 6), "light")],
        "strokes": [("M100 66C106 58 112 52 120 46", "shade", 2.2), ("M78 120C76 140 78 160 80 176", "shade", 2),
                    ("M182 120C186 140 184 160 182 176", "shade", 2)],
    }


def _bald_tufts(c):
    left = cloud(84, 110, 9, 19, 7, 2.6, 90, 450)
    right = cloud(176, 110, 9, 19, 7, 2.6, 90, 450)
    return {
        "front": [(left, "base"), (right, "base")],
        "shine": True,
    }


def _side_sweep(c):
    back = ("M130 36C176 36 194 70 194 120C194 160 196 190 204 212C192 220 172 220 160 214L100 214"
            "C88 220 68 220 56 212C64 190 66 160 66 120C66 70 84 36 130 36Z")
    return {
        "back": [(back, "base"),
                 ("M62 196C60 204 58 208 56 212C66 218 80 220 92 216Z", "shade"),
                 ("M198 196C200 204 202 208 204 212C194 218 180 220 168 216Z", "shade")],
        "front": [("M66 200C60 140 66 70 104 46C120 38 146 38 162 46C194 66 200 140 194 200C190 210 178 212 172 204"
                   "C178 170 178 130 172 104C160 100 150 92 142 80C128 98 104 108 88 110"
                   "C84 140 84 170 88 204C80 212 70 210 66 200Z", "base"),
                  ("M142 80C150 92 160 100 172 104C170 94 166 86 160 80C154 82 148 82 142 80Z", "shade"),
                  (lens(96, 64, 162, 56, 14, 7), "light")],
        "strokes": [("M140 80C136 66 132 54 128 44", "shade", 2.2)],
    }


def _coily_short(c):
    outer = arc_pts(130, 86, 50, 38, 168, 372, 16)
    d = "M%.1f %.1f" % outer[0] + scallop(outer, -3.5)
    # A natural hairline: rounded at the temples, low in the middle.
    d += "L178 102C174 92 166 88 158 88Q144 84 130 87Q116 84 102 88C94 88 86 92 82 102Z"
    curls = "".join("M%d %dQ%d %d %d %d" % (x, y, x + 3, y - 4, x + 6, y) for x, y in ((96, 70), (110, 60), (126, 56), (142, 58),
                                                              (158, 64), (104, 80), (120, 72), (136, 70),
                                                              (152, 76), (166, 80), (90, 86)))
    return {
        "front": [(d, "base"),
                  (lens(102, 58, 158, 58, 8, 4), "light")],
        "strokes": [(curls, "light", 2), ("M103 88C106 78 110 70 116 62", "part", 2.4)],
    }


def _long_straight(c):
    back = ("M130 36C172 36 192 66 194 110L196 300C180 306 160 304 150 300L110 300C100 304 80 306 64 300"
            "L66 110C68 66 88 36 130 36Z")
    left = ("M86 90C70 130 70 200 74 300C82 306 94 306 104 300C98 250 96 200 94 160C92 130 92 110 96 94Z")
    right = ("M174 90C190 130 190 200 186 300C178 306 166 306 156 300C162 250 164 200 166 160C168 130 168 110 164 94Z")
    return {
        "back": [(back, "base")],
        "behind": [(left, "base"), (right, "base"),
                   ("M180 180C182 220 182 260 180 298C176 300 172 300 170 298C174 260 174 220 172 180Z", "shade")],
        "front": [("M74 140C70 100 80 56 114 42C124 38 136 38 146 42C180 56 190 100 186 140C184 116 176 96 166 86"
                   "C156 78 142 70 130 58C118 70 104 78 94 86C84 96 76 116 74 140Z", "base"),
                  (lens(94, 68, 126, 48, 6, 4), "light"),
                  (lens(134, 48, 166, 68, 6, 4), "light")],
    }


def _ginger_curls(c):
    outer = arc_pts(130, 86, 54, 46, 160, 380, 16)
    fringe = [(outer[-1][0], outer[-1][1]), (172, 100), (160, 92), (148, 100), (136, 90), (124, 100),
              (112, 90), (100, 100), (88, 96), (outer[0][0], outer[0][1])]
    d = "M%.1f %.1f" % outer[0] + scallop(outer, -5) + scallop(fringe, 4) + "Z"
    return {
        "front": [(d, "base"),
                  (lens(102, 54, 160, 54, 9, 5), "light")],
    }


def _afro(c):
    return {
        "back": [(cloud(130, 96, 80, 74, 22, 6), "base"),
                 (crescent(130, 96, 74, 68, -20, 120), "shade")],
        "front": [("M80 120C78 96 90 64 130 60C170 64 182 96 180 120C176 104 168 94 156 88"
                   "C140 82 120 82 104 88C92 94 84 104 80 120Z", "base"),
                  (lens(86, 40, 150, 28, 12, 7), "light")],
        "top": [("M84 92C92 74 110 64 130 64C150 64 168 74 176 92L170 96C162 82 148 74 130 74"
                 "C112 74 98 82 90 96Z", "accent")],
    }


def _undercut(c):
    return {
        "front": [("M82 120C78 100 80 84 86 74L174 74C180 84 182 100 178 120C176 108 174 98 170 92L90 92"
                   "C86 98 84 108 82 120Z", "shade"),
                  # The swept lock ends above the brow, clear of it.
                  ("M84 86C80 56 104 30 136 30C162 30 184 44 184 68C184 80 178 90 170 94"
                   "C166 100 158 104 148 105C150 102 148 99 142 96C130 102 110 100 96 95C92 92 86 90 84 86Z",
                   "base"),
                  ("M148 105C150 102 148 99 142 96C152 98 162 97 170 94C166 100 158 104 148 105Z", "shade2"),
                  (lens(102, 46, 168, 44, 14, 7), "light")],
    }


STYLES = {
    "bob": _bob, "swept": _swept, "ponytail": _ponytail, "spiky": _spiky, "neat": _neat,
    "braid": _braid, "waves": _waves, "beanie": _beanie, "buns": _buns, "hood_fringe": _hood_fringe,
    "buzz": _buzz, "white_part": _white_part, "top_bun": _top_bun, "silver_bob": _silver_bob,
    "bald_tufts": _bald_tufts, "side_sweep": _side_sweep, "coily_short": _coily_short,
    "long_straight": _long_straight, "ginger_curls": _ginger_curls, "afro": _afro, "undercut": _undercut,
}


def _colour(c, role):
    base = c["hair"][0]
    acc = c.get("hair_accent", "#c2457a")
    return {
        "base": base,
        "shade": c["hair"][1] if len(c["hair"]) > 1 else shade(base),
        "shade2": mix(c["hair"][1] if len(c["hair"]) > 1 else shade(base), base, 0.4),
        "light": c["hair"][2] if len(c["hair"]) > 2 else light(base, 0.4),
        "light2": c["hair"][2] if len(c["hair"]) > 2 else light(base, 0.4),
        "accent": acc,
        "accent_shade": shade(acc, 0.25),
        "accent2": mix(acc, "#1a1426", 0.18),
        "streak": c.get("hair_streak", light(base, 0.5)),
        "part": shade(base, 0.45),
    }.get(role, role)


def _layer(svg, c, name):
    style = STYLES[c["hair_style"]](c)
    items = style.get(name, [])
    if not items:
        return style
    # A run of base paths is one mass: fill them, put shade and light inside, outline the masses last.
    i = 0
    while i < len(items):
        d, role = items[i]
        if role == "rib":
            svg.stroke(d, color=shade(_colour(c, "accent"), 0.35), sw=2.2)
            i += 1
            continue
        if role == "pencil":
            svg.stroke(d, color="#1a1426", sw=8, cap="round")
            svg.stroke(d, color="#f2b45a", sw=4.6, cap="butt")
            x1, y1 = (float(v) for v in d.split("L")[1].split())
            svg.circle(x1, y1, 3.2, fill="#d9828f", sw=2)
            i += 1
            continue
        if role == "glass":
            svg.path(d, fill="#2e3d6b", stroke=LINE, sw=2.6)
            svg.path(lens(100, 60, 112, 56, 3, 2) if d.startswith("M92") else lens(146, 56, 158, 60, 3, 2),
                     fill="#8ea0c8", stroke=None)
            i += 1
            continue
        if role == "frame":
            svg.stroke(d, sw=2.6)
            i += 1
            continue
        fill = _colour(c, role)
        if role in ("base", "accent", "accent2"):
            # Gather the shade/light paths that follow this mass.
            j = i + 1
            inner = []
            while j < len(items) and items[j][1] in ("shade", "shade2", "light", "light2", "streak", "accent_shade"):
                inner.append((items[j][0], _colour(c, items[j][1])))
                j += 1
            svg.shape(d, fill, inner)
            i = j
        else:
            svg.path(d, fill=fill, stroke=None)
            i += 1
    return style


def back(svg, c):
    _layer(svg, c, "back")


def behind_face(svg, c):
    _layer(svg, c, "behind")


def front(svg, c):
    style = _layer(svg, c, "front")
    for d, role, w in style.get("strokes", []):
        svg.stroke(d, color=_colour(c, role), sw=w)
    if style.get("shine"):
        sk = c["skin"][0]
        svg.path(lens(108, 80, 140, 72, 8, 5), fill=light(sk, 0.5), stroke=None)


def on_top(svg, c):
    _layer(svg, c, "top")
