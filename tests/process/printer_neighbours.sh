#!/usr/bin/env bash
# Reports that fail at a printer file while another program appends to it without a lock: none
# of that program's bytes are lost (tests/process/lib/printer_neighbours.py says how). 300 runs
# here, some 6 s; `bash tests/process/printer_neighbours.sh BUILD/vantrel 1000` is the longer
# run. Its figures on 15 cores: 1,000 runs in 19 s, 0 of about 160,000 lines lost, 73 reports
# cut short taken back and 105 left as incomplete; the build before reserved the space lost
# 177 of 105,095 lines in 300 runs.
set -uo pipefail
vantrel=${1:?usage: printer_neighbours.sh VANTREL [RUNS]}
command -v strace >/dev/null || { echo "FAIL: strace is not installed" >&2; exit 1; }
exec /usr/bin/python3 "$(dirname "$0")/lib/printer_neighbours.py" "$vantrel" "${2:-300}"
