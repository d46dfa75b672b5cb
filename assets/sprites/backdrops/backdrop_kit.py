"""The backdrops' shared palette, SVG writer and scenery (skies, stars, rain,
skylines, crowds). Only what the game's SVG loader draws is written: paths and
basic shapes, fills, strokes, opacity, transforms, and gradients in user space.
"""
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
W, H = 800, 600

NIGHT0, NIGHT1, NIGHT2, NIGHT3 = '#141a33', '#1f2a4d', '#2e3d6b', '#4a5a8c'
AMBER, AMBER_LT = '#f2b45a', '#ffd89a'
CREAM = '#f3e9d2'
ROSE, TEAL, PLUM, MOSS = '#d9828f', '#4fa3a5', '#6b4a7a', '#7a9a5a'
INK = '#1a1426'


def mix(a, b, t):
    """Colour t of the way from a to b; shadow and tint tones come from here."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return '#' + ''.join('%02x' % round(x + (y - x) * t) for x, y in zip(ca, cb))


# wood is plum warmed by lamp amber, so it sits inside the palette
WOOD = mix(mix(PLUM, AMBER, 0.4), NIGHT0, 0.22)


def num(v):
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def pts(points):
    return ' '.join(num(x) + ',' + num(y) for x, y in points)


def attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        if isinstance(v, float):
            v = num(v)
        out.append('%s="%s"' % (k.rstrip('_').replace('_', '-'), v))
    return (' ' + ' '.join(out)) if out else ''


# A wide backdrop is the same place 1400 wide, the scene at its centre: the
# scene keeps its coordinates and the picture runs on to x -300 and 1100.
WIDE_X0, WIDE_X1 = -300, 1100


_TOKEN = re.compile(r'[MmLlHhVvQqCcSsTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?')
_ARGS = {'M': 2, 'L': 2, 'T': 2, 'H': 1, 'V': 1, 'Q': 4, 'S': 4, 'C': 6, 'A': 7, 'Z': 0}


def path_xrange(d):
    """The horizontal extent of a path's points (control points and arc radii
    included, so it is never too small)."""
    toks = _TOKEN.findall(d)
    xs = []
    x = y = sx = sy = 0.0
    cmd = None
    i = 0
    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in 'Zz':
                x, y = sx, sy
            continue
        up = cmd.upper()
        n = _ARGS[up]
        a = [float(v) for v in toks[i:i + n]]
        i += n
        rel = cmd.islower()
        ox, oy = (x, y) if rel else (0.0, 0.0)
        if up == 'H':
            x = ox + a[0]
            xs.append(x)
        elif up == 'V':
            y = oy + a[0]
        elif up == 'A':
            nx, ny = ox + a[5], oy + a[6]
            xs += [x - a[0], x + a[0], nx - a[0], nx + a[0]]
            x, y = nx, ny
        else:
            for k in range(0, n, 2):
                xs.append(ox + a[k])
            x, y = ox + a[n - 2], oy + a[n - 1]
        if up == 'M':
            sx, sy = x, y
            cmd = 'l' if rel else 'L'
    return (min(xs), max(xs)) if xs else None


class Canvas:
    def __init__(self, name, wide=False):
        self.name = name
        self.wide = wide
        # the picture's horizontal extent, in scene coordinates
        self.x0, self.x1 = (WIDE_X0, WIDE_X1) if wide else (0, W)
        self.defs = []
        self.body = []
        self.keys = {}
        self.bounds = []     # each body element's horizontal extent, None for a group's tags
        self.over = []       # drawn last, across the whole picture
        self.side_dusk = 0.5  # how dark the wide picture's outer ends are

    # gradients -----------------------------------------------------------
    def _grad(self, key, text):
        if key not in self.keys:
            gid = 'g%d' % len(self.keys)
            self.keys[key] = gid
            self.defs.append(text.replace('@ID', gid))
        return 'url(#%s)' % self.keys[key]

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            extra = '' if op == 1 else ' stop-opacity="%s"' % num(op) if op >= 0.05 or op == 0 else ' stop-opacity="%.3f"' % op
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (num(off), col, extra))
        return ''.join(out)

    def linear(self, x1, y1, x2, y2, stops):
        key = ('l', x1, y1, x2, y2, tuple(map(tuple, stops)))
        return self._grad(key, '<linearGradient id="@ID" gradientUnits="userSpaceOnUse" '
                          'x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                          % (num(x1), num(y1), num(x2), num(y2), self._stops(stops)))

    def vgrad(self, y1, y2, stops):
        return self.linear(0, y1, 0, y2, stops)

    def radial(self, cx, cy, r, stops):
        key = ('r', cx, cy, r, tuple(map(tuple, stops)))
        return self._grad(key, '<radialGradient id="@ID" gradientUnits="userSpaceOnUse" '
                          'cx="%s" cy="%s" r="%s">%s</radialGradient>'
                          % (num(cx), num(cy), num(r), self._stops(stops)))

    def glow(self, x, y, rx, ry=None, color=AMBER_LT, op=0.6, soft=True):
        """A pool of light: one shared unit gradient, placed and stretched."""
        ry = rx if ry is None else ry
        if soft:
            stops = [(0, color, op), (0.35, color, op * 0.55), (0.7, color, op * 0.18), (1, color, 0)]
        else:
            stops = [(0, color, op), (0.6, color, op * 0.7), (1, color, 0)]
        fill = self.radial(0, 0, 1, stops)
        self.put('<circle cx="0" cy="0" r="1" fill="%s" transform="translate(%s %s) scale(%s %s)"/>'
                 % (fill, num(x), num(y), num(rx), num(ry)), (x - rx, x + rx))

    # shapes --------------------------------------------------------------
    def put(self, text, xrange):
        self.body.append(text)
        self.bounds.append(xrange)

    def add(self, text):
        self.put(text, (-1e9, 1e9))

    def rect(self, x, y, w, h, fill, **kw):
        self.put('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>'
                 % (num(x), num(y), num(w), num(h), fill, attrs(kw)), (x, x + w))

    def poly(self, points, fill, **kw):
        xs = [p[0] for p in points]
        self.put('<polygon points="%s" fill="%s"%s/>' % (pts(points), fill, attrs(kw)), (min(xs), max(xs)))

    def path(self, d, fill, **kw):
        if not d:
            return
        r = path_xrange(d) or (-1e9, 1e9)
        w = float(kw.get('stroke_width', 0)) / 2
        self.put('<path d="%s" fill="%s"%s/>' % (d, fill, attrs(kw)), (r[0] - w, r[1] + w))

    def line(self, d, color, width, **kw):
        if not d:
            return
        kw.setdefault('stroke_linecap', 'round')
        r = path_xrange(d) or (-1e9, 1e9)
        self.put('<path d="%s" fill="none" stroke="%s" stroke-width="%s"%s/>'
                 % (d, color, num(width), attrs(kw)), (r[0] - width / 2, r[1] + width / 2))

    def circle(self, x, y, r, fill, **kw):
        self.put('<circle cx="%s" cy="%s" r="%s" fill="%s"%s/>' % (num(x), num(y), num(r), fill, attrs(kw)),
                 (x - r, x + r))

    def ellipse(self, x, y, rx, ry, fill, **kw):
        self.put('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"%s/>'
                 % (num(x), num(y), num(rx), num(ry), fill, attrs(kw)), (x - rx, x + rx))

    def open(self, **kw):
        self.put('<g%s>' % attrs(kw), None)

    def close(self):
        self.put('</g>', None)

    def quiet_band(self, top=0, bottom=165, op=0.92):
        """Darkens the top of the picture, where the dialogue box lies over it,
        so that nothing behind the text draws bands through it."""
        dark = '#0b0a14'
        fill = self.vgrad(top, bottom, [(0, dark, op), (0.68, dark, op * 0.85), (1, dark, 0)])
        self.over.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                         % (num(self.x0), num(top), num(self.x1 - self.x0), num(bottom - top), fill))

    @staticmethod
    def ground():
        # Under the scene, so that a hairline between two of its shapes shows
        # the same night in both pictures, never the wide one's sides.
        return '<rect x="0" y="0" width="%d" height="%d" fill="%s"/>\n' % (W, H, NIGHT0)

    def fade_out(self):
        """Over the wide picture's sides: a light dusk toward the outer ends,
        nothing at the scene's edges."""
        dusk = mix(NIGHT0, INK, 0.4)
        d = self.side_dusk
        stops = [(0, dusk, 0), (0.4, dusk, d * 0.12), (0.75, dusk, d * 0.45), (1, dusk, d)]
        left = self.linear(0, 0, self.x0, 0, stops)
        right = self.linear(W, 0, self.x1, 0, stops)
        return ['<rect x="%d" y="0" width="%d" height="600" fill="%s"/>' % (self.x0, -self.x0, left),
                '<rect x="%d" y="0" width="%d" height="600" fill="%s"/>' % (W, self.x1 - W, right)]

    def whole_rects(self):
        """The wide picture's body with each rect the scene and both sides draw
        alike (the same place, fill and height) drawn once across the whole
        width. Side by side, each of the three covers only part of the pixel
        where they meet, and the ground shows through as a dark line there."""
        body = list(self.body)
        bounds = list(self.bounds)
        rect = re.compile(r'<rect x="0" y="([^"]+)" width="%d" height="([^"]+)" (.*)/>$' % W)
        i = 0
        while i < len(body):
            m = rect.match(body[i])
            if m:
                y, h, rest = m.groups()
                left = '<rect x="%s" y="%s" width="%s" height="%s" %s/>' % (num(self.x0), y, num(-self.x0), h, rest)
                right = '<rect x="%s" y="%s" width="%s" height="%s" %s/>' % (num(W), y, num(self.x1 - W), h, rest)
                j = body.index(left, i + 1) if left in body[i + 1:] else None
                k = body.index(right, i + 1) if right in body[i + 1:] else None

                # What lies between was covered beyond the scene by the sides: only
                # if none of it reaches there does one rect draw the same.
                def clear(upto, reaches):
                    return all(b is not None and not reaches(b) for n, b in enumerate(bounds[i + 1:upto], i + 1)
                               if n not in (j, k))
                if (j is not None and k is not None and clear(j, lambda b: b[0] < 0)
                        and clear(k, lambda b: b[1] > W)):
                    body[i] = '<rect x="%s" y="%s" width="%s" height="%s" %s/>' % (
                        num(self.x0), y, num(self.x1 - self.x0), h, rest)
                    bounds[i] = (self.x0, self.x1)
                    for n in sorted((j, k), reverse=True):
                        del body[n]
                        del bounds[n]
            i += 1
        return body

    def kept(self):
        """The body as this picture draws it: the scene leaves out what lies
        wholly beyond its edges, which only the wide picture shows."""
        if self.wide:
            return self.whole_rects()
        return [t for t, b in zip(self.body, self.bounds) if b is None or (b[1] > 0 and b[0] < W)]

    def save(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="600" viewBox="%d 0 %d 600">\n'
                % (self.x1 - self.x0, self.x0, self.x1 - self.x0))
        over = self.fade_out() if self.wide else []
        body = self.kept()
        # the gradients it keeps, in the order its shapes first use them, numbered from 0 again
        order = []
        for gid in re.findall(r'url\(#(g\d+)\)', '\n'.join(body + over + self.over)):
            if gid not in order:
                order.append(gid)
        by_id = {re.search(r'id="(g\d+)"', t).group(1): t for t in self.defs}
        defs = [by_id[gid] for gid in order]
        text = (head
                + ('<defs>\n' + '\n'.join(defs) + '\n</defs>\n' if defs else '')
                + self.ground() + '\n'.join(body + over + self.over) + '\n</svg>\n')
        ids = {gid: 'g%d' % k for k, gid in enumerate(order)}
        text = re.sub(r'(id="|url\(#)(g\d+)', lambda m: m.group(1) + ids.get(m.group(2), m.group(2)), text)
        path = os.path.join(HERE, self.name + ('_wide' if self.wide else '') + '.svg')
        with open(path, 'w', encoding='utf-8') as out:
            out.write(text)
        return path, len(text.encode('utf-8'))


