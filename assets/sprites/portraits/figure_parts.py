"""Shared parts of every figure: neck, torso, ears, face and its features.

All coordinates are portrait units: 260 x 474, face centred at (130, 122).
Hair styles live in hair.py, clothes in outfits.py; a character is a dict of
parameters (cast.py) that picks and tunes them.
"""

from colours import LINE, HILITE, ROSE, mix

import arms
import hair
import outfits

CX = 130
CY = 122


# The turn: the features slide this far toward the way the head turns, and
# the far side narrows (see Svg.warp). Written for a head turned to the
# viewer's left; the player's looks are drawn mirrored.
TURN = (-10.0, 0.2, 46.0)
CHIN = -9  # the chin follows the turn


# The hair turns with the head as hair on a round skull does. What faces the
# viewer (the hairline, the fringe, the parting) slides as far as the
# features; the outline does not, since a turning skull keeps its outline,
# except that the far side, seen edge-on, draws in and the near side fills
# out where the back of the head comes into view. HAIR_TURN is the slide at
# the middle, HAIR_ROUND how far from the middle it lasts (to the temples).
HAIR_TURN = 12.0
HAIR_ROUND = 50.0
HAIR_FAR = 0.6  # how much the far side draws in beyond the temple
HAIR_NEAR = 0.45  # how much the near side fills out
HAIR_SIDE = 30.0  # beyond this the long hair's sides only move along
HAIR_CROWN = 7.0


def _ramp(a, b, v):
    t = min(1.0, max(0.0, (v - a) / (b - a)))
    return t * t * (3 - 2 * t)


def hair_shift(u, y):
    """How far a point of hair u from the centre line, at height y, moves for a
    head turned toward the viewer's left. x + shift keeps the order of x."""
    # Full over the brow, none on the crown's outline or down at the shoulders.
    front = _ramp(36, 78, y) * (1 - _ramp(150, 200, y))
    # The crown's outline leans toward the back of the head.
    crown = HAIR_CROWN * (1 - _ramp(36, 78, y)) * min(abs(u) / HAIR_ROUND, 1.0)
    if u < -HAIR_ROUND:
        return crown + HAIR_FAR * min(-u - HAIR_ROUND, HAIR_SIDE)
    if u > HAIR_ROUND:
        return crown + HAIR_NEAR * min(u - HAIR_ROUND, HAIR_SIDE)
    return crown - HAIR_TURN * front * (1 - (u / HAIR_ROUND) ** 2)


def hair_turn(c):
    """The hair's turn as a warp: to the left for the cast, to the right for
    the player's looks. The hair is not mirrored, so each style keeps its own
    sides (the parting, the swept lock) whichever way it turns."""
    if c.get("mirror"):
        return lambda x, y: x - hair_shift(CX - x, y)
    return lambda x, y: x + hair_shift(x - CX, y)


def face_path(rx=46, ry=55, jaw=0.55, cy=CY):
    """The face three-quarter to the left: the far cheek is a flatter curve and
    the chin sits toward it; the near side keeps its full width."""
    cx = CX
    ch = cx + CHIN
    return ("M{cx} {t}C{a} {t} {r} {u} {r} {m}C{r} {l} {j} {b} {ch} {b}"
            "C{k} {b} {q2} {l} {q} {m}C{q} {u} {c} {t} {cx} {t}Z").format(
        cx=cx, ch=ch, t=cy - ry, a=cx + 0.58 * rx, c=cx - 0.56 * rx, r=cx + rx, q=cx - rx + 2, q2=cx - rx + 5,
        u=cy - 0.6 * ry, m=cy - 0.05 * ry, l=cy + 0.46 * ry, b=cy + ry,
        j=cx + jaw * rx + 4, k=ch - jaw * rx * 0.62)


def neck(svg, c):
    sk, sd = c["skin"]
    w = c.get("neck_w", 17)
    top = c.get("body_top", 204)
    d = ("M{l} 150L{l} {a}C{l} {b} {ll} {c} {lll} 236L{rrr} 236C{rr} {c} {r} {b} {r} {a}L{r} 150Z").format(
        l=CX - w, r=CX + w, ll=CX - w - 12, rr=CX + w + 12, lll=CX - w - 18, rrr=CX + w + 18,
        a=top - 8, b=top + 4, c=top + 10)
    under = "M{l} 150L{l} 168Q{cx} {y} {r} 168L{r} 150Z".format(l=CX - w, r=CX + w, cx=CX, y=192)
    svg.shape(d, sk, [(under, sd)])
    if c.get("neck_lines"):
        for y, w in ((176, 9), (186, 11)):
            svg.stroke("M{a} {y}Q{cx} {b} {e} {y}".format(a=CX - w, e=CX + w, cx=CX, y=y, b=y + 3),
                       color=mix(sd, LINE, 0.2), sw=1.8)


