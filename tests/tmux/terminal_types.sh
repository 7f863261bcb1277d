# Keys sent as escape sequences, the cursor while a field is edited, and the terminal as it is
# left, for each terminal type. tmux is the terminal in every case; TERM chooses the description
# Vantrel reads, which is where the types differ: whether cvvis shows a hidden cursor, whether
# Ss sets the shape, whether there is an alternate screen, whether keypad Enter is described.
#
# Screen positions: the Balance field is edited at row 7, column 39, Terms at row 8; the table's
# first month row is row 4.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

TERMS=(xterm-256color tmux-256color screen linux vt100)

# Hidden outside the editor, where the description can hide it at all (vt100 cannot).
cursor_hidden_if_possible() {
  [[ -z $(capability "$TERM_TYPE" civis) ]] || [[ $(pane '#{cursor_flag}') == 0 ]]
}
editing_at() { cursor_at "$1" 39 && cursor_shown; }

# Esc leaves the form, Esc the table, Esc the print menu, each once the screen before it shows.
to_the_exit_question() {
  to_print_menu
  keys Escape
  wait_until "the exit question" screen_shows "Exit to DOS ?"
}

# The cursor shows in the editor in the second cycle and after a Data Error window, and is
# hidden where no field is edited.
cursor_case() {
  start_vantrel TERM="$TERM_TYPE"
  wait_for_entry_screen
  wait_until "a visible cursor in Balance, first cycle" editing_at 7
  to_the_exit_question
  cursor_hidden_if_possible || fail "the cursor shows in the exit question"
  keys n
  wait_until "a visible cursor in Balance, second cycle" editing_at 7
  # A balance too large for a single opens " Data Error "; a key closes it and the form goes on
  # to Terms.
  typed 1e39
  keys Enter
  wait_until "the Data Error window" screen_shows " Data Error "
  cursor_hidden_if_possible || fail "the cursor shows over the Data Error window"
  keys C-u  # closes the window; in the Terms editor it only restores the offered text
  wait_until "a visible cursor in Terms after the Data Error" editing_at 8
  keys Up
  wait_until "a visible cursor in Balance after the Data Error" editing_at 7
}

# Alt+x is ESC x: one extended key (45), which leaves Terms like any other extended key, to the
# field above and without solving; the form and the typed balance stay.
alt_key_case() {
  start_vantrel TERM="$TERM_TYPE"
  wait_for_entry_screen
  typed 1000
  keys Enter
  wait_until "the Terms editor" editing_at 8
  bytes 1b 78
  wait_until "the Balance editor after Alt+x" editing_at 7
  screen_shows "Mortgage Data Input" || fail "the form is gone after Alt+x"
  text_at 7 39 "1000" || fail "the balance was lost: $(screen_row 7)"
}

# Keypad Enter in application mode is SS3 M: Enter, whether or not the description has kent.
keypad_enter_case() {
  start_vantrel TERM="$TERM_TYPE"
  wait_for_entry_screen
  typed 1000
  bytes 1b 4f 4d
  wait_until "the Terms editor after keypad Enter" editing_at 8
  text_at 7 39 "1000" || fail "the balance is not shown: $(screen_row 7)"
}

# Shift+Tab (CSI Z) is an extended key (15): in the viewer it shows the next page.
viewer_case() {
  start_vantrel TERM="$TERM_TYPE"
  to_the_viewer
  cursor_hidden_if_possible || fail "the cursor shows in the viewer"
  bytes 1b 5b 5a
  wait_until "the second page after Shift+Tab" text_at 4 1 " 13 "
}

