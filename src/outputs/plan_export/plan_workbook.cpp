/*
 * Writes a plan as a workbook that goes on calculating: a Summary sheet with inputs and results,
 * and one schedule sheet for each scenario whose formulas read those inputs. Nearly all formulas
 * carry the program's own figure as their cached value, so formula and ledger must be changed
 * together. The library runs in a mode where a sheet's rows must be written in rising order; cells
 * produced out of order are held back and released row by row. Interest is split into exact
 * whole-number parts, so that a half cent rounds as in the ledger.
 */
#include "plan_export/plan_workbook.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/scenario_looks.h"
#include "plan/cents_text.h"
#include "plan/disclosure.h"
#include "plan/ledger.h"
#include "plan/period_dates.h"
#include "plan/plan_checks.h"
#include "plan/plan_texts.h"
#include "plan_export/exact_formulas.h"
#include "plan_export/xlsx_library.h"
#include "unicode/utf8.h"

namespace vantrel {

namespace {

using plan::Cents;
using plan::PlanPeriod;
using plan::PlanTerms;
using plan::ScenarioPlan;

// The inputs of a scenario, one row each on the Summary sheet, a column per scenario. The
// schedule's formulas read them; Escrow and PMI a payment are formulas themselves.
enum class Input {
  // The position here is the row's offset from kFirstInputRow and the index in kInputLabels.
  // Amount is row 4 counted from 0, Rate row 5. A new input must go in at the same place in both
  // lists, or labels and formulas part ways.
  Amount,
  Rate,
  Term,
  PerYear,
  Start,
  Accelerated,
  FixedPayment,
  Rounding,
  InterestOnly,
  Balloon,
  Recast,
  Tax,
  TaxPer,
  Insurance,
  InsurancePer,
  Hoa,
  HoaPer,
  Escrow,
  PmiRate,
  HomeValue,
  Pmi,
};

// The size is spelled out: a label too many does not compile, but one too few leaves the last
// label empty without a word.
constexpr std::array<std::string_view, 21> kInputLabels = {
    "Amount",
    "Rate % a year",
    "Term (payments)",
    "Payments a year (12, 26 or 52)",
    "First payment",
    "Half the monthly payment every two weeks",
    "Fixed payment (empty: the annuity)",
    "Interest rounding (nearest, down or up)",
    "Interest-only payments",
    "Balloon: the payment that takes the balance (0: none)",
    "Recast after a lump sum",
    "Tax",
    "Tax per (year or month)",
    "Insurance",
    "Insurance per (year or month)",
    "HOA",
    "HOA per (year or month)",
    "Escrow a payment",
    "PMI % a year of the amount (0: none)",
    "Home value (0: none)",
    "PMI a payment, while the balance is above 78 % of the home value",
};

// The results, one row each under the inputs, formulas over the scenario sheets.
enum class Result {
  // As with the inputs, the position gives both the row and the index in kResultLabels, so both
  // lists must keep the same order.
  Payments,
  PayoffDate,
  FirstPayment,
  TotalInterest,
  TotalPrincipal,
  TotalExtra,
  TotalPaid,
  TotalEscrow,
  TotalPmi,
  LastPmiDate,
  TotalOutlay,
  InterestSaved,
  PaymentsSaved,
  BalanceLeft,
};

constexpr std::array<std::string_view, 14> kResultLabels = {
    "Payments",
    "Payoff date",
    "First payment (principal and interest)",
    "Total interest",
    "Total scheduled principal",
    "Total extras",
    "Total paid",
    "Total escrow",
    "Total PMI",
    "Last PMI",
    "Total outlay with escrow and PMI",
    "Interest saved against the first",
    "Payments saved against the first (- between plans of two periods)",
    "Balance left after the sheet's last row (red: an edit needs more rows than the sheet has)",
};

// What is paid at closing and the disclosure figures, under the results where a scenario gives
// a cost or a closing date: the costs are inputs, the figures formulas over them and the schedule
// (docs/plan.md, "Costs and the disclosure figures"), the APR the program's own.
enum class Cost {
  // The first three are numbers to edit; the points paid are a formula; the figures after them are
  // formulas or fixed numbers depending on the scenario's extras. The position again fixes the
  // row.
  Points,
  Fees,
  ClosingCosts,
  PointsPaid,
  AmountFinanced,
  FinanceCharge,
  TotalOfPayments,
  Tip,
  PaidIn5Years,
  PrincipalIn5Years,
  Apr,
};

constexpr std::array<std::string_view, 11> kCostLabels = {
    "Points % of the amount",
    "Fees (prepaid finance charges)",
    "Closing costs (no finance charge)",
    "Points (the amount × the points, to the cent)",
    "Amount financed",
    "Finance charge (interest, points, fees and PMI)",
    "Total of payments (principal, interest and PMI)",
    "TIP: total interest % of the amount",
    "In 5 years: principal, interest, PMI and loan costs",
    "In 5 years: principal",
    "APR % (the program's, for the inputs and closing date as written: no formula, it does not "
    "recompute)",
};

// An adjustable rate's highest payment, under the costs (or the results).
constexpr std::array<std::string_view, 2> kArmLabels = {
    "Max payment (adjustable rate: the highest scheduled payment)",
    "Max payment first paid",
};

constexpr std::string_view kArmTitle =
    "Adjustable rate (its resets are the sheet's rate changes; with interest-only payments, a "
    "balloon or a fixed payment, the program's figures, not formulas)";

constexpr std::string_view kCostTitle =
    "Costs and disclosure (a scenario with extras: the program's figures of its schedule without "
    "them, not formulas)";

// Where things stand on the Summary sheet (rows and columns from 0).
constexpr lxw_row_t kHeaderRow = 3;
// The blocks follow one another with a blank row between. With 21 inputs from row 4, the results'
// header falls on row 26 and their first row on 27; 14 results then put the cost header on 42. The
// rows move by themselves when a label is added.
constexpr lxw_row_t kFirstInputRow = kHeaderRow + 1;
constexpr lxw_row_t kResultHeaderRow = kFirstInputRow + kInputLabels.size() + 1;
constexpr lxw_row_t kFirstResultRow = kResultHeaderRow + 1;
constexpr lxw_row_t kCostHeaderRow = kFirstResultRow + kResultLabels.size() + 1;
constexpr lxw_row_t kFirstCostRow = kCostHeaderRow + 1;

// The row `count` rows below `row`; a sheet's few label rows always fit a row number.
constexpr lxw_row_t RowsAfter(lxw_row_t row, std::size_t count) {
  return row + static_cast<lxw_row_t>(count);
}

// The columns of a scenario sheet: the schedule, its helpers, then the tables of what is paid
// besides, each with room for a few more rows.
enum Column : lxw_col_t {
  // The order up to kProductRemainder must match kScheduleTitles, and some column formats are set
  // for whole runs, such as kOpening to kScheduled. Moving a column can therefore change its
  // number format as well.
  kNo,
  kDate,
  kRate,
  kOpening,
  kInterest,
  kPrincipal,
  kExtra,
  kPayment,
  kBalance,
  kEscrow,
  kPmi,
  kOutlay,
  kScheduled,
  kRateChangesTaken,
  kExtrasAsked,
  kLumpsAsked,
  kBalanceCents,
  kRateDigits,
  kProductMiddle,
  kProductWhole,
  kProductRemainder,
  // Adding 2 leaves one empty column before each table, so that the tables stand apart from the
  // schedule and from one another.
  kExtraAmount = kProductRemainder + 2,
  kExtraFrom,
  kExtraTo,
  kYearlyAmount = kExtraTo + 2,
  kYearlyMonth,
  kLumpAmount = kYearlyMonth + 2,
  kLumpDate,
  kChangeRate = kLumpDate + 2,
  kChangeDate,
  kChangePeriod,
  kChangePayment,
};

// The size follows the last column of the schedule itself; the side tables get their titles in
// WriteTables.
constexpr std::array<std::string_view, kProductRemainder + 1> kScheduleTitles = {
    "No.",
    "Date",
    "Rate %",
    "Opening balance",
    "Interest",
    "Principal",
    "Extra",
    "Payment",
    "Balance",
    "Escrow",
    "PMI",
    "Outlay",
    "Scheduled payment",
    "Rate changes taken",
    "Extras asked",
    "Lump sums asked",
    "Opening balance in cents",
    "Rate's digits (the rate times 10 to the Summary's scale)",
    "Cents × digits: middle part (exact in parts)",
    "Cents × digits over 100 × the scale: whole",
    "Cents × digits over 100 × the scale: remainder",
};

// The formulas' ranges include these rows, so an entry made in them counts without a change to a
// formula.
constexpr lxw_row_t kSpareRows = 4;  // blank rows under each table, for the user's own
constexpr std::size_t kMostSheetName = 31;

std::uint8_t DashOf(SheetDash dash) {
  switch (dash) {
    case SheetDash::Solid:
      return LXW_CHART_LINE_DASH_SOLID;
    case SheetDash::Dash:
      return LXW_CHART_LINE_DASH_DASH;
    case SheetDash::RoundDot:
      return LXW_CHART_LINE_DASH_ROUND_DOT;
    case SheetDash::LongDashDot:
      return LXW_CHART_LINE_DASH_LONG_DASH_DOT;
    case SheetDash::SquareDot:
      return LXW_CHART_LINE_DASH_SQUARE_DOT;
    case SheetDash::LongDashDotDot:
      return LXW_CHART_LINE_DASH_LONG_DASH_DOT_DOT;
    case SheetDash::DashDot:
      return LXW_CHART_LINE_DASH_DASH_DOT;
  }
  // Reached only by a value outside the enumerators; it gets a solid line.
  return LXW_CHART_LINE_DASH_SOLID;
}

// A column's letters: A to Z, then AA, AB, ...
std::string ColumnName(lxw_col_t col) {
  std::string name;
  // There is no letter for zero, so one is taken off before each division. Column 27 starts as 28:
  // 27 % 26 is 1, a B, and 27 / 26 leaves 1, an A, which gives AB.
  for (unsigned number = col + 1U; number > 0; number = (number - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (number - 1) % 26));
  }
  return name;
}

std::string Cell(lxw_row_t row, lxw_col_t col) {
  // Rows are counted from 0 in this code and from 1 in formulas: row 4, column 1 is B5.
  return ColumnName(col) + std::to_string(row + 1);
}

std::string AbsoluteCell(lxw_row_t row, lxw_col_t col) {
  return "$" + ColumnName(col) + "$" + std::to_string(row + 1);
}

// A column's cells from `first` to `last` row, absolute: "$S$2:$S$7".
std::string Range(lxw_col_t col, lxw_row_t first, lxw_row_t last) {
  return AbsoluteCell(first, col) + ":" + AbsoluteCell(last, col);
}

// A sheet's name inside a formula.
std::string Quoted(const std::string& sheet) {
  std::string quoted = "'";
  // An apostrophe inside a quoted sheet name is written twice, or it would end the name.
  for (const char c : sheet) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

double Money(Cents cents) {
  // Whole cents become an amount only at this point, so the sums before it stay exact.
  return static_cast<double>(cents) / 100;
}

// Days since 1899-12-30, the spreadsheet's day 0.
double Serial(std::chrono::year_month_day date) {
  using namespace std::chrono;
  // The day count is taken from the calendar and does not depend on a time zone; 2025-01-01 comes
  // out as 45658.
  return static_cast<double>((sys_days(date) - sys_days(1899y / December / 30)).count());
}

double RateValue(plan::DecimalRate rate) {
  // Goes through the decimal text, which gives the double nearest to the rate as written: 6.25
  // stays 6.25.
  return std::stod(plan::RateText(rate));
}

// A scenario's name as a sheet may be named: without []:*?/\ and control characters, an
// apostrophe as U+2019 (spreadsheets differ in reading one inside a quoted sheet name), at most 31
// characters, unlike every other sheet's in any case.
std::string SheetName(const std::string& name, std::set<std::string>& taken) {
  std::string base;
  // Cutting to 27 leaves four characters for a suffix such as " (2)" within the limit of 31.
  for (const char c : Utf8Prefix(name, kMostSheetName - 4)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'') {
      base += "\u2019";
    } else {
      const bool refused = byte < 0x20 || byte == 0x7F ||
                           std::string_view("[]:*?/\\").find(c) != std::string_view::npos;
      base += refused ? '_' : c;
    }
  }
  if (base.empty()) base = "Scenario";
  // Names are compared in lower case, because a spreadsheet takes "Base" and "base" for the same
  // sheet. The folding covers single-byte letters as tolower knows them.
  const auto folded = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::string sheet = base;
  // Counts up from 2 until the name is free: a second "Base" becomes "Base (2)". "History" is
  // refused from the start because Excel keeps that name for itself.
  for (int copy = 2; taken.contains(folded(sheet)) || folded(sheet) == "history"; ++copy) {
    sheet = base + " (" + std::to_string(copy) + ")";
  }
  taken.insert(folded(sheet));
  return sheet;
}

std::uint32_t ColourOf(std::string_view hex) {
  // Drops the leading sign before the hexadecimal digits, so the text must be at least one
  // character long.
  return static_cast<std::uint32_t>(std::stoul(std::string(hex.substr(1)), nullptr, 16));
}

std::string_view PerText(const std::optional<plan::Charge>& charge) {
  // A scenario without the charge also gets "year", which has no effect while its amount is 0.
  return charge && charge->per == plan::Charge::Per::Month ? "month" : "year";
}

// Rates are scaled to whole numbers by this power of ten in the interest's formula, so that a
// balance in cents times the rate divides exactly: 4 decimals, or more where a rate has them.
int RatePlaces(const plan::Plan& plan) {
  // One scale serves the whole workbook, so PMI and points count as well as interest rates. With
  // rates of 6.25 and 5.12345 the scale is 5, and the first has the digits 625000.
  int places = 4;
  for (const ScenarioPlan& scenario : plan.scenarios) {
    places = std::max(places, scenario.terms.rate.places);
    for (const plan::RateChange& change : scenario.terms.rate_changes) {
      places = std::max(places, change.rate.places);
    }
    if (scenario.terms.pmi) places = std::max(places, scenario.terms.pmi->places);
    if (scenario.terms.points) places = std::max(places, scenario.terms.points->places);
  }
  return places;
}

// A share of whole × 10^k + remainder over `per_year` × 10^k, in cents, rounded as `rounding`
// says ("nearest" half up, "down", "up"; empty: nearest): the quotient and its remainder are whole
// numbers below 2^53, so the half is decided exactly.
std::string RoundedShare(const std::string& whole, const std::string& remainder,
                         const std::string& per_year, int k, const std::string& rounding) {
  // What the division by `per_year` leaves, on the scale of 10^k. For 100,000.00 at 6.25 over 12,
  // whole is 625000, remainder 0 and k 6: the quotient is 52083, the MOD is 4, so this is 4 ×
  // 10^6.
  const std::string left =
      "(MOD(" + whole + "," + per_year + ")*" + PowerOfTen(k) + "+" + remainder + ")";
  // Doubling the rest compares it with a half without dividing: in the example 8 × 10^6 is below
  // 12 × 10^6, so nothing is added and the share is 52083 cents. "up" would make it 52084, since
  // the rest is above 0.
  const std::string half_up = "IF(2*" + left + ">=" + per_year + "*" + PowerOfTen(k) + ",1,0)";
  const std::string up = rounding.empty() ? half_up
                                          : "IF(" + rounding + "=\"down\",0,IF(" + rounding +
                                                "=\"up\",IF(" + left + ">0,1,0)," + half_up + "))";
  return "(QUOTIENT(" + whole + "," + per_year + ")+" + up + ")";
}

struct Formats {
  // FormatsOf fills these by position, so a format added here needs its maker at the same place
  // there.
  lxw_format* title;
  lxw_format* header;
  lxw_format* label;
  lxw_format* money;
  lxw_format* date;
  lxw_format* rate;
  lxw_format* thousandths;  // the APR and TIP, three decimals
  lxw_format* count;
  lxw_format* note;
  lxw_format* helper;
  lxw_format* alert_money;  // red where it is not 0.00
  lxw_format* alert;
};

Formats FormatsOf(const XlsxLibrary& xlsx, lxw_workbook* book) {
  // Each call adds a format to the workbook and lets the given function set its properties; the
  // pointers stay usable only while the workbook is open.
  const auto make = [&xlsx, book](auto&& set) {
    lxw_format* format = xlsx.workbook_add_format(book);
    set(format);
    return format;
  };
  return {
      make([&xlsx](lxw_format* f) {
        xlsx.format_set_bold(f);
        xlsx.format_set_font_size(f, 14);
      }),
      make([&xlsx](lxw_format* f) {
        xlsx.format_set_bold(f);
        xlsx.format_set_bottom(f, LXW_BORDER_THIN);
        xlsx.format_set_text_wrap(f);
        xlsx.format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
      }),
      make([&xlsx](lxw_format* f) { xlsx.format_set_text_wrap(f); }),
      make([&xlsx](lxw_format* f) { xlsx.format_set_num_format(f, "#,##0.00"); }),
      make([&xlsx](lxw_format* f) { xlsx.format_set_num_format(f, "yyyy-mm-dd"); }),
      make([&xlsx](lxw_format* f) { xlsx.format_set_num_format(f, "0.00#######"); }),
      make([&xlsx](lxw_format* f) { xlsx.format_set_num_format(f, "0.000"); }),
      make([&xlsx](lxw_format* f) { xlsx.format_set_num_format(f, "0"); }),
      make([&xlsx](lxw_format* f) {
        xlsx.format_set_italic(f);
        xlsx.format_set_font_color(f, 0x5B6470);
      }),
      make([&xlsx](lxw_format* f) { xlsx.format_set_font_color(f, 0x5B6470); }),
      make([&xlsx](lxw_format* f) {
        // Three sections, for positive, negative and zero: the first two are red, so a balance
        // left over stands out and 0.00 stays plain.
        xlsx.format_set_num_format(f, "[Red]#,##0.00;[Red]-#,##0.00;0.00");
      }),
      make([&xlsx](lxw_format* f) {
        xlsx.format_set_bold(f);
        xlsx.format_set_font_color(f, 0xC00000);
      }),
  };
}

// One scenario's sheet and its column of inputs on the Summary sheet, and how its formulas
// name them.
struct ScenarioSheet {
  const ScenarioPlan* scenario = nullptr;
  std::string name;
  lxw_col_t summary_col = 0;
  // Row 0 holds the titles, so a period's number is also its row: a term of 360 payments ends at
  // row 360, which formulas call 361.
  lxw_row_t last_row = 0;    // of the schedule: one row a period of the whole term
  lxw_row_t extras_end = 0;  // the last row of each table
  lxw_row_t yearly_end = 0;
  lxw_row_t lumps_end = 0;
  lxw_row_t changes_end = 0;

