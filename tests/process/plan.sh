#!/usr/bin/env bash
# vantrel plan as a user runs it: the typical loan of README, the terminal, CSV and JSON of one
# plan agreeing on every cent and date, the terminal's width, a plan file that says the same
# plan, the default start, and the plan book with its error rows, jobs and pieces.
set -uo pipefail
vantrel=${1:?usage: plan.sh VANTREL}
source "$(dirname "$0")/lib/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The typical loan (README, "Plans"): the periodic rate 6.25 / 100 / 12 = 1/192, the payment
# 300000 / 192 / (1 - (192/193)^360) = 1847.1516... -> 1,847.15; payment 1's interest is
# 300000 / 192 = 1562.50 exactly, its principal 1847.15 - 1562.50 = 284.65; payment 360 falls 359
# months after January 2027.
typical=(--amount 300,000 --rate 6.25% --term 30y --start 2027-01-01)
out=$("$vantrel" plan "${typical[@]}" --schedule)
check "typical loan: status" 0 $?
check "typical loan: payment" "Payment           1,847.15" "$(grep '^Payment ' <<<"$out")"
check "typical loan: payoff date" "Payoff date     2056-12-01" "$(grep '^Payoff date' <<<"$out")"
check "typical loan: payment 1" " 1  2027-01-01    1,847.15    1,562.50      284.65  299,715.35" \
  "$(grep -m1 '^  *1  2027-01-01' <<<"$out" | cut -c 2-)"
check "typical loan: ends at 0.00" "0.00" "$(grep '^ *360  ' <<<"$out" | awk '{print $NF}')"

# --annual is the yearly table; --yearly is the extra alone, and without its AMOUNT:MONTH (once the
# table's other name) a usage error that points at --annual.
"$vantrel" plan "${typical[@]}" --annual >"$work/annual.txt"
check "--annual: status" 0 $?
check "--annual: a row a year, 30 years" 30 "$(grep -cE '^ *20(2[7-9]|[3-5][0-9])  ' "$work/annual.txt")"
moved=$("$vantrel" plan "${typical[@]}" --yearly 2>&1)
check "--yearly alone: status" 2 $?
check "--yearly alone: points at --annual" \
  "vantrel: --yearly needs a value (AMOUNT:MONTH; the yearly table is --annual) (try 'vantrel plan --help')" \
  "$moved"
check "--yearly with an amount is the extra, in the summary" 1 \
  "$("$vantrel" plan "${typical[@]}" --yearly 5000:12 | grep -c '^Total extra')"

# Time saved counts whole months between the payoff dates, toward zero either way: a scenario
# paid off on 10 February 2028 against the base's 20 December 2027 is 1 month 21 days later.
later=(--amount 1200 --rate 0 --term 12p --start 2027-01-20 --vs later --start 2027-01-10 --term 14p)
check "time saved, later: the terminal" "-1m" \
  "$("$vantrel" plan "${later[@]}" | grep '^Time saved' | awk '{print $NF}')"
check "time saved, later: the page" 1 \
  "$("$vantrel" plan "${later[@]}" --html | grep -c 'paid off 1 month later')"

# One plan with every kind of column in every scenario: escrow, PMI (250,000 is above 78 % of
# 300,000), extras and a rate change; then lump sums with recast, biweekly and weekly.
plan=(--amount 250,000 --rate 5.5 --term 15y --start 2027-01-31 --tax 3600/y --insurance 1200/y
  --pmi 0.5 --home-value 300000 --extra 100 --rate-change 6:2029-03-01
  --vs lumps --lump 10000:2028-03-15 --lump 5000:2031-07-01 --recast --yearly 2000:12
  --vs biweekly --period biweekly --accelerated
  --vs weekly --period weekly --interest-rounding down)
COLUMNS=1000 "$vantrel" plan "${plan[@]}" --schedule >"$work/plan.txt"
check "agreement: terminal status" 0 $?
"$vantrel" plan "${plan[@]}" --csv >"$work/plan.csv"
check "agreement: CSV status" 0 $?
"$vantrel" plan "${plan[@]}" --json >"$work/plan.json"
check "agreement: JSON status" 0 $?
check "CSV line ends are CR LF" "$(wc -l <"$work/plan.csv")" "$(grep -c $'\r$' "$work/plan.csv")"

