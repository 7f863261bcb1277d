/*
 * Answers a JSON request by reading its pairs into scenarios, computing one plan from them and
 * appending the parts asked for to a JSON head. While TextsOf builds the scenarios' texts it also
 * notes which pair each came from, so that PairOf can trace a refused text back to its pair. A
 * refusal is answered with a JSON object alone, without parts.
 */
#include "web/live_plan.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "cli/exit_status.h"
#include "cli/option_table.h"
#include "cli/plan_command_line.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan/plan_keys.h"
#include "plan/plan_refused.h"
#include "plan/plan_texts.h"
#include "plan/scenario_terms.h"
#include "plan_export/plan_csv.h"
#include "plan_export/plan_json.h"
#include "plan_page/plan_page.h"
#include "text/quoted_text.h"

namespace vantrel {

namespace {

using nlohmann::json;

// A text as it was given, and the pair of the request it came from.
struct Place {
  std::string where;
  std::string text;
  // Index in the request's pairs, from 0; -1 when no single pair is to blame.
  long pair = -1;
};

// The request's pairs as the command line groups its options: the base's first, then each
// scenario's after its "vs", named where they were given as the command line names them.
struct Texts {
  std::vector<plan::ScenarioTexts> scenarios;
  std::vector<Place> places;
};

// The line the command line writes for `problem`, without its line end.
std::string Message(std::string_view problem) {
  std::ostringstream line;
  WriteProblem(line, ExitStatus::Usage, problem);
  std::string text = line.str();
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string Refused(std::string_view problem, long pair) {
  // Bytes that are not UTF-8 are replaced: dump would otherwise throw, and LivePlan calls this
  // from its handlers, where nothing would catch it.
  return json{{"ok", false}, {"problem", Message(problem)}, {"pair", pair}}.dump(
      -1, ' ', false, json::error_handler_t::replace);
}

Texts TextsOf(const json& pairs) {
  Texts texts;
  // The base stands first, so back() below has a scenario even when no "vs" was given.
  texts.scenarios.push_back({std::string(plan::kBaseName), "--vs", {}});
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    // A pair that does not begin with two strings throws here, and LivePlan's last handler reports
    // it.
    const std::string name = pairs[i].at(0).get<std::string>();
    std::string text = pairs[i].at(1).get<std::string>();
    const long pair = static_cast<long>(i);
    if (name == "vs") {
      texts.places.push_back({"--vs", text, pair});
      texts.scenarios.push_back({std::move(text), "--vs", {}});
      continue;
    }
    const std::optional<plan::PlanKey> key = plan::PlanKeyNamed(name);
    // Leaves before LivePlan's own texts are assigned, so PairOf finds no places and the answer's
    // pair is -1.
    if (!key) throw plan::TextRefusedAt("the link", name, "expected one of the plan's options");
    const std::string option = PlanOptionName(*key);
    // After a "vs" whose text is B, the option's name is preceded by "--vs B: ". The same string
    // goes to the reader and to places, since PairOf compares the two for equality.
    const std::string where = texts.scenarios.size() == 1
                                  ? option
                                  : "--vs " + texts.scenarios.back().name + ": " + option;
    // Copied here before the next line moves the text away.
    texts.places.push_back({where, text, pair});
    texts.scenarios.back().given.push_back({*key, std::move(text), where});
  }
  return texts;
}

// The first match wins: the same text given twice at one place leads to the earlier pair.
long PairOf(const Texts& texts, const plan::TextRefusedAt& refused) {
  for (const Place& place : texts.places) {
    if (place.where == refused.where && place.text == refused.text) return place.pair;
  }
  return -1;
}

// What a screen reader says after each change: each scenario's payoff and interest, no table.
std::string Announcement(const plan::Plan& plan) {
  std::string words;
  for (const plan::ScenarioPlan& scenario : plan.scenarios) {
    words += (words.empty() ? "" : "; ") + scenario.name + " paid off " +
             plan::IsoDateText(scenario.summary.payoff_date) + " after " +
             std::to_string(scenario.summary.payments) + " payments, " +
             plan::GroupedCentsText(scenario.summary.total_interest) + " interest";
  }
  return words + ".";
}

}  // namespace

std::string LivePlan(std::string_view request, std::string_view version) {
  // Declared outside the try block so that the handler can pass it to PairOf.
  Texts texts;
  std::vector<plan::Scenario> scenarios;
  std::vector<std::string> parts;
  try {
    const json asked = json::parse(request);
    parts = asked.at("parts").get<std::vector<std::string>>();
    // Checked before anything is computed, because the loop that appends parts has no branch for
    // an unknown name.
    for (const std::string& part : parts) {
      if (part != "json" && part != "summary" && part != "schedules" && part != "csv") {
        throw std::invalid_argument("no part " + part);
      }
    }
    texts = TextsOf(asked.at("pairs"));
    const std::chrono::year_month_day today = plan::DateOf(asked.at("today").get<std::string>());
    scenarios =
        plan::ScenariosOf(texts.scenarios, plan::FirstOfNextMonth(today), kPlanOptionNaming);
  } catch (const plan::TextRefusedAt& refused) {
    return Refused(RefusalMessage(refused), PairOf(texts, refused));
  } catch (const plan::PlanRefused& refused) {
    return Refused(refused.what(), -1);
  } catch (const std::exception& unread) {  // a request the page itself got wrong
    return Refused(std::string("the page's request cannot be read: ") + unread.what(), -1);
  }
  plan::Plan plan;
  try {
    plan = plan::ComputePlan(scenarios);
  } catch (const plan::PlanRefused& refused) {
    return Refused(refused.what(), -1);
  }
  const json head{
      {"ok", true}, {"style", PlanPageStyle(plan)}, {"announcement", Announcement(plan)}};
  std::string answer = head.dump(-1, ' ', false, json::error_handler_t::replace);
  for (const std::string& part : parts) {
    // Written before each part, not between parts: two parts give head, end, part, end, part. With
    // no parts asked for, the head stands alone.
    answer += kPartEnd;
    if (part == "json") answer += PlanJson(plan);
    if (part == "summary") answer += PlanPageSummary(plan);
    if (part == "schedules") answer += PlanPageSchedules(plan, version);
    if (part == "csv") answer += PlanCsv(plan);
  }
  return answer;
}

}  // namespace vantrel