  // The absolute address of one of this scenario's inputs; the amount of the first scenario is
  // Summary!$B$5. Being absolute, it survives the copying of a schedule row.
  std::string In(Input input) const {
    return "Summary!" + AbsoluteCell(kFirstInputRow + static_cast<lxw_row_t>(input), summary_col);
  }
  // A whole schedule column without its title, for use from another sheet; dates of a 360-payment
  // scenario are $B$2:$B$361 after the quoted name.
  std::string At(lxw_col_t col) const { return Quoted(name) + "!" + Range(col, 1, last_row); }
};

class WorkbookWriter {
 public:
  // The initialisers build on one another in the order the members are declared: costs_ places the
  // adjustable rate's header, and that header places the chart. With both blocks they fall on rows
  // 55 and 59, counted from 0; with neither, both are 42. The plan is kept by reference and must
  // outlive the writer.
  WorkbookWriter(const plan::Plan& plan, const std::string& path)
      : plan_(plan),
        rate_scale_(RatePlaces(plan)),
        costs_(std::any_of(plan.scenarios.begin(), plan.scenarios.end(),
                           [](const ScenarioPlan& s) { return plan::HasCosts(s.terms); })),
        adjustable_(std::any_of(
            plan.scenarios.begin(), plan.scenarios.end(),
            [](const ScenarioPlan& s) { return s.summary.max_payment_date.has_value(); })),
        arm_header_row_(costs_ ? RowsAfter(kFirstCostRow, kCostLabels.size() + 1) : kCostHeaderRow),
        chart_row_(adjustable_ ? RowsAfter(arm_header_row_, kArmLabels.size() + 2)
                               : arm_header_row_) {
    lxw_workbook_options options{};
    options.use_zip64 = LXW_FALSE;
    // Each row goes to the library's temporary file as the next begins, so that its memory is a
    // row's whatever the plan; those files stand in the workbook's own folder, unlinked as they
    // are made.
    options.constant_memory = LXW_TRUE;
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent folder, and the temporary files then go to the current one.
    if (folder.empty()) folder = ".";
    options.tmpdir = folder.data();
    book_ = xlsx_.workbook_new_opt(path.c_str(), &options);
    if (book_ == nullptr) throw std::runtime_error("the workbook could not be started");
    formats_ = FormatsOf(xlsx_, book_);
    // Starting with this entry turns a scenario called "Summary" into the sheet "Summary (2)".
    std::set<std::string> taken = {"summary"};
    for (std::size_t i = 0; i < plan.scenarios.size(); ++i) {
      ScenarioSheet sheet;
      sheet.scenario = &plan.scenarios[i];
      sheet.name = SheetName(plan.scenarios[i].name, taken);
      sheet.summary_col = static_cast<lxw_col_t>(i + 1);
      const PlanTerms& terms = plan.scenarios[i].terms;
      sheet.last_row = static_cast<lxw_row_t>(plan::LastPeriod(terms));
      // Table rows start at 1, so two extras fill rows 1 and 2 and the range ends at row 6, four
      // blank rows later.
      sheet.extras_end = static_cast<lxw_row_t>(terms.extras.size()) + kSpareRows;
      sheet.yearly_end = static_cast<lxw_row_t>(terms.yearly_extras.size()) + kSpareRows;
      sheet.lumps_end = static_cast<lxw_row_t>(terms.lump_sums.size()) + kSpareRows;
      sheet.changes_end = static_cast<lxw_row_t>(terms.rate_changes.size()) + kSpareRows;
      sheets_.push_back(sheet);
    }
  }
  // The writer closes its workbook in the destructor, and a copy would close the same one twice.
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;
  ~WorkbookWriter() {
    // Runs only when Write did not reach its own close, for instance after an exception. The
    // result is not checked, because a destructor must not throw while another exception is on its
    // way.
    if (book_ != nullptr) xlsx_.workbook_close(book_);
  }