# Every period as scenario,n,date,rate,payment,interest,principal,extra,balance,escrow,pmi,outlay.
tr -d '\r' <"$work/plan.csv" | tail -n +2 >"$work/csv.periods"
jq -r '.scenarios[] | .name as $s | .periods[] | [$s, (.n | tostring), .date, .rate, .payment,
  .interest, .principal, .extra, .balance, .escrow, .pmi, .outlay] | join(",")' \
  "$work/plan.json" >"$work/json.periods"
# The terminal's rows: No Date Payment Interest Principal Extra Balance Escrow PMI Outlay Rate,
# each scenario's after its heading "NAME: AMOUNT at ...".
awk '/^[^ ].*: [0-9,]+\.[0-9][0-9] at / { name = substr($0, 1, index($0, ": ") - 1) }
  /^ *[0-9]+  [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] / {
    gsub(/[,%]/, "")
    print name "," $1 "," $2 "," $11 "," $3 "," $4 "," $5 "," $6 "," $7 "," $8 "," $9 "," $10
  }' "$work/plan.txt" >"$work/text.periods"
check "agreement: periods of all four scenarios" 4 "$(cut -d, -f1 "$work/csv.periods" | uniq | wc -l)"
cmp -s "$work/csv.periods" "$work/json.periods"
check "agreement: JSON periods are the CSV's" 0 $?
cmp -s "$work/csv.periods" "$work/text.periods"
check "agreement: the terminal's periods are the CSV's" 0 $?

# Each scenario's summary as name,payments,payoff_date,total_interest,total_paid,total_pmi,
# last_pmi_date,total_outlay: from the JSON, summed from the CSV's periods, and as the terminal
# shows them side by side.
jq -r '.scenarios[] | [.name, .summary.payments, .summary.payoff_date, .summary.total_interest,
  .summary.total_paid, .summary.total_pmi, (.summary.last_pmi_date // "-"),
  .summary.total_outlay] | map(tostring) | join(",")' "$work/plan.json" >"$work/json.summary"
awk -F, 'function cents(text) { sub(/\./, "", text); return text + 0 }
  function money(c) { return sprintf("%d.%02d", c / 100, c % 100) }
  $1 != name { if (name != "") out(); name = $1; n = interest = paid = pmi = outlay = 0; last_pmi = "-" }
  { n++; date = $3; interest += cents($6); paid += cents($5); pmi += cents($11)
    outlay += cents($12); if (cents($11) > 0) last_pmi = $3 }
  function out() { print name "," n "," date "," money(interest) "," money(paid) "," money(pmi) \
    "," last_pmi "," money(outlay) }
  END { out() }' "$work/csv.periods" >"$work/csv.summary"
COLUMNS=1000 "$vantrel" plan "${plan[@]}" >"$work/summary.txt"
# Cells are two or more blanks apart; the first line names the scenarios over the labels' blanks.
awk -F '  +' 'NR == 1 { count = NF - 1; for (i = 1; i <= count; i++) name[i] = $(i + 1); next }
  { for (i = 1; i <= count; i++) { cell = $(i + 1); gsub(/,/, "", cell); value[$1, i] = cell } }
  END { for (i = 1; i <= count; i++) print name[i] "," value["Payments", i] "," \
    value["Payoff date", i] "," value["Total interest", i] "," value["Total paid", i] "," \
    value["Total PMI", i] "," value["Last PMI", i] "," value["Total outlay", i] }' \
  "$work/summary.txt" >"$work/text.summary"
check "agreement: the JSON summaries are the CSV's sums" "$(cat "$work/csv.summary")" \
  "$(cat "$work/json.summary")"
check "agreement: the terminal's summaries are the JSON's" "$(cat "$work/json.summary")" \
  "$(cat "$work/text.summary")"

