// Plan files: the base and its scenarios read with every kind of TOML value a key takes, and
// every refusal naming the file's line and the key.
#include "plan/plan_file.h"

#include <gtest/gtest.h>

#include <string>

#include "plan/scenario_terms.h"

namespace vantrel::plan {
namespace {

using std::chrono::year;

constexpr std::string_view kPlan = R"(# the typical loan, and two ways to pay it faster
amount = "300,000"
rate = 6.25
term = "30y"
start = 2027-01-31
tax = "3600/y"

[[scenario]]
name = "extra 200"
extra = ["200:2027-06..2030-12", 50]

[[scenario]]
name = "lump, recast"
lump = "10000:2029-06-15"
recast = true
rate_change = "7.25%:2032-02-01"
)";

TEST(PlanFileTest, TheBaseAndItsScenariosInOrder) {
  const std::vector<ScenarioTexts> texts = PlanFileTexts(kPlan, "plan.toml");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].name, "base");
  EXPECT_EQ(texts[1].name, "extra 200");
  EXPECT_EQ(texts[1].name_where, "plan.toml:9: name");
  EXPECT_EQ(texts[2].name, "lump, recast");

  // Each value as its reader takes it, in the order of the file, with its line.
  const std::vector<GivenText>& base = texts[0].given;
  ASSERT_EQ(base.size(), 5u);
  EXPECT_EQ(base[0].text, "300,000");
  EXPECT_EQ(base[0].where, "plan.toml:2: amount");
  EXPECT_EQ(base[1].text, "6.25");  // a TOML float, as it was written
  EXPECT_EQ(base[3].text, "2027-01-31");
  EXPECT_EQ(base[3].where, "plan.toml:5: start");
  ASSERT_EQ(texts[1].given.size(), 2u);
  EXPECT_EQ(texts[1].given[1].text, "50");
  EXPECT_EQ(texts[2].given[1].text, "true");
  EXPECT_EQ(texts[2].given[2].key, PlanKey::RateChange);  // '_' stands for '-'

  const std::vector<Scenario> scenarios =
      ScenariosOf(texts, year{2027} / 1 / 1, {KeyName, "plan.toml: "});
  EXPECT_EQ(scenarios[0].terms.rate, (DecimalRate{625, 2}));
  EXPECT_EQ(scenarios[0].terms.start, year{2027} / 1 / 31);
  ASSERT_EQ(scenarios[1].terms.extras.size(), 2u);
  EXPECT_EQ(scenarios[1].terms.extras[1].amount, 5000);
  EXPECT_EQ(scenarios[1].terms.tax->amount, 360000);  // kept from the base
  EXPECT_TRUE(scenarios[2].terms.recast);
  EXPECT_TRUE(scenarios[2].terms.extras.empty());
}

TEST(PlanFileTest, NumbersKeepTheDigitsWritten) {
  const auto texts = PlanFileTexts(
      "amount = 300000.1\nrate = 0.000000001\nterm = 360\npayment = 1847.15\npmi = 1e-1\n"
      "home-value = 100000000000.00\n",
      "p");
  const char* expected[] = {"300000.1", "0.000000001", "360", "1847.15", "0.1", "100000000000.00"};
  ASSERT_EQ(texts[0].given.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(texts[0].given[i].text, expected[i]);
  }
}

// A float's text is the one written, never a double's: digits past the ninth decimal stay for
// the reader to refuse, as on the command line, and an exponent only moves the point.
TEST(PlanFileTest, FloatsAreReadFromTheirText) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"6.2500000000000001", "6.2500000000000001"},
      {"99.999999999999999", "99.999999999999999"},
      {"+6.25", "6.25"},
      {"1_000.5", "1000.5"},
      {"625e-2", "6.25"},
      {"0.0625E+2", "6.25"},
      {"5e3", "5000"},
      {"-1.5", "-1.5"},
  };
  for (const auto& [written, read] : cases) {
    const auto texts = PlanFileTexts("rate = " + std::string(written) + " # a comment\n", "p");
    ASSERT_EQ(texts[0].given.size(), 1u) << written;
    EXPECT_EQ(texts[0].given[0].text, read) << written;
  }
  // After a name in other letters on the same line: toml++ counts columns in characters.
  const auto texts = PlanFileTexts("extra = [\"\xc3\xa9\xc3\xa9\", 7.5]\n", "p");
  EXPECT_EQ(texts[0].given.back().text, "7.5");
}

