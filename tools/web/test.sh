#!/usr/bin/env bash
# The browser tests: the built build-web/site/ played by touch in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
status=0
node tests/web/play_test.mjs build-web/site || status=1
node tests/web/screen_test.mjs build-web/site || status=1
node tests/web/access_test.mjs build-web/site || status=1
node tests/web/late_files_test.mjs build-web/site || status=1
node tests/web/later_code_test.mjs build-web/site || status=1
node tests/web/save_tabs_test.mjs build-web/site || status=1
exit $status
