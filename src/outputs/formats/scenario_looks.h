#pragma once
// How each scenario of a plan is told apart wherever it is drawn, on the page and in the
// workbook's chart: a colour, a dash pattern and a marker of its own.
#include <array>
#include <cstddef>
#include <string_view>

namespace vantrel {

enum class ScenarioMarker { Circle, Square, Triangle, Diamond, Cross };
// The spreadsheet's own dash patterns, nearest to each look's.
enum class SheetDash { Solid, Dash, RoundDot, LongDashDot, SquareDot, LongDashDotDot, DashDot };

struct ScenarioLook {
  std::string_view colour;  // #RRGGBB
  std::string_view dash;    // an SVG stroke-dasharray; empty: solid
  SheetDash sheet_dash;
  ScenarioMarker marker;
};

// Okabe and Ito's colours, which stay apart for every kind of colour blindness, in an order
// whose neighbours also differ in lightness; where greys or colours still meet, each line has a
// dash pattern and a marker of its own. Past the seventh scenario the looks repeat.
inline constexpr std::array<ScenarioLook, 7> kScenarioLooks = {{
    {"#0072B2", "", SheetDash::Solid, ScenarioMarker::Circle},
    {"#E69F00", "9 4", SheetDash::Dash, ScenarioMarker::Square},
    {"#009E73", "2 3", SheetDash::RoundDot, ScenarioMarker::Triangle},
    {"#CC79A7", "12 4 3 4", SheetDash::LongDashDot, ScenarioMarker::Diamond},
    {"#D55E00", "6 3", SheetDash::SquareDot, ScenarioMarker::Cross},
    {"#56B4E9", "14 3 3 3 3 3", SheetDash::LongDashDotDot, ScenarioMarker::Circle},
    {"#000000", "1 3", SheetDash::DashDot, ScenarioMarker::Square},
}};

inline const ScenarioLook& LookOf(std::size_t scenario) {
  return kScenarioLooks[scenario % kScenarioLooks.size()];
}

}  // namespace vantrel
