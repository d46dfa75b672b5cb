#!/usr/bin/env bash
# Memory over an hour of play in the real window (offscreen driver): scripted
# passes through every chapter until TICKS game ticks (60 a second, so 216000
# is an hour) have run, as fast as the driver goes. Prints VmHWM (peak) and
# VmRSS from /proc at the 10, 30 and 60-minute tick marks (scaled with -t).
#
#   bench/memory_soak.sh [-t TICKS] [BINARY]
#
# The goal: peak RSS grows by under 5 MB after the first ten minutes.
set -euo pipefail

ticks=216000
while getopts "t:" opt; do
    case "$opt" in
        t) ticks="$OPTARG" ;;
        *) echo "usage: $0 [-t TICKS] [BINARY]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/midnight-letters}"
[[ -x "$binary" ]] || { echo "no game binary at $binary (build it first)" >&2; exit 1; }
[[ "$ticks" =~ ^[0-9]+$ && "$ticks" -ge 600 ]] || { echo "-t takes a whole number of ticks, at least 600" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/data"
script="$work/route.cmd"

# One pass: each chapter from its start, read on by taps on the dialogue box
# and on the middle of the screen (where choices stand), with a few ticks
# between, then back to the menu. Passes repeat until the tick budget is spent.
{
    echo "tick 600"
    total=600
    while [[ $total -lt $ticks ]]; do
        for ch in 01 02 03 04 05 06 07 08 09 10; do
            echo "scene myroom_chapter_$ch"
            for ((i = 0; i < 60; ++i)); do
                echo "tap 400 520"
                echo "tick 12"
                echo "tap 400 300"
                echo "tick 12"
            done
            total=$((total + 60 * 26))
            [[ $total -ge $ticks ]] && break
        done
        echo "scene myroom_mainmenu"
        echo "tick 120"
        total=$((total + 120))
    done
} > "$script"

marks="$((ticks / 6)) $((ticks / 2)) $ticks"
start=$(date +%s)
echo "soak: $ticks ticks, marks at $marks (route: $(wc -l < "$script") commands)"
# Each driver line answers with the tick it reached; the reader reads the
# process's own status when a mark is crossed.
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME="$work" \
    "$binary" --data-dir "$work/data" --script "$script" > "$work/out.txt" 2> "$work/err.txt" &
pid=$!
read -r -a want <<< "$marks"
next=0
last=""
report() {  # tick hwm_kB rss_kB
    printf 'tick %7d (%4.1f min of play, %5d s wall): VmHWM %6.1f MB  VmRSS %6.1f MB\n' \
        "$1" "$(echo "$1 / 3600" | bc -l)" "$(($(date +%s) - start))" \
        "$(echo "$2 / 1024" | bc -l)" "$(echo "$3 / 1024" | bc -l)"
}
while kill -0 "$pid" 2> /dev/null && [[ $next -lt ${#want[@]} ]]; do
    tick=$(tail -n 1 "$work/out.txt" 2> /dev/null | grep -o '"tick": *[0-9]*' | grep -o '[0-9]*$' || true)
    hwm=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2> /dev/null || true)
    rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2> /dev/null || true)
    if [[ -n "$tick" && -n "$hwm" && -n "$rss" ]]; then
        last="$tick $hwm $rss"
        if [[ "$tick" -ge "${want[$next]}" ]]; then
            report $last
            next=$((next + 1))
        fi
    fi
    sleep 0.2
done
status=0
wait "$pid" || status=$?
if [[ $next -lt ${#want[@]} && -n "$last" ]]; then
    # The run ended between two samples: its last sample stands for the end.
    echo "(the last sample before the game ended)"
    report $last
fi
[[ $status -eq 0 ]] || { echo "the game failed ($status):" >&2; tail -n 5 "$work/err.txt" >&2; exit 1; }
[[ -n "$last" ]] || { echo "no sample taken:" >&2; tail -n 5 "$work/err.txt" "$work/out.txt" >&2; exit 1; }
if grep -q '"error"' "$work/out.txt"; then
    echo "driver errors:" >&2
    grep '"error"' "$work/out.txt" | head -n 3 >&2
fi
