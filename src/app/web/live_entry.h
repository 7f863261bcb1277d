#pragma once
// The C entry point the page's script calls in the WebAssembly module.

extern "C" {
// LivePlan of a NUL-ended UTF-8 request; the answer is allocated with malloc, for the caller to
// free.
char* VantrelLivePlan(const char* request);
}
