#!/usr/bin/env bash
# Renders the program icon, packaging/icons/velmora.svg, to the PNG sizes the hicolor icon
# theme installs (packaging/icons/<size>.png). Run it after changing the SVG and commit
# the PNGs with it; the build only copies them. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" velmora.svg --output "$size.png"
done
