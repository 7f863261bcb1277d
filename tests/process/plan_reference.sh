#!/usr/bin/env bash
# The real binary's plans, given as the texts a person types, against the reference ledger:
# a book of generated plans and some of them on the command line (lib/plan_reference.py).
set -uo pipefail
vantrel=${1:?usage: plan_reference.sh VANTREL}
exec /usr/bin/python3 "$(dirname "$0")/lib/plan_reference.py" "$vantrel" 3000
