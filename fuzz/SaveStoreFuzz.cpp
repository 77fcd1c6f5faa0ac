// The save file as the game opens it: any bytes as `save.db` (and, after a line "--wal--", as its
// write-ahead log). The open never fails to give a store, and what it gives is what the folder then
// holds: a second open reads the same entries without a word about damage.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzInput.h"
#include "engine/storage/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "rumpus-fuzz-save-XXXXXX").string();
    const fs::path made = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(Folder(), ec);
    });
    return made;
  }();
  return dir;
}

void Write(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = Folder();
  FUZZ_CHECK(!dir.empty());
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);

  const std::string_view text = fuzz::Text(data, size);
  static constexpr std::string_view kWal = "\n--wal--\n";
  const size_t split = text.find(kWal);
  Write(dir / "save.db", text.substr(0, split));
  if (split != std::string_view::npos) Write(dir / "save.db-wal", text.substr(split + kWal.size()));

  std::vector<engine::StoreEntry> read;
  {
    auto store = engine::SqliteStore::Open(dir, engine::SqliteStore::Mode::Auto, 0);
    FUZZ_CHECK(store != nullptr);
    read = store->Entries();
  }
  engine::LogCapture log;
  auto again = engine::SqliteStore::Open(dir, engine::SqliteStore::Mode::Auto, 0);
  FUZZ_CHECK(again != nullptr);
  FUZZ_CHECK(again->Entries() == read);
  FUZZ_CHECK(!log.Contains("damaged") && !log.Contains("rebuilt") && !log.Contains("another save"));
  return 0;
}
