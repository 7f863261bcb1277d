#pragma once
// Reading the texts of a plan the way people write them: amounts with thousands separators and
// a dollar sign, rates with or without a percent sign, terms in payments or years and months,
// ISO dates and months, and the forms of extras, lump sums, rate changes and charges. Each
// reader takes the whole text or refuses it; nothing is read in part.
#include <chrono>
#include <stdexcept>
#include <string_view>

#include "plan/plan_terms.h"

namespace vantrel::plan {

// A text that is not of its kind; what() says what was expected ("expected an amount such as
// 300,000 or 300000.00"), the caller names the option and the text.
struct TextRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "300000", "300,000", "$300,000.00", "1847.5": at most two decimals, commas only between
// groups of three digits; from 0 to the ledger's largest amount (plan/plan_checks.h).
Cents AmountOf(std::string_view text);
// "6.25", "6.25%", "0.5 %": a percentage below 100 with at most 9 decimals, exactly as written.
DecimalRate RateOf(std::string_view text);

// A term as written: payments ("360" or "360p"), years ("30y"), months ("6m") or both
// ("15y6m").
struct TermText {
  int payments = 0;
  int years = 0;
  int months = 0;
};
TermText TermOf(std::string_view text);
// A loan's term: as TermOf, but a bare number up to kMostBarePayments ("30") is refused as
// ambiguous, years or payments; "30p" is 30 payments.
constexpr int kMostBarePayments = 50;
TermText LoanTermOf(std::string_view text);
// Points in percent of the amount, "1", "0.375" or "1.5%": as a rate, below 100.
DecimalRate PointsOf(std::string_view text);

// The periods of a term in `period`s: months must make whole periods (a biweekly term's months
// come in sixes, a weekly one's in threes); at most 50 years. `at_least` is 1 for a loan's
// term, 0 for counts such as the interest-only periods.
int PeriodsOf(const TermText& term, Period period, int at_least);

// "2027-01-01" and "2027-06": a real day or month from 1900 to 2200.
std::chrono::year_month_day DateOf(std::string_view text);
std::chrono::year_month MonthOf(std::string_view text);

// "200", "200:2027-06..2030-12", "200:2027-06..", "200:..2030-12", "200:2027-06".
RecurringExtra ExtraOf(std::string_view text);
// "5000:12": so much with the first period dated in December of each year.
YearlyExtra YearlyOf(std::string_view text);
// "10000:2029-06-15".
LumpSum LumpOf(std::string_view text);
// "7.25:2032-02-01".
RateChange RateChangeOf(std::string_view text);
// "3600/y", "250/m".
Charge ChargeOf(std::string_view text);
// "monthly", "biweekly", "weekly"; PeriodName is the word read.
Period PeriodOf(std::string_view text);
std::string_view PeriodName(Period period);
// "nearest", "down", "up"; RoundingName is the word read.
InterestRounding RoundingOf(std::string_view text);
std::string_view RoundingName(InterestRounding rounding);
// "actual78", "request", "automatic".
PmiUntil PmiUntilOf(std::string_view text);
std::string_view PmiUntilName(PmiUntil until);
// A flag's text where it can have one (a plan file, a book's cell): "" and "true", "yes", "1"
// set it; "false", "no", "0" clear it.
bool FlagOf(std::string_view text);

}  // namespace vantrel::plan
