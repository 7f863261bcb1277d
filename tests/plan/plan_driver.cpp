// Computes the plans of JSON Lines terms (one object a line, as tests/plan/generate_plans.py
// writes them) and writes each one's periods and summary as a JSON line, or the refusal's
// message, for tests/plan/compare_reference.py to check against the reference ledger.
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan/plan_refused.h"

namespace {

using namespace std::chrono;
using nlohmann::json;
using vantrel::plan::Cents;
using vantrel::plan::DecimalRate;

// Gathers the digits into one integer and counts those after the point, so the rate stays exact
// and never passes through a double: "6.25" gives digits 625 and places 2, "12" gives 12 and 0.
// Trailing zeros count too, so "6.250" gives 6250 and 3. The text has to be plain digits with at
// most one point.
DecimalRate RateOf(const std::string& text) {
  DecimalRate rate;
  bool point = false;
  for (char c : text) {
    if (c == '.') {
      point = true;
      continue;
    }
    rate.digits = rate.digits * 10 + (c - '0');
    if (point) ++rate.places;
  }
  return rate;
}

// Reads YYYY-MM-DD by fixed positions, so month and day need their leading zeros; the separators
// are skipped unread. std::stoi reads base ten, so "08" is 8. The result is not checked with ok(),
// and a day the month lacks is passed on as it stands.
year_month_day DateOf(const std::string& text) {
  return year{std::stoi(text.substr(0, 4))} / std::stoi(text.substr(5, 2)) /
         std::stoi(text.substr(8, 2));
}

// Takes the first seven characters, as in "2027-06"; anything after them is ignored.
year_month MonthOf(const std::string& text) {
  return year{std::stoi(text.substr(0, 4))} / std::stoi(text.substr(5, 2));
}

// TermsOf passes a null for a missing key, so an absent charge and an explicit null both give
// nullopt. Only "m" selects a charge per month; other text means per year.
std::optional<vantrel::plan::Charge> ChargeOf(const json& value) {
  if (value.is_null()) return std::nullopt;
  using vantrel::plan::Charge;
  return Charge{value["amount"].get<Cents>(),
                value["per"].get<std::string>() == "m" ? Charge::Per::Month : Charge::Per::Year};
}

// {"fixed_years", "reset_months", "index", "margin", "caps": [first, later, lifetime], "floor"
// (or null), "rounding", "index_changes": [{"rate", "date"}], "worst_case"}.
vantrel::plan::ArmTerms ArmOf(const json& value) {
  vantrel::plan::ArmTerms arm;
  arm.fixed_years = value["fixed_years"].get<int>();
  arm.reset_months = value["reset_months"].get<int>();
  arm.index = RateOf(value["index"]);
  arm.margin = RateOf(value["margin"]);
  arm.first_cap = RateOf(value["caps"][0]);
  arm.later_cap = RateOf(value["caps"][1]);
  arm.lifetime_cap = RateOf(value["caps"][2]);
  // value() with a null default treats a missing key and an explicit null alike; in both cases the
  // floor keeps its default.
  if (!value.value("floor", json()).is_null()) arm.floor = RateOf(value["floor"]);
  arm.rounding = RateOf(value["rounding"]);
  // value() returns a copy, which the range-for keeps alive until the loop ends. A missing list
  // becomes an empty one.
  for (const json& change : value.value("index_changes", json::array())) {
    arm.index_changes.push_back({RateOf(change["rate"]), DateOf(change["date"])});
  }
  arm.worst_case = value.value("worst_case", false);
  return arm;
}

// The amount, rate, term, period and start are read without a default, so each line has to carry
// them. The other keys may be left out.
vantrel::plan::PlanTerms TermsOf(const json& line) {
  using namespace vantrel::plan;
  PlanTerms terms;
  terms.amount = line["amount"].get<Cents>();
  terms.rate = RateOf(line["rate"].get<std::string>());
  terms.term_periods = line["term"].get<int>();
  const std::string period = line["period"].get<std::string>();
  // Text that matches neither name falls through to Monthly, with no error; the choices of
  // rounding and pmi_until below end in a default the same way.
  terms.period = period == "weekly"     ? Period::Weekly
                 : period == "biweekly" ? Period::Biweekly
                                        : Period::Monthly;
  terms.accelerated = line.value("accelerated", false);
  terms.start = DateOf(line["start"].get<std::string>());
  if (line.contains("payment") && !line["payment"].is_null()) {
    terms.payment = line["payment"].get<Cents>();
  }
  const std::string rounding = line.value("rounding", std::string("nearest"));
  terms.interest_rounding = rounding == "down" ? InterestRounding::Down
                            : rounding == "up" ? InterestRounding::Up
                                               : InterestRounding::Nearest;
  for (const json& extra : line.value("extras", json::array())) {
    // Both months start as nullopt and are set only when given, so an extra can have a first
    // month, a last one, both or neither.
    RecurringExtra recurring{extra["amount"].get<Cents>(), std::nullopt, std::nullopt};
    if (!extra.value("first", json()).is_null()) recurring.first = MonthOf(extra["first"]);
    if (!extra.value("last", json()).is_null()) recurring.last = MonthOf(extra["last"]);
    terms.extras.push_back(recurring);
  }
  for (const json& extra : line.value("yearly", json::array())) {
    terms.yearly_extras.push_back(
        {extra["amount"].get<Cents>(), month{extra["month"].get<unsigned>()}});
  }
  for (const json& lump : line.value("lumps", json::array())) {
    terms.lump_sums.push_back({lump["amount"].get<Cents>(), DateOf(lump["date"])});
  }
  terms.recast = line.value("recast", false);
  for (const json& change : line.value("rate_changes", json::array())) {
    terms.rate_changes.push_back({RateOf(change["rate"]), DateOf(change["date"])});
  }
  terms.interest_only_periods = line.value("interest_only", 0);
  terms.balloon_period = line.value("balloon", 0);
  terms.tax = ChargeOf(line.value("tax", json()));
  terms.insurance = ChargeOf(line.value("insurance", json()));
  terms.hoa = ChargeOf(line.value("hoa", json()));
  if (!line.value("pmi", json()).is_null()) terms.pmi = RateOf(line["pmi"]);
  const std::string until = line.value("pmi_until", std::string("actual78"));
  terms.pmi_until = until == "request"     ? PmiUntil::Request
                    : until == "automatic" ? PmiUntil::Automatic
                                           : PmiUntil::Actual78;
  if (!line.value("home_value", json()).is_null())
    terms.home_value = line["home_value"].get<Cents>();
  // Presence alone decides here: a line without an adjustable rate leaves the key out, as a null
  // would still go to ArmOf.
  if (line.contains("arm")) terms.arm = ArmOf(line["arm"]);
  return terms;
}

// Both branches have to be json for the conditional to compile; json() is a null, so the key stays
// in the output when the date is unset.
json DateOrNull(const std::optional<year_month_day>& date) {
  return date ? json(vantrel::plan::IsoDateText(*date)) : json();
}

json PlanJson(const vantrel::plan::ScenarioPlan& plan) {
  using namespace vantrel::plan;
  json periods = json::array();
  for (const PlanPeriod& period : plan.periods) {
    // Rows carry no names, so the order of these ten values is the format, and a reader has to
    // change with it. The list starts with a number, so nlohmann builds an array, not an object.
    periods.push_back({period.n, IsoDateText(period.date), RateText(period.rate),
                       period.opening_balance, period.interest, period.principal, period.extra,
                       period.balance, period.escrow, period.pmi});
  }
  const PlanSummary& summary = plan.summary;
  json last_pmi = summary.last_pmi_date ? json(IsoDateText(*summary.last_pmi_date)) : json();
  json changes = json::array();
  for (const PaymentChange& change : summary.payment_changes) {
    // The payment comes before the rate here, while the rows of rate_path below put the rate
    // first.
    changes.push_back({change.n, IsoDateText(change.date), change.payment, RateText(change.rate)});
  }
  json result = {{"periods", periods},
                 {"summary",
                  {{"payments", summary.payments},
                   {"payoff_date", IsoDateText(summary.payoff_date)},
                   {"payment", summary.payment},
                   {"total_interest", summary.total_interest},
                   {"total_principal", summary.total_principal},
                   {"total_extra", summary.total_extra},
                   {"total_paid", summary.total_paid},
                   {"total_escrow", summary.total_escrow},
                   {"total_pmi", summary.total_pmi},
                   {"last_pmi_date", last_pmi},
                   {"total_outlay", summary.total_outlay},
                   {"rate", RateText(summary.rate)},
                   {"outlay", summary.outlay},
                   {"payment_changes", changes},
                   {"interest_only", summary.interest_only},
                   {"pmi_request_date", DateOrNull(summary.pmi_request_date)},
                   {"pmi_automatic_date", DateOrNull(summary.pmi_automatic_date)},
                   {"pmi_final_date", DateOrNull(summary.pmi_final_date)}}}};
  // Without a max_payment_date these three keys are absent from the summary, unlike the PMI dates,
  // which are written as null.
  if (summary.max_payment_date) {
    json path = json::array();
    for (const RateReset& reset : summary.rate_path) {
      path.push_back({reset.n, IsoDateText(reset.date), RateText(reset.rate), reset.payment});
    }
    result["summary"]["rate_path"] = path;
    result["summary"]["max_payment"] = summary.max_payment;
    result["summary"]["max_payment_date"] = IsoDateText(*summary.max_payment_date);
  }
  return result;
}

}  // namespace

int main() {
  std::string text;
  while (std::getline(std::cin, text)) {
    // Declared inside the loop, so nothing carries over from one line to the next.
    json result;
    try {
      result = PlanJson(vantrel::plan::ComputeScenario({"", TermsOf(json::parse(text))}));
    } catch (const vantrel::plan::PlanRefused& refused) {
      // A refusal is a result like any other, so each line read still gives one line out, in the
      // same order. Only PlanRefused is caught: a JSON error ends the run.
      result = {{"refused", refused.what()}};
    }
    // dump() without an indent writes no line breaks and escapes those inside strings, which keeps
    // each result on a single line.
    std::cout << result.dump() << '\n';
  }
  return 0;
}
