/*
 * Lays a plan out as plain text tables for a given width. The summary is made as rows, each a
 * label and a function from a scenario to its text, and then turned into one column a scenario for
 * FitColumns. When a schedule is asked for, each scenario gets a second table: its periods are
 * walked once, added up by calendar year, and closed with the plan's totals. Some row functions
 * refer to the plan's first scenario, so the plan must outlive the rows.
 */
#include "plan_export/plan_text.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan/plan_texts.h"
#include "plan/refinance.h"
#include "plan_export/text_columns.h"

namespace vantrel {

namespace {

using plan::GroupedCentsText;
using plan::PlanPeriod;
using plan::ScenarioPlan;

// Whole months written "7y 8m", "-3m".
std::string MonthsText(int months) {
  // The sign is taken off first, so that division and remainder work on a positive number: -14
  // gives "-1y 2m", where the one sign stands for both parts.
  const int magnitude = months < 0 ? -months : months;
  std::string text = months < 0 ? "-" : "";
  if (magnitude >= 12) text += std::to_string(magnitude / 12) + "y";
  // Months are left out only after whole years: 24 gives "2y", while 0 has no years and gives "0m"
  // rather than an empty text.
  if (magnitude % 12 != 0 || magnitude < 12) {
    text += (magnitude >= 12 ? " " : "") + std::to_string(magnitude % 12) + "m";
  }
  return text;
}

std::string OptionalDate(const std::optional<std::chrono::year_month_day>& date) {
  return date ? plan::IsoDateText(*date) : "-";
}

// The payment changes the summary shows; more are counted on a row of their own.
constexpr std::size_t kChangesShown = 4;

// A row of the side-by-side summary: its label and each scenario's text.
struct Row {
  // The label also serves to find a row again: SummaryRows looks for "Payments" by this text to
  // place the change rows.
  const char* label;
  std::function<std::string(const ScenarioPlan&)> text;
  // A hidden row stays in the list but gives no cell to a column, and its text function is not
  // called.
  bool shown = true;
};

// The labels of a list of changes on the summary's rows.
struct ChangeLabels {
  const char* date;
  const char* payment;
  const char* rate;
  const char* more;
};

// A list of changes (the payment changes, an adjustable rate's resets), as narrow as the other
// rows: the date, the payment and the rate on rows of their own, up to kChangesShown; more are
// counted on a row of their own.
template <typename Change>
std::vector<Row> ChangeRows(const std::vector<ScenarioPlan>& scenarios,
                            std::vector<Change> plan::PlanSummary::*list, ChangeLabels labels) {
  // The longest list among the scenarios decides how many rows there are; shorter lists fill
  // theirs with blanks, so that the columns keep the same number of cells.
  std::size_t most_changes = 0;
  for (const ScenarioPlan& s : scenarios) {
    most_changes = std::max(most_changes, (s.summary.*list).size());
  }
  std::vector<Row> change_rows;
  // Makes the cell function for the change at place k. It keeps k, the member pointer and the
  // formatter by value, because the rows are used after this function has returned.
  const auto change = [list](std::size_t k, auto text) {
    return [k, text, list](const ScenarioPlan& s) {
      const auto& changes = s.summary.*list;
      // A scenario without changes shows one "-" in the first group and blanks below it; a shorter
      // list simply ends in blanks.
      return k < changes.size() ? text(changes[k]) : std::string(k == 0 ? "-" : "");
    };
  };
  // Three rows for each change shown. With lists of 6 and 2 changes this makes 4 groups, 12 rows,
  // and the second scenario's cells are blank in the last two groups.
  for (std::size_t k = 0; k < std::min(most_changes, kChangesShown); ++k) {
    change_rows.push_back(
        {labels.date, change(k, [](const Change& c) { return plan::IsoDateText(c.date); })});
    change_rows.push_back(
        {labels.payment, change(k, [](const Change& c) { return GroupedCentsText(c.payment); })});
    change_rows.push_back(
        {labels.rate, change(k, [](const Change& c) { return plan::RateText(c.rate) + "%"; })});
  }
  // With lists of 6 and 2 changes the extra row shows 2 for the first scenario and "-" for the
  // second, whose changes all had rows.
  if (most_changes > kChangesShown) {
    change_rows.push_back({labels.more, [list](const ScenarioPlan& s) {
                             const std::size_t count = (s.summary.*list).size();
                             return count > kChangesShown ? std::to_string(count - kChangesShown)
                                                          : std::string("-");
                           }});
  }
  return change_rows;
}

// An adjustable rate's rows: its highest payment and when it is first paid, its resets.
std::vector<Row> ArmRows(const std::vector<ScenarioPlan>& scenarios) {
  // A scenario counts as adjustable when it has a max_payment_date. If none has one, the summary
  // gets no such rows; if some do, the others show "-".
  if (std::none_of(scenarios.begin(), scenarios.end(),
                   [](const ScenarioPlan& s) { return s.summary.max_payment_date.has_value(); })) {
    return {};
  }
  std::vector<Row> rows = {
      {"Max payment",
       [](const ScenarioPlan& s) {
         return s.summary.max_payment_date ? GroupedCentsText(s.summary.max_payment) : "-";
       }},
      {"  first paid",
       [](const ScenarioPlan& s) { return OptionalDate(s.summary.max_payment_date); }},
  };
  // The resets use the same layout as the payment changes, from another list and with other
  // labels.
  const std::vector<Row> resets =
      ChangeRows(scenarios, &plan::PlanSummary::rate_path,
                 {"Rate reset", "  payment", "  at rate", "More resets"});
  rows.insert(rows.end(), resets.begin(), resets.end());
  return rows;
}

// A refinance's rows, where a scenario refinances: when, for what balance and costs, when it
// breaks even and what it saves, at the horizon too where one is asked for.
std::vector<Row> RefinanceRows(const std::vector<ScenarioPlan>& scenarios) {
  // Asks whether at least one scenario fulfils a condition, which is how whole groups of rows are
  // switched on or off for the table.
  const auto any = [&scenarios](auto holds) {
    return std::any_of(scenarios.begin(), scenarios.end(), holds);
  };
  if (!any([](const ScenarioPlan& s) { return s.summary.refinance.has_value(); })) return {};
  // The two horizon rows are hidden unless at least one refinance has a horizon date.
  const bool horizon = any([](const ScenarioPlan& s) {
    return s.summary.refinance && s.summary.refinance->horizon_date.has_value();
  });
  // Wraps a function of the refinance into one of the scenario, so that the figures below can read
  // the refinance without testing for it; a scenario that has none gets "-".
  const auto text = [](auto figure) {
    return [figure](const ScenarioPlan& s) {
      return s.summary.refinance ? figure(*s.summary.refinance) : std::string("-");
    };
  };
  using plan::RefinanceSummary;
  return {
      {"Refinance", text([](const RefinanceSummary& r) { return plan::IsoDateText(r.date); })},
      {"  balance", text([](const RefinanceSummary& r) { return GroupedCentsText(r.balance); })},
      {"  costs", text([](const RefinanceSummary& r) {
         return GroupedCentsText(r.costs) + (r.financed ? " financed" : "");
       })},
      {"Break-even", text([](const RefinanceSummary& r) {
         // "never" means there is a refinance that does not break even; a scenario without one
         // shows "-" in the same row.
         return r.break_even_date ? plan::IsoDateText(*r.break_even_date) : std::string("never");
       })},
      {"Net savings",
       text([](const RefinanceSummary& r) { return GroupedCentsText(r.net_savings); })},
      {"Horizon", text([](const RefinanceSummary& r) { return OptionalDate(r.horizon_date); }),
       horizon},
      {"  savings", text([](const RefinanceSummary& r) {
         return r.horizon_date ? GroupedCentsText(r.horizon_savings) : std::string("-");
       }),
       horizon},
  };
}

// The sentences that say where a refinance's new loan ends after the old one would, one a
// scenario, each after its name.
std::string LaterPayoffLines(const std::vector<ScenarioPlan>& scenarios, int width) {
  std::string lines;
  for (const ScenarioPlan& s : scenarios) {
    // An empty sentence means that there is nothing to say about this scenario, and it adds no
    // line.
    const std::string sentence = plan::LaterPayoffSentence(s.summary);
    if (!sentence.empty()) lines += Wrapped(s.name + ": " + sentence, width);
  }
  return lines;
}

// The summary's rows: escrow and PMI where a scenario has them, savings where there is a
// scenario to compare with the first, the payment changes before the payments' count.
std::vector<Row> SummaryRows(const std::vector<ScenarioPlan>& scenarios) {
  // front() needs at least one scenario, so the callers up to PlanText must not be given an empty
  // plan.
  const ScenarioPlan& first = scenarios.front();
  const auto any = [&scenarios](auto holds) {
    return std::any_of(scenarios.begin(), scenarios.end(), holds);
  };
  // One scenario with escrow is enough to show the row for all of them; the others then show their
  // zero amounts.
  const bool escrow = any([](const ScenarioPlan& s) { return s.summary.total_escrow != 0; });
  const bool pmi = any([](const ScenarioPlan& s) { return s.summary.total_pmi != 0; });
  const bool compared = scenarios.size() > 1;
  const bool interest_only = any([](const ScenarioPlan& s) { return s.summary.interest_only; });
  std::vector<Row> rows = {
      {"", [](const ScenarioPlan& s) { return s.name; }},
      {"Amount", [](const ScenarioPlan& s) { return GroupedCentsText(s.terms.amount); }},
      {"Rate", [](const ScenarioPlan& s) { return plan::RateText(s.summary.rate) + "%"; }},
      {"Period",
       [](const ScenarioPlan& s) { return std::string(plan::PeriodName(s.terms.period)); }},
      {"First payment", [](const ScenarioPlan& s) { return plan::IsoDateText(s.terms.start); }},
      {"Payment", [](const ScenarioPlan& s) { return GroupedCentsText(s.summary.payment); }},
      {"Outlay", [](const ScenarioPlan& s) { return GroupedCentsText(s.summary.outlay); },
       escrow || pmi},
      {"Interest only",
       [](const ScenarioPlan& s) { return std::string(s.summary.interest_only ? "yes" : "-"); },
       interest_only},
      {"Payments", [](const ScenarioPlan& s) { return std::to_string(s.summary.payments); }},
      {"Payoff date",
       [](const ScenarioPlan& s) { return plan::IsoDateText(s.summary.payoff_date); }},
      {"Total interest",
       [](const ScenarioPlan& s) { return GroupedCentsText(s.summary.total_interest); }},
      {"Total extra",
       [](const ScenarioPlan& s) { return GroupedCentsText(s.summary.total_extra); }},
      {"Total paid", [](const ScenarioPlan& s) { return GroupedCentsText(s.summary.total_paid); }},
      {"Total escrow",
       [](const ScenarioPlan& s) { return GroupedCentsText(s.summary.total_escrow); }, escrow},
      {"Total PMI", [](const ScenarioPlan& s) { return GroupedCentsText(s.summary.total_pmi); },
       pmi},
      {"Last PMI",
       [](const ScenarioPlan& s) {
         return s.summary.last_pmi_date ? plan::IsoDateText(*s.summary.last_pmi_date) : "-";
       },
       pmi},
      {"PMI request",
       [](const ScenarioPlan& s) { return OptionalDate(s.summary.pmi_request_date); }, pmi},
      {"PMI automatic",
       [](const ScenarioPlan& s) { return OptionalDate(s.summary.pmi_automatic_date); }, pmi},
      {"PMI final", [](const ScenarioPlan& s) { return OptionalDate(s.summary.pmi_final_date); },
       pmi},
      {"Total outlay",
       [](const ScenarioPlan& s) { return GroupedCentsText(s.summary.total_outlay); },
       escrow || pmi},
      {"Interest saved",
       [&first](const ScenarioPlan& s) {
         // The first scenario is recognised by its address, not its name, since two scenarios may
         // share a name. The rows must therefore be called with the elements of this same vector,
         // never with copies.
         return &s == &first ? "-" : GroupedCentsText(plan::SavingsOf(first, s).interest_saved);
       },
       compared},
      {"Payments saved",
       [&first](const ScenarioPlan& s) {
         // Counts of payments measure time only between plans of one period.
         const std::optional<int> saved = plan::SavingsOf(first, s).periods_saved;
         // "-" appears in two cases: for the first scenario itself, and where the two plans have
         // no common period to count in.
         return &s == &first || !saved ? "-" : std::to_string(*saved);
       },
       compared},
      {"Time saved",
       [&first](const ScenarioPlan& s) {
         return &s == &first ? "-" : MonthsText(plan::SavingsOf(first, s).months_saved);
       },
       compared},
  };
  // Refinance rows are added before the Payments row is looked up, because growing the vector may
  // invalidate an iterator found earlier.
  const std::vector<Row> refinance_rows = RefinanceRows(scenarios);
  rows.insert(rows.end(), refinance_rows.begin(), refinance_rows.end());
  // Payment changes and the adjustable rate's rows are joined first and then inserted as one
  // block, in this order.
  std::vector<Row> change_rows =
      ChangeRows(scenarios, &plan::PlanSummary::payment_changes,
                 {"Payment change", "  new payment", "  at rate", "More changes"});
  const std::vector<Row> arm_rows = ArmRows(scenarios);
  change_rows.insert(change_rows.end(), arm_rows.begin(), arm_rows.end());
  // The comparison goes through a string_view because label is a plain pointer, and comparing
  // pointers would not compare the texts.
  const auto payments_row = std::find_if(rows.begin(), rows.end(), [](const Row& row) {
    return std::string_view(row.label) == "Payments";
  });
  rows.insert(payments_row, change_rows.begin(), change_rows.end());
  return rows;
}

// Turns the list of rows into columns: the labels first, then one column for each scenario,
// followed by a note on what did not fit and the later-payoff sentences.
std::string SummaryText(const plan::Plan& plan, int width) {
  const std::vector<ScenarioPlan>& scenarios = plan.scenarios;
  const std::vector<Row> rows = SummaryRows(scenarios);
  std::vector<TextColumn> columns(1);
  columns[0].right_aligned = false;
  // This loop and the one over the scenarios skip the same hidden rows. If they differed, the
  // labels would slide against the figures beside them.
  for (const Row& row : rows) {
    if (row.shown) columns[0].cells.emplace_back(row.label);
  }
  for (const ScenarioPlan& scenario : scenarios) {
    // The reference is good only until the next emplace_back, which may move the columns; it is
    // taken anew for each scenario.
    TextColumn& column = columns.emplace_back();
    column.name = scenario.name;
    for (const Row& row : rows) {
      if (row.shown) column.cells.push_back(row.text(scenario));
    }
  }
  const FittedColumns fitted = FitColumns(columns, width);
  return fitted.text + LeftOutNote(fitted.left_out, width) + LaterPayoffLines(scenarios, width);
}

// The sums of a run of periods: a year's, or all of them.
struct Sums {
  // Starts at zero and is reset by assigning a fresh Sums, so a figure added here needs its own
  // initial value.
  int payments = 0;
  plan::Cents payment = 0, interest = 0, principal = 0, extra = 0, escrow = 0, pmi = 0, outlay = 0,
              balance = 0;
  void Add(const PlanPeriod& period) {
    ++payments;
    payment += period.Payment();
    interest += period.interest;
    principal += period.principal;
    extra += period.extra;
    escrow += period.escrow;
    pmi += period.pmi;
    outlay += period.Outlay();
    // The balance is replaced, not added: after a year's periods it is what was left after the
    // last of them.
    balance = period.balance;
  }
};

// A column of the schedule, shown where it tells something about this scenario.
struct ScheduleColumn {
  // A title with two functions for its cells: one for a period's row, one for the row of a year or
  // of the whole plan.
  const char* title;
  std::function<std::string(const PlanPeriod&)> period_text;
  std::function<std::string(const Sums&)> sums_text;
  bool shown;
};

// The columns a scenario's schedule shows, each where it tells something about the scenario.
std::vector<ScheduleColumn> ColumnsOf(const ScenarioPlan& scenario) {
  const plan::PlanSummary& summary = scenario.summary;
  const bool escrow = summary.total_escrow != 0;
  const bool pmi = summary.total_pmi != 0;
  // Makes the function for a sums cell from a pointer to the member it shows, so that each money
  // column differs by that pointer alone.
  const auto money = [](plan::Cents Sums::*member) {
    return [member](const Sums& sums) { return GroupedCentsText(sums.*member); };
  };
  std::vector<ScheduleColumn> columns = {
      {"Payment", [](const PlanPeriod& p) { return GroupedCentsText(p.Payment()); },
       money(&Sums::payment), true},
      {"Interest", [](const PlanPeriod& p) { return GroupedCentsText(p.interest); },
       money(&Sums::interest), true},
      {"Principal", [](const PlanPeriod& p) { return GroupedCentsText(p.principal); },
       money(&Sums::principal), true},
      {"Extra", [](const PlanPeriod& p) { return GroupedCentsText(p.extra); }, money(&Sums::extra),
       summary.total_extra != 0},
      {"Balance", [](const PlanPeriod& p) { return GroupedCentsText(p.balance); },
       money(&Sums::balance), true},
      {"Escrow", [](const PlanPeriod& p) { return GroupedCentsText(p.escrow); },
       money(&Sums::escrow), escrow},
      {"PMI", [](const PlanPeriod& p) { return GroupedCentsText(p.pmi); }, money(&Sums::pmi), pmi},
      {"Outlay", [](const PlanPeriod& p) { return GroupedCentsText(p.Outlay()); },
       money(&Sums::outlay), escrow || pmi},
      {"Rate", [](const PlanPeriod& p) { return plan::RateText(p.rate) + "%"; },
       [](const Sums&) { return std::string(); }, !scenario.terms.rate_changes.empty()},
  };
  // Hidden columns are dropped here, so the table needs no further test of `shown`. The Rate
  // column stays only with rate changes, and its sums cells are blank because rates are not added
  // up.
  std::erase_if(columns, [](const ScheduleColumn& column) { return !column.shown; });
  return columns;
}

// The schedule's table as it is filled, row by row: the first two columns hold the payment's
// number and date, or the year and its payments.
class ScheduleTable {
 public:
  ScheduleTable(std::vector<ScheduleColumn> columns, ScheduleRows rows)
      : columns_(std::move(columns)),
        number_{"No", {rows == ScheduleRows::Years ? "Year" : "No"}, true},
        date_{"Date",
              {rows == ScheduleRows::Years ? "Payments" : "Date"},
              rows == ScheduleRows::Years} {
    // The loop reads the member, not the parameter, which has been moved from by now. figures_[i]
    // belongs to columns_[i] from here on, and each figure column starts with its title as first
    // cell.
    for (const ScheduleColumn& column : columns_)
      figures_.push_back({column.title, {column.title}, true});
  }

