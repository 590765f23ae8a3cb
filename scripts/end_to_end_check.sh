#!/usr/bin/env bash
# Checks the whole editor end to end under a real X server (Xvfb): on a copy of the sample
# installation, velmora_end_to_end plays the user with Qt's test input on the real windows.
# It loads the Emberfall pack's scenario through the Scenario button, changes one number
# box on each of the six pages, presses OK and writes a new scenario of the pack. The same
# scenario, unchanged, is written by velmora-cli export into a second pack of a second copy.
# The two written scenarios must differ in exactly the six edited lines, and nothing else
# of the edited installation may have changed. Exits non-zero on any other difference.
# Pictures of every step are kept in the output folder, with the diff and the tool's log.
#
#   scripts/end_to_end_check.sh [OUT_FOLDER]      (default: build/end_to_end)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/end_to_end}
scripts/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target velmora_end_to_end velmora-cli -j "${JOBS:-5}"
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
tool=$PWD/build/release/editor/velmora_end_to_end
cli=$PWD/build/release/cli/velmora-cli
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp -r examples "$scratch/edited"
cp -r examples "$scratch/unchanged"
cp -r examples "$scratch/original"

pack=Emberfall
scenarios=ctp_data/scenarios
xvfb-run -a -s "-screen 0 1280x1024x24" \
  "$tool" "$out" "$scratch/edited" "Emberfall" "The Long Winter" "$pack" | tee "$out/log.txt" ||
  { echo "the editor run did not end after writing; see the pictures in $out" >&2; exit 1; }

"$cli" export --root "$scratch/unchanged" --pack "$pack" --scenario scen0000 \
  --to Unchanged --as scenario >>"$out/log.txt"

# The editor writes the new scenario next to the one it loaded.
written=$scratch/edited/$scenarios/$pack/scen0001
reference=$scratch/unchanged/$scenarios/Unchanged/scen0000
[[ -d $written ]] || { echo "no new scenario was written in $pack" >&2; exit 1; }

status=0
diff -r "$reference" "$written" >"$out/scenario.diff" || true
removed=$(grep -c '^<' "$out/scenario.diff" || true)
added=$(grep -c '^>' "$out/scenario.diff" || true)
if [[ $removed != 6 || $added != 6 ]]; then
  echo "the written scenario differs in $removed/$added lines, not the six edited ones:" >&2
  status=1
fi
cat "$out/scenario.diff"

# Every edit printed by the tool must be a changed line: its new number in one added line.
while read -r _ page old _ new; do
  if ! grep -q "^>.*[[:space:]]$new\\b" "$out/scenario.diff"; then
    echo "the $page edit ($old -> $new) is not on disk" >&2
    status=1
  fi
done < <(grep '^edit ' "$out/log.txt")
[[ $(grep -c '^edit ' "$out/log.txt") == 6 ]] || { echo "not all six edits were made" >&2; status=1; }

# Apart from the new scenario, the edited installation is as it was.
if ! diff -r -x scen0001 "$scratch/original" "$scratch/edited" >"$out/installation.diff"; then
  echo "files outside the new scenario changed:" >&2
  cat "$out/installation.diff" >&2
  status=1
fi

if ((status == 0)); then
  echo "all six edits are on disk and nothing else changed; pictures are in $out" >&2
fi
exit "$status"
