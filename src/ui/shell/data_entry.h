#pragma once
// The loan data-entry form: a one-line editor moved over the seven rows of the data window, one
// for each field of loan_entry/loan_fields.h and the separator row.
#include <cstdint>
#include <string_view>

#include "loan_entry/loan_fields.h"
#include "shell/program.h"

namespace vantrel {

// The form loop; returns when the user leaves it (Esc in any field, Enter in field 6 or 7).
void RunDataEntry(Program& program);
// Edits FieldText in the row of CurrentField; FieldStep follows the key that ended the edit.
void EditCurrentField(Program& program, std::string_view width_template);
// value + step; a result above high becomes low, one below low becomes high.
int16_t StepFieldIndex(int16_t low, int16_t high, int16_t value, int16_t step);
// Clears the value column of the current field's row and writes the text without leading blanks.
void ShowFieldValue(Program& program, std::string_view text);

}  // namespace vantrel
