#!/usr/bin/env bash
# The look chooser's card stands clear of the dialogue box at every window
# scale: its image's first visible row lies below the box's lower edge.
#   look_card_test.sh SVG_PREVIEW ASSET_DIR
set -uo pipefail
preview=$1
dir=$2
# The chooser stands at y 270 (game/story/look_chooser.cpp); the box ends at 124.
chooser_y=270
box_bottom=124
origin_y=$(awk '$1 == "sprite" && $2 == "spr_player_look_choose" { print $5 }' "$dir/assets.txt")
files=$(awk '$1 == "sprite" && $2 == "spr_player_look_choose" { for (i = 6; i <= NF; i++) print $i }' "$dir/assets.txt")
passed=0
failed=0
if [ -z "$origin_y" ] || [ -z "$files" ]; then
    echo "FAIL: assets.txt has no spr_player_look_choose line"
    exit 1
fi
for f in $files; do
    for scale in 1 1.5 2.7; do
        top=$("$preview" --top "$scale" "$dir/$f") || { echo "FAIL: $f cannot be drawn"; failed=$((failed + 1)); continue; }
        if awk -v t="$top" -v s="$scale" -v y="$chooser_y" -v o="$origin_y" -v b="$box_bottom" \
            'BEGIN { exit !((y - o) * s + t >= b * s + 1) }'; then
            passed=$((passed + 1))
        else
            echo "FAIL: $f at $scale shows from row $top, inside the dialogue box"
            failed=$((failed + 1))
        fi
    done
done
echo "$passed passed, $failed failed"
[ $passed -gt 0 ] && [ $failed -eq 0 ]