def ears(svg, c):
    sk, sd = c["skin"]
    rx = c.get("face_rx", 46)
    for side in (1,):  # the far ear is behind the turned head
        ex = CX + side * (rx - 3)
        svg.ellipse(ex, CY + 6, 8.5, 12.5, fill=sk)
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=ex + side * 1, b=CY, c=ex + side * 4, d=CY + 6,
                                                       e=ex + side * 1, f=CY + 12), color=sd, sw=2.5)
        if c.get("earring"):
            kind, col = c["earring"]
            if kind == "hoop":
                svg.ellipse(ex + side * 1, CY + 25, 5.5, 7, fill=None, stroke=col, sw=2.6)
            elif kind == "drop":
                svg.stroke("M{x} {a}L{x} {b}".format(x=ex + side * 1, a=CY + 17, b=CY + 24), color=col, sw=2)
                svg.ellipse(ex + side * 1, CY + 28, 3.6, 4.6, fill=col, sw=1.6)
            elif kind == "stud":
                svg.circle(ex + side * 1.5, CY + 16, 2.6, fill=col, sw=1.4)


def face(svg, c):
    sk, sd = c["skin"]
    rx, ry, jaw = c.get("face_rx", 46), c.get("face_ry", 55), c.get("jaw", 0.55)
    d = face_path(rx, ry, jaw)
    shades = []
    # The cheek that turns away from the key light, in the one shadow tone.
    ch = CX + CHIN
    shades.append(("M{r} {m}C{r} {l} {j} {b} {ch} {b}C{p} {b2} {s2} {l2} {s} {m2}C{s3} {m} {r2} {u} {r} {m}Z".format(
        r=CX + rx, m=CY - 0.05 * ry, l=CY + 0.46 * ry, j=CX + jaw * rx + 4, b=CY + ry, ch=ch,
        p=CX + 18, b2=CY + ry - 3, s2=CX + 30, l2=CY + 0.5 * ry, s=CX + 33, m2=CY + 10, s3=CX + 36,
        r2=CX + rx - 2, u=CY - 0.3 * ry), mix(sk, sd, 0.55)))
    if c.get("stubble"):
        # Stubble: one shadow tone over the jaw and round the mouth.
        shades.append(("M{r} {m}C{r} {l} {j} {b} {ch} {b}C{k} {b} {q2} {l} {q} {m}"
                       "C{q3} {y1} {f1} {y2} {mx} {y3}C{f2} {y2} {r3} {y1} {r} {m}Z".format(
                           r=CX + rx - 1, m=CY + 16, l=CY + 0.46 * ry, j=CX + jaw * rx + 4, b=CY + ry, ch=ch,
                           k=ch - jaw * rx * 0.62, q2=CX - rx + 5, q=CX - rx + 3, q3=CX - rx + 8, y1=CY + 20,
                           f1=CX - 30, y2=CY + 26, mx=CX - 10, y3=CY + 29, f2=CX + 12, r3=CX + rx - 6),
                       mix(sk, c["stubble"], 0.28)))
    svg.shape(d, sk, shades)


def blush(svg, c):
    op = c.get("blush", 0.32)
    if op <= 0:
        return
    dx = c.get("blush_dx", 28)
    for side in (-1, 1):
        svg.ellipse(CX + side * dx, CY + 24, 9.5, 5.5, fill=ROSE, stroke=None, opacity=op)


def _eye_x(side, c):
    return CX + side * c.get("eye_dx", 18)


# Eye shapes: half width, half height, how far the outer corner lifts, the lid.
EYES = {
    "almond": dict(w=9.1, h=6.8, tilt=1.2, lid="line"),
    "bright": dict(w=8.9, h=8.6, tilt=0.4, lid="line"),  # young and wide open
    "soft": dict(w=8.6, h=7.3, tilt=-1.4, lid="line"),  # outer corners down: gentle
    "sharp": dict(w=9.8, h=6.0, tilt=2.4, lid="line"),  # upturned: quick
    "narrow": dict(w=9.6, h=5.7, tilt=0.2, lid="heavy"),  # a squint into the wind
    "hooded": dict(w=8.9, h=6.5, tilt=-1.0, lid="hood"),  # age folds the lid over
    "knowing": dict(w=9.6, h=6.5, tilt=1.6, lid="heavy"),
    "sleepy": dict(w=9.1, h=7.3, tilt=-0.6, lid="sleepy"),
}


