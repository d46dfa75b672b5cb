#!/usr/bin/env bash
# Checks the rendered sounds: audio_test.sh OUTDIR
#
# Every sound of assets/assets.txt exists, decodes as 44.1 kHz stereo, has the
# length its use needs and never clips; music tracks share one loudness; each
# looped track joins its end to its start without a jump; everything together
# fits the size budget. Prints length, RMS and peak of every file, then
# "N passed, M failed", and exits non-zero on a failure.
set -uo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 OUTDIR" >&2
    exit 2
fi
dir=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
assets="$here/../../assets/assets.txt"

ceiling=-1.0        # dBFS: no peak at or above it
music_rms=-18       # dBFS, with this much either way
music_spread=1.5
budget=$((12 * 1024 * 1024))

# name: shortest and longest length in seconds
declare -A min_len=(
    [bgm_drama]=60 [bgm_vantor]=7.5 [sfx_button]=0.005 [sfx_vantor]=1 [sfx_girl_laugh]=0.6)
declare -A max_len=(
    [bgm_drama]=90 [bgm_vantor]=8.3 [sfx_button]=0.15 [sfx_vantor]=2 [sfx_girl_laugh]=2.0)

passed=0
failed=0
total_bytes=0

# The jump across the seam of a loop, against the sample-to-sample changes of
# the 50 ms on either side: the seam passes when, in both channels, the jump
# from the loop's last sample to its first is no larger than the 99th
# percentile of those changes (or than 1/4096 of full scale, for near
# silence). A file with a coda marks its loop with LOOPSTART and LOOPLENGTH
# comments; the seam is then at LOOPLENGTH.
seam_check() {
    python3 - "$1" <<'EOF'
import array, subprocess, sys
raw = subprocess.run(["sox", sys.argv[1], "-t", "f32", "-L", "-"],
                     check=True, capture_output=True).stdout
tags = subprocess.run(["soxi", "-a", sys.argv[1]], check=True, capture_output=True, text=True).stdout
loop = dict(t.split("=", 1) for t in tags.splitlines() if t.startswith(("LOOPSTART=", "LOOPLENGTH=")))
a = array.array("f")
a.frombytes(raw)
if sys.byteorder != "little":
    a.byteswap()
window = 2205       # 50 ms
start = int(loop.get("LOOPSTART", 0))
end = start + int(loop["LOOPLENGTH"]) if "LOOPLENGTH" in loop else len(a) // 2
if not 0 <= start < end <= len(a) // 2:
    sys.exit(f"loop {start}..{end} outside the file")
worst = 0.0
for ch in (0, 1):
    x = a[ch::2]
    head, tail = x[start:start + window], x[end - window:end]
    steps = sorted(abs(s[i + 1] - s[i]) for s in (head, tail) for i in range(len(s) - 1))
    typical = max(steps[int(0.99 * (len(steps) - 1))], 1 / 4096)
    jump = abs(head[0] - tail[-1])
    worst = max(worst, jump / typical)
    print(f"ch{ch} jump {jump:.5f} typical {typical:.5f}", end="; ")
print(f"ratio {worst:.2f}")
sys.exit(0 if worst <= 1.0 else 1)
EOF
}

names=$(awk '$1 == "sound" { print $2 }' "$assets")
[ -n "$names" ] || { echo "no sounds listed in $assets" >&2; exit 1; }

for name in $names; do
    file="$dir/$name.ogg"
    problems=()
    if [ ! -s "$file" ]; then
        echo "FAIL $name: $file is missing"
        failed=$((failed + 1))
        continue
    fi
    total_bytes=$((total_bytes + $(stat -c %s "$file")))
    rate=$(soxi -r "$file" 2>/dev/null)
    chans=$(soxi -c "$file" 2>/dev/null)
    len=$(soxi -D "$file" 2>/dev/null)
    stats=$(sox "$file" -n stats 2>&1)
    pk=$(awk '/^Pk lev dB/ { print $4 }' <<<"$stats")
    rms=$(awk '/^RMS lev dB/ { print $4 }' <<<"$stats")
    if [ -z "$len" ] || [ -z "$pk" ] || [ -z "$rms" ]; then
        echo "FAIL $name: does not decode"
        failed=$((failed + 1))
        continue
    fi
    [ "$rate" = 44100 ] || problems+=("sample rate $rate")
    [ "$chans" = 2 ] || problems+=("$chans channels")
    awk -v p="$pk" -v c=$ceiling 'BEGIN { exit !(p < c) }' || problems+=("peak $pk dBFS clips")

    lo=${min_len[$name]:-60}
    hi=${max_len[$name]:-150}
    awk -v l="$len" -v lo="$lo" -v hi="$hi" 'BEGIN { exit !(l >= lo && l <= hi) }' ||
        problems+=("length $len s outside $lo..$hi")

    seam=""
    case $name in
    bgm_*)
        awk -v r="$rms" -v t=$music_rms -v s=$music_spread 'BEGIN { exit !(r >= t - s && r <= t + s) }' ||
            problems+=("RMS $rms dBFS is not near $music_rms")
        ;;
    esac
    case $name in
    bgm_vantor) ;;
    bgm_*)
        if seam=$(seam_check "$file"); then :; else problems+=("seam jumps ($seam)"); fi
        ;;
    esac

    line=$(printf "%-22s %7.3f s  RMS %6.2f dBFS  peak %6.2f dBFS" "$name" "$len" "$rms" "$pk")
    [ -n "$seam" ] && line="$line  seam: $seam"
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok   $line"
        passed=$((passed + 1))
    else
        echo "FAIL $line"
        printf '       %s\n' "${problems[@]}"
        failed=$((failed + 1))
    fi
done

if [ $total_bytes -ge $budget ]; then
    echo "FAIL all sounds take $total_bytes bytes, over $budget"
    failed=$((failed + 1))
else
    echo "all sounds take $total_bytes bytes"
fi
echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
