#!/usr/bin/env bash
# Plays chapter 5's opening in the real SDL build with no display and checks
# that the screenshots hold a drawn scene (a black or empty frame is tiny as PNG).
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/play.cmd" <<CMD
scene myroom_chapter_05
tick 2
shot $work/title.png
tap 400 300
tick 1
shot $work/line.png
answer Test
state
CMD
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --data-dir "$work" --shots "$work" --script "$work/play.cmd" > "$work/out.txt" 2> "$work/err.txt" || {
  cat "$work/err.txt"; echo "0 passed, 1 failed"; exit 1; }
failed=0
for f in title line; do
  size=$(stat -c %s "$work/$f.png" 2>/dev/null || echo 0)
  if [ "$size" -lt 20000 ]; then
    echo "$f.png is $size bytes: nothing drawn?"; failed=$((failed + 1))
  fi
done
grep -q '"current_frame":1' "$work/out.txt" || { echo "the tap did not advance the chapter"; failed=$((failed + 1)); }
echo "$((3 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
