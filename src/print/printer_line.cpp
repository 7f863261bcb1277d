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

// Collects a picture line's pieces as items of one printer write.
class ItemCollector : public OutputChannel {
 public:
  explicit ItemCollector(std::vector<std::string>& items) : items_(items) {}
  void Write(std::string_view text) override { items_.emplace_back(text); }
  // PrintPictureLine always ends the write with a line end of its own.
  void EndLine() override {}

 private:
  std::vector<std::string>& items_;
};

}  // namespace

std::string LayOutPrinterItems(int& column, const std::vector<std::string>& items, LineEnd end) {
  std::string bytes;
  for (const std::string& item : items) {
    if (column > 0 && static_cast<int>(item.size()) > kPrinterWidth - column) {
      EndPrinterLine(bytes, column);
    }
    for (char c : item) {
      bytes += c;
      if (++column == kPrinterWidth) EndPrinterLine(bytes, column);
    }
  }
  if (end == LineEnd::End) EndPrinterLine(bytes, column);
  return bytes;
}

void PrintItems(PrinterOutput out, const std::function<std::vector<std::string>()>& make_items,
                LineEnd end) {
  // What of the write went out before a fault: the repeated step sends only the rest. The items
  // depend on the loan alone, which printing does not change, so a repetition lays out the same.
  std::size_t sent = 0;
  RunStep(out.errors, [&] {
    int column = out.state.printer_column;
    const std::string bytes = LayOutPrinterItems(column, make_items(), end);
    out.printer.Write(bytes, sent);
    // Only a write that went through moves the column: a repeated write starts where it did.
    out.state.printer_column = column;
  });
}

void PrintText(PrinterOutput out, std::initializer_list<std::string_view> items, LineEnd end) {
  const std::vector<std::string> texts(items.begin(), items.end());
  PrintItems(
      out, [&] { return texts; }, end);
}

void PrintPictureLine(PrinterOutput out, std::string_view picture,
                      const std::function<std::vector<PrintItem>()>& make_values) {
  PrintItems(out, [&] {
    std::vector<PrintItem> values = make_values();
    if (!values.empty()) values.back().ends_line = true;
    std::vector<std::string> pieces;
    ItemCollector collector(pieces);
    PictureLine line = BeginPictureLine(picture, collector);
    for (const PrintItem& value : values) PutPictureItem(line, value);
    return pieces;
  });
}

void PrintPictureLine(PrinterOutput out, std::string_view picture, std::vector<PrintItem> values) {
  PrintPictureLine(out, picture, [&] { return values; });
}

void EndPrintJob(PrinterOutput out) {
  RunStep(out.errors, [&] { out.printer.EndJob(); });
}

}  // namespace vantrel
