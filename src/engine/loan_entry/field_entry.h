#pragma once
// What each field of the form does with the text it was left with: the conversions, each a step
// of its own under the active error handler (a step that faults leaves its value as it was and
// the field goes on with the next). The form calls them after its editor; a loan computed from
// its texts calls them with the text the editor would have handed back.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/steps.h"
#include "loan/loan_state.h"

namespace vantrel {

// The text a field offers for editing, from the number text of its value: a zero is offered as
// an empty field, so that typing starts from nothing; leading blanks are not offered.
std::string OfferedText(std::string_view value_text);

// The text the field's editor hands back when `typed` (code page 437 bytes, one a key) is typed
// over `offered` and ended: typing nothing keeps the offered text, any typed character replaces
// it. Nothing when the text does not fit: the field is as wide as `width` or the offered text,
// and a full field takes no more characters.
std::optional<std::string> EditedText(std::string_view typed, std::string_view offered, int width);

// Balance and Monthly Amount: the text rounded to cents.
void EnterAmount(LoanState& loan, ErrorHandling& errors, float& amount, CentsField field,
                 std::string_view text);
// Principals, and Terms before its bound: the text rounded to a whole number. A count outside the
// 16-bit range faults in the conversion, and the field keeps its old value.
void EnterCount(ErrorHandling& errors, int16_t& count, std::string_view text);
// Terms: false when the count is above the tables' months; the form then sets it to 0 and asks
// for it again, without a word.
bool EnterTerms(LoanState& loan, ErrorHandling& errors, std::string_view text);
// APR%: the rate as typed and the rate shown to the cent; then, once the row shows it, the
// monthly rate.
void EnterApr(LoanState& loan, ErrorHandling& errors, std::string_view text);
void EnterMonthlyRate(LoanState& loan, ErrorHandling& errors);
// Payment, offered as ComputePayment left it: stored as typed. Gives what the row shows, the
// payment to the cent.
float EnterPayment(LoanState& loan, ErrorHandling& errors, std::string_view text);

}  // namespace vantrel
