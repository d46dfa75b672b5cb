#!/usr/bin/env python3
"""Paints every backdrop of the game as an 800 x 600 SVG beside this script,
and each again 1400 x 600 (NAME_wide.svg), the scene at its centre and the
place running on to both sides, for windows wider than the scene.

    python3 make_backdrops.py            # all of them
    python3 make_backdrops.py bg_4 bg_6  # only these

Backdrops have no outlines; light is drawn as radial gradients fading to
transparent. Every random choice is seeded, so a run always writes the same files.
"""
import os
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
LIMIT = 120000
# the backdrops that the dialogue box lies over
UNDER_THE_BOX = {'bg_%d' % n for n in (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17)}


def order(name):
    tail = name[3:]
    return (not tail.isdigit(), int(tail) if tail.isdigit() else 0, name)


def main(names):
    for name in names or sorted(SCENES, key=order):
        for wide in (False, True):
            c = Canvas(name, wide)
            SCENES[name](c)
            if name in UNDER_THE_BOX:
                c.quiet_band()
            path, size = c.save()
            print('%-17s %6d bytes' % (os.path.basename(path)[:-4], size))
            if size > LIMIT:
                print('  %s is over %d bytes' % (path, LIMIT), file=sys.stderr)


if __name__ == '__main__':
    main(sys.argv[1:])
