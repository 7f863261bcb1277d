#include "shell/data_entry.h"

#include <string>

#include "core/key_codes.h"
#include "loan/formulas.h"
#include "loan/solve_missing_value.h"
#include "loan_entry/field_entry.h"
#include "platform/field_editor.h"
#include "platform/window_kit.h"
#include "text/number_text.h"

namespace vantrel {

namespace {

// The data window's top frame is screen row 6; values stand at column offset 16, screen column 39.
constexpr int kDataWindowRow = 6;
constexpr int kValueOffset = 16;
constexpr int kValueColumn = 39;
constexpr int kEditorClearWidth = 8;
constexpr int kValueWidth = 17;  // columns 39 to 55

constexpr int16_t kExitEnter = 0;

// Blanks as many as the current field takes.
std::string WidthTemplate(const Program& program) {
  return std::string(static_cast<std::size_t>(LoanFieldOf(program.shell.current_field)->width),
                     ' ');
}

// Each field's conversions are loan_entry/field_entry.h's, run after its edit.

// Balance and Monthly Amount: the typed amount rounded to cents.
void EditAmount(Program& program, float& amount, CentsField field) {
  std::string& text = program.shell.field_text;
  text = NumberText(amount);
  EditCurrentField(program, WidthTemplate(program));
  EnterAmount(program.loan, program.errors, amount, field, text);
  ShowFieldValue(program, NumberText(amount));
}

void EditTerms(Program& program) {
  std::string& text = program.shell.field_text;
  int16_t& terms = program.loan.input.terms;
  text = NumberText(terms);
  EditCurrentField(program, WidthTemplate(program));
  if (!EnterTerms(program.loan, program.errors, text)) {
    // Refused without a word: the row stays blank and the step lands on the Terms field again.
    --program.shell.current_field;
    return;
  }
  ShowFieldValue(program, NumberText(terms));
}

void EditApr(Program& program) {
  LoanInput& input = program.loan.input;
  std::string& text = program.shell.field_text;
  text = NumberText(input.apr);
  EditCurrentField(program, WidthTemplate(program));
  EnterApr(program.loan, program.errors, text);
  ShowFieldValue(program, NumberText(input.apr_shown));
  EnterMonthlyRate(program.loan, program.errors);
}

void EditPayment(Program& program) {
  std::string& text = program.shell.field_text;
  ComputePayment(program.loan, program.errors);
  text = NumberText(program.loan.input.payment);
  EditCurrentField(program, WidthTemplate(program));
  // Stored as typed; the row shows it to the cent.
  ShowFieldValue(program, NumberText(EnterPayment(program.loan, program.errors, text)));
}

void EditPrincipals(Program& program) {
  std::string& text = program.shell.field_text;
  int16_t& principals = program.loan.input.principals;
  text = NumberText(principals);
  EditCurrentField(program, WidthTemplate(program));
  EnterCount(program.errors, principals, text);
  ShowFieldValue(program, NumberText(principals));
}

// How an edit ended, in the form's numbers: 0 Enter, 27 Esc, else the extended key's scan code.
int16_t ExitKeyOf(const FieldEdit& edit) {
  switch (edit.end) {
    case EditEnd::Enter:
      return kExitEnter;
    case EditEnd::Esc:
      return keys::kEsc;
    case EditEnd::ExtendedKey:
      break;
  }
  return edit.scan_code;
}

bool LeavesForm(int16_t exit_key, int16_t field) {
  if (exit_key == keys::kEsc) return true;
  return exit_key == kExitEnter && (field == kPrincipalsField || field == kMonthlyAmountField);
}

}  // namespace

void RunDataEntry(Program& program) {
  ShellState& shell = program.shell;
  const int16_t& exit_key = shell.exit_key;
  for (;;) {
    // Up asks for the one value left open, on every pass: also through the separator row.
    if (exit_key == keys::kScanUp) SolveMissingValue(program.loan, program.errors);
    if (LeavesForm(exit_key, shell.current_field)) return;
    shell.current_field =
        StepFieldIndex(kBalanceField, kMonthlyAmountField, shell.current_field, shell.field_step);
    switch (shell.current_field) {
      case kBalanceField:
        EditAmount(program, program.loan.input.balance, CentsField::Balance);
        break;
      case kTermsField:
        EditTerms(program);
        break;
      case kAprField:
        EditApr(program);
        break;
      case kPaymentField:
        EditPayment(program);
        break;
      case kSeparatorRow:
        // Never edited: the next pass moves on in the same direction, with the same ExitKey.
        break;
      case kPrincipalsField:
        EditPrincipals(program);
        break;
      case kMonthlyAmountField:
        EditAmount(program, program.loan.input.monthly_amount, CentsField::MonthlyAmount);
        break;
    }
  }
}

void EditCurrentField(Program& program, std::string_view width_template) {
  Platform& platform = program.platform;
  ShellState& shell = program.shell;
  shell.field_text = OfferedText(shell.field_text);
  FieldEdit edit = EditField(platform, {.row = kDataWindowRow + shell.current_field,
                                        .column = kValueColumn,
                                        .label = width_template,
                                        .text = shell.field_text,
                                        .attribute = TextAttribute(15, 7)});
  shell.exit_key = ExitKeyOf(edit);
  WindowText(platform, shell.current_field, kValueOffset, std::string(kEditorClearWidth, ' '));
  shell.field_text = TrimLeft(edit.text);
  const int16_t key = shell.exit_key;
  shell.field_step = key == keys::kScanDown || key == kExitEnter ? 1 : -1;
}

int16_t StepFieldIndex(int16_t low, int16_t high, int16_t value, int16_t step) {
  const int next = value + step;
  if (next > high) return low;
  if (next < low) return high;
  return static_cast<int16_t>(next);
}

void ShowFieldValue(Program& program, std::string_view text) {
  const int16_t row = program.shell.current_field;
  WindowText(program.platform, row, kValueOffset, std::string(kValueWidth, ' '));
  WindowText(program.platform, row, kValueOffset, TrimLeft(text));
}

}  // namespace vantrel
