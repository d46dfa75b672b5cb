#!/usr/bin/env bash
# Sets up a Debian or Ubuntu machine for the game, builds it, and then plays
# it or runs every test:
#   tools/setup.sh play [game options]
#   tools/setup.sh test
#   tools/setup.sh web          the browser version: the site in build-web/site/, its zip build-web/midnight-letters-web.zip
#   tools/setup.sh serve [--port N]   serve build-web/site/ on 127.0.0.1
#   tools/setup.sh bench [-r RUNS]   the desktop figures beside a bare SDL2 program (bench/README.md)
#   tools/setup.sh bench-web [-r RUNS]   the browser figures beside a bare SDL2 page (bench/README.md)
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-play}"
[ $# -gt 0 ] && shift
case "$mode" in
  play | test | web | serve | bench | bench-web) ;;
  *) echo "usage: tools/setup.sh play|test|web|serve|bench|bench-web [options]" >&2; exit 2 ;;
esac

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev libspeechd-dev
  libgtest-dev googletest libbenchmark-dev nlohmann-json3-dev
  fonts-lato fonts-comfortaa fonts-ebgaramond fonts-droid-fallback fonts-noto-color-emoji
  python3 fluidsynth musescore-general-soundfont sox libsox-fmt-all vorbis-tools
  graphviz xdotool
)
# Only the tests need these: the package checks and the Debian package build.
if [ "$mode" = test ]; then
  packages+=(lintian desktop-file-utils appstream dpkg-dev xvfb x11-utils xdotool)
  # The sanitized build and the fuzz targets (tools/sanitize.sh).
  packages+=(clang libclang-rt-dev)
fi
# The browser version's tools: emscripten, and Chromium and Node for its tests.
case "$mode" in
  web | serve | test | bench-web) packages+=(emscripten binaryen chromium nodejs brotli) ;;
esac
case "$mode" in
  bench-web) packages+=(fonts-dejavu-core) ;;
esac
# The desktop benchmark (bench/desktop_bench.sh) runs the game under its own X server.
if [ "$mode" = bench ]; then
  packages+=(xvfb xdotool imagemagick libx11-dev)
fi

echo "setup: checking the packages the game needs"
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
case "$mode" in
  play)
    echo "setup: building the game in build/"
    mkdir -p build
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > build/configure.log 2>&1 || { cat build/configure.log; exit 1; }
    cmake --build build -j "$jobs" --target midnight-letters
    echo "setup: starting Midnight Letters"
    exec ./build/midnight-letters "$@"
    ;;
  test)
    # Warnings are errors here, so the build stays free of them.
    echo "setup: building the game, the tests and the benchmark in build/"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DML_WERROR=ON
    cmake --build build -j "$jobs"
    echo "setup: running every test"
    ctest --test-dir build --output-on-failure -j "$jobs"
    # The sanitized build (with the fuzz targets) and the browser version build
    # side by side, each with half the cores; each line says whose it is, and
    # either failing fails the run.
    echo "setup: the sanitized build of every test and the fuzz targets (build-sanitize/), beside"
    echo "setup: the browser version (build-web/), played in Chromium"
    half=$(( (jobs + 1) / 2 ))
    (set -o pipefail; ML_JOBS=$half bash tools/sanitize.sh 2>&1 | sed -u 's/^/sanitize: /') &
    sanitized=$!
    (set -o pipefail; { ML_JOBS=$half bash tools/web/build.sh && bash tools/web/test.sh; } 2>&1 | sed -u 's/^/web: /') &
    web=$!
    status=0
    wait "$sanitized" || { echo "setup: the sanitized run FAILED (lines marked sanitize:)"; status=1; }
    wait "$web" || { echo "setup: the browser version FAILED (lines marked web:)"; status=1; }
    exit "$status"
    ;;
  web | serve)
    if [ "$mode" = web ] || [ ! -f build-web/site/index.html ]; then
      # The desktop build's SVG renderer draws the page's icon.
      mkdir -p build
      cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > build/configure.log 2>&1 || { cat build/configure.log; exit 1; }
      cmake --build build -j "$jobs" --target svg_preview
      bash tools/web/build.sh
    fi
    if [ "$mode" = serve ]; then
      exec node tools/web/serve.mjs build-web/site "$@"
    fi
    ;;
  bench)
    echo "setup: building the game in build/"
    mkdir -p build
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > build/configure.log 2>&1 || { cat build/configure.log; exit 1; }
    cmake --build build -j "$jobs" --target midnight-letters
    echo "setup: bench/desktop_bench.sh $* runs on an Xvfb display of its own (:94 unless -d) and keeps every run"
    echo "setup: and its screenshots in /tmp/ml-desktop-bench (unless -o DIR); the table is printed at the end"
    exec bench/desktop_bench.sh "$@"
    ;;
  bench-web)
    # The floor is the bench folder's bare SDL2 page beside the repository, built
    # with the game's libraries and link options (cmake/web_floor.cmake).
    floor_src="$(cd .. && pwd)/shared/bench/web/floor_web.cpp"
    [ -f "$floor_src" ] || { echo "setup: $floor_src is missing: the bench folder must lie beside the repository" >&2; exit 1; }
    bash tools/web/build.sh
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
    emcmake cmake -S . -B build-web "-DML_WEB_FLOOR=$floor_src" > /dev/null
    cmake --build build-web -j "$jobs" --target web_floor
    exec node bench/web_bench.mjs "$@" build-web/floor game=build-web/site
    ;;
esac
