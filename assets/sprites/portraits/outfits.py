"""Clothes. The torso is one shape cut by the bottom edge; its sides are the
upper arms, which hang to the edge or, where the pose bends them (arms.py),
end at the elbow. Each outfit adds its own layers: an inner garment in the
neckline, collars, straps, prints.
"""

import re

import arms
from colours import LINE, HILITE, shade, light

CX = 130
BOTTOM = 484


def _side_down(x, sy, out, elbow, bot):
    """One side of the torso from the shoulder down; out is -1 on the left.
    A bent arm ends the sleeve at the elbow and the side steps in to the waist."""
    o = lambda v: x + out * v  # noqa: E731  (v pixels further out)
    if elbow is None:
        return "C{a} {b} {a} {c} {d} {bot}".format(a=o(5), b=sy + 50, c=sy + 140, d=o(3), bot=bot)
    return ("C{a} {b} {a} {c} {d} {e}C{f} {g} {h} {i} {h} {j}L{k} {bot}").format(
        a=o(5), b=sy + 40, c=elbow - 30, d=o(4), e=elbow, f=o(2), g=elbow + 14, h=o(-22), i=elbow + 18,
        j=elbow + 30, k=o(-23), bot=bot)


def _reverse_side(x, sy, out, elbow, bot):
    """The same side walked upward, from the bottom to the shoulder."""
    o = lambda v: x + out * v  # noqa: E731
    if elbow is None:
        return "L{d} {bot}C{a} {c} {a} {b} {x} {sy}".format(a=o(5), b=sy + 50, c=sy + 140, d=o(3), bot=bot,
                                                           x=x, sy=sy)
    return ("L{k} {bot}L{h} {j}C{h} {i} {f} {g} {d} {e}C{a} {c} {a} {b} {x} {sy}").format(
        a=o(5), b=sy + 40, c=elbow - 30, d=o(4), e=elbow, f=o(2), g=elbow + 14, h=o(-22), i=elbow + 18,
        j=elbow + 30, k=o(-23), bot=bot, x=x, sy=sy)


def torso_path(W=86, top=204, sy=238, neckline="crew", depth=18, nw=20, bent=(None, None)):
    L, R = CX - W, CX + W
    nl, nr = CX - nw, CX + nw
    d = "M{nl} {top}C{a} {t3} {b} {t6} {L} {sy}".format(nl=nl, top=top, a=nl - 18, b=L + 12, t3=top + 3,
                                                           t6=top + 6, L=L, sy=sy)
    d += _side_down(L, sy, -1, bent[0], BOTTOM)
    d += _reverse_side(R, sy, 1, bent[1], BOTTOM)
    d += "C{c} {t6} {e} {t3} {nr} {top}".format(c=R - 12, e=nr + 18, t3=top + 3, t6=top + 6, nr=nr, top=top)
    if neckline == "crew":
        d += "Q{cx} {y} {nl} {top}Z".format(cx=CX, y=top + depth, nl=nl, top=top)
    elif neckline == "v":
        d += "L{cx} {y}L{nl} {top}Z".format(cx=CX, y=top + depth, nl=nl, top=top)
    elif neckline == "scoop":
        d += "C{a} {y} {b} {y} {nl} {top}Z".format(a=nr - 2, b=nl + 2, y=top + depth * 1.3, nl=nl, top=top)
    else:
        d += "Z"
    return d


def arm_shade(W=86, sy=238, elbow=None):
    R = CX + W
    if elbow is not None:
        return ("M{R} {sy}C{R5} {s40} {R5} {e30} {R4} {e}L{x1} {e}C{x3} {e30} {x3} {s50} {x4} {s2}Z").format(
            R=R, R5=R + 5, R4=R + 4, sy=sy, s40=sy + 40, e30=elbow - 30, e=elbow, x1=R - 17, x3=R - 15,
            x4=R - 6, s2=sy + 4, s50=sy + 50)
    return ("M{R} {sy}C{R5} {s50} {R5} {s140} {R3} {bot}L{x1} {bot}C{x2} {s140} {x3} {s50} {x4} {s2}Z").format(
        R=R, R5=R + 5, R3=R + 3, sy=sy, s50=sy + 50, s140=sy + 140, bot=BOTTOM,
        x1=R - 17, x2=R - 19, x3=R - 15, x4=R - 6, s2=sy + 4)


def bent(c):
    """Elbow heights of the (left, right) arms, None where the arm hangs."""
    sides = arms.bent_sides(c)
    return tuple(arms.ELBOW if s in sides else None for s in (-1, 1))


def on_body(c, x, y, margin=3):
    """Whether (x, y) lies on the torso, whose sides step in below a bent elbow."""
    W = c.get("shoulders", 86)
    for side, e in zip((-1, 1), bent(c)):
        if e is not None and y > e + 10 and side * (x - CX) > W - 23 - margin:
            return False
    return True


def body_bottom(c, x):
    """How far down a line at x may run before it leaves the torso."""
    W = c.get("shoulders", 86)
    for side, e in zip((-1, 1), bent(c)):
        if e is not None and side * (x - CX) > W - 26:
            return e + 6
    return BOTTOM


def seams(svg, W=86, sy=238, col=LINE, sw=2.6, bent=(None, None)):
    L, R = CX - W, CX + W
    for side, x, e in ((1, L, bent[0]), (-1, R, bent[1])):
        if e is None:
            svg.stroke("M{a} {b}C{c} {d} {e} {f} {g} {h}".format(
                a=x + side * 24, b=sy + 34, c=x + side * 20, d=sy + 110, e=x + side * 22, f=sy + 180,
                g=x + side * 26, h=BOTTOM), color=col, sw=sw)
        else:
            # The inside of the upper arm, to the elbow.
            svg.stroke("M{a} {b}C{c} {d} {g} {h} {g} {i}".format(
                a=x + side * 24, b=sy + 34, c=x + side * 21, d=sy + 80, g=x + side * 22, h=e - 30, i=e - 12),
                color=col, sw=sw)


