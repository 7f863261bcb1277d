// The plan page and the workbook of a few plans built here in code, and each plan's ledger as
// JSON for the tests in tests/page/ and tests/workbook/ to hold them against.
// Usage: plan_outputs PLAN html|xlsx|json FILE; plan_outputs --list
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/plan_workbook.h"
#include "page/plan_page.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"

namespace {

using namespace std::chrono;
using namespace vantrel::plan;

// The amount is in cents, with the last digit group holding them: 300'000'00 is 300,000.00. A rate
// is digits and a count of decimals, so {625, 2} is 6.25 %. Most scenarios below start from these
// terms, so a change here moves their ledgers too.
PlanTerms Typical() {
  PlanTerms terms;
  terms.amount = 300'000'00;
  terms.rate = {625, 2};
  terms.term_periods = 360;
  terms.start = 2027y / January / 1;
  return terms;
}

// The terms come in by value, so the change edits a copy and each scenario states just what
// differs from its base.
PlanTerms With(PlanTerms terms, const std::function<void(PlanTerms&)>& change) {
  change(terms);
  return terms;
}

// The plans by name: the typical loan and one plan for each rule the outputs must follow.
const std::map<std::string, std::vector<Scenario>>& Plans() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. The
  // map orders by name, so --list starts with biweekly, not with typical.
  static const std::map<std::string, std::vector<Scenario>> plans = {
      {"typical", {{"Typical", Typical()}}},
      // The typical loan at another rate: what its workbook must give once its rate is edited.
      {"typical-5.875", {{"Typical", With(Typical(), [](PlanTerms& t) { t.rate = {5875, 3}; })}}},
      {"rate-change",
       {{"Fixed", Typical()},
        {"Adjusts in 2032", With(Typical(),
                                 [](PlanTerms& t) {
                                   // With a first payment on 1 January 2027, these dates are
                                   // periods 62 and 122.
                                   t.rate_changes = {{{725, 2}, 2032y / February / 1},
                                                     {{6875, 3}, 2037y / February / 1}};
                                 })}}},
      {"lump-recast",
       {{"Base", Typical()},
        {"Lump sum", With(Typical(),
                          [](PlanTerms& t) {
                            // The date lies between two payments, so the sum goes with the later
                            // one, 1 July 2029, period 31.
                            t.lump_sums = {{10'000'00, 2029y / June / 15}};
                          })},
        {"Lump sum, recast", With(Typical(),
                                  [](PlanTerms& t) {
                                    // The same lump sum as in the scenario before, so the two
                                    // differ in the recast alone: from period 32 the payment falls
                                    // from 1,847.15 to 1,783.56, and the term is not shortened.
                                    t.lump_sums = {{10'000'00, 2029y / June / 15}};
                                    t.recast = true;
                                  })}}},
      {"biweekly",
       {{"Monthly", Typical()},
        {"Accelerated biweekly", With(Typical(),
                                      [](PlanTerms& t) {
                                        // The term counts periods, not years, so it must change
                                        // with the period: 30 × 26 = 780. Left at 360 it would be
                                        // under 14 years. Accelerated terms are refused for a
                                        // monthly period.
                                        t.period = Period::Biweekly;
                                        t.accelerated = true;
                                        t.term_periods = 780;
                                      })}}},
      {"pmi",
       {{"With PMI",
         With(Typical(),
              [](PlanTerms& t) {
                // PMI of 0.5 % a year is 300,000.00 × 0.005 / 12 = 125.00 a month. It needs the
                // home value, since it is charged while the opening balance is above 78 % of it,
                // here 257,400.00.
                t.pmi = DecimalRate{5, 1};
                t.home_value = 330'000'00;
                // Together the three charges make an escrow of 300.00 + 100.00 + 250.00 = 650.00 a
                // month.
                t.tax = Charge{3'600'00, Charge::Per::Year};
                t.insurance = Charge{1'200'00, Charge::Per::Year};
                t.hoa = Charge{250'00, Charge::Per::Month};
                // The monthly extra has a first and a last month, and the yearly one falls into
                // that range too, so a December payment can carry both.
                t.extras = {{200'00, year_month(2027y / June), year_month(2030y / December)}};
                t.yearly_extras = {{5'000'00, December}};
              })}}},
      // Names as a plan file may hold them, and more scenarios than two.
      {"escaping",
       {{"Base <b>\"bold\"</b> & 'more'", Typical()},
        {"<script>alert('x')</script>", With(Typical(),
                                             [](PlanTerms& t) {
                                               // With neither a first nor a last month, the extra
                                               // runs from the first payment on.
                                               t.extras = {{200'00, std::nullopt, std::nullopt}};
                                             })},
        {"Tom & Jerry's \"fund\"", With(Typical(),
                                        [](PlanTerms& t) {
                                          t.yearly_extras = {{5'000'00, December}};
                                        })},
        {"15 years < 30", With(Typical(), [](PlanTerms& t) { t.term_periods = 180; })},
        {"&amp; lump", With(Typical(),
                            [](PlanTerms& t) {
                              // This date is itself a payment date, so the sum goes with that very
                              // payment, period 39.
                              t.lump_sums = {{50'000'00, 2030y / March / 1}};
                            })}}},
  };
  return plans;
}

// Amounts, rates and dates become strings, so a reader can compare them digit for digit without
// floating-point rounding.
nlohmann::json JsonOf(const Plan& plan) {
  nlohmann::json scenarios = nlohmann::json::array();
  for (const ScenarioPlan& scenario : plan.scenarios) {
    const PlanSummary& s = scenario.summary;
    // An explicit array, because a default json value is null and would stay so for a list without
    // entries.
    nlohmann::json periods = nlohmann::json::array();
    for (const PlanPeriod& p : scenario.periods) {
      periods.push_back({{"n", p.n},
                         {"date", IsoDateText(p.date)},
                         {"rate", RateText(p.rate)},
                         {"payment", CentsText(p.Payment())},
                         {"interest", CentsText(p.interest)},
                         {"principal", CentsText(p.principal)},
                         {"extra", CentsText(p.extra)},
                         {"balance", CentsText(p.balance)},
                         {"escrow", CentsText(p.escrow)},
                         {"pmi", CentsText(p.pmi)}});
    }
    scenarios.push_back({{"name", scenario.name},
                         {"summary",
                          {{"payments", s.payments},
                           {"payoff_date", IsoDateText(s.payoff_date)},
                           {"payment", CentsText(s.payment)},
                           {"total_interest", CentsText(s.total_interest)},
                           {"total_paid", CentsText(s.total_paid)},
                           {"total_pmi", CentsText(s.total_pmi)},
                           {"total_outlay", CentsText(s.total_outlay)}}},
                         {"periods", periods}});
  }
  // Braced pairs that start with a string become an object, not an array of arrays.
  return {{"schema", 1}, {"scenarios", scenarios}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--list") {
    for (const auto& [name, scenarios] : Plans()) std::cout << name << "\n";
    return 0;
  }
  // The count is checked first, so argv[1] exists when it is looked up, and a known name means
  // at() below cannot throw.
  if (argc != 4 || !Plans().contains(argv[1])) {
    std::cerr << "usage: plan_outputs PLAN html|xlsx|json FILE\n";
    return 2;
  }
  const Plan plan = ComputePlan(Plans().at(argv[1]));
  const std::string what = argv[2];
  const std::string file = argv[3];
  // The workbook writer takes the path, so this case returns before the stream below opens and
  // truncates the same file.
  if (what == "xlsx") {
    vantrel::WritePlanWorkbook(plan, file);
    return 0;
  }
  std::ofstream out(file, std::ios::binary);
  if (what == "html") {
    out << vantrel::PlanPage(plan, "test");
  } else {
    out << JsonOf(plan).dump(1) << "\n";
  }
  return out ? 0 : 1;
}
