/*
 * Reads the texts of the adjustable-rate keys into one ArmTerms and judges how they go together
 * once all are in. Take parses a text into terms_ and keeps the text's address, so that Finish can
 * tell which keys were given and name where each stood. The GivenText objects must therefore
 * outlive the call to Finish. The parsers throw TextRefused without knowing the place of the text,
 * and Read adds it.
 */
#include "plan/arm_reading.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "plan/plan_texts.h"

namespace vantrel::plan {

namespace {

constexpr std::string_view kScheduleExpected =
    "expected fixed years and the years between resets such as 5/1, 7/6 (6: months) or 5/3m";
constexpr std::string_view kCapsExpected =
    "expected the first, later and lifetime caps in points such as 2/1/5";

template <class Reader>
auto Read(const GivenText& given, Reader reader) {
  try {
    return reader(given.text);
  } catch (const TextRefused& refused) {
    throw TextRefusedAt(given.where, given.text, refused.what());
  }
}

// Accepts a whole number from 1 up that fills the text: "5x" stops before the end, "0" and "-3"
// fall below 1, and a number too large for an int sets the error.
std::optional<int> CountOf(std::string_view text) {
  int count = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || count < 1 ||
      text.front() == '+') {
    return std::nullopt;
  }
  return count;
}

std::array<DecimalRate, 3> CapsOf(std::string_view text) {
  std::array<DecimalRate, 3> caps;
  for (std::size_t k = 0; k < caps.size(); ++k) {
    const std::size_t slash = text.find('/');
    // True when a slash is missing before the last cap or one follows it: "2/1" is refused at k =
    // 1, "2/1/5/5" at k = 2.
    if ((slash == std::string_view::npos) != (k == caps.size() - 1)) {
      throw TextRefused(std::string(kCapsExpected));
    }
    try {
      caps[k] = RateOf(text.substr(0, slash));
    } catch (const TextRefused&) {
      // RateOf's own message would describe a single rate, so it is replaced by one that shows all
      // three caps.
      throw TextRefused(std::string(kCapsExpected));
    }
    if (slash != std::string_view::npos) text.remove_prefix(slash + 1);
  }
  return caps;
}

}  // namespace

ArmSchedule ArmScheduleOf(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) throw TextRefused(std::string(kScheduleExpected));
  std::string_view every = text.substr(slash + 1);
  // Calling back() on an empty view is undefined, so "5/" takes a unit of '\0' and is refused by
  // CountOf below, as "5/m" is once its unit is removed.
  const char unit = every.empty() ? '\0' : every.back();
  if (unit == 'm' || unit == 'y') every.remove_suffix(1);
  const std::optional<int> years = CountOf(text.substr(0, slash));
  const std::optional<int> count = CountOf(every);
  if (!years || !count) throw TextRefused(std::string(kScheduleExpected));
  // A bare 6 means months and any other bare count years: "7/6" gives {7, 6} and "5/1" gives {5,
  // 12}. A written unit wins, so "5/6y" gives 72 months.
  const bool in_months = unit == 'm' || (unit != 'y' && *count == 6);
  return {*years, in_months ? *count : *count * 12};
}

bool ArmReading::IsArmKey(PlanKey key) {
  switch (key) {
    case PlanKey::Arm:
    case PlanKey::Index:
    case PlanKey::Margin:
    case PlanKey::Caps:
    case PlanKey::Floor:
    case PlanKey::ArmRounding:
    case PlanKey::IndexChange:
    case PlanKey::WorstCase:
      return true;
    default:
      return false;
  }
}

