#!/usr/bin/env bash
# The books on many cores, side by side in one run with the load stated before each figure:
#  1. --jobs N against --jobs 1 for N = 2, 4, 8, 15 and the default, on the loan book of
#     bench/loan_book_floor.sh (100,000 loans of 360 months with one principal) and on 100,000
#     plans of bench/plan_book_figures.sh's kinds, in interleaved rounds, as the machine is;
#  2. every core busy (one spinning process a processor, for this part alone): the cores' worth
#     that --jobs 8 gets, beside what 8 copies of the floor (bench/plain_book.cpp) get, in the
#     same rounds;
#  3. 1,000,000 loans and 1,000,000 plans at the default jobs: rows a second.
# The reader's own ceiling, without the rows' figures, is BM_BookReader in vantrel_bench.
# Usage: bench/book_jobs_figures.sh PATH/TO/vantrel PATH/TO/vantrel_plain_book [ROUNDS]
set -euo pipefail

vantrel=$(realpath "$1")
plain=$(realpath "$2")
rounds=${3:-5}
work=$(mktemp -d)
spinners=()
cleanup() {
  for pid in "${spinners[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

loans() {
  awk -v rows="$1" 'BEGIN {
    print "balance,terms,apr,payment,principals,monthly_amount"
    for (i = 0; i < rows; i++) printf "%d,360,%d.%02d,,1,\n", 20000 + (i * 7919) % 480000, 3 + i % 12, (i * 13) % 100
  }'
}
plans() {
  awk -v rows="$1" 'BEGIN {
    srand(22)
    print "amount,rate,term,start,extra,lump,rate_change"
    for (i = 0; i < rows; i++) {
      extra = lump = change = ""
      if (i % 3 == 1) {
        extra = sprintf("%.2f", 50 + int(rand() * 50000) / 100)
        lump = sprintf("%.2f:%04d-%02d-15", 1000 + int(rand() * 2000000) / 100, 2030 + int(rand() * 19), 1 + int(rand() * 12))
      } else if (i % 3 == 2) {
        change = sprintf("%d.%03d:%04d-01-01", 2 + int(rand() * 8), int(rand() * 1000), 2032 + int(rand() * 10))
      }
      printf "%.2f,%d.%02d,30y,2027-%02d-01,%s,%s,%s\n", 20000 + int(rand() * 98000000) / 100,
        2 + int(rand() * 8), int(rand() * 100), 1 + i % 12, extra, lump, change
    }
  }'
}
loans 100000 >"$work/loans.csv"
plans 100000 >"$work/plans.csv"

seconds() { # the wall-clock seconds of a command, its output discarded
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
load() { cut -d' ' -f1 /proc/loadavg; }
cpus=$(getconf _NPROCESSORS_ONLN)
book_run() { # BOOK JOBS: the book's run, "" for the default jobs
  local jobs=()
  [[ -z $2 ]] || jobs=(--jobs "$2")
  if [[ $1 == loans ]]; then
    "$vantrel" --loans "$work/loans.csv" --summary "${jobs[@]}"
  else
    "$vantrel" plan --plans "$work/plans.csv" "${jobs[@]}"
  fi
}

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $cpus online CPUs"
echo "== 1. --jobs N against --jobs 1, 100,000 rows, as the machine is ($rounds rounds)"
job_counts=(1 2 4 8 15 "")
for ((round = 1; round <= rounds; ++round)); do
  line="round $round (load $(load)):"
  for book in loans plans; do
    for jobs in "${job_counts[@]}"; do
      time=$(seconds book_run "$book" "$jobs")
      echo "$time" >>"$work/$book.${jobs:-default}"
      line+=" $book/${jobs:-default} $(printf %.3f "$time")"
    done
  done
  echo "$line"
done
for book in loans plans; do
  one=$(median <"$work/$book.1")
  for jobs in "${job_counts[@]}"; do
    time=$(median <"$work/$book.${jobs:-default}")
    n=${jobs:-$cpus}
    printf "%s --jobs %s: median %.3f s, %.0f rows/s, %.2fx --jobs 1 (%.2f of N)\n" "$book" \
      "${jobs:-default ($cpus)}" "$time" "$(echo "100000 / $time" | bc -l)" \
      "$(echo "$one / $time" | bc -l)" "$(echo "$one / $time / $n" | bc -l)"
  done
done

echo "== 2. every core busy: $cpus spinning processes beside the runs ($rounds rounds)"
for ((i = 0; i < cpus; ++i)); do
  bash -c 'while :; do :; done' &
  spinners+=($!)
done
sleep 1
# Cores' worth: the CPU seconds a run got over its wall seconds. A loan costs the same CPU time
# at 1 and at 8 jobs, so this is the speed-up the jobs get, without the noise of timing --jobs 1
# on a machine whose load changes from one second to the next.
worth() {
  /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>&1
  awk '{ printf "%.2f", ($2 + $3) / $1 }' "$work/time"
}
export plain work
for ((round = 1; round <= rounds; ++round)); do
  before=$(load)
  jobs8=$(worth "$vantrel" --loans "$work/loans.csv" --summary --jobs 8)
  copies8=$(worth bash -c 'for i in 1 2 3 4 5 6 7 8; do "$plain" "$work/loans.csv" >/dev/null & done; wait')
  echo "$jobs8" >>"$work/busy.jobs"
  echo "$copies8" >>"$work/busy.copies"
  printf "round %d (load %s): --jobs 8 got %s cores' worth, 8 copies of the floor %s\n" "$round" \
    "$before" "$jobs8" "$copies8"
done
for pid in "${spinners[@]}"; do kill "$pid"; done
spinners=()
jobs_worth=$(median <"$work/busy.jobs")
copies_worth=$(median <"$work/busy.copies")
printf "medians: --jobs 8 %s cores' worth, 8 copies of the floor %s: %.2f of the copies'\n" \
  "$jobs_worth" "$copies_worth" "$(echo "$jobs_worth / $copies_worth" | bc -l)"

echo "== 3. 1,000,000 rows at the default jobs ($cpus)"
sleep 5
loans 1000000 >"$work/loans.csv"
plans 1000000 >"$work/plans.csv"
for ((round = 1; round <= 3; ++round)); do
  before=$(load)
  for book in loans plans; do
    time=$(seconds book_run "$book" "")
    echo "$time" >>"$work/$book.million"
    printf "round %d (load %s): %s %.3f s, %.0f rows/s\n" "$round" "$before" "$book" "$time" \
      "$(echo "1000000 / $time" | bc -l)"
  done
done
for book in loans plans; do
  time=$(median <"$work/$book.million")
  printf "%s, 1,000,000 rows: median %.3f s, %.2f M rows/s\n" "$book" "$time" \
    "$(echo "1 / $time" | bc -l)"
done
