#pragma once
// A whole program on the test back end: a key script in, screen cells and printer bytes out.
#include <memory>
#include <vector>

#include "print/printer_line.h"
#include "shell/program.h"
#include "support/test_console.h"

namespace vantrel::testing {

struct Session {
  Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs the program until it ends; returns its exit status. A script that runs out fails.
  int Run();
  // Runs the program until the key script runs out, then stops it there for inspection.
  void RunUntilScriptEnds();
  // Keeps a copy of the screen at every key wait.
  void RecordScreens();

  Program& program() { return *program_; }
  // The program's printer output, as the print menu makes it.
  PrinterOutput Printing() { return PrinterOutput{printer, program_->errors, program_->print}; }
  LoanInput& loan() { return program_->loan.input; }
  const TextScreen& screen() const { return program_->platform.screen; }

  ScriptedConsole console;
  RecordingPrinter printer;
  std::vector<TextScreen> screens;  // with RecordScreens: the screen at each wait

 private:
  std::unique_ptr<Program> program_;
};

}  // namespace vantrel::testing
