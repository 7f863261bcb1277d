#!/usr/bin/env bash
# --loans on input that is not a book: a stray quote early in a 100 MB book, /dev/zero, a cell
# of 100 MB, a line of 2 MB and files that cannot be read end the run at once with status 2 and
# one line, and the program's peak memory stays under 16 MB for each (VmHWM as it exits); long
# texts in messages are cut.
set -uo pipefail
vantrel=${1:?usage: loan_book_limits.sh VANTREL}
here=$(dirname "$0")
source "$here/lib/check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

peak_limit_kib=16384
# The memory bound is the program's; a build whose start alone takes more (the sanitizers' shadow
# memory) skips it and says so; where the program cannot be traced the bound is skipped too.
measure=yes
/usr/bin/python3 "$here/lib/peak_rss.py" "$work/peak" "$vantrel" --version >/dev/null 2>&1
read -r _ start_kib <"$work/peak"
if [[ -z $start_kib ]]; then
  echo "skip the memory bound: the program cannot be traced here"
  measure=""
elif ((start_kib > peak_limit_kib / 2)); then
  echo "skip the memory bound: this build takes $start_kib KiB to start"
  measure=""
fi
# A broken build must not take the machine's memory with it: 2 GB of address space where the
# program runs under a limit at all.
limited=""
if (ulimit -v 2000000 && "$vantrel" --version >/dev/null 2>&1) 2>/dev/null; then limited=yes; fi

# refused NAME MESSAGE FILE: --loans FILE ends with status 2, nothing on standard output, the one
# line MESSAGE on standard error, and the memory bound.
refused() {
  local name=$1 message=$2 file=$3
  local status peak=""
  if [[ -n $measure ]]; then
    (
      [[ -z $limited ]] || ulimit -v 2000000
      exec timeout 120 /usr/bin/python3 "$here/lib/peak_rss.py" "$work/peak" \
        "$vantrel" --loans "$file" --summary
    ) >"$work/out" 2>"$work/err"
    read -r status peak <"$work/peak"
  else
    # Untraced: the leak checker of a sanitizer build traces the process itself.
    timeout 120 "$vantrel" --loans "$file" --summary >"$work/out" 2>"$work/err"
    status=$?
  fi
  check "$name: status" 2 "$status"
  check "$name: the one line" "$message" "$(head -c 1000 "$work/err")"
  check "$name: nothing on standard output" 0 "$(wc -c <"$work/out")"
  if [[ -n $measure ]]; then
    check "$name: peak memory under $peak_limit_kib KiB (was $peak)" yes \
      "$( ((peak < peak_limit_kib)) && echo yes)"
  fi
}

rows() { yes 100000,360,12 | head -c "$1"; }

{ printf 'balance,terms,apr\n100000,"360,12\n' && rows 100M; } >"$work/book.csv"
refused "a stray quote early in a 100 MB book" \
  "vantrel: line 2: a quoted cell longer than 1 MiB (a closing quote may be missing)" \
  "$work/book.csv"

refused "/dev/zero" "vantrel: line 1: a cell longer than 1 MiB" /dev/zero

{ printf 'balance,terms,apr\n100000,360,' && head -c 100M /dev/zero | tr '\0' 7; } \
  >"$work/book.csv"
refused "a cell of 100 MB" "vantrel: line 2: a cell longer than 1 MiB" "$work/book.csv"

{ printf 'balance,terms,apr\n' && yes 7 | head -n 1000000 | paste -sd, && rows 1M; } \
  >"$work/book.csv"
refused "a line of 2 MB in short cells" "vantrel: line 2: a line longer than 1 MiB" \
  "$work/book.csv"
rm "$work/book.csv"

# 40 rows of a 1,000,000-character balance each on 8 jobs: each is refused as it is in the single
# loan, its message quoting the cell by its first 60 characters, and the rows under way hold a
# few bytes of their cells, however long the cells and however many the jobs.
sevens=$(head -c 1000000 /dev/zero | tr '\0' 7)
{
  echo balance,terms,apr
  for row in $(seq 40); do printf '%s,360,12\n' "$sevens"; done
} >"$work/book.csv"
if [[ -n $measure ]]; then
  /usr/bin/python3 "$here/lib/peak_rss.py" "$work/peak" \
    "$vantrel" --loans "$work/book.csv" --summary --jobs 8 >"$work/out" 2>"$work/err"
  read -r status peak <"$work/peak"
else
  "$vantrel" --loans "$work/book.csv" --summary --jobs 8 >"$work/out" 2>"$work/err"
  status=$? peak=""
fi
check "rows of long cells: status" 1 "$status"
check "rows of long cells: an error row each" 40 \
  "$(grep -c "^{\"Line\": [0-9]*, \"Error\": \"Balance \\\\\"${sevens:0:60}...\\\\\" does not fit its field\"}\$" "$work/out")"
if [[ -n $measure ]]; then
  check "rows of long cells: peak memory under $peak_limit_kib KiB (was $peak)" yes \
    "$( ((peak < peak_limit_kib)) && echo yes)"
fi
rm "$work/book.csv"

refused "a directory" "vantrel: cannot read '$work': Is a directory" "$work"
# Opened, but its first read fails: address 0 is not mapped.
refused "a file whose reading fails" "vantrel: cannot read '/proc/self/mem': Input/output error" \
  /proc/self/mem

# A header name of 1000 characters after an escape is quoted by its first 60 characters,
# escaped, and three dots.
{ printf 'balance,terms,apr,\e[2J' && head -c 1000 /dev/zero | tr '\0' x && printf '\n'; } \
  >"$work/long.csv"
refused "a long header name" "vantrel: line 1: the header row has an unknown column '\\x1b[2J$(printf 'x%.0s' $(seq 56))...' (the columns are balance, terms, apr, payment, principals and monthly_amount; --columns gives them other names, --ignore-columns skips the rest)" \
  "$work/long.csv"

finish
