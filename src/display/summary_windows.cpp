#include "display/summary_windows.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "loan/summary.h"
#include "platform/window_kit.h"
#include "text/money_text.h"
#include "text/number_text.h"
#include "words/mode_words.h"
#include "words/payments_caption.h"

namespace vantrel {

namespace {

constexpr int kWindowRow = 17;
constexpr int kLeftColumn = 4;
constexpr int kRightColumn = 44;
constexpr int kWindowHeight = 8;
constexpr int kWindowWidth = 35;
constexpr int kLabelColumnOffset = 2;
static_assert(kWindowWidth - 2 == kModeLineWidth,
              "the mode line fills the window inside its frame");

using Figure = float (*)(const LoanState&);

void OpenSummaryWindow(Platform& platform, int column, int16_t payments) {
  OpenWindow(platform,
             {.row = kWindowRow, .column = column, .height = kWindowHeight, .width = kWindowWidth},
             TextAttribute(15, 9), true);
  WindowCaption(platform, kCaptionTop, PaymentsCaption(payments));
  WindowCaption(platform, kCaptionBottom, "Totals");
}

// Each shown figure is one step: a figure beyond the single range faults, and the error window
// decides what becomes of the line.
struct SummaryWindow {
  Platform& platform;
  ErrorHandling& errors;
  const LoanState& loan;

  void ShowFigure(int row_offset, std::string_view label, Figure figure) {
    RunStep(errors, [&] {
      const std::string line = std::string(label) + MoneyText(figure(loan));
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

void ShowSummaryWindows(Platform& platform, ErrorHandling& errors, const LoanState& loan) {
  ShowAmortization1Window({platform, errors, loan});
  ShowAmortization2Window({platform, errors, loan});
}

}  // namespace vantrel
