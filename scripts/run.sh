#!/usr/bin/env bash
# Sets up, builds and starts the emulator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
if [ -x build/qorva ]; then
  exec build/qorva "$@"
elif [ -x build/qorva-headless ]; then
  if [ -t 0 ] && [ -t 1 ]; then
    exec build/qorva-headless --interactive "$@"
  fi
  echo "The windowed program is not built yet, and this is not a terminal: one screen of the"
  echo "headless runner follows. Run scripts/run.sh in a terminal to use the machine there."
  exec build/qorva-headless --screen "$@"
else
  echo "Built the core; no runnable program yet."
fi
