#!/usr/bin/env bash
# Makes the live page: one self-contained HTML file (default build-web/vantrel.html) that
# computes plans in the browser with the plan's own engine, compiled to WebAssembly by Debian's
# emscripten, its wasm, script and style inside the file. Installs what it needs; GMP and MPFR
# for wasm are built once from Debian's sources (scripts/web-libraries.sh).
#
#   scripts/web.sh [OUT.html]
# VANTREL_WEB_JOBS sets the build's jobs (default: the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web/vantrel.html}
jobs=${VANTREL_WEB_JOBS:-$(nproc)}

scripts/setup.sh emscripten dpkg-dev >&2
# emscripten's tools find Debian's node modules (acorn) there, and run on the system's Python.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
mapfile -t prefixes < <(VANTREL_WEB_JOBS=$jobs scripts/web-libraries.sh)
# -Werror stays with the native build, which compiles the binding too: the platform layer warns of
# emscripten's headers.
emcmake cmake -S . -B build-web/engine -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_WERROR=OFF \
  -DVANTREL_WEB_GMP="${prefixes[0]}" -DVANTREL_WEB_MPFR="${prefixes[1]}" >&2
cmake --build build-web/engine -j "$jobs" --target vantrel_engine >&2
mkdir -p "$(dirname "$out")"
/usr/bin/python3 web/assemble_page.py build-web/engine/vantrel_engine.js "$out"
echo "web.sh: wrote $out ($(stat -c %s "$out") bytes)" >&2
