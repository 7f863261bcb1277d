#include "words/mode_words.h"

#include "text/money_text.h"
#include "text/number_text.h"

namespace vantrel {

std::string PrincipalsWords(const LoanInput& input, PayoffMode mode) {
  return NumberText(PrincipalCount(input)) +
         (mode == PayoffMode::Principals ? " Principals" : " Principal");
}

std::string Amortization2ModeLine(const LoanInput& input) {
  const PayoffMode mode = PayoffModeShown(input);
  if (mode == PayoffMode::MonthlyAmount) {
    // The amount gets what the frame leaves after the words, so that it never covers the frame.
    const std::string words = "1 Principal" + std::string(" Plus ") + "$";
    const std::size_t room = kModeLineWidth - words.size();
    return words + TrimLeft(MoneyText(input.monthly_amount, room));
  }
  return PrincipalsWords(input, mode);
}

}  // namespace vantrel
