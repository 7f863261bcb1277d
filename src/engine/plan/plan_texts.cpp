/*
 * Turns the texts people type into typed values, and the choices back into their words. A reader
 * either returns a complete value or throws TextRefused saying what was expected. Compound texts
 * are split and handed on: an extra, a lump sum or a rate change goes through AmountOf or RateOf
 * for its first part and MonthOf or DateOf for its second. Terms take two steps: TermOf or
 * LoanTermOf reads the parts, then PeriodsOf turns them into a number of periods once the period
 * is known. No state is kept between calls.
 */
#include "plan/plan_texts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "plan/cents_text.h"
#include "plan/period_dates.h"
#include "plan/plan_checks.h"

namespace vantrel::plan {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month;
using std::chrono::year_month_day;

// Both years are included. MonthOf enforces them, and DateOf through it. The refusal there spells
// the two years out, so a change here needs the same change in that message.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2200;
constexpr int kMostRatePlaces = 9;

// The words of the choices, read and written.
constexpr std::pair<std::string_view, Period> kPeriodNames[] = {
    {"monthly", Period::Monthly}, {"biweekly", Period::Biweekly}, {"weekly", Period::Weekly}};
constexpr std::pair<std::string_view, InterestRounding> kRoundingNames[] = {
    {"nearest", InterestRounding::Nearest},
    {"down", InterestRounding::Down},
    {"up", InterestRounding::Up}};

constexpr std::pair<std::string_view, PmiUntil> kPmiUntilNames[] = {
    {"actual78", PmiUntil::Actual78},
    {"request", PmiUntil::Request},
    {"automatic", PmiUntil::Automatic}};

// The found entry is used without a test for the end, so each value of a choice must stand in its
// table.
template <typename Choice, std::size_t kCount>
std::string_view NameIn(const std::pair<std::string_view, Choice> (&names)[kCount], Choice choice) {
  return std::find_if(std::begin(names), std::end(names),
                      [choice](const auto& named) { return named.second == choice; })
      ->first;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// An empty text counts as no digits, which is how callers refuse an absent part such as the cents
// in "300.".
bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Removes spaces only, so a tab stays and is refused later. The result is a view into the caller's
// text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Digits to a number, or nothing past `most`.
std::optional<std::int64_t> NumberOf(std::string_view digits, std::int64_t most) {
  // Expects digits only, and gives 0 for an empty text, which RateOf relies on. The limit is
  // tested after each digit, so a long text stops early instead of growing until it overflows.
  std::int64_t number = 0;
  for (const char c : digits) {
    number = number * 10 + (c - '0');
    if (number > most) return std::nullopt;
  }
  return number;
}

// The whole part of an amount: digits, or groups of three after a first group of one to three.
std::optional<std::string> WholeDigits(std::string_view text) {
  if (text.find(',') == std::string_view::npos) {
    if (!AllDigits(text)) return std::nullopt;
    return std::string(text);
  }
  std::string digits;
  std::size_t group_start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', group_start);
    // Without a further comma the length wraps to a huge number, and substr cuts it to what is
    // left.
    const std::string_view group = text.substr(group_start, comma - group_start);
    const bool first = group_start == 0;
    // "1,234,567" passes. "1234,567" fails on its first group, "12,34" on its second, and "1,,000"
    // on the empty one.
    if (!AllDigits(group) || (first ? group.size() > 3 : group.size() != 3)) return std::nullopt;
    digits += group;
    if (comma == std::string_view::npos) return digits;
    group_start = comma + 1;
  }
}

// Splits "A:B" at its only colon.
std::optional<std::pair<std::string_view, std::string_view>> Pair(std::string_view text,
                                                                  char separator) {
  // A text with no separator or with two gives nothing. Either half may be empty; refusing that is
  // left to the reader of that half.
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  return std::pair{text.substr(0, at), text.substr(at + 1)};
}

// Changes only A to Z, whatever the locale; other bytes pass through as they are.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lowered;
}

}  // namespace

