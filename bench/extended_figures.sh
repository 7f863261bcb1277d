#!/usr/bin/env bash
# What the software Extended costs: the benchmarks of the schedules, the largest report, the
# payment and the typical session, on the x87 build (build-perf/) and the MPFR build
# (build-perf-soft/), run in alternating turns so that both see the same load. Prints the median
# of each build's medians and the ratio software / hardware.
#
#   bench/extended_figures.sh [TURNS]    (default 5 turns of 5 repetitions)
set -euo pipefail
cd "$(dirname "$0")/.."
turns=${1:-5}
builds=(build-perf build-perf-soft)
options=(-DVANTREL_SOFTWARE_EXTENDED=OFF -DVANTREL_SOFTWARE_EXTENDED=ON)
for i in 0 1; do
  cmake -S . -B "${builds[i]}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=ON \
    "${options[i]}" >/dev/null
  cmake --build "${builds[i]}" -j "$(nproc)" --target vantrel_bench >/dev/null
done

filter='^BM_(ComputeSchedules.*|Report/report:4/principals:0|ComputePayment|TypicalRoadSession)$'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((turn = 0; turn < turns; ++turn)); do
  for build in "${builds[@]}"; do
    "$build/bench/vantrel_bench" --benchmark_filter="$filter" --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
      awk -v build="$build" '$1 ~ /_median$/ { sub(/_median$/, "", $1); print build, $1, $2, $3 }' \
        >>"$work/times"
  done
done

# The median over the turns, per build and benchmark; then both builds side by side.
printf "%-40s %14s %14s %8s\n" benchmark hardware software ratio
sort -k1,1 -k2,2 -k3,3g "$work/times" |
  awk '{ key = $1 " " $2; times[key, ++n[key]] = $3; unit[$2] = $4; names[$2] = 1 }
       END {
         for (key in n) median[key] = times[key, int((n[key] + 1) / 2)]
         for (name in names) {
           h = median["build-perf " name]; s = median["build-perf-soft " name]
           format = unit[name] == "ns" ? "%-40s %11.0f %-2s %11.0f %-2s %7.2fx\n" \
                                       : "%-40s %11.3f %-2s %11.3f %-2s %7.2fx\n"
           printf format, name, h, unit[name], s, unit[name], s / h
         }
       }' | sort
