/*
 * Rewrites a date from a named form as YYYY-MM-DD, so that later readers meet a single form.
 * IsoDatesOf finds the part of the text that holds the date, and IsoDateOf splits it at the
 * slashes, reorders the parts and refuses what does not fit. A date already in ISO form passes
 * through unchecked, left to its own reader.
 */
#include "plan/date_forms.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <utility>

#include "plan/plan_texts.h"

namespace vantrel::plan {

namespace {

// Names stay in capitals, since DateFormNamed raises just the letters it is given. Every DateForm
// needs an entry, as DateFormName uses what it finds without a check.
constexpr std::pair<std::string_view, DateForm> kFormNames[] = {
    {"MM/DD/YYYY", DateForm::MonthDayYear},
    {"DD/MM/YYYY", DateForm::DayMonthYear},
    {"YYYY/MM/DD", DateForm::YearMonthDay},
    {"YYYY-MM-DD", DateForm::Iso},
};

// What a refusal shows of the form: 2 February 2027 written in it.
std::string_view Example(DateForm form) {
  // Day and month differ in each example, so that it shows which comes first.
  switch (form) {
    case DateForm::MonthDayYear:
      return "02/01/2027";
    case DateForm::DayMonthYear:
      return "01/02/2027";
    case DateForm::YearMonthDay:
      return "2027/02/01";
    default:
      return "2027-02-01";
  }
}

bool Digits(std::string_view text, std::size_t fewest, std::size_t most) {
  return text.size() >= fewest && text.size() <= most &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Without this, text of blanks alone would make substr throw out_of_range.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The date `text` in ISO form, checked as an ISO date is.
std::string IsoDateOf(std::string_view text, DateForm form) {
  if (form == DateForm::Iso) return std::string(text);
  text = Trimmed(text);
  const std::size_t first = text.find('/');
  const std::size_t second = text.find('/', first == std::string_view::npos ? first : first + 1);
  // Exactly two slashes. Otherwise the last two parts are left empty and the text is refused
  // below.
  const bool three =
      second != std::string_view::npos && text.find('/', second + 1) == std::string_view::npos;
  const std::array<std::string_view, 3> parts{
      text.substr(0, first), three ? text.substr(first + 1, second - first - 1) : "",
      three ? text.substr(second + 1) : ""};
  // The parts in the order year, month, day.
  const auto [year, month, day] =
      form == DateForm::YearMonthDay   ? std::array{parts[0], parts[1], parts[2]}
      : form == DateForm::MonthDayYear ? std::array{parts[2], parts[0], parts[1]}
                                       : std::array{parts[2], parts[1], parts[0]};
  // A month past 12 is a day read as a month: the form is what is wrong, not the month.
  if (!three || !Digits(year, 4, 4) || !Digits(month, 1, 2) || !Digits(day, 1, 2) || month == "0" ||
      month == "00" || (month.size() == 2 && month > "12")) {
    // The month is compared with "12" as text, which ranks numbers rightly when both have two
    // digits; a single "9" would rank above it, hence the size test.
    throw TextRefused("expected a date in the form " + std::string(DateFormName(form)) +
                      " such as " + std::string(Example(form)));
  }
  // ISO form needs two digits: "2/1/2027" read month first becomes "2027-02-01".
  const auto two = [](std::string_view digits) {
    return digits.size() == 1 ? "0" + std::string(digits) : std::string(digits);
  };
  std::string iso = std::string(year) + "-" + two(month) + "-" + two(day);
  DateOf(iso);  // its day and year, refused as an ISO date's would be
  return iso;
}

}  // namespace

std::optional<DateForm> DateFormNamed(std::string_view name) {
  for (const auto& [form_name, form] : kFormNames) {
    // The four-iterator form also compares lengths, so a mere beginning of a name does not match.
    // The cast is needed because toupper is undefined for negative char values.
    if (std::equal(
            name.begin(), name.end(), form_name.begin(), form_name.end(),
            [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; })) {
      return form;
    }
  }
  return std::nullopt;
}

std::string_view DateFormName(DateForm form) {
  return std::find_if(std::begin(kFormNames), std::end(kFormNames),
                      [form](const auto& named) { return named.second == form; })
      ->first;
}

std::string IsoDatesOf(std::string_view text, DatePlace place, DateForm form) {
  if (place == DatePlace::Whole) return IsoDateOf(text, form);
  const std::size_t colon = text.find(':');
  if (place == DatePlace::None || colon == std::string_view::npos ||
      text.find(':', colon + 1) != std::string_view::npos) {
    return std::string(text);
  }
  // What stands before the colon is kept as it is: "7.25:02/01/2032" read month first becomes
  // "7.25:2032-02-01".
  return std::string(text.substr(0, colon + 1)) + IsoDateOf(text.substr(colon + 1), form);
}

}  // namespace vantrel::plan
