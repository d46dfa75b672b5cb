#!/usr/bin/env bash
# The window's answers to the machine it meets: no display is refused in one
# message that says how to run without one; a driver chosen by name still
# works; no sound device is one line of the game's own.
#   sdl_environment_test.sh PROGRAM
set -uo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
ok() { passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
# Past the splash: its sound opens the sound device.
printf 'tick 200\ntap 400 300\ntick 60\nstate\n' > "$work/menu.cmd"

# No display, no driver chosen: refused at once, non-zero, with the way out.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$program" --data-dir "$work" > "$work/out" 2> "$work/err"
status=$?
if [ "$status" -ne 0 ] && [ "$status" -ne 124 ]; then ok; else fail "no display: exit status $status"; fi
if grep -q "cannot open a window" "$work/err" && grep -q -- "--headless" "$work/err" && grep -q "SDL_VIDEODRIVER=offscreen" "$work/err"; then
  ok
else
  cat "$work/err"; fail "no display: the message does not say how to run without one"
fi

# The offscreen driver asked for by name still plays; the sound, whatever the
# machine has, is at most one line of ours and none of the libraries', with no
# driver named and with one named that may fail.
for audio in "" alsa; do
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER="$audio" SDL_VIDEODRIVER=offscreen timeout 60 \
    "$program" --data-dir "$work" --script "$work/menu.cmd" > "$work/out" 2> "$work/err"
  status=$?
  if [ "$status" -eq 0 ] && grep -q '"scene":"myroom_title"' "$work/out"; then ok; else cat "$work/err"; fail "offscreen: exit status $status"; fi
  lines=$(grep -c . "$work/err")
  if [ "$lines" -eq 0 ] || { [ "$lines" -eq 1 ] && grep -qx "midnight-letters: no sound device found, so the game plays silently" "$work/err"; }; then
    ok
  else
    cat "$work/err"; fail "sound driver '$audio': $lines lines on standard error"
  fi
done

# Under an X server the window carries the game's icon and the class its desktop entry names.
if command -v xvfb-run > /dev/null && command -v xprop > /dev/null; then
  SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a sh -c '
    "$1" --data-dir "$2" & pid=$!
    for i in 1 2 3 4 5 6 7 8 9 10; do
      sleep 1
      for w in $(xwininfo -root -children | grep -o "0x[0-9a-f]*"); do
        xprop -id "$w" WM_CLASS _NET_WM_ICON 2> /dev/null | head -2
      done | grep -q "Icon (128 x 128)" && break
    done
    for w in $(xwininfo -root -children | grep -o "0x[0-9a-f]*"); do xprop -id "$w" WM_CLASS _NET_WM_ICON 2> /dev/null | head -2; done
    kill "$pid"' sh "$program" "$work" > "$work/x11" 2>&1
  if grep -q '"midnight-letters", "midnight-letters"' "$work/x11" && grep -q "Icon (128 x 128)" "$work/x11"; then
    ok
  else
    head -20 "$work/x11"; fail "the window has no icon or no class"
  fi
fi

# F11 on a bare X server (no window manager to grant full screen): the window
# stays as it is, says so once, and shows its whole frame.
if command -v xvfb-run > /dev/null && command -v xdotool > /dev/null && command -v xwininfo > /dev/null; then
  SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
    "$1" --data-dir "$2" 2> "$2/f11.err" & pid=$!
    for i in 1 2 3 4 5 6 7 8 9 10; do
      sleep 1
      xdotool search --name "Midnight Letters" > /dev/null 2>&1 && break
    done
    xdotool search --name "Midnight Letters" windowfocus > /dev/null 2>&1
    xdotool key F11; sleep 1; xdotool key F11; sleep 1
    xwininfo -name "Midnight Letters" | grep -E "Width|Height"
    kill "$pid"' sh "$program" "$work" > "$work/f11" 2>&1
  if grep -q "Width: 800" "$work/f11" && grep -q "Height: 600" "$work/f11" &&
     [ "$(grep -c "full screen needs a window manager" "$work/f11.err")" -eq 1 ]; then
    ok
  else
    cat "$work/f11" "$work/f11.err"; fail "F11 without a window manager"
  fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