def _eye_shape(ex, ey, w, h, tilt, out):
    """The white of the eye: corners at ex -/+ w, the outer one lifted by tilt."""
    inner = (ex - out * w, ey + tilt * 0.3)
    outer = (ex + out * w, ey - tilt)
    top = "C{a} {b} {c} {d} {ox} {oy}".format(a=inner[0] + out * w * 0.45, b=ey - h * 1.35,
                                              c=outer[0] - out * w * 0.4, d=ey - h * 1.3, ox=outer[0], oy=outer[1])
    bot = "C{a} {b} {c} {d} {ix} {iy}".format(a=outer[0] - out * w * 0.35, b=ey + h * 1.05,
                                              c=inner[0] + out * w * 0.5, d=ey + h * 1.15, ix=inner[0], iy=inner[1])
    return inner, outer, top, bot


def eyes(svg, c, blink=False):
    style = c.get("eyes", "almond")
    ey = CY + c.get("eye_dy", 6)
    iris_col = c.get("eye_colour", "#4a3428")
    sk, sd = c["skin"]
    look = c.get("look", 0) - 1.0  # the eyes turn with the head
    for side in (-1, 1):
        ex = _eye_x(side, c)
        out = side  # the outer corner points away from the nose
        if blink or style == "happy":
            if blink:
                svg.stroke("M{a} {y}Q{ex} {b} {c} {y}".format(a=ex - 7, c=ex + 7, ex=ex, y=ey + 1, b=ey + 6), sw=3)
            else:
                svg.stroke("M{a} {y}Q{ex} {b} {c} {y}".format(a=ex - 7, c=ex + 7, ex=ex, y=ey + 2, b=ey - 7), sw=3.2)
            if c.get("lashes"):
                svg.stroke("M{a} {b}L{c} {d}".format(a=ex + out * 6.5, b=ey + (2 if blink else 1),
                                                     c=ex + out * 10, d=ey - (0 if blink else 2)), sw=2.2)
            continue
        e = dict(EYES[style])
        e.update(c.get("eye_tune", {}))
        w, h, tilt = e["w"], e["h"], e["tilt"]
        inner, outer, top, bot = _eye_shape(ex, ey, w, h, tilt, out)
        white = "M{ix} {iy}".format(ix=inner[0], iy=inner[1]) + top + bot + "Z"
        svg.path(white, fill="#f4eee4", stroke=None)
        r = h * 0.9 * e.get("iris", 1.0)
        ix = ex + look
        svg.circle(ix, ey + 0.4, min(r, w * 0.62), fill=iris_col, stroke=None)
        svg.circle(ix, ey + 0.4, min(r, w * 0.62) * 0.5, fill=LINE, stroke=None)
        svg.circle(ix + r * 0.35, ey - r * 0.35, max(1.2, r * 0.3), fill=HILITE, stroke=None)
        # The lower lid, faint; the upper lid is the eye's one strong line.
        svg.stroke("M{ox} {oy}".format(ox=outer[0], oy=outer[1]) + bot, color=mix(sd, LINE, 0.25), sw=1.6)
        lid = e["lid"]
        if lid in ("heavy", "sleepy"):
            # The upper lid comes down over the iris, in the skin's colour.
            drop = h * (0.55 if lid == "heavy" else 0.95)
            lid_d = ("M{ix} {iy}".format(ix=inner[0] - out * 0.6, iy=inner[1] - 0.6) + "C{a} {b} {c} {d} {ox} {oy}".format(
                a=inner[0] + out * w * 0.45, b=ey - h * 1.6, c=outer[0] - out * w * 0.4, d=ey - h * 1.6,
                ox=outer[0] + out * 0.6, oy=outer[1] - 0.6)
                + "C{a} {b} {c} {d} {ix} {iy}Z".format(a=outer[0] - out * w * 0.4, b=ey - h + drop,
                                                      c=inner[0] + out * w * 0.45, d=ey - h + drop * 0.9,
                                                      ix=inner[0] - out * 0.6, iy=inner[1] - 0.6))
            svg.path(lid_d, fill=sk, stroke=None)
            svg.stroke("M{ix} {iy}C{a} {b} {c} {d} {ox} {oy}".format(
                ix=inner[0], iy=inner[1], a=inner[0] + out * w * 0.45, b=ey - h + drop * 0.9,
                c=outer[0] - out * w * 0.4, d=ey - h + drop, ox=outer[0], oy=outer[1]), sw=2.8)
            svg.stroke("M{ix} {iy}".format(ix=inner[0], iy=inner[1]) + top, color=mix(sk, sd, 0.7), sw=1.6)
        else:
            svg.stroke("M{ix} {iy}".format(ix=inner[0], iy=inner[1]) + top, sw=2.8)
            # The outer end of the lid line is heavier, as drawn lids are.
            if c.get("lashes"):
                svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=outer[0] - out * w * 0.55, b=ey - h * 1.05,
                                                           c=outer[0] - out * 1, d=ey - h * 0.9 - tilt * 0.5,
                                                           e=outer[0] + out * 0.8, f=outer[1] + 0.2), sw=3.4)
        if lid == "hood":
            # The fold of the upper lid hangs over its outer end.
            svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=ex - out * w * 0.5, b=ey - h * 1.7,
                                                         c=ex + out * w * 0.6, d=ey - h * 2.0,
                                                         e=outer[0] + out * 2, f=outer[1] + 1.5),
                       color=mix(sd, LINE, 0.3), sw=2)
        elif c.get("crease", style in ("almond", "sharp", "bright", "soft", "knowing")):
            svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=ex - out * w * 0.3, b=ey - h * 1.75,
                                                         c=ex + out * w * 0.4, d=ey - h * 2.0,
                                                         e=outer[0] - out * 0.5, f=outer[1] - h * 0.6),
                       color=mix(sd, sk, 0.2), sw=1.5)
        if c.get("lashes"):
            svg.stroke("M{a} {b}L{c} {d}".format(a=outer[0] - out * 0.5, b=outer[1] - 0.5,
                                                 c=outer[0] + out * 4, d=outer[1] - 3.5), sw=2.2)
            svg.stroke("M{a} {b}L{c} {d}".format(a=outer[0] - out * 3, b=ey - h * 1.05,
                                                 c=outer[0] + out * 0.5, d=ey - h * 1.05 - 4), sw=1.8)
    if c.get("eye_bags"):
        for side in (-1, 1):
            ex = _eye_x(side, c)
            svg.stroke("M{a} {y}Q{ex} {b} {c} {y}".format(a=ex - 7, c=ex + 6, ex=ex, y=ey + 8, b=ey + 12),
                       color=mix(sd, c["eye_bags"], 0.5), sw=2.4)


