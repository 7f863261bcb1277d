#pragma once
// Faults as a message names them: the words first, the number after, so that a reader learns
// what went wrong and one who knows the numbers still finds the one the windows react to.
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// What fault `number` means, e.g. "division by zero"; "run-time fault" for a number without
// words of its own.
std::string_view FaultWords(int16_t number);

// "division by zero (fault 11)"; with `subject`, it stands between the words and the number:
// `misplaced type mark in "6.25%" (fault 13)` for the subject ` in "6.25%"`.
std::string NamedFault(int16_t number, std::string_view subject = "");
// Words of the caller's that say more than the fault's own, with its number:
// "file-size limit reached (fault 57)".
std::string FaultInOtherWords(std::string_view words, int16_t number);

}  // namespace vantrel
