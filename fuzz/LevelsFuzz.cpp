// The level lists (assets/levels/NAME.json): the short, long and bonus sequences of level templates.
#include "FuzzInput.h"
#include "engine/scene/Assets.h"
#include "game/levels/LevelDesign.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc;
  if (!fuzz::ParseInput(data, size, doc)) return 0;
  std::string error;
  const auto design = LevelDesign::FromJson(doc, &error);
  FUZZ_CHECK(design != nullptr || !error.empty());
  if (!design) return 0;
  // The active sequence is a copy of the list the A/B value picks; the list active before empties.
  design->UpdateABTestLevels(true);
  const auto before = design->levels();
  FUZZ_CHECK(*before == design->longLevels);
  design->UpdateABTestLevels(false);
  FUZZ_CHECK(*design->levels() == design->shortLevels);
  FUZZ_CHECK(before->empty());
  // A level is loaded by its name, which must not lead out of the asset folder.
  for (const auto* list : {&design->shortLevels, &design->longLevels, &design->bonusLevels}) {
    for (const std::string& name : *list) {
      const std::string path = engine::Assets::PathOf("templates", name);
      FUZZ_CHECK(path.empty() || path.find("/../") == std::string::npos);
    }
  }
  return 0;
}