def age(svg, c):
    """What years (and weather) leave on a face: each cue is named in the cast."""
    cues = c.get("age", ())
    if not cues:
        return
    sk, sd = c["skin"]
    line = mix(sd, LINE, 0.2)
    soft = mix(sk, sd, 0.75)
    ey = CY + c.get("eye_dy", 6)
    edx = c.get("eye_dx", 18)
    my = CY + 36 + c.get("mouth_dy", 0)
    if "crows" in cues:
        for side in (1,):  # on the near side; the far one is round the turn
            x0 = CX + side * (edx + 10)
            svg.stroke("M{a} {b}L{c} {d}M{a} {e}L{c} {f}M{a2} {g}L{c2} {h}".format(
                a=x0, c=x0 + side * 5, b=ey - 2, d=ey - 5, e=ey + 2, f=ey + 4, a2=x0 - side * 1, g=ey + 5,
                c2=x0 + side * 3, h=ey + 9), color=line, sw=1.7)
    if "bags" in cues:
        for side in (-1, 1):
            ex = _eye_x(side, c)
            svg.stroke("M{a} {y}Q{ex} {b} {cc} {y2}".format(a=ex - side * 6, cc=ex + side * 7, ex=ex, y=ey + 8,
                                                            b=ey + 12, y2=ey + 6), color=soft, sw=1.8)
    if "forehead" in cues:
        for k, (w, y) in enumerate(((14, CY - 30), (10, CY - 23), (7, CY - 37))):
            svg.stroke("M{a} {y}Q{cx} {b} {cc} {y}".format(a=CX - w, cc=CX + w, cx=CX, y=y, b=y - 3),
                       color=soft if k == 2 else line, sw=1.8)
    if "folds" in cues:
        # From the wing of the nose to the corners of the mouth.
        for side in (-1, 1):
            svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + side * 13, b=my - 11, c=CX + side * 19, d=my - 5,
                                                         e=CX + side * 16, f=my + 3), color=soft, sw=1.8)
    if "jowls" in cues:
        for side in (1,):  # the far one is lost in the turned jaw
            svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + side * 15, b=my + 8, c=CX + side * 20, d=my + 13,
                                                         e=CX + side * 26, f=my + 11), color=soft, sw=1.8)
    if "spots" in cues:
        for x, y, r in ((CX + 28, CY - 20, 2.2), (CX + 34, CY - 12, 1.6), (CX - 30, CY - 16, 1.7)):
            svg.circle(x, y, r, fill=mix(sk, sd, 0.8), stroke=None)
    if "weathered" in cues:
        # Wind and salt: lines fanned from the squint, a split in one brow, a ruddy cheek.
        for side in (-1, 1):
            x0 = CX + side * (edx + 9)
            svg.ellipse(CX + side * 27, CY + 22, 10, 5, fill="#c8604a", stroke=None, opacity=0.16)
            if side < 0:
                continue
            svg.stroke("M{a} {b}L{c} {d}M{a} {e}L{c} {f}M{a} {g}L{c2} {h}".format(
                a=x0, c=x0 + side * 7, b=ey - 1, d=ey - 4, e=ey + 2, f=ey + 3, g=ey + 4, c2=x0 + side * 5,
                h=ey + 8), color=line, sw=1.8)
        svg.stroke("M{a} {b}L{c} {d}".format(a=CX + edx + 2, b=ey - 21, c=CX + edx + 5, d=ey - 12),
                   color=mix(sk, "#f6e6da", 0.6), sw=2)
        svg.stroke("M{a} {y}Q{cx} {b} {cc} {y}".format(a=CX - 11, cc=CX + 11, cx=CX, y=CY - 27, b=CY - 30),
                   color=soft, sw=1.8)


