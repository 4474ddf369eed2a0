#!/usr/bin/env bash
# Builds the web page (scripts/build_web.sh) and runs its tests in headless Chromium, with the
# desktop core's qorva-headless as the reference for pictures and tapes. Installs Chromium,
# Emscripten and Node when missing; builds the plain build's runner when there is none.
# Usage: scripts/test_web.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install_packages.sh chromium nodejs
scripts/build_web.sh build-web
if [ -f build/build.ninja ]; then
  cmake --build build --target qorva-headless
else
  scripts/setup.sh build
fi
QORVA_WEB_DIR=build-web/web QORVA_HEADLESS=build/qorva-headless \
  node --test tests/web/page_test.mjs
