#pragma once
// A fresh folder of the test's own under the temporary folder (suites of other build trees may
// run at the same time), removed with all it holds when the scope ends.
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "support/scoped_removal.h"

namespace vantrel::testing {

class TemporaryFolder {
 public:
  // The folder's name begins with `prefix`.
  explicit TemporaryFolder(std::string_view prefix) : path_(Made(prefix)), removal_(path_) {}

  const std::filesystem::path& path() const { return path_; }

 private:
  static std::filesystem::path Made(std::string_view prefix) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    }
    return pattern;
  }

  std::filesystem::path path_;
  ScopedRemoval removal_;
};

}  // namespace vantrel::testing
