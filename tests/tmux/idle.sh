# A Vantrel waiting for a key blocks in the kernel: over three seconds of waiting it uses no
# measurable processor time. A polling loop would use nearly all of it (about 300 ticks of the
# usual 100 per second); 2 ticks allow for the kernel's accounting granularity.
# shellcheck source=lib/tmux.sh
source "$(dirname "$0")/lib/tmux.sh"

cpu_ticks() {  # user + system time of the process, in clock ticks
  local stat
  stat=$(<"/proc/$1/stat")
  stat=${stat##*) }  # the fields after the command name, which may hold blanks
  read -ra fields <<<"$stat"
  echo $((fields[11] + fields[12]))  # utime and stime are fields 14 and 15 of the whole line
}

start_vantrel TERM=xterm-256color
wait_for_entry_screen
sleep 0.5
pid=$(vantrel_pid)
before=$(cpu_ticks "$pid")
sleep 3
after=$(cpu_ticks "$pid")
exited && fail "Vantrel ended while it should wait"
used=$((after - before))
((used <= 2)) || fail "a waiting Vantrel used $used clock ticks of processor time in 3 s"
echo "PASS: $TEST_NAME ($used ticks in 3 s)"
