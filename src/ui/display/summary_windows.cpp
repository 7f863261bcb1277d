#include "display/summary_windows.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "loan/summary.h"
#include "platform/window_kit.h"
#include "text/money_text.h"
#include "text/number_text.h"
#include "words/mode_words.h"
#include "words/payments_caption.h"
#include "words/totals_figures.h"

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

// The labels stand in a column this wide before the 16 characters of the money text: the right
// window's figures end at its frame, the left window's one column before it.
constexpr std::size_t kLeftLabelWidth = 14;
constexpr std::size_t kRightLabelWidth = 15;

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

  // The figures in their order from the window's second row.
  void ShowFigures(std::span<const TotalsFigure> figures, std::size_t label_width) {
    int row_offset = 2;
    for (const TotalsFigure& figure : figures) {
      RunStep(errors, [&] {
        std::string line(figure.label);
        line.resize(label_width, ' ');
        WindowText(platform, row_offset, kLabelColumnOffset, line + MoneyText(figure.value(loan)));
      });
      ++row_offset;
    }
  }
};

void ShowAmortization1Window(SummaryWindow window) {
  Platform& platform = window.platform;
  OpenSummaryWindow(platform, kLeftColumn, Payments1(window.loan));
  WindowCentreLine(platform, 1, "1 Principal");
  window.ShowFigures(kAmortization1Figures, kLeftLabelWidth);
  const uint8_t hint = TextAttribute(10, 1);
  WindowColourText(platform, 5, kLabelColumnOffset, hint, "   *** Space Bar to Cycle ***");
  WindowColourText(platform, 6, kLabelColumnOffset, hint, "    *** Esc,  Print Menu ***");
}

void ShowAmortization2Window(SummaryWindow window) {
  Platform& platform = window.platform;
  OpenSummaryWindow(platform, kRightColumn, Payments2(window.loan));
  RunStep(window.errors,
          [&] { WindowCentreLine(platform, 1, Amortization2ModeLine(window.loan.input)); });
  window.ShowFigures(kAmortization2Figures, kRightLabelWidth);
}

}  // namespace

void ShowSummaryWindows(Platform& platform, ErrorHandling& errors, const LoanState& loan) {
  ShowAmortization1Window({platform, errors, loan});
  ShowAmortization2Window({platform, errors, loan});
}

}  // namespace vantrel
