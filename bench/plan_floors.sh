#!/usr/bin/env bash
# The plan's outputs against their floors, side by side in one run: `plan --plans BOOK --jobs 1`
# on 100,000 generated 30-year monthly plans (a third plain, a third with a recurring extra,
# sometimes a yearly one, and one or two lump sums, a third with one to three rate changes)
# against a plain whole-cents ledger writing the same bytes (bench/plain_plan_book.cpp, checked
# first), in interleaved rounds; then the 50-year weekly plan's --json (878,749 bytes) against
# `cat` of its bytes, ROUNDS rounds of 100 runs each through hyperfine, the two taking turns. With
# BESIDE=PATH/TO/another/vantrel that build runs in the same rounds too, after its bytes are
# checked. Prefix with `taskset -c CPU` to hold every process to one core.
# Usage: [BESIDE=...] bench/plan_floors.sh PATH/TO/vantrel PATH/TO/vantrel_plain_plan_book [ROUNDS]
set -euo pipefail

vantrel=$(realpath "$1")
plain=$(realpath "$2")
rounds=${3:-5}
beside=${BESIDE:+$(realpath "$BESIDE")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plans=100000

awk -v rows="$plans" 'BEGIN {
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
weekly=(plan --amount 300000 --rate 6.25 --term 50y --period weekly --start 2027-01-01 --json)

"$vantrel" plan --plans "$work/book.csv" --jobs 1 >"$work/own.jsonl"
"$plain" "$work/book.csv" | cmp -s - "$work/own.jsonl" ||
  { echo "the plain ledger writes other bytes than $vantrel" >&2; exit 1; }
"$vantrel" "${weekly[@]}" >"$work/weekly.json"
if [[ -n $beside ]]; then
  "$beside" plan --plans "$work/book.csv" --jobs 1 | cmp -s - "$work/own.jsonl" &&
    "$beside" "${weekly[@]}" | cmp -s - "$work/weekly.json" ||
    { echo "$beside writes other bytes" >&2; exit 1; }
fi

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
echo "== plan --plans, $plans plans, --jobs 1, against the plain ledger ($(stat -c %s "$work/own.jsonl") bytes)"
for ((round = 1; round <= rounds; ++round)); do
  own=$(seconds "$vantrel" plan --plans "$work/book.csv" --jobs 1)
  floor=$(seconds "$plain" "$work/book.csv")
  echo "$own" >>"$work/own"
  echo "$floor" >>"$work/floor"
  other=""
  if [[ -n $beside ]]; then
    time=$(seconds "$beside" plan --plans "$work/book.csv" --jobs 1)
    echo "$time" >>"$work/beside"
    other=", beside $(printf %.3f "$time") s"
  fi
  printf "round %d (load %s): vantrel %.3f s, plain ledger %.3f s, %.2fx%s\n" "$round" "$(load)" \
    "$own" "$floor" "$(echo "$own / $floor" | bc -l)" "$other"
done
own=$(median <"$work/own")
floor=$(median <"$work/floor")
printf "medians: vantrel %.0f plans/s, plain ledger %.0f plans/s: %.2fx the floor's time\n" \
  "$(echo "$plans / $own" | bc -l)" "$(echo "$plans / $floor" | bc -l)" "$(echo "$own / $floor" | bc -l)"
if [[ -n $beside ]]; then
  time=$(median <"$work/beside")
  printf "beside (%s): %.0f plans/s, %.2fx the floor's time\n" "$beside" \
    "$(echo "$plans / $time" | bc -l)" "$(echo "$time / $floor" | bc -l)"
fi

echo "== the 50-year weekly plan's --json ($(stat -c %s "$work/weekly.json") bytes) against cat of it"
commands=("cat $work/weekly.json" "$vantrel ${weekly[*]}")
[[ -n $beside ]] && commands+=("$beside ${weekly[*]}")
for ((round = 1; round <= rounds; ++round)); do
  hyperfine -N --warmup 10 --runs 100 --export-json "$work/weekly$round.json" "${commands[@]}" \
    >/dev/null 2>&1
done
python3 - "$work" "$rounds" <<'PY'
import json, statistics, sys
work, rounds = sys.argv[1], int(sys.argv[2])
medians = [[statistics.median(r["times"]) for r in json.load(open(f"{work}/weekly{i}.json"))["results"]]
           for i in range(1, rounds + 1)]
names = ["vantrel", "beside"]
for k in range(1, len(medians[0])):
    ratios = sorted(m[k] / m[0] for m in medians)
    print(f"{names[k - 1]}: {statistics.median(m[k] for m in medians) * 1e3:.2f} ms against cat's "
          f"{statistics.median(m[0] for m in medians) * 1e3:.2f} ms: {statistics.median(ratios):.2f}x "
          f"(rounds {ratios[0]:.2f}-{ratios[-1]:.2f})")
PY
