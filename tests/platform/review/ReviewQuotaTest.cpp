#include "platform/review/ReviewQuota.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using platform::review::ReviewQuota;
namespace fs = std::filesystem;

namespace {

constexpr int64_t kDay = int64_t{24} * 60 * 60;
constexpr int64_t kNow = 1800000000;

struct QuotaFixture : ::testing::Test {
  fs::path dir;
  fs::path file;
  void SetUp() override {
    char tmpl[] = "/tmp/rumpus-review-XXXXXX";
    dir = mkdtemp(tmpl);
    file = dir / "review.json";
  }
  void TearDown() override { fs::remove_all(dir); }
  void Write(const std::string& text) const { std::ofstream(file) << text; }
  std::string Read() const {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// What a file allows now: the sheets counted in the last 365 days and whether one more may show.
TEST_F(QuotaFixture, FilesCountTheSheetsOfTheLastYearAndDamagedOnesCountAsFull) {
  const auto days = [](int64_t d) { return std::to_string(kNow - d * kDay); };
  struct Case {
    const char* what;
    std::string text;  // "" : no file
    int counted;
  } cases[] = {
      {"no file", "", 0},
      {"two this year", "{\"shown\": [" + days(10) + ", " + days(200) + "]}", 2},
      {"three this year", "{\"shown\": [" + days(1) + ", " + days(2) + ", " + days(300) + "]}", 3},
      {"one a year old drops out", "{\"shown\": [" + days(1) + ", " + days(2) + ", " + days(365) + "]}", 2},
      {"a date ahead of the clock counts",
       "{\"shown\": [" + days(-30) + ", " + days(1) + ", " + days(2) + "]}", 3},
      {"empty list", "{\"shown\": []}", 0},
      {"not JSON", "{\"shown\": [1, 2", 3},
      {"empty file", " ", 3},
      {"wrong shape", "[1, 2, 3]", 3},
      {"no list", "{\"shown\": 5}", 3},
      {"a date that is text", "{\"shown\": [\"yesterday\"]}", 3},
      {"a fractional date", "{\"shown\": [1.5]}", 3},
      {"the earliest date there is", "{\"shown\": [-9223372036854775808]}", 0},
  };
  for (const Case& c : cases) {
    fs::remove(file);
    if (!c.text.empty()) Write(c.text);
    ReviewQuota quota(file, kNow);
    EXPECT_EQ(quota.ShownWithinWindow(kNow), c.counted) << c.what;
    EXPECT_EQ(quota.MayShow(kNow), c.counted < ReviewQuota::kMaxSheets) << c.what;
    // A damaged file is rewritten as full from now on: read again, it still allows nothing, and a
    // year later it is whole again.
    ReviewQuota again(file, kNow + kDay);
    EXPECT_EQ(again.ShownWithinWindow(kNow + kDay), c.counted) << c.what;
    EXPECT_EQ(again.ShownWithinWindow(kNow + 400 * kDay), 0) << c.what;
  }
}

TEST_F(QuotaFixture, ThreeSheetsThenNoneUntilTheFirstIsAYearOld) {
  {
    ReviewQuota quota(file, kNow);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(quota.MayShow(kNow + i * kDay));
      ASSERT_TRUE(quota.Record(kNow + i * kDay));
    }
    EXPECT_FALSE(quota.MayShow(kNow + 3 * kDay));
  }
  ReviewQuota next(file, kNow + 100 * kDay);  // a later run reads the dates back
  EXPECT_FALSE(next.MayShow(kNow + 364 * kDay));
  EXPECT_TRUE(next.MayShow(kNow + 365 * kDay));
  ASSERT_TRUE(next.Record(kNow + 365 * kDay));
  // The date that left the window is dropped from the file.
  EXPECT_EQ(ReviewQuota(file).dates().size(), 3u);
  EXPECT_EQ(Read().find(std::to_string(kNow) + ","), std::string::npos) << Read();
}

TEST_F(QuotaFixture, AFileThatCannotBeWrittenShowsNoSheet) {
  std::ofstream(dir / "notAFolder") << "x";  // even root cannot write under a plain file
  ReviewQuota quota(dir / "notAFolder" / "review.json", kNow);
  EXPECT_TRUE(quota.MayShow(kNow));
  EXPECT_FALSE(quota.Record(kNow));
  EXPECT_EQ(quota.ShownWithinWindow(kNow), 0);
}

TEST(Quota, WithoutAFileTheDatesLastTheRun) {
  ReviewQuota quota({}, kNow);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(quota.Record(kNow));
  EXPECT_FALSE(quota.MayShow(kNow));
}

}  // namespace
