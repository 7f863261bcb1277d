# Drives the real binary in a pseudo-terminal of a private tmux server. Sourced by the scripts in
# tests/tmux, which are run as `bash SCRIPT PATH_TO_VANTREL`.
#
# Captured rows keep their trailing blanks (-N): texts such as " Vantrel Amortization " end in one.
#
# start_vantrel runs Vantrel inside a small wrapper shell that waits until tmux records every
# byte written to the pane, prints a line before Vantrel, and after it records the exit status,
# the terminal's modes (`stty -a`, `stty -g`) and any input Vantrel left unread, prints a line and
# sleeps. The pane therefore shows what the terminal looks like once Vantrel has given it back,
# and the record between the two lines is what Vantrel wrote.

set -u
export LC_ALL=C.UTF-8  # captured rows hold UTF-8 frames; bash must count characters, not bytes
unset TMUX

VANTREL=${1:?usage: bash $0 PATH_TO_VANTREL}
[[ -x $VANTREL ]] || { echo "FAIL: $VANTREL is not an executable" >&2; exit 1; }
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed" >&2; exit 1; }

RUNS=0  # each start has a new server, its socket in the work directory
SESSION=vantrel
WORK=$(mktemp -d)
TEST_NAME=$(basename "$0" .sh)
CASE=""  # the case being run, named in failure messages
PASSED=0 FAILED=0 SKIPPED=0  # cases counted by run_case and skip_case

tmux_() { tmux -S "$WORK/tmux-$RUNS" -f /dev/null "$@"; }

