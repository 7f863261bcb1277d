// The forms a value can take on the command line: --name=VALUE beside --name VALUE, texts that
// begin with "-" or are empty, and lengths counted in the characters a keyboard types. The forms
// refused are usage errors, in the table of batch_errors_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "batch_support.h"
#include "support/named_case.h"

namespace vantrel::testing {
namespace {

class SameLoan : public ::testing::TestWithParam<SameLoanCase> {};

TEST_P(SameLoan, GivesTheSameBytes) {
  const SameLoanCase& c = GetParam();
  const BatchResult given = RunBatchLine(c.options);
  const BatchResult plain = RunBatchLine(c.same_as);
  EXPECT_EQ(given.err, "");
  EXPECT_EQ(given.status, 0);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_FALSE(given.out.empty());
  EXPECT_EQ(given.out, plain.out);
}

INSTANTIATE_TEST_SUITE_P(Forms, SameLoan, ::testing::ValuesIn(kSameLoans), testing::CaseName());

}  // namespace
}  // namespace vantrel::testing
