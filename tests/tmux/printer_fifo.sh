# A FIFO as the printer never freezes the program: without a reader " Device Error " says
# "Check Printer" at once, with a reader that stops reading it says so within 6 seconds, and
# after the key printing goes on where it stopped, every byte once; a key typed before the
# window opens does not answer it. An ending signal, Ctrl-C or a closed terminal ends the
# program within a second while it waits for the FIFO, with the terminal as it was.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

REAL_VANTREL=$VANTREL
FIFO=$WORK/printer.fifo
mkfifo "$FIFO"
# Vantrel with the FIFO as its printer, started under the harness by exec, so its pid stays.
VANTREL=$WORK/vantrel-fifo
printf '#!/bin/sh\nexec "%s" --printer "%s"\n' "$REAL_VANTREL" "$FIFO" >"$VANTREL"
chmod +x "$VANTREL"

LOAN=(--balance 100000 --terms 360 --apr 12 --principals 1)
# The same loan typed into the form, the offered payment accepted.
ENTRIES=(100000 360 12 "" 1)
"$REAL_VANTREL" --report 4 "${LOAN[@]}" >"$WORK/report4.expected"
"$REAL_VANTREL" --report 5 "${LOAN[@]}" >"$WORK/report5.expected"

# reader FIFO READY GO OUT: opens the FIFO for reading without waiting for a writer, with a pipe
# of 4096 bytes, and tells so by creating READY; reads nothing until GO exists (GO empty: at
# once), then copies everything to OUT until the writer closes the FIFO after the report.
cat >"$WORK/reader.pl" <<'EOF'
use strict;
use Fcntl;
my ($fifo, $ready, $go, $out) = @ARGV;
sysopen(my $in, $fifo, O_RDONLY | O_NONBLOCK) or die "open $fifo: $!";
fcntl($in, 1031, 4096);  # F_SETPIPE_SZ
open(my $flag, '>', $ready) or die; close $flag;
select(undef, undef, undef, 0.05) until $go eq '' || -e $go;
open(my $copy, '>', $out) or die; binmode $copy;
my $seen = 0;
for (;;) {
  my $got = sysread($in, my $buffer, 65536);
  if ($got) { print $copy $buffer; $seen = 1; next; }
  last if defined $got && $seen;  # the end of the report: the writer has closed the FIFO
  select(undef, undef, undef, 0.01);
}
close $copy;
EOF
start_reader() {  # GO
  rm -f "$WORK/ready" "$WORK/reader-go" "$WORK/got"
  perl "$WORK/reader.pl" "$FIFO" "$WORK/ready" "$1" "$WORK/got" &
  echo $! >"$WORK/reader.pid"
  wait_until "the FIFO's reader" test -e "$WORK/ready"
}
reader_gone() { ! alive "$WORK/reader.pid"; }
stop_reader() {
  alive "$WORK/reader.pid" && kill "$(cat "$WORK/reader.pid")"
  wait 2>/dev/null
}
# The reader ends by itself once the report is through: it must have got exactly the expected.
expect_reader_got() {  # EXPECTED_FILE WHAT
  wait_until "the reader to get the whole report" reader_gone
  cmp -s "$WORK/got" "$1" || fail "the reader did not get $2 exactly"
}
trap 'stop_reader; cleanup' EXIT

device_error_shows() { text_at 17 54 " Device Error " && text_at 19 55 "Check Printer"; }
print_menu_alone() { print_menu_shows && ! text_at 17 54 " Device Error "; }

# Leaves through the exit question: status 0, the terminal as it was.
leave() {
  keys Escape
  wait_until "the question \"Exit to DOS ?\"" text_at 11 31 "Exit to DOS ?"
  keys y
  wait_for_exit
  expect_status 0
  expect_terminal_restored
  expect_same_terminal_settings
}

CASE="no reader"
start_vantrel TERM=xterm-256color
to_print_menu "${ENTRIES[@]}"
keys 5
WAIT_TENTHS=60 wait_until "\"Check Printer\" within 6 s" device_error_shows
start_reader ""
keys Space
wait_until "the print menu without the window" print_menu_alone
expect_reader_got "$WORK/report5.expected" "report 5"
leave

CASE="a reader that stops"
start_reader "$WORK/reader-go"
start_vantrel TERM=xterm-256color
to_print_menu "${ENTRIES[@]}"
keys 4
started=$SECONDS
WAIT_TENTHS=60 wait_until "\"Check Printer\" within 6 s" device_error_shows
((SECONDS - started >= 4)) || fail "the window came before the 5 seconds without progress"
touch "$WORK/reader-go"
keys Space
wait_until "the print menu without the window" print_menu_alone
expect_reader_got "$WORK/report4.expected" "report 4, every line once and in order"
awk 'length($0) > 81 { found = 1 } END { exit !found }' "$WORK/got" &&
  fail "a printed line is longer than 80 columns"
leave

# A key typed while the printer is waited for, a second before the window comes, does not
# close the window as it opens: only a key pressed once it shows answers it.
CASE="a key typed before the window"
start_reader "$WORK/reader-go"
start_vantrel TERM=xterm-256color
to_print_menu "${ENTRIES[@]}"
keys 4
sleep 4
device_error_shows && fail "the window came before the 5 seconds without progress"
keys Space
WAIT_TENTHS=30 wait_until "\"Check Printer\" after the typed key" device_error_shows
sleep 1.5
device_error_shows || fail "the key typed before the window closed it"
touch "$WORK/reader-go"
keys Space
wait_until "the print menu without the window" print_menu_alone
expect_reader_got "$WORK/report4.expected" "report 4, every line once and in order"
leave

# While Vantrel waits for the FIFO, before the window and in it.
#   how     what  exit status  when
cases=(
  "signal|TERM|143|wait"
  "signal|HUP|129|wait"
  "key|C-c|130|wait"
  "closed|terminal|129|wait"
  "signal|TERM|143|window"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r how what expected when <<<"$entry"
  CASE="$how $what in the $when"
  start_reader "$WORK/reader-go"
  start_vantrel TERM=xterm-256color
  to_print_menu "${ENTRIES[@]}"
  keys 4
  if [[ $when == window ]]; then
    WAIT_TENTHS=60 wait_until "\"Check Printer\"" device_error_shows
  else
    sleep 1
    device_error_shows && fail "the window came within a second"
  fi
  end_within_a_second "$how" "$what" "$expected"
  stop_reader
done
echo "PASS: $TEST_NAME"
