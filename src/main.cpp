// Vantrel on the real terminal, or without the screens when the command line asks for that.
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>

#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/loan_book.h"
#include "platform/printer_destinations.h"
#include "shell/program.h"
#include "shell/start_up.h"
#include "terminal/console.h"

int main(int argc, char** argv) {
  try {
    // Options are read before the terminal is taken over, so that an error is printed plainly.
    const vantrel::CommandLine options =
        vantrel::ParseCommandLine(argc, argv, std::cout, std::cerr);
    switch (options.run) {
      case vantrel::CommandLine::Run::Exit:
        return options.exit_status;
      case vantrel::CommandLine::Run::Batch:
        return vantrel::RunBatch(options.batch, std::cout, std::cerr);
      case vantrel::CommandLine::Run::LoanBook:
        return vantrel::RunLoanBook(options.loan_book, std::cin, std::cout, std::cerr);
      case vantrel::CommandLine::Run::Screens:
        break;
    }
    auto program = std::make_unique<vantrel::Program>();
    const std::unique_ptr<vantrel::Printer> printer =
        vantrel::OpenPrinterDestination(options.printer);
    program->platform.printer = printer.get();
    vantrel::TerminalConsole console;
    program->platform.console = &console;
    // The console gives the terminal back as it goes out of scope, on every way out of here.
    return vantrel::StartProgram(*program);
  } catch (const vantrel::TerminalInterrupted& stop) {
    return stop.ExitStatus();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "vantrel: %s\n", failure.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "vantrel: stopped by an unknown failure\n");
    return 1;
  }
}
