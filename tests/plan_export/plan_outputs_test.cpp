// The plan's outputs read a computed plan and write it: a small plan made by hand, so that every
// cell of the CSV, the JSON and the terminal's table is known.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

#include "formats/csv_cell.h"
#include "plan_export/plan_csv.h"
#include "plan_export/plan_json.h"
#include "plan_export/plan_text.h"
#include "plan_export/text_columns.h"

namespace vantrel {
namespace {

using std::chrono::year;

// 1,000.00 at 12 % over 3 months from 15 December 2027, tax 120.00 a year, 100.00 extra with the
// second payment. The periodic rate is 1 %; the annuity 1000 * 0.01 / (1 - 1.01^-3) = 340.022..
// gives 340.02. Period 1: interest 10.00, principal 330.02, balance 669.98. Period 2: interest
// 6.6998 -> 6.70, principal 333.32, extra 100.00, balance 236.66. Period 3, the last: interest
// 2.3666 -> 2.37 and the whole balance. Tax 120.00 / 12 = 10.00 a period.
plan::Plan SmallPlan() {
  plan::ScenarioPlan scenario;
  scenario.name = "base";
  scenario.terms.amount = 100000;
  scenario.terms.rate = {12, 0};
  scenario.terms.term_periods = 3;
  scenario.terms.start = year{2027} / 12 / 15;
  scenario.terms.tax = plan::Charge{12000, plan::Charge::Per::Year};
  const auto period = [](int n, std::chrono::year_month_day date, plan::Cents opening,
                         plan::Cents interest, plan::Cents principal, plan::Cents extra) {
    plan::PlanPeriod made;
    made.n = n;
    made.date = date;
    made.rate = {12, 0};
    made.opening_balance = opening;
    made.interest = interest;
    made.principal = principal;
    made.extra = extra;
    made.balance = opening - principal - extra;
    made.escrow = 1000;
    return made;
  };
  scenario.periods = {period(1, year{2027} / 12 / 15, 100000, 1000, 33002, 0),
                      period(2, year{2028} / 1 / 15, 66998, 670, 33332, 10000),
                      period(3, year{2028} / 2 / 15, 23666, 237, 23666, 0)};
  plan::PlanSummary& summary = scenario.summary;
  summary.payments = 3;
  summary.payoff_date = year{2028} / 2 / 15;
  summary.payment = 34002;
  summary.total_interest = 1907;
  summary.total_principal = 90000;
  summary.total_extra = 10000;
  summary.total_paid = 101907;
  summary.total_escrow = 3000;
  summary.total_outlay = 104907;
  summary.rate = {12, 0};
  summary.outlay = 35002;  // 340.02 + 10.00 of tax
  return {{scenario}};
}

TEST(PlanOutputsTest, CsvHasARowAPeriodWithPaymentBalanceAndOutlay) {
  EXPECT_EQ(PlanCsv(SmallPlan()),
            "scenario,n,date,rate,payment,interest,principal,extra,balance,escrow,pmi,outlay\r\n"
            "base,1,2027-12-15,12.00,340.02,10.00,330.02,0.00,669.98,10.00,0.00,350.02\r\n"
            "base,2,2028-01-15,12.00,440.02,6.70,333.32,100.00,236.66,10.00,0.00,450.02\r\n"
            "base,3,2028-02-15,12.00,239.03,2.37,236.66,0.00,0.00,10.00,0.00,249.03\r\n");
  plan::Plan named = SmallPlan();
  named.scenarios[0].name = "extra, \"fast\"";
  EXPECT_EQ(PlanCsv(named).substr(PlanCsv(named).find('\n') + 1, 20), "\"extra, \"\"fast\"\"\",1,");
}

TEST(PlanOutputsTest, JsonHoldsAmountsAsStringsAndCountsAsNumbers) {
  const auto json = nlohmann::json::parse(PlanJson(SmallPlan()));
  EXPECT_EQ(json["schema"], 1);
  ASSERT_EQ(json["scenarios"].size(), 1u);
  const auto& scenario = json["scenarios"][0];
  EXPECT_EQ(scenario["name"], "base");
  const auto& summary = scenario["summary"];
  EXPECT_EQ(summary["payments"], 3);
  EXPECT_EQ(summary["payoff_date"], "2028-02-15");
  EXPECT_EQ(summary["payment"], "340.02");
  EXPECT_EQ(summary["total_interest"], "19.07");
  EXPECT_EQ(summary["total_paid"], "1019.07");
  EXPECT_EQ(summary["total_pmi"], "0.00");
  EXPECT_TRUE(summary["last_pmi_date"].is_null());
  EXPECT_EQ(summary["total_outlay"], "1049.07");
  EXPECT_EQ(summary["interest_saved"], "0.00");  // the first against itself
  ASSERT_EQ(scenario["periods"].size(), 3u);
  const auto& second = scenario["periods"][1];
  EXPECT_EQ(second["n"], 2);
  EXPECT_EQ(second["date"], "2028-01-15");
  EXPECT_EQ(second["rate"], "12.00");
  EXPECT_EQ(second["payment"], "440.02");
  EXPECT_EQ(second["extra"], "100.00");
  EXPECT_EQ(second["balance"], "236.66");
  EXPECT_EQ(second["escrow"], "10.00");
  for (const auto& period : scenario["periods"]) {
    for (const auto& [name, value] : period.items()) {
      EXPECT_TRUE(name == "n" ? value.is_number_integer() : value.is_string()) << name;
    }
  }
}

// The outlay, the payment changes and interest alone: JSON members of the plan, rows of the
// terminal's summary where a scenario has them, never columns of a plan book's row.
TEST(PlanOutputsTest, WhatIsPaidFromPeriodToPeriod) {
  plan::Plan plan = SmallPlan();
  plan::PlanSummary& summary = plan.scenarios[0].summary;
  summary.payment_changes = {{2, year{2028} / 1 / 15, 34012, {1325, 2}}};

  // Laid out as the JSON library would write it, the list of changes too.
  const std::string written = PlanJson(plan);
  EXPECT_EQ(written, nlohmann::ordered_json::parse(written).dump(2) + "\n");
  const auto json = nlohmann::json::parse(written)["scenarios"][0]["summary"];
  EXPECT_EQ(json["rate"], "12.00");
  EXPECT_EQ(json["outlay"], "350.02");
  EXPECT_EQ(json["interest_only"], false);
  EXPECT_TRUE(json["pmi_request_date"].is_null());  // no PMI, no dates
  EXPECT_EQ(json["payment_changes"],
            nlohmann::json::parse(
                R"([{"n": 2, "date": "2028-01-15", "payment": "340.12", "rate": "13.25"}])"));

  const std::string text = PlanText(plan, ScheduleRows::None, 80);
  EXPECT_NE(text.find("Outlay" + std::string(14, ' ') + "350.02\n"), std::string::npos) << text;
  // The labels' column is as wide as "Total interest", then two spaces and the figures' column.
  EXPECT_NE(text.find("Payment change  2028-01-15\n"
                      "  new payment       340.12\n"
                      "  at rate           13.25%\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Interest only"), std::string::npos) << text;
  summary.interest_only = true;
  EXPECT_NE(
      PlanText(plan, ScheduleRows::None, 80).find("Interest only" + std::string(10, ' ') + "yes\n"),
      std::string::npos);

  summary.pmi_final_date = year{2028} / 2 / 1;
  EXPECT_EQ(nlohmann::json::parse(PlanJson(plan))["scenarios"][0]["summary"]["pmi_final_date"],
            "2028-02-01");

  EXPECT_EQ(PlanBookCsvHeader(),
            "Line,name,payments,payoff_date,payment,total_interest,total_principal,total_extra,"
            "total_paid,total_escrow,total_pmi,last_pmi_date,total_outlay,Error\r\n");
  EXPECT_EQ(PlanBookJsonLine(1, plan.scenarios[0].name, summary).find("\"outlay\""),
            std::string::npos);
}

// An adjustable rate's highest payment and rate path: in the JSON, the terminal and a plan
// book's JSON line with --arm only, so that every other plan's outputs stay as they were.
TEST(PlanOutputsTest, AnAdjustableRatesFiguresOnlyWithIt) {
  plan::Plan plan = SmallPlan();
  const auto summary_json = [&plan] {
    return nlohmann::json::parse(PlanJson(plan))["scenarios"][0]["summary"];
  };
  const std::string book_line = PlanBookJsonLine(1, "base", plan.scenarios[0].summary);
  EXPECT_FALSE(summary_json().contains("max_payment"));
  EXPECT_FALSE(summary_json().contains("rate_path"));
  EXPECT_EQ(PlanText(plan, ScheduleRows::None, 80).find("Max payment"), std::string::npos);
  EXPECT_EQ(book_line.find("max_payment"), std::string::npos);

  plan::PlanSummary& summary = plan.scenarios[0].summary;
  summary.max_payment = 34012;
  summary.max_payment_date = year{2028} / 1 / 15;
  summary.rate_path = {{2, year{2028} / 1 / 15, {1325, 2}, 34012}};
  const std::string written = PlanJson(plan);
  EXPECT_EQ(written, nlohmann::ordered_json::parse(written).dump(2) + "\n");
  const auto json = summary_json();
  EXPECT_EQ(json["max_payment"], "340.12");
  EXPECT_EQ(json["max_payment_date"], "2028-01-15");
  EXPECT_EQ(json["rate_path"],
            nlohmann::json::parse(
                R"([{"n": 2, "date": "2028-01-15", "payment": "340.12", "rate": "13.25"}])"));
  const std::string text = PlanText(plan, ScheduleRows::None, 80);
  EXPECT_NE(text.find("Max payment         340.12\n"
                      "  first paid    2028-01-15\n"
                      "Rate reset      2028-01-15\n"
                      "  payment           340.12\n"
                      "  at rate           13.25%\n"),
            std::string::npos)
      << text;
  EXPECT_NE(PlanBookJsonLine(1, "base", summary)
                .find(R"("max_payment": "340.12", "max_payment_date": "2028-01-15"})"),
            std::string::npos);
}

// The JSON is written as it goes, through a buffer of 64 KiB: laid out as the JSON library that
// reads it would write it (two spaces a level, "[]" for no periods), with its escapes in names,
// also where thousands of periods fill the buffer many times over. The CSV's rows stay whole.
TEST(PlanOutputsTest, JsonAndCsvAreWrittenThroughTheBufferAsTheLibraryWouldLayThemOut) {
  plan::Plan plan = SmallPlan();
  plan::ScenarioPlan second = plan.scenarios[0];
  second.name = "\"fast\" \\ tab\t";
  const plan::PlanPeriod period = second.periods[1];
  second.periods.assign(3000, period);
  plan::ScenarioPlan empty = plan.scenarios[0];
  empty.periods.clear();
  plan.scenarios.push_back(second);
  plan.scenarios.push_back(empty);

  const std::string json = PlanJson(plan);
  EXPECT_GT(json.size(), 3u << 16);
  EXPECT_EQ(json, nlohmann::ordered_json::parse(json).dump(2) + "\n");
  EXPECT_NE(json.find("\"name\": \"\\\"fast\\\" \\\\ tab\\t\""), std::string::npos);
  EXPECT_NE(json.find("\"periods\": []"), std::string::npos);

  const std::string csv = PlanCsv(plan);
  const std::string row =
      "\"\"\"fast\"\" \\ tab\t\",2,2028-01-15,12.00,440.02,6.70,333.32,100.00,236.66,10.00,0.00,"
      "450.02\r\n";
  const std::size_t first = csv.find(row);
  ASSERT_NE(first, std::string::npos);
  for (std::size_t i = 0; i < 3000; ++i) {
    ASSERT_EQ(csv.compare(first + i * row.size(), row.size(), row), 0) << i;
  }
  EXPECT_EQ(csv.size(), first + 3000 * row.size());
}

TEST(PlanOutputsTest, ScheduleWithYearSubtotalsAndTotalsFitsItsWidthExactly) {
  // The nine columns take 2 + 10 + 8 + 8 + 9 + 6 + 7 + 6 + 8 = 64 characters and 8 gaps of two:
  // 80. PMI and Rate are left out, as the plan has no PMI and no rate change.
  const std::string table =
      "No  Date         Payment  Interest  Principal   Extra  Balance  Escrow    Outlay\n"
      " 1  2027-12-15    340.02     10.00     330.02    0.00   669.98   10.00    350.02\n"
      "    2027          340.02     10.00     330.02    0.00   669.98   10.00    350.02\n"
      " 2  2028-01-15    440.02      6.70     333.32  100.00   236.66   10.00    450.02\n"
      " 3  2028-02-15    239.03      2.37     236.66    0.00     0.00   10.00    249.03\n"
      "    2028          679.05      9.07     569.98  100.00     0.00   20.00    699.05\n"
      "    Total       1,019.07     19.07     900.00  100.00     0.00   30.00  1,049.07\n";
  const std::string text = PlanText(SmallPlan(), ScheduleRows::Periods, 80);
  const std::string heading = "base: 1,000.00 at 12.00%, 3 monthly payments from 2027-12-15\n";
  ASSERT_NE(text.find(heading), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.find(heading) + heading.size()), table);

