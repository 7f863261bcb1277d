#!/usr/bin/env bash
# Builds Vantrel for aarch64 Linux with Debian's cross compiler into build-aarch64/ (the program
# is build-aarch64/vantrel) and runs, under qemu-aarch64, every suite that needs no real terminal
# but the long soak of LongUse, with the agreement of its figures with the x86 build in build/,
# byte for byte. Installs what is
# missing: the cross compiler, qemu's user-mode emulator and the arm64 libraries (multiarch).
#
#   scripts/cross-test.sh [REFERENCE_BUILD]    (default build/, configured here when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
reference=${1:-build}
jobs=$(nproc)

sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${sudo[@]}" dpkg --add-architecture arm64
fi
# Both architectures in one apt run: the arm64 -dev packages must be at exactly the version of
# their amd64 twins, which apt then upgrades in the same step instead of refusing.
libraries=(libmpfr-dev libgmp-dev libncurses-dev libxlsxwriter-dev libgtest-dev libgmock-dev
  libbenchmark-dev)
scripts/setup.sh g++-aarch64-linux-gnu qemu-user "${libraries[@]}" "${libraries[@]/%/:arm64}"

developer=(-DVANTREL_TESTS=ON -DVANTREL_WERROR=ON)
if [[ ! -x $reference/tests/agreement_outputs ]]; then
  cmake -S . -B "$reference" -G Ninja -DCMAKE_BUILD_TYPE=Release "${developer[@]}"
  cmake --build "$reference" -j "$jobs" --target agreement_outputs
fi

cmake -S . -B build-aarch64 -G Ninja -DCMAKE_BUILD_TYPE=Release "${developer[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" \
  -DVANTREL_AGREEMENT_REFERENCE="$PWD/$reference/tests/agreement_outputs"
cmake --build build-aarch64 -j "$jobs"

echo "== aarch64 build under qemu-aarch64 =="
# The tmux tests need a real terminal; LongUse, ten thousand cycles of the program, runs in the
# native builds (plain and both sanitizer builds) and would take half the emulated run.
ctest --test-dir build-aarch64 --output-on-failure -j "$jobs" -E '^(tmux|LongUse)\.'
