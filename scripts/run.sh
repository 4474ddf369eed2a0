#!/usr/bin/env bash
# Sets up, builds and starts the emulator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
if [ -x build/qorva ]; then
  exec build/qorva "$@"
elif [ -x build/qorva-headless ]; then
  echo "The windowed program is not built yet; running the headless runner."
  exec build/qorva-headless --screen "$@"
else
  echo "Built the core; no runnable program yet."
fi
