#!/usr/bin/env bash
# The loan book against its floor, side by side in one run: 100,000 loans of 360 months with one
# principal (balances 20,000 to 500,000, rates 3 to 14.99 %), `--loans --summary --jobs 1`
# against a plain program of the same arithmetic writing the same bytes (bench/plain_book.cpp,
# checked first), in interleaved rounds;
# then --jobs N against --jobs 1 on the same book, with the load average before each run. With
# BESIDE="PATH/TO/another/vantrel ...", those builds run --jobs 1 in the same rounds too, after
# their bytes are checked to be the same.
# Usage: [BESIDE=...] bench/loan_book_floor.sh PATH/TO/vantrel PATH/TO/vantrel_plain_book
#          [ROUNDS [JOBS...]]
set -euo pipefail

vantrel=$(realpath "$1")
plain=$(realpath "$2")
rounds=${3:-5}
shift $(($# < 3 ? $# : 3))
jobs_list=("$@")
((${#jobs_list[@]})) || jobs_list=(1 2 4 8)
read -r -a beside <<<"${BESIDE:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
loans=100000

awk -v rows="$loans" 'BEGIN {
  print "balance,terms,apr,payment,principals,monthly_amount"
  for (i = 0; i < rows; i++) printf "%d,360,%d.%02d,,1,\n", 20000 + (i * 7919) % 480000, 3 + i % 12, (i * 13) % 100
}' >"$work/book.csv"

seconds() { # the wall-clock seconds of a command, its output discarded
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
load() { cut -d' ' -f1 /proc/loadavg; }

echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(getconf _NPROCESSORS_ONLN) online CPUs"
"$vantrel" --loans "$work/book.csv" --summary --jobs 1 >"$work/own.jsonl"
"$plain" "$work/book.csv" | cmp -s - "$work/own.jsonl" ||
  { echo "the plain book writes other bytes than $vantrel" >&2; exit 1; }
for other in "${beside[@]}"; do
  "$other" --loans "$work/book.csv" --summary --jobs 1 | cmp -s - "$work/own.jsonl" ||
    { echo "$other writes other bytes" >&2; exit 1; }
done
rm "$work/own.jsonl"
rate() { printf "%.0f" "$(echo "$loans / $1" | bc -l)"; }
for ((round = 1; round <= rounds; ++round)); do
  own=$(seconds "$vantrel" --loans "$work/book.csv" --summary --jobs 1)
  floor=$(seconds "$plain" "$work/book.csv")
  echo "$own" >>"$work/own"
  echo "$floor" >>"$work/floor"
  others=""
  for ((i = 0; i < ${#beside[@]}; ++i)); do
    time=$(seconds "${beside[i]}" --loans "$work/book.csv" --summary --jobs 1)
    echo "$time" >>"$work/beside.$i"
    others+=", beside $((i + 1)) $(rate "$time") loans/s"
  done
  printf "round %d (load %s): vantrel %s loans/s, plain book %s loans/s, %.2fx%s\n" "$round" \
    "$(load)" "$(rate "$own")" "$(rate "$floor")" "$(echo "$own / $floor" | bc -l)" "$others"
done
own=$(median <"$work/own")
floor=$(median <"$work/floor")
printf "medians: vantrel --jobs 1 %s loans/s, plain book %s loans/s: %.2fx the floor's time\n" \
  "$(rate "$own")" "$(rate "$floor")" "$(echo "$own / $floor" | bc -l)"
for ((i = 0; i < ${#beside[@]}; ++i)); do
  time=$(median <"$work/beside.$i")
  printf "beside %d (%s): %s loans/s, %.2fx vantrel's time\n" $((i + 1)) "${beside[i]}" \
    "$(rate "$time")" "$(echo "$time / $own" | bc -l)"
done

base=""
for jobs in "${jobs_list[@]}"; do
  before=$(load)
  time=$(seconds "$vantrel" --loans "$work/book.csv" --summary --jobs "$jobs")
  base=${base:-$time}
  speedup=$(echo "$base / $time" | bc -l)
  printf -- "--jobs %d (load %s before): %.3f s, %.0f loans/s, %.2fx --jobs %d (%.2f of N)\n" \
    "$jobs" "$before" "$time" "$(echo "$loans / $time" | bc -l)" "$speedup" "${jobs_list[0]}" \
    "$(echo "$speedup / $jobs" | bc -l)"
done
