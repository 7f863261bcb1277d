/*
 * Splits a command's arguments into given options and operands, with the option table deciding
 * which names exist and whether a value follows. ReadCommandLine walks the arguments and hands
 * each option to ReadOption, which finds its row, takes its value and appends it to the list in
 * the order typed. The first problem stops the walk, and what was read before it stays in `read`.
 * Parsers then ask the list with ValueOf and Has, and report through Refused and UnknownProblem.
 */
#include "cli/read_arguments.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "cli/exit_status.h"

namespace vantrel {

namespace {

// The option `name` is, or begins only one option's name with; nothing for an unknown or an
// ambiguous one.
const OptionRow* Named(Command command, std::string_view name) {
  const OptionRow* begun = nullptr;
  int begun_count = 0;
  for (const OptionRow& row : OptionRows()) {
    if (CommandOf(row) != command) continue;
    // An exact name wins at once, even if longer names begin with it and were already counted.
    if (row.name == name) return &row;
    if (!name.empty() && row.name.starts_with(name)) {
      begun = &row;
      ++begun_count;
    }
  }
  // Two or more candidates give nothing: for the plan command "j" begins both --jobs and --json.
  return begun_count == 1 ? begun : nullptr;
}

UsageProblem NeedsAValue(const OptionRow& row) {
  std::string problem = OptionName(row) + " needs a value";
  if (!row.missing_note.empty()) problem += " (" + std::string(row.missing_note) + ")";
  return {problem};
}

// Reads the option arguments[i], and its value when it stands apart, leaving `i` on the last
// argument read.
std::optional<UsageProblem> ReadOption(Command command, std::span<const char* const> arguments,
                                       std::size_t& i, const OptionCheck& check,
                                       ReadArguments& read) {
  // The caller passes only arguments of two or more characters that begin with '-', so argument[1]
  // exists.
  const std::string_view argument = arguments[i];
  // No option has a letter of its own: "-x" is unknown, named by its first letter.
  if (argument[1] != '-')
    return UsageProblem{UnknownProblem(command, std::string("-") + argument[1])};
  const std::size_t sign = argument.find('=');
  const bool attached = sign != std::string_view::npos;
  // In "--term=30" the sign is at 6, so the name is the 4 characters from 2. Without a sign the
  // length is npos and the name runs to the end. Only the first '=' splits, so a value may contain
  // others.
  const OptionRow* row = Named(command, argument.substr(2, attached ? sign - 2 : sign));
  if (row == nullptr) return UsageProblem{UnknownProblem(command, argument)};
  if (row->value == ValueKind::None && attached) {
    return UsageProblem{OptionName(*row) + " takes no value"};
  }
  GivenOption given{row, attached ? std::string(argument.substr(sign + 1)) : ""};
  const bool separate = row->value == ValueKind::Required && !attached;
  if (separate && i + 1 == arguments.size()) return NeedsAValue(*row);
  // `vantrel plan` may repeat an option, as each scenario can give the same key; the other
  // commands refuse it here.
  if (command != Command::Plan && Has(read.given, *row)) {
    return UsageProblem{OptionName(*row) + " is given twice"};
  }
  if (separate) {
    // A value of its own must look like one; "--name=VALUE" takes any text, even "" or "--5".
    given.value = arguments[++i];
    // A single '-' at the front is let through, so "-" for standard input and "-5" can be values.
    if (given.value.empty() || given.value.starts_with("--")) return NeedsAValue(*row);
  }
  // The check sees the option before it is stored, so a refused one never enters the list.
  if (check) {
    if (auto refused = check(given)) return refused;
  }
  read.given.push_back(std::move(given));
  return std::nullopt;
}

}  // namespace

// With a repeated option the first one's value is returned. An option without a value gives "",
// not nullopt, and Has relies on that difference.
std::optional<std::string> ValueOf(const std::vector<GivenOption>& given, OptionId id) {
  const auto found = std::find_if(given.begin(), given.end(),
                                  [id](const GivenOption& option) { return option.row->id == id; });
  if (found == given.end()) return std::nullopt;
  return found->value;
}

bool Has(const std::vector<GivenOption>& given, OptionId id) {
  return ValueOf(given, id).has_value();
}

bool Has(const std::vector<GivenOption>& given, const OptionRow& row) {
  // Compares addresses, which works because the rows stored in the list are pointers into the
  // table that OptionRows() gives.
  return std::any_of(given.begin(), given.end(),
                     [&row](const GivenOption& option) { return option.row == &row; });
}

ExitRequest Refused(Command command, std::ostream& err, const UsageProblem& refusal) {
  const std::string_view hint = command == Command::Plan     ? " (try 'vantrel plan --help')"
                                : command == Command::Afford ? " (try 'vantrel afford --help')"
                                                             : " (try 'vantrel --help')";
  return {WriteProblem(err, ExitStatus::Usage,
                       refusal.problem + (refusal.hint ? std::string(hint) : ""))};
}

std::string UnknownProblem(Command command, std::string_view argument) {
  // For the plan command an ambiguous beginning is reported simply as unknown; the others list the
  // candidates.
  if (command != Command::Plan && argument.starts_with("--")) {
    // Without '=' the length is npos less 2, still past the end, so substr takes the rest of the
    // argument.
    const std::string_view name = argument.substr(2, argument.find('=') - 2);
    std::string names;
    int count = 0;
    for (const OptionRow& row : OptionRows()) {
      if (CommandOf(row) != command || name.empty() || !row.name.starts_with(name)) continue;
      names += names.empty() ? "" : ", ";
      names += OptionName(row);
      ++count;
    }
    if (count > 1) return "'" + Excerpt(argument) + "' could be any of " + names;
  }
  return "unknown argument '" + Excerpt(argument) + "'";
}

std::optional<UsageProblem> ReadCommandLine(Command command, std::span<const char* const> arguments,
                                            const OptionCheck& check, ReadArguments& read) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // After "--" every argument is an operand, as is one that is not an option.
    const bool ends_options = argument == "--";
    // A lone "-" and an empty argument are too short to be options and count as operands.
    if (!ends_options && argument.size() > 1 && argument[0] == '-') {
      if (auto refused = ReadOption(command, arguments, i, check, read)) return refused;
      continue;
    }
    const std::size_t first = ends_options ? i + 1 : i;
    // vantrel and vantrel afford take no operand: their options end at the first.
    if (command != Command::Plan) {
      // A closing "--" with nothing after it is accepted.
      if (first == arguments.size()) return std::nullopt;
      return UsageProblem{UnknownProblem(command, arguments[first])};
    }
    if (!ends_options) {
      read.operands.emplace_back(argument);
      continue;
    }
    // Takes everything after "--" as it stands, so a file whose name begins with '-' can be given.
    read.operands.insert(read.operands.end(),
                         arguments.begin() + static_cast<std::ptrdiff_t>(first), arguments.end());
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vantrel
