"""Forearms, hands and what they hold.

The upper arms are the sides of the torso (outfits.py). A bent arm ends its
side at the elbow, and its forearm is drawn here as an outlined tube from the
elbow to the wrist, with a cuff and a hand. Each cast member has one pose that
says who they are; a pose is a function of the figure's own measurements, so
it follows their shoulders and height.

Hands are drawn in their own little frame: the wrist at (0, 0), the fingers
toward +x, the thumb toward -y. hand() turns and places that frame.
"""

import math
import re

from colours import LINE, HILITE, shade, light

CX = 130
ELBOW = 368

def _finger(x0, x1, y, r):
    """One finger seen from the back of the hand: a capsule from the knuckle out."""
    return "M%g %gL%g %gQ%g %g %g %gQ%g %g %g %gL%g %gZ" % (
        x0, y - r, x1 - r, y - r, x1 + r * 0.1, y - r, x1 + r * 0.1, y, x1 + r * 0.1, y + r, x1 - r, y + r, x0, y + r)


def _hand_frame(kind):
    """(palm, fingers, knuckle creases, thumb) in the hand's frame."""
    if kind == "open":
        palm = "M0 -9L18 -11L19 9C12 11 5 11 0 9Z"
        fingers = [_finger(14, x1, y, 2.5) for x1, y in ((32, -8.2), (35.5, -3.1), (34.5, 2.0), (30.5, 6.9))]
        creases = "M24 -8.2L25.5 -8.2M26 -3.1L27.5 -3.1M25.5 2L27 2M23 6.9L24.5 6.9"
        thumb = "M4 -7C6 -14 10 -20 14 -22.5C17.5 -24 20 -21 18 -17.5C16 -14 13 -10 11 -6Z"
    else:
        palm = "M0 -9C5 -11 10 -11.5 14 -11L14 11C10 11.5 5 11 0 9Z"
        ends = [24, 26, 25.5, 23]
        if kind == "point":
            ends[0] = 38  # the index finger out straight
        fingers = [_finger(11, x1, y, 2.6) for x1, y in zip(ends, (-7.6, -2.5, 2.6, 7.6))]
        # The middle joints of the curled fingers.
        creases = "".join("M%g %gL%g %g" % (x1 - 5.5, y - 1.6, x1 - 5.5, y + 1.6)
                          for x1, y in zip(ends, (-7.6, -2.5, 2.6, 7.6)) if x1 < 30)
        thumb = "M3 -8C6 -15 13 -17 18.5 -14.5C20.5 -12.5 19 -9.5 15 -8.5C11 -7.5 7 -6.5 5 -5Z"
    return palm, fingers, creases, thumb


HAND_SCALE = 1.22


def _place(d, x, y, ang, flip, k=HAND_SCALE):
    """A hand-frame path turned by ang degrees (y down), scaled by k, set at (x, y)."""
    toks = re.findall(r"[MLCQZ]|-?\d*\.?\d+", d)
    ca, sa = math.cos(math.radians(ang)), math.sin(math.radians(ang))
    out, num = [], []
    for t in toks:
        if t in "MLCQZ":
            out.append(t)
            continue
        num.append(float(t))
        if len(num) == 2:
            lx, ly = num[0] * k, num[1] * k
            ly = -ly if flip else ly
            out.append("%.1f %.1f" % (x + lx * ca - ly * sa, y + lx * sa + ly * ca))
            num = []
    s = ""
    for t in out:
        s += t if t in "MLCQZ" or not s or s[-1] in "MLCQZ" else " " + t
    return s


def hand(svg, c, x, y, ang, kind="grip", flip=None):
    """A hand at wrist (x, y), fingers pointing along ang degrees."""
    sk, sd = c["skin"]
    if flip is None:
        flip = math.cos(math.radians(ang)) < 0
    palm, fingers, creases, thumb = _hand_frame(kind)
    svg.shape(_place(palm, x, y, ang, flip), sk, [], sw=2.4)
    # The fingers further from the thumb lie under the nearer ones.
    for f in reversed(fingers):
        svg.shape(_place(f, x, y, ang, flip), sk, [], sw=2.1)
    svg.stroke(_place(creases, x, y, ang, flip), color=sd, sw=1.6)
    svg.shape(_place(thumb, x, y, ang, flip), sk, [], sw=2.2)


