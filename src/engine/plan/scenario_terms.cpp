#include "plan/scenario_terms.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "plan/arm_reading.h"
#include "plan/cents_text.h"
#include "plan/plan_texts.h"
#include "unicode/utf8.h"

namespace vantrel::plan {

namespace {

// A key whose text is read once the period is known: the term and the counts given as terms.
struct TermGiven {
  const GivenText* given = nullptr;
  TermText term;
};

// Reads one text, naming where it was given when it is refused.
template <class Reader>
auto Read(const GivenText& given, Reader reader) {
  try {
    return reader(given.text);
  } catch (const TextRefused& refused) {
    throw TextRefusedAt(given.where, given.text, refused.what());
  }
}

Cents PositiveAmount(const GivenText& given) {
  const Cents amount = Read(given, AmountOf);
  if (amount == 0) throw TextRefusedAt(given.where, given.text, "expected an amount above 0");
  return amount;
}

// A list key's item, or the end of the items so far for "none".
template <class Item>
void AddItem(std::vector<Item>& items, const GivenText& given, Item (*reader)(std::string_view)) {
  if (given.text == kNoItems) {
    items.clear();
    return;
  }
  if (items.size() == kMostItems) throw PlanRefused(TooManyItems(given.where));
  // An extra of 0.00 pays nothing, as one left out.
  items.push_back(Read(given, reader));
}

int PeriodsGiven(const TermGiven& read, Period period, int at_least) {
  try {
    return PeriodsOf(read.term, period, at_least);
  } catch (const TextRefused& refused) {
    throw TextRefusedAt(read.given->where, read.given->text, refused.what());
  }
}

// UTF-8 without the characters a terminal would act on (C0 and C1 controls, DEL); the text is
// valid UTF-8.
bool Printable(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character read = *DecodeUtf8(text);
    if (IsControlCharacter(read.character)) return false;
    text.remove_prefix(read.length);
  }
  return true;
}

void CheckOnce(const std::vector<GivenText>& given) {
  for (auto it = given.begin(); it != given.end(); ++it) {
    if (EntryOf(it->key).kind == KeyKind::List) continue;
    const auto again = std::find_if(it + 1, given.end(),
                                    [it](const GivenText& other) { return other.key == it->key; });
    if (again != given.end()) throw PlanRefused(again->where + " is given twice");
  }
}

// The terms of the base's note that a new loan does not take from it: a refinance is a note of
// its own, with the rate and term it is given (or the base's), and none of these unless given.
constexpr PlanKey kNoteKeys[] = {PlanKey::Payment,      PlanKey::RateChange, PlanKey::InterestOnly,
                                 PlanKey::Balloon,      PlanKey::Points,     PlanKey::Fees,
                                 PlanKey::ClosingCosts, PlanKey::Closing};

bool Refinances(const std::vector<GivenText>& given) {
  return std::any_of(given.begin(), given.end(), [](const GivenText& text) {
    return text.key == PlanKey::Refinance && text.text != kNoItems;
  });
}

// The base's texts as changed by a scenario's.
std::vector<GivenText> Overlaid(const std::vector<GivenText>& base,
                                const std::vector<GivenText>& changes) {
  std::vector<GivenText> texts = base;
  if (Refinances(changes)) {
    std::erase_if(texts, [](const GivenText& old) {
      return std::find(std::begin(kNoteKeys), std::end(kNoteKeys), old.key) != std::end(kNoteKeys);
    });
  }
  std::vector<PlanKey> changed;
  for (const GivenText& change : changes) {
    if (std::find(changed.begin(), changed.end(), change.key) == changed.end()) {
      changed.push_back(change.key);
      std::erase_if(texts, [&change](const GivenText& old) { return old.key == change.key; });
    }
    texts.push_back(change);
  }
  return texts;
}

}  // namespace

std::string TooManyScenarios(std::size_t count) {
  return "a plan has at most " + std::to_string(kMostScenarios) +
         " scenarios, the base among them, not " + std::to_string(count);
}

std::string TooManyItems(const std::string& where) {
  return where + ": a list takes at most " + std::to_string(kMostItems) + " items";
}

std::chrono::year_month_day FirstOfNextMonth(std::chrono::year_month_day today) {
  const std::chrono::year_month next = today.year() / today.month() + std::chrono::months{1};
  return next / std::chrono::day{1};
}

