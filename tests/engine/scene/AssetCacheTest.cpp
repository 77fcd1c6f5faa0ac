#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Assets.h"

namespace engine {
namespace {

struct Word {
  std::string text;
};

// Each asset is built once and shared; a bad, missing or unsafe one is reported once and stays absent.
TEST(AssetCacheTest, BuildsEachAssetOnceAndReportsABadOneOnce) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rumpus-asset-cache-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "words");
  std::ofstream(dir / "words" / "Good.json") << "hello";
  std::ofstream(dir / "words" / "Bad.json") << "";
  const std::string oldRoot = Assets::Root();
  Assets::SetRoot(dir.string());
  int parses = 0;
  AssetCache<Word> words("word", "words", [&](std::string_view, const std::string& text, std::string* error) {
    ++parses;
    if (text.empty()) {
      *error = "no text";
      return std::shared_ptr<const Word>();
    }
    return std::make_shared<const Word>(Word{text});
  });
  LogCapture log;
  auto a = words.Get("Good");
  auto b = words.Get("Good");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b) << "one shared copy";
  EXPECT_EQ(a->text, "hello");
  for (const char* name : {"Bad", "Missing", "../Good"}) {
    EXPECT_EQ(words.Get(name), nullptr) << name;
    EXPECT_EQ(words.Get(name), nullptr) << name;
  }
  EXPECT_EQ(parses, 2) << "the good and the bad file, once each";
  EXPECT_EQ(log.lines().size(), 3u) << "one line per asset that cannot be had";
  EXPECT_EQ(log.Count("word 'Bad' (words/Bad.json): no text"), 1);
  EXPECT_EQ(log.Count("word 'Missing'"), 1);
  EXPECT_EQ(log.Count("word '../Good'"), 1);
  words.Clear();
  EXPECT_NE(words.Get("Good"), a) << "built anew after a clear";
  EXPECT_EQ(parses, 3);
  Assets::SetRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
