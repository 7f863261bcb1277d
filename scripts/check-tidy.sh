#!/usr/bin/env bash
# clang-tidy over src/ with the checks of .clang-tidy, on the compile commands of a build folder
# (scripts/test.sh's plain build). Usage: check-tidy.sh BUILD_DIR [JOBS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: check-tidy.sh BUILD_DIR [JOBS]}
jobs=${2:-$(nproc)}
# The compile commands are GCC's: clang-tidy's clang is told to ignore the flags it lacks, and to
# leave out the sign conversions that GCC's -Wconversion does not warn of in C++ either.
run-clang-tidy -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
  -extra-arg=-Wno-sign-conversion "$PWD/src/" >"$build/clang-tidy.log" 2>&1 || true
if grep -qE '(warning|error): ' "$build/clang-tidy.log"; then
  grep -E '(warning|error): ' "$build/clang-tidy.log" | sed -E 's/\x1b\[[0-9;]*m//g' | sort -u >&2
  echo "check-tidy: clang-tidy found the above (all of it in $build/clang-tidy.log)" >&2
  exit 1
fi
echo "check-tidy: no findings in $(grep -c '"file"' "$build/compile_commands.json") compile commands"
