#include "plan/affordability.h"

#include <algorithm>
#include <string>

#include "plan/annuity_payment.h"
#include "plan/cents_text.h"
#include "plan/periodic_rate.h"
#include "plan/plan_checks.h"
#include "plan/plan_refused.h"

namespace vantrel::plan {

namespace {

constexpr int kMonths = 12;

// 100 × 10^places: a percentage's digits over it are its fraction of one.
std::int64_t Hundred(DecimalRate rate) {
  std::int64_t hundred = 100;
  for (int place = 0; place < rate.places; ++place) hundred *= 10;
  return hundred;
}

// `cents` × `percent` %, rounded down: the most a whole-cent amount can be to stay within it.
Cents ShareDown(Cents cents, DecimalRate percent) {
  return static_cast<Cents>(static_cast<__int128>(cents) * percent.digits / Hundred(percent));
}

// The price that `loan` is (100 − share) % of, rounded up to the cent, so that the down payment
// is never less than its share.
__int128 PriceOfShare(Cents loan, DecimalRate share) {
  const __int128 hundred = Hundred(share);
  const __int128 financed = hundred - share.digits;
  return (static_cast<__int128>(loan) * hundred + financed - 1) / financed;
}

// The largest loan whose price stays within the ledger's largest amount.
Cents MostLoanByPrice(const DownPayment& down) {
  if (!down.share) return kMaxCents - down.amount;
  const __int128 hundred = Hundred(*down.share);
  return static_cast<Cents>(static_cast<__int128>(kMaxCents) * (hundred - down.share->digits) /
                            hundred);
}

std::string Percent(DecimalRate rate) {
  return RateText(rate) + " %";
}

}  // namespace

Cents MonthlyOf(const Charge& charge) {
  const Cents yearly = charge.per == Charge::Per::Month ? charge.amount * kMonths : charge.amount;
  return HalfUpQuotient(yearly, kMonths);
}

Purchase PurchaseOf(const AffordTerms& terms, Cents loan) {
  Purchase purchase;
  purchase.loan = loan;
  purchase.price = terms.down.share ? static_cast<Cents>(PriceOfShare(loan, *terms.down.share))
                                    : loan + terms.down.amount;
  purchase.down = purchase.price - loan;
  purchase.above_80 =
      static_cast<__int128>(loan) * 100 > static_cast<__int128>(purchase.price) * 80;
  HousingPayment& housing = purchase.housing;
  housing.principal_interest =
      AnnuityPayment(loan, PeriodicRate(terms.rate, kMonths), terms.term_periods);
  if (terms.tax) {
    housing.tax = terms.tax->share
                      ? MonthlyOf({HalfUpQuotient(static_cast<__int128>(purchase.price) *
                                                      terms.tax->share->digits,
                                                  Hundred(*terms.tax->share)),
                                   Charge::Per::Year})
                      : MonthlyOf(terms.tax->charge);
  }
  if (terms.insurance) housing.insurance = MonthlyOf(*terms.insurance);
  if (terms.hoa) housing.hoa = MonthlyOf(*terms.hoa);
  // As the ledger charges PMI: a share of the loan spread over the months, rounded half up.
  if (terms.pmi && purchase.above_80) {
    housing.pmi = RoundedShare(loan, PeriodicRate(*terms.pmi, kMonths), InterestRounding::Nearest);
  }
  return purchase;
}

Affordability AffordableHome(const AffordTerms& terms) {
  Affordability result;
  result.income = MonthlyOf(terms.income);
  result.debts = MonthlyOf(terms.debts);
  result.front_limit = ShareDown(result.income, terms.front);
  result.back_limit = ShareDown(result.income, terms.back);
  const Cents back_housing = result.back_limit - result.debts;
  if (back_housing < 0) {
    throw PlanRefused("the debts " + GroupedCentsText(result.debts) +
                      " a month are more than the back ratio's " +
                      GroupedCentsText(result.back_limit) + " (" + Percent(terms.back) +
                      " of the income " + GroupedCentsText(result.income) + " a month)");
  }
  const Cents housing_limit = std::min(result.front_limit, back_housing);
  result.binding = result.front_limit < back_housing   ? Binding::Front
                   : back_housing < result.front_limit ? Binding::Back
                                                       : Binding::Both;
  const auto fits = [&](Cents loan) {
    return PurchaseOf(terms, loan).housing.Total() <= housing_limit;
  };
  // Every part of the housing payment rises with the loan, so the loans that fit are those up to
  // the largest, found by bisection. Even at no interest the payment of (limit + 1) × term is
  // above the limit.
  const Cents by_payment = (housing_limit + 1) * terms.term_periods;
  const Cents most = std::min({kMaxCents, MostLoanByPrice(terms.down), by_payment});
  if (most < 1) {
    throw PlanRefused("the down payment leaves no loan within a price of " +
                      GroupedCentsText(kMaxCents));
  }
  const Purchase smallest = PurchaseOf(terms, 1);
  if (smallest.housing.Total() > housing_limit) {
    throw PlanRefused("no loan fits the ratios: the housing payment can be at most " +
                      GroupedCentsText(housing_limit) + " a month, and a loan of 0.01 costs " +
                      GroupedCentsText(smallest.housing.Total()));
  }
  if (fits(most)) {
    throw PlanRefused("the ratios allow a price above " + GroupedCentsText(kMaxCents));
  }
  Cents fitting = 1;
  Cents too_much = most;
  while (too_much - fitting > 1) {
    const Cents middle = fitting + (too_much - fitting) / 2;
    (fits(middle) ? fitting : too_much) = middle;
  }
  result.purchase = PurchaseOf(terms, fitting);
  if (result.purchase.above_80 && !terms.pmi) {
    throw PlanRefused("the loan " + GroupedCentsText(result.purchase.loan) +
                      " is above 80 % of the price " + GroupedCentsText(result.purchase.price) +
                      ": PMI is charged, and its rate is needed (0 for none)");
  }
  return result;
}

}  // namespace vantrel::plan
