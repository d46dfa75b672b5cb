#!/usr/bin/env python3
"""The game's music and the studio sting, as scores.

Usage: compose.py OUTDIR
Writes OUTDIR/<name>.mid for every piece and OUTDIR/tracks.txt, one line a
piece: name, kind (loop, once), music length in samples at 44.1 kHz, samples
of ringing kept after it (for a loop: of its coda), samples of fade-out, then
the synthesizer's reverb room, damping, width and level, its gain, the lift
above 5 kHz in dB, and the samples of a loop's intro (played once, before it).

A loop's last bar shares the harmony of its first, and whatever rings past
its end is folded back over its start by the build, so it can repeat forever.
"""

import math
import os
import sys

sys.dont_write_bytecode = True      # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from notation import (F, SAMPLE_RATE, Song, arpeggio, bass_note, bassline,  # noqa: E402
                      loop_samples, pad, pedal, progression, stabs, voicing, write_midi)

# General MIDI programs, counted from 0, and the drum kits on channel 10.
PIANO, RHODES, EP2, CELESTA, GLOCK, MUSIC_BOX, VIBES, MARIMBA = 0, 4, 5, 8, 9, 10, 11, 12
TUBULAR, NYLON, AC_BASS, FRETLESS, SYNTH_BASS2 = 14, 24, 32, 35, 39
VIOLIN, CELLO, CONTRABASS, TREMOLO, HARP, TIMPANI = 40, 42, 43, 44, 46, 47
STRINGS, SLOW_STRINGS, CHOIR, OOHS, HORNS, BRASS = 48, 49, 52, 53, 60, 61
FLUTE, SQUARE, WARM_PAD, POLYSYNTH, BOWED_GLASS, HALO_PAD = 73, 80, 89, 90, 92, 94
TR808_KIT, BRUSH_KIT = 25, 40

# General MIDI drum notes.
KICK, SNARE, CLAP, HAT, OPEN_HAT, CRASH, SHAKER = 36, 38, 39, 42, 46, 49, 70


def player_theme():
    """The player's own theme: D major, piano first, hopeful."""
    s = Song("bgm_player_theme", bpm=84, bars=32, reverb=(0.66, 0.15, 0.9, 0.85), air=17, sheen=-22)
    rh = s.part("piano", PIANO, volume=112, pan=66, reverb=45, jitter=5, vel_jitter=5)
    lh = s.part("piano left", PIANO, volume=90, pan=58, reverb=45, jitter=4, vel_jitter=4)
    strings = s.part("strings", SLOW_STRINGS, volume=70, pan=70, reverb=70)
    cello = s.part("cello", CELLO, volume=82, pan=46, reverb=60)
    celesta = s.part("celesta", CELESTA, volume=96, pan=84, reverb=70, vel_jitter=4)

    chords = progression(
        "| D | A/C# | Bm7 | G A |"
        "| D | A/C# | Bm7 | F#m7 | G | D/F# | Em7 | A7sus4 A7 |"
        "| D | A/C# | Bm7 | F#m7 | G | D/F# | Em7 A7 | D |"
        "| Gmaj7 | A/G | F#m7 | Bm7 | Em7 | F#m7 | G | A7sus4 A |"
        "| D | A/C# | G/B A | D |", 0, 4)

    rh.melody("rh A4e D5e E5e F#5e | E5h. rq | rh B4e D5e E5e F#5e | G5q F#5q E5h |", 1, 70)
    rh.melody("re A4e D5e E5e F#5q. A5e~ | A5q. G5e F#5e E5e E5q | D5q. C#5e D5e F#5e B5q |"
              "A5h. F#5e G5e | A5q. G5e F#5e G5e B5q | A5q F#5e E5e D5h |"
              "G5q F#5e E5e B4q E5q | D5h C#5h |", 5, 80)
    rh.melody("re A4e D5e E5e F#5q. A5e~ | A5q. G5e F#5e E5e E5q | D5q. C#5e D5e F#5e B5q |"
              "C#6h. B5e A5e | B5q. A5e G5e A5e B5q | D6q. C#6e B5e A5e F#5q |"
              "G5q F#5e E5e E5q C#5q | D5h. rq |", 13, 84)
    bridge = ("D5e B4e D5e G5e F#5q. E5e | E5q. C#5e E5e A5e G5q | F#5e C#5e F#5e A5e G#5q. A5e |"
              "B5h. A5e B5e | D6q. B5e G5e B5e E6q | C#6q. A5e F#5e A5e C#6q |"
              "D6h B5q. A5e | A5h. re G5e |")
    rh.melody(bridge, 21, 90)
    celesta.melody(bridge, 21, 54, transpose=12)
    rh.melody("F#5q. E5e D5q A4q | E5q. D5e C#5e D5e E5q | D5q B4q C#5q. A4e | D5h. rq |", 29, 72)

    # Left hand: flowing broken chords under the pedal, quieter in the frame bars.
    arpeggio(lh, chords, [0, 1, 2, 3, 2, 1, 2, 1], F(1, 2), 38, 50, 66, 3, 48)
    for n in lh.notes:
        if n.start < 16 or n.start >= 112:
            n.velocity -= 6
    pedal([lh, rh], chords)

    pad(strings, [c for c in chords if 16 <= c[0] < 124], 55, 72, 4, 64)
    strings.ramp(11, 16, 48, 60, 78)
    strings.ramp(11, 48, 84, 80, 96)
    strings.ramp(11, 84, 108, 100, 118)
    strings.ramp(11, 112, 124, 96, 0)

    bassline(cello, [c for c in chords if 48 <= c[0] < 112], "1h 1h", 38, 66)
    cello.ramp(11, 48, 84, 84, 100)
    cello.ramp(11, 84, 112, 104, 110)
    return s


