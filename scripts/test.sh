#!/usr/bin/env bash
# Installs what is missing, checks the source format, builds everything and runs the whole
# test suite: the normal build (warnings are errors), the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

echo "== source format"
scripts/check_format.sh

echo "== build and test (ci preset)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"

echo "== test under AddressSanitizer and UndefinedBehaviorSanitizer"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

if [[ -x scripts/fuzz.sh ]]; then
  echo "== fuzz every reader briefly"
  scripts/fuzz.sh --seconds-total 60
fi
