/*
 * Solves the annuity equation balance * rate = payment * (1 - (1 + rate)^-terms) for the payment,
 * the count or the balance, and rounds typed amounts to cents. Intermediates stay Extended and are
 * rounded to single only at the store, which ends each step, so a fault before it leaves the old
 * value standing.
 */
#include "loan/formulas.h"

#include "loan/checked_math.h"
#include "text/money_text.h"
#include "text/parse_number.h"

namespace vantrel {

float MonthlyRateFor(float apr) {
  return StoreSingle(CheckedDivide(apr, kRateDivisor));
}

// One step: a fault leaves Payment as it was.
void ComputePayment(LoanState& loan, ErrorHandling& errors) {
  LoanInput& input = loan.input;
  if (!(input.balance > kAmountThreshold && input.terms > kTermThreshold &&
        input.monthly_rate > 0)) {
    return;
  }
  RunStep(errors, [&] {
    const Extended rate = input.monthly_rate;
    const Extended g = CheckedPower(1 + rate, -Extended(input.terms));
    const Extended d = 1 - g;
    // Dividing before multiplying decides the last bit of the payment.
    const Extended q = CheckedDivide(input.balance, d);
    input.payment = StoreSingle(q * rate);
  });
}

float SolvePaymentCount(LoanState& loan, ErrorHandling& errors) {
  const LoanInput& input = loan.input;
  RunStep(errors, [&] {
    const Extended rate = input.monthly_rate;
    // The part of a payment that the first month's interest takes: 10000 at 0.01 against 200 gives
    // 0.5, so the count is -ln 0.5 / ln 1.01, about 69.7. At 1 or more, CheckedLog raises Fault 5.
    const Extended a = CheckedDivide(rate * input.balance, input.payment);
    const Extended u = CheckedLog(1 - a);
    const Extended v = CheckedLog(1 + rate);
    loan.outputs.payment_count = StoreSingle(-CheckedDivide(u, v));
  });
  return loan.outputs.payment_count;
}

float SolvePresentValue(LoanState& loan, ErrorHandling& errors) {
  const LoanInput& input = loan.input;
  RunStep(errors, [&] {
    const Extended rate = input.monthly_rate;
    const Extended g = CheckedPower(1 + rate, -Extended(input.terms));
    // A rate of 0 makes g 1 and this 0/0, Fault 6; SolveMissingValue calls only with a rate above
    // 0.
    loan.outputs.present_value = StoreSingle(CheckedDivide((1 - g) * input.payment, rate));
  });
  return loan.outputs.present_value;
}

float RoundToCents(LoanState& loan, ErrorHandling& errors, CentsField field,
                   std::string_view text) {
  float& output = loan.outputs.cents[static_cast<std::size_t>(field)];
  RunStep(errors, [&] {
    const Extended x = ParseNumber(text);
    // The cent step lies just below 0.01, which tips half cents away from zero.
    const Extended y = CheckedDivide(x, kCentStep) + 0.5;
    output = StoreSingle(Floor(y) * kCentStep);
  });
  return output;
}

}  // namespace vantrel