# The terminal's width: COLUMNS, else 80 where standard output is no terminal; columns that do
# not fit are left out and named, and no line is longer than the width.
for width in 60 80; do
  if [[ $width == 80 ]]; then
    env -u COLUMNS "$vantrel" plan "${plan[@]}" --schedule >"$work/narrow.txt"
  else
    COLUMNS=$width "$vantrel" plan "${plan[@]}" --schedule >"$work/narrow.txt"
  fi
  check "width $width: the longest line" "$width" \
    "$(awk '{ if (length($0) > most) most = length($0) } END { print (most <= '$width') ? '$width' : most }' \
      "$work/narrow.txt")"
  # At 60 the side-by-side summary has its own note too (below).
  check "width $width: a note for each scenario's schedule" $((width == 60 ? 5 : 4)) \
    "$(grep -c "^Not shown in $width columns:" "$work/narrow.txt")"
done
# 14 for the labels and four scenarios of up to 10 (250,000.00), two apart: 62.
COLUMNS=60 "$vantrel" plan "${plan[@]}" >"$work/narrow.txt"
check "width 60: the scenario that does not fit is named" \
  "Not shown in 60 columns: weekly (a wider terminal, --csv or" \
  "$(grep '^Not shown' "$work/narrow.txt")"

# The same plan as a plan file gives the same JSON.
cat >"$work/plan.toml" <<'EOF'
amount = "250,000"
rate = 5.5
term = "15y"
start = 2027-01-31
tax = "3600/y"
insurance = "1200/y"
pmi = 0.5
home-value = 300000
extra = 100
rate-change = "6:2029-03-01"

[[scenario]]
name = "lumps"
lump = ["10000:2028-03-15", "5000:2031-07-01"]
recast = true
yearly = "2000:12"

[[scenario]]
name = "biweekly"
period = "biweekly"
accelerated = true

[[scenario]]
name = "weekly"
period = "weekly"
interest_rounding = "down"
EOF
"$vantrel" plan "$work/plan.toml" --json >"$work/file.json"
check "plan file: status" 0 $?
cmp -s "$work/file.json" "$work/plan.json"
check "plan file: the JSON of the same plan given as options" 0 $?
sed -i 's/^rate = 5.5$/rate = "5,5"/' "$work/plan.toml"
err=$(cd "$work" && "$vantrel" plan plan.toml 2>&1 >/dev/null)
check "plan file: a refused value's status" 2 $?
check "plan file: its line and key" \
  'vantrel: plan.toml:2: rate "5,5": expected a rate in percent such as 6.25 or 6.25%' "$err"

# --output replaces a file whole, or leaves it as it was.
echo old >"$work/out.json"
"$vantrel" plan "${plan[@]}" --json --output "$work/out.json"
check "--output: status" 0 $?
cmp -s "$work/out.json" "$work/plan.json"
check "--output: the bytes of standard output" 0 $?
err=$("$vantrel" plan "${plan[@]}" --json --output "$work/none/out.json" 2>&1)
check "--output into a missing folder" \
  "1 vantrel: '$work/none/out.json' could not be written: No such file or directory" "$? $err"
err=$("$vantrel" plan --amount 1 --rate 1 --term 1p --payment 0.001 --output "$work/out.json" 2>&1)
check "--output after a refused plan: status" 2 $?
cmp -s "$work/out.json" "$work/plan.json"
check "--output after a refused plan: the file as it was" 0 $?

# Without --start the first payment is on the first of next month.
# The workbook stops PMI by the default rule only.
err=$("$vantrel" plan --amount 300000 --rate 6.25 --term 30y --pmi 0.5 --home-value 330000 \
  --pmi-until request --xlsx "$work/pmi.xlsx" 2>&1)
check "--pmi-until request with --xlsx: status" 1 $?
check "--pmi-until request with --xlsx: message" \
  "vantrel: the workbook's PMI stops at 78 % of the value: --pmi-until request is written by the other outputs" \
  "$err"
# A refinance five years into a 7 % loan (docs/plan.md, "Refinance"): its rows, and the sentence
# that the new loan ends 5 years after the old one would; the workbook and the base refuse it,
# as a book's row (a base alone) does.
refi=(--amount 400000 --rate 7 --term 30y --start 2026-02-01 --vs refi --refinance 2031-02-01
  --rate 5.75 --term 30y --closing-costs 6000)