def sleeve_colour(c):
    o = c["outfit"]
    if "sleeve" in o:
        return o["sleeve"]
    if o["kind"] in ("apron", "dungarees", "vest"):
        return o["shirt"]
    return o["main"]


def elbow_x(c, side):
    return CX + side * (c.get("shoulders", 86) - 12)


def forearm(svg, c, side, wx, wy, ey=ELBOW, width=26, cuff=True):
    """Elbow on the figure's side to the wrist; returns the forearm's angle."""
    col = sleeve_colour(c)
    ex = elbow_x(c, side)
    d = "M%.1f %.1fL%.1f %.1f" % (ex, ey, wx, wy)
    svg.stroke(d, color=LINE, sw=width + 6)
    svg.stroke(d, color=col, sw=width)
    svg.lit_stroke(d, width)
    # The fold at the elbow, in the sleeve's shadow tone.
    svg.stroke("M%.1f %.1fQ%.1f %.1f %.1f %.1f" % (ex - side * 2, ey - 12, ex + side * 8, ey, ex - side * 2, ey + 12),
               color=shade(col, 0.35), sw=2.2)
    ang = math.degrees(math.atan2(wy - ey, wx - ex))
    if cuff:
        ux, uy = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        a = (wx - ux * 9, wy - uy * 9)
        svg.stroke("M%.1f %.1fL%.1f %.1f" % (a[0], a[1], wx - ux * 1, wy - uy * 1), color=LINE, sw=width + 6,
                   cap="butt")
        svg.stroke("M%.1f %.1fL%.1f %.1f" % (a[0] + ux * 1.2, a[1] + uy * 1.2, wx - ux * 2.2, wy - uy * 2.2),
                   color=shade(col, 0.25), sw=width, cap="butt")
    return ang


# -- what they hold ------------------------------------------------------------

def _cup(svg, x, y, col, lid=None, w=15, h=34):
    """A takeaway cup (with a lid) or a mug, its base at y, centred on x."""
    body = "M%.1f %.1fL%.1f %.1fL%.1f %.1fQ%.1f %.1f %.1f %.1fZ" % (
        x - w, y - h, x + w, y - h, x + w * 0.82, y, x, y + 3, x - w * 0.82, y)
    svg.shape(body, col, [("M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ" % (
        x + w * 0.45, y - h, x + w, y - h, x + w * 0.82, y, x + w * 0.4, y + 1), shade(col, 0.2))], sw=2.6)
    if lid:
        svg.shape("M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ" % (
            x - w - 2, y - h, x + w + 2, y - h, x + w - 1, y - h - 7, x - w + 1, y - h - 7), lid, [], sw=2.4)
        svg.path("M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ" % (
            x - w + 0.6, y - h * 0.62, x + w * 0.9, y - h * 0.62, x + w * 0.86, y - h * 0.3, x - w * 0.86, y - h * 0.3),
            fill=light(col, 0.5), stroke=LINE, sw=2)


def _book(svg, pts, cover, pages=HILITE, spine=None):
    """A closed book from its four corners (spine edge first)."""
    (a, b, cc, d) = pts
    svg.shape("M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ" % (a + b + cc + d), cover,
              [("M%.1f %.1fL%.1f %.1fL%.1f %.1fL%.1f %.1fZ" % (
                  a[0], a[1], a[0] + (b[0] - a[0]) * 0.14, a[1] + (b[1] - a[1]) * 0.14,
                  d[0] + (cc[0] - d[0]) * 0.14, d[1] + (cc[1] - d[1]) * 0.14, d[0], d[1]), spine or shade(cover))],
              sw=2.6)


