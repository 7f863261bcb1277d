# Keys typed on the terminal reach the program as the PC's keys: the field editor in the
# Balance field (row 7, from column 39) is driven with editing keys, Ctrl-Y and the arrows.
# Terminals send some of these keys differently, so each terminal type is tried.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

balance_text() {  # the Balance field, without trailing blanks
  local line
  line=$(screen_row 7)
  line=${line:38:18}
  echo "${line%"${line##*[! ]}"}"
}
balance_is() { [[ $(balance_text) == "$1" ]]; }
cursor_row_is() { [[ $(tmux_ display -p -t "$SESSION" '#{cursor_y}') == $(($1 - 1)) ]]; }

# Each step's keys, then the field's text: the cursor ends up after the typed text; Left moves
# it back over one character, Backspace takes the character before it, Delete the one under it,
# Home and End go to the ends of the text, Ctrl-Y empties the field.
#   keys                  text
steps=(
  "1 2 3 4 5|12345"
  "Left Left BSpace|1245"
  "DC|125"
  "Home DC|25"
  "End BSpace|2"
  "C-y|"
  "7|7"
)

for term in xterm-256color screen-256color; do
  CASE="TERM=$term"
  start_vantrel TERM="$term"
  wait_for_entry_screen
  wait_until "the cursor in the Balance field" cursor_row_is 7
  for step in "${steps[@]}"; do
    IFS='|' read -r keys text <<<"$step"
    read -ra key_list <<<"$keys"
    tmux_ send-keys -t "$SESSION" "${key_list[@]}"
    wait_until "\"$text\" in the Balance field after $keys" balance_is "$text"
  done
  # Enter leaves Balance for Terms, Up goes back to Balance and Down on to Terms again.
  for move in "Enter|8" "Up|7" "Down|8"; do
    IFS='|' read -r key row <<<"$move"
    tmux_ send-keys -t "$SESSION" "$key"
    wait_until "the cursor on row $row after $key" cursor_row_is "$row"
  done
  balance_is 7 || fail "the Balance field shows \"$(balance_text)\" after it was left, expected 7"
done
echo "PASS: $TEST_NAME"
