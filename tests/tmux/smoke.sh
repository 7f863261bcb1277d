# The real binary in an 80x25 pseudo-terminal: the entry screen appears, the exit question is
# answered Yes, the process ends with status 0 and the terminal is as it was before.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

# Colours as tmux records them. 0x1F (bright white on blue) and 0x0C (light red on black) with
# PC blue 1 -> curses 4 (SGR 44), PC light grey 7 -> 7, PC red 4 -> 1: with 16 colours bright is
# 90 + colour, with 8 it is bold on 30 + colour.
#   TERM            title 0x1F                   exit prompt 0x0C
cases=(
  "xterm-256color|fg=97 bg=44 bold=0 blink=0|fg=91 bg=40 bold=0 blink=0"
  "screen|fg=37 bg=44 bold=1 blink=0|fg=31 bg=40 bold=1 blink=0"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r term title_style prompt_style <<<"$entry"
  CASE="TERM=$term"
  start_vantrel TERM="$term" LANG=C.UTF-8
  wait_for_entry_screen
  # MainWindow covers columns 26 to 54 of rows 1 to 4 with a double frame (the locale is UTF-8;
  # frames.sh draws it under others).
  text_at 1 26 "╔═══════════════════════════╗" || fail "MainWindow's top frame is not at row 1, columns 26-54"
  text_at 2 26 "║" || fail "MainWindow's left frame is not at row 2, column 26"
  expect_style 2 30 "$title_style" "the title"

  # Esc leaves the form, Esc the viewer, Esc the print menu; each waits for its screen, so that
  # no Esc is read together with the next key.
  to_print_menu
  # A lone Esc answers at once: curses' usual escape delay of a whole second would miss this.
  tmux_ send-keys -t "$SESSION" Escape
  WAIT_TENTHS=5 wait_until "the question \"Exit to DOS ?\"" text_at 11 31 "Exit to DOS ?"
  expect_style 11 31 "$prompt_style" "the exit question"
  exited && fail "Vantrel ended before the question was answered"

  tmux_ send-keys -t "$SESSION" y
  wait_for_exit
  expect_status 0
  expect_terminal_restored
  [[ -s $WORK/stderr ]] && fail "Vantrel wrote to standard error"
done
echo "PASS: $TEST_NAME"
