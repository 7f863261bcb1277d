# Every way of ending Vantrel from outside gives the terminal back: the ending signals and
# Ctrl-C end it with 128 + the signal number, a crash signal still ends it as that signal does,
# and a terminal that closes under it ends it instead of leaving it behind.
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
echo "PASS: $TEST_NAME"
