// The C API's plans: options gathered into a handle, the plan computed by the library's binding,
// its figures copied out as the ledger holds them and its texts as the plan's writers give them.
#include <cstring>
#include <mutex>

#include "binding/library_plan.h"
#include "c_api/api_calls.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan_export/plan_csv.h"
#include "plan_export/plan_json.h"
#include "platform/local_date.h"

struct vantrel_plan_options {
  // Starts with one unnamed scenario, the base, so back() in vantrel_plan_options_add always has
  // an element.
  std::vector<vantrel::ScenarioOptions> scenarios{1};
};

// The once_flags can be neither copied nor moved, so the plan lives on the heap and is passed by
// pointer. The texts are mutable because they are filled through a const handle.
struct vantrel_plan {
  vantrel::plan::Plan plan;
  // The texts, written when first asked for, once even when threads ask at once.
  mutable std::once_flag json_once;
  mutable std::string json;
  mutable std::once_flag csv_once;
  mutable std::string csv;
};

namespace vantrel {

namespace {

// Cuts the text to fit and always ends it: a field of 11 holds at most 10 characters. Bytes after
// the terminator are left as they were, so callers clear the struct first.
template <std::size_t N>
void CopyText(const std::string& text, char (&field)[N]) {
  const std::size_t size = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), size);
  field[size] = '\0';
}

// Takes the refusal by reference because callers fill it while computing the first argument; a
// copy could be made before that. The caller's plan pointer is written only on success.
vantrel_status Handed(std::optional<plan::Plan> computed, const Refusal& refusal,
                      vantrel_plan** plan) {
  if (!computed) return Answer(refusal);
  auto handle = std::make_unique<vantrel_plan>();
  handle->plan = std::move(*computed);
  *plan = handle.release();
  return Answer(VANTREL_OK);
}

// The one check of plan and index for the scenario calls; null stands for both a null plan and an
// index past the end. The result points into the plan and lives as long as it does.
const plan::ScenarioPlan* ScenarioOf(const vantrel_plan* plan, std::size_t scenario) {
  if (plan == nullptr || scenario >= plan->plan.scenarios.size()) return nullptr;
  return &plan->plan.scenarios[scenario];
}

}  // namespace

}  // namespace vantrel

using namespace vantrel;