  // One column fewer: Outlay is left out, whole, and named.
  const std::string narrow = PlanText(SmallPlan(), ScheduleRows::Periods, 79);
  EXPECT_NE(narrow.find("Not shown in 79 columns: Outlay (a wider terminal, --csv or --json "
                        "shows them).\n"),
            std::string::npos)
      << narrow;
  // Nothing wraps at 40 either: the heading and the note are broken at blanks.
  const std::string narrower = PlanText(SmallPlan(), ScheduleRows::Periods, 40);
  // 2 + 10 + 8 + 8 and three gaps: 34; Principal would make it 45.
  EXPECT_NE(narrower.find("\nNot shown in 40 columns: Principal,\nExtra, Balance, Escrow, Outlay "
                          "(a wider\nterminal, --csv or --json shows them).\n"),
            std::string::npos)
      << narrower;
  std::istringstream lines(narrower);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 40u) << line;
}

TEST(PlanOutputsTest, YearRowsSumEachYear) {
  const std::string text = PlanText(SmallPlan(), ScheduleRows::Years, 200);
  const std::string table = text.substr(text.find(" Year"));
  EXPECT_EQ(table,
            " Year  Payments   Payment  Interest  Principal   Extra  Balance  Escrow    Outlay\n"
            " 2027         1    340.02     10.00     330.02    0.00   669.98   10.00    350.02\n"
            " 2028         2    679.05      9.07     569.98  100.00     0.00   20.00    699.05\n"
            "Total         3  1,019.07     19.07     900.00  100.00     0.00   30.00  1,049.07\n");
}

