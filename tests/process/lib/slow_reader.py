#!/usr/bin/python3
# Usage: slow_reader.py OUTPUT SIGNAL DELAY COMMAND...: runs COMMAND with its standard output to
# a pipe that is read slowly (512 bytes every 2 ms) into OUTPUT, sends it SIGNAL (TERM, INT or
# HUP) DELAY seconds after the start, or with DELAY "output" once its first bytes are read
# (however slowly a build starts, under an emulator on a busy machine say), and prints its exit
# status as a shell gives it. The signal
# acts as it would from a terminal: the command starts with the three at their default actions,
# whatever this script's parent ignores.
import os
import signal
import subprocess
import sys
import threading
import time

output, name, delay, command = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
ending = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


def default_actions():
    for number in ending:
        signal.signal(number, signal.SIG_DFL)


child = subprocess.Popen(command, stdout=subprocess.PIPE, preexec_fn=default_actions)
send = lambda: child.send_signal(getattr(signal, "SIG" + name))
if delay != "output":
    threading.Timer(float(delay), send).start()
with open(output, "wb") as out:
    while piece := os.read(child.stdout.fileno(), 512):
        out.write(piece)
        if delay == "output":
            send()
            delay = "sent"
        time.sleep(0.002)
status = child.wait()
print(128 - status if status < 0 else status)