def calm_night():
    """Quiet night writing: F major, a soft electric piano by a warm pad."""
    s = Song("bgm_calm_night", bpm=68, bars=24, reverb=(0.8, 0.2, 1.0, 0.85), air=14, sheen=-16)
    keys = s.part("keys", RHODES, volume=96, pan=58, reverb=60, jitter=6, vel_jitter=5)
    lead = s.part("lead", RHODES, volume=104, pan=68, reverb=60, jitter=5, vel_jitter=4)
    vibes = s.part("vibes", VIBES, volume=110, pan=80, reverb=75, vel_jitter=4)
    warm = s.part("pad", WARM_PAD, volume=88, pan=64, reverb=80)
    bass = s.part("bass", FRETLESS, volume=82, pan=60, reverb=30, jitter=4)
    guitar = s.part("guitar", NYLON, volume=90, pan=40, reverb=55, jitter=6, vel_jitter=6)
    stars = s.part("celesta", CELESTA, volume=96, pan=96, reverb=90)

    chords = progression(
        "| Fmaj9 | Am7 | Bbmaj7 | C7sus4 |"
        "| Fmaj9 | Am7 | Dm9 | Bbmaj7 | Gm9 | Am7 Dm7 | Gm7 | C7sus4 |"
        "| Fmaj9 | Am7 | Dm9 | Bbmaj7 | Gm9 | Bb/C | Fmaj7 Dm7 | Gm7 C7sus4 |"
        "| Fmaj9 | Am7 | Bbmaj7 Bb/C | Fmaj9 |", 0, 4)

    # The keys strike on one and lean on the and of three.
    prev = None
    for start, length, chord in chords:
        v = voicing(chord, 53, 69, 4, prev)
        prev = v
        for p in v:
            if length == 4:
                keys.note(start, F(5, 2), p, 54)
                keys.note(start + F(5, 2), F(3, 2), p, 44)
            else:
                keys.note(start, length, p, 52)

    lead.melody("rq C5e D5e E5q. G5e | A5h. G5e E5e | F5q. E5e D5e E5e C5q | D5w |"
                "rq Bb4e C5e D5q. F5e | E5h D5e C5e A4q | Bb4q. C5e D5h | C5h re G4e Bb4e C5e |",
                5, 72)
    lead.melody("E5q. F5e G5e A5e C6q | A5h. G5e E5e | F5q. E5e D5e E5e F5q | A5h. F5q |"
                "Bb5q. A5e G5e F5e D5q | F5h. D5e C5e | C5h re A4e C5e D5e | D5q. C5e Bb4q C5q |",
                13, 74)
    vibes.melody("rh A5q G5q | E5w | F5h. rq | rw |", 21, 74)
    stars.melody("rw | rh. E6q | rw | rh G6e F6e C6q |", 1, 62)
    stars.melody("rw | rh. G6q | rw | rh C7e A6e F6q |", 21, 62)

    pad(warm, chords, 57, 74, 4, 46)
    warm.cc(0, 11, 84)
    bassline(bass, [c for c in chords if c[0] >= 16], "1h. 5q", 33, 70)
    arpeggio(guitar, [c for c in chords if c[0] < 16 or c[0] >= 48],
             [0, 2, 3, 4, 1, 3, 2, 4], F(1, 2), 40, 52, 67, 4, 44, accent=6, hold=F(3, 2))
    return s


