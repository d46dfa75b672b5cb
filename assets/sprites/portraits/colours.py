"""The palette and the two colour rules: one shadow tone, one light tone."""

LINE = "#1a1426"
HILITE = "#fbf4e6"
ROSE = "#d9828f"
NIGHT = "#1f2a4d"
LAMP = "#ffd89a"


def _rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    """a blended toward b by t (0..1)."""
    ra, rb = _rgb(a), _rgb(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ra, rb))


def shade(c, t=0.3):
    """The one shadow tone of a colour: toward the night blue, so shadows read cool."""
    return mix(c, NIGHT, t)


def light(c, t=0.35):
    """The one light tone: toward lamp amber."""
    return mix(c, LAMP, t)
