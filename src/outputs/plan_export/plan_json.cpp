#include "plan_export/plan_json.h"

#include <nlohmann/json.hpp>

#include "formats/json_text.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan_export/plan_fields.h"

namespace vantrel {

namespace {

using Json = nlohmann::ordered_json;

void AddFigures(Json& object, const std::vector<PlanFigure>& figures) {
  for (const PlanFigure& figure : figures) {
    Json& member = object[std::string(figure.name)];
    switch (figure.kind) {
      case PlanFigure::Kind::Count:
        member = std::stoll(figure.text);
        break;
      case PlanFigure::Kind::Text:
        member = figure.text;
        break;
      case PlanFigure::Kind::None:
        member = nullptr;
        break;
      case PlanFigure::Kind::Flag:
        member = figure.text == "true";
        break;
    }
  }
}

}  // namespace

std::string PlanJson(const plan::Plan& plan) {
  Json scenarios = Json::array();
  for (const plan::ScenarioPlan& scenario : plan.scenarios) {
    Json summary = Json::object();
    AddFigures(summary, SummaryFigures(scenario.summary));
    AddFigures(summary, SavingsFigures(plan::SavingsOf(plan.scenarios.front(), scenario)));
    AddFigures(summary, PaidFigures(scenario.summary));
    Json changes = Json::array();
    for (const plan::PaymentChange& change : scenario.summary.payment_changes) {
      changes.push_back({{"n", change.n},
                         {"date", plan::IsoDateText(change.date)},
                         {"payment", plan::CentsText(change.payment)},
                         {"rate", plan::RateText(change.rate)}});
    }
    summary["payment_changes"] = std::move(changes);
    Json periods = Json::array();
    for (const plan::PlanPeriod& period : scenario.periods) {
      Json row = Json::object();
      for (const PeriodColumn& column : PeriodColumns()) {
        if (column.is_count) {
          row[std::string(column.name)] = std::stoll(column.text(period));
        } else {
          row[std::string(column.name)] = column.text(period);
        }
      }
      periods.push_back(std::move(row));
    }
    scenarios.push_back({{"name", scenario.name},
                         {"summary", std::move(summary)},
                         {"periods", std::move(periods)}});
  }
  const Json document = {{"schema", kPlanJsonSchema}, {"scenarios", std::move(scenarios)}};
  return document.dump(2) + "\n";
}

std::string PlanBookJsonLine(int64_t line, const plan::ScenarioPlan& scenario) {
  std::string json =
      "{\"Line\": " + std::to_string(line) + ", \"name\": " + JsonString(scenario.name);
  for (const PlanFigure& figure : SummaryFigures(scenario.summary)) {
    json += ", " + JsonString(figure.name) + ": ";
    json += figure.kind == PlanFigure::Kind::Count || figure.kind == PlanFigure::Kind::Flag
                ? figure.text
            : figure.kind == PlanFigure::Kind::None ? std::string("null")
                                                    : JsonString(figure.text);
  }
  return json + "}\n";
}

}  // namespace vantrel
