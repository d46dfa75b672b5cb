#!/usr/bin/env bash
# A very long name is drawn as far as it fits, never blanked: the menu under a
# 10 kB name, and under a name of a million lines, differs from the menu under
# an empty one (a name too big for its texture would draw nothing at all).
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
shoot() { # NAME-TEXT -> work/NAME.png
  mkdir -p "$work/$1"
  python3 - "$work/$1/savegame.ini" "$2" <<'PY'
import sys
kind = sys.argv[2]
name = {"empty": "", "wide": "Maria" * 2000, "tall": "M#" * 1000000}[kind]
open(sys.argv[1], "w").write('[save1]\nplayer_name="' + name + '"\n')
PY
  printf 'scene myroom_mainmenu\ntick 3\nshot %s\n' "$work/$1.png" > "$work/$1.cmd"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --data-dir "$work/$1" --shots "$work" --script "$work/$1.cmd" \
    > "$work/$1.out" 2>&1 || { cat "$work/$1.out"; return 1; }
}
failed=0
shoot empty empty
shoot empty2 empty
cmp -s "$work/empty.png" "$work/empty2.png" || { echo "the menu is not drawn the same way twice: no comparison"; exit 1; }
for kind in wide tall; do
  if ! shoot "$kind" "$kind"; then
    echo "$kind name: the game failed"; failed=$((failed + 1))
  elif cmp -s "$work/empty.png" "$work/$kind.png"; then
    echo "$kind name: nothing of it was drawn"; failed=$((failed + 1))
  fi
done
echo "$((2 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
