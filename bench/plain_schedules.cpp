/*
 * Fills schedule 1 from the payment alone and schedule 2 with either a fixed monthly amount or
 * principals paid ahead. Each result is cast to float before the next step uses it, so merging
 * steps or dropping a cast can change the last bits. Months count from 1, and the totals must be
 * zero on entry.
 */
#include "plain_schedules.h"

#include <algorithm>
#include <cmath>

namespace vantrel::bench {

namespace {

using Wide = long double;

// Interest on the balance into the month's entry and the total, then the principal it leaves.
void Charge(PlainSchedule& s, int m, float balance, float rate, float payment, float& interest,
            float& principal) {
  interest = static_cast<float>(Wide{balance} * Wide{rate});
  s.interest[m] = interest;
  s.interest_total = static_cast<float>(Wide{s.interest_total} + Wide{interest});
  // A balance of 100000 at 0.01 with a payment of 1028.61 gives interest 1000 and principal 28.61;
  // a payment below the interest makes the principal negative.
  principal = static_cast<float>(Wide{payment} - Wide{interest});
}

void Schedule1(PlainLoan& loan) {
  PlainSchedule& s = loan.schedule1;
  float balance = loan.balance;
  float interest = 0;
  float principal = 0;
  for (int m = 1; m <= loan.terms; ++m) {
    Charge(s, m, balance, loan.monthly_rate, loan.payment, interest, principal);
    s.principal[m] = principal;
    s.principal_total = static_cast<float>(Wide{s.principal_total} + Wide{principal});
    balance = static_cast<float>(Wide{balance} - Wide{principal});
    s.balance[m] = balance;
  }
}

void MonthlyAmount(PlainLoan& loan) {
  PlainSchedule& s = loan.schedule2;
  const float payment = static_cast<float>(Wide{loan.payment} + Wide{loan.monthly_amount});
  float balance = loan.balance;
  float interest = 0;
  float principal = 0;
  for (int m = 1; m <= loan.terms; ++m) {
    Charge(s, m, balance, loan.monthly_rate, payment, interest, principal);
    // The table keeps the uncapped principal, while the total and balance use the capped one: with
    // 80 due on a balance of 50, the entry is 80 and the total grows by 50.
    s.principal[m] = principal;
    principal = std::min(principal, balance);
    s.principal_total = static_cast<float>(Wide{s.principal_total} + Wide{principal});
    balance = static_cast<float>(Wide{balance} - Wide{principal});
    s.balance[m] = balance;
    // The cap brings the last balance to exactly 0; the negated test also stops on a NaN.
    if (!(std::fabs(balance) > 0)) {
      loan.schedule2_length = m;
      return;
    }
  }
}

void Principals(PlainLoan& loan) {
  PlainSchedule& s = loan.schedule2;
  // One principal ahead means two a month, so 360 terms give a bound of 180. For higher counts the
  // bound is only a ceiling, and paid_off normally ends the loop sooner.
  const int divisor = loan.principals == 1 ? 2 : loan.principals;
  const int bound = loan.principals == 0
                        ? loan.terms
                        : static_cast<int>(std::nearbyint(Wide(loan.terms) / Wide(divisor)));
  float balance = loan.balance;
  float interest = 0;
  float principal = 0;
  bool paid_off = false;
  int m = 1;
  for (; m <= bound; ++m) {
    Charge(s, m, balance, loan.monthly_rate, loan.payment, interest, principal);
    if (principal > balance) paid_off = true;
    s.principal[m] = principal;
    balance = static_cast<float>(Wide{balance} - Wide{principal});
    s.balance[m] = balance;
    for (int k = 1; k <= loan.principals; ++k) {
      // Interest ahead is only used to find the principal and never enters the interest table or
      // total.
      const float interest_ahead = static_cast<float>(Wide{balance} * Wide{loan.monthly_rate});
      const float principal_ahead = static_cast<float>(Wide{loan.payment} - Wide{interest_ahead});
      if (principal_ahead > balance) paid_off = true;
      s.principal[m] = static_cast<float>(Wide{s.principal[m]} + Wide{principal_ahead});
      balance = static_cast<float>(Wide{balance} - Wide{principal_ahead});
      s.balance[m] = balance;
      if (paid_off) break;
    }
    s.principal_total = static_cast<float>(Wide{s.principal[m]} + Wide{s.principal_total});
    if (paid_off) break;
  }
  // After a break m is the last month paid; when the loop runs out it is bound + 1, hence the
  // minimum.
  loan.schedule2_length = std::min(bound, m);
}

}  // namespace

void PlainSchedules(PlainLoan& loan) {
  Schedule1(loan);
  if (loan.monthly_amount > 0) {
    MonthlyAmount(loan);
  } else {
    Principals(loan);
  }
}

}  // namespace vantrel::bench
