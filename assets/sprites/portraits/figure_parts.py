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


def face_path(rx=46, ry=55, jaw=0.55, cy=CY):
    cx = CX
    return ("M{cx} {t}C{a} {t} {r} {u} {r} {m}C{r} {l} {j} {b} {cx} {b}"
            "C{k} {b} {q} {l} {q} {m}C{q} {u} {c} {t} {cx} {t}Z").format(
        cx=cx, t=cy - ry, a=cx + 0.58 * rx, c=cx - 0.58 * rx, r=cx + rx, q=cx - rx,
        u=cy - 0.6 * ry, m=cy - 0.05 * ry, l=cy + 0.42 * ry, b=cy + ry,
        j=cx + jaw * rx, k=cx - jaw * rx)


def neck(svg, c):
    sk, sd = c["skin"]
    w = c.get("neck_w", 17)
    top = c.get("body_top", 204)
    d = ("M{l} 150L{l} {a}C{l} {b} {ll} {c} {lll} 236L{rrr} 236C{rr} {c} {r} {b} {r} {a}L{r} 150Z").format(
        l=CX - w, r=CX + w, ll=CX - w - 12, rr=CX + w + 12, lll=CX - w - 18, rrr=CX + w + 18,
        a=top - 8, b=top + 4, c=top + 10)
    under = "M{l} 150L{l} 168Q{cx} {y} {r} 168L{r} 150Z".format(l=CX - w, r=CX + w, cx=CX, y=192)
    svg.shape(d, sk, [(under, sd)])


def ears(svg, c):
    sk, sd = c["skin"]
    rx = c.get("face_rx", 46)
    for side in (-1, 1):
        ex = CX + side * (rx - 1)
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
            elif kind == "stud" and side == 1:
                svg.circle(ex + side * 1.5, CY + 16, 2.6, fill=col, sw=1.4)


def face(svg, c):
    sk, sd = c["skin"]
    rx, ry, jaw = c.get("face_rx", 46), c.get("face_ry", 55), c.get("jaw", 0.55)
    d = face_path(rx, ry, jaw)
    shades = []
    if c.get("stubble"):
        # Stubble: one shadow tone over the jaw, under the mouth line.
        jaw_d = ("M{a} {y}C{a} {y2} {b} {bot} {cx} {bot}C{c} {bot} {e} {y2} {e} {y}"
                 "C{f} {y3} {cx} {y4} {g} {y3}Z").format(
        a=CX - rx + 3, e=CX + rx - 3, y=CY + 14, y2=CY + 0.5 * ry, bot=CY + ry,
        b=CX - jaw * rx, c=CX + jaw * rx, f=CX + 24, g=CX - 24, y3=CY + 24, y4=CY + 30, cx=CX)
        shades.append((jaw_d, mix(sk, c["stubble"], 0.35)))
    svg.shape(d, sk, shades)


def blush(svg, c):
    op = c.get("blush", 0.32)
    if op <= 0:
        return
    dx = c.get("blush_dx", 28)
    for side in (-1, 1):
        svg.ellipse(CX + side * dx, CY + 24, 9.5, 5.5, fill=ROSE, stroke=None, opacity=op)


def _eye_x(side, c):
    return CX + side * c.get("eye_dx", 18) + c.get("look", 0)


