/*
 * Runs a single plan request from its texts to its output. The scenarios come from a plan file or
 * from the options, all of them are computed, and the result is rendered in one form and sent to a
 * file or to the output stream. Each failure ends the run with one message and an exit status:
 * Usage where the input is refused, Failed where computing or writing fails.
 */
#include "batch/plan_run.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "batch/replaced_file.h"
#include "cli/exit_status.h"
#include "export/plan_csv.h"
#include "export/plan_json.h"
#include "export/plan_text.h"
#include "export/plan_workbook.h"
#include "page/plan_page.h"
#include "plan/ledger.h"
#include "plan/plan_file.h"
#include "plan/scenario_terms.h"

namespace vantrel {

namespace {

// Counted in bytes of the text as given, before Printable() may lengthen it.
constexpr std::size_t kLongestShownText = 60;

// The file's text, or why it cannot be had.
std::optional<std::string> FileText(const std::string& path, std::string& problem) {
  std::ifstream file(path, std::ios::binary);
  const std::string shown = "'" + Printable(path) + "'";
  if (!file) {
    problem = "cannot read " + shown + ": " + std::generic_category().message(errno);
    return std::nullopt;
  }
  std::string text;
  char buffer[65536];
  // The last block is usually short, which makes read() fail though gcount() still has its bytes:
  // a file of 70000 bytes comes as 65536 and then 4464. The next read gets nothing and ends the
  // loop.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
    // Checked after each block, so an endless input is given up at most one buffer past the limit.
    // A file of exactly the limit passes.
    if (text.size() > plan::kLargestPlanFile) {
      problem = shown + " is larger than a plan file can be (1 MiB)";
      return std::nullopt;
    }
  }
  // Tells a read error from the plain end of the file, which also stops the loop.
  if (file.bad()) {
    problem = "cannot read " + shown + ": " + std::generic_category().message(errno);
    return std::nullopt;
  }
  return text;
}

// `width` matters only to the three text forms.
std::string Output(const plan::Plan& plan, PlanOutput output, int width) {
  switch (output) {
    case PlanOutput::Summary:
      return PlanText(plan, ScheduleRows::None, width);
    case PlanOutput::Schedule:
      return PlanText(plan, ScheduleRows::Periods, width);
    case PlanOutput::Annual:
      return PlanText(plan, ScheduleRows::Years, width);
    case PlanOutput::Csv:
      return PlanCsv(plan);
    case PlanOutput::Json:
      return PlanJson(plan);
    case PlanOutput::Html:
      return PlanPage(plan, VANTREL_VERSION);
    case PlanOutput::Workbook:
      break;  // a file of its own, written by the library
  }
  // Reached for a workbook, which WriteFile() handles before it would call this.
  return "";
}

// The output in the file the request names, replaced whole.
ExitStatus WriteFile(const plan::Plan& plan, const PlanRequest& request, int width,
                     std::ostream& err) {
  const std::string& path = *request.output_file;
  const std::optional<std::string> problem = ReplaceFile(path, [&](const std::string& temporary) {
    // Both ways write to the temporary path and not to the path the user named.
    if (request.output == PlanOutput::Workbook) {
      WritePlanWorkbook(plan, temporary);
      return;
    }
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file << Output(plan, request.output, width);
    // Closing flushes what is buffered, so a full disk may show only here; the check has to come
    // after it.
    file.close();
    if (!file) throw std::runtime_error(std::generic_category().message(errno));
  });
  if (!problem) return ExitStatus::Done;
  return WriteProblem(err, ExitStatus::Failed,
                      "cannot write '" + Printable(path) + "': " + *problem);
}

}  // namespace

std::string RefusalMessage(const plan::TextRefusedAt& refused) {
  // A text of 60 bytes is shown whole; one of 75 is cut to its first 60 and followed by "...".
  const bool cut = refused.text.size() > kLongestShownText;
  const std::string shown = Printable(std::string_view(refused.text).substr(0, kLongestShownText));
  return refused.where + " \"" + shown + (cut ? "...\"" : "\"") + ": " + refused.what();
}

ExitStatus RunPlan(const PlanRequest& request, std::ostream& out, std::ostream& err,
                   std::chrono::year_month_day today, int width) {
  std::vector<plan::Scenario> scenarios;
  try {
    const std::chrono::year_month_day start = plan::FirstOfNextMonth(today);
    if (request.file) {
      std::string problem;
      const std::optional<std::string> text = FileText(*request.file, problem);
      if (!text) return WriteProblem(err, ExitStatus::Usage, problem);
      const std::string shown = Printable(*request.file);
      const std::string whole = shown + ": ";
      scenarios = plan::ScenariosOf(plan::PlanFileTexts(*text, shown), start, {"", whole});
    } else {
      scenarios = plan::ScenariosOf(request.scenarios, start, {"--", ""});
    }
  } catch (const plan::TextRefusedAt& refused) {
    return WriteProblem(err, ExitStatus::Usage, RefusalMessage(refused));
  } catch (const plan::PlanRefused& refused) {
    return WriteProblem(err, ExitStatus::Usage, refused.what());
  }
  // Every scenario is computed before anything is written, so a refusal in the second leaves no
  // output of the first.
  plan::Plan plan;
  for (const plan::Scenario& scenario : scenarios) {
    try {
      plan.scenarios.push_back(plan::ComputeScenario(scenario));
    } catch (const plan::PlanRefused& refused) {
      // The scenario is named only where there are several to tell apart.
      const std::string which = scenarios.size() > 1 ? "scenario \"" + scenario.name + "\": " : "";
      return WriteProblem(err, ExitStatus::Failed, which + refused.what());
    }
  }
  if (request.output_file) return WriteFile(plan, request, width, err);
  out << Output(plan, request.output, width);
  // Without the flush a write error could stay hidden in the buffer until after the check below.
  out.flush();
  if (!out) return WriteProblem(err, ExitStatus::Failed, "standard output could not be written");
  return ExitStatus::Done;
}

}  // namespace vantrel
