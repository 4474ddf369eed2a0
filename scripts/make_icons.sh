#!/usr/bin/env bash
# Redraws the launcher's PNG icons from data/icons/qorva.svg (needs rsvg-convert, Debian's
# librsvg2-bin). The PNGs are committed, so a build needs neither this nor the tool.
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" qorva.svg -o "hicolor/${size}x${size}/apps/qorva.png"
done
