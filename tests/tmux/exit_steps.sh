# Yes to "Exit to DOS ?" on a terminal without an alternate screen: the farewell line is written,
# then the windows close and the screen is cleared before the terminal is given back, so the
# table, the totals windows and the question are gone from the screen the shell goes on in.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

# A description like xterm's without smcup and rmcup, as GNU screen with altscreen off behaves.
infocmp -x xterm-256color 2>/dev/null |
  sed -e 's/^xterm-256color|[^,]*,/xterm-no-smcup|xterm without the alternate screen,/' \
    -e 's/\bsmcup=[^,]*,//' -e 's/\brmcup=[^,]*,//' >"$WORK/no-smcup.src"
mkdir -p "$WORK/terminfo"
tic -x -o "$WORK/terminfo" "$WORK/no-smcup.src" 2>/dev/null
TERMINFO=$WORK/terminfo infocmp xterm-no-smcup >/dev/null 2>&1 ||
  fail "no terminal description without smcup could be made"
[[ -z $(TERMINFO=$WORK/terminfo tput -T xterm-no-smcup smcup 2>/dev/null) ]] ||
  fail "the description made without smcup still has it"

# Every row blank but the wrapper's line after Vantrel.
only_wrapper_line() {
  local rest
  rest=$(screen_text | grep -v '^after vantrel$' | tr -d ' \n')
  [[ -z $rest ]]
}

exit_case() {  # ENV_ARGUMENT...
  local out
  start_vantrel "$@"
  to_print_menu 1000 24 12 "" ""
  keys Escape
  wait_until "the exit question" text_at 11 31 "Exit to DOS ?"
  keys y
  wait_for_exit
  expect_status 0
  out=$(program_output)
  grep -qaF "Exiting to DOS" "$out" || fail "\"Exiting to DOS\" was never written"
  wait_until "the wrapper's line after Vantrel" screen_shows "after vantrel"
  only_wrapper_line || fail "the screen was not cleared before the terminal was given back"
  expect_same_terminal_settings
}

run_case "TERM=linux" exit_case TERM=linux
run_case "TERM=vt100" exit_case TERM=vt100
run_case "a description without smcup" exit_case TERMINFO="$WORK/terminfo" TERM=xterm-no-smcup
finish
