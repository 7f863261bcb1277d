#include "core/extended.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/extended_mpfr.h"

namespace vantrel {

// A long double as a 64-bit MPFR number on the stack, and back; both conversions are exact in
// the format's range.
class MpfrCopy {
 public:
  MpfrCopy() {
    mpfr_custom_init_set(number_, MPFR_ZERO_KIND, 0, extended_mpfr::kPrecision, &limb_);
  }
  explicit MpfrCopy(Extended value) : MpfrCopy() {
    extended_mpfr::UseExtendedRange();
    mpfr_set_ld(number_, value.value_, MPFR_RNDN);
  }
  MpfrCopy(const MpfrCopy&) = delete;
  MpfrCopy& operator=(const MpfrCopy&) = delete;

  mpfr_ptr get() { return number_; }
  Extended Value() const { return Extended(mpfr_get_ld(number_, MPFR_RNDN)); }

 private:
  mp_limb_t limb_ = 0;
  mpfr_t number_;
};

// The x87's memory image: the 64-bit significand, then the sign and exponent, little-endian.
Extended Extended::FromBits(ExtendedBits bits) {
  Extended result;
  std::memcpy(&result.value_, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&result.value_) + sizeof bits.significand,
              &bits.sign_exponent, sizeof bits.sign_exponent);
  return result;
}

ExtendedBits Extended::Bits() const {
  ExtendedBits bits;
  std::memcpy(&bits.significand, &value_, sizeof bits.significand);
  std::memcpy(&bits.sign_exponent,
              reinterpret_cast<const unsigned char*>(&value_) + sizeof bits.significand,
              sizeof bits.sign_exponent);
  return bits;
}

// Where the result is normal it is x with another exponent, exact. Beyond either end of the
// normal range, x's significand at that end times the power of two that carries it the rest of
// the way: one multiplication, so one rounding, in the mode in force, to a subnormal, zero or
// infinity. A power past 2^16383 or below 2^-16382 is clamped to it: a result already past
// infinity, or below 2^-32763 (far under half the smallest subnormal, 2^-16446), rounds the same
// in every mode whatever the exact power.
Extended Scale(Extended x, int n) {
  if (x == 0 || !IsFinite(x)) return x;
  constexpr int kTopExponent = 0x7FFE;  // biased; the bias is 0x3FFF
  constexpr int kBias = 0x3FFF;
  constexpr uint64_t kIntegerBit = uint64_t{1} << 63;
  ExtendedBits bits = x.Bits();
  const auto sign = static_cast<uint16_t>(bits.sign_exponent & 0x8000);
  int exponent = bits.sign_exponent & 0x7FFF;
  if (exponent == 0) {  // subnormal: the same value with the integer bit set, exponent below 1
    const int shift = std::countl_zero(bits.significand);
    bits.significand <<= shift;
    exponent = 1 - shift;
  }
  const int64_t scaled = int64_t{exponent} + n;
  const auto with_exponent = [&](int64_t biased) {
    return Extended::FromBits({bits.significand, static_cast<uint16_t>(sign | biased)});
  };
  const auto power = [](int64_t power_of_two) {
    return Extended::FromBits({kIntegerBit, static_cast<uint16_t>(kBias + power_of_two)});
  };
  if (scaled >= 1 && scaled <= kTopExponent) return with_exponent(scaled);
  if (scaled > kTopExponent) {
    return with_exponent(kTopExponent) * power(std::min<int64_t>(scaled - kTopExponent, kBias));
  }
  return with_exponent(1) * power(std::max<int64_t>(scaled - 1, 1 - kBias));
}

Extended ScaledLog2(Extended y, Extended x) {
  MpfrCopy y_copy(y), x_copy(x), result;
  extended_mpfr::ScaledLog2(result.get(), y_copy.get(), x_copy.get());
  return result.Value();
}

Extended TwoToTheMinusOne(Extended f) {
  MpfrCopy f_copy(f), result;
  extended_mpfr::TwoToTheMinusOne(result.get(), f_copy.get());
  return result.Value();
}

}  // namespace vantrel
