#!/usr/bin/env bash
# The real binary's command line where the operating system takes part: help and version on a
# full device, the page's output file on a full device, a closed pipe on standard output, and
# escapes in messages.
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

finish
