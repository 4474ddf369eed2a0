#!/usr/bin/env bash
# Runs every fuzz target (or those named) for SECONDS each, QORVA_FUZZ_JOBS at a time
# (default 2), under AddressSanitizer and UndefinedBehaviorSanitizer. Each starts from the
# seeds the project makes and the corpus earlier runs grew (build-san/fuzz-corpus/NAME);
# an input that fails is kept in build-san/fuzz-findings/. Exits non-zero when any target
# found something.
# Usage: scripts/fuzz.sh SECONDS [NAME...]   (NAME: config_file, tape, ... as in fuzz/)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [NAME...]}
shift
jobs=${QORVA_FUZZ_JOBS:-2}
build=build-san

scripts/setup.sh --sanitizers "$build" >/dev/null
fuzz="$build/fuzz"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for program in "$fuzz"/fuzz_*; do
    name=${program##*/fuzz_}
    [ "$name" = make_seeds ] || names+=("$name")
  done
fi

# The targets' scratch files in memory when it can be: flushing them to a disk is most of
# the time of a run that writes the settings or a tape.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
rm -rf "$build/fuzz-seeds"
"$fuzz/fuzz_make_seeds" "$build/fuzz-seeds" .
mkdir -p "$build/fuzz-findings" "$build/fuzz-logs"

run_one() {
  local name=$1
  mkdir -p "$build/fuzz-corpus/$name"
  # A bounded time per input too: one that takes longer is a finding (a hang).
  "$fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=60 \
    -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-findings/$name-" \
    "$build/fuzz-corpus/$name" "$build/fuzz-seeds/$name" >"$build/fuzz-logs/$name.log" 2>&1
}

pids=()
status=0
for name in "${names[@]}"; do
  [ -x "$fuzz/fuzz_$name" ] || { echo "fuzz.sh: no target fuzz_$name" >&2; exit 2; }
  run_one "$name" &
  pids+=($!)
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || status=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done

failed=0
passed=0
for name in "${names[@]}"; do
  log="$build/fuzz-logs/$name.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if grep -qE '^(==[0-9]+==ERROR|SUMMARY: |finding: )' "$log" || [ -z "$runs" ]; then
    echo "fuzz $name: FAILED after ${runs:-?} runs (log $log)"
    grep -E '^(==[0-9]+==ERROR|SUMMARY: |finding: |artifact_prefix|Test unit written)' "$log" |
      head -5 | sed 's/^/  /'
    failed=$((failed + 1))
  else
    echo "fuzz $name: $runs runs, nothing found"
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed targets ran clean, $failed found something"
[ $failed -eq 0 ] && [ $status -eq 0 ]
