/*
 * Turns a list of argument texts into a count and pointer array, runs ParseCommandLine on them and
 * sorts the outcome by the kind of request returned. The wanted request is moved out; any other
 * becomes a refusal made of an exit status and the text caught in err. Streams are local to each
 * call, so no output carries over.
 */
#include "binding/parsed_options.h"

#include <sstream>
#include <utility>
#include <variant>

namespace vantrel {

namespace {

// The program's name, the subcommand's where there is one, then the arguments.
std::vector<const char*> Argv(const char* subcommand, const std::vector<std::string>& arguments) {
  // The pointers borrow the argument strings, so the caller's vector must outlive the result and
  // stay unchanged.
  std::vector<const char*> argv{"vantrel"};
  if (subcommand != nullptr) argv.push_back(subcommand);
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  // The closing null is not an argument, so callers pass size() - 1: "plan" with one argument
  // gives four entries and a count of 3.
  argv.push_back(nullptr);
  return argv;
}

// The status of a request to end; `otherwise` for a request of another kind.
ExitStatus StatusOf(const Request& request, ExitStatus otherwise) {
  const auto* done = std::get_if<ExitRequest>(&request);
  return done != nullptr ? done->status : otherwise;
}

}  // namespace

std::string MessageOf(const std::string& err) {
  // At most one line end goes, and an empty text stays empty.
  return err.ends_with('\n') ? err.substr(0, err.size() - 1) : err;
}

std::optional<PlanRequest> ParsedPlanRequest(const std::vector<std::string>& arguments,
                                             Refusal& refusal) {
  std::vector<const char*> argv = Argv("plan", arguments);
  std::ostringstream out;
  std::ostringstream err;
  Request request = ParseCommandLine(static_cast<int>(argv.size() - 1), argv.data(), out, err);
  if (auto* plan = std::get_if<PlanRequest>(&request)) return std::move(*plan);
  refusal = {StatusOf(request, ExitStatus::Done), MessageOf(err.str())};
  return std::nullopt;
}

std::optional<BatchRequest> ParsedBatchRequest(const std::vector<std::string>& arguments,
                                               Refusal& refusal) {
  std::vector<const char*> argv = Argv(nullptr, arguments);
  std::ostringstream out;
  std::ostringstream err;
  Request request = ParseCommandLine(static_cast<int>(argv.size() - 1), argv.data(), out, err);
  if (auto* batch = std::get_if<BatchRequest>(&request)) return std::move(*batch);
  refusal = {StatusOf(request, ExitStatus::Usage), MessageOf(err.str())};
  return std::nullopt;
}

std::string PlanHelp() {
  const std::vector<std::string> arguments{"--help"};
  std::vector<const char*> argv = Argv("plan", arguments);
  std::ostringstream out;
  std::ostringstream err;
  ParseCommandLine(static_cast<int>(argv.size() - 1), argv.data(), out, err);
  return out.str();
}

}  // namespace vantrel
