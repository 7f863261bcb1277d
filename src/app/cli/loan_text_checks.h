#pragma once
// What keeps a loan's text from being typed into the form as it is written, for the loan's
// options and the loan book's cells alike.
#include <optional>
#include <string>
#include <string_view>

#include "words/loan_fields.h"

namespace vantrel {

// Why a text cannot be typed into a field, named `what` in the message: a control character,
// or a character no keyboard types into the form (outside code page 437).
std::optional<std::string> TypedTextProblem(std::string_view what, std::string_view text);

// Why the form would read a text as something else than is written: its reading of the number
// stops before the text's last character that is not blank, as "300,000" reads 300. `what` names
// the text: `--balance "300,000": the form reads 300 and stops at ","`.
std::optional<std::string> MisreadProblem(std::string_view what, std::string_view text);

// Principals above 0 and a monthly amount above 0 are two ways to pay faster, of which the form
// would keep the principals and use only the amount: a loan gives one of them. The two fields
// are named as where they were given: `prefix` and their option, or their column.
std::optional<std::string> PayFasterProblem(const LoanTexts& loan, std::string_view prefix,
                                            std::string_view LoanField::*name);

}  // namespace vantrel
