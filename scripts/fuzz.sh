#!/usr/bin/env bash
# Runs every fuzz target (or those named) for SECONDS each, QORVA_FUZZ_JOBS targets at a time
# (default 2), under AddressSanitizer and UndefinedBehaviorSanitizer. Each starts from the
# seeds the project makes and the corpus earlier runs grew (build-san/fuzz-corpus/NAME); an
# input that fails is kept in build-san/fuzz-findings/. Exits non-zero when any target found
# something. The summary gives each target's executions.
# Usage: scripts/fuzz.sh SECONDS [NAME...]   (NAME: config_file, tape, ... as in fuzz/)
#
# CI runs the short pass, `scripts/fuzz.sh 20`. The long run is an hour per target:
#
#   QORVA_FUZZ_JOBS=2 scripts/fuzz.sh 3600
#
# which takes seven hours for the 13 targets, two at a time (QORVA_FUZZ_JOBS=4 on a machine
# with the cores to spare: four hours). In a run of ten minutes or more the targets that run
# the monitor or the assembler for a while per input get several workers (processes on one
# shared corpus, see WORKERS below), so that every target passes ten million executions in
# its hour; QORVA_FUZZ_WORKERS=N gives every target N instead.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/fuzz.sh SECONDS [NAME...]}
shift
jobs=${QORVA_FUZZ_JOBS:-2}
build=build-san

# Per target: libFuzzer options of its own, and the workers of a long run. The monitor's
# tape commands and the assembler reach every block kind and line kind within a kilobyte;
# longer inputs only cost time. Measured under both sanitizers, one worker, executions per
# second: assembler ~1,000, monitor_tape ~1,400, options_file ~2,700, machine ~3,000, the
# others from 3,900 (config_file, rom_font) up; an hour needs 2,800 for ten million.
declare -A OPTIONS=([assembler]="-max_len=1024" [monitor_tape]="-max_len=1024")
declare -A WORKERS=([assembler]=4 [monitor_tape]=3 [machine]=2 [options_file]=2)

scripts/setup.sh --sanitizers "$build" >/dev/null
fuzz="$build/fuzz"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for program in "$fuzz"/fuzz_*; do
    name=${program##*/fuzz_}
    [ "$name" = make_seeds ] || names+=("$name")
  done
fi

workers_of() {
  if [ -n "${QORVA_FUZZ_WORKERS:-}" ]; then
    echo "$QORVA_FUZZ_WORKERS"
  elif [ "$seconds" -ge 600 ]; then
    echo "${WORKERS[$1]:-1}"
  else
    echo 1
  fi
}

# The targets' scratch files in memory when it can be: flushing them to a disk is most of
# the time of a run that writes the settings or a tape.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
rm -rf "$build/fuzz-seeds"
"$fuzz/fuzz_make_seeds" "$build/fuzz-seeds" .
mkdir -p "$build/fuzz-findings" "$build/fuzz-logs"

# One worker; the workers of a target share its corpus, each taking up what the others add.
run_worker() {
  local name=$1 worker=$2
  # shellcheck disable=SC2086 # the options are words
  "$fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=60 \
    -rss_limit_mb=2048 -print_final_stats=1 ${OPTIONS[$name]:-} \
    -artifact_prefix="$build/fuzz-findings/$name-" \
    "$build/fuzz-corpus/$name" "$build/fuzz-seeds/$name" \
    >"$build/fuzz-logs/$name.$worker.log" 2>&1
}

run_one() {
  local name=$1 count worker status=0
  count=$(workers_of "$name")
  mkdir -p "$build/fuzz-corpus/$name"
  rm -f "$build/fuzz-logs/$name".*.log
  local pids=()
  for ((worker = 1; worker <= count; worker++)); do
    run_worker "$name" "$worker" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  return $status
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
  runs=0
  found=""
  for log in "$build/fuzz-logs/$name".*.log; do
    worker_runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if grep -qE '^(==[0-9]+==ERROR|SUMMARY: |finding: )' "$log" || [ -z "$worker_runs" ]; then
      found="$found $log"
    fi
    runs=$((runs + ${worker_runs:-0}))
  done
  if [ -n "$found" ]; then
    echo "fuzz $name: FAILED after $runs runs (log$found)"
    for log in $found; do
      grep -E '^(==[0-9]+==ERROR|SUMMARY: |finding: |artifact_prefix|Test unit written)' "$log" |
        head -5 | sed 's/^/  /'
    done
    failed=$((failed + 1))
  else
    workers=$(workers_of "$name")
    echo "fuzz $name: $runs runs ($((runs / seconds))/s, $workers worker$([ "$workers" = 1 ] || echo s)), nothing found"
    passed=$((passed + 1))
  fi
done
echo "fuzz: $passed targets ran clean, $failed found something"
[ $failed -eq 0 ] && [ $status -eq 0 ]
