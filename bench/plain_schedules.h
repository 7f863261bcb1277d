#pragma once
// The floor the schedules are measured against: both schedules of a loan as a plain loop, with
// the program's arithmetic (every stored value a float, every intermediate a long double, which
// is the x87's extended format on x86) in the program's order of operations, but without its
// steps, its fault checks or its Extended type.
#include <array>

namespace vantrel::bench {

inline constexpr int kPlainMonths = 360;

struct PlainSchedule {
  std::array<float, kPlainMonths + 1> interest{};
  std::array<float, kPlainMonths + 1> principal{};
  std::array<float, kPlainMonths + 1> balance{};
  float interest_total = 0;
  float principal_total = 0;
};

struct PlainLoan {
  float balance = 0;
  float monthly_rate = 0;
  float payment = 0;
  float monthly_amount = 0;
  int terms = 0;
  int principals = 0;
  PlainSchedule schedule1;
  PlainSchedule schedule2;
  int schedule2_length = 0;
};

// The loan's terms must lie within the tables; nothing faults.
void PlainSchedules(PlainLoan& loan);

}  // namespace vantrel::bench
