#!/usr/bin/env bash
# A replayed script writes screenshots only in the --shots folder (else the current one),
# never through .., a link or over a file that is not a PNG: each refusal is a driver error line.
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/shots" "$work/data"
echo keep > "$work/victim.txt"
echo keep > "$work/shots/notes.txt"
ln -s "$work/victim.txt" "$work/shots/link.png"
cat > "$work/play.cmd" <<CMD
tick 2
shot in.png
shot ../escape.png
shot $work/abs.png
shot notes.txt
shot link.png
shot $work/shots/abs_inside.png
CMD
status=0
(cd "$work" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$program" --data-dir "$work/data" \
  --shots "$work/shots" --script "$work/play.cmd" > "$work/out.txt" 2> "$work/err.txt") || status=$?
failed=0
expect() { if ! eval "$2"; then echo "FAIL: $1"; failed=$((failed + 1)); fi; }
expect "a refused shot fails the run" '[ "$status" -ne 0 ]'
expect "in.png is written in the folder" '[ -s "$work/shots/in.png" ]'
expect "an absolute path inside the folder is written" '[ -s "$work/shots/abs_inside.png" ]'
expect "nothing written through .." '[ ! -e "$work/escape.png" ]'
expect "nothing written outside the folder" '[ ! -e "$work/abs.png" ]'
expect "a file that is not a PNG is left" '[ "$(cat "$work/shots/notes.txt")" = keep ]'
expect "nothing written through a link" '[ "$(cat "$work/victim.txt")" = keep ]'
expect "four error lines" '[ "$(grep -c "\"error\"" "$work/out.txt")" -eq 4 ]'
[ "$failed" -eq 0 ] || { cat "$work/out.txt" "$work/err.txt"; }
echo "$((8 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
