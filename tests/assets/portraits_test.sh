#!/usr/bin/env bash
# The portraits, look cards and heads are what their generator draws (an edit
# to the Python that was not re-run, or an SVG edited by hand, fails), they use
# only what the game's SVG loader draws, and each has its frame's size:
#   portraits_test.sh SOURCE_PORTRAITS_DIR
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

cp "$src"/*.py "$work"/
if ! (cd "$work" && python3 make_portraits.py > "$work/log" 2>&1); then
    fail "make_portraits.py stops: $(tail -3 "$work/log")"
fi
for svg in "$src"/*.svg; do
    name=$(basename "$svg")
    if [ ! -f "$work/$name" ]; then
        fail "$name is not drawn by make_portraits.py"
    elif ! cmp -s "$svg" "$work/$name"; then
        fail "$name differs from what make_portraits.py draws (run it and commit the result)"
    else
        passed=$((passed + 1))
    fi
    if grep -qiE '<(filter|mask|clipPath|text|use|image|style|pattern)[ >/]|class=' "$svg"; then
        fail "$name uses an element the game's SVG loader does not draw"
    fi
    case $name in
        look_*) want='width="220" height="300"' ;;
        head_*) want='width="112" height="112"' ;;
        *) want='width="260" height="474"' ;;
    esac
    if ! head -c 200 "$svg" | grep -q "$want"; then
        fail "$name is not $want"
    fi
done
for name in "$work"/*.svg; do
    [ -f "$src/$(basename "$name")" ] || fail "$(basename "$name") is drawn but not committed"
done
echo "$passed passed, $failed failed"
[ $passed -gt 0 ] && [ $failed -eq 0 ]
