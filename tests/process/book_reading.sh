#!/usr/bin/env bash
# Both books read as the system gives them: a connection reset after two rows, a closed standard
# input, a folder, a file whose reading fails and the memory of a process that is gone end with
# status 2 and the system's words, the rows before written; and the plan book's peak memory stays
# under 16 MB with rows of 1 MiB, whatever the jobs.
set -uo pipefail
vantrel=${1:?usage: book_reading.sh VANTREL}
here=$(dirname "$0")
source "$here/lib/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'balance,terms,apr\n100000,360,12\n50000,180,6\n' >"$work/loans.csv"
printf 'amount,rate,term\n100000,6,30y\n50000,5,15y\n' >"$work/plans.csv"
loans=(--loans - --summary)
plans=(plan --plans -)

for book in loans plans; do
  if [[ $book == loans ]]; then run=("${loans[@]}"); else run=("${plans[@]}"); fi
  for jobs in 1 3; do
    /usr/bin/python3 "$here/lib/reset_connection.py" "$work/status" "$work/$book.csv" \
      "$vantrel" "${run[@]}" --jobs $jobs 2>"$work/err" >"$work/out"
    status=$(cat "$work/status")
    check "$book, $jobs job(s), a connection reset after two rows: status" 2 "$status"
    check "$book, $jobs job(s), a connection reset: the two rows" 2 "$(wc -l <"$work/out")"
    check "$book, $jobs job(s), a connection reset: the system's words" \
      "vantrel: cannot read standard input: Connection reset by peer" "$(cat "$work/err")"
  done
  err=$("$vantrel" "${run[@]}" 2>&1 >/dev/null <&-)
  check "$book, standard input closed: status" 2 $?
  check "$book, standard input closed: the system's words" \
    "vantrel: cannot read standard input: Bad file descriptor" "$err"
  err=$("$vantrel" "${run[@]}" 2>&1 >/dev/null <"$work")
  check "$book, standard input a folder: the system's words" \
    "vantrel: cannot read standard input: Is a directory 2" "$err $?"
  # The shell's own memory, gone once the program is started: the system gives no byte at all.
  err=$("$vantrel" "${run[@]}" 2>&1 >/dev/null </proc/self/mem)
  check "$book, the memory of a process that is gone: an empty input" \
    "vantrel: standard input is empty (a book begins with its header row) 2" "$err $?"
  # Opened by the program, its own memory: address 0 is not mapped.
  path=("${run[@]}")
  path[$([[ $book == loans ]] && echo 1 || echo 2)]=/proc/self/mem
  err=$("$vantrel" "${path[@]}" 2>&1 >/dev/null)
  check "$book, a file whose reading fails" \
    "vantrel: cannot read '/proc/self/mem': Input/output error 2" "$err $?"
done

# Rows of 1 MiB each, in every column that reads a long text (a name, an amount, a list of
# items, a list of items no plan can have), 12 of each kind, at 1, 16 and 1024 jobs.
peak_limit_kib=16384
/usr/bin/python3 "$here/lib/peak_rss.py" "$work/peak" "$vantrel" --version >/dev/null 2>&1
read -r _ start_kib <"$work/peak"
if [[ -z $start_kib ]] || ((start_kib > peak_limit_kib / 2)); then
  echo "skip the plan book's memory bound: this build takes ${start_kib:-untraceable} KiB to start"
  finish
fi
/usr/bin/python3 - "$work/long.csv" <<'BOOK'
import sys
size = (1 << 20) - 64
with open(sys.argv[1], "w") as book:
    book.write("name,amount,rate,term,extra\n")
    for _ in range(12):
        book.write("x" * size + ",100000,6,30y,\n")
        book.write("n,1" + "0" * size + ",6,30y,\n")
        book.write("n,100000,6,30y," + ";".join(["1"] * (size // 2)) + "\n")
        book.write("n,100000,6,30y," + ";" * size + "\n")
        book.write("n,100000,6,30y," + ";".join(["1"] * 1000) + "\n")
BOOK
for jobs in 1 16 1024; do
  /usr/bin/python3 "$here/lib/peak_rss.py" "$work/peak" \
    "$vantrel" plan --plans "$work/long.csv" --jobs $jobs >"$work/out" 2>"$work/err"
  read -r status peak <"$work/peak"
  check "rows of 1 MiB, $jobs job(s): status" 1 "$status"
  check "rows of 1 MiB, $jobs job(s): a line a row" 60 "$(wc -l <"$work/out")"
  check "rows of 1 MiB, $jobs job(s): the rows of 1000 items computed" 12 \
    "$(grep -c '"total_extra"' "$work/out")"
  check "rows of 1 MiB, $jobs job(s): peak memory under $peak_limit_kib KiB (was $peak)" yes \
    "$( ((peak < peak_limit_kib)) && echo yes)"
done

finish
