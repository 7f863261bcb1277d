# A spooler command that runs long never freezes the screen: while '|sleep 30' has the report,
# a resized terminal is answered at once, and an ending signal, Ctrl-C or a closed terminal ends
# the program within a second, with the terminal as it was; the job is left to finish. A job
# that writes to /dev/tty does not disturb the screen.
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
# A spooler that writes 200 KB to /dev/tty: it has no terminal to write to (a session of its
# own), and the screen is drawn whole after the report in any case, so the print menu shows as
# it was. The same for a report sent to the terminal itself as the printer.
same_screen() { [[ $(screen_text) == "$1" ]]; }
tty_case() {  # PRINTER WHAT
  local before
  printf '#!/bin/sh\nexec "%s" --printer "%s"\n' "$REAL_VANTREL" "$1" >"$VANTREL"
  start_vantrel TERM=xterm-256color
  to_print_menu
  before=$(screen_text)
  keys 5
  [[ $2 == spooler ]] && wait_until "the spooler job's end" test -e "$WORK/job.done"
  wait_until "the print menu as it was before the report" same_screen "$before"
  sleep 0.5
  same_screen "$before" || fail "the screen changed after the report"
  exited && fail "Vantrel ended, status $(exit_status)"
}
CASE="a spooler that writes to /dev/tty"
rm -f "$WORK/job.done" "$WORK/tty"
tty_case "|cat >/dev/null; if (: >/dev/tty) 2>/dev/null; then echo opened; else echo refused; fi >$WORK/tty; { head -c 200000 /dev/zero | tr '\\\\0' x >/dev/tty; } 2>/dev/null; touch $WORK/job.done" spooler
[[ $(cat "$WORK/tty") == refused ]] || fail "the spooler job could open /dev/tty"
CASE="a report sent to the terminal itself"
tty_case /dev/tty device
echo "PASS: $TEST_NAME"
