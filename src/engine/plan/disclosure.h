#pragma once
// The disclosure figures of a schedule, gathered a period at a time as the ledger walks it.
#include <chrono>
#include <vector>

#include "plan/plan.h"

namespace vantrel::plan {

// Whether the terms give a cost or a closing date, a refinance's aside (its costs have figures of
// their own: the refinance's costs, its break-even): the terminal's rows and the page's cards of
// the disclosure are shown only then, so that plans without costs keep theirs.
bool HasCosts(const PlanTerms& terms);

// Add every period of the contract's schedule in turn, then Close.
class DisclosureBuilder {
 public:
  explicit DisclosureBuilder(const PlanTerms& terms);
  // In line: the ledger calls it every period.
  void Add(const PlanPeriod& period) {
    const Cents payment = period.interest + period.principal + period.pmi;
    payments_.push_back(payment);
    interest_ += period.interest;
    pmi_ += period.pmi;
    if (period.date < five_years_) {
      paid_in_5_years_ += payment;
      principal_in_5_years_ += period.principal;
    }
  }
  Disclosure Close() const;

 private:
  const PlanTerms& terms_;
  std::chrono::year_month_day five_years_;  // the first payment's date five years on
  std::vector<Cents> payments_;             // each period's payment and PMI
  Cents interest_ = 0;
  Cents pmi_ = 0;
  Cents paid_in_5_years_ = 0;
  Cents principal_in_5_years_ = 0;
};

}  // namespace vantrel::plan
