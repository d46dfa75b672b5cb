#!/usr/bin/env python3
"""The game's music and the studio sting, as scores.

Usage: compose.py OUTDIR
Writes OUTDIR/<name>.mid for every piece and OUTDIR/tracks.txt, one line a
piece: name, kind (loop, once), music length in samples at 44.1 kHz, seconds
rendered past it, reverb room, damping, width, level, and synth gain.

A loop's last bar shares the harmony of its first, and whatever rings past
its end is folded back over its start by the build, so it can repeat forever.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from notation import (F, Song, arpeggio, bassline, loop_samples, pad, pedal,  # noqa: E402
                      progression, write_midi)

# General MIDI programs, counted from 0.
PIANO, RHODES, EP2, CELESTA, GLOCK, MUSIC_BOX, VIBES, MARIMBA = 0, 4, 5, 8, 9, 10, 11, 12
TUBULAR, NYLON, AC_BASS, FRETLESS, SYNTH_BASS, SYNTH_BASS2 = 14, 24, 32, 35, 38, 39
VIOLIN, CELLO, CONTRABASS, TREMOLO, PIZZ, HARP, TIMPANI = 40, 42, 43, 44, 45, 46, 47
STRINGS, SLOW_STRINGS, CHOIR, OOHS, HORNS, BRASS = 48, 49, 52, 53, 60, 61
FLUTE, CLARINET, SQUARE, WARM_PAD, POLYSYNTH, BOWED_GLASS = 73, 71, 80, 89, 90, 92
HALO_PAD, CRYSTAL, ATMOSPHERE, ECHO_DROPS, REVERSE_CYMBAL = 94, 98, 99, 102, 119
STANDARD_KIT, TR808_KIT, BRUSH_KIT = 0, 25, 40

# General MIDI drum notes.
KICK, RIM, SNARE, CLAP, HAT, PEDAL_HAT, OPEN_HAT = 36, 37, 38, 39, 42, 44, 46
CRASH, RIDE, TAMBOURINE, SHAKER, LOW_TOM, MID_TOM = 49, 51, 54, 70, 45, 47


def player_theme():
    """The player's own theme: D major, piano first, hopeful."""
    s = Song("bgm_player_theme", bpm=84, bars=32, reverb=(0.62, 0.35, 0.9, 0.8))
    rh = s.part("piano", PIANO, volume=112, pan=66, reverb=45, jitter=5, vel_jitter=5)
    lh = s.part("piano left", PIANO, volume=100, pan=58, reverb=45, jitter=4, vel_jitter=4)
    strings = s.part("strings", SLOW_STRINGS, volume=84, pan=70, reverb=70)
    cello = s.part("cello", CELLO, volume=82, pan=46, reverb=60)
    celesta = s.part("celesta", CELESTA, volume=70, pan=84, reverb=70, vel_jitter=4)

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
    celesta.melody(bridge, 21, 46, transpose=12)
    rh.melody("F#5q. E5e D5q A4q | E5q. D5e C#5e D5e E5q | D5q B4q C#5q. A4e | D5h. rq |", 29, 72)

    # Left hand: flowing broken chords under the pedal, quieter in the frame bars.
    arpeggio(lh, chords, [0, 1, 2, 3, 2, 1, 2, 1], F(1, 2), 38, 50, 66, 3, 56)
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


SONGS = [player_theme]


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
        lines.append(f"{song.name} {song.kind} {loop_samples(song)} {song.tail} "
                     f"{room} {damp} {width} {level} {song.gain}\n")
    with open(os.path.join(out, "tracks.txt"), "w") as f:
        f.writelines(lines)


if __name__ == "__main__":
    main()
