#pragma once
// Dates as a book's cells may write them when not in ISO form: month, day and year in the order
// a bank's export puts them, separated by '/'. A date so written is read as the ISO date it
// stands for, with its day and year checked as an ISO date's are.
#include <optional>
#include <string>
#include <string_view>

namespace vantrel::plan {

enum class DateForm {
  Iso,           // YYYY-MM-DD, as every plan's text writes dates
  MonthDayYear,  // MM/DD/YYYY
  DayMonthYear,  // DD/MM/YYYY
  YearMonthDay,  // YYYY/MM/DD
};

// "MM/DD/YYYY", "DD/MM/YYYY", "YYYY/MM/DD" or "YYYY-MM-DD", in any case.
std::optional<DateForm> DateFormNamed(std::string_view name);
std::string_view DateFormName(DateForm form);

// Where a plan key's text holds a date, for dates written in another form.
enum class DatePlace {
  None,
  Whole,       // the start: "02/01/2027"
  AfterColon,  // a lump sum, a rate change: "7.25:02/01/2032"
};

// `text` with its date, at `place`, written in ISO form. The month and the day take one digit
// or two, the year four; blanks around the date are left out. Throws TextRefused for a date not
// in `form`, or not a day from 1900 to 2200. A text without the one colon a date follows is
// returned as it is, for its own reader to refuse.
std::string IsoDatesOf(std::string_view text, DatePlace place, DateForm form);

}  // namespace vantrel::plan
