#pragma once
// The loan page's style sheet after the pages' base, for the screen and for paper; no fonts or
// images are fetched.
// The page sets the colours --one and --two of Amortization 1 and 2 before it.
#include <string_view>

namespace vantrel {

// The colours of Amortization 1 and 2: blue and orange stay apart for every kind of colour
// blindness, and as greys one prints dark and the other light.
inline constexpr std::string_view kAmortization1Colour = "#0072B2";
inline constexpr std::string_view kAmortization2Colour = "#E69F00";

// Years of the schedule on each printed page: 48 rows and the repeated headers fit on A4 and
// on Letter paper alike, so each page starts with a new year.
inline constexpr int kYearsPerPrintedPage = 4;

inline constexpr std::string_view kLoanPageStyle =
    R"(.highlights { display: grid; grid-template-columns: repeat(3, 1fr); gap: 12px; margin: 0; }
.highlights div { border: 1px solid var(--rule); border-radius: 8px; padding: 12px 16px; }
.highlights dt { color: var(--muted); font-size: 0.85rem; }
.highlights dd { margin: 2px 0 0; font-size: 1.6rem; font-weight: 650; }
.highlights dd small { display: block; font-size: 0.8rem; font-weight: 400;
  color: var(--muted); }
table { border-collapse: collapse; }
th, td { padding: 3px 10px; }
.loan th, .loan td { text-align: left; border-bottom: 1px solid var(--rule); }
.loan thead th { color: var(--muted); font-weight: 600; font-size: 0.85rem; }
.loan td.stored { text-align: right; }
code { font: 0.95em ui-monospace, "SFMono-Regular", Menlo, Consolas, "DejaVu Sans Mono",
  monospace; white-space: pre; background: #f1f3f5; padding: 1px 5px; border-radius: 4px; }
.none { color: var(--muted); font-style: italic; }
.totals { display: grid; grid-template-columns: 1fr 1fr; gap: 16px; }
.totals section { border: 1px solid var(--rule); border-top: 5px solid var(--one);
  border-radius: 8px; padding: 10px 16px 12px; }
.totals section.two { border-top-color: var(--two); }
.totals h3 { margin: 0; font-size: 1rem; }
.totals .mode { color: var(--muted); margin: 0 0 6px; font-size: 0.9rem; }
.totals dl { display: grid; grid-template-columns: auto auto; margin: 0; }
.totals dt, .totals dd { margin: 0; padding: 3px 0; border-top: 1px solid var(--rule); }
.totals dd { text-align: right; font-weight: 600; }
.chart .mark line { stroke: #3d444c; stroke-width: 1.5; }
.chart .mark text { fill: var(--ink); font-size: 12px; }
.schedule { width: 100%; }
.schedule th, .schedule td { text-align: right; padding: 2px 10px; }
.schedule thead th { position: sticky; top: 0; background: #fff; }
.schedule thead th.one, .schedule thead th.two { text-align: center; }
.schedule thead th.one { border-bottom: 3px solid var(--one); }
.schedule thead th.two { border-bottom: 3px solid var(--two); }
.schedule thead th.month { vertical-align: bottom; border-bottom: 1px solid #8a939d; }
.schedule thead tr:last-child th { color: var(--muted); font-weight: 600; font-size: 0.85rem;
  border-bottom: 1px solid #8a939d; }
.schedule tbody th { font-weight: 400; color: var(--muted); }
.schedule tbody tr:nth-child(even) { background: #f6f8fa; }
.schedule tbody tr:last-child td, .schedule tbody tr:last-child th {
  border-bottom: 1px solid var(--rule); }
.schedule td.two-first, .schedule th.two-first { border-left: 1px solid var(--rule); }
.schedule tr.last-payment td.two { font-weight: 700; box-shadow: inset 0 -2px var(--two); }
footer { margin-top: 28px; color: var(--muted); font-size: 0.85rem; }
@media (max-width: 720px) {
  .highlights, .totals { grid-template-columns: 1fr; }
  .schedule th, .schedule td { padding: 2px 4px; }
}
@media print {
  @page { margin: 14mm 12mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  h2 { margin-top: 14pt; }
  .highlights div, .totals section { break-inside: avoid; }
  .charts, .schedule-part { break-before: page; }
  .charts h2, .schedule-part h2 { margin-top: 0; }
  figure { break-inside: avoid; margin-bottom: 12pt; }
  .schedule { font-size: 9pt; line-height: 1.2; }
  .schedule th, .schedule td { padding: 1pt 8pt; }
  .schedule thead { display: table-header-group; }
  .schedule thead th { position: static; }
  .schedule tr { break-inside: avoid; }
  .schedule tbody.new-page { break-before: page; }
  footer { display: none; }
}
)";

}  // namespace vantrel
