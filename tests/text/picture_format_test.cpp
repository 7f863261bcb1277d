#include "text/picture_line.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/fault.h"
#include "support/fault_of.h"

namespace vantrel {
namespace {

constexpr std::string_view kPairRowPicture =
    "### ######.##   ######.##   #######.##   ### ######.##   ######.##   #######.##";

// Keeps every write as one piece and marks the line end, so the tests see how a line is cut.
class RecordingChannel : public OutputChannel {
 public:
  void Write(std::string_view text) override { pieces.emplace_back(text); }
  void EndLine() override { pieces.emplace_back("<end>"); }
  std::string Line() const {
    std::string line;
    for (const std::string& piece : pieces) {
      if (piece != "<end>") line += piece;
    }
    return line;
  }
  std::vector<std::string> pieces;
};

using testing::FaultOf;

struct FieldCase {
  PrintItem item;
  std::string_view picture;
  PictureField field;
  std::string text;
};

constexpr PictureField kIntegerField{3, false, 0, false};     // ###
constexpr PictureField kAmountField{6, true, 2, false};       // ######.##
constexpr PictureField kBalanceField{7, true, 2, false};      // #######.##
constexpr PictureField kGroupedField{7, true, 2, true};       // ###,###.##
constexpr PictureField kCommaAtPointField{5, true, 2, true};  // ####,.##

// Each case through FormatPictureField and through a line whose format is just the field, which
// must find the same field and write the same text once.
void ExpectField(const FieldCase& c) {
  EXPECT_EQ(FormatPictureField(c.item, c.field), c.text) << c.picture;
  RecordingChannel channel;
  PictureLine line = BeginPictureLine(c.picture, channel);
  PrintItem item = c.item;
  item.ends_line = true;
  PutPictureItem(line, item);
  EXPECT_EQ(channel.pieces, (std::vector<std::string>{c.text, "<end>"})) << c.picture;
}

TEST(PictureField, ExamplesWithTheSystemsFields) {
  const FieldCase cases[] = {
      {IntegerItem(1), "###", kIntegerField, "  1"},
      {IntegerItem(360), "###", kIntegerField, "360"},
      {IntegerItem(0), "###", kIntegerField, "  0"},
      {IntegerItem(-12), "###", kIntegerField, "-12"},
      {IntegerItem(1000), "###", kIntegerField, "%1000"},
      {IntegerItem(-123), "###", kIntegerField, "%-123"},
      {SingleItem(625), "######.##", kAmountField, "   625.00"},
      {SingleItem(74.65f), "######.##", kAmountField, "    74.65"},
      {SingleItem(0.125f), "######.##", kAmountField, "     0.13"},
      {SingleItem(0), "######.##", kAmountField, "     0.00"},
      {SingleItem(-0.5f), "######.##", kAmountField, "    -0.50"},
      {SingleItem(12.345f), "######.##", kAmountField, "    12.35"},
      {SingleItem(1000000), "######.##", kAmountField, "%1000000.00"},
      {SingleItem(99925.35f), "#######.##", kBalanceField, "  99925.35"},
      {SingleItem(12345678), "#######.##", kBalanceField, "%12345678.00"},
      {SingleItem(258580.12f), "###,###.##", kGroupedField, "258,580.13"},
      {SingleItem(0.5f), "###,###.##", kGroupedField, "      0.50"},
      {SingleItem(-1234.5f), "###,###.##", kGroupedField, " -1,234.50"},
      {SingleItem(1234567), "###,###.##", kGroupedField, "%1,234,567.00"},
      {SingleItem(1234.5f), "####,.##", kCommaAtPointField, "1,234.50"},
      {SingleItem(12345.6f), "####,.##", kCommaAtPointField, "%12,345.60"},
  };
  for (const FieldCase& c : cases) ExpectField(c);
}

TEST(PictureField, EdgeCases) {
  const FieldCase cases[] = {
      // Exactly B positions: no blank, no "0".
      {SingleItem(-0.5f), "#.##", {1, true, 2, false}, "-.50"},
      // A negative value rounded to zero keeps its sign.
      {SingleItem(-0.004f), "#######.##", kBalanceField, "     -0.00"},
      // 9999.9951171875 rounds to 10000.00 before the width is counted: it still fits.
      {SingleItem(9999.995f), "######.##", kAmountField, " 10000.00"},
      // A 16-bit integer in a field with decimals.
      {IntegerItem(5), "###.##", {3, true, 2, false}, "  5.00"},
      {IntegerItem(-12), "###.##", {3, true, 2, false}, "-12.00"},
      {IntegerItem(12345), "##,###", {6, false, 0, true}, "12,345"},
      // 0.006 holds 0.00600000005...: the first digit is dropped (k = 0) and rounds up; 0.004
      // rounds down; 0.0004 lies below half a cent before any digit is kept (k < 0), and keeps
      // its sign when negative.
      {SingleItem(0.006f), "##.##", {2, true, 2, false}, " 0.01"},
      {SingleItem(0.004f), "##.##", {2, true, 2, false}, " 0.00"},
      {SingleItem(0.0004f), "##.##", {2, true, 2, false}, " 0.00"},
      {SingleItem(-0.0004f), "##.##", {2, true, 2, false}, "-0.00"},
      // A field that begins with its point, and a point with no decimals after it.
      {SingleItem(0.125f), ".###", {0, true, 3, false}, ".125"},
      {SingleItem(-0.5f), ".##", {0, true, 2, false}, "%-.50"},
      {SingleItem(12.6f), "###.", {3, true, 0, false}, " 13."},
      // Five or more positions over: the mark and the full number as well.
      {SingleItem(1E10f), "###", kIntegerField, "%10000000000"},
      {SingleItem(1E10f), "#,##", {4, false, 0, true}, "%10,000,000,000"},
  };
  for (const FieldCase& c : cases) ExpectField(c);
}

TEST(PictureLine, MonthOneRowOfBothSchedules) {
  RecordingChannel channel;
  PictureLine line = BeginPictureLine(kPairRowPicture, channel);
  for (const PrintItem& item :
       {IntegerItem(1), SingleItem(625), SingleItem(74.65f), SingleItem(99925.35f), IntegerItem(1),
        SingleItem(625), SingleItem(149.3f), SingleItem(99850.7f, true)}) {
    PutPictureItem(line, item);
  }
  EXPECT_EQ(channel.Line(),
            "  1    625.00       74.65     99925.35     1    625.00      149.30     99850.70");
  // Each field's text and each literal run is one write; the line end comes last.
  const std::vector<std::string> pieces = {
      "  1", " ", "   625.00", "   ", "    74.65", "   ", "  99925.35", "   ",
      "  1", " ", "   625.00", "   ", "   149.30", "   ", "  99850.70", "<end>"};
  EXPECT_EQ(channel.pieces, pieces);
}

TEST(PictureLine, OverflowShiftsTheRestOfTheLine) {
  RecordingChannel channel;
  PictureLine line = BeginPictureLine(kPairRowPicture, channel);
  for (const PrintItem& item :
       {IntegerItem(1000), SingleItem(625), SingleItem(74.65f), SingleItem(99925.35f),
        IntegerItem(1), SingleItem(625), SingleItem(149.3f), SingleItem(99850.7f, true)}) {
    PutPictureItem(line, item);
  }
  // «%1000» takes the place of «  1»: everything after it moves right by 4 - 3 + 1 = 2.
  EXPECT_EQ(channel.Line(),
            "%1000    625.00       74.65     99925.35     1    625.00      149.30     99850.70");
}

TEST(PictureLine, LineEndsAfterTheLiteralFollowingTheLastItem) {
  struct Case {
    std::string_view format;
    std::vector<PrintItem> items;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      // The literal up to the next field is written; the rest of the format is not.
      {"A ## B ## C ## D",
       {IntegerItem(1), IntegerItem(2, true)},
       {"A ", " 1", " B ", " 2", " C ", "<end>"}},
      // The literal up to the end of the format.
      {"## end", {IntegerItem(7, true)}, {" 7", " end", "<end>"}},
      // A further value starts again at the format's leading literal and first field.
      {"x ##;",
       {IntegerItem(1), IntegerItem(2), IntegerItem(3, true)},
       {"x ", " 1", ";", "x ", " 2", ";", "x ", " 3", ";", "<end>"}},
      // A "," or "." that does not start a field is literal text.
      {",## a.b", {IntegerItem(5, true)}, {",", " 5", " a.b", "<end>"}},
      // Only the last item ends the line.
      {"##", {IntegerItem(1), IntegerItem(2, true)}, {" 1", " 2", "<end>"}},
  };
  for (const Case& c : cases) {
    RecordingChannel channel;
    PictureLine line = BeginPictureLine(c.format, channel);
    for (const PrintItem& item : c.items) PutPictureItem(line, item);
    EXPECT_EQ(channel.pieces, c.pieces) << c.format;
  }
}

TEST(PictureLine, FormatsWithoutAUsableFieldAreIllegalFunctionCalls) {
  for (std::string_view format :
       {std::string_view(""), std::string_view("no fields here."), std::string_view("a.b, c"),
        std::string_view("#########################"),        // B = 25
        std::string_view("ab ##########.##############")}) {  // 10 + 1 + 14 = 25
    RecordingChannel channel;
    PictureLine line = BeginPictureLine(format, channel);
    EXPECT_EQ(FaultOf([&] { PutPictureItem(line, SingleItem(1, true)); }),
              kFaultIllegalFunctionCall)
        << format;
    EXPECT_TRUE(channel.pieces.empty()) << format;
  }
  // Width 24 is still a field.
  RecordingChannel channel;
  PictureLine line = BeginPictureLine("##########.#############", channel);
  PutPictureItem(line, SingleItem(1, true));
  EXPECT_EQ(channel.Line(), "         1.0000000000000");
  EXPECT_EQ(FaultOf([] {
              FormatPictureField(SingleItem(1), PictureField{25, false, 0, false});
            }),
            kFaultIllegalFunctionCall);
}

#ifndef NDEBUG
TEST(PictureFieldDeathTest, InfinityAndNotANumberCannotReachIt) {
  for (float value :
       {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_DEATH(FormatPictureField(SingleItem(value), kAmountField), "isfinite") << value;
  }
}
#endif

}  // namespace
}  // namespace vantrel
