#!/usr/bin/env python3
"""Paints every backdrop of the game as an 800 x 600 SVG beside this script.

    python3 make_backdrops.py            # all of them
    python3 make_backdrops.py bg_4 bg_6  # only these

Backdrops have no outlines; light is drawn as radial gradients fading to
transparent. Every random choice is seeded, so a run always writes the same files.
"""
import sys

sys.dont_write_bytecode = True

from backdrop_kit import Canvas  # noqa: E402
from scenes_rooms import ROOMS  # noqa: E402
from scenes_outside import OUTSIDE  # noqa: E402
from scenes_cards import CARDS  # noqa: E402

SCENES = {}
SCENES.update(ROOMS)
SCENES.update(OUTSIDE)
SCENES.update(CARDS)
LIMIT = 60000


def order(name):
    tail = name[3:]
    return (not tail.isdigit(), int(tail) if tail.isdigit() else 0, name)


def main(names):
    for name in names or sorted(SCENES, key=order):
        c = Canvas(name)
        SCENES[name](c)
        path, size = c.save()
        print('%-12s %6d bytes' % (name, size))
        if size > LIMIT:
            print('  %s is over %d bytes' % (name, LIMIT), file=sys.stderr)


if __name__ == '__main__':
    main(sys.argv[1:])