# path builders -------------------------------------------------------------

def d_poly(points):
    return 'M' + ' L'.join(num(x) + ' ' + num(y) for x, y in points) + 'Z'


def d_rect(x, y, w, h):
    return 'M%s %sh%sv%sh%sZ' % (num(x), num(y), num(w), num(h), num(-w))


def d_circle(x, y, r):
    return 'M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z' % (
        num(x - r), num(y), num(r), num(r), num(2 * r), num(r), num(r), num(-2 * r))


def d_ellipse(x, y, rx, ry):
    return 'M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0Z' % (
        num(x - rx), num(y), num(rx), num(ry), num(2 * rx), num(rx), num(ry), num(-2 * rx))


def d_rrect(x, y, w, h, r):
    return ('M%s %sh%sa%s %s 0 0 1 %s %sv%sa%s %s 0 0 1 %s %sh%sa%s %s 0 0 1 %s %sv%sa%s %s 0 0 1 %s %sZ'
            % (num(x + r), num(y), num(w - 2 * r), num(r), num(r), num(r), num(r), num(h - 2 * r),
               num(r), num(r), num(-r), num(r), num(-(w - 2 * r)), num(r), num(r), num(-r), num(-r),
               num(-(h - 2 * r)), num(r), num(r), num(r), num(-r)))


