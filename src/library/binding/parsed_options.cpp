#include "binding/parsed_options.h"

#include <mutex>
#include <sstream>

namespace vantrel {

namespace {

// The parsers read their options with getopt_long, whose position and answers are the C
// library's globals: one parse at a time, whatever thread the library is called on.
std::mutex& ParserLock() {
  static std::mutex lock;
  return lock;
}

// The program's name, the subcommand's where there is one, then the arguments.
std::vector<const char*> Argv(const char* subcommand, const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{"vantrel"};
  if (subcommand != nullptr) argv.push_back(subcommand);
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

std::string MessageOf(const std::string& err) {
  return err.ends_with('\n') ? err.substr(0, err.size() - 1) : err;
}

std::optional<PlanRequest> ParsedPlanRequest(const std::vector<std::string>& arguments,
                                             Refusal& refusal) {
  std::vector<const char*> argv = Argv("plan", arguments);
  std::ostringstream out;
  std::ostringstream err;
  PlanCommandLine line;
  {
    const std::lock_guard<std::mutex> held(ParserLock());
    line = ParsePlanCommandLine(static_cast<int>(argv.size() - 1), argv.data(), out, err);
  }
  if (line.run == PlanCommandLine::Run::Plan) return line.plan;
  refusal = {line.exit_status, MessageOf(err.str())};
  return std::nullopt;
}

std::optional<BatchRequest> ParsedBatchRequest(const std::vector<std::string>& arguments,
                                               Refusal& refusal) {
  std::vector<const char*> argv = Argv(nullptr, arguments);
  std::ostringstream out;
  std::ostringstream err;
  CommandLine line;
  {
    const std::lock_guard<std::mutex> held(ParserLock());
    line = ParseCommandLine(static_cast<int>(argv.size() - 1), argv.data(), out, err);
  }
  if (line.run == CommandLine::Run::Batch) return line.batch;
  refusal = {line.run == CommandLine::Run::Exit ? line.exit_status : ExitStatus::Usage,
             MessageOf(err.str())};
  return std::nullopt;
}

std::string PlanHelp() {
  const std::vector<std::string> arguments{"--help"};
  std::vector<const char*> argv = Argv("plan", arguments);
  std::ostringstream out;
  std::ostringstream err;
  const std::lock_guard<std::mutex> held(ParserLock());
  ParsePlanCommandLine(static_cast<int>(argv.size() - 1), argv.data(), out, err);
  return out.str();
}

}  // namespace vantrel
