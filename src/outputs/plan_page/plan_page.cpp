/*
 * Turns a computed plan into one HTML page, built as strings from top to bottom. PlanPage puts the
 * head before two parts that can also be had alone: the summary (heading, cards, charts and yearly
 * tables) and the schedules with the footer. The first scenario is the base throughout: it gives
 * the title and heading, and the other cards are compared with it, so a plan must hold at least
 * one scenario. A scenario's index picks its class and its chart look alike, which keeps its card,
 * lines and tables in one colour. The amounts come from the plan's summaries and periods; only
 * yearly sums and running interest are added up here.
 */
#include "plan_page/plan_page.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string_view>
#include <vector>

#include "formats/scenario_looks.h"
#include "page/chart_ticks.h"
#include "page/duration_words.h"
#include "page/html_text.h"
#include "page/page_style.h"
#include "page/svg_chart.h"
#include "plan/arm_rates.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan/period_dates.h"
#include "plan/refinance.h"
#include "plan_page/live_fragment.h"
#include "plan_page/plan_page_style.h"

namespace vantrel {

namespace {

using plan::Cents;
using plan::PlanPeriod;
using plan::PlanTerms;
using plan::ScenarioPlan;
using std::chrono::year_month_day;

// Amounts stay whole cents until they are written; only the chart points turn them into floating
// point.
std::string Money(Cents cents) {
  return plan::GroupedCentsText(cents);
}

std::string Count(long value) {
  return std::to_string(value);
}

// Classes count from 1 and start again when the looks run out: index 0 is "s1", and so is the
// index equal to the number of looks. PlanPageStyle writes its colour rules under the same names,
// so the two must keep to this one function.
std::string ClassOf(std::size_t index) {
  return "s" + Count(static_cast<long>(index % kScenarioLooks.size()) + 1);
}

std::string_view PeriodWord(plan::Period period) {
  switch (period) {
    case plan::Period::Monthly:
      return "monthly";
    case plan::Period::Biweekly:
      return "every two weeks";
    case plan::Period::Weekly:
      return "weekly";
  }
  // Reached only by a value outside the enumeration; a new period needs its own case above, or its
  // phrase is silently blank.
  return "";
}

// "30 years", "15 years 6 months", "40 payments" where periods are not whole months.
std::string TermWords(const PlanTerms& terms) {
  // A monthly term of 186 periods gives 15 years and a rest of 6, so "15 years 6 months"; one of 6
  // periods has no whole year and is just "6 months". A rest of weeks is no count of months, so
  // such a term is told in payments as a whole.
  const int per_year = plan::PeriodsPerYear(terms.period);
  const int years = terms.term_periods / per_year;
  const int rest = terms.term_periods % per_year;
  if (rest == 0) return Plural(years, "year");
  if (terms.period != plan::Period::Monthly) return Plural(terms.term_periods, "payment");
  return (years > 0 ? Plural(years, "year") + " " : "") + Plural(rest, "month");
}

std::string Iso(year_month_day date) {
  return plan::IsoDateText(date);
}

std::string MonthText(std::chrono::year_month month) {
  // A year_month has no day, so the first is lent to it for the ISO text and cut off again:
  // 2031-04-01 becomes "2031-04".
  return Iso(year_month_day(month / std::chrono::day(1))).substr(0, 7);
}

std::string ChargeWords(std::string_view what, const std::optional<plan::Charge>& charge) {
  // The empty text means that the plan has no such charge; TermsPhrases leaves it out of its list.
  if (!charge) return "";
  return Money(charge->amount) +
         (charge->per == plan::Charge::Per::Year ? " a year " : " a month ") + std::string(what);
}

// What the scenario pays and how, as a list of short phrases.
// "adjustable after 5 years, every 12 months: index 4.30% + margin 2.75%, caps 2/1/5, ..."
std::string ArmWords(const PlanTerms& terms, const plan::ArmTerms& arm) {
  std::string words = "adjustable after " + Plural(arm.fixed_years, "year") + ", every " +
                      Plural(arm.reset_months, "month") + ": ";
  // The worst case follows the caps and not an index, so the index rate is not named there.
  words += arm.worst_case ? std::string("each reset up by its cap")
                          : "index " + plan::RateText(arm.index) + "%";
  for (const plan::RateChange& change : arm.index_changes) {
    words += ", " + plan::RateText(change.rate) + "% from " + Iso(change.date);
  }
  // The lowest and highest rate are asked of the plan's own functions, so that the words cannot
  // drift from the bounds used elsewhere. The ceiling needs the whole terms, the floor only the
  // adjustable part.
  words += " + margin " + plan::RateText(arm.margin) + "% to the nearest " +
           plan::RateText(arm.rounding) + ", caps " + plan::RateText(arm.first_cap) + "/" +
           plan::RateText(arm.later_cap) + "/" + plan::RateText(arm.lifetime_cap) + ", between " +
           plan::RateText(plan::ArmFloor(arm)) + "% and " +
           plan::RateText(plan::ArmCeiling(terms)) + "%";
  return words;
}

// The loan's own phrase: its amount, rate, term, period and start, or for a refinance the date
// it pays the base's loan off (the amount and start are the base's; the new loan's are the
// balance and the date then).
std::string LoanPhrase(const PlanTerms& terms) {
  // The rate, term and period are the scenario's own in both forms of the phrase; only what stands
  // around them differs for a refinance.
  const std::string loan = plan::RateText(terms.rate) + "% over " + TermWords(terms) + ", " +
                           std::string(PeriodWord(terms.period));
  if (!terms.refinance) return Money(terms.amount) + " at " + loan + " from " + Iso(terms.start);
  return "the base's loan refinanced from its first payment on or after " + Iso(*terms.refinance) +
         " at " + loan + (terms.finance_costs ? ", the costs financed" : "");
}

// The loan's phrase comes first and is always there, so the list is never empty; the others are
// added only for terms that are set. Heading and Card both join this list, so a phrase changed
// here changes in both places.
std::vector<std::string> TermsPhrases(const PlanTerms& terms) {
  std::vector<std::string> phrases{LoanPhrase(terms)};
  if (terms.accelerated) phrases.push_back("half the monthly payment every two weeks");
  if (terms.payment) phrases.push_back("a payment of " + Money(*terms.payment));
  if (terms.interest_only_periods > 0) {
    phrases.push_back("interest only for " + Plural(terms.interest_only_periods, "payment"));
  }
  if (terms.balloon_period > 0) {
    phrases.push_back("the balance due with payment " + Count(terms.balloon_period));
  }
  for (const plan::RecurringExtra& extra : terms.extras) {
    std::string phrase = Money(extra.amount) + " extra each payment";
    // Either end may be open: with only a first month the phrase stops after "from", with only a
    // last month it has just "to", and with neither the extra runs throughout.
    if (extra.first) phrase += " from " + MonthText(*extra.first);
    if (extra.last) phrase += " to " + MonthText(*extra.last);
    phrases.push_back(phrase);
  }
  for (const plan::YearlyExtra& extra : terms.yearly_extras) {
    phrases.push_back(Money(extra.amount) + " extra each year in month " +
                      Count(static_cast<unsigned>(extra.month)));
  }
  for (const plan::LumpSum& lump : terms.lump_sums) {
    phrases.push_back(Money(lump.amount) + " paid on " + Iso(lump.date));
  }
  // The recast is told only beside a lump sum, since the phrase speaks of one.
  if (terms.recast && !terms.lump_sums.empty()) phrases.push_back("recast after a lump sum");
  for (const plan::RateChange& change : terms.rate_changes) {
    phrases.push_back(plan::RateText(change.rate) + "% from " + Iso(change.date));
  }
  if (terms.arm) phrases.push_back(ArmWords(terms, *terms.arm));
  for (const std::string& charge :
       {ChargeWords("tax", terms.tax), ChargeWords("insurance", terms.insurance),
        ChargeWords("HOA", terms.hoa)}) {
    if (!charge.empty()) phrases.push_back(charge);
  }
  // The home's value is told only as part of the PMI phrase; a plan that gives a value without PMI
  // does not mention it here.
  if (terms.pmi) {
    phrases.push_back("PMI " + plan::RateText(*terms.pmi) + "% a year" +
                      (terms.home_value ? " on a home of " + Money(*terms.home_value) : ""));
  }
  return phrases;
}

// The separator is a semicolon because the phrases hold commas of their own, as those of the loan
// and the adjustable rate do.
std::string Joined(const std::vector<std::string>& phrases) {
  std::string text;
  for (const std::string& phrase : phrases) text += (text.empty() ? "" : "; ") + phrase;
  return text;
}

std::string Head(const plan::Plan& plan, std::string_view version) {
  // The title speaks of the first scenario alone, even when the page compares several.
  const PlanTerms& terms = plan.scenarios.front().terms;
  const std::string title = "Vantrel plan: " + Money(terms.amount) + " at " +
                            plan::RateText(terms.rate) + "% over " + TermWords(terms);
  // The version is put into an attribute by hand and so is escaped here. The body opened at the
  // end is closed by PlanPage.
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<meta name=\"generator\" content=\"Vantrel " +
         EscapeHtml(version) + "\">" + TextElement("title", title) + "<style>\n" +
         PlanPageStyle(plan) + "</style></head>\n<body>\n";
}

std::string Heading(const plan::Plan& plan) {
  const ScenarioPlan& first = plan.scenarios.front();
  const PlanTerms& terms = first.terms;
  std::string lede;
  // A single scenario has its terms spelled out at once; with several that would be too much for
  // one paragraph, and each card tells its own.
  if (plan.scenarios.size() == 1) {
    lede = "One scenario, " + first.name + ": " + Joined(TermsPhrases(terms)) + ".";
  } else {
    lede = Count(static_cast<long>(plan.scenarios.size())) +
           " scenarios side by side, each compared with the first, " + first.name + ".";
  }
  return "<header>" +
         TextElement("h1", "A loan of " + Money(terms.amount) + " at " +
                               plan::RateText(terms.rate) + "% a year over " + TermWords(terms) +
                               ", paid " + std::string(PeriodWord(terms.period)) + " from " +
                               Iso(terms.start)) +
         TextElement("p", lede, "class=\"lede\"") + "</header>\n";
}

// A card's figure; a note that only says what the figure holds is a gloss, which paper leaves out
// so that six cards fit on the first page.
std::string Figure(std::string_view label, std::string_view key, const std::string& value,
                   const std::string& note = "", bool gloss = false) {
  // Without a note no small element is written at all, and the gloss flag then has no effect.
  const std::string small =
      note.empty() ? "" : TextElement("small", note, gloss ? "class=\"gloss\"" : "");
  // Element takes its content as ready markup, which lets the small element stand inside it, so
  // the value has to be escaped here. The key goes into the attribute as it is: pass only plain
  // words, as the callers here do.
  return TextElement("dt", label) +
         Element("dd", EscapeHtml(value) + small, "data-figure=\"" + std::string(key) + "\"");
}

std::string SavedFigures(const ScenarioPlan& first, const ScenarioPlan& scenario) {
  const plan::Savings savings = plan::SavingsOf(first, scenario);
  // Positive when this scenario is paid off before the first, negative when after it. At zero the
  // note stays empty, and Figure then writes none.
  const long months = savings.months_saved;
  // No count between plans of two periods: their payments are of different lengths.
  std::string time = savings.periods_saved ? Plural(*savings.periods_saved, "payment") : "-";
  std::string note = months > 0 ? "paid off " + DurationWords(months) + " sooner" : "";
  if (months < 0) note = "paid off " + DurationWords(-months) + " later";
  // Money saved may be negative too, when the scenario costs more interest than the first; it is
  // shown with its sign under the same label.
  return Figure("Interest saved", "interest_saved", Money(savings.interest_saved)) +
         Figure("Payments saved", "periods_saved", time, note);
}

// The card's cards of payment changes.
constexpr std::size_t kChangeFigures = 4;

// What the borrower pays each period beyond the first payment: its outlay, each later
// payment, or that it only ever pays interest.
std::string PaymentChangeFigures(const plan::PlanSummary& s) {
  std::string figures;
  // Where the outlay equals the payment, the figure would only repeat the one before it and is
  // left out.
  if (s.outlay != s.payment) {
    figures += Figure("First outlay", "outlay", Money(s.outlay), "with escrow and PMI", true);
  }
  if (s.interest_only) {
    figures += Figure("Principal", "interest_only", "none until the last payment",
                      "the payments before it are interest only");
  }
  // With six changes, the first four get a figure each and the "Later changes" figure below says
  // 2; with exactly four, that figure is not written.
  for (std::size_t k = 0; k < s.payment_changes.size() && k < kChangeFigures; ++k) {
    const plan::PaymentChange& change = s.payment_changes[k];
    figures += Figure("From " + Iso(change.date), "payment_change", Money(change.payment),
                      "at " + plan::RateText(change.rate) + "%");
  }
  if (s.payment_changes.size() > kChangeFigures) {
    figures += Figure("Later changes", "payment_changes_more",
                      Count(static_cast<long>(s.payment_changes.size() - kChangeFigures)),
                      "in the schedule below");
  }
  return figures;
}

// An adjustable rate's highest payment and its first resets.
std::string ArmFigures(const plan::PlanSummary& s) {
  // The date of the highest payment serves as the sign that there is anything to tell: without it
  // the resets are not shown either.
  if (!s.max_payment_date) return "";
  std::string figures = Figure("Max payment", "max_payment", Money(s.max_payment),
                               "first paid " + Iso(*s.max_payment_date));
  // Cut at the same number as the payment changes, so a loan with many resets cannot stretch its
  // card without end.
  for (std::size_t k = 0; k < s.rate_path.size() && k < kChangeFigures; ++k) {
    const plan::RateReset& reset = s.rate_path[k];
    figures += Figure("Reset " + Iso(reset.date), "rate_reset", plan::RateText(reset.rate) + "%",
                      "payment " + Money(reset.payment));
  }
  if (s.rate_path.size() > kChangeFigures) {
    figures += Figure("Later resets", "rate_path_more",
                      Count(static_cast<long>(s.rate_path.size() - kChangeFigures)),
                      "in the schedule below");
  }
  return figures;
}

// A refinance's figures: when, for what, when it breaks even and what it saves.
std::string RefinanceCardFigures(const plan::RefinanceSummary& r) {
  // These figures are read from the refinance's summary, which Card passes only where there is
  // one. A break-even date that is not set is told as "never".
  std::string figures =
      Figure("Refinanced", "refinance_date", Iso(r.date), "for the balance " + Money(r.balance)) +
      Figure("Costs", "refinance_costs", Money(r.costs),
             r.financed ? "added to the new loan" : "paid in cash") +
      Figure("Break-even", "break_even_date", r.break_even_date ? Iso(*r.break_even_date) : "never",
             "the lower payments repay the costs") +
      Figure("Net savings", "net_savings", Money(r.net_savings),
             "against staying to " + Iso(r.stay_payoff_date) + ", costs in");
  // The savings by the horizon have a meaning only together with its date, so they are read only
  // when it is set.
  if (r.horizon_date) {
    figures += Figure("Saved by " + Iso(*r.horizon_date), "horizon_savings",
                      Money(r.horizon_savings), "the balances then owed counted");
  }
  return figures;
}

std::string Card(const plan::Plan& plan, std::size_t index) {
  const ScenarioPlan& scenario = plan.scenarios[index];
  const plan::PlanSummary& s = scenario.summary;
  // The order here is the order on the card. The change and reset figures return an empty string
  // when they have nothing to tell, so they can be joined without a check.
  std::string figures =
      Figure("Payoff date", "payoff_date", Iso(s.payoff_date)) +
      Figure("Payments", "payments", Count(s.payments)) +
      Figure("First payment", "payment", Money(s.payment), "principal and interest", true) +
      PaymentChangeFigures(s) + ArmFigures(s) +
      Figure("Total interest", "total_interest", Money(s.total_interest)) +
      Figure("Total paid", "total_paid", Money(s.total_paid), "principal, interest and extras",
             true);
  if (s.total_escrow != 0) figures += Figure("Escrow", "total_escrow", Money(s.total_escrow));
  // Shown when PMI was charged, or when the terms ask for it though none fell due; the second case
  // reads 0.00 with the note "none charged".
  if (s.total_pmi != 0 || scenario.terms.pmi) {
    figures += Figure("PMI", "total_pmi", Money(s.total_pmi),
                      s.last_pmi_date ? "the last on " + Iso(*s.last_pmi_date) : "none charged");
    // The dates the Homeowners Protection Act sets, where the plan has PMI.
    if (scenario.terms.pmi) {
      // A date that is not set means that the point is not reached, which the card says as "never"
      // and does not leave blank.
      const auto date = [](const std::optional<year_month_day>& day) {
        return day ? Iso(*day) : std::string("never");
      };
      figures += Figure("PMI on request", "pmi_request_date", date(s.pmi_request_date),
                        "80% of the value, on actual payments") +
                 Figure("PMI ends", "pmi_automatic_date", date(s.pmi_automatic_date),
                        "78% on the original schedule") +
                 Figure("PMI at the latest", "pmi_final_date", date(s.pmi_final_date),
                        "the term's midpoint");
    }
  }
  figures +=
      Figure("Total outlay", "total_outlay", Money(s.total_outlay), "with escrow and PMI", true);
  // The first scenario is the measure for the others, so it gets no savings of its own.
  if (index > 0) figures += SavedFigures(plan.scenarios.front(), scenario);
  if (s.refinance) figures += RefinanceCardFigures(*s.refinance);
  const std::string later = plan::LaterPayoffSentence(s);
  // The swatch is an empty span: its colour comes from the class of the section around it. The
  // name is escaped by hand because it stands beside markup inside an Element.
  return Element("section",
                 Element("h3", "<span class=\"swatch\"></span>" + EscapeHtml(scenario.name)) +
                     TextElement("p", Joined(TermsPhrases(scenario.terms)), "class=\"terms\"") +
                     Element("dl", figures) +
                     (later.empty() ? "" : TextElement("p", later, "class=\"later\"")),
                 "class=\"card " + ClassOf(index) + "\"");
}

std::string Cards(const plan::Plan& plan) {
  std::string cards;
  for (std::size_t i = 0; i < plan.scenarios.size(); ++i) cards += Card(plan, i);
  return "<section>" + TextElement("h2", "Scenarios") + Element("div", cards, "class=\"cards\"") +
         "</section>\n";
}

// Days since 1970-01-01, so 1970-01-02 is 1. Year ticks, opening points and payments all go
// through this function and so share one scale, on which payments of different periods lie at
// their true distances.
double DayOf(year_month_day date) {
  return static_cast<double>(std::chrono::sys_days(date).time_since_epoch().count());
}

// The day the loan starts, a period before its first payment.
year_month_day OpeningOf(const PlanTerms& terms) {
  if (terms.period == plan::Period::Monthly) {
    // Taken as a year and month, the step back crosses the new year by itself: 2026-01 gives
    // 2025-12.
    const auto month =
        std::chrono::year_month(terms.start.year(), terms.start.month()) - std::chrono::months(1);
    const std::chrono::day last = (month / std::chrono::last).day();
    // The month before may be shorter: a start on 2025-03-31 opens on 2025-02-28. Without the
    // smaller of the two days the date would be 31 February, which DayOf would count on into
    // March.
    return year_month_day(month / std::min(terms.start.day(), last));
  }
  // Weeks have a fixed length, so plain days are enough here and no end of month needs care.
  const int days = terms.period == plan::Period::Biweekly ? 14 : 7;
  return year_month_day(std::chrono::sys_days(terms.start) - std::chrono::days(days));
}

std::vector<AxisTick> CalendarAxis(const plan::Plan& plan) {
  // The axis has to hold every scenario, so it runs from the earliest opening to the latest
  // payoff. The opening counts and not the first payment: a loan first paid on 2026-01-15 opens on
  // 2025-12-15, and the axis must take in 2025.
  auto first = plan.scenarios.front().terms.start;
  auto last = plan.scenarios.front().summary.payoff_date;
  for (const ScenarioPlan& scenario : plan.scenarios) {
    first = std::min(first, OpeningOf(scenario.terms));
    last = std::max(last, scenario.summary.payoff_date);
  }
  // The year after the last payoff is asked for as well, so that a payoff in June 2055 still has a
  // tick to its right, at the start of 2056.
  const Ticks years =
      CalendarYearTicks(static_cast<int>(first.year()), static_cast<int>(last.year()) + 1);
  std::vector<AxisTick> ticks;
  for (const double year : years.values) {
    const auto y = std::chrono::year(static_cast<int>(year));
    // A tick stands on 1 January of its year, so the distance between two ticks is 365 or 366 days
    // for each year between them, in line with the payments.
    ticks.push_back({DayOf(y / std::chrono::January / 1), Count(static_cast<long>(year))});
  }
  return ticks;
}

// A line without its payments yet: its look, its label and the point where it begins, one period
// before the first payment. The index must be the one given to ClassOf, or the line and the card's
// swatch would differ in colour. The caller fills the empty list of points.
ChartSeries SeriesOf(const ScenarioPlan& scenario, std::size_t index, std::string name,
                     double start) {
  const ScenarioLook& look = LookOf(index);
  return {std::move(name),
          std::string(look.colour),
          std::string(look.dash),
          look.marker,
          ChartPoint{DayOf(OpeningOf(scenario.terms)), start},
          {}};
}

std::string ChartsSection(const plan::Plan& plan) {
  LineChart balance;
  balance.id = "balance-chart";
  balance.title = "Balance left after each payment";
  balance.x_ticks = CalendarAxis(plan);
  balance.x_title = "Year";
  LineChart interest;
  interest.id = "interest-chart";
  interest.title = "Interest paid so far";
  // Both charts take the same ticks, so a date lies at the same place in each and they can be read
  // one under the other.
  interest.x_ticks = balance.x_ticks;
  interest.x_title = balance.x_title;
  std::string balance_words;
  std::string interest_words;
  for (std::size_t i = 0; i < plan.scenarios.size(); ++i) {
    const ScenarioPlan& scenario = plan.scenarios[i];
    const plan::PlanSummary& s = scenario.summary;
    // The balance begins at the amount borrowed, in whole units of money and not in cents; the
    // interest begins at zero.
    ChartSeries owed = SeriesOf(scenario, i, scenario.name + ", paid off " + Iso(s.payoff_date),
                                static_cast<double>(scenario.terms.amount) / 100);
    ChartSeries paid = SeriesOf(scenario, i, scenario.name + ": " + Money(s.total_interest), 0);
    // The interest so far is a sum of the ledger's cents, so its last point is the total. A
    // line of more periods than kMostChartPoints draws every step-th and the last: a chart some
    // 700 pixels wide shows no more, where 100 weekly scenarios would draw 260,000 points.
    const std::size_t count = scenario.periods.size();
    // Rounded up, so that the steps never give more points than the limit, save for the last one
    // added. Were the limit 500, a line of 1,300 periods would get (1300 + 499) / 500 = 3 and draw
    // 434 points. With one period or more the step is at least 1, so the remainder below never
    // divides by zero; with none the loop is not entered.
    const std::size_t step = (count + kMostChartPoints - 1) / kMostChartPoints;
    Cents so_far = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const PlanPeriod& period = scenario.periods[k];
      // Added before the skip below: the periods that are not drawn still count in the sum.
      so_far += period.interest;
      // The last period is drawn even when it falls between two steps, so that each line reaches
      // its payoff.
      if (k % step != 0 && k + 1 != count) continue;
      owed.points.push_back({DayOf(period.date), static_cast<double>(period.balance) / 100});
      paid.points.push_back({DayOf(period.date), static_cast<double>(so_far) / 100});
    }
    balance.series.push_back(std::move(owed));
    interest.series.push_back(std::move(paid));
    // The descriptions tell in words where each line starts and ends, gathered in the same pass,
    // so that they name the scenarios in the order of the lines.
    balance_words += (i == 0 ? "" : "; ") + scenario.name + " from " +
                     Money(scenario.terms.amount) + " to 0.00 on " + Iso(s.payoff_date) +
                     " after " + Plural(s.payments, "payment");
    interest_words += (i == 0 ? "" : "; ") + scenario.name + " " + Money(s.total_interest) +
                      " in all by " + Iso(s.payoff_date);
  }
  balance.description = "The balance of each scenario after each payment: " + balance_words + ".";
  interest.description = "The interest paid up to each payment: " + interest_words + ".";
  const auto figure = [](const LineChart& chart) {
    return "<figure>" + TextElement("figcaption", chart.title) + SvgLineChart(chart) + "</figure>";
  };
  return "<section class=\"charts\">" + TextElement("h2", "Charts") + figure(balance) +
         figure(interest) + "</section>\n";
}

std::string MoneyCell(Cents cents) {
  return TextElement("td", Money(cents));
}

// A table's rows in bodies of twelve, a new printed page every kRowsPerPrintedPage rows.
std::string Bodies(const std::vector<std::string>& rows) {
  std::string bodies;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i % 12 == 0) {
      // Looked at only where a body begins, so kRowsPerPrintedPage has to be a multiple of twelve
      // to act at every page: at 40 the two would first meet at row 120. The first body never asks
      // for a new page.
      const bool new_page = i > 0 && i % kRowsPerPrintedPage == 0;
      bodies += new_page ? "<tbody class=\"new-page\">" : "<tbody>";
    }
    bodies += rows[i];
    // A body is closed after its twelfth row or after the last row of all, whichever comes first:
    // 13 rows give a body of twelve and one of a single row. No rows give no body.
    if (i % 12 == 11 || i + 1 == rows.size()) bodies += "</tbody>\n";
  }
  return bodies;
}

