#!/usr/bin/env bash
# Checks under a real X server (Xvfb) that a child window opened from the modal main sheet
# takes typed input: the screenshot tool runs the sheet modally on the sample installation
# and opens a flags text window over it; xdotool types into that window, and the tool
# ends with success once the text has arrived there (after 30 seconds without it, with
# failure). Its pictures of the child window and of the whole screen at that moment,
# child_window.png and child_window_screen.png, are kept in the screenshots folder.
#
#   scripts/child_window_check.sh [OUT_FOLDER]      (default: build/screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screenshots}
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velmora_screenshots -j "${JOBS:-$(nproc)}"
mkdir -p "$out"
out=$(cd "$out" && pwd)
export TOOL=$PWD/build/release/editor/velmora_screenshots OUT=$out EXAMPLES=$PWD/examples
export TYPED=TYPED_INTO_THE_CHILD_WINDOW

# Everything below runs inside the virtual X server.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -euo pipefail -c '
  "$TOOL" --child-window "$OUT" "$EXAMPLES" "$TYPED" &
  tool=$!
  window=$(timeout 30 xdotool search --sync --name "^Flags$" | head -n 1)
  xdotool windowfocus --sync "$window"
  sleep 0.5
  xdotool type --delay 30 "$TYPED"
  wait "$tool"
'
echo "A child window of the modal sheet took typed input; pictures are in $out" >&2
