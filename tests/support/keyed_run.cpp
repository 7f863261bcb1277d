#include "support/keyed_run.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fault_words.h"
#include "loan_figures/loan_figures.h"
#include "loan_runs/batch_run.h"
#include "shell/program.h"
#include "shell/start_up.h"
#include "support/typed_keys.h"
#include "text/code_page.h"
#include "words/mode_words.h"

namespace vantrel::testing {

namespace {

// Each text typed into its field in field order, as a person would: Enter after each; Down out
// of Principals when a monthly amount follows. Typing replaces the payment the form offers, and
// typing nothing accepts it.
std::vector<TypedText> LoanTyping(const LoanTexts& loan) {
  const Key enter = CharKey('\r');
  // One key a character, as the terminal reads typed text; the options were checked to hold
  // only characters that can be typed.
  const auto keys = [](const std::optional<std::string>& text) {
    return Cp437FromUtf8(text.value_or("")).value_or("");
  };
  std::vector<TypedText> texts;
  for (const LoanField& field : kLoanFields) {
    const std::optional<std::string>& text = loan.*field.text;
    if (field.number == kMonthlyAmountField) {
      if (text) texts.push_back({field.number, keys(text), enter});
    } else if (field.number == kPrincipalsField && loan.monthly_amount) {
      texts.push_back({field.number, keys(text), ExtendedKey(keys::kScanDown)});
    } else {
      texts.push_back({field.number, keys(text), enter});
    }
  }
  return texts;
}

// The text given for a field, as the command line holds it.
std::string GivenText(const LoanTexts& loan, int16_t field) {
  const LoanField* given = LoanFieldOf(field);
  return given != nullptr ? (loan.*given->text).value_or("") : "";
}

// After the form: Esc takes the table to the print menu, the report's key prints it (report 1
// asks its question first), and Esc leaves the menu.
void AddMenuKeys(std::vector<TypedText>& texts, const BatchRequest& request) {
  const auto press = [&texts](Key key) { texts.push_back({kNoFormField, "", key}); };
  press(CharKey(keys::kEsc));
  if (request.output == BatchOutput::Report) {
    press(CharKey(static_cast<char>('0' + request.report)));
    if (request.report == 1) press(CharKey(request.comparison ? 'Y' : 'N'));
  }
  press(CharKey(keys::kEsc));
}

// Keeps the printed bytes, so that nothing goes out unless the whole run succeeds.
class CollectingPrinter : public Printer {
 public:
  void Write(std::string_view bytes, std::size_t& sent) override {
    printed += bytes.substr(sent);
    sent = bytes.size();
  }
  std::string printed;
};

enum class Stage { Form, Schedules, Figures };

struct RecordedFault {
  int16_t number = 0;
  Stage stage = Stage::Form;
  int16_t field = 0;  // the field being edited when the form faulted
};

class KeyedRun {
 public:
  explicit KeyedRun(const BatchRequest& request)
      : program_(std::make_unique<Program>()), loan_(request.loan) {
    std::vector<TypedText> texts = LoanTyping(request.loan);
    AddMenuKeys(texts, request);
    keys_ = std::make_unique<TypedKeys>(program_->shell, std::move(texts));
    program_->platform.console = keys_.get();
    program_->platform.printer = &printer_;
    // Every fault is kept and the step skipped, as after the data-error window: the run fails
    // once the screen it happened on is done.
    program_->errors.handle = [this](ErrorHandlerKind kind, int16_t fault) {
      if (!fault_) fault_ = RecordedFault{fault, StageOf(kind), program_->shell.current_field};
      return Recovery::SkipStep;
    };
  }

  // The screens of one cycle as the program runs them, up to the print menu's Esc, stopped after
  // the form when its data failed. Gives the problem that ends the run, if any.
  std::optional<std::string> RunScreens() {
    Program& program = *program_;
    try {
      PrepareScreen(program);
      RunScreen(program, Screen::DataEntry);
      if (fault_) return FaultProblem();
      form_done_ = true;
      RunScreen(program, Screen::Schedules);
      RunScreen(program, Screen::PrintMenu);
    } catch (const TextRefused& refused) {
      // A fault in an earlier field came first.
      if (fault_) return FaultProblem();
      return RefusedProblem(refused);
    }
    if (fault_) return FaultProblem();
    return std::nullopt;
  }

  const LoanState& loan() const { return program_->loan; }
  std::string TakePrinted() { return std::move(printer_.printed); }

 private:
  Stage StageOf(ErrorHandlerKind kind) const {
    if (!form_done_) return Stage::Form;
    return kind == ErrorHandlerKind::DataErrorHandler ? Stage::Schedules : Stage::Figures;
  }

  std::string FieldAndText(int16_t field) const {
    const std::string label(FieldLabel(field));
    const std::string text = GivenText(loan_, field);
    if (text.empty()) return label + " as the form offers it";
    return label + " \"" + Excerpt(text) + "\"";
  }

  // `data error in APR%: misplaced type mark in "7.5%" (fault 13)`.
  std::string FaultProblem() const {
    const int16_t number = fault_->number;
    switch (fault_->stage) {
      case Stage::Form: {
        const std::string label(FieldLabel(fault_->field));
        const std::string text = GivenText(loan_, fault_->field);
        if (text.empty())
          return "data error in " + label + " as the form offers it: " + NamedFault(number);
        return "data error in " + label + ": " +
               NamedFault(number, " in \"" + Excerpt(text) + "\"");
      }
      case Stage::Schedules:
        return "data error in the schedules of this loan: " + NamedFault(number);
      default:
        return "a figure of this loan cannot be shown or printed: " + NamedFault(number);
    }
  }

  std::string RefusedProblem(const TextRefused& refused) const {
    const std::string field = FieldAndText(refused.field);
    if (refused.reason == TextRefused::Reason::TooLong) return field + " does not fit its field";
    // Terms is the one field that the form asks for again, when it is above the tables' months.
    return field + " is refused: more than " + std::to_string(kMaxMonths) + " months";
  }

  std::unique_ptr<Program> program_;
  LoanTexts loan_;
  std::unique_ptr<TypedKeys> keys_;
  CollectingPrinter printer_;
  std::optional<RecordedFault> fault_;
  bool form_done_ = false;
};

// The figures as the screens left them: the loan and its schedules from the program state, the
// totals windows' figures read from it (they did not fault, or the run failed).
LoanFigures ScreensFigures(const LoanTexts& texts, const LoanState& loan) {
  LoanFigures figures;
  figures.texts = texts;
  figures.loan = loan;
  for (std::size_t i = 0; i < kAmortization1Figures.size(); ++i) {
    figures.totals1[i] = kAmortization1Figures[i].value(loan);
  }
  for (std::size_t i = 0; i < kAmortization2Figures.size(); ++i) {
    figures.totals2[i] = kAmortization2Figures[i].value(loan);
  }
  figures.mode_line = Amortization2ModeLine(loan.input);
  return figures;
}

}  // namespace

ExitStatus RunKeyedBatch(const BatchRequest& request, std::ostream& out, std::ostream& err) {
  KeyedRun run(request);
  LoanOutput output;
  output.problem = run.RunScreens();
  if (!output.problem) {
    if (request.output == BatchOutput::Report) {
      output.bytes = run.TakePrinted();
    } else {
      output = OutputOf(request, ScreensFigures(request.loan, run.loan()));
    }
  }
  return WriteOutput(request, output, out, err);
}

}  // namespace vantrel::testing
