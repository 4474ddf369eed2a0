#!/usr/bin/env bash
# Builds the Debian package of QORVA, build/qorva_VERSION_ARCH.deb, and prints its name.
# Install it with `sudo apt install ./build/qorva_*.deb` (or `sudo dpkg -i`), remove it with
# `sudo apt remove qorva` (or `sudo dpkg -r qorva`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build

# The package's dependencies are read from the programs' shared libraries by dpkg-shlibdeps,
# which comes with dpkg-dev.
scripts/install_packages.sh dpkg-dev

rm -f build/qorva_*.deb
(cd build && cpack -G DEB)
ls "$PWD"/build/qorva_*.deb