def _steam(svg, x, y):
    svg.stroke("M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1f" % (
        x - 5, y, x - 10, y - 9, x - 4, y - 16, x + 2, y - 22, x - 3, y - 30), color=HILITE, sw=2.4, opacity=0.8)
    svg.stroke("M%.1f %.1fQ%.1f %.1f %.1f %.1fQ%.1f %.1f %.1f %.1f" % (
        x + 6, y - 2, x + 2, y - 10, x + 7, y - 16, x + 12, y - 22, x + 8, y - 28), color=HILITE, sw=2.2, opacity=0.6)


# -- the poses -------------------------------------------------------------------
# Each returns nothing and draws over the finished torso. "side" -1 is the
# viewer's left, the side that faces the player across the screen.

def _point_up(svg, c):
    # Sophia: a finger raised, the friend who drills everyone before exams.
    forearm(svg, c, -1, 92, 286)
    hand(svg, c, 92, 286, -84, "point", flip=False)


def _talk(svg, c):
    # Chris talks with his hands: one open palm turned up toward the player.
    forearm(svg, c, -1, 104, 318)
    hand(svg, c, 104, 318, -40, "open", flip=False)


def _takeaway(svg, c):
    # Alyssa: a cup for someone, lid on, held out toward you.
    forearm(svg, c, -1, 88, 338)
    _cup(svg, 104, 360, "#f3e9d2", lid="#4a3a34", w=16, h=42)
    hand(svg, c, 86, 340, -8, "grip", flip=False)


def _controller(svg, c):
    # Peter: never far from a game pad, thumbs on it.
    forearm(svg, c, -1, 80, 350)
    forearm(svg, c, 1, 180, 350)
    pad = ("M92 332Q92 318 106 318L154 318Q168 318 168 332L172 356Q174 370 160 370Q150 370 146 360"
           "L114 360Q110 370 100 370Q86 370 88 356Z")
    svg.shape(pad, "#3a3f52", [("M146 360L114 360L116 353L144 353Z", "#2a2e3d")], sw=2.6)
    svg.stroke("M118 330L118 344M111 337L125 337", color="#c9c2b2", sw=3)
    svg.circle(139, 332, 3.4, fill="#d9828f", stroke=None)
    svg.circle(146, 340, 3.4, fill="#4fa3a5", stroke=None)
    svg.circle(130, 348, 2.2, fill="#c9c2b2", stroke=None)
    hand(svg, c, 80, 352, -22, "grip", flip=False)
    hand(svg, c, 180, 352, 202, "grip", flip=True)


def _clasped(svg, c):
    # Jacob: quiet, hands folded in front, holding on to something.
    forearm(svg, c, -1, 118, 392, ey=362)
    forearm(svg, c, 1, 142, 392, ey=362)
    hand(svg, c, 142, 390, 170, "grip")
    hand(svg, c, 116, 394, 8, "grip", flip=False)


def _brush(svg, c):
    # Chandra: the brush she forgot she was holding, up by her shoulder.
    forearm(svg, c, 1, 178, 300)
    svg.stroke("M170 332L190 226", color=LINE, sw=8)
    svg.stroke("M170 332L190 226", color="#c8904b", sw=4)
    svg.stroke("M189.5 232L193 212", color=LINE, sw=9)
    svg.stroke("M189.5 232L192.5 214", color="#c9c2b2", sw=5, cap="butt")
    svg.path("M190 212Q192 200 196 196Q199 204 196 212Z", fill="#4fa3a5", stroke=LINE, sw=2)
    hand(svg, c, 180, 300, -100, "grip", flip=True)


