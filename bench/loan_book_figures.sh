#!/usr/bin/env bash
# Figures of --loans with the real binary: 1000 loans in one process against 1000 processes,
# the speed-up of --jobs N on 100,000 loans, peak resident memory over 1,000,000 loans, and a
# single-loan --report 4 against cat writing the same bytes (with hyperfine when installed).
# Usage: bench/loan_book_figures.sh PATH/TO/vantrel [JOBS...]
set -euo pipefail

vantrel=$(realpath "$1")
shift
cpus=$(getconf _NPROCESSORS_ONLN)
jobs_list=("$@")
((${#jobs_list[@]})) || jobs_list=(1 2 4 8 "$cpus")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# N loans of many balances, terms, rates and both ways of paying faster.
book() {
  awk -v rows="$1" 'BEGIN {
    print "balance,terms,apr,payment,principals,monthly_amount"
    for (i = 0; i < rows; i++) {
      printf "%d,%d,%d.%02d,,%s,%s\n", 20000 + (i * 7919) % 480000, 120 + (i * 37) % 241,
        3 + i % 12, (i * 13) % 100, i % 3 == 1 ? 1 + i % 3 : "", i % 3 == 2 ? 25 * (1 + i % 8) : ""
    }
  }'
}
seconds() { # the wall-clock seconds of a command, its output discarded
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
ratio() { echo "scale=2; $1 / $2" | bc -l; }

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $cpus online CPUs"

book 1000 >"$work/1000.csv"
processes() {
  tail -n +2 "$work/1000.csv" | while IFS=, read -r balance terms apr _ principals amount; do
    args=(--summary --balance "$balance" --terms "$terms" --apr "$apr")
    [[ -n $principals ]] && args+=(--principals "$principals")
    [[ -n $amount ]] && args+=(--monthly-amount "$amount")
    "$vantrel" "${args[@]}"
  done
}
many=$(seconds processes)
one=$(seconds "$vantrel" --loans "$work/1000.csv" --summary --jobs 1)
echo "1000 loans --summary: 1000 processes ${many} s, --loans --jobs 1 ${one} s:" \
  "$(ratio "$many" "$one")x"

book 100000 >"$work/100000.csv"
base=""
for jobs in "${jobs_list[@]}"; do
  time=$(seconds "$vantrel" --loans "$work/100000.csv" --summary --jobs "$jobs")
  base=${base:-$time}
  speedup=$(ratio "$base" "$time")
  echo "100000 loans --jobs $jobs: ${time} s, ${speedup}x the speed of --jobs ${jobs_list[0]}" \
    "($(ratio "$speedup" "$jobs") of N)"
done

# Peak memory: the same whether the book is long or short.
book 1000000 >"$work/1000000.csv"
for run in "100000 1" "100000 $cpus" "1000000 $cpus"; do
  read -r rows jobs <<<"$run"
  /usr/bin/time -f "%M %e" -o "$work/time" "$vantrel" --loans - --summary --jobs "$jobs" \
    <"$work/$rows.csv" >/dev/null || true
  read -r peak elapsed <"$work/time"
  echo "$rows loans from a pipe, --jobs $jobs: peak resident memory ${peak} kB, ${elapsed} s"
done

"$vantrel" --report 4 --balance 100000 --terms 360 --apr 12 >"$work/report4.prn"
if command -v hyperfine >/dev/null; then
  hyperfine -N --warmup 20 --runs 300 --export-json "$work/hyperfine.json" \
    "$vantrel --report 4 --balance 100000 --terms 360 --apr 12" "cat $work/report4.prn" \
    "$vantrel --version" >/dev/null 2>&1
  python3 -c '
import json, sys
results = json.load(open(sys.argv[1]))["results"]
means = [r["mean"] * 1000 for r in results]
print("--report 4 (%d bytes): %.2f ms, cat %.2f ms: %.2fx; --version %.2f ms"
      % (int(sys.argv[2]), means[0], means[1], means[0] / means[1], means[2]))
' "$work/hyperfine.json" "$(stat -c %s "$work/report4.prn")"
fi
