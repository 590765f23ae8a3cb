#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts it on the sample installation.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [[ -x build/release/editor/velmora ]]; then
  exec build/release/editor/velmora examples
fi
echo "The editor is not built yet; checking the sample installation instead." >&2
exec build/release/cli/velmora-cli check --root examples
