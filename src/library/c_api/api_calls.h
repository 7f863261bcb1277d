#pragma once
// What every call of the C API does around its work: no exception crosses into C, the status
// says how it went, and the thread's message tells why it did not.
#include <new>
#include <string>

#include <vantrel/vantrel.h>
#include "binding/parsed_options.h"

namespace vantrel {

// Sets the thread's message ("" for none) and gives back `status`.
vantrel_status Answer(vantrel_status status, std::string message = "");
vantrel_status Answer(const Refusal& refusal);

// `work()` returns the call's status; what it throws becomes one.
template <class Work>
vantrel_status Guarded(const Work& work) noexcept {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return Answer(VANTREL_NO_MEMORY, "vantrel: out of memory");
  } catch (const std::exception& failure) {
    return Answer(VANTREL_FAILED, std::string("vantrel: ") + failure.what());
  } catch (...) {
    return Answer(VANTREL_FAILED, "vantrel: an unexpected failure");
  }
}

// A null pointer where the call needs one.
vantrel_status Invalid(const char* what);

// A text the handle keeps, given out as its bytes and length.
vantrel_status GiveText(const std::string& kept, const char** text, std::size_t* length);

}  // namespace vantrel
