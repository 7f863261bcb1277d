#include "text/decimal_digits.h"

#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace vantrel {

namespace {

// A double's magnitude as an exact whole number times a power of ten: m * 2^e is m * 5^-e *
// 10^e for e < 0, so no digit of the expansion is ever rounded before the 17th is looked at.
// The largest such number, a subnormal's 53 bits times 5^1074, needs 2547 bits.
class ExactInteger {
 public:
  explicit ExactInteger(uint64_t value) {
    words_[0] = static_cast<uint32_t>(value);
    words_[1] = static_cast<uint32_t>(value >> 32);
    size_ = words_[1] != 0 ? 2 : 1;
  }

  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const uint64_t product = uint64_t{words_[i]} * factor + carry;
      words_[i] = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_[size_++] = static_cast<uint32_t>(carry);
  }

  bool FitsInUint64() const { return size_ <= 2; }
  uint64_t LowUint64() const { return (uint64_t{words_[1]} << 32) | words_[0]; }

  // Divides by 10^9 and gives the remainder: the next nine decimal digits from the right.
  uint32_t DivideByBillion() {
    uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const uint64_t current = (remainder << 32) | words_[i];
      words_[i] = static_cast<uint32_t>(current / kBillion);
      remainder = current % kBillion;
    }
    while (size_ > 1 && words_[size_ - 1] == 0) --size_;
    return static_cast<uint32_t>(remainder);
  }

  static constexpr uint32_t kBillion = 1000000000;

 private:
  // Words at and above size_ are never read (the constructor sets two), so none is cleared.
  std::array<uint32_t, 82> words_;
  int size_;
};

// All decimal digits of a whole number, most significant first: a subnormal's have 767.
struct DecimalExpansion {
  char buffer[774];
  int start = sizeof buffer;
  int Count() const { return static_cast<int>(sizeof buffer) - start; }
  const char* Digits() const { return buffer + start; }
};

// Takes the digits out of the value, which is used up.
DecimalExpansion Expand(ExactInteger& value) {
  DecimalExpansion expansion;
  const auto put = [&expansion](uint64_t digit) {
    expansion.buffer[--expansion.start] = static_cast<char>('0' + digit);
  };
  // Most singles of the system fit 64 bits: no long division at all.
  while (!value.FitsInUint64()) {
    uint32_t group = value.DivideByBillion();
    for (int place = 0; place < 9; ++place, group /= 10) put(group % 10);
  }
  // The last 64 bits, most significant digit first, in front of the digits already taken out.
  char last[20];
  const char* end = std::to_chars(last, last + sizeof last, value.LowUint64()).ptr;
  const auto count = static_cast<int>(end - last);
  expansion.start -= count;
  std::memcpy(expansion.buffer + expansion.start, last, static_cast<std::size_t>(count));
  return expansion;
}

// Each trailing 9 that overflows is dropped; all 9s (or no digits at all) become "1".
void AddOneInLastPlace(DigitRecord& record) {
  while (record.count > 0 && record.digits[record.count - 1] == '9') {
    --record.count;
    ++record.exponent;
  }
  if (record.count == 0) {
    record.digits[0] = '1';
    record.count = 1;
  } else {
    ++record.digits[record.count - 1];
  }
}

void DropTrailingZeros(DigitRecord& record) {
  while (record.count > 1 && record.digits[record.count - 1] == '0') {
    --record.count;
    ++record.exponent;
  }
}

// A nonzero double's magnitude as an odd mantissa times a power of two, read from its bits. Fewer
// binary places mean a shorter exact decimal number; singles shed most of the 53 bits here.
struct BinaryParts {
  uint64_t mantissa;
  int exponent;
};
BinaryParts OddBinary(double value) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased_exponent = static_cast<int>(bits >> 52 & 0x7FF);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased_exponent != 0) {
    mantissa |= uint64_t{1} << 52;
    exponent = biased_exponent - 1075;
  }
  const int trailing_zeros = std::countr_zero(mantissa);
  return BinaryParts{mantissa >> trailing_zeros, exponent + trailing_zeros};
}