TEST(PlanOutputsTest, ColumnsThatDoNotFitAreLeftOutFromTheRight) {
  const std::vector<TextColumn> columns = {
      {"a", {"label", "x"}, false}, {"b", {"12345", "1"}, true}, {"c", {"1", "123"}, true}};
  // 5 + 2 + 5 + 2 + 3 characters.
  EXPECT_EQ(FitColumns(columns, 17).text, "label  12345    1\nx          1  123\n");
  const FittedColumns two = FitColumns(columns, 16);
  EXPECT_EQ(two.text, "label  12345\nx          1\n");
  EXPECT_EQ(two.left_out, std::vector<std::string>{"c"});
  // The first column stays, however narrow.
  EXPECT_EQ(FitColumns(columns, 3).text, "label\nx\n");
  EXPECT_EQ(FitColumns(columns, 3).left_out, (std::vector<std::string>{"b", "c"}));
  // Characters, not bytes: a name in UTF-8 is as wide as it shows.
  EXPECT_EQ(FitColumns({{"a", {"\xc3\xa4\xc3\xa4", "x"}, true}, {"b", {"1", "2"}, true}}, 5).text,
            "\xc3\xa4\xc3\xa4  1\n x  2\n");
  // Columns, not characters: each Han character takes two, a combining accent none, so the
  // column is as wide as "abcde" (5) and the first two cells are padded to it.
  EXPECT_EQ(FitColumns({{"a", {"\xe4\xbd\x8f\xe5\xae\x85", "e\xcc\x81", "abcde"}, false},
                        {"b", {"1", "2", "3"}, true}},
                       8)
                .text,
            "\xe4\xbd\x8f\xe5\xae\x85   1\ne\xcc\x81      2\nabcde  3\n");
}

