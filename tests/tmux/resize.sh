# A terminal smaller than 80x25 shows a centred notice instead of the screen and takes no keys;
# once it is large enough again the screen is back exactly as it was, at the top left. The size
# is the terminal's own, whatever LINES and COLUMNS say.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

notice="Vantrel needs a terminal of at least 80x25"
styled_screen() { tmux_ capture-pane -p -e -t "$SESSION"; }

# The notice stands on one row, as many blank rows above as below and as many blank columns
# before as after it (one more on either side when the difference is odd).
notice_is_centred() {
  local width=$1 height=$2 row line before after
  for ((row = 1; row <= height; row++)); do
    line=$(screen_row "$row")
    [[ $line == *"$notice"* ]] || continue
    before=${line%%"$notice"*}
    before=${#before}
    after=$((width - before - ${#notice}))
    ((row - 1 - (height - row) <= 1 && (height - row) - (row - 1) <= 1)) || return 1
    ((before - after <= 1 && after - before <= 1)) || return 1
    [[ $(screen_text | tr -d ' \n') == "${notice// /}" ]]  # nothing else is showing
    return
  done
  return 1
}

start_vantrel TERM=xterm-256color
wait_for_entry_screen
sleep 0.3  # let the first screen settle before it is kept for comparison
entry_screen=$(styled_screen)
mapfile -t entry_rows < <(tmux_ capture-pane -p -N -t "$SESSION")

for size in "60 20" "79 25" "80 24"; do
  read -r width height <<<"$size"
  CASE="${width}x$height"
  tmux_ resize-window -t "$SESSION" -x "$width" -y "$height"
  wait_until "the size notice, centred" notice_is_centred "$width" "$height"
  # Esc would end the data entry; while the screen cannot be seen it must do nothing.
  tmux_ send-keys -t "$SESSION" Escape
  sleep 0.3
done

CASE="back to 80x25"
tmux_ resize-window -t "$SESSION" -x 80 -y 25
wait_for_entry_screen
sleep 0.3
[[ $(styled_screen) == "$entry_screen" ]] ||
  fail "the screen differs from the one before the terminal shrank"

CASE="100x30"
tmux_ resize-window -t "$SESSION" -x 100 -y 30
wait_until "the larger terminal" test "$(tmux_ display -p -t "$SESSION" '#{window_height}')" = 30
sleep 0.3
mapfile -t large < <(tmux_ capture-pane -p -N -t "$SESSION")
# tmux leaves out cells that were never written, so the rest of a row may be short.
for ((row = 1; row <= 30; row++)); do
  line=${large[row - 1]:-}
  rest=${line:80}
  if ((row <= 25)); then
    [[ ${line:0:80} == "${entry_rows[row - 1]}" && -z ${rest// /} ]] ||
      fail "row $row is not the 80x25 screen's row followed by blanks: \"$line\""
  else
    [[ -z ${line// /} ]] || fail "row $row below the screen is not blank: \"$line\""
  fi
done

# The size comes from the terminal, never from LINES and COLUMNS left in the environment: with
# values that lie in either direction, the notice shows exactly when the pane is too small, at
# start and after a resize.
shows_form() { ! screen_shows "$notice" && text_at 2 30 " Vantrel Amortization "; }
for stale in "20 60" "25 80"; do
  read -r lines columns <<<"$stale"
  CASE="LINES=$lines COLUMNS=$columns"
  start_vantrel TERM=xterm-256color LINES="$lines" COLUMNS="$columns"
  wait_until "the form in an 80x25 pane" shows_form
  tmux_ resize-window -t "$SESSION" -x 60 -y 20
  wait_until "the notice at 60x20" screen_shows "$notice"
  tmux_ resize-window -t "$SESSION" -x 80 -y 25
  wait_until "the form again at 80x25" shows_form
done
echo "PASS: $TEST_NAME"