  void Write() {
    // Summary is added first and so becomes the first tab. All sheets exist before a cell is
    // written, since the Summary's formulas and chart name the scenario sheets.
    lxw_worksheet* summary = xlsx_.workbook_add_worksheet(book_, "Summary");
    std::vector<lxw_worksheet*> schedules;
    for (const ScenarioSheet& sheet : sheets_) {
      schedules.push_back(xlsx_.workbook_add_worksheet(book_, sheet.name.c_str()));
      if (schedules.back() == nullptr)
        throw std::runtime_error("no sheet could be named " + sheet.name);
    }
    WriteSummary(summary);
    for (std::size_t i = 0; i < sheets_.size(); ++i) WriteScenario(schedules[i], sheets_[i]);
    // book_ is cleared before the close, so that a failed close, which throws through Check, does
    // not lead the destructor to close the workbook again.
    lxw_workbook* book = book_;
    book_ = nullptr;
    Check(xlsx_.workbook_close(book));
  }

 private:
  void Check(lxw_error error) const {
    if (error != LXW_NO_ERROR) throw std::runtime_error(xlsx_.lxw_strerror(error));
  }
  // The library writes a row out once the next one begins: cells of the sheet that takes them
  // out of order wait here and are written in row order.
  struct PendingCell {
    lxw_row_t row;
    lxw_col_t col;
    std::function<lxw_error()> write;
  };
  void Put(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, std::function<lxw_error()> write) {
    // Only the sheet named in pending_sheet_ has its cells held back; cells of other sheets are
    // written at once and must come in row order by themselves. A held cell's error therefore
    // appears only when WritePending runs it.
    if (sheet == pending_sheet_) {
      pending_.push_back({row, col, std::move(write)});
    } else {
      Check(write());
    }
  }
  void WritePending(lxw_row_t through) {
    // Sorts what is waiting by row and column, writes the cells up to and including row `through`,
    // and keeps the rest for a later call. The sort is stable, so two writes to the same cell keep
    // the order in which they were made.
    std::stable_sort(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) {
      return std::tie(a.row, a.col) < std::tie(b.row, b.col);
    });
    const auto end =
        std::find_if(pending_.begin(), pending_.end(),
                     [through](const PendingCell& cell) { return cell.row > through; });
    for (auto cell = pending_.begin(); cell != end; ++cell) Check(cell->write());
    pending_.erase(pending_.begin(), end);
  }
  void Number(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, double value,
              lxw_format* format) {
    Put(sheet, row, col,
        [=, this] { return xlsx_.worksheet_write_number(sheet, row, col, value, format); });
  }
  void String(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, std::string_view text,
              lxw_format* format) {
    // The text is copied into the function, because the call may wait until long after the string
    // behind the view is gone.
    Put(sheet, row, col, [=, this, text = std::string(text)] {
      return xlsx_.worksheet_write_string(sheet, row, col, text.c_str(), format);
    });
  }
  void Formula(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& formula,
               lxw_format* format, double value) {
    // Copies the formula too, as it is often a temporary. `value` is the result stored beside the
    // formula, which a program that does not recalculate shows as it is.
    Put(sheet, row, col, [=, this] {
      return xlsx_.worksheet_write_formula_num(sheet, row, col, formula.c_str(), format, value);
    });
  }
  void EmptyFormula(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& formula,
                    lxw_format* format) {
    // The cached result is an empty text and not 0, just what the formulas give for a row without
    // a period.
    TextFormula(sheet, row, col, formula, format, "");
  }
  void TextFormula(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& formula,
                   lxw_format* format, std::string_view value) {
    Put(sheet, row, col, [=, this, value = std::string(value)] {
      return xlsx_.worksheet_write_formula_str(sheet, row, col, formula.c_str(), format,
                                               value.c_str());
    });
  }

  // An input of a later scenario that is the first's is a reference to it, so that a change of
  // the first carries over to every scenario that shares it.
  void InputNumber(lxw_worksheet* sheet, std::size_t index, Input input, double value,
                   double first_value, lxw_format* format) {
    SharedNumber(sheet, index, kFirstInputRow + static_cast<lxw_row_t>(input), value, first_value,
                 format);
  }
  void SharedNumber(lxw_worksheet* sheet, std::size_t index, lxw_row_t row, double value,
                    double first_value, lxw_format* format) {
    const auto col = static_cast<lxw_col_t>(index + 1);
    // The reference is made only where the two values are equal at the time of writing. If the
    // first scenario has 6.25 in B6, a second one with 6.25 gets =B6, while one with 6.5 gets its
    // own number.
    if (index > 0 && value == first_value) {
      Formula(sheet, row, col, "=" + Cell(row, 1), format, value);
    } else {
      Number(sheet, row, col, value, format);
    }
  }
  void InputText(lxw_worksheet* sheet, std::size_t index, Input input, std::string_view value,
                 std::string_view first_value) {
    const lxw_row_t row = kFirstInputRow + static_cast<lxw_row_t>(input);
    const auto col = static_cast<lxw_col_t>(index + 1);
    if (index > 0 && value == first_value) {
      TextFormula(sheet, row, col, "=" + Cell(row, 1), nullptr, value);
    } else {
      String(sheet, row, col, value, nullptr);
    }
  }
  void InputFlag(lxw_worksheet* sheet, std::size_t index, Input input, bool value) {
    const lxw_row_t row = kFirstInputRow + static_cast<lxw_row_t>(input);
    const auto col = static_cast<lxw_col_t>(index + 1);
    // A flag is written in each column as its own TRUE or FALSE, not as a reference.
    Put(sheet, row, col,
        [=, this] { return xlsx_.worksheet_write_boolean(sheet, row, col, value, nullptr); });
  }

