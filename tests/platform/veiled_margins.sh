#!/usr/bin/env bash
# In a window wider than the scene, the splash's first frame is white beside the
# scene as in it: the backdrop's blur and wide picture are not rasterized for it
# only to be covered. Once the white thins they are, and show beside the scene.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
play() { # NAME COMMANDS...
  local name="$1"
  shift
  printf '%s\n' "window 1600 600" "$@" > "$work/$name.cmd"
  ML_TRACE_RASTER=1 SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software "$program" --data-dir "$work" --shots "$work" \
    --script "$work/$name.cmd" > "$work/$name.out" 2> "$work/$name.err" || { cat "$work/$name.out" "$work/$name.err"; exit 1; }
}
play first "shot first.png"
play later "tick 100" "shot later.png"
failed=0
expect() { if ! eval "$2"; then echo "FAIL: $1"; failed=$((failed + 1)); fi; }
expect "both shots are taken" '[ -s "$work/first.png" ] && [ -s "$work/later.png" ]'
expect "the first frame rasterizes nothing beyond the scene" '! grep -q "^beyond " "$work/first.err"'
expect "the wide picture is rasterized once the white thins" 'grep -q "^beyond backdrops/bg_splash_wide.svg" "$work/later.err"'
[ "$failed" -eq 0 ] || cat "$work/first.err" "$work/later.err"
echo "$((3 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
