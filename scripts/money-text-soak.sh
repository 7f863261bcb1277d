#!/usr/bin/env bash
# Every single's number text and 16-character money text against the text way they replaced
# (tests/support/money_by_text.h): all 2^32 bit patterns, the infinities and NaNs skipped, in
# slices on JOBS processes. Not part of scripts/test.sh: about an hour of one core; the result
# of the last run is in docs/performance.md.
# Usage: scripts/money-text-soak.sh [BUILD_DIR [JOBS]]
set -euo pipefail

build=${1:-build}
jobs=${2:-4}
driver="$build/tests/money_text_soak_driver"
[[ -x $driver ]] || { echo "no $driver: build the tests first" >&2; exit 2; }
slices=256
slice=$(((1 << 32) / slices))
start=$(date +%s)
results=$(seq 0 $((slices - 1)) |
  xargs -P "$jobs" -I{} sh -c "exec \"$driver\" \$(({} * $slice)) $slice" || true)
echo "$results" | grep -v '^checked' || true
echo "$results" | awk -v seconds=$(($(date +%s) - start)) '
  /^checked/ { checked += $2; differences += $4; slices++ }
  END {
    printf "%d slices, %.0f bit patterns, %d differences, %d s\n", slices, checked, differences, seconds
    exit (slices == 256 && differences == 0) ? 0 : 1
  }'
