#include "core/extended.h"

#include <bit>
#include <cassert>
#include <limits>
#include <type_traits>

#include "core/extended_mpfr.h"

namespace vantrel {

namespace {

using extended_mpfr::kMinExponent;
using extended_mpfr::kPrecision;
using extended_mpfr::UseExtendedRange;

// The exponent (MPFR's convention) of 2^-16382, the smallest normal value; below it the format
// has fewer than 64 bits.
constexpr int64_t kMinNormalExponent = -16381;

static_assert(GMP_NUMB_BITS == 64, "one limb holds the 64-bit significand");
static_assert(sizeof(mpfr_exp_t) <= sizeof(int64_t));

// The 64-bit significand rounded once, to nearest even, onto the grid of a binary format of
// `digits` bits whose smallest normal value has the exponent min_exponent (MPFR's convention):
// the integer significand of the result, subnormal or normal; it may carry into 2^digits.
uint64_t RoundToGrid(uint64_t significand, int64_t exponent, int digits, int64_t min_exponent) {
  // The bits dropped below the format's last place, more for a subnormal result.
  const int64_t dropped =
      exponent >= min_exponent ? 64 - digits : 64 - digits + (min_exponent - exponent);
  if (dropped > 64) return 0;  // below half the smallest subnormal
  if (dropped == 64) return significand > (uint64_t{1} << 63) ? 1 : 0;  // exactly half: to 0
  const uint64_t kept = significand >> dropped;
  const uint64_t rest = significand & ((uint64_t{1} << dropped) - 1);
  const uint64_t half = uint64_t{1} << (dropped - 1);
  return kept + (rest > half || (rest == half && (kept & 1) != 0));
}

}  // namespace

// A read-only MPFR view of a value, pointing at its significand.
class MpfrView {
 public:
  explicit MpfrView(const Extended& value) {
    static_assert(Extended::kNan == MPFR_NAN_KIND && Extended::kInf == MPFR_INF_KIND &&
                  Extended::kZero == MPFR_ZERO_KIND && Extended::kRegular == MPFR_REGULAR_KIND);
    mpfr_custom_init_set(number_, value.kind_, static_cast<mpfr_exp_t>(value.exponent_), kPrecision,
                         const_cast<uint64_t*>(&value.significand_));
  }
  MpfrView(const MpfrView&) = delete;
  MpfrView& operator=(const MpfrView&) = delete;
  mpfr_srcptr get() const { return number_; }

 private:
  mpfr_t number_;
};

// A 64-bit MPFR result on the stack, read back into a value once it is in the format.
class MpfrResult {
 public:
  MpfrResult() { mpfr_custom_init_set(number_, MPFR_ZERO_KIND, 0, kPrecision, &limb_); }
  MpfrResult(const MpfrResult&) = delete;
  MpfrResult& operator=(const MpfrResult&) = delete;
  mpfr_ptr get() { return number_; }

  // After an operation rounded to 64 bits with this ternary value.
  Extended Rounded(int ternary) {
    extended_mpfr::Subnormalize(number_, ternary);
    return Value();
  }
  // For results that are exact, or already in the format.
  Extended Value() const {
    Extended result;
    result.kind_ = mpfr_custom_get_kind(number_);
    if (result.kind_ == Extended::kRegular || result.kind_ == -Extended::kRegular) {
      result.exponent_ = mpfr_custom_get_exp(number_);
      result.significand_ = limb_;
    }
    return result;
  }

