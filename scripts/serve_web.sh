#!/usr/bin/env bash
# Serves the web page (scripts/build_web.sh builds it) on http://127.0.0.1:PORT/ for trying
# it in a browser; only this machine can reach it.
# Usage: scripts/serve_web.sh [folder] [port]   (default build-web/web, 8025)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build-web/web}
if [ ! -f "$folder/index.html" ]; then
  echo "serve_web.sh: no page in $folder (run scripts/build_web.sh first)" >&2
  exit 1
fi
exec node scripts/serve_web.mjs "$folder" "${2:-8025}"
