#pragma once
// The console back end that supplies keys: the real terminal, or a key script in tests.
#include <chrono>

#include "core/key_codes.h"
#include "platform/screen.h"

namespace vantrel {

// The outside world of keys and time. Waiting shows the screen first, so the user always sees
// what the program has drawn before it waits.
class Console {
 public:
  virtual ~Console() = default;
  // Waits until a key is ready or the timeout has passed (forever when it is negative).
  // Returns true when a key is ready; the key stays unread.
  virtual bool WaitForKey(const TextScreen& screen, std::chrono::milliseconds timeout) = 0;
  // Takes the ready key; only called after WaitForKey returned true.
  virtual Key TakeKey() = 0;
  // Something else may have written over what is shown (a printer job, a report sent to the
  // terminal itself): the next wait draws the whole screen anew. Nothing to do where nothing
  // else can write.
  virtual void Repaint() {}
};

}  // namespace vantrel
