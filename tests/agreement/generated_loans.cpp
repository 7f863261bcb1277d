#include "agreement/generated_loans.h"

#include <array>

namespace vantrel::testing {

namespace {

// SplitMix64: each loan has a stream of its own, so any range of indexes can be made alone.
class Draws {
 public:
  Draws(uint64_t seed, uint64_t index) : state_(seed ^ (index * 0xD1B54A32D192ED03)) {}

  uint64_t Next() {
    uint64_t z = state_ += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  // Uniform in [low, high].
  uint64_t Between(uint64_t low, uint64_t high) { return low + Next() % (high - low + 1); }
  bool Percent(uint64_t chance) { return Between(1, 100) <= chance; }

 private:
  uint64_t state_;
};

// A whole number of hundredths (or thousandths, ...) as decimal text: 12345 with 2 decimals is
// "123.45"; no leading zero before the point, as a person may type it or not.
std::string Decimal(uint64_t units, int decimals) {
  std::string digits = std::to_string(units);
  if (decimals == 0) return digits;
  if (digits.size() <= static_cast<std::size_t>(decimals)) {
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
  return digits;
}

// About log-uniform from 10^low_digits to 10^high_digits units.
uint64_t Magnitude(Draws& draws, int low_digits, int high_digits) {
  const auto digits = static_cast<int>(
      draws.Between(static_cast<uint64_t>(low_digits), static_cast<uint64_t>(high_digits) - 1));
  uint64_t power = 1;
  for (int i = 0; i < digits; ++i) power *= 10;
  return draws.Between(power, power * 10 - 1);
}

std::string Balance(Draws& draws) {
  const uint64_t kind = draws.Between(1, 100);
  if (kind <= 60) return Decimal(Magnitude(draws, 4, 9), 2);   // 100.00 to 9,999,999.99
  if (kind <= 70) return Decimal(draws.Between(0, 20000), 2);  // about the threshold of 99
  if (kind <= 78) return Decimal(Magnitude(draws, 9, 13), 0);  // up to 13 digits
  if (kind <= 90) {
    // Three or four decimals: the rounding to cents, half cents included.
    const int decimals = static_cast<int>(draws.Between(3, 4));
    const uint64_t units = Magnitude(draws, 5, 11);
    return Decimal(draws.Percent(30) ? units - units % 10 + 5 : units, decimals);
  }
  if (kind <= 95) {
    const std::string mantissa = Decimal(Magnitude(draws, 1, 6), 0);
    return mantissa + "E" + std::to_string(draws.Between(0, 9));
  }
  const std::array<const char*, 8> odd = {"0",      "-50000", "99", "99.01",
                                          " 1 000", "1e30",   "",   "abc"};
  return odd[draws.Between(0, odd.size() - 1)];
}

std::string Terms(Draws& draws) {
  const uint64_t kind = draws.Between(1, 100);
  if (kind <= 75) return std::to_string(draws.Between(12, 360));
  if (kind <= 85) return std::to_string(draws.Between(0, 11));
  if (kind <= 92) return std::to_string(draws.Between(361, 999));  // refused above 360
  const std::array<const char*, 8> odd = {"1.5", "2.5", "-12", "12%", "", "&HF", "1E2", "360"};
  return odd[draws.Between(0, odd.size() - 1)];
}

std::string Apr(Draws& draws) {
  const uint64_t kind = draws.Between(1, 100);
  if (kind <= 75) return Decimal(draws.Between(1, 30000), 3);  // 0.001 % to 30 %
  if (kind <= 85) {
    const uint64_t units = draws.Between(0, 100000);
    return Decimal(units, static_cast<int>(draws.Between(0, 4)));
  }
  if (kind <= 92) return Decimal(draws.Between(30000, 2400000), 3);  // up to 2400 %
  const std::array<const char*, 8> odd = {"0", "-5", "7.5%", "12", "1E-3", "", ".", "99999"};
  return odd[draws.Between(0, odd.size() - 1)];
}

std::string Principals(Draws& draws) {
  const uint64_t kind = draws.Between(1, 100);
  if (kind <= 70) return std::to_string(draws.Between(0, 5));
  if (kind <= 95) return std::to_string(draws.Between(6, 999));
  const std::array<const char*, 6> odd = {"-1", "1.5", "", "A", "2.5", "0.4"};
  return odd[draws.Between(0, odd.size() - 1)];
}

// An amount of money: up to digits + 2 significant digits, with 0 to 3 decimals.
std::string Amount(Draws& draws, int digits) {
  if (draws.Percent(5)) return draws.Percent(50) ? "0" : "-25";
  const uint64_t units = Magnitude(draws, 0, digits + 2);
  return Decimal(units, static_cast<int>(draws.Between(0, 3)));
}

// The loan whose payment the coprocessor's f2xm1 got wrong, 494793 (or 247396.50, 123698.25,
// 61849.125) over 86 months at 10.212 %, and its neighbours: mostly the loan itself, a field at a
// time moved a little.
std::vector<std::string> NearTheHardCase(Draws& draws) {
  const std::array<const char*, 4> balances = {"61849.125", "123698.25", "247396.50", "494793"};
  std::string balance = balances[draws.Between(0, balances.size() - 1)];
  if (draws.Percent(25)) balance = Decimal(draws.Between(49479000, 49479600), 2);
  std::string apr = "10.212";
  if (draws.Percent(25)) apr = Decimal(draws.Between(10208, 10216), 3);
  std::string terms = "86";
  if (draws.Percent(25)) terms = std::to_string(draws.Between(80, 92));
  std::vector<std::string> options = {"--balance=" + balance, "--terms=" + terms, "--apr=" + apr};
  if (draws.Percent(50)) options.push_back("--principals=" + Principals(draws));
  return options;
}

}  // namespace

std::vector<std::string> GeneratedLoan(uint64_t seed, uint64_t index) {
  Draws draws(seed, index);
  if (index % 40 == 0) return NearTheHardCase(draws);
  std::vector<std::string> options;
  // One option at a time, each as --name=TEXT (a text may be empty or begin with "-"): the order
  // of the draws must not depend on the compiler.
  options.push_back("--balance=" + Balance(draws));
  options.push_back("--terms=" + Terms(draws));
  options.push_back("--apr=" + Apr(draws));
  if (draws.Percent(40)) options.push_back("--payment=" + Amount(draws, 5));
  if (draws.Percent(60)) options.push_back("--principals=" + Principals(draws));
  if (draws.Percent(25)) options.push_back("--monthly-amount=" + Amount(draws, 4));
  return options;
}

}  // namespace vantrel::testing
