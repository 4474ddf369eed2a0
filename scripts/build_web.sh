#!/usr/bin/env bash
# Builds the web page with Debian's Emscripten: the same core as the desktop program, the
# built-in monitor (assembled by qorva-asm under Node) and font inside the module, and the
# page's own files. Nothing is downloaded: the browser's canvas, keyboard and audio do what
# SDL and libpng do for the desktop.
# Usage: scripts/build_web.sh [build-dir]   (default build-web; the page is in build-dir/web)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build-web}
scripts/install_packages.sh emscripten cmake ninja-build nodejs

# The assembler runs under plain Node: the toolchain's default emulator line passes a flag
# that Node 20 no longer takes.
emcmake cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DQORVA_BUILD_GUI=OFF -DQORVA_BUILD_TESTS=OFF \
  -DQORVA_BUILD_BENCH=OFF
cmake --build "$build_dir" -j "${QORVA_BUILD_JOBS:-$(nproc)}"
echo "The page: $build_dir/web/index.html (scripts/serve_web.sh $build_dir/web serves it)"
