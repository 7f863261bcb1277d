/*
 * Plays a loan's texts through the form's fields and answers with one problem line or nothing. For
 * each field, Edit leaves the editor's result in text_, and an Enter function then converts it
 * into the loan under the shared error handler. The handler notes the first fault and lets the
 * entry go on, so a fault is told of only at the end or when a later field is refused.
 */
#include "loan_entry/loan_entry.h"

#include <cstdint>
#include <string_view>

#include "core/fault_words.h"
#include "core/steps.h"
#include "loan/formulas.h"
#include "loan_entry/field_entry.h"
#include "text/code_page.h"
#include "text/number_text.h"
#include "text/quoted_text.h"

namespace vantrel {

namespace {

constexpr std::string_view kDoesNotFit = " does not fit its field";

struct FormFault {
  int16_t number = 0;
  int16_t field = 0;  // the field being edited when it faulted
};

// Serves a single Run, since fault_ is never cleared. The handler captures this, so a copied or
// moved object would still record its faults in the old one.
class FormEntry {
 public:
  FormEntry(const LoanTexts& texts, LoanState& loan) : texts_(texts), loan_(loan) {
    errors_.handle = [this](ErrorHandlerKind, int16_t fault) {
      if (!fault_) fault_ = FormFault{fault, field_};
      return Recovery::SkipStep;
    };
  }

  std::optional<std::string> Run() {
    LoanInput& input = loan_.input;
    if (!Edit(kBalanceField, NumberText(input.balance))) return Refused(kDoesNotFit);
    EnterAmount(loan_, errors_, input.balance, CentsField::Balance, text_);
    if (!Edit(kTermsField, NumberText(input.terms))) return Refused(kDoesNotFit);
    if (!EnterTerms(loan_, errors_, text_)) {
      // The form asks for Terms again: what was typed next is not taken.
      return Refused(" is refused: more than " + std::to_string(kMaxMonths) + " months");
    }
    if (!Edit(kAprField, NumberText(input.apr))) return Refused(kDoesNotFit);
    EnterApr(loan_, errors_, text_);
    // Reads the APR stored by the line above; field_ is still the APR field, so a fault here is
    // reported under APR%.
    EnterMonthlyRate(loan_, errors_);
    // Set ahead of Edit so that a fault in ComputePayment is told of as Payment's, not APR%'s. The
    // computation must come before Edit because its result is what the field offers.
    field_ = kPaymentField;
    ComputePayment(loan_, errors_);
    if (!Edit(kPaymentField, NumberText(input.payment))) return Refused(kDoesNotFit);
    // The returned value is only what the row would show, so it is dropped here.
    EnterPayment(loan_, errors_, text_);
    if (!Edit(kPrincipalsField, NumberText(input.principals))) return Refused(kDoesNotFit);
    EnterCount(errors_, input.principals, text_);
    if (texts_.monthly_amount) {
      if (!Edit(kMonthlyAmountField, NumberText(input.monthly_amount))) return Refused(kDoesNotFit);
      EnterAmount(loan_, errors_, input.monthly_amount, CentsField::MonthlyAmount, text_);
    }
    if (fault_) return FaultProblem();
    return std::nullopt;
  }

 private:
  // The field's text as its editor hands it back; false when it does not fit the field.
  bool Edit(int16_t field, std::string_view value_text) {
    field_ = field;
    const LoanField& entry = *LoanFieldOf(field);
    // One key a character, as the terminal reads typed text.
    const std::string typed = Cp437FromUtf8(Given(field)).value_or("");
    // An absent text becomes an empty one and keeps the offer. For Terms "0360" over an offered
    // zero, the field has max(3, 0) = 3 cells, and four keys do not fit.
    const std::optional<std::string> edited =
        EditedText(typed, OfferedText(value_text), entry.width);
    if (!edited) return false;
    text_ = *edited;
    return true;
  }

  // The field must be one in kLoanFields, because LoanFieldOf gives null for other numbers. The
  // view points into texts_.
  std::string_view Given(int16_t field) const {
    const std::optional<std::string>& text = texts_.*LoanFieldOf(field)->text;
    return text ? std::string_view(*text) : std::string_view();
  }

  // The current field refused its text, for `why`; a fault in an earlier field came first.
  std::string Refused(std::string_view why) const {
    if (fault_) return FaultProblem();
    const std::string label(FieldLabel(field_));
    const std::string_view text = Given(field_);
    if (text.empty()) return label + " as the form offers it" + std::string(why);
    return label + " \"" + Excerpt(text) + "\"" + std::string(why);
  }

  // Call only once fault_ is set. It names the field that faulted, which may lie before the
  // current one.
  std::string FaultProblem() const {
    const std::string label(FieldLabel(fault_->field));
    const std::string_view text = Given(fault_->field);
    if (text.empty()) {
      return "data error in " + label + " as the form offers it: " + NamedFault(fault_->number);
    }
    return "data error in " + label + ": " +
           NamedFault(fault_->number, " in \"" + Excerpt(text) + "\"");
  }

  const LoanTexts& texts_;
  LoanState& loan_;
  ErrorHandling errors_;
  int16_t field_ = kBalanceField;
  std::string text_;
  std::optional<FormFault> fault_;
};

}  // namespace

// When a problem is returned, the loan keeps whatever the fields before it, and the steps that did
// not fault, have stored.
std::optional<std::string> EnterLoan(const LoanTexts& texts, LoanState& loan) {
  return FormEntry(texts, loan).Run();
}

}  // namespace vantrel
