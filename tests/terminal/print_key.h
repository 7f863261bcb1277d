#pragma once
// GoogleTest shows a key as "char N" or "ext N" in a failure, not as its bytes.
#include <ostream>

#include "core/key_codes.h"

namespace vantrel {

inline void PrintTo(const Key& key, std::ostream* os) {
  *os << (key.extended ? "ext " : "char ") << static_cast<int>(key.code);
}

}  // namespace vantrel