 private:
  mp_limb_t limb_ = 0;
  mpfr_t number_;
};

template <typename Binary>
Extended Extended::FromBinary(Binary value) {
  using Bits = std::conditional_t<sizeof(Binary) == 4, uint32_t, uint64_t>;
  constexpr int kWidth = std::numeric_limits<Bits>::digits;
  constexpr int kFractionBits = std::numeric_limits<Binary>::digits - 1;
  constexpr int kExponentAllOnes = (1 << (kWidth - 1 - kFractionBits)) - 1;
  constexpr int kBias = std::numeric_limits<Binary>::max_exponent - 1;
  const uint64_t bits = std::bit_cast<Bits>(value);
  const int sign = (bits >> (kWidth - 1)) != 0 ? -1 : 1;
  const int biased = static_cast<int>(bits >> kFractionBits & kExponentAllOnes);
  const uint64_t fraction = bits & ((uint64_t{1} << kFractionBits) - 1);
  Extended result;
  if (biased == kExponentAllOnes) {
    result.kind_ = fraction == 0 ? sign * kInf : kNan;
  } else if (biased == 0 && fraction == 0) {
    result.kind_ = sign * kZero;
  } else if (biased == 0) {
    // A subnormal, fraction * 2^(1 - bias - fraction bits), is a normal value here.
    const int shift = std::countl_zero(fraction);
    result.kind_ = sign * kRegular;
    result.significand_ = fraction << shift;
    result.exponent_ = 64 + 1 - kBias - kFractionBits - shift;
  } else {
    result.kind_ = sign * kRegular;
    result.significand_ = (fraction | uint64_t{1} << kFractionBits) << (63 - kFractionBits);
    result.exponent_ = biased - (kBias - 1);
  }
  return result;
}

Extended::Extended(float value) : Extended(FromBinary(value)) {}
Extended::Extended(double value) : Extended(FromBinary(value)) {}

Extended Extended::FromBits(ExtendedBits bits) {
  Extended result;
  const int sign = (bits.sign_exponent & 0x8000) != 0 ? -1 : 1;
  const int biased = bits.sign_exponent & 0x7FFF;
  if (biased == 0x7FFF) {
    // The canonical encodings only: 1.000... is infinity, anything else a NaN.
    result.kind_ = bits.significand << 1 == 0 ? sign * kInf : kNan;
  } else if (bits.significand == 0) {
    result.kind_ = sign * kZero;
  } else if (biased == 0) {
    // A subnormal, significand * 2^-16445, normalized into the limb.
    const int shift = std::countl_zero(bits.significand);
    result.kind_ = sign * kRegular;
    result.significand_ = bits.significand << shift;
    result.exponent_ = kMinNormalExponent - shift;
  } else {
    // significand * 2^(biased - 16383 - 63) = 0.significand * 2^(biased - 16382).
    result.kind_ = sign * kRegular;
    result.significand_ = bits.significand;
    result.exponent_ = biased - 16382;
  }
  return result;
}

ExtendedBits Extended::Bits() const {
  ExtendedBits bits;
  const uint16_t sign = kind_ < 0 ? uint16_t{0x8000} : uint16_t{0};
  if (kind_ == kNan) {
    bits.sign_exponent = 0xFFFF;  // the coprocessor's default NaN
    bits.significand = 0xC000000000000000;
  } else if (kind_ == kInf || kind_ == -kInf) {
    bits.sign_exponent = static_cast<uint16_t>(sign | 0x7FFF);
    bits.significand = uint64_t{1} << 63;
  } else if (kind_ == kZero || kind_ == -kZero) {
    bits.sign_exponent = sign;
  } else if (exponent_ >= kMinNormalExponent) {
    bits.sign_exponent = static_cast<uint16_t>(sign | (exponent_ + 16382));
    bits.significand = significand_;
  } else {
    bits.sign_exponent = sign;
    bits.significand = significand_ >> (kMinNormalExponent - exponent_);
  }
  return bits;
}

Extended::operator float() const {
  const uint32_t sign = kind_ < 0 ? 0x80000000u : 0;
  const uint32_t infinity = sign | 0x7F800000u;
  if (kind_ == kNan) return std::bit_cast<float>(0x7FC00000u);
  if (kind_ == kInf || kind_ == -kInf) return std::bit_cast<float>(infinity);
  if (kind_ == kZero || kind_ == -kZero) return std::bit_cast<float>(sign);
  if (exponent_ > 128) return std::bit_cast<float>(infinity);
  const uint64_t m = RoundToGrid(significand_, exponent_, 24, -125);
  if (exponent_ < -125) {
    // A carry to 2^23 makes the smallest normal single, as it should.
    return std::bit_cast<float>(sign | static_cast<uint32_t>(m));
  }
  // m is 2^23 to 2^24: added onto the exponent field it carries into it when it is 2^24.
  const int64_t field = (exponent_ + 125) * (int64_t{1} << 23) + static_cast<int64_t>(m);
  if (field >= int64_t{0xFF} << 23) return std::bit_cast<float>(infinity);
  return std::bit_cast<float>(sign | static_cast<uint32_t>(field));
}

Extended::operator double() const {
  const uint64_t sign = kind_ < 0 ? uint64_t{1} << 63 : 0;
  const uint64_t infinity = sign | uint64_t{0x7FF0000000000000};
  if (kind_ == kNan) return std::bit_cast<double>(uint64_t{0x7FF8000000000000});
  if (kind_ == kInf || kind_ == -kInf) return std::bit_cast<double>(infinity);
  if (kind_ == kZero || kind_ == -kZero) return std::bit_cast<double>(sign);
  // Far above the range the field below would overflow; the answer is infinity anyway.
  if (exponent_ > 1024) return std::bit_cast<double>(infinity);
  const uint64_t m = RoundToGrid(significand_, exponent_, 53, -1021);
  if (exponent_ < -1021) return std::bit_cast<double>(sign | m);
  const int64_t field = (exponent_ + 1021) * (int64_t{1} << 52) + static_cast<int64_t>(m);
  if (field >= int64_t{0x7FF} << 52) return std::bit_cast<double>(infinity);
  return std::bit_cast<double>(sign | static_cast<uint64_t>(field));
}

int64_t Extended::ToInteger() const {
  if ((kind_ != kRegular && kind_ != -kRegular) || exponent_ <= 0) return 0;
  assert(exponent_ <= 63);
  const auto magnitude = static_cast<int64_t>(significand_ >> (64 - exponent_));
  return kind_ < 0 ? -magnitude : magnitude;
}

Extended operator+(Extended a, Extended b) {
  UseExtendedRange();
  MpfrView x(a), y(b);
  MpfrResult result;
  return result.Rounded(mpfr_add(result.get(), x.get(), y.get(), MPFR_RNDN));
}

Extended operator-(Extended a, Extended b) {
  UseExtendedRange();
  MpfrView x(a), y(b);
  MpfrResult result;
  return result.Rounded(mpfr_sub(result.get(), x.get(), y.get(), MPFR_RNDN));
}

Extended operator*(Extended a, Extended b) {
  UseExtendedRange();
  MpfrView x(a), y(b);
  MpfrResult result;
  return result.Rounded(mpfr_mul(result.get(), x.get(), y.get(), MPFR_RNDN));
}

Extended operator/(Extended a, Extended b) {
  UseExtendedRange();
  MpfrView x(a), y(b);
  MpfrResult result;
  return result.Rounded(mpfr_div(result.get(), x.get(), y.get(), MPFR_RNDN));
}

// Sign, then exponent, then significand; the two zeros are equal.
int Extended::CompareOrdered(Extended b) const {
  const bool zero = kind_ == kZero || kind_ == -kZero;
  const bool b_zero = b.kind_ == kZero || b.kind_ == -kZero;
  if (zero && b_zero) return 0;
  if (zero) return b.kind_ < 0 ? 1 : -1;
  if (b_zero) return kind_ < 0 ? -1 : 1;
  if ((kind_ < 0) != (b.kind_ < 0)) return kind_ < 0 ? -1 : 1;
  const bool infinite = kind_ == kInf || kind_ == -kInf;
  const bool b_infinite = b.kind_ == kInf || b.kind_ == -kInf;
  int magnitude = 0;
  if (infinite || b_infinite) {
    magnitude = infinite == b_infinite ? 0 : infinite ? 1 : -1;
  } else if (exponent_ != b.exponent_) {
    magnitude = exponent_ < b.exponent_ ? -1 : 1;
  } else if (significand_ != b.significand_) {
    magnitude = significand_ < b.significand_ ? -1 : 1;
  }
  return kind_ < 0 ? -magnitude : magnitude;
}

bool operator==(Extended a, Extended b) {
  return !IsNan(a) && !IsNan(b) && a.CompareOrdered(b) == 0;
}

std::partial_ordering operator<=>(Extended a, Extended b) {
  if (IsNan(a) || IsNan(b)) return std::partial_ordering::unordered;
  const int order = a.CompareOrdered(b);
  if (order < 0) return std::partial_ordering::less;
  return order > 0 ? std::partial_ordering::greater : std::partial_ordering::equivalent;
}

Extended Floor(Extended x) {
  UseExtendedRange();
  MpfrView in(x);
  MpfrResult result;
  mpfr_floor(result.get(), in.get());  // exact: the whole part of a 64-bit value fits 64 bits
  return result.Value();
}

Extended RoundEven(Extended x) {
  UseExtendedRange();
  MpfrView in(x);
  MpfrResult result;
  mpfr_roundeven(result.get(), in.get());  // exact, as Floor
  return result.Value();
}

Extended Scale(Extended x, int n) {
  UseExtendedRange();
  MpfrView in(x);
  MpfrResult result;
  return result.Rounded(mpfr_mul_2si(result.get(), in.get(), n, MPFR_RNDN));
}

Extended ScaledLog2(Extended y, Extended x) {
  MpfrView y_view(y), x_view(x);
  MpfrResult result;
  extended_mpfr::ScaledLog2(result.get(), y_view.get(), x_view.get());
  return result.Value();
}

Extended TwoToTheMinusOne(Extended f) {
  MpfrView in(f);
  MpfrResult result;
  extended_mpfr::TwoToTheMinusOne(result.get(), in.get());
  return result.Value();
}

}  // namespace vantrel
