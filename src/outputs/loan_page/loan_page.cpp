/*
 * Builds a loan's HTML page as one string from figures already computed. LoanPage measures the
 * schedules once with LengthsOf and hands those lengths to the highlights, charts and month table,
 * so that they agree on where each schedule ends. The section helpers return finished markup that
 * is joined in page order, with Head opening the html and body elements that LoanPage closes. A
 * few figures are worked out only here, and a fault in one of them passes out to the caller.
 */
#include "loan_page/loan_page.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "loan/checked_math.h"
#include "loan/summary.h"
#include "loan_entry/loan_fields.h"
#include "loan_export/schedule_lengths.h"
#include "loan_export/summary_json.h"
#include "loan_export/table_amount.h"
#include "loan_page/loan_page_style.h"
#include "page/chart_ticks.h"
#include "page/duration_words.h"
#include "page/html_text.h"
#include "page/page_style.h"
#include "page/svg_chart.h"
#include "text/money_text.h"
#include "text/number_text.h"
#include "words/mode_words.h"
#include "words/payments_caption.h"
#include "words/totals_figures.h"

namespace vantrel {

namespace {

// The money text of the totals windows and report headers, without its leading blanks.
std::string Money(float amount) {
  return TrimLeft(MoneyText(amount));
}

// Schedule amounts take the table's rounding, with commas: 1234.5 reads 1,234.50.
std::string Amount(float amount) {
  return TableAmount(amount, Thousands::Grouped);
}

std::string Count(int value) {
  return std::to_string(value);
}

// The same rate text as the summary's NoteRate, so page and summary cannot show different rates.
std::string AprText(const LoanInput& input) {
  return AprShownText(input) + "%";
}

// "15 years", "1 year 7 months", "5 months".
// Amortization 2 ends earlier by this many months; nothing when it never ends.
int MonthsSaved(const ScheduleLengths& lengths) {
  // Without this test, 360 months against no payments would count as 360 months saved.
  if (lengths.months2 == 0) return 0;
  // The maximum keeps a longer Amortization 2 from giving a negative saving: 360 against 341 gives
  // 19, and 341 against 360 gives 0.
  return std::max(0, lengths.months1 - lengths.months2);
}

std::string Head(const LoanState& loan) {
  const LoanInput& input = loan.input;
  const std::string title = "Vantrel: " + Money(input.balance) + " over " + Count(input.terms) +
                            " months at " + AprText(input);
  // VANTREL_VERSION is joined to its neighbours by the compiler, so it must be a string literal,
  // and it goes into the attribute unescaped, so it must hold no quote. The two colours become the
  // style variables --one and --two; ChartsSection draws its lines from the same constants.
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<meta name=\"generator\" content=\"Vantrel " VANTREL_VERSION "\">" +
         TextElement("title", title) +
         "<style>:root { --one: " + std::string(kAmortization1Colour) +
         "; --two: " + std::string(kAmortization2Colour) + "; }" + std::string(kPageBaseStyle) +
         std::string(kLoanPageStyle) + "</style></head>\n<body>\n";
}

std::string Heading(const LoanState& loan) {
  const LoanInput& input = loan.input;
  // The mode line comes padded for its window, and the blanks would otherwise land in the middle
  // of the sentence below.
  const std::string mode = TrimLeft(Amortization2ModeLine(input));
  return "<header>" +
         TextElement("h1", "Loan of " + Money(input.balance) + " over " + Count(input.terms) +
                               " months at " + AprText(input)) +
         TextElement("p",
                     "Amortization 1, the ordinary schedule, beside Amortization 2, which pays " +
                         mode + " with every payment.",
                     "class=\"lede\"") +
         "</header>\n";
}

std::string Highlight(std::string_view label, const std::string& figure, const std::string& note) {
  // The dd element holds markup, the optional small element, so the figure is escaped by itself
  // before the two are joined. An empty note leaves the small element out.
  return "<div>" + TextElement("dt", label) +
         Element("dd", EscapeHtml(figure) + (note.empty() ? "" : TextElement("small", note))) +
         "</div>";
}

// The payment that settles Amortization 2 is what a reader takes "the last payment" to be; the
// totals window's Last Payment adds the month's full principal and the balance after it, and
// where that shows another amount, the note says so.
std::string FinalPaymentNote(const LoanState& loan, const ScheduleLengths& lengths) {
  if (lengths.months2 == 0) return "no payment of Amortization 2 ends the loan";
  std::string note = "settles Amortization 2 in month " + Count(lengths.months2);
  const std::string shown = Money(LastPayment(loan));
  // The texts are compared, not the floats: a difference too small to show would make the note
  // contradict what the reader sees.
  if (shown != Money(FinalPayment2(loan))) {
    note += "; the screens show a Last Payment of " + shown +
            ": that month's interest and full principal with the balance after it";
  }
  return note;
}

// The words beside the months saved have three cases. With 360 and 341 months they say that 1 year
// 7 months are saved and name both last months; with 360 and 360 nothing is saved and both ends
// are named; with no payments in Amortization 2 the opening value of the text stands.
std::string Highlights(const LoanState& loan, const ScheduleLengths& lengths) {
  const int saved = MonthsSaved(lengths);
  std::string ends = "no payment of Amortization 2 ends the loan";
  if (saved > 0) {
    ends = DurationWords(saved) + ": the last payment in month " + Count(lengths.months2) +
           " instead of " + Count(lengths.months1);
  } else if (lengths.months2 > 0) {
    ends = "the last payment in month " + Count(lengths.months2) +
           "; Amortization 1 ends in month " + Count(lengths.months1);
  }
  return "<dl class=\"highlights\">" +
         Highlight("Interest saved", Money(InterestSaved(loan)),
                   "of " + Money(InterestPaid1(loan)) + " interest") +
         Highlight("Months saved", Count(saved), ends) +
         Highlight("Final payment", Money(FinalPayment2(loan)), FinalPaymentNote(loan, lengths)) +
         "</dl>\n";
}

// The text given for a field, or what the form took when none was typed.
std::string TypedCell(const std::optional<std::string>& text, std::string_view otherwise) {
  // A field left out and one given as empty text read the same here.
  if (!text || text->empty()) return TextElement("td", otherwise, "class=\"none\"");
  return Element("td", TextElement("code", *text));
}

// The typed cell arrives as finished markup, since it may be a code element or a plain remark; the
// label and the stored value arrive as text.
std::string LoanRow(std::string_view label, const std::string& typed_cell,
                    const std::string& stored) {
  return Element("tr", TextElement("th", label, "scope=\"row\"") + typed_cell +
                           TextElement("td", stored, "class=\"stored\""));
}

// A field's value as the form stored it.
std::string StoredText(const LoanState& loan, int16_t field, const std::string& regular) {
  const LoanInput& input = loan.input;
  switch (field) {
    case kBalanceField:
      return Money(input.balance);
    case kTermsField:
      return Count(input.terms);
    case kAprField:
      return AprText(input);
    case kPaymentField:
      // The stored payment includes the monthly amount, so the caller passes in the payment
      // without it; LoanSection gives the full one a row of its own.
      return regular;
    case kPrincipalsField:
      return Count(input.principals);
    default:
      // Any field number without a case above shows the monthly amount, so a field added to
      // kLoanFields needs its own case.
      return Money(input.monthly_amount);
  }
}

std::string LoanSection(const LoanTexts& typed, const LoanState& loan) {
  const LoanInput& input = loan.input;
  // No totals window shows RegularPayment, so ComputeCheckedLoan has not tried it: a result beyond
  // a single faults here, while the page is being built.
  const std::string regular = Money(RegularPayment(loan));
  const std::string accelerated = Money(input.payment);
  std::string rows;
  for (const LoanField& field : kLoanFields) {
    // The field table names the member of LoanTexts that holds each text, so the rows follow the
    // order of kLoanFields.
    const std::optional<std::string>& text = typed.*field.text;
    // Monthly Amount only where one was typed or stored.
    if (field.number == kMonthlyAmountField && !text && input.monthly_amount == 0) continue;
    const std::string_view otherwise =
        field.number == kPaymentField ? "the payment offered" : "nothing typed";
    // The form's APR% is the note rate: no fee is in it, and the page does not call it an APR.
    const std::string_view label = field.number == kAprField ? "Note rate" : field.label;
    rows += LoanRow(label, TypedCell(text, otherwise), StoredText(loan, field.number, regular));
    // With a monthly amount, Amortization 2 pays more than Amortization 1.
    if (field.number == kPaymentField && accelerated != regular) {
      // A stored payment of 1100 with 100 a month shows 1000 in the Payment row and 1100 in this
      // one. Without an amount that changes the text, the row would only repeat the one above.
      rows += LoanRow("Payment of Amortization 2",
                      TextElement("td", "with the monthly amount", "class=\"none\""), accelerated);
    }
  }
  return "<section>" + TextElement("h2", "The loan") +
         Element("table",
                 "<thead><tr><th scope=\"col\">Field</th><th scope=\"col\">As entered</th>"
                 "<th scope=\"col\">As the form stored it</th></tr></thead>" +
                     Element("tbody", rows),
                 "class=\"loan\"") +
         "</section>\n";
}

// A totals window's figures, as the loan's figures hold them in the window's order.
template <std::size_t kCount>
std::string TotalsCard(std::string_view name, int16_t payments, const std::string& mode,
                       const std::array<TotalsFigure, kCount>& figures,
                       const std::array<float, kCount>& values, std::string_view css_class) {
  std::string list;
  for (std::size_t i = 0; i < kCount; ++i) {
    // Labels and values are matched by position alone; the shared kCount makes the compiler refuse
    // arrays of different lengths, but not a different order.
    list += TextElement("dt", figures[i].label) + TextElement("dd", Money(values[i]));
  }
  return Element("section",
                 TextElement("h3", std::string(name) + ": " + PaymentsCaption(payments)) +
                     TextElement("p", mode, "class=\"mode\"") + Element("dl", list),
                 "class=\"" + std::string(css_class) + "\"");
}

std::string TotalsSection(const LoanFigures& figures) {
  const LoanState& loan = figures.loan;
  // The amounts are those ComputeCheckedLoan stored, so no figure is evaluated again; only the
  // payment counts are read from the loan.
  return "<section>" + TextElement("h2", "Totals") + "<div class=\"totals\">" +
         TotalsCard("Amortization 1", Payments1(loan), "1 Principal", kAmortization1Figures,
                    figures.totals1, "one") +
         TotalsCard("Amortization 2", Payments2(loan), TrimLeft(figures.mode_line),
                    kAmortization2Figures, figures.totals2, "two") +
         "</div></section>\n";
}

// Month m's balance at x = m.
std::vector<ChartPoint> Balances(const AmortizationSchedule& schedule, int months) {
  std::vector<ChartPoint> points;
  // The month is also the table index, so months must not go past kMaxMonths, which LengthsOf sees
  // to. The balance before the first payment is not here: ChartsSection passes it as the opening
  // point.
  for (int m = 1; m <= months; ++m) {
    points.push_back({static_cast<double>(m), schedule.month_balance[static_cast<std::size_t>(m)]});
  }
  return points;
}

// The interest paid up to each month, summed as the schedule sums its total, so that the last
// one is the total itself.
std::vector<ChartPoint> InterestSoFar(const AmortizationSchedule& schedule, int months) {
  std::vector<ChartPoint> sums;
  float sum = 0;
  for (int m = 1; m <= months; ++m) {
    // Rounding to a single at each month matters: a sum kept wider through the loop could end
    // beside the total printed in the chart's legend.
    sum = StoreSingle(Extended(sum) + schedule.month_interest[static_cast<std::size_t>(m)]);
    sums.push_back({static_cast<double>(m), sum});
  }
  return sums;
}

// Ticks in years along the bottom, placed at their months.
std::vector<AxisTick> YearAxis(const ScheduleLengths& lengths) {
  const Ticks years = YearTicks(std::max(lengths.months1, lengths.months2));
  std::vector<AxisTick> ticks;
  // The charts count in months while the labels count in years, so the tick for year 5 stands at x
  // = 60.
  for (const double year : years.values) ticks.push_back({12 * year, TickLabel(year, years.step)});
  return ticks;
}

std::string MarkLabel(const ScheduleLengths& lengths) {
  return "Amortization 2 ends: month " + Count(lengths.months2);
}

std::string BalanceEnd(const AmortizationSchedule& schedule, int months, std::string_view name,
                       std::string_view unit) {
  // The count is also the row to read, so 0 is caught first; the sentence then says, for instance,
  // that Amortization 2 has no payment.
  if (months == 0) return std::string(name) + " has no " + std::string(unit);
  return std::string(name) + " to " +
         Amount(schedule.month_balance[static_cast<std::size_t>(months)]) + " after " +
         std::string(unit) + " " + Count(months);
}

// Fills in two charts over the same months and draws them with one lambda. The balance chart is
// completed first because the interest chart copies its ticks, axis title and mark, which keeps
// the months of both in line.
std::string ChartsSection(const LoanState& loan, const ScheduleLengths& lengths) {
  const std::string one(kAmortization1Colour);
  const std::string two(kAmortization2Colour);
  const std::string mode = TrimLeft(Amortization2ModeLine(loan.input));
  const int marked = lengths.months2;

  LineChart balance;
  balance.id = "balance-chart";
  balance.title = "Balance left after each month";
  balance.description =
      "Amortization 1 and Amortization 2 from " + Money(loan.input.balance) + ": " +
      BalanceEnd(loan.schedule1, lengths.months1, "Amortization 1", "month") + ", " +
      BalanceEnd(loan.schedule2, lengths.months2, "Amortization 2", "payment") + ".";
  // Both balance lines start from the loan's balance at month 0; the interest lines below start
  // from zero, as nothing has been paid by then.
  const ChartPoint opening{0, loan.input.balance};
  balance.series = {ChartSeries{"Amortization 1", one, "", std::nullopt, opening,
                                Balances(loan.schedule1, lengths.months1)},
                    ChartSeries{"Amortization 2, " + mode, two, "", std::nullopt, opening,
                                Balances(loan.schedule2, lengths.months2)}};
  balance.x_ticks = YearAxis(lengths);
  balance.x_title = "Years";
  // Without a payment that ends Amortization 2 the mark stays unset in both charts, rather than
  // standing at month 0.
  if (marked > 0) balance.mark = ChartMark{static_cast<double>(marked), MarkLabel(lengths)};

  LineChart interest;
  interest.id = "interest-chart";
  interest.title = "Interest paid so far";
  interest.description = "Interest paid up to each month: " + Money(InterestPaid1(loan)) +
                         " in all for Amortization 1 over " + Count(lengths.months1) + " months, " +
                         Money(InterestPaid2(loan)) + " for Amortization 2 over " +
                         Count(lengths.months2) + " payments.";
  interest.series = {ChartSeries{"Amortization 1: " + Money(InterestPaid1(loan)),
                                 one,
                                 "",
                                 std::nullopt,
                                 {0, 0},
                                 InterestSoFar(loan.schedule1, lengths.months1)},
                     ChartSeries{"Amortization 2: " + Money(InterestPaid2(loan)),
                                 two,
                                 "",
                                 std::nullopt,
                                 {0, 0},
                                 InterestSoFar(loan.schedule2, lengths.months2)}};
  interest.x_ticks = balance.x_ticks;
  interest.x_title = balance.x_title;
  interest.mark = balance.mark;

  const auto figure = [](const LineChart& chart) {
    return "<figure>" + TextElement("figcaption", chart.title) + SvgLineChart(chart) + "</figure>";
  };
  return "<section class=\"charts\">" + TextElement("h2", "Charts") + figure(balance) +
         figure(interest) + "</section>\n";
}

// A month's interest, principal and balance, or empty cells past the schedule's end.
std::string MonthCells(const AmortizationSchedule& schedule, int month, bool shown,
                       std::string_view css_class) {
  // The row is read even when its cells stay empty, so the month must lie inside the tables in
  // both cases. Three cells come back either way, which keeps the columns to the right in place.
  const auto m = static_cast<std::size_t>(month);
  std::string cells;
  bool first = true;
  for (const float amount :
       {schedule.month_interest[m], schedule.month_principal[m], schedule.month_balance[m]}) {
    // The first cell of each group gets a second class, such as two-first beside two, matching the
    // class on that group's headings.
    const std::string attributes = "class=\"" + std::string(css_class) +
                                   (first ? " " + std::string(css_class) + "-first" : "") + "\"";
    cells += TextElement("td", shown ? Amount(amount) : "", attributes);
    first = false;
  }
  return cells;
}

// Writes one tbody for each year of the loan. Its opening and closing tests must stay in step:
// with 341 rows, bodies open at months 1, 13 and so on up to 337, and the last one closes at 341
// because the rows end there.
std::string ScheduleSection(const LoanState& loan, const ScheduleLengths& lengths) {
  std::string bodies;
  for (int month = 1; month <= lengths.rows; ++month) {
    // Years count from 0: month 12 is still in year 0 and month 13 starts year 1.
    const int year = (month - 1) / 12;
    if (month % 12 == 1) {
      // The first body never asks for a new page, though 0 divides evenly too. If the limit were
      // 10 years, month 121, which opens year 10, would be the first to ask.
      const bool new_page = year > 0 && year % kYearsPerPrintedPage == 0;
      bodies += new_page ? "<tbody class=\"new-page\">" : "<tbody>";
    }
    // Months start at 1, so a length of 0 marks no row.
    const bool last_payment = month == lengths.months2;
    bodies += std::string(last_payment ? "<tr class=\"last-payment\">" : "<tr>") +
              TextElement("th", Count(month), "scope=\"row\"") +
              MonthCells(loan.schedule1, month, month <= lengths.months1, "one") +
              MonthCells(loan.schedule2, month, month <= lengths.months2, "two") + "</tr>";
    // One test covers both ends, so a loan of 360 rows closes its last body once, not twice.
    if (month % 12 == 0 || month == lengths.rows) bodies += "</tbody>\n";
  }
  const auto titles = [](std::string_view first_class) {
    // The argument is a whole attribute with its leading blank, or nothing, and lands on the
    // Interest heading alone.
    return "<th scope=\"col\"" + std::string(first_class) +
           ">Interest</th><th scope=\"col\">Principal</th><th scope=\"col\">Balance</th>";
  };
  // The column groups of 1, 3 and 3 must add up to the seven cells each row gets: the month and
  // two calls of MonthCells.
  return "<section class=\"schedule-part\">" + TextElement("h2", "Both schedules, month by month") +
         "<table class=\"schedule\"><colgroup><col></colgroup><colgroup span=\"3\"></colgroup>"
         "<colgroup span=\"3\"></colgroup><thead><tr><th scope=\"col\" rowspan=\"2\" "
         "class=\"month\">Month</th>"
         "<th scope=\"colgroup\" colspan=\"3\" class=\"one\">Amortization 1</th>"
         "<th scope=\"colgroup\" colspan=\"3\" class=\"two two-first\">Amortization 2</th></tr>"
         "<tr>" +
         titles("") + titles(" class=\"two-first\"") + "</tr></thead>\n" + bodies +
         "</table></section>\n";
}

}  // namespace

// Expects figures whose problem is unset, and does not test it: the other members of a loan with a
// problem are not meant to be written out.
std::string LoanPage(const LoanFigures& figures) {
  const LoanState& loan = figures.loan;
  const ScheduleLengths lengths = LengthsOf(loan);
  return Head(loan) + Heading(loan) + Highlights(loan, lengths) + LoanSection(figures.texts, loan) +
         TotalsSection(figures) + ChartsSection(loan, lengths) + ScheduleSection(loan, lengths) +
         TextElement(
             "footer",
             "Made by Vantrel " VANTREL_VERSION
             " from the loan as typed into its form: every figure is the one its screens show "
             "and its reports print, to the cent.") +
         "\n</body></html>\n";
}

}  // namespace vantrel
