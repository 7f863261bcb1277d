// The two error windows and what becomes of the failed step under each.
#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "core/steps.h"
#include "shell/error_handlers.h"
#include "support/named_case.h"
#include "support/session.h"

namespace vantrel {
namespace {

using testing::PrintTo;

using testing::AttributeAt;
using testing::Row;
using testing::Session;

// The error window covers rows 17 to 24 and columns 44 to 78.
std::string Interior(const TextScreen& screen, int row) {
  return Row(screen, row, 45, 77);
}

// The text centred in the window's interior (columns 45 to 77) on a row, and its first column.
std::pair<std::string, int> CentredText(const TextScreen& screen, int row) {
  const std::string line = Interior(screen, row);
  const auto first = line.find_first_not_of(' ');
  if (first == std::string::npos) return {"", 0};
  const auto last = line.find_last_not_of(' ');
  return {line.substr(first, last - first + 1), static_cast<int>(first) + 45};
}

class ErrorWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallErrorHandlers(session_.program());
    session_.console.on_wait = [this](const TextScreen& screen, std::chrono::milliseconds timeout) {
      during_.push_back(screen);
      timeouts_.push_back(timeout);
    };
  }
  // Runs one step that fails with `fault` the first `failures` times it runs.
  int RunFailingStep(ErrorHandlerKind handler, int16_t fault, int failures) {
    session_.program().errors.active_error_handler = handler;
    int attempts = 0;
    RunStep(session_.program().errors, [&] {
      ++attempts;
      if (attempts <= failures) throw Fault(fault);
    });
    return attempts;
  }
  Session session_;
  std::vector<TextScreen> during_;
  std::vector<std::chrono::milliseconds> timeouts_;
};

TEST_F(ErrorWindow, DataErrorShowsItsWindowPausesFourSecondsAndSkipsTheStep) {
  session_.console.TimePasses();
  const TextScreen before = session_.screen();
  EXPECT_EQ(RunFailingStep(ErrorHandlerKind::DataErrorHandler, kFaultIllegalFunctionCall, 1), 1);
  ASSERT_EQ(during_.size(), 1u);
  EXPECT_EQ(timeouts_[0], std::chrono::seconds(4));
  EXPECT_EQ(session_.console.elapsed, std::chrono::seconds(4));
  const TextScreen& shown = during_[0];
  // " Data Error " (12) on the top frame from 44 + 17.5 - 6 = 55.5, a tie going to 56.
  EXPECT_EQ(Row(shown, 17, 56, 67), " Data Error ");
  EXPECT_EQ(CentredText(shown, 19),
            std::make_pair(std::string("This loan will not amortize."), 48));
  EXPECT_EQ(CentredText(shown, 21), std::make_pair(std::string("Try different values."), 51));
  EXPECT_EQ(CentredText(shown, 20).first, "");
  EXPECT_EQ(CellAt(shown, 17, 44).character, 201);
  EXPECT_EQ(CellAt(shown, 24, 78).character, 188);
  for (int row = 17; row <= 24; ++row) {
    for (int column = 44; column <= 78; ++column) EXPECT_EQ(AttributeAt(shown, row, column), 0x1E);
  }
  // The window is gone afterwards and the stack is as it was.
  EXPECT_EQ(session_.screen().cells, before.cells);
  EXPECT_EQ(session_.program().platform.kit.open_window_count, 0);
}

TEST_F(ErrorWindow, AKeyEndsTheDataErrorPauseAndIsReadNext) {
  session_.console.Type("7");
  RunFailingStep(ErrorHandlerKind::DataErrorHandler, kFaultOverflow, 1);
  EXPECT_EQ(session_.console.elapsed, std::chrono::seconds(0));
  EXPECT_EQ(session_.console.KeysLeft(), 1u);
  EXPECT_EQ(WaitKey(session_.program().platform), CharKey('7'));
}

struct DeviceCase {
  const char* name;
  int16_t fault;
  std::vector<std::tuple<int, std::string, int>> lines;  // screen row, centred text, first column
};

