#!/usr/bin/env bash
# Builds Vantrel (installing what is missing: a compiler, CMake, ncursesw, MPFR, toml++ and
# nlohmann-json) and starts it; arguments go to vantrel.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target vantrel
exec build/vantrel "$@"
