#!/usr/bin/python3
# Usage: peak_rss.py RESULT COMMAND...: runs COMMAND (its standard streams are this script's)
# and writes "STATUS PEAK_KIB" to RESULT: the exit status as a shell gives it, and the
# command's peak resident memory as /proc/PID/status shows it (VmHWM), read at the moment it
# exits. The process is traced for that alone: it stops as it exits, still with its memory.
import ctypes
import os
import signal
import sys

PTRACE_TRACEME, PTRACE_CONT, PTRACE_SETOPTIONS = 0, 7, 0x4200
PTRACE_O_TRACEEXEC, PTRACE_O_TRACEEXIT = 0x10, 0x40
PTRACE_EVENT_EXEC, PTRACE_EVENT_EXIT = 4, 6

libc = ctypes.CDLL(None, use_errno=True)
libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p]
result, command = sys.argv[1], sys.argv[2:]

pid = os.fork()
if pid == 0:
    if libc.ptrace(PTRACE_TRACEME, 0, None, None) != 0:
        os._exit(126)
    try:
        os.execvp(command[0], command)
    finally:
        os._exit(127)

os.waitpid(pid, 0)  # stopped by SIGTRAP at the exec
# A command that execs again (a wrapper script, an emulator) stops at an event, not a SIGTRAP.
libc.ptrace(PTRACE_SETOPTIONS, pid, None, PTRACE_O_TRACEEXEC | PTRACE_O_TRACEEXIT)
libc.ptrace(PTRACE_CONT, pid, None, None)
peak = ""
while True:
    _, status = os.waitpid(pid, 0)
    if os.WIFEXITED(status) or os.WIFSIGNALED(status):
        break
    deliver = os.WSTOPSIG(status)
    event = status >> 16
    if deliver == signal.SIGTRAP and event == PTRACE_EVENT_EXIT:
        with open(f"/proc/{pid}/status") as lines:
            for line in lines:
                if line.startswith("VmHWM:"):
                    peak = line.split()[1]
    if deliver == signal.SIGTRAP and event in (PTRACE_EVENT_EXEC, PTRACE_EVENT_EXIT):
        deliver = 0
    libc.ptrace(PTRACE_CONT, pid, None, deliver)
code = os.WEXITSTATUS(status) if os.WIFEXITED(status) else 128 + os.WTERMSIG(status)
with open(result, "w") as out:
    out.write(f"{code} {peak}\n")
