#!/usr/bin/env bash
# The browser tests: the built build-web/site/ played by touch in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/../.."
status=0
<<<<<<< HEAD
node tests/web/play_test.mjs build-web || status=1
node tests/web/screen_test.mjs build-web || status=1
node tests/web/access_test.mjs build-web/site || status=1
=======
node tests/web/play_test.mjs build-web/site || status=1
node tests/web/screen_test.mjs build-web/site || status=1
>>>>>>> 7c59fa3 (The page uses the whole phone: a rail beside or below the scene, a hint to turn the phone, a question before the back gesture leaves a chapter; the first download is compressed, counted by one bar, and cached once; updates fetch only changed files; the site and its zip stand alone; icons at their exact sizes)
exit $status