def brows(svg, c):
    col = c.get("brow_colour", c["hair"][0] if "hair" in c else LINE)
    lift = c.get("brow_lift", 0)
    tilt = c.get("brow_tilt", 0)  # > 0 lifts the inner ends: worry; < 0 lowers them: resolve
    thick = c.get("brow_w", 3.6)
    by = CY + c.get("eye_dy", 6) - 17 - lift
    raise_side = c.get("brow_raise", 0)  # -1 or 1: one brow higher, a knowing look
    for side in (-1, 1):
        ex = CX + side * c.get("eye_dx", 18) + c.get("look", 0) * 0.5
        extra = 4 if raise_side == side else 0
        xin, xout = ex - side * 8, ex + side * 9
        yin, yout = by - tilt - extra, by + 1 + tilt * 0.3 - extra
        d = "M{a} {b}Q{c} {d} {e} {f}".format(a=xin, b=yin, c=ex, d=by - 4 - extra, e=xout, f=yout)
        svg.stroke(d, color=col, sw=thick)
        if c.get("bushy"):
            svg.stroke("M{a} {b}L{c} {d}".format(a=xout - side * 2, b=yout - 1, c=xout + side * 2, d=yout + 2),
                       color=col, sw=3)


def nose(svg, c):
    """Three-quarter noses: the bridge seen on the near side, the tip toward the
    turn, one nostril wing. Drawn in the unturned frame; the turn moves them."""
    sk, sd = c["skin"]
    col = c.get("nose_colour", mix(sd, LINE, 0.35))
    style = c.get("nose", "straight")
    n = CY + c.get("eye_dy", 6)
    shadow = mix(sk, sd, 0.8)
    if style == "button":
        # Small and round: young.
        svg.path("M{a} {b}Q{c} {d} {e} {f}Q{g} {h} {a} {b}Z".format(a=CX + 3, b=n + 9, c=CX + 8, d=n + 17,
                                                                 e=CX + 2, f=n + 19, g=CX + 5, h=n + 13),
                 fill=shadow, stroke=None)
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX - 4, b=n + 16, c=CX - 5, d=n + 20, e=CX + 1, f=n + 19.5),
                   color=col, sw=2.4)
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + 4, b=n + 18, c=CX + 7, d=n + 17, e=CX + 6, f=n + 14),
                   color=col, sw=2)
    elif style == "snub":
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}Q{g} {h} {i} {j}".format(
            a=CX + 1, b=n + 4, c=CX + 1, d=n + 13, e=CX - 5, f=n + 17, g=CX - 6, h=n + 21, i=CX + 1, j=n + 20),
            color=col, sw=2.4)
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + 4, b=n + 19, c=CX + 8, d=n + 18, e=CX + 7, f=n + 14),
                   color=col, sw=2)
    elif style in ("straight", "broad", "bump"):
        wide = 2.5 if style == "broad" else 0
        # The near side of the bridge in shadow, then the tip and the wing.
        svg.path("M{a} {b}L{c} {d}Q{e} {f} {g} {h}L{i} {j}Q{k} {l} {a} {b}Z".format(
            a=CX + 2, b=n - 2, c=CX + 6 + wide, d=n + 14, e=CX + 9 + wide, f=n + 19, g=CX + 4 + wide, h=n + 21,
            i=CX + 1, j=n + 15, k=CX - 1, l=n + 6), fill=shadow, stroke=None)
        bridge = ("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + 1, b=n + 2, c=CX + 5, d=n + 6, e=CX + 2, f=n + 10)
                  if style == "bump" else "M{a} {b}L{e} {f}".format(a=CX + 1, b=n + 3, e=CX + 1, f=n + 10))
        svg.stroke(bridge + "Q{c} {d} {e} {f}Q{g} {h} {i} {j}".format(
            c=CX - 1, d=n + 14, e=CX - 6 - wide, f=n + 18, g=CX - 7 - wide, h=n + 22, i=CX - 1, j=n + 21.5),
            color=col, sw=2.4)
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + 3, b=n + 21, c=CX + 9 + wide, d=n + 21,
                                                     e=CX + 7 + wide, f=n + 15), color=col, sw=2.2)
    elif style in ("long", "aquiline"):
        hook = 3 if style == "long" else 1.5
        svg.path("M{a} {b}L{c} {d}Q{e} {f} {g} {h}L{i} {j}Z".format(
            a=CX + 2, b=n - 2, c=CX + 7, d=n + 17, e=CX + 10, f=n + 23, g=CX + 4, h=n + 24, i=CX + 1, j=n + 14),
            fill=shadow, stroke=None)
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}Q{g} {h} {i} {j}Q{k} {l} {m} {o}".format(
            a=CX + 1, b=n - 1, c=CX + 1 - hook, d=n + 10, e=CX - 6 - hook, f=n + 20, g=CX - 8 - hook, h=n + 25,
            i=CX - 3, j=n + 24, k=CX, l=n + 23.5, m=CX + 2, o=n + 24), color=col, sw=2.4)
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + 3, b=n + 24, c=CX + 10, d=n + 24, e=CX + 8, f=n + 17),
                   color=col, sw=2.2)


