// The input's bytes choose edit verbs and their arguments on a small icon (the first byte the
// undo depth); after every call the document and its history must agree with the model.
#include <cstdio>
#include <cstdlib>

#include "document/edit_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  constexpr int kDepths[] = {1, 2, 10};
  tsl::test::BytesChoices choices(data + 1, size - 1);
  tsl::test::EditHarness harness(choices, kDepths[data[0] % 3]);
  const std::string problem = harness.run();
  if (!problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
