#pragma once
// Extended values in tests: made from their 80-bit image, and printed with it when a check fails.
#include <cstdint>
#include <ios>
#include <ostream>

#include "core/extended.h"

namespace vantrel {

inline void PrintTo(Extended value, std::ostream* out) {
  const ExtendedBits bits = value.Bits();
  *out << static_cast<double>(value) << " (" << std::hex << bits.sign_exponent << ':'
       << bits.significand << std::dec << ')';
}

namespace testing {

inline Extended Bits(uint64_t significand, uint16_t sign_exponent) {
  return Extended::FromBits({significand, sign_exponent});
}

// The integer bit alone: 1.000... in the significand.
inline constexpr uint64_t kTopBit = uint64_t{1} << 63;
// The biased exponent of 1.
inline constexpr uint16_t kBiasOfOne = 0x3FFF;

}  // namespace testing
}  // namespace vantrel
