// The prepared keys in the real form with the real error windows.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "shell/data_entry.h"
#include "shell/entry_screen.h"
#include "shell/error_handlers.h"
#include "support/typed_keys.h"

namespace vantrel {
namespace {

struct FormRun {
  explicit FormRun(std::vector<TypedText> texts)
      : program(std::make_unique<Program>()), keys(program->shell, std::move(texts)) {
    program->platform.console = &keys;
    InstallErrorHandlers(*program);
    OpenEntryScreen(program->platform);
  }
  std::unique_ptr<Program> program;
  TypedKeys keys;
};

const Key kEnter = CharKey('\r');

TEST(TypedKeys, DataErrorPausesPassWithoutTakingAKey) {
  // «7.5%» makes both conversions of the rate fault: the data-error window pauses twice while
  // the form is still in the rate field. The pauses pass at once, without the checks meant for
  // the payment's keys, and every key still goes to its field.
  FormRun run({{1, "100000", kEnter},
               {2, "360", kEnter},
               {3, "7.5%", kEnter},
               {4, "", kEnter},
               {6, "1", kEnter}});
  RunDataEntry(*run.program);
  EXPECT_TRUE(run.keys.Finished());
  // The rate keeps its earlier value, 0, so the form computes no payment either.
  EXPECT_EQ(run.program->loan.input.apr, 0.0f);
  EXPECT_EQ(run.program->loan.input.payment, 0.0f);
  EXPECT_EQ(run.program->loan.input.principals, 1);
}

TEST(TypedKeys, WaitAfterTheLastKeyThrows) {
  FormRun run({{1, "100000", kEnter}});
  EXPECT_THROW(RunDataEntry(*run.program), KeysRunOut);
}

TEST(TypedKeys, TermsAskedForAgainIsRefused) {
  FormRun run({{1, "100000", kEnter}, {2, "400", kEnter}, {3, "12", kEnter}});
  try {
    RunDataEntry(*run.program);
    FAIL() << "the form went on";
  } catch (const TextRefused& refused) {
    EXPECT_EQ(refused.reason, TextRefused::Reason::AskedAgain);
    EXPECT_EQ(refused.field, 2);
  }
}

TEST(TypedKeys, TextLongerThanItsFieldIsRefused) {
  // The money fields are 13 characters wide: the fourteenth is not taken.
  FormRun run({{1, "12345678901234", kEnter}});
  try {
    RunDataEntry(*run.program);
    FAIL() << "the form went on";
  } catch (const TextRefused& refused) {
    EXPECT_EQ(refused.reason, TextRefused::Reason::TooLong);
    EXPECT_EQ(refused.field, 1);
  }
}

}  // namespace
}  // namespace vantrel
