#!/usr/bin/env python3
"""Synthesized sound effects, written as raw 32-bit float mono at 44.1 kHz.

  sfx.py click OUT    the interface's soft click
  sfx.py laugh OUT    a short light laugh: five breathy "ha" syllables

The laugh is a small formant synthesizer: a glottal pulse train with jitter,
shimmer and breath noise, shaped by five vocal-tract resonances of an open,
smiling "a"; each syllable starts on an aspirated "h" through the same
resonances. Pitch and loudness fall from syllable to syllable, as a laugh runs
out of breath. Every random number comes from a fixed seed.
"""

import array
import math
import random
import sys

RATE = 44100


def write(path, samples):
    a = array.array("f", samples)
    if sys.byteorder != "little":
        a.byteswap()
    with open(path, "wb") as f:
        a.tofile(f)


class Resonator:
    """A two-pole resonance (Klatt's digital resonator) with unit gain at 0 Hz."""

    def __init__(self):
        self.y1 = self.y2 = 0.0
        self.set(500, 100)

    def set(self, freq, bw):
        c = -math.exp(-2 * math.pi * bw / RATE)
        b = 2 * math.exp(-math.pi * bw / RATE) * math.cos(2 * math.pi * freq / RATE)
        self.a, self.b, self.c = 1 - b - c, b, c

    def __call__(self, x):
        y = self.a * x + self.b * self.y1 + self.c * self.y2
        self.y2, self.y1 = self.y1, y
        return y


def click():
    """A wooden tick: a short filtered noise edge over two quickly dying tones."""
    rng = random.Random(7)
    n = int(0.09 * RATE)
    tone_hi, tone_lo, noise = Resonator(), Resonator(), Resonator()
    tone_hi.set(2300, 260)
    tone_lo.set(820, 160)
    noise.set(3200, 1800)
    out = []
    for i in range(n):
        t = i / RATE
        burst = rng.uniform(-1, 1) * math.exp(-t / 0.0016)
        exc = 1.0 if i == 0 else 0.0
        s = (0.55 * tone_hi(exc * 60) * math.exp(-t / 0.012)
             + 0.45 * tone_lo(exc * 40) * math.exp(-t / 0.018)
             + 0.35 * noise(burst))
        out.append(s)
    fade = int(0.01 * RATE)
    for i in range(fade):
        out[n - fade + i] *= 0.5 * (1 + math.cos(math.pi * (i + 1) / fade))
    peak = max(abs(s) for s in out)
    return [s / peak * 0.8 for s in out]


# Formants of an open "a" from a young woman's voice, a little raised by the
# smile of laughing: (frequency, bandwidth) in Hz.
VOWEL = [(980, 110), (1620, 130), (2950, 190), (4050, 280), (4900, 380)]

# Syllables: onset (s), aspiration (s), voiced length (s), pitch (Hz), level.
SYLLABLES = [
    (0.000, 0.036, 0.095, 450, 1.00),
    (0.165, 0.030, 0.085, 426, 0.90),
    (0.318, 0.028, 0.080, 404, 0.80),
    (0.465, 0.028, 0.080, 384, 0.68),
    (0.610, 0.030, 0.125, 358, 0.55),
]


def laugh():
    rng = random.Random(1789)
    n = int(1.0 * RATE)
    breath = (0.83, 0.15, 0.05)      # the breath taken after the last "ha"
    tract = [Resonator() for _ in VOWEL]
    air = Resonator()
    air.set(6500, 4200)
    out = [0.0] * n
    phase, jitter, shimmer, last_flow = 0.0, 1.0, 1.0, 0.0
    for i in range(n):
        t = i / RATE
        voiced = aspir = f0 = closing = 0.0
        for onset, h, v, pitch, level in SYLLABLES:
            u = t - onset
            if 0 <= u < h:
                aspir = level * 0.6 * (u / h) ** 1.5
            elif h <= u < h + v + 0.04:
                w = (u - h) / v
                attack = min(1.0, (u - h) / 0.010)
                body = (1 - w) ** 0.6 if w < 1 else 0.0
                voiced = level * attack * max(body, 0.0)
                aspir = level * 0.22 * attack * max(1 - w, 0.0) + level * 0.3 * math.exp(-(u - h) / 0.012)
                # A lift at the start, then the pitch falls through the syllable.
                ww = min(w, 1.0)
                f0 = pitch * (1 + 0.05 * math.sin(math.pi * ww) - 0.14 * ww)
                closing = ww
        b0, blen, blevel = breath
        if b0 <= t < b0 + blen:
            aspir += blevel * math.sin(math.pi * (t - b0) / blen) ** 2

        # The vowel closes a little as each syllable dies away; breath alone
        # goes through wider resonances.
        for k, (fr, bw) in enumerate(VOWEL):
            if k == 0:
                fr -= 200 * closing
            tract[k].set(fr, bw * (1.0 if voiced else 1.7))

        src, open_phase = 0.0, True
        if f0 > 0:
            phase += f0 * jitter / RATE
            if phase >= 1.0:
                phase -= 1.0
                jitter = 1 + rng.gauss(0, 0.012)
                shimmer = 1 + rng.gauss(0, 0.05)
            # Rosenberg glottal flow; its slope is what reaches the ear.
            op, cl = 0.45, 0.16
            if phase < op:
                flow = 0.5 * (1 - math.cos(math.pi * phase / op))
            elif phase < op + cl:
                flow = math.cos(0.5 * math.pi * (phase - op) / cl)
            else:
                flow = 0.0
            open_phase = phase < op + cl
            flow *= voiced * shimmer
            src = (flow - last_flow) * 40.0
            last_flow = flow
        else:
            last_flow = 0.0
        # Breath noise rides on the open phase of each glottal cycle.
        noise = rng.gauss(0, 1) * (0.12 * voiced * (1.0 if open_phase else 0.3) + 0.55 * aspir)
        x = src + noise
        for r in tract:
            x = r(x)
        # The breath's hiss above the vowel.
        out[i] = x + 0.12 * air(rng.gauss(0, 1) * (aspir + 0.15 * voiced))
    peak = max(abs(s) for s in out) or 1.0
    return [s / peak * 0.8 for s in out]


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("click", "laugh"):
        raise SystemExit(__doc__)
    write(sys.argv[2], click() if sys.argv[1] == "click" else laugh())


if __name__ == "__main__":
    main()
