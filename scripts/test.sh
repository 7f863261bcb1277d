#!/usr/bin/env bash
# Builds Vantrel and runs every test, installing what is missing: the plain build with the real
# terminal, the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer), the software
# Extended under the sanitizers with its figures compared to the plain build's, the fuzz targets,
# a build as a user makes it (no test libraries at all), then the Debian package made from it as
# a distribution builds it (scripts/check-package.sh, with lintian), the live page built with
# emscripten (scripts/web.sh) and driven in headless Chromium, and last the aarch64 cross build
# under emulation (scripts/cross-test.sh). The plain build also builds the library (the C API and
# the Python module) and runs their suites.
#
#   scripts/test.sh                        everything
#   scripts/test.sh quick [CTEST OPTIONS]  the plain build and its unit and integration tests,
#                                          for the edit-test loop; e.g. quick -R '^loan\.' runs
#                                          the loan layer's
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
if [[ ${1:-} == quick ]]; then
  quick=true
  shift
elif (($#)); then
  echo "usage: scripts/test.sh [quick [CTEST OPTIONS]]" >&2
  exit 2
fi

scripts/setup.sh libgtest-dev libgmock-dev libbenchmark-dev tmux screen strace clang libclang-rt-dev \
  dpkg-dev lintian parallel locales nlohmann-json3-dev jq clang-format clang-tidy
# The loan page's tests: a strict HTML parser, a PNG reader and pdfinfo, and a real browser; the
# browser test skips, and says so, when Chromium cannot be installed.
scripts/setup.sh python3-html5lib python3-pil poppler-utils
# The plan workbook's tests: Gnumeric's ssconvert and LibreOffice recompute it, openpyxl reads it
# back; LibreOffice also opens the CSV outputs.
scripts/setup.sh gnumeric libreoffice-calc-nogui python3-openpyxl
# The library: the Python module on pybind11, its tests with pytest and hypothesis, and the Dask
# books on a local cluster with pandas.
scripts/setup.sh pybind11-dev python3-pybind11 python3-dev python3-pytest python3-hypothesis \
  python3-dask python3-distributed python3-pandas
scripts/setup.sh chromium || echo "test.sh: Chromium could not be installed; the browser test skips"
# The frame tests draw under a Latin-1 locale too; they say so and skip it where none can be made.
if ! locale -a 2>/dev/null | grep -qix 'en_US.iso88591'; then
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  "${sudo[@]}" localedef -c -i en_US -f ISO-8859-1 en_US.ISO-8859-1 ||
    echo "test.sh: could not make the locale en_US.ISO-8859-1; its frame tests are skipped"
fi
jobs=$(nproc)
developer=(-DVANTREL_TESTS=ON -DVANTREL_WERROR=ON)

scripts/check-format.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "${developer[@]}"
cmake --build build -j "$jobs"
if $quick; then
  exec ctest --test-dir build --output-on-failure -j "$jobs" -L 'unit|integration' "$@"
fi

echo "== clang-tidy over src/ =="
scripts/check-tidy.sh build "$jobs"

# The sanitizer build computes with the software Extended, so that its integer and MPFR code runs
# under the sanitizers and every suite also checks it; its figures for 2000 generated loans must
# be those of the plain (hardware) build byte for byte. (The hardware Extended is long double
# itself: the plain build's suites check it.)
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON \
  -DVANTREL_SOFTWARE_EXTENDED=ON -DVANTREL_AGREEMENT_REFERENCE="$PWD/build/tests/agreement_outputs" \
  "${developer[@]}"
cmake --build build-asan -j "$jobs"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON \
  -DVANTREL_WERROR=ON -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "$jobs" --target parse_number_fuzz number_text_fuzz picture_fuzz \
  loan_book_fuzz command_line_fuzz plan_input_fuzz afford_input_fuzz

echo "== a user's build: no test libraries; then the Debian package from it =="
cmake -S . -B build-user -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
cmake --build build-user -j "$jobs"
build-user/vantrel --version
# Configures build-user again as a distribution builds it: Debian's shared libraries.
scripts/check-package.sh build-user

echo "== fuzz targets =="
ctest --test-dir build-fuzz --output-on-failure -j 3

echo "== sanitizer build, software Extended =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E '^(tmux|layers)\.'

echo "== plain build, with the real terminal =="
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== the live page: the engine in WebAssembly, in headless Chromium =="
# GMP and MPFR for wasm are built once and kept in ~/.cache/vantrel; the browser test drives one
# Chromium with no network through 500 generated plans and the form.
scripts/setup.sh python3-websocket
if scripts/setup.sh emscripten dpkg-dev; then
  scripts/web.sh build-web/vantrel.html
  status=0
  /usr/bin/python3 tests/web/live_page_test.py build/vantrel build-web/vantrel.html || status=$?
  # 77: no Chromium could be installed, and the test said so.
  if ((status != 0 && status != 77)); then exit "$status"; fi
else
  echo "test.sh: emscripten could not be installed; the live page is not built or tested"
fi

echo "== aarch64 cross build =="
scripts/cross-test.sh build
