// Long use: ten thousand cycles of a loan, its table paged to the end, a report and "No" at the
// exit question, in one run of the program. Each cycle must run at the same stack depth and
// leave the heap as it found it.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "session_watch.h"

#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ASAN 1
#endif
#endif
#ifdef VANTREL_ASAN
// From the sanitizer runtime; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vantrel {
namespace {

constexpr int kCycles = 10000;
constexpr int kReferenceCycle = 10;

// Bytes the program holds on the heap. AddressSanitizer has an allocator of its own, which
// mallinfo2 does not see.
std::size_t HeapInUse() {
#ifdef VANTREL_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

long PeakResidentKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Cycle c prints report 1 + (c - 1) % 5, so cycles 10 and 10000 take the same road.
int ReportOf(int cycle) {
  return 1 + (cycle - 1) % 5;
}

// The typical road's loan: 100000 over 360 months at 12%, the computed payment, one principal.
// Amortization 2 has 180 payments: the first page and 14 more, then one key on the last page.
void TypeCycle(testing::ScriptedConsole& console, int cycle) {
  console.Type("100000\r360\r12\r\r1\r");
  for (int page = 0; page < 15; ++page) console.Type(" ");
  const int report = ReportOf(cycle);
  console.Type(std::string(1, static_cast<char>('0' + report)));
  if (report == 1) console.Type("n");  // the comparison question
  console.Esc().Type("n");             // "No" at the exit question: the next cycle
}

struct Measure {
  std::size_t heap = 0;
  long peak_resident = 0;
};

TEST(LongUse, TenThousandCyclesKeepStackDepthAndMemory) {
  testing::Session session;
  testing::SessionWatch watch(session);
  int cycles_done = 0;
  // The deepest frame address of each cycle's key waits; the stack grows downwards.
  // Slot kCycles + 1 takes the road out after the last cycle.
  std::vector<std::uintptr_t> deepest(kCycles + 2, std::numeric_limits<std::uintptr_t>::max());
  std::array<Measure, 2> measures{};  // after cycle kCycles / 2 and after the last cycle
  watch.after_check = [&](testing::Place place, std::chrono::milliseconds) {
    // The frame address, not a local's: AddressSanitizer may keep locals on a heap stack of its
    // own.
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    std::uintptr_t& cycle_deepest = deepest[static_cast<std::size_t>(cycles_done + 1)];
    cycle_deepest = std::min(cycle_deepest, frame);
    if (!session.console.Finished()) return;

    // A cycle's keys are used up: the next cycle waits in its Balance field.
    ASSERT_EQ(place, testing::Place::Form);
    ++cycles_done;
    session.printer.bytes.clear();
    session.printer.writes.clear();
    if (cycles_done == kCycles / 2 || cycles_done == kCycles) {
      measures[cycles_done == kCycles ? 1 : 0] = Measure{HeapInUse(), PeakResidentKilobytes()};
    }
    if (cycles_done < kCycles) {
      TypeCycle(session.console, cycles_done + 1);
    } else {
      session.console.Esc().Type(" ").Esc().Type("y");  // an empty table, then leave
    }
  };
  TypeCycle(session.console, 1);

  EXPECT_EQ(session.Run(), 0);
  ASSERT_EQ(cycles_done, kCycles);
  // Every cycle printed its report and reached the exit question.
  EXPECT_EQ(session.printer.jobs, kCycles);
  EXPECT_EQ(watch.waits_at[static_cast<std::size_t>(testing::Place::ExitQuestion)], kCycles + 1);

  const std::uintptr_t reference = deepest[kReferenceCycle];
  EXPECT_EQ(deepest[kCycles], reference);
  const std::uintptr_t deepest_later =
      *std::min_element(deepest.begin() + kReferenceCycle, deepest.begin() + kCycles + 1);
  const std::uintptr_t deepest_early =
      *std::min_element(deepest.begin() + 1, deepest.begin() + kReferenceCycle + 1);
  EXPECT_GE(deepest_later, deepest_early) << "a later cycle went deeper than the first ten";

  EXPECT_EQ(measures[1].heap, measures[0].heap) << "heap bytes after the second half";
#ifndef VANTREL_ASAN
  // AddressSanitizer holds freed memory in quarantine, which raises the peak on its own.
  EXPECT_EQ(measures[1].peak_resident, measures[0].peak_resident);
#endif
  std::cout << "[ long use ] " << kCycles << " cycles; deepest wait frame, cycle "
            << kReferenceCycle << " vs " << kCycles << ": " << std::hex << reference << " vs "
            << deepest[kCycles] << std::dec << "; heap bytes after cycle " << kCycles / 2 << " / "
            << kCycles << ": " << measures[0].heap << " / " << measures[1].heap
            << "; peak resident KB: " << measures[0].peak_resident << " / "
            << measures[1].peak_resident << "\n";
}

}  // namespace
}  // namespace vantrel
