// The floor a loan book is measured against: a plain program that reads the book's CSV, computes
// each loan's payment and both schedules with the program's arithmetic (bench/plain_schedules),
// and writes the same JSON line a loan as `vantrel --loans BOOK --summary`, its money texts made
// from the figures' bits in whole numbers; no form, no steps, no fault checks. Only the columns
// balance, terms, apr and principals or monthly_amount are read, in the order
// bench/loan_book_floor.sh writes them, and only figures whose texts have the fixed form.
//
//   vantrel_plain_book BOOK.csv > lines
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/extended.h"
#include "plain_schedules.h"

namespace {

using vantrel::bench::PlainLoan;

// A float's number text value: its exact decimal expansion rounded half up to 16 significant
// digits and then to 7, as `digits` times 10^exponent without trailing zeros.
struct SevenDigits {
  uint64_t digits;
  int count;
  int exponent;
};

int DigitCount(unsigned __int128 value) {
  int count = 1;
  for (; value >= 10; value /= 10) ++count;
  return count;
}

uint64_t PowerOfTen(int n) {
  uint64_t power = 1;
  while (n-- > 0) power *= 10;
  return power;
}

SevenDigits SevenDigitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 23 & 0xFF);
  uint64_t mantissa = bits & 0x7FFFFF;
  int binary = biased == 0 ? -149 : biased - 150;
  if (biased != 0) mantissa |= 0x800000;
  while (mantissa % 2 == 0) {
    mantissa /= 2;
    ++binary;
  }
  // m * 2^-k is m * 5^k * 10^-k: exact in 128 bits for every amount of the book.
  unsigned __int128 whole = mantissa;
  int exponent = 0;
  if (binary >= 0) {
    whole <<= binary;
  } else {
    for (int k = binary; k < 0; ++k) whole *= 5;
    exponent = binary;
  }
  for (const int kept : {16, 7}) {
    const int count = DigitCount(whole);
    if (count <= kept) continue;
    unsigned __int128 unit = 1;
    for (int k = kept; k < count; ++k) unit *= 10;
    whole = (whole + unit / 2) / unit;
    exponent += count - kept;
  }
  for (; whole % 10 == 0; whole /= 10) ++exponent;
  return SevenDigits{static_cast<uint64_t>(whole), DigitCount(whole), exponent};
}

// The fixed form only: at most 7 digits before the point and 7 places after it.
bool FixedForm(const SevenDigits& seven) {
  return std::abs(seven.exponent) <= 7 && seven.exponent + seven.count <= 7;
}

char* PutWhole(char* out, uint64_t value) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

// The money text without its blanks and commas: the 7-digit value rounded half up to cents,
// no "0" before the point below 1 except for zero itself.
char* PutMoney(char* out, float amount) {
  if (amount == 0) {
    std::memcpy(out, "0.00", 4);
    return out + 4;
  }
  const SevenDigits seven = SevenDigitsOf(amount);
  if (!(amount > 0) || !FixedForm(seven)) std::abort();
  const uint64_t cents =
      seven.exponent >= -2
          ? seven.digits * PowerOfTen(seven.exponent + 2)
          : (seven.digits + PowerOfTen(-seven.exponent - 2) / 2) / PowerOfTen(-seven.exponent - 2);
  if (cents >= 100) out = PutWhole(out, cents / 100);
  *out++ = '.';
  *out++ = static_cast<char>('0' + cents / 10 % 10);
  *out++ = static_cast<char>('0' + cents % 10);
  return out;
}

// The number text without its blank: the 7 digits with the point where it falls.
char* PutNumber(char* out, float value) {
  if (value == 0) {
    *out++ = '0';
    return out;
  }
  const SevenDigits seven = SevenDigitsOf(value);
  if (!(value > 0) || !FixedForm(seven)) std::abort();
  char digits[20];
  const int count = static_cast<int>(PutWhole(digits, seven.digits) - digits);
  const int before_point = seven.exponent + count;
  if (before_point <= 0) {
    *out++ = '.';
    for (int k = before_point; k < 0; ++k) *out++ = '0';
    for (int k = 0; k < count; ++k) *out++ = digits[k];
  } else {
    for (int k = 0; k < std::min(before_point, count); ++k) *out++ = digits[k];
    for (int k = count; k < before_point; ++k) *out++ = '0';
    if (before_point < count) {
      *out++ = '.';
      for (int k = before_point; k < count; ++k) *out++ = digits[k];
    }
  }
  return out;
}

char* Put(char* out, const char* text) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

char* PutMoneyMember(char* out, const char* name, float amount) {
  out = Put(out, name);
  *out++ = '"';
  out = PutMoney(out, amount);
  *out++ = '"';
  return out;
}

float Single(long double value) {
  return static_cast<float>(value);
}

