/*
 * Draws a line chart by appending SVG markup to one string. ScaleOf first reads both series and
 * settles the ticks and the lower edge; the axes, the mark and the lines then place themselves
 * through that one Scale, so they agree on where a month or an amount lies. The legend alone needs
 * no scale, as it stands at fixed places above the plot. Names, title, description and mark label
 * pass through EscapeHtml on their way in.
 */
#include "page/svg_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <utility>

#include "page/chart_ticks.h"
#include "page/html_text.h"

namespace vantrel {

namespace {

// The drawing's own units; the page scales them to its width.
constexpr double kWidth = 720;
constexpr double kHeight = 340;
// The left margin holds the money labels, which end 10 units before the plot, at 82; the 72 units
// above it hold the legend and the mark's label.
constexpr double kPlotLeft = 92;
constexpr double kPlotRight = 700;
constexpr double kPlotTop = 72;
constexpr double kPlotBottom = 290;
constexpr double kLegendBaseline = 24;
constexpr double kLegendSpacing = 310;
// The first series is drawn wider, so that where the second runs on top of it both still show.
constexpr std::array<std::string_view, 2> kStrokeWidths = {"3.5", "2.25"};

// One decimal is enough for a coordinate and keeps long point lists short: 235.54 becomes "235.5".
// std::to_chars ignores the locale, so the decimal sign is a point, as SVG requires.
std::string Number(double value) {
  std::array<char, 64> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::fixed, 1);
  return std::string(digits.data(), written.ptr);
}

// Where months and amounts stand in the drawing.
struct Scale {
  Ticks money;
  Ticks years;
  double bottom = 0;  // the amount at the plot's lower edge: the first tick or a small dip below

