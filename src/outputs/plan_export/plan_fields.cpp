/*
 * Holds the tables and functions that name a plan's figures and turn them into text. Periods and
 * summaries each have a constant table of name, writer and count flag; the table's order is the
 * order of the output. The writers fill a caller's buffer and return the end, while the other
 * functions return lists of PlanFigure, whose kind tells a figure that is none from one with a
 * value.
 */
#include "plan_export/plan_fields.h"

#include <charconv>
#include <iterator>

#include "plan/cents_text.h"

namespace vantrel {

namespace {

using plan::CentsText;
using plan::PlanPeriod;

// PlanFigure holds the name as a view, so a name must outlive the figure; the callers here pass
// string literals.
PlanFigure Money(std::string_view name, plan::Cents cents) {
  return {name, CentsText(cents), PlanFigure::Kind::Text};
}

PlanFigure Count(std::string_view name, int count) {
  return {name, std::to_string(count), PlanFigure::Kind::Count};
}

// A missing date is Kind::None and not an empty Text, so that an output can tell null from a
// string.
PlanFigure DateFigure(std::string_view name,
                      const std::optional<std::chrono::year_month_day>& date) {
  return date ? PlanFigure{name, plan::IsoDateText(*date), PlanFigure::Kind::Text}
              : PlanFigure{name, "", PlanFigure::Kind::None};
}

using plan::PutCentsText;

// Header and cells are both read from this table, so moving or adding an entry changes the two
// together. The lambdas capture nothing, which lets them be plain function pointers in a constexpr
// array. Each must keep within plan::kLongestFigureText, the room its caller provides, and return
// the end, as no terminating zero marks it.
constexpr PeriodColumn kPeriodColumns[] = {
    {"n",
     [](char* out, const PlanPeriod& period) { return std::to_chars(out, out + 11, period.n).ptr; },
     true},
    {"date",
     [](char* out, const PlanPeriod& period) { return plan::PutIsoDateText(out, period.date); },
     false},
    {"rate",
     [](char* out, const PlanPeriod& period) { return plan::PutRateText(out, period.rate); },
     false},
    {"payment",
     [](char* out, const PlanPeriod& period) { return PutCentsText(out, period.Payment()); },
     false},
    {"interest",
     [](char* out, const PlanPeriod& period) { return PutCentsText(out, period.interest); }, false},
    {"principal",
     [](char* out, const PlanPeriod& period) { return PutCentsText(out, period.principal); },
     false},
    {"extra", [](char* out, const PlanPeriod& period) { return PutCentsText(out, period.extra); },
     false},
    {"balance",
     [](char* out, const PlanPeriod& period) { return PutCentsText(out, period.balance); }, false},
    {"escrow", [](char* out, const PlanPeriod& period) { return PutCentsText(out, period.escrow); },
     false},
    {"pmi", [](char* out, const PlanPeriod& period) { return PutCentsText(out, period.pmi); },
     false},
    {"outlay",
     [](char* out, const PlanPeriod& period) { return PutCentsText(out, period.Outlay()); }, false},
};

using plan::PlanSummary;

constexpr SummaryColumn kSummaryColumns[] = {
    {"payments",
     [](char* out, const PlanSummary& summary) {
       // Eleven characters hold any 32-bit whole number, the longest being -2147483648.
       return std::to_chars(out, out + 11, summary.payments).ptr;
     },
     true},
    {"payoff_date",
     [](char* out, const PlanSummary& summary) {
       return plan::PutIsoDateText(out, summary.payoff_date);
     },
     false},
    {"payment",
     [](char* out, const PlanSummary& summary) { return PutCentsText(out, summary.payment); },
     false},
    {"total_interest",
     [](char* out, const PlanSummary& summary) {
       return PutCentsText(out, summary.total_interest);
     },
     false},
    {"total_principal",
     [](char* out, const PlanSummary& summary) {
       return PutCentsText(out, summary.total_principal);
     },
     false},
    {"total_extra",
     [](char* out, const PlanSummary& summary) { return PutCentsText(out, summary.total_extra); },
     false},
    {"total_paid",
     [](char* out, const PlanSummary& summary) { return PutCentsText(out, summary.total_paid); },
     false},
    {"total_escrow",
     [](char* out, const PlanSummary& summary) { return PutCentsText(out, summary.total_escrow); },
     false},
    {"total_pmi",
     [](char* out, const PlanSummary& summary) { return PutCentsText(out, summary.total_pmi); },
     false},
    {"last_pmi_date",
     [](char* out, const PlanSummary& summary) {
       // nullptr says there is no such date; returning `out` would mean a text that is empty.
       // Callers test for it before they use the end.
       return summary.last_pmi_date ? plan::PutIsoDateText(out, *summary.last_pmi_date) : nullptr;
     },
     false},
    {"total_outlay",
     [](char* out, const PlanSummary& summary) { return PutCentsText(out, summary.total_outlay); },
     false},
};

}  // namespace

std::vector<PlanFigure> SummaryFigures(const plan::PlanSummary& summary) {
  std::vector<PlanFigure> figures;
  figures.reserve(std::size(kSummaryColumns));
  for (const SummaryColumn& column : kSummaryColumns) {
    char text[plan::kLongestFigureText];
    // `text` isn't terminated, so the string is made from the two pointers, and only once the end
    // is known not to be null.
    char* end = column.put(text, summary);
    if (end == nullptr) {
      figures.push_back({column.name, "", PlanFigure::Kind::None});
    } else {
      figures.push_back({column.name, std::string(text, end),
                         column.is_count ? PlanFigure::Kind::Count : PlanFigure::Kind::Text});
    }
  }
  return figures;
}

// The view is of a constant array that lasts as long as the program, so a caller may keep it.
std::span<const SummaryColumn> SummaryColumns() {
  return kSummaryColumns;
}

// Flags carry the bare words true and false, which JSON takes without quotes.
std::vector<PlanFigure> PaidFigures(const plan::PlanSummary& summary) {
  return {{"rate", plan::RateText(summary.rate), PlanFigure::Kind::Text},
          Money("outlay", summary.outlay),
          {"interest_only", summary.interest_only ? "true" : "false", PlanFigure::Kind::Flag},
          DateFigure("pmi_request_date", summary.pmi_request_date),
          DateFigure("pmi_automatic_date", summary.pmi_automatic_date),
          DateFigure("pmi_final_date", summary.pmi_final_date)};
}

// The date stands for the whole group: without it the list is empty, so the two names are absent
// rather than null.
std::vector<PlanFigure> ArmFigures(const plan::PlanSummary& summary) {
  if (!summary.max_payment_date) return {};
  return {Money("max_payment", summary.max_payment),
          DateFigure("max_payment_date", summary.max_payment_date)};
}

// The same five names come back with or without a disclosure; only text and kind change. The
// helpers take a pointer to a member, so that the value is read only after `d` is known to hold
// one.
std::vector<PlanFigure> DisclosureFigures(const plan::PlanSummary& summary) {
  const std::optional<plan::Disclosure>& d = summary.disclosure;
  const auto percent = [&d](std::string_view name, plan::DecimalRate plan::Disclosure::*member) {
    return d ? PlanFigure{name, plan::ThreeDecimalsText((*d).*member), PlanFigure::Kind::Text}
             : PlanFigure{name, "", PlanFigure::Kind::None};
  };
  const auto money = [&d](std::string_view name, plan::Cents plan::Disclosure::*member) {
    return d ? Money(name, (*d).*member) : PlanFigure{name, "", PlanFigure::Kind::None};
  };
  return {percent("apr", &plan::Disclosure::apr),
          money("amount_financed", &plan::Disclosure::amount_financed),
          money("finance_charge", &plan::Disclosure::finance_charge),
          money("total_of_payments", &plan::Disclosure::total_of_payments),
          percent("tip", &plan::Disclosure::tip)};
}

// Starts from DisclosureFigures, so the shared figures keep their names, order and texts, and the
// flat five-year ones come after them.
std::vector<PlanFigure> BookDisclosureFigures(const plan::PlanSummary& summary) {
  std::vector<PlanFigure> figures = DisclosureFigures(summary);
  const std::optional<plan::Disclosure>& d = summary.disclosure;
  // Both pairs are built before the loop body tests `d`, so each amount needs its own guard. The 0
  // only fills the pair: without a disclosure the figure pushed is None, and the 0 is never
  // written.
  for (const auto& [name, cents] :
       {std::pair{std::string_view("in_5_years_paid"), d ? d->paid_in_5_years : 0},
        std::pair{std::string_view("in_5_years_principal"), d ? d->principal_in_5_years : 0}}) {
    figures.push_back(d ? Money(name, cents) : PlanFigure{name, "", PlanFigure::Kind::None});
  }
  return figures;
}

std::vector<PlanFigure> RefinanceFigures(const plan::RefinanceSummary& refinance) {
  // The horizon's date decides for its savings too: without one the amount is left unread and the
  // figure is None, so no reader takes it for savings of zero.
  const bool horizon = refinance.horizon_date.has_value();
  return {DateFigure("refinance_date", refinance.date),
          Money("refinance_balance", refinance.balance),
          Money("refinance_costs", refinance.costs),
          {"costs_financed", refinance.financed ? "true" : "false", PlanFigure::Kind::Flag},
          DateFigure("stay_payoff_date", refinance.stay_payoff_date),
          DateFigure("break_even_date", refinance.break_even_date),
          Money("net_savings", refinance.net_savings),
          DateFigure("horizon_date", refinance.horizon_date),
          horizon ? Money("horizon_savings", refinance.horizon_savings)
                  : PlanFigure{"horizon_savings", "", PlanFigure::Kind::None}};
}

std::vector<PlanFigure> SavingsFigures(const plan::Savings& savings) {
  // No count of periods saved gives None, while a count of 0 is written as the number 0. The days
  // are narrowed to int because Count takes one.
  return {Money("interest_saved", savings.interest_saved),
          savings.periods_saved ? Count("payments_saved", *savings.periods_saved)
                                : PlanFigure{"payments_saved", "", PlanFigure::Kind::None},
          Count("days_saved", static_cast<int>(savings.days_saved.count()))};
}

std::span<const PeriodColumn> PeriodColumns() {
  return kPeriodColumns;
}

}  // namespace vantrel