TEST(PlanOutputsTest, ABookRowIsOneLineOfSummary) {
  const plan::Plan small = SmallPlan();
  const plan::ScenarioPlan& scenario = small.scenarios[0];
  EXPECT_EQ(PlanBookJsonLine(7, scenario.name, scenario.summary),
            "{\"Line\": 7, \"name\": \"base\", \"payments\": 3, \"payoff_date\": \"2028-02-15\", "
            "\"payment\": \"340.02\", \"total_interest\": \"19.07\", \"total_principal\": "
            "\"900.00\", \"total_extra\": \"100.00\", \"total_paid\": \"1019.07\", "
            "\"total_escrow\": \"30.00\", \"total_pmi\": \"0.00\", \"last_pmi_date\": null, "
            "\"total_outlay\": \"1049.07\"}\n");
  EXPECT_EQ(PlanBookCsvHeader(),
            "Line,name,payments,payoff_date,payment,total_interest,total_principal,total_extra,"
            "total_paid,total_escrow,total_pmi,last_pmi_date,total_outlay,Error\r\n");
  EXPECT_EQ(PlanBookCsvRow(7, scenario.name, scenario.summary),
            "7,base,3,2028-02-15,340.02,19.07,900.00,100.00,1019.07,30.00,0.00,,1049.07,\r\n");
  EXPECT_EQ(PlanBookErrorCsvRow(8, "rate \"x\": expected a rate"),
            "8,,,,,,,,,,,,,\"rate \"\"x\"\": expected a rate\"\r\n");
}