namespace {

// The terms as their texts are read one by one, and what is checked once all are read: the
// needed keys, the counts that depend on the term and the period, the keys that need others.
struct TermsReading {
  PlanTerms terms;
  std::optional<TermGiven> term;
  std::optional<TermGiven> interest_only;
  std::optional<TermGiven> balloon;
  const GivenText* accelerated = nullptr;
  const GivenText* pmi = nullptr;
  const GivenText* rate_change = nullptr;
  ArmReading arm;
  const GivenText* closing = nullptr;
  const GivenText* refinance = nullptr;
  const GivenText* finance_costs = nullptr;
  std::optional<TermGiven> horizon;
  bool has_amount = false;
  bool has_rate = false;

  void Take(const GivenText& text) {
    if (ArmReading::IsArmKey(text.key)) {
      arm.Take(text);
      return;
    }
    // "none" leaves a value as it is without the key: how a scenario drops the base's.
    if (text.text == kNoItems && EntryOf(text.key).kind == KeyKind::Value) return;
    switch (text.key) {
      case PlanKey::Amount:
        terms.amount = PositiveAmount(text);
        has_amount = true;
        break;
      case PlanKey::Rate:
        terms.rate = Read(text, RateOf);
        has_rate = true;
        break;
      case PlanKey::Term:
        term = TermGiven{&text, Read(text, LoanTermOf)};
        break;
      case PlanKey::Period:
        terms.period = Read(text, PeriodOf);
        break;
      case PlanKey::Accelerated:
        terms.accelerated = Read(text, FlagOf);
        accelerated = terms.accelerated ? &text : nullptr;
        break;
      case PlanKey::Start:
        terms.start = Read(text, DateOf);
        break;
      case PlanKey::Payment:
        terms.payment = PositiveAmount(text);
        break;
      case PlanKey::InterestRounding:
        terms.interest_rounding = Read(text, RoundingOf);
        break;
      case PlanKey::Extra:
        AddItem(terms.extras, text, ExtraOf);
        break;
      case PlanKey::Yearly:
        AddItem(terms.yearly_extras, text, YearlyOf);
        break;
      case PlanKey::Lump:
        AddItem(terms.lump_sums, text, LumpOf);
        break;
      case PlanKey::Recast:
        terms.recast = Read(text, FlagOf);
        break;
      case PlanKey::RateChange:
        AddItem(terms.rate_changes, text, RateChangeOf);
        rate_change = terms.rate_changes.empty() ? nullptr : &text;
        break;
      case PlanKey::InterestOnly:
        interest_only = TermGiven{&text, Read(text, TermOf)};
        break;
      case PlanKey::Balloon:
        balloon = TermGiven{&text, Read(text, TermOf)};
        break;
      case PlanKey::Tax:
        terms.tax = Read(text, ChargeOf);
        break;
      case PlanKey::Insurance:
        terms.insurance = Read(text, ChargeOf);
        break;
      case PlanKey::Hoa:
        terms.hoa = Read(text, ChargeOf);
        break;
      case PlanKey::Pmi: {
        const DecimalRate rate = Read(text, RateOf);
        // A rate of 0 is no PMI: the way a scenario drops the base's.
        terms.pmi = rate.digits == 0 ? std::nullopt : std::optional(rate);
        pmi = terms.pmi ? &text : nullptr;
        break;
      }
      case PlanKey::PmiUntil:
        terms.pmi_until = Read(text, PmiUntilOf);
        break;
      case PlanKey::HomeValue:
        terms.home_value = PositiveAmount(text);
        break;
      case PlanKey::Points: {
        const DecimalRate points = Read(text, PointsOf);
        terms.points = points.digits == 0 ? std::nullopt : std::optional(points);
        break;
      }
      case PlanKey::Fees:
        terms.fees = Read(text, AmountOf);
        break;
      case PlanKey::ClosingCosts:
        terms.closing_costs = Read(text, AmountOf);
        break;
      case PlanKey::Closing:
        terms.closing = Read(text, DateOf);
        closing = &text;
        break;
      case PlanKey::Refinance:
        terms.refinance = Read(text, DateOf);
        refinance = &text;
        break;
      case PlanKey::FinanceCosts:
        terms.finance_costs = Read(text, FlagOf);
        finance_costs = terms.finance_costs ? &text : nullptr;
        break;
      case PlanKey::Horizon:
        horizon = TermGiven{&text, Read(text, LoanTermOf)};
        break;
      default:  // the adjustable rate's, read above
        break;
    }
  }