def _perfume(svg, c):
    # Anna: a tester bottle from the shop, held up for you to smell.
    forearm(svg, c, -1, 96, 286)
    svg.shape("M84 250L104 250L106 282L82 282Z", "#f2b9c0", [("M96 250L104 250L106 282L97 282Z", "#d9828f")],
              sw=2.4)
    svg.shape("M89 240L99 240L99 250L89 250Z", "#f2b45a", [], sw=2.2)
    svg.path("M86 258L90 258L89 270L86 270Z", fill=HILITE, stroke=None, opacity=0.8)
    hand(svg, c, 96, 292, -72, "grip", flip=False)


def _strap(svg, c):
    # Isaac: a hand on his guitar strap, as if ready to leave.
    forearm(svg, c, -1, 90, 276, ey=372)
    hand(svg, c, 90, 276, -60, "grip", flip=False)


def _sketchbook(svg, c):
    # Lily: her sketchbook hugged to her chest.
    _book(svg, ((78, 264), (170, 256), (178, 372), (86, 382)), "#4fa3a5", spine="#2f6f73")
    svg.path("M104 300L150 296L152 330L106 334Z", fill="#f3e9d2", stroke=LINE, sw=2)
    svg.path("M112 320L122 306L130 316L138 304L146 322Z", fill="#d9828f", stroke=None)
    forearm(svg, c, -1, 138, 350, ey=366)
    forearm(svg, c, 1, 122, 338, ey=362)
    hand(svg, c, 140, 348, -20, "grip", flip=False)
    hand(svg, c, 120, 336, 200, "grip")


def _mug(svg, c):
    # Cory: both hands round a mug; it is never the first of the night.
    y = 40
    forearm(svg, c, -1, 104, 346 + y, ey=372)
    forearm(svg, c, 1, 156, 346 + y, ey=372)
    svg.stroke("M150 %dQ166 %d 164 %dQ162 %d 148 %d" % (332 + y, 334 + y, 346 + y, 358 + y, 356 + y), color=LINE, sw=8)
    svg.stroke("M150 %dQ166 %d 164 %dQ162 %d 148 %d" % (332 + y, 334 + y, 346 + y, 358 + y, 356 + y),
               color="#f3e9d2", sw=3.5)
    _cup(svg, 130, 364 + y, "#f3e9d2", w=21, h=44)
    svg.path("M%d %dL%d %dL%d %dL%d %dZ" % (110, 322 + y, 150, 322 + y, 150, 328 + y, 110, 328 + y),
             fill="#7b4a2e", stroke=None)
    _steam(svg, 130, 312 + y)
    hand(svg, c, 100, 348 + y, -12, "grip", flip=False)
    hand(svg, c, 160, 348 + y, 192, "grip")


def _crossed(svg, c):
    # Adam: arms folded, the deckhand's stance.
    W = c.get("shoulders", 86)
    forearm(svg, c, 1, CX - W + 30, 330, ey=370, width=30, cuff=False)
    hand(svg, c, CX - W + 26, 328, -110, "grip", flip=True)
    forearm(svg, c, -1, CX + W - 28, 338, ey=366, width=30, cuff=False)
    # The other hand tucked under the arm: only its fingers show.
    svg.shape("M%d 326C%d 320 %d 320 %d 326L%d 350C%d 354 %d 354 %d 350Z" % (
        CX + W - 22, CX + W - 16, CX + W - 8, CX + W - 4, CX + W - 4, CX + W - 8, CX + W - 16, CX + W - 22),
        c["skin"][0], [], sw=2.4)
    svg.stroke("M%d 334L%d 334M%d 342L%d 342" % (CX + W - 20, CX + W - 8, CX + W - 20, CX + W - 8),
               color=c["skin"][1], sw=2)


def _pen(svg, c):
    # William: the fountain pen he taught you with.
    forearm(svg, c, -1, 100, 318)
    svg.stroke("M96 322L124 268", color=LINE, sw=9)
    svg.stroke("M96 322L124 268", color="#2e3d6b", sw=5)
    svg.stroke("M118 279L122 271", color="#f2b45a", sw=5, cap="butt")
    svg.path("M122 272L130 258L127 274Z", fill="#f2b45a", stroke=LINE, sw=1.8)
    hand(svg, c, 100, 322, -62, "grip", flip=False)


