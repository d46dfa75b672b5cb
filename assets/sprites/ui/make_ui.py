#!/usr/bin/env python3
"""Writes every interface image of the game as SVG into this folder.

Only what the game's SVG loader draws is used: paths, basic shapes, linear and
radial gradients, fills, strokes, opacity and transforms. No text: words are
laid over the plates by the game from the labels in assets.txt.

Run: python3 make_ui.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The game's palette.
NIGHT0 = "#141a33"
NIGHT1 = "#1f2a4d"
NIGHT2 = "#2e3d6b"
NIGHT3 = "#4a5a8c"
AMBER = "#f2b45a"
AMBER_LIGHT = "#ffd89a"
CREAM = "#f3e9d2"
ROSE = "#d9828f"
TEAL = "#4fa3a5"
PLUM = "#6b4a7a"
MOSS = "#7a9a5a"
LINE = "#1a1426"
# One shadow tone per colour.
AMBER_SHADE = "#c98a3a"
AMBER_DEEP = "#8e5a2a"
CREAM_SHADE = "#d8c9a6"
ROSE_SHADE = "#a85f6e"
TEAL_SHADE = "#2f6f73"
PLUM_SHADE = "#4a3356"
MOSS_SHADE = "#56703e"
HIGHLIGHT = "#fffaf0"


def f(v):
    """Short number text: two decimals at most, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def poly(points, fill, extra=""):
    return f'<polygon points="{pts(points)}" fill="{fill}"{extra}/>'


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def stops(stop_list):
    out = []
    for s in stop_list:
        off, col = s[0], s[1]
        op = s[2] if len(s) > 2 else 1
        o = f' stop-opacity="{f(op)}"' if op != 1 else ""
        out.append(f'<stop offset="{f(off * 100)}%" stop-color="{col}"{o}/>')
    return "".join(out)


def lin(gid, stop_list, x1="0%", y1="0%", x2="0%", y2="100%"):
    """Linear gradient in bounding-box units (percentages)."""
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">'
            f"{stops(stop_list)}</linearGradient>")


def lin_u(gid, stop_list, x1, y1, x2, y2):
    return (f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{f(x1)}" '
            f'y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{stops(stop_list)}</linearGradient>')


def rad_u(gid, stop_list, cx, cy, r):
    return (f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{f(cx)}" '
            f'cy="{f(cy)}" r="{f(r)}">{stops(stop_list)}</radialGradient>')


def glow(gid, cx, cy, r, col, op):
    """A lamp pool: a radial gradient fading to transparent, and its disc."""
    d = rad_u(gid, [(0, col, op), (0.45, col, op * 0.45), (1, col, 0)], cx, cy, r)
    return d, f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="url(#{gid})"/>'


def star4(cx, cy, r, fill, op=1.0):
    """A four-point twinkle."""
    k = r * 0.28
    p = [(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k),
         (cx, cy + r), (cx - k, cy + k), (cx - r, cy), (cx - k, cy - k)]
    o = f' opacity="{f(op)}"' if op != 1 else ""
    return poly(p, fill, o)


def dot(cx, cy, r, fill, op=1.0):
    o = f' opacity="{f(op)}"' if op != 1 else ""
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}"{o}/>'


def diamond(cx, cy, rx, ry, fill, extra=""):
    return poly([(cx, cy - ry), (cx + rx, cy), (cx, cy + ry), (cx - rx, cy)], fill, extra)


def crescent(cx, cy, r, cut_dx, cut_dy, cut_r):
    """Path of a disc with a bite taken by a second disc (a crescent)."""
    # Intersections of the two circles.
    d = math.hypot(cut_dx, cut_dy)
    a = (r * r - cut_r * cut_r + d * d) / (2 * d)
    h = math.sqrt(max(r * r - a * a, 0))
    ux, uy = cut_dx / d, cut_dy / d
    mx, my = cx + a * ux, cy + a * uy
    p1 = (mx - h * uy, my + h * ux)
    p2 = (mx + h * uy, my - h * ux)
    return (f"M{f(p1[0])} {f(p1[1])} A{f(r)} {f(r)} 0 1 1 {f(p2[0])} {f(p2[1])} "
            f"A{f(cut_r)} {f(cut_r)} 0 0 0 {f(p1[0])} {f(p1[1])} Z")


def write(name, text):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as out:
        out.write(text)


# ---------------------------------------------------------------- plates

def button_choice():
    defs = lin("face", [(0, NIGHT3), (0.12, NIGHT2), (1, NIGHT1)])
    body = [
        f'<rect x="4" y="5" width="294" height="42" rx="11" fill="{NIGHT0}" opacity="0.55"/>',
        f'<rect x="1" y="3" width="294" height="42" rx="11" fill="url(#face)" stroke="{LINE}" stroke-width="2"/>',
        f'<rect x="5" y="7" width="286" height="34" rx="8" fill="none" stroke="{AMBER}" stroke-width="1" opacity="0.4"/>',
        f'<rect x="9" y="9" width="278" height="9" rx="4.5" fill="{CREAM}" opacity="0.07"/>',
        # A lamp-lit bullet at the left end, just before the words begin.
        diamond(10.5, 24, 4, 5.5, AMBER, f' stroke="{LINE}" stroke-width="1"'),
        diamond(10.5, 22.5, 1.6, 2.2, AMBER_LIGHT),
        star4(281, 24, 5, AMBER_LIGHT, 0.55),
    ]
    return svg(300, 48, "".join(body), defs)


def button_menu():
    defs = lin("face", [(0, NIGHT3), (0.14, NIGHT2), (1, NIGHT1)])
    body = [
        f'<rect x="5" y="6" width="234" height="48" rx="15" fill="{NIGHT0}" opacity="0.55"/>',
        f'<rect x="3" y="4" width="234" height="48" rx="15" fill="url(#face)" stroke="{LINE}" stroke-width="2"/>',
        f'<rect x="8" y="9" width="224" height="38" rx="11" fill="none" stroke="{AMBER}" stroke-width="1" opacity="0.45"/>',
        f'<rect x="14" y="11" width="212" height="11" rx="5.5" fill="{CREAM}" opacity="0.07"/>',
        diamond(21, 28, 4.5, 6, AMBER, f' stroke="{LINE}" stroke-width="1"'),
        diamond(219, 28, 4.5, 6, AMBER, f' stroke="{LINE}" stroke-width="1"'),
        dot(31, 28, 1.4, AMBER_LIGHT, 0.7),
        dot(209, 28, 1.4, AMBER_LIGHT, 0.7),
    ]
    return svg(240, 56, "".join(body), defs)


def button_deluxe():
    defs = (lin("rim", [(0, AMBER_LIGHT), (0.45, AMBER), (1, AMBER_SHADE)])
            + lin("core", [(0, "#b57834"), (1, AMBER_DEEP)]))
    body = [
        f'<rect x="5" y="6" width="234" height="48" rx="15" fill="{NIGHT0}" opacity="0.55"/>',
        f'<rect x="3" y="4" width="234" height="48" rx="15" fill="url(#rim)" stroke="{LINE}" stroke-width="2"/>',
        f'<rect x="8" y="9" width="224" height="38" rx="11" fill="url(#core)" stroke="{AMBER_DEEP}" stroke-width="1"/>',
        f'<rect x="9.5" y="10.5" width="221" height="35" rx="10" fill="none" stroke="{AMBER_LIGHT}" stroke-width="1" opacity="0.6"/>',
        f'<rect x="14" y="12" width="212" height="12" rx="6" fill="{AMBER_LIGHT}" opacity="0.16"/>',
        # Glints on the golden rim.
        star4(16, 8, 5, HIGHLIGHT, 0.95),
        star4(226, 49, 4, HIGHLIGHT, 0.85),
        dot(34, 6.5, 1, HIGHLIGHT, 0.8),
        dot(205, 50, 1, HIGHLIGHT, 0.7),
    ]
    return svg(240, 56, "".join(body), defs)


def splash_loading():
    body = [
        f'<rect x="1.5" y="2.5" width="117" height="19" rx="9.5" fill="{NIGHT0}" opacity="0.6"/>',
        f'<rect x="1.5" y="2.5" width="117" height="19" rx="9.5" fill="none" stroke="{AMBER}" stroke-width="1" opacity="0.55"/>',
        dot(12, 12, 1.6, AMBER, 0.8),
        dot(108, 12, 1.6, AMBER, 0.8),
    ]
    return svg(120, 24, "".join(body))


