/*
 * Turns a TOML plan file into texts, one ScenarioTexts for the base and one for each [[scenario]]
 * table, in file order. Numbers, dates and flags are written back as plain text rather than
 * interpreted here, and each text carries its file, line and key so that a later refusal can point
 * at it. PlanFileTexts parses the document, takes the top-level keys as the base, then walks the
 * scenario tables; both go through TableTexts, which refuses unknown keys. The first problem found
 * ends the reading.
 */
#include "plan/plan_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>

// The reader throws toml::parse_error; this file is its only user.
#define TOML_EXCEPTIONS 1
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

namespace vantrel::plan {

namespace {

constexpr std::string_view kScenarioKey = "scenario";
constexpr std::string_view kNameKey = "name";

std::string Where(std::string_view shown_name, const toml::source_region& source,
                  std::string_view key) {
  return std::string(shown_name) + ":" + std::to_string(source.begin.line) + ": " +
         std::string(key);
}

// A number as its shortest decimal: every amount and rate a plan takes has at most 15 digits,
// which a double holds exactly, so the text is the one written.
std::string NumberText(double number) {
  // Fixed notation writes out every zero: the largest double takes 309 digits and the smallest
  // about 326 characters, so 400 has room for any.
  char digits[400];
  const auto end = std::to_chars(digits, digits + sizeof digits, number, std::chars_format::fixed);
  return std::string(digits, end.ptr);
}

std::string DateText(const toml::date& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", static_cast<unsigned>(date.year),
                static_cast<unsigned>(date.month), static_cast<unsigned>(date.day));
  return text;
}

// A value's text as the key's reader takes it; a table or a list where none goes is refused.
std::string ValueText(const toml::node& node, const std::string& where) {
  if (const auto* text = node.as_string()) return text->get();
  if (const auto* whole = node.as_integer()) return std::to_string(whole->get());
  if (const auto* number = node.as_floating_point()) return NumberText(number->get());
  if (const auto* flag = node.as_boolean()) return flag->get() ? "true" : "false";
  if (const auto* date = node.as_date()) return DateText(date->get());
  std::ostringstream shown;
  // The comma operator streams the value first and then yields the text, all in one return.
  if (const auto* moment = node.as_date_time()) return (shown << moment->get(), shown.str());
  if (const auto* time = node.as_time()) return (shown << time->get(), shown.str());
  throw TextRefusedAt(where, node.is_table() ? "{...}" : "[...]",
                      "expected a single value such as \"300,000\", 6.25 or 2027-01-01");
}

std::string KeyList() {
  std::string names;
  for (const PlanKeySpec& spec : PlanKeys())
    names += (names.empty() ? "" : ", ") + std::string(spec.name);
  return names;
}

struct Placed {
  toml::source_position at;
  GivenText given;
};

// The plan keys of one table, in the order they stand in the file.
std::vector<GivenText> TableTexts(const toml::table& table, std::string_view shown_name, bool top) {
  std::vector<Placed> placed;
  for (const auto& [key, node] : table) {
    const std::string_view name = key.str();
    // Only the top level may hold scenario; inside a [[scenario]] table it goes on to the lookup
    // as an ordinary key name.
    if (name == kNameKey || (top && name == kScenarioKey)) continue;
    const std::optional<PlanKey> plan_key = PlanKeyNamed(name);
    const std::string where = Where(shown_name, key.source(), "key");
    if (!plan_key) {
      throw TextRefusedAt(where, std::string(name),
                          "expected one of name, " + KeyList() + (top ? ", scenario" : ""));
    }
    const std::string key_where = Where(shown_name, key.source(), name);
    const toml::array* items = node.as_array();
    // Each item of a list key becomes a text of its own, placed at the item's line; an empty list
    // gives none. An array under any other key goes on to ValueText, which refuses it.
    if (items && SpecOf(*plan_key).kind == KeyKind::List) {
      for (const toml::node& item : *items) {
        const std::string item_where = Where(shown_name, item.source(), name);
        placed.push_back(
            {item.source().begin, {*plan_key, ValueText(item, item_where), item_where}});
      }
      continue;
    }
    placed.push_back({key.source().begin, {*plan_key, ValueText(node, key_where), key_where}});
  }
  // The table is iterated in the order of its keys, not of the file, so the positions restore the
  // file's order, by line and then by column.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return std::tie(a.at.line, a.at.column) < std::tie(b.at.line, b.at.column);
  });
  std::vector<GivenText> given;
  for (Placed& entry : placed) given.push_back(std::move(entry.given));
  return given;
}

// A table's name, where it has one.
std::optional<std::pair<std::string, std::string>> NameOf(const toml::table& table,
                                                          std::string_view shown_name) {
  const toml::node* node = table.get(kNameKey);
  if (!node) return std::nullopt;
  const std::string where = Where(shown_name, node->source(), kNameKey);
  const auto* text = node->as_string();
  // For a name that is a table or a list, ValueText throws its own refusal before this one is
  // made.
  if (!text) throw TextRefusedAt(where, ValueText(*node, where), "expected a name in quotes");
  return std::pair{text->get(), where};
}

}  // namespace

std::vector<ScenarioTexts> PlanFileTexts(std::string_view text, std::string_view shown_name) {
  toml::table document;
  try {
    document = toml::parse(text);
  } catch (const toml::parse_error& error) {
    // Parser errors leave here as PlanRefused, so callers need not know the TOML library's
    // exception type.
    throw PlanRefused(std::string(shown_name) + ":" + std::to_string(error.source().begin.line) +
                      ": " + std::string(error.description()));
  }
  std::vector<ScenarioTexts> scenarios;
  const auto base_name = NameOf(document, shown_name);
  // The base comes first, even when the file has no plan keys at its top level; without a name it
  // is called "base" and is placed by the file's name alone, with no line.
  scenarios.push_back({base_name ? base_name->first : "base",
                       base_name ? base_name->second : std::string(shown_name),
                       TableTexts(document, shown_name, true)});
  const toml::node* listed = document.get(kScenarioKey);
  if (!listed) return scenarios;
  const toml::array* tables = listed->as_array();
  const std::string where = Where(shown_name, listed->source(), kScenarioKey);
  // Once this test is passed every node is a table, so as_table() in the loop does not give null.
  if (!tables || !tables->is_array_of_tables()) {
    throw PlanRefused(where + ": expected [[scenario]] tables, each with a name");
  }
  for (const toml::node& node : *tables) {
    const toml::table& table = *node.as_table();
    const auto name = NameOf(table, shown_name);
    if (!name) {
      throw PlanRefused(Where(shown_name, table.source(), "[[scenario]]") +
                        " has no name (name = \"...\")");
    }
    scenarios.push_back({name->first, name->second, TableTexts(table, shown_name, false)});
  }
  return scenarios;
}

}  // namespace vantrel::plan
