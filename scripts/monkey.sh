#!/usr/bin/env bash
# Runs the monkey test of the editor under AddressSanitizer and UndefinedBehaviorSanitizer:
# builds the sanitize preset's driver, runs JOBS seeds in parallel (SEED, SEED+1, ...) for
# SECONDS each, and keeps the action log of every failing seed in
# tests/data/monkey_regressions/ as a regression input. Fails when any seed failed.
#
#   scripts/monkey.sh [--seconds S] [--seed N] [--jobs J] [--page NAME|all] [--hang-ms MS]
#
# --page NAME keeps every seed on one page of the sheet and its windows; --page all gives
# the seeds the six pages in turn (with --jobs 6, each page once). An action must return
# within a second in the normal build; the sanitizers make the editor several times
# slower (loading a pack most of all), so the watchdog allows --hang-ms (3000 by default)
# here.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=60
seed=1
jobs=4
page=""
hang_ms=3000
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --page) page="$2"; shift 2 ;;
    --hang-ms) hang_ms="$2"; shift 2 ;;
    *) echo "usage: scripts/monkey.sh [--seconds S] [--seed N] [--jobs J] [--page NAME|all] [--hang-ms MS]" >&2
       exit 2 ;;
  esac
done

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j 4 --target velmora_monkey velmora-cli

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
pages=(Advances Units Governments Improvements Wonders Terrain)
work=build/monkey
kept=tests/data/monkey_regressions
mkdir -p "$work" "$kept"

pids=()
names=()
for ((i = 0; i < jobs; i++)); do
  s=$((seed + i))
  p="$page"
  [[ "$page" == all ]] && p="${pages[$((i % ${#pages[@]}))]}"
  name="${p:-all}-seed$s"
  args=(--seed "$s" --seconds "$seconds" --hang-ms "$hang_ms" --log "$work/$name.log")
  [[ -n "$p" ]] && args+=(--page "$p")
  build/sanitize/editor/velmora_monkey "${args[@]}" >"$work/$name.out" 2>&1 &
  pids+=($!)
  names+=("$name")
done

failed=0
for ((i = 0; i < jobs; i++)); do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    grep '^monkey: seed' "$work/$name.out" || true
  else
    failed=1
    echo "FAILED $name (log kept as $kept/$name.log):"
    grep -v '^QStandardPaths' "$work/$name.out" | tail -n 40
    cp "$work/$name.log" "$kept/$name.log"
  fi
done
exit $failed
