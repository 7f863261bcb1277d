#pragma once
// The six loan fields of the form in one table: the form's row and label, the command line's
// option, the loan book's column, the field's width and the text it is typed from. The form, the
// command line, the loan book, the runs without the screens and the page all read it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The texts typed into the form's fields, as given (UTF-8); an absent one is left as the form
// offers it.
struct LoanTexts {
  std::optional<std::string> balance;
  std::optional<std::string> terms;
  std::optional<std::string> apr;
  std::optional<std::string> payment;
  std::optional<std::string> principals;
  std::optional<std::string> monthly_amount;
};

// The form's field numbers, one per row of the data window; 5 is the separator row.
inline constexpr int16_t kBalanceField = 1;
inline constexpr int16_t kTermsField = 2;
inline constexpr int16_t kAprField = 3;
inline constexpr int16_t kPaymentField = 4;
inline constexpr int16_t kSeparatorRow = 5;
inline constexpr int16_t kPrincipalsField = 6;
inline constexpr int16_t kMonthlyAmountField = 7;

// The characters a field takes: a money text as long as a single's longest, or a count.
inline constexpr int kAmountEntryWidth = 13;
inline constexpr int kCountEntryWidth = 3;

struct LoanField {
  int16_t number;           // the form's field: its row in the data window
  std::string_view label;   // the row's label
  std::string_view option;  // the command line's option, without "--"
  std::string_view column;  // the loan book's CSV column
  int width;                // the characters the field takes
  bool needed;              // the command line and the loan book cannot do without it
  std::optional<std::string> LoanTexts::*text;  // the member that holds its typed text
};

// In the form's order, which is also the order the fields are typed in.
inline constexpr std::array<LoanField, 6> kLoanFields = {{
    {kBalanceField, "Balance", "balance", "balance", kAmountEntryWidth, true, &LoanTexts::balance},
    {kTermsField, "Terms", "terms", "terms", kCountEntryWidth, true, &LoanTexts::terms},
    {kAprField, "APR%", "apr", "apr", kAmountEntryWidth, true, &LoanTexts::apr},
    {kPaymentField, "Payment", "payment", "payment", kAmountEntryWidth, false, &LoanTexts::payment},
    {kPrincipalsField, "Principals", "principals", "principals", kCountEntryWidth, false,
     &LoanTexts::principals},
    {kMonthlyAmountField, "Monthly Amount", "monthly-amount", "monthly_amount", kAmountEntryWidth,
     false, &LoanTexts::monthly_amount},
}};

// The field with this number; nothing for the separator row and any other number.
inline const LoanField* LoanFieldOf(int16_t number) {
  for (const LoanField& field : kLoanFields) {
    if (field.number == number) return &field;
  }
  return nullptr;
}

// The label of a field's row; "" for the separator row and any other number.
inline std::string_view FieldLabel(int16_t number) {
  const LoanField* field = LoanFieldOf(number);
  return field != nullptr ? field->label : "";
}

}  // namespace vantrel
