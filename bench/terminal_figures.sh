#!/usr/bin/env bash
# Figures of the real binary in an 80x25 tmux pane: start-up to the first full frame, CPU while
# waiting for a key, bytes sent for a page turn and for a full repaint, peak resident memory.
# Usage: bench/terminal_figures.sh PATH/TO/vantrel [RUNS]
set -euo pipefail

binary=$(realpath "$1")
runs=${2:-5}
work=$(mktemp -d)
socket=perf-$$
tm() { tmux -L "$socket" -f /dev/null "$@"; }
socket_file="${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
trap 'tm kill-server 2>/dev/null || true; rm -rf "$work" "$socket_file"' EXIT
cd "$work"  # vantrel.prn is written here

# A pane that starts COMMAND only once told to, so that its output can be piped from the first
# byte on. Prints the pane's process id.
start_pane() {
  tm kill-server 2>/dev/null || true
  rm -f "$work/out"
  tm new-session -d -s s -x 80 -y 25 "tmux -L $socket wait-for go; exec $1"
  tm pipe-pane -t s -o "cat >> $work/out"
  tm display-message -p -t s '#{pane_pid}'
}
go() { tm wait-for -S go; }

bytes() { stat -c %s "$work/out" 2>/dev/null || echo 0; }

# Waits until PID blocks in poll (syscall 7: the key wait) and the pane's output has stopped.
settle() {
  local pid=$1 last=-1 now
  for _ in $(seq 400); do
    now=$(bytes)
    if [[ $now == "$last" ]] && read -r nr _ <"/proc/$pid/syscall" && [[ $nr == 7 ]]; then
      return 0
    fi
    last=$now
    sleep 0.05
  done
  echo "vantrel did not settle" >&2
  exit 1
}
# Waits until the pane's output has grown past BYTES, then settles.
grown() {
  for _ in $(seq 100); do (($(bytes) > $2)) && break; sleep 0.02; done
  settle "$1"
}
keys() { tm send-keys -t s "$@"; }
esc() { keys Escape; sleep 0.2; }  # alone, so that it does not merge with the next key as Alt
loan() { keys 100000 Enter 360 Enter 12 Enter Enter 1 Enter; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_ns() { awk '{print $1}' "/proc/$1/schedstat"; }
write_calls() { awk '/^syscw/ {print $2}' "/proc/$1/io"; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"; }

# Start-up: execve to the first blocking wait for a key, from the trace's own clock.
times=()
for _ in $(seq "$runs"); do
  pid=$(start_pane "strace -f --seccomp-bpf -ttt -e trace=execve,poll -o $work/trace $binary")
  go
  vantrel=""
  for _ in $(seq 100); do vantrel=$(pgrep -P "$pid" || true); [[ -n $vantrel ]] && break; sleep 0.05; done
  settle "$vantrel"
  keys C-c  # the wait's line is in the trace once the wait has ended
  for _ in $(seq 100); do kill -0 "$vantrel" 2>/dev/null || break; sleep 0.05; done
  times+=("$(awk '/execve\(/ && !t0 {t0 = $2} / poll\(.*, -1/ {print ($2 - t0) * 1000; exit}' \
    "$work/trace")")
done
printf 'start to first full frame (ms, under strace, %s runs): %s\n' "$runs" "${times[*]}"

# A page turn from the key's read to the start of the next key wait, from the trace's clock.
pid=$(start_pane "strace -f --seccomp-bpf -ttt -e trace=read,poll -o $work/trace $binary")
go
for _ in $(seq 100); do vantrel=$(pgrep -P "$pid" || true); [[ -n $vantrel ]] && break; sleep 0.05; done
settle "$vantrel"
loan
settle "$vantrel"
for _ in 1 2 3 4 5; do keys Space; sleep 0.2; settle "$vantrel"; done
keys C-c
for _ in $(seq 100); do kill -0 "$vantrel" 2>/dev/null || break; sleep 0.05; done
latencies=$(awk '/ read\(0, " ", / {key = $2}
  key && / poll\(.*, -1/ {printf "%.3f ", ($2 - key) * 1000; key = 0}' "$work/trace")
echo "page turn, key read to the next wait (ms, under strace): $latencies"

# Waiting, page turns and a repaint, on the typical road.
pid=$(start_pane "$binary")
echo "terminal: TERM=$(tm show-options -gv default-terminal) in an 80x25 pane of $(tmux -V)"
go
settle "$pid"
first_frame=$(bytes)
ticks=$(cpu_ticks "$pid") ns=$(cpu_ns "$pid") woken=$(wakeups "$pid")
sleep 10
echo "waiting 10 s for a key: $(($(cpu_ticks "$pid") - ticks)) ticks of $(getconf CLK_TCK)/s," \
  "$(($(cpu_ns "$pid") - ns)) ns on the CPU, $(($(wakeups "$pid") - woken)) wake-ups"

loan
settle "$pid"
turns=()
ns=$(cpu_ns "$pid") calls=$(write_calls "$pid")
for _ in 1 2 3 4 5; do
  before=$(bytes)
  keys Space
  grown "$pid" "$before"
  turns+=($(($(bytes) - before)))
done
echo "page turn: $((($(cpu_ns "$pid") - ns) / 5000)) us on the CPU," \
  "$((($(write_calls "$pid") - calls) / 5)) write calls (mean of 5)"
[[ $(tm capture-pane -p -t s | sed -n 4p) == " 61 "* ]] || { echo "page 6 is not shown" >&2; exit 1; }
before=$(bytes)
tm resize-window -t s -x 80 -y 26
grown "$pid" "$before"
before=$(bytes)
tm resize-window -t s -x 80 -y 25
grown "$pid" "$before"
repaint=$(($(bytes) - before))
echo "first frame (the form): $first_frame bytes"
echo "page turn: ${turns[*]} bytes; full repaint of the table at 80x25: $repaint bytes"
esc
esc
keys y
sleep 0.3

# Peak memory over the whole typical road: the loan, 15 pages, all five reports, the exit.
pid=$(start_pane "/usr/bin/time -v -o $work/time $binary")
go
for _ in $(seq 100); do vantrel=$(pgrep -P "$pid" || true); [[ -n $vantrel ]] && break; sleep 0.05; done
settle "$vantrel"
loan
for _ in $(seq 15); do settle "$vantrel"; keys Space; done
settle "$vantrel"
keys 1
settle "$vantrel"
keys n
for report in 2 3 4 5; do settle "$vantrel"; keys "$report"; done
settle "$vantrel"
esc
keys y
for _ in $(seq 100); do [[ -s $work/time ]] && grep -q 'Exit status' "$work/time" && break; sleep 0.05; done
echo "typical road: $(grep -E 'Maximum resident' "$work/time" | sed 's/^\s*//')," \
  "$(grep -E 'Exit status' "$work/time" | sed 's/^\s*//'), vantrel.prn $(stat -c %s vantrel.prn) bytes"
