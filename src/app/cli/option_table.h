#pragma once
// The one table of the command line's options, for `vantrel` and for `vantrel plan`: each
// option's name, what follows it, the requests it goes with, where the usage lists it and its
// help. The reading of the arguments, the usage texts, the manual page's list of options and
// the checks of which options go together are all made from it.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loan_entry/loan_fields.h"
#include "plan/afford_terms.h"
#include "plan/plan_keys.h"

namespace vantrel {

enum class Command { Vantrel, Plan, Afford };

// What follows an option's name.
enum class ValueKind {
  None,       // nothing: --csv; --csv=x is refused
  Required,   // --name VALUE or --name=VALUE
  AfterSign,  // a flag's text, only after '=': --recast=no; --recast alone gives ""
};

// The requests an option goes with, as bits.
using Requests = unsigned;
inline constexpr Requests kScreensRequest = 1u << 0;   // the interactive program
inline constexpr Requests kReportRequest = 1u << 1;    // a loan's report without the screens
inline constexpr Requests kCsvRequest = 1u << 2;       // a loan's schedules as CSV
inline constexpr Requests kSummaryRequest = 1u << 3;   // a loan's figures as JSON
inline constexpr Requests kHtmlRequest = 1u << 4;      // a loan's page
inline constexpr Requests kLoanBookRequest = 1u << 5;  // --loans
inline constexpr Requests kPlanRequest = 1u << 6;      // vantrel plan
inline constexpr Requests kPlanBookRequest = 1u << 7;  // vantrel plan --plans
inline constexpr Requests kAffordRequest = 1u << 8;    // vantrel afford
inline constexpr Requests kLoanRequests =
    kReportRequest | kCsvRequest | kSummaryRequest | kHtmlRequest;
inline constexpr Requests kVantrelRequests = kScreensRequest | kLoanRequests | kLoanBookRequest;

// The options that mean something to the requests beyond their text, by what they mean.
enum class OptionId {
  LoanField,  // a text typed into the form's field `field`
  PlanKey,    // a plan's `key`
  AffordKey,  // an affordability question's `afford_key`
  Printer,
  Report,
  Csv,
  Summary,
  Html,
  Output,
  Comparison,
  Loans,
  SummaryCsv,
  Jobs,
  FirstLine,
  Help,
  Version,
  Vs,
  Schedule,
  Annual,
  Json,
  Live,
  Xlsx,
  Plans,
  Columns,
  IgnoreColumns,
  DateFormat,
};

// Where a usage text lists an option, in the order of the sections.
enum class Section {
  Unlisted,  // in no row of the usage (another row's help tells of it), in the manual's list
  Options,
  WithoutScreens,
  ManyLoans,
  Loan,  // as a line of the loan's options, not one row each
  PlanLoan,
  PlanChanges,
  PlanOutput,
  ManyPlans,
  AffordHousehold,
  AffordLoan,
  AffordCosts,
  AffordOutput,
};

struct OptionRow {
  std::string_view name;  // as typed after "--"
  OptionId id;
  ValueKind value;
  std::string_view value_name;  // "DEST": how the usage shows the value
  Requests takes;               // the requests it goes with
  Requests selects;             // the request it asks for, if any: --report, --loans
  Section section;
  // Lines of help, after the option in the usage; "" shows the option on the line of the next
  // one, which helps for both (--jobs N, --first-line K).
  std::string_view help;
  const LoanField* field = nullptr;  // with OptionId::LoanField
  plan::PlanKey key{};               // with OptionId::PlanKey
  plan::AffordKey afford_key{};      // with OptionId::AffordKey
  // What a missing value is told with besides, where the option once meant something else.
  std::string_view missing_note;
};

// Every option, `vantrel`'s first. Within a command the order is the order of the usage's rows
// in a section, of the options an abbreviation could be, and of the checks of which options go
// together.
std::span<const OptionRow> OptionRows();

Command CommandOf(const OptionRow& row);

// "--name", as messages name an option.
std::string OptionName(const OptionRow& row);

// "--name VALUE", as the usage shows an option.
std::string OptionLabel(const OptionRow& row);

// The options of a section in the table's order, those that share one help together, as the
// usage lists them: "--jobs N, --first-line K".
std::vector<std::vector<const OptionRow*>> RowGroups(Command command, Section section);

// The option that asks for `request`: --report, --loans, --plans.
const OptionRow& SelectorOf(Requests request);

// The row of an option of `command`.
const OptionRow& RowOf(Command command, OptionId id);

// `vantrel plan`'s option for a plan key: "--rate-change".
std::string PlanOptionName(plan::PlanKey key);

// `vantrel afford`'s option for its key: "--income".
std::string AffordOptionName(plan::AffordKey key);

}  // namespace vantrel
