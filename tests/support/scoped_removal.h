#pragma once
// A file or a folder, with all it holds, removed when the scope ends, however the test ends:
// also after an ASSERT that fails part of the way.
#include <filesystem>
#include <system_error>
#include <utility>

namespace vantrel::testing {

class ScopedRemoval {
 public:
  explicit ScopedRemoval(std::filesystem::path path) : path_(std::move(path)) {}
  ~ScopedRemoval() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScopedRemoval(const ScopedRemoval&) = delete;
  ScopedRemoval& operator=(const ScopedRemoval&) = delete;

 private:
  std::filesystem::path path_;
};

}  // namespace vantrel::testing
