// Any command line after `vantrel afford`: read, its texts read into terms and the highest price
// computed. A refusal is the only way out other than an answer, never a crash or another
// exception; an answer's loan fits both ratios and a cent more does not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/afford_command_line.h"
#include "cli/option_table.h"
#include "fuzz_arguments.h"
#include "plan/afford_terms.h"
#include "plan/affordability.h"
#include "plan/plan_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> pieces = ArgumentsOf(text);
  std::vector<const char*> argv;
  for (const std::string& piece : pieces) argv.push_back(piece.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const vantrel::Request request = vantrel::ParseAffordCommandLine(argv, out, err);
  const auto* afford = std::get_if<vantrel::AffordRequest>(&request);
  if (afford == nullptr) return 0;
  try {
    using namespace vantrel::plan;
    const AffordTerms terms = AffordTermsOf(afford->texts, vantrel::AffordOptionName);
    const Affordability answer = AffordableHome(terms);
    const Cents limit = std::min(answer.front_limit, answer.back_limit - answer.debts);
    const Purchase& purchase = answer.purchase;
    if (purchase.loan < 1 || purchase.housing.Total() > limit) std::abort();
    if (purchase.price - purchase.down != purchase.loan || purchase.price > kMaxCents) std::abort();
    const Purchase more = PurchaseOf(terms, purchase.loan + 1);
    if (more.price <= kMaxCents && more.housing.Total() <= limit) std::abort();
  } catch (const vantrel::plan::PlanRefused&) {
    // TextRefusedAt too: what a user is told, the run ends with status 2 or 1
  }
  return 0;
}
