#!/usr/bin/env bash
# Sets up, builds and starts the emulator: the window when there is a display, otherwise the
# machine in this terminal. It builds in the repository but runs in the caller's folder, so
# relative paths given to it mean what the caller sees.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/setup.sh" build
build="$repo/build"
if [ -x "$build/qorva" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/qorva" "$@"
fi
if [ -x "$build/qorva" ]; then
  echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): starting the machine in this"
  echo "terminal instead (qorva-headless --interactive; Ctrl-] quits)."
fi
if [ -x "$build/qorva-headless" ]; then
  if [ -t 0 ] && [ -t 1 ]; then
    exec "$build/qorva-headless" --interactive "$@"
  fi
  echo "This is not a terminal either: one screen of the headless runner follows. Run"
  echo "scripts/run.sh in a terminal to use the machine there."
  exec "$build/qorva-headless" --screen "$@"
else
  echo "Built the core; no runnable program yet."
fi
