#!/usr/bin/env bash
# The browser tests: the built build-web/ played by touch in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
exec node tests/web/play_test.mjs build-web