def body(svg, c, col, neckline="crew", depth=18, extra_shades=()):
    W = c.get("shoulders", 86)
    top = c.get("body_top", 204)
    sy = c.get("shoulder_y", 238)
    b = bent(c)
    d = torso_path(W, top, sy, neckline, depth, bent=b)
    svg.torso = d
    svg.shape(d, col, [(arm_shade(W, sy, b[1]), shade(col))] + list(extra_shades))
    seams(svg, W, sy, bent=b)
    return W, top


def mirror(d):
    """The same path reflected about the figure's centre line."""
    toks = re.findall(r"[MLCQZ]|-?\d*\.?\d+", d)
    out = []
    expect_x = True
    for t in toks:
        if t in "MLCQZ":
            out.append(t)
            expect_x = True
            continue
        if expect_x:
            out.append("%g" % (2 * CX - float(t)))
        else:
            out.append(t)
        expect_x = not expect_x
    s = ""
    for t in out:
        s += t if t in "MLCQZ" else (" " + t if s and s[-1] not in "MLCQZ" else t)
    return s


def shirt_collar(svg, col, top=204, spread=1.0, open_v=True):
    left = "M{a} {t}L{b} {t2}L{c} {t3}Q{d} {t4} {a} {t}Z".format(
        a=CX - 20, b=CX - 4, c=CX - 30 * spread, d=CX - 30, t=top - 4, t2=top + 22, t3=top + 14, t4=top + 2)
    for d in (left, mirror(left)):
        svg.shape(d, col, [], sw=2.6)


def buttons(svg, ys, col, x=CX, r=3.4):
    for y in ys:
        svg.circle(x, y, r, fill=col, sw=2)


# -- the outfits -------------------------------------------------------------

def _sweater(svg, c, o):
    W, top = body(svg, c, o["main"], "crew", 16)
    # A knitted band across the chest, one light tone.
    lt = light(o["main"], 0.45)
    y = 300
    svg.path("M{a} {y}L{b} {y}L{b} {y2}L{a} {y2}Z".format(a=CX - W + 28, b=CX + W - 28, y=y, y2=y + 22),
             fill=shade(o["main"], 0.15), stroke=None)
    for x in range(CX - W + 36, CX + W - 28, 16):
        svg.path("M{x} {a}L{b} {m}L{x} {e}L{c} {m}Z".format(x=x, a=y + 4, e=y + 18, m=y + 11, b=x + 6, c=x - 6),
                 fill=lt, stroke=None)
    svg.stroke("M{a} {y}L{b} {y}M{a} {y2}L{b} {y2}".format(a=CX - W + 28, b=CX + W - 28, y=y, y2=y + 22),
               color=shade(o["main"], 0.45), sw=2)
    # Rounded collar over the neckline.
    col = o["collar"]
    left = "M{cx} {a}C{b} {c} {d} {e} {f} {g}C{h} {i} {j} {k} {l} {m}Q{n} {o} {cx} {a}Z".format(
        cx=CX, a=top + 15, b=CX - 8, c=top + 34, d=CX - 30, e=top + 34, f=CX - 34, g=top + 14,
        h=CX - 34, i=top + 6, j=CX - 28, k=top + 2, l=CX - 20, m=top - 1, n=CX - 10, o=top + 12)
    for d in (left, mirror(left)):
        svg.shape(d, col, [], sw=2.6)


def _bomber(svg, c, o):
    W, top = body(svg, c, o["main"], "v", 60)
    inner = "M{a} {t}Q{cx} {d} {b} {t}L{e} {y}L{f} {bot}L{g} {bot}L{h} {y}Z".format(
        a=CX - 19, b=CX + 19, cx=CX, t=top + 2, d=top + 18, e=CX + 21, f=CX + 24, g=CX - 24, h=CX - 21,
        y=top + 60, bot=BOTTOM)
    svg.shape(inner, o["inner"], [("M{a} {t}Q{cx} {d} {b} {t}L{b} {t2}Q{cx} {d2} {a} {t2}Z".format(
        a=CX - 18, b=CX + 18, cx=CX, t=top + 2, d=top + 18, t2=top + 8, d2=top + 26), shade(o["inner"], 0.2))])
    rib = shade(o["main"], 0.35)
    # Ribbed collar and the open zip edges.
    for sd in (1, -1):
        svg.stroke("M{a} {b}C{c} {d} {e} {f} {g} {h}L{i} {bot}".format(
            a=CX + sd * 22, b=top - 2, c=CX + sd * 36, d=top + 2, e=CX + sd * 30, f=top + 40, g=CX + sd * 25,
            h=top + 60, i=CX + sd * 28, bot=BOTTOM), color=LINE, sw=10)
        svg.stroke("M{a} {b}C{c} {d} {e} {f} {g} {h}L{i} {bot}".format(
            a=CX + sd * 22, b=top - 2, c=CX + sd * 36, d=top + 2, e=CX + sd * 30, f=top + 40, g=CX + sd * 25,
            h=top + 60, i=CX + sd * 28, bot=BOTTOM), color=rib, sw=5)
    # A sleeve pocket with its zip: the bomber's mark.
    svg.shape("M{a} 286L{b} 286L{b2} 318L{a2} 318Z".format(a=CX - W + 4, b=CX - W + 22, a2=CX - W + 3,
                                                             b2=CX - W + 22), shade(o["main"], 0.2), sw=2.4)
    svg.stroke("M{a} 294L{b} 294".format(a=CX - W + 8, b=CX - W + 18), color=HILITE, sw=2)
    svg.shape("M{a} 340L{b} 336L{b} 348L{a} 352Z".format(a=CX + 40, b=CX + 64), shade(o["main"], 0.2), sw=2.4)