# ---------------------------------------------------------------- menu titles

def menu_title():
    """A night-blue ribbon with folded tails and a little constellation above.

    The menu's backdrop has the moon; the ribbon carries only stars, so the
    sky holds one moon.
    """
    defs = (lin("band", [(0, NIGHT2), (0.5, NIGHT1), (1, "#18213f")])
            + lin("tail", [(0, NIGHT1), (1, NIGHT0)]))
    band = "M50 56 Q300 34 550 56 L550 140 Q300 118 50 140 Z"

    def tail(m):
        # m mirrors x about the centre for the right-hand tail.
        X = (lambda x: x) if m == 0 else (lambda x: 600 - x)
        t = [(X(78), 72), (X(6), 72), (X(28), 112), (X(6), 154), (X(78), 154)]
        fold = [(X(50), 140), (X(78), 136), (X(78), 154)]
        return (poly(t, "url(#tail)", f' stroke="{LINE}" stroke-width="2" stroke-linejoin="round"')
                + poly(fold, LINE, f' stroke="{LINE}" stroke-width="2" stroke-linejoin="round"'))

    star_glow_d, star_glow = glow("sglow", 300, 20, 26, AMBER_LIGHT, 0.4)
    body = [
        tail(0), tail(1),
        f'<path d="{band}" fill="{NIGHT0}" opacity="0.5" transform="translate(3 4)"/>',
        f'<path d="{band}" fill="url(#band)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        # Gold trim along both long edges.
        f'<path d="M58 62 Q300 41 542 62" fill="none" stroke="{AMBER}" stroke-width="1.5" opacity="0.75"/>',
        f'<path d="M58 134 Q300 113 542 134" fill="none" stroke="{AMBER}" stroke-width="1.5" opacity="0.75"/>',
        f'<path d="M58 66 Q300 45 542 66" fill="none" stroke="{AMBER}" stroke-width="0.8" opacity="0.35"/>',
        f'<path d="M58 130 Q300 109 542 130" fill="none" stroke="{AMBER}" stroke-width="0.8" opacity="0.35"/>',
        star_glow,
        star4(300, 20, 11, CREAM, 1), star4(300, 20, 4.5, HIGHLIGHT, 1),
        star4(262, 22, 5, AMBER_LIGHT, 0.9), star4(338, 16, 4, AMBER_LIGHT, 0.8),
        dot(245, 30, 1.5, CREAM, 0.8), dot(356, 28, 1.5, CREAM, 0.8),
        dot(228, 36, 1, CREAM, 0.6), dot(372, 36, 1, CREAM, 0.6),
        # Small stars on the ribbon ends, outside the words.
        star4(66, 98, 4, AMBER_LIGHT, 0.8), star4(534, 98, 4, AMBER_LIGHT, 0.8),
    ]
    return svg(600, 160, "".join(body), star_glow_d + defs)


def menu_title_small():
    """The back of an envelope: the flap closed along the top, a rose wax seal at its point."""
    defs = (lin("card", [(0, NIGHT2), (1, NIGHT1)])
            + lin("flap", [(0, NIGHT3), (1, NIGHT2)])
            + rad_u("seal", [(0, "#e69aa5"), (0.7, ROSE), (1, ROSE_SHADE)], 296, 46, 16))
    body = [
        f'<rect x="113" y="22" width="380" height="124" rx="10" fill="{NIGHT0}" opacity="0.5"/>',
        f'<rect x="110" y="18" width="380" height="124" rx="10" fill="url(#card)" stroke="{LINE}" stroke-width="2"/>',
        f'<rect x="116" y="24" width="368" height="112" rx="7" fill="none" stroke="{AMBER}" stroke-width="1.2" opacity="0.5"/>',
        # The flap, shallow enough to keep clear of the words.
        f'<path d="M111 21 Q111 19 114 19 L486 19 Q489 19 489 21 L300 56 Z" fill="url(#flap)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M126 24 L300 50 L474 24" fill="none" stroke="{AMBER}" stroke-width="1" opacity="0.45"/>',
        # The folds at the lower corners.
        f'<path d="M118 134 L162 110 M482 134 L438 110" fill="none" stroke="{NIGHT3}" stroke-width="1.5" stroke-linecap="round" opacity="0.7"/>',
        # The wax seal: a ragged round with a crescent pressed in.
        f'<path d="{seal_path(300, 52, 12, 9)}" fill="url(#seal)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<circle cx="300" cy="52" r="7.5" fill="none" stroke="{ROSE_SHADE}" stroke-width="1.2"/>',
        f'<path d="{crescent(300, 52, 4.6, 2.8, -1.8, 3.9)}" fill="{ROSE_SHADE}"/>',
        dot(296.5, 47.5, 1.4, HIGHLIGHT, 0.6),
        star4(96, 34, 5, AMBER_LIGHT, 0.85), star4(506, 124, 5, AMBER_LIGHT, 0.85),
        dot(86, 52, 1.4, CREAM, 0.7), dot(514, 104, 1.4, CREAM, 0.7),
        dot(100, 126, 1.1, CREAM, 0.6), dot(500, 30, 1.1, CREAM, 0.6),
    ]
    return svg(600, 160, "".join(body), defs)


def seal_path(cx, cy, r, lobes):
    """A wax seal's edge: a circle with soft bumps."""
    out = []
    n = lobes * 4
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        rr = r * (1 + 0.08 * math.cos(lobes * a))
        out.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join(f"{f(x)} {f(y)}" for x, y in out[:-1]) + " Z"


# ---------------------------------------------------------------- title

def envelope(cx, cy, w, h, angle, seal=True, op=1.0):
    """A small closed envelope, rotated about its centre."""
    x0, y0 = cx - w / 2, cy - h / 2
    o = f' opacity="{f(op)}"' if op != 1 else ""
    parts = [
        f'<g transform="rotate({f(angle)} {f(cx)} {f(cy)})"{o}>',
        f'<rect x="{f(x0)}" y="{f(y0)}" width="{f(w)}" height="{f(h)}" rx="{f(h * 0.08)}" fill="{CREAM}" stroke="{LINE}" stroke-width="1.6" stroke-linejoin="round"/>',
        f'<path d="M{f(x0 + 1)} {f(y0 + 1)} L{f(cx)} {f(cy + h * 0.12)} L{f(x0 + w - 1)} {f(y0 + 1)}" fill="{CREAM_SHADE}" stroke="{LINE}" stroke-width="1.3" stroke-linejoin="round"/>',
    ]
    if seal:
        parts.append(dot(cx, cy + h * 0.1, h * 0.17, ROSE))
    parts.append("</g>")
    return "".join(parts)


