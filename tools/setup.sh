#!/usr/bin/env bash
# Sets up a Debian or Ubuntu machine for the game, builds it, and then plays
# it or runs every test:
#   tools/setup.sh play [game options]
#   tools/setup.sh test
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-play}"
[ $# -gt 0 ] && shift

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libgtest-dev googletest libbenchmark-dev
  fonts-lato fonts-comfortaa fonts-ebgaramond fonts-droid-fallback fonts-noto-color-emoji
  python3 fluidsynth fluid-soundfont-gm sox libsox-fmt-all vorbis-tools
  graphviz
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"

case "$mode" in
  play) exec ./build/midnight-letters "$@" ;;
  test) ctest --test-dir build --output-on-failure -j "$jobs" ;;
  *) echo "usage: tools/setup.sh play|test" >&2; exit 2 ;;
esac