def _apron(svg, c, o):
    W, top = body(svg, c, o["shirt"], "v", 26)
    for x in range(CX - W + 8, CX + W, 14):
        if abs(x - CX) < 24:
            continue
        b = body_bottom(c, x)
        svg.stroke("M{x} {a}L{x2} {b}".format(x=x, x2=x + (x - CX) * 0.04 * (b - 240) / (BOTTOM - 240),
                                               a=top + 12 if abs(x - CX) < 60 else 240, b=b),
                   color=o["stripe"], sw=3, cap="butt")
    seams(svg, W, c.get("shoulder_y", 238), bent=bent(c))
    shirt_collar(svg, o["shirt"], top)
    main = o["main"]
    bib = "M{a} 268Q{cx} 262 {b} 268L{c} {bot}L{d} {bot}Z".format(a=CX - 46, b=CX + 46, c=CX + 58, d=CX - 58,
                                                                   cx=CX, bot=BOTTOM)
    svg.shape(bib, main, [("M{a} {bot}L{b} 268L{c} 268L{d} {bot}Z".format(a=CX + 40, b=CX + 34, c=CX + 46,
                                                                        d=CX + 58, bot=BOTTOM), shade(main))])
    for sd in (-1, 1):
        svg.stroke("M{a} 270L{b} {t}".format(a=CX + sd * 40, b=CX + sd * 20, t=top + 2), color=LINE, sw=9)
        svg.stroke("M{a} 270L{b} {t}".format(a=CX + sd * 40, b=CX + sd * 20, t=top + 2), color=main, sw=4.5)
    svg.shape("M{a} 360L{b} 360L{b} 400Q{cx} 406 {a} 400Z".format(a=CX - 34, b=CX + 34, cx=CX),
              shade(main, 0.15), sw=2.4)
    svg.stroke("M{cx} 360L{cx} 403".format(cx=CX), color=shade(main, 0.45), sw=2)
    # The Lantern Cafe's lantern on the bib (she holds the cup, so the print is not one).
    svg.stroke("M125 290Q125 281 130 281Q135 281 135 290", color=LINE, sw=5)
    svg.stroke("M125 290Q125 281 130 281Q135 281 135 290", color=HILITE, sw=2.2)
    svg.shape("M122 298L138 298L138 320L122 320Z", "#ffd89a", [("M131 298L138 298L138 320L131 320Z", "#f2b45a")],
              sw=2.4)
    svg.shape("M130 303Q134 309 133 313Q132 317 130 317Q128 317 127 313Q126 309 130 303Z", "#f2b45a", [], sw=1.8)
    svg.shape("M119 298L141 298L136 289L124 289Z", HILITE, [], sw=2.4)
    svg.shape("M120 320L140 320L138 326L122 326Z", HILITE, [], sw=2.4)
    svg.shape("M138 378L144 346L150 346L146 380Z", "#f2b45a", [], sw=2)


def _hoodie(svg, c, o):
    W, top = body(svg, c, o["main"], "crew", 18)
    main = o["main"]
    strings = o["strings"]
    for sd in (-1, 1):
        x = CX + sd * 12
        svg.stroke("M{x} {a}C{b} {c} {d} {e} {f} {g}".format(x=x, a=top + 14, b=x + sd * 2, c=top + 40,
                                                              d=x - sd * 2, e=top + 60, f=x + sd * 2, g=top + 78),
                   color=LINE, sw=6)
        svg.stroke("M{x} {a}C{b} {c} {d} {e} {f} {g}".format(x=x, a=top + 14, b=x + sd * 2, c=top + 40,
                                                              d=x - sd * 2, e=top + 60, f=x + sd * 2, g=top + 78),
                   color=strings, sw=2.6)
        svg.path("M{a} {b}L{c} {b}L{c} {e}L{a} {e}Z".format(a=x + sd * 2 - 3, c=x + sd * 2 + 3, b=top + 76,
                                                             e=top + 86), fill=shade(strings, 0.3), sw=2)
    # The pocket, cut by the bottom edge.
    svg.stroke("M{a} {bot}L{b} 420Q{cx} 412 {c} 420L{d} {bot}".format(a=CX - 64, b=CX - 50, c=CX + 50, d=CX + 64,
                                                                     cx=CX, bot=BOTTOM), sw=2.8)
    print_ = o.get("print")
    if print_ == "pad":
        col = o["print_col"]
        svg.shape("M106 302Q106 290 118 290L142 290Q154 290 154 302L154 318Q154 330 142 330Q134 330 130 322"
                  "Q126 330 118 330Q106 330 106 318Z", col, [], sw=2.6)
        svg.stroke("M116 304L116 314M111 309L121 309", color=main, sw=3)
        svg.circle(141, 305, 2.6, fill=main, stroke=None)
        svg.circle(146, 311, 2.6, fill=main, stroke=None)
    elif print_ == "moon":
        col = o["print_col"]
        svg.shape("M138 292C124 294 116 306 118 318C120 330 132 338 146 334C136 330 130 322 130 312"
                  "C130 302 134 296 138 292Z", col, [], sw=2.4)
        svg.path("M150 300L152 305L157 306L152 307L150 312L148 307L143 306L148 305Z", fill=col, stroke=None)
    elif print_ == "stripe":
        col = o["print_col"]
        for sd, e in zip((-1, 1), bent(c)):
            if e is not None:
                # Down the upper arm to the elbow only.
                svg.path("M{a} 260L{b} 260L{c} {bot}L{d} {bot}Z".format(
                    a=CX + sd * (W - 7), b=CX + sd * (W - 1), c=CX + sd * (W + 1), d=CX + sd * (W - 5), bot=e - 8),
                    fill=col, stroke=None)
                continue
            svg.path("M{a} 260L{b} 260L{c} {bot}L{d} {bot}Z".format(a=CX + sd * (W - 7), b=CX + sd * (W - 1),
                                                                    c=CX + sd * (W + 2), d=CX + sd * (W - 4),
                                                                    bot=BOTTOM), fill=col, stroke=None)


def _hood_behind(svg, c, o):
    col = shade(o["main"], 0.2)
    svg.shape("M92 222C84 200 100 178 130 178C160 178 176 200 168 222Z", col, [], sw=3)


