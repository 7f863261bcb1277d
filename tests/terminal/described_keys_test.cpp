// The installed terminal descriptions against the decoder: every key string they hold for a key
// the decoder reads (DescribedKeys) is one whole sequence to the decoder, and the built-in
// rules alone already give it the key the description names, except where a description says
// something the xterm rules cannot know. The descriptions, not this code, supply the expected
// keys. Links the low-level terminfo library only, no curses screen.
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "terminal/key_decoder.h"
#include "terminal/print_key.h"

namespace vantrel::terminal {

namespace {

// Where a description and the xterm rules differ, and which the decoder follows.
enum class Follows { Description, Rules };
const std::map<std::pair<std::string, std::string>, Follows> kDisagreements = {
    // ESC Tab is Alt+Tab by the rules; the Linux console sends it for Shift+Tab. Taken from
    // the description.
    {{"linux", "kcbt"}, Follows::Description},
    // vt100 names the keypad's application keys SS3 t, u, v, l, w and x F5 to F10: with Num
    // Lock they are 4, 5, 6, the comma, 7 and 8, which the rules keep even over the description.
    {{"vt100", "kf5"}, Follows::Rules},
    {{"vt100", "kf6"}, Follows::Rules},
    {{"vt100", "kf7"}, Follows::Rules},
    {{"vt100", "kf8"}, Follows::Rules},
    {{"vt100", "kf9"}, Follows::Rules},
    {{"vt100", "kf10"}, Follows::Rules},
};

std::u32string Wide(std::string_view bytes) {
  std::u32string text;
  for (const char byte : bytes) text += static_cast<char32_t>(static_cast<unsigned char>(byte));
  return text;
}

class Description : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    const int null = open("/dev/null", O_RDWR);
    int error = 0;
    loaded_ = setupterm(GetParam(), null, &error) == 0;  // term.h without curses.h has no OK
    close(null);
    if (!loaded_) GTEST_SKIP() << "no terminfo entry for " << GetParam();
  }
  void TearDown() override {
    if (loaded_) del_curterm(cur_term);
  }
  static const char* String(const char* capability) {
    const char* value = tigetstr(capability);
    return value == nullptr || value == reinterpret_cast<char*>(-1) ? nullptr : value;
  }
  bool loaded_ = false;
};

TEST_P(Description, KeyStringsDecodeByTheRulesAlone) {
  int checked = 0;
  for (const DescribedKey& described : DescribedKeys()) {
    const char* value = String(described.capability);
    if (value == nullptr || value[0] != '\x1b') continue;
    if (kDisagreements.count({GetParam(), described.capability}) != 0) continue;
    KeyDecoder decoder;
    decoder.Feed(Wide(value));
    EXPECT_FALSE(decoder.Pending()) << described.capability;
    EXPECT_EQ(decoder.Next(), std::optional<Key>(described.key)) << described.capability;
    EXPECT_EQ(decoder.Next(), std::nullopt) << described.capability << " gave two keys";
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// With the description's strings loaded, as the console loads them at start, each is still one
// whole sequence and one key. Where the description and the rules agree, a loaded string gives
// back the key it was loaded with, so only the disagreements have a key worth checking: the
// side the decoder follows, against the rules alone on the same string.
TEST_P(Description, KeyStringsAreWholeSequencesToTheDecoder) {
  KeyDecoder decoder;
  for (const DescribedKey& described : DescribedKeys()) {
    if (const char* value = String(described.capability)) decoder.AddSequence(value, described.key);
  }
  for (const DescribedKey& described : DescribedKeys()) {
    const char* value = String(described.capability);
    if (value == nullptr || value[0] != '\x1b') continue;
    const std::u32string text = Wide(value);
    decoder.Feed(text.substr(0, text.size() - 1));
    EXPECT_TRUE(decoder.Pending()) << described.capability << " ended early";
    decoder.Feed(text.back());
    EXPECT_FALSE(decoder.Pending()) << described.capability << " did not end";
    const std::optional<Key> key = decoder.Next();
    EXPECT_EQ(decoder.Next(), std::nullopt) << described.capability << " gave two keys";

    const auto disagreement = kDisagreements.find({GetParam(), described.capability});
    if (disagreement == kDisagreements.end()) continue;
    KeyDecoder rules;
    rules.Feed(text);
    const std::optional<Key> by_rules = rules.Next();
    ASSERT_NE(by_rules, std::optional<Key>(described.key))
        << described.capability << ": the rules agree with the description";
    EXPECT_EQ(key, disagreement->second == Follows::Description ? std::optional<Key>(described.key)
                                                                : by_rules)
        << described.capability;
  }
}

INSTANTIATE_TEST_SUITE_P(Installed, Description,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen", "linux",
                                           "vt100"),
                         [](const auto& param_info) {
                           std::string name = param_info.param;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace vantrel::terminal
