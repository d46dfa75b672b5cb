#!/usr/bin/env bash
# The whole test suite built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-sanitize/), then each fuzz target for a
# little while, seeded with the game's real files. tools/setup.sh test runs it.
#   tools/sanitize.sh [SECONDS_PER_FUZZ_TARGET]   (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
jobs="${ML_JOBS:-$(nproc 2>/dev/null || echo 2)}"

if ! command -v clang++ >/dev/null 2>&1; then
  echo "sanitize: no clang++, so no sanitized build and no fuzzing (tools/setup.sh installs clang)"
  exit 0
fi

# The assets are the same in both builds: start from the plain build's, when it has them.
if [ -d build/assets ] && [ ! -d build-sanitize/assets ]; then
  mkdir -p build-sanitize
  cp -a build/assets build-sanitize/
fi
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DML_SANITIZE=ON > /dev/null
cmake --build build-sanitize -j "$jobs"

# Stop at the first report. The graphics driver's libraries (Mesa and the LLVM
# it compiles shaders with) leak at exit by design; only they are suppressed.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
# The asset and package tests check files the plain build made, not code: not again here.
ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -LE '^(assets|packaging)$'
# A DISPLAY naming a display nobody serves (a desktop's leftover, a runner's)
# changes nothing: the tests that start the program's video run again with one.
dead=99
while [ -e "/tmp/.X11-unix/X$dead" ]; do dead=$((dead + 1)); done
DISPLAY=":$dead" ctest --test-dir build-sanitize --output-on-failure -j "$jobs" \
  -R '^(check_command|check_scripts|sdl_|writer_tools|scratch_folders)'

# Fuzzing: seeds are the real files; new inputs go to a scratch corpus. A crash
# leaves its input in build-sanitize/fuzz/TARGET/; minimise it (fuzz_TARGET
# -minimize_crash=1 FILE) and keep it in tests/fuzz/regressions/TARGET/.
out=build-sanitize/fuzz
rm -rf "$out"
mkdir -p "$out/seeds"
printf 'key 88\nkey 88\nkey 90\n' | ./build-sanitize/midnight-letters --headless --data-dir "$out/seeds/save" > /dev/null
seed_dirs() {
  local t="$1" d="$out/seeds/$t"
  mkdir -p "$d"
  case "$t" in
    ini) cp build-sanitize/assets/settings.ini "$out/seeds/save/savegame.ini" "$d/" ;;
    chapter) cp game/chapters/*.txt "$d/" ;;
    assets) cp assets/assets.txt "$d/" ;;
    driver) sed -n '/<<CMD/,/^CMD/p' tests/platform/sdl_smoke.sh | sed '1d;$d' | grep -v '^shot' > "$d/smoke.cmd"
            printf 'scene myroom_chapter_01\ntap 400 60\ntick 30\nanswer Ana\ntap button_confirm_look\nstate\nframe\nsave\n' > "$d/route.cmd"
            printf 'scene myroom_mainmenu\ntap button_continue\nkey 88\nsavefile "[save1]\\ncurrent_chapter=3\\n"\nstate\n' > "$d/menu.cmd"
            # Every other command once, the window's own too (headless they are refused, still parsed).
            printf 'press 400 300\nrelease 400 300\nwheel -1\ninputs press 10 10 release 10 10 key 72 wheel 2\nwindow 844 390\nwindow 1e10 1e10\nshot a.png\nreload\nsavefile none\nframe\nanswer_base64 QW5uDQ==\nsavefile base64 W3NhdmUxXQpwbGF5ZXJfbmFtZT0i/yIK\n' > "$d/window.cmd" ;;
    ogg) cp build-sanitize/assets/audio/*.ogg "$d/" ;;
    svg) find build-sanitize/assets -name '*.svg' -exec cp {} "$d/" \; ;;
  esac
  echo "$d"
}
# The targets run side by side, each on one core for the same few seconds.
targets=(ini chapter assets driver ogg svg)
pids=()
for t in "${targets[@]}"; do
  seeds="$(seed_dirs "$t")"
  corpus="$out/$t/corpus"
  mkdir -p "$corpus"
  max_len=16384
  [ "$t" = ogg ] || [ "$t" = svg ] && max_len=65536
  ./build-sanitize/fuzz_"$t" -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$out/$t/" "$corpus" "$seeds" > "$out/$t/log.txt" 2>&1 &
  pids+=($!)
done
failed=0
summary=()
for i in "${!targets[@]}"; do
  t="${targets[$i]}"
  seeds="$out/seeds/$t"
  corpus="$out/$t/corpus"
  log="$out/$t/log.txt"
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 || true)
    summary+=("fuzz_$t: $runs runs in ${seconds}s, ${cov:-no coverage line}, $(ls "$seeds" | wc -l) seeds, $(ls "$corpus" | wc -l) new inputs")
  else
    failed=$((failed + 1))
    summary+=("fuzz_$t: FAILED, see $log and the crash input in $out/$t/")
    tail -40 "$log"
  fi
done
printf '%s\n' "${summary[@]}"
[ "$failed" -eq 0 ]
