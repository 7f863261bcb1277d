/*
 * Reads the request's texts into terms, computes the answer from them and writes it as one text, a
 * refusal at either step ending the run with one problem line.
 */
#include "plan_runs/afford_run.h"

#include <optional>

#include "cli/option_table.h"
#include "plan/affordability.h"
#include "plan_export/afford_json.h"
#include "plan_export/afford_text.h"

namespace vantrel {

ExitStatus RunAfford(const AffordRequest& request, std::ostream& out, std::ostream& err) {
  plan::AffordTerms terms;
  try {
    terms = plan::AffordTermsOf(request.texts, AffordOptionName);
  } catch (const plan::TextRefusedAt& refused) {
    return WriteProblem(err, ExitStatus::Usage, RefusalMessage(refused));
  } catch (const plan::PlanRefused& refused) {
    // PlanRefused counts as Usage while the terms are read, but as Failed once AffordableHome
    // throws it.
    return WriteProblem(err, ExitStatus::Usage, refused.what());
  }
  std::optional<plan::Affordability> answer;
  try {
    answer = plan::AffordableHome(terms);
  } catch (const plan::PlanRefused& refused) {
    return WriteProblem(err, ExitStatus::Failed, refused.what());
  }
  out << (request.json ? AffordJson(terms, *answer) : AffordText(terms, *answer));
  // Flushed before the stream is tested, so a write error held back by buffering still gives
  // Failed.
  out.flush();
  if (!out) return WriteProblem(err, ExitStatus::Failed, "standard output could not be written");
  return ExitStatus::Done;
}

}  // namespace vantrel
