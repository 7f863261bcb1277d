// Writes the option table's list into the manual page named on the command line, between its
// markers: the build's target manual-options.
#include <fstream>
#include <iostream>
#include <sstream>

#include "cli/manual_options.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: manual_options_driver PAGE\n";
    return 2;
  }
  std::ostringstream page;
  page << std::ifstream(argv[1], std::ios::binary).rdbuf();
  const std::optional<std::string> written =
      vantrel::WithOptionList(page.str(), vantrel::ManualOptionList());
  if (!written) {
    std::cerr << argv[1] << ": the markers of the list of options are missing\n";
    return 1;
  }
  std::ofstream(argv[1], std::ios::binary) << *written;
  return 0;
}
