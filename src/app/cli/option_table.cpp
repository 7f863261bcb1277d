/*
 * Builds, at compile time, the one table in which the parsers, the manual's list and the messages
 * look up the options of `vantrel`, `vantrel plan` and `vantrel afford`. Loan fields, plan keys
 * and afford questions start as compact lists and are turned into OptionRow entries, joined by
 * rows written out in full. Callers get pointers and references into that constant array, which
 * stay valid for the whole run. Position counts: it sets the order of lists and messages and
 * decides which rows share a help text. The lookups at the end expect a matching row to exist.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

namespace vantrel {

namespace {

using enum OptionId;
using enum ValueKind;
using enum Section;

// The form's fields as options, in the form's order; `help` by the field's number.
constexpr std::string_view FieldHelp(int16_t field) {
  // "(needed)" is text for the reader; the command line's check goes by the field's own `needed`,
  // so the two have to be kept in step.
  switch (field) {
    case kBalanceField:
      return "the amount financed (needed)";
    case kTermsField:
      return "the term in months, at most 360 (needed)";
    case kAprField:
      return "the annual percentage rate (needed)";
    case kPaymentField:
      return "the monthly payment; without it the payment the form offers is taken";
    case kPrincipalsField:
      return "the extra principal instalments prepaid with every payment";
    default:
      // Any field number without a case above gets this text, so a field added to kLoanFields
      // needs a case of its own.
      return "the amount added to every payment";
  }
}

// A row with no field, key or note.
constexpr OptionRow Row(std::string_view name, OptionId id, ValueKind value,
                        std::string_view value_name, Requests takes, Requests selects,
                        Section section, std::string_view help) {
  // What is not set below keeps OptionRow's defaults; the builder of kRows fills in the field, key
  // or note afterwards on the rows that have one.
  OptionRow row;
  row.name = name;
  row.id = id;
  row.value = value;
  row.value_name = value_name;
  // `takes` holds the requests an option may go with, `selects` those it asks for by itself.
  // --output takes kHtmlRequest but selects nothing, so it needs --html beside it; --summary takes
  // the loan book too, yet selects just the single loan's summary.
  row.takes = takes;
  row.selects = selects;
  row.section = section;
  row.help = help;
  return row;
}

// After the loan's fields. The order is kept as the messages have named options: a shortened name
// lists the options it could be in it ("--csv, --comparison"), and of two options given that do
// not go together the first in it is named.
constexpr OptionRow kVantrelOthers[] = {
    Row("report", Report, Required, "N", kReportRequest, kReportRequest, WithoutScreens,
        "write report N (1 to 5, as in the print menu) to standard\n"
        "output, CR LF line ends; with --printer DEST to DEST instead"),
    Row("csv", Csv, None, "", kCsvRequest, kCsvRequest, WithoutScreens,
        "both schedules as CSV (RFC 4180, CR LF), one row per month"),
    Row("summary", Summary, None, "", kSummaryRequest | kLoanBookRequest, kSummaryRequest,
        WithoutScreens, "the loan and the figures of both totals windows as JSON"),
    Row("loans", Loans, Required, "FILE", kLoanBookRequest, kLoanBookRequest, ManyLoans,
        "a CSV file (- for standard input) with a header row naming\n"
        "its columns, any of balance, terms, apr, payment, principals\n"
        "and monthly_amount; each cell is typed into its field as\n"
        "with the options of LOAN, an empty cell is left out; with\n"
        "--summary one JSON object a line for each row, with\n"
        "--summary-csv one CSV row for each row after a header row"),
    Row("summary-csv", SummaryCsv, None, "", kLoanBookRequest, 0, Unlisted,
        "with --loans: one CSV row for each row after a header row"),
    Row("jobs", Jobs, Required, "N", kLoanBookRequest, 0, ManyLoans,
        "loans computed at the same time (default: the online CPUs)"),
    Row("first-line", FirstLine, Required, "K", kLoanBookRequest, 0, ManyLoans,
        "number the input's lines from K, its header; a piece of a\n"
        "larger book numbers its rows as in the whole book, and\n"
        "--summary-csv writes its header row only for K = 1"),
    Row("columns", Columns, Required, "MAP", kLoanBookRequest, 0, ManyLoans,
        "other names of the book's columns, as in\n"
        "'Principal=balance,Note Rate=apr' (one CSV row: an item\n"
        "with a comma in double quotes); a header cell names a\n"
        "column in any case, without blanks, '_' or '-' (APR,\n"
        "Monthly Amount)"),
    Row("ignore-columns", IgnoreColumns, None, "", kLoanBookRequest, 0, ManyLoans,
        "skip the columns the book does not have, instead of\n"
        "refusing the header"),
    Row("html", Html, None, "", kHtmlRequest, kHtmlRequest, WithoutScreens,
        "the loan, its totals, charts and both schedules as one\n"
        "self-contained HTML page"),
    Row("output", Output, Required, "FILE", kHtmlRequest, 0, WithoutScreens,
        "write the page to FILE instead of standard output"),
    Row("comparison", Comparison, None, "", kReportRequest, 0, WithoutScreens,
        "answer Yes to report 1's question (default: No)"),
    Row("printer", Printer, Required, "DEST", kScreensRequest | kReportRequest, 0, Options,
        "where the printed reports go:\n"
        "  PATH        append to this file or printer device\n"
        "              (default: vantrel.prn in the working directory)\n"
        "  '|COMMAND'  hand each report to /bin/sh -c COMMAND on its\n"
        "              standard input, for example '|lp'"),
    Row("help", Help, None, "", kVantrelRequests, 0, Options, "show this help and exit"),
    Row("version", Version, None, "", kVantrelRequests, 0, Options, "show the version and exit"),
};

// A plan key's option: its spelling on the command line, its value as the usage shows it.
struct PlanOption {
  // Without the dashes, which OptionName adds.
  std::string_view name;
  // Has to be unique in the list, since PlanOptionName finds the option by it and stops at the
  // first match.
  plan::PlanKey key;
  std::string_view value_name;  // "" for a flag, which takes a text only after '='
  Section section;
  // Empty where the next option's help speaks for this one too, as --pmi leaves it to
  // --home-value.
  std::string_view help;
};

// The order is part of the meaning where a help text is empty: --tax and --insurance must stay
// directly before --hoa, and --pmi before --home-value. An option placed between them would have
// their labels put over its own help.
constexpr PlanOption kPlanKeyOptions[] = {
    {"amount", plan::PlanKey::Amount, "AMOUNT", PlanLoan,
     "the loan: 300000, 300,000 or $300,000.00"},
    {"rate", plan::PlanKey::Rate, "RATE", PlanLoan, "the annual rate in percent: 6.25 or 6.25%"},
    {"term", plan::PlanKey::Term, "TERM", PlanLoan,
     "payments (360p), years (30y) or both (15y6m), up to 50y"},
    {"period", plan::PlanKey::Period, "P", PlanChanges,
     "monthly (the default), biweekly or weekly"},
    {"accelerated", plan::PlanKey::Accelerated, "", PlanChanges,
     "biweekly: half the monthly payment every two weeks"},
    {"start", plan::PlanKey::Start, "DATE", PlanChanges,
     "the first payment's date, YYYY-MM-DD (default: the\n"
     "first of next month)"},
    {"payment", plan::PlanKey::Payment, "AMOUNT", PlanChanges,
     "the scheduled payment, instead of the annuity's"},
    {"interest-rounding", plan::PlanKey::InterestRounding, "R", PlanChanges,
     "a period's interest to the cent: nearest (half up,\n"
     "the default), down or up"},
    {"extra", plan::PlanKey::Extra, "AMOUNT[:FIRST..LAST]", PlanChanges,
     "an extra every period, in the months FIRST to\n"
     "LAST (YYYY-MM; either may be left out)"},
    {"yearly", plan::PlanKey::Yearly, "AMOUNT:MONTH", PlanChanges,
     "an extra with the first payment in MONTH (1 to 12)"},
    {"lump", plan::PlanKey::Lump, "AMOUNT:DATE", PlanChanges,
     "an extra with the first payment on or after DATE"},
    {"recast", plan::PlanKey::Recast, "", PlanChanges,
     "a lump sum lowers the payment instead of the term"},
    {"rate-change", plan::PlanKey::RateChange, "RATE:DATE", PlanChanges,
     "the rate from the first payment on or after DATE;\n"
     "the payment is recomputed from there"},
    {"interest-only", plan::PlanKey::InterestOnly, "N", PlanChanges,
     "the first N payments are the interest alone"},
    {"balloon", plan::PlanKey::Balloon, "N", PlanChanges, "payment N settles the whole balance"},
    {"tax", plan::PlanKey::Tax, "AMOUNT/y|m", PlanChanges, ""},
    {"insurance", plan::PlanKey::Insurance, "AMOUNT/y|m", PlanChanges, ""},
    {"hoa", plan::PlanKey::Hoa, "AMOUNT/y|m", PlanChanges,
     "escrow, spread over the payments of a year"},
    {"pmi", plan::PlanKey::Pmi, "RATE", PlanChanges, ""},
    {"home-value", plan::PlanKey::HomeValue, "AMOUNT", PlanChanges,
     "PMI, percent a year of the amount, while\n"
     "the balance is above 78% of the home's value"},
    {"pmi-until", plan::PlanKey::PmiUntil, "WHEN", PlanChanges,
     "when PMI stops: actual78 (the default, as above),\n"
     "request (80% on actual payments) or automatic (78%\n"
     "on the original schedule), both by the term's midpoint"},
    {"arm", plan::PlanKey::Arm, "Y/N", PlanChanges,
     "an adjustable rate: --rate for Y years, then a reset\n"
     "every N years (6: months; 5/3m, 5/2y say it outright)"},
    {"index", plan::PlanKey::Index, "RATE", PlanChanges, "the ARM's index at the start"},
    {"margin", plan::PlanKey::Margin, "RATE", PlanChanges, "added to the index at each reset"},
    {"caps", plan::PlanKey::Caps, "F/L/LIFE", PlanChanges,
     "points a reset may move the rate, first and later,\n"
     "and the most over --rate for the loan's life"},
    {"floor", plan::PlanKey::Floor, "RATE", PlanChanges,
     "the lowest rate after a reset (default: the margin)"},
    {"arm-rounding", plan::PlanKey::ArmRounding, "STEP", PlanChanges,
     "index + margin to the nearest STEP, half up\n"
     "(default 0.125)"},
    {"index-change", plan::PlanKey::IndexChange, "RATE:DATE", PlanChanges,
     "the index from DATE on, for the resets on or after it"},
    {"worst-case", plan::PlanKey::WorstCase, "", PlanChanges,
     "each reset raises the rate by its cap, up to the\n"
     "lifetime cap, whatever the index"},
    {"points", plan::PlanKey::Points, "P", PlanChanges,
     "points paid at closing, in percent of the amount"},
    {"fees", plan::PlanKey::Fees, "AMOUNT", PlanChanges,
     "other prepaid finance charges paid at closing"},
    {"closing-costs", plan::PlanKey::ClosingCosts, "AMOUNT", PlanChanges,
     "costs paid at closing that are not finance charges"},
    {"closing", plan::PlanKey::Closing, "DATE", PlanChanges,
     "the closing date, before the first payment (default:\n"
     "one period before it); with the points and fees it\n"
     "gives the APR and the other disclosure figures"},
    {"refinance", plan::PlanKey::Refinance, "DATE", PlanChanges,
     "in a scenario: the base's loan paid off from its first\n"
     "payment on or after DATE by a new loan of the\n"
     "scenario's rate, term and costs; its break-even date\n"
     "and net savings against staying"},
    {"finance-costs", plan::PlanKey::FinanceCosts, "", PlanChanges,
     "with --refinance: the costs added to the new loan"},
    {"horizon", plan::PlanKey::Horizon, "TERM", PlanChanges,
     "with --refinance: the savings after TERM too (7y, 84p)"},
};

// For the options that a single plan and a book of plans both take, such as --json.
constexpr Requests kPlanRequests = kPlanRequest | kPlanBookRequest;

// Several names and ids here, such as --csv, --html and --jobs, also stand in kVantrelOthers. The
// `takes` bits tell them apart, so a lookup by id has to name the command as well.
constexpr OptionRow kPlanOthers[] = {
    Row("vs", Vs, Required, "NAME", kPlanRequest, 0, PlanChanges,
        "a scenario: the plan before the first --vs with the\n"
        "changes after this one; an option given replaces the\n"
        "base's (none drops it), a repeatable one the base's\n"
        "list (none empties it)"),
    Row("schedule", Schedule, None, "", kPlanRequest, 0, PlanOutput,
        "and every payment, with year subtotals and totals"),
    Row("annual", Annual, None, "", kPlanRequest, 0, PlanOutput, "and one row a year"),
    Row("csv", Csv, None, "", kPlanRequests, 0, PlanOutput,
        "every payment of every scenario as CSV"),
    Row("json", Json, None, "", kPlanRequests, 0, PlanOutput, "the plan as JSON"),
    Row("html", Html, None, "", kPlanRequest, 0, PlanOutput,
        "the plan as a page to read, print or send"),
    Row("live", Live, None, "", kPlanRequest, 0, PlanOutput,
        "with --html: and where the live page is made, with the\n"
        "link that opens this plan in it"),
    Row("xlsx", Xlsx, Required, "FILE", kPlanRequest, 0, PlanOutput,
        "the plan as a workbook whose schedules are formulas"),
    Row("output", Output, Required, "FILE", kPlanRequest, 0, PlanOutput,
        "write it to FILE instead of standard output, whole or\n"
        "not at all (FILE is replaced in one step)"),
    Row("plans", Plans, Required, "FILE", kPlanBookRequest, kPlanBookRequest, ManyPlans,
        "a CSV file (- for standard input) with a header row\n"
        "naming its columns like the options (amount, rate,\n"
        "term, rate-change or rate_change, ...) and name; an\n"
        "empty cell is left out, a cell of a repeatable option\n"
        "may hold several items separated by ';'. One JSON\n"
        "object a line for each row, with --csv one CSV row"),
    Row("jobs", Jobs, Required, "N", kPlanBookRequest, 0, ManyPlans, ""),
    Row("first-line", FirstLine, Required, "K", kPlanBookRequest, 0, ManyPlans, "as with --loans"),
    Row("columns", Columns, Required, "MAP", kPlanBookRequest, 0, ManyPlans, ""),
    Row("ignore-columns", IgnoreColumns, None, "", kPlanBookRequest, 0, ManyPlans,
        "as with --loans: 'Loan ID=name,Principal=amount'"),
    Row("date-format", DateFormat, Required, "FORM", kPlanBookRequest, 0, ManyPlans,
        "the book's dates (start, closing, refinance, and of\n"
        "lump, rate-change and index-change) written MM/DD/YYYY,\n"
        "DD/MM/YYYY or YYYY/MM/DD rather than YYYY-MM-DD;\n"
        "--extra's months stay YYYY-MM"),
    Row("help", Help, None, "", kPlanRequests, 0, Unlisted, "show this help and exit"),
};

// `vantrel afford`'s questions: the household, the loan and its costs.
struct AffordOption {
  std::string_view name;
  plan::AffordKey key;
  // Filled in for each question: kRows makes all of these rows Required and has no case for a
  // flag, as it has for the plan keys.
  std::string_view value_name;
  Section section;
  // Empty under the same rule as for the plan's options: --insurance shares the text of --hoa.
  std::string_view help;
};

// --rate, --term, --pmi and others are spelled like options of `vantrel plan`, but carry an
// AffordKey and kAffordRequest, so each command finds its own row with its own help.
constexpr AffordOption kAffordKeyOptions[] = {
    {"income", plan::AffordKey::Income, "AMOUNT/y|m", AffordHousehold,
     "the household's income before tax (needed)"},
    {"debts", plan::AffordKey::Debts, "AMOUNT/y|m", AffordHousehold,
     "the other debts' payments: cars, cards, student\n"
     "loans (default: none)"},
    {"ratios", plan::AffordKey::Ratios, "FRONT/BACK", AffordHousehold,
     "the most the housing payment (front) and it with\n"
     "the debts (back) can take of the income, in\n"
     "percent (default: 28/36)"},
    {"rate", plan::AffordKey::Rate, "RATE", AffordLoan, "the annual rate in percent (needed)"},
    {"term", plan::AffordKey::Term, "TERM", AffordLoan,
     "30y (years), 360p (payments) or 15y6m (needed)"},
    {"down", plan::AffordKey::Down, "PERCENT%|AMOUNT", AffordLoan,
     "the down payment: a share of the price or an\n"
     "amount (default: 20%)"},
    {"pmi", plan::AffordKey::Pmi, "RATE", AffordLoan,
     "PMI, percent a year of the loan, charged when the\n"
     "loan is above 80% of the price (needed then; 0 for\n"
     "none)"},
    {"tax", plan::AffordKey::Tax, "PERCENT%/y|AMOUNT/y|m", AffordCosts,
     "the property tax: a share of the price a year, or\n"
     "an amount"},
    {"insurance", plan::AffordKey::Insurance, "AMOUNT/y|m", AffordCosts, ""},
    {"hoa", plan::AffordKey::Hoa, "AMOUNT/y|m", AffordCosts,
     "the home's insurance, the HOA's dues"},
};

// --json has an id of its own and no AffordKey; ParseAffordCommandLine reads it as a flag and does
// not pass it on among the texts.
constexpr OptionRow kAffordOthers[] = {
    Row("json", Json, None, "", kAffordRequest, 0, AffordOutput, "the answer as JSON"),
    Row("help", Help, None, "", kAffordRequest, 0, Unlisted, "show this help and exit"),
};

// Must count exactly the lists that the builder below copies. A list missing here makes the
// builder write past the array's end, which stops the compilation; one counted but not copied
// leaves default rows at the end of the table.
constexpr std::size_t kRowCount = kLoanFields.size() + std::size(kVantrelOthers) +
                                  std::size(kPlanKeyOptions) + std::size(kPlanOthers) +
                                  std::size(kAffordKeyOptions) + std::size(kAffordOthers);

// The lambda runs during compilation, so the table is there before any code of the program runs
// and does not depend on the order in which other globals are set up.
constexpr std::array<OptionRow, kRowCount> kRows = [] {
  std::array<OptionRow, kRowCount> rows{};
  std::size_t place = 0;
  // The type is qualified because `using enum OptionId` brings in an enumerator LoanField that
  // hides it here. That enumerator is the id given to the row below.
  for (const vantrel::LoanField& field : kLoanFields) {
    rows[place] = Row(field.option, LoanField, Required, "TEXT", kLoanRequests, 0, Loan,
                      FieldHelp(field.number));
    // Keeps the address of the element in kLoanFields, so the loop variable has to stay a
    // reference; the address of a copy would not outlive its turn of the loop.
    rows[place++].field = &field;
  }
  for (const OptionRow& row : kVantrelOthers) rows[place++] = row;
  for (const PlanOption& option : kPlanKeyOptions) {
    // No value name means a flag. --recast becomes AfterSign and takes a text only after '=',
    // while --term with its TERM becomes Required.
    const bool flag = option.value_name.empty();
    // The keys take kPlanRequest and not the book's: in a book of plans they are columns of the
    // file, as the help of --plans says.
    OptionRow row = Row(option.name, PlanKey, flag ? AfterSign : Required, option.value_name,
                        kPlanRequest, 0, option.section, option.help);
    row.key = option.key;
    // --yearly alone once asked for the yearly table.
    if (option.key == plan::PlanKey::Yearly) {
      row.missing_note = "AMOUNT:MONTH; the yearly table is --annual";
    }
    rows[place++] = row;
  }
  for (const OptionRow& row : kPlanOthers) rows[place++] = row;
  for (const AffordOption& option : kAffordKeyOptions) {
    OptionRow row = Row(option.name, AffordKey, Required, option.value_name, kAffordRequest, 0,
                        option.section, option.help);
    // Set after Row, which knows no keys; it is what ParseAffordCommandLine passes on with the
    // option's text.
    row.afford_key = option.key;
    rows[place++] = row;
  }
  for (const OptionRow& row : kAffordOthers) rows[place++] = row;
  return rows;
}();

}  // namespace

std::span<const OptionRow> OptionRows() {
  // The span views the constant array and owns nothing, so callers may keep it or pointers to its
  // rows.
  return kRows;
}

Command CommandOf(const OptionRow& row) {
  // Relies on each row taking requests of one command only. --printer has a bit of `vantrel` and
  // stops here; the --jobs row with kPlanBookRequest has neither this command's bits nor afford's
  // and so falls to Plan.
  if ((row.takes & kVantrelRequests) != 0) return Command::Vantrel;
  return (row.takes & kAffordRequest) != 0 ? Command::Afford : Command::Plan;
}

std::string OptionName(const OptionRow& row) {
  return "--" + std::string(row.name);
}

std::string OptionLabel(const OptionRow& row) {
  std::string label = OptionName(row);
  // "--report N" for an option with a value name, plain "--csv" for one without.
  if (!row.value_name.empty()) label += " " + std::string(row.value_name);
  return label;
}

std::vector<std::vector<const OptionRow*>> RowGroups(Command command, Section section) {
  std::vector<std::vector<const OptionRow*>> groups;
  // True while the last row taken had no help and its group waits for the row that has it.
  // Starting as false, it makes the first row open a group, so groups.back() below has one to
  // return.
  bool open = false;
  for (const OptionRow& row : kRows) {
    // A skipped row leaves `open` as it is, so a waiting group carries on at the next row of the
    // same command and section.
    if (CommandOf(row) != command || row.section != section) continue;
    if (!open) groups.emplace_back();
    groups.back().push_back(&row);
    // In PlanChanges, --tax opens a group and, without help, keeps it open; --insurance joins;
    // --hoa joins and closes it with its help. --pmi then opens the next one.
    open = row.help.empty();
  }
  return groups;
}

const OptionRow& SelectorOf(Requests request) {
  // Compares the whole of `selects`: kLoanBookRequest finds --loans and not --summary, which
  // merely takes it. The request must be one that a row selects; for kScreensRequest there is
  // none, and the end of the table cannot be dereferenced.
  return *std::find_if(kRows.begin(), kRows.end(),
                       [request](const OptionRow& row) { return row.selects == request; });
}

const OptionRow& RowOf(Command command, OptionId id) {
  // The id alone would not do, since Csv stands for a row of `vantrel` and another of `vantrel
  // plan`. The pair has to exist, as Version does for `vantrel` alone. For ids shared by many rows
  // the first is returned: PlanKey gives --amount, so a particular key is looked up with
  // PlanOptionName.
  return *std::find_if(kRows.begin(), kRows.end(), [command, id](const OptionRow& row) {
    return row.id == id && CommandOf(row) == command;
  });
}

std::string AffordOptionName(plan::AffordKey key) {
  return OptionName(*std::find_if(kRows.begin(), kRows.end(), [key](const OptionRow& row) {
    // The id is tested first because rows of other kinds also have an afford_key, left at its
    // default, which says nothing about them.
    return row.id == OptionId::AffordKey && row.afford_key == key;
  }));
}

std::string PlanOptionName(plan::PlanKey key) {
  return OptionName(*std::find_if(kRows.begin(), kRows.end(), [key](const OptionRow& row) {
    // As with the afford keys, `key` counts only on rows whose id is PlanKey. PlanKey::HomeValue
    // gives "--home-value"; a key added to the enum needs its entry in kPlanKeyOptions before its
    // name is asked for here.
    return row.id == OptionId::PlanKey && row.key == key;
  }));
}

}  // namespace vantrel
