#!/usr/bin/env bash
# `vantrel plan` in bounded memory: the largest plan there is (100 scenarios, the base among
# them, of 2,600 weekly payments) in every output, and plan files of 1 MiB built to take the most
# (40,000 scenarios, a list of 500,000 items, a key of 200,000 parts), each run's peak resident
# memory (VmHWM, read as it exits) under 64 MiB; more scenarios or items are refused, and a run
# that memory fails says so in one line.
set -uo pipefail
vantrel=${1:?usage: plan_memory.sh VANTREL}
here=$(dirname "$0")
source "$here/lib/check.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limit_kib=65536

# "under" for a peak in KiB below the limit.
under_limit() { [[ $1 -lt $limit_kib ]] && echo under || echo "over: $1 KiB"; }
# A build that takes half the bound to start (the sanitizers' shadow memory), or that cannot be
# traced (LeakSanitizer refuses to run under ptrace), is held to the statuses alone.
/usr/bin/python3 "$here/lib/peak_rss.py" "$work/peak" "$vantrel" --version >/dev/null 2>&1
read -r start_status start_kib <"$work/peak"
measured=yes
if [[ $start_status != 0 || -z $start_kib ]] || ((start_kib > limit_kib / 2)); then
  measured=no
  echo "skip the peaks: this build takes ${start_kib:-untraceable} KiB to start (status $start_status)"
fi
# peak NAME EXPECTED_STATUS ARGS...: the run's status, and its peak under 64 MiB.
peak() {
  local name=$1 status=$2
  shift 2
  if [[ $measured == no ]]; then
    "$vantrel" plan "$@" >/dev/null 2>"$work/err"
    check "$name: status" "$status" "$?"
    return
  fi
  /usr/bin/python3 "$here/lib/peak_rss.py" "$work/peak" "$vantrel" plan "$@" \
    >/dev/null 2>"$work/err"
  local got kib
  read -r got kib <"$work/peak"
  check "$name: status" "$status" "$got"
  check "$name: peak resident memory" under "$(under_limit "${kib:-0}")"
}

largest=(--amount 300000 --rate 6.25 --term 50y --period weekly --start 2027-02-01)
for i in $(seq 99); do largest+=(--vs "scenario $i" --rate "6.$i" --extra "$i"); done
for output in "" --schedule --annual --csv --json --html; do
  peak "100 weekly scenarios ${output:-(summary)}" 0 "${largest[@]}" $output
done
peak "100 weekly scenarios --xlsx" 0 "${largest[@]}" --xlsx "$work/plan.xlsx"
within() { [[ $1 -lt $2 ]] && echo within || echo "$1 bytes"; }
check "100 weekly scenarios --xlsx: the workbook within 100 MB" within \
  "$(within "$(stat -c %s "$work/plan.xlsx")" 100000000)"
"$vantrel" plan "${largest[@]}" --html >"$work/plan.html"
check "100 weekly scenarios --html: the page within 8 MB" within \
  "$(within "$(stat -c %s "$work/plan.html")" 8000000)"
# At most 20,000 payments in the payment tables; every scenario has its table or is named in
# the note that says where its payments are.
count_tables() {
  /usr/bin/python3 - "$1" <<'EOF'
import re, sys
page = open(sys.argv[1], encoding="utf-8").read()
tables = re.findall(r'<section class="scenario-schedule .*?</section>', page, re.S)
rows = sum(len(re.findall(r"<tr[ >]", table)) - 1 for table in tables)  # less the header row
note = re.search(r'<p class="left-out">(.*?)</p>', page, re.S)
named = note.group(1).count("\u201c") if note else 0
print(("at most 20000" if rows <= 20000 else f"{rows} rows") + f", {len(tables) + named} in all")
EOF
}
check "100 weekly scenarios --html: payment tables and the note" "at most 20000, 100 in all" \
  "$(count_tables "$work/plan.html")"

# Plan files of at most 1 MiB.
/usr/bin/python3 - "$work" <<'EOF'
import sys
folder, mib = sys.argv[1], 1 << 20
loan = 'amount = 300000\nrate = 6.25\nterm = "30y"\n'
tables = loan
while len(tables) < mib - 40:
    tables += '[[scenario]]\nname = "s%d"\n' % len(tables)
items = loan + "extra = [" + "1," * ((mib - len(loan) - 20) // 2) + "1]\n"
dotted = loan + ".".join(["a"] * ((mib - len(loan) - 10) // 2)) + " = 1\n"
for name, text in (("tables", tables), ("items", items), ("dotted", dotted)):
    assert len(text) <= mib, name
    with open(f"{folder}/{name}.toml", "w") as out:
        out.write(text)
EOF
for file in tables items dotted; do
  peak "a 1 MiB plan file of $file" 2 "$work/$file.toml"
done
"$vantrel" plan "$work/tables.toml" 2>"$work/err"
check "40,000 scenarios in a file: refused where the 100th begins" \
  "vantrel: $work/tables.toml:202: [[scenario]]: a plan has at most 100 scenarios, the base among them, not" \
  "$(sed 's/ not [0-9]*$/ not/' <"$work/err")"
"$vantrel" plan "$work/items.toml" 2>"$work/err"
check "a list of 500,000 items: refused" \
  "vantrel: $work/items.toml:4: extra: a list takes at most 1000 items" "$(cat "$work/err")"

many=(--amount 300000 --rate 6.25 --term 30y)
for i in $(seq 50000); do many+=(--vs "s$i"); done
peak "50,000 --vs on the command line" 2 "${many[@]}"
check "50,000 --vs: refused" \
  "vantrel: a plan has at most 100 scenarios, the base among them, not 50001" "$(cat "$work/err")"

# Memory that runs out: one line in words, not the exception's name. The sanitizers' shadow
# memory and an emulator's code buffer need more address space than the limit leaves, so that
# such a build does not even start within it.
if (ulimit -v 40000 && "$vantrel" --version >/dev/null 2>&1); then
  err=$( (ulimit -v 40000 && exec "$vantrel" plan "${largest[@]}" --html) 2>&1 >/dev/null)
  check "memory that runs out" "1 vantrel: memory ran out" "$? $err"
else
  echo "skip memory that runs out: this build cannot run within a limit of address space"
fi

finish