# Through a cycle with both cursor shapes (Insert switches the editor to the underline), then
# out with keys typed ahead of the answer: the terminal must be as it was found.
exit_case() {
  local out bad=0
  start_vantrel TERM="$TERM_TYPE"
  wait_for_entry_screen
  typed 1
  keys Insert
  typed 2
  to_the_exit_question
  bytes 79 65 63 68 6f 20 4c 45 41 4b  # "y", then "echo LEAK" typed ahead in the same read
  wait_for_exit
  out=$(program_output)
  # Each check reports on its own, so that one fault does not hide the others.
  (expect_status 0) || bad=1
  (expect_same_terminal_settings) || bad=1
  ([[ ! -s $WORK/leftover ]] ||
    fail "typed-ahead keys reached the shell: $(cat -v "$WORK/leftover")") || bad=1
  (expect_screen_switch "$out") || bad=1
  (expect_cursor_restored "$out") || bad=1
  (expect_modes_undone "$out") || bad=1
  return $bad
}

# The alternate screen: on once, off once, off last.
expect_screen_switch() {
  local smcup rmcup
  smcup=$(capability "$TERM_TYPE" smcup)
  rmcup=$(capability "$TERM_TYPE" rmcup)
  [[ -z $smcup ]] && return
  (($(occurrences "$1" "$smcup") == 1)) ||
    fail "smcup sent $(occurrences "$1" "$smcup") times, expected once"
  (($(occurrences "$1" "$rmcup") == 1)) ||
    fail "rmcup sent $(occurrences "$1" "$rmcup") times, expected once"
  (($(last_offset "$1" "$rmcup") > $(last_offset "$1" "$smcup"))) || fail "rmcup is not after smcup"
}

# The shape: the last DECSCUSR sent is the terminal's default (Ss with 0), or none was sent where
# the description cannot set it. Visibility: cnorm after the last civis and cvvis.
expect_cursor_restored() {
  local default last cnorm
  last=$(grep -oaE $'\e\\[[0-9]* q' "$1" | tail -1)
  if [[ -n $(capability "$TERM_TYPE" Ss 2) ]]; then
    default=$(capability "$TERM_TYPE" Ss 0)
    [[ -n $last ]] || fail "the shape was never set"
    [[ $last == "$default" || $last == $'\e[ q' ]] ||
      fail "the last cursor shape sent is $(cat -v <<<"$last"), not the default $(cat -v <<<"$default")"
  else
    [[ -z $last ]] || fail "a cursor shape was sent to a terminal without Ss"
  fi
  cnorm=$(capability "$TERM_TYPE" cnorm)
  [[ -z $cnorm ]] && return
  for other in civis cvvis; do
    (($(last_offset "$1" "$cnorm") > $(last_offset "$1" "$(capability "$TERM_TYPE" $other)"))) ||
      fail "cnorm does not follow the last $other"
  done
}

# Modes switched on are switched off; those Vantrel does not use (mouse, focus, bracketed paste)
# are never switched on.
expect_modes_undone() {
  local on off
  for pair in "smm rmm" "smkx rmkx"; do
    read -r on off <<<"$pair"
    on=$(capability "$TERM_TYPE" "$on")
    off=$(capability "$TERM_TYPE" "$off")
    [[ -z $on ]] && continue
    (($(last_offset "$1" "$on") < $(last_offset "$1" "$off") || $(last_offset "$1" "$on") == -1)) ||
      fail "$(cat -v <<<"$on") is not undone by $(cat -v <<<"$off")"
  done
  for mode in 1000 1002 1003 1004 1006 2004; do
    grep -qaF $'\e'"[?${mode}h" "$1" && fail "mode ?$mode was switched on"
  done
  return 0
}

for TERM_TYPE in "${TERMS[@]}"; do
  if ! infocmp "$TERM_TYPE" >/dev/null 2>&1; then
    skip_case "TERM=$TERM_TYPE" "no terminfo entry installed for $TERM_TYPE"
    continue
  fi
  run_case "TERM=$TERM_TYPE cursor in the editor" cursor_case
  run_case "TERM=$TERM_TYPE Alt+x in Terms" alt_key_case
  run_case "TERM=$TERM_TYPE keypad Enter" keypad_enter_case
  run_case "TERM=$TERM_TYPE Shift+Tab in the viewer" viewer_case
  run_case "TERM=$TERM_TYPE exit" exit_case
done
finish
