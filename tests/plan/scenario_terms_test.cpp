// The texts of a base and its scenarios to the terms of each: what a scenario keeps of the base,
// what it replaces, and the keys that do not go together.
#include "plan/scenario_terms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel::plan {
namespace {

using std::chrono::year;

// The messages name keys as the caller names them: here as options are spelled.
std::string Dashed(PlanKey key) {
  return "--" + KeyName(key);
}
// The first member spells a key in messages and the second is put before those that have no place
// of their own; options need no such prefix.
constexpr KeyNaming kOptions{Dashed, ""};
// A fixed date, so that no result depends on the day the tests run. It is also the first payment
// against which a closing date is checked when no start is given.
const std::chrono::year_month_day kDefaultStart = year{2027} / 1 / 1;

// Texts as the command line gives them: {"amount", "300,000"} is --amount 300,000.
std::vector<GivenText> Texts(std::initializer_list<std::pair<const char*, const char*>> pairs,
                             const std::string& scenario = "") {
  // Builds what ScenariosOf takes: the key, its text and the place that messages name. The place
  // is "--rate" for the base and "--vs fast: --rate" for a scenario called fast.
  std::vector<GivenText> texts;
  for (const auto& [name, text] : pairs) {
    const std::string option = std::string("--") + name;
    // The result of PlanKeyNamed is dereferenced without a check, so a name passed to Texts has to
    // be a known key, written without its dashes.
    texts.push_back({*PlanKeyNamed(name), text,
                     scenario.empty() ? option : "--vs " + scenario + ": " + option});
  }
  return texts;
}

// The three values a plan cannot do without. Tests copy this list before adding to it, since it is
// shared.
const std::vector<GivenText> kTypicalLoan =
    Texts({{"amount", "300,000"}, {"rate", "6.25"}, {"term", "30y"}});

TEST(ScenarioTermsTest, TheTypicalLoanWithTheDefaults) {
  // The term is given in years, so the 360 below also shows that the monthly default was in place
  // when the years were turned into payments.
  const PlanTerms terms = TermsOf(kTypicalLoan, kDefaultStart, kOptions);
  EXPECT_EQ(terms.amount, 30000000);
  EXPECT_EQ(terms.rate, (DecimalRate{625, 2}));
  EXPECT_EQ(terms.term_periods, 360);
  EXPECT_EQ(terms.period, Period::Monthly);
  EXPECT_EQ(terms.start, kDefaultStart);
  EXPECT_EQ(terms.interest_rounding, InterestRounding::Nearest);
  EXPECT_FALSE(terms.payment);
  EXPECT_FALSE(terms.recast);
  EXPECT_TRUE(terms.extras.empty());
  EXPECT_FALSE(terms.pmi);
}

TEST(ScenarioTermsTest, EveryKeyReachesItsTerm) {
  std::vector<GivenText> given = kTypicalLoan;
  // "extra" appears twice on purpose: a list key gathers its items in the order given, where a
  // second text for a single value such as the rate is refused.
  const auto more = Texts({{"period", "biweekly"},
                           {"accelerated", ""},
                           {"start", "2027-01-31"},
                           {"payment", "1,000"},
                           {"interest-rounding", "up"},
                           {"extra", "200:2027-06..2030-12"},
                           {"extra", "50"},
                           {"yearly", "5000:12"},
                           {"lump", "10000:2029-06-15"},
                           {"recast", ""},
                           {"rate-change", "7.25:2032-02-01"},
                           {"interest-only", "2y"},
                           {"balloon", "7y"},
                           {"tax", "3600/y"},
                           {"insurance", "1200/y"},
                           {"hoa", "250/m"},
                           {"pmi", "0.5"},
                           {"home-value", "350,000"}});
  // The period comes after the term in this list, yet the 30 years must still be counted in
  // biweekly payments, so the order of the texts does not matter for it.
  given.insert(given.end(), more.begin(), more.end());
  const PlanTerms terms = TermsOf(given, kDefaultStart, kOptions);
  EXPECT_EQ(terms.term_periods, 780);  // 30 years of 26
  EXPECT_EQ(terms.period, Period::Biweekly);
  EXPECT_TRUE(terms.accelerated);
  EXPECT_EQ(terms.start, year{2027} / 1 / 31);
  // An empty optional is not equal to a value, so this also fails if the payment never arrived.
  EXPECT_EQ(terms.payment, 100000);
  EXPECT_EQ(terms.interest_rounding, InterestRounding::Up);
  ASSERT_EQ(terms.extras.size(), 2u);
  // The second extra is 50.00, which shows that the order was kept.
  EXPECT_EQ(terms.extras[1].amount, 5000);
  ASSERT_EQ(terms.yearly_extras.size(), 1u);
  ASSERT_EQ(terms.lump_sums.size(), 1u);
  EXPECT_TRUE(terms.recast);
  ASSERT_EQ(terms.rate_changes.size(), 1u);
  // 2 * 26 = 52; the balloon on the next line is 7 * 26 = 182. Both are counted in the plan's
  // period, not in months.
  EXPECT_EQ(terms.interest_only_periods, 52);  // two years of biweekly payments
  EXPECT_EQ(terms.balloon_period, 182);        // seven
  EXPECT_EQ(terms.tax->amount, 360000);
  EXPECT_EQ(terms.insurance->per, Charge::Per::Year);
  EXPECT_EQ(terms.hoa->per, Charge::Per::Month);
  EXPECT_EQ(terms.pmi, (DecimalRate{5, 1}));
  EXPECT_EQ(terms.home_value, 35000000);
}

TEST(ScenarioTermsTest, AScenarioChangesOnlyWhatItGives) {
  std::vector<GivenText> base = kTypicalLoan;
  const auto base_more =
      Texts({{"extra", "100"}, {"lump", "5000:2028-01-01"}, {"recast", ""}, {"tax", "3600/y"}});
  base.insert(base.end(), base_more.begin(), base_more.end());
  // The first entry is the base, with all its texts. Each later one holds only what it changes,
  // and the rest is filled in from the base.
  const std::vector<ScenarioTexts> scenarios = {
      {"base", "--vs", base},
      // a list given replaces the base's list; the others stay
      {"more", "--vs", Texts({{"extra", "200"}, {"extra", "50:2030-01.."}}, "more")},
      // none empties a list; a flag's text can clear it
      {"plain", "--vs", Texts({{"lump", "none"}, {"recast", "no"}}, "plain")},
      // a value replaces the base's; years are read in the scenario's period
      {"faster", "--vs", Texts({{"rate", "5.5%"}, {"period", "biweekly"}}, "faster")},
  };
  const std::vector<Scenario> terms = ScenariosOf(scenarios, kDefaultStart, kOptions);
  // An ASSERT and not an EXPECT, because the lines below index the vector and must not run if it
  // is shorter.
  ASSERT_EQ(terms.size(), 4u);
  EXPECT_EQ(terms[0].name, "base");
  ASSERT_EQ(terms[0].terms.extras.size(), 1u);
  EXPECT_EQ(terms[0].terms.extras[0].amount, 10000);

  // Two and not three: the base's extra of 100 is gone and not added to. The lump sum, the recast
  // and the tax come through because "more" does not mention them.
  ASSERT_EQ(terms[1].terms.extras.size(), 2u);
  EXPECT_EQ(terms[1].terms.extras[0].amount, 20000);
  EXPECT_EQ(terms[1].terms.extras[1].amount, 5000);
  EXPECT_EQ(terms[1].terms.lump_sums.size(), 1u);
  EXPECT_TRUE(terms[1].terms.recast);
  EXPECT_EQ(terms[1].terms.tax->amount, 360000);

  // "none" leaves the list empty, which leaving the key out could not do, since that keeps the
  // base's list.
  EXPECT_TRUE(terms[2].terms.lump_sums.empty());
  EXPECT_FALSE(terms[2].terms.recast);
  EXPECT_EQ(terms[2].terms.extras.size(), 1u);

  EXPECT_EQ(terms[3].terms.rate, (DecimalRate{55, 1}));
  // The base's term is kept as the text "30y" and read again in the scenario's period: 30 * 26 =
  // 780. Carrying over the base's count of 360 would have made it a loan of under 14 years.
  EXPECT_EQ(terms[3].terms.term_periods, 780);
  EXPECT_EQ(terms[3].terms.amount, 30000000);
}

TEST(ScenarioTermsTest, NoneDropsTheBasesValue) {
  std::vector<GivenText> base = kTypicalLoan;
  // The base is weekly, so its "30y" is 30 * 52 = 1560 payments. That differs from the default,
  // and the scenario below can only reach 360 if the period is really dropped.
  const auto more = Texts({{"payment", "2,000"}, {"tax", "3600/y"}, {"period", "weekly"}});
  base.insert(base.end(), more.begin(), more.end());
  const std::vector<Scenario> terms =
      ScenariosOf({{"base", "--vs", base},
                   {"plain", "--vs",
                    Texts({{"payment", "none"}, {"tax", "none"}, {"period", "none"}}, "plain")}},
                  kDefaultStart, kOptions);
  EXPECT_EQ(terms[0].terms.payment, 200000);
  EXPECT_FALSE(terms[1].terms.payment);
  EXPECT_FALSE(terms[1].terms.tax);
  // With the base's period dropped the default applies, not the weekly period of the base.
  EXPECT_EQ(terms[1].terms.period, Period::Monthly);
  EXPECT_EQ(terms[1].terms.term_periods, 360);  // 30y read again in months
}

TEST(ScenarioTermsTest, PmiOfZeroDropsTheBases) {
  std::vector<GivenText> base = kTypicalLoan;
  const auto pmi = Texts({{"pmi", "0.5"}, {"home-value", "320,000"}});
  base.insert(base.end(), pmi.begin(), pmi.end());
  // The scenario gives a rate of zero and not the word "none", yet ends with no PMI at all. The
  // first check below makes sure that the base had one to drop.
  const std::vector<Scenario> terms =
      ScenariosOf({{"base", "--vs", base}, {"none", "--vs", Texts({{"pmi", "0"}}, "none")}},
                  kDefaultStart, kOptions);
  EXPECT_TRUE(terms[0].terms.pmi);
  EXPECT_FALSE(terms[1].terms.pmi);
}

// Holds whole scenarios because many refusals come from a combination of keys, or of a scenario
// with its base, and not from one text.
struct RefusedCase {
  std::vector<ScenarioTexts> scenarios;
  std::string message;  // where, the text in quotes and what was expected, as the user reads it
};

// Turns the outcome into one string, so that a test compares refusals and acceptances in the same
// way. Any other exception leaves the function and fails the test.
std::string MessageOf(const std::vector<ScenarioTexts>& scenarios, const KeyNaming& naming) {
  try {
    ScenariosOf(scenarios, kDefaultStart, naming);
  } catch (const TextRefusedAt& refused) {
    // This refusal carries the place and the text as separate members, so they are joined here
    // into the line a user would read. PlanRefused, caught below, already holds its full message.
    return refused.where + " \"" + refused.text + "\": " + refused.what();
  } catch (const PlanRefused& refused) {
    return refused.what();
  }
  // No refusal reads like this, so a row that expected one fails with a clear difference.
  return "accepted";
}

std::vector<GivenText> TypicalWith(
    std::initializer_list<std::pair<const char*, const char*>> more) {
  // The additions are appended and replace nothing. A second "rate" therefore stands beside the
  // first, which is how the tests below bring about "--rate is given twice".
  std::vector<GivenText> given = kTypicalLoan;
  const auto texts = Texts(more);
  given.insert(given.end(), texts.begin(), texts.end());
  return given;
}

// The costs at closing; points of 0 are none, as PMI of 0 is, and "none" drops a scenario's
// base's costs.
TEST(ScenarioTermsTest, TheCostsAtClosing) {
  // The points are a percentage and keep their decimals, so "1.25%" is {125, 2}. The fees and the
  // closing costs are amounts in cents: $4,000.50 is 400050.
  const PlanTerms terms = TermsOf(TypicalWith({{"points", "1.25%"},
                                               {"fees", "2,500"},
                                               {"closing-costs", "$4,000.50"},
                                               {"closing", "2026-11-15"}}),
                                  kDefaultStart, kOptions);
  EXPECT_EQ(terms.points, (DecimalRate{125, 2}));
  EXPECT_EQ(terms.fees, 250000);
  EXPECT_EQ(terms.closing_costs, 400050);
  EXPECT_EQ(terms.closing, year{2026} / 11 / 15);
  EXPECT_FALSE(TermsOf(kTypicalLoan, kDefaultStart, kOptions).closing);
  // Points of zero leave the optional empty, the same state as when the key is not given.
  EXPECT_FALSE(TermsOf(TypicalWith({{"points", "0"}}), kDefaultStart, kOptions).points);
  const std::vector<Scenario> scenarios =
      ScenariosOf({{"base", "--vs", TypicalWith({{"points", "1"}, {"fees", "900"}})},
                   {"no costs", "--vs", Texts({{"points", "none"}, {"fees", "none"}}, "no costs")}},
                  kDefaultStart, kOptions);
  EXPECT_FALSE(scenarios[1].terms.points);
  // Dropped fees are an amount of 0, while dropped points are an empty optional; code that reads
  // the terms has to test them differently.
  EXPECT_EQ(scenarios[1].terms.fees, 0);
}

// A refinance is a note of its own: it takes the base's loan and home, not the base's note.
TEST(ScenarioTermsTest, ARefinanceTakesTheBasesHomeNotItsNote) {
  // The base sets a value for everything a refinance must leave behind, and for two things it must
  // keep. Without them the checks for empty values below would pass even if nothing were dropped.
  const std::vector<Scenario> scenarios =
      ScenariosOf({{"base", "--vs",
                    TypicalWith({{"payment", "2,000"},
                                 {"rate-change", "7:2030-01-01"},
                                 {"interest-only", "12"},
                                 {"balloon", "120"},
                                 {"points", "1"},
                                 {"fees", "900"},
                                 {"closing-costs", "3000"},
                                 {"closing", "2026-12-01"},
                                 {"extra", "100"},
                                 {"tax", "3600/y"}})},
                   {"refi", "--vs",
                    Texts({{"refinance", "2031-02-01"},
                           {"rate", "5.75"},
                           {"closing-costs", "6000"},
                           {"finance-costs", ""},
                           {"horizon", "7y"}},
                          "refi")}},
                  kDefaultStart, kOptions);
  const PlanTerms& refi = scenarios[1].terms;
  EXPECT_EQ(refi.refinance, year{2031} / 2 / 1);
  EXPECT_TRUE(refi.finance_costs);
  // The horizon is read like a loan's term in the scenario's period, monthly here: 7 * 12 = 84.
  EXPECT_EQ(refi.horizon_periods, 84);
  EXPECT_EQ(refi.rate, (DecimalRate{575, 2}));
  EXPECT_EQ(refi.term_periods, 360);  // the base's term, a new one from the refinance
  // The scenario's own 6,000.00, not the base's 3,000.00.
  EXPECT_EQ(refi.closing_costs, 600000);
  // From here to the closing date, the values belong to the base's note. Applied to the new loan
  // they would be wrong: a balloon at payment 120, for one, would be counted from the refinance.
  EXPECT_FALSE(refi.payment);
  EXPECT_TRUE(refi.rate_changes.empty());
  EXPECT_EQ(refi.interest_only_periods, 0);
  EXPECT_EQ(refi.balloon_period, 0);
  EXPECT_FALSE(refi.points);
  EXPECT_EQ(refi.fees, 0);
  EXPECT_FALSE(refi.closing);
  EXPECT_EQ(refi.extras.size(), 1u);  // the borrower's, kept
  EXPECT_TRUE(refi.tax.has_value());  // the home's, kept
  // A scenario without --refinance keeps the base's note, as before.
  const std::vector<Scenario> plain = ScenariosOf(
      {{"base", "--vs", TypicalWith({{"balloon", "120"}})}, {"x", "--vs", Texts({}, "x")}},
      kDefaultStart, kOptions);
  // The counterpart of the zero above: the balloon is dropped because of the refinance, not
  // because it came from the base.
  EXPECT_EQ(plain[1].terms.balloon_period, 120);
  // Its closing is checked against the new loan's first payment, once the ledger knows it.
  EXPECT_EQ(MessageOf({{"base", "--vs", kTypicalLoan},
                       {"r", "--vs",
                        Texts({{"refinance", "2031-02-01"}, {"closing", "2031-01-15"}}, "r")}},
                      kOptions),
            "accepted");
}

// A refusal of one text names its key, quotes the text and says what was expected. A refusal of a
// combination or of a missing key has no single text to quote and is one plain sentence. For a key
// that a scenario gives, both begin with the scenario's label.
TEST(ScenarioTermsTest, RefusedWithWhereAndWhy) {
  // The rows sit on the edges of their rules. Interest-only of 30y is all 360 payments where fewer
  // are needed, and a balloon at 361 is one past the last. A closing on the day of the first
  // payment is already too late. Among the names, "\xc2\x9b" is well-formed UTF-8 and so is
  // refused as a control character and not as broken text. Its literal is split before "2J"
  // because a hex escape takes in every hex digit that follows, and the 2 would join it.
  const RefusedCase cases[] = {
      {{{"base", "--vs", Texts({{"amount", "30O,000"}, {"rate", "6.25"}, {"term", "30y"}})}},
       "--amount \"30O,000\": expected an amount such as 300,000 or 300000.00"},
      {{{"base", "--vs", Texts({{"rate", "6.25"}, {"term", "30y"}})}}, "--amount is needed"},
      {{{"base", "--vs", Texts({{"amount", "1"}, {"term", "30y"}})}}, "--rate is needed"},
      {{{"base", "--vs", Texts({{"amount", "1"}, {"rate", "1"}})}}, "--term is needed"},
      {{{"base", "--vs", Texts({{"amount", "0"}, {"rate", "1"}, {"term", "1"}})}},
       "--amount \"0\": expected an amount above 0"},
      {{{"base", "--vs", TypicalWith({{"rate", "7"}})}}, "--rate is given twice"},
      {{{"base", "--vs", TypicalWith({{"period", "biweekly"}, {"term", "15y1m"}})}},
       "--term is given twice"},
      {{{"base", "--vs",
         Texts({{"amount", "1"}, {"rate", "1"}, {"term", "15y1m"}, {"period", "biweekly"}})}},
       "--term \"15y1m\": expected months that make whole biweekly periods (6, 12, 18, ...)"},
      {{{"base", "--vs", TypicalWith({{"interest-only", "30y"}})}},
       "--interest-only \"30y\": expected fewer payments than the term's 360 payments"},
      {{{"base", "--vs", TypicalWith({{"balloon", "361"}})}},
       "--balloon \"361\": expected a payment within the term's 360 payments"},
      {{{"base", "--vs", TypicalWith({{"accelerated", ""}})}},
       "--accelerated goes with --period biweekly"},
      {{{"base", "--vs", TypicalWith({{"pmi", "0.5"}})}}, "--pmi needs --home-value"},
      {{{"base", "--vs", TypicalWith({{"points", "100"}})}},
       "--points \"100\": expected points below 100 percent of the amount"},
      {{{"base", "--vs", TypicalWith({{"points", "-1"}})}},
       "--points \"-1\": expected points in percent of the amount such as 1 or 0.375"},
      {{{"base", "--vs", TypicalWith({{"points", "0.1234567891"}})}},
       "--points \"0.1234567891\": expected points with at most 9 decimals"},
      {{{"base", "--vs", TypicalWith({{"fees", "-2500"}})}},
       "--fees \"-2500\": expected an amount such as 300,000 or 300000.00"},
      {{{"base", "--vs", TypicalWith({{"closing-costs", "4,000.001"}})}},
       "--closing-costs \"4,000.001\": expected an amount in cents, with at most two decimals"},
      {{{"base", "--vs", TypicalWith({{"closing", "2027-01-01"}})}},
       "--closing \"2027-01-01\": expected a date before the first payment (2027-01-01)"},
      {{{"base", "--vs", TypicalWith({{"start", "2027-03-01"}, {"closing", "2027-03-15"}})}},
       "--closing \"2027-03-15\": expected a date before the first payment (2027-03-01)"},
      {{{"base", "--vs", TypicalWith({{"closing", "2026-02-30"}})}},
       "--closing \"2026-02-30\": expected a day of the month from 1 to 28"},
      // a scenario's own texts and the combination of the base's with its own
      {{{"base", "--vs", kTypicalLoan}, {"fast", "--vs", Texts({{"rate", "x"}}, "fast")}},
       "--vs fast: --rate \"x\": expected a rate in percent such as 6.25 or 6.25%"},
      {{{"base", "--vs", TypicalWith({{"period", "biweekly"}})},
        {"monthly", "--vs", Texts({{"period", "monthly"}, {"accelerated", ""}}, "monthly")}},
       "--vs monthly: --accelerated goes with --period biweekly"},
      {{{"base", "--vs", kTypicalLoan},
        {"x", "--vs", Texts({{"extra", "1"}, {"rate", "5"}, {"rate", "4"}}, "x")}},
       "--vs x: --rate is given twice"},
      // a needed value dropped
      {{{"base", "--vs", kTypicalLoan}, {"x", "--vs", Texts({{"amount", "none"}}, "x")}},
       "--amount is needed"},
      // a refinance: in a scenario only; what goes with it
      {{{"base", "--vs", TypicalWith({{"refinance", "2031-01-01"}})}},
       "--refinance goes in a scenario: it ends the base's loan with a new one"},
      {{{"base", "--vs", kTypicalLoan}, {"x", "--vs", Texts({{"horizon", "7y"}}, "x")}},
       "--vs x: --horizon goes with --refinance"},
      {{{"base", "--vs", kTypicalLoan}, {"x", "--vs", Texts({{"finance-costs", ""}}, "x")}},
       "--vs x: --finance-costs goes with --refinance"},
      {{{"base", "--vs", kTypicalLoan}, {"x", "--vs", Texts({{"refinance", "2031-02-30"}}, "x")}},
       "--vs x: --refinance \"2031-02-30\": expected a day of the month from 1 to 28"},
      {{{"base", "--vs", kTypicalLoan},
        {"x", "--vs", Texts({{"refinance", "2031-02-01"}, {"horizon", "7"}}, "x")}},
       "--vs x: --horizon \"7\": 7y (years) or 7p (payments)?"},
      // names
      {{{"base", "--vs", kTypicalLoan}, {"base", "--vs", {}}},
       "--vs \"base\": expected a name that no other scenario has"},
      {{{"base", "--vs", kTypicalLoan}, {"", "--vs", {}}},
       "--vs \"\": expected a name of 1 to 40 bytes"},
      {{{"base", "--vs", kTypicalLoan}, {"a\x1b[2J", "--vs", {}}},
       "--vs \"a\x1b[2J\": expected a name without control characters"},
      {{{"base", "--vs", kTypicalLoan}, {"caf\xc3", "--vs", {}}},  // cut UTF-8
       "--vs \"caf\xc3\": expected a name in UTF-8: these bytes are not UTF-8 text"},
      {{{"base", "--vs", kTypicalLoan}, {"\xe0\x80\xaf", "--vs", {}}},  // an overlong "/"
       "--vs \"\xe0\x80\xaf\": expected a name in UTF-8: these bytes are not UTF-8 text"},
      {{{"base", "--vs", kTypicalLoan},
        {"\xc2\x9b"
         "2J",
         "--vs",
         {}}},  // a C1 control
       "--vs \"\xc2\x9b"
       "2J\": expected a name without control characters"},
      {{{"base", "--vs", kTypicalLoan}, {std::string(41, 'n'), "--vs", {}}},
       "--vs \"" + std::string(41, 'n') + "\": expected a name of 1 to 40 bytes"},
  };
  // Each row is independent, so a failure does not hide the ones after it.
  for (const RefusedCase& entry : cases) {
    EXPECT_EQ(MessageOf(entry.scenarios, kOptions), entry.message);
  }
  // An extra of 0.00 pays nothing, as one left out.
  EXPECT_EQ(MessageOf({{"base", "--vs", TypicalWith({{"extra", "0"}, {"lump", "0:2030-01-01"}})}},
                      kOptions),
            "accepted");
  // Names of other scripts are names too.
  EXPECT_EQ(
      MessageOf({{"base", "--vs", kTypicalLoan}, {"Zinsbindung 10 Jahre \xc3\xa4", "--vs", {}}},
                kOptions),
      "accepted");
}

// Each scenario holds its ledger and its sheet: 100 in all are read, one more is refused before
// any is computed; each list a scenario holds is bounded too.
TEST(ScenarioTermsTest, AtMostAHundredScenariosAndAThousandItemsAList) {
  // The base counts towards the limit, so the loop below starts at 1 and adds 99 scenarios to it.
  // They have names of their own, as repeated names are refused, and no texts, which makes each of
  // them equal to the base.
  std::vector<ScenarioTexts> scenarios = {{"base", "--vs", kTypicalLoan}};
  for (int i = 1; i < 100; ++i) scenarios.push_back({"s" + std::to_string(i), "--vs", {}});
  EXPECT_EQ(MessageOf(scenarios, kOptions), "accepted");
  // The 101st. The message gives the count with the base in it, so the number can be checked
  // against the input.
  scenarios.push_back({"one more", "--vs", {}});
  EXPECT_EQ(MessageOf(scenarios, kOptions),
            "a plan has at most 100 scenarios, the base among them, not 101");

  // A list key takes 1,000 items.
  std::vector<GivenText> extras = kTypicalLoan;
  // The texts are built directly, as they would all be the same. The loan has no other extras, so
  // the list holds exactly 1,000, the largest number accepted; the next one added is refused.
  for (int i = 0; i < 1000; ++i) extras.push_back({PlanKey::Extra, "1", "--extra"});
  EXPECT_EQ(MessageOf({{"base", "--vs", extras}}, kOptions), "accepted");
  extras.push_back({PlanKey::Extra, "1", "--extra"});
  EXPECT_EQ(MessageOf({{"base", "--vs", extras}}, kOptions),
            "--extra: a list takes at most 1000 items");
}

TEST(ScenarioTermsTest, AFileNamesTheWholePlanWhereAKeyIsMissing) {
  // Here the place of each text is a line in a file. The term is "1p" because a bare 1 would be
  // refused as either years or payments before the missing home value was noticed.
  const std::vector<GivenText> given = {{PlanKey::Amount, "1", "plan.toml:2: amount"},
                                        {PlanKey::Rate, "1", "plan.toml:3: rate"},
                                        {PlanKey::Pmi, "1", "plan.toml:4: pmi"},
                                        {PlanKey::Term, "1p", "plan.toml:5: term"}};
  // The key that needs another one was given, so the message can point to its line. The keys are
  // spelled by KeyName, without dashes, because that is how the file writes them.
  EXPECT_EQ(MessageOf({{"base", "plan.toml", given}}, {KeyName, "plan.toml: "}),
            "plan.toml:4: pmi needs home-value");
  // A missing term has no line to point to, so the message starts with the prefix from the naming,
  // which names the file as a whole.
  EXPECT_EQ(MessageOf({{"base", "plan.toml", {given[0], given[1]}}}, {KeyName, "plan.toml: "}),
            "plan.toml: term is needed");
}

TEST(ScenarioTermsTest, TheDefaultStartIsTheFirstOfNextMonth) {
  // December has to carry into the next year.
  EXPECT_EQ(FirstOfNextMonth(year{2026} / 12 / 25), year{2027} / 1 / 1);
  // The day is dropped and not carried along: a plain step of one month from 31 January would land
  // on 31 February, which does not exist.
  EXPECT_EQ(FirstOfNextMonth(year{2027} / 1 / 31), year{2027} / 2 / 1);
  // The first of a month moves on as well; the result is never the date passed in.
  EXPECT_EQ(FirstOfNextMonth(year{2027} / 2 / 1), year{2027} / 3 / 1);
}

}  // namespace
}  // namespace vantrel::plan
