#pragma once
// A loan's texts taken as the form takes them, without the screens: each text in its field in the
// form's order, as a person types it (Enter after each; Principals left with Down when a monthly
// amount follows, and Monthly Amount not visited otherwise). Every fault is kept and its step
// skipped, as after the data-error window; the first fault, or the first text the form refuses,
// is what the entry's problem tells of.
#include <optional>
#include <string>

#include "loan/loan_state.h"
#include "loan_entry/loan_fields.h"

namespace vantrel {

// The loan as the form leaves it in `loan` (a loan state at the start of a cycle), or the one
// line that says why the form did not take it:
//   `data error in APR%: misplaced type mark in "7.5%" (fault 13)`,
//   `Terms "0360" does not fit its field`, `Terms "400" is refused: more than 360 months`.
// The texts are expected to pass TypedTextProblem (loan_entry/entry_checks.h).
std::optional<std::string> EnterLoan(const LoanTexts& texts, LoanState& loan);

}  // namespace vantrel
