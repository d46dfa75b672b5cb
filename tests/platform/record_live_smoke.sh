#!/usr/bin/env bash
# A recording of the real game loop: clicks and keys reach the window through X
# (Xvfb and xdotool) as a player's would, the session is recorded, and its
# replay on the recording back-end ends at the same tick with the same save file.
set -euo pipefail
program="$1"
assets="$2"
work="$(mktemp -d)"
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
mkdir -p "$work/live"
printf '[save1]\ncurrent_chapter=2\nplayer_name=Robin\n' > "$work/live/savegame.ini"
SDL_AUDIODRIVER=dummy "$program" --assets "$assets" --data-dir "$work/live" --record "$work/session.rec" \
  > "$work/out.txt" 2> "$work/err.txt" &
game=$!
pids+=($game)
wid="$(timeout 20 xdotool search --sync --name 'Midnight Letters' | head -1)"
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep "$3"; }
sleep 1
click 400 300 1     # the splash
click 400 300 0.7   # the title
click 400 318 1.2   # Continue, at the saved chapter 2
for _ in 1 2 3 4; do click 400 300 0.3; done
xdotool key --window "$wid" x      # the saved chapter up by one, saved at once
sleep 0.5
xdotool key --window "$wid" Escape # the end
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
failed=0
rec="$work/session.rec"
grep -q '^key 88$' "$rec" || { echo "the X key is not in the recording"; failed=$((failed + 1)); }
grep -q '^key 27$' "$rec" || { echo "Escape is not in the recording"; failed=$((failed + 1)); }
[ "$(grep -c '^tap ' "$rec")" -ge 7 ] || { echo "the clicks are not in the recording"; failed=$((failed + 1)); }
"$program" --assets "$assets" --headless --data-dir "$work/replay" < "$rec" > "$work/replay.txt"
live_end="$(sed -n 's/^# end of the session at tick //p' "$rec")"
replay_end="$(tail -1 "$work/replay.txt" | sed -n 's/^{"tick":\([0-9]*\),.*/\1/p')"
[ -n "$live_end" ] && [ "$live_end" = "$replay_end" ] || { echo "live ended at tick $live_end, the replay at $replay_end"; failed=$((failed + 1)); }
cmp -s "$work/live/savegame.ini" "$work/replay/savegame.ini" || { echo "the replay's save file differs"; failed=$((failed + 1)); }
grep -q '^current_chapter=3$' "$work/replay/savegame.ini" 2>/dev/null || { echo "the replay did not save chapter 3"; failed=$((failed + 1)); }
[ "$failed" -eq 0 ] || { cat "$rec" "$work/err.txt"; }
echo "$((6 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