// A text cell that a spreadsheet would run as a formula is written after a "'"; a figure, a
// negative amount too, is a number and stays as it is.
TEST(PlanOutputsTest, TextCellsThatWouldRunAreMarkedAsText) {
  const std::pair<std::string_view, std::string_view> texts[] = {
      {"=1+2", "'=1+2"},
      {"=HYPERLINK(\"http://x\",\"y\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
      {"+1", "'+1"},
      {"-1", "'-1"},
      {"@SUM(1)", "'@SUM(1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "\"'\r=1\""},
      {"a=1", "a=1"},
      {"fast, then slow", "\"fast, then slow\""},
      {"", ""},
  };
  for (const auto& [text, cell] : texts) EXPECT_EQ(CsvCell(text), cell) << text;
  EXPECT_EQ(CsvFigureCell("-1.00"), "-1.00");
  EXPECT_EQ(CsvFigureCell("+5"), "+5");

  plan::Plan plan = SmallPlan();
  plan.scenarios[0].name = "=1+2";
  const std::string csv = PlanCsv(plan);
  EXPECT_NE(csv.find("\r\n'=1+2,1,2027-12-15,12.00,"), std::string::npos) << csv;
  EXPECT_EQ(PlanBookCsvRow(7, plan.scenarios[0].name, plan.scenarios[0].summary).substr(0, 9),
            "7,'=1+2,3");
  EXPECT_EQ(PlanBookErrorCsvRow(8, "-x"), "8,,,,,,,,,,,,,'-x\r\n");
}

}  // namespace
}  // namespace vantrel
