#!/usr/bin/env bash
# Renders every dialog of the editor to PNG files: each dialog template empty, and the
# main sheet and its dialogs on the sample installation (the Compare window shows the
# installation against its first pack).
#
#   scripts/screenshots.sh [OUT_FOLDER]       (default: build/screenshots)
#
# Rendering uses Qt's offscreen platform, so no display is needed. With XVFB=1 it runs
# under a virtual X server instead (xvfb-run), where the window system's own fonts and
# decorations are used, and then also checks there that a child window of the modal
# sheet takes typed input (scripts/child_window_check.sh, pictures child_window*.png).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velmora_screenshots -j "$(nproc)"
tool=$PWD/build/release/editor/velmora_screenshots
mkdir -p "$out"
if [[ "${XVFB:-0}" == 1 ]]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "$tool" "$out" "$PWD/examples"
  scripts/child_window_check.sh "$out"
else
  QT_QPA_PLATFORM=offscreen "$tool" "$out" "$PWD/examples"
fi
echo "Pictures are in $out" >&2