def rapbeat():
    """Parties and crowds: G minor, a drum machine, a synth bass and a hook."""
    s = Song("bgm_rapbeat", bpm=94, bars=32, tail=4.0, reverb=(0.45, 0.3, 0.8, 0.5), gain=0.25, air=1)
    drums = s.part("drums", TR808_KIT, channel=9, volume=112, reverb=18, vel_jitter=6)
    bass = s.part("bass", SYNTH_BASS2, volume=84, pan=64, reverb=5, vel_jitter=4)
    keys = s.part("keys", EP2, volume=92, pan=50, reverb=35, vel_jitter=5)
    hook = s.part("hook", SQUARE, volume=112, pan=74, reverb=30, vel_jitter=3)
    riff = s.part("riff", MARIMBA, volume=112, pan=84, reverb=30, vel_jitter=5)
    brass = s.part("brass", BRASS, volume=100, pan=44, reverb=35)
    synth = s.part("pad", POLYSYNTH, volume=92, pan=64, reverb=50)

    cycle = "| Gm7 | Ebmaj7 | Bb | F/A |"
    chords = progression(cycle * 7 + "| Ebmaj7 | F | Gm7 | Gm7 |", 0, 4)
    bar = lambda first, last: [c for c in chords if 4 * (first - 1) <= c[0] < 4 * last]

    kick_a, kick_b = "x......x..x.....", "x......x.x...x.."
    snare = "....x.......x..."
    hats = "x.xXx.x.x.xXx.x."
    for b in range(1, 33):
        rows = {}
        if b <= 28:
            rows[KICK] = kick_a if b % 2 else kick_b
            rows[HAT] = hats if b > 2 else "x.x.x.x.x.x.x.x."
            if b > 2:
                rows[SNARE] = snare
            if 5 <= b <= 12 or 21 <= b <= 28:
                rows[CLAP] = snare
            if b % 4 == 0 and b > 4:
                rows[OPEN_HAT] = "..............x."
        elif b <= 30:
            rows[KICK] = "x..............."
            rows[HAT] = "x...x...x...x..."
            rows[CLAP] = "............x..."
        elif b == 31:
            rows[KICK] = "x.......x......."
            rows[HAT] = "x.x.x.x.x.x.x.x."
            rows[CLAP] = "....x.......x..."
        else:
            rows[KICK] = "x.....x.x......."
            rows[HAT] = "x.x.x.x........."
            rows[SNARE] = "........xoxoxxXX"
        drums.steps(b, rows, velocity=92)
    for b in (1, 5, 13, 21):
        drums.note(s.bar_start(b), 2, CRASH, 88)

    groove = "1q. 1s rs 8e 5e 1e 7e"
    bassline(bass, bar(3, 28), groove, 31, 92)
    bassline(bass, bar(29, 30), "1w", 31, 84)
    bassline(bass, bar(31, 32), groove, 31, 92)

    stabs(keys, bar(1, 32), "x..x..x...x..x..", F(1, 4), 58, 74, 4, 64, hold=F(1, 2))

    hook_line = ("D5e G5e rs G5s Bb5e A5e G5e F5e G5e | re G5e Bb5e G5e D6q. re |"
                 "D5e F5e rs F5s Bb5e A5e F5e D5e F5e | re C6e A5e F5e G5q. re |"
                 "D5e G5e rs G5s Bb5e A5e G5e F5e G5e | re G5e Bb5e G5e D6e C6e Bb5e G5e |"
                 "F5e D5e rs F5s Bb5e D6e C6e Bb5e A5e | G5q. F5e A5q. re |")
    hook.melody(hook_line, 5, 100)
    hook.melody(hook_line, 21, 104)
    hook.melody("D5e G5e rs G5s Bb5e A5e G5e F5e G5e | re G5e Bb5e G5e D6q. re |", 29, 76)
    verse = ("G4e rs Bb4s D5e rs C5s Bb4e G4e re F4e | Eb5e rs D5s Bb4e rs G4s Bb4q re D5e |"
             "D5e rs F5s D5e rs Bb4s C5e D5e re F5e | C5e rs A4s F4e rs A4s C5q. re |")
    riff.melody(verse + verse, 13, 84)
    stabs(brass, bar(21, 28), "X.......x..x....", F(1, 4), 58, 72, 3, 74, hold=F(1, 4))
    pad(synth, bar(13, 28), 55, 70, 4, 52)
    synth.ramp(11, 48, 112, 70, 100)
    return s


