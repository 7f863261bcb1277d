# Every way of ending Vantrel from outside gives the terminal back: the ending signals and
# Ctrl-C end it with 128 + the signal number, a crash signal still ends it as that signal does,
# and a terminal that closes under it ends it instead of leaving it behind. SIGPIPE and SIGXFSZ
# that the kernel raises for Vantrel's own write end nothing: the write fails instead.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

# The places: the form with a balance being typed, and the viewer's first page (to_the_viewer).
to_the_form() {
  wait_for_entry_screen
  typed 1234
  wait_until "the typed balance" text_at 7 39 "1234"
}

# end_case HOW WHAT STATUS PLACE: Vantrel, at the place, ended as end_within_a_second says, with
# the exit status STATUS, written "128+SIGNAL" for 128 + that signal's number on this system. A
# crash signal ("crash") gives any non-zero status, since a sanitizer build reports the crash with
# its own, and the report is given the usual 10 s rather than a second.
end_case() {
  local how=$1 what=$2 status=$3
  start_vantrel TERM=xterm-256color
  "to_the_$4"
  if [[ $status == crash ]]; then
    local before out
    wait_until "the screen drawn" output_settled
    before=$(stat -c %s "$WORK/output")
    kill -s "$what" "$(vantrel_pid)"
    wait_for_exit
    [[ $(exit_status) != 0 ]] || fail "a crash signal ended Vantrel with status 0"
    expect_terminal_restored
    expect_same_terminal_settings
    out=$(program_output)
    expect_crash_bytes "$out" "$before"
    return
  fi
  [[ $status == 128+* ]] && status=$((128 + $(kill -l "${status#128+}")))
  end_within_a_second "$how" "$what" "$status"
}

# Nothing reaches the pane for 0.3 s.
output_settled() {
  local size
  size=$(stat -c %s "$WORK/output")
  sleep 0.3
  [[ $(stat -c %s "$WORK/output") == "$size" ]]
}

# What a crash writes, from the byte offset the pane's record had before the signal: only the
# bytes of the terminal description that undo the program's settings, made ready at start-up
# (a crash handler can call nothing that may be caught half-way, such as curses): the attributes
# reset, the terminal's own cursor shape (the form's editor set one), the cursor at the start of
# the bottom line (crash_cursor.sh shows why), the cursor shown and the main screen back.
# Vantrel's record ends where the wrapper's line begins.
expect_crash_bytes() {  # PROGRAM_OUTPUT OFFSET_BEFORE
  local start expected got
  start=$(($2 - $(grep -obaF 'before vantrel' "$WORK/output" | head -1 | cut -d: -f1) - 16))
  expected=$(capability xterm-256color sgr0; capability xterm-256color Ss 0
    capability xterm-256color cup 24 0; capability xterm-256color cnorm
    capability xterm-256color rmcup; echo .)
  got=$(tail -c +$((start + 1)) "$1"; echo .)
  [[ $got == "$expected" ]] ||
    fail "after the crash signal Vantrel wrote $(cat -v <<<"$got"), expected $(cat -v <<<"$expected")"
}

# The ending signals, Ctrl-C and the crash signals; a terminal that goes away under a waiting
# Vantrel, which must end rather than wait on a dead terminal (the hang-up signal goes to the
# wrapper, the session leader, which survives it, so Vantrel learns of it only from its input;
# the pane is gone, the wrapper's record remains); then every other signal whose default action
# ends a process, sent by another process, in the form and in the viewer.
#   how     what      status       place
cases=(
  "signal|TERM|128+TERM|form"
  "signal|HUP|128+HUP|form"
  "signal|INT|128+INT|form"
  "signal|QUIT|128+QUIT|form"
  "key|C-c|128+INT|form"
  "signal|SEGV|crash|form"
  "signal|ABRT|crash|form"
  "closed|terminal|128+HUP|form"
  "signal|PIPE|128+PIPE|form"
  "signal|USR1|128+USR1|form"
  "signal|ALRM|128+ALRM|form"
  "signal|USR2|128+USR2|form"
  "signal|XFSZ|128+XFSZ|form"
  "signal|RTMIN|128+RTMIN|form"
  "signal|PIPE|128+PIPE|viewer"
  "signal|USR1|128+USR1|viewer"
  "signal|ALRM|128+ALRM|viewer"
  "signal|TERM|128+TERM|viewer"
  "signal|USR2|128+USR2|viewer"
  "signal|XFSZ|128+XFSZ|viewer"
  "signal|RTMIN|128+RTMIN|viewer"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r how what status place <<<"$entry"
  run_case "$how $what in the $place" end_case "$how" "$what" "$status" "$place"
done

# Report 2 to a file under a 1 KiB file size limit: the write past it raises SIGXFSZ, and
# Vantrel stays, with its Device Error window.
file_size_limit_case() {
  VANTREL_PRELUDE='ulimit -f 1' VANTREL_ARGS="--printer $WORK/report.prn" \
    start_vantrel TERM=xterm-256color
  to_print_menu 1000 24 12 "" ""  # report 2: 24 month lines of some 70 characters, past 1 KiB
  keys 2
  wait_until "the Device Error window" screen_shows " Device Error "
  exited && fail "Vantrel ended, status $(exit_status)"
  return 0
}
run_case "SIGXFSZ from a write past the file size limit" file_size_limit_case
finish
