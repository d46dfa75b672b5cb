#!/bin/bash
# The five desktop figures of the game beside the bare SDL2 program, measured in one batch:
#   bench/desktop_bench.sh [-r RUNS] [-d :N] [-o DIR] [-m OGG] [BINARY]
# BINARY defaults to build/midnight-letters. The bare program also runs once more playing OGG
# (default: the track the game plays on its still line, BINARY's assets/audio/bgm_player_theme.ogg), so
# that music's cost on a still line is read against the same track decoded by SDL_mixer alone.
# Uses ../shared/bench/ (ML_SHARED_BENCH overrides);
# needs xvfb, xdotool, imagemagick, libx11-dev, libsdl2-ttf-dev (tools/setup.sh bench installs them).
# Takes about 3 minutes per run (5 runs: ~15 min). Prints one markdown table; DIR keeps every run.
set -u
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/.." && pwd)
shared=${ML_SHARED_BENCH:-$repo/../shared/bench}
runs=5 disp=":94" out=/tmp/ml-desktop-bench music=
while [ $# -gt 0 ]; do
  case "$1" in
    -r) runs=$2; shift 2;; -d) disp=$2; shift 2;; -o) out=$2; shift 2;; -m) music=$2; shift 2;;
    -h|--help) sed -n '2,10p' "$0"; exit 0;;
    -*) echo "unknown option $1" >&2; exit 2;;
    *) break;;
  esac
done
bin=$(readlink -f "${1:-$repo/build/midnight-letters}")
[ -x "$bin" ] || { echo "no program at $bin (build it first)" >&2; exit 1; }
[ -d "$shared" ] || { echo "no $shared: the shared bench folder must lie beside the repository" >&2; exit 1; }
music=${music:-$(dirname "$bin")/assets/audio/bgm_player_theme.ogg}
[ -f "$music" ] || { echo "no music track at $music" >&2; exit 1; }
rm -rf "$out"; mkdir -p "$out"

# Each measurer starts and stops its own X server on the display; wait until the last one is gone.
free_display() { for _ in $(seq 100); do [ -e "/tmp/.X${disp#:}-lock" ] || return 0; sleep 0.1; done; }
free_display
FLOOR_BENCH_WORK=$out/floor FLOOR_MUSIC_FILE=$(readlink -f "$music") \
  "$shared/floor_anchor.sh" wait wait_sw wait_music -- -r "$runs" -d "$disp" >/dev/null || exit 1
free_display
GAME_BENCH_WORK=$out/game "$shared/game_anchor.sh" "$bin" gl -- -r "$runs" -d "$disp" >/dev/null || exit 1
free_display
GAME_BENCH_WORK=$out/game "$shared/game_anchor.sh" "$bin" sw -- -r "$runs" -d "$disp" >/dev/null || exit 1
free_display
"$here/exit_bench.sh" -r "$runs" -d "$disp" -o "$out/exit" --floor "$out/floor/sdl_floor" "$bin" >/dev/null || exit 1

# median of a measure in a measurer's summary.md ("| name | median [min-max] | n |")
med() { awk -F'|' -v m="$2" '{gsub(/ /,"",$2)} $2==m{split($3,a," "); print a[1]}' "$1/summary.md"; }
exit_med() { awk -F'|' -v w="$1" '{gsub(/ /,"",$2)} $2==w{split($3,a," "); print a[1]}' "$out/exit/summary.md"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN{ if (a==""||b==""||a+0==0) print "—"; else printf "%.2f×", b/a }'; }
plus() { awk -v a="$1" -v b="$2" 'BEGIN{ if (a==""||b=="") print "—"; else printf "+%.0f", (b-a)/1024 }'; }
mb() { awk -v k="$1" 'BEGIN{ if (k=="") print "—"; else printf "%.0f MB", k/1024 }'; }

fg=$out/floor/wait fs=$out/floor/wait_sw fm=$out/floor/wait_music gg=$out/game/gl gs=$out/game/sw
{
  echo "| measure | bare SDL2 (GL) | the game (GL) | bare SDL2 (no GL) | the game (no GL) | goal |"
  echo "|---|---|---|---|---|---|"
  a=$(med "$fg" content_ms) b=$(med "$gg" content_ms) c=$(med "$fs" content_ms) d=$(med "$gs" content_ms)
  echo "| exec → first drawn pixel | $a ms | $b ms ($(ratio "$a" "$b")) | $c ms | $d ms ($(ratio "$c" "$d")) | ≤ 1.15 × the bare program, in both |"
  a=$(med "$fg" hwm_dlg_kb) b=$(med "$gg" hwm_dlg_kb) c=$(med "$fs" hwm_dlg_kb) d=$(med "$gs" hwm_dlg_kb)
  echo "| peak memory on the first line | $(mb "$a") | $(mb "$b") ($(plus "$a" "$b")) | $(mb "$c") | $(mb "$d") ($(plus "$c" "$d")) | ≤ the bare program + 30 MB |"
  a=$(med "$fg" idle_cpu_ms) b=$(med "$gg" idle_cpu_ms) c=$(med "$fs" idle_cpu_ms) d=$(med "$gs" idle_cpu_ms)
  echo "| CPU on a still line, per 10 s | $a ms | $b ms | $c ms | $d ms | ≤ 20 ms |"
  a=$(med "$fm" idle_cpu_ms) b=$(med "$gg" idle_cpu_ms)
  echo "| the same, the bare program playing the game's track ($(basename "$music")) | $a ms | $b ms ($(awk -v a="$a" -v b="$b" 'BEGIN{ if (a==""||b=="") print "—"; else printf "%+.0f ms", b-a }')) | — | — | ≤ the bare program with music + 10 ms |"
  a=$(med "$fg" click_net_ms) b=$(med "$gg" click_net_ms) c=$(med "$fs" click_net_ms) d=$(med "$gs" click_net_ms)
  echo "| CPU per tap on a line | $a ms | $b ms ($(ratio "$a" "$b")) | $c ms | $d ms | ≤ 2 × the bare program (GL) |"
  echo "| close button → process gone | $(exit_med floor) ms | $(exit_med close) ms (Escape $(exit_med escape) ms, Quit $(exit_med quit) ms) | — | $(exit_med close_sw) ms | ≤ 0.2 s |"
  echo
  echo "Median of $runs runs, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores; runs and screenshots in $out."
  changed=$(awk -F'|' 'NR>2{s+=$6} END{print s+0}' "$out/exit/summary.md")
  echo "Save file changed by an exit: $changed of the exit runs."
} | tee "$out/table.md"
