#!/usr/bin/env bash
# Installs the Debian packages QORVA needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [build-dir]
#        scripts/setup.sh --sanitizers [build-dir]   (default build-san)
# The second form also installs clang and its sanitizer and libFuzzer runtime, and builds
# the tests, the soak run and the fuzz targets with AddressSanitizer and
# UndefinedBehaviorSanitizer (scripts/test_sanitized.sh, scripts/fuzz.sh, scripts/soak.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
sanitizers=0
if [ "${1:-}" = "--sanitizers" ]; then
  sanitizers=1
  shift
fi
build_dir=${1:-$([ $sanitizers = 1 ] && echo build-san || echo build)}

# desktop-file-utils, appstream and man-db: the tests check the launcher, its metainfo and
# the manual pages with them.
packages=(cmake ninja-build g++ qt6-base-dev libsdl2-dev libgtest-dev libbenchmark-dev
  libpng-dev desktop-file-utils appstream man-db)
[ $sanitizers = 1 ] && packages+=(clang libclang-rt-dev)
scripts/install_packages.sh "${packages[@]}"

if [ $sanitizers = 1 ]; then
  # The benchmarks measure the plain build; instrumented they would only take time.
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQORVA_SANITIZE=ON \
    -DQORVA_FUZZ=ON -DQORVA_BUILD_BENCH=OFF
else
  cmake -S . -B "$build_dir" -G Ninja
fi
cmake --build "$build_dir" -j "${QORVA_BUILD_JOBS:-$(nproc)}"