def title():
    W, H = 640, 360
    defs = [
        lin("sky", [(0, NIGHT0), (0.55, NIGHT1), (1, NIGHT2)]),
        lin_u("band", [(0, NIGHT0, 0), (0.5, NIGHT0, 0.45), (1, NIGHT0, 0)], 0, 140, 0, 252),
        rad_u("moonglow", [(0, AMBER_LIGHT, 0.5), (0.35, AMBER_LIGHT, 0.2), (1, AMBER_LIGHT, 0)], 530, 76, 130),
        rad_u("moon", [(0, HIGHLIGHT), (0.7, CREAM), (1, CREAM_SHADE)], 518, 66, 50),
        rad_u("lamp", [(0, AMBER, 0.5), (0.4, AMBER, 0.22), (1, AMBER, 0)], 320, 306, 118),
        rad_u("seal", [(0, "#e8a0ab"), (0.65, ROSE), (1, ROSE_SHADE)], 316, 296, 20),
        lin("roofs", [(0, "#1b2342"), (1, NIGHT0)]),
        lin("env", [(0, HIGHLIGHT), (1, CREAM)]),
    ]
    body = [f'<rect x="1" y="1" width="{W - 2}" height="{H - 2}" rx="18" fill="url(#sky)"/>']
    # Stars, kept out of the band the words cross.
    stars = [(40, 30, 1.6), (92, 18, 1.1), (150, 52, 1.4), (206, 24, 1.8), (262, 66, 1.1),
             (300, 20, 1.3), (350, 44, 1.6), (402, 16, 1.1), (428, 92, 1.2), (30, 96, 1.1),
             (118, 120, 1.3), (610, 150, 1.2), (448, 130, 1.0), (600, 24, 1.3), (236, 118, 1.0),
             (26, 262, 1.0), (612, 258, 1.1), (70, 140, 0.9), (380, 120, 0.9)]
    for i, (x, y, r) in enumerate(stars):
        body.append(dot(x, y, r, CREAM if i % 3 else AMBER_LIGHT, 0.55 + 0.1 * (i % 4)))
    body += [star4(176, 86, 6, AMBER_LIGHT, 0.9), star4(372, 78, 5, CREAM, 0.85),
             star4(58, 60, 4, CREAM, 0.8), star4(600, 120, 4, AMBER_LIGHT, 0.8)]
    # The moon and its halo.
    body += [
        f'<circle cx="530" cy="76" r="130" fill="url(#moonglow)"/>',
        f'<circle cx="530" cy="76" r="46" fill="url(#moon)" stroke="{LINE}" stroke-width="2"/>',
        dot(514, 62, 9, CREAM_SHADE, 0.6), dot(545, 90, 6, CREAM_SHADE, 0.55),
        dot(544, 56, 4, CREAM_SHADE, 0.5), dot(516, 96, 3.5, CREAM_SHADE, 0.5),
    ]
    # Letters on the wind, along a dotted trail.
    body.append(f'<path d="M36 118 C90 70 150 110 210 64 S330 40 380 36" fill="none" '
                f'stroke="{AMBER_LIGHT}" stroke-width="1.5" stroke-dasharray="2 6" '
                f'stroke-linecap="round" opacity="0.6"/>')
    body += [envelope(96, 92, 26, 17, -18, op=0.9), envelope(228, 58, 32, 21, 10),
             envelope(392, 34, 22, 14, -8, op=0.85)]
    # The calm band behind the words.
    body.append(f'<rect x="1" y="140" width="{W - 2}" height="112" fill="url(#band)"/>')
    # Rooftops along the bottom, with a few lit windows.
    roofs = ("M1 300 L28 300 L28 284 L56 262 L84 284 L84 292 L110 292 L110 270 L122 270 L122 282 "
             "L150 282 L150 300 L176 300 L200 280 L224 300 L236 300 L236 290 L256 290 "
             "L384 290 L404 290 L404 276 L432 254 L460 276 L460 296 L488 296 L488 272 L500 272 "
             "L500 284 L528 284 L528 300 L552 300 L578 276 L604 300 L612 300 L612 286 L639 286 "
             f"L639 341 Q639 359 621 359 L19 359 Q1 359 1 341 Z")
    body.append(f'<path d="{roofs}" fill="url(#roofs)"/>')
    for x, y, w, h in [(48, 286, 8, 10), (64, 290, 8, 10), (128, 300, 9, 12), (190, 306, 8, 9),
                       (424, 280, 8, 10), (440, 284, 8, 10), (508, 300, 9, 12), (584, 304, 8, 9),
                       (620, 300, 8, 10), (14, 316, 8, 10)]:
        body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="1" fill="{AMBER}" opacity="0.85"/>')
        body.append(f'<rect x="{x - 4}" y="{y - 4}" width="{w + 8}" height="{h + 8}" rx="4" fill="{AMBER}" opacity="0.12"/>')
    # The letter of the title, glowing on the doorstep of the night.
    body.append(f'<circle cx="320" cy="306" r="118" fill="url(#lamp)"/>')
    ex, ey, ew, eh = 246, 256, 148, 86
    body += [
        f'<rect x="{ex + 4}" y="{ey + 5}" width="{ew}" height="{eh}" rx="6" fill="{NIGHT0}" opacity="0.6"/>',
        f'<g transform="rotate(-4 320 299)">',
        f'<rect x="{ex}" y="{ey}" width="{ew}" height="{eh}" rx="6" fill="url(#env)" stroke="{LINE}" stroke-width="2.5"/>',
        f'<path d="M{ex + 2} {ey + eh - 2} L{ex + 58} {ey + 46} M{ex + ew - 2} {ey + eh - 2} L{ex + ew - 58} {ey + 46}" fill="none" stroke="{CREAM_SHADE}" stroke-width="2" stroke-linecap="round"/>',
        f'<path d="M{ex + 1.5} {ey + 2} L320 {ey + 48} L{ex + ew - 1.5} {ey + 2} Z" fill="{CREAM_SHADE}" stroke="{LINE}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<path d="M{ex + 10} {ey + 5} L320 {ey + 40} L{ex + ew - 10} {ey + 5}" fill="none" stroke="{HIGHLIGHT}" stroke-width="1.5" opacity="0.8"/>',
        f'<path d="{seal_path(320, ey + 46, 17, 9)}" fill="url(#seal)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<circle cx="320" cy="{ey + 46}" r="11" fill="none" stroke="{ROSE_SHADE}" stroke-width="1.5"/>',
        f'<path d="{crescent(320, ey + 46, 7, 4, -3, 6)}" fill="{ROSE_SHADE}"/>',
        dot(314, ey + 39, 2.2, HIGHLIGHT, 0.7),
        '</g>',
        star4(412, 256, 5, AMBER_LIGHT, 0.9), star4(226, 274, 4, AMBER_LIGHT, 0.8),
    ]
    # The frame.
    body += [
        f'<rect x="1" y="1" width="{W - 2}" height="{H - 2}" rx="18" fill="none" stroke="{LINE}" stroke-width="2"/>',
        f'<rect x="7" y="7" width="{W - 14}" height="{H - 14}" rx="13" fill="none" stroke="{AMBER}" stroke-width="1.2" opacity="0.5"/>',
    ]
    return svg(W, H, "".join(body), "".join(defs))


# ---------------------------------------------------------------- round icons

def round_plate(defs_id="plate", top=NIGHT2, bottom=NIGHT1, ring=AMBER):
    d = lin(defs_id, [(0, top), (1, bottom)])
    b = (f'<circle cx="33" cy="34" r="29" fill="{NIGHT0}" opacity="0.55"/>'
         f'<circle cx="32" cy="32" r="29" fill="url(#{defs_id})" stroke="{LINE}" stroke-width="2"/>'
         f'<circle cx="32" cy="32" r="25" fill="none" stroke="{ring}" stroke-width="1" opacity="0.5"/>'
         f'<path d="M14 22 A21 21 0 0 1 42 12" fill="none" stroke="{CREAM}" stroke-width="3" stroke-linecap="round" opacity="0.12"/>')
    return d, b


SPEAKER = (f'<path d="M13 26 L21 26 L31 17 L31 47 L21 38 L13 38 Z" fill="{CREAM}" '
           f'stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>'
           f'<path d="M21 27 L21 37" stroke="{CREAM_SHADE}" stroke-width="2"/>')


def sound_on():
    d, b = round_plate()
    waves = (f'<path d="M36 26 A8.5 8.5 0 0 1 36 38" fill="none" stroke="{AMBER}" stroke-width="3.2" stroke-linecap="round"/>'
             f'<path d="M40.5 20.5 A15 15 0 0 1 40.5 43.5" fill="none" stroke="{AMBER}" stroke-width="3.2" stroke-linecap="round"/>'
             f'<path d="M45 15 A21.5 21.5 0 0 1 45 49" fill="none" stroke="{AMBER_LIGHT}" stroke-width="2.4" stroke-linecap="round" opacity="0.7"/>')
    return svg(64, 64, b + SPEAKER + waves, d)


def sound_off():
    d, b = round_plate(top=NIGHT1, bottom=NIGHT0, ring=NIGHT3)
    cross = (f'<path d="M37 26 L49 38 M49 26 L37 38" fill="none" stroke="{LINE}" stroke-width="6.5" stroke-linecap="round"/>'
             f'<path d="M37 26 L49 38 M49 26 L37 38" fill="none" stroke="{ROSE}" stroke-width="3.5" stroke-linecap="round"/>')
    dim = SPEAKER.replace(f'fill="{CREAM}"', f'fill="{CREAM_SHADE}"')
    return svg(64, 64, b + dim + cross, d)


