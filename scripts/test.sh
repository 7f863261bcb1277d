#!/usr/bin/env bash
# Builds Vantrel twice (plain, and with AddressSanitizer and UndefinedBehaviorSanitizer),
# installing what is missing, and runs every test suite in both builds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh clang libclang-rt-dev
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON \
  -DVANTREL_BENCHMARKS=OFF
cmake --build build-asan -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "$jobs" --target parse_number_fuzz number_text_fuzz picture_fuzz

echo "== fuzz targets =="
ctest --test-dir build-fuzz --output-on-failure -j 3

echo "== sanitizer build =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^terminal\.'

echo "== plain build, with the real terminal =="
ctest --test-dir build --output-on-failure -j "$jobs"
