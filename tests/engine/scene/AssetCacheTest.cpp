/*
 * Tests that a cache of named assets reads each file once per SceneContext, shares the result and
 * remembers failures too. A toy asset type with a parser that counts its calls is read from a
 * temporary asset folder, and two contexts opened one after the other show what is kept and what
 * is dropped.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/AssetCache.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneContext.h"

namespace engine {
namespace {

struct Word {
  std::string text;
};

int gParses = 0;
// The cache object is global, but its entries belong to the current SceneContext. The parser
// reports failure by returning null and filling in the error.
const AssetCache<Word> kWords("word", "words",
                              [](std::string_view, const std::string& text, std::string* error) {
                                ++gParses;
                                if (text.empty()) {
                                  *error = "no text";
                                  return std::shared_ptr<const Word>();
                                }
                                return std::make_shared<const Word>(Word{text});
                              });

// Each asset is built once per scene context and shared; a bad, missing or unsafe one is reported once
// and stays absent; the next context builds its own.
TEST(AssetCacheTest, BuildsEachAssetOnceAndReportsABadOneOnce) {
  // The process id keeps test runs going on side by side out of each other's folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rumpus-asset-cache-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "words");
  std::ofstream(dir / "words" / "Good.json") << "hello";
  std::ofstream(dir / "words" / "Bad.json") << "";
  const std::string oldRoot = Assets::Root();
  Assets::SetRoot(dir.string());
  gParses = 0;
  // Declared outside the block so that it outlives the first context and can show who still holds
  // the asset.
  std::shared_ptr<const Word> a;
  {
    SceneContext context;
    LogCapture log;
    a = kWords.Get("Good");
    auto b = kWords.Get("Good");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b) << "one shared copy";
    EXPECT_EQ(a->text, "hello");
    for (const char* name : {"Bad", "Missing", "../Good"}) {
      EXPECT_EQ(kWords.Get(name), nullptr) << name;
      EXPECT_EQ(kWords.Get(name), nullptr) << name;
    }
    // The missing file and the name with a path in it never get as far as the parser.
    EXPECT_EQ(gParses, 2) << "the good and the bad file, once each";
    // Failures take an entry as well: Good, Bad, Missing and ../Good make four, which is why a
    // second request logs nothing.
    EXPECT_EQ(kWords.size(), 4u);
    EXPECT_EQ(log.lines().size(), 3u) << "one line per asset that cannot be had";
    EXPECT_EQ(log.Count("word 'Bad' (words/Bad.json): no text"), 1);
    EXPECT_EQ(log.Count("word 'Missing'"), 1);
    EXPECT_EQ(log.Count("word '../Good'"), 1);
  }
  EXPECT_EQ(a.use_count(), 1) << "the context dropped what it built; only this test holds it";
  {
    SceneContext fresh;
    EXPECT_EQ(kWords.size(), 0u) << "a new context starts with nothing read";
    // The first copy is still held, so a new one cannot land on its address and comparing pointers
    // is enough.
    EXPECT_NE(kWords.Get("Good"), a) << "built anew in a new context";
    EXPECT_EQ(gParses, 3);
  }
  // The root is shared by the whole process, so it is put back for later tests.
  Assets::SetRoot(oldRoot);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
