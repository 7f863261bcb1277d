#pragma once
// How report text reaches the printer: 80-column lines ended by carriage return and line feed,
// each write one step under the active error handler.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/steps.h"
#include "platform/printer.h"
#include "print/print_state.h"
#include "text/picture_field.h"

namespace vantrel {

inline constexpr int kPrinterWidth = 80;
inline constexpr std::string_view kPrinterLineEnd = "\r\n";

enum class LineEnd { Open, End };

// Report text on its way to the printer: each write is a step under the active error handler,
// laid out from the column the printed line has reached.
struct PrinterOutput {
  Printer& printer;
  ErrorHandling& errors;
  PrintState& state;
};

// Lays out the items of one write from `column` on and returns its bytes: an item longer than
// the rest of a line that is not empty starts a new line; a character that fills column 80 ends
// the line at once. `column` becomes the column after the bytes.
std::string LayOutPrinterItems(int& column, const std::vector<std::string>& items, LineEnd end);

// One write to the printer, performed as a step: the items are made, laid out from the current
// column and sent. Making them inside the step lets a fault in a figure go to the error handler
// like a printer fault does; after a printer fault only the bytes that had not gone out are sent.
void PrintItems(PrinterOutput out, const std::function<std::vector<std::string>()>& make_items,
                LineEnd end = LineEnd::End);
// A line of fixed text items.
void PrintText(PrinterOutput out, std::initializer_list<std::string_view> items,
               LineEnd end = LineEnd::End);
// A picture-formatted line: the values in field order, the last one ending the line. Each
// literal run and each field's text is one item of the write. The values may be made inside
// the step, like the items of PrintItems.
void PrintPictureLine(PrinterOutput out, std::string_view picture,
                      const std::function<std::vector<PrintItem>()>& make_values);
void PrintPictureLine(PrinterOutput out, std::string_view picture, std::vector<PrintItem> values);
// A report has ended: the printer hands on the job it collected (a step as well).
void EndPrintJob(PrinterOutput out);

}  // namespace vantrel
