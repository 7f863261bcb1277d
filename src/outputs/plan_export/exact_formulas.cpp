#include "plan_export/exact_formulas.h"

namespace vantrel {

namespace {

constexpr std::int64_t kMillion = 1'000'000;
const std::string kMillionText = "1000000";

std::string Quotient(const std::string& a, const std::string& b) {
  return "QUOTIENT(" + a + "," + b + ")";
}

std::string Mod(const std::string& a, const std::string& b) {
  return "MOD(" + a + "," + b + ")";
}

// The low six digits of a × b's low part, as a whole number below 10^12, and the middle part's
// low six digits before them.
std::string LowPart(const std::string& a, const std::string& b, const std::string& middle) {
  return "(" + Mod(middle, kMillionText) + "*" + kMillionText + "+" +
         Mod(Mod(a, kMillionText) + "*" + Mod(b, kMillionText), kMillionText) + ")";
}

}  // namespace

std::string PowerOfTen(int k) {
  return "1" + std::string(static_cast<std::size_t>(k), '0');
}

// a = a1·10^6 + a0, b = b1·10^6 + b0: a·b = a1·b1·10^12 + (a1·b0 + a0·b1)·10^6 + a0·b0, each
// product below 10^13. The middle part takes the carry of a0·b0 past its six digits.
std::string ProductMiddle(const std::string& a, const std::string& b) {
  const std::string a1 = Quotient(a, kMillionText);
  const std::string a0 = Mod(a, kMillionText);
  const std::string b1 = Quotient(b, kMillionText);
  const std::string b0 = Mod(b, kMillionText);
  return "(" + a1 + "*" + b0 + "+" + a0 + "*" + b1 + "+" + Quotient(a0 + "*" + b0, kMillionText) +
         ")";
}

// a·b = (a1·b1 + middle div 10^6)·10^12 + low, low below 10^12: the whole part is the high part
// times 10^(12−k) and low div 10^k.
std::string ProductOverPowerOfTen(const std::string& a, const std::string& b,
                                  const std::string& middle, int k) {
  return "((" + Quotient(a, kMillionText) + "*" + Quotient(b, kMillionText) + "+" +
         Quotient(middle, kMillionText) + ")*" + PowerOfTen(12 - k) + "+" +
         Quotient(LowPart(a, b, middle), PowerOfTen(k)) + ")";
}

std::string ProductRemainder(const std::string& a, const std::string& b, const std::string& middle,
                             int k) {
  return Mod(LowPart(a, b, middle), PowerOfTen(k));
}

// part / whole × 10^5 = q·10^5 + r0·10^5 / whole: r0·100 / whole gives two digits and r1, r1·100
// two more and r2, and the last, half up, is floor((20·r2 + whole) / (2·whole)).
std::string PercentThousandths(const std::string& part, const std::string& whole) {
  const std::string r0 = Mod(part, whole);
  const std::string r1 = Mod(r0 + "*100", whole);
  const std::string r2 = Mod(r1 + "*100", whole);
  return "(" + Quotient(part, whole) + "*100000+" + Quotient(r0 + "*100", whole) + "*1000+" +
         Quotient(r1 + "*100", whole) + "*10+" + Quotient("20*" + r2 + "+" + whole, "2*" + whole) +
         ")";
}

ProductParts PartsOf(std::int64_t a, std::int64_t b, int k) {
  const std::int64_t a1 = a / kMillion;
  const std::int64_t a0 = a % kMillion;
  const std::int64_t b1 = b / kMillion;
  const std::int64_t b0 = b % kMillion;
  const std::int64_t middle = a1 * b0 + a0 * b1 + a0 * b0 / kMillion;
  const std::int64_t low = middle % kMillion * kMillion + a0 * b0 % kMillion;
  std::int64_t power = 1;
  for (int i = 0; i < k; ++i) power *= 10;
  std::int64_t high_scale = 1;
  for (int i = k; i < 12; ++i) high_scale *= 10;
  return {middle, (a1 * b1 + middle / kMillion) * high_scale + low / power, low % power};
}

}  // namespace vantrel
