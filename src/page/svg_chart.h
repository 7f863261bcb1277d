#pragma once
// A line chart of both schedules month by month, as inline SVG: round money ticks up the side,
// years along the bottom, a legend, a title and a description for readers who cannot see it.
#include <array>
#include <string>
#include <vector>

namespace vantrel {

struct ChartSeries {
  std::string name;           // the legend's text
  std::string colour;         // a CSS colour
  float start = 0;            // the value before month 1, joined to its point by a lead-in
  std::vector<float> values;  // months 1, 2, ...: one point of the series' polyline each
};

struct LineChart {
  std::string id;  // unique in the page: names the title and description
  std::string title;
  std::string description;
  std::array<ChartSeries, 2> series;
  int marked_month = 0;    // a month marked by a line across the chart; 0 for none
  std::string mark_label;  // the text beside that line
};

// The chart as one <svg> element whose texts are escaped; its width follows the page.
std::string SvgLineChart(const LineChart& chart);

}  // namespace vantrel
