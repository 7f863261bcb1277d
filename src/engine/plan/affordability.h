#pragma once
// The highest price a household can afford: the largest loan, to the cent, whose housing payment
// (principal and interest, tax, insurance, HOA and PMI, a month, each as the plan's ledger
// charges it in its first period) fits the front ratio of the monthly income, and whose housing
// payment with the other debts fits the back ratio.
#include <optional>

#include "plan/plan_terms.h"

namespace vantrel::plan {

// The down payment: a share of the price in percent (below 100), or an amount.
struct DownPayment {
  std::optional<DecimalRate> share;
  Cents amount = 0;  // without a share
};

// The property tax: a share of the price in percent a year, or a charge.
struct PropertyTax {
  std::optional<DecimalRate> share;
  Charge charge;  // without a share
};

struct AffordTerms {
  Charge income;
  Charge debts{0, Charge::Per::Month};
  DecimalRate rate;
  int term_periods = 0;  // months
  DownPayment down{DecimalRate{20, 0}, 0};
  std::optional<PropertyTax> tax;
  std::optional<Charge> insurance;
  std::optional<Charge> hoa;
  std::optional<DecimalRate>
      pmi;                   // percent a year of the loan, while it is above 80 % of the price
  DecimalRate front{28, 0};  // percent of the income: the housing payment
  DecimalRate back{36, 0};   // percent of the income: the housing payment and the debts
};

// The monthly housing payment's parts.
struct HousingPayment {
  Cents principal_interest = 0;
  Cents tax = 0;
  Cents insurance = 0;
  Cents hoa = 0;
  Cents pmi = 0;
  Cents Total() const { return principal_interest + tax + insurance + hoa + pmi; }
};

// A loan and the home it buys.
struct Purchase {
  Cents loan = 0;
  Cents price = 0;
  Cents down = 0;
  bool above_80 = false;  // the loan is above 80 % of the price: PMI is charged
  HousingPayment housing;
};

enum class Binding { Front, Back, Both };

struct Affordability {
  Purchase purchase;
  Cents income = 0;       // a month
  Cents debts = 0;        // a month
  Cents front_limit = 0;  // the most the housing payment can be by the front ratio
  Cents back_limit = 0;   // the most the housing payment and the debts can be by the back ratio
  Binding binding = Binding::Front;  // the ratio that holds the housing payment lowest
};

// An amount a year or a month as a month's: a twelfth of the year's, rounded half up to the
// cent, as the plan's ledger spreads its escrow.
Cents MonthlyOf(const Charge& charge);

// The loan `loan` (1 cent or more) of these terms: its price, down payment and housing payment.
Purchase PurchaseOf(const AffordTerms& terms, Cents loan);

// The largest loan whose housing payment fits both ratios; refused (PlanRefused) where no loan
// does, or where PMI is charged and its rate was not given.
Affordability AffordableHome(const AffordTerms& terms);

}  // namespace vantrel::plan
