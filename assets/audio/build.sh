#!/usr/bin/env bash
# Renders the game's music and sound effects into OUTDIR/<name>.ogg.
#
#   build.sh OUTDIR
#
# Scores (compose.py) become MIDI, played by fluidsynth through the General
# MIDI sound font; effects are synthesized (sfx.py). sox masters and oggenc
# encodes. Loops are folded so that they repeat without a seam (loop.py).
# The same sources always give the same files.
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
font=/usr/share/sounds/sf3/MuseScore_General_Full.sf3
rate=44100

for tool in python3 fluidsynth sox soxi oggenc awk; do
    command -v "$tool" >/dev/null || { echo "build.sh: $tool is missing" >&2; exit 1; }
done
[ -r "$font" ] || { echo "build.sh: $font is missing (musescore-general-soundfont)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Music sits at one loudness so that changing tracks never jumps; effects a
# little above it. No peak may pass the ceiling.
music_rms=-18
effect_rms=-16
ceiling=-2
quality=3
pad=$((3 * rate))   # seconds of the loop's other end around it while mastering

level() {   # level FIELD FILE(raw float stereo): a value of sox's stats
    sox -t f32 -L -r $rate -c 2 "$2" -n stats 2>&1 |
        awk -v f="$1" '$0 ~ "^" f " " { print $(NF - 2); found = 1 } END { exit !found }'
}

# master NAME IN TARGET_RMS [TRIM_START TRIM_LENGTH]
# Levels one piece: a look-ahead limiter only when its peaks stand too far
# above its body, then the gain that brings it to TARGET_RMS under the
# ceiling. With a trim, the processing ran over padding that is cut off here.
#
# First $colour (sox effects, e.g. a treble shelf) shapes the sound, and
# $sheen (a level in dB, or none) adds the top octave's overtones. After a
# call, $mastered holds the pre-gain, limiter and gain it chose; with $same set
# to such a value, those are used instead of being measured (an intro is
# mastered as its loop is).
master() {
    local name=$1 in=$2 target=$3 trim=""
    [ $# -eq 5 ] && trim="trim $4s $5s"
    local pk rms crest pre limit="" mid="$work/$name.mid.f32" gain
    if [ -n "${colour:-}" ]; then
        # shellcheck disable=SC2086
        sox -R -t f32 -L -r $rate -c 2 "$in" -t f32 -L "$work/$name.colour.f32" $colour
        in="$work/$name.colour.f32"
    fi
    if [ "${sheen:-none}" != none ]; then
        # The overtones of the top octave, made by a soft symmetric clip of
        # that band alone, mixed back in above 6 kHz. The filters are linear
        # in phase, so what is added never cancels what is there.
        local over="$work/$name.over.f32"
        sox -R -t f32 -L -r $rate -c 2 "$in" -t f32 -L "$over" sinc 3000 overdrive 15 0 sinc 6000
        sox -R -m -v 1 -t f32 -L -r $rate -c 2 "$in" \
            -v "$(awk -v d="$sheen" 'BEGIN { print exp(d / 20 * log(10)) }')" -t f32 -L -r $rate -c 2 "$over" \
            -t f32 -L "$work/$name.sheen.f32"
        mv "$work/$name.sheen.f32" "$work/$name.colour.f32"
        in="$work/$name.colour.f32"
        rm -f "$over"
    fi
    if [ -n "${same:-}" ]; then
        IFS='|' read -r pre limit gain <<<"$same"
    else
        pk=$(level "Pk lev dB" "$in")
        rms=$(level "RMS lev dB" "$in")
        crest=$(awk -v p="$pk" -v r="$rms" 'BEGIN { print p - r }')
        pre=$(awk -v p="$pk" 'BEGIN { print -1 - p }')
        if awk -v c="$crest" -v t="$target" -v ce="$ceiling" 'BEGIN { exit !(c > ce - t - 0.3) }'; then
            # Peaks enter at -1 dBFS; everything above the threshold is held
            # flat, a little lower than the crest needs.
            local threshold
            threshold=$(awk -v c="$crest" -v t="$target" -v ce="$ceiling" \
                'BEGIN { print -1 - (c - (ce - t)) - 1.5 }')
            limit="compand 0,0.08 1:-90,-90,$threshold,$threshold,0,$threshold 0 -90 0.003"
        fi
    fi
    # shellcheck disable=SC2086
    sox -R -t f32 -L -r $rate -c 2 "$in" -t f32 -L "$mid" gain "$pre" highpass 16 $limit $trim
    if [ -z "${same:-}" ]; then
        pk=$(level "Pk lev dB" "$mid")
        rms=$(level "RMS lev dB" "$mid")
        gain=$(awk -v p="$pk" -v r="$rms" -v t="$target" -v ce="$ceiling" \
            'BEGIN { g = t - r; if (p + g > ce) g = ce - p; print g }')
    fi
    mastered="$pre|$limit|$gain"
    sox -R -t f32 -L -r $rate -c 2 "$mid" -b 16 "$work/$name.wav" gain "$gain"
    rm -f "$mid" "$work/$name.colour.f32"
}

encode() {  # encode NAME SERIAL [COMMENT ...]
    # oggenc exits 0 even when it cannot write, so the result is checked.
    rm -f "$out/$1.ogg"
    local comments=()
    for c in "${@:3}"; do comments+=(-c "$c"); done
    oggenc -Q -q $quality -s "$2" -c "TITLE=$1" -c "ALBUM=Midnight Letters" "${comments[@]}" \
        -o "$out/$1.ogg" "$work/$1.wav"
    local want got
    want=$(soxi -s "$work/$1.wav")
    got=$(soxi -s "$out/$1.ogg" 2>/dev/null || echo none)
    if [ "$got" != "$want" ]; then
        echo "build.sh: $out/$1.ogg was not written whole ($got of $want samples)" >&2
        return 1
    fi
}

# render NAME KIND LENGTH KEEP FADE ROOM DAMP WIDTH LEVEL GAIN AIR INTRO SHEEN SERIAL
# (a line of tracks.txt and a stream serial number)
render() {
    local name=$1 kind=$2 length=$3 fade=$5 air=${11} intro=${12} sheen=${13} serial=${14}
    # The bank's top end, lifted by a shelf from 4.5 kHz: air over the notes.
    local colour=""
    if awk -v a="$air" 'BEGIN { exit !(a > 0) }'; then
        colour="gain -$air treble $air 4500 1"
    fi
    local raw="$work/$name.raw" body="$work/$name.f32"
    fluidsynth -q -n -i -C 0 -R 1 -g "${10}" -r $rate \
        -o synth.reverb.room-size="$6" -o synth.reverb.damp="$7" \
        -o synth.reverb.width="$8" -o synth.reverb.level="$9" \
        -o synth.polyphony=512 -o synth.cpu-cores=1 \
        -T raw -O float -E little -F "$raw" "$font" "$work/$name.mid" >"$work/$name.log" 2>&1 ||
        { cat "$work/$name.log" >&2; return 1; }
    if grep -qi "error\|no preset" "$work/$name.log"; then
        cat "$work/$name.log" >&2
        return 1
    fi
    local target=$music_rms
    case $name in sfx_*) target=$effect_rms ;; esac
    local tags=()
    if [ "$kind" = loop ]; then
        local loop=$((length - intro))
        if [ "$intro" -gt 0 ]; then
            # The intro is played once; the loop runs from its end. Over the
            # last half-intro of each, the other's end fades in (loop.py).
            python3 -B "$here/loop.py" fold "$raw" "$body" "$length" "$pad" "$intro" "$work/$name.intro.f32" \
                $((intro / 2))
        else
            python3 -B "$here/loop.py" fold "$raw" "$body" "$length" "$pad"
        fi
        local same=""
        master "$name" "$body" "$target" "$pad" "$loop"
        if [ "$intro" -gt 0 ]; then
            mv "$work/$name.wav" "$work/$name.loop.wav"
            same=$mastered
            master "$name" "$work/$name.intro.f32" "$target" 0 "$intro"
            same=""
            sox -R "$work/$name.wav" "$work/$name.loop.wav" "$work/$name.whole.wav"
            mv "$work/$name.whole.wav" "$work/$name.wav"
            rm -f "$work/$name.loop.wav" "$work/$name.intro.f32"
        fi
        if [ "$4" -gt 0 ]; then
            # The coda: the piece's own opening once more, fading out, after
            # the loop's end. Looped, the player jumps from the loop's end back
            # to LOOPSTART and never reaches it; played once, the piece ends with it.
            sox -R "$work/$name.wav" "$work/$name.coda.wav" trim 0 "$4s" fade h 0 "$4s" "$4s"
            sox -R "$work/$name.wav" "$work/$name.coda.wav" "$work/$name.whole.wav"
            mv "$work/$name.whole.wav" "$work/$name.wav"
            rm -f "$work/$name.coda.wav"
            tags=("LOOPSTART=$intro" "LOOPLENGTH=$loop")
        fi
    else
        python3 -B "$here/loop.py" once "$raw" "$body" $((length + $4)) "$fade"
        master "$name" "$body" "$target"
    fi
    rm -f "$raw" "$body"
    encode "$name" "$serial" "${tags[@]}"
}

effects() {
    python3 -B "$here/sfx.py" click "$work/click.f32"
    sox -R -t f32 -L -r $rate -c 1 "$work/click.f32" -b 16 -c 2 "$work/sfx_button.wav" \
        lowpass 7000 norm -2 pad 0.003 0
    encode sfx_button 9001

    # A small room around the laugh, and a slight spread between the ears.
    python3 -B "$here/sfx.py" laugh "$work/laugh.f32"
    sox -R -t f32 -L -r $rate -c 1 "$work/laugh.f32" -t f32 -L -c 2 "$work/laugh2.f32" \
        highpass 90 reverb 22 55 30 60 4 -6 pad 0 0.08
    master sfx_girl_laugh "$work/laugh2.f32" $effect_rms
    encode sfx_girl_laugh 9002
}

python3 -B "$here/compose.py" "$work"

# Two at a time; any failure fails the build, once the running jobs are done.
pids=()
failed=0
serial=9100
effects &
pids+=($!)
while read -r name kind length keep fade room damp width rlevel gain air intro sheen; do
    serial=$((serial + 1))
    render "$name" "$kind" "$length" "$keep" "$fade" "$room" "$damp" "$width" \
        "$rlevel" "$gain" "$air" "$intro" "$sheen" "$serial" &
    pids+=($!)
    if [ ${#pids[@]} -ge 2 ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
    [ $failed -eq 0 ] || break
done <"$work/tracks.txt"
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
if [ $failed -ne 0 ]; then
    echo "build.sh: failed" >&2
    exit 1
fi

count=$(find "$out" -maxdepth 1 -name '*.ogg' | wc -l)
echo "build.sh: $count sounds in $out"
