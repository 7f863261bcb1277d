#pragma once
// What a plan is asked for: the loan, its payment rule and everything paid besides, as typed
// and checked; nothing here is computed. Money is whole cents, rates exact decimals.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::plan {

using Cents = std::int64_t;

// A percentage as the exact decimal it was written as: 6.25 is {625, 2}.
struct DecimalRate {
  std::int64_t digits = 0;
  int places = 0;  // 0..9
  friend bool operator==(const DecimalRate&, const DecimalRate&) = default;
};

enum class Period { Monthly, Biweekly, Weekly };
enum class InterestRounding { Nearest, Down, Up };  // Nearest rounds half up

// Applies to every period dated within [first, last] month; an open end is unbounded.
struct RecurringExtra {
  Cents amount = 0;
  std::optional<std::chrono::year_month> first;
  std::optional<std::chrono::year_month> last;
};

// Paid with the first period dated in `month` of each year.
struct YearlyExtra {
  Cents amount = 0;
  std::chrono::month month{1};
};

// Paid with the first period dated on or after `date`.
struct LumpSum {
  Cents amount = 0;
  std::chrono::year_month_day date;
};

// The first period dated on or after `date` takes `rate` for its interest.
struct RateChange {
  DecimalRate rate;
  std::chrono::year_month_day date;
};

// An escrow charge as typed: so much a year or so much a month.
struct Charge {
  enum class Per { Year, Month };
  Cents amount = 0;
  Per per = Per::Year;
};

// When PMI stops: at 78 % of the home's value on the actual balance (the default), or as the
// Homeowners Protection Act has it, on the borrower's request at 80 % on actual payments or
// automatically at 78 % on the original schedule, never past the term's midpoint.
enum class PmiUntil { Actual78, Request, Automatic };

// An adjustable rate as its note states it. PlanTerms::rate holds for the first `fixed_years`;
// then every `reset_months` the rate becomes the index plus the margin, rounded to a multiple of
// `rounding` (half up), moved at most by the cap of that reset from the rate before, never above
// the start rate plus the lifetime cap nor below the floor (docs/plan.md, "Adjustable rates").
struct ArmTerms {
  int fixed_years = 0;
  int reset_months = 0;
  DecimalRate index;  // in force from the start
  DecimalRate margin;
  DecimalRate first_cap;  // points either way at the first reset
  DecimalRate later_cap;  // at each later one
  DecimalRate lifetime_cap;
  std::optional<DecimalRate> floor;  // none: the margin
  DecimalRate rounding{125, 3};
  std::vector<RateChange> index_changes;  // the index from each date on
  bool worst_case = false;                // every reset rises by its cap, whatever the index
};

struct PlanTerms {
  Cents amount = 0;
  DecimalRate rate;
  int term_periods = 0;  // periods of the chosen kind, at most 50 years of them
  Period period = Period::Monthly;
  bool accelerated = false;           // biweekly only: half the monthly payment every two weeks
  std::chrono::year_month_day start;  // the first payment's date
  std::optional<Cents> payment;       // fixes the scheduled payment instead of the annuity's
  InterestRounding interest_rounding = InterestRounding::Nearest;
  std::vector<RecurringExtra> extras;
  std::vector<YearlyExtra> yearly_extras;
  std::vector<LumpSum> lump_sums;
  bool recast = false;  // a lump sum recomputes the payment instead of shortening the term
  std::vector<RateChange> rate_changes;
  int interest_only_periods = 0;  // the first N payments are interest alone
  int balloon_period = 0;         // 0: none; else payment N takes the whole balance
  std::optional<Charge> tax;
  std::optional<Charge> insurance;
  std::optional<Charge> hoa;
  std::optional<DecimalRate> pmi;  // percent a year of `amount`
  PmiUntil pmi_until = PmiUntil::Actual78;
  std::optional<Cents> home_value;
  std::optional<ArmTerms> arm;  // its resets are the rate changes (no rate_changes beside it)
  // What is paid at closing: points (percent of `amount`) and fees are prepaid finance
  // charges, the closing costs are not finance charges. `closing` is consummation; none is one
  // period before the first payment.
  std::optional<DecimalRate> points;
  Cents fees = 0;
  Cents closing_costs = 0;
  std::optional<std::chrono::year_month_day> closing;
  // A scenario only: the base loan is paid off by a new loan of these terms from the first
  // base period dated on or after this date (docs/plan.md, "Refinance").
  std::optional<std::chrono::year_month_day> refinance;
  bool finance_costs = false;  // the refinance's costs are added to the new loan's amount
  int horizon_periods = 0;     // 0: none; else the refinance's savings after so many periods
};

// One named scenario; the first of a request is the base the others are compared with.
struct Scenario {
  std::string name;
  PlanTerms terms;
};

}  // namespace vantrel::plan
