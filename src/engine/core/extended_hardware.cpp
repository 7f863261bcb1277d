#include "core/extended.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>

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

// The power's steps first in pairs of long doubles (about 128 bits): the result is the pair's
// rounding where the rounding of every value near it is the same, which is nearly always; MPFR
// decides the rest, and every value outside the ranges the pairs are made for.
std::optional<long double> FastScaledLog2(long double y, long double x);
std::optional<long double> FastTwoToTheMinusOne(long double f);

Extended ScaledLog2(Extended y, Extended x) {
  if (const auto fast = FastScaledLog2(y.value_, x.value_)) return Extended(*fast);
  MpfrCopy y_copy(y), x_copy(x), result;
  extended_mpfr::ScaledLog2(result.get(), y_copy.get(), x_copy.get());
  return result.Value();
}

Extended TwoToTheMinusOne(Extended f) {
  if (const auto fast = FastTwoToTheMinusOne(f.value_)) return Extended(*fast);
  MpfrCopy f_copy(f), result;
  extended_mpfr::TwoToTheMinusOne(result.get(), f_copy.get());
  return result.Value();
}

namespace {

// A value as the unevaluated sum hi + lo of two long doubles, |lo| at most about half an ulp of
// hi. Each operation below is exact or loses about 2^-125 of the value; the -ffp-contract=off of
// the build keeps every product and sum rounded as written, which the exact steps rely on.
struct Pair {
  long double hi = 0;
  long double lo = 0;
};

constexpr Pair TwoSum(long double a, long double b) {
  const long double s = a + b;
  const long double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// |a| >= |b|, or a = 0.
constexpr Pair FastTwoSum(long double a, long double b) {
  const long double s = a + b;
  return {s, b - (s - a)};
}

// Veltkamp's split of a 64-bit significand into two halves of 32 bits, whose products are exact.
constexpr void Split(long double a, long double& hi, long double& lo) {
  const long double gamma = 4294967297.0L * a;  // 2^32 + 1
  hi = gamma - (gamma - a);
  lo = a - hi;
}

// Dekker's exact product.
constexpr Pair TwoProduct(long double a, long double b) {
  const long double p = a * b;
  long double ah = 0, al = 0, bh = 0, bl = 0;
  Split(a, ah, al);
  Split(b, bh, bl);
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

constexpr Pair Add(Pair a, Pair b) {
  const Pair s = TwoSum(a.hi, b.hi);
  return FastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

constexpr Pair Negated(Pair a) {
  return {-a.hi, -a.lo};
}

constexpr Pair Multiply(Pair a, Pair b) {
  const Pair p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

constexpr Pair Divide(Pair a, Pair b) {
  const long double q1 = a.hi / b.hi;
  const Pair r1 = Add(a, Negated(Multiply({q1, 0}, b)));
  const long double q2 = r1.hi / b.hi;
  const Pair r2 = Add(r1, Negated(Multiply({q2, 0}, b)));
  return Add(FastTwoSum(q1, q2), {r2.hi / b.hi, 0});
}

// ln 2 and log2 e to about 128 bits: the nearest long double, then the nearest to the rest
// (the digits from 120-digit decimal arithmetic).
constexpr Pair kLn2{0xb17217f7d1cf79acp-64L, -0xd871319ff0342543p-130L};
constexpr Pair kLog2E{0xb8aa3b295c17f0bcp-63L, -0x82f0025f2dc582eep-128L};

// 1 / (2j + 1), the coefficients of atanh t / t in t^2.
constexpr int kOddTerms = 24;
constexpr std::array<Pair, kOddTerms> kInverseOdd = [] {
  std::array<Pair, kOddTerms> inverse{};
  for (int j = 0; j < kOddTerms; ++j) inverse[j] = Divide({1, 0}, {2.0L * j + 1, 0});
  return inverse;
}();

// 1 / n!, the coefficients of expm1 w.
constexpr int kExpTerms = 14;
constexpr std::array<Pair, kExpTerms + 1> kInverseFactorial = [] {
  std::array<Pair, kExpTerms + 1> inverse{};
  inverse[0] = {1, 0};
  for (int n = 1; n <= kExpTerms; ++n) inverse[n] = Divide(inverse[n - 1], {1.0L * n, 0});
  return inverse;
}();

// The rounding of the exact value that v stands for, where the arithmetic's error (below 2^-110
// of the value) is far inside the margin of 2^-90: both ends of the margin round alike, or the
// value is too near a tie or a boundary for the pair to tell.
std::optional<long double> Settled(Pair v) {
  const long double margin = std::fabs(v.hi) * 0x1p-90L;
  const long double below = v.hi + (v.lo - margin);
  const long double above = v.hi + (v.lo + margin);
  if (below != above) return std::nullopt;
  return below;
}

bool Within(long double a, long double low, long double high) {
  const long double magnitude = std::fabs(a);
  return std::isnormal(a) && magnitude >= low && magnitude <= high;
}

}  // namespace

std::optional<long double> FastScaledLog2(long double y, long double x) {
  // Far from overflow and underflow in every step; a power of two is exact on MPFR's way.
  if (!Within(y, 0x1p-20L, 0x1p20L) || !std::isnormal(x) || x < 0) return std::nullopt;
  int exponent = 0;
  long double m = std::frexp(x, &exponent);  // [1/2, 1)
  if (m == 0.5L) return std::nullopt;
  if (m < 0.70710678118654752440L) {
    m *= 2;
    --exponent;
  }
  // log m = 2 atanh t with t = (m - 1) / (m + 1), |t| < 0.1716; m - 1 is exact.
  const Pair t = Divide({m - 1, 0}, TwoSum(m, 1));
  const Pair t2 = Multiply(t, t);
  // The series' rest after the term of t^(2j) is below t2^(j + 1): enough terms for 2^-115.
  // The terms from t2^j on weigh at most t2^j, so from where that is below 2^-52 long doubles
  // carry them to far below 2^-115.
  // t2 < 2^-t2_bits <= 2^-5 (frexp's exponent: ilogb would need libm). t is not 0: m is not 1.
  int t2_exponent = 0;
  std::frexp(t2.hi, &t2_exponent);
  const int t2_bits = -t2_exponent;
  const int terms = std::min(kOddTerms, 115 / t2_bits + 1);
  const int paired = std::min(terms, 52 / t2_bits + 1);
  long double tail = 0;
  for (int j = terms - 1; j >= paired; --j) {
    tail = tail * t2.hi + kInverseOdd[static_cast<std::size_t>(j)].hi;
  }
  Pair series{tail, 0};
  for (int j = paired - 1; j >= 0; --j) {
    series = Add(Multiply(series, t2), kInverseOdd[static_cast<std::size_t>(j)]);
  }
  Pair log2_m = Multiply(Multiply(t, series), kLog2E);
  log2_m = {2 * log2_m.hi, 2 * log2_m.lo};
  const Pair log2_x = Add({static_cast<long double>(exponent), 0}, log2_m);
  return Settled(Multiply({y, 0}, log2_x));
}

std::optional<long double> FastTwoToTheMinusOne(long double f) {
  if (!Within(f, 0x1p-1000L, 1)) return std::nullopt;
  // expm1(w) for w = f ln 2 / 2^8, |w| < 2^-8.5: the terms to w^14/14! reach far below 2^-120;
  // then eight times expm1(2w) = expm1(w) (expm1(w) + 2), where no sum cancels.
  constexpr int kHalvings = 8;
  const Pair z = Multiply({f, 0}, kLn2);
  constexpr long double kScale = 1.0L / (1 << kHalvings);  // exact, and so is each product
  const Pair w{z.hi * kScale, z.lo * kScale};
  // The terms from w^6/7! on weigh below 2^-57: long doubles carry them.
  constexpr int kPaired = 6;
  long double tail = 0;
  for (int n = kExpTerms; n > kPaired; --n) {
    tail = tail * w.hi + kInverseFactorial[static_cast<std::size_t>(n)].hi;
  }
  Pair series{tail, 0};
  for (int n = kPaired; n >= 1; --n) {
    series = Add(Multiply(series, w), kInverseFactorial[static_cast<std::size_t>(n)]);
  }
  Pair e = Multiply(series, w);
  for (int i = 0; i < kHalvings; ++i) e = Multiply(e, Add(e, {2, 0}));
  return Settled(e);
}

}  // namespace vantrel
