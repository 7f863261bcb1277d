#pragma once
// The live page's one call into the engine: the plan's texts as the page holds them, in, and
// everything the page shows of it, out, both as JSON texts. The texts are read, the scenarios
// put together and the ledger computed as `vantrel plan` does, and a refusal is its message.
#include <string>
#include <string_view>

namespace vantrel {

// `request`: {"today": "YYYY-MM-DD", "pairs": [[key, text], ...], "parts": [...]}, the options
// in the order the command line would take them ("vs" starts a scenario, a flag's text is "" or
// "no") and the parts wanted: "summary" (the page's sections to the years tables), "schedules"
// (the rest of its sections), "json" and "csv" (as `vantrel plan --json` and `--csv` write
// them). The page asks for what it shows first, then for the rest: the plan is computed again,
// which costs little beside writing it.
// The answer: {"ok": true, "style", "announcement"}, then after each kPartEnd one part asked for,
// as it is (the largest texts are not escaped once more into a JSON string); or {"ok": false,
// "problem": the command line's message, "pair": the index of the pair whose text was refused,
// or -1 where no one text is at fault}.
std::string LivePlan(std::string_view request, std::string_view version);

// Ends each part of the answer: a control character, which none of the parts can hold (JSON
// escapes it, and names and messages are refused or shown escaped with one).
inline constexpr char kPartEnd = '\x1e';

}  // namespace vantrel
