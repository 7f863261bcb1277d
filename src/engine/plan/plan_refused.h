#pragma once
// A plan that cannot be computed or read as asked: its message says why, in the words a person
// who typed it understands.
#include <stdexcept>

namespace vantrel::plan {

struct PlanRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace vantrel::plan
