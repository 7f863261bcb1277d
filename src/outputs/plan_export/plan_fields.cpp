#include "plan_export/plan_fields.h"

#include <charconv>

#include "plan/cents_text.h"

namespace vantrel {

namespace {

using plan::CentsText;
using plan::PlanPeriod;

PlanFigure Money(std::string_view name, plan::Cents cents) {
  return {name, CentsText(cents), PlanFigure::Kind::Text};
}

PlanFigure Count(std::string_view name, int count) {
  return {name, std::to_string(count), PlanFigure::Kind::Count};
}

PlanFigure DateFigure(std::string_view name,
                      const std::optional<std::chrono::year_month_day>& date) {
  return date ? PlanFigure{name, plan::IsoDateText(*date), PlanFigure::Kind::Text}
              : PlanFigure{name, "", PlanFigure::Kind::None};
}

using plan::PutCentsText;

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

}  // namespace

std::vector<PlanFigure> SummaryFigures(const plan::PlanSummary& summary) {
  return {
      Count("payments", summary.payments),
      {"payoff_date", plan::IsoDateText(summary.payoff_date), PlanFigure::Kind::Text},
      Money("payment", summary.payment),
      Money("total_interest", summary.total_interest),
      Money("total_principal", summary.total_principal),
      Money("total_extra", summary.total_extra),
      Money("total_paid", summary.total_paid),
      Money("total_escrow", summary.total_escrow),
      Money("total_pmi", summary.total_pmi),
      summary.last_pmi_date ? PlanFigure{"last_pmi_date", plan::IsoDateText(*summary.last_pmi_date),
                                         PlanFigure::Kind::Text}
                            : PlanFigure{"last_pmi_date", "", PlanFigure::Kind::None},
      Money("total_outlay", summary.total_outlay),
  };
}

std::vector<PlanFigure> PaidFigures(const plan::PlanSummary& summary) {
  return {{"rate", plan::RateText(summary.rate), PlanFigure::Kind::Text},
          Money("outlay", summary.outlay),
          {"interest_only", summary.interest_only ? "true" : "false", PlanFigure::Kind::Flag},
          DateFigure("pmi_request_date", summary.pmi_request_date),
          DateFigure("pmi_automatic_date", summary.pmi_automatic_date),
          DateFigure("pmi_final_date", summary.pmi_final_date)};
}

std::vector<PlanFigure> ArmFigures(const plan::PlanSummary& summary) {
  if (!summary.max_payment_date) return {};
  return {Money("max_payment", summary.max_payment),
          DateFigure("max_payment_date", summary.max_payment_date)};
}

std::vector<PlanFigure> RefinanceFigures(const plan::RefinanceSummary& refinance) {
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
  return {Money("interest_saved", savings.interest_saved),
          savings.periods_saved ? Count("payments_saved", *savings.periods_saved)
                                : PlanFigure{"payments_saved", "", PlanFigure::Kind::None},
          Count("days_saved", static_cast<int>(savings.days_saved.count()))};
}

std::span<const PeriodColumn> PeriodColumns() {
  return kPeriodColumns;
}

}  // namespace vantrel
