#pragma once
// Run-time faults: arithmetic, number text and printer failures all travel as one exception
// carrying the fault number that the error windows look at.
#include <cstdint>
#include <exception>

namespace vantrel {

inline constexpr int16_t kFaultIllegalFunctionCall = 5;  // also the logarithm of zero or less
inline constexpr int16_t kFaultOverflow = 6;             // also 0/0 and a real-to-integer overflow
inline constexpr int16_t kFaultDivisionByZero = 11;
inline constexpr int16_t kFaultTypeMismatch = 13;
inline constexpr int16_t kFaultDeviceFault = 25;
inline constexpr int16_t kFaultOutOfPaper = 27;
inline constexpr int16_t kFaultDeviceIo = 57;

struct Fault : std::exception {
  explicit Fault(int16_t fault_number) : number(fault_number) {}
  const char* what() const noexcept override { return "vantrel run-time fault"; }
  int16_t number;
};

// Out of line and cold: a check that calls it costs a compare and a branch where it passes.
[[noreturn, gnu::cold]] void RaiseFault(int16_t number);

// True for faults that come from the program's own arithmetic or text, not from the printer.
inline bool IsArithmeticFault(int16_t number) {
  return number == kFaultIllegalFunctionCall || number == kFaultOverflow ||
         number == kFaultDivisionByZero || number == kFaultTypeMismatch;
}

}  // namespace vantrel