  // Adds one cell to each column, as AddSums does too; that keeps all the columns of the table at
  // the same length.
  void AddPeriod(const PlanPeriod& period) {
    number_.cells.push_back(std::to_string(period.n));
    date_.cells.push_back(plan::IsoDateText(period.date));
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      figures_[i].cells.push_back(columns_[i].period_text(period));
    }
  }

  // The caller chooses the first two texts, since a year's row, a subtotal and the final total
  // label themselves differently.
  void AddSums(const std::string& first, const std::string& second, const Sums& sums) {
    number_.cells.push_back(first);
    date_.cells.push_back(second);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      figures_[i].cells.push_back(columns_[i].sums_text(sums));
    }
  }

  // Returns copies in the order of display: number, date, then the figures.
  std::vector<TextColumn> Columns() const {
    std::vector<TextColumn> table{number_, date_};
    table.insert(table.end(), figures_.begin(), figures_.end());
    return table;
  }

 private:
  std::vector<ScheduleColumn> columns_;
  TextColumn number_;
  TextColumn date_;
  std::vector<TextColumn> figures_;
};

// The whole plan's totals, as the last row shows them.
Sums TotalsOf(const ScenarioPlan& scenario) {
  // Taken from the summary rather than added up again, so the last row agrees with the
  // side-by-side table.
  const plan::PlanSummary& summary = scenario.summary;
  Sums totals;
  totals.payments = summary.payments;
  totals.payment = summary.total_paid;
  totals.interest = summary.total_interest;
  totals.principal = summary.total_principal;
  totals.extra = summary.total_extra;
  totals.escrow = summary.total_escrow;
  totals.pmi = summary.total_pmi;
  totals.outlay = summary.total_outlay;
  // The final balance is not in the summary; it comes from the last period, and a plan without
  // periods gets 0.
  totals.balance = scenario.periods.empty() ? 0 : scenario.periods.back().balance;
  return totals;
}

