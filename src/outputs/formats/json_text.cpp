#include "formats/json_text.h"

#include <cstddef>
#include <cstdio>

namespace vantrel {

// The text as a JSON string, at the end of `json`: the runs that need no escape go in whole.
void AppendJsonString(std::string& json, std::string_view text) {
  json += '"';
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20) continue;
    json += text.substr(plain, i - plain);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else {
      char escape[7];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      json += escape;
    }
    plain = i + 1;
  }
  json += text.substr(plain);
  json += '"';
}

std::string JsonString(std::string_view text) {
  std::string json;
  AppendJsonString(json, text);
  return json;
}

std::string ErrorJsonLine(int64_t line, std::string_view problem) {
  return "{\"Line\": " + std::to_string(line) + ", \"Error\": " + JsonString(problem) + "}\n";
}

}  // namespace vantrel
