/*
 * Gives the JSON and the terminal text one shared list of housing rows and one word for the
 * binding ratio, so that their order and wording can't drift apart.
 */
#include "plan_export/afford_fields.h"

namespace vantrel {

std::vector<HousingPart> HousingParts(const plan::AffordTerms& terms,
                                      const plan::Affordability& answer) {
  const plan::HousingPayment& housing = answer.purchase.housing;
  return {{"principal_interest", "Principal and interest", housing.principal_interest},
          {"tax", "Tax", housing.tax, terms.tax.has_value()},
          {"insurance", "Insurance", housing.insurance, terms.insurance.has_value()},
          {"hoa", "HOA", housing.hoa, terms.hoa.has_value()},
          {"pmi", "PMI", housing.pmi, terms.pmi.has_value()}};
}

std::string_view BindingName(plan::Binding binding) {
  switch (binding) {
    case plan::Binding::Front:
      return "front";
    case plan::Binding::Back:
      return "back";
    // Leaves the switch for the shared return, so that the function ends in a value on every path.
    case plan::Binding::Both:
      break;
  }
  return "both";
}

}  // namespace vantrel
