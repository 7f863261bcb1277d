#pragma once
// What the form would not take as it is written, told before anything is typed: the command
// line, the loan book and a loan computed from its texts all ask these.
#include <optional>
#include <string>
#include <string_view>

#include "loan_entry/loan_fields.h"

namespace vantrel {

// Why a text cannot be typed into a field, named `what` in the message: a control character,
// or a character no keyboard types into the form (outside code page 437).
std::optional<std::string> TypedTextProblem(std::string_view what, std::string_view text);

// Why the form would read a text as something else than is written: its reading of the number
// stops before the text's last character that is not blank, as "300,000" reads 300. `what` names
// the text: `--balance "300,000": the form reads 300 and stops at ","`.
std::optional<std::string> MisreadProblem(std::string_view what, std::string_view text);

// Principals above 0 and a monthly amount other than 0 are two ways to pay faster at once: with
// an amount above 0 the form keeps the principals and uses only the amount, with one below 0 it
// pays the principals and still takes the amount off the regular payment. A loan gives one of
// them. The two fields are named as where they were given: `prefix` and their option, or their
// column.
std::optional<std::string> PayFasterProblem(const LoanTexts& loan, std::string_view prefix,
                                            std::string_view LoanField::*name);

// The first of the problems above in a loan's texts: each given text in the form's order, typed
// and then misread, then both ways to pay faster; named as PayFasterProblem names them.
std::optional<std::string> TextsProblem(const LoanTexts& loan, std::string_view prefix,
                                        std::string_view LoanField::*name);

}  // namespace vantrel
