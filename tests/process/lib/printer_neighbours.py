#!/usr/bin/python3
"""Reports that fail while another program appends to the same printer file without a lock
(unlocking_appender.py, a line every 20 µs): not one of its bytes may be lost.

Usage: printer_neighbours.py VANTREL RUNS. The runs take turns at six ways to fail, under the
real file-size limit or with faults that strace injects into the real system calls:
- the limit leaves no room for the report: refused before a byte is written;
- the report's write fails (EIO), or the reservation of its space does (ENOSPC): the same;
- the limit leaves some room, and the reservation is held up for 2 ms while the neighbour
  appends, so that the write is at times cut short at the limit; the same with the cut held up
  for 5 ms, the window in which a cut would take the neighbour's lines with it;
- the neighbour paused, and this script appends a line while the reservation is held up (so
  that the write is cut short) and another while the cut is held up.
A report cut short is taken back where the file still ends with it and no one has it open, or
stays and is called incomplete. The first half of the runs has a neighbour that opens the file
for each line, the second half one that keeps it open. After each run, the bytes it added
besides the neighbours' lines must be the whole report (status 0), nothing (status 1), or a
part of it when the message says the report there is incomplete; at the end the file must hold
every line the neighbours wrote, in order. Prints the failures and the count of each outcome;
exits 1 when a check failed."""

import os
import re
import resource
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
FOREIGN = re.compile(rb"foreign (\d{9})\n")
BETWEEN = re.compile(rb"between (\d{9})\n")
CUT = re.compile(r"ftruncate\(.*\) += 0\b")  # as strace writes a cut that succeeded
LOAN = ["--report", "4", "--balance", "100000", "--terms", "360", "--apr", "12",
        "--principals", "1"]
LIMIT = "file-size limit reached (fault 57)"
# The neighbour appends some 850 bytes a millisecond, more while a run starts than in the 2 ms
# of the held-up reservation: the room past the report grows from run to run, so that at some
# sizes the report fits at the check and no longer at the write.
ROOM_STEP, ROOM_STEPS = 1000, 24
# A line appended while the neighbour is paused: more than the room the limit leaves.
ONE_LINE_ROOM = 8

# name, strace injections, room the limit leaves past the report (None: no limit; "steps": as
# above), the neighbour paused, the message's words
CASES = [
    ("no room under the limit", [], -1, False, LIMIT),
    ("the write fails", ["write:error=EIO:when=1"], None, False, "printer not ready (fault 25)"),
    ("no space to reserve", ["fallocate:error=ENOSPC"], None, False,
     "printer out of paper (fault 27)"),
    ("cut short", ["fallocate:delay_exit=2000"], "steps", False, LIMIT),
    ("cut short, the cut held up", ["fallocate:delay_exit=2000", "ftruncate:delay_enter=5000"],
     "steps", False, LIMIT),
    ("cut short by one line", ["fallocate:delay_exit=50000", "ftruncate:delay_enter=5000"],
     ONE_LINE_ROOM, True, LIMIT),
]


