// The workbook library's own lines on standard error, caught for the run's one line of its
// problem: each without its tags, joined, and standard error as it was afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "plan_export/xlsx_library.h"

namespace vantrel {
namespace {

TEST(LibraryMessagesTest, TheLibrarysLinesFoldedIntoOne) {
  testing::internal::CaptureStderr();
  {
    const LibraryMessages messages;
    std::fprintf(stderr,
                 "[ERROR][./src/packager.c:1541]: Error in closing member in the zipfile\n");
    std::fprintf(stderr,
                 "[ERROR] workbook_close(): Zip ZIP_ERRNO error. System error = No space\n");
    std::fprintf(stderr, "\n[WARNING]: worksheet_write_string(): String exceeds the limit.\n");
    EXPECT_EQ(messages.Text(),
              "Error in closing member in the zipfile; workbook_close(): Zip ZIP_ERRNO error. "
              "System error = No space; worksheet_write_string(): String exceeds the limit.");
  }
  std::fprintf(stderr, "after\n");
  // Nothing of the library's reached standard error; what comes after does.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

TEST(LibraryMessagesTest, NothingSaidIsNothing) {
  const LibraryMessages messages;
  EXPECT_EQ(messages.Text(), "");
}

}  // namespace
}  // namespace vantrel
