# Every way of ending Vantrel from outside gives the terminal back: the ending signals and
# Ctrl-C end it with 128 + the signal number, a crash signal still ends it as that signal does,
# and a terminal that closes under it ends it instead of leaving it behind. SIGPIPE and SIGXFSZ
# that the kernel raises for Vantrel's own write end nothing: the write fails instead.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

#   how       what    exit status (128 + signal number; "crash": any non-zero status, since a
#                     sanitizer build reports the crash with its own status)
cases=(
  "signal|TERM|143"
  "signal|HUP|129"
  "signal|INT|130"
  "signal|QUIT|131"
  "key|C-c|130"
  "signal|SEGV|crash"
  "signal|ABRT|crash"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r how what expected <<<"$entry"
  CASE="$how $what"
  start_vantrel TERM=xterm-256color
  wait_for_entry_screen
  if [[ $how == signal ]]; then
    kill -s "$what" "$(vantrel_pid)"
  else
    tmux_ send-keys -t "$SESSION" "$what"
  fi
  wait_for_exit
  if [[ $expected == crash ]]; then
    [[ $(exit_status) != 0 ]] || fail "a crash signal ended Vantrel with status 0"
  else
    expect_status "$expected"
  fi
  expect_terminal_restored
done

# The terminal goes away under a waiting Vantrel: it must end rather than wait on a dead
# terminal. The hang-up signal goes to the wrapper, the session leader, which survives it, so
# Vantrel learns of it only from its input. The pane is gone; the wrapper's record remains.
CASE="closed terminal"
start_vantrel TERM=xterm-256color
wait_for_entry_screen
tmux_ kill-pane -t "$SESSION"
wait_for_exit
expect_status 129

# Every signal whose default action ends a process, in the form and in the viewer, sent by
# another process: 128 + its number, every terminal setting as it was.
to_the_form() {
  wait_for_entry_screen
  typed 1234
  wait_until "the typed balance" text_at 7 39 "1234"
}
signal_case() {  # SIGNAL PLACE
  start_vantrel TERM=xterm-256color
  "to_the_$2"
  kill -s "$1" "$(vantrel_pid)"
  wait_for_exit
  expect_status $((128 + $(kill -l "$1")))
  expect_terminal_restored
  expect_same_terminal_settings
}
for signal in PIPE USR1 ALRM TERM USR2 XFSZ RTMIN; do
  for place in form viewer; do
    run_case "SIG$signal in the $place" signal_case "$signal" "$place"
  done
done

# Report 2 to a file under a 1 KiB file size limit: the write past it raises SIGXFSZ, and
# Vantrel stays, with its Device Error window.
file_size_limit_case() {
  VANTREL_PRELUDE='ulimit -f 1' VANTREL_ARGS="--printer $WORK/report.prn" \
    start_vantrel TERM=xterm-256color
  to_the_viewer
  keys Escape
  # The menu's own line (the totals window also says "Print Menu"). Waiting for it keeps the
  # next key out of the Esc delay, where ESC 2 would be Alt+2.
  wait_until "the print menu" screen_shows "*** Esc,  To Exit ***"
  keys 2
  wait_until "the Device Error window" screen_shows " Device Error "
  exited && fail "Vantrel ended, status $(exit_status)"
  return 0
}
run_case "SIGXFSZ from a write past the file size limit" file_size_limit_case
finish
