// Writes an endless stream of increasing values into the store in argv[1] and acknowledges each step on
// stdout once both of its writes have returned. The crash test kills it at an arbitrary point.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/storage/SqliteStore.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
    return 2;
  }
  auto store = engine::SqliteStore::Open(argv[1]);
  if (!store) return 1;
  for (int32_t i = 1;; ++i) {
    store->SetInt("Counter", i);
    store->SetString("Text", "value-" + std::to_string(i));
    const std::string ack = std::to_string(i) + "\n";
    if (write(STDOUT_FILENO, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 1;
  }
}