def _coat(svg, c, o):
    W, top = body(svg, c, o["main"], "v", 74)
    inner = o["inner"]
    svg.shape("M{a} {t}L{cx} {v}L{b} {t}Q{cx} {d} {a} {t}Z".format(a=CX - 20, b=CX + 20, cx=CX, t=top,
                                                                    v=top + 74, d=top + 14), inner, [], sw=2.6)
    # Lapels folded back from the opening.
    lap = "M{a} {t}L{b} {y1}L{c} {y2}L{cx} {v}L{d} {t2}Z".format(
        a=CX - 22, b=CX - 50, c=CX - 36, cx=CX - 2, d=CX - 26, t=top - 2, t2=top + 20, y1=top + 26, y2=top + 36,
        v=top + 76)
    for d in (lap, mirror(lap)):
        svg.shape(d, o["main"], [], sw=2.6)
    svg.stroke("M{cx} {v}L{cx} {bot}".format(cx=CX, v=top + 76, bot=BOTTOM), sw=2.6)
    buttons(svg, [330, 392, 454], shade(o["main"], 0.45), x=CX - 12, r=4.2)
    buttons(svg, [330, 392, 454], shade(o["main"], 0.45), x=CX + 24, r=4.2)
    sc = o.get("scarf")
    if sc:
        svg.shape("M96 200C104 222 156 222 164 200C168 210 166 222 158 230C142 240 118 240 102 230"
                  "C94 222 92 210 96 200Z", sc, [("M104 226C120 236 140 236 156 226L158 230C142 240 118 240 102 230Z",
                                                 shade(sc))])
        svg.shape("M140 226L158 226L164 320L146 324Z", sc, [("M156 226L158 226L164 320L158 321Z", shade(sc))])
        svg.stroke("M146 324L146 334M152 323L153 333M158 322L160 332M164 320L166 330", color=sc, sw=3)
        svg.stroke("M144 300L162 298", color=shade(sc, 0.4), sw=2.2)


def _dungarees(svg, c, o):
    W, top = body(svg, c, o["shirt"], "v", 22)
    shirt_collar(svg, o["shirt"], top, 1.1)
    main = o["main"]
    bib = "M{a} 284L{b} 284L{c} {bot}L{d} {bot}Z".format(a=CX - 44, b=CX + 44, c=CX + 56, d=CX - 56, bot=BOTTOM)
    svg.shape(bib, main, [("M{a} {bot}L{b} 284L{c} 284L{d} {bot}Z".format(a=CX + 42, b=CX + 32, c=CX + 44,
                                                                        d=CX + 56, bot=BOTTOM), shade(main))])
    for sd in (-1, 1):
        strap = "M{a} 288L{b} 288L{c} {t}L{d} {t2}Z".format(a=CX + sd * 28, b=CX + sd * 44, c=CX + sd * 58,
                                                            d=CX + sd * 38, t=top + 4, t2=top + 1)
        svg.shape(strap, main, [], sw=2.6)
        svg.circle(CX + sd * 36, 292, 5, fill="#f2b45a", sw=2.2)
    svg.shape("M{a} 320L{b} 320L{b} 352Q{cx} 358 {a} 352Z".format(a=CX - 24, b=CX + 24, cx=CX),
              shade(main, 0.15), sw=2.4)
    svg.stroke("M{a} 288L{b} 288".format(a=CX - 40, b=CX + 40), color=light(main, 0.35), sw=1.8)
    # Paint: the painter's own colours.
    for x, y, r, col in ((104, 380, 7, "#4fa3a5"), (116, 392, 4, "#4fa3a5"), (158, 420, 8, "#f2b45a"),
                         (146, 332, 4, "#d9828f"), (92, 446, 5, "#ffd89a"), (168, 456, 4, "#7a9a5a")):
        svg.path("M{a} {y}Q{x} {b} {c} {y}Q{d} {e} {x} {f}Q{g} {e} {a} {y}Z".format(
            a=x - r, c=x + r, x=x, y=y, b=y - r * 1.3, d=x + r * 1.2, e=y + r * 0.9, f=y + r * 1.1, g=x - r * 1.1),
            fill=col, stroke=None)


def _blouse(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "v", 52)
    # The wrap's fold crossing from the shoulder.
    svg.stroke("M{a} {b}C{c} {d} {e} {f} {g} {h}".format(a=CX + 24, b=top + 2, c=CX + 14, d=top + 40,
                                                          e=CX - 16, f=top + 120, g=CX - 50, h=BOTTOM),
               color=shade(main, 0.4), sw=2.4)
    svg.stroke("M{a} {b}C{c} {d} {e} {f} {g} {h}".format(a=CX + 30, b=top + 100, c=CX + 20, d=top + 150,
                                                          e=CX + 30, f=top + 200, g=CX + 26, h=BOTTOM),
               color=shade(main, 0.4), sw=2)
    gold = o["gold"]
    svg.stroke("M{a} {t}Q{cx} {b} {c} {t}".format(a=CX - 18, c=CX + 18, cx=CX, t=top - 4, b=top + 26),
               color=LINE, sw=4.6)
    svg.stroke("M{a} {t}Q{cx} {b} {c} {t}".format(a=CX - 18, c=CX + 18, cx=CX, t=top - 4, b=top + 26),
               color=gold, sw=2.2)
    svg.path("M{cx} {a}L{b} {m}L{cx} {e}L{c} {m}Z".format(cx=CX, a=top + 10, m=top + 18, e=top + 28,
                                                          b=CX + 6, c=CX - 6), fill=gold, sw=2.2)