def social_bird():
    """A plump sparrow on a branch, on the night-blue plate."""
    d, b = round_plate("plate", TEAL, TEAL_SHADE, CREAM)
    bird = [
        # Branch and leaf.
        f'<path d="M9 47 Q30 43 55 46" fill="none" stroke="{LINE}" stroke-width="5" stroke-linecap="round"/>',
        f'<path d="M9 47 Q30 43 55 46" fill="none" stroke="{MOSS_SHADE}" stroke-width="2.6" stroke-linecap="round"/>',
        f'<path d="M16 46 Q12 38 19 36 Q21 42 16 46 Z" fill="{MOSS}" stroke="{LINE}" stroke-width="1.4" stroke-linejoin="round"/>',
        # Tail, then body.
        f'<path d="M21 38 L10 33 L12 41 Z" fill="{PLUM}" stroke="{LINE}" stroke-width="1.8" stroke-linejoin="round"/>',
        f'<path d="M19 37 C19 27 27 21 35 22 C38 16 48 16 49 24 C50 29 47 31 46 34 C45 41 38 45 30 45 C24 45 19 42 19 37 Z" '
        f'fill="{CREAM}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        # Breast.
        f'<path d="M46 33 C44 40 38 43 32 43 C36 39 40 33 46 31 Z" fill="{ROSE}"/>',
        # Wing.
        f'<path d="M23 33 C26 27 33 27 36 32 C34 38 27 39 22 38 Z" fill="{PLUM}" stroke="{LINE}" stroke-width="1.6" stroke-linejoin="round"/>',
        f'<path d="M26 34 Q30 32 33 34" fill="none" stroke="{PLUM_SHADE}" stroke-width="1.2" stroke-linecap="round"/>',
        # Beak, eye, blush, legs.
        f'<path d="M49 23 L55 25 L49 27 Z" fill="{AMBER}" stroke="{LINE}" stroke-width="1.3" stroke-linejoin="round"/>',
        f'<ellipse cx="43.5" cy="23" rx="2" ry="2.4" fill="{LINE}"/>',
        dot(44.2, 22.2, 0.8, HIGHLIGHT),
        dot(46, 28, 1.6, ROSE, 0.6),
        f'<path d="M30 45 L29 48 M35 44 L35 47.5" fill="none" stroke="{AMBER_SHADE}" stroke-width="1.6" stroke-linecap="round"/>',
        # A small note rising from its song.
        f'<path d="M52 12 L52 18" stroke="{CREAM}" stroke-width="1.4" stroke-linecap="round"/>',
        f'<ellipse cx="50.5" cy="18.5" rx="2" ry="1.5" fill="{CREAM}"/>',
    ]
    return svg(64, 64, b + "".join(bird), d)


def social_letter():
    """A quill-written lowercase f with a curl, on a plum plate."""
    d, b = round_plate("plate", PLUM, PLUM_SHADE, AMBER_LIGHT)
    stroke = ("M43 16 C40 11 32 12 31 20 L29 42 C28.5 49 25 53 19 50")
    bar = "M21 30 Q30 27.5 40 29"
    letter = [
        f'<path d="{stroke}" fill="none" stroke="{LINE}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="{bar}" fill="none" stroke="{LINE}" stroke-width="7" stroke-linecap="round"/>',
        f'<path d="{stroke}" fill="none" stroke="{CREAM}" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="{bar}" fill="none" stroke="{CREAM}" stroke-width="3.6" stroke-linecap="round"/>',
        # An ink drop of lamp amber.
        dot(45, 46, 4, LINE), dot(45, 46, 2.6, AMBER),
    ]
    return svg(64, 64, b + "".join(letter), d)


# ---------------------------------------------------------------- promo icons

def rounded_square(x0=2.0, y0=2.0, size=90.0, r=20.0, steps=8):
    """The icon's outline as a convex polygon, arcs sampled."""
    out = []
    corners = [(x0 + size - r, y0 + r, -90), (x0 + size - r, y0 + size - r, 0),
               (x0 + r, y0 + size - r, 90), (x0 + r, y0 + r, 180)]
    for cx, cy, a0 in corners:
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


ICON_EDGE = rounded_square()


def clip(subject, edge=ICON_EDGE):
    """Cuts a polygon to the inside of the icon (Sutherland-Hodgman; the edge is convex)."""
    out = list(subject)
    n = len(edge)
    for i in range(n):
        a, b = edge[i], edge[(i + 1) % n]

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def meet(p, q):
            dx1, dy1 = q[0] - p[0], q[1] - p[1]
            dx2, dy2 = b[0] - a[0], b[1] - a[1]
            den = dx1 * dy2 - dy1 * dx2
            t = ((a[0] - p[0]) * dy2 - (a[1] - p[1]) * dx2) / den
            return (p[0] + t * dx1, p[1] + t * dy1)

        src, out = out, []
        for j in range(len(src)):
            p, q = src[j], src[(j + 1) % len(src)]
            if inside(q):
                if not inside(p):
                    out.append(meet(p, q))
                out.append(q)
            elif inside(p):
                out.append(meet(p, q))
        if not out:
            break
    return out


def icon(bg_defs, bg_fill, art, extra_defs=""):
    body = (f'<rect x="4" y="5" width="90" height="90" rx="20" fill="{NIGHT0}" opacity="0.5"/>'
            f'<rect x="2" y="2" width="90" height="90" rx="20" fill="{bg_fill}"/>'
            + art
            + f'<rect x="2" y="2" width="90" height="90" rx="20" fill="none" stroke="{LINE}" stroke-width="2"/>'
            f'<rect x="6" y="6" width="82" height="82" rx="16" fill="none" stroke="{CREAM}" stroke-width="1" opacity="0.18"/>')
    return svg(96, 96, body, bg_defs + extra_defs)


def promo_paper_comets():
    defs = (lin("bg", [(0, NIGHT2), (1, NIGHT0)], "100%", "0%", "0%", "100%")
            + lin_u("trail", [(0, AMBER_LIGHT, 0.95), (0.5, AMBER, 0.5), (1, ROSE, 0)], 48, 52, 8, 88))
    art = [
        dot(20, 20, 1.3, CREAM, 0.8), dot(34, 12, 1, CREAM, 0.6), dot(80, 70, 1.2, CREAM, 0.7),
        dot(70, 84, 1, CREAM, 0.6), dot(14, 50, 1, CREAM, 0.6),
        star4(24, 34, 4, AMBER_LIGHT, 0.85), star4(78, 50, 3.5, CREAM, 0.8),
        f'<path d="M52 46 Q30 62 6 90 L14 92 Q34 70 58 58 Z" fill="url(#trail)"/>',
        f'<path d="M50 40 Q32 52 16 72" fill="none" stroke="{AMBER_LIGHT}" stroke-width="2" stroke-linecap="round" opacity="0.5"/>',
        # The paper plane.
        poly([(80, 16), (30, 42), (48, 50)], CREAM, f' stroke="{LINE}" stroke-width="2" stroke-linejoin="round"'),
        poly([(80, 16), (48, 50), (56, 70)], CREAM_SHADE, f' stroke="{LINE}" stroke-width="2" stroke-linejoin="round"'),
        poly([(48, 50), (50, 60), (56, 70)], "#b9a988", f' stroke="{LINE}" stroke-width="1.6" stroke-linejoin="round"'),
    ]
    return icon(defs, "url(#bg)", "".join(art))


