#pragma once
// The figures a plan's outputs write, named once for all of them: the members of a scenario's
// summary and the columns of a period, as the plan's CSV, JSON and the plan book name them.
// Texts are the ledger's own (plan/cents_text.h): amounts with two decimals, ISO dates.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plan/cents_text.h"
#include "plan/plan.h"

namespace vantrel {

struct PlanFigure {
  enum class Kind { Count, Text, None, Flag };  // a JSON number, a JSON string, null, a boolean
  std::string_view name;
  std::string text;
  Kind kind;
};

// payments, payoff_date, payment, total_interest, total_principal, total_extra, total_paid,
// total_escrow, total_pmi, last_pmi_date, total_outlay.
std::vector<PlanFigure> SummaryFigures(const plan::PlanSummary& summary);
// The same figures written in place, as a period's columns are (see PeriodColumn): `put`
// writes at most plan::kLongestFigureText characters from `out` and returns their end, or
// nullptr where the figure is none (JSON's null, an empty cell). The plan book's lines are
// written from these, no text made for each figure.
struct SummaryColumn {
  std::string_view name;
  char* (*put)(char* out, const plan::PlanSummary& summary);
  bool is_count;
};
std::span<const SummaryColumn> SummaryColumns();
// rate (in force at period 1), outlay, interest_only, pmi_request_date, pmi_automatic_date,
// pmi_final_date (null without PMI or where a balance never gets there): the plan's JSON only, so
// that a plan book's rows keep their columns.
std::vector<PlanFigure> PaidFigures(const plan::PlanSummary& summary);
// With an adjustable rate (none without): max_payment, max_payment_date.
std::vector<PlanFigure> ArmFigures(const plan::PlanSummary& summary);
// apr, amount_financed, finance_charge, total_of_payments, tip (all null where the contract's
// schedule has no disclosure): the plan's JSON only, as the paid figures; the JSON adds
// in_5_years, {paid, principal}, after them.
std::vector<PlanFigure> DisclosureFigures(const plan::PlanSummary& summary);
// The same and in_5_years_paid, in_5_years_principal: a plan book's, flat as its CSV is, after
// the summary's figures where the book gives costs.
std::vector<PlanFigure> BookDisclosureFigures(const plan::PlanSummary& summary);
// A refinance scenario's (the plan's JSON only, and only for it): refinance_date,
// refinance_balance, refinance_costs, costs_financed, stay_payoff_date, break_even_date (null if
// never), net_savings, horizon_date and horizon_savings (null without a horizon).
std::vector<PlanFigure> RefinanceFigures(const plan::RefinanceSummary& refinance);
// interest_saved, payments_saved and days_saved against the first scenario.
std::vector<PlanFigure> SavingsFigures(const plan::Savings& savings);

// A column's text is written in place: at most plan::kLongestFigureText characters from `out`,
// the end of them returned.
struct PeriodColumn {
  std::string_view name;
  char* (*put)(char* out, const plan::PlanPeriod& period);
  bool is_count;
};

// n, date, rate, payment (principal + interest + extra), interest, principal, extra, balance
// (after the period), escrow, pmi, outlay (payment + escrow + pmi).
std::span<const PeriodColumn> PeriodColumns();

}  // namespace vantrel
