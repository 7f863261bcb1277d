/*
 * Hands finished bytes or a filling callback to WriteFileAtomically and turns a failure into one
 * message naming the path.
 */
#include "books/output_file.h"

#include <stdexcept>
#include <system_error>

#include "platform/atomic_file.h"

namespace vantrel {

namespace {

std::string Problem(const std::string& path, const std::string& why) {
  return "'" + path + "' could not be written: " + why;
}

}  // namespace

std::optional<std::string> WriteOutputFile(const std::string& path, std::string_view bytes) {
  if (const std::error_code error = WriteFileAtomically(path, bytes)) {
    return Problem(path, error.message());
  }
  return std::nullopt;
}

std::optional<std::string> WriteOutputFile(const std::string& path, const FileFill& fill) {
  // `fill` may throw from inside the write; std::runtime_error and its descendants become the
  // problem, while others, such as std::bad_alloc, pass on.
  try {
    if (const std::error_code error = WriteFileAtomically(path, fill)) {
      return Problem(path, error.message());
    }
  } catch (const std::runtime_error& failed) {
    return Problem(path, failed.what());
  }
  return std::nullopt;
}

}  // namespace vantrel
