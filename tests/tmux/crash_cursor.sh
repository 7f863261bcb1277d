# A crash signal on a terminal without an alternate screen (vt100, linux, a description without
# smcup) leaves the cursor at the start of the bottom line, as Ctrl-C does, so that what the
# shell writes next comes below the form and not inside it. The wrapper's "after vantrel" line
# shows where the cursor was left: at the bottom line's start it scrolls up to row 24; left in
# the Balance editor it would stand on row 7, in the form.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

# xterm-256color as it is, but without the alternate screen (smcup and rmcup left out).
tic_without_alternate_screen() {
  infocmp -x xterm-256color |
    sed -e 's/^xterm-256color|[^,]*,/xterm-no-smcup|xterm-256color without the alternate screen,/' \
      -e 's/[[:space:]]smcup=[^,]*,//; s/[[:space:]]rmcup=[^,]*,//' >"$WORK/no-smcup.src"
  tic -x -o "$WORK/terminfo" "$WORK/no-smcup.src" 2>/dev/null
}

crash_case() {  # TERM LOCALE SIGNAL [ROWS]: with ROWS, the pane is made that tall first
  local rows=${4:-25}
  local -a env=(TERM="$1" LANG="$2")
  [[ $1 == xterm-no-smcup ]] && env+=(TERMINFO="$WORK/terminfo")
  start_vantrel "${env[@]}"
  wait_for_entry_screen
  if ((rows != 25)); then
    tmux_ resize-window -t "$SESSION" -x 80 -y "$rows"
    wait_until "the screen redrawn at $rows rows" [ "$(pane '#{pane_height}')" = "$rows" ]
    sleep 0.3  # Vantrel has taken the new size
  fi
  typed 1234
  wait_until "the typed balance" text_at 7 39 "1234"
  kill -s "$3" "$(vantrel_pid)"
  wait_for_exit
  [[ $(exit_status) != 0 ]] || fail "a crash signal ended Vantrel with status 0"
  wait_until "the wrapper's line after Vantrel" screen_shows "after vantrel"
  [[ $(screen_row $((rows - 1))) == "after vantrel"* ]] || fail "the line after Vantrel is not \
at the start of row $((rows - 1)): row 7 reads \"$(screen_row 7)\""
  screen_shows "Mortgage Data Input" || fail "the form scrolled away or was cleared"
}

tic_without_alternate_screen || fail "tic could not make the description without smcup"
[[ -z $(TERMINFO="$WORK/terminfo" tput -T xterm-no-smcup smcup) ]] ||
  fail "the description without smcup still has it"
#   TERM            locale    signal
cases=(
  "vt100|C|SEGV"
  "vt100|C.UTF-8|ABRT"
  "linux|C|BUS"
  "linux|C.UTF-8|FPE"
  "xterm-no-smcup|C.UTF-8|SEGV"
  "xterm-no-smcup|C|ABRT"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r term locale signal <<<"$entry"
  run_case "SIG$signal, TERM=$term, LANG=$locale" crash_case "$term" "$locale" "$signal"
done
# The bottom line follows the terminal's size.
run_case "SIGSEGV, TERM=vt100, resized to 30 rows" crash_case vt100 C.UTF-8 SEGV 30
finish