def _denim(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "v", 70)
    tee = o["inner"]
    svg.shape("M{a} {t}Q{cx} {d} {b} {t}L{e} {y}L{f} {bot}L{g} {bot}L{h} {y}Z".format(
        a=CX - 19, b=CX + 19, cx=CX, t=top + 2, d=top + 16, e=CX + 22, f=CX + 26, g=CX - 26, h=CX - 22,
        y=top + 70, bot=BOTTOM), tee, [])
    stitch = light(main, 0.5)
    # Collar flaps and the front edges.
    for sd in (-1, 1):
        flap = "M{a} {b}L{c} {d}L{e} {f}L{g} {h}Z".format(a=CX + sd * 20, b=top - 4, c=CX + sd * 48, d=top + 4,
                                                          e=CX + sd * 42, f=top + 38, g=CX + sd * 24, h=top + 30)
        svg.shape(flap, main, [], sw=2.6)
        svg.stroke("M{a} {b}L{a2} {bot}".format(a=CX + sd * 24, b=top + 30, a2=CX + sd * 28, bot=BOTTOM), sw=2.6)
        px = CX + sd * 52
        pocket = "M{a} 278L{b} 278L{b} 318L{m} 324L{a} 318Z".format(a=px - 18, b=px + 18, m=px)
        svg.shape(pocket, main, [], sw=2.4)
        svg.shape("M{a} 276L{b} 276L{b} 290L{m} 296L{a} 290Z".format(a=px - 19, b=px + 19, m=px), shade(main, 0.2),
                  [], sw=2.4)
        svg.circle(px, 290, 2.8, fill="#f2b45a", sw=1.8)
        svg.stroke("M{a} 304L{b} 304".format(a=px - 14, b=px + 14), color=stitch, sw=1.6)
    lb, rb = bent(c)
    svg.stroke("M{a} 420L{b} 420".format(a=CX - W + (26 if lb else 2), b=CX - 28), color=stitch, sw=1.8)
    svg.stroke("M{a} 420L{b} 420".format(a=CX + 28, b=CX + W - (26 if rb else 2)), color=stitch, sw=1.8)
    strap = o.get("strap")
    if strap:
        d = "M{a} {b}L{c} {d}L{e} {bot}L{f} {bot}Z".format(a=CX - W + 16, b=222, c=CX - W + 40, d=214,
                                                          e=CX + W + 10, f=CX + W - 22, bot=BOTTOM)
        svg.shape(d, strap, [("M{a} {b}L{c} {d}L{e} {bot}L{f} {bot}Z".format(
            a=CX - W + 16, b=222, c=CX - W + 22, d=220, e=CX + W - 12, f=CX + W - 22, bot=BOTTOM), shade(strap))])
        svg.stroke("M{a} {b}L{c} {bot}".format(a=CX - W + 30, b=222, c=CX + W - 4, bot=BOTTOM - 6),
                   color=light(strap, 0.5), sw=1.4)
        svg.shape("M112 300L126 294L130 308L118 314Z", "#f2b45a", [], sw=2.2)


def _dots(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "scoop", 22)
    dot = o["dots"]
    for row, y in enumerate(range(262, BOTTOM, 30)):
        for x in range(CX - W + 10 + (row % 2) * 15, CX + W - 4, 30):
            if y < 250 or not on_body(c, x, y, margin=5):
                continue
            svg.circle(x, y, 4.2, fill=dot, stroke=None)
    seams(svg, W, c.get("shoulder_y", 238), bent=bent(c))
    # A star pin: every design student has one.
    svg.shape("M160 268L164 278L175 278L166 285L170 296L160 289L150 296L154 285L145 278L156 278Z", "#f2b45a",
              [], sw=2.2)


def _hood_up_back(svg, c, o):
    inside = shade(o["main"], 0.45)
    svg.shape("M58 226C46 140 64 30 130 28C196 30 214 140 202 226Z", o["main"], [
        ("M74 210C66 130 84 58 130 56C176 58 194 130 186 210Z", inside)])


def _hood_up_rim(svg, c, o):
    main = o["main"]
    rim = ("M70 214C58 132 76 44 130 42C184 44 202 132 190 214L172 210C180 140 170 68 130 66"
           "C90 68 80 140 88 210Z")
    svg.shape(rim, main, [("M172 210C180 140 170 68 130 66L130 54C176 58 196 130 190 214Z", shade(main))])


def _workjacket(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "high")
    # Stand-up collar, zipped.
    collar = ("M{a} {t}C{a} {b} {c} {d} {cx} {d}C{e} {d} {f} {b} {f} {t}L{g} {t2}C{g} {b2} {e} {d2} {cx} {d2}"
              "C{c} {d2} {h} {b2} {h} {t2}Z").format(a=CX - 22, f=CX + 22, c=CX - 12, e=CX + 12, cx=CX,
                                                      t=top - 10, b=top + 8, d=top + 12, g=CX + 32, h=CX - 32,
                                                      t2=top + 2, b2=top + 20, d2=top + 26)
    svg.shape(collar, main, [], sw=2.8)
    svg.shape("M{a} {t}C{a} {b} {c} {d} {cx} {d}C{e} {d} {f} {b} {f} {t}L{f2} {t3}C{e} {d3} {c} {d3} {a2} {t3}Z".format(
        a=CX - 22, f=CX + 22, a2=CX - 17, f2=CX + 17, c=CX - 12, e=CX + 12, cx=CX, t=top - 10, b=top + 8,
        d=top + 12, t3=top - 11, d3=top + 2), o["inner"], [], sw=2.4)
    svg.stroke("M{cx} {a}L{cx} {bot}".format(cx=CX, a=top + 26, bot=BOTTOM), sw=3)
    svg.stroke("M{cx} {a}L{cx} {bot}".format(cx=CX, a=top + 28, bot=BOTTOM), color=light(main, 0.3), sw=1.2)
    svg.shape("M{a} {y}L{b} {y}L{b} {y2}L{a} {y2}Z".format(a=CX - 3, b=CX + 3, y=top + 26, y2=top + 40), "#c9c2b2",
              [], sw=2)
    for sd in (-1, 1):
        px = CX + sd * 44
        svg.shape("M{a} 260L{b} 260L{b} 290L{a} 290Z".format(a=px - 20, b=px + 20), main, [], sw=2.4)
        svg.shape("M{a} 256L{b} 256L{b} 270L{a} 270Z".format(a=px - 22, b=px + 22), shade(main, 0.2), [], sw=2.4)
    # A reflective band across the chest and round the upper arms, the mark of
    # deck work: above the folded arms, so it shows whole.
    band = o["band"]
    for sd in (-1, 1):
        svg.shape("M{a} 298L{b} 298L{b2} 311L{a} 311Z".format(a=CX + sd * 6, b=CX + sd * (W + 3.5),
                                                             b2=CX + sd * (W + 4.5)), band,
                  [("M{a} 302L{b} 302L{b} 306L{a} 306Z".format(a=CX + sd * 6, b=CX + sd * (W + 4)),
                    light(band, 0.6))], sw=2.4)


