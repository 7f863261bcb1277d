// Every form a plan's texts take, read and refused: the value each accepted text stands for is
// worked out by hand beside it, and each refusal is checked by its message.
#include "plan/plan_texts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vantrel::plan {
namespace {

using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// An accepted spelling beside the cents it must read as, so "$5" stands for 500.
struct AmountCase {
  const char* text;
  Cents cents;
};

TEST(PlanTextsTest, AmountsAsPeopleWriteThem) {
  // The dollar sign and the commas are optional, and leading zeros add nothing: "007" is 7.00, so
  // 700 cents. The largest amount is 10^11 dollars times 100, or 10^13 cents, which a 32-bit count
  // could not hold.
  const AmountCase cases[] = {
      {"300000", 30000000},
      {"300,000", 30000000},
      {"$300,000.00", 30000000},
      {"300000.5", 30000050},  // one decimal is tenths
      {"1,847.15", 184715},
      {"  250 ", 25000},  // blanks around a cell
      {"0", 0},
      {"0.01", 1},
      {"100,000,000,000", 10000000000000},  // the largest
      {"007", 700},
      {"$5", 500},
  };
  // EXPECT_EQ does not stop the loop, so one bad row leaves the later rows tested; the streamed
  // text tells which row failed.
  for (const AmountCase& entry : cases) {
    EXPECT_EQ(AmountOf(entry.text), entry.cents) << entry.text;
  }
}

// The expected text is the whole message, not a part of it, so a change of wording in a reader has
// to be made here too.
struct RefusedCase {
  const char* text;
  const char* expected;  // what() of the refusal
};

// Runs a reader that must throw TextRefused. The reader's signature returns nothing, so one helper
// serves functions whose results have different types; the lambdas passed in drop those results.
// An exception of another type is not caught here and fails the test by leaving it.
void ExpectRefused(const std::function<void(const char*)>& reader, const RefusedCase& entry) {
  try {
    reader(entry.text);
    // Reached only when the reader returned normally. ADD_FAILURE records the failure without
    // throwing or returning, so the caller's loop goes on to its next row.
    ADD_FAILURE() << "read \"" << entry.text << "\"";
  } catch (const TextRefused& refused) {
    // The std::string makes this a comparison of characters; two plain C strings given to
    // EXPECT_EQ would be compared by address.
    EXPECT_EQ(refused.what(), std::string(entry.expected)) << entry.text;
  }
}

TEST(PlanTextsTest, AmountsRefused) {
  // The answer to a text of the wrong shape. The last four rows of the table have a good shape and
  // fail on their decimals or their size, so they carry messages of their own.
  constexpr const char* kForm = "expected an amount such as 300,000 or 300000.00";
  // The limits are tried right at their edges: three decimals are refused where two pass, and
  // 100,000,000,000.01 is one cent above the largest accepted amount. The long row of nines has
  // more digits than a 64-bit integer can hold and must still be refused as too large, not wrap
  // round to a small amount.
  const RefusedCase cases[] = {
      {"30O,000", kForm},
      {"", kForm},
      {"300,00", kForm},    // a group of two after a comma
      {"3000,000", kForm},  // a first group of four
      {",300", kForm},
      {"300,000,", kForm},
      {"1,0000", kForm},
      {"300000.", kForm},  // a point with no decimals
      {".50", kForm},
      {"-200", kForm},
      {"+200", kForm},
      {"300 000", kForm},
      {"$", kForm},
      {"$$5", kForm},
      {"5$", kForm},
      {"1e5", kForm},
      {"300.00.00", kForm},
      {"1847.155", "expected an amount in cents, with at most two decimals"},
      {"0.001", "expected an amount in cents, with at most two decimals"},
      {"100,000,000,000.01", "expected an amount of at most 100,000,000,000.00"},
      {"99999999999999999999999", "expected an amount of at most 100,000,000,000.00"},
  };
  for (const RefusedCase& entry : cases) {
    ExpectRefused([](const char* text) { AmountOf(text); }, entry);
  }
}

// The rate is a pair of digits and a count of decimals: {625, 2} is 625 / 10^2 = 6.25 percent. No
// binary fraction is involved, so the comparison is exact.
struct RateCase {
  const char* text;
  DecimalRate rate;
};

TEST(PlanTextsTest, RatesExactlyAsWritten) {
  // A value has one form however it is written: "6.250" loses its last zero and "07.1" its first,
  // giving {625, 2} and {71, 1}. A leading point is allowed here, unlike in an amount, where ".50"
  // is refused.
  const RateCase cases[] = {
      {"6.25", {625, 2}},      {"6.25%", {625, 2}}, {"6.25 %", {625, 2}},
      {"6.250", {625, 2}},  // trailing zeros add nothing
      {"6", {6, 0}},           {"0", {0, 0}},       {"0.5", {5, 1}},
      {".5", {5, 1}},          {"07.1", {71, 1}},   {"99.999999999", {99999999999, 9}},
      {"0.000000001", {1, 9}},
  };
  for (const RateCase& entry : cases) {
    EXPECT_EQ(RateOf(entry.text), entry.rate) << entry.text;
  }
}

TEST(PlanTextsTest, RatesRefused) {
  constexpr const char* kForm = "expected a rate in percent such as 6.25 or 6.25%";
  // The upper limit is exclusive: "100" itself is refused, while 99.999999999 is read in the test
  // above. The row with ten decimals is one past the nine allowed. "%" and "." hold no digit and
  // so fail on form.
  const RefusedCase cases[] = {
      {"6,25", kForm},
      {"", kForm},
      {"%", kForm},
      {".", kForm},
      {"6.25%%", kForm},
      {"-1", kForm},
      {"6.2.5", kForm},
      {"6.25x", kForm},
      {"0.0000000001", "expected a rate with at most 9 decimals"},
      {"100", "expected a rate below 100 percent"},
      {"625", "expected a rate below 100 percent"},
  };
  for (const RefusedCase& entry : cases) {
    ExpectRefused([](const char* text) { RateOf(text); }, entry);
  }
}

// The period is part of the case because years and months have no count of payments until it is
// known: "30y" is 360, 780 or 1560.
struct TermCase {
  const char* text;
  Period period;
  int periods;
};

TEST(PlanTextsTest, TermsInPaymentsOrYearsAndMonths) {
  // Years and months are added up before the bound is applied, and the months may reach 12:
  // "49y12m" is 49 * 12 + 12 = 600 payments, the same as "50y".
  const TermCase cases[] = {
      {"360", Period::Monthly, 360},
      {"360", Period::Biweekly, 360},  // a bare number counts payments of the period
      {"30y", Period::Monthly, 360},
      {"30Y", Period::Monthly, 360},
      {"30y", Period::Biweekly, 780},
      {"30y", Period::Weekly, 1560},
      {"15y6m", Period::Monthly, 186},
      {"15y6m", Period::Biweekly, 403},  // 15 * 26 + 6 * 26 / 12 = 390 + 13
      {"6m", Period::Biweekly, 13},
      {"3m", Period::Weekly, 13},  // 3 * 52 / 12
      {"1m", Period::Monthly, 1},
      {"50y", Period::Weekly, 2600},  // the longest
      {"600", Period::Monthly, 600},
      {"49y12m", Period::Monthly, 600},
  };
  for (const TermCase& entry : cases) {
    // Reading takes two steps: TermOf reads the text without knowing the period, then PeriodsOf
    // turns the result into a count for that period. The last argument is the smallest count
    // accepted.
    EXPECT_EQ(PeriodsOf(TermOf(entry.text), entry.period, 1), entry.periods) << entry.text;
  }
}

TEST(PlanTextsTest, TermsRefused) {
  constexpr const char* kForm = "expected a term such as 360 (payments), 30y or 15y6m";
  // These fail in TermOf alone, before a period is known, so its bound on a bare number has to
  // allow for the most frequent payments: 50 * 52 = 2600 passes and 2601 does not.
  const RefusedCase forms[] = {
      {"", kForm},
      {"y", kForm},
      {"30years", kForm},
      {"30m5y", kForm},
      {"30y5", kForm},
      {"-360", kForm},
      {"30.5y", kForm},
      {"30 y", kForm},
      {"m", kForm},
      {"15y6m2", kForm},
      {"51y", "expected a term of at most 50 years"},
      {"2601", "expected a term of at most 50 years"},
  };
  for (const RefusedCase& entry : forms) {
    ExpectRefused([](const char* text) { TermOf(text); }, entry);
  }
  // A refusal that also depends on the period, which RefusedCase has no place for.
  struct PeriodsCase {
    const char* text;
    Period period;
    const char* expected;
  };
  // TermOf accepts these texts; the refusal comes from PeriodsOf. One month of biweekly payments
  // is 26 / 12, not a whole number, and two months of weekly ones are 104 / 12. "50y6m" does come
  // out whole, at 1313, but is above 50 * 26 = 1300.
  const PeriodsCase periods[] = {
      {"1m", Period::Biweekly, "expected months that make whole biweekly periods (6, 12, 18, ...)"},
      {"15y1m", Period::Biweekly,
       "expected months that make whole biweekly periods (6, 12, 18, ...)"},
      {"2m", Period::Weekly, "expected months that make whole weekly periods (3, 6, 9, ...)"},
      {"601", Period::Monthly, "expected a term of at most 50 years (600 payments)"},
      {"50y1m", Period::Monthly, "expected a term of at most 50 years (600 payments)"},
      {"50y6m", Period::Biweekly, "expected a term of at most 50 years (1300 payments)"},
      {"0", Period::Monthly, "expected a term of at least one payment"},
      {"0y0m", Period::Monthly, "expected a term of at least one payment"},
  };
  for (const PeriodsCase& entry : periods) {
    // The lambda captures the row for its period, since ExpectRefused passes the reader only the
    // text. The braces build a RefusedCase for this one call.
    ExpectRefused([&entry](const char* text) { PeriodsOf(TermOf(text), entry.period, 1); },
                  {entry.text, entry.expected});
  }
  EXPECT_EQ(PeriodsOf(TermOf("0"), Period::Monthly, 0), 0) << "a count may be none";
}

// A loan's bare term of 50 or less could be years as well as payments; "Np" is payments.
TEST(PlanTextsTest, LoanTermsSayYearsOrPayments) {
  // 51 is the smallest bare number taken as payments, because 50 years is the longest term. The
  // letter p, in either case, settles it for smaller counts.
  const TermCase cases[] = {
      {"51", Period::Monthly, 51},   {"360", Period::Monthly, 360}, {"30p", Period::Monthly, 30},
      {"30P", Period::Monthly, 30},  {"1p", Period::Weekly, 1},     {"360p", Period::Biweekly, 360},
      {"30y", Period::Monthly, 360},
  };
  for (const TermCase& entry : cases) {
    EXPECT_EQ(PeriodsOf(LoanTermOf(entry.text), entry.period, 1), entry.periods) << entry.text;
  }
  // The question repeats the number without its blanks, so " 50 " is answered with 50y and 50p. A
  // p mixed with a y is no choice between the two and gets the ordinary message on form.
  const RefusedCase refused[] = {
      {"30", "30y (years) or 30p (payments)?"},
      {" 50 ", "50y (years) or 50p (payments)?"},
      {"1", "1y (years) or 1p (payments)?"},
      {"p", "expected a term such as 360 (payments), 30y or 15y6m"},
      {"30py", "expected a term such as 360 (payments), 30y or 15y6m"},
      {"30yp", "expected a term such as 360 (payments), 30y or 15y6m"},
  };
  for (const RefusedCase& entry : refused) {
    ExpectRefused([](const char* text) { LoanTermOf(text); }, entry);
  }
  // Other counts (interest-only, balloon) stay payments when bare.
  EXPECT_EQ(PeriodsOf(TermOf("30"), Period::Monthly, 0), 30);
}

TEST(PlanTextsTest, DatesAndMonths) {
  EXPECT_EQ(DateOf("2027-01-01"), year{2027} / 1 / 1);
  EXPECT_EQ(DateOf("2028-02-29"), year{2028} / 2 / 29);  // a leap year
  EXPECT_EQ(MonthOf("2027-06"), year{2027} / 6);
  // The upper day in the message follows the month and year given: 28 for February 2027, 30 for
  // April. A month outside 1 to 12 is answered with the message for a month, even though a whole
  // date was asked for.
  const RefusedCase dates[] = {
      {"2027-1-01", "expected a date such as 2027-01-01"},
      {"2027/01/01", "expected a date such as 2027-01-01"},
      {"27-01-01", "expected a date such as 2027-01-01"},
      {"2027-01-0x", "expected a date such as 2027-01-01"},
      {"2027-13-01", "expected a month such as 2027-06"},
      {"2027-00-10", "expected a month such as 2027-06"},
      {"2027-02-29", "expected a day of the month from 1 to 28"},
      {"2027-04-31", "expected a day of the month from 1 to 30"},
      {"2027-01-00", "expected a day of the month from 1 to 31"},
      {"1899-12-31", "expected a year from 1900 to 2200"},
      {"2201-01-01", "expected a year from 1900 to 2200"},
  };
  for (const RefusedCase& entry : dates) {
    ExpectRefused([](const char* text) { DateOf(text); }, entry);
  }
  // A full date is refused here and not cut down to its month.
  const RefusedCase months[] = {
      {"2027-6", "expected a month such as 2027-06"},
      {"2027-06-01", "expected a month such as 2027-06"},
      {"June 2027", "expected a month such as 2027-06"},
  };
  for (const RefusedCase& entry : months) {
    ExpectRefused([](const char* text) { MonthOf(text); }, entry);
  }
}

TEST(PlanTextsTest, ExtrasWithTheirMonths) {
  // With no colon the extra has no bounds, and both optionals stay empty.
  const RecurringExtra always = ExtraOf("200");
  EXPECT_EQ(always.amount, 20000);
  EXPECT_FALSE(always.first);
  EXPECT_FALSE(always.last);

  const RecurringExtra within = ExtraOf("1,000.50:2027-06..2030-12");
  EXPECT_EQ(within.amount, 100050);
  EXPECT_EQ(within.first, year{2027} / 6);
  EXPECT_EQ(within.last, year{2030} / 12);

  const RecurringExtra from = ExtraOf("200:2027-06..");
  EXPECT_EQ(from.first, year{2027} / 6);
  EXPECT_FALSE(from.last);

  const RecurringExtra until = ExtraOf("200:..2030-12");
  EXPECT_FALSE(until.first);
  EXPECT_EQ(until.last, year{2030} / 12);

  // A single month without dots is both the first and the last, unlike "2027-06..", which leaves
  // the end open.
  const RecurringExtra one_month = ExtraOf("200:2027-06");
  EXPECT_EQ(one_month.first, year{2027} / 6);
  EXPECT_EQ(one_month.last, year{2027} / 6);

  // Either side of the dots may be left out, but not both: "200:.." says no more than "200" and is
  // refused. A faulty amount or month brings the message of its own reader, so the user learns
  // which part to correct.
  const RefusedCase refused[] = {
      {"200:..", "expected an extra such as 200 or 200:2027-06..2030-12"},
      {"200:2030-12..2027-06", "expected the first month no later than the last"},
      {"200:2027-06...2030-12", "expected a month such as 2027-06"},
      {"200:2027-06-01..2030-12", "expected a month such as 2027-06"},
      {"20x:2027-06", "expected an amount such as 300,000 or 300000.00"},
      {"200:", "expected a month such as 2027-06"},
  };
  for (const RefusedCase& entry : refused) {
    ExpectRefused([](const char* text) { ExtraOf(text); }, entry);
  }
}

TEST(PlanTextsTest, YearlyExtrasLumpSumsRateChangesAndCharges) {
  const YearlyExtra yearly = YearlyOf("5,000:12");
  EXPECT_EQ(yearly.amount, 500000);
  EXPECT_EQ(yearly.month, month{12});

  // Each part is read by the rules of its own kind, so the dollar sign and commas are accepted
  // before the colon.
  const LumpSum lump = LumpOf("$10,000:2029-06-15");
  EXPECT_EQ(lump.amount, 1000000);
  EXPECT_EQ(lump.date, year{2029} / 6 / 15);

  const RateChange change = RateChangeOf("7.25%:2032-02-01");
  EXPECT_EQ(change.rate, (DecimalRate{725, 2}));
  EXPECT_EQ(change.date, year{2032} / 2 / 1);

  const Charge tax = ChargeOf("3,600/y");
  EXPECT_EQ(tax.amount, 360000);
  EXPECT_EQ(tax.per, Charge::Per::Year);
  const Charge hoa = ChargeOf("250/M");
  EXPECT_EQ(hoa.amount, 25000);
  EXPECT_EQ(hoa.per, Charge::Per::Month);

  constexpr const char* kYearly = "expected an amount and a month of the year such as 5000:12";
  constexpr const char* kCharge = "expected an amount a year or a month such as 3600/y or 250/m";
  // Four readers share this table, so each row carries its own as a std::function. A missing
  // separator gets the message for the whole form, while a bad part usually gets the message of
  // that part: "10000:2029-06" is told what a date looks like. The month of a yearly extra is the
  // exception, as 13, 0 and "dec" all bring the message for the whole.
  const std::pair<std::function<void(const char*)>, RefusedCase> refused[] = {
      {[](const char* text) { YearlyOf(text); }, {"5000", kYearly}},
      {[](const char* text) { YearlyOf(text); }, {"5000:13", kYearly}},
      {[](const char* text) { YearlyOf(text); }, {"5000:0", kYearly}},
      {[](const char* text) { YearlyOf(text); }, {"5000:dec", kYearly}},
      {[](const char* text) { YearlyOf(text); }, {"5000:12:1", kYearly}},
      {[](const char* text) { LumpOf(text); },
       {"10000", "expected an amount and a date such as 10000:2029-06-15"}},
      {[](const char* text) { LumpOf(text); },
       {"10000:2029-06", "expected a date such as 2027-01-01"}},
      {[](const char* text) { RateChangeOf(text); },
       {"7.25", "expected a rate and a date such as 7.25:2032-02-01"}},
      {[](const char* text) { RateChangeOf(text); },
       {"7,25:2032-02-01", "expected a rate in percent such as 6.25 or 6.25%"}},
      {[](const char* text) { ChargeOf(text); }, {"3600", kCharge}},
      {[](const char* text) { ChargeOf(text); }, {"3600/w", kCharge}},
      {[](const char* text) { ChargeOf(text); }, {"3600/y/m", kCharge}},
      {[](const char* text) { ChargeOf(text); },
       {"36.001/y", "expected an amount in cents, with at most two decimals"}},
  };
  for (const auto& [reader, entry] : refused) ExpectRefused(reader, entry);
}

TEST(PlanTextsTest, WordsOfPeriodsRoundingAndFlags) {
  // Capitals do not matter, as "Biweekly" and "UP" show.
  EXPECT_EQ(PeriodOf("monthly"), Period::Monthly);
  EXPECT_EQ(PeriodOf("Biweekly"), Period::Biweekly);
  EXPECT_EQ(PeriodOf("weekly"), Period::Weekly);
  EXPECT_EQ(RoundingOf("nearest"), InterestRounding::Nearest);
  EXPECT_EQ(RoundingOf("down"), InterestRounding::Down);
  EXPECT_EQ(RoundingOf("UP"), InterestRounding::Up);
  // Written back, a choice is the word a user gives for it.
  for (const char* word : {"monthly", "biweekly", "weekly"}) {
    // The round trip ties the two tables of words together: a word changed in only one of them
    // fails here.
    EXPECT_EQ(PeriodName(PeriodOf(word)), word);
  }
  for (const char* word : {"nearest", "down", "up"}) {
    EXPECT_EQ(RoundingName(RoundingOf(word)), word);
  }
  // The empty text counts as yes, which lets a flag be given by its name alone.
  for (const char* yes : {"", "true", "yes", "1"}) EXPECT_TRUE(FlagOf(yes)) << yes;
  for (const char* no : {"false", "no", "0", "No"}) EXPECT_FALSE(FlagOf(no)) << no;
  ExpectRefused([](const char* text) { PeriodOf(text); },
                {"fortnightly", "expected monthly, biweekly or weekly"});
  ExpectRefused([](const char* text) { RoundingOf(text); },
                {"half-even", "expected nearest, down or up"});
  ExpectRefused([](const char* text) { FlagOf(text); }, {"maybe", "expected yes or no"});
}

}  // namespace
}  // namespace vantrel::plan
