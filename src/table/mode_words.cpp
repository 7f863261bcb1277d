/*
 * Joins PrincipalCount's number to a noun picked by the mode alone, not the count.
 */
#include "table/mode_words.h"

#include "text/number_text.h"

namespace vantrel {

std::string PrincipalsWords(const LoanInput& input, PayoffMode mode) {
  return NumberText(PrincipalCount(input)) +
         (mode == PayoffMode::Principals ? " Principals" : " Principal");
}

}  // namespace vantrel
