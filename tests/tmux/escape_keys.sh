# Keys at the edges of the Esc delay: Esc pressed twice in one read is two Esc keys, and a
# sequence whose bytes arrive apart (a slow link) is still its key, once the ESC has been
# followed by [ or O, and by default when the ESC came up to 100 ms before the rest; ESCDELAY
# sets the wait after a lone ESC.
#
# The Balance field is edited at row 7 from column 39: after "1234" the cursor is at column 43,
# and Left (CSI D, or SS3 D in application mode) puts it at column 42.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

balance_is() {
  local line
  line=$(screen_row 7)
  line=${line:38:13}
  [[ ${line%"${line##*[! ]}"} == "$1" ]]
}

# ESC ESC in the print menu: the first Esc brings the exit question, the second answers it as
# Esc does (No), and a new cycle begins at the empty form.
esc_esc_case() {
  start_vantrel TERM=xterm-256color
  to_print_menu 1000 24 12 "" ""
  bytes 1b 1b
  wait_until "the entry screen of a new cycle" screen_shows "Mortgage Data Input"
  grep -qaF "Exit to DOS ?" "$WORK/output" || fail "the exit question was never drawn"
}

# parted_case ESCDELAY PAUSE FIRST_HEX SECOND_HEX: the first bytes, a pause of PAUSE seconds,
# the rest; then the cursor must have moved one column left in Balance, its text unchanged.
parted_case() {
  local -a env=(TERM=xterm-256color)
  [[ -n $1 ]] && env+=(ESCDELAY="$1")
  start_vantrel "${env[@]}"
  wait_for_entry_screen
  typed 1234
  wait_until "the typed balance" cursor_at 7 43
  read -ra first <<<"$3"
  read -ra second <<<"$4"
  bytes "${first[@]}"
  sleep "$2"
  bytes "${second[@]}"
  wait_until "the cursor one column left" cursor_at 7 42
  sleep 0.3  # nothing more comes of the key
  cursor_at 7 42 || fail "the cursor moved on to $(pane '#{cursor_y} #{cursor_x}')"
  balance_is 1234 || fail "the balance reads \"$(screen_row 7)\""
}

# A shorter ESCDELAY is honoured too: ESC alone for 100 ms is the Esc key, which ends the form
# (the table follows), and [D two characters after it.
short_delay_case() {
  start_vantrel TERM=xterm-256color ESCDELAY=25
  wait_for_entry_screen
  typed 1234
  wait_until "the typed balance" cursor_at 7 43
  bytes 1b
  sleep 0.1
  bytes 5b 44
  wait_until "the table after Esc" table_shows
}

run_case "ESC ESC in the print menu" esc_esc_case
#   ESCDELAY  pause  first     second
run_case "CSI D parted after the bracket" parted_case "" 0.06 "1b 5b" "44"
run_case "SS3 D parted after the O" parted_case "" 0.06 "1b 4f" "44"
run_case "CSI 1 ; 1 D parted in its parameters" parted_case "" 0.06 "1b 5b 31 3b" "31 44"
# A slow link may part an arrow's ESC from the rest by up to 100 ms.
run_case "CSI D parted after the ESC by 100 ms" parted_case "" 0.1 "1b" "5b 44"
run_case "SS3 D parted after the ESC by 100 ms" parted_case "" 0.1 "1b" "4f 44"
run_case "ESCDELAY=300, CSI D parted after the ESC" parted_case 300 0.06 "1b" "5b 44"
run_case "ESCDELAY=25, ESC alone for 100 ms" short_delay_case
finish
