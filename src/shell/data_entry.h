#pragma once
// The loan data-entry form: a one-line editor moved over the seven rows of the data window.
#include <cstdint>
#include <string_view>

#include "shell/program.h"

namespace vantrel {

// The form's field numbers, one per row of the data window; 5 is the separator row.
inline constexpr int16_t kBalanceField = 1;
inline constexpr int16_t kTermsField = 2;
inline constexpr int16_t kAprField = 3;
inline constexpr int16_t kPaymentField = 4;
inline constexpr int16_t kSeparatorRow = 5;
inline constexpr int16_t kPrincipalsField = 6;
inline constexpr int16_t kMonthlyAmountField = 7;

// The label of each field's row, by field number; the separator row has none.
inline constexpr std::string_view kFieldLabels[] = {
    "", "Balance", "Terms", "APR%", "Payment", "", "Principals", "Monthly Amount"};

// The form loop; returns when the user leaves it (Esc in any field, Enter in field 6 or 7).
void RunDataEntry(Program& program);
// Edits FieldText in the row of CurrentField; FieldStep follows the key that ended the edit.
void EditCurrentField(Program& program, std::string_view width_template);
// value + step; a result above high becomes low, one below low becomes high.
int16_t StepFieldIndex(int16_t low, int16_t high, int16_t value, int16_t step);
// Clears the value column of the current field's row and writes the text without leading blanks.
void ShowFieldValue(Program& program, std::string_view text);

}  // namespace vantrel
