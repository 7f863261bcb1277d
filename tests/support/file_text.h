#pragma once
// What a file holds, byte for byte: empty when there is no such file, so that a test can also
// wait for one to appear.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vantrel::testing {

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace vantrel::testing
