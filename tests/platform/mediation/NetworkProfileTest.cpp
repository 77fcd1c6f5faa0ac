// The simulated ad network's profile (--ads): absent fields keep their defaults, the networks among
// them; a value that cannot be right is refused naming the field.
#include <gtest/gtest.h>

#include "platform/mediation/NetworkProfile.h"

using platform::mediation::Profile;

TEST(NetworkProfile, AbsentFieldsKeepTheDefaultsAndBadOnesAreRefusedByName) {
  struct Case {
    const char* text;
    const char* refusal;  // nullptr: read
  } cases[] = {
      {R"({})", nullptr},
      {R"({"initDelay": 0.5})", nullptr},
      {R"({"countryCode": "FR"})", nullptr},
      {R"({"countryCode": "fr"})", nullptr},
      {R"({"countryCode": "F1"})", "countryCode"},
      {R"({"countryCode": "\u00dc"})", "countryCode"},  // one letter in two bytes
      {R"({"countryCode": "USA"})", "countryCode"},
      {R"({"networks": []})", "networks"},
      {R"({"networks": [{"name": "A", "weight": 0}]})", "networks"},
      {R"({"networks": [{"name": "", "weight": 1}]})", "networks[0].name"},
      {R"([1])", "the profile must be a JSON object"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto p = Profile::FromText(c.text, &error);
    if (!c.refusal) {
      ASSERT_TRUE(p) << c.text << ": " << error;
      ASSERT_EQ(p->networks.size(), 1u) << c.text;
      EXPECT_EQ(p->networks[0].name, Profile{}.networks[0].name);
      EXPECT_GT(p->networks[0].weight, 0);
    } else {
      EXPECT_FALSE(p) << c.text;
      EXPECT_NE(error.find(c.refusal), std::string::npos) << c.text << ": " << error;
    }
  }
  std::string error;
  const auto own =
      Profile::FromText(R"({"networks": [{"name": "A", "weight": 1}, {"name": "B", "weight": 2}]})", &error);
  ASSERT_TRUE(own) << error;
  ASSERT_EQ(own->networks.size(), 2u);  // given networks replace the default one
  EXPECT_EQ(own->networks[1].name, "B");
}
