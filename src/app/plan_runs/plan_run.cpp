#include "plan_runs/plan_run.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "books/output_file.h"
#include "cli/exit_status.h"
#include "plan/arm_rates.h"
#include "plan/ledger.h"
#include "plan/plan_file.h"
#include "plan/plan_texts.h"
#include "plan/scenario_terms.h"
#include "plan_export/plan_csv.h"
#include "plan_export/plan_json.h"
#include "plan_export/plan_text.h"
#include "plan_export/plan_workbook.h"
#include "plan_page/plan_page.h"

namespace vantrel {

namespace {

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
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (text.size() > plan::kLargestPlanFile) {
      problem = shown + " is larger than a plan file can be (1 MiB)";
      return std::nullopt;
    }
  }
  if (file.bad()) {
    problem = "cannot read " + shown + ": " + std::generic_category().message(errno);
    return std::nullopt;
  }
  return text;
}

std::string Output(const plan::Plan& plan, const PlanRequest& request, int width) {
  switch (request.output) {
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
      return PlanPage(plan, VANTREL_VERSION, request.live);
    case PlanOutput::Workbook:
      break;  // written by its library to a file, WriteWorkbook
  }
  return "";
}

// "-" names standard output, as "--plans -" names standard input.
constexpr std::string_view kStandardOutput = "-";

// The workbook's formulas take dated rates: an adjustable rate's resets are written as its rate
// changes (the resets' rule stays with the other outputs).
// None where no scenario has one: the plan is written as it is, not copied.
std::optional<plan::Plan> ResetsAsRateChanges(const plan::Plan& plan) {
  const auto adjustable = [](const plan::ScenarioPlan& s) { return s.terms.arm.has_value(); };
  if (std::none_of(plan.scenarios.begin(), plan.scenarios.end(), adjustable)) return std::nullopt;
  plan::Plan rated = plan;
  for (plan::ScenarioPlan& scenario : rated.scenarios) {
    if (!scenario.terms.arm) continue;
    scenario.terms = plan::WithResetRates(scenario.terms, plan::ArmResets(scenario.terms));
  }
  return rated;
}

// The workbook, made by its library in a file: replaced whole at the named file, or copied to
// standard output, a pipe or a device from a temporary file.
ExitStatus WriteWorkbook(const plan::Plan& plan, const PlanRequest& request, std::ostream& out,
                         std::ostream& err) {
  // The sheets' formulas stop PMI at 78 % of the value on the balance of the sheet itself.
  for (const plan::ScenarioPlan& scenario : plan.scenarios) {
    if (scenario.terms.pmi && scenario.terms.pmi_until != plan::PmiUntil::Actual78) {
      return WriteProblem(err, ExitStatus::Failed,
                          "the workbook's PMI stops at 78 % of the value: --pmi-until " +
                              std::string(plan::PmiUntilName(scenario.terms.pmi_until)) +
                              " is written by the other outputs");
    }
    // A sheet's formulas are one loan's: a refinance's two loans are not.
    if (scenario.terms.refinance) {
      return WriteProblem(err, ExitStatus::Failed,
                          "the workbook's sheets are one loan each: --refinance is written by the "
                          "other outputs");
    }
  }
  const std::optional<plan::Plan> rated = ResetsAsRateChanges(plan);
  const plan::Plan& written = rated ? *rated : plan;
  const FileFill fill = [&written](const std::string& path) { WritePlanWorkbook(written, path); };
  if (request.output_file && *request.output_file != kStandardOutput) {
    if (const auto problem = WriteOutputFile(*request.output_file, fill)) {
      return WriteProblem(err, ExitStatus::Failed, *problem);
    }
    return ExitStatus::Done;
  }
  try {
    if (const std::error_code error = WriteFilled(out, fill)) {
      return WriteProblem(
          err, ExitStatus::Failed,
          "the workbook could not be written to standard output: " + error.message());
    }
  } catch (const std::runtime_error& failed) {  // the library, missing or failing
    return WriteProblem(err, ExitStatus::Failed, failed.what());
  }
  return ExitStatus::Done;
}

