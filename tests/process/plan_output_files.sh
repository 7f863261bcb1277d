#!/usr/bin/env bash
# `vantrel plan`'s outputs where they go: a pipe or a device behind /dev/stdout or >(...) gets
# the bytes straight, "--xlsx -" is standard output, a file the user may not write is refused as
# the shell's ">" refuses it, and the workbook ends as the other outputs do under a file-size
# limit, on a full disk and on SIGTERM: status and one line, no temporary file left anywhere.
set -uo pipefail
vantrel=$(realpath "${1:?usage: plan_output_files.sh VANTREL}")
source "$(dirname "$0")/lib/check.sh"

work=$(mktemp -d)
mounted=""
cleanup() {
  [[ -n $mounted ]] && umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
loan=(--amount 300000 --rate 6.25 --term 30y --start 2027-02-01)
two=("${loan[@]}" --vs faster --rate 5.5)

# The sheets of a workbook: its metadata holds the time it was made, the sheets do not.
sheets() { unzip -p "$1" 'xl/worksheets/*.xml' | md5sum; }
nothing_left() { check "$1: no temporary file left" "" "$(ls -A "$2" "$TMPDIR" | grep vantrel)"; }

"$vantrel" plan "${two[@]}" --csv >"$work/plan.csv"
check "--output /dev/stdout into a pipe" "$(wc -c <"$work/plan.csv")" \
  "$("$vantrel" plan "${two[@]}" --csv --output /dev/stdout | wc -c)"
"$vantrel" plan "${two[@]}" --xlsx "$work/plan.xlsx"
check "--xlsx FILE: status" 0 $?
"$vantrel" plan "${two[@]}" --xlsx >(cat >"$work/piped.xlsx")
check "--xlsx >(...): status" 0 $?
wait $! 2>/dev/null
sleep 0.2
check "--xlsx >(...): the same sheets" "$(sheets "$work/plan.xlsx")" "$(sheets "$work/piped.xlsx")"
(cd "$work" && "$vantrel" plan "${two[@]}" --xlsx - >"$work/dash.xlsx")
check "--xlsx -: status" 0 $?
check "--xlsx -: the same sheets on standard output" "$(sheets "$work/plan.xlsx")" \
  "$(sheets "$work/dash.xlsx")"
check "--xlsx -: no file named -" "" "$(ls "$work" | grep -x -- -)"
nothing_left "--xlsx -" "$work"

# A file of mode 0444: refused where the shell's ">" is refused (another user), written where
# it is not (root passes permission checks, for the shell too).
mkdir -m 777 "$work/shared"
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
chmod 755 "$work"
for who in root nobody; do
  as=()
  if [[ $who == nobody ]]; then
    if [[ $(id -u) != 0 ]] || ! "${nobody[@]}" "$vantrel" --version >/dev/null 2>&1; then
      echo "skip a read-only file as another user: the test cannot run the program as one"
      continue
    fi
    as=("${nobody[@]}")
  elif [[ $(id -u) != 0 ]]; then
    echo "skip a read-only file as root: the test does not run as root"
    continue
  fi
  for option in --csv --json --html --xlsx; do
    target=$work/shared/read-only-$who$option
    for file in "$target" "$target.shell"; do
      echo old >"$file"
      chmod 444 "$file"
      [[ $who == nobody ]] && chown 65534:65534 "$file"
    done
    shell=$("${as[@]}" bash -c "echo new >'$target.shell'" 2>/dev/null && echo writes || echo refuses)
    if [[ $option == --xlsx ]]; then
      err=$("${as[@]}" "$vantrel" plan "${loan[@]}" --xlsx "$target" 2>&1)
    else
      err=$("${as[@]}" "$vantrel" plan "${loan[@]}" "$option" --output "$target" 2>&1)
    fi
    status=$?
    if [[ $shell == refuses ]]; then
      check "$option 0444 as $who, which the shell refuses" \
        "1 vantrel: '$target' could not be written: Permission denied old" \
        "$status $err $(cat "$target")"
    else
      check "$option 0444 as $who, which the shell writes" "0 new mode 444" \
        "$status $([[ $(head -c 3 "$target") != old ]] && echo new) mode $(stat -c %a "$target")"
    fi
  done
done
check "read-only files: no temporary file left" "" "$(ls -A "$work/shared" | grep -v read-only)"

# The workbook under a file-size limit: its library's own temporary files meet it first.
mkdir "$work/limited"
err=$( (ulimit -f 20 && exec "$vantrel" plan "${two[@]}" --xlsx "$work/limited/plan.xlsx") 2>&1)
check "--xlsx under a file-size limit" \
  "1 vantrel: '$work/limited/plan.xlsx' could not be written: File too large" "$? $err"
nothing_left "--xlsx under a file-size limit" "$work/limited"
err=$( (ulimit -f 20 && exec "$vantrel" plan "${two[@]}" --xlsx - 2>&1 >/dev/null))
check "--xlsx - under a file-size limit" \
  "1 vantrel: the workbook could not be written to standard output: File too large" "$? $err"
nothing_left "--xlsx - under a file-size limit" "$work"

mkdir "$work/tiny"
if mount -t tmpfs -o size=64k vantrel-test "$work/tiny" 2>/dev/null; then
  mounted="$work/tiny"
  err=$("$vantrel" plan "${two[@]}" --xlsx "$work/tiny/plan.xlsx" 2>&1)
  check "--xlsx on a full disk" \
    "1 vantrel: '$work/tiny/plan.xlsx' could not be written: No space left on device" "$? $err"
  nothing_left "--xlsx on a full disk" "$work/tiny"
else
  echo "skip a full disk: this machine does not let the test mount a tmpfs"
fi

# SIGTERM while a large workbook is written: the program ends by it, its temporary file goes.
many=(--amount 300000 --rate 6.25 --term 50y --period weekly)
for i in $(seq 60); do many+=(--vs "s$i" --rate "6.$i"); done
mkdir "$work/stopped"
"$vantrel" plan "${many[@]}" --xlsx "$work/stopped/plan.xlsx" &
writer=$!
for _ in $(seq 100); do
  [[ -n $(ls -A "$work/stopped") ]] && break
  sleep 0.02
done
sleep 0.5
kill -TERM "$writer"
wait "$writer"
check "SIGTERM during a workbook: status" 143 $?
nothing_left "SIGTERM during a workbook" "$work/stopped"
check "SIGTERM during a workbook: no workbook" "" "$(ls -A "$work/stopped")"

finish
