#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP while --loans writes to a reader slower than the book: the program
# ends between two rows with status 128 + the signal, so that the reader has whole rows only,
# the first rows of the book; and a signal ends a book that waits for its next row at once.
set -uo pipefail
vantrel=${1:?usage: loan_book_signals.sh VANTREL}
here=$(dirname "$0")
source "$here/lib/check.sh"
work=$(mktemp -d)
waiting=""
cleanup() {
  [[ -n $waiting ]] && kill "$waiting" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# 3000 loans, about 2 MB of JSON lines: more than ten seconds for the slow reader.
awk 'BEGIN {
  print "balance,terms,apr,principals"
  for (i = 0; i < 3000; i++) printf "%d,%d,%d.%d,%d\n", 1000 + i * 97, 12 + (i * 7) % 349, 3 + i % 15, i % 100, i % 4
}' >"$work/book.csv"
"$vantrel" --loans "$work/book.csv" --summary >"$work/whole.jsonl"

for signal in TERM INT HUP; do
  number=$(kill -l "$signal")
  status=$(/usr/bin/python3 "$here/lib/slow_reader.py" "$work/read.jsonl" "$signal" output \
    "$vantrel" --loans "$work/book.csv" --summary)
  check "SIG$signal mid-book: status" $((128 + number)) "$status"
  read_bytes=$(wc -c <"$work/read.jsonl")
  check "SIG$signal mid-book: some rows before it, not all" yes \
    "$( ((read_bytes > 0 && read_bytes < $(wc -c <"$work/whole.jsonl"))) && echo yes)"
  check "SIG$signal mid-book: the rows read are the book's first rows, each whole" same \
    "$(cmp -s "$work/read.jsonl" <(head -c "$read_bytes" "$work/whole.jsonl") &&
      [[ $(tail -c 1 "$work/read.jsonl" | od -An -c | tr -d ' ') == '\n' ]] && echo same)"
done

# A book that is still coming: the header and one row, then nothing for a while.
exec 3< <(printf 'balance,terms,apr\n100000,360,12\n' && exec sleep 30)
waiting=$!
start=$SECONDS
status=$(/usr/bin/python3 "$here/lib/slow_reader.py" "$work/read.jsonl" TERM 1 \
  "$vantrel" --loans - --summary <&3)
check "SIGTERM while the book waits for a row: status" 143 "$status"
check "SIGTERM while the book waits for a row: ends at once" yes \
  "$( ((SECONDS - start < 5)) && echo yes)"
check "SIGTERM while the book waits for a row: the row before it" 1 "$(wc -l <"$work/read.jsonl")"
exec 3<&-

finish
