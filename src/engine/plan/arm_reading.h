#pragma once
// An adjustable rate's texts (--arm, --index, --margin, --caps, --floor, --arm-rounding,
// --index-change, --worst-case) read into its terms, and what is refused once all are read: an
// option of the adjustable rate without --arm, the note's needed terms left out, options that do
// not go together.
#include <optional>

#include "plan/plan_keys.h"
#include "plan/plan_terms.h"
#include "plan/scenario_terms.h"

namespace vantrel::plan {

// "5/1", "7/6", "10/1": fixed years, then the years between resets, except 6, the six-month
// ARMs' months; a unit says it outright ("5/3m", "5/2y"). Returns {years, months}.
struct ArmSchedule {
  int fixed_years = 0;
  int reset_months = 0;
};
ArmSchedule ArmScheduleOf(std::string_view text);

class ArmReading {
 public:
  static bool IsArmKey(PlanKey key);
  // One text of an ARM key; "none" drops a value (and --arm none the whole adjustable rate).
  void Take(const GivenText& text);
  // The terms once every text is read; `rate_change` is where a rate change was given, if any.
  std::optional<ArmTerms> Finish(const KeyNaming& naming, const GivenText* rate_change) const;

 private:
  void Drop(PlanKey key);

  ArmTerms terms_;
  bool dropped_ = false;
  const GivenText* arm_ = nullptr;
  const GivenText* first_given_ = nullptr;  // the first ARM key given
  const GivenText* index_ = nullptr;
  const GivenText* margin_ = nullptr;
  const GivenText* caps_ = nullptr;
  const GivenText* index_change_ = nullptr;
  const GivenText* worst_case_ = nullptr;
};

}  // namespace vantrel::plan
