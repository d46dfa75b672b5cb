#!/usr/bin/env python3
"""Builds every portrait, look card and head icon in this folder.

Run it from anywhere: python3 make_portraits.py. Each figure is drawn once in
portrait coordinates (260 x 474, face centred at x 130) from shared parts and
per-character parameters; cards and heads reuse the same drawing, scaled.

The game's SVG loader has no clip paths, so the round heads are clipped here:
shapes that cross the circle are flattened to polygons and cut against it.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # this folder is copied into the build as is

from cast import CAST, LOOKS  # noqa: E402
from colours import LINE  # noqa: E402
from figure_parts import draw_figure  # noqa: E402
from svg_canvas import Svg  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

NIGHT = ["#141a33", "#1f2a4d", "#2e3d6b", "#4a5a8c"]
AMBER = "#f2b45a"
AMBER_LIGHT = "#ffd89a"
CREAM = "#f3e9d2"

# The look card's image stands with its top 4 px inside the dialogue box (y 120
# against the box's 124); the card starts this far down its image, clear of it.
CARD_TOP = 10


def write(name, svg):
    with open(os.path.join(HERE, name), "w", encoding="utf-8") as f:
        f.write(svg.text())


def portrait(c):
    # A little larger than drawn, so the tallest head sits right under the
    # dialogue box; a shorter figure stands lower in the same frame.
    s = 1.1
    svg = Svg(260, 474, scale=s, dx=130 - 130 * s, dy=-20 + c.get("drop", 0) * s)
    svg.fade_y = 474 - 40  # seats the figure on whatever scene it stands in
    draw_figure(svg, c)
    return svg


def card(c):
    """The look chooser's card: a framed bust on a lamp-lit night ground.

    The card's image is 220 x 300 and stands with its top at the dialogue
    box's lower edge; the card itself starts CARD_TOP lower, so the box's
    edge and the frame never meet."""
    t = CARD_TOP
    h = 300 - t
    svg = Svg(220, 300, scale=0.86, dx=110 - 130 * 0.86, dy=30 + t - 40 * 0.86, line_scale=0.9)
    svg.raw('<rect x="0" y="%g" width="220" height="%g" rx="14" fill="%s"/>' % (t, h, NIGHT[1]))
    glow = svg.radial([(0, AMBER_LIGHT, 0.55), (0.55, AMBER, 0.18), (1, AMBER, 0)], cx="50%", cy="38%", r="60%")
    svg.raw('<rect x="0" y="%g" width="220" height="%g" rx="14" fill="%s"/>' % (t, h, glow))
    svg.raw('<circle cx="34" cy="%g" r="2" fill="%s" opacity="0.7"/>' % (40 + t / 2, AMBER_LIGHT))
    svg.raw('<circle cx="186" cy="%g" r="1.6" fill="%s" opacity="0.6"/>' % (58 + t / 2, AMBER_LIGHT))
    svg.raw('<circle cx="176" cy="%g" r="1.2" fill="%s" opacity="0.5"/>' % (30 + t / 2, CREAM))
    draw_figure(svg, c)
    # The frame is drawn last and hides whatever of the bust runs past it.
    svg.raw('<rect x="5" y="%g" width="210" height="%g" rx="12" fill="none" stroke="%s" stroke-width="10"/>'
            % (t + 5, h - 10, CREAM))
    svg.raw('<rect x="1.5" y="%g" width="217" height="%g" rx="14" fill="none" stroke="%s" stroke-width="2"/>'
            % (t + 1.5, h - 3, LINE))
    svg.raw('<rect x="10.5" y="%g" width="199" height="%g" rx="8" fill="none" stroke="%s" stroke-width="2"/>'
            % (t + 10.5, h - 21, AMBER))
    svg.raw('<rect x="12.5" y="%g" width="195" height="%g" rx="7" fill="none" stroke="%s" stroke-width="1.5"/>'
            % (t + 12.5, h - 25, LINE))
    return svg


def head(c, head_dy=0.0, blink=False):
    """A round head icon; the figure is cut to the circle, the ring hides the cut."""
    s = 0.44
    svg = Svg(112, 112, scale=s, dx=56 - 130 * s, dy=50 - 122 * s, line_scale=0.8)
    svg.raw('<circle cx="56" cy="56" r="53" fill="%s"/>' % NIGHT[2])
    glow = svg.radial([(0, AMBER_LIGHT, 0.5), (0.6, AMBER, 0.15), (1, AMBER, 0)], cx="50%", cy="40%", r="55%")
    svg.raw('<circle cx="56" cy="56" r="53" fill="%s"/>' % glow)
    svg.clip = (56, 56, 52.5)
    svg.head_dy = head_dy
    svg.body_dy = -16
    draw_figure(svg, c, blink=blink)
    svg.clip = None
    svg.raw('<circle cx="56" cy="56" r="52" fill="none" stroke="%s" stroke-width="4.5"/>' % CREAM)
    svg.raw('<circle cx="56" cy="56" r="54.5" fill="none" stroke="%s" stroke-width="2"/>' % LINE)
    svg.raw('<circle cx="56" cy="56" r="49.3" fill="none" stroke="%s" stroke-width="1.2" opacity="0.8"/>' % AMBER)
    return svg


def check_bounds(name, svg, margin=1.5):
    """Warn about anything that runs off the top or the sides of the image."""
    xs, ys = [], []
    for el in svg.body:
        for x, y in re.findall(r"(-?\d+\.?\d*) (-?\d+\.?\d*)", el.split(' fill=')[0]):
            xs.append(float(x))
            ys.append(float(y))
    if ys and (min(ys) < margin or min(xs) < margin or max(xs) > svg.width - margin):
        print("%s: runs off the edge (x %.0f..%.0f, top %.0f)" % (name, min(xs), max(xs), min(ys)))


def main():
    for key, c in CAST.items():
        svg = portrait(c)
        check_bounds(key, svg)
        write(key + ".svg", svg)
    for i, c in enumerate(LOOKS):
        # The player stands on the left, so the pose turns toward the right.
        svg = portrait(dict(c, mirror=True))
        check_bounds("player_%d" % i, svg)
        write("player_%d.svg" % i, svg)
        # Cards and heads are busts: no arms. They turn the same way.
        bust = dict(c, pose=None, mirror=True)
        write("look_%d.svg" % i, card(bust))
        write("head_%d.svg" % i, head(bust))
    # The animated head: open, blink, nod down, half way back up.
    for i, (dy, blink) in enumerate([(0, False), (0, True), (7, False), (3.5, False)]):
        write("head_pj_%d.svg" % i, head(dict(LOOKS[0], pose=None, mirror=True), head_dy=dy, blink=blink))


if __name__ == "__main__":
    main()