  void WriteInputs(lxw_worksheet* summary, std::size_t index) {
    const PlanTerms& t = plan_.scenarios[index].terms;
    const PlanTerms& f = plan_.scenarios.front().terms;
    const ScenarioSheet& s = sheets_[index];
    const auto cents = [](const std::optional<Cents>& value) {
      // -1 stands for no fixed payment in the comparison with the first scenario only and is not
      // written. No real payment equals it, so a scenario with a payment never refers to an empty
      // cell of the first.
      return value ? Money(*value) : -1.0;
    };
    const auto charge = [](const std::optional<plan::Charge>& value) {
      return value ? Money(value->amount) : 0.0;
    };
    InputNumber(summary, index, Input::Amount, Money(t.amount), Money(f.amount), formats_.money);
    InputNumber(summary, index, Input::Rate, RateValue(t.rate), RateValue(f.rate), formats_.rate);
    InputNumber(summary, index, Input::Term, t.term_periods, f.term_periods, formats_.count);
    InputNumber(summary, index, Input::PerYear, plan::PeriodsPerYear(t.period),
                plan::PeriodsPerYear(f.period), formats_.count);
    InputNumber(summary, index, Input::Start, Serial(t.start), Serial(f.start), formats_.date);
    InputFlag(summary, index, Input::Accelerated, t.accelerated);
    // Without a fixed payment the cell stays empty. The scheduled payment's formula tests for
    // that, so a 0 here would be taken as a payment of nothing.
    if (t.payment) {
      InputNumber(summary, index, Input::FixedPayment, Money(*t.payment), cents(f.payment),
                  formats_.money);
    }
    InputText(summary, index, Input::Rounding, plan::RoundingName(t.interest_rounding),
              plan::RoundingName(f.interest_rounding));
    InputNumber(summary, index, Input::InterestOnly, t.interest_only_periods,
                f.interest_only_periods, formats_.count);
    InputNumber(summary, index, Input::Balloon, t.balloon_period, f.balloon_period, formats_.count);
    InputFlag(summary, index, Input::Recast, t.recast);
    InputNumber(summary, index, Input::Tax, charge(t.tax), charge(f.tax), formats_.money);
    InputText(summary, index, Input::TaxPer, PerText(t.tax), PerText(f.tax));
    InputNumber(summary, index, Input::Insurance, charge(t.insurance), charge(f.insurance),
                formats_.money);
    InputText(summary, index, Input::InsurancePer, PerText(t.insurance), PerText(f.insurance));
    InputNumber(summary, index, Input::Hoa, charge(t.hoa), charge(f.hoa), formats_.money);
    InputText(summary, index, Input::HoaPer, PerText(t.hoa), PerText(f.hoa));
    const auto rate_or_zero = [](const std::optional<plan::DecimalRate>& rate) {
      return rate ? RateValue(*rate) : 0.0;
    };
    InputNumber(summary, index, Input::PmiRate, rate_or_zero(t.pmi), rate_or_zero(f.pmi),
                formats_.rate);
    InputNumber(summary, index, Input::HomeValue, t.home_value ? Money(*t.home_value) : 0.0,
                f.home_value ? Money(*f.home_value) : 0.0, formats_.money);
    // Each charge spread over the payments of a year, rounded half up on its own; the cents
    // are whole before they are divided, so that a half cent is exact.
    const auto per_payment = [&](Input amount, Input per) {
      // A monthly charge is first brought to a year: 50.00 a month at 26 payments is 5000 × 12 /
      // 26 = 2307.69, rounded to 2308 cents, or 23.08. Rounding each charge before adding them can
      // give another cent than rounding their sum.
      return "ROUND(ROUND(" + s.In(amount) + "*100,0)*IF(" + s.In(per) + "=\"month\",12,1)/" +
             s.In(Input::PerYear) + ",0)/100";
    };
    // front() needs a ledger with at least one period; the first period's escrow serves as the
    // cached value.
    const PlanPeriod& first_period = s.scenario->periods.front();
    Formula(summary, kFirstInputRow + static_cast<lxw_row_t>(Input::Escrow),
            static_cast<lxw_col_t>(index + 1),
            "=" + per_payment(Input::Tax, Input::TaxPer) + "+" +
                per_payment(Input::Insurance, Input::InsurancePer) + "+" +
                per_payment(Input::Hoa, Input::HoaPer),
            formats_.money, Money(first_period.escrow));
    // PMI drops to 0 in periods where it is not charged, so the largest amount in the schedule is
    // taken as the charge while it runs.
    Cents pmi = 0;
    for (const PlanPeriod& period : s.scenario->periods) pmi = std::max(pmi, period.pmi);
    // The amount in cents × the PMI rate's digits, over 100 × the scale and the payments of a
    // year, half up: exact in parts, as the interest.
    const std::string amount_cents = "ROUND(" + s.In(Input::Amount) + "*100,0)";
    const std::string pmi_digits =
        "ROUND(" + s.In(Input::PmiRate) + "*" + PowerOfTen(rate_scale_) + ",0)";
    const std::string middle = ProductMiddle(amount_cents, pmi_digits);
    // The scale turns the rate into whole digits and the further 2 places account for the percent:
    // at a scale of 4 the product is divided by 10^6.
    const int k = rate_scale_ + 2;
    Formula(summary, kFirstInputRow + static_cast<lxw_row_t>(Input::Pmi),
            static_cast<lxw_col_t>(index + 1),
            "=IF(" + s.In(Input::PmiRate) + "=0,0," +
                RoundedShare(ProductOverPowerOfTen(amount_cents, pmi_digits, middle, k),
                             ProductRemainder(amount_cents, pmi_digits, middle, k),
                             s.In(Input::PerYear), k, "") +
                "/100)",
            formats_.money, Money(pmi));
  }

  void WriteResults(lxw_worksheet* summary, std::size_t index) {
    const ScenarioSheet& s = sheets_[index];
    const plan::PlanSummary& r = s.scenario->summary;
    const plan::PlanSummary& first = sheets_.front().scenario->summary;
    const auto col = static_cast<lxw_col_t>(index + 1);
    const auto row = [](Result result) { return kFirstResultRow + static_cast<lxw_row_t>(result); };
    // The sums are rounded to cents again, because adding many amounts held in binary can leave a
    // tiny error at the end.
    const auto sum = [&](lxw_col_t column) { return "=ROUND(SUM(" + s.At(column) + "),2)"; };
    // COUNT takes numbers only, so the rows whose period number is an empty text are not counted.
    // The result is also the place of the last payment, which the payoff date uses as its index.
    const std::string payments = Cell(row(Result::Payments), col);
    Formula(summary, row(Result::Payments), col, "=COUNT(" + s.At(kNo) + ")", formats_.count,
            r.payments);
    Formula(summary, row(Result::PayoffDate), col, "=INDEX(" + s.At(kDate) + "," + payments + ")",
            formats_.date, Serial(r.payoff_date));
    Formula(summary, row(Result::FirstPayment), col,
            "=ROUND(" + Quoted(s.name) + "!" + AbsoluteCell(1, kInterest) + "+" + Quoted(s.name) +
                "!" + AbsoluteCell(1, kPrincipal) + ",2)",
            formats_.money, Money(r.payment));
    Formula(summary, row(Result::TotalInterest), col, sum(kInterest), formats_.money,
            Money(r.total_interest));
    Formula(summary, row(Result::TotalPrincipal), col, sum(kPrincipal), formats_.money,
            Money(r.total_principal));
    Formula(summary, row(Result::TotalExtra), col, sum(kExtra), formats_.money,
            Money(r.total_extra));
    Formula(summary, row(Result::TotalPaid), col, sum(kPayment), formats_.money,
            Money(r.total_paid));
    Formula(summary, row(Result::TotalEscrow), col, sum(kEscrow), formats_.money,
            Money(r.total_escrow));
    Formula(summary, row(Result::TotalPmi), col, sum(kPmi), formats_.money, Money(r.total_pmi));
    // The number of periods with PMI serves as the place of the last one. That holds as long as
    // PMI is charged from the first payment without a gap: with 50 charged periods, the 50th date
    // is the answer.
    const std::string charged = "COUNTIF(" + s.At(kPmi) + ",\">0\")";
    const std::string last_pmi =
        "=IF(" + charged + "=0,\"\",INDEX(" + s.At(kDate) + "," + charged + "))";
    if (r.last_pmi_date) {
      Formula(summary, row(Result::LastPmiDate), col, last_pmi, formats_.date,
              Serial(*r.last_pmi_date));
    } else {
      EmptyFormula(summary, row(Result::LastPmiDate), col, last_pmi, formats_.date);
    }
    Formula(summary, row(Result::TotalOutlay), col, sum(kOutlay), formats_.money,
            Money(r.total_outlay));
    // The first scenario's cell is absolute and the own one relative; in the first column the
    // formula subtracts the cell from itself and gives 0.
    Formula(summary, row(Result::InterestSaved), col,
            "=ROUND(" + AbsoluteCell(row(Result::TotalInterest), 1) + "-" +
                Cell(row(Result::TotalInterest), col) + ",2)",
            formats_.money, Money(first.total_interest - r.total_interest));
    // A count only between plans of one period, "-" between others, as every output says.
    const lxw_row_t per_year = kFirstInputRow + static_cast<lxw_row_t>(Input::PerYear);
    const std::string payments_saved =
        "=IF(" + AbsoluteCell(per_year, 1) + "<>" + Cell(per_year, col) + ",\"-\"," +
        AbsoluteCell(row(Result::Payments), 1) + "-" + payments + ")";
    // The balance after the sheet's last row: 0.00 as written, more where an edit (a longer
    // term, no balloon, more payments a year) makes the loan outrun the sheet's rows.
    Formula(summary, row(Result::BalanceLeft), col,
            "=N(" + Quoted(s.name) + "!" + AbsoluteCell(s.last_row, kBalance) + ")",
            formats_.alert_money, 0);
    // No count means that the two plans have different periods, and the cached text is then the
    // same "-" that the formula gives.
    if (const std::optional<int> saved =
            plan::SavingsOf(*sheets_.front().scenario, *s.scenario).periods_saved) {
      Formula(summary, row(Result::PaymentsSaved), col, payments_saved, formats_.count, *saved);
    } else {
      TextFormula(summary, row(Result::PaymentsSaved), col, payments_saved, formats_.count, "-");
    }
  }

  // The costs of one scenario and its disclosure. The figures are of the contract's schedule,
  // which is the sheet's where the scenario has no extras: sums of its cells then; with extras,
  // the program's figures of the schedule without them.
  void WriteCosts(lxw_worksheet* summary, std::size_t index) {
    const ScenarioSheet& s = sheets_[index];
    const PlanTerms& t = s.scenario->terms;
    const PlanTerms& f = plan_.scenarios.front().terms;
    const auto col = static_cast<lxw_col_t>(index + 1);
    const auto row = [](Cost cost) { return kFirstCostRow + static_cast<lxw_row_t>(cost); };
    const auto at = [&](Cost cost) { return AbsoluteCell(row(cost), col); };
    const auto result = [&](Result r) {
      return AbsoluteCell(kFirstResultRow + static_cast<lxw_row_t>(r), col);
    };
    // A scenario without points gets 0, so that the cell can be edited and the formula below still
    // works.
    const auto points = [](const PlanTerms& terms) {
      return terms.points ? RateValue(*terms.points) : 0.0;
    };
    SharedNumber(summary, index, row(Cost::Points), points(t), points(f), formats_.rate);
    SharedNumber(summary, index, row(Cost::Fees), Money(t.fees), Money(f.fees), formats_.money);
    SharedNumber(summary, index, row(Cost::ClosingCosts), Money(t.closing_costs),
                 Money(f.closing_costs), formats_.money);
    // The amount in cents × the points' digits, over 100 × the scale, half up: exact in parts.
    const std::string amount_cents = "ROUND(" + s.In(Input::Amount) + "*100,0)";
    const std::string points_digits =
        "ROUND(" + at(Cost::Points) + "*" + PowerOfTen(rate_scale_) + ",0)";
    const std::string middle = ProductMiddle(amount_cents, points_digits);
    const int k = rate_scale_ + 2;
    // The points use the same exact split as the interest with a divisor of 1. For 250,000.00 at
    // 1.125 points, 25,000,000 × 11250 over 10^6 is 281250 cents, or 2,812.50.
    Formula(summary, row(Cost::PointsPaid), col,
            "=" +
                RoundedShare(ProductOverPowerOfTen(amount_cents, points_digits, middle, k),
                             ProductRemainder(amount_cents, points_digits, middle, k), "1", k, "") +
                "/100",
            formats_.money, Money(plan::PointsCents(t)));
    const std::optional<plan::Disclosure>& d = s.scenario->summary.disclosure;
    const bool has_extras = !t.extras.empty() || !t.yearly_extras.empty() || !t.lump_sums.empty();
    const auto figure = [&](Cost cost, const std::string& formula, double value,
                            lxw_format* format) {
      // Three outcomes: a formula without extras, a fixed number with extras and a disclosure, and
      // an empty cell with extras but no disclosure.
      if (!has_extras) {
        Formula(summary, row(cost), col, formula, format, value);
      } else if (d) {
        Number(summary, row(cost), col, value, format);
      }
    };
    // Points and fees together; this part lowers the amount financed and raises the finance
    // charge, so both formulas take it from here.
    const std::string prepaid = at(Cost::PointsPaid) + "+" + at(Cost::Fees);
    figure(Cost::AmountFinanced, "=ROUND(" + s.In(Input::Amount) + "-(" + prepaid + "),2)",
           d ? Money(d->amount_financed) : 0, formats_.money);
    figure(Cost::FinanceCharge,
           "=ROUND(" + result(Result::TotalInterest) + "+" + result(Result::TotalPmi) + "+" +
               prepaid + ",2)",
           d ? Money(d->finance_charge) : 0, formats_.money);
    figure(Cost::TotalOfPayments,
           "=ROUND(" + result(Result::TotalInterest) + "+" + result(Result::TotalPrincipal) + "+" +
               result(Result::TotalPmi) + ",2)",
           d ? Money(d->total_of_payments) : 0, formats_.money);
    figure(
        Cost::Tip,
        "=" +
            PercentThousandths("ROUND(" + result(Result::TotalInterest) + "*100,0)", amount_cents) +
            "/1000",
        d ? RateValue(d->tip) : 0, formats_.thousandths);
    // The payments dated before the first payment's date five years on (EDATE keeps a month's
    // last day as the ledger does).
    const std::string before = "\"<\"&EDATE(" + s.In(Input::Start) + ",60)";
    const auto in_5_years = [&](lxw_col_t column) {
      return "SUMIF(" + s.At(kDate) + "," + before + "," + s.At(column) + ")";
    };
    figure(Cost::PaidIn5Years,
           "=ROUND(" + in_5_years(kInterest) + "+" + in_5_years(kPrincipal) + "+" +
               in_5_years(kPmi) + "+" + prepaid + "+" + at(Cost::ClosingCosts) + ",2)",
           d ? Money(d->paid_in_5_years) : 0, formats_.money);
    figure(Cost::PrincipalIn5Years, "=ROUND(" + in_5_years(kPrincipal) + ",2)",
           d ? Money(d->principal_in_5_years) : 0, formats_.money);
    // Always a plain number, so it stays as it is when an input is edited.
    if (d) Number(summary, row(Cost::Apr), col, RateValue(d->apr), formats_.thousandths);
  }