  // Month 0 is the left edge and the last year tick the right one, so that tick must be above
  // zero. With a last tick of 30 years, month 180 stands at 92 + 0.5 * 608 = 396.
  double X(double month) const {
    return kPlotLeft + month / (12 * years.Last()) * (kPlotRight - kPlotLeft);
  }
  // SVG's y grows downward, hence the subtraction. From a bottom of 0 to a last tick of 200,000,
  // the amount 50,000 stands at 290 - 0.25 * 218 = 235.5.
  double Y(double value) const {
    return kPlotBottom - (value - bottom) / (money.Last() - bottom) * (kPlotBottom - kPlotTop);
  }
};

// Both extremes begin at 0, so the money range includes zero even where all amounts lie above it.
// The longer series sets the years.
Scale ScaleOf(const LineChart& chart) {
  float low = 0;
  float high = 0;
  std::size_t months = 0;
  for (const ChartSeries& series : chart.series) {
    // An empty series draws no line, so its start must not stretch the range either.
    if (series.values.empty()) continue;
    low = std::min(low, series.start);
    high = std::max(high, series.start);
    for (const float value : series.values) {
      low = std::min(low, value);
      high = std::max(high, value);
    }
    months = std::max(months, series.values.size());
  }
  Ticks money = MoneyTicks(low, high);
  // Taken before money is moved from below. With a first tick of 0 and a lowest value of -3, the
  // bottom is -3 and the line stays inside the plot.
  const double bottom = std::min<double>(money.First(), low);
  return {std::move(money), YearTicks(static_cast<int>(months)), bottom};
}

void AppendAxes(std::string& svg, const Scale& scale) {
  svg += "<g class=\"y-ticks\">";
  for (const double value : scale.money.values) {
    const std::string y = Number(scale.Y(value));
    svg += std::string(value == 0 ? "<g class=\"tick zero\">" : "<g class=\"tick\">") +
           "<line x1=\"" + Number(kPlotLeft) + "\" x2=\"" + Number(kPlotRight) + "\" y1=\"" + y +
           "\" y2=\"" + y + "\"/><text x=\"" + Number(kPlotLeft - 10) + "\" y=\"" + y +
           "\" dy=\"0.35em\" text-anchor=\"end\">" + TickLabel(value, scale.money.step) +
           "</text></g>";
  }
  svg += "</g><g class=\"x-ticks\">";
  for (const double year : scale.years.values) {
    // Ticks count years but X takes months: year 5 stands at month 60.
    const std::string x = Number(scale.X(12 * year));
    svg += "<g class=\"tick\"><line x1=\"" + x + "\" x2=\"" + x + "\" y1=\"" + Number(kPlotBottom) +
           "\" y2=\"" + Number(kPlotBottom + 6) + "\"/><text x=\"" + x + "\" y=\"" +
           Number(kPlotBottom + 22) + "\" text-anchor=\"middle\">" +
           TickLabel(year, scale.years.step) + "</text></g>";
  }
  svg += "</g><text class=\"axis-title\" x=\"" + Number((kPlotLeft + kPlotRight) / 2) + "\" y=\"" +
         Number(kHeight - 8) + "\" text-anchor=\"middle\">Years</text>";
}

void AppendLegend(std::string& svg, const LineChart& chart) {
  svg += "<g class=\"legend\">";
  double x = kPlotLeft;
  for (const ChartSeries& series : chart.series) {
    const std::string y = Number(kLegendBaseline - 5);
    svg += "<line x1=\"" + Number(x) + "\" x2=\"" + Number(x + 28) + "\" y1=\"" + y + "\" y2=\"" +
           y + "\" stroke=\"" + series.colour + "\" stroke-width=\"4\"/><text x=\"" +
           Number(x + 36) + "\" y=\"" + Number(kLegendBaseline) + "\">" + EscapeHtml(series.name) +
           "</text>";
    // Entries advance by a fixed step, whatever the name's length: the second starts at 402.
    x += kLegendSpacing;
  }
  svg += "</g>";
}

// The index picks the stroke width and must be below 2.
void AppendSeries(std::string& svg, const Scale& scale, const ChartSeries& series,
                  std::size_t index) {
  if (series.values.empty()) return;
  const std::string stroke = "fill=\"none\" stroke=\"" + series.colour + "\" stroke-width=\"" +
                             std::string(kStrokeWidths[index]) + "\" stroke-linejoin=\"round\"";
  const std::string first_x = Number(scale.X(1));
  const std::string first_y = Number(scale.Y(series.values.front()));
  // The lead-in is an element of its own, so the polyline keeps exactly one point per value.
  svg += "<line class=\"lead-in\" x1=\"" + Number(scale.X(0)) + "\" y1=\"" +
         Number(scale.Y(series.start)) + "\" x2=\"" + first_x + "\" y2=\"" + first_y + "\" " +
         stroke + "/>";
  svg += "<polyline class=\"series\" data-series=\"" + std::to_string(index + 1) + "\" " + stroke +
         " points=\"";
  for (std::size_t i = 0; i < series.values.size(); ++i) {
    if (i > 0) svg += ' ';
    // values[0] belongs to month 1, hence i + 1.
    svg += Number(scale.X(static_cast<double>(i + 1))) + "," + Number(scale.Y(series.values[i]));
  }
  svg += "\"/>";
}

// A dashed line across the plot at the marked month, its label above the plot where no line
// runs, on the side with more room.
void AppendMark(std::string& svg, const Scale& scale, const LineChart& chart) {
  if (chart.marked_month <= 0) return;
  const double x = scale.X(chart.marked_month);
  // The plot's middle is 396: a mark at 500 has its label end at 492, one at 200 has it start at
  // 208.
  const bool label_left = x > (kPlotLeft + kPlotRight) / 2;
  svg += "<g class=\"mark\"><line x1=\"" + Number(x) + "\" x2=\"" + Number(x) + "\" y1=\"" +
         Number(kPlotTop - 20) + "\" y2=\"" + Number(kPlotBottom) +
         "\" stroke-dasharray=\"5 4\"/><text x=\"" + Number(label_left ? x - 8 : x + 8) +
         "\" y=\"" + Number(kPlotTop - 10) + "\" text-anchor=\"" + (label_left ? "end" : "start") +
         "\">" + EscapeHtml(chart.mark_label) + "</text></g>";
}

}  // namespace

std::string SvgLineChart(const LineChart& chart) {
  const Scale scale = ScaleOf(chart);
  // Both ids derive from the chart's id because aria-labelledby finds the title and description by
  // them.
  const std::string title_id = chart.id + "-title";
  const std::string description_id = chart.id + "-description";
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " +
                    Number(kWidth) + " " + Number(kHeight) + "\" role=\"img\" aria-labelledby=\"" +
                    title_id + " " + description_id + "\"><title id=\"" + title_id + "\">" +
                    EscapeHtml(chart.title) + "</title><desc id=\"" + description_id + "\">" +
                    EscapeHtml(chart.description) + "</desc>";
  AppendLegend(svg, chart);
  AppendAxes(svg, scale);
  AppendMark(svg, scale, chart);
  // SVG paints later elements over earlier ones, so the series cover grid and mark, and the
  // narrower second line lies on the first.
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    AppendSeries(svg, scale, chart.series[i], i);
  }
  return svg + "</svg>";
}

}  // namespace vantrel
