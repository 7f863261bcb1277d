#include "report_oracle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/reference_money.h"

namespace vantrel::oracle {

namespace {

using Ext = long double;

// Rounds once, after the whole expression has been worked in Ext. Rounding a partial result as
// well could change the last bit and so a printed cent.
float Single(Ext value) {
  return static_cast<float>(value);
}

// Half away from zero, which is "half up in magnitude".
long long HalfUp(Ext value) {
  // llroundl does this whatever the current rounding mode: 12.5 cents become 13, so 0.125 prints
  // as 0.13.
  return std::llroundl(value);
}

std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

std::string RightJustify(const std::string& text, std::size_t width) {
  // A non-fatal check: text that is too wide marks the test as failed and is then returned uncut.
  // The size test on the next line keeps the unsigned subtraction from wrapping in that case.
  EXPECT_LE(text.size(), width) << text;
  return text.size() >= width ? text : Blanks(width - text.size()) + text;
}

std::string Grouped(std::string digits) {
  // Works from the right, so an inserted comma does not shift the places still to come: "1234567"
  // gets one at 4, then at 1, giving "1,234,567". The index is signed because a one-digit text
  // starts at -2, and stopping at 0 avoids a leading comma. Digits only; the sign is added by the
  // caller.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

}  // namespace

// Multiplying a single by 100 is exact in extended precision, so the whole cents are the
// half-up rounding of the exact binary value; the 16-digit expansion the fields round cannot
// move a single across a half cent (its distance from one is far above that rounding).
std::string Field(float value, int before, bool grouping) {
  const long long cents = std::llabs(HalfUp(Ext(value) * 100));
  std::string whole = std::to_string(cents / 100);
  if (grouping) whole = Grouped(whole);
  // Adding 100 and dropping the first digit keeps the leading zero: 5 cents become "105", then
  // "05".
  const std::string fraction = std::to_string(100 + cents % 100).substr(1);
  // The sign comes from the value because the cents are a magnitude; for -0.5 the whole part is
  // just "0".
  const std::string text = (value < 0 ? "-" : "") + whole + "." + fraction;
  // The 3 extra columns are the point and two decimals. Commas and a minus sign use up positions
  // before the point, so 258,580.13 exactly fills a field of 7.
  return RightJustify(text, static_cast<std::size_t>(before) + 3);
}

std::string MonthField(int month) {
  return RightJustify(std::to_string(month), 3);
}

std::string PairRow(int left_month, const reference::Schedule& left, int right_month,
                    const reference::Schedule& right) {
  // Months index the tables directly, counting from 1. The left half with its trailing blanks is
  // 41 columns and the right half 38, so a full row of 79 stays below the column where the printer
  // ends a line by itself.
  std::string row = MonthField(left_month) + " " + Field(left.interest[left_month], 6) + "   " +
                    Field(left.principal[left_month], 6) + "   " +
                    Field(left.balance[left_month], 7) + "   ";
  if (right_month == 0) return row;  // the picture's text up to the next field, then the line end
  return row + MonthField(right_month) + " " + Field(right.interest[right_month], 6) + "   " +
         Field(right.principal[right_month], 6) + "   " + Field(right.balance[right_month], 7);
}

namespace {

// The leading blank counts in the line lengths below: 360 takes 4 columns.
std::string Trimmed(int value) {
  return " " + std::to_string(value);
}  // values >= 0 here

std::string RateText(float apr) {
  // The test loans use whole rates or 7.5: the shortest text is plain.
  return " " + reference::FixedText(apr);
}

std::string Money(float amount) {
  return reference::MoneyText(amount);
}

void Add(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

const std::string kColumnTitles =
    "     Interest   Principal     Balance         Interest   Principal     Balance";
const std::string kColumnRules =
    "     --------   ---------    ---------        --------   ---------    ---------";

std::vector<std::string> TwoColumnBody(const reference::Schedule& s, int n) {
  std::vector<std::string> lines{kColumnTitles, kColumnRules};
  // An odd count gives the left column the extra month: 13 makes 7 rows, and row 7 would need
  // month 14, so its right half is passed as 0. A count of 0 gives no rows, only titles, rules and
  // totals.
  const int half = (n + 1) / 2;
  for (int i = 1; i <= half; ++i) lines.push_back(PairRow(i, s, half + i <= n ? half + i : 0, s));
  lines.push_back("                                              --------    --------");
  // 45 blanks put the totals under the right half's interest column, which follows its month and
  // one blank after column 41.
  lines.push_back(Blanks(45) + Field(s.interest_total, 6) + "   " + Field(s.principal_total, 6));
  return lines;
}

}  // namespace

std::vector<std::string> HeaderLines(const reference::Loan& loan) {
  const LoanInput& in = loan.input;
  const reference::Figures f = reference::FiguresOf(loan);
  const std::string apr = RateText(in.apr_shown);
  std::vector<std::string> lines{
      "              Amortization 1                           Amortization 2",
      "    APR:" + apr + "%" + "                                  APR:" + apr + "%",
      "    Amount Financed:" + Money(in.balance) + "          Amount Financed:" + Money(in.balance),
  };
  // Line 4: the left half, then the right half on the same line. In monthly-amount mode the
  // last money text may not fit in the 80 columns (it then starts the next line), or may end
  // exactly at column 80 (the line's own end then gives an empty line).
  const std::string line4 = "    Payment:" + Trimmed(in.terms) + " @   " +
                            Money(f.regular_payment) +
                            "          Payment: " + Trimmed(loan.schedule2_length);
  if (in.monthly_amount > 0) {
    const std::string rest = " @   " + Money(in.payment);
    // With 360 months and 237 payments this is 60 + 21 = 81, one column too many; with 99 payments
    // it is exactly 80.
    const std::size_t length = line4.size() + rest.size();
    if (length < 80) {
      lines.push_back(line4 + rest);
    } else if (length == 80) {
      Add(lines, {line4 + rest, ""});
    } else {
      // Only the money text moves down; the " @   " before it stays, leaving a first line of 65
      // columns in that example.
      Add(lines, {line4 + " @   ", Money(in.payment)});
    }
  } else {
    lines.push_back(line4);
  }
  // Line 5: the 45-character literal, then the mode text as one item.
  const std::string literal5 = "    1 Principal" + Blanks(30);
  std::string mode;
  // Principals are tested before the monthly amount, so a loan with both prints the plural count.
  if (in.principals + 1 > 1) {
    mode = Trimmed(in.principals + 1) + " Principals";
  } else if (in.monthly_amount > 0) {
    std::string money = Money(in.monthly_amount);
    mode = " 1 Principal Plus        " + money.substr(money.find_first_not_of(' '));
  } else {
    mode = Trimmed(in.principals + 1) + " Principal";
  }
  if (literal5.size() + mode.size() < 80) {
    lines.push_back(literal5 + mode);
  } else if (literal5.size() + mode.size() == 80) {
    Add(lines, {literal5 + mode, ""});
  } else {
    Add(lines, {literal5, mode});
  }
  Add(lines, {
                 "    Interest Paid   " + Money(f.interest_paid1) + "          Interest Paid   " +
                     Money(f.interest_paid2),
                 "    Principal Paid  " + Money(f.principal_paid1) + "          Principal Paid  " +
                     Money(f.principal_paid2),
                 "    Total Paid      " + Money(f.total_paid1) + "          Total Paid      " +
                     Money(f.total_paid2),
                 Blanks(46) + "Interest Saved  " + Money(f.interest_saved),
                 Blanks(46) + "Last Payment    " + Money(f.last_payment),
                 "",
                 "",
             });
  return lines;
}

std::vector<std::string> ReportLines(const reference::Loan& loan, int report, bool comparison) {
  const LoanInput& in = loan.input;
  const reference::Schedule& s1 = loan.first;
  const reference::Schedule& s2 = loan.second;
  std::vector<std::string> lines;
  // Report 1 without comparison prints three loan lines of its own below its title instead of the
  // header.
  if (report != 1 || comparison) lines = HeaderLines(loan);
  switch (report) {
    case 1: {
      lines.push_back(Blanks(33) + "Amortization 1");
      if (!comparison) {
        const reference::Figures f = reference::FiguresOf(loan);
        Add(lines, {"Amount Financed:" + Money(in.balance),
                    "Payment:" + Trimmed(in.terms) + " @   " + Money(f.regular_payment),
                    "APR:" + RateText(in.apr_shown) + "%"});
      }
      lines.push_back("");
      Add(lines, TwoColumnBody(s1, in.terms));
      break;
    }
    case 2:
      Add(lines, {Blanks(33) + "Amortization 2", ""});
      Add(lines, TwoColumnBody(s2, loan.schedule2_length));
      break;
    case 3: {
      Add(lines, {Blanks(17) + "Amortization 2 With Payment", "",
                  "        Payment     Interest     Principal      Balance",
                  "      ----------   ----------   ----------    ----------"});
      float total = 0;
      for (int i = 1; i <= loan.schedule2_length; ++i) {
        // The sum is rounded to single before it is formatted, so the printed cents are those of a
        // single value.
        const float payment = Single(Ext(s2.interest[i]) + s2.principal[i]);
        lines.push_back(MonthField(i) + "   " + Field(payment, 7) + "   " +
                        Field(s2.interest[i], 7) + "   " + Field(s2.principal[i], 7) + "    " +
                        Field(s2.balance[i], 7));
        // The total is rounded to single after each row, and the order of the additions matters.
        // Above 262,144 singles are 1/32 apart, so a total kept in extended precision could print
        // different cents.
        total = Single(Ext(s2.interest[i]) + s2.principal[i] + total);
      }
      Add(lines, {"      ----------   ----------   ----------",
                  "      " + Field(total, 7, true) + "   " + Field(s2.interest_total, 7, true) +
                      "   " + Field(s2.principal_total, 7, true)});
      break;
    }
    case 4: {
      Add(lines, {kColumnTitles, kColumnRules});
      // The end can be 361 when the schedule runs through all 360 payments, while the tables stop
      // at 360. For a schedule that runs out it can be one past the length, as 7 for a length of
      // 6, and that row is printed too.
      for (int i = 1; i <= std::min(loan.schedule2_end, 360); ++i) {
        lines.push_back(PairRow(i, s1, i, s2));
      }
      Add(lines,
          {"     --------    --------                     --------    --------",
           "    " + Field(s1.interest_total, 6) + "   " + Field(s1.principal_total, 6) +
               Blanks(20) + Field(s2.interest_total, 6) + "   " + Field(s2.principal_total, 6)});
      break;
    }
    // Report 5 ends up here and consists of the header alone.
    default:
      break;
  }
  return lines;
}

}  // namespace vantrel::oracle