# alive PID_FILE: the process runs; a zombie, ended but not yet collected by init, counts as gone.
alive() {
  local stat
  [[ -s $1 ]] && stat=$(cat "/proc/$(cat "$1")/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat%% *} != Z ]]
}

# Ends the server, and any other of the work directory: a case run in a subshell (run_case)
# started its own. Vantrel ends by itself once its terminal has gone (at most 5 s are given);
# one that did not would stay behind, so it is killed. Then the wrapper is ended.
stop_server() {
  local socket
  for socket in "$WORK"/tmux-*; do
    if [[ -S $socket ]]; then tmux -S "$socket" kill-server 2>/dev/null; fi
    rm -f "$socket"
  done
  for _ in $(seq 50); do
    alive "$WORK/pid" || break
    sleep 0.1
  done
  alive "$WORK/pid" && kill -KILL "$(cat "$WORK/pid")"
  alive "$WORK/wrapper.pid" && kill "$(cat "$WORK/wrapper.pid")"
  while alive "$WORK/wrapper.pid"; do sleep 0.05; done
}

cleanup() {
  stop_server
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $TEST_NAME${CASE:+ [$CASE]}: $*" >&2
  if tmux_ has-session -t "$SESSION" 2>/dev/null; then
    echo "--- the pane showed:" >&2
    tmux_ capture-pane -p -t "$SESSION" >&2
    echo "---" >&2
  fi
  [[ -s $WORK/stderr ]] && { echo "--- vantrel's stderr:" >&2; cat "$WORK/stderr" >&2; }
  exit 1
}

cat >"$WORK/run.sh" <<'EOF'
# $1 = work dir, $2 = vantrel, $3 = file for vantrel's standard output or "", then env arguments.
# A test may leave Vantrel's arguments (args) and shell to run just before it (prelude) in the
# work directory.
work=$1 vantrel=$2 out=$3
shift 3
echo $$ >"$work/wrapper.pid"
# When the terminal closes, its hang-up signal goes to this shell, the session leader, which
# survives it to record Vantrel's status. (A caught signal is reset to the default for Vantrel.)
trap : HUP
while [ ! -e "$work/go" ]; do sleep 0.02; done
printf 'before vantrel\n'
stty -g >"$work/stty_before" 2>&1
set -- "$@" "$vantrel"
[ -f "$work/args" ] && set -- "$@" $(cat "$work/args")
run='echo $$ > "$1/pid"; [ ! -f "$1/prelude" ] || . "$1/prelude"; shift; exec "$@"'
if [ -n "$out" ]; then
  sh -c "$run" sh "$work" env "$@" 2>"$work/stderr" >"$out"
else
  sh -c "$run" sh "$work" env "$@" 2>"$work/stderr"
fi
echo $? >"$work/status.part"
stty -a >"$work/stty" 2>&1
stty -g >"$work/stty_after" 2>&1
# Input Vantrel did not read would reach the shell: take what arrives within 0.3 s.
stty -icanon min 0 time 3 2>/dev/null
dd bs=4096 count=1 2>/dev/null >"$work/leftover"
stty "$(cat "$work/stty_after")" 2>/dev/null
mv "$work/status.part" "$work/status"
printf 'after vantrel\n'
exec sleep 600  # keeps the pane; ended by stop_server
EOF

# start_vantrel [ENV_ARGUMENT...]: starts Vantrel in an 80x25 pane, every byte written to the
# pane recorded from the first. The arguments go to env(1), e.g. TERM=xterm-256color or -u TERM;
# no locale is set unless they set one. With VANTREL_STDOUT set, Vantrel's standard output goes
# to that file; VANTREL_ARGS are Vantrel's own arguments, VANTREL_PRELUDE shell run just before
# it (a limit, say).
start_vantrel() {
  stop_server
  rm -f "$WORK"/{status,pid,wrapper.pid,stderr,stty,stty_before,stty_after,leftover,go,output}
  rm -f "$WORK"/{args,prelude}
  [[ -n ${VANTREL_ARGS:-} ]] && echo "$VANTREL_ARGS" >"$WORK/args"
  [[ -n ${VANTREL_PRELUDE:-} ]] && echo "$VANTREL_PRELUDE" >"$WORK/prelude"
  RUNS=$((RUNS + 1))
  tmux_ new-session -d -s "$SESSION" -x 80 -y 25 \
    sh "$WORK/run.sh" "$WORK" "$VANTREL" "${VANTREL_STDOUT:-}" -u LANG -u LC_ALL -u LC_CTYPE "$@" ||
    fail "tmux could not start a session"
  tmux_ pipe-pane -t "$SESSION" -O "cat >'$WORK/output'" || fail "tmux could not record the pane"
  touch "$WORK/go"
}

# wait_until DESCRIPTION COMMAND...: polls the command every 0.1 s for at most WAIT_TENTHS
# tenths of a second (10 s unless set).
wait_until() {
  local what=$1 tenths=${WAIT_TENTHS:-100}
  shift
  for ((n = 0; n < tenths; n++)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "timed out after $((tenths / 10)).$((tenths % 10)) s waiting for $what"
}

screen_row() { tmux_ capture-pane -p -N -t "$SESSION" -S $(($1 - 1)) -E $(($1 - 1)); }
screen_text() { tmux_ capture-pane -p -t "$SESSION"; }

# text_at ROW COLUMN TEXT: the text stands on the row from the column on.
text_at() {
  local line
  line=$(screen_row "$1")
  [[ ${line:$(($2 - 1)):${#3}} == "$3" ]]
}

screen_shows() { [[ $(screen_text) == *"$1"* ]]; }

# cell_style ROW COLUMN: the cell's look as "fg=N bg=N bold=0|1 blink=0|1" with the SGR numbers
# tmux records (30-37 and 90-97 foreground, 40-47 background, 39/49 the defaults).
cell_style() {
  local line fg=39 bg=49 bold=0 blink=0 column=0 i=0 k params
  local -a list
  line=$(tmux_ capture-pane -p -e -t "$SESSION" -S $(($1 - 1)) -E $(($1 - 1)))
  while ((i < ${#line})); do
    if [[ ${line:i:2} == $'\e[' ]]; then
      params=${line:i+2}
      params=${params%%m*}
      i=$((i + 3 + ${#params}))
      IFS=';' read -ra list <<<"${params:-0}"
      for ((k = 0; k < ${#list[@]}; k++)); do
        case ${list[k]} in
          0 | '') fg=39 bg=49 bold=0 blink=0 ;;
          1) bold=1 ;;
          5) blink=1 ;;
          22) bold=0 ;;
          25) blink=0 ;;
          3[0-7] | 39 | 9[0-7]) fg=${list[k]} ;;
          4[0-7] | 49 | 10[0-7]) bg=${list[k]} ;;
          38) fg="38;5;${list[k + 2]}" k=$((k + 2)) ;;
          48) bg="48;5;${list[k + 2]}" k=$((k + 2)) ;;
        esac
      done
      continue
    fi
    column=$((column + 1))
    if ((column == $2)); then
      echo "fg=$fg bg=$bg bold=$bold blink=$blink"
      return
    fi
    i=$((i + 1))
  done
  echo "beyond the end of row $1"
}

expect_style() {  # ROW COLUMN STYLE WHAT
  local style
  style=$(cell_style "$1" "$2")
  [[ $style == "$3" ]] || fail "$4 at row $1, column $2 looks \"$style\", expected \"$3\""
}

# keys KEY...: tmux key names; bytes HEX...: bytes sent as they are; typed TEXT: literal text.
keys() { tmux_ send-keys -t "$SESSION" "$@"; }
bytes() { tmux_ send-keys -t "$SESSION" -H "$@"; }
typed() { tmux_ send-keys -t "$SESSION" -l "$1"; }

pane() { tmux_ display -p -t "$SESSION" "$1"; }
# cursor_at ROW COLUMN: the cursor stands there (1-based); cursor_shown: the terminal shows it.
cursor_at() { [[ $(pane '#{cursor_y} #{cursor_x}') == "$(($1 - 1)) $(($2 - 1))" ]]; }
cursor_shown() { [[ $(pane '#{cursor_flag}') == 1 ]]; }

vantrel_pid() { cat "$WORK/pid"; }
exited() { [[ -s $WORK/status ]]; }
exit_status() { cat "$WORK/status"; }

wait_for_entry_screen() {
  wait_until "the title \" Vantrel Amortization \" at row 2, column 30" \
    text_at 2 30 " Vantrel Amortization "
}

wait_for_exit() { wait_until "Vantrel to end" exited; }

# fill_form ENTRY...: each entry typed into the form's next field from Balance on and ended by
# Enter; an empty entry keeps the offered text.
fill_form() {
  local entry
  for entry in "$@"; do
    [[ -n $entry ]] && typed "$entry"
    keys Enter
  done
}

# From the entry screen to the viewer's first page: 1000 over 24 months at 12 %, the offered
# payment accepted, Principals left with Enter.
to_the_viewer() {
  wait_for_entry_screen
  fill_form 1000 24 12 "" ""
  wait_until "the first page" text_at 4 1 "  1 "
}

# The table's totals window names the key to the print menu; the menu has a title and a line of
# its own (the totals window's line also says "Print Menu").
table_shows() { screen_shows "*** Esc,  Print Menu ***"; }
print_menu_shows() { text_at 8 36 "Print Menu" && screen_shows "*** Esc,  To Exit ***"; }

# to_print_menu [ENTRY...]: from the entry screen through the table to the print menu. The
# entries, if any, fill the form up to the table (fill_form); without them Esc leaves the form,
# empty or not. Each key after an Esc waits for the screen the Esc leads to: sent together, ESC
# and the next key would be read within the Esc delay as one Alt key (ESC 5 is Alt+5).
to_print_menu() {
  wait_for_entry_screen
  if (($# > 0)); then fill_form "$@"; else keys Escape; fi
  wait_until "the table" table_shows
  keys Escape
  wait_until "the print menu" print_menu_shows
}

# The fields of /proc/PID/stat after the command's name: state, parent, process group.
process_group() {
  local stat
  stat=$(cat "/proc/$1/stat")
  read -r _ _ group _ <<<"${stat##*) }"
  echo "$group"
}

# Ends Vantrel as HOW (signal, group, key or closed) says with WHAT, and expects it to be gone
# within a second with STATUS, the terminal restored where it still stands.
end_within_a_second() {  # HOW WHAT STATUS
  case $1 in
    signal) kill -s "$2" "$(vantrel_pid)" ;;
    group) kill -s "$2" -- "-$(process_group "$(vantrel_pid)")" ;;
    key) keys "$2" ;;
    closed) tmux_ kill-pane -t "$SESSION" ;;
  esac
  WAIT_TENTHS=10 wait_until "Vantrel to end within a second" exited
  expect_status "$3"
  if [[ $1 != closed ]]; then
    expect_terminal_restored
    expect_same_terminal_settings
  fi
}

# After Vantrel ended: the main screen with the wrapper's lines is back, the cursor shows and
# the line discipline is cooked with echo again.
expect_terminal_restored() {
  local modes
  wait_until "the wrapper's line after Vantrel" screen_shows "after vantrel"
  [[ $(tmux_ display -p -t "$SESSION" '#{alternate_on}') == 0 ]] ||
    fail "the alternate screen is still on"
  [[ $(tmux_ display -p -t "$SESSION" '#{cursor_flag}') == 1 ]] || fail "the cursor is hidden"
  text_at 1 1 "before vantrel" || fail "the main screen's contents did not come back"
  modes=" $(tr '\n' ' ' <"$WORK/stty") "
  [[ $modes == *" icanon "* && $modes == *" echo "* && $modes == *" isig "* ]] ||
    fail "the terminal was left out of cooked mode: $(cat "$WORK/stty")"
}

# Every terminal setting, as `stty -g` gives them, is what it was before Vantrel started.
expect_same_terminal_settings() {
  [[ -s $WORK/stty_before && -s $WORK/stty_after ]] || fail "no stty -g record"
  [[ $(cat "$WORK/stty_before") == "$(cat "$WORK/stty_after")" ]] ||
    fail "terminal settings changed: before $(cat "$WORK/stty_before"), after $(cat "$WORK/stty_after")"
}

expect_status() {  # STATUS
  [[ $(exit_status) == "$1" ]] || fail "exit status $(exit_status), expected $1"
}

# What Vantrel wrote to the terminal, once it has ended: the record between the wrapper's lines.
# Prints the name of a file holding it.
program_output() {
  local start end
  wait_until "the wrapper's line after Vantrel" grep -qa "after vantrel" "$WORK/output"
  start=$(grep -obaF 'before vantrel' "$WORK/output" | head -1 | cut -d: -f1)
  end=$(grep -obaF 'after vantrel' "$WORK/output" | tail -1 | cut -d: -f1)
  start=$((start + 16))  # past "before vantrel" and the CR LF the terminal made of its line end
  tail -c +$((start + 1)) "$WORK/output" | head -c $((end - start)) >"$WORK/program"
  echo "$WORK/program"
}

# capability TERM NAME [PARAMETER]: the description's string, empty when it has none.
capability() { tput -T "$1" "${@:2}" 2>/dev/null; }
# last_offset FILE TEXT: the byte offset of the text's last occurrence, -1 when absent or empty.
last_offset() {
  local found
  [[ -n $2 ]] || { echo -1; return; }
  found=$(grep -obaF -- "$2" "$1" | tail -1 | cut -d: -f1)
  echo "${found:--1}"
}
occurrences() { [[ -n $2 ]] && grep -oaF -- "$2" "$1" | wc -l || echo 0; }

# Table-driven scripts run each case in a subshell, so that a failed case ends only itself:
# run_case NAME FUNCTION ARGUMENTS..., skip_case NAME REASON, and finish at the end.
run_case() {
  CASE=$1
  shift
  if ("$@"); then
    PASSED=$((PASSED + 1))
    echo "ok: $TEST_NAME [$CASE]"
  else
    FAILED=$((FAILED + 1))
  fi
  stop_server
}
skip_case() {
  SKIPPED=$((SKIPPED + 1))
  echo "skip: $TEST_NAME [$1]: $2"
}
finish() {
  echo "$TEST_NAME: $PASSED passed, $FAILED failed, $SKIPPED skipped"
  ((FAILED == 0))
}