def _clipboard(svg, c):
    # Beth: the sign-in sheet. No exceptions.
    svg.shape("M84 268L162 262L170 388L92 394Z", "#a57036", [], sw=2.6)
    svg.path("M94 282L156 277L162 380L100 384Z", fill=HILITE, stroke=LINE, sw=2)
    for i, y in enumerate((300, 316, 332, 348, 364)):
        svg.stroke("M%d %dL%d %d" % (104, y, 146 - (i % 2) * 14, y - 3), color="#8b8e98", sw=2)
    svg.shape("M112 258L136 256L138 272L114 274Z", "#c9c2b2", [], sw=2.2)
    forearm(svg, c, 1, 100, 356, ey=366)
    hand(svg, c, 96, 354, 176, "grip")


def _book_held(svg, c):
    # Langley: the book the assignment came from, held to her side.
    _book(svg, ((150, 270), (196, 276), (190, 384), (144, 378)), "#6b2a30")
    svg.stroke("M152 292L190 297M151 362L186 366", color="#f2b45a", sw=2.2)
    forearm(svg, c, -1, 160, 338, ey=370)
    hand(svg, c, 160, 336, -12, "grip", flip=False)


def _envelope(svg, c):
    # Sid: the note he came down to deliver, held in both hands.
    svg.shape("M88 314L172 306L176 362L92 370Z", "#f3e9d2", [("M88 314L132 344L172 306Z", "#d8c9a6")], sw=2.6)
    svg.stroke("M88 314L132 344L172 306", sw=2.2)
    svg.circle(132, 344, 5, fill="#8c2f2f", sw=1.8)
    forearm(svg, c, -1, 96, 346, ey=372)
    forearm(svg, c, 1, 166, 340, ey=372)
    hand(svg, c, 94, 344, -60, "grip", flip=False)
    hand(svg, c, 168, 338, 236, "grip", flip=True)


def _letter(svg, c):
    # The player: tonight's letter, sealed, held up to be sent.
    svg.shape("M96 300L150 292L156 328L102 336Z", "#f3e9d2", [("M96 300L128 318L150 292Z", "#d8c9a6")], sw=2.6)
    svg.stroke("M96 300L128 318L150 292", sw=2.2)
    svg.circle(128, 318, 4.5, fill="#d9828f", sw=1.8)
    forearm(svg, c, -1, 94, 330)
    hand(svg, c, 94, 330, -50, "grip", flip=False)


def _hello(svg, c):
    # The player: a hand up, hello.
    forearm(svg, c, -1, 84, 284)
    hand(svg, c, 84, 284, -96, "open", flip=True)


POSES = {
    "point_up": (_point_up, (-1,)), "talk": (_talk, (-1,)), "takeaway": (_takeaway, (1,)),
    "controller": (_controller, (-1, 1)), "clasped": (_clasped, (-1, 1)), "brush": (_brush, (1,)),
    "perfume": (_perfume, (-1,)), "strap": (_strap, (-1,)), "sketchbook": (_sketchbook, (-1, 1)),
    "mug": (_mug, (-1, 1)), "crossed": (_crossed, (-1, 1)), "pen": (_pen, (-1,)),
    "clipboard": (_clipboard, (1,)), "book": (_book_held, (-1,)), "envelope": (_envelope, (-1, 1)),
    "letter": (_letter, (-1,)), "hello": (_hello, (-1,)),
}


def bent_sides(c):
    """The sides whose arm bends at the elbow, for the torso's outline."""
    p = c.get("pose")
    if not p:
        return ()
    return tuple(-s for s in POSES[p][1]) if c.get("mirror") else POSES[p][1]


def draw(svg, c):
    """The pose; mirrored for the player, who stands on the left and turns to the right."""
    p = c.get("pose")
    if p:
        svg.mirror = bool(c.get("mirror"))
        POSES[p][0](svg, c)
        svg.mirror = False