def drama():
    """Bad news: D minor strings. The opening strike is the intro, played
    once; the loop begins after it, on the low D that follows. Its last bar
    holds the opening's D minor softly and a timpani roll carries it back to
    that D, so going round never strikes again. Played once, the roll lands on
    the strike one last time and the room goes still (the coda)."""
    s = Song("bgm_drama", bpm=68, bars=22, tail=6.0, coda=6.0, reverb=(0.82, 0.18, 1.0, 0.85), air=7, intro=8)
    piano = s.part("piano", PIANO, volume=104, pan=58, reverb=55, jitter=4, vel_jitter=4)
    timp = s.part("timpani", TIMPANI, volume=100, pan=60, reverb=60)
    basses = s.part("basses", CONTRABASS, volume=80, pan=50, reverb=60)
    cello = s.part("cello", CELLO, volume=104, pan=44, reverb=60, vel_jitter=3)
    trem = s.part("tremolo", TREMOLO, volume=92, pan=72, reverb=70)
    strings = s.part("strings", STRINGS, volume=96, pan=70, reverb=70)
    violins = s.part("violins", VIOLIN, volume=100, pan=80, reverb=70, vel_jitter=3)
    horns = s.part("horns", HORNS, volume=90, pan=56, reverb=70)

    chords = progression(
        "| Dm | Dm |"
        "| Dm | Bb | Gm | A | Dm/F | Gm | Eb | A7 |"
        "| Bb | C | Am | Dm | Gm | Eb | Asus4 A | A7 |"
        "| Dm | Bb | Gm A | Dm |", 0, 4)
    bar = lambda first, last: [c for c in chords if 4 * (first - 1) <= c[0] < 4 * last]

    # The news lands: a low strike, then the room goes still.
    for p in (26, 38, 50):
        piano.note(0, 8, p, 100)
    piano.cc(0, 64, 127)
    piano.cc(8, 64, 0)
    timp.note(0, 1, 38, 112)
    for i in range(16):
        timp.note(4 + i * F(1, 4), F(1, 4), 38, 70 - 2 * i)
    basses.note(0, 8, 38, 84)
    pad(trem, bar(1, 10), 50, 67, 4, 64)
    trem.ramp(11, 0, 8, 30, 84)
    trem.ramp(11, 36, 40, 84, 100)
    bassline(basses, bar(3, 18), "1w", 28, 80)
    for b, root in ((3, "D1"), (7, "F1")):
        piano.note(s.bar_start(b), 4, root, 62)
        piano.note(s.bar_start(b), 4, root[0] + "2", 62)

    cello.melody("A3q D4q. E4e F4q | F4h. E4e D4e | D4q. C4e Bb3q G3q | A3h C#4q E4q |"
                 "F4q. E4e D4q A4q | Bb4h. A4e G4e | G4q. F4e Eb4q Bb3q | C#4h. E4e G4e |", 3, 82)
    cello.ramp(11, 8, 40, 96, 116)
    for i in range(16):
        timp.note(36 + i * F(1, 4), F(1, 4), 33, 40 + 4 * i)

    violins.melody("F5q. G5e A5q Bb5q | C6h. Bb5e A5e | A5q. G5e E5q A5q | F5h. E5e D5e |"
                   "D6h. C6e Bb5e | Bb5q. G5e Eb6h | D6h C#6h | C#6h. rq |", 11, 88)
    violins.ramp(11, 40, 56, 100, 124)
    violins.ramp(11, 64, 72, 124, 104)
    bassline(cello, bar(11, 18), "1h 1h", 36, 84)
    pad(strings, bar(11, 18), 50, 72, 5, 74)
    strings.ramp(11, 40, 56, 84, 118)
    strings.ramp(11, 56, 72, 118, 100)
    pad(horns, bar(11, 18), 53, 67, 3, 66)
    horns.ramp(11, 40, 56, 70, 110)
    horns.ramp(11, 56, 72, 110, 60)
    for b, p in ((11, 34), (15, 43), (17, 33)):
        timp.note(s.bar_start(b), 2, p, 104)
    for i in range(24):
        timp.note(68 + i * F(1, 6), F(1, 6), 33, 50 + 2 * i)
    for b in (11, 13, 15, 17):
        start, _, chord = next(c for c in chords if c[0] == s.bar_start(b))
        for p in voicing(chord, 55, 72, 4):
            piano.note(start, 4, p, 76)
        piano.note(start, 4, bass_note(chord.bass, 26), 80)
        piano.note(start, 4, bass_note(chord.bass, 26) + 12, 78)

    piano.melody("A4q D5q. E5e F5q | F5h. E5e D5e | D5q Bb4q C#5h | D5w |", 19, 74)
    for start, length, chord in bar(19, 22):
        piano.note(start, length, bass_note(chord.bass, 26), 62)
        piano.note(start, length, bass_note(chord.bass, 26) + 12, 58)
    for p in (50, 53, 57):
        piano.note(s.bar_start(22), 4, p, 48)
    pedal([piano], bar(19, 22))
    pad(strings, bar(19, 22), 50, 67, 4, 68)
    strings.ramp(11, 72, 84, 104, 72)
    strings.ramp(11, 84, 88, 72, 88)
    basses.note(72, 16, 38, 70)
    basses.ramp(11, 72, 84, 110, 84)
    basses.ramp(11, 84, 88, 84, 100)
    # The way back in: a roll on the D of the opening, growing over the last two beats.
    for i in range(12):
        timp.note(86 + i * F(1, 6), F(1, 6), 38, 34 + 4 * i)
    return s


