// --html to standard output or to the file of --output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "batch_support.h"
#include "support/file_text.h"
#include "support/temporary_folder.h"

namespace vantrel::testing {
namespace {

TEST(BatchHtml, OutputFileGetsThePageAndStandardOutputNothing) {
  const TemporaryFolder folder("vantrel-html-output");
  const std::filesystem::path file = folder.path() / "loan.html";
  // An earlier file of that name is replaced, not appended to.
  std::ofstream(file) << "an older page that is longer than nothing";

  const BatchResult to_out = RunBatchLine(With(kTypicalRoad.options, {"--html"}));
  ASSERT_EQ(to_out.status, 0) << to_out.err;
  EXPECT_TRUE(to_out.out.starts_with("<!DOCTYPE html>\n")) << to_out.out.substr(0, 80);
  EXPECT_TRUE(to_out.out.ends_with("</html>\n"));

  const BatchResult to_file =
      RunBatchLine(With(kTypicalRoad.options, {"--html", "--output", file.string()}));
  EXPECT_EQ(to_file.status, 0);
  EXPECT_EQ(to_file.out, "");
  EXPECT_EQ(to_file.err, "");
  EXPECT_EQ(FileText(file), to_out.out);
}

}  // namespace
}  // namespace vantrel::testing
