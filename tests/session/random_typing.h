#pragma once
// The random typing of the session tests: seeded dice, and numbers the way a person types one
// into a field, now and then with a sign, a point, an exponent or a type mark.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vantrel::testing {

class Dice {
 public:
  // mt19937_64's output is fixed by the standard: a seed names the same session everywhere.
  explicit Dice(uint64_t seed) : engine_(seed) {}
  int Below(int n) { return static_cast<int>(engine_() % static_cast<uint64_t>(n)); }
  bool Percent(int p) { return Below(100) < p; }
  template <class T>
  T From(const std::vector<T>& choices) {
    return choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
  }

 private:
  std::mt19937_64 engine_;
};

inline void AppendDigits(std::string& text, Dice& dice, int count) {
  for (int i = 0; i < count; ++i) text.push_back(static_cast<char>('0' + dice.Below(10)));
}

// The characters of a typed number, without the key that ends it.
inline std::string RandomNumberText(Dice& dice) {
  std::string text;
  if (dice.Percent(5)) text.push_back('-');
  AppendDigits(text, dice, 1 + dice.Below(6));
  if (dice.Percent(25)) {
    text.push_back('.');
    AppendDigits(text, dice, 1 + dice.Below(3));
  }
  if (dice.Percent(4)) {
    text.push_back(dice.Percent(50) ? 'E' : 'D');
    if (dice.Percent(30)) text.push_back('-');
    AppendDigits(text, dice, 1 + dice.Below(2));
  }
  if (dice.Percent(4)) text.push_back(dice.From(std::vector<char>{'%', '&', '#'}));
  return text;
}

}  // namespace vantrel::testing
