#pragma once
// From the texts given for each scenario to the terms the ledger computes. The first scenario is
// the base; each later one takes the base's texts and changes what it gives: a value replaces
// the base's ("none" drops it), a list key given in the scenario replaces the base's list by the
// scenario's items ("none" empties it), a flag given sets it (or, with a text, clears it:
// "false", "no").
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan_keys.h"
#include "plan/plan_terms.h"

namespace vantrel::plan {

// How messages name a key that no text was given for, as where the plan came from names it:
// a file and a book by the key's own name (KeyName), the command line by its option; `whole`
// names the plan itself where no key is at fault ("plan.toml: ", or "").
struct KeyNaming {
  std::string (*name)(PlanKey key);
  std::string_view whole;
};

inline constexpr std::string_view kBaseName = "base";
inline constexpr std::size_t kLongestName = 40;
// Scenarios of one plan, the base among them: each holds its ledger and its sheet of the
// workbook, so the count bounds the memory and the size of every output.
inline constexpr std::size_t kMostScenarios = 100;

// Why a plan of `count` scenarios is refused.
std::string TooManyScenarios(std::size_t count);
// Items of one list key (extra, yearly, lump, rate-change) in a scenario: far more than any plan
// needs, and few enough that a plan of kMostScenarios holds them all in a few megabytes.
inline constexpr std::size_t kMostItems = 1000;
// What `where` ("plan.toml:4: extra") is told when its list holds more.
std::string TooManyItems(const std::string& where);

// The first payment's date when no start is given: the first of the month after `today`.
std::chrono::year_month_day FirstOfNextMonth(std::chrono::year_month_day today);

// One scenario's terms. Throws TextRefusedAt for a text that is not of its kind, PlanRefused for
// keys that do not go together or a needed key left out.
PlanTerms TermsOf(const std::vector<GivenText>& given, std::chrono::year_month_day default_start,
                  const KeyNaming& naming);

// Every scenario's terms, the base's first. Names are checked: printable UTF-8, at most 40 bytes,
// each once; more than kMostScenarios are refused.
std::vector<Scenario> ScenariosOf(const std::vector<ScenarioTexts>& scenarios,
                                  std::chrono::year_month_day default_start,
                                  const KeyNaming& naming);

}  // namespace vantrel::plan