def main():
    vantrel, runs = sys.argv[1], int(sys.argv[2])
    report = subprocess.run([vantrel] + LOAN, capture_output=True, check=True).stdout
    failures = []
    outcomes = {}
    between = []  # the run of each line this script appended
    # LeakSanitizer cannot run under a tracer; the sanitizer build's other checks still do.
    environment = dict(os.environ)
    environment["ASAN_OPTIONS"] = ":".join(
        filter(None, [os.environ.get("ASAN_OPTIONS", ""), "detect_leaks=0"]))

    def check(name, holds, detail=""):
        if not holds:
            failures.append(name)
            print(f"FAIL {name}: {detail}")

    def append_between(path, run):
        with open(path, "ab") as shared:
            shared.write(b"between %09d\n" % run)
        between.append(run)

    def has_open(neighbour, path):
        folder = f"/proc/{neighbour.pid}/fd"
        return any(os.readlink(os.path.join(folder, fd)) == path for fd in os.listdir(folder))

    def tracing_stop(tracer):
        """The tracer's child, the report, stopped by it: here only in the calls it traces."""
        try:
            with open(f"/proc/{tracer.pid}/task/{tracer.pid}/children") as children:
                child = children.read().split()[0]
            with open(f"/proc/{child}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] == "t"
        except (OSError, IndexError):
            return False

    def held(path, kind):
        """A lock of the kind (" OFDLCK ", " LEASE ") on the file, as /proc/locks lists them."""
        inode = f":{os.stat(path).st_ino} "
        with open("/proc/locks") as locks:
            return any(kind in line and inode in line for line in locks)

    def stopped(neighbour):
        """The neighbour stopped between two of its writes: a write that crosses a page boundary
        moves the length twice, so that a length read meanwhile falls inside a line."""
        neighbour.send_signal(signal.SIGSTOP)
        while open(f"/proc/{neighbour.pid}/stat").read().rsplit(")", 1)[1].split()[0] != "T":
            pass

    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "shared.prn")
        trace = os.path.join(work, "trace")
        open(path, "wb").close()
        written = 0  # the neighbours' lines so far, numbered from 0
        for mode, first, last in (("reopened", 0, runs // 2), ("held", runs // 2, runs)):
            started = os.path.getsize(path)
            neighbour = subprocess.Popen(
                [sys.executable, os.path.join(HERE, "unlocking_appender.py"), path, mode,
                 str(written)], stdout=subprocess.PIPE)
            while os.path.getsize(path) == started:
                pass  # until the neighbour has begun
            for run in range(first, last):
                name, injections, room, paused, words = CASES[run % len(CASES)]
                stopped(neighbour)
                while paused and mode == "reopened" and has_open(neighbour, path):
                    neighbour.send_signal(signal.SIGCONT)  # stopped between its open and close
                    stopped(neighbour)
                before = os.path.getsize(path)
                if not paused:
                    neighbour.send_signal(signal.SIGCONT)
                if room == "steps":
                    room = ROOM_STEP * (run // len(CASES) % ROOM_STEPS)
                limit = None if room is None else before + len(report) + room

                def limited(limit=limit):
                    if limit is not None:
                        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

                # Only the calls injected into and the cut stop at the tracer, and only on the
                # shared file (-P), not a sanitizer's own writes: every stop is time in which the
                # neighbour appends.
                calls = {injection.split(":")[0] for injection in injections} | {"ftruncate"}
                command = ["strace", "-qq", "-o", trace, "-P", path,
                           "-e", "trace=" + ",".join(sorted(calls))]
                for injection in injections:
                    command += ["-e", "inject=" + injection]
                command += [vantrel] + LOAN + ["--printer", path]
                if paused:
                    # A line of this script's while the reservation is held up (the report has
                    # its lock, and the tracer holds it), so that the write is cut short; another
                    # once the report holds its lease for the cut, which is held up: that open
                    # waits for the lease.
                    done = subprocess.Popen(command, stderr=subprocess.PIPE, preexec_fn=limited,
                                            env=environment)
                    while done.poll() is None and not (held(path, " OFDLCK ") and
                                                       tracing_stop(done)):
                        pass
                    time.sleep(0.001)  # past the stop at the call's entry, into the held-up exit
                    append_between(path, run)
                    while done.poll() is None and not held(path, " LEASE "):
                        pass
                    append_between(path, run)
                    stderr = done.communicate()[1]
                    status = done.returncode
                else:
                    done = subprocess.run(command, capture_output=True, preexec_fn=limited,
                                          env=environment)
                    stderr, status = done.stderr, done.returncode
                stopped(neighbour)
                after = os.path.getsize(path)
                neighbour.send_signal(signal.SIGCONT)
                with open(path, "rb") as shared:
                    shared.seek(before)
                    added = shared.read(after - before)
                left = BETWEEN.sub(b"", FOREIGN.sub(b"", added))
                message = stderr.decode()
                prefix = f"vantrel: printing to '{path}' failed: "
                incomplete = message.endswith("; the report there is incomplete\n")
                said = message[len(prefix):].removesuffix("\n").removesuffix(
                    "; the report there is incomplete")
                with open(trace) as traced:
                    cut = any(CUT.match(line) for line in traced)
                where = f"run {run} ({name}, neighbour {mode})"
                if status == 0:
                    outcome = "printed whole"
                    check(where, left == report and not message, f"{len(left)} bytes, {message}")
                else:
                    outcome = ("left incomplete" if incomplete else
                               "taken back" if cut else "refused")
                    check(where, status == 1 and message.startswith(prefix) and said == words,
                          f"status {status}: {message!r}")
                    if incomplete:
                        check(where + ": a part of the report stays",
                              0 < len(left) < len(report) and report.startswith(left),
                              f"{len(left)} bytes")
                    else:
                        check(where + ": nothing of the report stays", left == b"",
                              f"{len(left)} bytes")
                key = f"{name}, neighbour {mode}: {outcome}"
                outcomes[key] = outcomes.get(key, 0) + 1
            neighbour.send_signal(signal.SIGTERM)
            written = int(neighbour.communicate()[0])
            with open(path, "rb") as shared:
                numbers = [int(found) for found in FOREIGN.findall(shared.read())]
                shared.seek(0)
                found_between = [int(found) for found in BETWEEN.findall(shared.read())]
            check(f"every line of the neighbours up to the {mode} one's once, in order",
                  numbers == list(range(written)), f"{len(numbers)} lines found of {written}")
            check("every line appended between", found_between == between,
                  f"{len(found_between)} of {len(between)}")
    for key in sorted(outcomes):
        print(f"{outcomes[key]:6d}  {key}")
    taken_back = sum(n for key, n in outcomes.items() if key.endswith("taken back"))
    left = sum(n for key, n in outcomes.items() if key.endswith("left incomplete"))
    check("reports cut short were taken back, and others left as incomplete",
          runs < 2 * len(CASES) or (taken_back > 0 and left > 0), f"{taken_back} and {left}")
    print(f"{runs} runs beside {written} lines of the neighbours and {len(between)} of this "
          f"script's: {len(failures)} checks failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