def _cardigan_tie(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "v", 100)
    shirt = o["shirt"]
    svg.shape("M{a} {t}L{cx} {v}L{b} {t}Q{cx} {d} {a} {t}Z".format(a=CX - 20, b=CX + 20, cx=CX, t=top, v=top + 100,
                                                                    d=top + 14), shirt, [], sw=2.6)
    tie = o["tie"]
    svg.shape("M{a} {t}L{b} {t}L{c} {t2}L{d} {t2}Z".format(a=CX - 6, b=CX + 6, c=CX + 5, d=CX - 5, t=top + 12,
                                                           t2=top + 22), tie, [], sw=2.2)
    svg.shape("M{a} {t}L{b} {t}L{c} {y}L{cx} {y2}L{d} {y}Z".format(a=CX - 5, b=CX + 5, c=CX + 9, d=CX - 9, cx=CX,
                                                                   t=top + 22, y=top + 84, y2=top + 96), tie,
              [("M{a} {t}L{b} {t}L{c} {y}L{cx} {y2}Z".format(a=CX + 1, b=CX + 5, c=CX + 9, cx=CX, t=top + 22,
                                                             y=top + 84, y2=top + 96), shade(tie))], sw=2.4)
    shirt_collar(svg, shirt, top, 0.9)
    # Ribbed front bands.
    rib = shade(main, 0.3)
    for sd in (-1, 1):
        svg.stroke("M{a} {t}L{b} {v}L{b} {bot}".format(a=CX + sd * 23, b=CX + sd * 4, t=top, v=top + 104,
                                                       bot=BOTTOM), color=rib, sw=7)
    buttons(svg, [top + 124, top + 164, top + 204, top + 244], "#ead8b0", x=CX, r=4)


def _blazer(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "v", 88)
    svg.shape("M{a} {t}L{cx} {v}L{b} {t}Q{cx} {d} {a} {t}Z".format(a=CX - 20, b=CX + 20, cx=CX, t=top, v=top + 88,
                                                                    d=top + 18), o["inner"], [], sw=2.6)
    lap = "M{a} {t}L{b} {y1}L{c} {y2}L{cx} {v}L{d} {t2}Z".format(
        a=CX - 22, b=CX - 48, c=CX - 38, cx=CX - 2, d=CX - 24, t=top - 2, t2=top + 16, y1=top + 30, y2=top + 40,
        v=top + 90)
    for d in (lap, mirror(lap)):
        svg.shape(d, main, [], sw=2.6)
    svg.stroke("M{cx} {v}L{cx} {bot}".format(cx=CX, v=top + 90, bot=BOTTOM), sw=2.6)
    buttons(svg, [top + 120], shade(main, 0.5), x=CX - 8, r=4.5)
    # The lanyard and the keys: the house manager is never without them.
    ly = o["lanyard"]
    svg.stroke("M{a} {t}C{b} {c} {d} {e} {f} {g}".format(a=CX - 18, t=top - 2, b=CX - 22, c=top + 40, d=CX - 16,
                                                          e=top + 70, f=CX - 12, g=top + 92), color=LINE, sw=5.5)
    svg.stroke("M{a} {t}C{b} {c} {d} {e} {f} {g}".format(a=CX - 18, t=top - 2, b=CX - 22, c=top + 40, d=CX - 16,
                                                          e=top + 70, f=CX - 12, g=top + 92), color=ly, sw=3)
    svg.stroke("M{a} {t}C{b} {c} {d} {e} {f} {g}".format(a=CX + 18, t=top - 2, b=CX + 22, c=top + 40, d=CX + 6,
                                                          e=top + 70, f=CX - 6, g=top + 92), color=LINE, sw=5.5)
    svg.stroke("M{a} {t}C{b} {c} {d} {e} {f} {g}".format(a=CX + 18, t=top - 2, b=CX + 22, c=top + 40, d=CX + 6,
                                                          e=top + 70, f=CX - 6, g=top + 92), color=ly, sw=3)
    svg.circle(CX - 9, top + 98, 6, fill=None, stroke=LINE, sw=4.5)
    svg.circle(CX - 9, top + 98, 6, fill=None, stroke="#c9c2b2", sw=2)
    svg.shape("M{a} {b}L{c} {d}L{e} {f}L{g} {h}L{i} {j}Z".format(a=CX - 12, b=top + 102, c=CX - 6, d=top + 104,
                                                                 e=CX - 6, f=top + 126, g=CX - 9, h=top + 130,
                                                                 i=CX - 12, j=top + 126), "#f2b45a", [], sw=2)
    svg.shape("M{a} {b}L{c} {d}L{e} {f}L{g} {h}Z".format(a=CX - 6, b=top + 102, c=CX, d=top + 104, e=CX + 4,
                                                         f=top + 122, g=CX - 2, h=top + 122), "#c9c2b2", [], sw=2)


def _turtle_tweed(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "v", 110)
    neck_c = o["inner"]
    svg.shape("M{a} {t}L{cx} {v}L{b} {t}Z".format(a=CX - 22, b=CX + 22, cx=CX, t=top - 2, v=top + 110), neck_c, [],
              sw=2.6)
    # The rolled neck of the jumper, up to the jaw.
    svg.shape("M{a} {t}L{a} 170Q{cx} 180 {b} 170L{b} {t}Q{cx} {d} {a} {t}Z".format(
        a=CX - 20, b=CX + 20, cx=CX, t=top + 6, d=top + 16), neck_c,
        [("M{a} 176Q{cx} 184 {b} 176L{b} 172Q{cx} 182 {a} 172Z".format(a=CX - 19, b=CX + 19, cx=CX), shade(neck_c))])
    for y in (184, 194):
        svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - 18, c=CX + 18, cx=CX, y=y, b=y + 6),
                   color=shade(neck_c, 0.45), sw=2)
    lap = "M{a} {t}L{b} {y1}L{c} {y2}L{cx} {v}L{d} {t2}Z".format(
        a=CX - 24, b=CX - 52, c=CX - 42, cx=CX - 4, d=CX - 26, t=top - 2, t2=top + 18, y1=top + 34, y2=top + 46,
        v=top + 112)
    for d in (lap, mirror(lap)):
        svg.shape(d, main, [], sw=2.6)
    fleck = light(main, 0.45)
    for i, (x, y) in enumerate(((60, 300), (80, 340), (70, 400), (96, 440), (180, 300), (196, 352), (170, 410),
                                (200, 444), (88, 270), (166, 266), (52, 452), (186, 470))):
        if not on_body(c, x, y) or not on_body(c, x + 5, y):
            continue
        svg.stroke("M{a} {y}L{b} {y2}".format(a=x, b=x + 5, y=y, y2=y - 2 + (i % 2) * 4), color=fleck, sw=1.8)
    svg.circle(CX - 44, top + 70, 7, fill=o["brooch"], sw=2.4)
    svg.circle(CX - 46, top + 67, 2.4, fill=light(o["brooch"], 0.6), stroke=None)


