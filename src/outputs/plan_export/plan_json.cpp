/*
 * Turns a plan into JSON in two shapes. The full form goes piece by piece into a StreamedText: the
 * scenario writer calls the figure, change and period writers in turn, and these put their own
 * commas and indents, so the order of the calls decides whether the result is well formed. The
 * book form builds one string a call, a single object closed by a newline. Figures named by the
 * lists of plan_fields need no code of their own here.
 */
#include "plan_export/plan_json.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/json_text.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan_export/plan_fields.h"

namespace vantrel {

namespace {

// A JSON string with the escapes of the JSON library the plan's readers use: the short ones
// where JSON has them, \u00XX for other control characters; UTF-8 as it is.
void PutJsonString(StreamedText& out, std::string_view text) {
  out.Put('"');
  for (const char c : text) {
    switch (c) {
      case '"':
        out.Put("\\\"");
        break;
      case '\\':
        out.Put("\\\\");
        break;
      case '\b':
        out.Put("\\b");
        break;
      case '\f':
        out.Put("\\f");
        break;
      case '\n':
        out.Put("\\n");
        break;
      case '\r':
        out.Put("\\r");
        break;
      case '\t':
        out.Put("\\t");
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
          out.Put(escape);
        } else {
          out.Put(c);
        }
    }
  }
  out.Put('"');
}

// A member's name after its indent: the names are the figures' own, which need no escape.
void PutName(StreamedText& out, std::string_view indent, std::string_view name) {
  out.Put(indent);
  out.Put('"');
  out.Put(name);
  out.Put("\": ");
}

// `first` says whether the object is still empty, which the list itself cannot know. Text is
// quoted and escaped, counts and flags go bare, and a figure without a value becomes null. An
// empty list writes nothing at all.
void PutFigures(StreamedText& out, const std::vector<PlanFigure>& figures, bool first) {
  constexpr std::string_view kIndent = "        ";
  for (const PlanFigure& figure : figures) {
    if (!first) out.Put(",\n");
    first = false;
    PutName(out, kIndent, figure.name);
    switch (figure.kind) {
      case PlanFigure::Kind::Count:
        out.Put(figure.text);
        break;
      case PlanFigure::Kind::Text:
        PutJsonString(out, figure.text);
        break;
      case PlanFigure::Kind::None:
      case PlanFigure::Kind::Flag:
        out.Put(figure.kind == PlanFigure::Kind::None ? std::string_view("null") : figure.text);
        break;
    }
  }
}

void PutPeriod(StreamedText& out, const plan::PlanPeriod& period) {
  constexpr std::string_view kIndent = "          ";
  out.Put("        {\n");
  bool first = true;
  for (const PeriodColumn& column : PeriodColumns()) {
    if (!first) out.Put(",\n");
    first = false;
    PutName(out, kIndent, column.name);
    // Figures are digits, signs, points and dashes: nothing to escape.
    char* text = out.Room(plan::kLongestFigureText + 2);
    // Room is asked for the longest figure and its two quotes; Advance then takes just what was
    // written. A count of 12 moves `end` by two, a quoted text of six characters by eight.
    char* end = text;
    if (!column.is_count) *end++ = '"';
    end = column.put(end, period);
    if (!column.is_count) *end++ = '"';
    out.Advance(end);
  }
  out.Put("\n        }");
}

// "in_5_years": {paid, principal}, or null without a disclosure.
void PutInFiveYears(StreamedText& out, const std::optional<plan::Disclosure>& disclosure) {
  // The comma comes before the member, so another member of the same object must already have been
  // written.
  out.Put(",\n");
  PutName(out, "        ", "in_5_years");
  if (!disclosure) {
    out.Put("null");
    return;
  }
  out.Put("{\n");
  PutName(out, "          ", "paid");
  PutJsonString(out, plan::CentsText(disclosure->paid_in_5_years));
  out.Put(",\n");
  PutName(out, "          ", "principal");
  PutJsonString(out, plan::CentsText(disclosure->principal_in_5_years));
  out.Put("\n        }");
}

// A list of {n, date, payment, rate} named `name`: the payment changes, an adjustable rate's
// resets.
template <typename Change>
void PutChanges(StreamedText& out, std::string_view name, const std::vector<Change>& changes) {
  out.Put(",\n");
  PutName(out, "        ", name);
  // An empty list is still written, as [], so a reader finds the member either way.
  if (changes.empty()) {
    out.Put("[]");
    return;
  }
  constexpr std::string_view kIndent = "            ";
  out.Put("[\n");
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const Change& change = changes[i];
    out.Put(i > 0 ? ",\n          {\n" : "          {\n");
    PutName(out, kIndent, "n");
    out.Put(std::to_string(change.n));
    out.Put(",\n");
    PutName(out, kIndent, "date");
    PutJsonString(out, plan::IsoDateText(change.date));
    out.Put(",\n");
    PutName(out, kIndent, "payment");
    PutJsonString(out, plan::CentsText(change.payment));
    out.Put(",\n");
    PutName(out, kIndent, "rate");
    PutJsonString(out, plan::RateText(change.rate));
    out.Put("\n          }");
  }
  out.Put("\n        ]");
}

