#pragma once
// A line chart of one or more series as inline SVG: round money ticks up the side, the caller's
// ticks along the bottom, a legend, a title and a description for readers who cannot see it.
#include <optional>
#include <string>
#include <vector>

#include "formats/scenario_looks.h"

namespace vantrel {

struct ChartPoint {
  double x = 0;  // in the units of the bottom axis' tick positions
  double y = 0;  // money
};

struct ChartSeries {
  std::string name;    // the legend's text
  std::string colour;  // a CSS colour
  std::string dash;    // an SVG stroke-dasharray; empty for a solid line
  // A shape at the series' last point and in its legend, so that lines that share a colour in
  // grey or cross each other still tell which is which; none for a plain line.
  std::optional<ScenarioMarker> marker;
  ChartPoint start;                // joined to the first point by a lead-in
  std::vector<ChartPoint> points;  // one vertex of the series' polyline each
};

struct AxisTick {
  double position = 0;
  std::string label;
};

// A line across the chart at `x`, labelled.
struct ChartMark {
  double x = 0;
  std::string label;
};

struct LineChart {
  std::string id;  // unique in the page: names the title and description
  std::string title;
  std::string description;
  std::vector<ChartSeries> series;
  std::vector<AxisTick> x_ticks;  // at least two, in increasing order: they span the plot
  std::string x_title;
  std::optional<ChartMark> mark;
};

// The chart as one <svg> element whose texts are escaped; its width follows the page.
std::string SvgLineChart(const LineChart& chart);

}  // namespace vantrel