out=$("$vantrel" plan "${refi[@]}")
check "refinance: status" 0 $?
check "refinance: break-even" "Break-even - 2032-02-01" "$(grep '^Break-even' <<<"$out" | tr -s ' ')"
check "refinance: net savings" "Net savings - 1,335.73" "$(grep '^Net savings' <<<"$out" | tr -s ' ')"
check "refinance: the later payoff said" \
  "refi: The new loan ends 2061-01-01, 5 years after the old one would." "$(tail -1 <<<"$out")"
check "refinance: JSON" '"2032-02-01" "1335.73" null' \
  "$("$vantrel" plan "${refi[@]}" --json | jq -r '.scenarios[1].summary |
    "\"\(.break_even_date)\" \"\(.net_savings)\" \(.horizon_savings)"')"
check "refinance: the base's JSON has none of its members" null \
  "$("$vantrel" plan "${refi[@]}" --json | jq '.scenarios[0].summary.net_savings')"
err=$("$vantrel" plan "${refi[@]}" --xlsx "$work/refi.xlsx" 2>&1)
check "refinance with --xlsx" "1 vantrel: the workbook's sheets are one loan each: --refinance is written by the other outputs" "$? $err"
err=$("$vantrel" plan --amount 400000 --rate 7 --term 30y --refinance 2031-02-01 2>&1)
check "refinance in the base" "2 vantrel: --refinance goes in a scenario: it ends the base's loan with a new one" "$? $err"
err=$("$vantrel" plan "${refi[@]}" --vs late --refinance 2057-01-01 2>&1)
check "refinance after the payoff" "1 vantrel: scenario \"late\": the refinance date 2057-01-01 is after the base's last payment (2056-01-01)" "$? $err"
out=$(printf 'amount,rate,term,refinance\n1000,5,12p,2030-01-01\n' | "$vantrel" plan --plans - 2>&1)
check "refinance in a book's row" \
  '{"Line": 2, "Error": "refinance goes in a scenario: it ends the base'"'"'s loan with a new one"}' "$out"
# A bare term of 50 or less could be years: refused with the two ways to write it.
err=$("$vantrel" plan --amount 300000 --rate 6.25 --term 30 2>&1)
check "a bare 30: status" 2 $?
check "a bare 30: message" 'vantrel: --term "30": 30y (years) or 30p (payments)?' "$err"
check "30p: 30 payments" 30 \
  "$("$vantrel" plan --amount 300000 --rate 6.25 --term 30p --json | jq '.scenarios[0].summary.payments')"
first=$("$vantrel" plan --amount 1000 --rate 5 --term 12p --json | jq -r '.scenarios[0].periods[0].date')
check "the default start" "$(date -d "$(date +%Y-%m-01) +1 month" +%F)" "$first"

err=$("$vantrel" plan --amount 30O,000 --rate 6.25 --term 30y 2>&1)
check "a refused amount: status" 2 $?
check "a refused amount: message" \
  'vantrel: --amount "30O,000": expected an amount such as 300,000 or 300000.00' "$err"
err=$("$vantrel" plan "${typical[@]}" --vs slow --payment 1000 2>&1)
check "a payment below the interest: status" 1 $?
check "a payment below the interest: message" \
  'vantrel: scenario "slow": the payment 1,000.00 does not cover the interest 1,562.50 of payment 1 (2027-01-01)' \
  "$err"