def promo_lantern_alley():
    defs = lin("bg", [(0, NIGHT1), (0.6, PLUM), (1, "#8a5a78")])
    art = [
        # Walls of the alley, narrowing to the far end.
        poly(clip([(0, 20), (34, 34), (34, 70), (0, 94)]), NIGHT1),
        poly(clip([(96, 20), (62, 34), (62, 70), (96, 94)]), NIGHT0),
        poly(clip([(0, 94), (34, 70), (62, 70), (96, 94)]), PLUM_SHADE),
        f'<path d="M10 88 L38 70 M86 88 L58 70" stroke="{PLUM}" stroke-width="1" opacity="0.6"/>',
        # A lit doorway at the end.
        f'<rect x="43" y="52" width="10" height="18" rx="4" fill="{AMBER}" opacity="0.9"/>',
        f'<rect x="39" y="48" width="18" height="24" rx="7" fill="{AMBER}" opacity="0.2"/>',
        # Windows.
        f'<rect x="12" y="48" width="8" height="10" fill="{AMBER}" opacity="0.75"/>',
        f'<rect x="72" y="44" width="8" height="10" fill="{AMBER}" opacity="0.6"/>',
        # Strings.
        f'<path d="M4 24 Q48 46 92 24" fill="none" stroke="{LINE}" stroke-width="1.4"/>',
        f'<path d="M22 34 Q48 48 74 34" fill="none" stroke="{LINE}" stroke-width="1.2"/>',
    ]
    glows = ""
    for i, (x, y, r, col) in enumerate([(24, 34, 9, ROSE), (48, 38, 10, AMBER), (72, 34, 9, ROSE),
                                         (36, 44, 5, AMBER), (60, 44, 5, AMBER)]):
        gd, gc = glow(f"g{i}", x, y + 2, r * 2.2, AMBER_LIGHT, 0.5)
        glows += gd
        art.append(gc)
        art.append(f'<ellipse cx="{x}" cy="{y + 2}" rx="{f(r * 0.62)}" ry="{f(r * 0.8)}" fill="{col}" stroke="{LINE}" stroke-width="{1.8 if r > 6 else 1.2}"/>')
        art.append(f'<path d="M{f(x - r * 0.3)} {f(y - r * 0.5)} Q{x} {f(y + 2)} {f(x - r * 0.3)} {f(y + r * 1.1)}" fill="none" stroke="{LINE}" stroke-width="0.9" opacity="0.5"/>')
        art.append(f'<ellipse cx="{f(x - r * 0.18)}" cy="{f(y)}" rx="{f(r * 0.18)}" ry="{f(r * 0.35)}" fill="{AMBER_LIGHT}" opacity="0.8"/>')
    return icon(defs, "url(#bg)", "".join(art), glows)


def promo_tidepool_kitchen():
    defs = (lin("bg", [(0, "#6cc0c0"), (1, TEAL_SHADE)])
            + lin("pot", [(0, NIGHT3), (1, NIGHT2)], "0%", "0%", "100%", "0%"))
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 11 if i % 2 == 0 else 4.6
        star.append((24 + r * math.cos(a), 76 + r * math.sin(a)))
    art = [
        # Waves across the back.
        f'<path d="M2 30 Q14 24 26 30 T50 30 T74 30 T98 30" fill="none" stroke="{CREAM}" stroke-width="2" opacity="0.35"/>',
        f'<path d="M2 40 Q14 34 26 40 T50 40 T74 40 T98 40" fill="none" stroke="{CREAM}" stroke-width="1.5" opacity="0.2"/>',
        # Steam.
        f'<path d="M40 36 Q34 28 40 22 Q46 16 40 10" fill="none" stroke="{CREAM}" stroke-width="3" stroke-linecap="round" opacity="0.85"/>',
        f'<path d="M56 36 Q50 29 56 23 Q61 18 57 13" fill="none" stroke="{CREAM}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>',
        # The pot.
        f'<path d="M22 46 L74 46 L70 76 Q68 82 62 82 L34 82 Q28 82 26 76 Z" fill="url(#pot)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M14 50 Q14 44 22 46 M82 50 Q82 44 74 46" fill="none" stroke="{LINE}" stroke-width="3" stroke-linecap="round"/>',
        f'<ellipse cx="48" cy="46" rx="28" ry="6" fill="{TEAL_SHADE}" stroke="{LINE}" stroke-width="2"/>',
        f'<ellipse cx="48" cy="46.5" rx="22" ry="3.5" fill="{TEAL}"/>',
        dot(40, 46, 1.6, CREAM, 0.9), dot(54, 45, 1.2, CREAM, 0.8), dot(60, 47, 1, CREAM, 0.7),
        f'<path d="M30 56 L30 72" stroke="{CREAM}" stroke-width="2.5" stroke-linecap="round" opacity="0.25"/>',
        # A starfish and a shell at the pot's foot.
        poly(star, ROSE, f' stroke="{LINE}" stroke-width="1.8" stroke-linejoin="round"'),
        dot(24, 76, 1.4, ROSE_SHADE), dot(22, 71, 0.9, ROSE_SHADE), dot(28, 74, 0.9, ROSE_SHADE),
        f'<path d="M66 86 Q64 72 74 70 Q84 72 82 86 Z" fill="{CREAM}" stroke="{LINE}" stroke-width="1.8" stroke-linejoin="round"/>',
        f'<path d="M74 71 L74 85 M69 73 L70 85 M79 73 L78 85" stroke="{CREAM_SHADE}" stroke-width="1.3"/>',
    ]
    return icon(defs, "url(#bg)", "".join(art))


def promo_sky_garden():
    defs = (lin("bg", [(0, NIGHT2), (0.55, NIGHT3), (1, ROSE)])
            + lin("rock", [(0, PLUM), (1, PLUM_SHADE)]))
    art = [
        dot(18, 18, 1.2, CREAM, 0.8), dot(76, 14, 1.2, CREAM, 0.8), star4(64, 22, 3.5, AMBER_LIGHT, 0.8),
        # Clouds.
        f'<path d="M6 76 Q8 68 16 70 Q20 62 28 68 Q36 66 36 74 Q36 80 28 80 L12 80 Q6 80 6 76 Z" fill="{CREAM}" opacity="0.85"/>',
        f'<path d="M62 84 Q62 78 68 78 Q72 72 78 77 Q86 76 86 82 Q86 86 80 86 L66 86 Q62 86 62 84 Z" fill="{CREAM}" opacity="0.6"/>',
        # The floating island.
        f'<path d="M20 52 Q48 46 76 52 L62 68 L54 66 L48 82 L42 68 L34 70 Z" fill="url(#rock)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M40 58 L46 62 M56 58 L52 63" stroke="{PLUM_SHADE}" stroke-width="1.5" stroke-linecap="round"/>',
        f'<path d="M18 52 Q48 40 78 52 Q48 58 18 52 Z" fill="{MOSS}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        # The tree.
        f'<path d="M47 49 L47 36 M47 42 L52 37" stroke="{LINE}" stroke-width="3" stroke-linecap="round"/>',
        f'<path d="M47 49 L47 36 M47 42 L52 37" stroke="{AMBER_DEEP}" stroke-width="1.4" stroke-linecap="round"/>',
        f'<circle cx="46" cy="28" r="12" fill="{MOSS}" stroke="{LINE}" stroke-width="2"/>',
        f'<circle cx="42" cy="24" r="5" fill="#9bbb78" opacity="0.9"/>',
        dot(52, 30, 2, ROSE), dot(40, 32, 1.8, AMBER_LIGHT), dot(48, 20, 1.6, ROSE),
        # Flowers in the grass.
        dot(28, 49, 2.4, ROSE), dot(34, 47, 2, AMBER_LIGHT), dot(62, 47, 2.2, CREAM), dot(68, 50, 2.2, ROSE),
        # A vine hanging from the rock.
        f'<path d="M30 58 Q28 66 32 72" fill="none" stroke="{MOSS}" stroke-width="1.8" stroke-linecap="round"/>',
        f'<path d="M66 58 Q70 64 66 70" fill="none" stroke="{MOSS}" stroke-width="1.8" stroke-linecap="round"/>',
    ]
    return icon(defs, "url(#bg)", "".join(art))


def gear_path(cx, cy, r_out, r_in, teeth, r_hole):
    pts_ = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        for fr, r in [(0.0, r_in), (0.12, r_out), (0.38, r_out), (0.5, r_in)]:
            a = a0 + step * fr
            pts_.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        pts_.append((cx + r_in * math.cos(a0 + step), cy + r_in * math.sin(a0 + step)))
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts_) + " Z"
    # The hole, drawn the other way round so that evenodd cuts it.
    d += (f" M{f(cx + r_hole)} {f(cy)} A{f(r_hole)} {f(r_hole)} 0 1 0 {f(cx - r_hole)} {f(cy)} "
          f"A{f(r_hole)} {f(r_hole)} 0 1 0 {f(cx + r_hole)} {f(cy)} Z")
    return d


