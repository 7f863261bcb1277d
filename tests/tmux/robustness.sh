# Long use of a real terminal: a signal while the form runs leaves every terminal setting as it
# was, and a paste of ten thousand characters into a field neither hangs nor overfills it.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

for signal in TERM HUP; do
  CASE="SIG$signal in the form"
  start_vantrel TERM=xterm-256color
  wait_for_entry_screen
  tmux_ send-keys -t "$SESSION" -l "1234"  # the Balance field is being edited
  wait_until "the typed balance" text_at 7 39 "1234"
  kill -s "$signal" "$(vantrel_pid)"
  wait_for_exit
  expect_terminal_restored
  expect_same_terminal_settings
done

CASE="ten thousand pasted characters"
start_vantrel TERM=xterm-256color
wait_for_entry_screen
printf '9%.0s' $(seq 10000) >"$WORK/paste"
tmux_ load-buffer -b flood "$WORK/paste"
tmux_ paste-buffer -b flood -t "$SESSION"
# The Balance field is 13 characters wide: it holds 13 nines and the cell after it is untouched.
wait_until "the field to fill" text_at 7 39 "9999999999999"
text_at 7 52 " " || fail "the field grew past its 13 characters: $(screen_row 7)"
# Still answering once the flood is read: Esc leaves the form, Esc the table, Esc the print
# menu, y the program.
WAIT_TENTHS=300 to_print_menu
keys Escape
wait_until "the exit question" screen_shows "Exit to DOS ?"
keys y
wait_for_exit
expect_status 0
expect_terminal_restored
expect_same_terminal_settings
echo "PASS: $TEST_NAME"
