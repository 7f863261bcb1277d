#!/usr/bin/env bash
# The real binary's command line where the operating system takes part: help and version on a
# full device, the page's output file on a full device, a closed pipe on standard output,
# escapes in messages, and texts that the form would read only in part.
set -uo pipefail
vantrel=${1:?usage: command_line.sh VANTREL}
source "$(dirname "$0")/lib/check.sh"

for option in help version; do
  err=$("$vantrel" --$option 2>&1 >/dev/full)
  check "--$option on a full device: status" 1 $?
  check "--$option on a full device: message" \
    "vantrel: $option could not be written to standard output" "$err"
done

# Standard output is a pipe whose reader has already gone, as after "| head" stopped reading;
# perl (always on Debian) makes one without a race.
err_file=$(mktemp)
trap 'rm -f "$err_file"' EXIT
perl -e 'pipe(my $r, my $w) or die; close $r; open(STDOUT, ">&", $w) or die; exec @ARGV' \
  "$vantrel" --report 4 --balance 100000 --terms 360 --apr 12 --principals 1 2>"$err_file"
check "a closed pipe ends the report by SIGPIPE" 141 $?
check "a closed pipe writes no message" "" "$(cat "$err_file")"

# The page is written whole, then closed: a full device refuses it at one of the two.
err=$("$vantrel" --html --output /dev/full --balance 100000 --terms 360 --apr 12 2>&1)
check "--html --output on a full device: status" 1 $?
check "--html --output on a full device: message" \
  "vantrel: '/dev/full' could not be written: No space left on device" "$err"

err=$("$vantrel" $'--odd\e]0;x\a' 2>&1)
check "an unknown option: status" 2 $?
check "an unknown option shows its control characters escaped" \
  "vantrel: unknown argument '--odd\\x1b]0;x\\x07' (try 'vantrel --help')" "$err"

# A text that the form reads only up to a character before its last one is refused, with what
# the form would read and where it stops; blanks are skipped by the form and stand anywhere.
# The loan with one of its texts replaced: OPTION=TEXT.
loan_with() {
  local -A texts=([--balance]=300000 [--terms]=360 [--apr]=6.25)
  texts[${1%%=*}]=${1#*=}
  for option in "${!texts[@]}"; do printf '%s\0' "$option=${texts[$option]}"; done
}
misread=(
  '--balance|300,000|300|,'
  '--terms|30y|30|y'
  '--balance|$300|0|$'
  '--apr|12 %|12|%'
  '--payment|1.2.3|1.2|.'
  '--principals|2x|2|x'
  '--monthly-amount|100£|100|£'
)
for entry in "${misread[@]}"; do
  IFS='|' read -r option text reads stop <<<"$entry"
  mapfile -d '' -t arguments < <(loan_with "$option=$text")
  err=$("$vantrel" --summary "${arguments[@]}" 2>&1 >/dev/null)
  check "$option \"$text\": status" 2 $?
  check "$option \"$text\": message" \
    "vantrel: $option \"$text\": the form reads $reads and stops at \"$stop\"" "$err"
done
"$vantrel" --summary --balance " 300 000 " --terms "36 " --apr " 6.25" >/dev/null
check "blanks within and around a number: status" 0 $?

# Both ways to pay faster at once: the form would keep the principals and use only the amount.
loan=(--balance 300000 --terms 360 --apr 6.25)
err=$("$vantrel" --summary "${loan[@]}" --principals 2 --monthly-amount 100 2>&1 >/dev/null)
check "--principals with --monthly-amount: status" 2 $?
check "--principals with --monthly-amount: message" \
  "vantrel: --principals 2 and --monthly-amount 100 are two different ways to pay faster; give one of them" \
  "$err"
# A negative amount too: the schedules then pay the principals, the regular payment takes the
# amount off.
err=$("$vantrel" --summary "${loan[@]}" --principals 2 --monthly-amount=-25 2>&1 >/dev/null)
check "--principals with a negative --monthly-amount: status" 2 $?
check "--principals with a negative --monthly-amount: message" \
  "vantrel: --principals 2 and --monthly-amount -25 are two different ways to pay faster; give one of them" \
  "$err"
for pair in "0 100" "2 0" "2 " "0 -25" "2 -0.004"; do
  read -r principals amount <<<"$pair"
  "$vantrel" --summary "${loan[@]}" --principals "$principals" --monthly-amount="$amount" >/dev/null
  check "--principals $principals with --monthly-amount '$amount': status" 0 $?
done

finish
