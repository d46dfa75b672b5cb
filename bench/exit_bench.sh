#!/bin/bash
# How fast the game ends: ms from the request to the process gone, under its own Xvfb.
#   exit_bench.sh [-r RUNS] [-d :N] [-o DIR] [--floor FLOOR_BINARY] [--ways "close escape quit close_sw"] BINARY
# Ways (a save at chapter 5, as ../shared/bench/game_anchor.sh):
#   close     the window manager's close button (WM_DELETE_WINDOW) on the first line of chapter 5
#   escape    the Escape key on that line
#   quit      the main menu's Quit button
#   close_sw  close, with no GL (SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
#   floor     close on the bare SDL2 program (--floor), for comparison
# Each run also checks that the save file is byte for byte what it was before the request.
# Prints a median [min-max] table; keeps runs.tsv and logs in DIR.
set -u
here=$(cd "$(dirname "$0")" && pwd)
shared=${ML_SHARED_BENCH:-$here/../../shared/bench}
runs=5 disp=":91" out=/tmp/ml-exit-bench.$$ floor="" ways="close escape quit close_sw"
while [ $# -gt 0 ]; do
  case "$1" in
    -r) runs=$2; shift 2;; -d) disp=$2; shift 2;; -o) out=$2; shift 2;;
    --floor) floor=$2; shift 2;; --ways) ways=$2; shift 2;;
    -*) echo "unknown option $1" >&2; exit 2;;
    *) break;;
  esac
done
[ $# -eq 1 ] || { sed -n '2,12p' "$0"; exit 2; }
bin=$(readlink -f "$1")
[ -n "$floor" ] && ways="$ways floor"
mkdir -p "$out"
cc -O2 -o "$out/xfirst" "$shared/xfirst.c" -lX11 || exit 1
cc -O2 -o "$out/xclose" "$here/xclose.c" -lX11 || exit 1

now_ns() { date +%s%N; }
click_at() {  # wid fx fy
  local geo w h; geo=$(xdotool getwindowgeometry --shell "$1") || return 1
  w=$(echo "$geo" | sed -n 's/^WIDTH=//p'); h=$(echo "$geo" | sed -n 's/^HEIGHT=//p')
  xdotool mousemove --window "$1" "$(awk -v f="$2" -v w="$w" 'BEGIN{printf "%d", f*w}')" \
                                  "$(awk -v f="$3" -v h="$h" 'BEGIN{printf "%d", f*h}')" click 1
}

export DISPLAY=$disp SDL_AUDIODRIVER=dummy
Xvfb "$disp" -screen 0 1920x1080x24 -nolisten tcp -br >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

printf 'way\trun\texit_ms\tsave_same\n' > "$out/runs.tsv"
for way in $ways; do
  for run in $(seq "$runs"); do
    home=$(mktemp -d /tmp/ml-exit-home.XXXXXX)
    data=$(mktemp -d /tmp/ml-exit-data.XXXXXX)
    printf '[save1]\ncurrent_chapter = 5\n' > "$data/savegame.ini"
    env=(HOME="$home")
    [ "$way" = close_sw ] && env+=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0)
    if [ "$way" = floor ]; then cmd=("$floor"); name='^sdl_floor$'; else cmd=("$bin" --data-dir "$data"); name='^Midnight Letters$'; fi
    t0=$(now_ns)
    env "${env[@]}" "${cmd[@]}" >"$out/app.$way.$run.log" 2>&1 &
    pid=$!
    wid=$("$out/xfirst" "$name" "$t0" 60 | awk '/^wid/{print $2}')
    if [ "${wid:-0}" = 0 ]; then
      echo "$way run $run: no window (see $out/app.$way.$run.log)" >&2
      kill -KILL $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf "$home" "$data"; continue
    fi
    if [ "$way" = floor ]; then
      sleep 2
    else
      # As the anchor: splash, title, main menu, Continue, the title card; then one tap to the first line.
      sleep 4; click_at "$wid" 0.5 0.5; sleep 1.5; click_at "$wid" 0.5 0.53; sleep 2
      if [ "$way" != quit ]; then
        click_at "$wid" 0.5 0.5; sleep 2; click_at "$wid" 0.5 0.5; sleep 2
      fi
    fi
    cp "$data/savegame.ini" "$out/save.before" 2>/dev/null || : > "$out/save.before"
    ( sleep 10; kill -KILL $pid 2>/dev/null ) &
    guard=$!
    t1=$(now_ns)
    case $way in
      close|close_sw|floor) "$out/xclose" "$wid";;
      escape) xdotool mousemove --window "$wid" 400 300 key Escape;;
      quit) click_at "$wid" 0.5 0.87;;
    esac
    wait $pid 2>/dev/null
    t2=$(now_ns)
    kill $guard 2>/dev/null; wait $guard 2>/dev/null
    same=yes
    [ "$way" != floor ] && ! cmp -s "$out/save.before" "$data/savegame.ini" && same=no
    ms=$(( (t2 - t1) / 1000000 ))
    printf '%s\t%s\t%s\t%s\n' "$way" "$run" "$ms" "$same" >> "$out/runs.tsv"
    echo "$way run $run: ${ms} ms, save unchanged: $same" >&2
    rm -rf "$home" "$data"
  done
done

awk -F'\t' 'NR==1{next} {n[$1]++; v[$1, n[$1]]=$3+0; if($4!="yes") bad[$1]++; if(!seen[$1]++) order[++k]=$1}
  END{print "| way | exit ms median [min-max] | runs | save changed |"; print "|---|---|---|---|"
    for(j=1;j<=k;j++){ w=order[j]; m=n[w]
      for(a=1;a<=m;a++) s[a]=v[w,a]
      for(a=1;a<=m;a++) for(b=a+1;b<=m;b++) if(s[b]<s[a]){t=s[a];s[a]=s[b];s[b]=t}
      med=(m%2)?s[(m+1)/2]:(s[m/2]+s[m/2+1])/2
      printf "| %s | %g [%g-%g] | %d | %d |\n", w, med, s[1], s[m], m, bad[w]+0 }}' "$out/runs.tsv" > "$out/summary.md"
cat "$out/summary.md"
echo "results in $out" >&2
