#pragma once
// Signals while the terminal is taken over. The ending signals (INT, TERM, HUP, QUIT) are only
// recorded and wake the key wait, which ends the program in order; the crash signals (SEGV,
// BUS, FPE, ILL, ABRT) restore the terminal and then take their usual course.
namespace vantrel::terminal {

// `restore` runs inside a crash signal's handler.
void CatchSignals(void (*restore)());
// Puts back the dispositions that were there before CatchSignals.
void ReleaseSignals();
// Readable once an ending signal has arrived, so that a wait for input can watch it.
int EndingSignalDescriptor();
// The first ending signal that arrived, 0 while none has.
int EndingSignal();

}  // namespace vantrel::terminal
