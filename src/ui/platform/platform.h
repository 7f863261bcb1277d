#pragma once
// The platform subsystem's state: the screen, the window kit, the keyboard and the printer.
#include <chrono>
#include <exception>

#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/window_kit.h"

namespace vantrel {

struct Platform {
  TextScreen screen;
  WindowKit kit;
  bool insert_state = false;  // the keyboard's insert state, toggled by Insert in the field editor
  Console* console = nullptr;
  Printer* printer = nullptr;
};

// Ends the program in order: thrown by the window kit's stops and by the exit question, caught
// by the program's entry, which returns the status.
struct ProgramExit : std::exception {
  explicit ProgramExit(int exit_status) : status(exit_status) {}
  const char* what() const noexcept override { return "vantrel program exit"; }
  int status;
};

// Waits for a key and takes it.
Key WaitKey(Platform& platform);
// Waits until a key is pressed or the time has passed; the key stays unread.
void PauseForKey(Platform& platform, std::chrono::seconds limit);
// Shows the screen as it stands without waiting (a wait of no time); a key stays unread.
void ShowScreen(Platform& platform);
// The whole screen is drawn anew at the next wait, over anything else written to the terminal.
void RepaintScreen(Platform& platform);
// Shows the screen and drops every key typed before it showed, so that only a key pressed with
// the screen in view answers it.
void DropTypedKeys(Platform& platform);

}  // namespace vantrel