// Expects a key that IsArmKey accepts: another would set no term but still be recorded in
// first_given_. Each pointer is set after its text has been read, so a refused text leaves it
// unchanged.
void ArmReading::Take(const GivenText& text) {
  if (text.text == kNoItems && EntryOf(text.key).kind == KeyKind::Value) {
    Drop(text.key);
    return;
  }
  switch (text.key) {
    case PlanKey::Arm: {
      const ArmSchedule schedule = Read(text, ArmScheduleOf);
      terms_.fixed_years = schedule.fixed_years;
      terms_.reset_months = schedule.reset_months;
      arm_ = &text;
      break;
    }
    case PlanKey::Index:
      terms_.index = Read(text, RateOf);
      index_ = &text;
      break;
    case PlanKey::Margin:
      terms_.margin = Read(text, RateOf);
      margin_ = &text;
      break;
    case PlanKey::Caps: {
      const std::array<DecimalRate, 3> caps = Read(text, CapsOf);
      terms_.first_cap = caps[0];
      terms_.later_cap = caps[1];
      terms_.lifetime_cap = caps[2];
      caps_ = &text;
      break;
    }
    case PlanKey::Floor:
      terms_.floor = Read(text, RateOf);
      break;
    case PlanKey::ArmRounding:
      terms_.rounding = Read(text, RateOf);
      break;
    case PlanKey::IndexChange:
      if (text.text == kNoItems) {
        terms_.index_changes.clear();
      } else {
        // Checked before the push, so that the list never grows past kMostItems.
        if (terms_.index_changes.size() == kMostItems) throw PlanRefused(TooManyItems(text.where));
        terms_.index_changes.push_back(Read(text, RateChangeOf));
      }
      // Points at the latest change, or at nothing once the list has been cleared, so that Finish
      // sees a cleared list as not given.
      index_change_ = terms_.index_changes.empty() ? nullptr : &text;
      break;
    case PlanKey::WorstCase:
      terms_.worst_case = Read(text, FlagOf);
      // A flag that reads as false counts as not given, also when it follows a true one.
      worst_case_ = terms_.worst_case ? &text : nullptr;
      break;
    default:
      break;
  }
  // A cleared list or a false flag asks for nothing, so it does not need an adjustable rate beside
  // it. The Arm key is left out because first_given_ serves to report the others when it is
  // absent.
  const bool meant = text.key == PlanKey::IndexChange ? index_change_ != nullptr
                     : text.key == PlanKey::WorstCase ? worst_case_ != nullptr
                                                      : text.key != PlanKey::Arm;
  if (!first_given_ && meant) first_given_ = &text;
}

void ArmReading::Drop(PlanKey key) {
  // Floor and rounding have no pointer that Finish checks, so dropping them must put back the
  // values of a fresh ArmTerms. The margin and the caps lose just their pointer: Finish refuses
  // the terms unless they are given again.
  const ArmTerms defaults;
  switch (key) {
    case PlanKey::Arm:
      arm_ = nullptr;
      dropped_ = true;
      break;
    case PlanKey::Index:
      index_ = nullptr;
      break;
    case PlanKey::Margin:
      margin_ = nullptr;
      break;
    case PlanKey::Caps:
      caps_ = nullptr;
      break;
    case PlanKey::Floor:
      terms_.floor = defaults.floor;
      break;
    case PlanKey::ArmRounding:
      terms_.rounding = defaults.rounding;
      break;
    default:
      break;
  }
}

std::optional<ArmTerms> ArmReading::Finish(const KeyNaming& naming,
                                           const GivenText* rate_change) const {
  if (!arm_) {
    // A scenario that drops the base's adjustable rate ("--arm none") drops its terms with it.
    if (first_given_ && !dropped_) {
      throw PlanRefused(first_given_->where + " goes with " + naming.name(PlanKey::Arm));
    }
    return std::nullopt;
  }
  const auto needs = [&](const GivenText* given, PlanKey key) {
    // May read arm_ freely, as the case without it has returned above.
    if (!given) throw PlanRefused(arm_->where + " needs " + naming.name(key));
  };
  needs(margin_, PlanKey::Margin);
  needs(caps_, PlanKey::Caps);
  // The worst case raises each reset by its cap, so it can do without an index.
  if (!worst_case_) needs(index_, PlanKey::Index);
  if (worst_case_ && index_change_) {
    throw PlanRefused(index_change_->where + " cannot be given with " +
                      naming.name(PlanKey::WorstCase) + " (each reset then rises by its cap)");
  }
  if (rate_change) {
    throw PlanRefused(rate_change->where + " cannot be given with " + naming.name(PlanKey::Arm) +
                      " (its resets make the rate's changes)");
  }
  return terms_;
}

}  // namespace vantrel::plan
