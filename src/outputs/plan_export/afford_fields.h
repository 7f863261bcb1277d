#pragma once
// The figures an affordability answer's outputs name: the housing payment's parts as the terms
// have them, and the ratio that binds.
#include <string_view>
#include <vector>

#include "plan/affordability.h"

namespace vantrel {

struct HousingPart {
  std::string_view name;   // in JSON: "principal_interest"
  std::string_view label;  // on the terminal: "Principal and interest"
  plan::Cents cents = 0;
  bool given =
      true;  // the terms have it: the terminal leaves out a tax, insurance, HOA or PMI not given
};

// Principal and interest, tax, insurance, HOA and PMI, in that order.
std::vector<HousingPart> HousingParts(const plan::AffordTerms& terms,
                                      const plan::Affordability& answer);

// "front", "back", "both".
std::string_view BindingName(plan::Binding binding);

}  // namespace vantrel
