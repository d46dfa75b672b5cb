#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, installs it into this
# machine, runs the installed program by name from PATH, and removes it again.
#   deb_package_test.sh BUILD_DIR APP_ID
# Installing needs root; without it only the package is built and checked
# (exit 77: skipped). Runs of this test on one machine take turns.
set -uo pipefail
build="$1"
app_id="$2"
work="$(mktemp -d)"
installed_here=0
cleanup() {
  if [ "$installed_here" -eq 1 ]; then
    apt-get remove -y -o DPkg::Lock::Timeout=120 midnight-letters > /dev/null 2>&1 || dpkg -r midnight-letters > /dev/null 2>&1
  fi
  rm -rf "$work"
}
trap cleanup EXIT
passed=0
failed=0
ok() { passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

exec 9> /tmp/midnight-letters-deb-test.lock
flock 9

if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; echo "0 passed, 1 failed"; exit 1
fi
deb=$(ls "$work"/out/midnight-letters_*.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then cat "$work/cpack.log"; echo "0 passed, 1 failed"; exit 1; fi
ok

# Declared dependencies: the SDL libraries the program links, and the fonts it links to.
depends=$(dpkg-deb -f "$deb" Depends)
for dep in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libstdc++6 \
           fonts-lato fonts-comfortaa fonts-ebgaramond fonts-droid-fallback fonts-noto-color-emoji; do
  if grep -q "\b$dep\b" <<< "$depends"; then ok; else fail "Depends lacks $dep: $depends"; fi
done
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/midnight-letters "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
         "./usr/share/icons/hicolor/48x48/apps/$app_id.png" ./usr/share/midnight-letters/assets.txt; do
  if grep -q " $f\( \|$\)" <<< "$contents"; then ok; else fail "the package lacks $f"; fi
done
if grep -q "./usr/share/midnight-letters/fonts/Lato-Bold.ttf -> ../../fonts/truetype/lato/Lato-Bold.ttf" <<< "$contents"; then
  ok
else
  fail "the fonts are not relative links to Debian's font packages"
fi

# Built hardened: a stack protector and the C library's checked calls.
dpkg-deb -x "$deb" "$work/unpacked"
imports=$(objdump -T "$work/unpacked/usr/bin/midnight-letters" 2>/dev/null || true)
if grep -q '__stack_chk_fail' <<< "$imports" && grep -qE '__[a-z]+_chk' <<< "$imports"; then
  ok
else
  fail "the program has no stack protector or no checked C library calls"
fi

# Every tag lintian still shows is listed, with why, in lintian-expected.txt beside this script.
lintian --no-tag-display-limit --display-info "$deb" > "$work/lintian.txt" 2>&1
unexplained=$(grep -E '^[EWI]: ' "$work/lintian.txt" | awk '{print $3}' | sort -u |
              grep -vxF -f <(grep -v '^#' "$(dirname "$0")/lintian-expected.txt" | awk 'NF {print $1}') || true)
if [ -z "$unexplained" ]; then ok; else cat "$work/lintian.txt"; fail "lintian tags not explained: $unexplained"; fi

if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the package was built and checked, not installed"
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ] && exit 77
  exit 1
fi
if dpkg-query -W -f='${Status}' midnight-letters 2>/dev/null | grep -q "install ok installed"; then
  echo "midnight-letters is already installed on this machine: not touching it"
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ] && exit 77
  exit 1
fi
if DEBIAN_FRONTEND=noninteractive apt-get install -y -o DPkg::Lock::Timeout=120 "$deb" > "$work/apt.log" 2>&1; then
  installed_here=1
  ok
else
  cat "$work/apt.log"; fail "the package does not install"
fi
if [ "$installed_here" -eq 1 ]; then
  mkdir -p "$work/run"
  if [ "$(cd "$work/run" && command -v midnight-letters)" = /usr/bin/midnight-letters ]; then ok; else fail "midnight-letters is not /usr/bin/midnight-letters on PATH"; fi
  if out=$(cd "$work/run" && midnight-letters --check 2>&1) && [[ "$out" == "ok: "* ]]; then ok; else echo "$out"; fail "installed --check"; fi
  route=$'tick 600\ntap 400 300\ntick 30\nstate'
  if out=$(cd "$work/run" && printf '%s\n' "$route" | midnight-letters --headless 2>&1) &&
     grep -q '"scene":"myroom_mainmenu"' <<< "$out"; then
    ok
  else
    echo "$out" | tail -3; fail "installed --headless"
  fi
  if apt-get remove -y -o DPkg::Lock::Timeout=120 midnight-letters > "$work/remove.log" 2>&1; then
    installed_here=0
    if [ ! -e /usr/bin/midnight-letters ] && [ ! -e /usr/share/midnight-letters ]; then ok; else fail "files left after removal"; fi
  else
    cat "$work/remove.log"; fail "the package does not remove"
  fi
fi
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
