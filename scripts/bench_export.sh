#!/usr/bin/env bash
# Measures velmora-cli on generated installations 50, 100, 200 and 400 times the size of the
# sample (renamed copies of its records, icons, sprites, movies and strings), side by side
# in one run with what the machine does for the same bytes:
#   - export against `cp -r` of the same tree followed by `sync`;
#   - check against `cat` of the files it reads;
#   - peak memory (/usr/bin/time -v) against the size of the input;
#   - time and peak memory at 1, 2, 4 and 8 times that size, with the growth per doubling.
# Each time is the median of several runs, taken in turns so that a change in the machine's
# load falls on every measure alike; the load is printed before and after. The figures are
# for information: the script exits 0 unless a run itself fails.
# Usage: scripts/bench_export.sh [path/to/velmora-cli]
# With BENCH_KEEP=DIR the generated installations are made in DIR and kept there, for a
# profiler to be run on them afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=$(realpath "${1:-build/release/cli/velmora-cli}")
[[ -x /usr/bin/time ]] || { echo "needs /usr/bin/time (scripts/bootstrap.sh installs it)" >&2; exit 1; }
if [[ -n "${BENCH_KEEP:-}" ]]; then
    WORK=$(realpath -m "$BENCH_KEEP")
    rm -rf "$WORK" && mkdir -p "$WORK"
else
    WORK=$(mktemp -d)
    trap 'rm -rf "$WORK"' EXIT
fi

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
BASE = 50              # the installation measured against the machine: 50 times the sample
SCALES = (1, 2, 4, 8)  # and these multiples of it, for the growth per doubling
# Runs of a tenth of a second vary by a third from one to the next on a shared machine:
# enough rounds that the median stands still.
ROUNDS = 9
PEAK_RUNS = 5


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
    # The body cut once into words and what lies between them; a copy appends its suffix
    # to the words that are names.
    pieces = re.split(r"([A-Za-z0-9_]+)", "\r\n".join(body))
    renamed = [(i, pieces[i]) for i in range(1, len(pieces), 2) if pieces[i] in names]
    copies_text = []
    for k in range(copies):
        for i, word in renamed if k else ():
            pieces[i] = word + "_K%d" % k
        copies_text.append("".join(pieces))
    return "\r\n".join(head + copies_text + foot)


def generate(copies, names):
    root = os.path.join(work, "x%d" % copies)
    shutil.copytree(sample, root, ignore=shutil.ignore_patterns("Emberfall", "README.md"))
    for folder, files in MULTIPLIED.items():
        for name in files:
            path = os.path.join(root, folder, name)
            text = multiply(read(path), copies, names)
            with open(path, "wb") as f:
                f.write(text.encode("cp1252"))
    return root


def input_files(root):
    return sorted(os.path.join(d, f) for folder in (RULES, STRINGS)
                  for d, _, fs in os.walk(os.path.join(root, folder)) for f in fs)


def run(args, check_output=True):
    done = subprocess.run(args, capture_output=True)
    if done.returncode != 0 or (check_output and args[0] == cli and done.stdout):
        sys.exit("failed: %s\n%s%s" % (" ".join(args[:6]), done.stdout[:2000].decode(errors="replace"),
                                     done.stderr[:2000].decode(errors="replace")))
    return done


def run_timed(args, before=None):
    """Wall time of one run, after its preparation and with nothing else left to flush."""
    if before:
        before()
    os.sync()
    start = time.perf_counter()
    run(args)
    return time.perf_counter() - start


def peak_kb(args, before=None, runs=PEAK_RUNS):
    """The median of a few runs' peak resident memory: one run can land on a page more or less."""
    peaks = []
    for _ in range(runs):
        if before:
            before()
        done = run(["/usr/bin/time", "-v"] + args)
        peaks.append(int(re.search(rb"Maximum resident set size \(kbytes\): (\d+)",
                                   done.stderr).group(1)))
    return statistics.median(peaks)


