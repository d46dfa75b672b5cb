"""A small SVG writer limited to what the game's loader draws: paths, ellipses,
fills, strokes, opacity and gradients. Every coordinate passes through one
scale and offset, so one drawing serves portraits, cards and heads alike.
"""

import math
import re

from colours import LINE

_TOKEN = re.compile(r"[MLCQZ]|-?\d*\.?\d+(?:e-?\d+)?")


def _fmt(v):
    v = round(v, 1)
    if v == int(v):
        return str(int(v))
    return str(v)


class Svg:
    """Collects shapes; every coordinate passes through one scale + offset."""

    def __init__(self, width, height, scale=1.0, dx=0.0, dy=0.0, line_scale=None):
        self.width = width
        self.height = height
        self.scale = scale
        self.dx = dx
        self.dy = dy
        self.line_scale = scale if line_scale is None else line_scale
        self.head_dy = 0.0
        self.body_dy = 0.0  # the heads lift the shoulders closer under the chin
        self.use_head = False
        self.mirror = False  # draw left for right about the figure's centre line (x 130)
        self.clip = None  # (cx, cy, r) in output pixels
        # The three-quarter turn of the face: features slide toward the way the
        # head turns and the far side narrows. None, (shift, bow, radius), or
        # a function of x and y giving x (the hair's own turn).
        self.warp = None
        self.light = None  # {"head": (x0, x1), "body": (x0, x1)} in local units, see lighting()
        self.fade_y = None  # output y where the dark fade at the bottom starts
        self.torso = None  # the torso's path, which carries the fade
        self.defs = []
        self.body = []
        self._gid = 0

    # -- coordinates ---------------------------------------------------
    def pt(self, x, y):
        if callable(self.warp):
            x = self.warp(x, y)
        elif self.warp is not None:
            shift, bow, r = self.warp
            u = x - 130
            x = 130 + shift + u + bow * u * u / r
        if self.mirror:
            x = 260 - x
        if self.use_head:
            y += self.head_dy
        else:
            y += self.body_dy
        return x * self.scale + self.dx, y * self.scale + self.dy

    def _parse(self, d):
        """Absolute M/L/C/Q/Z path in local units -> list of (cmd, [points])."""
        toks = _TOKEN.findall(d)
        out = []
        i = 0
        cmd = None
        counts = {"M": 1, "L": 1, "C": 3, "Q": 2, "Z": 0}
        while i < len(toks):
            t = toks[i]
            if t in counts:
                cmd = t
                i += 1
                if cmd == "Z":
                    out.append(("Z", []))
                    continue
            n = counts[cmd]
            pts = []
            for _ in range(n):
                pts.append(self.pt(float(toks[i]), float(toks[i + 1])))
                i += 2
            out.append((cmd, pts))
            if cmd == "M":
                cmd = "L"
        return out

    @staticmethod
    def _to_d(segs):
        parts = []
        for cmd, pts in segs:
            parts.append(cmd + " ".join(_fmt(x) + " " + _fmt(y) for x, y in pts))
        return "".join(parts)

    @staticmethod
    def _flatten(segs):
        """Path segments -> list of (points, closed) polylines."""
        polys = []
        cur = []
        closed = False
        last = (0.0, 0.0)
        for cmd, pts in segs:
            if cmd == "M":
                if cur:
                    polys.append((cur, closed))
                cur = [pts[0]]
                closed = False
                last = pts[0]
            elif cmd == "L":
                cur.append(pts[0])
                last = pts[0]
            elif cmd == "C":
                (x0, y0), (x1, y1), (x2, y2), (x3, y3) = last, pts[0], pts[1], pts[2]
                for k in range(1, 13):
                    t = k / 12
                    u = 1 - t
                    cur.append((u * u * u * x0 + 3 * u * u * t * x1 + 3 * u * t * t * x2 + t * t * t * x3,
                                u * u * u * y0 + 3 * u * u * t * y1 + 3 * u * t * t * y2 + t * t * t * y3))
                last = pts[2]
            elif cmd == "Q":
                (x0, y0), (x1, y1), (x2, y2) = last, pts[0], pts[1]
                for k in range(1, 9):
                    t = k / 8
                    u = 1 - t
                    cur.append((u * u * x0 + 2 * u * t * x1 + t * t * x2,
                                u * u * y0 + 2 * u * t * y1 + t * t * y2))
                last = pts[1]
            elif cmd == "Z":
                closed = True
                if cur:
                    last = cur[0]
        if cur:
            polys.append((cur, closed))
        return polys

    def _inside(self, p, margin=0.0):
        cx, cy, r = self.clip
        return math.hypot(p[0] - cx, p[1] - cy) <= r - margin

    def _clip_polygon(self, poly):
        """Sutherland-Hodgman against a many-sided stand-in for the circle."""
        cx, cy, r = self.clip
        n = 96
        # The polygon circumscribes the circle slightly so its edge hides under the ring.
        R = r / math.cos(math.pi / n)
        edges = [(cx + R * math.cos(2 * math.pi * k / n), cy + R * math.sin(2 * math.pi * k / n)) for k in range(n)]
        out = poly
        for k in range(n):
            a = edges[k]
            b = edges[(k + 1) % n]
            if not out:
                break
            inp = out
            out = []

            def side(p):
                return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

            def cross(p, q):
                x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
                x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
                den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
                t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
                return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

            prev = inp[-1]
            for cur in inp:
                if side(cur):
                    if not side(prev):
                        out.append(cross(prev, cur))
                    out.append(cur)
                elif side(prev):
                    out.append(cross(prev, cur))
                prev = cur
        return out

    def _clip_polyline(self, line):
        pieces = []
        cur = []
        for p in line:
            if self._inside(p):
                cur.append(p)
            else:
                if cur:
                    pieces.append(cur)
                cur = []
        if cur:
            pieces.append(cur)
        return [pc for pc in pieces if len(pc) > 1]

    # -- emitters ------------------------------------------------------
    def _attrs(self, fill, stroke, sw, opacity, cap, join, fill_opacity):
        a = ['fill="%s"' % (fill if fill else "none")]
        if stroke:
            a.append('stroke="%s" stroke-width="%s"' % (stroke, _fmt(sw * self.line_scale)))
            a.append('stroke-linecap="%s" stroke-linejoin="%s"' % (cap, join))
        if opacity is not None and opacity < 1:
            a.append('opacity="%s"' % _fmt_op(opacity))
        if fill_opacity is not None and fill_opacity < 1:
            a.append('fill-opacity="%s"' % _fmt_op(fill_opacity))
        return " ".join(a)

    def path(self, d, fill=None, stroke=LINE, sw=3.0, opacity=None, cap="round", join="round",
             fill_opacity=None):
        segs = self._parse(d)
        attrs = self._attrs(fill, stroke, sw, opacity, cap, join, fill_opacity)
        if self.clip is None:
            self.body.append('<path d="%s" %s/>' % (self._to_d(segs), attrs))
            return
        polys = self._flatten(segs)
        if all(self._inside(p) for pts, _ in polys for p in pts):
            self.body.append('<path d="%s" %s/>' % (self._to_d(segs), attrs))
            return
        dd = []
        for pts, closed in polys:
            if fill:
                cut = self._clip_polygon(pts)
                if len(cut) > 2:
                    dd.append("M" + "L".join(_fmt(x) + " " + _fmt(y) for x, y in cut) + "Z")
            else:
                for piece in self._clip_polyline(pts + ([pts[0]] if closed else [])):
                    dd.append("M" + "L".join(_fmt(x) + " " + _fmt(y) for x, y in piece))
        if dd:
            self.body.append('<path d="%s" %s/>' % ("".join(dd), attrs))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=LINE, sw=3.0, opacity=None, fill_opacity=None):
        k = 0.5523
        d = ("M{x0} {cy}C{x0} {a} {b} {y0} {cx} {y0}C{c} {y0} {x1} {a} {x1} {cy}"
             "C{x1} {e} {c} {y1} {cx} {y1}C{b} {y1} {x0} {e} {x0} {cy}Z").format(
            x0=cx - rx, x1=cx + rx, y0=cy - ry, y1=cy + ry, cx=cx, cy=cy,
            a=cy - ry * k, e=cy + ry * k, b=cx - rx * k, c=cx + rx * k)
        if self.clip is None and self.warp is None:
            x, y = self.pt(cx, cy)
            attrs = self._attrs(fill, stroke, sw, opacity, "round", "round", fill_opacity)
            self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>' % (
                _fmt(x), _fmt(y), _fmt(rx * self.scale), _fmt(ry * self.scale), attrs))
            return
        self.path(d, fill, stroke, sw, opacity, fill_opacity=fill_opacity)

    def circle(self, cx, cy, r, **kw):
        self.ellipse(cx, cy, r, r, **kw)

    def stroke(self, d, color=LINE, sw=3.0, opacity=None, cap="round"):
        self.path(d, None, color, sw, opacity, cap=cap)

    def shape(self, d, fill, shades=(), sw=3.0, stroke=LINE):
        """Fill, shadow shapes inside it, the light on it, then the outline over all."""
        if fill and stroke and not shades and not self._lights(d):
            # Nothing between the fill and the outline: one element draws both.
            self.path(d, fill, stroke, sw)
            return
        self.path(d, fill, None)
        for sd, sc in shades:
            self.path(sd, sc, None)
        light = self._lights(d) if fill else None
        if light and stroke and self.clip is None:
            # A path paints its fill before its stroke: the light and the
            # outline over it are one element.
            self.path(d, light, stroke, sw)
            return
        if light:
            self.path(d, light, None)
        if stroke:
            self.path(d, None, stroke, sw)

    # -- the one lighting pass -------------------------------------------
    # A warm key light on the side the figure faces and a cool rim on its back
    # edge, laid over each shape as a gradient filling the very same path, so
    # no light falls outside the figure.
    def lighting(self, head, body):
        self.light = {}
        for key, (x0, x1) in (("head", head), ("body", body)):
            ax = self.pt(x0, 0)[0]
            bx = self.pt(x1, 0)[0]
            # pt() has mirrored the figure already: x0 is its front either way.
            gid = self._linear([(0, "#ffd89a", 0.26), (0.42, "#ffd89a", 0), (0.74, "#9ec3f0", 0), (1, "#9ec3f0", 0.45)],
                               ax, 0, bx, 0)
            lo, hi = min(ax, bx), max(ax, bx)
            key_hi = ax + (bx - ax) * 0.42
            rim_lo = ax + (bx - ax) * 0.74
            self.light[key] = (gid, lo, hi, sorted((ax, key_hi)), sorted((rim_lo, bx)))

    def _bbox(self, d):
        pts = [p for _, ps in self._parse(d) for p in ps]
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        return min(xs), min(ys), max(xs), max(ys)

    def _lights(self, d):
        """The light's gradient when it falls on this shape, else None."""
        if self.light is None:
            return None
        gid, lo, hi, key, rim = self.light["head" if self.use_head else "body"]
        x0, _, x1, _ = self._bbox(d)
        if x1 - x0 < 5:
            return None
        if x0 < key[1] or x1 > rim[0]:
            return gid
        return None

    def _lit(self, d):
        gid = self._lights(d)
        if gid:
            self.path(d, gid, None)

    def lit_stroke(self, d, sw):
        """The same light over a stroked tube (the forearms), as wide as its colour."""
        if self.light is None:
            return
        gid, lo, hi, key, rim = self.light["body"]
        x0, _, x1, _ = self._bbox(d)
        if x0 < key[1] or x1 > rim[0]:
            self.stroke(d, color=gid, sw=sw)

    def fade(self, d):
        """The dark fade over the bottom of the frame, laid over the figure's lowest shape."""
        if self.fade_y is None:
            return
        if not hasattr(self, "_fade_gid"):
            self._fade_gid = self._linear([(0, "#0e1127", 0), (0.55, "#0e1127", 0.45), (1, "#0e1127", 0.82)],
                                          0, self.fade_y, 0, self.height)
        self.path(d, self._fade_gid, None)

    def _linear(self, stops, x1, y1, x2, y2):
        self._gid += 1
        gid = "g%d" % self._gid
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, _fmt_op(op))
                    for o, c, op in stops)
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                         '</linearGradient>' % (gid, _fmt(x1), _fmt(y1), _fmt(x2), _fmt(y2), s))
        return "url(#%s)" % gid

    def raw(self, text):
        self.body.append(text)

    def radial(self, stops, cx="50%", cy="50%", r="50%"):
        self._gid += 1
        gid = "g%d" % self._gid
        s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (o, c, _fmt_op(op))
                    for o, c, op in stops)
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>' % (gid, cx, cy, r, s))
        return "url(#%s)" % gid

    def text(self):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (
            self.width, self.height, self.width, self.height)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + defs + "\n".join(self.body) + "</svg>\n"


def _fmt_op(v):
    return ("%.2f" % v).rstrip("0").rstrip(".") if v not in (0, 1) else str(int(v))
