#pragma once
// Extended in software, for machines whose long double is not the x87 format: one 64-bit
// significand, an exponent and a kind, each operation rounded once by GNU MPFR at 64 bits in the
// x87 exponent range with subnormals. Included through core/extended.h.
#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <utility>

namespace vantrel {

class Extended {
 public:
  constexpr Extended() = default;  // +0
  // Exact: every integer of up to 64 bits, every float and every double fits the format.
  template <std::integral Integer>
  constexpr Extended(Integer value)
      : Extended(FromMagnitude(std::cmp_less(value, 0),
                               std::cmp_less(value, 0) ? uint64_t{0} - static_cast<uint64_t>(value)
                                                       : static_cast<uint64_t>(value))) {}
  Extended(float value);
  Extended(double value);

  static Extended FromBits(ExtendedBits bits);
  ExtendedBits Bits() const;

  // One rounding from the 64 bits, subnormal results and overflow to infinity included.
  explicit operator float() const;
  explicit operator double() const;
  // Toward zero, as a C++ cast; the value must fit.
  int64_t ToInteger() const;

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend constexpr Extended operator-(Extended a) {
    if (a.kind_ != kNan) a.kind_ = -a.kind_;
    return a;
  }
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  friend bool operator==(Extended a, Extended b);
  friend std::partial_ordering operator<=>(Extended a, Extended b);

  friend Extended Abs(Extended x) { return x.kind_ < 0 ? -x : x; }
  friend Extended Floor(Extended x);
  friend Extended RoundEven(Extended x);
  friend Extended Scale(Extended x, int n);
  friend bool IsNan(Extended x) { return x.kind_ == kNan; }
  friend bool IsFinite(Extended x) {
    return x.kind_ != kNan && x.kind_ != kInf && x.kind_ != -kInf;
  }

 private:
  friend class MpfrView;
  friend class MpfrResult;
  // MPFR's kinds (mpfr_kind_t), negative for a negative value: MPFR takes them as they are.
  static constexpr int kNan = 0;
  static constexpr int kInf = 1;
  static constexpr int kZero = 2;
  static constexpr int kRegular = 3;

  static constexpr Extended FromMagnitude(bool negative, uint64_t magnitude);
  // A float or a double read from its bits; their widths come from numeric_limits.
  template <typename Binary>
  static Extended FromBinary(Binary value);
  int CompareOrdered(Extended b) const;  // -1, 0 or 1; neither is a NaN

  // A regular value is 0.significand_ * 2^exponent_, the significand's top bit set (MPFR's
  // convention); no allocation, trivially copyable.
  uint64_t significand_ = 0;
  int64_t exponent_ = 0;
  int kind_ = kZero;
};

constexpr Extended Extended::FromMagnitude(bool negative, uint64_t magnitude) {
  Extended result;
  if (magnitude == 0) return result;
  const int shift = std::countl_zero(magnitude);
  result.significand_ = magnitude << shift;
  result.exponent_ = 64 - shift;
  result.kind_ = negative ? -kRegular : kRegular;
  return result;
}

}  // namespace vantrel
