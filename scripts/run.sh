#!/usr/bin/env bash
# Sets up, builds and starts the emulator. It builds in the repository but runs in the
# caller's folder, so relative paths given to it mean what the caller sees.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/setup.sh" build
build="$repo/build"
if [ -x "$build/qorva" ]; then
  exec "$build/qorva" "$@"
elif [ -x "$build/qorva-headless" ]; then
  if [ -t 0 ] && [ -t 1 ]; then
    exec "$build/qorva-headless" --interactive "$@"
  fi
  echo "The windowed program is not built yet, and this is not a terminal: one screen of the"
  echo "headless runner follows. Run scripts/run.sh in a terminal to use the machine there."
  exec "$build/qorva-headless" --screen "$@"
else
  echo "Built the core; no runnable program yet."
fi