  // The highest scheduled payment and the first date it is paid, an adjustable rate's only: the
  // scheduled payment column's highest where every payment change is a new annuity (no
  // interest-only payments, balloon or fixed payment, whose payments that column does not hold).
  void WriteMaxPayment(lxw_worksheet* summary, std::size_t index) {
    const ScenarioSheet& s = sheets_[index];
    const plan::PlanSummary& r = s.scenario->summary;
    if (!r.max_payment_date) return;
    const PlanTerms& t = s.scenario->terms;
    const auto col = static_cast<lxw_col_t>(index + 1);
    const lxw_row_t row = arm_header_row_ + 1;
    // These terms bring payments that the scheduled column does not show, so the highest one
    // cannot be found by a formula over it.
    if (t.interest_only_periods > 0 || t.balloon_period > 0 || t.payment) {
      Number(summary, row, col, Money(r.max_payment), formats_.money);
      Number(summary, row + 1, col, Serial(*r.max_payment_date), formats_.date);
      return;
    }
    Formula(summary, row, col, "=MAX(" + s.At(kScheduled) + ")", formats_.money,
            Money(r.max_payment));
    // MATCH with 0 looks for an exact equal and returns the first, hence the earliest date at
    // which the highest payment is due. It works because MAX returns one of the very values it
    // searches.
    Formula(summary, row + 1, col,
            "=INDEX(" + s.At(kDate) + ",MATCH(" + Cell(row, col) + "," + s.At(kScheduled) + ",0))",
            formats_.date, Serial(*r.max_payment_date));
  }

