#!/usr/bin/env bash
# Builds the libFuzzer targets (preset "fuzz": clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every one of them; fails on any finding.
#
#   scripts/fuzz.sh --seconds-total 60      all targets in about a minute in all
#   scripts/fuzz.sh --seconds-each 600      every target ten minutes
#   options: --jobs N       targets run side by side (default: up to 8)
#            --fork N       libFuzzer worker processes per target (default 1)
#            --only a,b     just these targets (names as in fuzz/corpus/)
#            --build DIR    use an existing fuzz build folder instead of the preset's
#            --merge        afterwards, minimize each corpus into fuzz/corpus/<target>
#                           (one input per new edge, so the corpora stay small)
#            --keep-going   a finding does not end a target's run (libFuzzer's fork mode
#                           with -ignore_crashes); the run still fails at the end
#
# New inputs go into <build>/fuzz-work/corpus/<target>, findings into
# <build>/fuzz-work/findings/; the committed seeds in fuzz/corpus/ are only read.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

seconds_total=""
seconds_each=""
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
fork=1
only=""
build=""
merge=0
keep_going=0
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds-total) seconds_total=$2; shift 2 ;;
    --seconds-each) seconds_each=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --fork) fork=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --build) build=$2; shift 2 ;;
    --merge) merge=1; shift ;;
    --keep-going) keep_going=1; shift ;;
    -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;;
    *) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
if [[ -z "$seconds_total" && -z "$seconds_each" ]]; then
  seconds_total=60
fi

if [[ -z "$build" ]]; then
  cmake --preset fuzz >/dev/null
  build=$root/build/fuzz
fi
build=$(cd "$build" && pwd)
cmake --build "$build" --target velmora_fuzzers -j "$(nproc)"

targets=()
for dir in fuzz/corpus/*/; do
  name=$(basename "$dir")
  if [[ -n "$only" && ",$only," != *",$name,"* ]]; then
    continue
  fi
  targets+=("$name")
done
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "fuzz.sh: no targets" >&2
  exit 2
fi
(( jobs < 1 )) && jobs=1

# With a total, the targets share it: each batch of $jobs targets runs side by side.
if [[ -z "$seconds_each" ]]; then
  batches=$(( (${#targets[@]} + jobs - 1) / jobs ))
  seconds_each=$(( seconds_total / batches ))
  (( seconds_each < 1 )) && seconds_each=1
fi

work=$build/fuzz-work
mkdir -p "$work/findings" "$work/logs"
# The targets write their inputs into scratch files many times a second: keep that off
# the disk when there is a memory file system.
if [[ -z "${TMPDIR:-}" && -d /dev/shm && -w /dev/shm ]]; then
  export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:allocator_may_return_null=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

run_target() {
  local name=$1
  local corpus=$work/corpus/$name
  mkdir -p "$corpus"
  touch "$work/logs/$name.log.start"
  local args=(-max_total_time="$seconds_each" -timeout=20 -rss_limit_mb=2048
              -artifact_prefix="$work/findings/$name-" -print_final_stats=1)
  if (( fork > 1 || keep_going )); then
    args+=(-fork="$fork")
  fi
  if (( keep_going )); then
    args+=(-ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  fi
  "$build/fuzz/velmora_fuzz_$name" "${args[@]}" "$corpus" "$root/fuzz/corpus/$name" \
    >"$work/logs/$name.log" 2>&1
}

echo "fuzzing ${#targets[@]} targets, $seconds_each s each, $jobs side by side"
failed=()
running=()
names=()
for name in "${targets[@]}"; do
  run_target "$name" &
  running+=($!)
  names+=("$name")
  if (( ${#running[@]} >= jobs )); then
    for i in "${!running[@]}"; do
      wait "${running[$i]}" || failed+=("${names[$i]}")
    done
    running=()
    names=()
  fi
done
for i in "${!running[@]}"; do
  wait "${running[$i]}" || failed+=("${names[$i]}")
done

# Executions per target: the final statistics of a plain run, or the last status line of
# a forked one.
for name in "${targets[@]}"; do
  log=$work/logs/$name.log
  runs=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{ s += $2 } END { print s + 0 }' || true)
  if [[ "$runs" == 0 ]]; then
    runs=$(grep -E '^#[0-9]+: cov' "$log" | tail -1 | sed 's/^#\([0-9]*\):.*/\1/' || true)
  fi
  crashes=$(grep -E '^#[0-9]+: cov' "$log" | tail -1 | sed -n 's/.*oom\/timeout\/crash: \([0-9/]*\).*/\1/p' || true)
  printf '  %-18s %10s runs%s\n' "$name" "${runs:-0}" "${crashes:+, oom/timeout/crash $crashes}"
done

# A forked run that kept going exits cleanly; its findings are the files it left.
for name in "${targets[@]}"; do
  if [[ -n "$(find "$work/findings" -name "$name-*" -newer "$work/logs/$name.log.start" 2>/dev/null)" &&
        " ${failed[*]} " != *" $name "* ]]; then
    failed+=("$name")
  fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "fuzz.sh: findings in: ${failed[*]} (inputs in $work/findings)" >&2
  for name in "${failed[@]}"; do
    echo "--- $name ($work/logs/$name.log)" >&2
    grep -m1 -B2 -A25 -E 'ERROR|finding:' "$work/logs/$name.log" >&2 || tail -30 "$work/logs/$name.log" >&2
  done
  exit 1
fi

if (( merge )); then
  for name in "${targets[@]}"; do
    fresh=$work/merged/$name
    rm -rf "$fresh" && mkdir -p "$fresh"
    "$build/fuzz/velmora_fuzz_$name" -merge=1 -use_counters=0 "$fresh" "$root/fuzz/corpus/$name" \
      "$work/corpus/$name" >"$work/logs/$name.merge.log" 2>&1
    rm -rf "$root/fuzz/corpus/$name" && mv "$fresh" "$root/fuzz/corpus/$name"
    echo "  $name: $(ls "$root/fuzz/corpus/$name" | wc -l) inputs after merging"
  done
fi
echo "fuzz.sh: no findings"