// Works on digits throughout, so no binary fraction can shift a cent. "$1,234.5" gives "1234" and
// "5", joined and padded to "123450", which is 1,234.50. A minus sign is not a digit and is
// refused.
Cents AmountOf(std::string_view text) {
  constexpr std::string_view kExpected = "expected an amount such as 300,000 or 300000.00";
  text = Trimmed(text);
  if (text.starts_with('$')) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::optional<std::string> whole = WholeDigits(text.substr(0, point));
  std::string_view fraction;
  if (point != std::string_view::npos) {
    fraction = text.substr(point + 1);
    // A point must be followed by digits here, unlike in RateOf, which takes "6." as 6.
    if (!AllDigits(fraction)) throw TextRefused(std::string(kExpected));
  }
  if (!whole) throw TextRefused(std::string(kExpected));
  if (fraction.size() > 2) {
    throw TextRefused("expected an amount in cents, with at most two decimals");
  }
  std::string cents = *whole + std::string(fraction);
  // The size is at most 2 after the check above, so the subtraction can't wrap.
  cents.append(2 - fraction.size(), '0');
  const std::optional<std::int64_t> amount = NumberOf(cents, kMaxCents);
  if (!amount) throw TextRefused("expected an amount of at most " + GroupedCentsText(kMaxCents));
  return *amount;
}

// Keeps the decimal exact: "06.250 %" loses its sign, its closing zero and its leading zero, and
// becomes {625, 2}.
DecimalRate RateOf(std::string_view text) {
  constexpr std::string_view kExpected = "expected a rate in percent such as 6.25 or 6.25%";
  text = Trimmed(text);
  if (text.ends_with('%')) text = Trimmed(text.substr(0, text.size() - 1));
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // One side of the point may be missing, as in ".5" or "6.", but not both.
  if (!(whole.empty() || AllDigits(whole)) || !(fraction.empty() || AllDigits(fraction)) ||
      (whole.empty() && fraction.empty())) {
    throw TextRefused(std::string(kExpected));
  }
  // 6.250 is the rate 6.25: the places that count are those up to the last digit that is not 0.
  while (fraction.ends_with('0')) fraction.remove_suffix(1);
  // Counted after the closing zeros are gone, so 6.2500000000 is accepted although it was typed
  // with ten decimals.
  if (fraction.size() > kMostRatePlaces) {
    throw TextRefused("expected a rate with at most 9 decimals");
  }
  // For a whole part of zeros the search finds nothing, and min turns that into an empty view:
  // "0.5" becomes {5, 1} and "0" becomes {0, 0}.
  const std::string_view whole_digits =
      whole.substr(std::min(whole.find_first_not_of('0'), whole.size()));
  // With leading zeros gone, more than two digits means 100 or more. Exactly 100 is refused here,
  // though CheckRate would take it.
  if (whole_digits.size() > 2) throw TextRefused("expected a rate below 100 percent");
  DecimalRate rate;
  rate.places = static_cast<int>(fraction.size());
  // At most two whole digits and nine decimals, so eleven digits at the most: the limit is never
  // reached and there is always a number to take.
  rate.digits = *NumberOf(std::string(whole_digits) + std::string(fraction), INT64_MAX);
  return rate;
}

DecimalRate PointsOf(std::string_view text) {
  try {
    return RateOf(text);
  } catch (const TextRefused& refused) {
    // The rate's own words would call points a rate.
    const std::string_view why = refused.what();
    // The cases are told apart by words in RateOf's messages, so "decimals" and "below 100" must
    // stay in them, or the general message appears instead.
    if (why.find("decimals") != std::string_view::npos) {
      throw TextRefused("expected points with at most 9 decimals");
    }
    if (why.find("below 100") != std::string_view::npos) {
      throw TextRefused("expected points below 100 percent of the amount");
    }
    throw TextRefused("expected points in percent of the amount such as 1 or 0.375");
  }
}

// Only reads the parts: "15y6m" gives 15 years and 6 months, "360" gives 360 payments. Years must
// come before months. A term of 0 is accepted here and left to PeriodsOf. `rest` is a view into
// `term`, which has to outlive it.
TermText TermOf(std::string_view text) {
  constexpr std::string_view kExpected = "expected a term such as 360 (payments), 30y or 15y6m";
  const std::string term = Lowered(Trimmed(text));
  std::string_view rest = term;
  // "360p" is payments, however few.
  if (rest.size() > 1 && rest.back() == 'p' && AllDigits(rest.substr(0, rest.size() - 1))) {
    rest.remove_suffix(1);
  }
  TermText read;
  // At most 50 years of weekly payments, and no more years or months than 50 years hold.
  const auto part = [&rest](char unit, int most) -> std::optional<int> {
    // Takes a number and its unit off the front of `rest`. A missing number or another unit gives
    // nothing, so the caller words the refusal; a number over `most` throws at once. Unit 0 means
    // that no letter is expected.
    const std::size_t end = std::min(rest.find_first_not_of("0123456789"), rest.size());
    if (end == 0 || (unit != 0 && (end == rest.size() || rest[end] != unit))) return std::nullopt;
    const std::optional<std::int64_t> number = NumberOf(rest.substr(0, end), most);
    if (!number) throw TextRefused("expected a term of at most 50 years");
    rest.remove_prefix(end + (unit != 0 ? 1 : 0));
    return static_cast<int>(*number);
  };
  if (AllDigits(rest)) {
    read.payments = *part(0, kMaxYears * 52);
    return read;
  }
  if (rest.find('y') != std::string_view::npos) {
    const std::optional<int> years = part('y', kMaxYears);
    if (!years) throw TextRefused(std::string(kExpected));
    read.years = *years;
  }
  // Whatever follows the years must be months and nothing else: "15y6" has no unit and "15y6m2"
  // has a remainder, so both are refused.
  if (!rest.empty()) {
    const std::optional<int> months = part('m', kMaxYears * 12);
    if (!months || !rest.empty()) throw TextRefused(std::string(kExpected));
    read.months = *months;
  }
  // A blank text passes through each branch above untouched and is caught only here.
  if (term.empty()) throw TextRefused(std::string(kExpected));
  return read;
}

