#!/usr/bin/env python3
"""Synthesized sound effects, written as raw 32-bit float mono at 44.1 kHz.

  sfx.py click OUT    the interface's soft click
  sfx.py laugh OUT    a short light laugh: a catch of breath, "ha"s slowing as it runs out, a giggle, a breath in

The laugh is a small formant synthesizer: a glottal pulse train with jitter,
shimmer and breath noise, shaped by five vocal-tract resonances of the vowel
each syllable is laughed on; each syllable starts on an aspirated "h" through
the same resonances, and the voice's harmonics above them carry its edge. Syllables differ in vowel, pitch, length and spacing, as
a laugh rises with the joke and then runs out of breath; the breaths in are
noise through a narrowed mouth, falling away above its resonance. Every random number comes from a fixed seed.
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


class Lowpass:
    """One pole: a gentle fall of 6 dB an octave above its corner."""

    def __init__(self, corner):
        self.k = 1 - math.exp(-2 * math.pi * corner / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.k * (x - self.y)
        return self.y


def click():
    """A soft wooden tick with a little body under it: a short noise edge over
    three quickly dying tones, struck by a pulse a millisecond wide, so that it
    rises from silence rather than jumping."""
    rng = random.Random(7)
    n = int(0.12 * RATE)
    tone_hi, tone_mid, tone_lo, noise = Resonator(), Resonator(), Resonator(), Resonator()
    tone_hi.set(2300, 300)
    tone_mid.set(820, 150)
    tone_lo.set(310, 70)
    noise.set(2800, 1600)
    strike = int(0.0012 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        # the finger's pulse: a raised cosine, zero at its first sample
        exc = 0.5 * (1 - math.cos(2 * math.pi * i / strike)) if i < strike else 0.0
        edge = min(1.0, i / strike)
        burst = rng.uniform(-1, 1) * edge * math.exp(-t / 0.0022)
        s = (0.42 * tone_hi(exc * 4.0) * math.exp(-t / 0.010)
             + 0.50 * tone_mid(exc * 3.0) * math.exp(-t / 0.020)
             + 0.60 * tone_lo(exc * 2.2) * math.exp(-t / 0.032)
             + 0.22 * noise(burst))
        out.append(s)
    fade = int(0.03 * RATE)
    for i in range(fade):
        out[n - fade + i] *= 0.5 * (1 + math.cos(math.pi * (i + 1) / fade))
    peak = max(abs(s) for s in out)
    return [s / peak * 0.8 for s in out]


# Formants of three vowels of a young woman's voice, a little raised by the
# smile of laughing: (frequency, bandwidth) in Hz. "a" as in "ha", "e" as in
# "heh", "i" as in "hee".
VOWELS = {
    "a": [(980, 110), (1620, 130), (2950, 190), (4050, 280), (4900, 380), (6100, 600)],
    "e": [(660, 90), (2050, 120), (2880, 180), (4000, 260), (4900, 380), (6200, 600)],
    "i": [(420, 80), (2500, 130), (3150, 200), (4100, 280), (4900, 380), (6400, 650)],
}

# The laugh as a person does it: a catch of breath, a burst of "ha"s that
# rise with the joke, then run down, each a little later and longer than the
# one before as the breath gives out, a giggle, a long falling "haa", then the
# breath back in. Each syllable: onset (s), aspiration (s), voiced length (s),
# pitch at its start and end (Hz), level, vowel.
SYLLABLES = [
    (0.190, 0.022, 0.088, 540, 496, 1.00, "a"),
    (0.330, 0.016, 0.080, 574, 532, 0.90, "a"),
    (0.468, 0.015, 0.082, 522, 484, 0.82, "e"),
    (0.615, 0.020, 0.094, 490, 456, 0.75, "a"),
    (0.782, 0.030, 0.070, 538, 516, 0.66, "i"),
    (0.975, 0.016, 0.078, 500, 478, 0.58, "i"),
    (1.200, 0.045, 0.210, 452, 328, 0.60, "a"),
]

# Breaths in: start (s), length (s), level, the squeak of voice at its top
# (Hz, 0 for none). Air drawn in goes through a narrowed, "i"-like mouth.
INTAKES = [(0.020, 0.150, 1.6, 0), (1.500, 0.300, 1.4, 760)]


def laugh():
    rng = random.Random(1789)
    n = int(1.86 * RATE)
    tract = [Resonator() for _ in range(6)]
    # Breath is not white: air through the mouth has a hollow peak of its own
    # and falls away above it; the voice's edge rides above the vowel's
    # resonances, where a cascade of them alone would lose it.
    mouth, mouth_tilt = Resonator(), Lowpass(3200)
    mouth.set(2400, 1500)
    edge = Resonator()
    edge.set(6000, 2600)
    out = [0.0] * n
    phase, jitter, shimmer, last_flow = 0.0, 1.0, 1.0, 0.0
    # Each syllable is a little louder or softer than planned, as breath allows.
    wobble = [1 + rng.uniform(-0.06, 0.06) for _ in SYLLABLES]
    for i in range(n):
        t = i / RATE
        voiced = aspir = f0 = closing = 0.0
        vowel, inhale = VOWELS["a"], 0.0
        for k, (onset, h, v, p0, p1, level, vw) in enumerate(SYLLABLES):
            u = t - onset
            level *= wobble[k]
            if 0 <= u < h:
                aspir = level * 0.6 * (u / h) ** 1.5
                vowel = VOWELS[vw]
            elif h <= u < h + v + 0.04:
                w = (u - h) / v
                attack = min(1.0, (u - h) / 0.010)
                body = (1 - w) ** 0.6 if w < 1 else 0.0
                voiced = level * attack * max(body, 0.0)
                aspir = level * 0.22 * attack * max(1 - w, 0.0) + level * 0.3 * math.exp(-(u - h) / 0.012)
                # A lift at the start, then the pitch falls through the syllable.
                ww = min(w, 1.0)
                f0 = (p0 + (p1 - p0) * ww) * (1 + 0.05 * math.sin(math.pi * ww))
                closing = ww
                vowel = VOWELS[vw]
        for b0, blen, blevel, squeak in INTAKES:
            u = (t - b0) / blen
            if 0 <= u < 1:
                # Drawn in fast, stopped short at the top of the breath.
                inhale = blevel * (u ** 1.2) * (1 - u) ** 0.35 * 1.6
                vowel = VOWELS["i"]
                if squeak and u > 0.55:
                    ws = (u - 0.55) / 0.45
                    f0 = squeak * (0.9 + 0.18 * ws)
                    voiced = 0.16 * math.sin(math.pi * ws)
                    closing = 0.0

        # The vowel closes a little as each syllable dies away; breath alone
        # goes through wider resonances.
        for k, (fr, bw) in enumerate(vowel):
            if k == 0:
                fr -= 0.2 * fr * closing
            tract[k].set(fr, bw * (1.0 if voiced > 0.2 else 1.8))

        src, open_phase = 0.0, True
        if f0 > 0:
            phase += f0 * jitter / RATE
            if phase >= 1.0:
                phase -= 1.0
                jitter = 1 + rng.gauss(0, 0.014)
                shimmer = 1 + rng.gauss(0, 0.06)
            # Rosenberg glottal flow; its slope is what reaches the ear. A quick
            # closure is what gives a laughing voice its upper harmonics.
            op, cl = 0.45, 0.08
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
        noise = rng.gauss(0, 1) * (0.12 * voiced * (1.0 if open_phase else 0.3) + 0.55 * aspir + 0.5 * inhale)
        x = src + noise
        for r in tract:
            x = r(x)
        # The breath's hiss above the vowel, shaped by the mouth; an intake is
        # mostly hiss. The voice's edge: its harmonics from 4 to 8 kHz.
        hiss = mouth(mouth_tilt(rng.gauss(0, 1) * (0.35 * (aspir + 0.15 * voiced) + 0.6 * inhale)))
        out[i] = x + hiss + 0.2 * edge(src)
    peak = max(abs(s) for s in out) or 1.0
    return [s / peak * 0.8 for s in out]


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("click", "laugh"):
        raise SystemExit(__doc__)
    write(sys.argv[2], click() if sys.argv[1] == "click" else laugh())


if __name__ == "__main__":
    main()
