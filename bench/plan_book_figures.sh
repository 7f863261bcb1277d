#!/usr/bin/env bash
# Figures of `vantrel plan --plans` with the real binary: 100,000 generated 30-year monthly plans
# (a third plain, a third with a recurring extra, sometimes a yearly one, and one or two lump
# sums, a third with one to three rate changes), JSON Lines summaries, --jobs 1, the process and
# its threads held to one core (taskset); then, in the same run and on the same core, the
# ledger's floor (BM_CentsFloor: a plain C loop over the same cents recurrence) and the book
# inside one process (BM_PlanBook) from vantrel_bench.
# Usage: bench/plan_book_figures.sh PATH/TO/vantrel PATH/TO/vantrel_bench [CPU]
set -euo pipefail

vantrel=$(realpath "$1")
bench=$(realpath "$2")
cpu=${3:-0}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk -v rows=100000 'BEGIN {
  srand(22)
  print "amount,rate,term,start,extra,yearly,lump,rate_change"
  for (i = 0; i < rows; i++) {
    year = 2027 + int(rand() * 10); month = 1 + int(rand() * 12); day = 1 + int(rand() * 28)
    extra = yearly = lump = change = ""
    if (i % 3 == 1) {
      extra = sprintf("%.2f", 50 + int(rand() * 50000) / 100)
      if (rand() < 0.5) yearly = "5000:12"
      for (k = 0; k < 1 + int(rand() * 2); k++)
        lump = lump (k ? ";" : "") sprintf("%.2f:%04d-%02d-15", 1000 + int(rand() * 2000000) / 100,
          year + 1 + int(rand() * 19), 1 + int(rand() * 12))
    } else if (i % 3 == 2) {
      for (k = 0; k < 1 + int(rand() * 3); k++)
        change = change (k ? ";" : "") sprintf("%d.%03d:%04d-%02d-01", 2 + int(rand() * 8),
          int(rand() * 1000), year + 5 * (k + 1), 1 + int(rand() * 12))
    }
    printf "%.2f,%d.%02d,30y,%04d-%02d-%02d,%s,%s,%s,%s\n", 20000 + int(rand() * 98000000) / 100,
      2 + int(rand() * 8), int(rand() * 100), year, month, day, extra, yearly, lump, change
  }
}' >"$work/book.csv"

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== vantrel plan --plans (100,000 plans, --jobs 1, taskset -c $cpu)"
hyperfine --warmup 1 --runs 5 --export-json "$work/book.json" \
  "taskset -c $cpu $vantrel plan --plans $work/book.csv --jobs 1 >/dev/null" | tail -n +2
jq -r '.results[0] | "plans a second (median): \(100000 / .median | floor)"' "$work/book.json"
rows=$("$vantrel" plan --plans "$work/book.csv" --jobs 1 | wc -l)
errors=$("$vantrel" plan --plans "$work/book.csv" --jobs 1 | grep -c '"Error"' || true)
echo "rows written: $rows, of them errors: $errors"
echo "== the floor and the book in one process, on the same core"
taskset -c "$cpu" "$bench" --benchmark_filter='BM_CentsFloor|BM_PlanBook|BM_PlanLedger' \
  --benchmark_report_aggregates_only=true 2>&1 | grep -E '_median|^Load'