std::string HeaderRow(std::initializer_list<std::string_view> titles) {
  std::string row;
  for (const std::string_view title : titles) row += TextElement("th", title, "scope=\"col\"");
  return "<thead><tr>" + row + "</tr></thead>";
}

// One row of the yearly table. The money fields are sums over the year's payments, except closing,
// which is the balance after the last of them.
struct YearTotals {
  int year = 0;
  int payments = 0;
  Cents interest = 0;
  Cents principal = 0;
  Cents extra = 0;
  Cents escrow = 0;
  Cents pmi = 0;
  Cents closing = 0;
};

// The periods by the calendar year of their dates: sums of their cents, the last balance.
std::vector<YearTotals> YearsOf(const ScenarioPlan& scenario) {
  std::vector<YearTotals> years;
  for (const PlanPeriod& period : scenario.periods) {
    const int year = static_cast<int>(period.date.year());
    // Only the latest entry is compared, so the periods must come in the order of their dates; out
    // of order, one year would get two rows. A year without payments gets no row. The braces set
    // the year and leave the other fields at zero.
    if (years.empty() || years.back().year != year) years.push_back({year});
    YearTotals& totals = years.back();
    ++totals.payments;
    totals.interest += period.interest;
    totals.principal += period.principal;
    totals.extra += period.extra;
    totals.escrow += period.escrow;
    totals.pmi += period.pmi;
    // Overwritten by each payment and not added up, so that the year's last balance is the one
    // that stays.
    totals.closing = period.balance;
  }
  return years;
}

