/*
 * Writes the option table as roff for the manual page and puts that list between the page's two
 * markers. ManualOptionList goes through the commands one by one, and WithOptionList takes any
 * list and replaces what stood there before.
 */
#include "cli/manual_options.h"

#include <cstddef>
#include <vector>

#include "cli/option_table.h"

namespace vantrel {

namespace {

// A text as roff shows it: its backslashes and minus signs escaped, on one line.
std::string Roff(std::string_view text) {
  std::string shown;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n') {
      // A blank is only remembered here and written before the next visible character, so runs and
      // line breaks become one space and those at either end vanish.
      blank = !shown.empty();
      continue;
    }
    if (blank) shown += ' ';
    blank = false;
    if (c == '\\') {
      shown += "\\e";
    } else if (c == '-') {
      shown += "\\-";
    } else {
      shown += c;
    }
  }
  // A line that begins with a period or an apostrophe would be a request.
  if (!shown.empty() && (shown[0] == '.' || shown[0] == '\'')) shown.insert(0, "\\&");
  return shown;
}

void WriteCommand(std::string& list, Command command, std::string_view heading) {
  list += ".PP\n" + std::string(heading) + "\n";
  std::string labels;
  for (const OptionRow& row : OptionRows()) {
    if (CommandOf(row) != command) continue;
    labels += labels.empty() ? "" : ", ";
    labels += "\\fB" + Roff(OptionName(row)) + "\\fP";
    if (!row.value_name.empty()) labels += " \\fI" + Roff(row.value_name) + "\\fP";
    // The labels pile up until a row has help: --tax and --insurance wait for --hoa, and the three
    // stand over its text. A command's last row therefore needs help, or its label is never
    // written.
    if (row.help.empty()) continue;  // shares the next one's help
    list += ".TP\n" + labels + "\n" + Roff(row.help) + "\n";
    labels.clear();
  }
}

}  // namespace

std::string ManualOptionList() {
  std::string list = ".SS Every option\n";
  WriteCommand(list, Command::Vantrel, "Of \\fBvantrel\\fP:");
  WriteCommand(list, Command::Plan, "Of \\fBvantrel plan\\fP:");
  WriteCommand(list, Command::Afford, "Of \\fBvantrel afford\\fP:");
  return list;
}

std::optional<std::string> WithOptionList(std::string_view page, std::string_view list) {
  const std::string begin = std::string(kManualListBegin) + "\n";
  const std::string end = std::string(kManualListEnd) + "\n";
  const std::size_t first = page.find(begin);
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t from = first + begin.size();
  const std::size_t last = page.find(end, from);
  if (last == std::string_view::npos) return std::nullopt;
  // Both marker lines are kept, so the page can be filled again. `list` has to end with a newline,
  // as ManualOptionList's does, to leave the end marker on its own line.
  return std::string(page.substr(0, from)) + std::string(list) + std::string(page.substr(last));
}

}  // namespace vantrel
