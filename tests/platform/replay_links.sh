#!/usr/bin/env bash
# A replayed script opens no links in the window: it logs them and the state still lists them.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'scene myroom_credits\ntick 2\ntap button_credits_twitter\ntick 1\nstate\n' > "$work/play.cmd"
# Were it opened, the browser a desktop would start is this one, which leaves a mark.
mkdir "$work/bin"
printf '#!/bin/sh\ntouch "%s/opened"\n' "$work" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" BROWSER="$work/bin/xdg-open" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$program" --data-dir "$work" --script "$work/play.cmd" > "$work/out.txt" 2> "$work/err.txt" || {
  cat "$work/out.txt" "$work/err.txt"; echo "0 passed, 1 failed"; exit 1; }
sleep 0.2
failed=0
grep -q 'a replay opens no links: http' "$work/err.txt" || { echo "FAIL: the link is not logged"; failed=$((failed + 1)); }
grep -q '"links":\["http' "$work/out.txt" || { echo "FAIL: the state lists no link"; failed=$((failed + 1)); }
[ ! -e "$work/opened" ] || { echo "FAIL: the link was opened"; failed=$((failed + 1)); }
[ "$failed" -eq 0 ] || cat "$work/out.txt" "$work/err.txt"
echo "$((3 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
