# Vantrel in a window of GNU screen, itself in a tmux pane: screen is the terminal Vantrel talks
# to (its window is UTF-8 or not as the locale screen starts in says, and it has no alternate
# screen unless asked), tmux shows what screen draws. Each run has its own screen session, named
# after this test's process and the run, in a socket folder of its own.
#
# - Under LANG=C the window is ASCII: frames must come from the line-drawing set, since screen
#   reads the bytes of UTF-8 frames there (0x90, 0x9B, 0x9D) as the C1 controls DCS, CSI, OSC,
#   which blank the form. Under C.UTF-8 they are the double lines.
# - A crash signal leaves the cursor at the start of the bottom line: the wrapper's line after
#   Vantrel scrolls up to row 24 rather than landing inside the form.
# - An arrow whose ESC comes 100 ms before the rest is still an arrow.
# - F1 does nothing in the form; F2, like the other function keys, moves up a field.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

command -v screen >/dev/null || { echo "FAIL: GNU screen is not installed" >&2; exit 1; }

# start_in_screen LOCALE ENV_ARGUMENT...: as start_vantrel, with screen started under LOCALE
# between tmux and the wrapper; once tmux's server goes, screen ends (autodetach off) and with
# it the window.
start_in_screen() {
  stop_server
  rm -f "$WORK"/{status,pid,wrapper.pid,stderr,stty,stty_before,stty_after,leftover,go,output}
  rm -f "$WORK"/{args,prelude}
  RUNS=$((RUNS + 1))
  [[ -d $WORK/screens ]] || mkdir -m 700 "$WORK/screens"
  printf 'startup_message off\nautodetach off\n' >"$WORK/screenrc"
  tmux_ new-session -d -s "$SESSION" -x 80 -y 25 \
    env -u LANG -u LC_ALL -u LC_CTYPE LANG="$1" SCREENDIR="$WORK/screens" \
    screen -c "$WORK/screenrc" -S "vantrel-$$-$RUNS" \
    sh "$WORK/run.sh" "$WORK" "$VANTREL" "" -u LANG -u LC_ALL -u LC_CTYPE "${@:2}" ||
    fail "tmux could not start screen"
  touch "$WORK/go"
}

rule=$(printf '%.0s═' $(seq 27))
line_drawing_rule=$(printf '%.0sq' $(seq 27))

frame_case() {  # LOCALE TERM TOP_FRAME
  start_in_screen "$1" TERM="$2" LANG="$1"
  wait_for_entry_screen
  text_at 1 26 "$3" || fail "row 1 reads \"$(screen_row 1)\""
  text_at 6 23 "${3:0:1}" || fail "the form's frame is not drawn: row 6 reads \"$(screen_row 6)\""
  screen_shows "Mortgage Data Input" || fail "the form's title is not shown"
}

crash_case() {  # LOCALE TERM SIGNAL
  start_in_screen "$1" TERM="$2" LANG="$1"
  wait_for_entry_screen
  typed 1234
  wait_until "the typed balance" text_at 7 39 "1234"
  kill -s "$3" "$(vantrel_pid)"
  wait_for_exit
  [[ $(exit_status) != 0 ]] || fail "a crash signal ended Vantrel with status 0"
  wait_until "the wrapper's line after Vantrel" screen_shows "after vantrel"
  [[ $(screen_row 24) == "after vantrel"* ]] ||
    fail "the line after Vantrel is not at the start of row 24: row 7 reads \"$(screen_row 7)\""
}

# The cursor in Balance after "1234" is at column 43; Left puts it at 42.
parted_arrow_case() {  # LOCALE TERM
  start_in_screen "$1" TERM="$2" LANG="$1"
  wait_for_entry_screen
  typed 1234
  wait_until "the typed balance" cursor_at 7 43
  bytes 1b
  sleep 0.1
  bytes 5b 44
  wait_until "the cursor one column left" cursor_at 7 42
  sleep 0.3
  cursor_at 7 42 || fail "the cursor moved on to $(pane '#{cursor_y} #{cursor_x}')"
}

# Balance, then Enter to Terms (row 8): F1 leaves the cursor there, F2 takes it up to Balance.
function_key_case() {  # LOCALE TERM
  start_in_screen "$1" TERM="$2" LANG="$1"
  wait_for_entry_screen
  typed 1000
  keys Enter
  wait_until "the Terms editor" cursor_at 8 39
  keys F1
  sleep 0.5
  cursor_at 8 39 || fail "F1 moved the cursor to $(pane '#{cursor_y} #{cursor_x}')"
  typed 24
  wait_until "the typed terms after F1" text_at 8 39 "24"
  keys F2
  wait_until "Balance after F2" cursor_at 7 39
  text_at 8 39 "24" || fail "Terms was not kept: row 8 reads \"$(screen_row 8)\""
}

#   case               locale   TERM
cases=(
  "frame_case|C|screen|l${line_drawing_rule}k"
  "frame_case|C|vt100|l${line_drawing_rule}k"
  "frame_case|C.UTF-8|screen|╔${rule}╗"
  "crash_case|C|screen|SEGV"
  "crash_case|C.UTF-8|vt100|ABRT"
  "crash_case|C|linux|BUS"
  "crash_case|C.UTF-8|screen|FPE"
  "parted_arrow_case|C|screen"
  "parted_arrow_case|C.UTF-8|vt100"
  "function_key_case|C|screen"
  "function_key_case|C.UTF-8|vt100"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r what locale term extra <<<"$entry"
  run_case "${what%_case} LANG=$locale TERM=$term${extra:+ ${extra:0:4}}" \
    "$what" "$locale" "$term" ${extra:+"$extra"}
done
finish
