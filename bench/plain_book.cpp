// The floor a loan book is measured against: a plain program that reads the book's CSV, computes
// each loan's payment and both schedules with the program's arithmetic (bench/plain_schedules)
// and writes one line of figures a loan; no form, no steps, no fault checks, no money texts.
// Only the columns balance, terms, apr and principals or monthly_amount are read, in the order
// bench/loan_book_figures.sh writes them.
//
//   vantrel_plain_book BOOK.csv > lines
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plain_schedules.h"

namespace {

using vantrel::bench::PlainLoan;

// The offered payment, rounded to cents as a single.
float Payment(float balance, float rate, int terms) {
  using Wide = long double;
  const Wide growth = std::pow(Wide{1} + Wide{rate}, -Wide(terms));
  const Wide payment = Wide{balance} / (1 - growth) * Wide{rate};
  return static_cast<float>(std::floor(payment * 100 + Wide{0.5}) / 100);
}

// balance,terms,apr,payment,principals,monthly_amount; empty cells are 0.
bool ReadLoan(char* line, PlainLoan& loan) {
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
  loan.monthly_rate = static_cast<float>(cells[2] / 1200);
  loan.principals = static_cast<int>(cells[4]);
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
  while (std::fgets(line, sizeof line, book) != nullptr) {
    if (++number == 1) continue;  // the header row
    if (!ReadLoan(line, loan)) {
      std::printf("%ld,error\n", number);
      continue;
    }
    vantrel::bench::PlainSchedules(loan);
    const int last = loan.schedule2_length;
    std::printf("%ld,%.2f,%d,%.2f,%.2f,%d,%.2f,%.2f,%.2f\n", number, loan.payment, loan.terms,
                loan.schedule1.interest_total, loan.schedule1.principal_total, last,
                loan.schedule2.interest_total, loan.schedule2.principal_total,
                loan.schedule1.interest_total - loan.schedule2.interest_total);
  }
  std::fclose(book);
  return 0;
}
