#pragma once
// The plan page's style sheet after the pages' base, for the screen and for paper; no fonts or
// images are fetched.
// The page sets each scenario's colour --c on its class s1, s2, ... before the sheet.
#include <string_view>

namespace vantrel {

// Cards on the first printed page, three to a row; more take further pages.
inline constexpr int kCardsPerPrintedPage = 6;

// Rows of a schedule on each printed page: they and the repeated header fit on A4 and on
// Letter paper alike.
inline constexpr int kRowsPerPrintedPage = 48;

inline constexpr std::string_view kPlanPageStyle = R"(h3 { font-size: 1rem; margin: 18px 0 6px; }
.cards { display: grid; grid-template-columns: repeat(auto-fill, minmax(300px, 1fr)); gap: 14px; }
.card { border: 1px solid var(--rule); border-top: 6px solid var(--c); border-radius: 8px;
  padding: 10px 16px 12px; }
.card h3 { margin: 0; }
.card .terms { color: var(--muted); margin: 2px 0 8px; font-size: 0.88rem; }
.card dl { display: grid; grid-template-columns: auto auto; margin: 0; }
.card dt, .card dd { margin: 0; padding: 3px 0; border-top: 1px solid var(--rule); }
.card dt { color: var(--muted); }
.card dd { text-align: right; font-weight: 600; }
.card dd small { display: block; font-weight: 400; color: var(--muted); font-size: 0.8rem; }
.card dd.first { font-weight: 400; color: var(--muted); }
table { border-collapse: collapse; }
.years, .schedule { width: 100%; margin-bottom: 8px; }
.years th, .years td, .schedule th, .schedule td { text-align: right; padding: 2px 8px; }
.years thead th, .schedule thead th { position: sticky; top: 0; background: #fff;
  color: var(--muted); font-weight: 600; font-size: 0.85rem;
  border-bottom: 3px solid var(--c); }
.years tbody th, .schedule tbody th { font-weight: 400; color: var(--muted); }
.years tbody tr:nth-child(even), .schedule tbody tr:nth-child(even) { background: #f6f8fa; }
.years tfoot th, .years tfoot td { font-weight: 700; border-top: 1px solid #8a939d; }
.schedule td.date { white-space: nowrap; }
.schedule tr.last td { font-weight: 700; box-shadow: inset 0 -2px var(--c); }
.swatch { display: inline-block; width: 0.8em; height: 0.8em; border-radius: 2px;
  background: var(--c); margin-right: 6px; vertical-align: -0.05em; }
footer { margin-top: 28px; color: var(--muted); font-size: 0.85rem; }
.live-note code { overflow-wrap: anywhere; }
@media (max-width: 720px) {
  .years th, .years td, .schedule th, .schedule td { padding: 2px 3px; }
}
@media print {
  @page { margin: 14mm 12mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  h2 { margin-top: 14pt; }
  .cards { grid-template-columns: repeat(3, 1fr); gap: 8pt; }
  .card { padding: 4pt 8pt 6pt; font-size: 8.5pt; }
  .card dt, .card dd { padding: 1.5pt 0; }
  .card .gloss { display: none; }
  .card, figure { break-inside: avoid; }
  .charts, .scenario-years, .scenario-schedule { break-before: page; }
  .charts h2, .scenario-years h2, .scenario-schedule h2 { margin-top: 0; }
  figure { margin-bottom: 10pt; }
  .years, .schedule { font-size: 8.5pt; line-height: 1.2; }
  .years th, .years td, .schedule th, .schedule td { padding: 1pt 5pt; }
  .years thead, .schedule thead { display: table-header-group; }
  .years thead th, .schedule thead th { position: static; }
  .years tr, .schedule tr { break-inside: avoid; }
  tbody.new-page { break-before: page; }
  footer { display: none; }
}
)";

}  // namespace vantrel
