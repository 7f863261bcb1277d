#pragma once
// A case of a table of test cases is known by its name: gtest prints the case as its name in a
// failure's message, and names the test after it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vantrel::testing {

template <typename Case>
concept NamedCase = requires(const Case& c) {
  std::string(c.name);
};

// gtest finds it beside the case: a case outside this namespace brings it in with
// `using testing::PrintTo;`.
template <NamedCase Case>
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for a table of named cases.
struct CaseName {
  template <NamedCase Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& param_info) const {
    return param_info.param.name;
  }
};

}  // namespace vantrel::testing