def mouth(svg, c, blink=False):
    style = c.get("mouth", "smile")
    my = CY + 36 + c.get("mouth_dy", 0)
    dark = "#6e2a3a"
    if style == "smile":
        svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - 10, c=CX + 10, cx=CX, y=my, b=my + 8), sw=2.8)
    elif style == "wide":
        svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - 13, c=CX + 13, cx=CX, y=my - 1, b=my + 9), sw=2.8)
    elif style == "small":
        svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - 6, c=CX + 6, cx=CX, y=my + 1, b=my + 4), sw=2.6)
    elif style == "grave":
        # The corners turn down a little: news he would rather not bring.
        svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - 9, c=CX + 9, cx=CX, y=my + 3, b=my - 2), sw=2.8)
    elif style == "flat":
        svg.stroke("M{a} {y}Q{cx} {b} {c} {d}".format(a=CX - 8, c=CX + 8, cx=CX, y=my + 2, b=my + 4, d=my + 1), sw=2.6)
    elif style == "smirk":
        # Lopsided: the right corner lifts.
        svg.stroke("M{a} {y}Q{cx} {b} {c} {d}".format(a=CX - 10, c=CX + 11, cx=CX + 2, y=my, b=my + 8, d=my - 3),
                   sw=2.8)
        svg.stroke("M{a} {b}L{c} {d}".format(a=CX + 9, b=my - 5, c=CX + 13, d=my - 1), sw=2.2)
    elif style in ("grin", "laugh"):
        w = 13 if style == "grin" else 14
        h = 14 if style == "grin" else 18
        d = "M{a} {y}Q{cx} {t} {c} {y}Q{e} {f} {cx} {g}Q{h} {f} {a} {y}Z".format(
            a=CX - w, c=CX + w, cx=CX, y=my - 2, t=my + 1, e=CX + w - 2, h=CX - w + 2, f=my + h - 2, g=my + h)
        svg.path(d, fill=dark, stroke=LINE, sw=2.6)
        svg.path("M{a} {y}Q{cx} {t} {c} {y}L{c2} {y2}Q{cx} {t2} {a2} {y2}Z".format(
            a=CX - w + 2, c=CX + w - 2, cx=CX, y=my - 0.8, t=my + 2, c2=CX + w - 3.5, a2=CX - w + 3.5,
            y2=my + 2.4, t2=my + 5), fill="#f6efe0", stroke=None)
        svg.ellipse(CX, my + h - 4.5, w * 0.45, 3.2, fill="#d9828f", stroke=None)
    elif style == "lips":
        col = c.get("lip_colour", "#c2566e")
        d = ("M{a} {y0}Q{b} {t} {cx} {t2}Q{c} {t} {e} {y0}Q{cx} {bot} {a} {y0}Z").format(
            a=CX - 12, e=CX + 12, b=CX - 6, c=CX + 6, cx=CX, y0=my - 1, t=my - 3, t2=my - 1, bot=my + 10)
        svg.path(d, fill=col, stroke=LINE, sw=2.2)
        svg.stroke("M{a} {y}Q{cx} {b} {e} {y}".format(a=CX - 11, e=CX + 11, cx=CX, y=my - 0.5, b=my + 5), sw=2)
        svg.ellipse(CX + 3, my + 6, 3, 1.3, fill="#f2b9c0", stroke=None, opacity=0.8)
    if c.get("lines_mouth"):
        sd = c["skin"][1]
        for side in (-1, 1):
            svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + side * 17, b=my - 12, c=CX + side * 21, d=my - 3,
                                                           e=CX + side * 17, f=my + 4), color=sd, sw=2.2)