extern "C" {

vantrel_status vantrel_plan_options_new(vantrel_plan_options** options) {
  return Guarded([&] {
    if (options == nullptr) return Invalid("no place for the options");
    *options = new vantrel_plan_options;
    return Answer(VANTREL_OK);
  });
}

void vantrel_plan_options_free(vantrel_plan_options* options) {
  delete options;
}

// Options go to the scenario added last, so order matters: add A, scenario "x", add B puts A in
// the base and B in "x". There is no way back to an earlier scenario.
vantrel_status vantrel_plan_options_add(vantrel_plan_options* options, const char* key,
                                        const char* value) {
  return Guarded([&] {
    if (options == nullptr || key == nullptr) return Invalid("no options or no key");
    options->scenarios.back().options.push_back(
        {key, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    return Answer(VANTREL_OK);
  });
}

vantrel_status vantrel_plan_options_scenario(vantrel_plan_options* options, const char* name) {
  return Guarded([&] {
    if (options == nullptr || name == nullptr) return Invalid("no options or no name");
    options->scenarios.push_back({name, {}});
    return Answer(VANTREL_OK);
  });
}

// The options are only read, so the handle stays the caller's to free and can be added to and
// computed again. The default start comes from the local date at the time of this call.
vantrel_status vantrel_plan_compute(const vantrel_plan_options* options, vantrel_plan** plan) {
  return Guarded([&] {
    if (options == nullptr || plan == nullptr)
      return Invalid("no options or no place for the plan");
    Refusal refusal;
    return Handed(PlanOfOptions(options->scenarios, LocalToday(), refusal), refusal, plan);
  });
}

vantrel_status vantrel_plan_from_text(const char* text, const char* name, vantrel_plan** plan) {
  return Guarded([&] {
    if (text == nullptr || name == nullptr || plan == nullptr) {
      return Invalid("no text, no name or no place for the plan");
    }
    Refusal refusal;
    return Handed(PlanOfText(text, name, LocalToday(), refusal), refusal, plan);
  });
}

vantrel_status vantrel_plan_from_file(const char* path, vantrel_plan** plan) {
  return Guarded([&] {
    if (path == nullptr || plan == nullptr) return Invalid("no path or no place for the plan");
    Refusal refusal;
    return Handed(PlanOfFile(path, LocalToday(), refusal), refusal, plan);
  });
}

void vantrel_plan_free(vantrel_plan* plan) {
  delete plan;
}

size_t vantrel_plan_scenario_count(const vantrel_plan* plan) {
  return plan != nullptr ? plan->plan.scenarios.size() : 0;
}

const char* vantrel_plan_scenario_name(const vantrel_plan* plan, size_t scenario) {
  const plan::ScenarioPlan* found = ScenarioOf(plan, scenario);
  // Null means no such scenario; a scenario without a name gives its name text as it stands. The
  // pointer is into the plan and ends with it.
  return found != nullptr ? found->name.c_str() : nullptr;
}

vantrel_status vantrel_plan_summary_of(const vantrel_plan* plan, size_t scenario,
                                       vantrel_plan_summary* summary) {
  return Guarded([&] {
    const plan::ScenarioPlan* found = ScenarioOf(plan, scenario);
    if (found == nullptr || summary == nullptr) return Invalid("no such scenario or no summary");
    const plan::PlanSummary& figures = found->summary;
    // Savings are measured against the first scenario, so scenario 0 is compared with itself.
    // front() is valid because ScenarioOf has already found an element.
    const plan::Savings savings = plan::SavingsOf(plan->plan.scenarios.front(), *found);
    *summary = {};
    summary->payments = figures.payments;
    CopyText(plan::IsoDateText(figures.payoff_date), summary->payoff_date);
    summary->payment = figures.payment;
    summary->total_interest = figures.total_interest;
    summary->total_principal = figures.total_principal;
    summary->total_extra = figures.total_extra;
    summary->total_paid = figures.total_paid;
    summary->total_escrow = figures.total_escrow;
    summary->total_pmi = figures.total_pmi;
    // Without such a date the field stays "" from the clearing above.
    if (figures.last_pmi_date) {
      CopyText(plan::IsoDateText(*figures.last_pmi_date), summary->last_pmi_date);
    }
    summary->total_outlay = figures.total_outlay;
    summary->interest_saved = savings.interest_saved;
    // The 0 for an unknown count looks like a true 0, so the flag on the next line tells them
    // apart.
    summary->payments_saved = savings.periods_saved.value_or(0);
    summary->payments_saved_known = savings.periods_saved.has_value();
    summary->days_saved = static_cast<int32_t>(savings.days_saved.count());
    return Answer(VANTREL_OK);
  });
}

size_t vantrel_plan_period_count(const vantrel_plan* plan, size_t scenario) {
  const plan::ScenarioPlan* found = ScenarioOf(plan, scenario);
  // 0 stands for a missing scenario as well as for one without periods.
  return found != nullptr ? found->periods.size() : 0;
}

vantrel_status vantrel_plan_period_of(const vantrel_plan* plan, size_t scenario, size_t index,
                                      vantrel_plan_period* period) {
  return Guarded([&] {
    const plan::ScenarioPlan* found = ScenarioOf(plan, scenario);
    // The null test must come first, as the index test reads through found. Indexes count from 0,
    // so the last valid one is the period count less 1.
    if (found == nullptr || period == nullptr || index >= found->periods.size()) {
      return Invalid("no such scenario or period, or no period to fill");
    }
    const plan::PlanPeriod& row = found->periods[index];
    *period = {};
    period->n = row.n;
    CopyText(plan::IsoDateText(row.date), period->date);
    CopyText(plan::RateText(row.rate), period->rate);
    period->opening_balance = row.opening_balance;
    // Payment and outlay are worked out by the row's own methods; the other amounts are copied
    // from its fields.
    period->payment = row.Payment();
    period->interest = row.interest;
    period->principal = row.principal;
    period->extra = row.extra;
    period->balance = row.balance;
    period->escrow = row.escrow;
    period->pmi = row.pmi;
    period->outlay = row.Outlay();
    return Answer(VANTREL_OK);
  });
}

vantrel_status vantrel_plan_json(const vantrel_plan* plan, const char** text, size_t* length) {
  return Guarded([&] {
    if (plan == nullptr) return Invalid("no plan");
    // Threads asking at once wait for the one that writes, then share its text. If the writing
    // throws, the flag stays unset and a later call tries again, while Guarded turns the exception
    // into a status.
    std::call_once(plan->json_once, [plan] { plan->json = PlanJson(plan->plan); });
    return GiveText(plan->json, text, length);
  });
}

vantrel_status vantrel_plan_csv(const vantrel_plan* plan, const char** text, size_t* length) {
  return Guarded([&] {
    if (plan == nullptr) return Invalid("no plan");
    // Has a flag of its own, so asking for one format never writes the other.
    std::call_once(plan->csv_once, [plan] { plan->csv = PlanCsv(plan->plan); });
    return GiveText(plan->csv, text, length);
  });
}

vantrel_status vantrel_cents_text(int64_t cents, char* buffer, size_t size) {
  return Guarded([&] {
    const std::string text = plan::CentsText(cents);
    // The size must also hold the terminator: a text of 7 characters needs 8 bytes, and a size of
    // 7 is refused with nothing written.
    if (buffer == nullptr || size <= text.size()) return Invalid("the buffer is too small");
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return Answer(VANTREL_OK);
  });
}

}  // extern "C"
