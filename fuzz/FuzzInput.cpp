// Set-up every fuzz target shares, run by libFuzzer before the first input.
#include <cstdlib>

#include "engine/core/Log.h"

// Loaders log every fault they meet; printing those lines would slow a run to a crawl. Replaying one
// input with RUMPUS_FUZZ_LOG=1 shows them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!std::getenv("RUMPUS_FUZZ_LOG")) engine::Log::SetConsoleEnabled(false);
  return 0;
}