def freckles(svg, c):
    col = c.get("freckles")
    if not col:
        return
    for side in (-1, 1):
        for dx, dy in ((20, 17), (27, 14), (25, 21), (33, 18)):
            svg.circle(CX + side * dx, CY + dy, 1.4, fill=col, stroke=None)
        svg.circle(CX + side * 6, CY + 15, 1.2, fill=col, stroke=None)


def smudge(svg, c):
    if c.get("smudge"):
        col = c["smudge"]
        svg.path("M{a} {b}Q{c} {d} {e} {f}Q{g} {h} {a} {b}Z".format(
            a=CX + 22, b=CY + 30, c=CX + 30, d=CY + 24, e=CX + 37, f=CY + 28, g=CX + 30, h=CY + 35),
            fill=col, stroke=None, opacity=0.9)


def glasses(svg, c):
    g = c.get("glasses")
    if not g:
        return
    kind, col = g
    ey = CY + c.get("eye_dy", 6)
    edx = c.get("eye_dx", 18)
    lens = "#dbe6f0"
    for side in (-1, 1):
        ex = CX + side * edx
        if kind == "round":
            svg.ellipse(ex, ey, 12, 11, fill=lens, stroke=None, opacity=0.22)
            svg.ellipse(ex, ey, 12, 11, fill=None, stroke=col, sw=2.6)
        elif kind == "half":
            # Reading glasses low on the nose, under the eyes.
            svg.path("M{a} {y}Q{ex} {b} {c} {y}".format(a=ex - 11, c=ex + 11, ex=ex, y=ey + 7, b=ey + 21),
                     fill=lens, stroke=None, opacity=0.22)
            svg.stroke("M{a} {y}Q{ex} {b} {c} {y}L{a} {y}".format(a=ex - 11, c=ex + 11, ex=ex, y=ey + 7, b=ey + 21),
                       color=col, sw=2.6)
        elif kind == "rect":
            d = "M{a} {t}L{c} {t}Q{c2} {t} {c2} {t2}L{c2} {b2}Q{c2} {b} {c} {b}L{a} {b}Q{a2} {b} {a2} {b2}L{a2} {t2}Q{a2} {t} {a} {t}Z".format(
                a=ex - 9, c=ex + 9, a2=ex - 12, c2=ex + 12, t=ey - 9, t2=ey - 5, b=ey + 9, b2=ey + 5)
            svg.path(d, fill=lens, stroke=None, opacity=0.22)
            svg.path(d, fill=None, stroke=col, sw=2.6)
        svg.stroke("M{a} {y}L{b} {z}".format(a=ex + side * (12 if kind != "half" else 11),
                                              b=CX + side * (c.get("face_rx", 46) - 1),
                                              y=ey - 2 if kind != "half" else ey + 7, z=ey - 5), color=col, sw=2.4)
    top = ey - 1 if kind != "half" else ey + 8
    svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - edx + 12, c=CX + edx - 12, cx=CX, y=top, b=top - 4),
               color=col, sw=2.4)


def moustache(svg, c):
    m = c.get("moustache")
    if not m:
        return
    col, sh = m
    my = CY + 30
    d = ("M{cx} {a}C{b} {c} {d} {e} {f} {g}C{h} {i} {j} {k} {cx} {l}"
         "C{j2} {k} {h2} {i} {f2} {g}C{d2} {e} {b2} {c} {cx} {a}Z").format(
        cx=CX, a=my, b=CX + 8, c=my - 6, d=CX + 18, e=my - 4, f=CX + 20, g=my + 6, h=CX + 16, i=my + 9,
        j=CX + 8, k=my + 6, l=my + 5, b2=CX - 8, d2=CX - 18, f2=CX - 20, h2=CX - 16, j2=CX - 8)
    svg.shape(d, col, [("M{a} {b}Q{cx} {c} {d} {b}Q{cx} {e} {a} {b}Z".format(
        a=CX - 14, d=CX + 14, cx=CX, b=my + 5, c=my + 9, e=my + 5.5), sh)], sw=2.4)


