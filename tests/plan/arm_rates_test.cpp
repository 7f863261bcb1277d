// Adjustable rates: the texts of a note read into its terms, the anchor of docs/plan.md worked by
// hand there (its rates, the reset dates, the first reset's payment), biweekly resets on the
// calendar dates, and the refusals. The payments over hundreds of periods are held to
// tests/plan/reference_arm.py by plan.arm_reference.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "plan/arm_rates.h"
#include "plan/arm_reading.h"
#include "plan/cents_text.h"
#include "plan/ledger.h"
#include "plan/plan_refused.h"
#include "plan/plan_texts.h"
#include "plan/scenario_terms.h"

namespace vantrel::plan {
namespace {

using namespace std::chrono;

// Gives a key the name it has on the command line. Through kOptions it reaches the reader of the
// texts, so the refusals expected below name options, such as "--margin goes with --arm".
std::string Dashed(PlanKey key) {
  return "--" + KeyName(key);
}
constexpr KeyNaming kOptions{Dashed, ""};

// Turns name and text pairs into the given texts the reader takes, in the order listed. A name
// must be one PlanKeyNamed finds, since its result is dereferenced without a check. The same name
// may appear twice, as the tests do with index-change.
std::vector<GivenText> Texts(std::initializer_list<std::pair<const char*, const char*>> pairs,
                             const std::string& scenario = "") {
  std::vector<GivenText> texts;
  for (const auto& [name, text] : pairs) {
    const std::string option = std::string("--") + name;
    // The place a refusal is reported at: "--arm" for a plain loan, "--vs fixed: --arm" for a text
    // of the scenario "fixed".
    texts.push_back({*PlanKeyNamed(name), text,
                     scenario.empty() ? option : "--vs " + scenario + ": " + option});
  }
  return texts;
}

// The anchor's note: 400,000.00 at 5.5 % over 30 years from 1 February 2026, a 5/1 at index
// 4.30 + 2.75 with caps 2/1/5 and a floor of 5 %.
std::vector<GivenText> AnchorTexts(
    std::initializer_list<std::pair<const char*, const char*>> more) {
  std::vector<GivenText> texts = Texts({{"amount", "400,000"},
                                        {"rate", "5.5"},
                                        {"term", "30y"},
                                        {"start", "2026-02-01"},
                                        {"arm", "5/1"},
                                        {"index", "4.30"},
                                        {"margin", "2.75"},
                                        {"caps", "2/1/5"}});
  // The added texts follow the note's own eight and replace none of them here. A case that needs
  // another index or other caps therefore builds its texts from a bare loan, or changes the terms
  // after they are read.
  const std::vector<GivenText> added = Texts(more);
  texts.insert(texts.end(), added.begin(), added.end());
  return texts;
}

// Reads texts with a fixed date in place of the current one, so the results do not depend on the
// day the test runs.
PlanTerms TermsOfTexts(const std::vector<GivenText>& texts) {
  return TermsOf(texts, 2026y / 1 / 1, kOptions);
}

// Without a suffix the number after the slash is read by custom: the 1 of 5/1 and the 3 of 3/3 are
// years (12 and 36 months), the 6 of 7/6 is months. A suffix settles it either way: 5/3m is 3
// months, 5/6y is 72.
TEST(ArmRatesTest, ScheduleTextsAsTheMarketNamesThem) {
  const struct {
    const char* text;
    int years;
    int months;
  } cases[] = {{"5/1", 5, 12}, {"7/6", 7, 6},   {"10/1", 10, 12}, {"3/3", 3, 36},
               {"5/3m", 5, 3}, {"5/6y", 5, 72}, {"10/6m", 10, 6}};
  for (const auto& entry : cases) {
    const ArmSchedule schedule = ArmScheduleOf(entry.text);
    EXPECT_EQ(schedule.fixed_years, entry.years) << entry.text;
    EXPECT_EQ(schedule.reset_months, entry.months) << entry.text;
  }
  // Both halves must be there and above zero, the only suffixes are m and y and they need a number
  // before them, and neither a sign nor a third part is accepted.
  for (const char* refused : {"5", "5/", "/1", "0/1", "5/0", "5/1x", "5/m", "+5/1", "5/1/1"}) {
    EXPECT_THROW(ArmScheduleOf(refused), TextRefused) << refused;
  }
}

TEST(ArmRatesTest, TheNotesTextsReachItsTerms) {
  const PlanTerms terms = TermsOfTexts(AnchorTexts({{"floor", "5"},
                                                    {"arm-rounding", "0.25"},
                                                    {"index-change", "6.10:2031-01-01"},
                                                    {"index-change", "1:2032-01-15"}}));
  // Stops the test here if the note was not read, because the next line dereferences it.
  ASSERT_TRUE(terms.arm);
  const ArmTerms& arm = *terms.arm;
  EXPECT_EQ(arm.fixed_years, 5);
  EXPECT_EQ(arm.reset_months, 12);
  EXPECT_EQ(RateText(arm.index), "4.30");
  EXPECT_EQ(RateText(arm.margin), "2.75");
  // A DecimalRate holds the digits and then the number of decimal places: {2, 0} is 2, {25, 2} is
  // 0.25 and {125, 3} is 0.125.
  EXPECT_EQ(arm.first_cap, (DecimalRate{2, 0}));
  EXPECT_EQ(arm.later_cap, (DecimalRate{1, 0}));
  EXPECT_EQ(arm.lifetime_cap, (DecimalRate{5, 0}));
  EXPECT_EQ(arm.floor, (DecimalRate{5, 0}));
  EXPECT_EQ(arm.rounding, (DecimalRate{25, 2}));
  ASSERT_EQ(arm.index_changes.size(), 2u);
  EXPECT_EQ(arm.index_changes[1].date, 2032y / 1 / 15);
  EXPECT_FALSE(arm.worst_case);
  // The defaults: the floor is the margin's, the rounding an eighth.
  const PlanTerms plain = TermsOfTexts(AnchorTexts({}));
  // The floor stays unset in the terms; ArmFloor is what puts the margin, 2.75, in its place. Code
  // that needs the floor in force has to ask ArmFloor rather than read the field.
  EXPECT_FALSE(plain.arm->floor);
  EXPECT_EQ(ArmFloor(*plain.arm), (DecimalRate{275, 2}));
  EXPECT_EQ(plain.arm->rounding, (DecimalRate{125, 3}));
  // The start rate 5.5 plus the lifetime cap 5 is 10.5.
  EXPECT_EQ(ArmCeiling(plain), (DecimalRate{105, 1}));
  EXPECT_FALSE(TermsOfTexts(Texts({{"amount", "1"}, {"rate", "1"}, {"term", "1p"}})).arm);
}

// Scenarios start from the base's texts. "none" has to remove the margin, caps, index and worst
// case together with the schedule, as any left behind would be refused for lacking --arm. "no"
// switches off the worst case that the base switched on, while 3/1 replaces only the schedule and
// keeps the rest of the note.
TEST(ArmRatesTest, AScenarioDropsTheBasesAdjustableRateWithItsTerms) {
  const std::vector<Scenario> scenarios =
      ScenariosOf({{"base", "--vs", AnchorTexts({{"worst-case", ""}})},
                   {"fixed", "--vs", Texts({{"arm", "none"}}, "fixed")},
                   {"sooner", "--vs", Texts({{"arm", "3/1"}, {"worst-case", "no"}}, "sooner")}},
                  2026y / 1 / 1, kOptions);
  EXPECT_TRUE(scenarios[0].terms.arm->worst_case);
  EXPECT_FALSE(scenarios[1].terms.arm);
  EXPECT_EQ(scenarios[2].terms.arm->fixed_years, 3);
  EXPECT_FALSE(scenarios[2].terms.arm->worst_case);
}

// The rates of docs/plan.md's anchor, each worked there: the first cap, the later caps either way,
// the floor, then the lifetime cap.
TEST(ArmRatesTest, TheAnchorsResetsHitTheFirstCapTheFloorAndTheLifetimeCap) {
  // Index plus margin, before the caps: 8.85 in 2031, held to 5.5 + 2 = 7.50; 3.75 from 2032, so
  // the rate falls a point a year to 5.50 and then stops at the floor 5.00 instead of 4.50; 11.75
  // from 2035, so it climbs a point a year to 10.00 in 2039 and stops at 10.50 in 2040. Each
  // change is dated shortly before a February reset, which is the first to use it.
  const PlanTerms terms = TermsOfTexts(AnchorTexts({{"floor", "5"},
                                                    {"index-change", "6.10:2031-01-01"},
                                                    {"index-change", "1.00:2032-01-15"},
                                                    {"index-change", "9.00:2035-01-01"}}));
  const std::vector<ArmReset> resets = ArmResets(terms);
  ASSERT_EQ(resets.size(), 25u);  // 2031 to 2055, each February
  const std::vector<std::string> rates = {"7.50", "6.50", "5.50",  "5.00",  "6.00", "7.00",
                                          "8.00", "9.00", "10.00", "10.50", "10.50"};
  for (std::size_t k = 0; k < rates.size(); ++k) {
    // Payment 1 is on the start date, so five years of monthly payments are numbers 1 to 60 and
    // the first reset is at 61. The last of the 25 is at 61 + 12 × 24 = 349.
    EXPECT_EQ(resets[k].n, 61 + 12 * static_cast<int>(k));
    EXPECT_EQ(resets[k].date, year_month_day(year(2031 + static_cast<int>(k)), February, day(1)));
    EXPECT_EQ(RateText(resets[k].rate), rates[k]) << "reset " << k;
  }
  const ScenarioPlan plan = ComputeScenario({"", terms});
  EXPECT_EQ(plan.summary.payment, 227116);
  EXPECT_EQ(plan.periods[59].balance, 36984216);  // after payment 60
  ASSERT_EQ(plan.summary.rate_path.size(), 25u);
  EXPECT_EQ(plan.summary.rate_path[0],
            (RateReset{61, 2031y / February / 1, DecimalRate{75, 1}, 273310}));
  // The periods count from zero: index 60 is payment 61, the first at the new rate, and index 59
  // is payment 60, the last at the start rate.
  EXPECT_EQ(plan.periods[60].rate, (DecimalRate{75, 1}));
  EXPECT_EQ(plan.periods[59].rate, (DecimalRate{55, 1}));
  // The highest payment is the one of the lifetime cap's first reset; the later resets at the
  // same rate recompute it a cent either way, never above.
  EXPECT_EQ(plan.summary.max_payment_date, 2040y / February / 1);
  EXPECT_EQ(plan.summary.max_payment, plan.summary.rate_path[9].payment);
  // The summary computed without the periods must give the same path as the full plan.
  EXPECT_EQ(SummarizeScenario({"", terms}).rate_path, plan.summary.rate_path);
}

TEST(ArmRatesTest, TheIndexRoundsHalfUpToItsStep) {
  // 4.30 + 2.75 = 7.05: 56.4 eighths, 7.00; 4.3125 + 2.75 = 7.0625, 56.5 eighths, up to 7.125.
  const struct {
    const char* index;
    const char* step;
    const char* rate;
  } cases[] = {{"4.30", "0.125", "7.00"}, {"4.3125", "0.125", "7.125"}, {"4.30", "0.25", "7.00"},
               {"4.375", "0.25", "7.25"}, {"4.30", "1", "7.00"},        {"4.30", "0.001", "7.05"}};
  for (const auto& entry : cases) {
    // The anchor's texts already hold an index, so the case's own is set in the terms once they
    // are read. With no index changes it applies from the first reset on.
    const PlanTerms terms =
        TermsOfTexts(AnchorTexts({{"arm-rounding", entry.step}, {"index-change", "none"}}));
    PlanTerms at = terms;
    at.arm->index = RateOf(entry.index);
    // Every expected rate lies between the floor 2.75 and the first cap's 7.50, so only the
    // rounding shapes it. For example, 4.375 + 2.75 = 7.125 is 28.5 quarters, which goes up to
    // 7.25.
    EXPECT_EQ(RateText(ArmResets(at).front().rate), entry.rate) << entry.index << " " << entry.step;
  }
}

// Period n falls 14 × (n - 1) days after the start. Counting 26 periods a year would put the first
// reset at 5 × 26 + 1 = 131, a few days before the five years are over. The worst case raises each
// reset by its full cap: 5.5 + 2 = 7.50, then 8.50.
TEST(ArmRatesTest, BiweeklyResetsAtTheFirstPeriodOnOrAfterTheCalendarDate) {
  std::vector<GivenText> texts = AnchorTexts({{"period", "biweekly"}, {"worst-case", ""}});
  const PlanTerms terms = TermsOfTexts(texts);
  const std::vector<ArmReset> resets = ArmResets(terms);
  // 2031-02-01 is 1826 days after 2026-02-01: period 131 (1820 days) is before it, period 132
  // (1834 days, 2031-02-09) the first on or after it.
  EXPECT_EQ(resets[0].n, 132);
  EXPECT_EQ(resets[0].date, 2031y / February / 9);
  EXPECT_EQ(RateText(resets[0].rate), "7.50");
  // 2032-02-01 (2191 days): period 158 (2198 days, 2032-02-08).
  EXPECT_EQ(resets[1].n, 158);
  EXPECT_EQ(RateText(resets[1].rate), "8.50");
}

TEST(ArmRatesTest, AResetAfterThePayoffIsLeftOutOfTheRatePath) {
  // 3,000.00 extra a month pays the loan off with payment 111 (2035-04-01): the resets of
  // 2031 to 2035 are in the path, those after are not.
  const PlanTerms terms = TermsOfTexts(AnchorTexts({{"worst-case", ""}, {"extra", "3000"}}));
  const ScenarioPlan plan = ComputeScenario({"", terms});
  EXPECT_EQ(plan.summary.payments, 111);
  // The resets at payments 61, 73, 85, 97 and 109 come before the payoff with payment 111; the
  // next would be at 121.
  ASSERT_EQ(plan.summary.rate_path.size(), 5u);
  EXPECT_EQ(plan.summary.rate_path.back().n, 109);
  // Each reset recomputes the payment for a balance the extras lowered: none is above the first.
  EXPECT_EQ(plan.summary.max_payment, plan.summary.payment);
  EXPECT_EQ(plan.summary.max_payment_date, 2026y / February / 1);
}

struct RefusedCase {
  std::vector<GivenText> texts;
  std::string message;
};

// Reads the texts and computes the plan in one try, so a refusal from either step is caught. A
// refused text gives its place, the text in quotes and the reason; a refused plan gives the reason
// alone. Any other exception passes through and fails the test.
std::string MessageOf(const std::vector<GivenText>& texts) {
  try {
    ComputeScenario({"", TermsOfTexts(texts)});
  } catch (const TextRefusedAt& refused) {
    return refused.where + " \"" + refused.text + "\": " + refused.what();
  } catch (const PlanRefused& refused) {
    return refused.what();
  }
  // Stands for no refusal, so that a note that must be valid can be checked with the same
  // comparison.
  return "accepted";
}

TEST(ArmRatesTest, NotesThatCannotBeMeantAreRefused) {
  // A loan with no adjustable rate, for the cases that leave out part of the note or give one of
  // its figures out of range. Cases that add a conflicting text to a complete note start from
  // AnchorTexts instead.
  const std::vector<GivenText> loan =
      Texts({{"amount", "400,000"}, {"rate", "5.5"}, {"term", "30y"}});
  const auto with = [&loan](std::initializer_list<std::pair<const char*, const char*>> more) {
    std::vector<GivenText> texts = loan;
    const std::vector<GivenText> added = Texts(more);
    texts.insert(texts.end(), added.begin(), added.end());
    return texts;
  };
  // Messages are compared whole, so a change of wording shows up here. In the last case 60 monthly
  // payments from 2026-02-01 end on 2031-01-01, one month before the reset that payment 61 would
  // bring.
  const RefusedCase cases[] = {
      {with({{"margin", "2.75"}}), "--margin goes with --arm"},
      {with({{"worst-case", ""}}), "--worst-case goes with --arm"},
      {with({{"arm", "5/1"}, {"caps", "2/1/5"}, {"index", "4"}}), "--arm needs --margin"},
      {with({{"arm", "5/1"}, {"margin", "2"}, {"index", "4"}}), "--arm needs --caps"},
      {with({{"arm", "5/1"}, {"margin", "2"}, {"caps", "2/1/5"}}), "--arm needs --index"},
      {AnchorTexts({{"worst-case", ""}, {"index-change", "5:2031-01-01"}}),
       "--index-change cannot be given with --worst-case (each reset then rises by its cap)"},
      {AnchorTexts({{"rate-change", "7:2031-01-01"}}),
       "--rate-change cannot be given with --arm (its resets make the rate's changes)"},
      {with({{"arm", "5-1"}}),
       "--arm \"5-1\": expected fixed years and the years between resets such as 5/1, 7/6 (6: "
       "months) or 5/3m"},
      {with({{"arm", "5/1"}, {"margin", "2"}, {"index", "4"}, {"caps", "2/1"}}),
       "--caps \"2/1\": expected the first, later and lifetime caps in points such as 2/1/5"},
      {with({{"arm", "5/1"}, {"margin", "2"}, {"index", "4"}, {"caps", "2/x/5"}}),
       "--caps \"2/x/5\": expected the first, later and lifetime caps in points such as 2/1/5"},
      // the note's figures, out of range
      {with({{"arm", "31/1"}, {"margin", "2"}, {"index", "4"}, {"caps", "2/1/5"}}),
       "an adjustable rate's fixed years must be 1 to 30"},
      {with({{"arm", "5/61m"}, {"margin", "2"}, {"index", "4"}, {"caps", "2/1/5"}}),
       "an adjustable rate's months between resets must be 1 to 60"},
      {with({{"arm", "5/1"}, {"margin", "25"}, {"index", "4"}, {"caps", "2/1/5"}}),
       "the margin 25.00 points is more than 20 points"},
      {with({{"arm", "5/1"}, {"margin", "2"}, {"index", "4"}, {"caps", "2/1/25"}}),
       "the cap 25.00 points is not from 0 to 20 points"},
      {with({{"arm", "5/1"}, {"margin", "2"}, {"index", "4"}, {"caps", "6/1/5"}}),
       "the first and later caps must be at most the lifetime cap 5.00 points"},
      {AnchorTexts({{"arm-rounding", "0"}}), "the rounding step 0.00 is not above 0 and at most 1"},
      {AnchorTexts({{"arm-rounding", "1.5"}}),
       "the rounding step 1.50 is not above 0 and at most 1"},
      {AnchorTexts({{"floor", "11"}}),
       "the floor 11.00 % is above the start rate plus the lifetime cap (10.50 %)"},
      {Texts({{"amount", "400,000"},
              {"rate", "97"},
              {"term", "30y"},
              {"arm", "5/1"},
              {"margin", "2"},
              {"index", "4"},
              {"caps", "2/1/5"}}),
       "the start rate plus the lifetime cap, 102.00 %, is above 100 %"},
      {Texts({{"amount", "400,000"},
              {"rate", "5.5"},
              {"term", "5y"},
              {"start", "2026-02-01"},
              {"arm", "5/1"},
              {"margin", "2"},
              {"index", "4"},
              {"caps", "2/1/5"}}),
       "the adjustable rate's first reset, 2031-02-01, comes after the last payment (2031-01-01)"},
  };
  for (const RefusedCase& entry : cases) EXPECT_EQ(MessageOf(entry.texts), entry.message);
  // A 5/1 over five years and a month has its one reset at the last payment.
  EXPECT_EQ(MessageOf(Texts({{"amount", "400,000"},
                             {"rate", "5.5"},
                             {"term", "61p"},
                             {"arm", "5/1"},
                             {"margin", "2"},
                             {"index", "4"},
                             {"caps", "2/1/5"}})),
            "accepted");
}

}  // namespace
}  // namespace vantrel::plan
