#include "core/extended.h"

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
