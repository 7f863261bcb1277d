#!/usr/bin/env bash
# A build that links its libraries in (VANTREL_STATIC_LIBRARIES with every archive found) asks the
# dynamic loader for the C library alone: libc, libm and the loader itself. Any other entry, a
# terminal library above all, would be loaded and relocated at every start of every mode.
set -uo pipefail
program=${1:?usage: needed_libraries.sh PROGRAM}

needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
if [[ -z $needed ]]; then
  echo "needed_libraries: readelf shows no NEEDED entry in $program" >&2
  exit 1
fi
status=0
while read -r library; do
  if [[ ! $library =~ ^(libc\.so\.6|libm\.so\.6|ld-linux[-a-z0-9_.]*\.so\.[0-9]+)$ ]]; then
    echo "needed_libraries: $program loads $library at start" >&2
    status=1
  fi
done <<<"$needed"
((status == 0)) && echo "needed_libraries: $program loads only $(paste -sd ' ' <<<"$needed")"
exit $status
