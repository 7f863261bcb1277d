/*
 * Builds the usage text of a command from two sources: fixed prose held in the constexpr tables
 * below, and the option rows that RowGroups gives for a section. UsageText picks the command's
 * table, then appends its synopsis, its sections in array order and its closing to one string.
 * WriteRow sets a label and its help in two columns, while WriteSynopsis runs the options of
 * Section::Loan together as wrapped text. No state is kept between calls.
 */
#include "cli/usage_text.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace vantrel {

namespace {

// A section of a usage text: its title line, a text before its rows and one after them.
struct UsageSection {
  // The key the rows are fetched by. Section::Loan also selects the synopsis layout, which writes
  // neither `before` nor the rows' help.
  Section section;
  std::string_view title;
  std::string_view before;  // written before the rows
  std::string_view after;   // written after the rows
  bool blank_before;        // an empty line between it and what comes before
};

// Holds views and a span, not copies, so whatever fills it must outlive it; the tables here point
// at string literals and namespace-scope arrays.
struct Usage {
  std::string_view synopsis;  // the lines before the sections
  // Counted in characters from 0: with 18, a help text has 18 characters to its left.
  std::size_t help_column;    // where the help of a row begins
  std::span<const UsageSection> sections;
  std::string_view closing;  // the lines after the sections
};

constexpr UsageSection kVantrelSections[] = {
    {Section::Options, "Options:", "", "", true},
    {Section::WithoutScreens, "Without the screens:", "", "", true},
    {Section::ManyLoans, "Many loans:", "", "", true},
    {Section::Loan, "LOAN:", "",
     "       each TEXT is typed into its field of the form and ended with Enter\n"
     "       (13 characters, 3 for Terms and Principals); without --payment the\n"
     "       offered payment is accepted; with --monthly-amount Principals is left\n"
     "       with Down and the amount typed into Monthly Amount\n",
     true},
};

constexpr Usage kVantrelUsage = {
    "Usage: vantrel [--printer DEST]\n"
    "       vantrel --report N [--comparison] [--printer DEST] LOAN\n"
    "       vantrel --csv LOAN\n"
    "       vantrel --summary LOAN\n"
    "       vantrel --loans FILE (--summary | --summary-csv) [--jobs N]\n"
    "               [--first-line K] [--columns MAP] [--ignore-columns]\n"
    "       vantrel --html [--output FILE] LOAN\n"
    "       vantrel plan ...   (a plan in whole cents with dates and scenarios:\n"
    "                           see 'vantrel plan --help')\n"
    "       vantrel afford ... (the highest price an income affords: see\n"
    "                           'vantrel afford --help')\n"
    "       vantrel --help | --version\n"
    "\n"
    "Vantrel, a mortgage amortization calculator for an 80x25 terminal.\n",
    18, kVantrelSections,
    "\n"
    "Every option with a value also takes it as --name=VALUE, the way to give a\n"
    "text that begins with '-' or an empty one (--payment=). Each option at most\n"
    "once.\n"
    "\n"
    "Exit status: 0 done; 1 the form, the figures or the printer refused the loan\n"
    "(one line on standard error, nothing on standard output), or the terminal\n"
    "cannot be used; 2 usage error; 128 + N when signal N ends the program.\n"
    "With --loans: 1 when any row failed (its line names the problem), 2 for a\n"
    "usage error or a file that is not CSV (on standard error, with its line).\n"};

// The "(none)" row is prose, not an option row, so its help is aligned by hand: 8 characters and
// 15 spaces reach column 23, the help_column of kPlanUsage. Changing that column means changing
// this text too; the "(none)" row of kAffordSections is tied to column 26 in the same way.
constexpr UsageSection kPlanSections[] = {
    {Section::PlanLoan, "LOAN:", "", "", true},
    {Section::PlanChanges, "CHANGES:", "",
     "  --extra, --yearly, --lump and --rate-change can be given again; a flag\n"
     "  takes =no to clear it (--recast=no).\n",
     false},
    {Section::PlanOutput, "OUTPUT:", "  (none)               the scenarios side by side\n", "",
     false},
    {Section::ManyPlans, "Many plans:", "", "", true},
};

constexpr Usage kPlanUsage = {
    "Usage: vantrel plan LOAN [CHANGES] [--vs NAME CHANGES]... [OUTPUT]\n"
    "       vantrel plan FILE.toml [OUTPUT]\n"
    "       vantrel plan --plans FILE [--csv] [--jobs N] [--first-line K]\n"
    "               [--columns MAP] [--ignore-columns] [--date-format FORM]\n"
    "\n"
    "A plan: the loan's ledger in whole cents with dates, extra payments, rate\n"
    "changes, escrow and PMI, and scenarios of it side by side.\n",
    23, kPlanSections,
    "\n"
    "Exit status: 0 done; 1 the ledger refused a scenario, the output could not\n"
    "be written, or a row of --plans failed; 2 usage error or a plan file or book\n"
    "that cannot be read.\n"};

constexpr UsageSection kAffordSections[] = {
    {Section::AffordHousehold, "HOUSEHOLD:", "", "", true},
    {Section::AffordLoan, "LOAN:", "", "", false},
    {Section::AffordCosts, "COSTS:", "", "", false},
    {Section::AffordOutput, "OUTPUT:", "  (none)                  the answer, a figure a line\n",
     "", false},
};

constexpr Usage kAffordUsage = {
    "Usage: vantrel afford HOUSEHOLD LOAN [COSTS] [--json]\n"
    "\n"
    "The highest price whose housing payment (principal and interest, tax,\n"
    "insurance, HOA and PMI, a month, as the plan's first payment charges them)\n"
    "is at most the front ratio of the monthly income, and with the debts at\n"
    "most the back ratio; the loan to the cent, and the ratio that binds. An\n"
    "amount a year is a twelfth of it a month, rounded half up to the cent.\n",
    26, kAffordSections,
    "\n"
    "Exit status: 0 done; 1 no loan fits the ratios, a loan above 80% of the\n"
    "price has no --pmi, or the output could not be written; 2 usage error, a\n"
    "text that cannot be read or a needed option left out.\n"};

// The widest line a usage text writes where it lays out words itself.
constexpr std::size_t kUsageWidth = 79;

// The help's lines, the first after the label, the others below it at the help's column.
void WriteRow(std::string& text, const std::string& label, std::string_view help,
              std::size_t column) {
  std::string line = "  " + label;
  const std::string_view first = help.substr(0, help.find('\n'));
  // A label needs two spaces after it. With column 18, a label of 14 characters still fits (2 + 14
  // + 2 = 18). One of 15 pushes its help to column 19, which is accepted while the first help line
  // ends within the width, here up to 60 characters; a longer one leaves the label alone on its
  // line and starts the help below at the usual column.
  if (line.size() + 2 > column && line.size() + 2 + first.size() > kUsageWidth) {
    text += line + "\n";
    line.clear();
  }
  line += line.size() + 2 > column ? std::string(2, ' ') : std::string(column - line.size(), ' ');
  // `<=` lets an empty help still write its label's line. For "a\nb" the starts are 0 and 2, then
  // 4 passes the size of 3 and ends the loop. A help ending in a newline would add a line of bare
  // indentation.
  for (std::size_t start = 0; start <= help.size();) {
    // The last line has no newline after it, so find gives npos and min brings that back to the
    // end of the text.
    const std::size_t end = std::min(help.find('\n', start), help.size());
    text += line + std::string(help.substr(start, end - start)) + "\n";
    line = std::string(column, ' ');
    start = end + 1;
  }
}

// The loan's options as one synopsis: those it can do without in brackets.
void WriteSynopsis(std::string& text, std::string_view title, Command command, Section section) {
  std::string line = std::string(title) + "  ";
  // Continuation lines start under the first option: "LOAN:" and two spaces give 7, the indent
  // that the section's `after` text also uses.
  const std::size_t indent = line.size();
  bool first = true;
  for (const auto& group : RowGroups(command, section)) {
    for (const OptionRow* row : group) {
      // A row without a field counts as optional and gets brackets.
      const bool needed = row->field != nullptr && row->field->needed;
      const std::string item = needed ? OptionLabel(*row) : "[" + OptionLabel(*row) + "]";
      // The 1 is the separating space: on a line of 70 characters an item of 8 fills exactly 79
      // and stays, one of 9 wraps. `first` keeps an item wider than the whole line from flushing a
      // line that holds only the title or the indent.
      if (!first && line.size() + 1 + item.size() > kUsageWidth) {
        text += line + "\n";
        line = std::string(indent, ' ');
        first = true;
      }
      line += (first ? "" : " ") + item;
      first = false;
    }
  }
  text += line + "\n";
}

}  // namespace

std::string UsageText(Command command) {
  // Any command other than Vantrel and Plan gets the afford text, so a new command needs a branch
  // of its own here.
  const Usage& usage = command == Command::Vantrel ? kVantrelUsage
                       : command == Command::Plan  ? kPlanUsage
                                                   : kAffordUsage;
  std::string text(usage.synopsis);
  for (const UsageSection& section : usage.sections) {
    if (section.blank_before) text += "\n";
    if (section.section == Section::Loan) {
      WriteSynopsis(text, section.title, command, section.section);
    } else {
      text += std::string(section.title) + "\n";
      text += section.before;
      for (const auto& group : RowGroups(command, section.section)) {
        std::string label;
        // Options of one group share a row, their labels joined as "A, B".
        for (const OptionRow* row : group) label += (label.empty() ? "" : ", ") + OptionLabel(*row);
        // The last row of the group supplies the help for all of them; a help text on an earlier
        // row is not shown. back() needs a group with at least one row.
        WriteRow(text, label, group.back()->help, usage.help_column);
      }
    }
    text += section.after;
  }
  return text + std::string(usage.closing);
}

}  // namespace vantrel
