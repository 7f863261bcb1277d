#include "plan/annual_percentage_rate.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "plan/cents_text.h"
#include "plan/gmp_integer.h"
#include "plan/period_dates.h"
#include "plan/plan_refused.h"

namespace vantrel::plan {

namespace {

using namespace std::chrono;

// An APR's thousandths of a percent stay far inside 64 bits below this (a trillion percent).
constexpr double kHighestPercent = 1e12;

// A rate in ten-thousandths of a percent a year is B / (10^6 · per_year) a unit period.
constexpr std::int64_t kTenThousandthsOfAUnit = 1'000'000;

// What the payments are worth at the closing, less the amount financed, at the periodic rate
// `i` (in double precision, for the estimate), and its derivative.
struct Worth {
  double value = 0;
  double slope = 0;
};

Worth WorthAt(double i, Cents amount_financed, std::span<const Cents> payments, FirstPeriod first) {
  const double v = 1 / (1 + i);
  const double fraction = static_cast<double>(first.odd_days) / first.unit_days;
  const double odd = 1 + fraction * i;
  double discount = 1;  // v^whole; no pow, since the program links no libm
  for (int whole = 0; whole < first.whole; ++whole) discount *= v;
  double t = first.whole;
  double sum = 0;
  double weighted = 0;  // Σ P·t·v^t
  for (const Cents payment : payments) {
    const double paid = static_cast<double>(payment);
    sum += paid * discount;
    weighted += paid * t * discount;
    discount *= v;
    t += 1;
  }
  return {sum / odd - static_cast<double>(amount_financed),
          -weighted * v / odd - fraction * sum / (odd * odd)};
}

// The periodic rate where the worth is 0, near enough to round to the thousandth it rounds to
// or one beside it: Newton's steps kept inside a bracket that halves where a step leaves it.
double EstimatedRate(Cents amount_financed, std::span<const Cents> payments, FirstPeriod first,
                     int per_year) {
  double low = 0;  // the payments add to the amount financed at least: worth >= 0 at 0
  double high = 1;
  while (WorthAt(high, amount_financed, payments, first).value > 0) {
    high *= 2;
    if (high * per_year * 100 > kHighestPercent) {
      throw PlanRefused("the APR is above a trillion percent: the points and fees leave " +
                        GroupedCentsText(amount_financed) + " financed");
    }
  }
  double i = std::min(0.01, high / 2);
  // Until a step moves the rate by less than a part in 10^12 of it: for any APR below a
  // billion percent well inside the thousandth of a percent, which the exact check then settles.
  for (int step = 0; step < 200; ++step) {
    const Worth worth = WorthAt(i, amount_financed, payments, first);
    if (worth.value == 0) break;
    (worth.value > 0 ? low : high) = i;
    const double newton = worth.slope < 0 ? i - worth.value / worth.slope : low;
    const double next = newton > low && newton < high ? newton : (low + high) / 2;
    const bool settled = next - i < 1e-12 * i && i - next < 1e-12 * i;
    i = next;
    if (settled || high - low < 1e-15) break;
  }
  return i;
}

// Whether the payments are worth at least the amount financed at the rate of `ten_thousandths`
// of a percent a year, decided in double precision where the rounding errors leave no doubt;
// nothing where they might (or where a discount would leave the normal range). With u = 2^-53,
// i is within 3u of its value, v = 1 / (1 + i) within 6u, v^t (t products) within 7t·u, each
// term within one more u and their sum within N·u more: the worth S within
// (7·(whole + N) + N + 2)·u of itself; 1 + f·i within 6u. The bound below is twice that and
// the comparison's own roundings, so that the second-order terms are inside it too.
std::optional<bool> EstimatedWorthAtLeast(std::int64_t ten_thousandths, Cents amount_financed,
                                          std::span<const Cents> payments, FirstPeriod first,
                                          int per_year) {
  constexpr double kUnit = 0x1p-53;
  const double i = static_cast<double>(ten_thousandths) /
                   (static_cast<double>(kTenThousandthsOfAUnit) * per_year);
  const double v = 1 / (1 + i);
  double discount = 1;
  for (int whole = 0; whole < first.whole; ++whole) discount *= v;
  double worth = 0;
  for (const Cents payment : payments) {
    worth += static_cast<double>(payment) * discount;
    discount *= v;
  }
  if (discount < 1e-200) return std::nullopt;
  const double odd = 1 + static_cast<double>(first.odd_days) / first.unit_days * i;
  const double owed = static_cast<double>(amount_financed) * odd;
  const double periods = static_cast<double>(first.whole) + static_cast<double>(payments.size());
  const double bound = 2 * kUnit * ((8 * periods + 2) * worth + 8 * owed + worth + owed);
  if (worth - owed > bound) return true;
  if (owed - worth > bound) return false;
  return std::nullopt;
}

// The same exactly, on integers. With i = p/q, u = q + p, f = d/D and T = whole + N - 1, the
// worth Σ P_k / ((1 + f·i)(1 + i)^(whole + k - 1)) >= A is, both sides times D·q^(T+1)·(1+f·i)
// ·(1+i)^T: D·q^(whole+1)·Σ P_k·u^(N-k)·q^(k-1) >= A·(D·q + d·p)·u^T.
bool ExactWorthAtLeast(std::int64_t ten_thousandths, Cents amount_financed,
                       std::span<const Cents> payments, FirstPeriod first, int per_year) {
  Integer q, p, u, sum, q_power, term, left, right;
  SetInt64(q.get(), kTenThousandthsOfAUnit * per_year);
  SetInt64(p.get(), ten_thousandths);
  mpz_add(u.get(), q.get(), p.get());
  mpz_set_ui(q_power.get(), 1);
  for (const Cents payment : payments) {
    mpz_mul(sum.get(), sum.get(), u.get());
    SetInt64(term.get(), payment);
    mpz_addmul(sum.get(), term.get(), q_power.get());
    mpz_mul(q_power.get(), q_power.get(), q.get());
  }
  mpz_pow_ui(left.get(), q.get(), static_cast<unsigned long>(first.whole) + 1);
  mpz_mul(left.get(), left.get(), sum.get());
  mpz_mul_si(left.get(), left.get(), first.unit_days);
  mpz_mul_si(right.get(), q.get(), first.unit_days);
  mpz_mul_si(term.get(), p.get(), first.odd_days);
  mpz_add(right.get(), right.get(), term.get());
  SetInt64(term.get(), amount_financed);
  mpz_mul(right.get(), right.get(), term.get());
  mpz_pow_ui(
      term.get(), u.get(),
      static_cast<unsigned long>(static_cast<std::size_t>(first.whole) + payments.size() - 1));
  mpz_mul(right.get(), right.get(), term.get());
  return mpz_cmp(left.get(), right.get()) >= 0;
}

bool WorthAtLeast(std::int64_t ten_thousandths, Cents amount_financed,
                  std::span<const Cents> payments, FirstPeriod first, int per_year) {
  if (const std::optional<bool> estimated =
          EstimatedWorthAtLeast(ten_thousandths, amount_financed, payments, first, per_year)) {
    return *estimated;
  }
  return ExactWorthAtLeast(ten_thousandths, amount_financed, payments, first, per_year);
}

}  // namespace

FirstPeriod FirstPeriodOf(const PlanTerms& terms) {
  const sys_days closing{ClosingDate(terms)};
  FirstPeriod first;
  if (terms.period != Period::Monthly) {
    first.unit_days = terms.period == Period::Weekly ? 7 : 14;
    const int days = static_cast<int>((sys_days(terms.start) - closing).count());
    first.whole = days / first.unit_days;
    first.odd_days = days % first.unit_days;
    return first;
  }
  const year_month month{terms.start.year(), terms.start.month()};
  const auto back = [&](int whole) {
    const year_month earlier = month - months(whole);
    return sys_days(earlier / std::min(terms.start.day(), (earlier / last).day()));
  };
  while (back(first.whole + 1) >= closing) ++first.whole;
  first.odd_days = static_cast<int>((back(first.whole) - closing).count());
  return first;
}

DecimalRate AnnualPercentageRate(Cents amount_financed, std::span<const Cents> payments,
                                 FirstPeriod first, int per_year) {
  const double periodic = EstimatedRate(amount_financed, payments, first, per_year);
  // Thousandths of a percent a year (no llround, from libm); the estimate may round to one
  // beside the exact figure.
  const double estimate = periodic * per_year * 100'000;
  auto thousandths = static_cast<std::int64_t>(estimate);
  if (estimate - static_cast<double>(thousandths) >= 0.5) ++thousandths;
  // The rate rounds half up to `thousandths` when the worth is at least the amount financed at
  // half a thousandth below and less at half a thousandth above (the worth falls as the rate
  // rises).
  for (;;) {
    if (!WorthAtLeast(thousandths * 10 - 5, amount_financed, payments, first, per_year)) {
      --thousandths;
    } else if (WorthAtLeast(thousandths * 10 + 5, amount_financed, payments, first, per_year)) {
      ++thousandths;
    } else {
      return {thousandths, 3};
    }
  }
}

}  // namespace vantrel::plan
