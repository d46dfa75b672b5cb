#!/usr/bin/env bash
# Builds the browser version with Debian's emscripten in build-web/; the site
# alone is build-web/site/ (its page index.html), zipped as
# build-web/midnight-letters-web.zip. SDL's libraries are built from source on
# the way: from ../shared/web-deps (or $ML_WEB_DEPS_DIR) when those tarballs are there,
# else cloned from upstream at pinned commits.
set -euo pipefail
cd "$(dirname "$0")/../.."

# emscripten's tools need Debian's JavaScript modules, whichever node is first on PATH.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

args=(-DCMAKE_BUILD_TYPE=Release)
if [ -n "${ML_WEB_DEPS_DIR:-}" ]; then
  args+=("-DML_WEB_DEPS_DIR=$ML_WEB_DEPS_DIR")
elif [ -f ../shared/web-deps/SDL2.tar.gz ]; then
  args+=("-DML_WEB_DEPS_DIR=$(cd ../shared/web-deps && pwd)")
fi
# The desktop build's SVG renderer draws the home-screen icon's PNG sizes.
if [ -x build/svg_preview ]; then
  args+=("-DML_SVG_PREVIEW=$PWD/build/svg_preview")
fi

jobs="${ML_JOBS:-$(nproc 2>/dev/null || echo 2)}"
emcmake cmake -S . -B build-web "${args[@]}"
cmake --build build-web -j "$jobs"
echo "The browser version is in build-web/site/ and build-web/midnight-letters-web.zip (tools/setup.sh serve serves it)."