def beard(svg, c):
    b = c.get("beard")
    if not b:
        return
    col, sh = b
    rx, ry, jaw = c.get("face_rx", 46), c.get("face_ry", 55), c.get("jaw", 0.55)
    # A short full beard: ear to ear along the jaw, open round the mouth.
    d = ("M{l} {y0}C{l2} {y1} {jl} {bot} {cx} {bot}C{jr} {bot} {r2} {y1} {r} {y0}"
         "L{ri} {y0}C{ri2} {y2} {m3} {y3} {m2} {y4}C{m4} {y5} {m5} {y5} {m1} {y4}"
         "C{m6} {y3} {li2} {y2} {li} {y0}Z").format(
        l=CX - rx + 2, r=CX + rx - 2, l2=CX - rx, r2=CX + rx, y0=CY - 2, y1=CY + 0.55 * ry,
        jl=CX - jaw * rx - 4, jr=CX + jaw * rx + 4, bot=CY + ry + 10, cx=CX,
        ri=CX + rx - 9, li=CX - rx + 9, ri2=CX + rx - 8, li2=CX - rx + 8, y2=CY + 18,
        m3=CX + 28, m6=CX - 28, y3=CY + 26, m2=CX + 17, m1=CX - 17, y4=CY + 33,
        m4=CX + 14, m5=CX - 14, y5=CY + 49)
    svg.shape(d, col, [("M{a} {b}C{c} {d} {e} {d} {f} {b}L{g} {h}C{i} {j} {k} {j} {m} {h}Z".format(
        a=CX - 30, f=CX + 30, b=CY + ry - 2, c=CX - 14, e=CX + 14, d=CY + ry + 4,
        g=CX + 22, m=CX - 22, h=CY + ry + 6, i=CX + 10, k=CX - 10, j=CY + ry + 10), sh)], sw=2.6)


def wrinkles(svg, c):
    if not c.get("wrinkles"):
        return
    sd = c["skin"][1]
    svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - 12, c=CX + 12, cx=CX, y=CY - 30, b=CY - 33), color=sd, sw=2)
    svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - 8, c=CX + 8, cx=CX, y=CY - 24, b=CY - 26), color=sd, sw=2)


def ear_pencil(svg, c):
    """Tucked behind the ear; the hair, drawn next, hides its near end."""
    if not c.get("ear_pencil"):
        return
    svg.stroke("M176 102L206 86", sw=9.5)
    svg.stroke("M176 102L206 86", color="#f2b45a", sw=5.5, cap="butt")
    svg.stroke("M200 89.6L206 86", color="#d9828f", sw=5.5, cap="butt")
    svg.stroke("M197 91.5L199.5 90", color="#c9c2b2", sw=5.5, cap="butt")


def draw_figure(svg, c, blink=False):
    """The whole figure, back to front."""
    W = c.get("shoulders", 86)
    svg.mirror = bool(c.get("mirror"))
    svg.lighting(head=(CX - 96, CX + 96), body=(CX - W - 8, CX + W + 8))
    svg.mirror = False
    svg.torso = None
    svg.use_head = True
    svg.warp = hair_turn(c)
    hair.back(svg, c)
    svg.warp = None
    svg.use_head = False
    outfits.behind_neck(svg, c)
    neck(svg, c)
    outfits.draw(svg, c)
    svg.use_head = True
    svg.warp = hair_turn(c)
    hair.behind_face(svg, c)
    svg.warp = None
    # The face turns (toward the player's side for the cast, toward the cast
    # for the player); the hair keeps its own shape.
    svg.mirror = bool(c.get("mirror"))
    ears(svg, c)
    face(svg, c)
    svg.warp = TURN
    wrinkles(svg, c)
    blush(svg, c)
    freckles(svg, c)
    smudge(svg, c)
    age(svg, c)
    eyes(svg, c, blink)
    nose(svg, c)
    beard(svg, c)
    mouth(svg, c, blink)
    moustache(svg, c)
    svg.warp = None
    svg.mirror = False
    ear_pencil(svg, c)
    svg.warp = hair_turn(c)
    hair.front(svg, c)
    svg.warp = None
    svg.mirror = bool(c.get("mirror"))
    svg.warp = TURN
    brows(svg, c)  # over the fringe, so the expression always reads
    glasses(svg, c)
    svg.warp = None
    svg.mirror = False
    svg.warp = hair_turn(c)
    hair.on_top(svg, c)
    svg.warp = None
    svg.use_head = False
    outfits.in_front(svg, c)
    arms.draw(svg, c)
    if svg.torso:
        svg.fade(svg.torso)
