# A spooler command that runs long never freezes the screen: while '|sleep 30' has the report,
# a resized terminal is answered at once, and an ending signal, Ctrl-C or a closed terminal ends
# the program within a second, with the terminal as it was; the job is left to finish.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

REAL_VANTREL=$VANTREL
# The job records its pid, then sleeps as '|sleep 30' would.
VANTREL=$WORK/vantrel-spooler
printf '#!/bin/sh\nexec "%s" --printer "|echo \\$\\$ > %s/job.pid; exec sleep 30"\n' \
  "$REAL_VANTREL" "$WORK" >"$VANTREL"
chmod +x "$VANTREL"

job_running() { alive "$WORK/job.pid"; }
stop_job() { job_running && kill "$(cat "$WORK/job.pid")"; }
trap 'stop_job; cleanup' EXIT

notice="Vantrel needs a terminal of at least 80x25"

# From the empty form to the print menu, and report 5 goes to the spooler.
start_job() {
  stop_job
  rm -f "$WORK/job.pid"
  start_vantrel TERM=xterm-256color
  to_print_menu
  keys 5
  wait_until "the spooler job" job_running
}

CASE="a resize while the job runs"
start_job
tmux_ resize-window -t "$SESSION" -x 60 -y 20
WAIT_TENTHS=10 wait_until "the size notice within a second" screen_shows "$notice"
tmux_ resize-window -t "$SESSION" -x 80 -y 25
WAIT_TENTHS=10 wait_until "the print menu again within a second" print_menu_shows
exited && fail "Vantrel ended"

#   how     what  exit status ("group": to Vantrel's whole process group, as a terminal that
#                 hangs up sends it)
cases=(
  "signal|TERM|143"
  "signal|INT|130"
  "group|HUP|129"
  "key|C-c|130"
  "closed|terminal|129"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r how what expected <<<"$entry"
  CASE="$how $what while the job runs"
  start_job
  end_within_a_second "$how" "$what" "$expected"
  job_running || fail "the spooler job did not outlive the program"
  stop_job
done
echo "PASS: $TEST_NAME"
