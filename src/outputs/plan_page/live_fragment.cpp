#include "plan_page/live_fragment.h"

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "plan/cents_text.h"
#include "plan/period_dates.h"
#include "plan/plan_keys.h"
#include "plan/plan_texts.h"

namespace vantrel {

namespace {

using plan::PlanKey;
using plan::PlanTerms;

using Texts = std::vector<std::pair<PlanKey, std::string>>;

std::string Month(std::chrono::year_month month) {
  return plan::IsoDateText(month / std::chrono::day(1)).substr(0, 7);
}

// Whole years in any period and years and months in a monthly one are read the same whatever
// the period; other counts are payments of the scenario's own period, marked as such since a
// bare count of 50 or less is refused as ambiguous.
std::string TermText(int periods, plan::Period period) {
  const int per_year = plan::PeriodsPerYear(period);
  if (periods % per_year == 0) return std::to_string(periods / per_year) + "y";
  if (period == plan::Period::Monthly && periods > 12) {
    return std::to_string(periods / 12) + "y" + std::to_string(periods % 12) + "m";
  }
  return std::to_string(periods) + "p";
}

std::string ChargeText(const plan::Charge& charge) {
  return plan::CentsText(charge.amount) + (charge.per == plan::Charge::Per::Year ? "/y" : "/m");
}

// An adjustable rate's texts, if any, its months between resets said outright ("5/12m").
template <typename Add>
void AddArmTexts(const std::optional<plan::ArmTerms>& terms, const Add& add) {
  if (!terms) return;
  const plan::ArmTerms& arm = *terms;
  add(PlanKey::Arm, std::to_string(arm.fixed_years) + "/" + std::to_string(arm.reset_months) + "m");
  add(PlanKey::Index, plan::RateText(arm.index));
  add(PlanKey::Margin, plan::RateText(arm.margin));
  add(PlanKey::Caps, plan::RateText(arm.first_cap) + "/" + plan::RateText(arm.later_cap) + "/" +
                         plan::RateText(arm.lifetime_cap));
  if (arm.floor) add(PlanKey::Floor, plan::RateText(*arm.floor));
  if (!(arm.rounding == plan::ArmTerms{}.rounding)) {
    add(PlanKey::ArmRounding, plan::RateText(arm.rounding));
  }
  for (const plan::RateChange& change : arm.index_changes) {
    add(PlanKey::IndexChange, plan::RateText(change.rate) + ":" + plan::IsoDateText(change.date));
  }
  if (arm.worst_case) add(PlanKey::WorstCase, "yes");
}

// The texts of the repeatable keys (and the recast, between them in the keys' order).
void AddListTexts(const PlanTerms& terms, Texts& texts) {
  const auto add = [&texts](PlanKey key, std::string text) {
    texts.emplace_back(key, std::move(text));
  };
  for (const plan::RecurringExtra& extra : terms.extras) {
    std::string text = plan::CentsText(extra.amount);
    if (extra.first || extra.last) {
      text += ":" + (extra.first ? Month(*extra.first) : "") + ".." +
              (extra.last ? Month(*extra.last) : "");
    }
    add(PlanKey::Extra, text);
  }
  for (const plan::YearlyExtra& extra : terms.yearly_extras) {
    add(PlanKey::Yearly,
        plan::CentsText(extra.amount) + ":" + std::to_string(static_cast<unsigned>(extra.month)));
  }
  for (const plan::LumpSum& lump : terms.lump_sums) {
    add(PlanKey::Lump, plan::CentsText(lump.amount) + ":" + plan::IsoDateText(lump.date));
  }
  if (terms.recast) add(PlanKey::Recast, "yes");
  for (const plan::RateChange& change : terms.rate_changes) {
    add(PlanKey::RateChange, plan::RateText(change.rate) + ":" + plan::IsoDateText(change.date));
  }
}

// The terms' texts in the order of the plan's keys; what is the default is left out, but for
// the start, whose default is the day the page is opened.
Texts TextsOf(const PlanTerms& terms) {
  Texts texts;
  const auto add = [&texts](PlanKey key, std::string text) {
    texts.emplace_back(key, std::move(text));
  };
  add(PlanKey::Amount, plan::CentsText(terms.amount));
  add(PlanKey::Rate, plan::RateText(terms.rate));
  add(PlanKey::Term, TermText(terms.term_periods, terms.period));
  if (terms.period != plan::Period::Monthly) {
    add(PlanKey::Period, std::string(plan::PeriodName(terms.period)));
  }
  if (terms.accelerated) add(PlanKey::Accelerated, "yes");
  add(PlanKey::Start, plan::IsoDateText(terms.start));
  if (terms.payment) add(PlanKey::Payment, plan::CentsText(*terms.payment));
  if (terms.interest_rounding != plan::InterestRounding::Nearest) {
    add(PlanKey::InterestRounding, std::string(plan::RoundingName(terms.interest_rounding)));
  }
  AddListTexts(terms, texts);
  if (terms.interest_only_periods > 0) {
    add(PlanKey::InterestOnly, std::to_string(terms.interest_only_periods));
  }
  if (terms.balloon_period > 0) add(PlanKey::Balloon, std::to_string(terms.balloon_period));
  if (terms.tax) add(PlanKey::Tax, ChargeText(*terms.tax));
  if (terms.insurance) add(PlanKey::Insurance, ChargeText(*terms.insurance));
  if (terms.hoa) add(PlanKey::Hoa, ChargeText(*terms.hoa));
  if (terms.pmi) add(PlanKey::Pmi, plan::RateText(*terms.pmi));
  if (terms.home_value) add(PlanKey::HomeValue, plan::CentsText(*terms.home_value));
  if (terms.pmi_until != plan::PmiUntil::Actual78) {
    add(PlanKey::PmiUntil, std::string(plan::PmiUntilName(terms.pmi_until)));
  }
  AddArmTexts(terms.arm, add);
  if (terms.points) add(PlanKey::Points, plan::RateText(*terms.points));
  if (terms.fees > 0) add(PlanKey::Fees, plan::CentsText(terms.fees));
  if (terms.closing_costs > 0) add(PlanKey::ClosingCosts, plan::CentsText(terms.closing_costs));
  if (terms.closing) add(PlanKey::Closing, plan::IsoDateText(*terms.closing));
  if (terms.refinance) add(PlanKey::Refinance, plan::IsoDateText(*terms.refinance));
  if (terms.finance_costs) add(PlanKey::FinanceCosts, "yes");
  if (terms.horizon_periods > 0) {
    // In payments written as such: a bare count of 50 or less is refused as a term.
    const std::string horizon = TermText(terms.horizon_periods, terms.period);
    add(PlanKey::Horizon, horizon.back() >= '0' && horizon.back() <= '9' ? horizon + "p" : horizon);
  }
  return texts;
}

std::vector<std::string> Of(const Texts& texts, PlanKey key) {
  std::vector<std::string> of;
  for (const auto& [given, text] : texts) {
    if (given == key) of.push_back(text);
  }
  return of;
}

// A scenario's changes: each key whose texts are not the base's, with "none" or "no" where the
// scenario drops what the base has.
Texts ChangesOf(const Texts& base, const Texts& scenario) {
  Texts changes;
  for (const plan::PlanKeyEntry& entry : plan::PlanKeys()) {
    const std::vector<std::string> was = Of(base, entry.key);
    const std::vector<std::string> is = Of(scenario, entry.key);
    if (was == is) continue;
    if (is.empty()) {
      const bool flag = entry.kind == plan::KeyKind::Flag;
      changes.emplace_back(entry.key, flag ? "no" : std::string(plan::kNoItems));
    }
    for (const std::string& text : is) changes.emplace_back(entry.key, text);
  }
  return changes;
}

// As a script's encodeURIComponent writes it: unreserved characters as they are, every other
// byte of the UTF-8 text as %XX.
std::string Encoded(std::string_view text) {
  constexpr std::string_view kKept = "-_.!~*'()";
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool alphanumeric = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
                              (byte >= 'a' && byte <= 'z');
    if (alphanumeric || kKept.find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

void Append(std::string& fragment, std::string_view key, std::string_view text) {
  fragment += (fragment.empty() ? "" : "&") + std::string(key) + "=" + Encoded(text);
}

}  // namespace

std::string LiveFragment(const plan::Plan& plan) {
  std::string fragment;
  const Texts base = TextsOf(plan.scenarios.front().terms);
  for (const auto& [key, text] : base) Append(fragment, plan::EntryOf(key).name, text);
  for (std::size_t i = 1; i < plan.scenarios.size(); ++i) {
    Append(fragment, "vs", plan.scenarios[i].name);
    for (const auto& [key, text] : ChangesOf(base, TextsOf(plan.scenarios[i].terms))) {
      Append(fragment, plan::EntryOf(key).name, text);
    }
  }
  return fragment;
}

}  // namespace vantrel
