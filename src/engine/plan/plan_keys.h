#pragma once
// The one table of what a plan can be given, by the names a plan file's keys and a plan book's
// columns take (with '-' or '_' between words). The command line spells its options itself.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/date_forms.h"
#include "plan/plan_refused.h"

namespace vantrel::plan {

enum class PlanKey {
  Amount,
  Rate,
  Term,
  Period,
  Accelerated,
  Start,
  Payment,
  InterestRounding,
  Extra,
  Yearly,
  Lump,
  Recast,
  RateChange,
  InterestOnly,
  Balloon,
  Tax,
  Insurance,
  Hoa,
  Pmi,
  HomeValue,
  PmiUntil,
  Arm,
  Index,
  Margin,
  Caps,
  Floor,
  ArmRounding,
  IndexChange,
  WorstCase,
  Points,
  Fees,
  ClosingCosts,
  Closing,
  Refinance,
  FinanceCosts,
  Horizon,
};

enum class KeyKind {
  Value,  // one text; given again in a scenario, it replaces the base's
  Flag,   // on or off: given alone it is on, a text such as "no" turns it off
  List,   // repeatable; given in a scenario, its items replace the base's list
};

struct PlanKeyEntry {
  std::string_view name;  // "rate-change"
  PlanKey key;
  KeyKind kind;
  DatePlace dates = DatePlace::None;  // where its text holds a date
};

std::span<const PlanKeyEntry> PlanKeys();
const PlanKeyEntry& EntryOf(PlanKey key);
// The key's own name, as a file or a book names it in messages: "rate-change".
std::string KeyName(PlanKey key);
// The key named `name`, with '-' or '_' between its words.
std::optional<PlanKey> PlanKeyNamed(std::string_view name);

// This text given in a scenario empties the base's list, or drops the base's value (the key's
// default again: no fixed payment, no tax, ...).
inline constexpr std::string_view kNoItems = "none";

// One key as given: its text and where it was given, as messages name it (on the command line
// "--amount" and "--vs fast: --rate", in a file "plan.toml:3: amount"). `where` holds no text of
// the user's but a scenario's name, which is checked to be printable.
struct GivenText {
  PlanKey key;
  std::string text;
  std::string where;
};

// A scenario's name, where it was given ("--vs", "plan.toml:7: name") and the keys given for
// it, in order.
struct ScenarioTexts {
  std::string name;
  std::string name_where;
  std::vector<GivenText> given;
};

// A text refused where it was given; what() says what was expected. The caller writes the text
// (escaped, since it is the user's) between `where` and what().
struct TextRefusedAt : PlanRefused {
  TextRefusedAt(std::string at, std::string refused_text, const std::string& expected)
      : PlanRefused(expected), where(std::move(at)), text(std::move(refused_text)) {}
  std::string where;
  std::string text;
};

}  // namespace vantrel::plan