std::string MessageOf(std::string_view text) {
  try {
    ScenariosOf(PlanFileTexts(text, "plan.toml"), year{2027} / 1 / 1, {KeyName, "plan.toml: "});
  } catch (const TextRefusedAt& refused) {
    return refused.where + " \"" + refused.text + "\": " + refused.what();
  } catch (const PlanRefused& refused) {
    return refused.what();
  }
  return "accepted";
}

TEST(PlanFileTest, RefusalsNameTheLineAndTheKey) {
  const std::string loan = "amount = 300000\nrate = 6.25\nterm = \"30y\"\n";
  const std::pair<std::string, std::string> cases[] = {
      {"amount = \"30O,000\"\nrate = 6.25\nterm = 360\n",
       "plan.toml:1: amount \"30O,000\": expected an amount such as 300,000 or 300000.00"},
      {loan + "rate_change = [\"7:2030-01-01\", \"7,5:2031-01-01\"]\n",
       "plan.toml:4: rate_change \"7,5:2031-01-01\": expected a rate in percent such as 6.25 or "
       "6.25%"},
      {loan + "\n[[scenario]]\nname = \"x\"\nterm = \"15y1m\"\nperiod = \"biweekly\"\n",
       "plan.toml:7: term \"15y1m\": expected months that make whole biweekly periods (6, 12, 18, "
       "...)"},
      {loan + "raet = 6\n",
       "plan.toml:4: key \"raet\": expected one of name, amount, rate, term, period, accelerated, "
       "start, payment, interest-rounding, extra, yearly, lump, recast, rate-change, "
       "interest-only, balloon, tax, insurance, hoa, pmi, home-value, pmi-until, arm, index, "
       "margin, caps, floor, arm-rounding, index-change, worst-case, points, fees, "
       "closing-costs, closing, refinance, finance-costs, horizon, scenario"},
      {loan + "[[scenario]]\nname = \"x\"\nscenario = 1\n",
       "plan.toml:6: key \"scenario\": expected one of name, amount, rate, term, period, "
       "accelerated, start, payment, interest-rounding, extra, yearly, lump, recast, "
       "rate-change, interest-only, balloon, tax, insurance, hoa, pmi, home-value, pmi-until, "
       "arm, index, margin, caps, floor, arm-rounding, index-change, worst-case, points, fees, "
       "closing-costs, closing, refinance, finance-costs, horizon"},
      {loan + "tax = { amount = 3600 }\n",
       "plan.toml:4: tax \"{...}\": expected a single value such as \"300,000\", 6.25 or "
       "2027-01-01"},
      {loan + "payment = [1, 2]\n",
       "plan.toml:4: payment \"[...]\": expected a single value such as \"300,000\", 6.25 or "
       "2027-01-01"},
      {loan + "start = 2027-01-01T10:00:00\n",
       "plan.toml:4: start \"2027-01-01T10:00:00\": expected a date such as 2027-01-01"},
      {loan + "recast = \"maybe\"\n", "plan.toml:4: recast \"maybe\": expected yes or no"},
      {loan + "accelerated = true\n", "plan.toml:4: accelerated goes with period biweekly"},
      {"rate = 6.25\nterm = 360\n", "plan.toml: amount is needed"},
      {loan + "[[scenario]]\nextra = 5\n",
       "plan.toml:4: [[scenario]] has no name (name = \"...\")"},
      {loan + "[[scenario]]\nname = 5\n", "plan.toml:5: name \"5\": expected a name in quotes"},
      {loan + "[[scenario]]\nname = \"base\"\n",
       "plan.toml:5: name \"base\": expected a name that no other scenario has"},
      {loan + "scenario = 5\n",
       "plan.toml:4: scenario: expected [[scenario]] tables, each with a name"},
      {loan + "[scenario]\nname = \"x\"\n",
       "plan.toml:4: scenario: expected [[scenario]] tables, each with a name"},
      {loan + "extra = [100, 50.000000000000001]\n",
       "plan.toml:4: extra \"50.000000000000001\": expected an amount in cents, with at most two "
       "decimals"},
      {"amount = 300000\nrate = 6.2500000000000001\nterm = 360\n",
       "plan.toml:2: rate \"6.2500000000000001\": expected a rate with at most 9 decimals"},
      // the key of a line that is not TOML, where it is one
      {"amount = 300000\nrate = 6.25.1\nterm = 360\n",
       "plan.toml:2: rate: Error while parsing floating-point: expected decimal digit or exponent, "
       "saw '.'"},
      {loan + "[[scenario]]\nname = \"x\nterm = 1\n",
       "plan.toml:5: name: Error while parsing string: unescaped control characters other than TAB "
       "(U+0009) are explicitly prohibited"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(MessageOf(text), message) << text;
  // Text that is not TOML: toml++'s words for it, after the line it found it on.
  // A letter where a blank may stand ran into toml++ 3.3's unreachable end (plan_file.cpp).
  for (const std::string& text : {loan + "amount = 5\n", loan + "rate 6\n", loan + "x = [1,\n",
                                  loan + "tax =\xd0\x92 1\n", loan + "tax =\xe3\x81\xb2 1\n"}) {
    const std::string message = MessageOf(text);
    EXPECT_TRUE(message.starts_with("plan.toml:4: ")) << message;
    EXPECT_GT(message.size(), 20u) << message;
  }
}

// An empty list in a scenario replaces the base's, as "none" does.
TEST(PlanFileTest, AnEmptyListReplacesTheBases) {
  const std::string text =
      "amount = 300000\nrate = 6.25\nterm = \"30y\"\nextra = 100\nlump = "
      "\"5000:2030-01-01\"\nrate-change = \"7:2031-01-01\"\n[[scenario]]\nname = \"x\"\n"
      "extra = []\nlump = []\nrate-change = []\n";
  const std::vector<Scenario> scenarios =
      ScenariosOf(PlanFileTexts(text, "plan.toml"), year{2027} / 1 / 1, {KeyName, "plan.toml: "});
  ASSERT_EQ(scenarios.size(), 2u);
  EXPECT_EQ(scenarios[0].terms.extras.size(), 1u);
  EXPECT_EQ(scenarios[0].terms.lump_sums.size(), 1u);
  EXPECT_EQ(scenarios[0].terms.rate_changes.size(), 1u);
  EXPECT_TRUE(scenarios[1].terms.extras.empty());
  EXPECT_TRUE(scenarios[1].terms.lump_sums.empty());
  EXPECT_TRUE(scenarios[1].terms.rate_changes.empty());
}

// Keys, headers and lists nested deeper than 32 are refused before toml++ reads them: its parser
// recurses once a level and ran off the stack (SIGSEGV) on a key of 225,000 parts.
TEST(PlanFileTest, DeepStructureIsRefusedBeforeItIsParsed) {
  const auto parts = [](int count, std::string_view glue) {
    std::string key = "a";
    for (int i = 1; i < count; ++i) key += std::string(glue) + "a";
    return key;
  };
  std::string headers;
  std::string inline_tables;
  for (int i = 1; i <= 40; ++i) {
    headers += "[" + parts(i, ".") + "]\n";
    inline_tables += "{ a = ";
  }
  const std::string expected = "expected keys, tables and lists nested at most 32 deep";
  const std::pair<std::string, std::string> deep[] = {
      {parts(225000, ".") + " = 1\n", "plan.toml:1: key \"" + parts(30, ".") + ".\": " + expected},
      {"x = 1\n" + headers,
       "plan.toml:34: key \"[" + parts(30, ".").substr(0, 59) + "\": " + expected},
      {"x = " + std::string(40, '[') + std::string(40, ']') + "\n",
       "plan.toml:1: key \"x = " + std::string(32, '[') + "\": " + expected},
      {"x = " + inline_tables + "1" + std::string(40, '}') + "\n",
       "plan.toml:1: key \"" + ("x = " + inline_tables).substr(0, 60) + "\": " + expected},
  };
  for (const auto& [text, message] : deep) EXPECT_EQ(MessageOf(text), message);
  // Dots and brackets inside strings and comments are no structure.
  EXPECT_EQ(MessageOf("amount = 1\nrate = 1\nterm = \"1p\" # " + std::string(50, '[') +
                      "\nhoa = \"" + std::string(50, '.') + "\"\n"),
            "plan.toml:4: hoa \"" + std::string(50, '.') +
                "\": expected an amount a year or a month such as 3600/y or 250/m");
  // 32 levels are read, and refused as the keys they are.
  EXPECT_EQ(MessageOf(parts(32, ".") + " = 1\n").substr(0, 19), "plan.toml:1: key \"a");
  EXPECT_TRUE(MessageOf(parts(32, ".") + " = 1\n").find("expected one of") != std::string::npos);
}

}  // namespace
}  // namespace vantrel::plan
