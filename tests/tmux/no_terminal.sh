# Where Vantrel cannot draw, it says so in one line on standard error and ends with status 1,
# leaving the terminal untouched.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

# one_line_error WORD: standard error holds exactly one line, "vantrel: ..." naming the word.
one_line_error() {
  local lines
  lines=$(wc -l <"$WORK/stderr")
  [[ $lines == 1 ]] || fail "standard error has $lines lines, expected one: $(cat "$WORK/stderr")"
  [[ $(cat "$WORK/stderr") == "vantrel: "*"$1"* ]] ||
    fail "the error line does not name \"$1\": $(cat "$WORK/stderr")"
}

# Without any terminal at all, as in a pipeline or a cron job.
CASE="no terminal"
"$VANTREL" </dev/null >"$WORK/stdout" 2>"$WORK/stderr"
status=$?
[[ $status == 1 ]] || fail "exit status $status, expected 1"
one_line_error "terminal"
[[ -s $WORK/stdout ]] && fail "Vantrel wrote to standard output: $(cat -v "$WORK/stdout")"

# In a terminal, but one that cannot be used.
#   env arguments                           the error names   standard output to a file
cases=(
  "TERM=xterm-256color|terminal|yes"
  "TERM=no-such-terminal|no-such-terminal|"
  "-u TERM|TERM|"
  "TERM=dumb|dumb|"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r arguments word to_file <<<"$entry"
  CASE="$arguments${to_file:+, standard output to a file}"
  read -ra env_arguments <<<"$arguments"
  VANTREL_STDOUT=${to_file:+$WORK/stdout} start_vantrel "${env_arguments[@]}"
  wait_for_exit
  expect_status 1
  one_line_error "$word"
  [[ -n $to_file && -s $WORK/stdout ]] &&
    fail "Vantrel wrote to standard output: $(cat -v "$WORK/stdout")"
  expect_terminal_restored
done
echo "PASS: $TEST_NAME"
