#!/usr/bin/env bash
# Fails when a tracked C++ source differs from the project's clang-format style, naming
# every such file, so the format is held by the test command rather than hoped for.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r -d '' file; do
  if ! clang-format --dry-run -Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (run: clang-format -i $file)" >&2
    status=1
  fi
done < <(git ls-files -z -- '*.cpp' '*.h')
exit $status