using Wide = unsigned __int128;

// Powers of a base as far as 128 bits reach.
template <int kBase, int kCount>
struct WidePowers {
  Wide values[kCount];
  constexpr WidePowers() : values() {
    values[0] = 1;
    for (int i = 1; i < kCount; ++i) values[i] = values[i - 1] * kBase;
  }
};
constexpr WidePowers<10, 39> kTens;
constexpr WidePowers<5, 45> kFives;
const Wide* const kPowersOfTen = kTens.values;

// A whole number without its last `drop` digits, rounded half up: nothing but the first dropped
// digit decides. Most numbers fit 64 bits, where division is one instruction.
template <class Whole>
Whole DropDigits(Whole number, int drop) {
  const Whole unit = static_cast<Whole>(kPowersOfTen[drop]);
  const Whole kept = number / unit;
  return number - kept * unit >= unit / 2 ? kept + 1 : kept;
}

Wide DropWideDigits(Wide number, int drop) {
  if (number >> 64 == 0 && drop < 20) {
    return DropDigits(static_cast<uint64_t>(number), drop);
  }
  return DropDigits(number, drop);
}

int DigitCount(Wide number) {
  const int high =
      number >> 64 == 0 ? 0 : 64 - std::countl_zero(static_cast<uint64_t>(number >> 64));
  const int bits = high > 0 ? 64 + high : 64 - std::countl_zero(static_cast<uint64_t>(number) | 1);
  // log10(2) is a little above 1233/4096: the estimate is the count or one below it.
  const int estimate = bits * 1233 >> 12;
  return estimate + (number >= kPowersOfTen[estimate] ? 1 : 0);
}

void SetDigits(DigitRecord& record, uint64_t digits, int exponent) {
  char* end = std::to_chars(record.digits, record.digits + sizeof record.digits, digits).ptr;
  record.count = static_cast<int16_t>(end - record.digits);
  record.exponent = static_cast<int16_t>(exponent);
  DropTrailingZeros(record);
}

// The single's exact value as a whole number times a power of ten, when the whole number fits
// 128 bits: every single from 2^-44 up to 2^63, which holds all amounts of the system.
std::optional<std::pair<Wide, int>> ExactDecimal(float magnitude) {
  // Widened exactly: the odd mantissa of a single has at most 24 bits.
  const auto [mantissa, binary_exponent] = OddBinary(magnitude);
  // m * 2^-k is m * 5^k * 10^-k; 5^44 * 2^24 stays below 2^128.
  if (binary_exponent >= 0) {
    if (binary_exponent > 63 - 24) return std::nullopt;
    return std::pair{Wide{mantissa} << binary_exponent, 0};
  }
  if (binary_exponent < -44) return std::nullopt;
  return std::pair{Wide{mantissa} * kFives.values[-binary_exponent], binary_exponent};
}

}  // namespace

std::optional<uint64_t> UnitsOfPlace(float magnitude, int decimals) {
  assert(std::isfinite(magnitude) && magnitude >= 0 && decimals >= 0);
  if (magnitude == 0) return 0;
  const std::optional<std::pair<Wide, int>> exact =
      decimals > 18 ? std::nullopt : ExactDecimal(magnitude);
  if (!exact) return std::nullopt;
  auto [whole, exponent] = *exact;
  // First the 16 significant digits a double's expansion keeps, then the places.
  const int count = DigitCount(whole);
  if (count > 16) {
    whole = DropWideDigits(whole, count - 16);
    exponent += count - 16;
  }
  const int drop = -decimals - exponent;
  if (drop > 17) return 0;  // below half a unit of the last place
  if (drop > 0) return DropDigits(static_cast<uint64_t>(whole), drop);
  // No digit lies beyond the last place: the units are the digits and zeros after them.
  const Wide units = whole * kPowersOfTen[-drop];
  if (units >> 64 != 0) return std::nullopt;
  return static_cast<uint64_t>(units);
}

