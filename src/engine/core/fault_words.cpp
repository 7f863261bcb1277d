#include "core/fault_words.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/fault.h"

namespace vantrel {

namespace {

constexpr std::pair<int16_t, std::string_view> kFaultWords[] = {
    // The program raises it for a logarithm or a power of zero or less: the payment does not
    // cover a month's interest.
    {kFaultIllegalFunctionCall, "logarithm of zero or less"},
    {kFaultOverflow, "overflow"},
    {kFaultDivisionByZero, "division by zero"},
    {kFaultTypeMismatch, "misplaced type mark"},
    {kFaultDeviceFault, "printer not ready"},
    {kFaultOutOfPaper, "printer out of paper"},
    {kFaultDeviceIo, "printer input/output error"},
};

}  // namespace

std::string_view FaultWords(int16_t number) {
  const auto found = std::find_if(std::begin(kFaultWords), std::end(kFaultWords),
                                  [number](const auto& entry) { return entry.first == number; });
  return found == std::end(kFaultWords) ? "run-time fault" : found->second;
}

std::string NamedFault(int16_t number, std::string_view subject) {
  return FaultInOtherWords(std::string(FaultWords(number)) + std::string(subject), number);
}

std::string FaultInOtherWords(std::string_view words, int16_t number) {
  return std::string(words) + " (fault " + std::to_string(number) + ")";
}

}  // namespace vantrel
