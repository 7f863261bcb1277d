/*
 * Writes amounts, rates and dates with integer arithmetic alone, so that no figure is rounded
 * through floating point. Each Put function writes from `out` and returns the new end, which lets
 * calls be chained; callers go by that end and not by a terminating zero. The functions that
 * return a string run them on a stack buffer of kLongestFigureText characters.
 */
#include "plan/cents_text.h"

#include <algorithm>

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace vantrel::plan {

namespace {

// The magnitude as an unsigned number, so that the most negative value has one too.
std::uint64_t Magnitude(std::int64_t value) {
  return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

char* PutWhole(char* out, std::uint64_t whole) {
  // The largest 64-bit value has 20 digits, so with that much room to_chars cannot fail and its
  // error needs no check.
  return std::to_chars(out, out + 20, whole).ptr;
}

char* PutTwoDigits(char* out, unsigned value) {
  *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

std::string TextOf(char* (*put)(char*, Cents), Cents cents) {
  char text[kLongestFigureText];
  return std::string(text, put(text, cents));
}

char* PutGroupedCentsText(char* out, Cents cents) {
  const std::uint64_t magnitude = Magnitude(cents);
  // The sign is written apart because the whole part can be zero: -5 cents gives "-0.05".
  if (cents < 0) *out++ = '-';
  char digits[20];
  const auto count = static_cast<int>(PutWhole(digits, magnitude / 100) - digits);
  for (int i = 0; i < count; ++i) {
    // A comma goes where a multiple of three digits remains: with 1234567 before i = 1 and i = 4,
    // giving "1,234,567". The test of i keeps one from leading "123456".
    if (i > 0 && (count - i) % 3 == 0) *out++ = ',';
    *out++ = digits[i];
  }
  *out++ = '.';
  return PutTwoDigits(out, static_cast<unsigned>(magnitude % 100));
}

}  // namespace

char* PutCentsText(char* out, Cents cents) {
  const std::uint64_t magnitude = Magnitude(cents);
  if (cents < 0) *out++ = '-';
  out = PutWhole(out, magnitude / 100);
  *out++ = '.';
  return PutTwoDigits(out, static_cast<unsigned>(magnitude % 100));
}

char* PutRateText(char* out, DecimalRate rate) {
  char digits[20];
  const auto count = static_cast<int>(PutWhole(digits, Magnitude(rate.digits)) - digits);
  const int places = rate.places < 0 ? 0 : rate.places;
  // Zeros in front where the digits do not reach the point, so that one stands before it.
  const int total = count > places ? count : places + 1;
  const auto digit = [&](int i) { return i < total - count ? '0' : digits[i - (total - count)]; };
  if (rate.digits < 0) *out++ = '-';
  const int whole = total - places;
  for (int i = 0; i < whole; ++i) *out++ = digit(i);
  *out++ = '.';
  // Zeros at the end are dropped down to two decimals, so {61250, 4} gives "6.125"; the last loop
  // fills up to two, so {6, 0} gives "6.00".
  int decimals = places;
  while (decimals > 2 && digit(whole + decimals - 1) == '0') --decimals;
  for (int i = 0; i < decimals; ++i) *out++ = digit(whole + i);
  for (int i = decimals; i < 2; ++i) *out++ = '0';
  return out;
}

char* PutIsoDateText(char* out, std::chrono::year_month_day date) {
  const int year = static_cast<int>(date.year());
  const auto month = static_cast<unsigned>(date.month());
  const auto day = static_cast<unsigned>(date.day());
  if (year < 0 || year > 9999 || month > 99 || day > 99) {
    // Never a date of a plan; written as a C library would, all the same.
    const int written = std::snprintf(out, kLongestFigureText, "%04d-%02u-%02u", year, month, day);
    return out + written;
  }
  out = PutTwoDigits(out, static_cast<unsigned>(year / 100));
  out = PutTwoDigits(out, static_cast<unsigned>(year % 100));
  *out++ = '-';
  out = PutTwoDigits(out, month);
  *out++ = '-';
  return PutTwoDigits(out, day);
}

std::string CentsText(Cents cents) {
  return TextOf(PutCentsText, cents);
}

std::string GroupedCentsText(Cents cents) {
  return TextOf(PutGroupedCentsText, cents);
}

std::string RateText(DecimalRate rate) {
  char text[kLongestFigureText];
  return std::string(text, PutRateText(text, rate));
}

std::string ThreeDecimalsText(DecimalRate rate) {
  std::string text = RateText(rate);
  // Counts the decimals after the point: "6.25" gains one zero. The min keeps the unsigned
  // subtraction from wrapping where a rate has more than three.
  text.append(3 - std::min<std::size_t>(3, text.size() - text.find('.') - 1), '0');
  return text;
}

std::string IsoDateText(std::chrono::year_month_day date) {
  char text[kLongestFigureText];
  return std::string(text, PutIsoDateText(text, date));
}

}  // namespace vantrel::plan
