#!/usr/bin/env bash
# The built game's assets must stay under 30 MB together.
set -euo pipefail
dir="$1"
limit=$((30 * 1000 * 1000))
bytes=$(du -sb "$dir" | cut -f1)
echo "assets: $bytes bytes (limit $limit)"
if [ "$bytes" -lt "$limit" ]; then echo "1 passed, 0 failed"; else echo "0 passed, 1 failed"; exit 1; fi
