// The floor a plan book is measured against: a plain program that reads the book's CSV, runs
// each plan's ledger in whole cents as a loop over the periods, and writes the same JSON line a
// plan as `vantrel plan --plans BOOK --jobs 1`. Only the book bench/plan_floors.sh writes:
// 30-year monthly plans with the columns amount, rate, term, start, extra, yearly, lump and
// rate_change, the interest rounded half up, no escrow or PMI. The annuity payment is the
// plan's own (plan/annuity_payment.h), exact to the cent; all else is here.
//
//   vantrel_plain_plan_book BOOK.csv > lines
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "plan/annuity_payment.h"

namespace {

using namespace std::chrono;
using Cents = std::int64_t;

constexpr int kPeriods = 360;

struct Rate {
  std::int64_t digits = 0;
  int places = 0;
};
struct Dated {
  year_month_day date;
  Cents amount = 0;  // a lump sum
  Rate rate;         // a rate change
};
struct Book {
  Cents amount = 0;
  Rate rate;
  year_month_day start;
  Cents extra = 0;
  Cents yearly = 0;
  // Stays 0 when the yearly cell is empty, which equals no calendar month, so Ledger then adds no
  // yearly extra.
  unsigned yearly_month = 0;
  std::vector<Dated> lumps;
  std::vector<Dated> changes;
};

// "123.45" or "123" as cents; the cursor ends after the digits.
Cents ReadCents(const char*& cursor) {
  Cents whole = 0;
  for (; *cursor >= '0' && *cursor <= '9'; ++cursor) whole = whole * 10 + (*cursor - '0');
  int places = 0;
  Cents fraction = 0;
  if (*cursor == '.') {
    for (++cursor; *cursor >= '0' && *cursor <= '9'; ++cursor, ++places) {
      fraction = fraction * 10 + (*cursor - '0');
    }
  }
  // Pads a short fraction to two places: "123.4" has fraction 4, becomes 40, and gives 12340
  // cents; "123" gives 12300.
  for (; places < 2; ++places) fraction *= 10;
  return whole * 100 + fraction;
}

// Stops at the first character that is neither a digit nor the first point, and leaves the cursor
// on it for the caller to step over.
Rate ReadRate(const char*& cursor) {
  Rate rate;
  bool point = false;
  for (;; ++cursor) {
    if (*cursor == '.' && !point) {
      point = true;
    } else if (*cursor >= '0' && *cursor <= '9') {
      rate.digits = rate.digits * 10 + (*cursor - '0');
      if (point) ++rate.places;
    } else {
      return rate;
    }
  }
}

// Relies on the fixed ten characters of YYYY-MM-DD: atoi stops at each hyphen, and the cursor
// moves ten places whatever was read.
year_month_day ReadDate(const char*& cursor) {
  const int y = std::atoi(cursor);
  const auto m = static_cast<unsigned>(std::atoi(cursor + 5));
  const auto d = static_cast<unsigned>(std::atoi(cursor + 8));
  cursor += 10;
  return year{y} / month{m} / day{d};
}

// The next cell: the cursor after its comma.
const char* NextCell(const char* cursor) {
  while (*cursor != ',' && *cursor != '\n' && *cursor != '\0') ++cursor;
  // At the end of the line the cursor stays put, so a further call cannot run past the terminator.
  return *cursor == ',' ? cursor + 1 : cursor;
}

// Reads the cells strictly in column order. An empty cell leaves the cursor on its own comma,
// which is how the optional columns are told apart from filled ones.
Book ReadBook(const char* line) {
  Book book;
  const char* cell = line;
  book.amount = ReadCents(cell);
  cell = NextCell(cell);
  book.rate = ReadRate(cell);
  cell = NextCell(NextCell(cell));  // the term is 30y
  book.start = ReadDate(cell);
  cell = NextCell(cell);
  if (*cell != ',') book.extra = ReadCents(cell);
  cell = NextCell(cell);
  if (*cell != ',') {
    book.yearly = ReadCents(cell);
    // ReadCents stopped at the one-character separator, so the month's number starts one further
    // on.
    book.yearly_month = static_cast<unsigned>(std::atoi(cell + 1));
  }
  cell = NextCell(cell);
  // Each entry is an amount, a separator and a date, with ';' between entries; the comma that
  // closes the cell ends the loop.
  while (*cell != ',') {
    Dated lump;
    lump.amount = ReadCents(cell);
    ++cell;
    lump.date = ReadDate(cell);
    book.lumps.push_back(lump);
    if (*cell == ';') ++cell;
  }
  cell = NextCell(cell);
  // This is the last column, so the line's end closes it instead of a comma.
  while (*cell != '\n' && *cell != '\0') {
    Dated change;
    change.rate = ReadRate(cell);
    ++cell;
    change.date = ReadDate(cell);
    book.changes.push_back(change);
    if (*cell == ';') ++cell;
  }
  // Ledger walks both lists once with an index that only goes forward, so they must be in date
  // order. The stable sort keeps the book's order within a date, so of two rate changes on one day
  // the later written wins.
  const auto by_date = [](const Dated& a, const Dated& b) { return a.date < b.date; };
  std::stable_sort(book.lumps.begin(), book.lumps.end(), by_date);
  std::stable_sort(book.changes.begin(), book.changes.end(), by_date);
  return book;
}

// The yearly percent over 100 and over 12 months, in lowest terms: 6.25 is 625/120000, which
// reduces to 1/192. A zero rate becomes 0/1.
vantrel::plan::RateFraction Monthly(Rate rate) {
  std::int64_t denominator = 1200;
  for (int place = 0; place < rate.places; ++place) denominator *= 10;
  const std::int64_t common = std::gcd(rate.digits, denominator);
  return {rate.digits / common, denominator / common};
}

// Adds half the denominator before the truncating division, by doubling both sides to stay in
// whole numbers. At 1/192, 96 cents give 384/384 = 1, while 95 give 382/384 = 0. This holds for
// amounts that are not negative.
Cents HalfUpShare(Cents cents, vantrel::plan::RateFraction rate) {
  const __int128 product = static_cast<__int128>(cents) * rate.numerator;
  return static_cast<Cents>((2 * product + rate.denominator) / (2 * rate.denominator));
}

struct Summary {
  int payments = 0;
  year_month_day payoff;
  Cents payment = 0;
  Cents interest = 0;
  Cents principal = 0;
  Cents extra = 0;
};

// Each period charges interest on the opening balance, then takes off scheduled principal and
// extras. The loop ends only with nothing left, so principal and extra together add up to the
// amount borrowed.
Summary Ledger(const Book& book) {
  Summary summary;
  Cents balance = book.amount;
  vantrel::plan::RateFraction rate = Monthly(book.rate);
  Cents payment = 0;
  bool payment_due = true;
  std::size_t next_change = 0;
  std::size_t next_lump = 0;
  const year_month first(book.start.year(), book.start.month());
  for (int n = 1; n <= kPeriods; ++n) {
    const year_month month = first + months(n - 1);
    // The day is taken afresh from the start date each month, so a start on the 31st falls on the
    // 28th or 29th in February and returns to the 31st in March.
    const year_month_day date = month / std::min(book.start.day(), (month / last).day());
    bool changed = false;
    // A change dated on or before the due date governs this whole period's interest, so it must be
    // applied before the interest is computed.
    for (; next_change < book.changes.size() && book.changes[next_change].date <= date;
         ++next_change) {
      rate = Monthly(book.changes[next_change].rate);
      changed = true;
    }
    if (changed) payment_due = true;
    const Cents interest = HalfUpShare(balance, rate);
    Cents principal = balance;
    // The last period skips the annuity payment and takes the whole balance, which clears what
    // cent rounding has left over.
    if (n < kPeriods) {
      if (payment_due) {
        // Spread over the periods left, this one included: 360 at n = 1, 300 at n = 61. Extras
        // alone never trigger a new payment; they shorten the plan.
        payment = vantrel::plan::AnnuityPayment(balance, rate, kPeriods - n + 1);
        payment_due = false;
      }
      principal = std::min(payment - interest, balance);
    }
    if (n == 1) summary.payment = interest + principal;
    Cents left = balance - principal;
    // Each extra takes at most what the ones before it left: with 30000 cents left, a 50000 lump
    // pays 30000 and later ones pay 0.
    const auto capped = [&left](Cents amount) {
      const Cents paid = std::min(amount, left);
      left -= paid;
      return paid;
    };
    Cents extra = capped(book.extra);
    if (book.yearly_month == static_cast<unsigned>(date.month())) extra += capped(book.yearly);
    // A lump sum is credited at the first due date on or after its own, and once only, since the
    // index moves past it.
    for (; next_lump < book.lumps.size() && book.lumps[next_lump].date <= date; ++next_lump) {
      extra += capped(book.lumps[next_lump].amount);
    }
    summary.payments = n;
    summary.payoff = date;
    summary.interest += interest;
    summary.principal += principal;
    summary.extra += extra;
    if (left == 0) break;
    balance = left;
  }
  return summary;
}

char* PutWhole(char* out, std::uint64_t value) {
  // Twenty digits hold the largest 64-bit value. They come out lowest first and are then copied in
  // reverse.
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

char* Put(char* out, const char* text) {
  const std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

char* PutCents(char* out, const char* name, Cents cents) {
  out = Put(out, name);
  *out++ = '"';
  out = PutWhole(out, static_cast<std::uint64_t>(cents / 100));
  *out++ = '.';
  *out++ = static_cast<char>('0' + cents % 100 / 10);
  *out++ = static_cast<char>('0' + cents % 10);
  *out++ = '"';
  return out;
}

// Keeps a leading zero, so month 3 is "03"; PutLine also builds the year from two such pairs, 2027
// as 20 and 27.
char* PutTwo(char* out, unsigned value) {
  *out++ = static_cast<char>('0' + value / 10 % 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

char* PutLine(char* out, long line, const Summary& s) {
  out = Put(out, "{\"Line\": ");
  out = PutWhole(out, static_cast<std::uint64_t>(line));
  out = Put(out, ", \"name\": \"base\", \"payments\": ");
  out = PutWhole(out, static_cast<std::uint64_t>(s.payments));
  out = Put(out, ", \"payoff_date\": \"");
  const int y = static_cast<int>(s.payoff.year());
  out = PutTwo(out, static_cast<unsigned>(y / 100));
  out = PutTwo(out, static_cast<unsigned>(y % 100));
  *out++ = '-';
  out = PutTwo(out, static_cast<unsigned>(s.payoff.month()));
  *out++ = '-';
  out = PutTwo(out, static_cast<unsigned>(s.payoff.day()));
  *out++ = '"';
  // With no escrow or PMI the outlay equals this sum, so it is written twice.
  const Cents paid = s.principal + s.extra + s.interest;
  out = PutCents(out, ", \"payment\": ", s.payment);
  out = PutCents(out, ", \"total_interest\": ", s.interest);
  out = PutCents(out, ", \"total_principal\": ", s.principal);
  out = PutCents(out, ", \"total_extra\": ", s.extra);
  out = PutCents(out, ", \"total_paid\": ", paid);
  out = PutCents(out, ", \"total_escrow\": ", 0);
  out = PutCents(out, ", \"total_pmi\": ", 0);
  out = Put(out, ", \"last_pmi_date\": null");
  out = PutCents(out, ", \"total_outlay\": ", paid);
  return Put(out, "}\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: vantrel_plain_plan_book BOOK.csv\n", stderr);
    return 2;
  }
  std::FILE* book = std::fopen(argv[1], "r");
  if (book == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  char line[1024];
  char output[1 << 16];
  std::size_t used = 0;
  long number = 0;
  while (std::fgets(line, sizeof line, book) != nullptr) {
    if (++number == 1) continue;  // the header row
    // The Put functions check no bounds, so room for a line is made before it is written.
    if (used > sizeof output - 1024) {
      std::fwrite(output, 1, used, stdout);
      used = 0;
    }
    used =
        static_cast<std::size_t>(PutLine(output + used, number, Ledger(ReadBook(line))) - output);
  }
  // Writes out the lines still held since the last flush.
  std::fwrite(output, 1, used, stdout);
  std::fclose(book);
  return 0;
}
