#!/usr/bin/env bash
# F5 in the real window: a broken chapter script is refused with its errors (and
# its panel takes the taps), a mended one is taken and its line shows at once;
# a script saved in the --chapters folder is read again without F5. The scripts are edited while
# the game runs, so the driver reads its commands from a pipe.
set -euo pipefail
program="$1"
assets="$2"
work="$(mktemp -d)"
trap 'exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT
cp -r "$assets/chapters" "$work/chapters"
mkfifo "$work/cmd"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --assets "$assets" --chapters "$work/chapters" \
  --data-dir "$work" --shots "$work" --script "$work/cmd" > "$work/out.txt" 2> "$work/err.txt" &
game=$!
exec 3> "$work/cmd"
two="$work/chapters/chapter_02.txt"
cp "$two" "$work/orig.txt"
printf 'scene myroom_chapter_02\ntap 400 300\ntap 400 300\ntap 400 300\ntap 400 300\nstate\n' >&3
# Wait for the driver to reach the line before the script changes under it.
for _ in $(seq 100); do grep -q '"current_frame":4' "$work/out.txt" && break; sleep 0.1; done
sed -i 's/^line    player         "You may sit/line    Jakob          "You may sit/' "$two"
printf 'reload\ntick 1\nshot %s\ntap 400 300\nstate\n' "$work/refused.png" >&3
for _ in $(seq 100); do grep -q '"shot"' "$work/out.txt" && break; sleep 0.1; done
sed 's/two hot chocolates by mistake/two mended chocolates by mistake/' "$work/orig.txt" > "$two"
printf 'reload\ntick 1\nstate\n' >&3
for _ in $(seq 100); do grep -q 'two mended chocolates' "$work/out.txt" && break; sleep 0.1; done
# Saved, not reloaded by hand: the watch reads it once the folder has settled.
sed 's/two hot chocolates by mistake/two watched chocolates by mistake/' "$work/orig.txt" > "$two"
printf 'tick 1\ntick 1\nstate\n' >&3
for _ in $(seq 100); do grep -q 'two watched chocolates' "$work/out.txt" && break; sleep 0.1; done
exec 3>&-
wait "$game" || true
failed=0
check() { if ! grep -q -- "$2" "$work/out.txt"; then echo "$1"; failed=$((failed + 1)); fi; }
check "the broken script was not refused with its line" "\"reload\":\"refused\",\"errors\":\[\"$two:16: unknown speaker 'Jakob'"
check "the mended script was not taken" '"reload":"taken","errors":\[\]'
check "the mended line does not show" 'two mended chocolates by mistake'
check "the saved script was not read again" 'two watched chocolates by mistake'
if ! grep -q "midnight-letters: Reloaded chapter_02.txt" "$work/err.txt"; then
  echo "no 'Reloaded chapter_02.txt'"; failed=$((failed + 1))
fi
if ! grep -q "$two:16: unknown speaker 'Jakob'" "$work/err.txt"; then
  echo "the refused reload's errors are not on standard error"; failed=$((failed + 1))
fi
# The tap on the error panel reached nothing: the frame stayed where it was.
if sed -n '/"reload":"refused"/,/"reload":"taken"/p' "$work/out.txt" | grep -q '"current_frame":5'; then
  echo "a tap went through the error panel"; failed=$((failed + 1))
fi
size=$(stat -c %s "$work/refused.png" 2>/dev/null || echo 0)
[ "$size" -gt 20000 ] || { echo "refused.png is $size bytes: no panel drawn?"; failed=$((failed + 1)); }
[ "$failed" -eq 0 ] || { cat "$work/err.txt"; }
echo "$((8 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
