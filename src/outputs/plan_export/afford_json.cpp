/*
 * Builds the JSON by appending to one string, a member a line, with the housing parts taken in the
 * order HousingParts gives them.
 */
#include "plan_export/afford_json.h"

#include <string_view>

#include "plan/cents_text.h"
#include "plan_export/afford_fields.h"

namespace vantrel {

namespace {

// `value` is JSON already: amounts come through Quoted, while numbers and booleans are passed
// bare. `last` leaves out the comma, which JSON forbids before a closing brace, so a member added
// after the present last one must take the flag over.
void PutMember(std::string& json, std::string_view indent, std::string_view name,
               const std::string& value, bool last = false) {
  json += std::string(indent) + "\"" + std::string(name) + "\": " + value + (last ? "\n" : ",\n");
}

std::string Quoted(plan::Cents cents) {
  return "\"" + plan::CentsText(cents) + "\"";
}

}  // namespace

std::string AffordJson(const plan::AffordTerms& terms, const plan::Affordability& answer) {
  const plan::Purchase& purchase = answer.purchase;
  const plan::Cents housing = purchase.housing.Total();
  std::string json = "{\n";
  PutMember(json, "  ", "schema", std::to_string(kAffordJsonSchema));
  PutMember(json, "  ", "price", Quoted(purchase.price));
  PutMember(json, "  ", "down_payment", Quoted(purchase.down));
  PutMember(json, "  ", "loan", Quoted(purchase.loan));
  json += "  \"housing\": {\n";
  // `given` is not looked at, so the object has the same members for every answer. "total" follows
  // the loop, so no part needs `last`.
  for (const HousingPart& part : HousingParts(terms, answer)) {
    PutMember(json, "    ", part.name, Quoted(part.cents));
  }
  PutMember(json, "    ", "total", Quoted(housing), true);
  json += "  },\n";
  PutMember(json, "  ", "pmi_charged", purchase.above_80 ? "true" : "false");
  PutMember(json, "  ", "debts", Quoted(answer.debts));
  PutMember(json, "  ", "total_debt", Quoted(housing + answer.debts));
  PutMember(json, "  ", "income", Quoted(answer.income));
  PutMember(json, "  ", "front_limit", Quoted(answer.front_limit));
  PutMember(json, "  ", "back_limit", Quoted(answer.back_limit));
  PutMember(json, "  ", "binds", "\"" + std::string(BindingName(answer.binding)) + "\"", true);
  return json + "}\n";
}

}  // namespace vantrel
