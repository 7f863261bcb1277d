#!/usr/bin/python3
# Usage: unlocking_appender.py FILE held|reopened FIRST: appends numbered lines from FIRST on
# ("foreign 000000042\n") to FILE with O_APPEND and no lock, one write a line, about every 20 µs,
# until SIGTERM; then prints the number after its last line. "held" keeps one descriptor open throughout, as a logger does;
# "reopened" opens and closes the file for each line, as a shell's >> does.
import os
import signal
import sys
import time

path, mode, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
stopping = False


def stop(*_):
    global stopping
    stopping = True


signal.signal(signal.SIGTERM, stop)
flags = os.O_WRONLY | os.O_APPEND | os.O_CREAT
held = os.open(path, flags) if mode == "held" else None
while not stopping:
    line = b"foreign %09d\n" % count
    if held is None:
        fd = os.open(path, flags)
        os.write(fd, line)
        os.close(fd)
    else:
        os.write(held, line)
    count += 1
    # A sleep this short would last some 70 µs: the wait spins instead.
    resume = time.perf_counter() + 0.00002
    while time.perf_counter() < resume:
        pass
print(count)