class Case:
    def __init__(self, copies, names):
        self.copies = copies
        self.root = generate(copies, names)
        self.files = input_files(self.root)
        self.size = sum(os.path.getsize(f) for f in self.files)
        self.out = os.path.join(self.root, "ctp_data/scenarios/BenchOut")
        self.check = [cli, "check", "--root", self.root]
        run(self.check)  # the generated installation loads without a message
        self.export = [cli, "export", "--root", self.root, "--to", "BenchOut", "--as", "pack",
                       "--yes"]
        self.target = os.path.join(work, "copy%d" % copies)
        self.copy = ["sh", "-c", 'cp -r "$0" "$1" && sync', os.path.join(self.root, "ctp_data"),
                     self.target]
        self.cat = ["sh", "-c", 'cat "$@" > /dev/null', "cat"] + self.files

    def clear_out(self):
        shutil.rmtree(self.out, ignore_errors=True)

    def clear_copy(self):
        shutil.rmtree(self.target, ignore_errors=True)

    def time_export(self):
        return run_timed(self.export, self.clear_out)

    def time_copy(self):
        return run_timed(self.copy, self.clear_copy)

    def time_check(self):
        return run_timed(self.check)

    def time_cat(self):
        return run_timed(self.cat)


def load():
    return subprocess.run(["uptime"], capture_output=True, text=True).stdout.strip()


def median_in_turns(measures, rounds):
    """Runs each measure once per round, in turns; the median of each."""
    times = [[] for _ in measures]
    for _ in range(rounds):
        for i, measure in enumerate(measures):
            times[i].append(measure())
    return [statistics.median(t) for t in times]


print("load before: " + load())
print("cpus: %d" % os.cpu_count())
names = identifiers()
cases = [Case(BASE * scale, names) for scale in SCALES]
base = cases[0]
mb = lambda b: b / 1e6

# The installation 50 times the sample against the machine's own tools.
export_t, copy_t, check_t, cat_t = median_in_turns(
    [base.time_export, base.time_copy, base.time_check, base.time_cat], ROUNDS)
base.clear_out()
base.clear_copy()
help_kb = peak_kb([cli, "--help"])
export_kb = peak_kb(base.export, base.clear_out)
check_kb = peak_kb(base.check)
base.clear_out()

print()
print("input, %d copies of the sample: %.1f MB in %d rule and string files"
      % (base.copies, mb(base.size), len(base.files)))
print("%-34s %9s %9s %7s" % ("", "velmora", "machine", "ratio"))
print("%-34s %8.3fs %8.3fs %7.2f" % ("export / cp -r + sync (median of %d)" % ROUNDS,
                                    export_t, copy_t,
                                    export_t / copy_t))
print("%-34s %8.3fs %8.3fs %7.2f" % ("check / cat of the files", check_t, cat_t, check_t / cat_t))
print("peak memory, median of %d (--help alone: %.1f MB):" % (PEAK_RUNS, help_kb / 1024))
for what, kb in (("export", export_kb), ("check", check_kb)):
    print("  %-7s %7.1f MB = %.2f times the input; above --help %.1f MB = %.2f times"
          % (what, kb / 1024, kb * 1024 / base.size, (kb - help_kb) / 1024,
             (kb - help_kb) * 1024 / base.size))

# Growth with the input: each doubling should cost about twice, never more.
print()
print("growth (export and check: median of %d; peak memory of export, above --help)" % ROUNDS)
print("%6s %9s %9s %7s %9s %7s %9s %7s" % ("copies", "input MB", "export s", "x", "check s",
                                           "x", "peak MB", "x"))
# Every size in each round, so that a slow spell of the machine falls on all sizes alike
# instead of on one of them, where it would read as growth.
medians = median_in_turns([case.time_export for case in cases] +
                          [case.time_check for case in cases], ROUNDS)
previous = None
for i, case in enumerate(cases):
    e, c = medians[i], medians[len(cases) + i]
    case.clear_out()
    kb = peak_kb(case.export, case.clear_out) - help_kb
    case.clear_out()
    now = (e, c, kb)
    x = ["%7.2f" % (n / p) for n, p in zip(now, previous)] if previous else [""] * 3
    print("%6d %9.1f %9.3f %7s %9.3f %7s %9.1f %7s"
          % (case.copies, mb(case.size), e, x[0], c, x[1], kb / 1024, x[2]))
    previous = now
print()
print("load after: " + load())
PY