class Perspective:
    """One-point perspective: X right, Y down, depth z outwards; z = 1 is the picture's plane.
    The eye stands at X = eye_x, looking straight ahead at (vx, vy)."""

    def __init__(self, vx, vy, eye_x=0):
        self.vx, self.vy, self.eye_x = vx, vy, eye_x

    def p(self, x, y, z):
        return (self.vx + (x - self.eye_x) / z, self.vy + y / z)

    def wall(self, x, y0, y1, z0, z1):
        """A rectangle in a side wall at X = x."""
        return [self.p(x, y0, z0), self.p(x, y0, z1), self.p(x, y1, z1), self.p(x, y1, z0)]

    def ground(self, x0, x1, y, z0, z1):
        """A rectangle in a floor or ceiling at Y = y."""
        return [self.p(x0, y, z0), self.p(x1, y, z0), self.p(x1, y, z1), self.p(x0, y, z1)]

    def face(self, x0, x1, y0, y1, z):
        """A rectangle facing us at depth z."""
        return [self.p(x0, y0, z), self.p(x1, y0, z), self.p(x1, y1, z), self.p(x0, y1, z)]


# shared scenery -------------------------------------------------------------

def stars(c, rng, n, box, color=CREAM, op=0.8, big=0.08, avoid=None):
    """Tiny diamonds in one path, a few larger four-point sparkles."""
    x0, y0, x1, y1 = box
    small, large = [], []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if avoid and avoid(x, y):
            continue
        if rng.random() < big:
            r = rng.uniform(3, 5)
            q = r * 0.22
            large.append('M%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sZ' % (
                num(x), num(y - r), num(x + q), num(y - q), num(x + r), num(y), num(x + q), num(y + q),
                num(x), num(y + r), num(x - q), num(y + q), num(x - r), num(y), num(x - q), num(y - q)))
            c.glow(x, y, r * 2.2, color=color, op=0.25)
        else:
            r = rng.uniform(0.8, 1.7)
            small.append('M%s %sl%s %sl%s %sl%s %sZ' % (num(x), num(y - r), num(r), num(r), num(-r), num(r),
                                                        num(-r), num(-r)))
    c.path(''.join(small), color, opacity=op * 0.8)
    c.path(''.join(large), color, opacity=op)


