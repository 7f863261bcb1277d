#pragma once
// An affordability question's texts as people write them, read into its terms: the income and
// debts a year or a month, the loan's rate and term, the down payment as a share or an amount,
// the tax as a share of the price or an amount, the ratios. Each text is read whole or refused
// where it was given (TextRefusedAt); a needed text left out is refused by its name.
#include <string>
#include <string_view>
#include <vector>

#include "plan/affordability.h"
#include "plan/plan_keys.h"

namespace vantrel::plan {

enum class AffordKey { Income, Debts, Ratios, Rate, Term, Down, Pmi, Tax, Insurance, Hoa };

// One text as given, and where it was given as messages name it ("--income").
struct AffordText {
  AffordKey key;
  std::string text;
  std::string where;
};

// How messages name a key no text was given for: "--income".
using AffordKeyNaming = std::string (*)(AffordKey key);

// Each key at most once (the last given is read). Throws TextRefusedAt for a text, PlanRefused
// for a needed key left out (the income, the rate and the term).
AffordTerms AffordTermsOf(const std::vector<AffordText>& given, AffordKeyNaming name_of);

// "20%" (a share of the price, below 100 %) or "90000" (an amount).
DownPayment DownPaymentOf(std::string_view text);
// "1.1%/y" (a share of the price a year), or an amount a year or a month: "5400/y", "450/m".
PropertyTax PropertyTaxOf(std::string_view text);
// "28/36": the front and the back ratio in percent, above 0, the front no higher than the back.
struct Ratios {
  DecimalRate front;
  DecimalRate back;
};
Ratios RatiosOf(std::string_view text);

}  // namespace vantrel::plan
