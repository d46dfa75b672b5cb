#!/usr/bin/env bash
# Installs the built game into a scratch prefix and checks what a desktop
# needs there; then runs the installed program from elsewhere, moved and
# through PATH, so it must find its assets from its own prefix.
#   install_tree_test.sh BUILD_DIR APP_ID
set -uo pipefail
build="$1"
app_id="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
ok() { passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "0 passed, 1 failed"
  exit 1
fi

for f in bin/midnight-letters share/midnight-letters/assets.txt share/midnight-letters/chapters/chapter_01.txt \
         share/midnight-letters/icon/midnight-letters.svg share/midnight-letters/fonts/Lato-Bold.ttf \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$app_id.svg" share/man/man6/midnight-letters.6.gz \
         share/doc/midnight-letters/copyright share/doc/midnight-letters/changelog.gz; do
  if [ -e "$prefix/$f" ]; then ok; else fail "$f is not installed"; fi
done
if find "$prefix" -name '*stamp' | grep -q .; then fail "build stamps installed"; else ok; fi

# Each PNG icon is square at the size its folder names (the PNG header holds width and height).
for size in 16 22 24 32 48 64 128 256 512; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  if [ ! -f "$png" ]; then fail "no ${size}x${size} icon"; continue; fi
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  if [ "$w" = "$size" ] && [ "$h" = "$size" ]; then ok; else fail "${size}x${size} icon is ${w}x${h}"; fi
done

if desktop-file-validate "$prefix/share/applications/$app_id.desktop" > "$work/desktop.txt" 2>&1 && [ ! -s "$work/desktop.txt" ]; then
  ok
else
  cat "$work/desktop.txt"; fail "desktop-file-validate"
fi
# --no-net: the screenshots' addresses are checked for form only, offline.
if appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app_id.metainfo.xml" > "$work/appstream.txt" 2>&1; then
  ok
else
  cat "$work/appstream.txt"; fail "appstreamcli validate"
fi

# From another folder, from a moved copy of the prefix, and by name through PATH.
moved="$work/elsewhere/games"
mkdir -p "$work/elsewhere"
cp -a "$prefix" "$moved"
for program in "$prefix/bin/midnight-letters" "$moved/bin/midnight-letters"; do
  if out=$(cd / && "$program" --check 2>&1) && [[ "$out" == "ok: "* ]]; then ok; else echo "$out"; fail "$program --check"; fi
done
mkdir -p "$work/saves"
route=$'tick 600\ntap 400 300\ntick 30\nstate'
if out=$(cd "$work/saves" && printf '%s\n' "$route" | PATH="$moved/bin:$PATH" midnight-letters --headless 2>&1) &&
   grep -q '"scene":"myroom_mainmenu"' <<< "$out"; then
  ok
else
  echo "$out" | tail -3; fail "midnight-letters --headless from PATH"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
