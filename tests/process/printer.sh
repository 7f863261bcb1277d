#!/usr/bin/env bash
# The real binary's --report with --printer where the system refuses part of the report: the
# command line writes all or nothing, so a regular file keeps its length to the byte, the run
# exits 1 with one line on standard error, and SIGXFSZ does not kill it; and two programs that
# append to one file at the same time, one of them failing.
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
  "vantrel: printing to '$work/limited.prn' failed: file-size limit reached (fault 57)" "$err"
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
    "vantrel: printing to '$work/tiny/out.prn' failed: printer out of paper (fault 27)" "$err"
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

# Two writers race on one file, 100 rounds: one prints report 3 under a file-size limit that
# lets it write about half of it before it fails and takes its bytes back, the other prints
# report 4 whole. Whoever goes second waits for the first, so the file ends as 100 reports 4
# after each other, none lost to the failing writer's cut-back and none mixed with its lines.
race="$work/race.prn"
: >"$race"
"$vantrel" "${loan[@]}" >"$work/report4"
failing=(--report 3 --balance 100000 --terms 360 --apr 12 --principals 1)
"$vantrel" "${failing[@]}" >"$work/report3"
half=$(($(wc -c <"$work/report3") / 2))
refused=0
for round in $(seq 100); do
  blocks=$((($(stat -c %s "$race") + half) / 1024))
  (ulimit -f "$blocks" && exec "$vantrel" "${failing[@]}" --printer "$race" 2>/dev/null) &
  limited=$!
  "$vantrel" "${loan[@]}" --printer "$race"
  whole=$?
  wait "$limited"
  [[ $? == 1 && $whole == 0 ]] || refused=$((refused + 1))
done
check "racing writers: the limited one fails, the other succeeds, every round" 0 "$refused"
# The last line of report 4 that report 3 does not have: once in each whole report 4.
own_line=$(grep -vxFf "$work/report3" "$work/report4" | tail -n 1)
check "racing writers: reports lost" 0 $((100 - $(grep -cxF "$own_line" "$race")))
for round in $(seq 100); do cat "$work/report4"; done >"$work/expected-race.prn"
check "racing writers: 100 whole reports, nothing between them" same \
  "$(cmp -s "$work/expected-race.prn" "$race" && echo same)"

finish