def haunting():
    """Unease: a music box in E minor that slips a semitone and back."""
    s = Song("bgm_haunting", bpm=72, bar_beats=3, bars=36, tail=7.0,
             reverb=(0.9, 0.12, 1.0, 0.9), air=20, sheen=-22)
    box = s.part("music box", MUSIC_BOX, volume=100, pan=70, reverb=80, vel_jitter=6)
    glass = s.part("glass", BOWED_GLASS, volume=82, pan=56, reverb=85)
    choir = s.part("choir", CHOIR, volume=98, pan=40, reverb=90)
    basses = s.part("basses", CONTRABASS, volume=72, pan=54, reverb=70)
    low = s.part("low piano", PIANO, volume=104, pan=48, reverb=80)

    first = "| Em | Em | F/E | Em | Am | C | B7 | B7 |"
    second = "| Em | G/D | C#m7b5 | Cmaj7 | Am/C | B7/D# | Em | Em |"
    slipped = "| Ebm | Ebm | E/Eb | Ebm | Abm | B | Bb7 | Bb7 |"
    chords = progression(first + second + slipped + second + "| Em | F/E | Em | Em |", 0, 3)
    bar = lambda first, last: [c for c in chords if 3 * (first - 1) <= c[0] < 3 * last]

    tune = ("E5q G5q B5q | A#5h B5q | C6q. B5e A5q | G5h. | A5q C6q E6q | D#6h E6q |"
            "F#6q. E6e D#6q | B5h. |")
    answer = ("E5q G5q B5q | D6q. C6e B5q | G5q E5q C#5q | B4h. | C5q E5q A5q |"
              "F#5q. E5e D#5q | E5h. | rh. |")
    box.melody(tune + answer, 1, 74)
    box.melody(tune, 17, 70, transpose=-13)     # a semitone and an octave down
    box.melody(answer, 25, 72)
    box.melody("B5h. | C6h. | B5h. | rh. |", 33, 56)
    # The box's spring wavers: a slow bend that comes round with the loop.
    total = s.end_beat()
    for i in range(int(total * 2)):
        beat = F(i, 2)
        box.bend(beat, 14 * math.sin(2 * math.pi * float(beat) / float(total / 9)))

    pad(glass, chords, 52, 67, 3, 58)
    glass.cc(0, 11, 92)
    pad(choir, bar(17, 32), 55, 70, 3, 50)
    for b in range(17, 33, 2):
        choir.ramp(11, s.bar_start(b), s.bar_start(b) + 3, 50, 92)
        choir.ramp(11, s.bar_start(b) + 3, s.bar_start(b) + 6, 92, 50)
    bassline(basses, chords, "1h.", 31, 66)
    for b, root in ((1, 28), (9, 28), (17, 27), (25, 28)):
        for p in (root, root + 12, root + 13):
            low.note(s.bar_start(b), 6, p, 64)
    return s