std::string YearsTable(const ScenarioPlan& scenario, std::size_t index) {
  std::vector<std::string> rows;
  for (const YearTotals& year : YearsOf(scenario)) {
    // Eight cells, in the order of the header and the totals below; a column added to one of the
    // three has to be added to all.
    rows.push_back("<tr>" + TextElement("th", Count(year.year), "scope=\"row\"") +
                   TextElement("td", Count(year.payments)) + MoneyCell(year.interest) +
                   MoneyCell(year.principal) + MoneyCell(year.extra) + MoneyCell(year.escrow) +
                   MoneyCell(year.pmi) + MoneyCell(year.closing) + "</tr>");
  }
  // The totals are the plan's own summary and not a sum of the rows above, so the table sets two
  // separately made figures side by side.
  const plan::PlanSummary& s = scenario.summary;
  const std::string totals =
      "<tfoot><tr><th scope=\"row\">Total</th>" + TextElement("td", Count(s.payments)) +
      MoneyCell(s.total_interest) + MoneyCell(s.total_principal) + MoneyCell(s.total_extra) +
      MoneyCell(s.total_escrow) + MoneyCell(s.total_pmi) + MoneyCell(0) + "</tr></tfoot>";
  return Element("section",
                 Element("h2", "<span class=\"swatch\"></span>" + EscapeHtml(scenario.name) +
                                   ": year by year") +
                     Element("table",
                             HeaderRow({"Year", "Payments", "Interest", "Principal", "Extra",
                                        "Escrow", "PMI", "Balance at the end"}) +
                                 Bodies(rows) + totals,
                             "class=\"years\""),
                 "class=\"scenario-years " + ClassOf(index) + "\"");
}

