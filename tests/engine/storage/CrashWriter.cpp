// Writes an endless stream of increasing values into the store in argv[1] and acknowledges each step on
// stdout once both of its writes have returned; with "grouped" as argv[2] the two writes of a step are one
// group. The crash test kills it at an arbitrary point.
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/storage/SqliteStore.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "grouped")) {
    std::fprintf(stderr, "usage: %s DATA_DIR [grouped]\n", argv[0]);
    return 2;
  }
  const bool grouped = argc == 3;
  auto store = engine::SqliteStore::Open(argv[1]);
  if (!store) return 1;
  for (int32_t i = 1;; ++i) {
    {
      std::optional<engine::KeyValueStore::Group> group;
      if (grouped) group.emplace(*store);
      store->SetInt("Counter", i);
      store->SetString("Text", "value-" + std::to_string(i));
    }
    const std::string ack = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 1;
  }
}
