#!/usr/bin/env bash
# The C example, built as a user builds it against an installed Vantrel (cmake --install): with
# pkg-config and with find_package(Vantrel), on the shared and the static library. Each program
# must print the figures the command line writes for the same plan and loan.
# Usage: c_example_test.sh BUILD_DIR SOURCE_DIR VANTREL
set -euo pipefail
build=$1
source_dir=$2
vantrel=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
pc=$(dirname "$(find "$work/prefix" -name vantrel.pc)")
libdir=$(dirname "$pc")

# The expected lines, from the command line's JSON.
"$vantrel" plan --amount 300000 --rate 6.25 --term 30y --start 2027-02-01 --extra 200 \
  --vs lump --lump 20000:2030-06-01 --recast --json |
  jq -r '.scenarios[] |
    "\(.name): \(.summary.payments) payments of \(.summary.payment), interest \(.summary.total_interest), paid off \(.summary.payoff_date), saves \(.summary.interest_saved)",
    (.periods[:3][] | "  \(.n) \(.date) \(.rate)% pays \(.payment): interest \(.interest), balance \(.balance)")' \
    >"$work/expected"
"$vantrel" --summary --balance 300000 --terms 360 --apr 6.25 --principals 1 >>"$work/expected"
"$vantrel" --summary --balance 300000 --terms 360 --apr six 2>>"$work/expected" && exit 1

status=0
check() {
  local name=$1
  shift
  if ! "$@" >"$work/$name.out" 2>&1 || ! cmp -s "$work/expected" "$work/$name.out"; then
    echo "c_example: $name printed other figures than the command line:" >&2
    diff "$work/expected" "$work/$name.out" >&2 || true
    status=1
  fi
}

# pkg-config, shared.
cc -std=c99 -Wall -Wextra -Werror "$source_dir/examples/c/plan_and_loan.c" -o "$work/by_pkg_config" \
  $(PKG_CONFIG_PATH=$pc pkg-config --cflags --libs vantrel) -Wl,-rpath,"$libdir"
check pkg-config "$work/by_pkg_config"

# find_package(Vantrel): both programs of the example's CMakeLists.txt.
cmake -S "$source_dir/examples/c" -B "$work/example" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" \
  -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" -DCMAKE_BUILD_RPATH="$libdir" >/dev/null
cmake --build "$work/example" >/dev/null
check find_package "$work/example/plan_and_loan"
check find_package-static "$work/example/plan_and_loan_static"
if readelf -d "$work/example/plan_and_loan_static" | grep -q 'libvantrel\.so'; then
  echo "c_example: the program on libvantrel.a still loads libvantrel.so" >&2
  status=1
fi
exit $status