ExitStatus Written(std::ostream& out, std::ostream& err) {
  out.flush();
  if (!out) return WriteProblem(err, ExitStatus::Failed, "standard output could not be written");
  return ExitStatus::Done;
}

// The scenarios `scenarios_of` reads (it throws what a text's refusal throws), computed.
template <class ScenariosOf>
std::optional<plan::Plan> Computed(const ScenariosOf& scenarios_of, plan::KeptPeriods kept,
                                   std::ostream& err, ExitStatus& status) {
  std::vector<plan::Scenario> scenarios;
  try {
    scenarios = scenarios_of();
  } catch (const plan::TextRefusedAt& refused) {
    status = WriteProblem(err, ExitStatus::Usage, RefusalMessage(refused));
    return std::nullopt;
  } catch (const plan::PlanRefused& refused) {
    status = WriteProblem(err, ExitStatus::Usage, refused.what());
    return std::nullopt;
  }
  try {
    return plan::ComputePlan(scenarios, kept);
  } catch (const plan::PlanRefused& refused) {
    status = WriteProblem(err, ExitStatus::Failed, refused.what());
    return std::nullopt;
  }
}

}  // namespace

std::optional<plan::Plan> PlanOfFileText(std::string_view text, std::string_view shown,
                                         plan::KeptPeriods kept, std::ostream& err,
                                         std::chrono::year_month_day today, ExitStatus& status) {
  const std::chrono::year_month_day start = plan::FirstOfNextMonth(today);
  const std::string whole = std::string(shown) + ": ";
  return Computed(
      [&] {
        return plan::ScenariosOf(plan::PlanFileTexts(text, shown), start, {plan::KeyName, whole});
      },
      kept, err, status);
}

std::optional<plan::Plan> RequestedPlan(const PlanRequest& request, plan::KeptPeriods kept,
                                        std::ostream& err, std::chrono::year_month_day today,
                                        ExitStatus& status) {
  if (request.file) {
    std::string problem;
    const std::optional<std::string> text = FileText(*request.file, problem);
    if (!text) {
      status = WriteProblem(err, ExitStatus::Usage, problem);
      return std::nullopt;
    }
    return PlanOfFileText(*text, Printable(*request.file), kept, err, today, status);
  }
  const std::chrono::year_month_day start = plan::FirstOfNextMonth(today);
  return Computed([&] { return plan::ScenariosOf(request.scenarios, start, kPlanOptionNaming); },
                  kept, err, status);
}

ExitStatus RunPlan(const PlanRequest& request, std::ostream& out, std::ostream& err,
                   std::chrono::year_month_day today, int width) {
  ExitStatus status = ExitStatus::Done;
  // The summaries alone keep no scenario's periods.
  const plan::KeptPeriods kept =
      request.output == PlanOutput::Summary ? plan::KeptPeriods::None : plan::KeptPeriods::All;
  const std::optional<plan::Plan> computed = RequestedPlan(request, kept, err, today, status);
  if (!computed) return status;
  const plan::Plan& plan = *computed;
  if (request.output == PlanOutput::Workbook) return WriteWorkbook(plan, request, out, err);
  const bool to_file = request.output_file && *request.output_file != kStandardOutput;
  if (!to_file && (request.output == PlanOutput::Csv || request.output == PlanOutput::Json)) {
    // Written as it is made, never whole in memory: a 50-year weekly plan's JSON is 0.9 MB.
    {
      StreamedText text(out);
      if (request.output == PlanOutput::Csv) {
        WritePlanCsv(plan, text);
      } else {
        WritePlanJson(plan, text);
      }
    }
    return Written(out, err);
  }
  const std::string text = Output(plan, request, width);
  if (to_file) {
    if (const auto problem = WriteOutputFile(*request.output_file, text)) {
      return WriteProblem(err, ExitStatus::Failed, *problem);
    }
    return ExitStatus::Done;
  }
  out << text;
  return Written(out, err);
}

}  // namespace vantrel