TermText LoanTermOf(std::string_view text) {
  const TermText term = TermOf(text);
  // A bare number a lender would say in years is more likely years than payments.
  const std::string written = Lowered(Trimmed(text));
  // Tests the text as typed, because TermOf has already dropped the 'p'. So "30p" passes, while a
  // bare number up to kMostBarePayments is answered with a question.
  if (AllDigits(written) && term.payments <= kMostBarePayments) {
    const std::string number = std::to_string(term.payments);
    throw TextRefused(number + "y (years) or " + number + "p (payments)?");
  }
  return term;
}

int PeriodsOf(const TermText& term, Period period, int at_least) {
  const int per_year = PeriodsPerYear(period);
  // Months must come out as whole periods. At 26 periods a year, 6 months give 156 / 12 = 13, but
  // 1 month gives 26 / 12 and is refused. At 12 a year the remainder is always 0, so the messages
  // cover only the other two periods.
  if (term.months * per_year % 12 != 0) {
    throw TextRefused(period == Period::Biweekly
                          ? "expected months that make whole biweekly periods (6, 12, 18, ...)"
                          : "expected months that make whole weekly periods (3, 6, 9, ...)");
  }
  const int periods = term.payments + term.years * per_year + term.months * per_year / 12;
  // TermOf limits each part alone; only the sum shows that "50y6m" is too long.
  if (periods > kMaxYears * per_year) {
    throw TextRefused("expected a term of at most 50 years (" +
                      std::to_string(kMaxYears * per_year) + " payments)");
  }
  if (periods < at_least) throw TextRefused("expected a term of at least one payment");
  return periods;
}

year_month_day DateOf(std::string_view text) {
  constexpr std::string_view kExpected = "expected a date such as 2027-01-01";
  text = Trimmed(text);
  // The length is tested first, which makes the fixed positions below valid. MonthOf then checks
  // the other dash and the year.
  if (text.size() != 10 || text[7] != '-') throw TextRefused(std::string(kExpected));
  const year_month in = MonthOf(text.substr(0, 7));
  const std::string_view days = text.substr(8);
  if (!AllDigits(days)) throw TextRefused(std::string(kExpected));
  const year_month_day date{in.year(), in.month(), day{static_cast<unsigned>(*NumberOf(days, 99))}};
  // Catches days the month lacks, and day 00. For 2027-02-30 the month's real end is looked up,
  // and the message says 1 to 28.
  if (!date.ok()) {
    const unsigned last = static_cast<unsigned>(
        year_month_day{std::chrono::year_month_day_last{in.year(), in.month() / std::chrono::last}}
            .day());
    throw TextRefused("expected a day of the month from 1 to " + std::to_string(last));
  }
  return date;
}

year_month MonthOf(std::string_view text) {
  constexpr std::string_view kExpected = "expected a month such as 2027-06";
  text = Trimmed(text);
  if (text.size() != 7 || text[4] != '-' || !AllDigits(text.substr(0, 4)) ||
      !AllDigits(text.substr(5))) {
    throw TextRefused(std::string(kExpected));
  }
  // Four digits can't exceed 9999, nor two digits 99, so both numbers are there to take.
  const auto years = static_cast<int>(*NumberOf(text.substr(0, 4), 9999));
  const auto months = static_cast<unsigned>(*NumberOf(text.substr(5), 99));
  if (years < kFirstYear || years > kLastYear) {
    throw TextRefused("expected a year from 1900 to 2200");
  }
  if (months < 1 || months > 12) throw TextRefused(std::string(kExpected));
  return year{years} / month{months};
}

