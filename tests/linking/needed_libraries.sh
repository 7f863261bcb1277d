#!/usr/bin/env bash
# A build that links its libraries in (VANTREL_STATIC_LIBRARIES with every archive found) asks the
# dynamic loader for libc and the loader itself alone. Any other entry, a terminal library or
# libm above all, would be loaded and relocated at every start of every mode. An unoptimised
# build may ask for libm as well (LIBM_ALLOWED yes): GCC calls floor and ceil there.
#
#   needed_libraries.sh PROGRAM [LIBM_ALLOWED]    (yes or no, default no)
set -uo pipefail
program=${1:?usage: needed_libraries.sh PROGRAM [LIBM_ALLOWED]}
allowed='libc\.so\.6|ld-linux[-a-z0-9_.]*\.so\.[0-9]+'
[[ ${2:-no} == yes ]] && allowed+='|libm\.so\.6'

needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
if [[ -z $needed ]]; then
  echo "needed_libraries: readelf shows no NEEDED entry in $program" >&2
  exit 1
fi
status=0
while read -r library; do
  if [[ ! $library =~ ^($allowed)$ ]]; then
    echo "needed_libraries: $program loads $library at start" >&2
    status=1
  fi
done <<<"$needed"
((status == 0)) && echo "needed_libraries: $program loads only $(paste -sd ' ' <<<"$needed")"
exit $status
