#include "books/output_file.h"

#include <system_error>

#include "platform/atomic_file.h"

namespace vantrel {

std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes) {
  if (const std::error_code error = WriteFileAtomically(path, bytes)) {
    return "'" + path + "' could not be written: " + error.message();
  }
  return std::nullopt;
}

}  // namespace vantrel
