/*
 * Draws a line chart as one SVG string. SvgLineChart first derives a Scale from the series and the
 * x ticks, then passes it to the functions that append axes, mark and series to the same string;
 * the legend needs only the chart. The legend's row count moves everything below it, so each part
 * takes that shift from ExtraHeight or from the Scale. Names, labels and titles are escaped here,
 * while colours, dashes and the chart's id are copied as they stand and must already be valid
 * attribute text.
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
#include "unicode/utf8.h"

namespace vantrel {

namespace {

// The drawing's own units; the page scales them to its width. Each row of the legend after the
// first makes the drawing taller by kLegendRow.
constexpr double kWidth = 720;
constexpr double kHeight = 340;
// Leaves the left margin to the money labels, which end 10 units before the plot.
constexpr double kPlotLeft = 92;
constexpr double kPlotRight = 700;
constexpr double kPlotTop = 72;
// The 50 units below hold the x ticks, their labels and the axis title.
constexpr double kPlotBottom = 290;
constexpr double kLegendBaseline = 24;
constexpr double kLegendSpacing = 310;
constexpr double kLegendRow = 20;
// Two legend items to a row while their texts are short enough to stand side by side.
constexpr std::size_t kLegendShortText = 40;
// The first series is drawn wider, so that where another runs on top of it both still show.
constexpr std::string_view kFirstStrokeWidth = "3.5";
constexpr std::string_view kStrokeWidth = "2.25";

// One decimal is a tenth of a drawing unit, which keeps long point lists short; to_chars ignores
// the locale, so the decimal separator is always a point.
std::string Number(double value) {
  std::array<char, 64> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                     std::chars_format::fixed, 1);
  return std::string(digits.data(), written.ptr);
}

// Where positions and amounts stand in the drawing.
struct Scale {
  Ticks money;
  double bottom = 0;  // the amount at the plot's lower edge: the first tick or a small dip below
  double first_x = 0;
  double last_x = 1;
  double top = kPlotTop;  // the plot's edges, below the legend
  double lower = kPlotBottom;

  // Needs last_x to differ from first_x. With ticks from 0 to 10, x = 5 gives 92 + 0.5 * 608 =
  // 396.
  double X(double x) const {
    return kPlotLeft + (x - first_x) / (last_x - first_x) * (kPlotRight - kPlotLeft);
  }
  // SVG's y grows downwards, so larger amounts are subtracted from the lower edge. With bottom 0,
  // last tick 100 and a one-row legend, 25 gives 290 - 0.25 * 218 = 235.5.
  double Y(double value) const {
    return lower - (value - bottom) / (money.Last() - bottom) * (lower - top);
  }
};

// A single long name puts the whole legend in one column, so that items stay aligned.
std::size_t LegendPerRow(const LineChart& chart) {
  for (const ChartSeries& series : chart.series) {
    if (Utf8Characters(series.name) > kLegendShortText) return 1;
  }
  return 2;
}

std::size_t LegendRows(const LineChart& chart) {
  const std::size_t per_row = LegendPerRow(chart);
  // Rounds up: 5 series at 2 per row give (5 + 1) / 2 = 3 rows. The minimum of 1 keeps
  // ExtraHeight's unsigned subtraction from wrapping when there are no series.
  return std::max<std::size_t>(1, (chart.series.size() + per_row - 1) / per_row);
}

double ExtraHeight(const LineChart& chart) {
  return static_cast<double>(LegendRows(chart) - 1) * kLegendRow;
}

// Needs at least one x tick, since the first and last set the horizontal range.
Scale ScaleOf(const LineChart& chart) {
  // Both start at 0, so the money range always includes zero, even with no points at all.
  double low = 0;
  double high = 0;
  for (const ChartSeries& series : chart.series) {
    // A series without points is not drawn, so its start must not stretch the axis.
    if (series.points.empty()) continue;
    low = std::min(low, series.start.y);
    high = std::max(high, series.start.y);
    for (const ChartPoint& point : series.points) {
      low = std::min(low, point.y);
      high = std::max(high, point.y);
    }
  }
  Ticks money = MoneyTicks(low, high);
  // MoneyTicks may leave a small dip below its first tick: for -3 to 1000 the ticks start at 0,
  // and the plot's edge goes down to -3 to keep the line inside. This must be read before money is
  // moved into the result, which empties its values.
  const double bottom = std::min<double>(money.First(), low);
  const double extra = ExtraHeight(chart);
  return {std::move(money),
          bottom,
          chart.x_ticks.front().position,
          chart.x_ticks.back().position,
          kPlotTop + extra,
          kPlotBottom + extra};
}

// The pieces at the end of `svg`, without a string made for their sum.
template <typename... Pieces>
void Append(std::string& svg, const Pieces&... pieces) {
  (svg.append(std::string_view(pieces)), ...);
}

void AppendAxes(std::string& svg, const Scale& scale, const LineChart& chart) {
  svg += "<g class=\"y-ticks\">";
  for (const double value : scale.money.values) {
    const std::string y = Number(scale.Y(value));
    // The zero line has its own class because the base style draws it darker than the other grid
    // lines.
    Append(svg, value == 0 ? "<g class=\"tick zero\">" : "<g class=\"tick\">", "<line x1=\"",
           Number(kPlotLeft), "\" x2=\"", Number(kPlotRight), "\" y1=\"", y, "\" y2=\"", y,
           "\"/><text x=\"", Number(kPlotLeft - 10), "\" y=\"", y,
           "\" dy=\"0.35em\" text-anchor=\"end\">", TickLabel(value, scale.money.step),
           "</text></g>");
  }
  svg += "</g><g class=\"x-ticks\">";
  for (const AxisTick& tick : chart.x_ticks) {
    const std::string x = Number(scale.X(tick.position));
    Append(svg, "<g class=\"tick\"><line x1=\"", x, "\" x2=\"", x, "\" y1=\"", Number(scale.lower),
           "\" y2=\"", Number(scale.lower + 6), "\"/><text x=\"", x, "\" y=\"",
           Number(scale.lower + 22), "\" text-anchor=\"middle\">", EscapeHtml(tick.label),
           "</text></g>");
  }
  Append(svg, "</g><text class=\"axis-title\" x=\"", Number((kPlotLeft + kPlotRight) / 2),
         "\" y=\"", Number(kHeight + ExtraHeight(chart) - 8), "\" text-anchor=\"middle\">",
         EscapeHtml(chart.x_title), "</text>");
}

// The marker's outline centred on (0, 0), as one path; empty for none.
std::string MarkerPath(const std::optional<ScenarioMarker>& marker) {
  // An empty path tells Marker to write no element.
  if (!marker) return "";
  switch (*marker) {
    case ScenarioMarker::Circle:
      return "M-5,0a5,5 0 1,0 10,0a5,5 0 1,0 -10,0Z";
    case ScenarioMarker::Square:
      return "M-5,-5H5V5H-5Z";
    case ScenarioMarker::Triangle:
      return "M0,-6L6,5L-6,5Z";
    case ScenarioMarker::Diamond:
      return "M0,-6L6,0L0,6L-6,0Z";
    case ScenarioMarker::Cross:
      return "M-5,-5L5,5M5,-5L-5,5";
  }
  return "";
}

// The series' marker at (x, y) of the drawing.
std::string Marker(const ChartSeries& series, double x, double y, std::string_view attributes) {
  const std::string path = MarkerPath(series.marker);
  if (path.empty()) return "";
  // A cross is all stroke; the others are filled white inside their outline, to stand on lines.
  const bool open = series.marker == ScenarioMarker::Cross;
  // The path is drawn around the origin, so translating it puts its centre on the point.
  return "<path " + std::string(attributes) + " transform=\"translate(" + Number(x) + " " +
         Number(y) + ")\" d=\"" + path + "\" fill=\"" + (open ? "none" : "#fff") + "\" stroke=\"" +
         series.colour + "\" stroke-width=\"2\"/>";
}

std::string DashOf(const ChartSeries& series) {
  // The leading space matters: callers append this straight after a closing quote.
  return series.dash.empty() ? "" : " stroke-dasharray=\"" + series.dash + "\"";
}

void AppendLegend(std::string& svg, const LineChart& chart) {
  svg += "<g class=\"legend\">";
  const std::size_t per_row = LegendPerRow(chart);
  // Series without points are listed too. With two per row, i = 3 falls in column 1 of row 1: x =
  // 92 + 310 = 402 and baseline = 24 + 20 = 44.
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    const ChartSeries& series = chart.series[i];
    const double x = kPlotLeft + static_cast<double>(i % per_row) * kLegendSpacing;
    const std::size_t row = i / per_row;
    const double baseline = kLegendBaseline + static_cast<double>(row) * kLegendRow;
    const std::string y = Number(baseline - 5);
    // The sample line is 28 units long with the marker at its middle, 14; it runs 5 units above
    // the baseline, level with the text's body.
    Append(svg, "<line x1=\"", Number(x), "\" x2=\"", Number(x + 28), "\" y1=\"", y, "\" y2=\"", y,
           "\" stroke=\"", series.colour, "\" stroke-width=\"4\"", DashOf(series), "/>",
           Marker(series, x + 14, baseline - 5, "class=\"swatch\""), "<text x=\"", Number(x + 36),
           "\" y=\"", Number(baseline), "\">", EscapeHtml(series.name), "</text>");
  }
  svg += "</g>";
}

void AppendSeries(std::string& svg, const Scale& scale, const ChartSeries& series,
                  std::size_t index) {
  if (series.points.empty()) return;
  const std::string stroke = "fill=\"none\" stroke=\"" + series.colour + "\" stroke-width=\"" +
                             std::string(index == 0 ? kFirstStrokeWidth : kStrokeWidth) + "\"" +
                             DashOf(series) + " stroke-linejoin=\"round\"";
  const std::string first_x = Number(scale.X(series.points.front().x));
  const std::string first_y = Number(scale.Y(series.points.front().y));
  // The stretch from start to the first point is a line of its own, so the polyline holds exactly
  // one position per entry of points. It also leaves a visible line when there is only one point.
  svg += "<line class=\"lead-in\" x1=\"" + Number(scale.X(series.start.x)) + "\" y1=\"" +
         Number(scale.Y(series.start.y)) + "\" x2=\"" + first_x + "\" y2=\"" + first_y + "\" " +
         stroke + "/>";
  // Numbers count from 1 by place in chart.series, so a skipped empty series still uses up its
  // number.
  const std::string number = std::to_string(index + 1);
  svg += "<polyline class=\"series\" data-series=\"" + number + "\" " + stroke + " points=\"";
  for (std::size_t i = 0; i < series.points.size(); ++i) {
    if (i > 0) svg += ' ';
    svg += Number(scale.X(series.points[i].x)) + "," + Number(scale.Y(series.points[i].y));
  }
  svg += "\"/>";
  const ChartPoint& last = series.points.back();
  svg += Marker(series, scale.X(last.x), scale.Y(last.y),
                "class=\"end\" data-series=\"" + number + "\"");
}

// A dashed line across the plot at the mark, its label above the plot where no line runs, on
// the side with more room.
void AppendMark(std::string& svg, const Scale& scale, const LineChart& chart) {
  if (!chart.mark) return;
  const double x = scale.X(chart.mark->x);
  // Past the plot's middle, 396, the label ends 8 units left of the line; otherwise it starts 8
  // units right of it.
  const bool label_left = x > (kPlotLeft + kPlotRight) / 2;
  svg += "<g class=\"mark\"><line x1=\"" + Number(x) + "\" x2=\"" + Number(x) + "\" y1=\"" +
         Number(scale.top - 20) + "\" y2=\"" + Number(scale.lower) +
         "\" stroke-dasharray=\"5 4\"/><text x=\"" + Number(label_left ? x - 8 : x + 8) +
         "\" y=\"" + Number(scale.top - 10) + "\" text-anchor=\"" + (label_left ? "end" : "start") +
         "\">" + EscapeHtml(chart.mark->label) + "</text></g>";
}

}  // namespace

std::string SvgLineChart(const LineChart& chart) {
  const Scale scale = ScaleOf(chart);
  // Both ids come from the chart's id, so charts on one page need different ids for
  // aria-labelledby to find the right texts.
  const std::string title_id = chart.id + "-title";
  const std::string description_id = chart.id + "-description";
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " + Number(kWidth) +
      " " + Number(kHeight + ExtraHeight(chart)) + "\" role=\"img\" aria-labelledby=\"" + title_id +
      " " + description_id + "\"><title id=\"" + title_id + "\">" + EscapeHtml(chart.title) +
      "</title><desc id=\"" + description_id + "\">" + EscapeHtml(chart.description) + "</desc>";
  // SVG paints in document order, so the series come last, to lie over the grid lines and the
  // mark; among them, later series cover earlier ones.
  AppendLegend(svg, chart);
  AppendAxes(svg, scale, chart);
  AppendMark(svg, scale, chart);
  for (std::size_t i = 0; i < chart.series.size(); ++i) {
    AppendSeries(svg, scale, chart.series[i], i);
  }
  return svg + "</svg>";
}

}  // namespace vantrel
