#pragma once
// Loans made from a seed and an index, for comparing the figures of two builds: the texts typed
// into the form, over the whole range of each field. Integer arithmetic only, one draw per
// statement, so that every machine and compiler makes the same loans.
#include <cstdint>
#include <string>
#include <vector>

namespace vantrel::testing {

// The loan options of the command line as --name=TEXT (--balance, --terms, --apr and those of
// the optional fields that the loan gives), the texts as they are typed.
std::vector<std::string> GeneratedLoan(uint64_t seed, uint64_t index);

}  // namespace vantrel::testing
