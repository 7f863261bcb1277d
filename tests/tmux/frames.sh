# Frames under any locale: double lines where the locale can encode them (UTF-8), otherwise
# (Latin-1, the C locale's ASCII) the terminal's own line-drawing set, which tmux's capture-pane
# -e shows as SO and the set's letters (l the upper left corner, q the line, k the upper right
# corner). The title window's top frame is row 1, columns 26 to 54: a corner, 27 lines, a corner.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"
shopt -s extglob

LATIN1=en_US.ISO-8859-1  # scripts/test.sh makes it: localedef -i en_US -f ISO-8859-1

top_frame_is() {  # TEXT: row 1 as tmux records it, colours left out
  local line
  line=$(tmux_ capture-pane -p -e -t "$SESSION" -S 0 -E 0)
  line=${line//$'\e'\[+([0-9;])m/}
  [[ $line == *"$1"* ]]
}

# Nothing Vantrel has written so far has a byte above 127: an ASCII terminal (GNU screen's
# windows that are not UTF-8) would take UTF-8's bytes for other characters or C1 controls.
ascii_only() {
  local high
  high=$(LC_ALL=C grep -caP '[\x80-\xff]' "$WORK/output")
  [[ $high == 0 ]] || fail "$high lines of the output hold bytes above 127 under an ASCII codeset"
}

frame_case() {  # LOCALE EXPECTED, the locale "" for none at all
  local -a env=(TERM="$TERM_TYPE")
  [[ -n $1 ]] && env+=(LANG="$1")
  start_vantrel "${env[@]}"
  wait_until "the title" screen_shows "Vantrel Amortization"
  wait_until "the top frame as $(cat -v <<<"$2")" top_frame_is "$2"
  if [[ $1 == C || -z $1 ]]; then ascii_only; fi
}

rule=$(printf '%.0s═' $(seq 27))
line_drawing_rule=$(printf '%.0sq' $(seq 27))
for TERM_TYPE in xterm-256color tmux-256color screen linux vt100; do
  if ! infocmp "$TERM_TYPE" >/dev/null 2>&1; then
    skip_case "TERM=$TERM_TYPE" "no terminfo entry installed for $TERM_TYPE"
    continue
  fi
  run_case "TERM=$TERM_TYPE UTF-8" frame_case C.UTF-8 "╔${rule}╗"
  # The C locale's codeset is ASCII, and so is that of a run without any locale.
  run_case "TERM=$TERM_TYPE LANG=C" frame_case C $'\x0e'"l${line_drawing_rule}k"
  run_case "TERM=$TERM_TYPE without a locale" frame_case "" $'\x0e'"l${line_drawing_rule}k"
  if locale -a | grep -qix 'en_US.iso88591'; then
    run_case "TERM=$TERM_TYPE Latin-1" frame_case "$LATIN1" $'\x0e'"l${line_drawing_rule}k"
  else
    skip_case "TERM=$TERM_TYPE Latin-1" "the locale $LATIN1 is not installed"
  fi
done
finish
