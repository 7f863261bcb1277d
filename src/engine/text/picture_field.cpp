#include "text/picture_field.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "core/fault.h"
#include "text/decimal_digits.h"

namespace vantrel {

namespace {

// A 16-bit integer's exact digits with exponent 0; rounding drops any trailing zeros.
DigitRecord IntegerDigits(int16_t value) {
  DigitRecord record;
  record.sign = value < 0 ? '-' : ' ';
  char* end =
      std::to_chars(record.digits, record.digits + sizeof record.digits, std::abs(int{value})).ptr;
  record.count = static_cast<int16_t>(end - record.digits);
  return record;
}

// The item's digits rounded to the field's decimals; a single from its own 16-digit expansion,
// not its 7-digit text. Below half a unit of the last decimal the value is zero, with its sign.
DigitRecord RoundedDigits(const PrintItem& item, int decimals) {
  if (!item.is_integer) return RoundDigitsToPlaces(item.single, decimals);
  // Whole numbers lose no digit to the decimals.
  return RoundDigits(IntegerDigits(item.integer), kMaxPictureFieldWidth);
}

// Lays out a value in a field from its rounded digits: `digits` stand from 10^(before_point - 1)
// down, zeros after them; `before_point` is 0 for a value that rounded to zero.
void LayOutField(std::string_view digits, int before_point, bool negative,
                 const PictureField& field, FieldText& text) {
  const int digits_before = before_point > 0 ? before_point : 0;
  const int commas = field.grouping && before_point > 3 ? (before_point - 1) / 3 : 0;
  const int needed = digits_before + commas + (negative ? 1 : 0);

  char* out = text.chars;
  bool leading_zero = false;
  if (needed <= field.before) {
    int blanks = field.before - needed;
    if (before_point <= 0 && blanks >= 1) {
      --blanks;
      leading_zero = true;
    }
    out = std::fill_n(out, blanks, ' ');
  } else {
    // Does not fit: the mark and then the whole number, however many positions it is over.
    *out++ = kOverflowMark;
  }
  if (negative) *out++ = '-';
  if (leading_zero) *out++ = '0';

  // The digits from index `from` on, `length` of them: zeros before the first and after the last.
  const int count = static_cast<int>(digits.size());
  const auto put_digits = [&](int from, int length) {
    if (from >= 0 && from + length <= count) {
      out = std::copy_n(digits.data() + from, length, out);
      return;
    }
    for (int index = from; index < from + length; ++index) {
      *out++ = index >= 0 && index < count ? digits[static_cast<std::size_t>(index)] : '0';
    }
  };
  if (commas == 0) {
    put_digits(0, digits_before);
  } else {
    // The first group holds one to three digits, every later one three, a comma before each.
    const int first_group = digits_before - 3 * commas;
    put_digits(0, first_group);
    for (int group = 0; group < commas; ++group) {
      *out++ = ',';
      put_digits(first_group + 3 * group, 3);
    }
  }
  if (field.point) {
    *out++ = '.';
    put_digits(before_point, field.decimals);
  }
  text.length = static_cast<int>(out - text.chars);
}

}  // namespace

void FormatPictureField(const PrintItem& item, const PictureField& field, FieldText& text) {
  assert(field.before >= 0 && field.decimals >= 0);
  if (PictureFieldWidth(field) >= kMaxPictureFieldWidth) RaiseFault(kFaultIllegalFunctionCall);
  if (!item.is_integer) {
    assert(std::isfinite(item.single));
    // Most amounts: whole units of the last decimal, whose digits are those of the field.
    if (const auto units = UnitsOfPlace(std::fabs(item.single), field.decimals)) {
      char digits[20];
      const int count =
          static_cast<int>(std::to_chars(digits, std::end(digits), *units).ptr - digits);
      const int before_point = *units == 0 ? 0 : count - field.decimals;
      LayOutField(std::string_view(digits, static_cast<std::size_t>(count)), before_point,
                  item.single < 0, field, text);
      return;
    }
  }
  const DigitRecord rounded = RoundedDigits(item, field.decimals);
  const bool zero = rounded.Digits() == "0";
  LayOutField(rounded.Digits(), zero ? 0 : rounded.exponent + rounded.count, rounded.sign == '-',
              field, text);
}

std::string FormatPictureField(const PrintItem& item, const PictureField& field) {
  FieldText text;
  FormatPictureField(item, field, text);
  return std::string(text.View());
}

}  // namespace vantrel