def beautiful_mystery():
    """Wonder and a secret: E-flat with the raised fourth, harp and celesta."""
    s = Song("bgm_beautiful_mystery", bpm=72, bars=28, tail=7.0,
             reverb=(0.85, 0.15, 1.0, 0.9), air=10)
    harp = s.part("harp", HARP, volume=86, pan=50, reverb=70, vel_jitter=6)
    celesta = s.part("celesta", CELESTA, volume=116, pan=76, reverb=80, vel_jitter=4)
    flute = s.part("flute", FLUTE, volume=92, pan=70, reverb=75)
    strings = s.part("strings", SLOW_STRINGS, volume=80, pan=64, reverb=80)
    oohs = s.part("choir", OOHS, volume=94, pan=40, reverb=90)
    basses = s.part("basses", CONTRABASS, volume=80, pan=56, reverb=60)

    verse = "| Ebmaj7 | F/Eb | Ebmaj7 | F/Eb | Cm7 | Abmaj7 | Fm7 | Bb7sus4 Bb |"
    chords = progression(verse + "| Abmaj7 | Bb/Ab | Gm7 | Cm7 | Abmaj7 | Bb | Gsus4 G | Cm7 F7 |"
                         + verse + "| Ebmaj7 | F/Eb | Cm7 Abmaj7 | Ebmaj7 |", 0, 4)
    bar = lambda first, last: [c for c in chords if 4 * (first - 1) <= c[0] < 4 * last]

    arpeggio(harp, chords, [0, 1, 2, 3, 4, 3, 2, 1, 2, 3, 4, 3], F(1, 3), 39, 51, 70, 4, 46,
             accent=10, hold=F(4, 3))
    tune = ("G5q. Bb5e D6h | C6q. A5e F5h | G5q. Bb5e D6q. F6e | A5h C6q. Bb5e |"
            "G5q. Eb5e G5q Bb5q | C6q. D6e C6q G5q | Ab5q. G5e F5q C5q | Eb5h D5h |")
    celesta.melody(tune, 1, 76)
    flute.melody("C5q Eb5q G5h | F5q. D5e Bb4h | D5q F5q Bb5h | G5h. F5e Eb5e |"
                 "C6h. Bb5e G5e | D6h. C6e Bb5e | C6h B5h | G5q Eb5q Eb5q. C5e |", 9, 80)
    flute.ramp(11, 32, 64, 90, 110)
    celesta.melody(tune, 17, 78)
    flute.melody(tune, 17, 70, transpose=-12)
    celesta.melody("G6q Bb6q D7h | C7h. rq | rw | rw |", 25, 54)

    pad(strings, bar(5, 26), 55, 72, 4, 56)
    strings.ramp(11, 16, 32, 40, 86)
    strings.ramp(11, 32, 64, 86, 100)
    strings.ramp(11, 64, 96, 96, 84)
    strings.ramp(11, 96, 104, 84, 0)
    pad(oohs, bar(9, 16), 60, 74, 3, 54)
    oohs.ramp(11, 32, 48, 40, 96)
    oohs.ramp(11, 48, 64, 96, 50)
    bassline(basses, bar(5, 26), "1w", 31, 58)
    basses.ramp(11, 92, 104, 100, 0)
    return s