class DeviceErrorWindow : public ErrorWindow, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceErrorWindow, ShowsThePrinterMessageWaitsForAnyKeyAndRepeatsTheStep) {
  const DeviceCase& c = GetParam();
  session_.console.Type("x");  // any key will do, and it is consumed
  EXPECT_EQ(RunFailingStep(ErrorHandlerKind::DeviceErrorHandler, c.fault, 1), 2);
  EXPECT_TRUE(session_.console.Finished());
  ASSERT_EQ(during_.size(), 1u);
  EXPECT_LT(timeouts_[0].count(), 0) << "the device-error window waits without a time limit";
  const TextScreen& shown = during_[0];
  // " Device Error " (14) from 44 + 17.5 - 7 = 54.5, a tie going to 54.
  EXPECT_EQ(Row(shown, 17, 54, 67), " Device Error ");
  for (int row = 18; row <= 23; ++row) {
    std::pair<std::string, int> expected{"", 0};
    for (const auto& [line_row, text, column] : c.lines) {
      if (line_row == row) expected = {text, column};
    }
    EXPECT_EQ(CentredText(shown, row), expected) << "row " << row;
  }
  EXPECT_EQ(session_.program().platform.kit.open_window_count, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, DeviceErrorWindow,
                         ::testing::Values(DeviceCase{"DeviceFault",
                                                      25,
                                                      {{19, "Check Printer", 55},
                                                       {21, "Press space bar to continue.", 48}}},
                                           DeviceCase{"OutOfPaper",
                                                      27,
                                                      {{19, "Printer out of paper", 52},
                                                       {21, "Press space bar to continue.", 48}}},
                                           DeviceCase{"AnyOther",
                                                      57,
                                                      {{19, "Program Halted.", 54},
                                                       {20, "Check Printer Ect.", 52},
                                                       {21, "Press space bar to continue.", 48}}}),
                         testing::CaseName());

// Keys typed before the window showed (while the printer was waited for) are dropped: only the
// key pressed once the window is in view closes it, after which the step is repeated once.
TEST_P(DeviceErrorWindow, DropsKeysTypedBeforeItShowed) {
  session_.console.TypeAhead("a ").Type("x");
  EXPECT_EQ(RunFailingStep(ErrorHandlerKind::DeviceErrorHandler, GetParam().fault, 1), 2);
  EXPECT_TRUE(session_.console.Finished()) << session_.console.KeysLeft() << " keys left";
  ASSERT_EQ(during_.size(), 1u);
  EXPECT_EQ(Row(during_[0], 17, 54, 67), " Device Error ");
}

// The data-error pause keeps its key for what comes next, typed ahead or not.
TEST_F(ErrorWindow, AKeyTypedBeforeTheDataErrorPauseEndsItAndIsReadNext) {
  session_.console.TypeAhead("7");
  RunFailingStep(ErrorHandlerKind::DataErrorHandler, kFaultOverflow, 1);
  EXPECT_EQ(session_.console.elapsed, std::chrono::seconds(0));
  EXPECT_EQ(WaitKey(session_.program().platform), CharKey('7'));
}

TEST_F(ErrorWindow, AnArithmeticFaultUnderTheDeviceHandlerIsSkippedAfterTheKey) {
  session_.console.Type(" ");
  EXPECT_EQ(RunFailingStep(ErrorHandlerKind::DeviceErrorHandler, kFaultOverflow, 100), 1);
  ASSERT_EQ(during_.size(), 1u);
  EXPECT_EQ(CentredText(during_[0], 19).first, "Program Halted.");
}

TEST_F(ErrorWindow, APrinterWriteThatFailsTwiceIsRepeatedFromWhereItStopped) {
  session_.program().errors.active_error_handler = ErrorHandlerKind::DeviceErrorHandler;
  session_.printer.FailWrite(1, kFaultDeviceFault, 2, 3);  // 3 bytes reach the paper each time
  session_.console.Type("  ");
  std::size_t sent = 0;
  RunStep(session_.program().errors, [&] { session_.printer.Write("Balance\r\n", sent); });
  EXPECT_EQ(session_.printer.writes,
            (std::vector<std::string>{"Balance\r\n", "ance\r\n", "e\r\n"}));
  EXPECT_EQ(session_.printer.bytes, "Balance\r\n");
  EXPECT_EQ(during_.size(), 2u);
}

}  // namespace
}  // namespace vantrel