def eyes(svg, c, blink=False):
    style = c.get("eyes", "round")
    ey = CY + c.get("eye_dy", 6)
    col = c.get("eye_colour", LINE)
    sk, sd = c["skin"]
    for side in (-1, 1):
        ex = _eye_x(side, c)
        out = side  # the outer corner points away from the nose
        if blink or style == "happy":
            if blink:
                svg.stroke("M{a} {y}Q{ex} {b} {c} {y}".format(a=ex - 7, c=ex + 7, ex=ex, y=ey + 1, b=ey + 6), sw=3)
            else:
                svg.stroke("M{a} {y}Q{ex} {b} {c} {y}".format(a=ex - 7, c=ex + 7, ex=ex, y=ey + 2, b=ey - 7), sw=3.2)
            if c.get("lashes") and blink:
                svg.stroke("M{a} {b}L{c} {d}".format(a=ex + out * 6.5, b=ey + 2, c=ex + out * 10, d=ey), sw=2.2)
            continue
        if style == "sleepy":
            svg.path("M{a} {y}L{c} {y}C{c} {b} {a} {b} {a} {y}Z".format(a=ex - 6.5, c=ex + 6.5, y=ey - 1, b=ey + 9.5),
                     fill=col, stroke=None)
            svg.circle(ex + 2, ey + 2, 1.8, fill=HILITE, stroke=None)
            svg.stroke("M{a} {y}Q{ex} {b} {c} {y}".format(a=ex - 8, c=ex + 8, ex=ex, y=ey - 0.5, b=ey - 3), sw=2.8)
            continue
        rxe, rye = c.get("eye_size", (6.3, 8.4))
        svg.ellipse(ex, ey, rxe, rye, fill=col, stroke=None)
        svg.circle(ex + 2.2, ey - 3, max(1.6, rxe * 0.36), fill=HILITE, stroke=None)
        if c.get("lashes"):
            svg.stroke("M{a} {b}Q{ex} {c} {d} {e}".format(a=ex - out * 6, b=ey - 5, ex=ex + out * 1, c=ey - 11,
                                                             d=ex + out * 8, e=ey - 6), sw=2.6)
            svg.stroke("M{a} {b}L{c} {d}".format(a=ex + out * 7.5, b=ey - 6.5, c=ex + out * 11, d=ey - 9.5), sw=2.2)
    if c.get("eye_bags"):
        for side in (-1, 1):
            ex = _eye_x(side, c)
            svg.stroke("M{a} {y}Q{ex} {b} {c} {y}".format(a=ex - 7, c=ex + 6, ex=ex, y=ey + 11, b=ey + 14),
                       color=mix(sd, c["eye_bags"], 0.5), sw=2.4)
    if c.get("crows"):
        for side in (-1, 1):
            ex = CX + side * c.get("eye_dx", 18)
            x0 = ex + side * 10
            svg.stroke("M{a} {b}L{c} {d}M{a} {e}L{c} {f}".format(a=x0, c=x0 + side * 5, b=ey - 1, d=ey - 4,
                                                                  e=ey + 3, f=ey + 5), color=sd, sw=2)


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
    sk, sd = c["skin"]
    col = c.get("nose_colour", mix(sd, LINE, 0.35))
    style = c.get("nose", "hook")
    n = CY + c.get("eye_dy", 6)
    if style == "hook":
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}".format(a=CX + 1, b=n + 10, c=CX + 5, d=n + 18, e=CX - 1, f=n + 20),
                   color=col, sw=2.6)
    elif style == "button":
        svg.stroke("M{a} {b}Q{c} {d} {e} {b}".format(a=CX - 4, b=n + 17, c=CX, d=n + 21, e=CX + 4), color=col, sw=2.6)
    elif style == "long":
        svg.stroke("M{a} {b}Q{c} {d} {e} {f}Q{g} {h} {i} {j}".format(
            a=CX + 2, b=n + 2, c=CX + 4, d=n + 14, e=CX + 6, f=n + 19, g=CX + 2, h=n + 23, i=CX - 4, j=n + 20),
            color=col, sw=2.6)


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
    svg.use_head = True
    hair.back(svg, c)
    svg.use_head = False
    outfits.behind_neck(svg, c)
    neck(svg, c)
    outfits.draw(svg, c)
    svg.use_head = True
    hair.behind_face(svg, c)
    ears(svg, c)
    face(svg, c)
    wrinkles(svg, c)
    blush(svg, c)
    freckles(svg, c)
    smudge(svg, c)
    eyes(svg, c, blink)
    nose(svg, c)
    beard(svg, c)
    mouth(svg, c, blink)
    moustache(svg, c)
    ear_pencil(svg, c)
    hair.front(svg, c)
    brows(svg, c)  # over the fringe, so the expression always reads
    glasses(svg, c)
    hair.on_top(svg, c)
    svg.use_head = False
    outfits.in_front(svg, c)
    arms.draw(svg, c)
