#pragma once
// A period's rate as an exact fraction, and a share of a balance at it rounded to the cent.
#include <cstdint>

#include "plan/plan_terms.h"

namespace vantrel::plan {

// numerator / denominator, reduced; the annual percentage divided by the periods of a year.
struct RateFraction {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;
};

// `annual` percent divided by `divisor` (the periods of a year), exactly.
RateFraction PeriodicRate(DecimalRate annual, int divisor);

// cents × rate, exactly, then rounded to the cent as `rounding` says (Nearest: half up).
Cents RoundedShare(Cents cents, RateFraction rate, InterestRounding rounding);

// numerator / denominator rounded half up; both positive, or the numerator 0.
Cents HalfUpQuotient(__int128 numerator, __int128 denominator);

// RoundedShare at one rate and rounding, for the ledger's every period: the rounded quotient is
// floor((k·cents·numerator + addend) / divisor), which for every dividend below 2^63 is the high
// part of its product with the divisor's reciprocal (Granlund and Montgomery, "Division by
// invariant integers using multiplication", theorem 4.2: with l = ceil(log2 divisor) and
// m = ceil(2^(63+l) / divisor), m·divisor lies within 2^l above 2^(63+l)), a multiplication in
// place of a division on the chain from one period's balance to the next. Larger dividends
// take RoundedShare's division.
class RateShare {
 public:
  RateShare(RateFraction rate, InterestRounding rounding);

  RateFraction Rate() const { return rate_; }

  Cents Of(Cents cents) const {
    // One compare on the balance, off the chain from it to the share: cents × numerator is then
    // below 2^61, and the dividend below 2^63.
    if (static_cast<std::uint64_t>(cents) <= most_cents_) {
      const std::uint64_t dividend = static_cast<std::uint64_t>(cents) * times_numerator_ + addend_;
      const auto high = static_cast<std::uint64_t>(
          (static_cast<unsigned __int128>(dividend) * reciprocal_) >> 64);
      return static_cast<Cents>(high >> high_shift_);
    }
    return RoundedShare(cents, rate_, rounding_);
  }

 private:
  // Below it, k·cents·numerator + addend stays below 2^63 (k at most 2, the addend below 2^61).
  static constexpr std::int64_t kNarrow = std::int64_t{1} << 61;

  RateFraction rate_;
  InterestRounding rounding_;
  std::uint64_t most_cents_ = 0;       // the largest balance shared by the reciprocal; 0: none
  std::uint64_t times_numerator_ = 0;  // k·numerator: k is 2 half up, and over a divisor of 1
  std::uint64_t addend_ = 0;           // 0 down, denominator − 1 up, the denominator half up
  std::uint64_t reciprocal_ = 0;
  int high_shift_ = 0;  // l − 1: the product's high word shifted by it is the quotient
};

}  // namespace vantrel::plan
