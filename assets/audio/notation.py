"""A small score notation and a Standard MIDI File writer, used by compose.py.

Times are in beats (quarter notes) as Fractions, so that bars add up exactly;
they become ticks only when the file is written.

Melody text: notes separated by blanks, bar lines "|" checked against the
meter. A note is a pitch (C4 is middle C, sharps "#", flats "b"), "r" for a
rest, or pitches struck together, in brackets and joined by dots ("[C4.E4.G4]"),
followed by a duration built from w h q e s (whole ... sixteenth), t (a
triplet eighth) and u (a triplet quarter); "." dots the letter before it and
"+" adds durations ("h+e"). A trailing "~" ties the note into the next one of
the same pitch, "!" accents it and "?" makes it a ghost note.
"""

import itertools
import random
import re
import struct
from fractions import Fraction as F

PPQ = 480
SAMPLE_RATE = 44100

NOTE_BASE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
LETTER_BEATS = {"w": F(4), "h": F(2), "q": F(1), "e": F(1, 2), "s": F(1, 4),
                "t": F(1, 3), "u": F(2, 3)}


def pitch(name):
    m = re.fullmatch(r"([A-G])(#|b)?(-?\d)", name)
    if not m:
        raise ValueError(f"bad pitch {name!r}")
    pc = NOTE_BASE[m.group(1)] + {"#": 1, "b": -1, None: 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + pc


def pitch_class(name):
    m = re.fullmatch(r"([A-G])(#|b)?", name)
    if not m:
        raise ValueError(f"bad note name {name!r}")
    return (NOTE_BASE[m.group(1)] + {"#": 1, "b": -1, None: 0}[m.group(2)]) % 12


def duration(text):
    total = F(0)
    for piece in text.split("+"):
        m = re.fullmatch(r"([whqestu])(\.?)", piece)
        if not m:
            raise ValueError(f"bad duration {text!r}")
        d = LETTER_BEATS[m.group(1)]
        total += d * F(3, 2) if m.group(2) else d
    return total


# Chord qualities as intervals above the root. Tensions above the octave keep
# their real size so that voicings can tell a ninth from a second.
QUALITIES = {
    "": (0, 4, 7), "m": (0, 3, 7), "5": (0, 7), "7": (0, 4, 7, 10),
    "maj7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "m9": (0, 3, 7, 10, 14),
    "maj9": (0, 4, 7, 11, 14), "add9": (0, 4, 7, 14), "madd9": (0, 3, 7, 14),
    "sus2": (0, 2, 7), "sus4": (0, 5, 7), "7sus4": (0, 5, 7, 10),
    "9sus4": (0, 5, 7, 10, 14), "9": (0, 4, 7, 10, 14), "m7b5": (0, 3, 6, 10),
    "dim": (0, 3, 6), "dim7": (0, 3, 6, 9), "aug": (0, 4, 8), "6": (0, 4, 7, 9),
    "m6": (0, 3, 7, 9), "maj7#11": (0, 4, 7, 11, 18), "7b9": (0, 4, 7, 10, 13),
    "m11": (0, 3, 7, 10, 14, 17), "mmaj7": (0, 3, 7, 11),
}


class Chord:
    def __init__(self, symbol):
        m = re.fullmatch(r"([A-G](?:#|b)?)([^/]*)(?:/([A-G](?:#|b)?))?", symbol)
        if not m or m.group(2) not in QUALITIES:
            raise ValueError(f"bad chord {symbol!r}")
        self.symbol = symbol
        self.root = pitch_class(m.group(1))
        self.intervals = QUALITIES[m.group(2)]
        self.bass = pitch_class(m.group(3)) if m.group(3) else self.root

    def pcs(self):
        return [(self.root + i) % 12 for i in self.intervals]

    def tone(self, degree):
        """Pitch class of a chord degree: 1 root, 3 third (or suspension), 5, 7."""
        want = {1: (0,), 3: (3, 4, 5, 2), 5: (7, 6, 8), 7: (10, 11, 9)}[degree]
        for w in want:
            if w in self.intervals:
                return (self.root + w) % 12
        return self.root if degree != 5 else (self.root + 7) % 12


def nearest(pc, around):
    """The MIDI note of pitch class pc closest to the note `around`."""
    base = around - ((around - pc) % 12)
    return base if around - base <= 6 else base + 12


def voicing(chord, lo, hi, n, prev=None, center=None):
    """n chord tones between lo and hi, as close as possible to prev. Adjacent
    semitones are avoided, and all tones kept, as long as the range allows."""
    for strict in (True, False):
        v = _voicing(chord, lo, hi, n, prev, center, strict)
        if v:
            return v
    raise ValueError(f"no voicing of {chord.symbol} in {lo}..{hi}")


def _voicing(chord, lo, hi, n, prev, center, strict):
    pcs = chord.pcs()
    essential = {chord.tone(3)}
    if len(chord.intervals) > 3:
        essential.add(chord.tone(7))
    pool = [p for p in range(lo, hi + 1) if p % 12 in pcs]
    want = min(n, len(set(pcs))) if strict else min(n, 3, len(set(pcs)))
    best, best_score = None, None
    for combo in itertools.combinations(pool, n):
        got = {p % 12 for p in combo}
        if len(got) < want or not essential <= got:
            continue
        if combo[-1] - combo[0] > (4 * n + 4 if strict else 24):
            continue
        if strict and any(b - a == 1 for a, b in zip(combo, combo[1:])):
            continue
        if prev:
            score = sum(abs(a - b) for a, b in zip(combo, prev))
        else:
            mid = center if center is not None else (lo + hi) / 2
            score = abs(sum(combo) / n - mid)
        if best_score is None or score < best_score:
            best, best_score = combo, score
    return list(best) if best else None


def progression(text, start, bar_beats):
    """'| D | A/C# | Bm7 G |' -> [(start, length, Chord)], chords of a bar
    sharing it equally unless a length is given ('G:h.')."""
    out = []
    t = F(start)
    for bar in [b for b in text.split("|") if b.strip()]:
        items = bar.split()
        fixed = sum(duration(i.split(":")[1]) for i in items if ":" in i)
        loose = [i for i in items if ":" not in i]
        each = (bar_beats - fixed) / len(loose) if loose else F(0)
        for item in items:
            sym, _, d = item.partition(":")
            length = duration(d) if d else each
            out.append((t, length, Chord(sym)))
            t += length
    return out


class Note:
    __slots__ = ("start", "length", "pitch", "velocity")

    def __init__(self, start, length, pitch, velocity):
        self.start, self.length, self.pitch, self.velocity = start, length, pitch, velocity


class Part:
    def __init__(self, song, name, program, channel, bank=0, volume=100, pan=64,
                 reverb=40, chorus=0, jitter=0, vel_jitter=0):
        self.song, self.name, self.program, self.channel = song, name, program, channel
        self.bank, self.volume, self.pan, self.reverb, self.chorus = bank, volume, pan, reverb, chorus
        self.notes = []
        self.controls = []      # (beat, controller, value)
        self.bends = []         # (beat, 14-bit pitch-bend value)
        self.jitter, self.vel_jitter = jitter, vel_jitter
        self.rng = random.Random(f"{song.name}/{name}")

    def note(self, start, length, p, velocity):
        if isinstance(p, str):
            p = pitch(p)
        self.notes.append(Note(F(start), F(length), p, max(1, min(127, int(velocity)))))

    def cc(self, beat, controller, value):
        self.controls.append((F(beat), controller, max(0, min(127, int(round(value))))))

    def bend(self, beat, cents):
        """Pitch bend, with the synthesizer's default range of 200 cents."""
        self.bends.append((F(beat), max(0, min(16383, 8192 + int(round(cents / 200 * 8192))))))

    def ramp(self, controller, start, end, v0, v1, steps=None):
        """A straight controller ramp from v0 at start to v1 at end."""
        start, end = F(start), F(end)
        steps = steps or max(2, int((end - start) * 4))
        for i in range(steps + 1):
            self.cc(start + (end - start) * i / steps, controller, v0 + (v1 - v0) * i / steps)

    def melody(self, text, bar, velocity=80, transpose=0):
        """Writes melody text from the start of bar (counted from 1); returns
        the beat where it ends."""
        t = self.song.bar_start(bar)
        bar_beats = self.song.bar_beats
        bar_no, in_bar = bar, F(0)
        tied = None
        for tok in text.replace("|", " | ").split():
            if tok == "|":
                if in_bar not in (0, bar_beats):
                    raise ValueError(f"{self.song.name}/{self.name}: bar {bar_no} has "
                                     f"{in_bar} beats")
                if in_bar:
                    bar_no += 1
                in_bar = F(0)
                continue
            m = re.fullmatch(r"(r|\[[^\]]+\]|[A-G](?:#|b)?-?\d)([whqestu.+]+)(~?)([!?]?)", tok)
            if not m:
                raise ValueError(f"{self.song.name}/{self.name}: bad token {tok!r}")
            d = duration(m.group(2))
            v = velocity + {"!": 16, "?": -22, "": 0}[m.group(4)]
            if m.group(1) != "r":
                names = m.group(1).strip("[]").split(".")
                pitches = [pitch(x) + transpose for x in names]
                if tied is not None and tied[0] == pitches:
                    tied[1].length += d
                    for extra in tied[2]:
                        extra.length += d
                else:
                    made = []
                    for p in pitches:
                        self.note(t, d, p, v)
                        made.append(self.notes[-1])
                    tied = (pitches, made[0], made[1:])
                if not m.group(3):
                    tied = None
            else:
                tied = None
            t += d
            in_bar += d
            if in_bar > bar_beats:
                raise ValueError(f"{self.song.name}/{self.name}: bar {bar_no} overflows")
        if in_bar not in (0, bar_beats):
            raise ValueError(f"{self.song.name}/{self.name}: last bar {bar_no} has {in_bar} beats")
        return t

    def steps(self, bar, patterns, step=F(1, 4), velocity=90, length=None):
        """Drum-machine rows: {note: 'x...X..o'}; x hit, X accent, o ghost."""
        t0 = self.song.bar_start(bar)
        for p, row in patterns.items():
            row = row.replace(" ", "")
            for i, c in enumerate(row):
                if c in "xXo":
                    v = velocity + {"x": 0, "X": 18, "o": -35}[c]
                    self.note(t0 + i * step, length or step, p, v)

    def humanize(self):
        """Small deterministic timing and velocity variation; onsets never move
        before the start of the piece."""
        for n in self.notes:
            if self.jitter:
                shift = F(round((self.rng.random() * 2 - 1) * self.jitter), PPQ)
                if n.start + shift >= 0:
                    n.start += shift
                    n.length = max(F(1, 64), n.length - shift)
            if self.vel_jitter:
                n.velocity = max(1, min(127, n.velocity + round((self.rng.random() * 2 - 1)
                                                                * self.vel_jitter)))


class Song:
    def __init__(self, name, bpm, bar_beats=4, kind="loop", bars=0, tail=6.0,
                 keep=0.0, fade=0.0, coda=0.0, reverb=(0.6, 0.4, 0.9, 0.7), gain=0.45,
                 air=0.0, intro=0, sheen=None):
        """tail: seconds rendered past the music; keep and fade: for a piece
        played once, the seconds of ringing kept and the fade-out ending it;
        coda: for a loop that is also played once, the seconds of its opening
        heard again after its end, fading out, as its ending; air: decibels
        of lift above 4.5 kHz in the mastering; sheen: for a bank too dark for
        a shelf to lift, the level (dB) at which the overtones of its top octave
        (3-6 kHz) are mixed back in above 6 kHz; intro: for a loop, the beats at
        its start that are played once, before the loop begins."""
        self.name, self.bpm, self.bar_beats = name, bpm, F(bar_beats)
        self.kind, self.bars, self.tail = kind, bars, tail
        self.keep, self.fade, self.coda = keep, fade, coda
        self.reverb, self.gain = reverb, gain
        self.air, self.intro, self.sheen = air, intro, sheen
        self.parts = []
        self.length = None          # beats; defaults to the bars

    def bar_start(self, bar):
        return (bar - 1) * self.bar_beats

    def part(self, name, program, **kw):
        channel = kw.pop("channel", None)
        if channel is None:
            used = {p.channel for p in self.parts}
            channel = next(c for c in range(16) if c != 9 and c not in used)
        p = Part(self, name, program, channel, **kw)
        self.parts.append(p)
        return p

    def end_beat(self):
        return self.length if self.length is not None else self.bars * self.bar_beats

    def seconds(self, beat):
        return F(beat) * F(micro_per_quarter(self.bpm), 1_000_000)


def bass_note(pc, lo):
    """The note of pitch class pc in the octave that starts at lo."""
    return lo + ((pc - lo) % 12)


def pad(part, prog, lo, hi, n, velocity, center=None):
    """Held chords; a tone common to two chords is held over, not struck again."""
    prev, held = None, {}
    for start, length, chord in prog:
        v = voicing(chord, lo, hi, n, prev, center)
        now = {}
        for p in v:
            old = held.get(p)
            if old is not None and old.start + old.length == start:
                old.length += length
                now[p] = old
            else:
                part.note(start, length, p, velocity)
                now[p] = part.notes[-1]
        held, prev = now, v


def arpeggio(part, prog, pattern, step, bass_lo, lo, hi, n, velocity, accent=8,
             hold=None, center=None):
    """Broken chords: index 0 of the pattern is the bass, 1.. the voiced tones
    from the bottom; the pattern starts again on every chord."""
    prev = None
    step = F(step)
    for start, length, chord in prog:
        v = voicing(chord, lo, hi, n, prev, center)
        prev = v
        tones = [bass_note(chord.bass, bass_lo)] + v
        count = int(length / step)
        for i in range(count):
            idx = pattern[i % len(pattern)]
            if idx is None:
                continue
            p = tones[idx % len(tones)] + 12 * (idx // len(tones))
            d = F(hold) if hold else step
            part.note(start + i * step, min(d, length - i * step), p,
                      velocity + (accent if i == 0 else 0))


def bassline(part, prog, pattern, lo, velocity):
    """Fills each chord with the pattern ('1q 5e 8e r q'): 1 the bass note,
    3 5 7 chord tones above it, 8 its octave, a leading '-' an octave down."""
    for start, length, chord in prog:
        root = bass_note(chord.bass, lo)
        t, toks = F(0), pattern.split()
        i = 0
        while t < length:
            tok = toks[i % len(toks)]
            i += 1
            m = re.fullmatch(r"(-?)(r|[13578])([whqestu.+]+)([!?]?)", tok)
            if not m:
                raise ValueError(f"bad bass token {tok!r}")
            d = min(duration(m.group(3)), length - t)
            if m.group(2) != "r":
                deg = int(m.group(2))
                if deg == 1:
                    p = root
                elif deg == 8:
                    p = root + 12
                else:
                    p = root + ((chord.tone(deg) - root) % 12)
                if m.group(1):
                    p -= 12
                v = velocity + {"!": 14, "?": -20, "": 0}[m.group(4)]
                part.note(start + t, d, p, v)
            t += d


def stabs(part, prog, row, step, lo, hi, n, velocity, hold=None):
    """Rhythmic chords: the row ('x..x.X..') runs from each chord's start."""
    prev, step = None, F(step)
    for start, length, chord in prog:
        v = voicing(chord, lo, hi, n, prev)
        prev = v
        for i, c in enumerate(row.replace(" ", "")):
            if i * step >= length:
                break
            if c in "xXo":
                vel = velocity + {"x": 0, "X": 14, "o": -20}[c]
                for p in v:
                    part.note(start + i * step, min(F(hold) if hold else step, length - i * step),
                              p, vel)


def pedal(parts, prog, end=None):
    """Sustain pedal changed on every chord, caught just after the strike."""
    for part in parts:
        for start, length, chord in prog:
            part.cc(start, 64, 0)
            part.cc(start + F(1, 16), 64, 127)
        if prog:
            s, l, _ = prog[-1]
            part.cc(end if end is not None else s + l, 64, 0)


def micro_per_quarter(bpm):
    return int(round(60_000_000 / bpm))


def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def _track(events):
    """events: (tick, order, bytes); order sorts events that share a tick."""
    data, last = bytearray(), 0
    for tick, _, msg in sorted(events, key=lambda e: (e[0], e[1])):
        data += _vlq(tick - last) + msg
        last = tick
    return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def ticks(beat):
    return int(round(F(beat) * PPQ))


def write_midi(song, path):
    """Writes the song; every track ends `tail` seconds after the music so that
    the synthesizer renders the ringing out."""
    end = song.end_beat()
    tail_beats = F(round(song.tail * song.bpm / 60 * PPQ), PPQ)
    end_tick = ticks(end + tail_beats)
    tempo = micro_per_quarter(song.bpm).to_bytes(3, "big")
    conductor = [(0, 0, b"\xff\x51\x03" + tempo),
                 (0, 0, bytes([0xFF, 0x58, 4, int(song.bar_beats), 2, 24, 8])),
                 (end_tick, 9, b"\xff\x2f\x00")]
    chunks = [_track(conductor)]
    for part in song.parts:
        part.humanize()
        ch = part.channel
        ev = [(0, 0, b"\xff\x03" + _vlq(len(part.name)) + part.name.encode())]
        if ch != 9:     # the drum channel keeps its own bank
            ev.append((0, 1, bytes([0xB0 | ch, 0, part.bank])))
        ev.append((0, 1, bytes([0xC0 | ch, part.program])))
        for cc, val in ((7, part.volume), (10, part.pan), (91, part.reverb),
                        (93, part.chorus), (11, 127), (64, 0)):
            ev.append((0, 2, bytes([0xB0 | ch, cc, val])))
        for beat, cc, val in part.controls:
            ev.append((ticks(beat), 3, bytes([0xB0 | ch, cc, val])))
        ev.append((0, 2, bytes([0xE0 | ch, 0, 64])))
        for beat, val in part.bends:
            ev.append((ticks(beat), 3, bytes([0xE0 | ch, val & 0x7F, val >> 7])))
        for n in part.notes:
            on, off = ticks(n.start), ticks(n.start + n.length)
            if off <= on:
                off = on + 1
            ev.append((on, 5, bytes([0x90 | ch, n.pitch, n.velocity])))
            ev.append((off, 4, bytes([0x80 | ch, n.pitch, 0])))
        ev.append((end_tick, 9, b"\xff\x2f\x00"))
        chunks.append(_track(ev))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), PPQ)
    with open(path, "wb") as f:
        f.write(header + b"".join(chunks))


def loop_samples(song):
    return int(round(song.seconds(song.end_beat()) * SAMPLE_RATE))
