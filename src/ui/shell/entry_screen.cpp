/*
 * Draws the fixed parts of the loan entry screen: a title window, a help window and the data
 * window with its row labels. It reads no loan values and leaves all three windows open for the
 * form that runs next.
 */
#include "shell/entry_screen.h"

#include <string>

#include "platform/window_kit.h"
#include "shell/data_entry.h"

namespace vantrel {

namespace {

constexpr const char* kMakersNotice = "Loans compared to the cent";

constexpr const char* kFieldHelp[] = {
    "Balance ----------------------- Loan Amount", "Terms ------------ Length of Loan in Months",
    "APR% --------------- Annual Percentage Rate", "Payment --- Enter or use Calculated Payment",
    "Principals ---- Number of Principals to Pay", "Monthly Amount ---- Amount Added to Payment",
};

constexpr uint8_t kDoubleHorizontal = 205;

}  // namespace

void OpenEntryScreen(Platform& platform) {
  const uint8_t window_attribute = TextAttribute(15, 9);

  OpenWindow(platform, {.row = 1, .column = 26, .height = 4, .width = 29}, window_attribute, true);
  WindowCentreLine(platform, 1, " Vantrel Amortization ");
  WindowCentreLine(platform, 2, kMakersNotice);

  OpenWindow(platform, {.row = 16, .column = 15, .height = 8, .width = 50}, window_attribute, true);
  // The six help lines fill the window exactly: height 8 less two frame rows. Another line needs a
  // new bound and a taller window.
  for (int line = 0; line < 6; ++line) WindowCentreLine(platform, line + 1, kFieldHelp[line]);

  // The form in data_entry.cpp repeats this position as screen row 6 and column 39 (23 plus offset
  // 16), so the window cannot be moved here alone.
  OpenWindow(platform, {.row = 6, .column = 23, .height = 9, .width = 35}, window_attribute, true);
  WindowCaption(platform, kCaptionTop, "Mortgage Data Input");
  const uint8_t accent = TextAttribute(10, 1);
  // The field number is also the window row, so the labels line up with the rows the form edits.
  for (int16_t field = kBalanceField; field <= kMonthlyAmountField; ++field) {
    if (field == kSeparatorRow) {
      // 33 characters span the inside: width 35 less the two frame columns.
      WindowText(platform, field, 1, std::string(33, static_cast<char>(kDoubleHorizontal)));
    } else if (field >= kPrincipalsField) {
      // The two ways of paying off faster stand out in the accent colour.
      WindowColourText(platform, field, 1, accent, FieldLabel(field));
    } else {
      WindowText(platform, field, 1, FieldLabel(field));
    }
  }
}

}  // namespace vantrel
