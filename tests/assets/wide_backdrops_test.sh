#!/usr/bin/env bash
# Every wide picture of assets.txt holds its sprite's image exactly at its
# centre, drawn as the game draws them, at a few window scales:
#   wide_backdrops_test.sh SVG_PREVIEW ASSET_DIR
set -uo pipefail
preview=$1
dir=$2
passed=0
failed=0
while read -r image wide; do
    for scale in 1 1.5 2.7; do
        if "$preview" --centre "$scale" "$dir/$image" "$dir/$wide"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
        fi
    done
done < <(awk '$1 == "sprite" { for (i = 6; i < NF; i++) if ($i == "wide") print $6, $(i + 1) }' "$dir/assets.txt")
echo "$passed passed, $failed failed"
[ $passed -gt 0 ] && [ $failed -eq 0 ]
