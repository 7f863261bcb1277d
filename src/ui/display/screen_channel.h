#pragma once
// Picture lines on the screen: text at the cursor, the line end scrolling the print area.
#include <string_view>

#include "platform/screen.h"
#include "text/picture_line.h"

namespace vantrel {

class ScreenChannel final : public OutputChannel {
 public:
  explicit ScreenChannel(TextScreen& screen) : screen_(screen) {}
  void Write(std::string_view text) override { WriteAtCursor(screen_, text); }
  void EndLine() override { vantrel::EndLine(screen_); }

 private:
  TextScreen& screen_;
};

}  // namespace vantrel
