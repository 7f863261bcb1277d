#include "session_watch.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "loan/summary.h"

namespace vantrel::testing {

namespace {

// The error windows' captions on their top frame row 17, centred over columns 44 to 78.
constexpr std::string_view kDataCaption = " Data Error ";
constexpr std::string_view kDeviceCaption = " Device Error ";
constexpr std::chrono::milliseconds kDataErrorPause{4000};

enum class Caption { None, Data, Device };

Caption ErrorCaption(const TextScreen& screen) {
  if (Row(screen, 17, 56, 67) == kDataCaption) return Caption::Data;
  if (Row(screen, 17, 54, 67) == kDeviceCaption) return Caption::Device;
  return Caption::None;
}

[[noreturn]] void Broken(const std::string& what) {
  throw InvariantBroken(what);
}

void RequireFinite(float value, const char* name, int index = -1) {
  if (std::isfinite(value)) return;
  std::string where = name;
  if (index >= 0) where += "[" + std::to_string(index) + "]";
  Broken(where + " holds " + std::to_string(value));
}

void RequireFinite(const std::array<float, kMaxMonths + 1>& table, const std::string& name) {
  // A single is infinite or not a number when its exponent bits are all ones; testing the bits
  // lets the compiler check the whole table at once, and only a failure looks for the month.
  constexpr uint32_t kExponentBits = 0x7f800000;
  bool finite = true;
  for (const float value : table) {
    finite &= (std::bit_cast<uint32_t>(value) & kExponentBits) != kExponentBits;
  }
  if (finite) return;
  for (int i = 0; i <= kMaxMonths; ++i) {
    RequireFinite(table[static_cast<std::size_t>(i)], name.c_str(), i);
  }
}

void RequireFinite(const AmortizationSchedule& schedule, const std::string& name) {
  RequireFinite(schedule.month_interest, name + ".month_interest");
  RequireFinite(schedule.month_principal, name + ".month_principal");
  RequireFinite(schedule.month_balance, name + ".month_balance");
  RequireFinite(schedule.interest_total, (name + ".interest_total").c_str());
  RequireFinite(schedule.principal_total, (name + ".principal_total").c_str());
}

void RequireWithin(int value, int low, int high, const char* name) {
  if (value >= low && value <= high) return;
  Broken(std::string(name) + " is " + std::to_string(value) + ", outside " + std::to_string(low) +
         " to " + std::to_string(high));
}

// Every stored single is a number, every counter used as an index or row lies in its range.
void CheckValues(const Program& program) {
  const LoanState& loan = program.loan;
  const LoanInput& input = loan.input;
  RequireFinite(input.balance, "Balance");
  RequireFinite(input.apr, "Apr");
  RequireFinite(input.apr_shown, "AprShown");
  RequireFinite(input.monthly_rate, "MonthlyRate");
  RequireFinite(input.payment, "Payment");
  RequireFinite(input.monthly_amount, "MonthlyAmount");
  RequireFinite(loan.schedule1, "Schedule1");
  RequireFinite(loan.schedule2, "Schedule2");
  RequireFinite(loan.running_balance, "running balance");
  RequireFinite(loan.outputs.payment_count, "SolvePaymentCount output");
  RequireFinite(loan.outputs.rate, "SolveRate output");
  RequireFinite(loan.outputs.present_value, "SolvePresentValue output");
  for (std::size_t i = 0; i < loan.outputs.cents.size(); ++i) {
    RequireFinite(loan.outputs.cents[i], "RoundToCents output", static_cast<int>(i));
  }
  RequireFinite(program.print.payment_total, "PaymentTotal");

  // Schedule1End and Schedule2End may be one past the last month (361); lengths and the viewer's
  // month index the tables directly.
  RequireWithin(loan.schedule1_end, 0, kMaxMonths + 1, "Schedule1End");
  RequireWithin(loan.schedule2_end, 0, kMaxMonths + 1, "Schedule2End");
  RequireWithin(loan.schedule2_length, 0, kMaxMonths, "Schedule2Length");
  RequireWithin(program.display.viewer_month, 0, kMaxMonths, "ViewerMonth");
  // A term below 1 gives a two-column table of no rows, and a negative half count with it.
  RequireWithin(program.print.half_count, INT16_MIN, (kMaxMonths + 1) / 2, "HalfCount");
  RequireWithin(program.shell.current_field, 1, 7, "CurrentField");
  RequireWithin(program.shell.field_step, -1, 1, "FieldStep");
  RequireWithin(program.platform.kit.open_window_count, 0, kMaxWindows, "OpenWindowCount");
  RequireWithin(program.print.printer_column, 0, 79, "printer column");
  // The two-choice selector leaves 1, 0 or 257 (Esc) in the choice it shares.
  const int16_t choice = program.shell.exit_choice;
  if (choice != 0 && choice != 1 && choice != 257) {
    Broken("ExitChoice is " + std::to_string(choice) + ", not 0, 1 or 257");
  }
}

// The form runs under the data-error handler on the whole screen; from the table's first page
// to the exit question the device-error handler is active and rows 4 to 16 scroll.
void CheckPhase(const Program& program, const TextScreen& screen, Place place) {
  if (place == Place::DataError || place == Place::DeviceError) return;
  const bool form = place == Place::Form;
  const ErrorHandlerKind expected =
      form ? ErrorHandlerKind::DataErrorHandler : ErrorHandlerKind::DeviceErrorHandler;
  if (program.errors.active_error_handler != expected) {
    Broken(std::string("the wrong error handler is active at the ") + PlaceName(place));
  }
  const int top = form ? 1 : 4;
  const int bottom = form ? kScreenRows : 16;
  if (screen.print_area_top != top || screen.print_area_bottom != bottom) {
    Broken("print area rows " + std::to_string(screen.print_area_top) + " to " +
           std::to_string(screen.print_area_bottom) + " at the " + PlaceName(place));
  }
}

void CheckScreen(const TextScreen& screen) {
  // Column 81: a character has just filled column 80 and the line wraps on the next one.
  RequireWithin(screen.cursor_row, 1, kScreenRows, "cursor row");
  RequireWithin(screen.cursor_column, 1, kScreenColumns + 1, "cursor column");
  RequireWithin(screen.print_area_top, 1, kScreenRows, "print area top");
  RequireWithin(screen.print_area_bottom, screen.print_area_top, kScreenRows, "print area bottom");
}

}  // namespace

const char* PlaceName(Place place) {
  switch (place) {
    case Place::Form:
      return "form";
    case Place::Viewer:
      return "viewer";
    case Place::LastPage:
      return "last page";
    case Place::PrintMenu:
      return "print menu";
    case Place::Comparison:
      return "comparison question";
    case Place::ExitQuestion:
      return "exit question";
    case Place::DataError:
      return "data-error pause";
    case Place::DeviceError:
      return "device-error wait";
    case Place::Unknown:
      break;
  }
  return "unknown";
}

// Told apart by the error captions and otherwise by the topmost window's geometry.
Place PlaceOf(const Program& program, const TextScreen& screen) {
  switch (ErrorCaption(screen)) {
    case Caption::Data:
      return Place::DataError;
    case Caption::Device:
      return Place::DeviceError;
    case Caption::None:
      break;
  }
  const WindowKit& kit = program.platform.kit;
  if (kit.open_window_count <= 0 || kit.open_window_count > kMaxWindows) return Place::Unknown;
  const KitWindow& top = kit.windows[static_cast<std::size_t>(kit.open_window_count - 1)];
  if (top.height == 1 && top.column == 39) return Place::Form;
  if (top.row == 8 && top.column == 28) return Place::PrintMenu;
  if (top.row == 10 && top.column == 29) {
    return Row(screen, 11, 31, 43) == "Exit to DOS ?" ? Place::ExitQuestion : Place::Comparison;
  }
  if (top.row == 17 && top.column == 44) {
    return program.display.viewer_month < Payments2(program.loan) ? Place::Viewer : Place::LastPage;
  }
  return Place::Unknown;
}

SessionWatch::SessionWatch(Session& session) : session_(session) {
  session.console.on_wait = [this](const TextScreen& screen, std::chrono::milliseconds timeout) {
    Check(screen, timeout);
  };
}

void SessionWatch::WatchErrorHandler() {
  ErrorHandling& errors = session_.program().errors;
  auto handle = errors.handle;  // installed by the program's start
  errors.handle = [this, handle](ErrorHandlerKind kind, int16_t fault) {
    const WindowKit& kit = session_.program().platform.kit;
    calls_.push_back(HandlerCall{kit.open_window_count, kind});
    ++handler_calls;
    const Recovery recovery = handle(kind, fault);
    if (kit.open_window_count != calls_.back().windows_before) {
      Broken("OpenWindowCount " + std::to_string(kit.open_window_count) +
             " after an error window closed, " + std::to_string(calls_.back().windows_before) +
             " before it opened");
    }
    calls_.pop_back();
    return recovery;
  };
}

void SessionWatch::Check(const TextScreen& screen, std::chrono::milliseconds timeout) {
  ++waits;
  const Program& program = session_.program();
  CheckValues(program);
  CheckScreen(screen);
  const Place place = PlaceOf(program, screen);
  if (place == Place::Unknown) Broken("a key wait outside every known screen");
  CheckPhase(program, screen, place);
  ++waits_at[static_cast<std::size_t>(place)];

  // Only the data-error window's pause has a time limit.
  const bool timed = timeout.count() >= 0;
  if (timed != (place == Place::DataError) || (timed && timeout != kDataErrorPause)) {
    Broken(std::string("a wait of ") + std::to_string(timeout.count()) + " ms at the " +
           PlaceName(place));
  }

  const bool in_error_window = place == Place::DataError || place == Place::DeviceError;
  if (calls_.empty()) {
    if (in_error_window) Broken(std::string("the ") + PlaceName(place) + " outside its handler");
  } else {
    const HandlerCall& call = calls_.back();
    const Place expected =
        call.kind == ErrorHandlerKind::DataErrorHandler ? Place::DataError : Place::DeviceError;
    if (place != expected) {
      Broken(std::string("the error handler waits at the ") + PlaceName(place) + ", not the " +
             PlaceName(expected));
    }
    if (program.platform.kit.open_window_count != call.windows_before + 1) {
      Broken("OpenWindowCount " + std::to_string(program.platform.kit.open_window_count) +
             " in an error window opened over " + std::to_string(call.windows_before));
    }
  }

  // The first form wait is never inside a handler: the handler can be wrapped safely there.
  if (!handlerWatched_ && place == Place::Form) {
    handlerWatched_ = true;
    WatchErrorHandler();
  }
  if (after_check) after_check(place, timeout);
}

void Feed(ScriptedConsole& console, const KeyScript& script) {
  for (const ScriptItem& item : script) {
    if (item.time_passes) {
      console.TimePasses();
    } else {
      console.Press(item.key);
    }
  }
}

std::string ScriptSource(const KeyScript& script) {
  std::string source = "console";
  std::string typed;
  const auto flush = [&] {
    if (!typed.empty()) source += ".Type(\"" + typed + "\")";
    typed.clear();
  };
  for (const ScriptItem& item : script) {
    if (!item.time_passes && !item.key.extended) {
      const uint8_t c = item.key.code;
      if (c == '\r') {
        typed += "\\r";
      } else if (c == '"' || c == '\\') {
        typed += '\\';
        typed += static_cast<char>(c);
      } else if (c >= 32 && c < 127) {
        typed += static_cast<char>(c);
      } else {
        // Octal: a hexadecimal escape would swallow the letters after it.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\%03o", c);
        typed += escape;
      }
      continue;
    }
    flush();
    if (item.time_passes) {
      source += ".TimePasses()";
    } else {
      source += ".Press(ExtendedKey(" + std::to_string(item.key.code) + "))";
    }
  }
  flush();
  return source + ";";
}

}  // namespace vantrel::testing
