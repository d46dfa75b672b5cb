#!/usr/bin/env bash
# --check keeps nothing on disk while it enters the scenes, and the driver fuzz target
# makes its scratch folders with names nobody could have made first; neither leaves any behind.
set -euo pipefail
program="$1"
tests="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/tmp"
failed=0
# The old name was ml-check-PID: exec keeps this shell's PID, so a file there was in its way.
TMPDIR="$work/tmp" bash -c 'echo planted > "$TMPDIR/ml-check-$$"; exec "$0" --check' "$program" \
  > "$work/check.txt" 2>&1 || { echo "FAIL: --check failed beside a planted ml-check-PID"; cat "$work/check.txt"; failed=$((failed + 1)); }
rm -f "$work"/tmp/ml-check-[0-9]*
[ -z "$(ls -A "$work/tmp")" ] || { echo "FAIL: --check left $(ls "$work/tmp")"; failed=$((failed + 1)); }
TMPDIR="$work/tmp" "$tests" --gtest_filter='fuzz_regressions.*' > "$work/fuzz.txt" 2>&1 || {
  echo "FAIL: the fuzz regressions failed"; cat "$work/fuzz.txt"; failed=$((failed + 1)); }
[ -z "$(ls -A "$work/tmp")" ] || { echo "FAIL: the fuzz targets left $(ls "$work/tmp")"; failed=$((failed + 1)); }
echo "$((4 - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
