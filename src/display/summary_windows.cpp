#include "display/summary_windows.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "loan/summary.h"
#include "platform/window_kit.h"
#include "text/money_text.h"
#include "text/number_text.h"

namespace vantrel {

namespace {

constexpr int kWindowRow = 17;
constexpr int kLeftColumn = 4;
constexpr int kRightColumn = 44;
constexpr int kWindowHeight = 8;
constexpr int kWindowWidth = 35;
constexpr int kLabelColumnOffset = 2;

using Figure = float (*)(const LoanState&);

std::string PaymentsCaption(int16_t payments) {
  return TrimLeft(NumberText(payments)) + " Payments";
}

std::string ModeLine(const LoanInput& input) {
  const int16_t count = PrincipalCount(input);
  if (count > 1) return NumberText(count) + " Principals";
  if (input.monthly_amount > 0) {
    return "1 Principal" + std::string(" Plus ") + "$" + TrimLeft(MoneyText(input.monthly_amount));
  }
  return NumberText(count) + " Principal";
}

void OpenSummaryWindow(Platform& platform, int column, int16_t payments) {
  OpenWindow(platform, kWindowRow, column, kWindowHeight, kWindowWidth, TextAttribute(15, 9),
             kFrameDouble, 0, 0);
  WindowCaption(platform, kCaptionTop, PaymentsCaption(payments));
  WindowCaption(platform, kCaptionBottom, "Totals");
}

// Each shown figure is one step: a figure beyond the single range faults, and the error window
// decides what becomes of the line.
void ShowFigure(Program& program, int row_offset, std::string_view label, Figure figure) {
  RunStep(program.errors, [&] {
    const std::string line = std::string(label) + MoneyText(figure(program.loan));
    WindowText(program.platform, row_offset, kLabelColumnOffset, line);
  });
}

void ShowAmortization1Window(Program& program) {
  Platform& platform = program.platform;
  OpenSummaryWindow(platform, kLeftColumn, Payments1(program.loan));
  WindowCentreLine(platform, 1, "1 Principal");
  ShowFigure(program, 2, "Interest Paid ", InterestPaid1);
  ShowFigure(program, 3, "Principal Paid", PrincipalPaid1);
  ShowFigure(program, 4, "Total Paid    ", TotalPaid1);
  const uint8_t hint = TextAttribute(10, 1);
  WindowColourText(platform, 5, kLabelColumnOffset, hint, "   *** Space Bar to Cycle ***");
  WindowColourText(platform, 6, kLabelColumnOffset, hint, "    *** Esc,  Print Menu ***");
}

void ShowAmortization2Window(Program& program) {
  Platform& platform = program.platform;
  OpenSummaryWindow(platform, kRightColumn, Payments2(program.loan));
  RunStep(program.errors, [&] { WindowCentreLine(platform, 1, ModeLine(program.loan.input)); });
  ShowFigure(program, 2, "Interest Paid  ", InterestPaid2);
  ShowFigure(program, 3, "Principal Paid ", PrincipalPaid2);
  ShowFigure(program, 4, "Total Paid     ", TotalPaid2);
  ShowFigure(program, 5, "Interest Saved ", InterestSaved);
  ShowFigure(program, 6, "Last Payment   ", LastPayment);
}

}  // namespace

void ShowSummaryWindows(Program& program) {
  ShowAmortization1Window(program);
  ShowAmortization2Window(program);
}

}  // namespace vantrel