def moon(c, x, y, r, lit=CREAM, glow_op=0.35):
    c.glow(x, y, r * 4.5, color=mix(NIGHT3, CREAM, 0.4), op=glow_op)
    c.glow(x, y, r * 1.8, color=CREAM, op=glow_op * 0.8)
    c.circle(x, y, r, mix(lit, AMBER_LT, 0.25))
    shade = mix(mix(lit, AMBER_LT, 0.25), NIGHT3, 0.12)
    # maria as one shadow tone
    c.path(d_ellipse(x - r * 0.3, y - r * 0.15, r * 0.3, r * 0.22) + d_circle(x + r * 0.28, y + r * 0.32, r * 0.17)
           + d_circle(x + r * 0.3, y - r * 0.4, r * 0.1), shade)


def d_crescent(x, y, r, dx, dy, r2, steps=40):
    """The part of the disc (x, y, r) outside the disc (x + dx, y + dy, r2), as a polygon."""
    out = []
    for i in range(steps * 2):
        a = math.pi * 2 * i / (steps * 2)
        px, py = x + r * math.cos(a), y + r * math.sin(a)
        if math.hypot(px - x - dx, py - y - dy) >= r2:
            out.append((a, px, py))
    # walk the lit rim in order, starting just after the gap
    gap = max(range(len(out)), key=lambda k: (out[k][0] - out[k - 1][0]) % (math.pi * 2))
    rim = [(p[1], p[2]) for p in out[gap:] + out[:gap]]
    a0 = math.atan2(rim[-1][1] - y - dy, rim[-1][0] - x - dx)
    a1 = math.atan2(rim[0][1] - y - dy, rim[0][0] - x - dx)
    span = (a1 - a0) % (math.pi * 2)
    if span > math.pi:
        span -= math.pi * 2
    inner = [(x + dx + r2 * math.cos(a0 + span * k / steps), y + dy + r2 * math.sin(a0 + span * k / steps))
             for k in range(1, steps)]
    return d_poly(rim + inner)


