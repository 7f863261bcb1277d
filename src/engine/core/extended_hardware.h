#pragma once
// Extended on the x87: long double is the format itself, and the compiler's x87 code rounds
// every operation and conversion once, to nearest even. Included through core/extended.h.
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

namespace vantrel {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384 &&
                  std::numeric_limits<long double>::min_exponent == -16381,
              "long double is not the x87 extended format here: configure with "
              "-DVANTREL_SOFTWARE_EXTENDED=ON");

class Extended {
 public:
  constexpr Extended() = default;  // +0
  // Exact: every integer of up to 64 bits, every float and every double fits the format.
  template <std::integral Integer>
  constexpr Extended(Integer value) : value_(static_cast<long double>(value)) {}
  constexpr Extended(float value) : value_(value) {}
  constexpr Extended(double value) : value_(value) {}

  static Extended FromBits(ExtendedBits bits);
  ExtendedBits Bits() const;

  explicit constexpr operator float() const { return static_cast<float>(value_); }
  explicit constexpr operator double() const { return static_cast<double>(value_); }
  // Toward zero, as a C++ cast; the value must fit.
  constexpr int64_t ToInteger() const { return static_cast<int64_t>(value_); }

  friend constexpr Extended operator+(Extended a, Extended b) {
    return Extended(a.value_ + b.value_);
  }
  friend constexpr Extended operator-(Extended a, Extended b) {
    return Extended(a.value_ - b.value_);
  }
  friend constexpr Extended operator*(Extended a, Extended b) {
    return Extended(a.value_ * b.value_);
  }
  friend constexpr Extended operator/(Extended a, Extended b) {
    return Extended(a.value_ / b.value_);
  }
  friend constexpr Extended operator-(Extended a) { return Extended(-a.value_); }
  constexpr Extended& operator+=(Extended b) { return *this = *this + b; }
  constexpr Extended& operator-=(Extended b) { return *this = *this - b; }
  constexpr Extended& operator*=(Extended b) { return *this = *this * b; }
  constexpr Extended& operator/=(Extended b) { return *this = *this / b; }

  friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }
  friend constexpr std::partial_ordering operator<=>(Extended a, Extended b) {
    return a.value_ <=> b.value_;
  }

  friend Extended Abs(Extended x) { return Extended(std::fabs(x.value_)); }
  friend Extended Floor(Extended x) { return Extended(std::floor(x.value_)); }
  // Nearest integer, ties to even: the default rounding mode, which nothing here changes.
  // std::rint is nearbyint but for the inexact flag, which nothing here reads, and GCC makes it
  // the coprocessor's frndint in line (at every optimisation level), so the program needs no
  // libm. (Adding and subtracting 2^63 would also do, but only at the full 64-bit precision,
  // which valgrind's x87, computing in doubles, lacks.)
  friend Extended RoundEven(Extended x) { return Extended(std::rint(x.value_)); }
  // x * 2^n, rounded once when the result leaves the normal range.
  friend Extended Scale(Extended x, int n);
  friend bool IsNan(Extended x) { return std::isnan(x.value_); }
  friend bool IsFinite(Extended x) { return std::isfinite(x.value_); }

 private:
  friend class MpfrCopy;
  // The power's steps, which try pairs of long doubles before MPFR.
  friend Extended ScaledLog2(Extended y, Extended x);
  friend Extended TwoToTheMinusOne(Extended f);
  // Private: a long double elsewhere is not the format on every machine.
  explicit constexpr Extended(long double value) : value_(value) {}
  long double value_ = 0;
};

}  // namespace vantrel