def menu():
    """The menu: G major, fingerpicked guitar and vibraphone, gentle and open."""
    s = Song("bgm_menu", bpm=90, bars=32, tail=5.0, reverb=(0.62, 0.2, 0.9, 0.75), air=3)
    guitar = s.part("guitar", NYLON, volume=88, pan=48, reverb=45, jitter=5, vel_jitter=6)
    vibes = s.part("vibes", VIBES, volume=122, pan=72, reverb=55, jitter=3, vel_jitter=4)
    flute = s.part("flute", FLUTE, volume=86, pan=80, reverb=60)
    strings = s.part("strings", SLOW_STRINGS, volume=76, pan=60, reverb=70)
    bass = s.part("bass", AC_BASS, volume=96, pan=58, reverb=25, jitter=3)
    drums = s.part("drums", BRUSH_KIT, channel=9, volume=100, reverb=30, vel_jitter=6)
    glock = s.part("glockenspiel", GLOCK, volume=92, pan=90, reverb=70)

    home = "| Gmaj7 | Cadd9 | Em7 | Dsus4 D |"
    chords = progression(home + home + "| Gmaj7 | Cadd9 | Am7 | D7sus4 D |"
                         "| Am7 | Bm7 | Cmaj7 | D | Em7 | Bm7/D | Cmaj7 | D7sus4 D7 |"
                         + home + "| Gmaj7 | Cadd9 | Am7 D7 | G |"
                         "| Cadd9 | Gmaj7/B | Am7 D | Gmaj7 |", 0, 4)
    bar = lambda first, last: [c for c in chords if 4 * (first - 1) <= c[0] < 4 * last]

    arpeggio(guitar, chords, [0, 3, 1, 2, 0, 3, 1, 2], F(1, 2), 40, 55, 69, 3, 48,
             accent=8, hold=1)
    a = ("D5q. B4e D5q G5q | E5h. D5q | G5q. F#5e E5q B4q | G5h F#5h |"
         "D5q. B4e D5q A5q | G5h. E5q |")
    vibes.melody(a + "C6q. B5e A5q E5q | G5h F#5q E5q |", 5, 88)
    vibes.melody("E5q. A5e C6q B5q | D6h. A5q | B5q. A5e G5q E5q | F#5h. D5q |"
                 "G5q. F#5e G5q B5q | A5h. F#5q | E5q. G5e C6q B5q | A5h C6q. A5e |", 13, 92)
    last = a + "C6q. B5e A5q F#5q | G5h. rq |"
    vibes.melody(last, 21, 90)
    flute.melody(last, 21, 62)
    glock.melody("rh G6q D6q | rh B6q A6q | rw |", 29, 70)

    pad(strings, bar(5, 12) + bar(21, 28), 55, 71, 4, 50)
    strings.cc(0, 11, 0)
    strings.ramp(11, 16, 24, 0, 80)
    strings.ramp(11, 40, 48, 80, 0)
    strings.ramp(11, 80, 88, 0, 84)
    strings.ramp(11, 104, 112, 84, 0)
    bassline(bass, bar(13, 28), "1h. 5q", 31, 74)
    for b in range(13, 29):
        drums.steps(b, {KICK: "x.......x.......", SNARE: "....x.......x...",
                        SHAKER: "x.o.x.o.x.o.x.o."}, velocity=52)
    return s