def crescent(c, x, y, r, lit=CREAM, sky=None):
    c.glow(x, y, r * 4, color=mix(NIGHT3, CREAM, 0.4), op=0.3)
    c.path(d_crescent(x, y, r, r * 0.45, -r * 0.25, r * 0.88), mix(lit, AMBER_LT, 0.25))


def d_treeline(rng, x0, x1, base, top, low):
    """Round tree tops between x0 and x1 as one shape, closed along base."""
    d = 'M%s %s' % (num(x0), num(base))
    x = x0
    y = rng.uniform(top, low)
    d += 'L%s %s' % (num(x0), num(y))
    while x < x1:
        step = min(rng.uniform(22, 36), x1 - x)
        ny = rng.uniform(top, low) if x + step < x1 else rng.uniform(top, low)
        d += 'Q%s %s %s %s' % (num(x + step / 2), num(min(y, ny) - step * 0.7), num(x + step), num(ny))
        x += step
        y = ny
    return d + 'L%s %sZ' % (num(x1), num(base))


def treeline_ends(d):
    """The heights at which a d_treeline outline starts and ends."""
    nums = [float(v) for v in re.findall(r'-?\d+\.?\d*', d)]
    return nums[3], nums[-3]


def d_treeline_from(rng, x_start, x_end, base, top, low, y_start):
    """Round tree tops from x_start toward x_end (either way), starting at the
    height y_start: the same trees going on from where another line stops."""
    way = 1 if x_end > x_start else -1
    d = 'M%s %sL%s %s' % (num(x_start), num(base), num(x_start), num(y_start))
    x, y = x_start, y_start
    while (x_end - x) * way > 0:
        step = min(rng.uniform(22, 36), abs(x_end - x))
        ny = rng.uniform(top, low)
        d += 'Q%s %s %s %s' % (num(x + way * step / 2), num(min(y, ny) - step * 0.7), num(x + way * step), num(ny))
        x += way * step
        y = ny
    return d + 'L%s %sZ' % (num(x_end), num(base))


