#!/usr/bin/env bash
# The soak run under AddressSanitizer and UndefinedBehaviorSanitizer: the built-in monitor
# for MINUTES of emulated time (default 60) with random keys and a block saved to a tape,
# cold-started and loaded back over and over; SEED (default 1) picks the keys. Exits non-zero
# on any problem or sanitizer report. It is not part of the tests.
# Usage: scripts/soak.sh [MINUTES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --sanitizers build-san >/dev/null
exec build-san/tests/soak_run --minutes "${1:-60}" --seed "${2:-1}"
