#!/usr/bin/env python3
"""Sample-exact shaping of rendered music (raw 32-bit float, stereo, 44.1 kHz).

  loop.py fold IN OUT LENGTH PAD [INTRO INTRO_OUT LEAD]
      Folds everything rendered past LENGTH samples back over the start, so the
      ringing of the last bars sounds over the first ones as it would when the
      music runs round; then writes the loop with PAD samples of its own end
      before it and of its own start after it. Filters and compressors run over
      the padded copy and the padding is cut off afterwards: their state at the
      end of the loop and at its start is then the same, and the seam stays
      continuous.
      With INTRO, the first INTRO samples are played once and the loop is the
      rest; INTRO_OUT gets them followed by PAD samples of the loop. The loop's
      start follows the intro's end in the render, and its own end once folded:
      over the last LEAD samples of each the other's fade in, so that the
      start follows either without a jump.
  loop.py once IN OUT LENGTH FADE
      Cuts or pads to LENGTH samples, the last FADE samples fading out.
"""

import array
import math
import sys


def read(path):
    a = array.array("f")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    if sys.byteorder != "little":
        a.byteswap()
    if len(a) % 2:
        raise SystemExit(f"{path}: odd number of samples in a stereo file")
    return a


def write(path, a):
    if sys.byteorder != "little":
        a = array.array("f", a)
        a.byteswap()
    with open(path, "wb") as f:
        a.tofile(f)


def loud_enough(a, src):
    """sox reads floats into fixed point: nothing may reach full scale."""
    if a and max(max(a), -min(a)) >= 0.99:
        raise SystemExit(f"{src}: the render reaches full scale; lower its synth gain")


def fold(src, dst, length, pad, intro=0, intro_dst=None, lead=0):
    a = read(src)
    loud_enough(a, src)
    if len(a) < 2 * length:
        raise SystemExit(f"{src}: {len(a) // 2} samples rendered, the loop needs {length}")
    start = 2 * intro
    n = 2 * (length - intro)
    raw = a[start:start + n]
    body = array.array("f", raw)
    for i in range(start + n, len(a)):
        body[(i - start - n) % n] += a[i]
    head = a[:start]
    if intro_dst:
        # The loop's start follows the intro's end in the render: after either
        # the intro or the loop's own end it must sound as if both had led
        # there. Each ends with the other's last LEAD samples fading in.
        m = min(2 * lead, start, n)
        for i in range(0, m, 2):
            g = 0.5 * (1 - math.cos(math.pi * (i // 2 + 1) / (m // 2)))
            for c in (0, 1):
                head[start - m + i + c] += g * raw[n - m + i + c]
                body[n - m + i + c] += g * a[start - m + i + c]
        loud_enough(head, src)
    loud_enough(body, src)
    p = 2 * pad
    write(dst, body[n - p:] + body + body[:p])
    if intro_dst:
        write(intro_dst, head + body[:p])


def once(src, dst, length, fade):
    a = read(src)
    loud_enough(a, src)
    n = 2 * length
    if len(a) < n:
        a.extend([0.0] * (n - len(a)))
    body = a[:n]
    for i in range(fade):
        g = 0.5 * (1 + math.cos(math.pi * (i + 1) / fade))
        j = 2 * (length - fade + i)
        body[j] *= g
        body[j + 1] *= g
    write(dst, body)


def main():
    if sys.argv[1:2] == ["fold"] and len(sys.argv) == 9:
        src, dst = sys.argv[2:4]
        fold(src, dst, int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]), sys.argv[7], int(sys.argv[8]))
        return
    if len(sys.argv) != 6 or sys.argv[1] not in ("fold", "once"):
        raise SystemExit(__doc__)
    mode, src, dst = sys.argv[1:4]
    x, y = int(sys.argv[4]), int(sys.argv[5])
    (fold if mode == "fold" else once)(src, dst, x, y)


if __name__ == "__main__":
    main()
