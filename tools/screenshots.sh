#!/usr/bin/env bash
# Draws the README's desktop screenshots into docs/screenshots/ with a built
# game (the offscreen driver, 800 x 600, each in a fresh save folder):
#   tools/screenshots.sh [BUILD_DIR]
# The phone screenshots come from the browser build:
#   node tools/web/screenshots.mjs build-web/site docs/screenshots
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
game="$PWD/$build/midnight-letters"
[ -x "$game" ] || { echo "screenshots.sh: $game is not built" >&2; exit 1; }
out="$PWD/docs/screenshots"
work="$(mktemp -d)"
trap 'exec 3>&- 2>/dev/null || true; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# shot NAME [GAME OPTIONS...]: plays the commands on standard input, then writes NAME.png.
shot() {
    local name=$1
    shift
    mkdir -p "$work/$name"
    { cat; printf 'shot %s.png\n' "$name"; } > "$work/$name/cmd"
    "$game" --data-dir "$work/$name" --shots "$work/$name" --script "$work/$name/cmd" "$@" > "$work/$name/out" 2>&1 ||
        { cat "$work/$name/out" >&2; exit 1; }
    [ -s "$work/$name/$name.png" ] || { echo "screenshots.sh: no $name.png" >&2; exit 1; }
    cp "$work/$name/$name.png" "$out/$name.png"
    echo "screenshots.sh: $out/$name.png"
}

printf 'tick 40\n' | shot dialogue --warp chapter_02.txt:15
printf 'tick 40\n' | shot choice --warp chapter_02.txt@harbour
printf 'tick 600\ntap 400 300\ntick 60\n' | shot main_menu
printf 'tick 600\ntap 400 300\ntick 60\nkey 83\ntick 30\n' | shot settings

# A live reload, refused and then taken: the script is edited under the
# running game, so the driver reads its commands from a pipe.
cp -r "$build/assets/chapters" "$work/chapters"
two="$work/chapters/chapter_02.txt"
# From the work folder, so the panel names the scripts by a short path.
cd "$work"
cp "$two" "$work/orig.txt"
mkfifo "$work/cmd"
"$game" --chapters chapters --data-dir "$work" --shots "$work" --script "$work/cmd" \
    --warp chapter_02.txt:15 > "$work/out.txt" 2>&1 &
running=$!
exec 3> "$work/cmd"
printf 'tick 40\nstate\n' >&3
for _ in $(seq 100); do grep -q '"current_frame"' "$work/out.txt" && break; sleep 0.1; done
sed -e 's/^line    player         "You may sit/line    Jakob          "You may sit/' \
    -e 's/^line    player         "You laughed at Langley.s assignment on Monday. The whole room heard you."/line    player         "You laughed at the assignment/' \
    -e 's/^line    story   bg 5   "Then there is the Sunday/line    story   bg 55  "Then there is the Sunday/' \
    "$work/orig.txt" > "$two"
printf 'reload\ntick 2\nshot live_reload_refused.png\n' >&3
for _ in $(seq 100); do grep -q '"shot":"live_reload_refused.png"' "$work/out.txt" && break; sleep 0.1; done
sed "s/Every other seat is taken, and I've bought two hot chocolates by mistake. That's either fate or bad maths. May I?/Every seat is taken but yours, and I've bought two hot chocolates by mistake. Fate, or bad maths? May I?/" \
    "$work/orig.txt" > "$two"
printf 'reload\ntick 10\nshot live_reload_taken.png\n' >&3
for _ in $(seq 100); do grep -q '"shot":"live_reload_taken.png"' "$work/out.txt" && break; sleep 0.1; done
exec 3>&-
wait "$running" || { cat "$work/out.txt" >&2; exit 1; }
for name in live_reload_refused live_reload_taken; do
    [ -s "$work/$name.png" ] || { cat "$work/out.txt" >&2; echo "screenshots.sh: no $name.png" >&2; exit 1; }
    cp "$work/$name.png" "$out/$name.png"
    echo "screenshots.sh: $out/$name.png"
done
