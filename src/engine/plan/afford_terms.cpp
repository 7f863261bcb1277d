/*
 * Turns the texts of an affordability question into AffordTerms. AffordTermsOf hands each text to
 * the reader for its key; the readers throw TextRefused with a reason, and the loop rethrows it
 * together with the place and text it was given. Needed keys are checked only after the loop, so a
 * text that cannot be read is reported ahead of a missing one.
 */
#include "plan/afford_terms.h"

#include <string_view>

#include "plan/plan_texts.h"

namespace vantrel::plan {

namespace {

// Strips spaces only, not tabs or line ends. The result is a view into the caller's text.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A share in percent, not an amount: its text ends with "%".
bool IsPercent(std::string_view text) {
  return Trimmed(text).ends_with('%');
}

// a·10^q < b·10^p, for the digits and places of two rates.
bool Below(DecimalRate a, DecimalRate b) {
  // Scales the rate with fewer places up to the other, so the comparison is exact, in integers.
  // For 28.5 and 36, the digits 285 and 36 become 285 and 360. Equal rates are not below each
  // other.
  __int128 left = a.digits;
  __int128 right = b.digits;
  for (int place = a.places; place < b.places; ++place) left *= 10;
  for (int place = b.places; place < a.places; ++place) right *= 10;
  return left < right;
}

// The zero check belongs to the income alone: debts go straight through ChargeOf.
Charge IncomeOf(std::string_view text) {
  const Charge income = ChargeOf(text);
  if (income.amount == 0) {
    throw TextRefused("expected an income of more than 0.00 such as 120000/y or 10000/m");
  }
  return income;
}

}  // namespace

DownPayment DownPaymentOf(std::string_view text) {
  try {
    // An empty share marks an amount, and PurchaseOf chooses between the two by testing the share.
    // Either reader's refusal is replaced below by a message that shows both forms.
    if (!IsPercent(text)) return {std::nullopt, AmountOf(text)};
    return {RateOf(text), 0};
  } catch (const TextRefused&) {
    throw TextRefused("expected a down payment such as 20% (of the price, below 100%) or 90000");
  }
}

PropertyTax PropertyTaxOf(std::string_view text) {
  constexpr std::string_view kExpected =
      "expected a tax such as 1.1%/y (of the price a year), 5400/y or 450/m";
  const std::size_t slash = text.find('/');
  // Without a slash, find gives npos and this is the whole text, so a bare "1.1%" still counts as
  // a percentage and is then refused for its empty unit.
  const std::string_view before = text.substr(0, slash);
  const std::string_view unit =
      slash == std::string_view::npos ? std::string_view() : Trimmed(text.substr(slash + 1));
  try {
    // ChargeOf takes the whole text, as it needs the unit after the slash too.
    if (!IsPercent(before)) return {std::nullopt, ChargeOf(text)};
    // A share is taken by the year only: "1.1%/m" matches no return and reaches the throw at the
    // end.
    if (unit == "y" || unit == "Y") return {RateOf(before), {}};
  } catch (const TextRefused&) {
    // told below, as a tax's text
  }
  throw TextRefused(std::string(kExpected));
}

Ratios RatiosOf(std::string_view text) {
  constexpr std::string_view kExpected =
      "expected the front and back ratios in percent of the income, such as 28/36";
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) throw TextRefused(std::string(kExpected));
  Ratios ratios;
  try {
    ratios.front = RateOf(text.substr(0, slash));
    ratios.back = RateOf(text.substr(slash + 1));
  } catch (const TextRefused&) {
    throw TextRefused(std::string(kExpected) + ", each above 0 and below 100");
  }
  // RateOf lets a zero through, which a PMI rate may be but a ratio may not. Testing the digits
  // finds zero whatever the number of places.
  if (ratios.front.digits == 0 || ratios.back.digits == 0) {
    throw TextRefused(std::string(kExpected) + ", each above 0 and below 100");
  }
  // Equal ratios such as 36/36 pass.
  if (Below(ratios.back, ratios.front)) {
    throw TextRefused("expected the front ratio no higher than the back ratio, such as 28/36");
  }
  return ratios;
}

// Optional keys that are not given keep the defaults of AffordTerms. When a key is repeated, the
// earlier text is still read, so a bad one is refused even if a good one follows.
AffordTerms AffordTermsOf(const std::vector<AffordText>& given, AffordKeyNaming name_of) {
  AffordTerms terms;
  bool income = false;
  bool rate = false;
  bool term = false;
  for (const AffordText& text : given) {
    try {
      switch (text.key) {
        case AffordKey::Income:
          terms.income = IncomeOf(text.text);
          income = true;
          break;
        case AffordKey::Debts:
          terms.debts = ChargeOf(text.text);
          break;
        case AffordKey::Ratios: {
          const Ratios ratios = RatiosOf(text.text);
          terms.front = ratios.front;
          terms.back = ratios.back;
          break;
        }
        case AffordKey::Rate:
          terms.rate = RateOf(text.text);
          rate = true;
          break;
        case AffordKey::Term:
          // The term is stored as a count of monthly payments, the unit in which AffordableHome
          // and PurchaseOf use it.
          terms.term_periods = PeriodsOf(LoanTermOf(text.text), Period::Monthly, 1);
          term = true;
          break;
        case AffordKey::Down:
          terms.down = DownPaymentOf(text.text);
          break;
        case AffordKey::Pmi:
          terms.pmi = RateOf(text.text);
          break;
        case AffordKey::Tax:
          terms.tax = PropertyTaxOf(text.text);
          break;
        case AffordKey::Insurance:
          terms.insurance = ChargeOf(text.text);
          break;
        case AffordKey::Hoa:
          terms.hoa = ChargeOf(text.text);
          break;
      }
    } catch (const TextRefused& refused) {
      throw TextRefusedAt(text.where, text.text, refused.what());
    }
  }
  // Stops at the first key missing, in the order income, rate, term, so one message names one key.
  for (const auto& [key, had] :
       {std::pair{AffordKey::Income, income}, std::pair{AffordKey::Rate, rate},
        std::pair{AffordKey::Term, term}}) {
    if (!had) throw PlanRefused(name_of(key) + " is needed");
  }
  return terms;
}

}  // namespace vantrel::plan
