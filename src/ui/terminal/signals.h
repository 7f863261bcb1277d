#pragma once
// Signals while the terminal is taken over. The ending signals (every signal whose default
// action ends the process and that is no fault of the program: INT, TERM, HUP, QUIT, USR1, ALRM,
// the real-time signals, ...) are only recorded and wake the key wait, which ends the program in
// order; so are PIPE and XFSZ when another process sends them, while the kernel's own, for the
// program's write, are ignored and the write fails. The crash signals (SEGV, BUS, FPE, ILL,
// ABRT, TRAP, SYS, XCPU) restore the terminal and then take their usual course.
namespace vantrel::terminal {

// `restore` runs inside a crash signal's handler: it may only do what is async-signal-safe.
void CatchSignals(void (*restore)());
// Puts back the dispositions that were there before CatchSignals.
void ReleaseSignals();
// Readable once an ending signal has arrived, so that a wait for input can watch it.
int EndingSignalDescriptor();
// The first ending signal that arrived, 0 while none has.
int EndingSignal();

}  // namespace vantrel::terminal