  PlanTerms Finish(const KeyNaming& naming) {
    const auto needed = [&naming](PlanKey key) {
      return PlanRefused(std::string(naming.whole) + naming.name(key) + " is needed");
    };
    if (!has_amount) throw needed(PlanKey::Amount);
    if (!has_rate) throw needed(PlanKey::Rate);
    if (!term) throw needed(PlanKey::Term);
    terms.term_periods = PeriodsGiven(*term, terms.period, 1);
    // Made only for a refusal: a row that passes makes no message.
    const auto term_words = [this] {
      return " the term's " + std::to_string(terms.term_periods) + " payments";
    };
    if (interest_only) {
      terms.interest_only_periods = PeriodsGiven(*interest_only, terms.period, 0);
      if (terms.interest_only_periods >= terms.term_periods) {
        throw TextRefusedAt(interest_only->given->where, interest_only->given->text,
                            "expected fewer payments than" + term_words());
      }
    }
    if (balloon) {
      terms.balloon_period = PeriodsGiven(*balloon, terms.period, 0);
      if (terms.balloon_period > terms.term_periods) {
        throw TextRefusedAt(balloon->given->where, balloon->given->text,
                            "expected a payment within" + term_words());
      }
    }
    if (accelerated && terms.period != Period::Biweekly) {
      throw PlanRefused(accelerated->where + " goes with " + naming.name(PlanKey::Period) +
                        " biweekly");
    }
    if (pmi && !terms.home_value) {
      throw PlanRefused(pmi->where + " needs " + naming.name(PlanKey::HomeValue));
    }
    // A refinance's closing is checked against the new loan's first payment, once it is known.
    if (closing && !refinance && terms.closing >= terms.start) {
      throw TextRefusedAt(
          closing->where, closing->text,
          "expected a date before the first payment (" + IsoDateText(terms.start) + ")");
    }
    if (horizon) {
      if (!refinance) {
        throw PlanRefused(horizon->given->where + " goes with " + naming.name(PlanKey::Refinance));
      }
      terms.horizon_periods = PeriodsGiven(*horizon, terms.period, 1);
    }
    if (finance_costs && !refinance) {
      throw PlanRefused(finance_costs->where + " goes with " + naming.name(PlanKey::Refinance));
    }
    terms.arm = arm.Finish(naming, rate_change);
    return std::move(terms);  // the reading is done with them: not copied
  }
};

}  // namespace

PlanTerms TermsOf(const std::vector<GivenText>& given, std::chrono::year_month_day default_start,
                  const KeyNaming& naming) {
  TermsReading reading;
  reading.terms.start = default_start;
  for (const GivenText& text : given) reading.Take(text);
  return reading.Finish(naming);
}

std::vector<Scenario> ScenariosOf(const std::vector<ScenarioTexts>& scenarios,
                                  std::chrono::year_month_day default_start,
                                  const KeyNaming& naming) {
  if (scenarios.size() > kMostScenarios) {
    throw PlanRefused(std::string(naming.whole) + TooManyScenarios(scenarios.size()));
  }
  std::vector<Scenario> terms;
  for (const ScenarioTexts& scenario : scenarios) {
    if (scenario.name.empty() || scenario.name.size() > kLongestName) {
      throw TextRefusedAt(scenario.name_where, scenario.name, "expected a name of 1 to 40 bytes");
    }
    if (!IsValidUtf8(scenario.name)) {
      throw TextRefusedAt(scenario.name_where, scenario.name,
                          "expected a name in UTF-8: these bytes are not UTF-8 text");
    }
    if (!Printable(scenario.name)) {
      throw TextRefusedAt(scenario.name_where, scenario.name,
                          "expected a name without control characters");
    }
    if (std::any_of(terms.begin(), terms.end(),
                    [&scenario](const Scenario& other) { return other.name == scenario.name; })) {
      throw TextRefusedAt(scenario.name_where, scenario.name,
                          "expected a name that no other scenario has");
    }
    CheckOnce(scenario.given);
    if (terms.empty() && Refinances(scenario.given)) {
      const auto refinance =
          std::find_if(scenario.given.begin(), scenario.given.end(),
                       [](const GivenText& text) { return text.key == PlanKey::Refinance; });
      throw PlanRefused(refinance->where +
                        " goes in a scenario: it ends the base's loan with a new one");
    }
    // The first scenario's texts are read where they are, not copied.
    const std::vector<GivenText> overlaid = terms.empty()
                                                ? std::vector<GivenText>{}
                                                : Overlaid(scenarios.front().given, scenario.given);
    terms.push_back(
        {scenario.name, TermsOf(terms.empty() ? scenario.given : overlaid, default_start, naming)});
  }
  return terms;
}

}  // namespace vantrel::plan