def _vest(svg, c, o):
    shirt = o["shirt"]
    W, top = body(svg, c, shirt, "v", 30)
    main = o["main"]
    L, R = CX - W, CX + W
    vest = ("M{a} {t}C{b} {t2} {c} {y1} {d} 262C{e} 320 {f} 400 {g} {bot}L{h} {bot}C{i} 400 {j} 320 {k} 262"
            "C{l} {y1} {m} {t2} {n} {t}L{cx} {v}Z").format(
        a=CX - 24, b=CX - 32, c=L + 30, d=L + 26, e=L + 28, f=L + 28, g=L + 30, h=R - 30, i=R - 28, j=R - 28,
        k=R - 26, l=R - 30, m=CX + 32, n=CX + 24, t=top, t2=top + 6, y1=top + 30, cx=CX, v=top + 96, bot=BOTTOM)
    svg.shape(vest, main, [("M{a} 262C{b} 320 {c} 400 {d} {bot}L{e} {bot}C{f} 400 {g} 320 {h} 264Z".format(
        a=R - 26, b=R - 28, c=R - 28, d=R - 30, e=R - 46, f=R - 46, g=R - 44, h=R - 40, bot=BOTTOM), shade(main))])
    knit = shade(main, 0.2)
    for y in range(300, BOTTOM, 26):
        svg.stroke("M{a} {y}L{b} {y}".format(a=L + 40, b=CX - 10, y=y), color=knit, sw=2)
        svg.stroke("M{a} {y}L{b} {y}".format(a=CX + 10, b=R - 48, y=y), color=knit, sw=2)
    svg.stroke("M{cx} {v}L{cx} {bot}".format(cx=CX, v=top + 96, bot=BOTTOM), sw=2.6)
    buttons(svg, [top + 118, top + 152, top + 186, top + 220], "#ead8b0", x=CX, r=3.8)
    shirt_collar(svg, shirt, top, 1.0)
    bow = o["bow"]
    svg.shape("M{cx} {y}L{a} {b}L{a} {d}Z".format(cx=CX, y=top + 12, a=CX - 15, b=top + 4, d=top + 22), bow, [],
              sw=2.4)
    svg.shape("M{cx} {y}L{a} {b}L{a} {d}Z".format(cx=CX, y=top + 12, a=CX + 15, b=top + 4, d=top + 22), bow, [],
              sw=2.4)
    svg.circle(CX, top + 12, 4, fill=shade(bow), sw=2.2)
    # A pen in the shirt pocket, ink blue.
    svg.shape("M{a} 250L{b} 250L{b} 282L{a} 282Z".format(a=R - 44, b=R - 26), shirt, [], sw=2.2)
    svg.shape("M{a} 232L{b} 232L{b} 252L{a} 252Z".format(a=R - 38, b=R - 33), "#2e3d6b", [], sw=2)


def _cardigan_open(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "v", 60)
    inner = o["inner"]
    svg.shape("M{a} {t}C{a2} {d} {b2} {d} {b} {t}L{e} {y}L{f} {bot}L{g} {bot}L{h} {y}Z".format(
        a=CX - 20, b=CX + 20, a2=CX - 14, b2=CX + 14, d=top + 26, t=top, e=CX + 26, f=CX + 30, g=CX - 30,
        h=CX - 26, y=top + 60, bot=BOTTOM), inner, [])
    rib = shade(main, 0.25)
    for sd in (-1, 1):
        svg.stroke("M{a} {t}C{b} {c} {d} {e} {f} {y}L{g} {bot}".format(
            a=CX + sd * 22, t=top - 2, b=CX + sd * 30, c=top + 20, d=CX + sd * 30, e=top + 40, f=CX + sd * 28,
            y=top + 60, g=CX + sd * 32, bot=BOTTOM), color=LINE, sw=10)
        svg.stroke("M{a} {t}C{b} {c} {d} {e} {f} {y}L{g} {bot}".format(
            a=CX + sd * 22, t=top - 2, b=CX + sd * 30, c=top + 20, d=CX + sd * 30, e=top + 40, f=CX + sd * 28,
            y=top + 60, g=CX + sd * 32, bot=BOTTOM), color=rib, sw=5.5)
    buttons(svg, [top + 100, top + 150, top + 200], light(main, 0.5), x=CX - 36, r=3.6)
    # A pen clipped to the top's neckline: a letter writer's habit.
    svg.shape("M148 236L154 236L154 270L151 276L148 270Z", o.get("pen", "#2e3d6b"), [], sw=2)


def _shirt(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "v", 34)
    shirt_collar(svg, main, top, 1.2)
    svg.stroke("M{cx} {v}L{cx} {bot}".format(cx=CX + 3, v=top + 34, bot=BOTTOM), color=shade(main, 0.4), sw=2.4)
    buttons(svg, [top + 70, top + 120, top + 170, top + 220], light(main, 0.5), x=CX + 8, r=3.2)
    px = CX - 44
    svg.shape("M{a} 276L{b} 276L{b} 312L{m} 318L{a} 312Z".format(a=px - 16, b=px + 16, m=px), main, [], sw=2.4)
    svg.stroke("M{a} 282L{b} 282".format(a=px - 16, b=px + 16), color=shade(main, 0.4), sw=2)


