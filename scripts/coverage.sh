#!/usr/bin/env bash
# Line and branch coverage of src/, per folder and in all: builds build-coverage/ with
# VANTREL_COVERAGE (gcov's counters, no optimisation), runs every test of that tree (the C++
# suites and the scripts that run its program: the tmux, process and page tests), and prints
# gcovr's figures. Branches that only throw or that the compiler proves unreachable are left out.
# Installs what is missing (gcovr, and what the suites need). Not part of scripts/test.sh.
#
#   scripts/coverage.sh [JOBS]    (default 4 jobs for the build and the tests)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${1:-4}
build=build-coverage

scripts/setup.sh gcovr libgtest-dev libgmock-dev libbenchmark-dev tmux parallel \
  python3-html5lib python3-pil poppler-utils
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_TESTS=ON -DVANTREL_COVERAGE=ON \
  >/dev/null
cmake --build "$build" -j "$jobs"
# Counters of an earlier run would be added to this one's.
find "$build" -name '*.gcda' -delete
# process.printer and process.output_file run the program under a file-size limit, which the
# counters' own files at exit exceed (SIGXFSZ), and as a user who may not write them: they are
# left out here.
ctest --test-dir "$build" -j "$jobs" --output-on-failure -E '^process\.(printer|output_file)$' ||
  echo "coverage: some tests failed; the figures count what ran" >&2

gcovr --root . --filter 'src/' --exclude-throw-branches --exclude-unreachable-branches \
  --json-summary "$build/coverage-summary.json" "$build" >/dev/null
python3 - "$build/coverage-summary.json" <<'PY'
import json, sys
folders = {}
for entry in json.load(open(sys.argv[1]))["files"]:
    parts = entry["filename"].split("/")
    folder = parts[1] if len(parts) > 2 else parts[-1]
    totals = folders.setdefault(folder, [0, 0, 0, 0])
    for i, key in enumerate(("line_covered", "line_total", "branch_covered", "branch_total")):
        totals[i] += entry[key]
def share(covered, total):
    return "%5.1f %%" % (100.0 * covered / total) if total else "    -  "
print("%-10s %22s %22s" % ("folder", "lines", "branches"))
for folder, t in sorted(folders.items()) + [("all", [sum(t[i] for t in folders.values()) for i in range(4)])]:
    print("%-10s %s %6d of %6d  %s %6d of %6d"
          % (folder, share(t[0], t[1]), t[0], t[1], share(t[2], t[3]), t[2], t[3]))
PY
