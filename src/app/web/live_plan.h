#pragma once
// The live page's one call into the engine: the plan's texts as the page holds them, in, and
// everything the page shows of it, out, both as JSON texts. The texts are read, the scenarios
// put together and the ledger computed as `vantrel plan` does, and a refusal is its message.
#include <string>
#include <string_view>

namespace vantrel {

// `request`: {"today": "YYYY-MM-DD", "pairs": [[key, text], ...]}, the options in the order the
// command line would take them ("vs" starts a scenario, a flag's text is "" or "no").
// The answer: {"ok": true, "json", "csv", "style", "sections", "announcement"}, or
// {"ok": false, "problem": the command line's message, "pair": the index of the pair whose text
// was refused, or -1 where no one text is at fault}.
std::string LivePlan(std::string_view request, std::string_view version);

}  // namespace vantrel
