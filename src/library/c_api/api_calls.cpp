#include "c_api/api_calls.h"

namespace vantrel {

namespace {

// The C API's one piece of state outside its handles: each thread's last message, so that
// threads on handles of their own read their own.
thread_local std::string thread_message;

}  // namespace

vantrel_status Answer(vantrel_status status, std::string message) {
  thread_message = std::move(message);
  return status;
}

vantrel_status Answer(const Refusal& refusal) {
  return Answer(static_cast<vantrel_status>(ExitCode(refusal.status)), refusal.message);
}

vantrel_status Invalid(const char* what) {
  return Answer(VANTREL_INVALID, std::string("vantrel: ") + what);
}

vantrel_status GiveText(const std::string& kept, const char** text, std::size_t* length) {
  if (text == nullptr) return Invalid("no place for the text");
  *text = kept.c_str();
  if (length != nullptr) *length = kept.size();
  return Answer(VANTREL_OK);
}

}  // namespace vantrel

extern "C" {

const char* vantrel_version(void) {
  return VANTREL_VERSION;
}

const char* vantrel_message(void) {
  return vantrel::thread_message.c_str();
}

}  // extern "C"
