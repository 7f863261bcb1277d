/*
 * Runs a whole program against the scripted console and the recording printer, either to its own
 * exit or until the key script throws ScriptExhausted.
 */
#include "support/session.h"

#include <gtest/gtest.h>

#include "shell/start_up.h"

namespace vantrel::testing {

Session::Session() : program_(std::make_unique<Program>()) {
  // The platform points into this session, so it must outlive every run.
  program_->platform.console = &console;
  program_->platform.printer = &printer;
}

int Session::Run() {
  return StartProgram(*program_);
}

void Session::RunUntilScriptEnds() {
  try {
    const int status = StartProgram(*program_);
    ADD_FAILURE() << "the program ended (status " << status << ") before the key script ran out";
  } catch (const ScriptExhausted&) {
  }
}

void Session::RecordScreens() {
  console.on_wait = [this](const TextScreen& screen, std::chrono::milliseconds) {
    screens.push_back(screen);
  };
}

}  // namespace vantrel::testing
