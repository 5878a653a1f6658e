// Random use of every edit verb with Undo and Redo interleaved, held after each call against
// the model of the history (edit_harness.h), at the smallest depths and the default.
#include <gtest/gtest.h>

#include "document/edit_harness.h"

namespace tsl::test {
namespace {

TEST(UndoModel, RandomEditsWithUndoAndRedoAgreeWithTheModelAfterEveryCall) {
  int steps = 0;
  for (int depth : {1, 2, 10})
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      SeededChoices choices(seed * 1000 + static_cast<std::uint64_t>(depth), 1000);
      EditHarness harness(choices, depth);
      EXPECT_EQ(harness.run(&choices), "") << "seed " << seed << ", depth " << depth;
      steps += harness.steps();
    }
  EXPECT_GT(steps, 14000);
}

}  // namespace
}  // namespace tsl::test