// Walks the periods once. Three monthly payments from November give, with period rows, two
// payments, a subtotal, one payment, a subtotal and the total; with year rows, just two years and
// the total.
std::string ScheduleText(const ScenarioPlan& scenario, ScheduleRows rows, int width) {
  ScheduleTable table(ColumnsOf(scenario), rows);
  Sums year_sums;
  for (std::size_t k = 0; k < scenario.periods.size(); ++k) {
    const PlanPeriod& period = scenario.periods[k];
    // Added before the test for the year's end, so that a year's last payment is part of its own
    // sums.
    year_sums.Add(period);
    if (rows == ScheduleRows::Periods) table.AddPeriod(period);
    // The last period always ends a year. That test comes first, so that the period after it is
    // not read.
    const bool year_ends = k + 1 == scenario.periods.size() ||
                           scenario.periods[k + 1].date.year() != period.date.year();
    if (!year_ends) continue;
    const std::string year = std::to_string(static_cast<int>(period.date.year()));
    if (rows == ScheduleRows::Periods) {
      // Under single payments the year stands in the date column and the number column stays
      // blank, which sets the subtotal apart from a payment.
      table.AddSums("", year, year_sums);
    } else {
      table.AddSums(year, std::to_string(year_sums.payments), year_sums);
    }
    // A new year starts from zero; otherwise its row would carry the earlier years too.
    year_sums = Sums{};
  }
  const Sums totals = TotalsOf(scenario);
  table.AddSums(rows == ScheduleRows::Years ? "Total" : "",
                rows == ScheduleRows::Years ? std::to_string(totals.payments) : "Total", totals);

  const FittedColumns fitted = FitColumns(table.Columns(), width);
  const plan::PlanTerms& terms = scenario.terms;
  const std::string loan = std::to_string(terms.term_periods) + " " +
                           std::string(plan::PeriodName(terms.period)) + " payments";
  // With a refinance, terms.rate is the new loan's rate and the summary's rate is the one before
  // it, so the title reads the starting rate from the summary. Without one, the terms alone
  // describe the loan.
  const std::optional<plan::RefinanceSummary>& refinance = scenario.summary.refinance;
  const std::string title =
      refinance ? GroupedCentsText(terms.amount) + " at " + plan::RateText(scenario.summary.rate) +
                      "% from " + plan::IsoDateText(terms.start) + ", refinanced from " +
                      plan::IsoDateText(refinance->date) + " at " + plan::RateText(terms.rate) +
                      "%, " + loan
                : GroupedCentsText(terms.amount) + " at " + plan::RateText(terms.rate) + "%, " +
                      loan + " from " + plan::IsoDateText(terms.start);
  return Wrapped(scenario.name + ": " + title, width) + fitted.text +
         LeftOutNote(fitted.left_out, width);
}

}  // namespace

std::string PlanText(const plan::Plan& plan, ScheduleRows rows, int width) {
  std::string text = SummaryText(plan, width);
  // Without schedule rows the result is the summary alone; otherwise each scenario's table follows
  // after a blank line.
  if (rows == ScheduleRows::None) return text;
  for (const ScenarioPlan& scenario : plan.scenarios)
    text += "\n" + ScheduleText(scenario, rows, width);
  return text;
}

}  // namespace vantrel
