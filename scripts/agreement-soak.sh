#!/usr/bin/env bash
# The long run of the agreement test, not part of scripts/test.sh: the command-line outputs of
# LOANS generated loans (default 100000) on the x86 hardware build (build/) against the software
# build on this machine (build-soft/, made here) and against the aarch64 build under qemu
# (build-aarch64/, made by scripts/cross-test.sh). Every byte must be equal.
#
#   scripts/agreement-soak.sh [LOANS [SHARDS]]    AGREEMENT_SEED picks other loans
set -euo pipefail
cd "$(dirname "$0")/.."
loans=${1:-100000}
shards=${2:-$(nproc)}

for build in build build-aarch64; do
  if [[ ! -x $build/tests/agreement_outputs ]]; then
    echo "agreement-soak: $build/ has no agreement_outputs; run scripts/test.sh first" >&2
    exit 2
  fi
done
cmake -S . -B build-soft -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=ON \
  -DVANTREL_WERROR=ON -DVANTREL_SOFTWARE_EXTENDED=ON >/dev/null
cmake --build build-soft -j "$(nproc)" --target agreement_outputs
cmake --build build -j "$(nproc)" --target agreement_outputs
cmake --build build-aarch64 -j "$(nproc)" --target agreement_outputs

compare=tests/agreement/compare_builds.sh
echo "== x86 hardware against x86 software =="
time bash "$compare" "$loans" "$shards" build/tests/agreement_outputs -- \
  build-soft/tests/agreement_outputs
echo "== x86 hardware against aarch64 (qemu-aarch64) =="
time bash "$compare" "$loans" "$shards" build/tests/agreement_outputs -- \
  qemu-aarch64 build-aarch64/tests/agreement_outputs