std::string ScheduleTable(const ScenarioPlan& scenario, std::size_t index) {
  std::vector<std::string> rows;
  for (const PlanPeriod& period : scenario.periods) {
    // Compared by address, which works only while the loop variable is a reference into the
    // vector; a copy would never be equal and no row would be marked as the last.
    const bool last = &period == &scenario.periods.back();
    // Ten cells that must keep to the order of the header below.
    rows.push_back(std::string(last ? "<tr class=\"last\">" : "<tr>") +
                   TextElement("th", Count(period.n), "scope=\"row\"") +
                   TextElement("td", Iso(period.date), "class=\"date\"") +
                   TextElement("td", plan::RateText(period.rate)) + MoneyCell(period.Payment()) +
                   MoneyCell(period.interest) + MoneyCell(period.principal) +
                   MoneyCell(period.extra) + MoneyCell(period.balance) + MoneyCell(period.escrow) +
                   MoneyCell(period.pmi) + "</tr>");
  }
  return Element("section",
                 Element("h2", "<span class=\"swatch\"></span>" + EscapeHtml(scenario.name) +
                                   ": every payment") +
                     Element("table",
                             HeaderRow({"No.", "Date", "Rate %", "Payment", "Interest", "Principal",
                                        "Extra", "Balance", "Escrow", "PMI"}) +
                                 Bodies(rows),
                             "class=\"schedule\""),
                 "class=\"scenario-schedule " + ClassOf(index) + "\"");
}