def promo_clockwork_fox():
    defs = rad_u("bg", [(0, NIGHT2), (1, NIGHT0)], 48, 40, 70)
    art = [
        f'<path d="{gear_path(48, 44, 38, 32, 14, 12)}" fill="{NIGHT3}" fill-rule="evenodd" stroke="{LINE}" stroke-width="2" stroke-linejoin="round" opacity="0.9"/>',
        f'<path d="{gear_path(75, 76, 12.5, 9.5, 8, 3.5)}" fill="{AMBER_SHADE}" fill-rule="evenodd" stroke="{LINE}" stroke-width="1.6" stroke-linejoin="round"/>',
        # Ears.
        f'<path d="M22 20 L40 38 L20 46 Z" fill="{AMBER}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M74 20 L56 38 L76 46 Z" fill="{AMBER}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M25 27 L34 37 L24 41 Z" fill="{AMBER_DEEP}"/>',
        f'<path d="M71 27 L62 37 L72 41 Z" fill="{AMBER_DEEP}"/>',
        # Head.
        f'<path d="M16 46 Q48 28 80 46 Q78 64 48 84 Q18 64 16 46 Z" fill="{AMBER}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M36 38 Q48 33 60 38 Q54 42 48 42 Q42 42 36 38 Z" fill="{AMBER_LIGHT}" opacity="0.7"/>',
        # Muzzle.
        f'<path d="M24 56 Q38 56 48 66 Q58 56 72 56 Q64 72 48 84 Q32 72 24 56 Z" fill="{CREAM}" stroke="{LINE}" stroke-width="1.6" stroke-linejoin="round"/>',
        # Eyes, nose, blush.
        f'<ellipse cx="37" cy="52" rx="3.2" ry="4.2" fill="{LINE}"/>',
        f'<ellipse cx="59" cy="52" rx="3.2" ry="4.2" fill="{LINE}"/>',
        dot(38.2, 50.5, 1.2, HIGHLIGHT), dot(60.2, 50.5, 1.2, HIGHLIGHT),
        f'<ellipse cx="48" cy="78" rx="4.4" ry="3.2" fill="{LINE}"/>',
        dot(47, 77, 1, HIGHLIGHT, 0.8),
        dot(30, 62, 3, ROSE, 0.45), dot(66, 62, 3, ROSE, 0.45),
        # A brass cog set in the brow, and the rivets of its seams.
        f'<path d="{gear_path(48, 44, 5.5, 4, 8, 1.6)}" fill="{AMBER_SHADE}" fill-rule="evenodd" stroke="{LINE}" stroke-width="1.2" stroke-linejoin="round"/>',
        dot(27, 50, 1.1, AMBER_DEEP), dot(69, 50, 1.1, AMBER_DEEP),
    ]
    return icon(defs, "url(#bg)", "".join(art))


def promo_moon_bakery():
    defs = (lin("bg", [(0, NIGHT0), (1, NIGHT2)])
            + rad_u("moon", [(0, HIGHLIGHT), (0.8, CREAM), (1, CREAM_SHADE)], 36, 30, 30)
            + lin("bread", [(0, AMBER_LIGHT), (0.45, AMBER), (1, AMBER_SHADE)]))
    mg_d, mg = glow("mg", 40, 34, 40, AMBER_LIGHT, 0.4)
    art = [
        mg,
        # A crescent moon rising behind the counter.
        f'<path d="{crescent(40, 34, 22, 12, -8, 19)}" fill="url(#moon)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        dot(30, 38, 3, CREAM_SHADE, 0.6), dot(27, 27, 2, CREAM_SHADE, 0.5),
        star4(70, 20, 4.5, AMBER_LIGHT, 0.95), star4(80, 40, 3, CREAM, 0.8),
        dot(58, 14, 1.2, CREAM, 0.8), dot(14, 58, 1, CREAM, 0.7), dot(84, 58, 1.1, CREAM, 0.7),
        # Steam rising from a warm loaf.
        f'<path d="M54 48 Q50 42 54 37 Q58 32 55 27" fill="none" stroke="{CREAM}" stroke-width="2.2" stroke-linecap="round" opacity="0.7"/>',
        f'<path d="M64 50 Q60 45 64 40" fill="none" stroke="{CREAM}" stroke-width="2" stroke-linecap="round" opacity="0.55"/>',
        # The plate.
        f'<ellipse cx="48" cy="78" rx="38" ry="8" fill="{CREAM_SHADE}" stroke="{LINE}" stroke-width="2"/>',
        f'<ellipse cx="48" cy="77" rx="30" ry="4.5" fill="{CREAM}"/>',
        # The loaf, scored on top.
        f'<path d="M18 72 Q16 56 40 52 Q66 48 78 62 Q82 72 72 76 L26 78 Q18 78 18 72 Z" fill="url(#bread)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M22 70 Q44 76 76 68 L74 74 Q48 80 24 76 Z" fill="{AMBER_SHADE}" opacity="0.8"/>',
        f'<path d="M30 64 Q34 58 38 56 M44 62 Q48 56 52 54 M58 62 Q62 57 66 56" fill="none" stroke="{AMBER_DEEP}" stroke-width="3.4" stroke-linecap="round"/>',
        f'<path d="M30 63 Q34 57.5 38 55.5 M44 61 Q48 55.5 52 53.5 M58 61 Q62 56.5 66 55.5" fill="none" stroke="{AMBER_LIGHT}" stroke-width="1.4" stroke-linecap="round"/>',
        f'<path d="M24 64 Q28 58 34 56" fill="none" stroke="{HIGHLIGHT}" stroke-width="1.6" stroke-linecap="round" opacity="0.6"/>',
        # A dusting of flour like stars.
        dot(36, 60, 0.9, HIGHLIGHT, 0.8), dot(54, 58, 0.9, HIGHLIGHT, 0.8), dot(64, 62, 0.8, HIGHLIGHT, 0.7),
    ]
    return icon(defs, "url(#bg)", "".join(art), mg_d)


def promo_harbour_lights():
    defs = (lin("bg", [(0, NIGHT0), (0.7, NIGHT1), (1, NIGHT2)])
            + lin_u("beam", [(0, AMBER_LIGHT, 0.75), (1, AMBER_LIGHT, 0)], 60, 28, 4, 10)
            + lin_u("beam2", [(0, AMBER_LIGHT, 0.6), (1, AMBER_LIGHT, 0)], 60, 28, 94, 44)
            + lin("sea", [(0, TEAL_SHADE), (1, NIGHT1)]))
    lg_d, lg = glow("lg", 60, 28, 20, AMBER_LIGHT, 0.8)
    art = [
        dot(16, 50, 1.1, CREAM, 0.7), dot(30, 40, 1.2, CREAM, 0.7), dot(84, 60, 1, CREAM, 0.6),
        star4(24, 56, 3, CREAM, 0.6),
        # Beams.
        poly(clip([(60, 28), (0, 4), (0, 26)]), "url(#beam)"),
        poly(clip([(60, 28), (96, 36), (96, 52)]), "url(#beam2)"),
        lg,
        # Rock and sea.
        poly(clip([(0, 70), (96, 70), (96, 96), (0, 96)]), "url(#sea)"),
        f'<path d="M44 70 Q50 62 62 62 Q76 62 84 70 Z" fill="{NIGHT0}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        # The lighthouse: striped tower, gallery, lamp room, cap.
        f'<path d="M53 64 L56 36 L64 36 L67 64 Z" fill="{CREAM}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M54.6 50 L65.4 50 L66.1 57 L53.9 57 Z" fill="{ROSE}"/>',
        f'<path d="M55.6 40 L64.4 40 L65 45 L55 45 Z" fill="{ROSE}"/>',
        f'<path d="M53 64 L56 36 L64 36 L67 64 Z" fill="none" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<rect x="53" y="33" width="14" height="3.5" rx="1" fill="{NIGHT3}" stroke="{LINE}" stroke-width="1.5"/>',
        f'<rect x="55.5" y="24" width="9" height="9" fill="{AMBER_LIGHT}" stroke="{LINE}" stroke-width="1.5"/>',
        f'<path d="M54 24 L60 17 L66 24 Z" fill="{ROSE_SHADE}" stroke="{LINE}" stroke-width="1.5" stroke-linejoin="round"/>',
        # Reflection and waves.
        f'<path d="M57 74 L63 74 M55 79 L65 79 M58 84 L62 84" stroke="{AMBER_LIGHT}" stroke-width="1.6" stroke-linecap="round" opacity="0.7"/>',
        f'<path d="M6 78 Q12 75 18 78 M26 86 Q32 83 38 86 M74 84 Q80 81 86 84" fill="none" stroke="{TEAL}" stroke-width="1.6" stroke-linecap="round"/>',
        # A little boat with a lit cabin.
        f'<path d="M10 70 L40 70 L35 77 L14 77 Z" fill="{PLUM}" stroke="{LINE}" stroke-width="1.8" stroke-linejoin="round"/>',
        f'<rect x="18" y="63" width="10" height="7" fill="{NIGHT3}" stroke="{LINE}" stroke-width="1.5"/>',
        f'<rect x="21" y="65" width="4" height="3" fill="{AMBER}"/>',
        f'<path d="M32 70 L32 54" stroke="{LINE}" stroke-width="1.8"/>',
        poly([(32, 55), (32, 68), (40, 68)], CREAM, f' stroke="{LINE}" stroke-width="1.3" stroke-linejoin="round"'),
    ]
    return icon(defs, "url(#bg)", "".join(art), lg_d)


