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
    return out


# Formants of an open "a" from a young woman's voice, a little raised by the
# smile of laughing: (frequency, bandwidth) in Hz.
VOWEL = [(980, 110), (1620, 130), (2950, 190), (4050, 280), (4900, 380)]

# Syllables: onset (s), aspiration (s), voiced length (s), pitch (Hz), level.
SYLLABLES = [
    (0.000, 0.050, 0.115, 440, 1.00),
    (0.175, 0.040, 0.095, 415, 0.88),
    (0.335, 0.038, 0.090, 395, 0.78),
    (0.488, 0.036, 0.088, 372, 0.64),
    (0.636, 0.040, 0.135, 345, 0.50),
]


def laugh():
    rng = random.Random(1789)
    length = 1.02
    n = int(length * RATE)
    # The breath intake after the last "ha".
    breath = (0.86, 0.14, 0.10)
    tract = [Resonator() for _ in VOWEL]
    out = [0.0] * n
    phase = 0.0
    period_jitter = 1.0
    amp_shimmer = 1.0
    low = 0.0
    for i in range(n):
        t = i / RATE
        voiced, aspir, f0 = 0.0, 0.0, 0.0
        closing = 0.0
        for onset, h, v, pitch, level in SYLLABLES:
            if onset <= t < onset + h + v + 0.03:
                u = t - onset
                if u < h:
                    # The "h": breath alone, swelling into the vowel.
                    aspir = level * 0.5 * (u / h) ** 1.5
                else:
                    w = (u - h) / v
                    attack = min(1.0, (u - h) / 0.012)
                    decay = max(0.0, 1 - w) ** 0.7 if w < 1 else 0.0
                    tailoff = math.exp(-(u - h - v) / 0.008) if w >= 1 else 1.0
                    voiced = level * attack * (decay if w < 1 else 0.0) * tailoff
                    aspir = level * 0.16 * attack * max(0.0, 1 - w) + 0.0
                    # A lift at the start, then the pitch falls through the syllable.
                    f0 = pitch * (1 + 0.06 * math.sin(math.pi * min(w, 1.0)) - 0.13 * min(w, 1.0))
                    closing = min(w, 1.0)
        b0, blen, blevel = breath
        if b0 <= t < b0 + blen:
            u = (t - b0) / blen
            aspir += blevel * math.sin(math.pi * u) ** 2

        # Formants: the vowel closes a little as each syllable dies away.
        for k, (fr, bw) in enumerate(VOWEL):
            if k == 0:
                fr = fr - 220 * closing
            tract[k].set(fr, bw * (1.6 if voiced == 0.0 else 1.0))

        src = 0.0
        if f0 > 0:
            phase += f0 * period_jitter / RATE
            if phase >= 1.0:
                phase -= 1.0
                period_jitter = 1 + rng.gauss(0, 0.012)
                amp_shimmer = 1 + rng.gauss(0, 0.06)
            # Rosenberg glottal flow; its slope is what the lips radiate.
            op, cl = 0.42, 0.18
            if phase < op:
                flow = 0.5 * (1 - math.cos(math.pi * phase / op))
            elif phase < op + cl:
                flow = math.cos(0.5 * math.pi * (phase - op) / cl)
            else:
                flow = 0.0
            src = flow * voiced * amp_shimmer
            open_phase = phase < op + cl
        else:
            open_phase = True
        noise = rng.gauss(0, 1)
        # Breath noise rides on the open phase of each glottal cycle.
        breathy = noise * (0.22 * voiced * (1.0 if open_phase else 0.35) + aspir)
        x = src + breathy
        for r in tract:
            x = r(x)
        # Radiation at the lips: a first difference.
        y = x - low
        low = x
        out[i] = y
    peak = max(abs(s) for s in out) or 1.0
    return [s / peak * 0.8 for s in out]


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("click", "laugh"):
        raise SystemExit(__doc__)
    write(sys.argv[2], click() if sys.argv[1] == "click" else laugh())


if __name__ == "__main__":
    main()
