#pragma once
// The style sheet both pages start with: the colours of ink, notes and rules, the body's width
// and type, the headings and the lede, and the charts' figures (page/svg_chart.h).
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kPageBaseStyle = R"(
:root { --ink: #1c2127; --muted: #5b6470; --rule: #d8dde3; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 1040px; padding: 28px 24px 40px; color: var(--ink);
  font: 15px/1.45 system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial,
  sans-serif; font-variant-numeric: tabular-nums; background: #fff; }
h1 { font-size: 1.75rem; line-height: 1.2; margin: 0 0 4px; }
h2 { font-size: 1.15rem; margin: 32px 0 12px; padding-bottom: 4px;
  border-bottom: 1px solid var(--rule); }
p { margin: 0 0 8px; }
.lede { color: var(--muted); margin-bottom: 20px; }
figure { margin: 0 0 20px; }
figcaption { font-weight: 600; margin-bottom: 4px; }
.chart { display: block; width: 100%; height: auto; font-size: 12px; fill: var(--ink); }
.chart .y-ticks line { stroke: #e3e7eb; }
.chart .y-ticks .zero line { stroke: #8a939d; }
.chart .x-ticks line { stroke: #8a939d; }
.chart text { fill: var(--muted); }
.chart .legend text { fill: var(--ink); font-size: 13px; }
)";

}  // namespace vantrel
