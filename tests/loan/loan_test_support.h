#pragma once
// Shared pieces of the loan tests: a fault recorder standing in for the data-error handler, an
// independent power, and a loan state built from its loan record.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/steps.h"
#include "loan/loan_state.h"

namespace vantrel::testing {

// Records each fault number and skips the failed step, as the data-error handler does.
struct FaultLog {
  FaultLog() {
    errors.handle = [this](ErrorHandlerKind, int16_t fault) {
      faults.push_back(fault);
      return Recovery::SkipStep;
    };
  }
  FaultLog(const FaultLog&) = delete;
  FaultLog& operator=(const FaultLog&) = delete;

  ErrorHandling errors;
  std::vector<int16_t> faults;
};

// 2^(y log2 x) through the C library: the product is rounded before the power, so it may differ
// from the coprocessor sequence under test in the last extended bits, never by a single's ulp in
// the figures it is used for.
inline long double LibraryPower(long double base, long double exponent) {
  return std::exp2(exponent * std::log2(base));
}

inline LoanState MakeLoan(const LoanInput& input) {
  LoanState state;
  state.input = input;
  return state;
}

}  // namespace vantrel::testing
