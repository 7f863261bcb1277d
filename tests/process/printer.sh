#!/usr/bin/env bash
# The real binary's --report with --printer where the system refuses part of the report: the
# command line writes all or nothing, so a regular file keeps its length to the byte, the run
# exits 1 with one line on standard error, and SIGXFSZ does not kill it.
set -uo pipefail
vantrel=${1:?usage: printer.sh VANTREL}
source "$(dirname "$0")/lib/check.sh"

work=$(mktemp -d)
mounted=""
cleanup() {
  [[ -n $mounted ]] && umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
loan=(--report 4 --balance 100000 --terms 360 --apr 12 --principals 1)
earlier=$'an earlier report\r\n'

# A file-size limit of 2 KiB (bash counts ulimit -f in blocks of 1024 bytes); the report has
# many times that.
printf '%s' "$earlier" >"$work/limited.prn"
err=$( (ulimit -f 2 && exec "$vantrel" "${loan[@]}" --printer "$work/limited.prn") 2>&1 >/dev/null)
check "a file-size limit: status 1, not killed by SIGXFSZ" 1 $?
check "a file-size limit: one line on standard error" \
  "vantrel: printing to '$work/limited.prn' failed (fault 57)" "$err"
check "a file-size limit: the file keeps its length" "${#earlier}" "$(stat -c %s "$work/limited.prn")"

# A filesystem of 16 KiB that the report fills (ENOSPC: out of paper), where one can be mounted.
mkdir "$work/tiny"
if mount -t tmpfs -o size=16k vantrel-test "$work/tiny" 2>/dev/null; then
  mounted="$work/tiny"
  printf '%s' "$earlier" >"$work/tiny/out.prn"
  head -c 8192 /dev/zero >"$work/tiny/filler"
  err=$("$vantrel" "${loan[@]}" --printer "$work/tiny/out.prn" 2>&1 >/dev/null)
  check "a full filesystem: status" 1 $?
  check "a full filesystem: one line on standard error" \
    "vantrel: printing to '$work/tiny/out.prn' failed (fault 27)" "$err"
  check "a full filesystem: the file keeps its length" "${#earlier}" \
    "$(stat -c %s "$work/tiny/out.prn")"
  # Once there is room, the same command prints the whole report after the earlier one.
  rm "$work/tiny/filler"
  "$vantrel" "${loan[@]}" --printer "$work/tiny/out.prn"
  check "with room again: status" 0 $?
  { printf '%s' "$earlier" && "$vantrel" "${loan[@]}"; } >"$work/expected.prn"
  check "with room again: the earlier report and the whole new one" same \
    "$(cmp -s "$work/expected.prn" "$work/tiny/out.prn" && echo same)"
else
  echo "skip a full filesystem: this machine does not let the test mount a tmpfs"
fi

finish
