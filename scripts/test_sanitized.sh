#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer (clang, in
# build-san) and runs them. Any report, a leak included, fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --sanitizers build-san
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-san --output-on-failure -j "$(nproc)"