SevenDigits SevenDigitsOf(float magnitude) {
  assert(std::isfinite(magnitude) && magnitude > 0);
  if (const std::optional<std::pair<Wide, int>> exact = ExactDecimal(magnitude)) {
    auto [whole, exponent] = *exact;
    // Half up to the 16 digits of a double's expansion first, then to 7: both roundings count.
    int count = DigitCount(whole);
    if (count > 16) {
      whole = DropWideDigits(whole, count - 16);
      exponent += count - 16;
      count = DigitCount(whole);
    }
    auto digits = static_cast<uint64_t>(whole);
    if (count > 7) {
      digits = DropDigits(digits, count - 7);
      exponent += count - 7;
    }
    for (; digits % 10 == 0; digits /= 10) ++exponent;
    return SevenDigits{static_cast<uint32_t>(digits), DigitCount(digits), exponent};
  }
  // The far ends of the range take the general way.
  const DigitRecord record = RoundDigits(DecimalDigits(magnitude), 7);
  uint32_t digits = 0;
  for (const char digit : record.Digits())
    digits = digits * 10 + static_cast<uint32_t>(digit - '0');
  return SevenDigits{digits, record.count, record.exponent};
}

DigitRecord RoundDigitsToPlaces(float value, int decimals) {
  assert(std::isfinite(value) && decimals >= 0);
  DigitRecord rounded;
  rounded.sign = value < 0 ? '-' : ' ';
  if (std::optional<uint64_t> units = UnitsOfPlace(std::fabs(value), decimals)) {
    if (*units == 0) return rounded;
    // At most 16 significant digits; the units may have zeros after them.
    int exponent = -decimals;
    for (; *units % 10 == 0; ++exponent) *units /= 10;
    SetDigits(rounded, *units, exponent);
    return rounded;
  }
  // The far ends of the range take the general way.
  const DigitRecord digits = DecimalDigits(value);
  const int kept = digits.exponent + digits.count + decimals;
  if (kept >= 0) return RoundDigits(digits, kept);
  return rounded;
}

DigitRecord DecimalDigits(double value) {
  assert(std::isfinite(value));
  DigitRecord record;
  if (value == 0) return record;
  record.sign = value < 0 ? '-' : ' ';

  const auto [mantissa, binary_exponent] = OddBinary(value);

  ExactInteger whole(mantissa);
  int decimal_exponent = 0;
  if (binary_exponent >= 0) {
    for (int left = binary_exponent; left > 0; left -= 31) {
      whole.Multiply(uint32_t{1} << (left < 31 ? left : 31));
    }
  } else {
    constexpr uint32_t kFivePowers[] = {1,       5,        25,        125,       625,
                                        3125,    15625,    78125,     390625,    1953125,
                                        9765625, 48828125, 244140625, 1220703125};
    for (int left = -binary_exponent; left > 0; left -= 13) {
      whole.Multiply(kFivePowers[left < 13 ? left : 13]);
    }
    decimal_exponent = binary_exponent;
  }

  const DecimalExpansion expansion = Expand(whole);
  const char* digits = expansion.Digits();
  const int total = expansion.Count();
  const int kept = total < 16 ? total : 16;
  record.count = static_cast<int16_t>(kept);
  for (int i = 0; i < kept; ++i) record.digits[i] = digits[i];
  record.exponent = static_cast<int16_t>(decimal_exponent + total - kept);
  // Half up on the first dropped digit of the exact expansion.
  if (total > 16 && digits[16] >= '5') AddOneInLastPlace(record);
  DropTrailingZeros(record);
  return record;
}

DigitRecord RoundDigits(const DigitRecord& record, int n) {
  assert(n >= 0);
  DigitRecord result = record;
  if (n < record.count) {
    result.count = static_cast<int16_t>(n);
    result.exponent = static_cast<int16_t>(record.exponent + record.count - n);
    if (record.digits[n] >= '5') {
      AddOneInLastPlace(result);
    } else if (n == 0) {
      // Rounded to zero: the magnitude only; the sign stays for the picture's "-0.00".
      result.digits[0] = '0';
      result.count = 1;
      result.exponent = 0;
    }
  }
  DropTrailingZeros(result);
  return result;
}

}  // namespace vantrel