// "200" applies without bounds, "200:2027-06" in that month alone, and "200:2027-06.." or
// "200:..2030-12" leaves one end open. A bare ".." is refused, since it says nothing that "200"
// does not.
RecurringExtra ExtraOf(std::string_view text) {
  RecurringExtra extra;
  const std::size_t colon = text.find(':');
  extra.amount = AmountOf(text.substr(0, colon));
  if (colon == std::string_view::npos) return extra;
  const std::string_view months = Trimmed(text.substr(colon + 1));
  const std::size_t dots = months.find("..");
  if (dots == std::string_view::npos) {
    extra.first = extra.last = MonthOf(months);
    return extra;
  }
  const std::string_view first = months.substr(0, dots);
  const std::string_view last = months.substr(dots + 2);
  if (first.empty() && last.empty()) {
    throw TextRefused("expected an extra such as 200 or 200:2027-06..2030-12");
  }
  if (!first.empty()) extra.first = MonthOf(first);
  if (!last.empty()) extra.last = MonthOf(last);
  if (extra.first && extra.last && *extra.last < *extra.first) {
    throw TextRefused("expected the first month no later than the last");
  }
  return extra;
}

YearlyExtra YearlyOf(std::string_view text) {
  constexpr std::string_view kExpected =
      "expected an amount and a month of the year such as 5000:12";
  const auto parts = Pair(text, ':');
  if (!parts) throw TextRefused(std::string(kExpected));
  YearlyExtra extra;
  extra.amount = AmountOf(parts->first);
  const std::string_view months = Trimmed(parts->second);
  // The limit of 12 turns 13 into nothing, while 0 needs the test below. "6" and "06" are the same
  // month.
  const std::optional<std::int64_t> number =
      AllDigits(months) ? NumberOf(months, 12) : std::nullopt;
  if (!number || *number < 1) throw TextRefused(std::string(kExpected));
  extra.month = month{static_cast<unsigned>(*number)};
  return extra;
}

LumpSum LumpOf(std::string_view text) {
  const auto parts = Pair(text, ':');
  if (!parts) throw TextRefused("expected an amount and a date such as 10000:2029-06-15");
  // The parts in braces are read left to right, so a bad amount is reported before a bad date.
  return {AmountOf(parts->first), DateOf(parts->second)};
}

RateChange RateChangeOf(std::string_view text) {
  const auto parts = Pair(text, ':');
  if (!parts) throw TextRefused("expected a rate and a date such as 7.25:2032-02-01");
  return {RateOf(parts->first), DateOf(parts->second)};
}

Charge ChargeOf(std::string_view text) {
  const auto parts = Pair(text, '/');
  // Without a single '/' the unit stays empty and is refused below, so `parts` is known to hold a
  // value in the return.
  const std::string unit = parts ? Lowered(Trimmed(parts->second)) : "";
  if (unit != "y" && unit != "m") {
    throw TextRefused("expected an amount a year or a month such as 3600/y or 250/m");
  }
  return {AmountOf(parts->first), unit == "y" ? Charge::Per::Year : Charge::Per::Month};
}

Period PeriodOf(std::string_view text) {
  const std::string word = Lowered(Trimmed(text));
  for (const auto& [name, period] : kPeriodNames) {
    if (word == name) return period;
  }
  throw TextRefused("expected monthly, biweekly or weekly");
}

std::string_view PeriodName(Period period) {
  return NameIn(kPeriodNames, period);
}

InterestRounding RoundingOf(std::string_view text) {
  const std::string word = Lowered(Trimmed(text));
  for (const auto& [name, rounding] : kRoundingNames) {
    if (word == name) return rounding;
  }
  throw TextRefused("expected nearest, down or up");
}

std::string_view RoundingName(InterestRounding rounding) {
  return NameIn(kRoundingNames, rounding);
}

PmiUntil PmiUntilOf(std::string_view text) {
  const std::string word = Lowered(Trimmed(text));
  for (const auto& [name, until] : kPmiUntilNames) {
    if (word == name) return until;
  }
  throw TextRefused("expected actual78, request or automatic");
}

std::string_view PmiUntilName(PmiUntil until) {
  return NameIn(kPmiUntilNames, until);
}

// An empty text means yes, which is what a flag given without a value amounts to. Other words,
// even "on", are refused rather than taken as no.
bool FlagOf(std::string_view text) {
  const std::string word = Lowered(Trimmed(text));
  if (word.empty() || word == "true" || word == "yes" || word == "1") return true;
  if (word == "false" || word == "no" || word == "0") return false;
  throw TextRefused("expected yes or no");
}

}  // namespace vantrel::plan
