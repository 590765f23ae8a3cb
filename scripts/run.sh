#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts it on a scratch copy of the sample
# installation, build/sample (made from examples/ once and kept), so that what the editor
# writes stays out of the repository. Remove build/sample for a fresh copy.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${JOBS:-$(nproc)}"
sample=build/sample
if [[ ! -d $sample ]]; then
  cp -r examples "$sample.partial"
  mv "$sample.partial" "$sample"
fi
if [[ -x build/release/editor/velmora ]]; then
  exec build/release/editor/velmora "$sample"
fi
echo "The editor is not built yet; checking the sample installation instead." >&2
exec build/release/cli/velmora-cli check --root "$sample"
