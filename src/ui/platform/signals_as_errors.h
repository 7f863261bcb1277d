#pragma once
// While a printer destination writes, a reader that went away gives EPIPE and a file-size limit
// EFBIG, as errors the device-error window shows, instead of ending the program by SIGPIPE or
// SIGXFSZ. The dispositions before are put back at the end of the scope.
#include <signal.h>

namespace vantrel {

class SignalsAsErrors {
 public:
  SignalsAsErrors();
  ~SignalsAsErrors();
  SignalsAsErrors(const SignalsAsErrors&) = delete;
  SignalsAsErrors& operator=(const SignalsAsErrors&) = delete;

 private:
  struct sigaction saved_pipe_ {};
  struct sigaction saved_file_size_ {};
};

}  // namespace vantrel
