#!/usr/bin/env python3
"""Sample-exact shaping of rendered music (raw 32-bit float, stereo, 44.1 kHz).

  loop.py fold IN OUT LENGTH PAD
      Folds everything rendered past LENGTH samples back over the start, so the
      ringing of the last bars sounds over the first ones as it would when the
      music runs round; then writes the loop with PAD samples of its own end
      before it and of its own start after it. Filters and compressors run over
      the padded copy and the padding is cut off afterwards: their state at the
      end of the loop and at its start is then the same, and the seam stays
      continuous.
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


def fold(src, dst, length, pad):
    a = read(src)
    loud_enough(a, src)
    n = 2 * length
    if len(a) < n:
        raise SystemExit(f"{src}: {len(a) // 2} samples rendered, the loop needs {length}")
    body = a[:n]
    for i in range(n, len(a)):
        body[(i - n) % n] += a[i]
    loud_enough(body, src)
    p = 2 * pad
    write(dst, body[n - p:] + body + body[:p])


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
    if len(sys.argv) != 6 or sys.argv[1] not in ("fold", "once"):
        raise SystemExit(__doc__)
    mode, src, dst = sys.argv[1:4]
    x, y = int(sys.argv[4]), int(sys.argv[5])
    (fold if mode == "fold" else once)(src, dst, x, y)


if __name__ == "__main__":
    main()
