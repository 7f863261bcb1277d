#pragma once
// A computed plan: the ledger of each scenario, period by period, and its totals. Every output
// (terminal, CSV, JSON, page, workbook) reads these and computes no figure of its own.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "plan/plan_terms.h"

namespace vantrel::plan {

struct PlanPeriod {
  int n = 0;  // 1 for the first payment
  std::chrono::year_month_day date;
  DecimalRate rate;  // the annual rate this period's interest was charged at
  Cents opening_balance = 0;
  Cents interest = 0;
  Cents principal = 0;  // the scheduled payment's principal
  Cents extra = 0;      // every extra paid this period
  Cents balance = 0;    // after the period
  Cents escrow = 0;     // tax, insurance and HOA of the period
  Cents pmi = 0;
  Cents Payment() const { return interest + principal + extra; }
  Cents Outlay() const { return Payment() + escrow + pmi; }
};

// A period whose scheduled payment (principal and interest) is not the one before it.
struct PaymentChange {
  int n = 0;
  std::chrono::year_month_day date;
  Cents payment = 0;
  DecimalRate rate;  // in force from that period
  friend bool operator==(const PaymentChange&, const PaymentChange&) = default;
};

// An adjustable rate's reset: from period `n` the rate is `rate` and the scheduled payment
// `payment`.
struct RateReset {
  int n = 0;
  std::chrono::year_month_day date;
  DecimalRate rate;
  Cents payment = 0;
  friend bool operator==(const RateReset&, const RateReset&) = default;
};

// A refinance scenario's figures against staying with the base's loan (docs/plan.md,
// "Refinance"). What a loan costs here is its payments (interest, principal, extras) and its PMI;
// the escrow is the home's, paid either way, and left out.
struct RefinanceSummary {
  int period = 0;                    // the new loan's first period, numbered in the base's count
  std::chrono::year_month_day date;  // its date
  Cents balance = 0;                 // the base's balance left, which the new loan pays off
  Cents costs = 0;                   // the refinance's costs
  bool financed = false;             // the costs added to the new loan's amount, else paid in cash
  std::chrono::year_month_day stay_payoff_date;  // the base's last payment
  // The first period (of either loan, from `date` on) at which what the refinance has saved in
  // payments is at least its costs; none if never.
  std::optional<std::chrono::year_month_day> break_even_date;
  // What staying costs from `date` to its payoff less what the refinance costs, its costs in.
  Cents net_savings = 0;
  // With a horizon: its last day (the new loan's period N by its calendar) and the savings
  // through it, the balances still owed then counted.
  std::optional<std::chrono::year_month_day> horizon_date;
  Cents horizon_savings = 0;
};

struct PlanSummary {
  int payments = 0;
  std::chrono::year_month_day payoff_date;
  Cents payment = 0;  // the first period's scheduled payment (principal and interest)
  DecimalRate rate;   // in force at the first period
  Cents outlay = 0;   // the first period's payment + escrow + PMI, extras left out
  // Every later change of the scheduled payment; the last period's only when it is a new
  // payment (a balloon, or what interest-only or a fixed payment left), not the remainder of
  // an annuity.
  std::vector<PaymentChange> payment_changes;
  bool interest_only = false;  // no payment before the last pays any principal
  Cents total_interest = 0;
  Cents total_principal = 0;  // scheduled principal, without extras
  Cents total_extra = 0;
  Cents total_paid = 0;  // principal + interest + extras = amount + total_interest
  Cents total_escrow = 0;
  Cents total_pmi = 0;
  std::optional<std::chrono::year_month_day> last_pmi_date;
  // With PMI, the dates the Homeowners Protection Act sets: the balance on actual payments at
  // 80 % of the home's value, the original schedule's at 78 % (none where a balance never gets
  // there), and the first of the month after the term's midpoint.
  std::optional<std::chrono::year_month_day> pmi_request_date;
  std::optional<std::chrono::year_month_day> pmi_automatic_date;
  std::optional<std::chrono::year_month_day> pmi_final_date;
  Cents total_outlay = 0;  // total_paid + total_escrow + total_pmi
  // With an adjustable rate only (max_payment_date then set): its resets up to the last payment,
  // and the highest scheduled payment with the date it is first paid.
  std::vector<RateReset> rate_path;
  Cents max_payment = 0;
  std::optional<std::chrono::year_month_day> max_payment_date;
  std::optional<RefinanceSummary> refinance;  // a refinance scenario's
};

struct ScenarioPlan {
  std::string name;
  PlanTerms terms;
  std::vector<PlanPeriod> periods;
  PlanSummary summary;
};

// Against the first scenario: positive when this one pays less or ends sooner. Payments saved
// compare counts, which measure time only between plans of one period: between plans of two
// periods there is none, and every output says so ("-", null, an empty cell); days and months
// saved compare the payoff dates of any two (whole months, what is left of one not counted).
struct Savings {
  Cents interest_saved = 0;
  std::optional<int> periods_saved;
  std::chrono::days days_saved{0};
  int months_saved = 0;
};

struct Plan {
  std::vector<ScenarioPlan> scenarios;
};

}  // namespace vantrel::plan