// The scenarios whose every payment the page has no room for, and where they are.
std::string LeftOutNote(const std::vector<std::string>& names) {
  std::string quoted;
  // Each name gets its own curly quotes, so that a name with a comma or a blank in it can still be
  // told from its neighbours.
  for (const std::string& name : names)
    quoted += (quoted.empty() ? "\u201c" : ", \u201c") + name + "\u201d";
  return TextElement("p",
                     "Every payment of " + quoted + " is left out: the page shows at most " +
                         Count(static_cast<long>(kMostScheduleRows)) +
                         " payments in all, and vantrel plan --csv, --json or --xlsx has them.",
                     "class=\"left-out\"");
}

}  // namespace

std::string PlanPageStyle(const plan::Plan& plan) {
  std::string colours;
  // Beyond the number of looks the classes repeat, so further rules would only say the same again.
  for (std::size_t i = 0; i < std::min(plan.scenarios.size(), kScenarioLooks.size()); ++i) {
    colours += "." + ClassOf(i) + " { --c: " + std::string(LookOf(i).colour) + "; }\n";
  }
  // The colours depend on the plan and come first; the two fixed sheets follow for every page
  // alike.
  return colours + std::string(kPageBaseStyle) + std::string(kPlanPageStyle);
}

// Gives sections only, without head or closing tags, so it has to be placed inside a page that has
// PlanPageStyle to colour it.
std::string PlanPageSummary(const plan::Plan& plan) {
  std::string sections = Heading(plan) + Cards(plan) + ChartsSection(plan);
  for (std::size_t i = 0; i < plan.scenarios.size(); ++i) {
    sections += YearsTable(plan.scenarios[i], i) + "\n";
  }
  return sections;
}

