// The C API's loans: the field texts read and the figures computed once by the library's
// binding; each text written from them when first asked for and kept by the handle.
#include <map>
#include <mutex>

#include "binding/library_loan.h"
#include "c_api/api_calls.h"

// The loan is filled before the handle is given out and only read afterwards, so the lock covers
// just the texts made later.
struct vantrel_loan {
  vantrel::LibraryLoan loan;
  std::mutex lock;  // over the texts below, written when first asked for
  std::optional<std::string> csv;
  // Keyed by report number and whether the comparison is on. Map nodes do not move when others are
  // added, so a text pointer given out earlier stays valid until the handle is freed.
  std::map<std::pair<int, bool>, std::string> reports;
};

using namespace vantrel;

namespace {

// Keeps a null field (nothing given) apart from an empty text.
std::optional<std::string> TextOf(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// The loan's output asked for with these options, as on the command line.
std::optional<std::string> OutputOf(const vantrel_loan& loan,
                                    const std::vector<std::string>& options, Refusal& refusal) {
  return LoanOutputOf(loan.loan.texts, loan.loan.figures, options, refusal);
}

}  // namespace

extern "C" {

vantrel_status vantrel_loan_new(const vantrel_loan_fields* fields, vantrel_loan** loan) {
  return Guarded([&] {
    if (fields == nullptr || loan == nullptr) return Invalid("no fields or no place for the loan");
    const LoanTexts texts{TextOf(fields->balance),    TextOf(fields->terms),
                          TextOf(fields->apr),        TextOf(fields->payment),
                          TextOf(fields->principals), TextOf(fields->monthly_amount)};
    Refusal refusal;
    std::optional<LibraryLoan> computed = LoanOf(texts, refusal);
    if (!computed) return Answer(refusal);
    // The unique_ptr owns the handle until release, so a throw in between leaks nothing and the
    // caller's pointer is written only on success.
    auto handle = std::make_unique<vantrel_loan>();
    handle->loan = std::move(*computed);
    *loan = handle.release();
    return Answer(VANTREL_OK);
  });
}

void vantrel_loan_free(vantrel_loan* loan) {
  delete loan;
}

vantrel_status vantrel_loan_summary_json(vantrel_loan* loan, const char** text, size_t* length) {
  return Guarded([&] {
    if (loan == nullptr) return Invalid("no loan");
    // Needs no lock: the summary is complete before the caller has the handle.
    return GiveText(loan->loan.summary, text, length);
  });
}

vantrel_status vantrel_loan_schedules_csv(vantrel_loan* loan, const char** text, size_t* length) {
  return Guarded([&] {
    if (loan == nullptr) return Invalid("no loan");
    // Held through the writing, so a second thread waits and then finds the kept text instead of
    // replacing one already given out.
    const std::lock_guard<std::mutex> held(loan->lock);
    if (loan->csv) return GiveText(*loan->csv, text, length);
    Refusal refusal;
    std::optional<std::string> output = OutputOf(*loan, {"--csv"}, refusal);
    // A refusal is not kept, so the next call tries again.
    if (!output) return Answer(refusal);
    loan->csv = std::move(output);
    return GiveText(*loan->csv, text, length);
  });
}

vantrel_status vantrel_loan_report(vantrel_loan* loan, int report, int comparison,
                                   const char** text, size_t* length) {
  return Guarded([&] {
    if (loan == nullptr) return Invalid("no loan");
    const std::lock_guard<std::mutex> held(loan->lock);
    // Any nonzero comparison counts as true: 1 and 2 share one entry.
    const std::pair key{report, comparison != 0};
    if (const auto found = loan->reports.find(key); found != loan->reports.end()) {
      return GiveText(found->second, text, length);
    }
    std::vector<std::string> options{"--report=" + std::to_string(report)};
    if (key.second) options.push_back("--comparison");
    Refusal refusal;
    std::optional<std::string> output = OutputOf(*loan, options, refusal);
    if (!output) return Answer(refusal);
    // The key was not found above and the lock is still held, so emplace always inserts here.
    return GiveText(loan->reports.emplace(key, std::move(*output)).first->second, text, length);
  });
}

}  // extern "C"
