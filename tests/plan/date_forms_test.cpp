// Dates a book writes in another form than ISO: each form read, the same text read both ways
// where it could be either, and every kind of text refused by its message.
#include "plan/date_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "plan/plan_texts.h"

namespace vantrel::plan {
namespace {

using enum DateForm;

struct ReadCase {
  DateForm form;
  const char* text;
  const char* iso;
};

TEST(DateFormsTest, EachFormReadAsTheIsoDate) {
  const ReadCase cases[] = {
      // Month first, day first: the one text is 1 February and 2 January.
      {MonthDayYear, "02/01/2026", "2026-02-01"},
      {DayMonthYear, "02/01/2026", "2026-01-02"},
      {YearMonthDay, "2026/02/01", "2026-02-01"},
      // One digit for the month and the day, as a spreadsheet writes them; blanks around.
      {MonthDayYear, "2/1/2026", "2026-02-01"},
      {DayMonthYear, "1/2/2026", "2026-02-01"},
      {YearMonthDay, "2026/2/1", "2026-02-01"},
      {MonthDayYear, " 12/31/2026 ", "2026-12-31"},
      {DayMonthYear, "31/12/2026", "2026-12-31"},
      {MonthDayYear, "02/29/2028", "2028-02-29"},  // a leap year
      {MonthDayYear, "01/01/1900", "1900-01-01"},  // the first year and the last
      {DayMonthYear, "31/12/2200", "2200-12-31"},
      // In ISO form the text is left to the ISO reader.
      {Iso, "2026-02-01", "2026-02-01"},
  };
  for (const ReadCase& entry : cases) {
    EXPECT_EQ(IsoDatesOf(entry.text, DatePlace::Whole, entry.form), entry.iso) << entry.text;
  }
}

struct RefusedCase {
  DateForm form;
  const char* text;
  const char* expected;
};

TEST(DateFormsTest, ADateNotInTheFormIsRefused) {
  constexpr const char* kMonthFirst = "expected a date in the form MM/DD/YYYY such as 02/01/2027";
  constexpr const char* kDayFirst = "expected a date in the form DD/MM/YYYY such as 01/02/2027";
  constexpr const char* kYearFirst = "expected a date in the form YYYY/MM/DD such as 2027/02/01";
  const RefusedCase cases[] = {
      {MonthDayYear, "2026-02-01", kMonthFirst},  // ISO, once a form is given
      {MonthDayYear, "13/01/2026", kMonthFirst},  // a day first, where the month is
      {DayMonthYear, "01/13/2026", kDayFirst},    // a month first, where the day is
      {YearMonthDay, "01/02/2026", kYearFirst},
      {MonthDayYear, "02/01/26", kMonthFirst},  // a year of two digits
      {MonthDayYear, "02/01", kMonthFirst},
      {MonthDayYear, "02/01/2026/1", kMonthFirst},
      {MonthDayYear, "002/01/2026", kMonthFirst},
      {MonthDayYear, "0/1/2026", kMonthFirst},
      {MonthDayYear, "2/+1/2026", kMonthFirst},
      {MonthDayYear, "02 /01/2026", kMonthFirst},
      {MonthDayYear, "", kMonthFirst},
      {MonthDayYear, "02/30/2026", "expected a day of the month from 1 to 28"},
      {DayMonthYear, "00/01/2026", "expected a day of the month from 1 to 31"},
      {MonthDayYear, "12/31/1899", "expected a year from 1900 to 2200"},
  };
  for (const RefusedCase& entry : cases) {
    try {
      const std::string read = IsoDatesOf(entry.text, DatePlace::Whole, entry.form);
      ADD_FAILURE() << "read \"" << entry.text << "\" as " << read;
    } catch (const TextRefused& refused) {
      EXPECT_EQ(refused.what(), std::string(entry.expected)) << entry.text;
    }
  }
}

TEST(DateFormsTest, TheDateAfterAColonAndNoOther) {
  EXPECT_EQ(IsoDatesOf("7.25:02/01/2032", DatePlace::AfterColon, MonthDayYear), "7.25:2032-02-01");
  EXPECT_EQ(IsoDatesOf("10000: 1/2/2029", DatePlace::AfterColon, DayMonthYear), "10000:2029-02-01");
  // Without the one colon the text is not of its key's form: its reader refuses it as it is.
  EXPECT_EQ(IsoDatesOf("7.25", DatePlace::AfterColon, MonthDayYear), "7.25");
  EXPECT_EQ(IsoDatesOf("7.25:1:2", DatePlace::AfterColon, MonthDayYear), "7.25:1:2");
  EXPECT_EQ(IsoDatesOf("02/01/2032", DatePlace::None, MonthDayYear), "02/01/2032");
  EXPECT_THROW(IsoDatesOf("7.25:2032-02-01", DatePlace::AfterColon, MonthDayYear), TextRefused);
}

TEST(DateFormsTest, FormsByTheirNamesInAnyCase) {
  EXPECT_EQ(DateFormNamed("MM/DD/YYYY"), MonthDayYear);
  EXPECT_EQ(DateFormNamed("dd/mm/yyyy"), DayMonthYear);
  EXPECT_EQ(DateFormNamed("YYYY/MM/DD"), YearMonthDay);
  EXPECT_EQ(DateFormNamed("YYYY-MM-DD"), Iso);
  for (const char* name : {"", "MM-DD-YYYY", "MM/DD/YY", "MM/DD/YYYY ", "M/D/YYYY"}) {
    EXPECT_EQ(DateFormNamed(name), std::nullopt) << name;
  }
  for (const DateForm form : {Iso, MonthDayYear, DayMonthYear, YearMonthDay}) {
    EXPECT_EQ(DateFormNamed(DateFormName(form)), form);
  }
}

}  // namespace
}  // namespace vantrel::plan