def promo_velvet_detective():
    defs = (lin("bg", [(0, "#8a6298"), (0.5, PLUM), (1, PLUM_SHADE)], "0%", "0%", "100%", "100%")
            + rad_u("glass", [(0, TEAL, 0.25), (0.8, TEAL, 0.45), (1, CREAM, 0.6)], 58, 60, 17))
    folds = "".join(
        f'<path d="M{x} 8 Q{x + 5} 48 {x} 86" fill="none" stroke="{PLUM_SHADE}" stroke-width="4" opacity="0.45"/>'
        for x in (16, 33, 50, 67, 84))
    art = [
        folds,
        # The hat.
        f'<ellipse cx="40" cy="46" rx="30" ry="8" fill="{NIGHT1}" stroke="{LINE}" stroke-width="2"/>',
        f'<path d="M22 44 Q20 22 30 18 Q40 24 50 18 Q60 22 58 44 Q40 50 22 44 Z" fill="{NIGHT2}" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        f'<path d="M38 21 Q40 30 40 38" fill="none" stroke="{NIGHT1}" stroke-width="2" stroke-linecap="round"/>',
        f'<path d="M22.5 38 Q40 43 57.5 38 L58 44 Q40 50 22 44 Z" fill="{ROSE}" stroke="{LINE}" stroke-width="1.5" stroke-linejoin="round"/>',
        f'<path d="M26 28 Q28 22 32 21" fill="none" stroke="{NIGHT3}" stroke-width="2" stroke-linecap="round"/>',
        # The magnifying glass.
        f'<path d="M69 71 L84 86" stroke="{LINE}" stroke-width="9" stroke-linecap="round"/>',
        f'<path d="M69 71 L84 86" stroke="{AMBER_DEEP}" stroke-width="5" stroke-linecap="round"/>',
        f'<circle cx="58" cy="60" r="17" fill="url(#glass)"/>',
        f'<circle cx="58" cy="60" r="17" fill="none" stroke="{LINE}" stroke-width="7"/>',
        f'<circle cx="58" cy="60" r="17" fill="none" stroke="{AMBER}" stroke-width="3.5"/>',
        f'<path d="M48 55 Q50 49 56 47" fill="none" stroke="{HIGHLIGHT}" stroke-width="2.5" stroke-linecap="round" opacity="0.8"/>',
        # A paw print seen through it.
        dot(58, 64, 4, LINE, 0.7), dot(52.5, 57.5, 1.8, LINE, 0.7), dot(57, 54.5, 1.8, LINE, 0.7),
        dot(62, 55.5, 1.8, LINE, 0.7), dot(64.5, 60, 1.7, LINE, 0.7),
    ]
    return icon(defs, "url(#bg)", "".join(art))


# ---------------------------------------------------------------- arcade cabinet

def orbisk_trigger():
    defs = (lin("side", [(0, PLUM), (1, PLUM_SHADE)], "0%", "0%", "100%", "0%")
            + rad_u("screen", [(0, "#8fd6d2"), (0.6, TEAL), (1, TEAL_SHADE)], 24, 26, 14)
            + lin("marq", [(0, AMBER_LIGHT), (1, AMBER)]))
    sg_d, sg = glow("halo", 24, 26, 24, TEAL, 0.45)
    body = [
        sg,
        # Cabinet shell.
        f'<path d="M9 3 L39 3 L41 15 L38 36 L43 44 L40 61 L8 61 L5 44 L10 36 L7 15 Z" fill="url(#side)" stroke="{LINE}" stroke-width="2" stroke-linejoin="round"/>',
        # Marquee.
        f'<rect x="10.5" y="5.5" width="27" height="8" rx="1.5" fill="url(#marq)" stroke="{LINE}" stroke-width="1.4"/>',
        dot(17, 9.5, 1.3, ROSE), dot(24, 9.5, 1.3, PLUM), dot(31, 9.5, 1.3, ROSE),
        # Screen bezel and glowing screen with a tiny orb and its trail.
        f'<rect x="10.5" y="16" width="27" height="20" rx="2" fill="{LINE}"/>',
        f'<rect x="12.5" y="18" width="23" height="16" rx="2.5" fill="url(#screen)"/>',
        f'<path d="M15 30 Q20 22 25 26" fill="none" stroke="{CREAM}" stroke-width="1" stroke-dasharray="1.2 1.6" opacity="0.8"/>',
        dot(27, 25, 2.6, AMBER_LIGHT), dot(26.3, 24.2, 0.8, HIGHLIGHT),
        f'<rect x="30" y="20" width="3" height="2" fill="{ROSE}"/>',
        f'<rect x="15" y="20" width="2" height="2" fill="{CREAM}" opacity="0.8"/>',
        f'<path d="M14 32 L34 32" stroke="{NIGHT1}" stroke-width="1" opacity="0.6"/>',
        # Control panel with a stick and two buttons.
        f'<path d="M10 36 L38 36 L43 44 L5 44 Z" fill="{NIGHT3}" stroke="{LINE}" stroke-width="1.6" stroke-linejoin="round"/>',
        f'<path d="M16 41 L17 37" stroke="{LINE}" stroke-width="1.5" stroke-linecap="round"/>',
        dot(17, 36.8, 2, ROSE), 
        dot(28, 40.5, 1.7, AMBER), dot(33.5, 40.5, 1.7, TEAL),
        # Coin door.
        f'<rect x="18" y="49" width="12" height="8" rx="1" fill="{PLUM_SHADE}" stroke="{LINE}" stroke-width="1.2"/>',
        f'<rect x="20.5" y="51" width="2" height="4" rx="0.5" fill="{AMBER}"/>',
        f'<rect x="25.5" y="51" width="2" height="4" rx="0.5" fill="{AMBER}"/>',
    ]
    return svg(48, 64, "".join(body), sg_d + defs)


# ---------------------------------------------------------------- studio emblem