# The plan book: 600 plans, every 37th with an amount no one can read.
awk 'BEGIN {
  print "name,amount,rate,term,start,extra,lump,rate_change"
  for (i = 0; i < 600; i++) {
    amount = i % 37 == 5 ? "\"30O,000\"" : sprintf("\"%d,%03d\"", 100 + i % 400, i % 1000)
    printf "plan %d,%s,%d.%02d,%s,2027-%02d-15,%s,%s,%s\n", i, amount, 3 + i % 5, i % 100,
      i % 2 ? "30y" : "15y6m", 1 + i % 12, i % 3 == 1 ? "150" : "",
      i % 3 == 1 ? "5000:2029-01-01;2500:2031-06-30" : "", i % 3 == 2 ? "7.25:2032-02-01" : ""
  }
}' >"$work/book.csv"
"$vantrel" plan --plans "$work/book.csv" --jobs 1 >"$work/book1.jsonl"
check "book: status with error rows" 1 $?
check "book: a line a row" 600 "$(wc -l <"$work/book1.jsonl")"
check "book: an error row" \
  '{"Line": 7, "Error": "amount \"30O,000\": expected an amount such as 300,000 or 300000.00"}' \
  "$(sed -n 6p "$work/book1.jsonl")"
check "book: error rows" 17 "$(grep -c '"Error"' "$work/book1.jsonl")"
check "book: a good row" '{"Line": 2, "name": "plan 0", "payments": 186, "payoff_date": "2042-06-15"' \
  "$(head -1 "$work/book1.jsonl" | cut -d, -f1-4)"
"$vantrel" plan --plans - --jobs 4 <"$work/book.csv" >"$work/book4.jsonl"
cmp -s "$work/book1.jsonl" "$work/book4.jsonl"
check "book: four jobs from a pipe give the bytes of one" 0 $?
# A row of the book is the plan given as options: its summary is that of the JSON.
check "book: row 3 is plan 1 given as options" \
  "$("$vantrel" plan --amount 101,001 --rate 4.01 --term 30y --start 2027-02-15 --extra 150 \
    --lump 5000:2029-01-01 --lump 2500:2031-06-30 --json |
    jq -r '.scenarios[0].summary | [.payments, .payoff_date, .total_interest] | join(",")')" \
  "$(sed -n 2p "$work/book1.jsonl" | jq -r '[.payments, .payoff_date, .total_interest] | join(",")')"
for output in json csv; do
  "$vantrel" plan --plans "$work/book.csv" --$output >"$work/whole.$output"
  parallel --pipe --keep-order --header 1 -N 100 \
    "$vantrel" plan --plans - --$output --first-line '$(( ({#} - 1) * 100 + 1 ))' \
    <"$work/book.csv" >"$work/pieces.$output"
  cmp -s "$work/pieces.$output" "$work/whole.$output"
  check "book, --$output: pieces put together are the whole book" 0 $?
done
check "book, --csv: a header and a row a plan" 601 "$(wc -l <"$work/whole.csv")"
# A row is answered before the next one is written, with one job (computed on the reading
# thread) and with two.
for jobs in 1 2; do
  coproc book { "$vantrel" plan --plans - --jobs $jobs; }
  echo "amount,rate,term,start" >&"${book[1]}"
  answers=()
  for row in "100000,12,1y,2027-01-01" "50000,6,6m,2027-01-01"; do
    echo "$row" >&"${book[1]}"
    line=""
    read -r -t 20 line <&"${book[0]}"
    answers+=("$(jq -r '"\(.Line):\(.payments)"' <<<"$line")")
  done
  exec {book[1]}>&-
  wait "$book_PID"
  check "book, $jobs job(s): rows trickling in, each answered at once, then status 0" \
    "2:12 3:6 0" \
    "${answers[*]} $?"
done
err=$(printf 'amount,raet\n1,2\n' | "$vantrel" plan --plans - 2>&1)
check "book: an unknown column's status" 2 $?
# Every column is listed, name first, then the plan's keys; and what to do about others.
check "book: an unknown column's message" \
  "vantrel: line 1: the header row has an unknown column 'raet' (the columns are name, amount, rate, term, | --columns gives them other names, --ignore-columns skips the rest)" \
  "${err%%period,*}| ${err##*; }"

err=$(printf 'name,amount,term\nx,1,1\n' | "$vantrel" plan --plans - 2>&1)
check "book: a needed column left out" "2 vantrel: line 1: the header row has no column rate" \
  "$? $err"
err=$("$vantrel" plan --plans "$work" 2>&1)
check "book: a folder" "2 vantrel: cannot read '$work': Is a directory" "$? $err"

finish
