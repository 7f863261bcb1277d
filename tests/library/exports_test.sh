#!/usr/bin/env bash
# libvantrel.so.1 is named by its SONAME, exports every function of the C API's header and nothing
# but vantrel_* (the engine, MPFR, GMP and the C++ runtime's symbols it links stay inside).
# Usage: exports_test.sh LIBRARY HEADER
set -euo pipefail
library=$1
header=$2
status=0
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
if [[ $soname != libvantrel.so.1 ]]; then
  echo "exports: the SONAME is '$soname', not libvantrel.so.1" >&2
  status=1
fi
# Defined symbols, less the version node (an absolute symbol named by the version script).
exported=$(nm -D --defined-only "$library" | awk '$2 != "A" {print $3}' | sed 's/@.*//' | sort)
others=$(grep -v '^vantrel_' <<<"$exported" || true)
if [[ -n $others ]]; then
  echo "exports: symbols other than vantrel_*: $(head -5 <<<"$others" | tr '\n' ' ')" >&2
  status=1
fi
declared=$(grep -oE '\bvantrel_[a-z_]+\(' "$header" | tr -d '(' | sort -u)
missing=$(comm -23 <(echo "$declared") <(echo "$exported"))
if [[ -n $missing ]]; then
  echo "exports: declared but not exported: $(tr '\n' ' ' <<<"$missing")" >&2
  status=1
fi
((status == 0)) && echo "exports: $(wc -l <<<"$exported") functions, all vantrel_*, SONAME $soname"
exit $status
