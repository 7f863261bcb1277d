// The forms a value can take on the command line: --name=VALUE beside --name VALUE, texts that
// begin with "-" or are empty, and lengths counted in the characters a keyboard types.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_support.h"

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

INSTANTIATE_TEST_SUITE_P(Forms, SameLoan, ::testing::ValuesIn(kSameLoans),
                         [](const ::testing::TestParamInfo<SameLoanCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(OptionForms, RefusedTextsAreUsageErrors) {
  const std::string try_help = " (try 'vantrel --help')\n";
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  const Case cases[] = {
      // The euro sign is not on the keyboard the form reads.
      {{"--balance", "100000", "--terms", "360", "--apr", "7\xE2\x82\xAC", "--csv"},
       "--apr holds a character that cannot be typed"},
      {{"--balance", "100\xFF", "--terms", "360", "--apr", "12", "--csv"},
       "--balance holds a character that cannot be typed"},
      {With(kTypical, {"--csv", "--csv"}), "--csv is given twice"},
      {With(kTypical, {"--summary", "--balance=1"}), "--balance is given twice"},
      {With(kTypical, {"--summary", "--printer=x", "--printer=y"}), "--printer is given twice"},
      {With(kTypical, {"--summary=yes"}), "--summary takes no value"},
  };
  for (const Case& c : cases) {
    const BatchResult result = RunBatchLine(c.options);
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vantrel: " + c.message + try_help);
  }
}

}  // namespace
}  // namespace vantrel::testing
