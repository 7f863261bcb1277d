#include "text/picture_field.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>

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

}  // namespace

void FormatPictureField(const PrintItem& item, const PictureField& field, FieldText& text) {
  assert(field.before >= 0 && field.decimals >= 0);
  if (PictureFieldWidth(field) >= kMaxPictureFieldWidth) RaiseFault(kFaultIllegalFunctionCall);
  const DigitRecord rounded = RoundedDigits(item, field.decimals);
  const bool zero = rounded.Digits() == "0";
  const int before_point = zero ? 0 : rounded.exponent + rounded.count;
  const bool negative = rounded.sign == '-';

  const int digits_before = before_point > 0 ? before_point : 0;
  const int commas = field.grouping && before_point > 3 ? (before_point - 1) / 3 : 0;
  const int needed = digits_before + commas + (negative ? 1 : 0);

  text.length = 0;
  const auto put = [&text](char c) { text.chars[text.length++] = c; };
  bool leading_zero = false;
  if (needed <= field.before) {
    int blanks = field.before - needed;
    if (before_point <= 0 && blanks >= 1) {
      --blanks;
      leading_zero = true;
    }
    while (blanks-- > 0) put(' ');
  } else {
    // Does not fit: the mark and then the whole number, however many positions it is over.
    put(kOverflowMark);
  }

  // The digit standing for 10^place.
  const auto digit_at = [&](int place) {
    const int index = before_point - 1 - place;
    return index >= 0 && index < rounded.count ? rounded.digits[index] : '0';
  };
  if (negative) put('-');
  if (leading_zero) put('0');
  for (int place = before_point - 1; place >= 0; --place) {
    put(digit_at(place));
    if (field.grouping && place > 0 && place % 3 == 0) put(',');
  }
  if (field.point) {
    put('.');
    for (int place = -1; place >= -field.decimals; --place) put(digit_at(place));
  }
}

std::string FormatPictureField(const PrintItem& item, const PictureField& field) {
  FieldText text;
  FormatPictureField(item, field, text);
  return std::string(text.View());
}

}  // namespace vantrel
