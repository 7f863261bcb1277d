// --summary figures beside the totals windows and the report header of the same loan typed
// into the screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch_support.h"
#include "text/number_text.h"

namespace vantrel::testing {
namespace {

// The raw value of a member of the summary object, quotes included for a string.
std::string Member(const std::string& json, const std::string& name) {
  const std::string key = "\"" + name + "\": ";
  const std::size_t start = json.find(key);
  if (start == std::string::npos) {
    ADD_FAILURE() << "no member " << name;
    return "";
  }
  const std::size_t value = start + key.size();
  const std::size_t end = json.find_first_of(",\n", value);
  return json.substr(value, end - value);
}

// A money text as the summary holds it: without blanks and commas, as a string.
std::string AsMoney(std::string money) {
  std::erase_if(money, [](char c) { return c == ' ' || c == ','; });
  return "\"" + money + "\"";
}

// The count of a caption such as "360 Payments" on a window's top frame row.
std::string CaptionCount(const std::string& frame_row) {
  // Code page 437: 0xC9 the top left corner, 0xCD the double horizontal line.
  const std::size_t start = frame_row.find_first_not_of("\xC9\xCD");
  const std::size_t end = frame_row.find(" Payments");
  if (start == std::string::npos || end == std::string::npos || end < start) return frame_row;
  return frame_row.substr(start, end - start);
}

struct ShownLoan {
  TextScreen totals;                // the screen under the print menu
  std::vector<std::string> header;  // report 5, the header alone
};

// The loan typed into the form, Esc from the table, report 5, then Esc and Yes.
ShownLoan TypeAndPrintHeader(const LoanCase& loan) {
  Session session;
  session.RecordScreens();
  loan.type_form(session.console);
  session.console.Esc().Type("5").Esc().Type("y");
  EXPECT_EQ(session.Run(), 0);
  ShownLoan shown;
  // The first wait with the totals windows drawn: their bottom frames carry "Totals".
  const auto with_totals = std::find_if(
      session.screens.begin(), session.screens.end(),
      [](const TextScreen& screen) { return Row(screen, 24).find("Totals") != std::string::npos; });
  EXPECT_NE(with_totals, session.screens.end());
  if (with_totals != session.screens.end()) shown.totals = *with_totals;
  shown.header = PrintedLines(session.printer.bytes);
  return shown;
}

class BatchSummary : public ::testing::TestWithParam<LoanCase> {};

TEST_P(BatchSummary, FiguresAreTheTextsOfTheTotalsWindowsAndHeader) {
  const ShownLoan shown = TypeAndPrintHeader(GetParam());
  const TextScreen& screen = shown.totals;
  const BatchResult summary = RunBatchLine(With(GetParam().options, {"--summary"}));
  ASSERT_EQ(summary.status, 0);
  EXPECT_EQ(summary.err, "");
  const std::string& json = summary.out;
  EXPECT_TRUE(json.starts_with("{\n")) << json;
  EXPECT_TRUE(json.ends_with("\n}\n")) << json;

  // The captions: the payment counts of both windows.
  const std::string payments1 = CaptionCount(Row(screen, 17, 4, 38));
  const std::string payments2 = CaptionCount(Row(screen, 17, 44, 78));
  EXPECT_EQ(Member(json, "Payments1"), payments1);
  EXPECT_EQ(Member(json, "Terms"), payments1);
  EXPECT_EQ(Member(json, "Payments2"), payments2);

  // The left window's labels are 14 characters from column 6, the right's 15 from column 46;
  // each money text is the 16 characters after its label.
  const struct {
    const char* name;
    int row;
    int label_column;
    const char* label;
  } figures[] = {
      {"InterestPaid1", 19, 6, "Interest Paid "},    {"PrincipalPaid1", 20, 6, "Principal Paid"},
      {"TotalPaid1", 21, 6, "Total Paid    "},       {"InterestPaid2", 19, 46, "Interest Paid  "},
      {"PrincipalPaid2", 20, 46, "Principal Paid "}, {"TotalPaid2", 21, 46, "Total Paid     "},
      {"InterestSaved", 22, 46, "Interest Saved "},  {"LastPayment", 23, 46, "Last Payment   "},
  };
  for (const auto& figure : figures) {
    SCOPED_TRACE(figure.name);
    const int label_end = figure.label_column + static_cast<int>(std::string(figure.label).size());
    EXPECT_EQ(Row(screen, figure.row, figure.label_column, label_end - 1), figure.label);
    EXPECT_EQ(Member(json, figure.name),
              AsMoney(Row(screen, figure.row, label_end, label_end + 15)));
  }

  // The right window's mode line: " N Principals" for Principals N - 1, or the monthly amount
  // after "$" with no principals.
  const std::string mode = TrimRight(Row(screen, 18, 45, 77));
  const std::size_t dollar = mode.find('$');
  if (dollar != std::string::npos) {
    EXPECT_EQ(Member(json, "MonthlyAmount"), AsMoney(mode.substr(dollar + 1)));
    EXPECT_EQ(Member(json, "Principals"), "0");
  } else {
    ASSERT_NE(mode.find(" Principals"), std::string::npos) << mode;
    EXPECT_EQ(Member(json, "Principals"), std::to_string(std::stoi(mode) - 1));
    // No monthly amount was typed: the money text of 0 is "0.00".
    EXPECT_EQ(Member(json, "MonthlyAmount"), "\"0.00\"");
  }

  // The header: the rate between "APR:" and "%", the balance after "    Amount Financed:", the
  // regular payment after the first " @   ".
  const std::vector<std::string>& header = shown.header;
  ASSERT_GE(header.size(), 5u);
  const std::string apr = header[1].substr(8, header[1].find('%') - 8);
  EXPECT_EQ(Member(json, "NoteRate"), "\"" + TrimLeft(apr) + "\"");
  EXPECT_EQ(Member(json, "Balance"), AsMoney(header[2].substr(20, 16)));
  const std::size_t at = header[3].find(" @   ");
  ASSERT_NE(at, std::string::npos);
  const std::string regular = AsMoney(header[3].substr(at + 5, 16));
  EXPECT_EQ(Member(json, "RegularPayment"), regular);
  if (dollar != std::string::npos) {
    // With a monthly amount, line 4 is 73 + 4 + 4 characters for two 3-digit counts: the
    // accelerated payment does not fit and stands alone on the next printed line.
    EXPECT_EQ(Member(json, "Payment"), AsMoney(header[4]));
  } else {
    // Without one, the payment less a monthly amount of 0 is the payment itself.
    EXPECT_EQ(Member(json, "Payment"), regular);
  }
}

INSTANTIATE_TEST_SUITE_P(Loans, BatchSummary,
                         ::testing::Values(kTypicalRoad, kMonthlyAmount, kTypedPayment),
                         CaseName());

}  // namespace
}  // namespace vantrel::testing