def _turtleneck(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "high")
    svg.shape("M{a} {t}L{a} 168Q{cx} 176 {b} 168L{b} {t}Q{cx} {d} {a} {t}Z".format(
        a=CX - 20, b=CX + 20, cx=CX, t=top + 8, d=top + 20), main,
        [("M{a} 174Q{cx} 182 {b} 174L{b} 170Q{cx} 178 {a} 170Z".format(a=CX - 19, b=CX + 19, cx=CX), shade(main))])
    for y in (184, 196):
        svg.stroke("M{a} {y}Q{cx} {b} {c} {y}".format(a=CX - 18, c=CX + 18, cx=CX, y=y, b=y + 6),
                   color=shade(main, 0.4), sw=2)
    rib = shade(main, 0.2)
    for x in range(CX - W + 30, CX + W - 24, 12):
        svg.stroke("M{x} 250L{x2} {bot}".format(x=x, x2=x + (x - CX) * 0.05, bot=BOTTOM), color=rib, sw=2)
    g = o.get("pendant")
    if g:
        svg.stroke("M{a} {t}Q{cx} {b} {c} {t}".format(a=CX - 26, c=CX + 26, cx=CX, t=top + 4, b=top + 80),
                   color=LINE, sw=4)
        svg.stroke("M{a} {t}Q{cx} {b} {c} {t}".format(a=CX - 26, c=CX + 26, cx=CX, t=top + 4, b=top + 80),
                   color=g, sw=2)
        svg.shape("M{cx} {a}L{b} {m}L{cx} {e}L{c} {m}Z".format(cx=CX, a=top + 40, m=top + 50, e=top + 62,
                                                              b=CX + 7, c=CX - 7), g, [], sw=2.2)


def _jacket_tee(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "v", 80)
    tee = o["inner"]
    svg.shape("M{a} {t}Q{cx} {d} {b} {t}L{e} {y}L{f} {bot}L{g} {bot}L{h} {y}Z".format(
        a=CX - 19, b=CX + 19, cx=CX, t=top + 2, d=top + 18, e=CX + 26, f=CX + 30, g=CX - 30, h=CX - 26,
        y=top + 80, bot=BOTTOM), tee, [("M{a} {t}Q{cx} {d} {b} {t}L{b} {t2}Q{cx} {d2} {a} {t2}Z".format(
            a=CX - 18, b=CX + 18, cx=CX, t=top + 2, d=top + 18, t2=top + 8, d2=top + 26), shade(tee, 0.2))])
    for sd in (-1, 1):
        lap = "M{a} {b}L{c} {d}L{e} {f}L{g} {h}L{i} {bot}L{j} {bot}L{k} {h2}Z".format(
            a=CX + sd * 20, b=top - 4, c=CX + sd * 52, d=top + 6, e=CX + sd * 42, f=top + 36, g=CX + sd * 28,
            h=top + 80, i=CX + sd * 32, j=CX + sd * 40, k=CX + sd * 34, h2=top + 40, bot=BOTTOM)
        svg.shape(lap, shade(main, 0.12), [], sw=2.6)
        px = CX + sd * 56
        svg.shape("M{a} 300L{b} 300L{b} 334L{a} 334Z".format(a=px - 14, b=px + 14), main, [], sw=2.4)
    svg.path("M{a} 288L{b} 288L{b} 300L{a} 300Z".format(a=CX - 12, b=CX + 12), fill=o.get("badge", "#4fa3a5"),
             stroke=LINE, sw=2.2)
    svg.circle(CX + 56, 318, 6, fill=o.get("pin", "#4fa3a5"), sw=2.2)


def _oversize(svg, c, o):
    main = o["main"]
    W, top = body(svg, c, main, "crew", 22)
    shirt = o["shirt"]
    shirt_collar(svg, shirt, top + 4, 1.1)
    rib = shade(main, 0.25)
    svg.stroke("M{a} {t}Q{cx} {d} {b} {t}".format(a=CX - 24, b=CX + 24, cx=CX, t=top - 2, d=top + 30),
               color=LINE, sw=9)
    svg.stroke("M{a} {t}Q{cx} {d} {b} {t}".format(a=CX - 24, b=CX + 24, cx=CX, t=top - 2, d=top + 30),
               color=rib, sw=4.5)
    # A big patch pocket and a falling-star stitch.
    svg.shape("M{a} 330L{b} 330L{b} 380L{a} 380Z".format(a=CX + 14, b=CX + 58), shade(main, 0.1), [], sw=2.4)
    st = o.get("stitch", "#ffd89a")
    svg.path("M150 344L152 349L157 350L152 351L150 356L148 351L143 350L148 349Z", fill=st, stroke=None)
    svg.stroke("M140 360L128 372M134 352L124 362", color=st, sw=1.8)


OUTFITS = {
    "sweater": _sweater, "bomber": _bomber, "apron": _apron, "hoodie": _hoodie, "coat": _coat,
    "dungarees": _dungarees, "blouse": _blouse, "denim": _denim, "dots": _dots, "hood_up": _hoodie,
    "workjacket": _workjacket, "cardigan_tie": _cardigan_tie, "blazer": _blazer, "turtle_tweed": _turtle_tweed,
    "vest": _vest, "cardigan_open": _cardigan_open, "shirt": _shirt, "turtleneck": _turtleneck,
    "jacket_tee": _jacket_tee, "oversize": _oversize,
}


def behind_neck(svg, c):
    o = c["outfit"]
    if o["kind"] == "hood_up":
        _hood_up_back(svg, c, o)
    elif o["kind"] == "hoodie":
        _hood_behind(svg, c, o)
    if c.get("headphones"):
        col = c["headphones"]
        svg.stroke("M98 214C96 188 164 188 162 214", color=LINE, sw=11)
        svg.stroke("M98 214C96 188 164 188 162 214", color=col, sw=6)


def draw(svg, c):
    o = c["outfit"]
    OUTFITS[o["kind"]](svg, c, o)
    if c.get("headphones"):
        col = c["headphones"]
        for sd in (-1, 1):
            x = CX + sd * 34
            svg.shape("M{a} 202Q{a} 190 {x} 190Q{b} 190 {b} 202L{b} 222Q{b} 234 {x} 234Q{a} 234 {a} 222Z".format(
                a=x - 13, b=x + 13, x=x), "#3a3f52", [("M{a} 204L{b} 204L{b} 222Q{b} 230 {x} 230Q{a} 230 {a} 222Z".format(
                    a=x - 8, b=x + 8, x=x), col)])


def in_front(svg, c):
    o = c["outfit"]
    if o["kind"] == "hood_up":
        _hood_up_rim(svg, c, o)
