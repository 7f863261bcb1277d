#!/usr/bin/env bash
# Start-up of the single-loan modes against the plainest programs that write the same bytes:
# --report 4 and --summary of the typical loan (100000 over 360 months at 12 %, 1 principal) and
# --report 4 of the largest (the same loan without principals: 360 months in both schedules)
# against cat of their outputs, and --version against /bin/true, for one or more builds of
# vantrel (say this tree's, the package's and an older commit's). Each round runs every command
# once through hyperfine (-N: no shell), the commands taking turns so that all see the same load;
# a round's figure is the median of its runs, and each ratio printed is the median of the
# rounds' ratios, with the lowest and highest. Also prints the instructions of each command
# (callgrind, when valgrind is installed), which do not depend on the load, and the libraries the
# loader maps for --version. Installs hyperfine when it is missing.
#
#   bench/start_up_figures.sh [-r ROUNDS] [-n RUNS] VANTREL...   (default 9 rounds of 100 runs)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=9
runs=100
while getopts r:n: option; do
  case $option in
    r) rounds=$OPTARG ;;
    n) runs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
(($#)) || { echo "usage: start_up_figures.sh [-r ROUNDS] [-n RUNS] VANTREL..." >&2; exit 2; }
programs=()
for program in "$@"; do programs+=("$(realpath "$program")"); done
scripts/setup.sh hyperfine >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

loan="--balance 100000 --terms 360 --apr 12"
modes=("--report 4 $loan --principals 1" "--report 4 $loan" "--summary $loan --principals 1"
       "--version")
for i in 0 1 2; do
  # shellcheck disable=SC2086  # the options are words
  "${programs[0]}" ${modes[i]} >"$work/output$i"
done
commands=("cat $work/output0" "cat $work/output1" "cat $work/output2" "/bin/true")
for program in "${programs[@]}"; do
  for mode in "${modes[@]}"; do
    # shellcheck disable=SC2086
    cmp -s <("$program" $mode) <("${programs[0]}" $mode) ||
      { echo "$program $mode writes other bytes than ${programs[0]}" >&2; exit 1; }
    commands+=("$program $mode")
  done
done

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) CPUs;" \
  "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for ((round = 1; round <= rounds; ++round)); do
  hyperfine -N --warmup 10 --runs "$runs" --export-json "$work/round$round.json" \
    "${commands[@]}" >/dev/null 2>&1
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg);" \
  "$rounds rounds of $runs runs; reports $(stat -c %s "$work/output0") and" \
  "$(stat -c %s "$work/output1") bytes, summary $(stat -c %s "$work/output2") bytes"
python3 - "$work" "$rounds" "${programs[@]}" <<'PY'
import json, statistics, sys
work, rounds, programs = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
medians = []  # medians[round][command], in microseconds
for r in range(1, rounds + 1):
    results = json.load(open(f"{work}/round{r}.json"))["results"]
    medians.append([statistics.median(x["times"]) * 1e6 for x in results])
def median_of(i):
    return statistics.median(m[i] for m in medians)
peers = ["cat of its bytes"] * 3 + ["/bin/true"]
modes = [("--report 4", 1.25), ("largest", 1.25), ("--summary", 1.25), ("--version", 1.3)]
for p, program in enumerate(programs):
    print(program)
    for k, (mode, target) in enumerate(modes):
        own = 4 + 4 * p + k
        ratios = [m[own] / m[k] for m in medians]
        print("  %-11s %5.0f us against %-19s %5.0f us: %.2fx (rounds %.2f-%.2fx; target %.2fx)"
              % (mode, median_of(own), peers[k], median_of(k), statistics.median(ratios),
                 min(ratios), max(ratios), target))
PY

if command -v valgrind >/dev/null; then
  instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
      sed -n 's/.*Collected : //p'
  }
  echo "instructions (callgrind):"
  echo "  cat of the reports $(instructions cat "$work/output0"), $(instructions cat "$work/output1");" \
    "/bin/true $(instructions /bin/true)"
  for program in "${programs[@]}"; do
    counts=()
    # shellcheck disable=SC2086
    for mode in "${modes[@]}"; do counts+=("$(instructions "$program" $mode)"); done
    echo "  $program: --report 4 ${counts[0]}, the largest ${counts[1]}, --summary ${counts[2]}," \
      "--version ${counts[3]}"
  done
fi
for program in "${programs[@]}"; do
  echo "$program --version maps: $(LD_DEBUG=libs "$program" --version 2>&1 >/dev/null |
    sed -n 's/.*calling init: //p' | xargs -r -n1 basename | paste -sd ' ')"
done
