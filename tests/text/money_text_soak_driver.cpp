// Compares the number and money texts of a range of singles with the text way's, for
// scripts/money-text-soak.sh: `money_text_soak_driver FIRST COUNT` checks the bit patterns FIRST
// to FIRST + COUNT - 1 in the 16-character field and prints "checked N differences D", with the
// first differences before it. Exits 1 on any difference.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/money_by_text_sweep.h"
#include "text/money_text.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: money_text_soak_driver FIRST COUNT\n", stderr);
    return 2;
  }
  const uint64_t first = std::strtoull(argv[1], nullptr, 0);
  const uint64_t count = std::strtoull(argv[2], nullptr, 0);
  uint64_t differences = 0;
  for (uint64_t bits = first; bits < first + count && bits <= UINT32_MAX; ++bits) {
    const std::string difference =
        vantrel::by_text::DifferenceOf(static_cast<uint32_t>(bits), vantrel::kMoneyFieldWidth);
    if (difference.empty()) continue;
    if (++differences <= 10) std::printf("%s\n", difference.c_str());
  }
  std::printf("checked %llu differences %llu\n", static_cast<unsigned long long>(count),
              static_cast<unsigned long long>(differences));
  return differences == 0 ? 0 : 1;
}
