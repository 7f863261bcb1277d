#include "binding/parsed_options.h"

#include <sstream>
#include <variant>

namespace vantrel {

namespace {

// The arguments as the command line's reader takes them. The reader keeps no state between
// calls (no getopt), so the library may read on any thread at once.
std::vector<const char*> Arguments(const std::vector<std::string>& arguments) {
  std::vector<const char*> argv;
  argv.reserve(arguments.size());
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  return argv;
}

// The status an ExitRequest ends with; a request of another kind is a usage problem here.
ExitStatus StatusOf(const Request& request) {
  const auto* exit = std::get_if<ExitRequest>(&request);
  return exit != nullptr ? exit->status : ExitStatus::Usage;
}

}  // namespace

std::string MessageOf(const std::string& err) {
  return err.ends_with('\n') ? err.substr(0, err.size() - 1) : err;
}

std::optional<PlanRequest> ParsedPlanRequest(const std::vector<std::string>& arguments,
                                             Refusal& refusal) {
  const std::vector<const char*> argv = Arguments(arguments);
  std::ostringstream out;
  std::ostringstream err;
  const Request request = ParsePlanCommandLine(argv, out, err);
  if (const auto* plan = std::get_if<PlanRequest>(&request)) return *plan;
  refusal = {StatusOf(request), MessageOf(err.str())};
  return std::nullopt;
}

std::optional<BatchRequest> ParsedBatchRequest(const std::vector<std::string>& arguments,
                                               Refusal& refusal) {
  std::vector<const char*> argv{"vantrel"};
  for (const char* argument : Arguments(arguments)) argv.push_back(argument);
  std::ostringstream out;
  std::ostringstream err;
  const Request request = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
  if (const auto* batch = std::get_if<BatchRequest>(&request)) return *batch;
  refusal = {StatusOf(request), MessageOf(err.str())};
  return std::nullopt;
}

std::string PlanHelp() {
  const std::vector<const char*> argv{"--help"};
  std::ostringstream out;
  std::ostringstream err;
  ParsePlanCommandLine(argv, out, err);
  return out.str();
}

}  // namespace vantrel
