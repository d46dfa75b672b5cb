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
rec="$work/session.rec"
# Each input is waited for in the recording, which the game writes as it takes
# it, never for a guessed time: a scene's change comes at the end of the tick
# that took the click, so the next click meets the next scene, however slow the machine.
wait_for() { # CONDITION WHAT
  for _ in $(seq 600); do eval "$1" && return 0; sleep 0.05; done
  echo "timed out waiting for $2"; cat "$rec" "$work/err.txt"; exit 1
}
# A click is a tap, or a press and then a release when they fall in two ticks.
lifts() { grep -cE '^(tap|release|inputs .*release) ' "$rec" 2>/dev/null || true; }
click() {
  local before; before="$(lifts)"
  xdotool mousemove --window "$wid" "$1" "$2" click 1
  wait_for '[ "$(lifts)" -gt "$before" ]' "the click at $1 $2 in the recording"
}
wait_for '[ -s "$rec" ]' "the recording to start"
click 400 300       # the splash
click 400 300       # the title
click 400 318       # Continue, at the saved chapter 2
for _ in 1 2 3 4; do click 400 300; done
xdotool key --window "$wid" x      # the saved chapter up by one, saved at once
wait_for 'grep -q "^current_chapter=3$" "$work/live/savegame.ini"' "the X key's save"
xdotool key --window "$wid" Escape # the end
for _ in $(seq 200); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
failed=0
grep -q '^key 88$' "$rec" || { echo "the X key is not in the recording"; failed=$((failed + 1)); }
grep -q '^key 27$' "$rec" || { echo "Escape is not in the recording"; failed=$((failed + 1)); }
[ "$(lifts)" -ge 7 ] || { echo "the clicks are not in the recording"; failed=$((failed + 1)); }
"$program" --assets "$assets" --headless --data-dir "$work/replay" < "$rec" > "$work/replay.txt"
live_end="$(sed -n 's/^# end of the session at tick //p' "$rec")"
replay_end="$(tail -1 "$work/replay.txt" | sed -n 's/^{"tick":\([0-9]*\),.*/\1/p')"
[ -n "$live_end" ] && [ "$live_end" = "$replay_end" ] || { echo "live ended at tick $live_end, the replay at $replay_end"; failed=$((failed + 1)); }
cmp -s "$work/live/savegame.ini" "$work/replay/savegame.ini" || { echo "the replay's save file differs"; failed=$((failed + 1)); }
grep -q '^current_chapter=3$' "$work/replay/savegame.ini" 2>/dev/null || { echo "the replay did not save chapter 3"; failed=$((failed + 1)); }
[ "$failed" -eq 0 ] || { cat "$rec" "$work/err.txt"; }
echo "$((6 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
