#include "text/parse_number.h"

#include <cmath>
#include <cstdint>

#include "core/extended.h"
#include "core/fault.h"

namespace vantrel {

namespace {

constexpr int kMaxSignificantDigits = 18;
// Beyond these powers an 18-digit mantissa is certainly outside a double's range, above or below;
// both stay far inside the range of the extended format used for the scaling.
constexpr int kOverflowPower = 400;
constexpr int kUnderflowPower = -400;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads characters of a number text; blanks, tabs, line feeds and carriage returns are skipped
// wherever they stand, and letters come in upper case.
class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : text_(text) {}

  // The next character that counts, or '\0' at the end of the text.
  char Peek() {
    while (position_ < text_.size() && IsSkipped(text_[position_])) ++position_;
    if (position_ == text_.size()) return '\0';
    const char c = text_[position_];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  void Take() { end_ = ++position_; }
  void Took(std::size_t count) { end_ = position_ += count; }
  std::string_view Rest() const { return text_.substr(position_); }
  // Just after the last character taken.
  std::size_t End() const { return end_; }

  static bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
};

// "&H1F", "&O17" or "&17" after the "&": a whole number, read without skipping blanks. `taken`
// counts the characters read.
double ParseRadixNumber(std::string_view text, std::size_t& taken) {
  int base = 8;
  taken = 0;
  if (!text.empty() && (text[0] == 'H' || text[0] == 'h')) {
    base = 16;
    ++taken;
  } else if (!text.empty() && (text[0] == 'O' || text[0] == 'o')) {
    ++taken;
  }
  Extended value = 0;
  for (; taken < text.size(); ++taken) {
    const char c = text[taken];
    int digit = 0;
    if (IsDigit(c)) {
      digit = c - '0';
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      break;
    }
    if (digit >= base) break;
    value = value * base + digit;
  }
  const double result = static_cast<double>(value);
  if (std::isinf(result)) RaiseFault(kFaultOverflow);
  return result;
}

Extended PowerOfTen(int power) {
  // Squaring keeps every power up to 10^27 exact in the 64-bit significand.
  Extended result = 1;
  Extended square = 10;
  for (; power > 0; power >>= 1) {
    if (power & 1) result *= square;
    square *= square;
  }
  return result;
}

// The mantissa digits as an exact whole number (at most 18 digits fit 64 bits, and the 64-bit
// significand of the extended format), scaled by its power of ten and rounded once to double.
double ScaledValue(uint64_t mantissa, int power) {
  if (mantissa == 0 || power < kUnderflowPower) return 0;
  if (power > kOverflowPower) RaiseFault(kFaultOverflow);
  const Extended whole = mantissa;
  const Extended scaled = power >= 0 ? whole * PowerOfTen(power) : whole / PowerOfTen(-power);
  const double result = static_cast<double>(scaled);
  if (std::isinf(result)) RaiseFault(kFaultOverflow);
  return result;
}

// The digits of a number with at most one point: at most 18 significant ones kept, the power
// of ten that places them.
struct Digits {
  uint64_t mantissa = 0;
  int power = 0;
  bool any = false;
  bool point = false;
};

Digits ReadDigits(NumberReader& reader) {
  Digits digits;
  int significant = 0;
  for (;; reader.Take()) {
    const char c = reader.Peek();
    if (c == '.' && !digits.point) {
      digits.point = true;
      continue;
    }
    if (!IsDigit(c)) break;
    digits.any = true;
    if (significant == 0 && c == '0') {
      if (digits.point) --digits.power;
    } else if (significant < kMaxSignificantDigits) {
      digits.mantissa = digits.mantissa * 10 + static_cast<uint64_t>(c - '0');
      ++significant;
      if (digits.point) --digits.power;
    } else if (!digits.point) {
      ++digits.power;
    }
  }
  return digits;
}

// After an E or D: the exponent's sign and digits, capped well beyond any power that can still
// give a double.
int ReadExponent(NumberReader& reader) {
  reader.Take();
  char c = reader.Peek();
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    reader.Take();
  }
  int exponent = 0;
  for (c = reader.Peek(); IsDigit(c); reader.Take(), c = reader.Peek()) {
    if (exponent < 100000) exponent = exponent * 10 + (c - '0');
  }
  return negative ? -exponent : exponent;
}

// A type character after the number: % asks for an integer in 16 bits, & for one in 32 bits,
// written without a point or an exponent.
void CheckTypeSuffix(char suffix, const Digits& digits, bool integer_form, bool negative) {
  if (suffix == '%') {
    // Without a point or exponent the power is 0 unless the digits went past 18.
    const uint64_t limit = negative ? 32768 : 32767;
    if (!integer_form || digits.power > 0 || digits.mantissa > limit) {
      RaiseFault(kFaultTypeMismatch);
    }
  } else if (suffix == '&') {
    if (!integer_form) RaiseFault(kFaultTypeMismatch);
  }
}

// The number, read as far as it goes; `reader` ends just after its last character.
double ReadNumber(NumberReader& reader) {
  const char first = reader.Peek();
  if (first == '&') {
    reader.Take();
    std::size_t taken = 0;
    const double value = ParseRadixNumber(reader.Rest(), taken);
    reader.Took(taken);
    return value;
  }

  const NumberReader start = reader;
  const bool negative = first == '-';
  if (first == '+' || first == '-') reader.Take();

  Digits digits = ReadDigits(reader);
  if (!digits.any) {
    reader = start;  // a sign or point without a digit is no number
    return 0;
  }
  const bool exponent_written = reader.Peek() == 'E' || reader.Peek() == 'D';
  if (exponent_written) digits.power += ReadExponent(reader);
  CheckTypeSuffix(reader.Peek(), digits, !digits.point && !exponent_written, negative);

  const double magnitude = ScaledValue(digits.mantissa, digits.power);
  return negative && magnitude != 0 ? -magnitude : magnitude;
}

}  // namespace

double ParseNumber(std::string_view text) {
  NumberReader reader(text);
  return ReadNumber(reader);
}

std::optional<PartReading> ReadInPart(std::string_view text) {
  NumberReader reader(text);
  double value = 0;
  try {
    value = ReadNumber(reader);
  } catch (const Fault&) {
    return std::nullopt;
  }
  for (std::size_t place = reader.End(); place < text.size(); ++place) {
    if (!NumberReader::IsSkipped(text[place])) return PartReading{value, place};
  }
  return std::nullopt;
}

}  // namespace vantrel
