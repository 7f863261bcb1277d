#include "loan/solve_rate.h"

#include "loan/checked_math.h"
#include "loan/formulas.h"

namespace vantrel {

namespace {

// The stopping test's bound on the step, 10^-7 by the same power as every other.
Extended RateTolerance() {
  return CheckedPower(10, -7);
}

// f = 1/e - e/n^2, with e = Balance / Payment.
float SolveRateGuess(float e, int16_t n) {
  return StoreSingle(CheckedDivide(1, e) - CheckedDivide(e, CheckedPower(n, 2)));
}

}  // namespace

// A Newton iteration on the monthly rate f. Every step works from the stored singles; after a
// faulted step the iteration goes on with what is stored, and nothing stored yet is 0.
float SolveRate(LoanState& loan, ErrorHandling& errors) {
  const LoanInput& input = loan.input;
  const Extended n = input.terms;
  // Without interest the iteration would start at a rate of about 0 and may divide 0 by 0.
  if (input.payment * n == input.balance) {
    loan.outputs.rate = 0;
    return loan.outputs.rate;
  }
  float e = 0;
  float f = 0;
  float a = 0;
  float residual = 0;
  float step = 0;
  RunStep(errors, [&] { e = StoreSingle(CheckedDivide(input.balance, input.payment)); });
  RunStep(errors, [&] { f = SolveRateGuess(e, input.terms); });
  const Extended tolerance = RateTolerance();
  for (int iteration = 1;; ++iteration) {
    RunStep(errors, [&] { a = StoreSingle(1 - CheckedPower(1 + Extended(f), -n)); });
    RunStep(errors, [&] { residual = StoreSingle(Extended(f) * e - a); });
    RunStep(errors, [&] {
      const Extended slope =
          CheckedResult(CheckedDivide(a, f) - n * CheckedPower(1 + Extended(f), -n - 1));
      step = StoreSingle(CheckedDivide(residual, slope));
    });
    RunStep(errors, [&] { f = StoreSingle(Extended(f) - step); });
    if (!(Abs(Extended(step)) - tolerance > 0)) break;
    // Far above the usual rates adjacent singles lie wider apart than the tolerance.
    if (iteration == kMaxRateIterations) RaiseFault(kFaultOverflow);
  }
  RunStep(errors, [&] { loan.outputs.rate = StoreSingle(Extended(f) * kRateDivisor); });
  return loan.outputs.rate;
}

}  // namespace vantrel