def vantor():
    """The studio's music: a rising shimmer that lands, under the sting, on
    C with an added ninth, then a three-note signature and a fade. At this
    tempo the landing falls where the splash plays its sting."""
    s = Song("bgm_vantor", bpm=60 / 0.8125, kind="once", tail=3.0, fade=0.6,
             reverb=(0.85, 0.15, 1.0, 0.9), air=8)
    s.length = F(128, 13)           # eight seconds at 0.8125 s a beat
    harp = s.part("harp", HARP, volume=100, pan=50, reverb=80)
    celesta = s.part("celesta", CELESTA, volume=96, pan=80, reverb=90)
    glow = s.part("pad", HALO_PAD, volume=90, pan=64, reverb=90)
    strings = s.part("strings", STRINGS, volume=100, pan=60, reverb=80)
    horns = s.part("horns", HORNS, volume=80, pan=44, reverb=80)
    low = s.part("piano", PIANO, volume=96, pan=56, reverb=70)

    rise = ["C3", "G3", "C4", "D4", "E4", "G4", "B4", "C5", "D5", "E5", "G5", "B5",
            "C6", "D6", "E6", "G6"]
    for i, p in enumerate(rise):
        harp.note(F(i, 4), 3, p, 44 + 3 * i)
        if i >= 8:
            celesta.note(F(i, 4), 2, p, 40 + 3 * i)
    for p in ("C4", "G4", "D5", "E5"):
        glow.note(0, 4, p, 70)
    glow.ramp(11, 0, 4, 20, 110)
    for p in ("C3", "G3", "D4", "E4", "G4", "C5"):
        strings.note(4, 5, p, 84)
    strings.ramp(11, 4, 5, 100, 112)
    strings.ramp(11, 5, F(119, 13), 112, 0)
    for p in ("C4", "E4", "G4"):
        horns.note(4, 4, p, 70)
    horns.ramp(11, 5, F(112, 13), 100, 0)
    for p in ("C2", "C3"):
        low.note(4, 4, p, 78)
    for t, p, d in ((5, "E6", F(1, 2)), (F(11, 2), "D6", F(1, 2)), (6, "G5", 1), (7, "C6", 2)):
        celesta.note(t, d, p, 62)
    return s


def vantor_sting():
    """The studio sting: bells and a soft low boom on C, over in under two seconds."""
    s = Song("sfx_vantor", bpm=120, kind="once", tail=2.5, fade=0.5, reverb=(0.7, 0.15, 1.0, 0.8), air=4)
    s.length = F(16, 5)             # 1.6 s
    glock = s.part("glockenspiel", GLOCK, volume=104, pan=70, reverb=70)
    celesta = s.part("celesta", CELESTA, volume=100, pan=84, reverb=70)
    vibes = s.part("vibes", VIBES, volume=92, pan=48, reverb=70)
    bells = s.part("bells", TUBULAR, volume=80, pan=60, reverb=70)
    timp = s.part("timpani", TIMPANI, volume=92, pan=62, reverb=60)
    for p in ("C6", "G6"):
        glock.note(0, 2, p, 100)
    for i, p in enumerate(("C6", "E6", "G6", "C7")):
        celesta.note(F(i, 12), 2, p, 78 + 6 * i)
    for p in ("C5", "E5", "G5", "B5", "D6"):
        vibes.note(0, 3, p, 74)
    bells.note(0, 3, "C5", 64)
    timp.note(0, 2, "C2", 84)
    return s


SONGS = [player_theme, calm_night, rapbeat, drama, haunting, beautiful_mystery, menu,
         vantor, vantor_sting]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compose.py OUTDIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    lines = []
    for make in SONGS:
        song = make()
        write_midi(song, os.path.join(out, song.name + ".mid"))
        room, damp, width, level = song.reverb
        # A loop has no ringing to keep; that column holds its coda instead.
        keep = round((song.coda if song.kind == "loop" else song.keep) * SAMPLE_RATE)
        fade = round(song.fade * SAMPLE_RATE)
        intro = int(round(song.seconds(song.intro) * SAMPLE_RATE))
        lines.append(f"{song.name} {song.kind} {loop_samples(song)} {keep} {fade} "
                     f"{room} {damp} {width} {level} {song.gain} {song.air} {intro} "
                     f"{'none' if song.sheen is None else song.sheen}\n")
    with open(os.path.join(out, "tracks.txt"), "w") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