def bulbs(c, x0, y0, x1, y1, sag, n, colors, r=4.5, glow=26, op=0.55):
    """A string of coloured bulbs hanging in a curve from (x0, y0) to (x1, y1)."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag
    c.line('M%s %sQ%s %s %s %s' % (num(x0), num(y0), num(mx), num(my + sag), num(x1), num(y1)),
           mix(NIGHT0, INK, 0.3), 1.5)
    for k in range(n):
        t = (k + 0.5) / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (my + sag) + t * t * y1
        col = colors[k % len(colors)]
        c.glow(x, y + r, glow, color=col, op=op)
        c.rect(x - 1.5, y - 1, 3, 3, INK)
        c.ellipse(x, y + r + 1, r * 0.75, r, mix(col, CREAM, 0.35))


def rain(c, rng, n, box, length=18, slant=-4, color=NIGHT3, op=0.5, width=1.2):
    x0, y0, x1, y1 = box
    d = []
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1 - length)
        l = length * rng.uniform(0.6, 1.2)
        d.append('M%s %sl%s %s' % (num(x), num(y), num(slant * l / length), num(l)))
    c.line(''.join(d), color, width, opacity=op)


def skyline(c, rng, x0, x1, base, hmin, hmax, color, lit=None, lit_p=0.25, wmin=30, wmax=70,
            gables=0.4, chimneys=0.5, win=(5, 7), lit_op=0.85):
    """A row of buildings as one silhouette; lit windows gathered in one path."""
    outline = [(x0, base)]
    windows = []
    x = x0
    while x < x1:
        w = min(rng.uniform(wmin, wmax), x1 - x)
        h = rng.uniform(hmin, hmax)
        top = base - h
        kind = rng.random()
        if kind < gables:
            outline += [(x, top), (x + w / 2, top - w * 0.35), (x + w, top)]
        else:
            outline += [(x, top)]
            if rng.random() < chimneys:
                cx = x + rng.uniform(0.15, 0.7) * w
                cw = rng.uniform(6, 10)
                ch = rng.uniform(8, 16)
                outline += [(cx, top), (cx, top - ch), (cx + cw, top - ch), (cx + cw, top)]
            outline += [(x + w, top)]
        if lit:
            ww, wh = win
            gx = ww * 2.6
            gy = wh * 2.4
            rows = int((h - 12) // gy)
            cols = int((w - 8) // gx)
            for row in range(rows):
                for col in range(cols):
                    if rng.random() < lit_p:
                        wx = x + 6 + col * gx
                        wy = top + 8 + row * gy
                        if wy + wh < base - 4:
                            windows.append(d_rect(wx, wy, ww, wh))
        x += w
    outline += [(x, base)]
    c.poly(outline, color)
    if lit and windows:
        c.path(''.join(windows), lit, opacity=lit_op)
    return windows


def person(x, base, h, rng, arms=False):
    """Silhouette path of a figure from the head down to base, for crowds; some wave an arm."""
    hr = h * 0.12
    head = base - h + hr
    neck = head + hr * 1.05
    sh = neck + h * 0.06
    sw = h * 0.24
    d = d_circle(x, head, hr)
    d += 'M%s %sL%s %sQ%s %s %s %sL%s %sL%s %sL%s %sQ%s %s %s %sZ' % (
        num(x - hr * 0.45), num(neck), num(x + hr * 0.45), num(neck), num(x + sw), num(sh - h * 0.02),
        num(x + sw), num(sh + h * 0.1), num(x + sw * 0.9), num(base), num(x - sw * 0.9), num(base),
        num(x - sw), num(sh + h * 0.1), num(x - sw), num(sh - h * 0.02), num(x - hr * 0.45), num(neck))
    if arms:
        sides = [rng.choice([-1, 1])] if rng.random() < 0.7 else [-1, 1]
        for side in sides:
            ax, ay = x + side * sw * 0.75, sh + h * 0.04
            hx, hy = x + side * (sw + h * 0.14), head - h * 0.3
            aw = h * 0.045
            d += d_poly([(ax - aw, ay), (ax + aw, ay), (hx + aw * 0.8, hy), (hx - aw * 0.8, hy)])
            d += d_circle(hx, hy - aw * 0.6, aw * 1.2)
    return d


def floorboards(c, y0, y1, vx, vy, color, op=0.35, n=14, width=1.5, spread=(-400, 1200)):
    """Board seams from y0 down to y1, converging on the point (vx, vy)."""
    d = []
    for i in range(n + 1):
        bx = spread[0] + i * (spread[1] - spread[0]) / n
        tx = vx + (bx - vx) * (y0 - vy) / (y1 - vy)
        d.append('M%s %sL%s %s' % (num(tx), num(y0), num(bx), num(y1)))
    c.line(''.join(d), color, width, opacity=op)
