#!/usr/bin/env bash
# Checks the installed editor as a desktop user meets it, under a real X server (Xvfb):
#  1. the release build, installed into a scratch prefix, started in an empty folder
#     shows the installation chooser; Browse... and the sample's folder typed into the
#     folder chooser open the main sheet;
#  2. a second start offers that folder as recent, selected, so Enter opens the sheet;
#  3. the run command (scripts/run.sh) opens its scratch copy of the sample, and writing a
#     pack there from the sheet leaves `git status` as it was.
# xdotool plays the user; a picture of the screen is kept of every step. The settings and
# the home folder of the runs are scratch folders too.
#
#   scripts/desktop_check.sh [OUT_FOLDER]      (default: build/desktop_check)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/desktop_check}
scripts/bootstrap.sh
cmake --preset release >/dev/null
# Everything the run command builds, so that it starts the editor at once below.
cmake --build --preset release -j "${JOBS:-$(nproc)}"
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install build/release --prefix "$scratch/prefix" >/dev/null
cp -r examples "$scratch/sample"
mkdir -p "$scratch/empty" "$scratch/home" "$scratch/config"
git status --porcelain --untracked-files=all >"$scratch/git_before.txt"

export OUT=$out SCRATCH=$scratch VELMORA=$scratch/prefix/bin/velmora REPO=$PWD
home=$HOME
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config
export PACK=DesktopCheck

# Everything below runs inside the virtual X server.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -euo pipefail -c '
  shot() { sleep 0.7; import -window root "$OUT/$1.png"; }
  # The id of the first window with this exact title, waited for up to 30 seconds.
  window() { timeout 30 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
  press() { xdotool windowfocus --sync "$1"; sleep 0.3; xdotool key --clearmodifiers "$2"; }
  ended() { # waits up to 20 seconds for the editor to end, with success
    for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || { wait "$1"; return; }; sleep 0.1; done
    echo "the editor did not end" >&2; return 1
  }

  echo "== first start in an empty folder: the chooser, then Browse..."
  (cd "$SCRATCH/empty" && exec "$VELMORA") & editor=$!
  chooser=$(window "Game Installation")
  shot 1_chooser_empty
  press "$chooser" alt+b
  browse=$(window "Choose the Game Installation Folder")
  xdotool windowfocus --sync "$browse"
  sleep 0.5
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$SCRATCH/sample"
  shot 2_folder_typed
  xdotool key --clearmodifiers Return
  sheet=$(window "Velmora")
  shot 3_sheet
  press "$sheet" Escape
  ended "$editor"
  settings=$XDG_CONFIG_HOME/Velmora/Velmora.ini
  grep -q -F "$SCRATCH/sample" "$settings" ||
    { echo "the chosen folder is not remembered in $settings" >&2; exit 1; }

  echo "== second start: the sample is offered, selected; Enter opens it"
  (cd "$SCRATCH/empty" && exec "$VELMORA") & editor=$!
  chooser=$(window "Game Installation")
  shot 4_chooser_recent
  press "$chooser" Return
  sheet=$(window "Velmora")
  shot 5_sheet_again
  press "$sheet" Escape
  ended "$editor"

  echo "== the run command, and a pack written from its sheet"
  rm -rf "$REPO/build/sample/ctp_data/scenarios/$PACK"
  "$REPO/scripts/run.sh" >"$OUT/run.log" 2>&1 & editor=$!
  sheet=$(window "Velmora")
  shot 6_run_sheet
  press "$sheet" Return # OK
  description=$(window "Scenario Description")
  xdotool windowfocus --sync "$description"
  # Name, then Tab past the description to the choice, Pack (above Scenario), and its folder.
  xdotool type --delay 20 "Desktop Check"
  xdotool key --clearmodifiers Tab Tab Up Tab ctrl+a
  xdotool type --delay 20 "$PACK"
  shot 7_description
  xdotool key --clearmodifiers Return
  ended "$editor"
  shot 8_after_writing
'

written=build/sample/ctp_data/scenarios/$PACK
status=0
if [[ $(head -c 13 "$written/packlist.txt" 2>/dev/null) != "Desktop Check" ||
  ! -f $written/gamedata/english/Advance.txt ]]; then
  echo "no pack named Desktop Check was written in $written" >&2
  status=1
fi
HOME=$home git status --porcelain --untracked-files=all >"$scratch/git_after.txt"
if ! diff -u "$scratch/git_before.txt" "$scratch/git_after.txt" >"$out/git_status.diff"; then
  echo "git status changed after the run command and writing a pack:" >&2
  cat "$out/git_status.diff" >&2
  status=1
fi
rm -rf "$written"
if ((status == 0)); then
  echo "the chooser, its recent folder and a clean run command all work; pictures are in $out" >&2
fi
exit "$status"