def lerp_col(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


RAMP = [(0.0, "#6e4424"), (0.35, AMBER_DEEP), (0.55, AMBER_SHADE), (0.75, AMBER),
        (0.9, AMBER_LIGHT), (1.0, CREAM)]


def ramp(t):
    t = min(max(t, 0.0), 1.0)
    for (t0, c0), (t1, c1) in zip(RAMP, RAMP[1:]):
        if t <= t1:
            return lerp_col(c0, c1, (t - t0) / (t1 - t0))
    return RAMP[-1][1]


def gem(cx, cy, s, theta, n=8, tilt=20.0):
    """A cut gem seen from a little above, turned by theta about its upright axis.

    Returns SVG for the visible facets, each lit from the upper left, and the
    silhouette outlined.
    """
    e = math.radians(tilt)
    rt, ht, cul = 0.56, 0.34, -1.2
    table, girdle = [], []
    for i in range(n):
        a = theta + 2 * math.pi * i / n
        table.append((rt * math.cos(a), ht, rt * math.sin(a)))
        girdle.append((math.cos(a), 0.0, math.sin(a)))
    culet = (0.0, cul, 0.0)

    def view(p):
        x, y, z = p
        return (x, y * math.cos(e) - z * math.sin(e), y * math.sin(e) + z * math.cos(e))

    faces = [table[:]]
    for i in range(n):
        j = (i + 1) % n
        faces.append([table[j], table[i], girdle[i], girdle[j]])
        faces.append([girdle[j], girdle[i], culet])
    def unit(v):
        ln = math.sqrt(sum(c * c for c in v))
        return tuple(c / ln for c in v)

    light = unit((-0.45, 0.75, 0.5))
    # Light that comes back out through the lower facets.
    inner = unit((0.55, -0.6, 0.6))
    out = []
    hull = []
    for face in faces:
        v = [view(p) for p in face]
        ux, uy, uz = (v[1][k] - v[0][k] for k in range(3))
        wx, wy, wz = (v[2][k] - v[0][k] for k in range(3))
        nx, ny, nz = uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx
        # Point the normal outward, away from the gem's middle.
        mx = sum(p[0] for p in v) / len(v)
        my = sum(p[1] for p in v) / len(v) - view((0, -0.2, 0))[1]
        mz = sum(p[2] for p in v) / len(v) - view((0, -0.2, 0))[2]
        if nx * mx + ny * my + nz * mz < 0:
            nx, ny, nz = -nx, -ny, -nz
        nl = math.sqrt(nx * nx + ny * ny + nz * nz)
        nx, ny, nz = nx / nl, ny / nl, nz / nl
        if nz <= 1e-6:
            continue
        lam = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
        # A glint where a facet faces the light squarely.
        hx, hy, hz = light[0], light[1], light[2] + 1
        hl = math.sqrt(hx * hx + hy * hy + hz * hz)
        shine = max(0.0, (nx * hx + ny * hy + nz * hz) / hl) ** 24
        back = max(0.0, nx * inner[0] + ny * inner[1] + nz * inner[2])
        tone = 0.16 + 0.62 * lam + 0.42 * back + 0.35 * shine
        sp = [(cx + s * p[0], cy - s * p[1]) for p in v]
        hull += sp
        out.append(poly(sp, ramp(tone), f' stroke="{AMBER_DEEP}" stroke-width="{f(max(0.8, s / 40))}" stroke-linejoin="round"'))
    # Silhouette: the convex hull of what is seen.
    h = convex_hull(hull)
    out.append(poly(h, "none", f' stroke="{LINE}" stroke-width="{f(max(2.0, s / 16))}" stroke-linejoin="round"'))
    return "".join(out)


def convex_hull(points):
    p = sorted(set((round(x, 3), round(y, 3)) for x, y in points))
    if len(p) < 3:
        return p

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    lower, upper = [], []
    for q in p:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], q) <= 0:
            lower.pop()
        lower.append(q)
    for q in reversed(p):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], q) <= 0:
            upper.pop()
        upper.append(q)
    return lower[:-1] + upper[:-1]


GEM_N = 8


def vantor_logo(k):
    """Frame k of eight: the gem turns one facet's width per loop."""
    theta = math.pi / 2 + (2 * math.pi / GEM_N) * (k / 8.0)
    halo_d, halo = glow("halo", 48, 46, 44, AMBER_LIGHT, 0.4)
    body = [
        halo,
        f'<ellipse cx="48" cy="87" rx="15" ry="3" fill="{NIGHT0}" opacity="0.4"/>',
        gem(48, 38, 33, theta),
    ]
    return svg(96, 96, "".join(body), halo_d)


def splash():
    defs = (lin("badge", [(0, NIGHT2), (1, NIGHT0)])
            + rad_u("halo", [(0, AMBER_LIGHT, 0.45), (0.5, AMBER, 0.15), (1, AMBER, 0)], 200, 108, 120))
    ring = []
    for i in range(4):
        a = math.pi / 2 * i
        x, y = 200 + 74 * math.cos(a), 108 + 74 * math.sin(a)
        ring.append(diamond(x, y, 5, 5, AMBER, f' stroke="{LINE}" stroke-width="1.4"'))
    for i in range(24):
        if i % 6 == 0:
            continue
        a = 2 * math.pi * i / 24
        ring.append(dot(200 + 74 * math.cos(a), 108 + 74 * math.sin(a), 1.3, AMBER_LIGHT, 0.7))
    body = [
        f'<circle cx="200" cy="108" r="120" fill="url(#halo)"/>',
        f'<circle cx="203" cy="112" r="86" fill="{NIGHT0}" opacity="0.5"/>',
        f'<circle cx="200" cy="108" r="86" fill="url(#badge)" stroke="{LINE}" stroke-width="2.5"/>',
        f'<circle cx="200" cy="108" r="80" fill="none" stroke="{AMBER}" stroke-width="2"/>',
        f'<circle cx="200" cy="108" r="68" fill="none" stroke="{AMBER}" stroke-width="1" opacity="0.45"/>',
    ] + ring + [
        gem(200, 84, 54, math.pi / 2),
        star4(240, 62, 7, HIGHLIGHT, 0.9),
        # Accents either side of the studio's name.
        diamond(34, 240, 6, 6, AMBER, f' stroke="{LINE}" stroke-width="1.4"'),
        diamond(366, 240, 6, 6, AMBER, f' stroke="{LINE}" stroke-width="1.4"'),
        dot(50, 240, 1.6, AMBER_LIGHT, 0.8), dot(350, 240, 1.6, AMBER_LIGHT, 0.8),
        f'<path d="M120 284 L280 284" stroke="{AMBER}" stroke-width="1.5" stroke-linecap="round" opacity="0.5"/>',
        dot(200, 284, 2.2, AMBER_LIGHT),
    ]
    return svg(400, 300, "".join(body), defs)


def vantor_block(mirror):
    """One arm of the studio's V as a bevelled slab; the other is its mirror."""
    X = (lambda x: 80 - x) if mirror else (lambda x: x)

    def P(points):
        return [(X(x), y) for x, y in points]

    light = [(8, 8), (30, 8), (58, 72), (44, 72)]
    dark = [(30, 8), (36, 8), (62, 66), (58, 72)]
    top = [(6, 4), (36, 4), (36, 8), (30, 8), (8, 8)]
    outline = [(6, 4), (36, 4), (36, 8), (62, 66), (58, 76), (44, 76), (8, 8)]
    body = [
        poly(P([(x + 3, y + 3) for x, y in outline]), NIGHT0, ' opacity="0.5"'),
        poly(P(outline), AMBER, f' stroke="{LINE}" stroke-width="2" stroke-linejoin="round"'),
        poly(P([(8, 8), (30, 8), (58, 72), (58, 76), (44, 76)]), AMBER_LIGHT),
        poly(P([(30, 8), (36, 8), (62, 66), (58, 76), (58, 72)]), AMBER_SHADE),
        poly(P([(6, 4), (36, 4), (36, 8), (8, 8)]), CREAM),
        poly(P([(16, 14), (24, 14), (46, 62), (40, 62)]), CREAM, ' opacity="0.45"'),
        poly(P(outline), "none", f' stroke="{LINE}" stroke-width="2" stroke-linejoin="round"'),
        # A small facet chip beside the slab.
        diamond(X(62), 20, 8, 8, TEAL, f' stroke="{LINE}" stroke-width="2" stroke-linejoin="round"'),
        poly(P([(62, 12), (70, 20), (62, 20)]), "#8fd6d2"),
    ]
    return svg(80, 80, "".join(body))


def main():
    files = {
        "button_choice.svg": button_choice(),
        "button_menu.svg": button_menu(),
        "button_deluxe.svg": button_deluxe(),
        "menu_title.svg": menu_title(),
        "menu_title_small.svg": menu_title_small(),
        "title.svg": title(),
        "sound_off.svg": sound_off(),
        "sound_on.svg": sound_on(),
        "social_twitter.svg": social_bird(),
        "social_facebook.svg": social_letter(),
        "promo_1.svg": promo_paper_comets(),
        "promo_2.svg": promo_lantern_alley(),
        "promo_3.svg": promo_tidepool_kitchen(),
        "promo_4.svg": promo_sky_garden(),
        "promo_5.svg": promo_clockwork_fox(),
        "promo_6.svg": promo_moon_bakery(),
        "promo_7.svg": promo_harbour_lights(),
        "promo_8.svg": promo_velvet_detective(),
        "orbisk_trigger.svg": orbisk_trigger(),
        "splash.svg": splash(),
        "vantor_block_left.svg": vantor_block(False),
        "vantor_block_right.svg": vantor_block(True),
        "splash_loading.svg": splash_loading(),
    }
    for k in range(8):
        files[f"vantor_logo_{k}.svg"] = vantor_logo(k)
    for name, text in files.items():
        write(name, text)


if __name__ == "__main__":
    main()
