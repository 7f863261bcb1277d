#include "display/summary_windows.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "loan/summary.h"
#include "platform/window_kit.h"
#include "table/mode_words.h"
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

void OpenSummaryWindow(Platform& platform, int column, int16_t payments) {
  OpenWindow(platform, kWindowRow, column, kWindowHeight, kWindowWidth, TextAttribute(15, 9),
             kFrameDouble);
  WindowCaption(platform, kCaptionTop, PaymentsCaption(payments));
  WindowCaption(platform, kCaptionBottom, "Totals");
}

// Each shown figure is one step: a figure beyond the single range faults, and the error window
// decides what becomes of the line. On a screen that records nothing the figure is still
// evaluated in its step, for its fault, but not written out.
struct SummaryWindow {
  Platform& platform;
  ErrorHandling& errors;
  const LoanState& loan;

  void ShowFigure(int row_offset, std::string_view label, Figure figure) {
    RunStep(errors, [&] {
      const float value = figure(loan);
      if (!platform.screen.records_cells) return;
      const std::string line = std::string(label) + MoneyText(value);
      WindowText(platform, row_offset, kLabelColumnOffset, line);
    });
  }
};

void ShowAmortization1Window(SummaryWindow window) {
  Platform& platform = window.platform;
  OpenSummaryWindow(platform, kLeftColumn, Payments1(window.loan));
  WindowCentreLine(platform, 1, "1 Principal");
  window.ShowFigure(2, "Interest Paid ", InterestPaid1);
  window.ShowFigure(3, "Principal Paid", PrincipalPaid1);
  window.ShowFigure(4, "Total Paid    ", TotalPaid1);
  const uint8_t hint = TextAttribute(10, 1);
  WindowColourText(platform, 5, kLabelColumnOffset, hint, "   *** Space Bar to Cycle ***");
  WindowColourText(platform, 6, kLabelColumnOffset, hint, "    *** Esc,  Print Menu ***");
}

void ShowAmortization2Window(SummaryWindow window) {
  Platform& platform = window.platform;
  OpenSummaryWindow(platform, kRightColumn, Payments2(window.loan));
  RunStep(window.errors,
          [&] { WindowCentreLine(platform, 1, Amortization2ModeLine(window.loan.input)); });
  window.ShowFigure(2, "Interest Paid  ", InterestPaid2);
  window.ShowFigure(3, "Principal Paid ", PrincipalPaid2);
  window.ShowFigure(4, "Total Paid     ", TotalPaid2);
  window.ShowFigure(5, "Interest Saved ", InterestSaved);
  window.ShowFigure(6, "Last Payment   ", LastPayment);
}

}  // namespace

std::string PaymentsCaption(int16_t payments) {
  return TrimLeft(NumberText(payments)) + " Payments";
}

std::string Amortization2ModeLine(const LoanInput& input) {
  const PayoffMode mode = PayoffModeShown(input);
  if (mode == PayoffMode::MonthlyAmount) {
    // The amount gets what the frame leaves after the words, so that it never covers the frame.
    const std::string words = "1 Principal" + std::string(" Plus ") + "$";
    const std::size_t room = static_cast<std::size_t>(kWindowWidth - 2) - words.size();
    return words + TrimLeft(MoneyText(input.monthly_amount, room));
  }
  return PrincipalsWords(input, mode);
}

void ShowSummaryWindows(Platform& platform, ErrorHandling& errors, const LoanState& loan) {
  ShowAmortization1Window({platform, errors, loan});
  ShowAmortization2Window({platform, errors, loan});
}

}  // namespace vantrel
