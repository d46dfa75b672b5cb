#!/usr/bin/env python3
"""WCAG 2 contrast of the game's name tags and notifications against what
lies behind them, drawn from the backdrops as the game draws them.

    tools/contrast.py SVG_PREVIEW [LABEL=]BACKDROP_DIR [[LABEL=]BACKDROP_DIR ...]

SVG_PREVIEW is the build's svg_preview (build/svg_preview), which rasterizes
as the game does; ImageMagick's `convert` reads its pictures. For each
directory (say the backdrops before and after a change) it prints, per name
colour, the lowest and highest ratio of the tag against the dialogue box as
drawn over each story backdrop (blue at 0.65 over the picture, under the tag
at (16, 2)), and the ratio of a silver notification against the picture
against the mean of the notification's path (x 300-480, y 200-520).
A Markdown table goes to standard output.
"""
import os
import subprocess
import sys
import tempfile

STORY = ['bg_%d' % n for n in (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17)]
NAMES = [('green', (0, 255, 0)), ('magenta', (255, 0, 255)), ('cyan', (0, 255, 255)), ('red', (255, 0, 0)),
         ('yellow', (255, 255, 0)), ('dark grey', (64, 64, 64))]
SILVER = (192, 192, 192)
BLUE = (0, 0, 255)
BOX_OPACITY = 0.65
TAG = (16, 2, 196, 26)          # where a name tag's letters lie (x0, y0, x1, y1)
NOTE_PATH = (300, 200, 480, 520)


def channel(v):
    s = v / 255.0
    return s / 12.92 if s <= 0.04045 else ((s + 0.055) / 1.055) ** 2.4


def luminance(c):
    return 0.2126 * channel(c[0]) + 0.7152 * channel(c[1]) + 0.0722 * channel(c[2])


def ratio(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def pixels(preview, svg, work):
    png = os.path.join(work, os.path.basename(svg) + '.png')
    subprocess.run([preview, png, '1', svg], check=True)
    # svg_preview leaves a gap beside the picture: only the picture's 800 x 600 are read
    raw = subprocess.run(['convert', png, '-crop', '800x600+0+0', '+repage', '-background', 'black', '-flatten',
                          '-depth', '8', 'rgb:-'],
                         check=True, capture_output=True).stdout
    return raw


def region(raw, box, width=800):
    x0, y0, x1, y1 = box
    out = []
    for y in range(y0, y1):
        row = raw[(y * width + x0) * 3:(y * width + x1) * 3]
        out.extend(tuple(row[i:i + 3]) for i in range(0, len(row), 3))
    return out


def mean(colours):
    n = len(colours)
    return tuple(sum(c[i] for c in colours) / n for i in range(3))


def under_box(c):
    return tuple(BLUE[i] * BOX_OPACITY + c[i] * (1 - BOX_OPACITY) for i in range(3))


def measure(preview, folder, work):
    tags = {name: [] for name, _ in NAMES}
    notes = {}
    for bg in STORY:
        svg = os.path.join(folder, bg + '.svg')
        if not os.path.exists(svg):
            continue
        raw = pixels(preview, svg, work)
        box = under_box(mean(region(raw, TAG)))
        for name, col in NAMES:
            tags[name].append((ratio(col, box), bg))
        notes[bg] = ratio(SILVER, mean(region(raw, NOTE_PATH)))
    return tags, notes


def main(args):
    if len(args) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    preview = args[0]
    labels = [a.split('=', 1)[0] if '=' in a else a for a in args[1:]]
    folders = [a.split('=', 1)[1] if '=' in a else a for a in args[1:]]
    results = []
    with tempfile.TemporaryDirectory() as work:
        for folder in folders:
            results.append(measure(preview, folder, work))
    head = '| name colour | ' + ' | '.join(labels) + ' |'
    print(head)
    print('|---|' + '---|' * len(folders))
    for name, _ in NAMES:
        cells = []
        for tags, _ in results:
            rs = tags[name]
            lo, hi = min(rs), max(rs)
            cells.append('%.2f (%s) to %.2f' % (lo[0], lo[1], hi[0]))
        print('| %s on the box | %s |' % (name, ' | '.join(cells)))
    for bg in ('bg_8', 'bg_9'):
        print('| silver note over %s | %s |' % (bg, ' | '.join('%.2f' % notes.get(bg, 0) for _, notes in results)))
    worst = [min((v, bg) for bg, v in notes.items()) for _, notes in results]
    print('| silver note, worst backdrop | %s |' % ' | '.join('%.2f (%s)' % w for w in worst))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
