#!/usr/bin/env bash
# Times `velmora-cli export` of an installation 50 times the size of the sample (50 renamed
# copies of its records and strings) against copying the same tree with cp -r and sync,
# measures its peak memory above that of `velmora-cli --help`, and how the time grows when
# the input doubles (100 copies). Each time is the median of five runs, taken in turns.
# Usage: scripts/bench_export.sh [path/to/velmora-cli]
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=$(realpath "${1:-build/release/cli/velmora-cli}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

python3 - "$CLI" "$WORK" "$PWD/examples" <<'PY'
import os, re, shutil, statistics, subprocess, sys, time

cli, work, sample = sys.argv[1:4]
RULES = "ctp_data/gamedata/english"
STRINGS = "ctp_data/gametext/english"
MULTIPLIED = {
    RULES: ["Advance.txt", "Units.txt", "govern.txt", "Improve.txt", "Wonder.txt",
            "terrain.txt", "concept.txt", "tileimp.txt", "adv_icon.txt", "unit_icon.txt",
            "gov_icon.txt", "impr_icon.txt", "wndr_icon.txt", "terr_icon.txt",
            "conc_icon.txt", "tile_icon.txt", "spriteID.txt", "wondermovie.txt"],
    STRINGS: ["adv_str.txt", "unit_str.txt", "gov_str.txt", "bldg_str.txt", "misc_str.txt"],
}
WORD = re.compile(r"[A-Za-z0-9_]+")


def read(path):
    with open(path, "rb") as f:
        return f.read().decode("cp1252")


def identifiers():
    """Every name a copy renames: records, strings, icons, sprites and movies."""
    names = set()
    for folder, files in MULTIPLIED.items():
        for name in files:
            # The record files start their lines with keys; the tables name everything.
            if folder == RULES and not name.endswith(("icon.txt", "ID.txt", "movie.txt")):
                continue
            for line in read(os.path.join(sample, folder, name)).split("\r\n"):
                word = line.split()[0] if line.split() else ""
                if WORD.fullmatch(word) and not word.isdigit() and "_" in word:
                    names.add(word)
    return names - {"SPRITE_NONE"}


def multiply(text, copies, names):
    lines = text.split("\r\n")
    count_at = next((i for i, l in enumerate(lines)
                     if l.strip().isdigit() and not l.startswith("#")), None)
    if count_at is None:  # a string file: no count line, no trailer
        head, body, foot = [], lines[:-1], [""]
    else:
        end = next((i for i in range(count_at + 1, len(lines))
                    if lines[i].startswith("### ALL") or lines[i].startswith("#  File")),
                   len(lines) - 1)
        while end > count_at + 1 and lines[end - 1] == "":
            end -= 1
        head = lines[:count_at] + [str(int(lines[count_at]) * copies)]
        body, foot = lines[count_at + 1:end], lines[end:]
    out = list(head)
    for k in range(copies):
        rename = (lambda m: m.group(0) + "_K%d" % k if m.group(0) in names else m.group(0))
        out += [WORD.sub(rename, line) for line in body] if k else body
    return "\r\n".join(out + foot)


def generate(copies):
    root = os.path.join(work, "x%d" % copies)
    shutil.copytree(sample, root, ignore=shutil.ignore_patterns("Emberfall", "README.md"))
    names = identifiers()
    for folder, files in MULTIPLIED.items():
        for name in files:
            path = os.path.join(root, folder, name)
            text = multiply(read(path), copies, names)
            with open(path, "wb") as f:
                f.write(text.encode("cp1252"))
    return root


def size_of(root):
    return sum(os.path.getsize(os.path.join(d, f))
               for folder in (RULES, STRINGS) for d, _, fs in os.walk(os.path.join(root, folder))
               for f in fs)


def run_timed(args, before):
    """Wall time of one run, after its preparation and with nothing else left to flush."""
    before()
    os.sync()
    start = time.perf_counter()
    done = subprocess.run(args, capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0 or (args[0] == cli and done.stdout):
        sys.exit("failed: %s\n%s%s" % (" ".join(args), done.stdout, done.stderr))
    return elapsed


def peak_kb(args):
    done = subprocess.run(["/usr/bin/time", "-v"] + args, capture_output=True, text=True)
    return int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1))


class Case:
    def __init__(self, copies):
        self.root = generate(copies)
        self.out = os.path.join(self.root, "ctp_data/scenarios/BenchOut")
        check = subprocess.run([cli, "check", "--root", self.root], capture_output=True, text=True)
        if check.returncode != 0 or check.stdout:
            sys.exit("the generated installation does not load cleanly:\n" + check.stdout[:2000])
        self.export = [cli, "export", "--root", self.root, "--to", "BenchOut", "--as", "pack",
                       "--yes"]
        self.target = os.path.join(work, "copy%d" % copies)
        self.copy = ["sh", "-c", 'cp -r "$0" "$1" && sync', os.path.join(self.root, "ctp_data"),
                     self.target]

    def time_export(self):
        return run_timed(self.export, lambda: shutil.rmtree(self.out, ignore_errors=True))

    def time_copy(self):
        return run_timed(self.copy, lambda: shutil.rmtree(self.target, ignore_errors=True))


x50, x100 = Case(50), Case(100)
# The runs take turns, so that a change in the machine's load while they run falls on the
# export, the copy and the doubled input alike.
export50, copy50, export100 = [], [], []
for _ in range(5):
    export50.append(x50.time_export())
    copy50.append(x50.time_copy())
    export100.append(x100.time_export())
shutil.rmtree(x50.out, ignore_errors=True)
mem50 = peak_kb(x50.export) - peak_kb([cli, "--help"])
shutil.rmtree(x50.out, ignore_errors=True)
shutil.rmtree(x100.out, ignore_errors=True)
size50, size100 = size_of(x50.root), size_of(x100.root)
e50, c50, e100 = (statistics.median(t) for t in (export50, copy50, export100))

print("input (50 copies): %.1f MB of rule and string files" % (size50 / 1e6))
print("export, median of 5: %.3f s; cp -r + sync: %.3f s; ratio %.2f (target < 5)"
      % (e50, c50, e50 / c50))
print("peak memory above --help: %.1f MB = %.2f times the files (target < 4)"
      % (mem50 / 1024, mem50 * 1024 / size50))
print("100 copies (%.1f MB): export %.3f s, %.2f times the 50-copy time (target <= 2.3)"
      % (size100 / 1e6, e100, e100 / e50))
PY