// `first` is the scenario that savings are measured against; for the plan's first scenario it is
// that scenario itself, compared with itself.
void PutScenario(StreamedText& out, const plan::ScenarioPlan& scenario,
                 const plan::ScenarioPlan& first) {
  out.Put("    {\n");
  PutName(out, "      ", "name");
  PutJsonString(out, scenario.name);
  out.Put(",\n");
  PutName(out, "      ", "summary");
  out.Put("{\n");
  // This list opens the summary object and so passes true; the lists after it pass false and lead
  // with their comma.
  PutFigures(out, SummaryFigures(scenario.summary), true);
  PutFigures(out, SavingsFigures(plan::SavingsOf(first, scenario)), false);
  PutFigures(out, PaidFigures(scenario.summary), false);
  PutFigures(out, ArmFigures(scenario.summary), false);
  PutFigures(out, DisclosureFigures(scenario.summary), false);
  PutInFiveYears(out, scenario.summary.disclosure);
  if (scenario.summary.refinance) {
    PutFigures(out, RefinanceFigures(*scenario.summary.refinance), false);
  }
  PutChanges(out, "payment_changes", scenario.summary.payment_changes);
  // max_payment_date marks an adjustable rate here: without it rate_path is left out altogether,
  // unlike payment_changes, which is written even when empty.
  if (scenario.summary.max_payment_date) {
    PutChanges(out, "rate_path", scenario.summary.rate_path);
  }
  out.Put("\n      },\n");
  PutName(out, "      ", "periods");
  if (scenario.periods.empty()) {
    out.Put("[]");
  } else {
    out.Put("[\n");
    for (std::size_t i = 0; i < scenario.periods.size(); ++i) {
      if (i > 0) out.Put(",\n");
      PutPeriod(out, scenario.periods[i]);
    }
    out.Put("\n      ]");
  }
  out.Put("\n    }");
}

}  // namespace

void WritePlanJson(const plan::Plan& plan, StreamedText& out) {
  out.Put("{\n");
  PutName(out, "  ", "schema");
  out.Put(std::to_string(kPlanJsonSchema));
  out.Put(",\n");
  PutName(out, "  ", "scenarios");
  if (plan.scenarios.empty()) {
    out.Put("[]");
  } else {
    out.Put("[\n");
    for (std::size_t i = 0; i < plan.scenarios.size(); ++i) {
      if (i > 0) out.Put(",\n");
      // front() is reached only in this branch, where there is at least one scenario.
      PutScenario(out, plan.scenarios[i], plan.scenarios.front());
    }
    out.Put("\n  ]");
  }
  out.Put("\n}\n");
}

std::string PlanJson(const plan::Plan& plan) {
  std::ostringstream text;
  {
    // The inner block ends the StreamedText before the string is taken, so that nothing it may
    // still hold is missing from the result.
    StreamedText streamed(text);
    WritePlanJson(plan, streamed);
  }
  return text.str();
}

namespace {

// The summary's figures at the end of `json`, each written in place with a cursor: they are on
// every line of a book, and appended a piece at a time they were most of the line's cost.
void AppendSummaryFigures(std::string& json, const plan::PlanSummary& summary) {
  const auto put = [](char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
  };
  // An upper bound for all the figures. The 8 is what stands around a name and its text: three
  // bytes before the name, three between name and text, and two quotes. A name of 4 bytes counts
  // 12 and the longest figure.
  std::size_t most = 0;  // `, "name": "text"`
  for (const SummaryColumn& column : SummaryColumns()) {
    most += column.name.size() + 8 + plan::kLongestFigureText;
  }
  const std::size_t start = json.size();
  json.resize(start + most);
  char* out = json.data() + start;
  for (const SummaryColumn& column : SummaryColumns()) {
    out = put(out, ", \"");
    out = put(out, column.name);
    out = put(out, "\": ");
    // A quoted text starts one byte further on, which leaves a place for its opening quote. The
    // quotes are set only after the column has given a value, since a null end means that a bare
    // null is written instead.
    char* const text = column.is_count ? out : out + 1;
    char* const end = column.put(text, summary);
    if (end == nullptr) {
      out = put(out, "null");
    } else if (column.is_count) {
      out = end;
    } else {
      *out = '"';
      *end = '"';
      out = end + 1;
    }
  }
  // The cursor stands just past the last byte written, so this cuts off the part of the bound that
  // was not used.
  json.resize(static_cast<std::size_t>(out - json.data()));
}

}  // namespace

// More than a summary's line takes with a name of 40 bytes.
constexpr std::size_t kBookLineBytes = 512;

std::string PlanBookJsonLine(int64_t line, std::string_view name, const plan::PlanSummary& summary,
                             bool disclosed) {
  std::string json;
  json.reserve(kBookLineBytes);  // one allocation for nearly every line
  json += "{\"Line\": ";
  json += std::to_string(line);
  json += ", \"name\": ";
  AppendJsonString(json, name);
  AppendSummaryFigures(json, summary);
  std::vector<PlanFigure> figures = ArmFigures(summary);
  if (disclosed) {
    for (PlanFigure& figure : BookDisclosureFigures(summary)) figures.push_back(std::move(figure));
  }
  // Each figure leads with its comma, which holds because the line number and the name are always
  // written before it.
  for (const PlanFigure& figure : figures) {
    json += ", \"";
    json += figure.name;
    json += "\": ";
    if (figure.kind == PlanFigure::Kind::Count) {
      json += figure.text;
    } else if (figure.kind == PlanFigure::Kind::None) {
      json += "null";
    } else {
      json += '"';
      json += figure.text;
      json += '"';
    }
  }
  json += "}\n";
  return json;
}

}  // namespace vantrel
