#!/usr/bin/env bash
# Reports that fail at a printer file while another program appends to it without a lock: none
# of that program's bytes are lost (tests/process/lib/printer_neighbours.py says how). 300 runs
# here, some 6 s; `bash tests/process/printer_neighbours.sh BUILD/vantrel 1000` is the longer
# run. Its figures on a shared machine of 15 cores: 1,000 runs in 28 s beside 460,805 lines of
# the neighbours and 332 of the script's, none lost; 83 reports cut short taken back and 120
# left as incomplete. The build before (a94f1bc) lost 631 of 201,506 lines in 300 runs.
set -uo pipefail
vantrel=${1:?usage: printer_neighbours.sh VANTREL [RUNS]}
command -v strace >/dev/null || { echo "FAIL: strace is not installed" >&2; exit 1; }
exec /usr/bin/python3 "$(dirname "$0")/lib/printer_neighbours.py" "$vantrel" "${2:-300}"
