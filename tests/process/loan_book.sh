#!/usr/bin/env bash
# --loans where the operating system takes part: a book read from a file and from a pipe, rows
# answered while later ones have not arrived yet, and a book spread over jobs by GNU parallel
# whose outputs put together are the whole book's, byte for byte.
set -uo pipefail
vantrel=${1:?usage: loan_book.sh VANTREL}
source "$(dirname "$0")/lib/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 2500 loans of many terms, rates and modes; every 41st has a Terms the form refuses.
awk 'BEGIN {
  print "balance,terms,apr,payment,principals,monthly_amount"
  for (i = 0; i < 2500; i++) {
    terms = i % 41 == 0 ? 400 : 12 + (i * 7) % 349
    printf "%d,%d,%d.%d,,%s,%s\n", 1000 + i * 97, terms, 3 + i % 15, i % 100,
      i % 3 == 1 ? i % 4 : "", i % 3 == 2 ? "50" : ""
  }
}' >"$work/book.csv"

"$vantrel" --loans "$work/book.csv" --summary >"$work/whole.jsonl"
check "a book with refused rows: status" 1 $?
check "one line a row" 2500 "$(wc -l <"$work/whole.jsonl")"
"$vantrel" --loans - --summary <"$work/book.csv" >"$work/piped.jsonl"
cmp -s "$work/piped.jsonl" "$work/whole.jsonl"
check "standard input gives the bytes of the file" 0 $?

err=$("$vantrel" --loans "$work/book.csv" --summary 2>&1 >/dev/full)
check "a full device: status" 1 $?
check "a full device: message" "vantrel: standard output could not be written" "$err"

# Pieces of 500 rows, each with the header; job {#} starts at line (# - 1) * 500 + 1.
for output in summary summary-csv; do
  "$vantrel" --loans "$work/book.csv" --$output >"$work/whole.$output"
  parallel --pipe --keep-order --header 1 -N 500 \
    "$vantrel" --loans - --$output --first-line '$(( ({#} - 1) * 500 + 1 ))' \
    <"$work/book.csv" >"$work/pieces.$output"
  check "GNU parallel, --$output: every job found refused rows" 5 $?
  cmp -s "$work/pieces.$output" "$work/whole.$output"
  check "GNU parallel, --$output: the pieces put together are the whole book" 0 $?
done

# More jobs than the system gives threads for under a 400 MB address-space limit (each thread's
# stack takes 8 MB of it): the run ends at once with one line, where a wait for the threads
# already started would never end. A build that cannot run under the limit at all (the
# sanitizers reserve terabytes) or an emulator that does not apply it says so and skips.
if ! (ulimit -v 400000 && "$vantrel" --version >/dev/null 2>&1); then
  echo "skip a thread the system refuses: the program cannot run under an address-space limit here"
else
  err=$(ulimit -v 400000 && timeout 20 "$vantrel" --loans "$work/book.csv" --summary --jobs 1024 \
    2>&1 >"$work/refused.jsonl")
  status=$?
  if [[ $status == 1 && -z $err ]]; then
    echo "skip a thread the system refuses: every thread started under the limit here"
  else
    check "a thread the system refuses: status" 1 "$status"
    check "a thread the system refuses: message" \
      "vantrel: cannot start 1024 jobs: Resource temporarily unavailable" "$err"
    check "a thread the system refuses: nothing on standard output" 0 \
      "$(wc -c <"$work/refused.jsonl")"
  fi
fi

# A row is answered before the next one is written: the book comes through a pipe that stays
# open, as from a program that makes the rows one by one.
coproc book { "$vantrel" --loans - --summary --jobs 2; }
echo "balance,terms,apr,principals" >&"${book[1]}"
answers=()
for row in "100000,360,12,1" "50000,180,6,"; do
  echo "$row" >&"${book[1]}"
  line=""
  read -r -t 20 line <&"${book[0]}"
  answers+=("${line:0:30}")
done
exec {book[1]}>&-
wait "$book_PID"
check "rows trickling in: each answered at once, then status 0" \
  '{"Line": 2, "Balance": "100000 {"Line": 3, "Balance": "50000. 0' "${answers[*]} $?"

# Rows whose texts the form would read only in part, or that give both ways to pay faster, are
# Error rows with what the form would read; a fault is named in words; the other rows go on.
cat >"$work/misread.csv" <<'BOOK'
balance,terms,apr,principals,monthly_amount
100000,360,12,,
"300,000",360,12,,
100000,30y,12,,
100000,360,12,2,100
100000,360,7.5%,,
BOOK
"$vantrel" --loans "$work/misread.csv" --summary >"$work/misread.jsonl"
check "misread rows: status" 1 $?
check "misread rows: the good row" '{"Line": 2, "Balance": "100000.00"' \
  "$(head -n 1 "$work/misread.jsonl" | cut -c 1-34)"
check "misread rows: their errors" \
  '{"Line": 3, "Error": "balance \"300,000\": the form reads 300 and stops at \",\""}
{"Line": 4, "Error": "terms \"30y\": the form reads 30 and stops at \"y\""}
{"Line": 5, "Error": "principals 2 and monthly_amount 100 are two different ways to pay faster; give one of them"}
{"Line": 6, "Error": "data error in APR%: misplaced type mark in \"7.5%\" (fault 13)"}' \
  "$(tail -n +2 "$work/misread.jsonl")"

finish
