#!/usr/bin/env bash
# Runs the command-line outputs of the same generated loans on two builds and requires every byte
# to be equal. Each build is a command that runs its agreement_outputs (an emulator first, for a
# cross build). The loans are split into shards that run side by side, each in batches, so that
# only a batch's outputs are on disk at a time.
#
#   compare_builds.sh LOANS SHARDS REFERENCE... -- CANDIDATE...
#
# AGREEMENT_SEED chooses other loans (default 15).
set -euo pipefail
usage="usage: compare_builds.sh LOANS SHARDS REFERENCE... -- CANDIDATE..."
loans=${1:?$usage}
shards=${2:?$usage}
shift 2
reference=()
while (($#)) && [[ $1 != -- ]]; do
  reference+=("$1")
  shift
done
(($# > 1)) || { echo "$usage" >&2; exit 2; }
shift
candidate=("$@")
seed=${AGREEMENT_SEED:-15}
batch=500

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The records of one loan in an output.
records_of() {
  awk -v loan="$1:" '/^== loan / { mine = ($3 == loan) } mine' "$2"
}

# Compares the loans from $1 on, $2 of them; writes "BYTES DIFFERING" to $3 and, for the first
# batch that differs, the first differing loan of both builds to $3.diff.
compare_shard() {
  local first=$1 count=$2 result=$3 bytes=0 differing=0
  local a=$result.reference b=$result.candidate
  for ((start = first; start < first + count; start += batch)); do
    local size=$((first + count - start < batch ? first + count - start : batch))
    "${reference[@]}" "$seed" "$start" "$size" >"$a" &
    local reference_pid=$!
    # A failed candidate ends the batch: its reference run goes with it, not on in the background.
    if ! "${candidate[@]}" "$seed" "$start" "$size" >"$b"; then
      kill "$reference_pid" 2>/dev/null || true
      wait "$reference_pid" 2>/dev/null || true
      return 1
    fi
    wait "$reference_pid" || return 1
    local size_a size_b
    size_a=$(wc -c <"$a")
    size_b=$(wc -c <"$b")
    bytes=$((bytes + size_a))
    if ! cmp -s "$a" "$b"; then
      # Bytes that differ where both have one, and those that only the longer output has.
      local common
      common=$(cmp -l "$a" "$b" 2>/dev/null | wc -l || true)
      differing=$((differing + common + (size_a > size_b ? size_a - size_b : size_b - size_a)))
      if [[ ! -e $result.diff ]]; then
        local offset loan
        offset=$(cmp "$a" "$b" 2>/dev/null | sed -E 's/.* byte ([0-9]+),.*/\1/' || true)
        loan=$(head -c "$offset" "$a" | grep -a '^== loan ' | tail -n 1 | sed -E 's/^== loan ([0-9]+):.*/\1/')
        {
          echo "compare_builds: loan $loan differs; its first differing lines, reference (<) and candidate (>):"
          grep -a -m 1 "^== loan $loan:" "$a" || true
          diff <(records_of "$loan" "$a") <(records_of "$loan" "$b") >"$result.lines" || true
          grep -a -m 12 '^<' "$result.lines" || true
          grep -a -m 12 '^>' "$result.lines" || true
        } >"$result.diff"
      fi
    fi
  done
  rm -f "$a" "$b"
  echo "$bytes $differing" >"$result"
}

pids=()
for ((s = 0; s < shards; ++s)); do
  first=$((loans * s / shards))
  compare_shard "$first" $((loans * (s + 1) / shards - first)) "$work/shard.$s" &
  pids+=($!)
done
# Every shard is waited for, also after one failed: none goes on writing into a removed folder.
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
if ((failed)); then
  echo "compare_builds: a build failed to write its outputs" >&2
  exit 1
fi

total=0
differing=0
for ((s = 0; s < shards; ++s)); do
  read -r bytes different <"$work/shard.$s"
  total=$((total + bytes))
  differing=$((differing + different))
  if [[ -e $work/shard.$s.diff ]]; then cat "$work/shard.$s.diff"; fi
done
echo "compare_builds: $loans loans (seed $seed), $total bytes of output, $differing bytes differ"
((differing == 0))
