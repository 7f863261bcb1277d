/*
 * Ignores both signals for the object's lifetime; dispositions belong to the whole process, so
 * other threads' writes are affected as well.
 */
#include "platform/signals_as_errors.h"

namespace vantrel {

SignalsAsErrors::SignalsAsErrors() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &saved_pipe_);
  sigaction(SIGXFSZ, &ignore, &saved_file_size_);
}

SignalsAsErrors::~SignalsAsErrors() {
  sigaction(SIGXFSZ, &saved_file_size_, nullptr);
  sigaction(SIGPIPE, &saved_pipe_, nullptr);
}

}  // namespace vantrel
