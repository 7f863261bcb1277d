#include "print/printer_line.h"

#include <cstddef>

#include "core/steps.h"
#include "text/picture_line.h"

namespace vantrel {

namespace {

void EndPrinterLine(std::string& bytes, int& column) {
  bytes += kPrinterLineEnd;
  column = 0;
}

// One item of a write: it starts a new line when it is longer than the rest of a line that is
// not empty, and each character that fills column 80 ends the line.
void LayOutItem(std::string& bytes, int& column, std::string_view item) {
  const int length = static_cast<int>(item.size());
  if (length < kPrinterWidth - column) {
    // Most items fit the line with room to spare.
    bytes.append(item);
    column += length;
    return;
  }
  if (column > 0 && length > kPrinterWidth - column) {
    EndPrinterLine(bytes, column);
  }
  while (!item.empty()) {
    const std::size_t room = static_cast<std::size_t>(kPrinterWidth - column);
    const std::string_view piece = item.substr(0, room);
    bytes += piece;
    column += static_cast<int>(piece.size());
    item.remove_prefix(piece.size());
    if (column == kPrinterWidth) EndPrinterLine(bytes, column);
  }
}

// Lays out a picture line's pieces as they are written, each an item of one printer write.
class ItemLayout : public OutputChannel {
 public:
  ItemLayout(std::string& bytes, int& column) : bytes_(bytes), column_(column) {}
  void Write(std::string_view text) override { LayOutItem(bytes_, column_, text); }
  // PrintPictureLine always ends the write with a line end of its own.
  void EndLine() override {}

 private:
  std::string& bytes_;
  int& column_;
};

// One write to the printer as a step: `lay_out` adds its bytes from the current column on.
template <class LayOut>
void PrintLaidOut(PrinterOutput out, LineEnd end, const LayOut& lay_out) {
  // What of the write went out before a fault: the repeated step sends only the rest. The bytes
  // depend on the loan alone, which printing does not change, so a repetition lays out the same.
  std::size_t sent = 0;
  RunStep(out.errors, [&] {
    int column = out.state.printer_column;
    std::string bytes;
    // Most writes are one line: no growing on the way.
    bytes.reserve(kPrinterWidth + kPrinterLineEnd.size());
    lay_out(bytes, column);
    if (end == LineEnd::End) EndPrinterLine(bytes, column);
    out.printer.Write(bytes, sent);
    // Only a write that went through moves the column: a repeated write starts where it did.
    out.state.printer_column = column;
  });
}

}  // namespace

std::string LayOutPrinterItems(int& column, const std::vector<std::string>& items, LineEnd end) {
  std::string bytes;
  for (const std::string& item : items) LayOutItem(bytes, column, item);
  if (end == LineEnd::End) EndPrinterLine(bytes, column);
  return bytes;
}

void PrintItems(PrinterOutput out, const std::function<std::vector<std::string>()>& make_items,
                LineEnd end) {
  PrintLaidOut(out, LineEnd::Open, [&](std::string& bytes, int& column) {
    bytes += LayOutPrinterItems(column, make_items(), end);
  });
}

void PrintText(PrinterOutput out, std::initializer_list<std::string_view> items, LineEnd end) {
  const std::vector<std::string> texts(items.begin(), items.end());
  // A copy each time: a printer fault repeats the step, which asks for the items again.
  PrintItems(
      out, [&] { return std::vector<std::string>(texts); }, end);
}

void PrintPictureLine(PrinterOutput out, std::string_view picture,
                      const std::function<std::vector<PrintItem>()>& make_values) {
  PrintLaidOut(out, LineEnd::End, [&](std::string& bytes, int& column) {
    std::vector<PrintItem> values = make_values();
    if (!values.empty()) values.back().ends_line = true;
    ItemLayout layout(bytes, column);
    PictureLine line = BeginPictureLine(picture, layout);
    for (const PrintItem& value : values) PutPictureItem(line, value);
  });
}

void PrintPictureLine(PrinterOutput out, std::string_view picture, std::vector<PrintItem> values) {
  PrintPictureLine(out, picture, [&] { return values; });
}

void EndPrintJob(PrinterOutput out) {
  RunStep(out.errors, [&] { out.printer.EndJob(); });
}

}  // namespace vantrel
