#!/usr/bin/env bash
# --html --output FILE replaces FILE whole or not at all: a full file system, a file-size limit,
# a folder the user may not write to and one that is not there each end with status 1, one line
# naming the cause, the old page byte for byte and no temporary file left; a link is followed
# and stays a link, the old mode stays, and a reader never sees a part of a page.
set -uo pipefail
vantrel=${1:?usage: output_file.sh VANTREL}
source "$(dirname "$0")/lib/check.sh"

work=$(mktemp -d)
mounted=""
cleanup() {
  [[ -n $mounted ]] && umount "$mounted"
  rm -rf "$work"
}
trap cleanup EXIT
big=(--html --balance 300000 --terms 360 --apr 6.25)  # about 110 KB
small=(--html --balance 1000 --terms 12 --apr 6.25)   # about 16 KB
"$vantrel" "${big[@]}" >"$work/big.html"
"$vantrel" "${small[@]}" >"$work/small.html"

# refused NAME CAUSE FOLDER [PREFIX...]: the big page into FOLDER/page.html, which holds the
# small one, run after PREFIX (a limit, another user); with OUTPUT set, to that name instead.
refused() {
  local name=$1 cause=$2 folder=$3
  shift 3
  local page="$folder/page.html" err
  err=$("$@" "$vantrel" "${big[@]}" --output "${output:-$page}" 2>&1 >/dev/null)
  check "$name: status" 1 $?
  check "$name: one line naming the cause" \
    "vantrel: '${output:-$page}' could not be written: $cause" "$err"
  if [[ -e $folder ]]; then
    check "$name: the old page stays" same "$(cmp -s "$work/small.html" "$page" && echo same)"
    check "$name: nothing else in the folder" page.html "$(ls -A "$folder")"
  fi
}

mkdir "$work/tiny"
if mount -t tmpfs -o size=64k vantrel-test "$work/tiny" 2>/dev/null; then
  mounted="$work/tiny"
  cp "$work/small.html" "$work/tiny/page.html"
  refused "a full file system" "No space left on device" "$work/tiny"
else
  echo "skip a full file system: this machine does not let the test mount a tmpfs"
fi

mkdir "$work/limited"
cp "$work/small.html" "$work/limited/page.html"
# bash counts ulimit -f in KiB: the big page goes past 32 of them, the small one does not.
limit() { (ulimit -f 32 && exec "$@"); }
refused "a file-size limit, not SIGXFSZ" "File too large" "$work/limited" limit
ln -s limited/page.html "$work/limited-link.html"
output="$work/limited-link.html" refused "a file-size limit through a link" "File too large" \
  "$work/limited" limit
check "a file-size limit through a link: the link stays a link" limited/page.html \
  "$(readlink "$work/limited-link.html")"

refused "a folder that is not there" "No such file or directory" "$work/missing"

# Another user in a folder of root's (as root only; a run that cannot switch says so).
mkdir -m 755 "$work/roots"
cp "$work/small.html" "$work/roots/page.html"
chmod 711 "$work"
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if [[ $(id -u) == 0 ]] && "${nobody[@]}" "$vantrel" --version >/dev/null 2>&1; then
  refused "a folder the user may not write to" "Permission denied" "$work/roots" "${nobody[@]}"
else
  echo "skip a folder the user may not write to: the test cannot run the program as another user"
fi

# A link to the page in another folder: the page it names is replaced, with the mode it had.
mkdir "$work/site"
cp "$work/small.html" "$work/site/real.html"
chmod 640 "$work/site/real.html"
ln -s site/real.html "$work/link.html"
"$vantrel" "${big[@]}" --output "$work/link.html"
check "through a link: status" 0 $?
check "through a link: the link stays a link" site/real.html "$(readlink "$work/link.html")"
check "through a link: the page it names is replaced" same \
  "$(cmp -s "$work/big.html" "$work/site/real.html" && echo same)"
check "through a link: the mode stays" 640 "$(stat -c %a "$work/site/real.html")"
check "through a link: nothing else in the folder" real.html "$(ls -A "$work/site")"

# A reader polls the page while it is written 100 times, the big page and the small one in turn:
# every read is one of the two whole pages.
mkdir "$work/polled"
page="$work/polled/page.html"
cp "$work/small.html" "$page"
(
  for round in $(seq 50); do
    "$vantrel" "${big[@]}" --output "$page" && "$vantrel" "${small[@]}" --output "$page"
  done
  touch "$work/written"
) &
writer=$!
reads=0
partial=0
while [[ ! -e $work/written ]]; do
  cat "$page" >"$work/read.html"
  reads=$((reads + 1))
  cmp -s "$work/read.html" "$work/big.html" || cmp -s "$work/read.html" "$work/small.html" ||
    partial=$((partial + 1))
done
wait "$writer"
check "a reader during rewrites: reads of a part of a page (of $reads)" 0 "$partial"

finish