// The summary's line, as vantrel --loans --summary writes it (export/summary_json.cpp).
char* PutSummary(char* out, long line, const PlainLoan& loan, float apr_shown, int principals) {
  using Wide = long double;
  const auto& s1 = loan.schedule1;
  const auto& s2 = loan.schedule2;
  const int last1 = loan.terms;
  const int last2 = loan.schedule2_length;
  out = Put(out, "{\"Line\": ");
  out = PutWhole(out, static_cast<uint64_t>(line));
  out = PutMoneyMember(out, ", \"Balance\": ", loan.balance);
  out = Put(out, ", \"Terms\": ");
  out = PutWhole(out, static_cast<uint64_t>(loan.terms));
  out = Put(out, ", \"NoteRate\": \"");
  out = PutNumber(out, apr_shown);
  *out++ = '"';
  out = PutMoneyMember(out, ", \"Payment\": ", loan.payment);
  out = PutMoneyMember(
      out, ", \"RegularPayment\": ", Single(Wide{loan.payment} - Wide{loan.monthly_amount}));
  out = Put(out, ", \"Principals\": ");
  out = PutWhole(out, static_cast<uint64_t>(principals));
  out = PutMoneyMember(out, ", \"MonthlyAmount\": ", loan.monthly_amount);
  out = Put(out, ", \"Payments1\": ");
  out = PutWhole(out, static_cast<uint64_t>(loan.terms));
  out = Put(out, ", \"Payments2\": ");
  out = PutWhole(out, static_cast<uint64_t>(last2));
  out = PutMoneyMember(out, ", \"InterestPaid1\": ", s1.interest_total);
  out = PutMoneyMember(
      out, ", \"PrincipalPaid1\": ", Single(Wide{s1.balance[last1]} + Wide{s1.principal_total}));
  out = PutMoneyMember(
      out, ", \"TotalPaid1\": ",
      Single(Wide{s1.interest_total} + Wide{s1.principal_total} + Wide{s1.balance[last1]}));
  out = PutMoneyMember(out, ", \"InterestPaid2\": ", s2.interest_total);
  out = PutMoneyMember(
      out, ", \"PrincipalPaid2\": ", Single(Wide{s2.balance[last2]} + Wide{s2.principal_total}));
  out = PutMoneyMember(
      out, ", \"TotalPaid2\": ",
      Single(Wide{s2.interest_total} + Wide{s2.principal_total} + Wide{s2.balance[last2]}));
  out = PutMoneyMember(
      out, ", \"InterestSaved\": ", Single(Wide{s1.interest_total} - Wide{s2.interest_total}));
  out = PutMoneyMember(
      out, ", \"LastPayment\": ",
      Single(Wide{s2.interest[last2]} + Wide{s2.principal[last2]} + Wide{s2.balance[last2]}));
  const float owed = last2 == 1 ? loan.balance : s2.balance[last2 - 1];
  out = PutMoneyMember(
      out, ", \"FinalPayment2\": ",
      last2 == 0 ? 0.0f
                 : Single(Wide{s2.interest[last2]} + Wide{std::min(s2.principal[last2], owed)}));
  return Put(out, "}\n");
}

// The offered payment as the form leaves it when none is typed: computed with the power in the
// program's two correctly rounded steps (core/extended.h), which std::pow misses by an ulp at
// times, then its 7-digit number text read back.
float Payment(float balance, float rate, int terms) {
  using vantrel::Extended;
  const Extended t = vantrel::ScaledLog2(-Extended(terms), 1 + Extended(rate));
  const Extended whole = RoundEven(t);
  const Extended growth =
      Scale(vantrel::TwoToTheMinusOne(t - whole) + 1, static_cast<int>(whole.ToInteger()));
  const auto offered = static_cast<float>(Extended(balance) / (1 - growth) * rate);
  const SevenDigits seven = SevenDigitsOf(offered);
  const Extended digits = seven.digits;
  const Extended scale = PowerOfTen(std::abs(seven.exponent));
  const auto read = static_cast<double>(seven.exponent >= 0 ? digits * scale : digits / scale);
  return static_cast<float>(read);
}

// The rate as the report header shows it: the typed value rounded to whole cent steps (the
// single nearest 0.01, widened), as a single.
float AprShown(double typed) {
  using vantrel::Extended;
  constexpr double kCentStep = 0.00999999977648258209228515625;
  return static_cast<float>(Floor(Extended(typed) / kCentStep + 0.5) * kCentStep);
}

// balance,terms,apr,payment,principals,monthly_amount; empty cells are 0.
bool ReadLoan(char* line, PlainLoan& loan, float& apr_shown, int& principals) {
  double cells[6] = {};
  char* cursor = line;
  for (double& cell : cells) {
    char* end = nullptr;
    cell = std::strtod(cursor, &end);
    cursor = std::strchr(end, ',');
    if (cursor == nullptr) break;
    ++cursor;
  }
  loan = PlainLoan{};
  loan.balance = static_cast<float>(cells[0]);
  loan.terms = static_cast<int>(cells[1]);
  // The form's rate: the typed single over 1200, in extended precision.
  apr_shown = AprShown(cells[2]);
  const auto apr = static_cast<float>(cells[2]);
  loan.monthly_rate = static_cast<float>(static_cast<long double>(apr) / 1200);
  loan.principals = static_cast<int>(cells[4]);
  principals = loan.principals;
  loan.monthly_amount = static_cast<float>(cells[5]);
  if (loan.terms < 1 || loan.terms > vantrel::bench::kPlainMonths || !(loan.monthly_rate > 0)) {
    return false;
  }
  loan.payment = Payment(loan.balance, loan.monthly_rate, loan.terms);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: vantrel_plain_book BOOK.csv\n", stderr);
    return 2;
  }
  std::FILE* book = std::fopen(argv[1], "r");
  if (book == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  char line[256];
  long number = 0;
  PlainLoan loan;
  char output[1 << 16];
  std::size_t used = 0;
  while (std::fgets(line, sizeof line, book) != nullptr) {
    if (++number == 1) continue;  // the header row
    float apr_shown = 0;
    int principals = 0;
    if (!ReadLoan(line, loan, apr_shown, principals)) {
      std::fprintf(stderr, "line %ld: not a loan of the floor\n", number);
      return 1;
    }
    vantrel::bench::PlainSchedules(loan);
    if (used > sizeof output - 1024) {
      std::fwrite(output, 1, used, stdout);
      used = 0;
    }
    used = static_cast<std::size_t>(PutSummary(output + used, number, loan, apr_shown, principals) -
                                    output);
  }
  std::fwrite(output, 1, used, stdout);
  std::fclose(book);
  return 0;
}