  void WriteChart(lxw_worksheet* summary) {
    // A scatter chart places points by their date value, so scenarios with monthly and two-weekly
    // payments share one time axis. In a line chart the points would be placed by their count.
    lxw_chart* chart = xlsx_.workbook_add_chart(book_, LXW_CHART_SCATTER_STRAIGHT);
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
      const ScenarioSheet& s = sheets_[i];
      lxw_chart_series* series = xlsx_.chart_add_series(chart, nullptr, nullptr);
      xlsx_.chart_series_set_categories(series, s.name.c_str(), 1, kDate, s.last_row, kDate);
      xlsx_.chart_series_set_values(series, s.name.c_str(), 1, kBalance, s.last_row, kBalance);
      // The name is read from the header cell, so renaming a scenario there renames its line as
      // well.
      xlsx_.chart_series_set_name_range(series, "Summary", kHeaderRow,
                                        static_cast<lxw_col_t>(i + 1));
      lxw_chart_line line{};
      line.color = ColourOf(LookOf(i).colour);
      // The first scenario, against which the others are compared, gets a slightly thicker line.
      line.width = i == 0 ? 2.75F : 2.0F;
      line.dash_type = DashOf(LookOf(i).sheet_dash);
      xlsx_.chart_series_set_line(series, &line);
      xlsx_.chart_series_set_marker_type(series, LXW_CHART_MARKER_NONE);
    }
    xlsx_.chart_title_set_name(chart, "Balance after each payment");
    lxw_chart_axis* x = xlsx_.chart_axis_get(chart, LXW_CHART_AXIS_TYPE_X);
    xlsx_.chart_axis_set_num_format(x, "yyyy");
    xlsx_.chart_axis_set_name(x, "Date");
    lxw_chart_axis* y = xlsx_.chart_axis_get(chart, LXW_CHART_AXIS_TYPE_Y);
    xlsx_.chart_axis_set_num_format(y, "#,##0");
    xlsx_.chart_axis_set_name(y, "Balance");
    xlsx_.chart_axis_set_min(y, 0);
    xlsx_.chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    xlsx_.chart_show_blanks_as(chart, LXW_CHART_BLANKS_AS_GAP);
    lxw_chart_options placement{};
    placement.x_scale = 1.6;
    placement.y_scale = 1.4;
    // Column 0 of the first row below the last block, which the constructor worked out from the
    // blocks present.
    Check(xlsx_.worksheet_insert_chart_opt(summary, chart_row_, 0, chart, &placement));
  }

  void WriteSummary(lxw_worksheet* summary) {
    // The sheet is filled label column first and then scenario by scenario, which runs down the
    // rows again and again. Its cells are therefore held until all of them are known and then
    // written row by row.
    pending_sheet_ = summary;
    const PlanTerms& terms = plan_.scenarios.front().terms;
    String(summary, 0, 0,
           "Vantrel plan: " + plan::GroupedCentsText(terms.amount) + " at " +
               plan::RateText(terms.rate) + "%",
           formats_.title);
    String(summary, 1, 0,
           "Change an input and every scenario's sheet recomputes. Each sheet has a row for every "
           "payment of the term as written (a longer one shows the balance left in red); its "
           "tables of extras, lump sums and rate changes have room for more (rate changes in date "
           "order). Rates are taken at the scale of the most decimals given (4 at least).",
           formats_.note);
    String(summary, kHeaderRow, 0, "Inputs", formats_.header);
    for (std::size_t i = 0; i < kInputLabels.size(); ++i) {
      String(summary, kFirstInputRow + static_cast<lxw_row_t>(i), 0, kInputLabels[i],
             formats_.label);
    }
    String(summary, kResultHeaderRow, 0, "Results", formats_.header);
    for (std::size_t i = 0; i < kResultLabels.size(); ++i) {
      String(summary, kFirstResultRow + static_cast<lxw_row_t>(i), 0, kResultLabels[i],
             formats_.label);
    }
    if (costs_) {
      String(summary, kCostHeaderRow, 0, kCostTitle, formats_.header);
      for (std::size_t i = 0; i < kCostLabels.size(); ++i) {
        String(summary, kFirstCostRow + static_cast<lxw_row_t>(i), 0, kCostLabels[i],
               formats_.label);
      }
    }
    if (adjustable_) {
      String(summary, arm_header_row_, 0, kArmTitle, formats_.header);
      for (std::size_t i = 0; i < kArmLabels.size(); ++i) {
        String(summary, arm_header_row_ + 1 + static_cast<lxw_row_t>(i), 0, kArmLabels[i],
               formats_.label);
      }
    }
    // Between 14 and 28, whatever the names: a short name leaves the width at 14, a very long one
    // stops at 28 and wraps. Two are added when the width is set.
    std::size_t widest = 14;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
      const auto col = static_cast<lxw_col_t>(i + 1);
      lxw_format* header = xlsx_.workbook_add_format(book_);
      xlsx_.format_set_bold(header);
      xlsx_.format_set_bottom(header, LXW_BORDER_THICK);
      xlsx_.format_set_bottom_color(header, ColourOf(LookOf(i).colour));
      xlsx_.format_set_text_wrap(header);
      xlsx_.format_set_align(header, LXW_ALIGN_VERTICAL_BOTTOM);
      // The inputs are headed by the scenario's own name and the blocks below by its sheet's name,
      // which may have been cut or numbered.
      String(summary, kHeaderRow, col, plan_.scenarios[i].name, header);
      String(summary, kResultHeaderRow, col, sheets_[i].name, header);
      widest = std::max(widest, std::min<std::size_t>(plan_.scenarios[i].name.size(), 28));
      WriteInputs(summary, i);
      WriteResults(summary, i);
      if (costs_) {
        String(summary, kCostHeaderRow, col, sheets_[i].name, header);
        WriteCosts(summary, i);
      }
      if (adjustable_) {
        String(summary, arm_header_row_, col, sheets_[i].name, header);
        WriteMaxPayment(summary, i);
      }
    }
    Check(xlsx_.worksheet_set_column(summary, 0, 0, 44, nullptr));
    Check(xlsx_.worksheet_set_column(summary, 1, static_cast<lxw_col_t>(sheets_.size()),
                                     static_cast<double>(widest) + 2, nullptr));
    xlsx_.worksheet_freeze_panes(summary, kHeaderRow + 1, 1);
    WriteChart(summary);
    xlsx_.worksheet_activate(summary);
    pending_sheet_ = nullptr;
    // The chart's row lies below the last block, so this call writes out everything that was held
    // for the sheet.
    WritePending(chart_row_);
  }

  // The tables of what the scenario pays besides, right of its schedule.
  void WriteTables(lxw_worksheet* sheet, const ScenarioSheet& s) {
    const PlanTerms& terms = s.scenario->terms;
    const auto title = [&](lxw_col_t col, std::string_view text) {
      String(sheet, 0, col, text, formats_.header);
    };
    title(kExtraAmount, "Extra each payment");
    title(kExtraFrom, "From (first day)");
    title(kExtraTo, "To (last day; empty: on)");
    title(kYearlyAmount, "Extra each year");
    title(kYearlyMonth, "In month (1-12)");
    title(kLumpAmount, "Lump sum");
    title(kLumpDate, "On or after");
    title(kChangeRate, "New rate %");
    title(kChangeDate, "From (in date order)");
    title(kChangePeriod, "Its period (the first on or after; empty: none)");
    title(kChangePayment, "Payment from that period");
    lxw_row_t row = 1;
    for (const plan::RecurringExtra& extra : terms.extras) {
      using namespace std::chrono;
      Number(sheet, row, kExtraAmount, Money(extra.amount), formats_.money);
      // A missing first month leaves the cell blank, which the formula reads as 0, a day before
      // every payment. Months are written as days: the first day here, the last day for the end,
      // so February 2028 ends on the 29th.
      if (extra.first) Number(sheet, row, kExtraFrom, Serial(*extra.first / 1), formats_.date);
      if (extra.last) {
        Number(sheet, row, kExtraTo, Serial(year_month_day(*extra.last / last)), formats_.date);
      }
      ++row;
    }
    row = 1;
    for (const plan::YearlyExtra& extra : terms.yearly_extras) {
      Number(sheet, row, kYearlyAmount, Money(extra.amount), formats_.money);
      Number(sheet, row, kYearlyMonth, static_cast<unsigned>(extra.month), formats_.count);
      ++row;
    }
    row = 1;
    for (const plan::LumpSum& lump : terms.lump_sums) {
      Number(sheet, row, kLumpAmount, Money(lump.amount), formats_.money);
      Number(sheet, row, kLumpDate, Serial(lump.date), formats_.date);
      ++row;
    }
    // In date order, the last given first among equal dates, as the ledger takes them.
    std::vector<plan::RateChange> changes = terms.rate_changes;
    // The rate formula counts the changes up to a date and takes the row of that number, so the
    // rows must rise by date. The sort works on a copy and leaves the plan's own order alone.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.date < b.date; });
    row = 1;
    for (const plan::RateChange& change : changes) {
      Number(sheet, row, kChangeRate, RateValue(change.rate), formats_.rate);
      Number(sheet, row, kChangeDate, Serial(change.date), formats_.date);
      ++row;
    }
    // Runs through the spare rows as well, with no change for them, so that a change typed in
    // later finds its formulas ready.
    for (row = 1; row <= s.changes_end; ++row) {
      WriteChangeTaken(sheet, s, row, row <= changes.size() ? &changes[row - 1] : nullptr);
    }
    // Blank rows of the tables still take the formats, for the user's own.
    for (lxw_col_t col : {kExtraAmount, kYearlyAmount, kLumpAmount}) {
      Check(xlsx_.worksheet_set_column(sheet, col, col, 14, formats_.money));
    }
    for (lxw_col_t col : {kExtraFrom, kExtraTo, kLumpDate, kChangeDate}) {
      Check(xlsx_.worksheet_set_column(sheet, col, col, 14, formats_.date));
    }
    Check(xlsx_.worksheet_set_column(sheet, kYearlyMonth, kYearlyMonth, 10, formats_.count));
    Check(xlsx_.worksheet_set_column(sheet, kChangeRate, kChangeRate, 10, formats_.rate));
    Check(xlsx_.worksheet_set_column(sheet, kChangePeriod, kChangePeriod, 12, formats_.count));
    Check(xlsx_.worksheet_set_column(sheet, kChangePayment, kChangePayment, 14, formats_.money));
  }

  // Where a rate change of the table takes effect and the payment from there (an adjustable
  // rate's path): the scheduled payment, or the interest-only payment before it starts.
  void WriteChangeTaken(lxw_worksheet* sheet, const ScenarioSheet& s, lxw_row_t row,
                        const plan::RateChange* change) {
    const std::string date = Cell(row, kChangeDate);
    // Counts the payments dated before the change; the next one is the first to feel it. With
    // payments on the first of each month from 2025-01-01 and a change on 2025-06-15, six come
    // before and the period is 7. If all payments come before it, the cell stays empty.
    const std::string before = "COUNTIF(" + Range(kDate, 1, s.last_row) + ",\"<\"&" + date + ")";
    const std::string period = "=IF(" + date + "=\"\",\"\",IF(" + before + "<COUNT(" +
                               Range(kNo, 1, s.last_row) + ")," + before + "+1,\"\"))";
    const std::string n = Cell(row, kChangePeriod);
    const auto at = [&](lxw_col_t col) {
      return "INDEX(" + Range(col, 1, s.last_row) + "," + n + ")";
    };
    // An empty scheduled payment means that interest only is being paid; what is due is then that
    // period's interest and principal.
    const std::string payment = "=IF(" + n + "=\"\",\"\",IF(" + at(kScheduled) + "=\"\",ROUND(" +
                                at(kInterest) + "+" + at(kPrincipal) + ",2)," + at(kScheduled) +
                                "))";
    const std::vector<PlanPeriod>& periods = s.scenario->periods;
    // Does in the ledger what the formula does in the sheet: the first period on or after the
    // change's date.
    const auto taken = change == nullptr
                           ? periods.end()
                           : std::find_if(periods.begin(), periods.end(), [&](const PlanPeriod& p) {
                               return p.date >= change->date;
                             });
    // A spare row, or a change dated after the last payment, has formulas with an empty cached
    // result.
    if (taken == periods.end()) {
      EmptyFormula(sheet, row, kChangePeriod, period, formats_.count);
      EmptyFormula(sheet, row, kChangePayment, payment, formats_.money);
      return;
    }
    Cents in_force = s.scenario->summary.payment;
    // The last payment change up to that period wins, so the list must be in order of its periods.
    // Without one the plan's first payment is still in force.
    for (const plan::PaymentChange& later : s.scenario->summary.payment_changes) {
      if (later.n <= taken->n) in_force = later.payment;
    }
    Formula(sheet, row, kChangePeriod, period, formats_.count, taken->n);
    Formula(sheet, row, kChangePayment, payment, formats_.money, Money(in_force));
  }

  void WriteScenario(lxw_worksheet* sheet, const ScenarioSheet& s) {
    Check(xlsx_.worksheet_set_row(sheet, 0, 45, nullptr));
    for (std::size_t col = 0; col < kScheduleTitles.size(); ++col) {
      String(sheet, 0, static_cast<lxw_col_t>(col), kScheduleTitles[col], formats_.header);
    }
    // The titles above went out at once, as they belong to row 0. The tables run down several rows
    // before the schedule's row 1 is begun, so their cells are held; only their titles are
    // released here.
    pending_sheet_ = sheet;
    WriteTables(sheet, s);
    pending_sheet_ = nullptr;
    WritePending(0);
    const std::vector<PlanPeriod>& periods = s.scenario->periods;
    Cents scheduled = 0;  // the cached scheduled payment, where the ledger's cents show it
    for (lxw_row_t row = 1; row <= s.last_row; ++row) {
      const std::size_t index = row - 1;
      const PlanPeriod* period = index < periods.size() ? &periods[index] : nullptr;
      // Skips interest-only periods and those that pay off the whole balance, as a last payment is
      // often smaller than the scheduled one. The earlier value then stays, as it does in the
      // sheet, where the formula repeats the cell above.
      if (period != nullptr && period->n > s.scenario->terms.interest_only_periods &&
          period->principal < period->opening_balance) {
        scheduled = period->interest + period->principal;
      }
      WriteRow(sheet, s, row, period, scheduled);
      // The tables' cells of this row must follow now, because the next WriteRow begins a new row
      // and this one can no longer be added to.
      WritePending(row);
    }
    // Under the last row, what an edit that outgrows the sheet leaves unscheduled.
    TextFormula(
        sheet, s.last_row + 1, kDate,
        "=IF(N(" + AbsoluteCell(s.last_row, kBalance) +
            ")>0,\"The loan runs on past this row: \"&TEXT(" + AbsoluteCell(s.last_row, kBalance) +
            ",\"#,##0.00\")&\" left; copy the last row down for the payments after it\",\"\")",
        formats_.alert, "");
    WritePending(s.last_row + 1);
    // Tables may be longer than a short schedule. With 2 payments and a table down to row 6, rows
    // 4 to 6 are written only here.
    WritePending(
        std::max(s.extras_end, std::max(s.yearly_end, std::max(s.lumps_end, s.changes_end))));
    Check(xlsx_.worksheet_set_column(sheet, kNo, kNo, 6, formats_.count));
    Check(xlsx_.worksheet_set_column(sheet, kDate, kDate, 11, formats_.date));
    Check(xlsx_.worksheet_set_column(sheet, kRate, kRate, 8, formats_.rate));
    Check(xlsx_.worksheet_set_column(sheet, kOpening, kScheduled, 13, formats_.money));
    Check(xlsx_.worksheet_set_column(sheet, kRateChangesTaken, kLumpsAsked, 12, formats_.helper));
    Check(xlsx_.worksheet_set_column(sheet, kBalanceCents, kProductRemainder, 16, formats_.helper));
    // Keeps the titles, the number and the date in view while scrolling.
    xlsx_.worksheet_freeze_panes(sheet, 1, 2);
  }

  // The formulas of one period's row, each with the ledger's figure cached; rows past the
  // ledger's last period come out empty until an edit makes the loan run longer.
  void WriteRow(lxw_worksheet* sheet, const ScenarioSheet& s, lxw_row_t row, const PlanPeriod* p,
                Cents scheduled) {
    const RowContext r{sheet, s, row, p};
    WriteNumberAndDate(r);
    WriteRate(r);
    WriteInterest(r);
    WriteScheduled(r, scheduled);
    WritePrincipal(r);
    WriteExtras(r);
    WriteTotals(r);
  }

  // What every formula of one row refers to: its cells, the inputs it reads, the ledger's period
  // (none past the ledger's last) whose figures are cached.
  struct RowContext {
    lxw_worksheet* sheet;
    const ScenarioSheet& s;
    lxw_row_t row;
    const PlanPeriod* p;

    bool First() const { return row == 1; }
    // The column is fixed and the row is not, as in $D5, so that a row copied down refers to its
    // own cells. Above is relative for the same reason and needs a row before it.
    std::string Here(lxw_col_t col) const { return "$" + Cell(row, col); }
    std::string Above(lxw_col_t col) const { return Cell(row - 1, col); }
    std::string No() const { return Here(kNo); }
    // The row's formula, empty while the row has no period number.
    std::string Guarded(const std::string& expression) const {
      // A row without a number shows empty texts throughout, so the sums, counts and dates taken
      // over the columns pass it by.
      return "=IF(" + No() + "=\"\",\"\"," + expression + ")";
    }
    std::string Last() const {
      // A balloon ends the loan at its own payment, otherwise the term does.
      return "IF(" + s.In(Input::Balloon) + ">0," + s.In(Input::Balloon) + "," + s.In(Input::Term) +
             ")";
    }
    std::optional<double> Cached(double value) const {
      // The argument is worked out before the call, so a caller that reads the period must test it
      // for null itself; this function only turns the value into none for a row past the ledger.
      return p != nullptr ? std::optional<double>(value) : std::nullopt;
    }
    std::optional<double> CachedMoney(Cents cents) const {
      return p != nullptr ? std::optional<double>(Money(cents)) : std::nullopt;
    }
  };

  void Put(const RowContext& r, lxw_col_t col, const std::string& formula, lxw_format* format,
           std::optional<double> value) {
    if (value) {
      Formula(r.sheet, r.row, col, formula, format, *value);
    } else {
      EmptyFormula(r.sheet, r.row, col, formula, format);
    }
  }

  void WriteNumberAndDate(const RowContext& r) {
    if (r.First()) {
      Number(r.sheet, r.row, kNo, 1, formats_.count);
    } else {
      // A new number comes only while the row above left a balance and was not the last period. N
      // turns an empty text into 0; without it a text would compare as larger than a number. One
      // empty row thus leaves all those below it empty.
      Put(r, kNo,
          "=IF(AND(N(" + r.Above(kBalance) + ")>0,N(" + r.Above(kNo) + ")<" + r.Last() + ")," +
              r.Above(kNo) + "+1,\"\")",
          formats_.count, r.p != nullptr ? std::optional<double>(r.p->n) : std::nullopt);
    }
    const std::string per_year = r.s.In(Input::PerYear);
    // Monthly dates count from the start, not from the row above: a loan from January 31 pays on
    // February 28 and again on March 31. Otherwise the step is 364 days over the payments a year,
    // 14 days for 26 and 7 for 52.
    Put(r, kDate,
        r.Guarded("IF(" + per_year + "=12,EDATE(" + r.s.In(Input::Start) + "," + r.No() + "-1)," +
                  r.s.In(Input::Start) + "+(" + r.No() + "-1)*364/" + per_year + ")"),
        formats_.date, r.p != nullptr ? r.Cached(Serial(r.p->date)) : std::nullopt);
  }

  void WriteRate(const RowContext& r) {
    // The changes dated on or before this period: the table is in date order, so the last of
    // them is the rate in force.
    std::size_t taken = 0;
    if (r.p != nullptr) {
      for (const plan::RateChange& change : r.s.scenario->terms.rate_changes) {
        if (change.date <= r.p->date) ++taken;
      }
    }
    // With changes on 2026-01-01 and 2027-01-01, a payment in June 2026 counts 1 and takes the
    // first row of the table, one in June 2027 counts 2. At 0 the Summary's rate holds.
    Put(r, kRateChangesTaken,
        r.Guarded("COUNTIF(" + Range(kChangeDate, 1, r.s.changes_end) + ",\"<=\"&" + r.Here(kDate) +
                  ")"),
        formats_.count, r.Cached(static_cast<double>(taken)));
    const std::string changes_taken = r.Here(kRateChangesTaken);
    // Rounded to the common scale, so that the rate times that power of ten is a whole number in
    // the next columns.
    Put(r, kRate,
        r.Guarded("ROUND(IF(" + changes_taken + "=0," + r.s.In(Input::Rate) + ",INDEX(" +
                  Range(kChangeRate, 1, r.s.changes_end) + "," + changes_taken + "))," +
                  std::to_string(rate_scale_) + ")"),
        formats_.rate, r.p != nullptr ? r.Cached(RateValue(r.p->rate)) : std::nullopt);
  }

  void WriteInterest(const RowContext& r) {
    // The first row opens with the amount from the Summary, each later one with the balance above.
    Put(r, kOpening, r.First() ? "=" + r.s.In(Input::Amount) : r.Guarded(r.Above(kBalance)),
        formats_.money, r.CachedMoney(r.p != nullptr ? r.p->opening_balance : 0));
    // The balance in cents × the rate's digits, over 100 × the scale × the payments of a year:
    // a product of up to 10^24 taken in parts that a double holds exactly, so that the half
    // cent is decided as the ledger decides it in every spreadsheet.
    const std::string balance_cents = r.Here(kBalanceCents);
    const std::string rate_digits = r.Here(kRateDigits);
    // For 100,000.00 at 6.25 and a scale of 4, the cents 10,000,000 times the digits 62500 are
    // divided by 10^6: whole 625000, remainder 0. Over 12 payments this gives 52083 cents, so the
    // interest is 520.83.
    const int k = rate_scale_ + 2;
    std::optional<ProductParts> parts;
    // The cached parts are worked out from the same two whole numbers and the same k that the
    // formulas use, so that both split the product alike.
    if (r.p != nullptr) parts = PartsOf(r.p->opening_balance, RateDigits(r.p->rate), k);
    const auto part = [&parts](std::int64_t ProductParts::*member) {
      return parts ? std::optional<double>(static_cast<double>((*parts).*member)) : std::nullopt;
    };
    Put(r, kBalanceCents, r.Guarded("ROUND(" + r.Here(kOpening) + "*100,0)"), formats_.count,
        r.p != nullptr ? r.Cached(static_cast<double>(r.p->opening_balance)) : std::nullopt);
    Put(r, kRateDigits, r.Guarded("ROUND(" + r.Here(kRate) + "*" + PowerOfTen(rate_scale_) + ",0)"),
        formats_.count,
        r.p != nullptr ? r.Cached(static_cast<double>(RateDigits(r.p->rate))) : std::nullopt);
    Put(r, kProductMiddle, r.Guarded(ProductMiddle(balance_cents, rate_digits)), formats_.count,
        part(&ProductParts::middle));
    // The middle part has a column of its own because both the whole and the remainder are made
    // from it.
    const std::string middle = r.Here(kProductMiddle);
    Put(r, kProductWhole, r.Guarded(ProductOverPowerOfTen(balance_cents, rate_digits, middle, k)),
        formats_.count, part(&ProductParts::whole));
    Put(r, kProductRemainder, r.Guarded(ProductRemainder(balance_cents, rate_digits, middle, k)),
        formats_.count, part(&ProductParts::remainder));
    Put(r, kInterest,
        r.Guarded(RoundedShare(r.Here(kProductWhole), r.Here(kProductRemainder),
                               r.s.In(Input::PerYear), k, r.s.In(Input::Rounding)) +
                  "/100"),
        formats_.money, r.CachedMoney(r.p != nullptr ? r.p->interest : 0));
  }

  // The scheduled payment: the annuity, computed at the first amortizing period (or the fixed
  // payment there, unless a rate change or a recast came first), again at a rate change and
  // after a recast lump sum, else the one above.
  void WriteScheduled(const RowContext& r, Cents scheduled) {
    const std::string no = r.No();
    const std::string io = r.s.In(Input::InterestOnly);
    const std::string recast = r.s.In(Input::Recast);
    const std::string per_year = r.s.In(Input::PerYear);
    const std::string changes_taken = r.Here(kRateChangesTaken);
    // True at one period only, the first after the interest-only ones; without these it is period
    // 1.
    const std::string amortizing = no + "=" + io + "+1";
    const std::string rate_event =
        r.First() ? "FALSE" : changes_taken + ">" + r.Above(kRateChangesTaken);
    // Looks at the lump sums of the row above: one paid with period 12 lowers the payment from
    // period 13 on. In the first row there is nothing above, and the test is a plain FALSE.
    const std::string recast_event =
        r.First() ? "FALSE" : "AND(" + recast + ",N(" + r.Above(kLumpsAsked) + ")>0)";
    const std::string earlier_recast =
        r.First() ? "FALSE" : "AND(" + recast + ",SUM(" + Range(kLumpsAsked, 1, r.row - 1) + ")>0)";
    const std::string fixed = r.s.In(Input::FixedPayment);
    // The fixed payment is used where amortizing starts, and only if no rate change has been taken
    // and no recast has come before. After such an event the payment is an annuity again.
    const std::string use_fixed = "AND(" + amortizing + "," + fixed + "<>\"\"," + changes_taken +
                                  "=0,NOT(" + earlier_recast + "))";
    const std::string rate = r.Here(kRate);
    const std::string opening = r.Here(kOpening);
    // PMT cannot be trusted with the special case of no interest in the same form, so a rate of 0
    // divides the balance evenly: 1,200.00 over 12 periods is 100.00. Otherwise PMT is given the
    // balance as a negative, which makes the payment positive.
    const auto annuity = [&](const std::string& periodic, const std::string& periods) {
      return "IF(" + rate + "=0,ROUND(ROUND(" + opening + "*100,0)/(" + periods +
             "),0)/100,ROUND(PMT(" + periodic + "," + periods + ",-" + opening + "),2))";
    };
    // Payments still to come, this one included: payment 1 of 360 has 360 left, payment 360 has 1.
    // It counts to the full term even where a balloon ends the loan sooner.
    const std::string left = r.s.In(Input::Term) + "-" + no + "+1";
    // An accelerated loan pays half of the monthly annuity. The two-weekly payments left are
    // turned into months, 780 × 12 / 26 = 360, at least 1. A monthly 599.55 is 59955 cents, whose
    // half rounds to 29978, or 299.78.
    const std::string monthly = annuity(rate + "/1200", "MAX(1,ROUND((" + left + ")*12/26,0))");
    const std::string payment = "IF(" + r.s.In(Input::Accelerated) + ",ROUND(ROUND(" + monthly +
                                "*100,0)/2,0)/100," +
                                annuity(rate + "/(100*" + per_year + ")", left) + ")";
    const std::string previous = r.First() ? "\"\"" : r.Above(kScheduled);
    // Interest-only rows show an empty scheduled payment, so their cached value is empty too.
    const bool amortizes = r.p != nullptr && r.p->n > r.s.scenario->terms.interest_only_periods;
    Put(r, kScheduled,
        r.Guarded("IF(" + no + "<=" + io + ",\"\",IF(OR(" + amortizing + "," + rate_event + "," +
                  recast_event + "),IF(" + use_fixed + "," + fixed + "," + payment + ")," +
                  previous + "))"),
        formats_.money, amortizes ? std::optional<double>(Money(scheduled)) : std::nullopt);
  }

  void WritePrincipal(const RowContext& r) {
    const std::string no = r.No();
    const std::string opening = r.Here(kOpening);
    // The last period is tested first, so it takes the whole balance even when it falls among the
    // interest-only ones. A scheduled payment below the interest gives NA(), which spreads to the
    // rows that depend on it. Otherwise the principal is what the payment leaves after interest,
    // at most the balance.
    Put(r, kPrincipal,
        r.Guarded("IF(" + no + "=" + r.Last() + "," + opening + ",IF(" + no +
                  "<=" + r.s.In(Input::InterestOnly) + ",0,IF(" + r.Here(kScheduled) + "<" +
                  r.Here(kInterest) + ",NA(),MIN(ROUND(" + r.Here(kScheduled) + "-" +
                  r.Here(kInterest) + ",2)," + opening + "))))"),
        formats_.money, r.CachedMoney(r.p != nullptr ? r.p->principal : 0));
  }

  // What is asked besides: the extras of each payment dated within their months, the yearly
  // ones with the first payment in their month, the lump sums with the first payment on or
  // after their day.
  void WriteExtras(const RowContext& r) {
    const ScenarioSheet& s = r.s;
    const std::string date = r.Here(kDate);
    // Blank cells count as 0: a blank start is before every date, and a blank end fails the >0
    // test, so the extra goes on. Each row of the table multiplies its amount by 1 or 0, and blank
    // rows add nothing.
    const std::string recurring = "SUMPRODUCT(" + Range(kExtraAmount, 1, s.extras_end) + "*(" +
                                  Range(kExtraFrom, 1, s.extras_end) + "<=" + date + ")*(1-(" +
                                  Range(kExtraTo, 1, s.extras_end) + ">0)*(" +
                                  Range(kExtraTo, 1, s.extras_end) + "<" + date + ")))";
    const std::string in_month = "SUMPRODUCT(" + Range(kYearlyAmount, 1, s.yearly_end) + "*(" +
                                 Range(kYearlyMonth, 1, s.yearly_end) + "=MONTH(" + date + ")))";
    // Year and month are joined into one number to see whether a new month has begun. Of two
    // payments in the same month only the first takes the yearly extra; the schedule's first row
    // always looks at its month.
    const std::string yearly = r.First() ? in_month
                                         : "IF(YEAR(" + date + ")*12+MONTH(" + date + ")<>YEAR(" +
                                               r.Above(kDate) + ")*12+MONTH(" + r.Above(kDate) +
                                               ")," + in_month + ",0)";
    // Takes the lump sums dated after the previous payment and up to this one, so each is taken
    // once. The first row has no lower limit and also takes sums dated before it.
    const std::string lumps =
        "SUMPRODUCT(" + Range(kLumpAmount, 1, s.lumps_end) +
        (r.First() ? "" : "*(" + Range(kLumpDate, 1, s.lumps_end) + ">" + r.Above(kDate) + ")") +
        "*(" + Range(kLumpDate, 1, s.lumps_end) + "<=" + date + "))";
    Cents lumps_asked = 0;
    Cents extras_asked = 0;
    // Without a ledger period both stay 0, and CachedMoney then leaves the cells empty.
    if (r.p != nullptr) AskedOf(s, *r.p, lumps_asked, extras_asked);
    Put(r, kLumpsAsked, r.Guarded(lumps), formats_.helper, r.CachedMoney(lumps_asked));
    Put(r, kExtrasAsked, r.Guarded(recurring + "+" + yearly + "+" + r.Here(kLumpsAsked)),
        formats_.helper, r.CachedMoney(extras_asked));
    // What is asked may exceed what is owed: with 300.00 left after principal, an extra of 500.00
    // pays 300.00. The unreduced sum stays in its own column.
    Put(r, kExtra,
        r.Guarded("MIN(" + r.Here(kExtrasAsked) + ",ROUND(" + r.Here(kOpening) + "-" +
                  r.Here(kPrincipal) + ",2))"),
        formats_.money, r.CachedMoney(r.p != nullptr ? r.p->extra : 0));
  }

  void WriteTotals(const RowContext& r) {
    // Rounding matters beyond the display: a tiny rest from binary subtraction would be above 0,
    // and the next row would number one more payment.
    Put(r, kBalance,
        r.Guarded("ROUND(" + r.Here(kOpening) + "-" + r.Here(kPrincipal) + "-" + r.Here(kExtra) +
                  ",2)"),
        formats_.money, r.CachedMoney(r.p != nullptr ? r.p->balance : 0));
    Put(r, kPayment,
        r.Guarded("ROUND(" + r.Here(kInterest) + "+" + r.Here(kPrincipal) + "+" + r.Here(kExtra) +
                  ",2)"),
        formats_.money, r.CachedMoney(r.p != nullptr ? r.p->Payment() : 0));
    Put(r, kEscrow, r.Guarded(r.s.In(Input::Escrow)), formats_.money,
        r.CachedMoney(r.p != nullptr ? r.p->escrow : 0));
    // Uses the balance before this payment and whole numbers only. With a home value of 300,000.00
    // the limit is 234,000.00: at exactly that balance no PMI is due, at 234,000.01 it is.
    Put(r, kPmi,
        r.Guarded("IF(AND(" + r.s.In(Input::Pmi) + ">0," + r.Here(kBalanceCents) + "*100>ROUND(" +
                  r.s.In(Input::HomeValue) + "*100,0)*78)," + r.s.In(Input::Pmi) + ",0)"),
        formats_.money, r.CachedMoney(r.p != nullptr ? r.p->pmi : 0));
    Put(r, kOutlay,
        r.Guarded("ROUND(" + r.Here(kPayment) + "+" + r.Here(kEscrow) + "+" + r.Here(kPmi) + ",2)"),
        formats_.money, r.CachedMoney(r.p != nullptr ? r.p->Outlay() : 0));
  }

  // A rate's digits at the workbook's scale: 6.25 at a scale of 4 is 62500.
  std::int64_t RateDigits(plan::DecimalRate rate) const {
    std::int64_t digits = rate.digits;
    // Relies on the scale being at least as large as the places of the rates given, which
    // RatePlaces provides; a rate with more places would come back unscaled.
    for (int i = rate.places; i < rate_scale_; ++i) digits *= 10;
    return digits;
  }

  // What the period's tables ask of it before the balance caps them, as the formulas read them.
  static void AskedOf(const ScenarioSheet& s, const PlanPeriod& p, Cents& lumps, Cents& all) {
    const PlanTerms& terms = s.scenario->terms;
    // Takes the periods as numbered from 1 without gaps, so that a period's number minus 1 is its
    // place in the list.
    const std::size_t index = static_cast<std::size_t>(p.n) - 1;
    const PlanPeriod* previous = index > 0 ? &s.scenario->periods[index - 1] : nullptr;
    const std::chrono::year_month month(p.date.year(), p.date.month());
    for (const plan::LumpSum& lump : terms.lump_sums) {
      // The same window as in the lump sum formula: after the previous payment, up to and
      // including this one. The amounts are added to `lumps`, which must come in as 0.
      if (lump.date <= p.date && (previous == nullptr || previous->date < lump.date)) {
        lumps += lump.amount;
      }
    }
    all = lumps;
    for (const plan::RecurringExtra& extra : terms.extras) {
      // Compares whole months, with a missing end standing for no limit; the sheet reaches the
      // same answer with first and last days.
      if ((!extra.first || *extra.first <= month) && (!extra.last || month <= *extra.last)) {
        all += extra.amount;
      }
    }
    // Gives a yearly extra only to the first payment in its month, as the formula does.
    const bool new_month =
        previous == nullptr ||
        std::chrono::year_month(previous->date.year(), previous->date.month()) != month;
    for (const plan::YearlyExtra& extra : terms.yearly_extras) {
      if (new_month && extra.month == p.date.month()) all += extra.amount;
    }
  }

  XlsxLibrary xlsx_;
  const plan::Plan& plan_;
  int rate_scale_;
  bool costs_;       // the Summary has the rows of the costs and the disclosure
  bool adjustable_;  // and those of an adjustable rate's max payment
  lxw_row_t arm_header_row_;
  lxw_row_t chart_row_;
  // Null before the workbook is started and again once Write has taken it over to close it; the
  // destructor goes by that.
  lxw_workbook* book_ = nullptr;
  std::vector<PendingCell> pending_;
  // Set only while the cells of one sheet are collected; null means that cells are written at
  // once.
  lxw_worksheet* pending_sheet_ = nullptr;
  Formats formats_{};
  std::vector<ScenarioSheet> sheets_;
};

}  // namespace

void WritePlanWorkbook(const plan::Plan& plan, const std::string& path) {
  // Refused before a file is begun, because the writer reads the first scenario without testing
  // for it.
  if (plan.scenarios.empty()) throw std::runtime_error("a plan without scenarios");
  // Stands outside the try block so that it still exists in the handler, where its text is added
  // in brackets to the error.
  const LibraryMessages messages;
  try {
    // The writer is a temporary: if Write throws, its destructor closes the workbook before the
    // handler runs, so messages from that close can be in the text as well.
    WorkbookWriter(plan, path).Write();
  } catch (const std::runtime_error& failed) {
    const std::string told = messages.Text();
    throw std::runtime_error(std::string(failed.what()) + (told.empty() ? "" : " (" + told + ")"));
  }
}

}  // namespace vantrel