std::string PlanPageSchedules(const plan::Plan& plan, std::string_view version) {
  std::string sections;
  // One allowance of rows for all scenarios together, spent in their order.
  std::size_t rows_left = kMostScheduleRows;
  std::vector<std::string> left_out;
  for (std::size_t i = 0; i < plan.scenarios.size(); ++i) {
    const ScenarioPlan& scenario = plan.scenarios[i];
    // A schedule is shown whole or not at all, and a later, shorter one may still fit. Were the
    // limit 1,000, schedules of 360, 780 and 360 payments would show the first and third, with 280
    // rows to spare, and name the second in the note.
    if (scenario.periods.size() > rows_left) {
      left_out.push_back(scenario.name);
      continue;
    }
    rows_left -= scenario.periods.size();
    sections += ScheduleTable(scenario, i) + "\n";
  }
  if (!left_out.empty()) sections += LeftOutNote(left_out) + "\n";
  // The footer is written whatever was left out; PlanPage looks for it to place the live note.
  return sections +
         TextElement("footer", "Made by Vantrel " + std::string(version) +
                                   " from the plan's ledger: every figure is in whole cents, "
                                   "and each year's sums add up to the totals.") +
         "\n";
}

namespace {

// The live page is made from the sources, not carried by the program: the note names the
// command, and the fragment as text (the page links nothing).
std::string LiveNote(const plan::Plan& plan) {
  // The fragment holds this plan's terms and not its results; it is shown after a hash sign so
  // that it can be put behind the page's name as it is.
  return "<section class=\"live-note\">" + TextElement("h2", "This plan, live") +
         TextElement("p",
                     "A page that recomputes every figure of this plan as you type, in the "
                     "browser and offline, is made from Vantrel's sources by scripts/web.sh "
                     "(it writes build-web/vantrel.html). Open it with this after its name:") +
         Element("p", TextElement("code", "#" + LiveFragment(plan))) + "</section>\n";
}

}  // namespace

std::string PlanPage(const plan::Plan& plan, std::string_view version, bool live_note) {
  std::string sections = PlanPageSummary(plan) + PlanPageSchedules(plan, version);
  // The note goes between the schedules and the footer. The search must find the footer's opening
  // tag exactly as PlanPageSchedules writes it: if that tag were given a class, the search would
  // fail and insert would throw std::out_of_range. It runs from the end, where the footer stands.
  if (live_note) sections.insert(sections.rfind("<footer>"), LiveNote(plan));
  return Head(plan, version) + sections + "</body></html>\n";
}

}  // namespace vantrel
